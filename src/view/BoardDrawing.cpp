// Drawing cells, palette icons and the board area by blits, and the time display.
#include "view/BoardDrawing.h"

#include "platform/Gauge.h"
#include "platform/Label.h"
#include "platform/PaintBox.h"

// Paints the board area from the session's state. RepaintBoard lays down the background, the
// palette and then the occupied cells; DrawCell has composeRect build a cell in the scratch buffer
// and copies the finished result to the paint box. createCellBuffer must come first, since without
// the buffer the drawing methods return at once. The session and the box are held by reference and
// must outlive this object.
TBoardDrawing::TBoardDrawing(const TGameSession& session, TPaintBox& box, TBoardPictures pictures)
    : m_session(session), m_box(box), m_pictures(std::move(pictures))
{
}

TBoardDrawing::~TBoardDrawing() = default;

void TBoardDrawing::createCellBuffer()
{
    m_cellBuffer = std::make_unique<QImage>(CellSize, CellSize, QImage::Format_RGB32);
    m_cellBuffer->fill(qRgb(0, 0, 0));
}

void TBoardDrawing::freeCellBuffer() { m_cellBuffer.reset(); }

// The offset (u, v) applies alike to buffer, background and tile sheet, so a partial rectangle
// lines up with the rest of its cell.
void TBoardDrawing::composeRect(int c, int r, TCellCode code, int u, int v, int w, int h)
{
    if (!m_cellBuffer)
        return;
    const QPoint at = cellOrigin(c, r);
    QImage& buffer = *m_cellBuffer;
    bitBlt(buffer, u, v, w, h, m_pictures.back, at.x() + u, at.y() + v, SRCCOPY);
    if (!IsObject(code))
        return;
    // Codes 3 and 4 share the mask at (320, 40), but their sprites come from different columns.
    const QPoint mask = maskPos(code), sprite = spritePos(code);
    // The AND must precede the OR: it blacks out the object's shape, so that the sprite's colours
    // do not mix with the background.
    bitBlt(buffer, u, v, w, h, m_pictures.tiles, mask.x() + u, mask.y() + v, SRCAND);
    bitBlt(buffer, u, v, w, h, m_pictures.tiles, sprite.x() + u, sprite.y() + v, SRCPAINT);
}

void TBoardDrawing::DrawCell(int16_t c, int16_t r)
{
    if (!m_cellBuffer || !IsFieldCell(c, r))
        return;
    // While paused, each cell is drawn as empty, which hides the position.
    const TCellCode code = m_session.State == gsPaused ? 0 : m_session.Board(c, r);
    composeRect(c, r, code, 0, 0, CellSize, CellSize);
    const QPoint at = cellOrigin(c, r);
    bitBlt(m_box, at.x(), at.y(), CellSize, CellSize, *m_cellBuffer, 0, 0, SRCCOPY);
}

void TBoardDrawing::DrawPaletteIcon(int16_t k)
{
    if (!m_cellBuffer || !IsObjectKind(k))
        return;
    // For k = 3, selected, this gives (240, 40); unselected, (160, 40).
    const QPoint from = paletteIconPos(k, k == m_session.SelectedKind);
    const QPoint at = paletteOrigin(k);
    bitBlt(m_box, at.x(), at.y(), CellSize, CellSize, m_pictures.tiles, from.x(), from.y(),
           SRCCOPY);
}

void TBoardDrawing::RepaintBoard()
{
    if (!m_cellBuffer)
        return;
    bitBlt(m_box, 0, 0, BoardPictureSize, BoardPictureSize, m_pictures.back, 0, 0, SRCCOPY);
    // Beside the picture the paint box shows the window's black colour.
    const QSize area = m_box.surface().size();
    m_box.fillRect(QRect(BoardPictureSize, 0, area.width() - BoardPictureSize, area.height()),
                   qRgb(0, 0, 0));
    for (int16_t k = 1; k <= KindCount; ++k)
        DrawPaletteIcon(k);
    // The palette stays visible during a pause; the objects on the board do not.
    if (m_session.State == gsPaused)
        return;
    // Empty cells need no drawing, as the background copied above already shows them.
    for (int16_t c = 1; c <= FieldSize; ++c)
        for (int16_t r = 1; r <= FieldSize; ++r)
            if (m_session.Board(c, r) != 0)
                DrawCell(c, r);
}

// Leaves the number alone; ShowClock writes it together with the bar's progress.
void SetClockRange(TGauge& Gtime, int16_t n) { Gtime.setMaxValue(n); }

void ShowClock(TGauge& Gtime, TLabel& ttext, int16_t n)
{
    Gtime.setProgress(int32_t(n));
    ttext.setCaption(QString::number(n));
}
