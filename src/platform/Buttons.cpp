// Glyphs and the painting of glyph and toolbar buttons.
#include "platform/Buttons.h"

#include <QCoreApplication>

#include "art/Art.h"
#include "platform/Fonts.h"
#include "platform/Frames.h"
#include "platform/PixelScale.h"

#include <QDialog>
#include <QPainter>

#include <algorithm>

namespace {

// The face of a button: grey, a black outline (doubled on the default button), and a
// two-pixel raised edge, or a one-pixel shadow while it is held down.
void drawButtonFace(QPainter& p, QRect r, bool down, bool thickOutline)
{
    p.fillRect(r, clBtnFace);
    p.setPen(Qt::black);
    // With a one-pixel pen drawRect covers one column and one row more than the rectangle's size,
    // so the rectangle is cut by one to keep the right and bottom lines inside r.
    p.drawRect(r.adjusted(0, 0, -1, -1));
    r.adjust(1, 1, -1, -1);
    if (thickOutline) {
        p.drawRect(r.adjusted(0, 0, -1, -1));
        r.adjust(1, 1, -1, -1);
    }
    // Held down, the face gets only a shadow line along the top and the left, so it looks pushed
    // in; otherwise two nested edges raise it.
    if (down) {
        p.setPen(clBtnShadow);
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
    } else {
        drawEdge(p, r, clBtnHighlight, clBtnShadow);
        drawEdge(p, r.adjusted(1, 1, -1, -1), clBtnHighlight, clBtnShadow);
    }
}

// Where a glyph and a caption go inside a button, by its margin and spacing.
void layoutGlyphAndCaption(const QRect& r, QSize glyph, int captionWidth, int margin, int spacing,
                           QPoint& glyphAt, QRect& captionRect)
{
    // Without a glyph or a caption there is nothing to keep apart. A negative spacing counts as 0
    // here and takes effect further down, where it chooses how the caption is centred.
    int gap = glyph.isEmpty() || captionWidth == 0 ? 0 : (spacing < 0 ? 0 : spacing);
    int glyphX;
    if (margin < 0) {
        // Centred together, they keep clear of the raised edge: a long caption takes room
        // from the gap first.
        constexpr int edgeAndAir = 4;
        // The test for more than 1 also keeps the clamp's bounds in order. A button 75 wide with a
        // glyph of 16, a caption of 50 and a gap of 4 has 75 - 8 - 16 - 50 = 1 pixel left, so the
        // gap shrinks to 1 and the glyph starts 4 pixels in.
        if (gap > 1)
            gap = std::clamp(r.width() - 2 * edgeAndAir - glyph.width() - captionWidth, 1, gap);
        const int total = glyph.width() + gap + captionWidth;
        glyphX = r.left() + (r.width() - total) / 2;
    } else {
        glyphX = r.left() + margin;
    }
    glyphAt = QPoint(glyphX, r.top() + (r.height() - glyph.height()) / 2);
    const int textLeft = glyphX + glyph.width() + gap;
    if (spacing < 0 && margin >= 0) {
        // The caption is centred in the space right of the glyph.
        captionRect = QRect(textLeft, r.top(), r.right() + 1 - textLeft, r.height());
    } else {
        // The box is just as wide as the measured caption, so text drawn centred in it starts
        // right after the gap.
        captionRect = QRect(textLeft, r.top(), captionWidth, r.height());
    }
}

} // namespace

// Only the first two frames are used, whatever numGlyphs says, and a null picture gives a null
// glyph, which the buttons don't draw.
TGlyph TGlyph::fromPicture(const QImage& picture, int numGlyphs)
{
    TGlyph glyph;
    if (picture.isNull())
        return glyph;
    // A count of 0 or less is taken as one frame, which also keeps the division below from
    // dividing by zero.
    const int frames = std::max(1, numGlyphs);
    const int w = picture.width() / frames;
    const QImage source = picture.convertToFormat(QImage::Format_ARGB32);
    // The key colour is read once, from the first frame's lower-left corner, and cleared in the
    // second frame too. Comparing in ARGB32 means that alpha must match as well.
    const QRgb transparent = source.pixel(0, source.height() - 1);
    auto frame = [&](int index) {
        QImage img = source.copy(index * w, 0, w, source.height());
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixel(x, y) == transparent)
                    img.setPixel(x, y, qRgba(0, 0, 0, 0));
        return img;
    };
    const QImage normal = frame(0);
    glyph.normal = QPixmap::fromImage(normal);
    if (frames >= 2) {
        glyph.disabled = QPixmap::fromImage(frame(1));
    } else {
        // The old embossed look: every dark pixel becomes white shifted by one, then grey.
        QImage img(normal.size() + QSize(1, 1), QImage::Format_ARGB32);
        // A new QImage holds undefined pixels, so it must be cleared first. It is one pixel larger
        // each way to take the white copy of the last column and row.
        img.fill(Qt::transparent);
        // The alpha test comes first because cleared pixels are black underneath and would count
        // as dark. Grey 192, the button face's own shade, is not dark.
        auto dark = [&](int x, int y) {
            const QRgb c = normal.pixel(x, y);
            return qAlpha(c) != 0 && qGray(c) < 192;
        };
        for (int y = 0; y < normal.height(); ++y)
            for (int x = 0; x < normal.width(); ++x)
                if (dark(x, y))
                    img.setPixel(x + 1, y + 1, qRgb(255, 255, 255));
        // Grey goes on after white and wins where the two meet, so white is left only along the
        // lower right of the shapes.
        for (int y = 0; y < normal.height(); ++y)
            for (int x = 0; x < normal.width(); ++x)
                if (dark(x, y))
                    img.setPixel(x, y, clBtnShadow.rgb());
        // Cut back to the normal picture's size, so that a button's layout holds for both looks.
        glyph.disabled = QPixmap::fromImage(img.copy(0, 0, normal.width(), normal.height()));
    }
    return glyph;
}

