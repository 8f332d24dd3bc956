// The level editor: one level pattern toggled cell by cell, drawn from the cell picture.
#pragma once

#include "core/Board.h"
#include "platform/Buttons.h"
#include "platform/Frames.h"
#include "platform/ModalDialog.h"
#include "platform/PaintBox.h"

#include <functional>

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

    static constexpr int CellSize = 18;
    static constexpr int CellPitch = 24;
    static constexpr int GridOrigin = 18;

protected:
    void mousePressEvent(QMouseEvent*) override;

private:
    QImage m_pict;
};
