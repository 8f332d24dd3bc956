// The board area's geometry in pixels of the game: where its cells and palette icons lie, and
// where it lies in the main window. The build writes these numbers into
// build/generated/geometry.sh (see this folder's CMakeLists.txt), from which the X server
// checks and the screenshot script take them; so each stands here as one whole number.
#pragma once

constexpr int CellSize = 40;          // a cell or palette icon, square
constexpr int CellPitch = 44;         // from one cell to the next, the gap included
constexpr int FieldShift = 24;        // column or row i begins at CellPitch * i - FieldShift
constexpr int HitShift = 20;          // a press at x lands in column (x + HitShift) / CellPitch
constexpr int PaletteX = 420;         // the palette icons' left edge
constexpr int PaletteTop = 26;        // icon 1's top; after every second icon a gap of one
constexpr int BoardPictureSize = 400; // the background picture, at the area's top left
constexpr int BoardAreaWidth = 480;
constexpr int BoardAreaHeight = 400;
constexpr int ToolbarHeight = 33;     // the main window's toolbar, above the board area
