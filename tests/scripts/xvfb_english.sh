#!/usr/bin/env bash
# A game played through in English on an X server with real input events (LANGUAGE=en): the
# give-up question, a solved board, the high-score entry, a wrong move that loses the next
# game and the close question, each window's English text read off the screen (tesseract),
# never the German.
# Arguments: build folder, source folder.
set -euo pipefail

# shellcheck source=../../tools/common/under_xvfb.sh
source "$(dirname "$0")/../../tools/common/under_xvfb.sh"
under_xvfb xvfb_english 230 1024x768 -- "$@"

command -v tesseract >/dev/null && tesseract --list-langs 2>/dev/null | grep -qx eng ||
  { echo "xvfb_english: tesseract with its English data is not installed" >&2; exit 77; }
# shellcheck source=tests/scripts/xcheck.bash
source "$(dirname "$0")/xcheck.bash" "$@"

board() { shoot screen && python3 "$src/tools/screenshots/board.py" "$1" "$work/screen.ppm" "$ox" "$oy" 1 "${@:2}"; }
key_to() { xdotool windowactivate --sync "$1" 2>/dev/null || true; xdotool key "$2"; }
press() { xdotool mousemove --window "$1" "$2" "$3" click 1; }

# The letters of a text, lower case: what the reading must contain, whatever it made of the
# punctuation and spaces.
letters() { tr -cd '[:alpha:]' | tr '[:upper:]' '[:lower:]'; }
# Reads the text of a notice: its label's part of the window, beside the icon and above the
# buttons, enlarged for the reader. Leaves it in $read_text.
read_notice() {
  local id=$1 x y
  read -r _ _ _ x y _ <<<"$(windows | awk -v id="$id" '$1 == id')"
  sleep 0.3
  import -window root -crop "200x46+$((x + 58))+$((y + 12))" +repage -resize 400% \
    -colorspace Gray "$work/notice.png"
  read_text=$(tesseract "$work/notice.png" - 2>/dev/null | tr '\n' ' ')
}
# The notice says the English text and nothing of the German.
expect_notice() {
  local id=$1 english=$2 german=$3
  read_notice "$id"
  [[ "$(letters <<<"$read_text")" == *"$(letters <<<"$english")"* ]] ||
    fail "the notice reads \"$read_text\", not \"$english\""
  [[ "$(letters <<<"$read_text")" != *"$(letters <<<"$german")"* ]] || fail "the notice is German: \"$read_text\""
  echo "read \"$english\" from the notice"
}

start_window_manager || fail "openbox did not start"
mkdir -p "$work/config"
# Without the clock, so that it cannot run out while the game is played through, on a level
# of its own with four cells (the first two columns of rows 1 and 2), solved in a few moves;
# their clock is at most 24 (2 a figure, 4 a touching pair).
printf '[Morbix V2.0]\r\nlevel=1\r\ntime=0\r\nl1=C0C0000000000000\r\n' >"$work/config/kestrum.ini"
LANGUAGE=en XDG_CONFIG_HOME="$work/config" "$game" >"$work/game.log" 2>&1 &
pid=$!
wait_for 15 titled_main || fail "no main window titled \"$title\""
read -r main _ _ ox oy _ <<<"$(window_of_size "$main_width" "$main_height")"
xdotool windowactivate --sync "$main" 2>/dev/null || true

# "New game" in play asks first; Esc answers "No".
before=$(visible)
press "$main" 16 16
id=$(new_window "$before") || fail "\"New game\" asked nothing"
expect_notice "$id" "Do you really want to give up the game?" "Willst Du"
key_to "$id" Escape; wait_for 5 gone "$id" || fail "Esc left the give-up question open"

# The board solved by real moves: the solved notice, then the high-score entry.
id=""
for _ in $(seq 1 200); do
  before=$(visible)
  move=$(board move 2>/dev/null) || { sleep 0.2; continue; }
  read -r c r k <<<"$move"
  code=$(board code "$c" "$r")
  press "$main" "$icon_x" "$(icon_y "$k")"; sleep 0.2
  press "$main" "$(cell_x "$c")" "$(cell_y "$r")"
  changed() { id=$(comm -13 <(echo "$before") <(visible) | head -n 1); [ -n "$id" ] && return 0
              [ "$(board code "$c" "$r")" != "$code" ] || return 1
              cp "$work/screen.ppm" "$work/last.ppm"; sleep 0.3; shoot screen; cmp -s "$work/screen.ppm" "$work/last.ppm"; }
  wait_for 10 changed || fail "the move on ($c, $r) with kind $k changed nothing"
  [ -n "$id" ] && break
done
[ -n "$id" ] || fail "the level was not solved"
expect_notice "$id" "Hooray, solved!" "Hurra"
before=$(visible); key_to "$id" Return
id=$(new_window "$before") || fail "no high-score entry after the solved game"
[ "$(xdotool getwindowname "$id")" = "$title - High scores" ] ||
  fail "the high-score window is titled \"$(xdotool getwindowname "$id")\""
echo "the high-score window is titled \"$title - High scores\""
xdotool type --delay 50 "Tester"
key_to "$id" Return; wait_for 5 gone "$id" || fail "Enter left the high-score entry open"

# The next game needs no question after a solved one. A wrong move: its notice, and as the
# penalty is more than the clock of four cells, the lost notice after it.
before=$(visible)
press "$main" 16 16
sleep 1
[ "$(comm -13 <(echo "$before") <(visible))" = "" ] || fail "\"New game\" after the solved game asked a question"
wait_for 5 board wrong >/dev/null || fail "no plain object to make a wrong move on"
read -r c r k <<<"$(board wrong)"
press "$main" "$icon_x" "$(icon_y "$k")"; sleep 0.2
before=$(visible)
press "$main" "$(cell_x "$c")" "$(cell_y "$r")"
id=$(new_window "$before") || fail "the wrong move on ($c, $r) with kind $k showed no notice"
expect_notice "$id" "Wrong move! Penalty: 25 seconds." "Falscher Zug"
key_to "$id" Return; wait_for 5 gone "$id" || fail "Enter left the wrong-move notice open"
id=$(new_window "$before") || fail "the wrong move did not lose the game"
expect_notice "$id" "Sorry, the game is over!" "Das Spiel ist"
key_to "$id" Return; wait_for 5 gone "$id" || fail "Enter left the lost notice open"

# The close question, answered "Yes" with Enter; the table keeps the name as typed.
before=$(visible)
key_to "$main" alt+F4
id=$(new_window "$before") || fail "Alt+F4 showed no close question"
expect_notice "$id" "Do you really want to quit the game?" "Willst Du"
key_to "$id" Return
wait_for 15 exited || fail "the game still runs after \"Yes\""
status=0
wait "$pid" || status=$?
pid=""
[ "$status" = 0 ] || fail "the game ended with status $status"
grep -q '^player=Tester' "$work/config/kestrum.ini" || fail "the close did not keep the player's name"
echo "xvfb_english: a game played through in English"
