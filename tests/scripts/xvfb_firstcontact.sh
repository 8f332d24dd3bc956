#!/usr/bin/env bash
# A new player's first minutes on an X server with real input: H on level 1 (clock 8) is refused
# with a notice and costs nothing, Enter and Esc close it; F1 at the start pauses the game; arrows and Enter in the options take
# the level; minimizing pauses a timed game; Esc closes the about box, the high-score table and
# both help windows, Ctrl+W a help window too.
# Arguments: build folder, source folder. MORBIX_SHOTS=<folder> keeps the screenshots there.
set -euo pipefail

# shellcheck source=../../tools/common/under_xvfb.sh
source "$(dirname "$0")/../../tools/common/under_xvfb.sh"
under_xvfb xvfb_firstcontact 150 1024x768 -- "$@"

# shellcheck source=tests/scripts/xcheck.bash
source "$(dirname "$0")/xcheck.bash" "$@"

keep_shot() { [ -n "${MORBIX_SHOTS:-}" ] && mkdir -p "$MORBIX_SHOTS" && import -window root "$MORBIX_SHOTS/$1.png" || true; }
no_window() { ! has_window "$1" "$2"; }
# A press on a toolbar button: its left edge in the client, y 4, 25 pixels square.
toolbar() { xdotool mousemove --window "$main" $(($1 + 12)) 16 click 1; }
focus_main() { xdotool windowactivate --sync "$main" 2>/dev/null || true; }

start_window_manager || fail "openbox did not start"
mkdir -p "$work/config"
XDG_CONFIG_HOME="$work/config" "$game" >"$work/game.log" 2>&1 &
pid=$!
wait_for 15 titled_main || fail "no main window titled \"$title\""
read -r main _ _ ox oy _ <<<"$(window_of_size "$main_width" "$main_height")"
focus_main

# Paused, every cell shows bare; the pause notice's text covers a few in the middle.
paused_board() {
  shoot restored
  local shown
  shown=$(px board "$work/restored.ppm" "$ox" "$oy" "$pictures")
  [ "$(tr -d ' 0?' <<<"$shown")" = "" ] && [ "$(tr -cd 0 <<<"$shown" | wc -c)" -ge 48 ]
}
# The same beside the help window, which may cover the last column.
paused_under_help() {
  shoot restored
  local shown
  shown=$(px board "$work/restored.ppm" "$ox" "$oy" "$pictures")
  [ "$(tr -d ' 0?' <<<"$shown")" = "" ] && [ "$(tr -cd 0 <<<"$shown" | wc -c)" -ge 40 ]
}
# The clock as shown now (its number and the bar left of the help window), into $work/clock-$1.ppm.
clock_shot() {
  import -window root -depth 8 "ppm:$work/screen.ppm"
  convert "$work/screen.ppm" -crop "150x17+$((ox + 168))+$((oy + 8))" +repage "ppm:$work/clock-$1.ppm"
}

# 0. F1 at the timed start (level 1, a clock of 8) pauses the game: the clock stands while the
# rules are read, and after they are closed, until a press on the board plays on.
xdotool key F1
wait_for 5 has_window 560 600 || fail "F1 showed no help window"
wait_for 5 paused_under_help || fail "F1 did not pause the timed game: $(px board "$work/restored.ppm" "$ox" "$oy" "$pictures")"
clock_shot read
sleep 4
clock_shot later
cmp -s "$work/clock-read.ppm" "$work/clock-later.ppm" || fail "the clock ran on while the rules were read"
has_window 261 103 && fail "a notice opened while the rules were read"
xdotool windowactivate --sync "$(window_of_size 560 600 | cut -d' ' -f1)" 2>/dev/null || true
xdotool key Escape
wait_for 5 no_window 560 600 || fail "Esc did not close the rules"
sleep 2
clock_shot closed
cmp -s "$work/clock-read.ppm" "$work/clock-closed.ppm" || fail "closing the rules set the clock running"
paused_board || fail "closing the rules ended the pause"
not_paused_board() { shoot resumed && [ "$(tr -d ' 0?' <<<"$(px board "$work/resumed.ppm" "$ox" "$oy" "$pictures")")" != "" ]; }
focus_main
xdotool mousemove --window "$main" "$(cell_x 4)" "$(cell_y 4)" click 1
wait_for 5 not_paused_board || fail "a press on the board did not play on after the rules"
echo "xvfb_firstcontact: F1 at the start paused the game, the clock stood 4 s and after the close"

