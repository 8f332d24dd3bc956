// Indexed pictures for the generators, and their BMP files (4 or 8 bits per pixel,
// uncompressed, bottom-up rows padded to 4 bytes), written byte for byte the same every run.
#pragma once

#include <array>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace bmp {

// Holds a picture as palette indices with its colour table and turns it into the bytes of a
// complete BMP file. Drawing code fills an Image, then write has encode build the whole file in
// memory before it opens the target. A bad depth or an oversized palette therefore throws while an
// existing file is still untouched.
struct Rgb {
    uint8_t r, g, b;
    bool operator==(const Rgb&) const = default;
};

// The standard 16-colour palette, indices 0..15.
enum Colour : uint8_t {
    Black, DarkRed, DarkGreen, Olive, Navy, Purple, Teal, Silver,
    Grey, Red, Green, Yellow, Blue, Magenta, Cyan, White
};

inline const std::array<Rgb, 16>& standardPalette()
{
    static const std::array<Rgb, 16> p{{
        {0, 0, 0}, {128, 0, 0}, {0, 128, 0}, {128, 128, 0},
        {0, 0, 128}, {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
        {128, 128, 128}, {255, 0, 0}, {0, 255, 0}, {255, 255, 0},
        {0, 0, 255}, {255, 0, 255}, {0, 255, 255}, {255, 255, 255},
    }};
    return p;
}

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // palette indices, row by row from the top
    std::vector<Rgb> palette;     // 16 entries for 4 bits, up to 256 for 8 bits

    Image() = default;
    // Starts with the 16 standard colours, so Colour values work as pixels at once; a
    // default-constructed Image has an empty palette.
    Image(int w, int h, uint8_t fill = 0)
        : width(w), height(h), pixels(size_t(w) * size_t(h), fill),
          palette(standardPalette().begin(), standardPalette().end()) {}

    uint8_t& at(int x, int y) { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
    uint8_t at(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    // Drops points outside the picture, so shapes may run over the edge; at does no such check and
    // needs valid coordinates.
    void set(int x, int y, uint8_t c) { if (inside(x, y)) at(x, y) = c; }
};

// Low byte first, as BMP wants it: 0x1234 goes out as 34 12.
inline void put16(std::vector<uint8_t>& out, uint32_t v) { out.push_back(uint8_t(v)); out.push_back(uint8_t(v >> 8)); }
inline void put32(std::vector<uint8_t>& out, uint32_t v) { put16(out, v & 0xFFFF); put16(out, v >> 16); }

// bitsPerPixel is 4 (16 colours) or 8 (256 colours).
inline std::vector<uint8_t> encode(const Image& img, int bitsPerPixel)
{
    if (bitsPerPixel != 4 && bitsPerPixel != 8)
        throw std::invalid_argument("bmp: 4 or 8 bits per pixel");
    const uint32_t colours = bitsPerPixel == 4 ? 16 : 256;
    if (img.palette.size() > colours)
        throw std::invalid_argument("bmp: palette too large");
    // Rounds the row up to whole 32-bit units: 9 pixels at 4 bits are 36 bits, which take 2 units
    // or 8 bytes.
    const uint32_t rowBytes = ((uint32_t(img.width) * bitsPerPixel + 31) / 32) * 4;
    // File header, info header and colour table: 118 bytes for 4 bits, 1078 for 8.
    const uint32_t pixelOffset = 14 + 40 + colours * 4;
    const uint32_t imageSize = rowBytes * uint32_t(img.height);

    std::vector<uint8_t> out;
    out.reserve(pixelOffset + imageSize);
    out.push_back('B');
    out.push_back('M');
    put32(out, pixelOffset + imageSize);
    put32(out, 0);
    put32(out, pixelOffset);
    put32(out, 40);
    put32(out, uint32_t(img.width));
    put32(out, uint32_t(img.height));
    put16(out, 1);
    put16(out, uint32_t(bitsPerPixel));
    put32(out, 0);          // BI_RGB
    put32(out, imageSize);
    put32(out, 3780);       // 96 dpi
    put32(out, 3780);
    put32(out, colours);
    put32(out, 0);
    // The table is always written in full, with black for missing entries, because pixelOffset
    // counts all of them.
    for (uint32_t i = 0; i < colours; ++i) {
        const Rgb c = i < img.palette.size() ? img.palette[i] : Rgb{0, 0, 0};
        // BMP stores a colour as blue, green, red and a zero byte.
        out.push_back(c.b);
        out.push_back(c.g);
        out.push_back(c.r);
        out.push_back(0);
    }
    for (int y = img.height - 1; y >= 0; --y) {
        std::vector<uint8_t> row(rowBytes, 0);
        for (int x = 0; x < img.width; ++x) {
            const uint8_t v = img.at(x, y);
            // At 4 bits the left pixel of a pair takes the high half: indices 3 and 10 become
            // 0x3A. Only the low four bits of an index survive.
            if (bitsPerPixel == 8)
                row[size_t(x)] = v;
            else
                row[size_t(x / 2)] |= (x % 2 == 0) ? uint8_t(v << 4) : uint8_t(v & 0x0F);
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

inline void write(const std::string& path, const Image& img, int bitsPerPixel)
{
    const std::vector<uint8_t> bytes = encode(img, bitsPerPixel);
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!f)
        throw std::runtime_error("bmp: cannot write " + path);
}

} // namespace bmp
