// A board area with synthetic pictures, and what a cell should look like, worked out from the
// pictures by the sheet table rather than by the drawing code.
#pragma once

#include "SyntheticArt.h"
#include "platform/PaintBox.h"
#include "view/BoardDrawing.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPoint>

struct SheetPlace {
    int spriteX, spriteY, maskX, maskY;
};

// Code 1..12 (index 0 unused).
inline SheetPlace sheetPlace(int code)
{
    static const SheetPlace table[13] = {
        {0, 0, 0, 0},
        {0, 0, 320, 0},    {40, 0, 320, 0},   {0, 40, 320, 40},
        {40, 40, 320, 40}, {0, 80, 320, 80},  {40, 80, 320, 80},
        {80, 0, 360, 0},   {120, 0, 360, 0},  {80, 40, 360, 40},
        {120, 40, 360, 40}, {80, 80, 360, 80}, {120, 80, 360, 80},
    };
    return table[code];
}

// Where column or row i begins on the paint box: 44i - 24 for the field, 0 for the border.
inline int cellStart(int i)
{
    static const int starts[9] = {0, 20, 64, 108, 152, 196, 240, 284, 328};
    return starts[i];
}

class ViewTest : public testing::Test {
protected:
    ViewTest() : pics(synthetic::pictures()), box(QSize(480, 400)), drawing(session, box, pics)
    {
        drawing.createCellBuffer();
    }

    // Background AND mask OR sprite at pixel (u, v) of cell (c, r) for code.
    QRgb expectedPixel(int c, int r, int code, int u, int v) const
    {
        const QRgb background = pics.back.pixel(cellStart(c) + u, cellStart(r) + v);
        if (code == 0)
            return background;
        const SheetPlace p = sheetPlace(code);
        return (background & pics.tiles.pixel(p.maskX + u, p.maskY + v)) |
               pics.tiles.pixel(p.spriteX + u, p.spriteY + v);
    }

    QImage expectedCell(int c, int r, int code) const
    {
        QImage cell(40, 40, QImage::Format_RGB32);
        for (int v = 0; v < 40; ++v)
            for (int u = 0; u < 40; ++u)
                cell.setPixel(u, v, expectedPixel(c, r, code, u, v));
        return cell;
    }

    QImage shownCell(int c, int r) const
    {
        return box.surface().copy(cellStart(c), cellStart(r), 40, 40);
    }

    TGameSession session;
    TBoardPictures pics;
    TPaintBox box;
    TBoardDrawing drawing;
};
