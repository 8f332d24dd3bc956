# Sourced with the build folder by the scripts that drive the game's windows: what the build
# wrote for them, the windows' title (from project(VERSION)) and the board geometry (from
# src/view/BoardGeometry.h), handed to python as MORBIX_TITLE and MORBIX_GEOMETRY; then the
# main window's size and the points a press aims at.
geometry="$1/generated/geometry.sh"
for built in "$1/generated/version.sh" "$geometry"; do
  [ -r "$built" ] || { echo "$built is missing: configure the build first" >&2; exit 1; }
  # shellcheck source=/dev/null
  source "$built"
done
export MORBIX_GEOMETRY=$geometry MORBIX_TITLE=$title
main_width=$BoardAreaWidth
main_height=$((ToolbarHeight + BoardAreaHeight))
# Centres in pixels of the board area: of palette icon k's column and row, of column or row i.
icon_centre_x=$((PaletteX + CellSize / 2))
icon_centre_y() { echo $((PaletteTop + CellPitch * (($1 - 1) + ($1 - 1) / 2) + CellSize / 2)); }
cell_centre() { echo $((CellPitch * $1 - FieldShift + CellSize / 2)); }
