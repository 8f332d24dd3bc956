// Small widgets the windows are built from, drawn in the flat grey look of the old desktop.
#include "platform/Widgets.h"

#include "platform/BmpReader.h"
#include "platform/PixelScale.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

namespace {

// Paints labels, bevels, panels and two kinds of button by hand with QPainter, and runs the modal
// dialogs that hold them. The drawing helpers below share three greys, and both button classes go
// through the same face, layout and glyph code, so a change there shows in both. A picture becomes
// a TGlyph once, when it is set, and painting then just picks the normal or disabled pixmap. A
// click on a TBitBtn runs onClick first and then hands its modal result to the dialog's done,
// which ends the exec that ShowModal is waiting in.
const QColor clBtnFace(192, 192, 192);
const QColor clBtnShadow(128, 128, 128);
const QColor clBtnHighlight(255, 255, 255);

// Draws a one-pixel raised (or sunken) edge just inside r.
void drawEdge(QPainter& p, const QRect& r, const QColor& topLeft, const QColor& bottomRight)
{
    p.setPen(topLeft);
    // These two lines stop one pixel short, so the top right and bottom left corners take the
    // bottomRight colour. In a 10 x 10 rectangle they cover 0 to 8, and row 9 and column 9 are
    // drawn in full below.
    p.drawLine(r.left(), r.top(), r.right() - 1, r.top());
    p.drawLine(r.left(), r.top(), r.left(), r.bottom() - 1);
    p.setPen(bottomRight);
    p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    p.drawLine(r.right(), r.top(), r.right(), r.bottom());
}

// The face of a button: grey, a black outline (doubled on the default button), and a
// two-pixel raised edge, or a one-pixel shadow while it is held down.
void drawButtonFace(QPainter& p, QRect r, bool down, bool thickOutline)
{
    p.fillRect(r, clBtnFace);
    p.setPen(Qt::black);
    // With a one-pixel pen drawRect covers one pixel more than the rectangle's width and height,
    // so it is made one smaller to stay inside r. The same holds for the other outlines here.
    p.drawRect(r.adjusted(0, 0, -1, -1));
    r.adjust(1, 1, -1, -1);
    if (thickOutline) {
        p.drawRect(r.adjusted(0, 0, -1, -1));
        // r is the function's own copy and shrinks past each outline, so the edge below moves in
        // by a further pixel on a thick button.
        r.adjust(1, 1, -1, -1);
    }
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
    // With just a glyph or just a caption there is no gap, otherwise the single item would sit off
    // centre. A negative spacing counts as no gap here and is looked at again below.
    const int gap = glyph.isEmpty() || captionWidth == 0 ? 0 : (spacing < 0 ? 0 : spacing);
    int glyphX;
    if (margin < 0) {
        // A negative margin centres glyph, gap and caption as one block. With r 75 wide from 0, a
        // glyph of 16, a gap of 4 and a caption of 20, the total is 40, the glyph starts at 17 and
        // the caption at 37.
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
        captionRect = QRect(textLeft, r.top(), captionWidth, r.height());
    }
}

} // namespace

