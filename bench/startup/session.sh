# Sourced by the start-up benchmarks: a private X server from a display number near
# $display_from with openbox, a scratch settings and runtime folder, and a first run of the game
# ($probe, $game) that writes its settings file, so that every measured start is a player's
# second. Processes a benchmark adds to $session_pids end with the session.
work=$(mktemp -d)
xpid=""
wmpid=""
session_pids=()
cleanup() {
  for p in "${session_pids[@]}"; do kill "$p" 2>/dev/null || true; done
  [ -n "$wmpid" ] && kill "$wmpid" 2>/dev/null || true
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

display=:$((display_from + RANDOM % 100))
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
