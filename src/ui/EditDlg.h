// The level editor: one level pattern toggled cell by cell, drawn from the cell picture.
#pragma once

#include "core/Board.h"
#include "platform/Buttons.h"
#include "platform/Frames.h"
#include "platform/ModalDialog.h"
#include "platform/PaintBox.h"

#include <QPoint>

#include <functional>

class TCellOverlay;

class TEditDlg : public TModalDialog {
    Q_OBJECT
public:
    explicit TEditDlg(QWidget* parent = nullptr);

    // The pattern the editor works on. The options dialog fills it before showing the
    // editor and copies it back after OK; the editor touches nothing else.
    TLevelPattern EditPattern;

    TBevel* Bevel1 = nullptr;
    TPaintBox* PaintBox1 = nullptr;
    TBitBtn* OKBtn = nullptr;
    TBitBtn* CancelBtn = nullptr;

    // The cell picture of the hidden image: 36 x 18, the cell with an object at x 0..17,
    // the empty cell at x 18..35.
    void setCellPicture(const QImage& picture);
    const QImage& cellPicture() const { return m_pict; }

    void FormActivate();
    void FormPaint();
    void DrawPatternCell(int c, int r);
    void FormMouseDown(Qt::MouseButton button, int X, int Y);

    const QImage& surface() const { return PaintBox1->surface(); }

    // The keyboard's cell cursor, framed over the grid: shown by the first cursor key,
    // hidden at each opening and by a press; Space toggles its cell while it is shown.
    QPoint cursorCell() const { return m_cursor; }
    bool cursorShown() const;
    TCellOverlay* overlay = nullptr;

    static constexpr int CellSize = 18;
    static constexpr int CellPitch = 24;
    static constexpr int GridOrigin = 18;
    // The grid of the pattern's cells, drawn on one paint box.
    TPaintBox& grid() const { return *PaintBox1; }

signals:
    // Cell (c, r) was turned on or off.
    void cellToggled(int c, int r);
    // The cursor is shown on cell (c, r).
    void cursorShownAt(int c, int r);

protected:
    void mousePressEvent(QMouseEvent*) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void toggleCell(int c, int r);
    void showCursor(bool on);

    QImage m_pict;
    QPoint m_cursor{1, 1};
};
