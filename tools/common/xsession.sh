# Sourced, not run, by the scripts that play the game on a virtual X server (the X server
# game test and the screenshot script): their scratch folder, the window manager, the
# game's process and its cleanup, and waiting. Setting keep=1 leaves the scratch folder in
# place for a look after a failure.
work=$(mktemp -d)
wm=""
pid=""
keep=0
xsession_cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  [ -n "$wm" ] && kill "$wm" 2>/dev/null || true
  if [ "$keep" = 1 ]; then
    echo "$(basename "$0" .sh): screenshots and settings kept in $work" >&2
  else
    rm -rf "$work"
  fi
}
trap xsession_cleanup EXIT

# Ends a check as failed: its message, a screenshot of the screen, the scratch folder kept.
# A script that must say more defines its own after sourcing this file.
fail() {
  keep=1
  echo "$(basename "$0" .sh): $*" >&2
  import -window root "$work/failure.png" 2>/dev/null || true
  exit 1
}

# Polls a command until it succeeds or the deadline in seconds passes.
wait_for() {
  local end=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$end" ] || return 1
    sleep 0.1
  done
}

# The game's visible windows, one id a line, sorted.
visible() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null | sort || true; }
# Waits for a window of the game that was not visible before the action, and prints its id.
new_window() {
  local before=$1 end=$((SECONDS + ${2:-10})) id
  while [ "$SECONDS" -lt "$end" ]; do
    id=$(comm -13 <(echo "$before") <(visible) | head -n 1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}
gone() { ! visible | grep -qx "$1"; }

# Whether the game's process has ended.
exited() { ! kill -0 "$pid" 2>/dev/null; }

# Starts openbox, as every desktop has a window manager: on a bare X server no window is
# ever activated. Returns 1 when it does not come up within ten seconds.
start_window_manager() {
  openbox >"$work/openbox.log" 2>&1 &
  wm=$!
  wait_for 10 bash -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'
}
