// Loading the board's pictures from the resources.
#include "view/Pictures.h"

#include "art/BmpReader.h"

bool TBoardPictures::isValid() const
{
    return back.size() == QSize(400, 400) && tiles.size() == QSize(400, 120);
}

TBoardPictures makeBoardPictures(const QImage& back, const QImage& tiles)
{
    TBoardPictures pictures;
    if (!back.isNull())
        pictures.back = back.convertToFormat(QImage::Format_RGB32);
    if (!tiles.isNull())
        pictures.tiles = tiles.convertToFormat(QImage::Format_RGB32);
    return pictures;
}

TBoardPictures loadBoardPictures()
{
    return makeBoardPictures(readPicture(QStringLiteral(":/art/back.bmp")),
                             readPicture(QStringLiteral(":/art/tiles.bmp")));
}
