#!/usr/bin/env bash
# Plays the real program on an X server at desktop scales 1, 1.25, 1.5, 1.75 and 2
# (QT_SCALE_FACTOR) and checks every device pixel of the board area: at 1 and 2 each picture
# pixel is a block of its own colour, at the fractional scales each covers the same device
# area, blended only where two meet (tools/screenshots/scaled.py says exactly how). Once as
# the window first shows, once after a kind is chosen and a move has been animated, its cell
# drawn piece by piece.
# Arguments: build folder, source folder. MORBIX_SCALE_SHOTS=<folder> keeps the screenshots;
# MORBIX_SCALES="1.5 3" checks those scales instead.
set -euo pipefail

# shellcheck source=../../tools/common/under_xvfb.sh
source "$(dirname "$0")/../../tools/common/under_xvfb.sh"
under_xvfb xvfb_scale 160 1280x1024 -- "$@"

# shellcheck source=tests/scripts/xcheck.bash
source "$(dirname "$0")/xcheck.bash" "$@"

fail() {
  echo "xvfb_scale: $*" >&2
  if [ -n "${MORBIX_SCALE_SHOTS:-}" ]; then
    mkdir -p "$MORBIX_SCALE_SHOTS" && cp "$work"/*.ppm "$MORBIX_SCALE_SHOTS"/ 2>/dev/null || true
  fi
  exit 1
}

# Device pixels of n logical pixels, rounded as Qt rounds them.
device() { awk -v n="$1" -v s="$scale" 'BEGIN { printf "%d", int(n * s + 0.5) }'; }

# The main window once it has its title: sets main, ox, oy (client origin, screen pixels).
titled_main() {
  local id info
  for id in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
    [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$title" ] || continue
    info=$(xwininfo -id "$id" 2>/dev/null) || continue
    [ "$(sed -n 's/^ *Width: //p' <<<"$info")" = "$(device "$main_width")" ] || continue
    [ "$(sed -n 's/^ *Height: //p' <<<"$info")" = "$(device "$main_height")" ] || continue
    main=$id
    ox=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
    oy=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")
    return 0
  done
  return 1
}

shot=""
# Shoots the screen and reads the board: codes and a legal move, if every pixel is right.
read_board() {
  shot="$work/scale$scale-$1.ppm"
  import -window root -depth 8 "ppm:$shot"
  python3 "$src/tools/screenshots/scaled.py" "$shot" "$ox" "$oy" "$scale" "$src/assets/pictures" "$2" \
    >"$work/board" 2>"$work/why"
}

# Presses at a point of the board area given in game pixels.
press_box() { xdotool mousemove --window "$main" "$(device "$1")" "$(device $((ToolbarHeight + $2)))" click 1; }

start_window_manager || fail "openbox did not start"

for scale in ${MORBIX_SCALES:-1 1.25 1.5 1.75 2}; do
  # A stored level 1 and no stored patterns: every cell holds an object; no clock to run out.
  rm -rf "$work/config"
  mkdir -p "$work/config"
  printf '[Morbix V2.0]\r\nlevel=1\r\nsound=0\r\ntime=0\r\n' >"$work/config/kestrum.ini"
  QT_SCALE_FACTOR=$scale XDG_CONFIG_HOME="$work/config" "$game" >"$work/game.log" 2>&1 &
  pid=$!
  wait_for 20 titled_main || fail "scale $scale: no $(device "$main_width") x $(device "$main_height") main window titled \"$title\""

  # The first showing, with kind 1 selected.
  wait_for 10 read_board start 1 || fail "scale $scale, first showing: $(cat "$work/why")"
  { read -r -a cells; read -r mc mr mk; } <"$work/board"
  [ "$mc" != none ] || fail "scale $scale: the board offers no legal move: ${cells[*]}"

  # Choose the kind, make the move and wait for its animation to end on the expected board.
  x=${cells[8 * (mc - 1) + mr - 1]}
  complement=$((x % 2 == 1 ? x + 1 : x - 1))
  if [ "$mk" = "$complement" ]; then result=0; else result=$((mk + 6)); fi
  expected=("${cells[@]}")
  expected[8 * (mc - 1) + mr - 1]=$result
  press_box "$icon_centre_x" "$(icon_centre_y "$mk")"
  moved() { read_board moved "$mk" && [ "$(head -n 1 "$work/board")" = "${expected[*]}" ]; }
  sleep 0.3
  press_box "$(cell_centre "$mc")" "$(cell_centre "$mr")"
  wait_for 15 moved ||
    fail "scale $scale, after the move on ($mc, $mr) with kind $mk: $(cat "$work/why") $(head -n 1 "$work/board")"
  echo "scale $scale: every device pixel of the board area as the pictures give it, before and after kind $mk on ($mc, $mr)"

  if [ -n "${MORBIX_SCALE_SHOTS:-}" ]; then
    mkdir -p "$MORBIX_SCALE_SHOTS"
    import -window "$main" "$MORBIX_SCALE_SHOTS/main-${scale}x.png"
  fi
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  pid=""
done
echo "xvfb_scale: all scales passed"
