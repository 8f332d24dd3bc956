// The board's two pictures: the background and the sprite sheet, as RGB32 copy sources.
#pragma once

#include <QImage>

struct TBoardPictures {
    QImage back;  // 400 x 400
    QImage tiles; // 400 x 120, the sheet TileSheet

    bool isValid() const;
};

// Loads :/art/back.bmp and :/art/tiles.bmp; a missing picture stays a null image.
TBoardPictures loadBoardPictures();

// Pixel values are what the blits combine, so every picture is turned into RGB32 first.
TBoardPictures makeBoardPictures(const QImage& back, const QImage& tiles);
