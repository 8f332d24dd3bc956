#!/usr/bin/env bash
# Start-up benchmark: the game and a bare Qt window of the same size, started in turn on a
# private X server with a window manager, each timed from outside by startup_probe.
#   bench/startup/startup.sh [build folder] [rounds]
# Prints each round, then the medians of both and their ratios.
set -euo pipefail

build=$(cd "${1:-build}" && pwd)
rounds=${2:-10}
probe="$build/bin/startup_probe"
bare="$build/bin/bare_window"
game="$build/game/morbix"
for f in "$probe" "$bare" "$game"; do
  [ -x "$f" ] || { echo "startup.sh: $f is not built" >&2; exit 1; }
done

display_from=90
# shellcheck source=session.sh
source "$(dirname "$0")/session.sh"

# A round whose probe fails (no window seen in time, say) is reported and left out of the
# medians, rather than counted as zeros.
measure() {
  local name=$1 line
  shift
  if line=$("$probe" "$@") && [ -n "$line" ]; then
    printf '%s %s\n' "$name" "$line" | tee -a "$work/runs"
  else
    echo "$name: round failed, left out" >&2
  fi
}
for i in $(seq "$rounds"); do
  measure game 480 433 click:112,16:key:Return -- "$game"
  measure bare 480 433 wm -- "$bare"
done

awk '
  function median(name, key,    n, i, j, t, v) {
    n = count[name]
    for (i = 1; i <= n; i++) v[i] = val[name, key, i]
    for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (v[j] < v[i]) { t = v[i]; v[i] = v[j]; v[j] = t }
    return (n % 2) ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
  }
  {
    name = $1; count[name]++
    for (f = 2; f <= NF; f++) { split($f, kv, "="); val[name, kv[1], count[name]] = kv[2] }
  }
  END {
    printf "\nmedians over %d rounds       game      bare   ratio\n", count["game"]
    split("map_ms paint_ms rss_kib libs close_ms", keys, " ")
    split("exec to window mapped (ms)|exec to first paint (ms)|resident 1.5 s after map (MiB)|shared libraries mapped|close to exit (ms)", labels, "|")
    for (k = 1; k <= 5; k++) {
      g = median("game", keys[k]); b = median("bare", keys[k])
      if (keys[k] == "rss_kib") { g /= 1024; b /= 1024 }
      printf "%-30s %9.1f %9.1f %7.2f\n", labels[k], g, b, (b > 0 ? g / b : 0)
    }
  }' "$work/runs"
