// Pixel maps written as one string per row, and the small image operations the pictures share.
#pragma once

#include "../common/Bmp.h"

#include <initializer_list>
#include <stdexcept>
#include <string>

namespace smallart {

// One character per pixel: the 16 standard colours by letter, '.' for the picture's
// background, '#' for the yellow/olive dither and '%' for the magenta/purple dither
// (the bright colour where x + y is even).
inline uint8_t mapColour(char c, int x, int y, uint8_t background)
{
    const bool even = (x + y) % 2 == 0;
    switch (c) {
    case '.': return background;
    case 'k': return bmp::Black;
    case 'r': return bmp::DarkRed;
    case 'g': return bmp::DarkGreen;
    case 'o': return bmp::Olive;
    case 'n': return bmp::Navy;
    case 'p': return bmp::Purple;
    case 't': return bmp::Teal;
    case 's': return bmp::Silver;
    case 'd': return bmp::Grey;
    case 'R': return bmp::Red;
    case 'G': return bmp::Green;
    case 'Y': return bmp::Yellow;
    case 'B': return bmp::Blue;
    case 'M': return bmp::Magenta;
    case 'C': return bmp::Cyan;
    case 'W': return bmp::White;
    case '#': return even ? bmp::Yellow : bmp::Olive;
    case '%': return even ? bmp::Magenta : bmp::Purple;
    default: throw std::invalid_argument(std::string("pixel map: unknown colour '") + c + "'");
    }
}

// Draws a map into img at (x0, y0); every row must have the same length.
inline void drawMap(bmp::Image& img, int x0, int y0, std::initializer_list<const char*> rows,
                    uint8_t background)
{
    int y = 0;
    size_t width = 0;
    for (const char* row : rows) {
        const std::string s(row);
        if (y == 0)
            width = s.size();
        if (s.size() != width)
            throw std::logic_error("pixel map: row " + std::to_string(y) + " has " +
                                   std::to_string(s.size()) + " pixels, not " + std::to_string(width));
        for (int x = 0; x < int(s.size()); ++x)
            img.set(x0 + x, y0 + y, mapColour(s[size_t(x)], x0 + x, y0 + y, background));
        ++y;
    }
}

inline bmp::Image fromMap(std::initializer_list<const char*> rows, uint8_t background)
{
    const int h = int(rows.size());
    const int w = h ? int(std::string(*rows.begin()).size()) : 0;
    bmp::Image img(w, h, background);
    drawMap(img, 0, 0, rows, background);
    return img;
}

inline int luminance(const bmp::Rgb& c) { return (299 * c.r + 587 * c.g + 114 * c.b) / 1000; }

// The disabled look of a glyph, as Windows 3.1 buttons draw it: the dark strokes of the
// picture embossed in dark grey over a white copy one pixel down and right.
inline bmp::Image greyed(const bmp::Image& src, uint8_t transparent)
{
    bmp::Image out(src.width, src.height, transparent);
    const auto& pal = bmp::standardPalette();
    auto ink = [&](int x, int y) {
        if (!src.inside(x, y))
            return false;
        const uint8_t c = src.at(x, y);
        return c != transparent && luminance(pal[c]) < 140;
    };
    for (int y = 0; y < src.height; ++y)
        for (int x = 0; x < src.width; ++x)
            if (ink(x - 1, y - 1) && !ink(x, y))
                out.at(x, y) = bmp::White;
    for (int y = 0; y < src.height; ++y)
        for (int x = 0; x < src.width; ++x)
            if (ink(x, y))
                out.at(x, y) = bmp::Grey;
    return out;
}

// A glyph from its silhouette: every pixel of `fill` in the map gets a black outline
// around it, and the fill's bottom and right rim turn `dark`, so it reads as lit from the
// top left.
inline bmp::Image outlinedShape(std::initializer_list<const char*> rows, uint8_t background,
                                uint8_t fill, uint8_t dark)
{
    const bmp::Image shape = fromMap(rows, background);
    bmp::Image out(shape.width, shape.height, background);
    auto filled = [&](int x, int y) { return shape.inside(x, y) && shape.at(x, y) == fill; };
    for (int y = 0; y < shape.height; ++y)
        for (int x = 0; x < shape.width; ++x) {
            if (filled(x, y))
                out.at(x, y) = (!filled(x + 1, y) || !filled(x, y + 1)) ? dark : fill;
            else if (filled(x - 1, y) || filled(x + 1, y) || filled(x, y - 1) || filled(x, y + 1))
                out.at(x, y) = bmp::Black;
        }
    return out;
}

// A straight line from (x0, y0) to (x1, y1), both ends included.
inline void line(bmp::Image& img, int x0, int y0, int x1, int y1, uint8_t c)
{
    const int dx = x1 > x0 ? x1 - x0 : x0 - x1, sx = x0 < x1 ? 1 : -1;
    const int dy = y1 > y0 ? y0 - y1 : y1 - y0, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        img.set(x0, y0, c);
        if (x0 == x1 && y0 == y1)
            break;
        const int e2 = 2 * err;
        if (e2 >= dy) { err += dy; x0 += sx; }
        if (e2 <= dx) { err += dx; y0 += sy; }
    }
}

// Places src into dst at (x0, y0), all pixels.
inline void paste(bmp::Image& dst, const bmp::Image& src, int x0, int y0)
{
    for (int y = 0; y < src.height; ++y)
        for (int x = 0; x < src.width; ++x)
            dst.set(x0 + x, y0 + y, src.at(x, y));
}

// A button glyph with two frames side by side: the picture, then its disabled look.
inline bmp::Image withDisabledFrame(const bmp::Image& normal, uint8_t transparent)
{
    bmp::Image img(normal.width * 2, normal.height, transparent);
    paste(img, normal, 0, 0);
    paste(img, greyed(normal, transparent), normal.width, 0);
    return img;
}

} // namespace smallart
