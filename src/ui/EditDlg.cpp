// The level editor and the canvas paint box it shares with the options dialog.
#include "ui/EditDlg.h"

#include "art/Art.h"
#include "platform/Fonts.h"
#include "ui/GridCursor.h"
#include "ui/Version.h"
#include "view/CellOverlay.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QtMath>


namespace {

const QColor clSilver(192, 192, 192);

// Stands in for the cell picture while the artwork is missing, so the editor stays usable:
// a raised yellow block and an empty sunken socket, both in the picture's layout.
QImage fallbackCellPicture()
{
    QImage img(2 * TEditDlg::CellSize, TEditDlg::CellSize, QImage::Format_RGB32);
    img.fill(clSilver);
    QPainter p(&img);
    p.fillRect(2, 2, 13, 13, QColor(255, 255, 0));
    p.fillRect(15, 3, 1, 13, QColor(128, 128, 128));
    p.fillRect(3, 15, 13, 1, QColor(128, 128, 128));
    p.fillRect(5, 9, 7, 5, QColor(255, 0, 255));
    p.fillRect(20, 2, 13, 1, QColor(128, 128, 128));
    p.fillRect(20, 2, 1, 13, QColor(128, 128, 128));
    p.fillRect(20, 15, 14, 1, Qt::white);
    p.fillRect(33, 2, 1, 14, Qt::white);
    return img;
}

} // namespace

// ---- TEditDlg ----

TEditDlg::TEditDlg(QWidget* parent) : TModalDialog(parent)
{
    setClientSize(224, 262);
    setFont(dialogFont(11, true));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, clSilver);
    setPalette(pal);

    PaintBox1 = new TPaintBox(QSize(224, 217), this, clSilver.rgb());
    PaintBox1->setFlushAtOnce(false);
    PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
    PaintBox1->move(0, 0);
    PaintBox1->onMouseDown = [this](Qt::MouseButton b, QPoint pos) {
        showCursor(false);
        FormMouseDown(b, pos.x(), pos.y());
    };

    // Above the paint box, which would hide it; it lets presses through.
    Bevel1 = new TBevel(TBevel::bsFrame, TBevel::bsLowered, this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setGeometry(12, 12, 200, 200);

    OKBtn = new TBitBtn(this, TBitBtn::bkOK);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setGeometry(52, 224, 77, 27);

    CancelBtn = new TBitBtn(this, TBitBtn::bkCancel);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setGeometry(136, 224, 77, 27);

    setTabOrder(OKBtn, CancelBtn);
    setFirstFocus(OKBtn);
    OKBtn->installEventFilter(this);
    CancelBtn->installEventFilter(this);
    overlay = new TCellOverlay(PaintBox1);

    setCellPicture(artPicture(QStringLiteral("cell")));

    onActivate = [this] {
        showCursor(false);
        FormActivate();
        FormPaint();
    };
}

void TEditDlg::setCellPicture(const QImage& picture)
{
    const QImage source = picture.isNull() ? fallbackCellPicture() : picture;
    m_pict = source.convertToFormat(QImage::Format_RGB32);
}

void TEditDlg::FormActivate()
{
    setWindowTitle(QLatin1String(ProgramTitle));
}

void TEditDlg::FormPaint()
{
    for (int c = 1; c <= FieldSize; ++c)
        for (int r = 1; r <= FieldSize; ++r)
            DrawPatternCell(c, r);
}

void TEditDlg::DrawPatternCell(int c, int r)
{
    const int sx = EditPattern(c, r) != 0 ? 0 : CellSize;
    const int dx = GridOrigin + CellPitch * (c - 1);
    const int dy = GridOrigin + CellPitch * (r - 1);
    // A plain copy of the block, as the old SRCCOPY did; parts outside either image are
    // left alone.
    QImage& surface = PaintBox1->surface();
    for (int y = 0; y < CellSize; ++y) {
        if (y >= m_pict.height() || dy + y >= surface.height())
            break;
        const QRgb* src = reinterpret_cast<const QRgb*>(m_pict.constScanLine(y));
        QRgb* dst = reinterpret_cast<QRgb*>(surface.scanLine(dy + y));
        for (int x = 0; x < CellSize; ++x)
            if (sx + x < m_pict.width() && dx + x < surface.width())
                dst[dx + x] = src[sx + x];
    }
    PaintBox1->flush(QRect(dx, dy, CellSize, CellSize));
}

void TEditDlg::FormMouseDown(Qt::MouseButton, int X, int Y)
{
    if (X < GridOrigin || Y < GridOrigin)
        return;
    const int c = (X - GridOrigin) / CellPitch + 1;
    const int r = (Y - GridOrigin) / CellPitch + 1;
    if (c > FieldSize || r > FieldSize)
        return;
    toggleCell(c, r);
}

void TEditDlg::toggleCell(int c, int r)
{
    // 0 becomes 1 and 1 becomes 0; any other nonzero byte counts as on and turns off.
    EditPattern(c, r) = EditPattern(c, r) != 0 ? 0 : 1;
    DrawPatternCell(c, r);
    emit cellToggled(c, r);
}

bool TEditDlg::cursorShown() const
{
    return !overlay->frame(0).isNull();
}

void TEditDlg::showCursor(bool on)
{
    if (!on) {
        overlay->clearFrame(0);
        return;
    }
    // Framed in the gaps round the cell, so its picture stays whole.
    const QPoint o(GridOrigin + CellPitch * (m_cursor.x() - 1), GridOrigin + CellPitch * (m_cursor.y() - 1));
    overlay->setFrame(0, QRect(o - QPoint(2, 2), QSize(CellSize + 4, CellSize + 4)));
    emit cursorShownAt(m_cursor.x(), m_cursor.y());
}

bool TEditDlg::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(e);
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return TModalDialog::eventFilter(watched, e);
        if (isCursorKey(key->key())) {
            if (e->type() == QEvent::KeyPress) {
                // The first cursor key only shows the cursor where it stands.
                if (cursorShown())
                    m_cursor = cursorStep(m_cursor, key->key(), FieldSize);
                showCursor(true);
            }
            return true;
        }
        // While the cursor is shown, Space is the cell's; otherwise it presses the button.
        if (key->key() == Qt::Key_Space && cursorShown()) {
            if (e->type() == QEvent::KeyPress && !key->isAutoRepeat())
                toggleCell(m_cursor.x(), m_cursor.y());
            return true;
        }
    }
    return TModalDialog::eventFilter(watched, e);
}

void TEditDlg::mousePressEvent(QMouseEvent* e)
{
    // Presses on the form below the paint box take the same way; none of them is live.
    showCursor(false);
    FormMouseDown(e->button(), qFloor(e->position().x()), qFloor(e->position().y()));
    e->accept();
}
