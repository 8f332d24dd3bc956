#!/usr/bin/env bash
# Plays the real program on an X server with real input events: a first run that only
# closes (the settings file it writes, in its order, with the stock levels), then a second
# run from that file that picks a kind, makes a legal move, asks for a hint and checks the
# pixels on screen.
# Arguments: build folder, source folder.
set -euo pipefail

# shellcheck source=../../tools/common/under_xvfb.sh
source "$(dirname "$0")/../../tools/common/under_xvfb.sh"
under_xvfb xvfb_game 120 1024x768 -- "$@"

# shellcheck source=tests/scripts/xcheck.bash
source "$(dirname "$0")/xcheck.bash" "$@"

start_game() {
  XDG_CONFIG_HOME="$work/config" "$game" >"$work/game-$1.log" 2>&1 &
  pid=$!
  # The splash comes first, centred, before the main window gets its title.
  wait_for 15 has_window 200 150 || fail "run $1: no 200 x 150 splash window appeared"
  read -r _ _ _ sx sy _ <<<"$(window_of_size 200 150)"
  # Centred within a pixel: a centre point counted from the last pixel rounds down.
  local dx=$((sx - (1024 - 200) / 2)) dy=$((sy - (768 - 150) / 2))
  [ "${dx#-}" -le 1 ] && [ "${dy#-}" -le 1 ] ||
    fail "run $1: splash at $sx,$sy, not centred on the 1024 x 768 screen"
  titled_main && fail "run $1: the main window has its title while the splash is still up"
  wait_for 10 titled_main || fail "run $1: no main window titled \"$title\" after the splash"
  read -r main _ _ ox oy _ <<<"$(window_of_size "$main_width" "$main_height")"
  has_window 200 150 && fail "run $1: the splash is still shown after the title was set"
  return 0
}

# Asks to close through the window manager (Alt+F4 on the focused main window) and
# answers the question with Enter, which presses "Ja", the button focused at first.
close_game() {
  xdotool windowactivate --sync "$main" 2>/dev/null || true
  xdotool key alt+F4
  wait_for 10 has_window 261 103 || fail "run $1: Alt+F4 showed no close question"
  local question
  read -r question _ <<<"$(window_of_size 261 103)"
  [ "$(xdotool getwindowname "$question")" = "$title" ] ||
    fail "run $1: the close question has the caption \"$(xdotool getwindowname "$question")\""
  xdotool windowactivate --sync "$question" 2>/dev/null || true
  xdotool key Return
  wait_for 15 exited || fail "run $1: the program still runs after \"Ja\" in the close question"
  local status=0
  wait "$pid" || status=$?
  pid=""
  [ "$status" = 0 ] || fail "run $1: the program ended with status $status"
}

# The keys of the section as written, and their values.
ini_keys() { awk '/^\[/ { inside = ($0 == "[Morbix V2.0]") } inside && /=/ { sub(/=.*/, ""); print }' "$1"; }
ini_value() { awk -v key="$2" '/^\[/ { inside = ($0 == "[Morbix V2.0]") } inside && index($0, key "=") == 1 { print substr($0, length(key) + 2) }' "$1"; }

check_settings() {
  local file=$1 run=$7
  local -A want=([left]=$2 [top]=$3 [level]=$4 [sound]=$5 [time]=$6)
  [ -f "$file" ] || fail "run $run: no settings file $file after the close"
  grep -qx '\[Morbix V2.0\]' "$file" || fail "run $run: no section [Morbix V2.0] in $file"
  local expected
  expected=$(printf '%s\n' left top level sound time; for k in $(seq 1 100); do echo "l$k"; done)
  [ "$(ini_keys "$file")" = "$expected" ] ||
    fail "run $run: the keys are not left, top, level, sound, time, l1..l100 in that order: $(ini_keys "$file" | tr '\n' ' ')"
  local key
  for key in left top level sound time; do
    [ "$(ini_value "$file" "$key")" = "${want[$key]}" ] ||
      fail "run $run: $key is \"$(ini_value "$file" "$key")\", expected \"${want[$key]}\""
  done
  local k=1 text
  while read -r text; do
    [ "$(ini_value "$file" "l$k")" = "$text" ] ||
      fail "run $run: l$k is \"$(ini_value "$file" "l$k")\", the stock level says \"$text\""
    k=$((k + 1))
  done < <(px levels "$build/game/morbix.dat")
}

start_window_manager || fail "openbox did not start"
mkdir -p "$work/config"
ini="$work/config/kestrum.ini"

# Run 1: the first run, with no settings file: the stock levels come from morbix.dat and
# the close writes everything, in its order, at the window's default place.
start_game 1
close_game 1
check_settings "$ini" 100 50 1 1 1 1
echo "run 1: the first close wrote left, top, level, sound, time and the 100 stock levels"