QFont arialFont(int pixelHeight, bool bold)
{
    QFont font(QStringLiteral("Liberation Sans"));
    // The hint steers Qt to another sans serif face where the named family is not installed.
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

QFont dialogFont(int pixelHeight, bool bold)
{
    QFont font = arialFont(pixelHeight, bold);
    // Half a pixel is added after each character. QFontMetrics counts it too, so widths must be
    // measured with this same font.
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
    return font;
}

QImage artPicture(const QString& name)
{
    return readPicture(QStringLiteral(":/art/") + name + QStringLiteral(".bmp"));
}

// ---- TLabel ----

TLabel::TLabel(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

void TLabel::setCaption(const QString& text)
{
    // An unchanged caption costs no repaint. A changed one leaves the widget's size alone;
    // autoSize has to be called again for that.
    if (text == m_caption)
        return;
    m_caption = text;
    update();
}

void TLabel::setAlignment(Qt::Alignment horizontal)
{
    // Vertical flags are dropped, since painting starts at the top whatever they say.
    m_alignment = horizontal & Qt::AlignHorizontal_Mask;
    update();
}

void TLabel::setWordWrap(bool on)
{
    m_wordWrap = on;
    update();
}

void TLabel::setTextColor(const QColor& color)
{
    m_color = color;
    update();
}

void TLabel::setHalo(const QColor& color)
{
    // An invalid colour turns the halo off, as paintEvent tests isValid.
    m_halo = color;
    update();
}

void TLabel::autoSize()
{
    // Measures the caption as a single line, word wrap or not, so the font and the caption must be
    // set first.
    const QFontMetrics fm(font());
    resize(fm.horizontalAdvance(m_caption), fm.height());
}

QStringList TLabel::lines() const
{
    if (!m_wordWrap)
        return {m_caption};
    // Break at spaces: a line takes as many words (with the blanks before them) as fit the
    // width; the blanks at a break are dropped, and a word longer than the line stands alone.
    const QFontMetrics fm(font());
    const QString& t = m_caption;
    const int n = int(t.size());
    QStringList result;
    int start = 0;
    while (start < n) {
        // -1 means that no word has been taken yet. The first word is then accepted without
        // measuring, so each round moves start forward and the loop ends even at a width of 0.
        int lastFit = -1;
        int pos = start;
        while (pos < n) {
            int end = pos;
            while (end < n && t[end] == QLatin1Char(' '))
                ++end;
            while (end < n && t[end] != QLatin1Char(' '))
                ++end;
            // The whole stretch from start is measured, not word by word. If seven characters fit,
            // "aa bb cc" gives "aa bb" (lastFit 5) because all eight are too wide; the blank at 5
            // is then skipped and "cc" makes the second line.
            if (lastFit >= 0 && fm.horizontalAdvance(t.mid(start, end - start)) > width())
                break;
            lastFit = end;
            pos = end;
        }
        result << t.mid(start, lastFit - start);
        start = lastFit;
        if (start < n && pos < n) {
            while (start < n && t[start] == QLatin1Char(' '))
                ++start;
        }
    }
    // An empty caption still gives one empty line, as it does without word wrap.
    if (result.isEmpty())
        result << QString();
    return result;
}

void TLabel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setClipRect(rect());
    p.setFont(font());
    p.setPen(m_color);
    const QFontMetrics fm(font());
    int y = 0;
    for (const QString& line : lines()) {
        const int w = fm.horizontalAdvance(line);
        int x = 0;
        // With neither flag set x stays 0, which is left alignment. A line of 40 in a width of 100
        // starts at 30 when centred and at 60 when right aligned.
        if (m_alignment & Qt::AlignHCenter)
            x = (width() - w) / 2;
        else if (m_alignment & Qt::AlignRight)
            x = width() - w;
        if (m_halo.isValid()) {
            p.setPen(m_halo);
            // The line is drawn eight times, one pixel off in each direction, before the text
            // itself, which then covers the middle. drawText takes the baseline, hence the ascent.
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (dx != 0 || dy != 0)
                        p.drawText(x + dx, y + dy + fm.ascent(), line);
            p.setPen(m_color);
        }
        p.drawText(x, y + fm.ascent(), line);
        y += fm.height();
    }
}

void TLabel::mousePressEvent(QMouseEvent* e)
{
    if (onMouseDown) {
        // The handler gets the position in the label's own coordinates. Without a handler the base
        // class ignores the press, and it goes on to the parent.
        onMouseDown(e->button(), e->position().toPoint());
        e->accept();
    } else {
        QWidget::mousePressEvent(e);
    }
}

// ---- TBevel, TPanel ----

TBevel::TBevel(Shape shape, Style style, QWidget* parent) : QWidget(parent), m_shape(shape), m_style(style)
{
    // A bevel is decoration and may lie over other widgets, so clicks pass through it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TBevel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QColor first = m_style == bsLowered ? clBtnShadow : clBtnHighlight;
    const QColor second = m_style == bsLowered ? clBtnHighlight : clBtnShadow;
    const QRect r = rect();
    if (m_shape == bsBox) {
        drawEdge(p, r, first, second);
    } else {
        // Etched: a shadow outline and a highlight outline one pixel further in and down.
        p.setPen(first);
        // In a 10 x 10 bevel this outline runs from 0 to 8 and the next from 1 to 9. Where they
        // cross, the second colour wins, so the order matters. A raised bevel has the two colours
        // swapped.
        p.drawRect(r.adjusted(0, 0, -2, -2));
        p.setPen(second);
        p.drawRect(r.adjusted(1, 1, -1, -1));
    }
}

TPanel::TPanel(QWidget* parent) : QWidget(parent) {}

void TPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), clBtnFace);
    drawEdge(p, rect(), clBtnHighlight, clBtnShadow);
}

// ---- glyphs ----

TGlyph TGlyph::fromPicture(const QImage& picture, int numGlyphs)
{
    TGlyph glyph;
    // A null picture gives an empty glyph, which the buttons' paint code skips.
    if (picture.isNull())
        return glyph;
    // The frames lie side by side: the first is the normal look, the second the disabled one, and
    // further ones are not used. A count below 1 is taken as 1, which also keeps the division
    // below from dividing by zero.
    const int frames = std::max(1, numGlyphs);
    const int w = picture.width() / frames;
    const QImage source = picture.convertToFormat(QImage::Format_ARGB32);
    // The bottom left pixel of the whole picture names the transparent colour for both frames. The
    // match is exact, so a nearly equal shade stays visible.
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
        img.fill(Qt::transparent);
        auto dark = [&](int x, int y) {
            const QRgb c = normal.pixel(x, y);
            // Grey 192 and lighter does not count as dark and vanishes from the disabled picture.
            return qAlpha(c) != 0 && qGray(c) < 192;
        };
        for (int y = 0; y < normal.height(); ++y)
            for (int x = 0; x < normal.width(); ++x)
                if (dark(x, y))
                    img.setPixel(x + 1, y + 1, qRgb(255, 255, 255));
        // The grey needs a pass of its own after all the white. With dark pixels at (3,3) and
        // (4,4), the white of the first falls on (4,4) and must end up under the grey of the
        // second.
        for (int y = 0; y < normal.height(); ++y)
            for (int x = 0; x < normal.width(); ++x)
                if (dark(x, y))
                    img.setPixel(x, y, clBtnShadow.rgb());
        glyph.disabled = QPixmap::fromImage(img.copy(0, 0, normal.width(), normal.height()));
    }
    return glyph;
}