TBitBtn::TBitBtn(QWidget* parent, Kind kind) : QPushButton(parent)
{
    setFont(dialogFont(11, true));
    setAutoDefault(true);
    connect(this, &QPushButton::clicked, this, &TBitBtn::clickedHandler);
    switch (kind) {
    case bkOK:
        setText(QCoreApplication::translate("TBitBtn", "OK"));
        setDefault(true);
        m_modalResult = mrOk;
        setGlyph(artPicture(QStringLiteral("glyph_ok")));
        break;
    case bkCancel:
        setText(QCoreApplication::translate("TBitBtn", "Abbruch"));
        m_cancel = true;
        m_modalResult = mrCancel;
        setGlyph(artPicture(QStringLiteral("glyph_cancel")));
        break;
    case bkCustom:
        break;
    }
}

void TBitBtn::setGlyph(const QImage& picture, int numGlyphs)
{
    m_glyph = TGlyph::fromPicture(picture, numGlyphs);
    update();
}

// The modal result is read after onClick, so the callback can still change it: setting mrNone
// keeps the dialog open. The callback must not destroy the button, whose members are used
// afterwards. In a window that is no QDialog the result does nothing.
void TBitBtn::clickedHandler()
{
    if (onClick)
        onClick();
    if (m_modalResult != mrNone)
        if (auto* dialog = qobject_cast<QDialog*>(window()))
            dialog->done(m_modalResult);
}

void TBitBtn::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const bool down = isDown();
    // The outline is thicker on the button Enter would press.
    drawButtonFace(p, rect(), down, isDefault() || (hasFocus() && autoDefault()));
    // Glyph and caption move by one pixel while the button is down; the face itself stays where it
    // is.
    const QRect inner = rect().translated(down ? 1 : 0, down ? 1 : 0);
    const QFontMetrics fm(font());
    QPoint glyphAt;
    QRect captionRect;
    layoutGlyphAndCaption(inner, m_glyph.size(), fm.horizontalAdvance(text()), m_margin, m_spacing,
                          glyphAt, captionRect);
    if (!m_glyph.isNull())
        drawPixelPicture(p, glyphAt, isEnabled() ? m_glyph.normal : m_glyph.disabled);
    p.setFont(font());
    p.setPen(isEnabled() ? Qt::black : clBtnShadow);
    p.drawText(captionRect, Qt::AlignCenter, text());
    if (hasFocus()) {
        QPen pen(Qt::black, 1, Qt::DotLine);
        p.setPen(pen);
        // Measured with the same box and alignment as the text, so the dots follow the drawn
        // words. They run two pixels outside them at the sides and one above and below.
        const QRect textBox = fm.boundingRect(captionRect, Qt::AlignCenter, text());
        p.drawRect(textBox.adjusted(-2, -1, 1, 0));
    }
}

TSpeedButton::TSpeedButton(QWidget* parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    // onClick is looked up at each click, so it may be set or replaced after construction, and an
    // empty one is skipped.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (onClick)
            onClick();
    });
}

void TSpeedButton::setGlyph(const QImage& picture, int numGlyphs)
{
    m_glyph = TGlyph::fromPicture(picture, numGlyphs);
    update();
}

void TSpeedButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const bool down = isDown();
    drawButtonFace(p, rect(), down, false);
    if (m_glyph.isNull())
        return;
    QPoint glyphAt;
    QRect unused;
    // With a caption width of 0 the gap is 0 too, so a negative margin centres the glyph alone.
    layoutGlyphAndCaption(rect(), m_glyph.size(), 0, m_margin, 0, glyphAt, unused);
    if (down)
        glyphAt += QPoint(1, 1);
    drawPixelPicture(p, glyphAt, isEnabled() ? m_glyph.normal : m_glyph.disabled);
}