# Run 2 reads that file: another place, and the clock off so that it cannot run out.
sed -i -e 's/^left=.*/left=180/' -e 's/^top=.*/top=120/' -e 's/^time=.*/time=0/' "$ini"
start_game 2
# The frame's top-left corner is the stored place; openbox puts the client under its title.
read -r frame_left _ frame_top _ <<<"$(xprop -id "$main" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')"
[ "$((ox - frame_left))" = 180 ] && [ "$((oy - frame_top))" = 120 ] ||
  fail "run 2: the window's frame is at $((ox - frame_left)),$((oy - frame_top)), not at the stored 180,120"

shoot before
[ "$(px palette "$work/before.ppm" "$ox" "$oy" "$pictures")" = SNNNNN ] ||
  fail "run 2: the palette does not show kind 1 selected and the others normal: $(px palette "$work/before.ppm" "$ox" "$oy" "$pictures")"
read -r -a cells <<<"$(px board "$work/before.ppm" "$ox" "$oy" "$pictures")"
if [[ " ${cells[*]} " == *" ? "* ]]; then
  for picture in back tiles; do
    [ "$pictures/$picture.bmp" -nt "$game" ] && fail "run 2: $pictures/$picture.bmp is newer than $game: rebuild"
  done
  fail "run 2: some board cells match no picture: ${cells[*]}"
fi

# A legal move: a plain object and a kind other than 1 that stands nowhere in its 3 x 3 block,
# its complement first, so that it dissolves.
code() { local c=$1 r=$2; [ "$c" -ge 1 ] && [ "$c" -le 8 ] && [ "$r" -ge 1 ] && [ "$r" -le 8 ] && echo "${cells[8 * (c - 1) + r - 1]}" || echo 0; }
in_block() {
  local c=$1 r=$2 k=$3 dc dr v
  for dc in -1 0 1; do for dr in -1 0 1; do
    v=$(code $((c + dc)) $((r + dr)))
    [ "$v" = "$k" ] || [ "$v" = $((k + 6)) ] && return 0
  done; done
  return 1
}
# Finds one such move on the board in cells with a kind other than $1, complement first.
find_move() {
  local c r k
  move=""
  for c in 1 2 3 4 5 6 7 8; do
    for r in 1 2 3 4 5 6 7 8; do
      x=$(code "$c" "$r")
      [ "$x" -ge 1 ] && [ "$x" -le 6 ] || continue
      complement=$((x % 2 == 1 ? x + 1 : x - 1))
      for k in "$complement" 1 2 3 4 5 6; do
        [ "$k" != "$1" ] && ! in_block "$c" "$r" "$k" && { move="$c $r $k"; return 0; }
      done
    done
  done
  return 1
}
find_move 1 || fail "run 2: the board offers no legal move with a kind other than 1: ${cells[*]}"
read -r mc mr mk <<<"$move"

# The palette: a press on icon k selects it; icon 1 goes back to the normal look.
xdotool mousemove --window "$main" "$icon_x" "$(icon_y "$mk")" click 1
selected_look() { local k; for k in 1 2 3 4 5 6; do [ "$k" = "$1" ] && printf S || printf N; done; }
want_palette=$(selected_look "$mk")
palette_shows() { shoot palette && [ "$(px palette "$work/palette.ppm" "$ox" "$oy" "$pictures")" = "$want_palette" ]; }
wait_for 5 palette_shows ||
  fail "run 2: after a press on icon $mk the palette shows $(px palette "$work/palette.ppm" "$ox" "$oy" "$pictures"), expected $want_palette"
echo "run 2: icon $mk shows the selected look, the others the normal look"

# The move: the complement dissolves to the bare background, any other kind is placed.
if [ "$mk" = "$complement" ]; then result=0; else result=$((mk + 6)); fi
expected=("${cells[@]}")
expected[8 * (mc - 1) + mr - 1]=$result
xdotool mousemove --window "$main" "$(cell_x "$mc")" "$(cell_y "$mr")" click 1
board_shows() { shoot after && [ "$(px board "$work/after.ppm" "$ox" "$oy" "$pictures")" = "${expected[*]}" ]; }
if ! wait_for 10 board_shows; then
  has_window 261 103 && fail "run 2: the move on cell ($mc, $mr) with kind $mk was taken as wrong"
  fail "run 2: after the move on cell ($mc, $mr) with kind $mk the board shows $(px board "$work/after.ppm" "$ox" "$oy" "$pictures"), expected ${expected[*]}"
fi
has_window 261 103 && fail "run 2: a notice is open after the legal move"
echo "run 2: cell ($mc, $mr) went from code $x to $result, and nothing else changed"

# The same by keys: the kind's digit, the cell cursor there by the arrow keys, then Space.
cells=("${expected[@]}")
find_move "$mk" || fail "run 2: the board offers no legal move for the keys: ${cells[*]}"
read -r kc kr kk <<<"$move"
xdotool key "$kk"
want_palette=$(selected_look "$kk")
wait_for 5 palette_shows ||
  fail "run 2: after the key $kk the palette shows $(px palette "$work/palette.ppm" "$ox" "$oy" "$pictures"), expected $want_palette"
