#!/usr/bin/env bash
# Takes PNG screenshots of every window of the game, at QT_SCALE_FACTOR 1 and 2, by playing
# it on a virtual X server with real input events: the splash, the main window with and
# without the keyboard's cell cursor, paused, the five notices and the hint's refusal, the about box, the options dialog, the
# level editor with and without its cursor, the high-score table in both modes and the help
# window; each in German (<name>-<scale>x.png) and in English (<name>-en-<scale>x.png).
# Usage: tools/screenshots/screenshots.sh [out-folder] [build-folder]
#   out-folder defaults to /tmp/morbix-shots, build-folder to build/ of this checkout.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

if [ "${1:-}" != --under-x ]; then
  out=$(mkdir -p "${1:-/tmp/morbix-shots}" && cd "${1:-/tmp/morbix-shots}" && pwd)
  build=$(cd "${2:-$here/../../build}" && pwd)
  [ -x "$build/game/morbix" ] || { echo "screenshots: $build/game/morbix is not built" >&2; exit 1; }
  # Scale 2 needs a screen twice as large for the same windows.
  for language in de en; do
    xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" --under-x 1 "$out" "$build" "$language"
    xvfb-run -a -s "-screen 0 2048x1536x24" bash "$0" --under-x 2 "$out" "$build" "$language"
  done
  ls "$out"
  exit 0
fi

scale=$2
out=$3
build=$4
language=$5
# The German shots keep their names; the English ones carry "-en" before the scale.
tag=""
[ "$language" = de ] || tag="-$language"
game="$build/game/morbix"
# shellcheck source=../common/xsession.sh
source "$here/../common/xsession.sh"
# shellcheck source=../common/built.bash
source "$here/../common/built.bash" "$build"
fail() { echo "screenshots (scale $scale, $language): $*" >&2; import -window root "$out/failure$tag-$scale.png" 2>/dev/null || true; exit 1; }

# The window with its frame, in screen pixels: x y width height.
frame_rect() {
  local info x y w h l=0 r=0 t=0 b=0
  info=$(xwininfo -id "$1")
  x=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
  y=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")
  w=$(sed -n 's/^ *Width: //p' <<<"$info")
  h=$(sed -n 's/^ *Height: //p' <<<"$info")
  if xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '='; then
    read -r l r t b <<<"$(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')"
  fi
  echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
}
client_origin() {
  local info
  info=$(xwininfo -id "$1")
  echo "$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info") $(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")"
}

# Saves the window as <name>-<scale>x.png once two grabs 0.3 s apart agree (painted, settled).
snap() {
  local name=$1 id=$2 x y w h
  local file="$out/$name$tag-${scale}x.png"
  for _ in $(seq 1 30); do
    read -r x y w h <<<"$(frame_rect "$id")"
    import -window root -crop "${w}x${h}+${x}+${y}" +repage "$work/a.png"
    sleep 0.3
    import -window root -crop "${w}x${h}+${x}+${y}" +repage "$work/b.png"
    if [ "$(compare -metric AE "$work/a.png" "$work/b.png" null: 2>&1 || true)" = 0 ]; then
      mv "$work/b.png" "$file"
      echo "  $name: ${w}x${h}"
      return 0
    fi
  done
  mv "$work/b.png" "$file"
  echo "  $name: ${w}x${h} (still changing)"
}

shoot() { import -window root -depth 8 "ppm:$work/screen.ppm"; }
board() { shoot && python3 "$here/board.py" "$1" "$work/screen.ppm" "$ox" "$oy" "$scale" "${@:2}"; }

# Presses at a point given in the window's own (unscaled) client pixels.
press() { xdotool mousemove --window "$1" $(($2 * scale)) $(($3 * scale)) click 1; }
press_box() { press "$main" "$1" $((ToolbarHeight + $2)); }
palette_kind() { press_box "$icon_centre_x" "$(icon_centre_y "$1")"; }
press_cell() { press_box "$(cell_centre "$1")" "$(cell_centre "$2")"; }
key_to() { xdotool windowactivate --sync "$1" 2>/dev/null || true; xdotool key "$2"; }
# A visible window of the game with this client size in unscaled pixels.
sized() {
  local id
  for id in $(visible); do
    xwininfo -id "$id" 2>/dev/null | awk -v w=$(($1 * scale)) -v h=$(($2 * scale)) \
      '/^ *Width:/ { ww = $2 } /^ *Height:/ { hh = $2 } END { exit !(ww == w && hh == h) }' && { echo "$id"; return 0; }
  done
  return 1
}
titled_main() { main=$(sized "$main_width" "$main_height") && [ "$(xdotool getwindowname "$main")" = "$title" ]; }

start_game() {
  LANGUAGE=$language QT_SCALE_FACTOR=$scale XDG_CONFIG_HOME="$work/config" "$game" >"$work/game.log" 2>&1 &
  pid=$!
}
wait_main() {
  main=""
  wait_for 15 titled_main || fail "no main window titled \"$title\""
  read -r ox oy <<<"$(client_origin "$main")"
}
close_game() {
  local before q
  before=$(visible)
  key_to "$main" alt+F4
  q=$(new_window "$before") || fail "Alt+F4 showed no close question"
  [ -n "${1:-}" ] && snap "$1" "$q"
  key_to "$q" Return
  wait_for 15 exited || fail "the game did not end after \"Ja\""
  wait "$pid" || true
  pid=""
}
settings() { sed -i -e "s/^level=.*/level=$1/" -e "s/^time=.*/time=$2/" "$work/config/kestrum.ini"; }

