// The BMP layout and an indexed picture turned into RGB, without Qt.
#include "art/BmpPixels.h"

namespace {

// Put together byte by byte, so neither the host's byte order nor the alignment of p matters. Each
// byte is widened before its shift, as p[3] << 24 could overflow an int.
uint32_t le32(const unsigned char* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint16_t le16(const unsigned char* p)
{
    return uint16_t(p[0] | p[1] << 8);
}

// The file header and the info header; the colour table follows directly.
constexpr size_t Headers = 14 + 40;

} // namespace

std::optional<TBmpLayout> bmpLayout(const unsigned char* data, size_t size)
{
    // The size test comes first, because the fixed offsets read below all lie within these 54
    // bytes.
    if (size < Headers || data[0] != 'B' || data[1] != 'M')
        return std::nullopt;
    TBmpLayout l;
    l.pixelOffset = le32(data + 10);
    const uint32_t infoSize = le32(data + 14);
    l.width = int32_t(le32(data + 18));
    l.height = int32_t(le32(data + 22));
    const uint16_t planes = le16(data + 26);
    l.bits = le16(data + 28);
    const uint32_t compression = le32(data + 30);
    l.colours = le32(data + 46);
    if (infoSize != 40 || planes != 1 || compression != 0 || (l.bits != 1 && l.bits != 4 && l.bits != 8))
        return std::nullopt;
    // Zero stands for a full table: 16 entries at 4 bits.
    if (l.colours == 0)
        l.colours = 1u << l.bits;
    // Top-down files (negative height) and oversized ones are left to Qt.
    if (l.width <= 0 || l.height <= 0 || l.width > 16384 || l.height > 16384 || l.colours > (1u << l.bits))
        return std::nullopt;
    // Rounded up to whole 32-bit words: 10 pixels of 4 bits are 40 bits, so 2 words or 8 bytes.
    l.rowBytes = ((size_t(l.width) * l.bits + 31) / 32) * 4;
    // The decoders read table and rows without further bounds checks, so both must fit here.
    if (Headers + size_t(l.colours) * 4 > size || l.pixelOffset < Headers + l.colours * 4
        || size_t(l.pixelOffset) + l.rowBytes * size_t(l.height) > size)
        return std::nullopt;
    l.dotsPerMeterX = int32_t(le32(data + 38));
    l.dotsPerMeterY = int32_t(le32(data + 42));
    return l;
}

// Entries are stored blue, green, red and a fourth byte, which is ignored. The caller keeps i
// below the layout's colours.
uint32_t bmpColour(const unsigned char* data, uint32_t i)
{
    const unsigned char* c = data + Headers + size_t(i) * 4;
    return 0xff000000u | uint32_t(c[2]) << 16 | uint32_t(c[1]) << 8 | c[0];
}

// The leftmost pixel sits in the highest bits: at 1 bit, x = 10 is byte 1 shifted right by 5.
uint8_t bmpIndex(const TBmpLayout& layout, const unsigned char* row, int x)
{
    uint8_t index = 0;
    if (layout.bits == 8)
        index = row[x];
    else if (layout.bits == 4)
        index = uint8_t(x % 2 == 0 ? row[x / 2] >> 4 : row[x / 2] & 0x0F);
    else
        index = uint8_t(row[x / 8] >> (7 - x % 8) & 1);
    return index < layout.colours ? index : 0;
}

TRgbPixels decodeBmpRgb(const unsigned char* data, size_t size)
{
    const std::optional<TBmpLayout> layout = bmpLayout(data, size);
    if (!layout)
        return {};
    std::vector<uint32_t> table(layout->colours);
    for (uint32_t i = 0; i < layout->colours; ++i)
        table[i] = bmpColour(data, i);
    TRgbPixels out;
    out.width = layout->width;
    out.height = layout->height;
    out.pixels.resize(size_t(out.width) * size_t(out.height));
    for (int y = 0; y < out.height; ++y) {
        // Stored rows run from the bottom: with height 3, y = 0 reads stored row 2.
        const unsigned char* row = data + layout->pixelOffset + layout->rowBytes * size_t(out.height - 1 - y);
        uint32_t* dst = out.pixels.data() + size_t(y) * size_t(out.width);
        for (int x = 0; x < out.width; ++x)
            dst[x] = table[bmpIndex(*layout, row, x)];
    }
    return out;
}
