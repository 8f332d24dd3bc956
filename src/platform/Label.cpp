// Label layout and painting.
#include "platform/Label.h"

#include "platform/AccessibleWidgets.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QPainter>

TLabel::TLabel(QWidget* parent) : QWidget(parent)
{
    installWidgetAccessibility();
    setAttribute(Qt::WA_TranslucentBackground);
}

void TLabel::setCaption(const QString& text)
{
    if (text == m_caption)
        return;
    m_caption = text;
    update();
    // A screen reader reads the caption as the label's name, unless the label has a name of
    // its own (the clock's number, which changes every second and is not news each time).
    if (accessibleName().isEmpty()) {
        QAccessibleEvent changed(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
    }
}

void TLabel::setAlignment(Qt::Alignment horizontal)
{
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
    m_halo = color;
    update();
}

void TLabel::autoSize()
{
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
        int lastFit = -1;
        int pos = start;
        while (pos < n) {
            int end = pos;
            while (end < n && t[end] == QLatin1Char(' '))
                ++end;
            while (end < n && t[end] != QLatin1Char(' '))
                ++end;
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
        if (m_alignment & Qt::AlignHCenter)
            x = (width() - w) / 2;
        else if (m_alignment & Qt::AlignRight)
            x = width() - w;
        if (m_halo.isValid()) {
            p.setPen(m_halo);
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
        onMouseDown(e->button(), e->position().toPoint());
        e->accept();
    } else {
        QWidget::mousePressEvent(e);
    }
}
