#!/usr/bin/env bash
# The real game's settings when the run does not end by the close question: OK in the options
# dialog keeps the flag at once; SIGTERM, SIGHUP and SIGINT write what the close writes and end
# with status 0; a FIFO in the file's place is reported and left alone; a display that goes
# away loses nothing that OK confirmed.
# Arguments: build folder, source folder.
set -euo pipefail

# shellcheck source=../../tools/common/under_xvfb.sh
source "$(dirname "$0")/../../tools/common/under_xvfb.sh"
under_xvfb xvfb_settings 210 1024x768 -- "$@"

# shellcheck source=tests/scripts/xcheck.bash
source "$(dirname "$0")/xcheck.bash" "$@"
export XDG_CONFIG_HOME="$work/config"
ini="$work/config/kestrum.ini"
own_x=""
own_wm=""
settings_cleanup() {
  [ -n "$own_wm" ] && kill "$own_wm" 2>/dev/null || true
  [ -n "$own_x" ] && kill "$own_x" 2>/dev/null || true
  xsession_cleanup
}
trap settings_cleanup EXIT

ini_value() { awk -v key="$2" '/^\[/ { inside = ($0 == "[Morbix V2.0]") } inside && index($0, key "=") == 1 { print substr($0, length(key) + 2) }' "$1"; }

start_game() {
  "$game" >"$work/game-$1.log" 2>&1 &
  pid=$!
  wait_for 20 titled_main || fail "$1: no main window titled \"$title\""
  read -r main _ _ _ _ _ <<<"$(window_of_size "$main_width" "$main_height")"
}

# Options (the toolbar's third button), the check box "Geräusche", OK.
toggle_sound_with_ok() {
  xdotool mousemove --window "$main" 88 16 click 1
  wait_for 10 has_window 350 418 || fail "$1: the options dialog did not come up"
  local options
  read -r options _ <<<"$(window_of_size 350 418)"
  xdotool mousemove --window "$options" 30 356 click 1
  sleep 0.3
  xdotool mousemove --window "$options" 218 396 click 1
  wait_for 10 bash -c '! xdotool search --onlyvisible --pid '"$pid"' 2>/dev/null | while read -r id; do xwininfo -id "$id"; done | grep -q "Width: 350"' ||
    fail "$1: the options dialog did not close on OK"
}

ended_with_zero() {
  local status=0
  wait "$pid" || status=$?
  pid=""
  [ "$status" = 0 ] || fail "$1: the program ended with status $status"
}

start_window_manager || fail "openbox did not start"
mkdir -p "$work/config"

# A first run ended by SIGTERM: the close's writes, without the question.
start_game "first run"
kill -TERM "$pid"
wait_for 15 exited || fail "first run: still running 15 s after SIGTERM"
ended_with_zero "first run"
[ "$(ini_value "$ini" level)" = 1 ] && [ -n "$(ini_value "$ini" l100)" ] && [ "$(ini_value "$ini" sound)" = 1 ] ||
  fail "first run: SIGTERM did not write the close's keys: $(tr '\n' ' ' <"$ini")"
echo "first run: SIGTERM wrote the close's keys and the program ended with status 0"

sound=1
round=0
for signal in TERM HUP INT; do
  round=$((round + 1))
  start_game "SIG$signal"
  toggle_sound_with_ok "SIG$signal"
  sound=$((1 - sound))
  [ "$(ini_value "$ini" sound)" = "$sound" ] ||
    fail "SIG$signal: OK in the options left sound=$(ini_value "$ini" sound) in the file, expected $sound"
  # The window moved after OK: only the close's writes can keep its place.
  left_before=$(ini_value "$ini" left)
  xdotool windowmove "$main" $((200 + round * 40)) 150
  sleep 0.5
  kill -"$signal" "$pid"
  wait_for 15 exited || fail "SIG$signal: still running 15 s after the signal"
  ended_with_zero "SIG$signal"
  [ "$(ini_value "$ini" left)" != "$left_before" ] ||
    fail "SIG$signal: the window's new place was not written (left=$left_before)"
  [ "$(ini_value "$ini" sound)" = "$sound" ] || fail "SIG$signal: the flag OK kept was lost"
  echo "SIG$signal: OK kept sound=$sound at once, the signal wrote the window's place, status 0"
done

# A FIFO in the file's place: said once in an error box titled "Morbix", the start goes on with
# the stock levels, and the FIFO is still there after the close's writes.
mv "$ini" "$ini.kept"
mkfifo "$ini"
"$game" >"$work/game-fifo.log" 2>&1 &
pid=$!
error_box() { windows | awk '$6 == "Morbix" && NF == 6' | grep -q .; }
wait_for 15 error_box || fail "FIFO: no error box came up"
read -r box _ <<<"$(windows | awk '$6 == "Morbix" && NF == 6' | head -n 1)"
import -window root "$work/fifo.png"
xdotool windowactivate --sync "$box" 2>/dev/null || true
xdotool key Return
wait_for 20 titled_main || fail "FIFO: no main window after the error box"
read -r main _ _ _ _ _ <<<"$(window_of_size "$main_width" "$main_height")"
kill -TERM "$pid"
wait_for 15 exited || fail "FIFO: still running 15 s after SIGTERM"
ended_with_zero "FIFO"
[ -p "$ini" ] || fail "FIFO: the FIFO was replaced"
rm -f "$ini"
mv "$ini.kept" "$ini"
echo "FIFO: said in an error box, the game started, the FIFO is left alone"

# A display that goes away: a server of our own, killed after OK.
# The server picks a free display itself and writes its number, so that checks and other X
# servers running beside this one never take the same.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/own-display" >"$work/own-xvfb.log" 2>&1 &
own_x=$!
wait_for 10 grep -q '[0-9]' "$work/own-display" || fail "lost display: the second X server did not start"
own_display=":$(head -n 1 "$work/own-display")"
DISPLAY=$own_display wait_for 10 xdpyinfo >/dev/null 2>&1 || fail "lost display: the second X server did not answer"
DISPLAY=$own_display openbox >"$work/own-openbox.log" 2>&1 &
own_wm=$!
(
  export DISPLAY=$own_display
  wait_for 10 bash -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' || fail "lost display: no openbox"
  start_game "lost display"
  toggle_sound_with_ok "lost display"
  echo "$pid" >"$work/lost.pid"
)
pid=$(cat "$work/lost.pid")
sound=$((1 - sound))
kill "$own_x"
wait "$own_x" 2>/dev/null || true
own_x=""
wait_for 15 exited || fail "lost display: the game outlived its X server by 15 s"
pid=""
[ "$(ini_value "$ini" sound)" = "$sound" ] || fail "lost display: the flag OK confirmed was lost"
echo "lost display: the game ended with its server, the flag OK confirmed is in the file"
