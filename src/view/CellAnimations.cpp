// Frame by frame drawing of the cell animations, and the shuffled dissolve order.
#include "view/CellAnimations.h"

#include "platform/PaintBox.h"
#include "platform/TickCounter.h"
#include "view/BoardDrawing.h"

#include <utility>

// Animates one cell by repeatedly changing part of its picture on the paint box and waiting
// between steps. Placing and reverting fetch the shown cell into CellBuffer, compose the new code
// over part of it and copy it back, so the old look survives outside the composed part. Dissolving
// copies background blocks straight to the box, in the shuffled order built here once beforehand.
TDissolveOrder BuildDissolveOrder(TRandomSource& random)
{
    TDissolveOrder order;
    for (int i = 0; i < 400; ++i) {
        order.Columns[i] = int16_t(i % 20);
        order.Rows[i] = int16_t(i / 20);
    }
    // Both arrays swap the same two indices, so each column stays with its row and every block
    // still occurs exactly once; a equal to b changes nothing.
    for (int n = 0; n < 5001; ++n) {
        const int a = random.Random(400);
        const int b = random.Random(400);
        std::swap(order.Columns[a], order.Columns[b]);
        std::swap(order.Rows[a], order.Rows[b]);
    }
    return order;
}

TCellAnimations::TCellAnimations(TBoardDrawing& drawing, const TDissolveOrder& order,
                                 TTickSource& ticks)
    : m_drawing(drawing), m_order(order), m_ticks(ticks)
{
}

void TCellAnimations::grabCell(int c, int r)
{
    const QPoint at = cellOrigin(c, r);
    bitBlt(*m_drawing.cellBuffer(), 0, 0, CellSize, CellSize, m_drawing.box(), at.x(), at.y(),
           SRCCOPY);
}

void TCellAnimations::showCell(int c, int r)
{
    const QPoint at = cellOrigin(c, r);
    bitBlt(m_drawing.box(), at.x(), at.y(), CellSize, CellSize, *m_drawing.cellBuffer(), 0, 0,
           SRCCOPY);
}

void TCellAnimations::AnimatePlace(int16_t c, int16_t r)
{
    if (!m_drawing.hasCellBuffer() || !IsFieldCell(c, r))
        return;
    const TCellCode code = m_drawing.session().Board(c, r);
    for (int f = 9; f >= 0; --f) {
        // Start from what the cell shows, so the old object stays outside the squares.
        grabCell(c, r);
        // Four corner squares grow toward the centre: f = 9 gives s = 2 and far = 38, f = 0 gives
        // 20 and 20, which covers the whole cell.
        const int s = 20 - 2 * f, far = 20 + 2 * f;
        m_drawing.composeRect(c, r, code, 0, 0, s, s);
        m_drawing.composeRect(c, r, code, far, 0, s, s);
        m_drawing.composeRect(c, r, code, 0, far, s, s);
        m_drawing.composeRect(c, r, code, far, far, s, s);
        showCell(c, r);
        Delay(50, m_ticks);
    }
}

// Ends on bare background without reading the board, so it matches DrawCell for code 0. CellBuffer
// is only checked for, not drawn into.
void TCellAnimations::AnimateDissolve(int16_t c, int16_t r)
{
    if (!m_drawing.hasCellBuffer() || !IsFieldCell(c, r))
        return;
    const QPoint at = cellOrigin(c, r);
    const QImage& back = m_drawing.pictures().back;
    for (int w = 0; w < 20; ++w) {
        for (int j = 0; j < 20; ++j) {
            // Each of the 20 waves uncovers the next 20 entries; doubling turns block indices
            // 0..19 into pixel offsets 0..38.
            const int bx = at.x() + 2 * m_order.Columns[20 * w + j];
            const int by = at.y() + 2 * m_order.Rows[20 * w + j];
            bitBlt(m_drawing.box(), bx, by, 2, 2, back, bx, by, SRCCOPY);
        }
        Delay(10, m_ticks);
    }
}

void TCellAnimations::AnimateRevert(int16_t c, int16_t r)
{
    if (!m_drawing.hasCellBuffer() || !IsFieldCell(c, r))
        return;
    const TCellCode code = m_drawing.session().Board(c, r);
    for (int f = 1; f <= 10; ++f) {
        grabCell(c, r);
        // A centred cross, its arms 4 pixels wider each frame, composed from the background up.
        m_drawing.composeRect(c, r, code, 20 - 2 * f, 0, 4 * f, CellSize);
        // The bars overlap in the centre, which is harmless because composeRect starts again from
        // the background. At f = 1 they span 18 to 21, at f = 10 the full 40 pixels.
        m_drawing.composeRect(c, r, code, 0, 20 - 2 * f, CellSize, 4 * f);
        showCell(c, r);
        Delay(50, m_ticks);
    }
}