cursor_at() { shoot keys && [ "$(px cursor "$work/keys.ppm" "$ox" "$oy")" = "$1" ]; }
[ "$(px cursor "$work/palette.ppm" "$ox" "$oy")" = none ] || fail "run 2: the cell cursor shows before any arrow key"
xdotool key Right
wait_for 5 cursor_at 1,1 || fail "run 2: the first arrow key framed $(px cursor "$work/keys.ppm" "$ox" "$oy"), not cell (1, 1)"
for _ in $(seq 2 "$kc"); do xdotool key Right; done
for _ in $(seq 2 "$kr"); do xdotool key Down; done
wait_for 5 cursor_at "$kc,$kr" ||
  fail "run 2: the arrow keys framed $(px cursor "$work/keys.ppm" "$ox" "$oy"), not cell ($kc, $kr)"
if [ "$kk" = "$complement" ]; then result=0; else result=$((kk + 6)); fi
expected[8 * (kc - 1) + kr - 1]=$result
xdotool key space
# The frame covers the played cell's edge until a press on the board area hides it.
framed=("${expected[@]}")
framed[8 * (kc - 1) + kr - 1]="?"
board_framed() { shoot after && [ "$(px board "$work/after.ppm" "$ox" "$oy" "$pictures")" = "${framed[*]}" ]; }
wait_for 10 board_framed ||
  fail "run 2: after Space on cell ($kc, $kr) with kind $kk the board shows $(px board "$work/after.ppm" "$ox" "$oy" "$pictures"), expected ${framed[*]}"
xdotool mousemove --window "$main" 398 233 click 1
wait_for 5 board_shows ||
  fail "run 2: after a press beside the field the board shows $(px board "$work/after.ppm" "$ox" "$oy" "$pictures"), expected ${expected[*]}"
echo "run 2: by keys, kind $kk and Space on cell ($kc, $kr) made it code $result; a press hid the cursor"

# The hint, free in untimed play: H makes the palette icon and the cell of a legal next move
# blink over the board, and leaves the board and the kind chosen as they were. The blink is
# short, so a screenshot may fall between its flashes: H again after it, as a player would.
cells=("${expected[@]}")
hint_frames() { shoot hint && shown_hint=$(px hint "$work/hint.ppm" "$ox" "$oy") && [ "$shown_hint" != none ]; }
shown_hint=none
for _ in 1 2 3; do
  xdotool key h
  wait_for 3 hint_frames && break
done
[ "$shown_hint" != none ] || fail "run 2: H showed no hint frames over the board"
read -r hk hcell extra <<<"$shown_hint"
[ -z "$extra" ] && [ "$hk" != - ] && [ "$hcell" != - ] ||
  fail "run 2: the hint framed \"$shown_hint\", not one palette icon and one cell"
hc=${hcell%,*} hr=${hcell#*,}
hx=$(code "$hc" "$hr")
[ "$hx" -ge 1 ] && [ "$hx" -le 6 ] && ! in_block "$hc" "$hr" "$hk" ||
  fail "run 2: the hint's kind $hk on cell ($hc, $hr), code $hx, is no legal move"
# After the blink a steady frame stays on both squares; every other cell and icon shows as it was.
steady_shows() { shoot steady && [ "$(px steady "$work/steady.ppm" "$ox" "$oy")" = "$hk $hcell" ]; }
wait_for 10 steady_shows ||
  fail "run 2: after the blink the steady frame is on \"$(px steady "$work/steady.ppm" "$ox" "$oy")\", not on \"$hk $hcell\""
# MORBIX_SHOTS=<folder> keeps a picture of it there.
[ -n "${MORBIX_SHOTS:-}" ] && mkdir -p "$MORBIX_SHOTS" && convert "$work/steady.ppm" "$MORBIX_SHOTS/hint-steady.png"
sleep 3
steady_shows || fail "run 2: the steady frame went by itself: \"$(px steady "$work/steady.ppm" "$ox" "$oy")\""
framed=("${expected[@]}")
framed[8 * (hc - 1) + hr - 1]="?"
[ "$(px board "$work/steady.ppm" "$ox" "$oy" "$pictures")" = "${framed[*]}" ] ||
  fail "run 2: after the hint the board shows $(px board "$work/steady.ppm" "$ox" "$oy" "$pictures"), expected ${framed[*]}"
want_framed=$(sed "s/./?/$hk" <<<"$want_palette")
[ "$(px palette "$work/steady.ppm" "$ox" "$oy" "$pictures")" = "$want_framed" ] ||
  fail "run 2: the hint changed the palette to $(px palette "$work/steady.ppm" "$ox" "$oy" "$pictures")"
has_window 261 103 && fail "run 2: a notice is open after the hint"
echo "run 2: H framed icon $hk and cell ($hc, $hr), a legal move, and left a steady frame there, the board as it was"

close_game 2
check_settings "$ini" 180 120 1 1 0 2
echo "xvfb_game: both runs passed"