# 1. The first run plays level 1 against a clock of 8: H cannot be paid, and is refused.
xdotool key h
wait_for 5 has_window 261 103 || fail "H on level 1 showed no notice"
keep_shot hint-refused
xdotool key Return
wait_for 5 no_window 261 103 || fail "Enter did not close the refusal notice"
# Nothing was charged and the game goes on: H is refused again, not ignored as after a loss.
xdotool key h
wait_for 5 has_window 261 103 || fail "a second H showed no notice: the first one ended the game"
xdotool key Escape
wait_for 5 no_window 261 103 || fail "Esc did not close the refusal notice, a notice with only OK"
echo "xvfb_firstcontact: H with the clock at 8 is refused, twice, and Enter and Esc close its notice"

# 3. The options: two arrows frame level 3 and take the focus; Enter there is OK, and the
# question before the game in play is given up answers "Ja".
xdotool key ctrl+o
wait_for 5 has_window 350 418 || fail "Ctrl+O showed no options dialog"
xdotool key Right Right
xdotool key Return
wait_for 5 no_window 350 418 || fail "Enter after the arrows left the options dialog open"
wait_for 5 has_window 261 103 || fail "Enter after the arrows cancelled the options: no question before giving up"
xdotool key Return
wait_for 5 no_window 261 103 || fail "the question before giving up stayed open"
echo "xvfb_firstcontact: arrows and Enter in the options took level 3"

# 6. Minimized, a timed game pauses; restored, it shows the pause and a press plays on.
focus_main
shoot playing
read -r -a playing <<<"$(px board "$work/playing.ppm" "$ox" "$oy" "$pictures")"
xdotool windowminimize --sync "$main"
sleep 1
xdotool windowactivate --sync "$main" 2>/dev/null || xdotool windowmap --sync "$main"
wait_for 5 paused_board || fail "restored after minimizing, the board is not hidden by the pause: $(px board "$work/restored.ppm" "$ox" "$oy" "$pictures")"
has_window 261 103 && fail "a notice is open after minimizing: the clock ran out"
keep_shot restored-paused
echo "xvfb_firstcontact: minimizing paused the timed game"

# 4. Esc closes the about box and the high-score table (toolbar presses, the game paused) and
# both help windows; Ctrl+W closes a help window too.
toolbar 422
wait_for 5 has_window 309 384 || fail "the Info button showed no about box"
xdotool key Escape
wait_for 5 no_window 309 384 || fail "Esc did not close the about box"
toolbar 132
wait_for 5 has_window 362 334 || fail "the high-score button showed no table"
xdotool key Escape
wait_for 5 no_window 362 334 || fail "Esc did not close the high-score table"
for help in "398 Escape" "446 ctrl+w"; do
  read -r button key <<<"$help"
  toolbar "$button"
  wait_for 5 has_window 560 600 || fail "the help button at $button showed no help window"
  xdotool windowactivate --sync "$(window_of_size 560 600 | cut -d' ' -f1)" 2>/dev/null || true
  xdotool key "$key"
  wait_for 5 no_window 560 600 || fail "$key did not close the help window of the button at $button"
done
echo "xvfb_firstcontact: Esc closed the about box, the high-score table and a help window, Ctrl+W the other"

# The press on the pause notice resumes, with the board as it was.
focus_main
xdotool mousemove --window "$main" "$(cell_x 4)" "$(cell_y 4)" click 1
resumed() { shoot resumed && [ "$(px board "$work/resumed.ppm" "$ox" "$oy" "$pictures")" = "${playing[*]}" ]; }
wait_for 5 resumed || fail "after the press on the pause notice the board shows $(px board "$work/resumed.ppm" "$ox" "$oy" "$pictures"), not ${playing[*]}"

# The close writes the level the options took.
xdotool key alt+F4
wait_for 10 has_window 261 103 || fail "Alt+F4 showed no close question"
xdotool key Return
wait_for 15 exited || fail "the program still runs after \"Ja\""
status=0
wait "$pid" || status=$?
pid=""
[ "$status" = 0 ] || fail "the program ended with status $status"
grep -qx 'level=3' "$work/config/kestrum.ini" || fail "the settings file does not hold level=3"
echo "xvfb_firstcontact: passed"
