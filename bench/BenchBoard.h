// A board window for the timed tools: real pictures when compiled in, made-up ones otherwise.
#pragma once

#include "platform/PaintBox.h"
#include "view/BoardDrawing.h"
#include "view/CellAnimations.h"
#include "view/SyntheticArt.h"

#include <QWidget>

// Simple pictures that keep the drawing's rules and read well on a screen grab: hatched
// background, discs for the plain objects, checkered tiles for the placed ones.
inline TBoardPictures readablePictures()
{
    QImage back(400, 400, QImage::Format_RGB32);
    // Adding 400, a multiple of 16, keeps x - y above zero without moving the hatch lines: at x 0,
    // y 399 the sum is 1.
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 400; ++x)
            back.setPixel(x, y, (x + y) % 8 == 0 || (x - y + 400) % 16 == 0 ? synthetic::Silver
                                                                            : synthetic::Black);
    // Ten columns of 40 pixels by three rows: columns 0 to 7 hold the pictures, two colours per
    // row on four backgrounds, and columns 8 and 9 hold the two masks.
    QImage tiles(400, 120, QImage::Format_RGB32);
    tiles.fill(synthetic::Black);
    const QRgb bright[6] = {0xFFFF0000, 0xFF0000FF, 0xFF00FF00, 0xFFFF00FF, 0xFFFFFF00, 0xFF00FFFF};
    for (int row = 0; row < 3; ++row)
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) {
                const int dx = x - 20, dy = y - 20, d2 = dx * dx + dy * dy;
                // Both shapes are rings, and the mask reaches one pixel further at either edge, so
                // it covers the disc whole: at dx 16, dy 0 the squared distance 256 is mask but
                // not disc.
                const bool disc = d2 <= 15 * 15 && d2 >= 5 * 5;
                const bool plainMask = d2 <= 16 * 16 && d2 >= 4 * 4;
                const int Y = 40 * row + y;
                tiles.setPixel(320 + x, Y, plainMask ? synthetic::Black : synthetic::White);
                const bool see = (x + y) % 2 && !plainMask;
                tiles.setPixel(360 + x, Y, see ? synthetic::White : synthetic::Black);
                for (int k = 0; k < 2; ++k) {
                    const QRgb colour = bright[2 * row + k];
                    tiles.setPixel(40 * k + x, Y, disc ? colour : synthetic::Black);
                    // Black falls here on exactly the pixels that are white in column 9, so
                    // picture and mask must change together.
                    tiles.setPixel(80 + 40 * k + x, Y,
                                   disc ? colour : see ? synthetic::Black : 0xFF808080);
                    tiles.setPixel(160 + 40 * k + x, Y, disc ? colour : synthetic::Silver);
                    tiles.setPixel(240 + 40 * k + x, Y, disc ? colour : 0xFF808080);
                }
            }
    return makeBoardPictures(back, tiles);
}

struct BenchBoard {
    BenchBoard()
        : box(QSize(480, 400)),
          drawing(session, box,
                  loadBoardPictures().isValid() ? loadBoardPictures() : readablePictures())
    {
        // Codes run from 1 to 6 and differ between neighbours: (4, 4) gets 1 + 12 % 6 = 1.
        for (int c = 1; c <= 8; ++c)
            for (int r = 1; r <= 8; ++r)
                session.Board(c, r) = TCellCode(1 + (c + 2 * r) % 6);
        drawing.createCellBuffer();
        drawing.RepaintBoard();
    }

    // drawing is built from the other two, and members are built in declaration order, so it must
    // stay last.
    TGameSession session;
    TPaintBox box;
    TBoardDrawing drawing;
};
