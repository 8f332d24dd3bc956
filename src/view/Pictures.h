// The board's two pictures: the background and the sprite sheet, as RGB32 copy sources.
#pragma once

#include "art/BmpPixels.h"

#include <QImage>

#include <future>
#include <string>

struct TBoardPictures {
    QImage back;  // 400 x 400
    QImage tiles; // 400 x 120, the sheet TileSheet

    bool isValid() const;
};

// Loads :/art/back.bmp and :/art/tiles.bmp; a missing picture stays a null image.
TBoardPictures loadBoardPictures();

// Pixel values are what the blits combine, so every picture is turned into RGB32 first.
TBoardPictures makeBoardPictures(const QImage& back, const QImage& tiles);

// The start's load of the board pictures: made on the main thread before the application
// object, it reads the two files' bytes there and decodes them on a thread of its own with the
// standard library alone (Qt used on another thread before the application object exists
// would take that thread for Qt's main thread). finish, on the main thread once the
// application object exists, makes the images when they are first needed.
class TBoardPictureLoader {
public:
    TBoardPictureLoader();
    std::shared_future<TBoardPictures> finish();

private:
    struct Decoded {
        std::string backBytes, tilesBytes;
        TRgbPixels back, tiles;
    };
    std::future<Decoded> m_decoded;
};
