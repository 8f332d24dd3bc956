// Indexed BMPs decoded by hand: the first picture of a run would otherwise load Qt's image
// format plugins (gif, ico, jpeg ...) only to find that none of them is needed.
#include "art/BmpReader.h"

#include "art/BmpPixels.h"

#include <QFile>

#include <cstdint>
#include <cstring>

QImage decodeIndexedBmp(const QByteArray& bytes)
{
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    const std::optional<TBmpLayout> layout = bmpLayout(data, size_t(bytes.size()));
    if (!layout)
        return {};
    QImage image(layout->width, layout->height, layout->bits == 1 ? QImage::Format_Mono : QImage::Format_Indexed8);
    if (image.isNull())
        return {};
    QList<QRgb> table(layout->colours);
    for (uint32_t i = 0; i < layout->colours; ++i)
        table[i] = bmpColour(data, i);
    image.setColorTable(table);
    image.setDotsPerMeterX(layout->dotsPerMeterX);
    image.setDotsPerMeterY(layout->dotsPerMeterY);

    for (int y = 0; y < layout->height; ++y) {
        const uchar* src = data + layout->pixelOffset + layout->rowBytes * size_t(layout->height - 1 - y);
        uchar* dst = image.scanLine(y);
        if (layout->bits == 1) {
            std::memcpy(dst, src, size_t((layout->width + 7) / 8));
            continue;
        }
        for (int x = 0; x < layout->width; ++x)
            dst[x] = bmpIndex(*layout, src, x);
    }
    return image;
}

QImage readPicture(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    QImage image = decodeIndexedBmp(bytes);
    if (image.isNull())
        image.loadFromData(bytes);
    return image;
}