start_window_manager || fail "openbox did not start"
mkdir -p "$work/config"
echo "scale $scale, $language:"

# First run: the splash, the main window at level 1 in timed mode, the close question.
start_game
wait_for 15 sized 200 150 >/dev/null || fail "no splash"
splash=$(sized 200 150)
snap splash "$splash"
wait_main
snap main "$main"
# Level 1's clock of 8 cannot pay a hint: H is refused with its notice.
before=$(visible); key_to "$main" h
id=$(new_window "$before") || fail "H on level 1 showed no notice"
snap notice-hint-refused "$id"; key_to "$id" Return; wait_for 5 gone "$id"
close_game notice-endgame

# Second run: the level with the most objects, timed, for a long clock.
settings "$(python3 "$here/board.py" longest "$work/config/kestrum.ini")" 1
start_game
wait_main
snap main-full "$main"
# The keyboard's cell cursor on (3, 4), then hidden again by a press beside the field.
key_to "$main" Right
for key in Right Right Down Down Down; do xdotool key "$key"; done
snap main-cursor "$main"
press_box 398 200

before=$(visible); press "$main" 16 16
id=$(new_window "$before") || fail "\"Neu beginnen\" asked nothing"
snap notice-giveup "$id"; key_to "$id" Escape; wait_for 5 gone "$id"

before=$(visible); press "$main" 434 16
id=$(new_window "$before") || fail "\"Info\" showed no about box"
snap info "$id"; key_to "$id" Return; wait_for 5 gone "$id"

before=$(visible); press "$main" 88 16
id=$(new_window "$before") || fail "\"Einstellungen\" showed no options dialog"
snap options "$id"
before=$(visible); press "$id" $((96 + 38)) $((383 + 13))
ed=$(new_window "$before") || fail "\"Edit\" showed no level editor"
snap editor "$ed"
key_to "$ed" Right; xdotool key Right Down
snap editor-cursor "$ed"; key_to "$ed" Escape; wait_for 5 gone "$ed" || fail "Esc left the editor open"
key_to "$id" Escape; wait_for 5 gone "$id" || fail "Esc left the options dialog open"

before=$(visible); press "$main" 410 16
id=$(new_window "$before") || fail "\"Spielregeln\" opened no help window"
snap help "$id"; key_to "$id" alt+F4; wait_for 5 gone "$id" || fail "Alt+F4 left the help window open"
# The rules paused the timed game, and it stays paused: the pause notice, then a press plays on.
snap main-paused "$main"
press_box 398 200

# Wrong moves until the clock runs out: the first notice, then the lost one.
fault_shot="" lost=""
for _ in $(seq 1 60); do
  wait_for 5 board wrong >/dev/null || fail "no plain object to make a wrong move on"
  read -r c r k <<<"$(board wrong)"
  palette_kind "$k"; sleep 0.2
  before=$(visible); press_cell "$c" "$r"
  id=$(new_window "$before") || fail "the wrong move on ($c, $r) with kind $k showed no notice"
  [ -z "$fault_shot" ] && { snap notice-fault "$id"; fault_shot=1; }
  key_to "$id" Return; wait_for 5 gone "$id"
  if id=$(new_window "$before" 2); then
    snap notice-lost "$id"; key_to "$id" Return; wait_for 5 gone "$id"; lost=1
    break
  fi
done
[ -n "$lost" ] || fail "the game was not lost after 60 wrong moves"
close_game

# Third run: level 1 without the clock, solved by real moves; the high-score entry and table.
settings 1 0
start_game
wait_main
id=""
for _ in $(seq 1 200); do
  before=$(visible)
  move=$(board move 2>/dev/null) || { sleep 0.2; continue; }
  read -r c r k <<<"$move"
  code=$(board code "$c" "$r")
  palette_kind "$k"; sleep 0.2
  press_cell "$c" "$r"
  # Wait for the animation: the cell shows another code and the screen holds still, or the
  # board is solved and a notice opened.
  changed() { id=$(comm -13 <(echo "$before") <(visible) | head -n 1); [ -n "$id" ] && return 0
              [ "$(board code "$c" "$r")" != "$code" ] || return 1
              cp "$work/screen.ppm" "$work/last.ppm"; sleep 0.3; shoot; cmp -s "$work/screen.ppm" "$work/last.ppm"; }
  wait_for 10 changed || fail "the move on ($c, $r) with kind $k changed nothing"
  [ -n "$id" ] && break
done
[ -n "$id" ] || fail "level 1 was not solved"
sleep 0.3
snap notice-solved "$id"
before=$(visible); key_to "$id" Return
id=$(new_window "$before") || fail "no high-score entry after the solved game"
snap highscore-entry "$id"
xdotool type --delay 50 "Tester"
snap highscore-entry-name "$id"
key_to "$id" Return; wait_for 5 gone "$id" || fail "Enter left the high-score entry open"

before=$(visible); press "$main" 144 16
id=$(new_window "$before") || fail "\"Bestenliste\" showed no table"
snap highscore "$id"; key_to "$id" Return; wait_for 5 gone "$id" || fail "Enter left the table open"
close_game
