// Loading the board's pictures from the resources.
#include "view/Pictures.h"

#include "art/BmpReader.h"

#include <QFile>

#include <cstring>

namespace {

// Offers two ways to the same pair of RGB32 pictures, both ending in makeBoardPictures.
// loadBoardPictures does everything at once in the caller. TBoardPictureLoader reads the bytes in
// its constructor, decodes them on another thread, and leaves building the images to the future
// that finish returns.
const char* const BackPath = ":/art/back.bmp";
const char* const TilesPath = ":/art/tiles.bmp";

std::string resourceBytes(const char* path)
{
    QFile file(QString::fromLatin1(path));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    return std::string(bytes.constData(), size_t(bytes.size()));
}

TRgbPixels decoded(const std::string& bytes)
{
    return decodeBmpRgb(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

// The RGB values as an image; a picture the direct reader refused goes through Qt's readers.
QImage rgbImage(const TRgbPixels& rgb, const std::string& bytes)
{
    // The raw bytes are kept beside the decoded pixels for this case. A file that could not be
    // opened has no bytes either and ends as a null image.
    if (rgb.pixels.empty()) {
        QImage image;
        image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), int(bytes.size()));
        return image;
    }
    QImage image(rgb.width, rgb.height, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    // Rows are copied one by one to where scanLine places them, at 4 bytes per RGB32 pixel.
    for (int y = 0; y < rgb.height; ++y)
        std::memcpy(image.scanLine(y), rgb.pixels.data() + size_t(y) * size_t(rgb.width), size_t(rgb.width) * 4);
    return image;
}

} // namespace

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
    return makeBoardPictures(readPicture(QString::fromLatin1(BackPath)),
                             readPicture(QString::fromLatin1(TilesPath)));
}

TBoardPictureLoader::TBoardPictureLoader()
{
    Decoded bytes;
    bytes.backBytes = resourceBytes(BackPath);
    bytes.tilesBytes = resourceBytes(TilesPath);
    // The lambda is mutable so that it can fill its own copy of the bytes and then move it out as
    // the result.
    m_decoded = std::async(std::launch::async, [bytes = std::move(bytes)]() mutable {
        bytes.back = decoded(bytes.backBytes);
        bytes.tiles = decoded(bytes.tilesBytes);
        return std::move(bytes);
    });
}

std::shared_future<TBoardPictures> TBoardPictureLoader::finish()
{
    // Deferred work runs in the thread that first waits on the shared future, and get blocks there
    // until decoding is done. Moving m_decoded away leaves the loader empty, so finish is good for
    // one call; copies of the shared future serve further readers.
    return std::async(std::launch::deferred, [decoding = std::move(m_decoded)]() mutable {
               const Decoded d = decoding.get();
               return makeBoardPictures(rgbImage(d.back, d.backBytes), rgbImage(d.tiles, d.tilesBytes));
           })
        .share();
}