// ---- TBitBtn ----

TBitBtn::TBitBtn(QWidget* parent, Kind kind) : QPushButton(parent)
{
    setFont(dialogFont(11, true));
    // Lets Enter press the button while it has the focus; paintEvent reads this flag for the thick
    // outline.
    setAutoDefault(true);
    connect(this, &QPushButton::clicked, this, &TBitBtn::clickedHandler);
    switch (kind) {
    case bkOK:
        setText(QStringLiteral("OK"));
        setDefault(true);
        m_modalResult = mrOk;
        setGlyph(artPicture(QStringLiteral("glyph_ok")));
        break;
    case bkCancel:
        setText(QStringLiteral("Abbruch"));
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

void TBitBtn::clickedHandler()
{
    if (onClick)
        onClick();
    // The result is read after onClick has returned, so the value it has by then decides. mrNone
    // leaves the dialog open, and in a window that is no QDialog nothing is closed.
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
    // While the button is held down, glyph and caption move one pixel right and down together; the
    // face stays put.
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
        const QRect textBox = fm.boundingRect(captionRect, Qt::AlignCenter, text());
        // Since drawRect covers one pixel more to the right and below, this leaves the dotted
        // frame two pixels out from the text box at the sides and one above and below.
        p.drawRect(textBox.adjusted(-2, -1, 1, 0));
    }
}

// ---- TSpeedButton ----

TSpeedButton::TSpeedButton(QWidget* parent) : QAbstractButton(parent)
{
    // A click here does not take the keyboard focus from the widget that has it.
    setFocusPolicy(Qt::NoFocus);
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
    // A caption width of 0 leaves the glyph alone: with a negative margin, a 16-pixel glyph in a
    // 25-pixel button starts at 4.
    layoutGlyphAndCaption(rect(), m_glyph.size(), 0, m_margin, 0, glyphAt, unused);
    if (down)
        glyphAt += QPoint(1, 1);
    drawPixelPicture(p, glyphAt, isEnabled() ? m_glyph.normal : m_glyph.disabled);
}

// ---- TModalDialog ----

TModalDialog::TModalDialog(QWidget* parent) : QDialog(parent)
{
    // CustomizeWindowHint drops Qt's default title bar hints, so just the title, system menu and
    // close button asked for here remain.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFont(dialogFont(11));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, clBtnFace);
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);
}

void TModalDialog::setClientSize(int width, int height)
{
    // The size is without the frame and can't be changed by the user. ShowModal centres by it, so
    // it has to be set beforehand.
    setFixedSize(width, height);
}

int TModalDialog::ShowModal()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // Centre the whole window, frame included. Before its first showing the frame is
        // not known yet; the main window's frame stands in for it.
        QSize frame = frameGeometry().size() - size();
        if (windowFlags() & Qt::FramelessWindowHint) {
            frame = QSize(0, 0);
        } else if (!isVisible() && parentWidget() && parentWidget()->window()->isVisible()) {
            const QWidget* main = parentWidget()->window();
            frame = main->frameGeometry().size() - main->size();
        }
        const QRect area = screen->availableGeometry();
        const QSize outer = size() + frame;
        // move places the frame's corner, not the client area's. With an area of 1920 x 1040 from
        // 0,0 and an outer size of 308 x 230, the window goes to 806, 405.
        move(area.left() + (area.width() - outer.width()) / 2,
             area.top() + (area.height() - outer.height()) / 2);
    }
    setResult(mrNone);
    return exec();
}

void TModalDialog::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Runs before the focus is set, so the focus chosen below wins over one set by the handler. A
    // null focus pointer leaves the choice as it is.
    if (onActivate)
        onActivate();
    QWidget* focus = m_shownBefore ? m_lastFocus : m_firstFocus;
    if (focus)
        focus->setFocus(Qt::OtherFocusReason);
    m_shownBefore = true;
}

void TModalDialog::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        // Esc presses the cancel button; a window without one ignores it.
        for (TBitBtn* button : findChildren<TBitBtn*>())
            if (button->isCancel() && button->isEnabled() && button->isVisible()) {
                // click() takes the same way as the mouse: onClick, then done with the button's
                // result. Returning at once keeps a second cancel button from being pressed too.
                button->click();
                return;
            }
        // Accepted and not passed on, because QDialog would close the window on Esc.
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TModalDialog::closeEvent(QCloseEvent* e)
{
    // Closing by the system menu or Alt+F4 counts as cancel.
    e->accept();
    // Called directly, so no cancel button's onClick runs on this way out.
    done(mrCancel);
}

void TModalDialog::done(int result)
{
    // The next showing puts the focus back where it was now.
    m_lastFocus = focusWidget();
    // The focus is noted before this call, which hides the window and lets exec return the result.
    QDialog::done(result);
}
