#!/usr/bin/env bash
# Many starts under load: each start of the game must reach a window that answers (a click on
# the quit button brings the question, "Ja" ends the program). Not timed; it counts failures.
#   bench/startup/start_loop.sh [build folder] [starts] [busy processes]
# Exits 1 when any start failed, after printing each failure.
set -euo pipefail

build=$(cd "${1:-build}" && pwd)
starts=${2:-100}
busy=${3:-$(nproc)}
probe="$build/bin/startup_probe"
game="$build/game/morbix"
for f in "$probe" "$game"; do
  [ -x "$f" ] || { echo "start_loop.sh: $f is not built" >&2; exit 1; }
done

display_from=190
# shellcheck source=session.sh
source "$(dirname "$0")/session.sh"

# The load: busy loops at the lowest priority, so that the game competes for every core.
for _ in $(seq "$busy"); do
  nice -n 19 bash -c 'while :; do :; done' &
  session_pids+=($!)
done

failed=0
for i in $(seq "$starts"); do
  if ! out=$("$probe" 480 433 click:112,16:key:Return -- "$game" 2>&1); then
    failed=$((failed + 1))
    echo "start $i failed: $out"
  elif grep -q "not created in the main() thread" <<<"$out"; then
    failed=$((failed + 1))
    echo "start $i: $out"
  fi
done
echo "$starts starts under $busy busy processes (load $(cut -d' ' -f1 /proc/loadavg)): $failed failed"
[ "$failed" -eq 0 ]
