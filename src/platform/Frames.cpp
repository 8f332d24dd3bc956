// Edges, bevels and panels.
#include "platform/Frames.h"

#include <QPainter>

void drawEdge(QPainter& p, const QRect& r, const QColor& topLeft, const QColor& bottomRight)
{
    // The first two lines stop one pixel short, so the top right and bottom left corners take the
    // second colour. In a rectangle 10 wide the top line covers columns 0 to 8.
    p.setPen(topLeft);
    p.drawLine(r.left(), r.top(), r.right() - 1, r.top());
    p.drawLine(r.left(), r.top(), r.left(), r.bottom() - 1);
    p.setPen(bottomRight);
    p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    p.drawLine(r.right(), r.top(), r.right(), r.bottom());
}

TBevel::TBevel(Shape shape, Style style, QWidget* parent) : QWidget(parent), m_shape(shape), m_style(style)
{
    // Mouse events go through to the widgets underneath, so a bevel laid over controls does not
    // block them.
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
        // Both outlines are one pixel smaller than the widget: at 10 wide they cover columns 0 to
        // 8 and 1 to 9. The second is drawn over the first where they cross.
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
