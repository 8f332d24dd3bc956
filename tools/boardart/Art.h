// The board pictures drawn by the generator: the background and the sprite sheet with its derived images.
#pragma once

#include "../common/Bmp.h"
#include "view/BoardGeometry.h"

namespace boardart {

// 400x400, silver pen drawing on black.
bmp::Image drawBackground();

// The plain images of one sheet row (0..2): both kinds' sprites on black and their shared mask.
struct PlainRow {
    bmp::Image odd, even, mask;
};
PlainRow drawPlainRow(int row);

// Fills the placed images, placed mask and both palette looks of a row from its plain
// images (columns 0, 1) and plain mask (column 8), by the fixed sheet rules.
void deriveRow(bmp::Image& sheet, int row);

// 400x120: three rows of ten 40x40 images.
bmp::Image buildTileSheet();

} // namespace boardart
