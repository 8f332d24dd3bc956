// What is seen of a game in the board area: cells, palette icons, the whole area, the clock.
#pragma once

#include "core/Session.h"
#include "platform/BitBlt.h"
#include "view/BoardGeometry.h"
#include "view/Pictures.h"

#include <QImage>
#include <QPoint>

#include <cstdint>
#include <memory>
#include <optional>

class TLabel;
class TGauge;
class TPaintBox;

// Top-left corner of board cell (c, r), c and r 1..8, in paint-box pixels.
constexpr QPoint cellOrigin(int c, int r) { return {CellPitch * c - FieldShift, CellPitch * r - FieldShift}; }
// Top-left corner of palette icon k, 1..6.
constexpr QPoint paletteOrigin(int k) { return {PaletteX, CellPitch * ((k - 1) + (k - 1) / 2) + PaletteTop}; }
// The field cell under paint-box point (x, y), or none. Cells reach 4 pixels past their
// right and bottom edges into the gaps; the divisions truncate toward zero in signed 16
// bits, so points left of or above the first cell fall to column or row 0.
inline std::optional<QPoint> cellAt(int x, int y)
{
    const int16_t c = int16_t(int16_t(x + HitShift) / CellPitch);
    const int16_t r = int16_t(int16_t(y + HitShift) / CellPitch);
    if (!IsFieldCell(c, r))
        return std::nullopt;
    return QPoint(c, r);
}
// The palette kind whose icon, edges included, holds paint-box point (x, y); 0 for none.
constexpr int16_t paletteKindAt(int x, int y)
{
    if (x < PaletteX || x > PaletteX + CellSize)
        return 0;
    for (int16_t k = 1; k <= KindCount; ++k) {
        const int top = paletteOrigin(k).y();
        if (y >= top && y <= top + CellSize)
            return k;
    }
    return 0;
}
// Where code 1..12 finds its sprite and its mask on the sheet.
constexpr QPoint spritePos(TCellCode code)
{
    const int l = code - 1;
    return {(IsPlaced(code) ? 80 : 0) + 40 * (l % 2), 40 * ((l / 2) % 3)};
}
constexpr QPoint maskPos(TCellCode code)
{
    const int l = code - 1;
    return {320 + 40 * (l / 6), 40 * ((l / 2) % 3)};
}
// Where palette icon k finds its image, in the normal or the selected look.
constexpr QPoint paletteIconPos(int k, bool selected)
{
    return {160 + 40 * ((k - 1) % 2) + (selected ? 80 : 0), 40 * ((k - 1) / 2)};
}

class TBoardDrawing {
public:
    // Reads the session, draws onto box; keeps references to both.
    TBoardDrawing(const TGameSession& session, TPaintBox& box, TBoardPictures pictures);
    ~TBoardDrawing();

    // CellBuffer, the 40 x 40 scratch picture cells are composed in. Nothing is drawn
    // while it does not exist.
    void createCellBuffer();
    void freeCellBuffer();
    bool hasCellBuffer() const { return m_cellBuffer != nullptr; }
    QImage* cellBuffer() { return m_cellBuffer.get(); }

    void DrawCell(int16_t c, int16_t r);
    void DrawPaletteIcon(int16_t k);
    void RepaintBoard();

    // Composes the w x h rectangle at (u, v) of cell (c, r) for code into CellBuffer:
    // background, then the code's mask (AND), then its sprite (OR); code 0 is background only.
    void composeRect(int c, int r, TCellCode code, int u, int v, int w, int h);

    const TGameSession& session() const { return m_session; }
    TPaintBox& box() { return m_box; }
    const TBoardPictures& pictures() const { return m_pictures; }

private:
    const TGameSession& m_session;
    TPaintBox& m_box;
    TBoardPictures m_pictures;
    std::unique_ptr<QImage> m_cellBuffer;
};

// The time display: Gtime's maximum, then its progress and ttext's caption.
void SetClockRange(TGauge& Gtime, int16_t n);
void ShowClock(TGauge& Gtime, TLabel& ttext, int16_t n);
