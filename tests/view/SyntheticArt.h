// Made-up board pictures that keep the drawing's rules (masks pure black and white, sprites
// black where their mask is white) but are otherwise noise, so a wrong offset shows at once.
#pragma once

#include "view/Pictures.h"

#include <QImage>

#include <random>

namespace synthetic {

constexpr QRgb Black = 0xFF000000u;
constexpr QRgb White = 0xFFFFFFFFu;
constexpr QRgb Silver = 0xFFC0C0C0u;

inline QRgb paletteColour(int i)
{
    static const QRgb colours[16] = {
        0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080,
        0xFF008080, 0xFFC0C0C0, 0xFF808080, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00,
        0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF};
    return colours[i & 15];
}

inline TBoardPictures pictures(uint32_t seed = 7)
{
    std::mt19937 gen(seed);
    QImage back(400, 400, QImage::Format_RGB32);
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 400; ++x)
            back.setPixel(x, y, gen() % 3 ? Black : Silver);

    QImage tiles(400, 120, QImage::Format_RGB32);
    for (int row = 0; row < 3; ++row) {
        const int y0 = 40 * row;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) {
                for (int m = 0; m < 2; ++m) { // masks: plain at 320, placed at 360
                    const QRgb mask = gen() % 2 ? White : Black;
                    tiles.setPixel(320 + 40 * m + x, y0 + y, mask);
                    for (int k = 0; k < 2; ++k) // the two sprites that use this mask
                        tiles.setPixel(80 * m + 40 * k + x, y0 + y,
                                       mask == White ? Black : paletteColour(1 + gen() % 15));
                }
                for (int icon = 0; icon < 4; ++icon) // opaque palette looks
                    tiles.setPixel(160 + 40 * icon + x, y0 + y, paletteColour(gen() % 16));
            }
    }
    return makeBoardPictures(back, tiles);
}

} // namespace synthetic
