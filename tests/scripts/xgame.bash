# What the X server checks know of the game's windows: finding them by size, where a press
# goes, and the screen as pixels. $pid is the game's process id; the session itself is
# tools/common/xsession.sh.

# Visible windows of the game: "id width height x y name", client geometry in root pixels.
windows() {
  local id info
  for id in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
    info=$(xwininfo -id "$id" 2>/dev/null) || continue
    printf '%s %s %s %s %s %s\n' "$id" \
      "$(sed -n 's/^ *Width: //p' <<<"$info")" "$(sed -n 's/^ *Height: //p' <<<"$info")" \
      "$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")" \
      "$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")" \
      "$(xdotool getwindowname "$id" 2>/dev/null)"
  done
}
window_of_size() { windows | awk -v w="$1" -v h="$2" '$2 == w && $3 == h' | head -n 1; }
has_window() { [ -n "$(window_of_size "$1" "$2")" ]; }
titled_main() { windows | awk -v w="$main_width" -v h="$main_height" -v t="$title" '$2 == w && $3 == h && $6 " " $7 == t' | grep -q .; }

# Where a press goes, relative to the main window: palette icon k (1..6), board cell (c, r).
icon_x=$icon_centre_x
icon_y() { echo $((ToolbarHeight + $(icon_centre_y "$1"))); }
cell_x() { cell_centre "$1"; }
cell_y() { echo $((ToolbarHeight + $(cell_centre "$1"))); }

# The screen as $work/<name>.ppm, and the pixel reader that the screenshot script shares.
shoot() { import -window root -depth 8 "ppm:$work/$1.ppm"; }
pictures="$src/assets/pictures"
px() { python3 "$src/tools/screenshots/pixels.py" "$@"; }
