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

work=$(mktemp -d)
xpid=""
wmpid=""
burners=()
cleanup() {
  for p in "${burners[@]}"; do kill "$p" 2>/dev/null || true; done
  [ -n "$wmpid" ] && kill "$wmpid" 2>/dev/null || true
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

display=:$((190 + RANDOM % 100))
Xvfb "$display" -screen 0 1024x768x24 -br -nolisten tcp >"$work/xvfb.log" 2>&1 &
xpid=$!
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
openbox >"$work/openbox.log" 2>&1 &
wmpid=$!
sleep 1

export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/run"
mkdir -m 700 "$work/run"
export QT_QPA_PLATFORM=xcb
"$probe" 480 433 click:112,16:key:Return -- "$game" >/dev/null

# The load: busy loops at the lowest priority, so that the game competes for every core.
for _ in $(seq "$busy"); do
  nice -n 19 bash -c 'while :; do :; done' &
  burners+=($!)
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
