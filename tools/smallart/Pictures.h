// The small pictures of the game's windows, each drawn by its own function.
#pragma once

#include "../common/Bmp.h"

#include <string>
#include <vector>

namespace smallart {

struct Picture {
    std::string name;  // file name in assets/pictures
    bmp::Image image;
    int bitsPerPixel;
};

// Pixel-map pictures: icon, toolbar glyphs, notice glyphs, editor cell, contact picture.
std::vector<Picture> glyphPictures();
// Drawn scenes: splash, about logo, high-score decoration.
std::vector<Picture> scenePictures();

} // namespace smallart
