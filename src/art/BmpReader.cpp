// Indexed BMPs decoded by hand: the first picture of a run would otherwise load Qt's image
// format plugins (gif, ico, jpeg ...) only to find that none of them is needed.
#include "art/BmpReader.h"

#include <QFile>

#include <cstdint>
#include <cstring>

namespace {

uint32_t le32(const uchar* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint16_t le16(const uchar* p)
{
    return uint16_t(p[0] | p[1] << 8);
}

} // namespace

QImage decodeIndexedBmp(const QByteArray& bytes)
{
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    const qsizetype size = bytes.size();
    constexpr qsizetype headers = 14 + 40;
    if (size < headers || data[0] != 'B' || data[1] != 'M')
        return {};
    const uint32_t pixelOffset = le32(data + 10);
    const uint32_t infoSize = le32(data + 14);
    const auto width = int32_t(le32(data + 18));
    const auto height = int32_t(le32(data + 22));
    const uint16_t planes = le16(data + 26);
    const uint16_t bits = le16(data + 28);
    const uint32_t compression = le32(data + 30);
    uint32_t colours = le32(data + 46);
    if (infoSize != 40 || planes != 1 || compression != 0 || (bits != 1 && bits != 4 && bits != 8))
        return {};
    if (colours == 0)
        colours = 1u << bits;
    // Top-down files (negative height) and oversized ones are left to Qt.
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384 || colours > (1u << bits))
        return {};
    const qsizetype rowBytes = ((qsizetype(width) * bits + 31) / 32) * 4;
    if (qsizetype(headers) + qsizetype(colours) * 4 > size || pixelOffset < headers + colours * 4
        || qsizetype(pixelOffset) + rowBytes * height > size)
        return {};

    QImage image(width, height, bits == 1 ? QImage::Format_Mono : QImage::Format_Indexed8);
    if (image.isNull())
        return {};
    QList<QRgb> table(colours);
    for (uint32_t i = 0; i < colours; ++i) {
        const uchar* c = data + headers + i * 4;
        table[i] = qRgb(c[2], c[1], c[0]);
    }
    image.setColorTable(table);
    image.setDotsPerMeterX(int(le32(data + 38)));
    image.setDotsPerMeterY(int(le32(data + 42)));

    for (int y = 0; y < height; ++y) {
        const uchar* src = data + pixelOffset + rowBytes * (height - 1 - y);
        uchar* dst = image.scanLine(y);
        if (bits == 1) {
            std::memcpy(dst, src, size_t((width + 7) / 8));
            continue;
        }
        for (int x = 0; x < width; ++x) {
            const uint8_t index = bits == 8 ? src[x] : uint8_t((x % 2 == 0) ? src[x / 2] >> 4 : src[x / 2] & 0x0F);
            // An index past the table reads as 0, never outside the table.
            dst[x] = index < colours ? index : 0;
        }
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
