// The paint box: surface image, immediate flushes and even scaling to device pixels.
#include "platform/PaintBox.h"

#include "platform/PixelScale.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QtMath>

#include <cmath>

TPaintBox::TPaintBox(QSize logicalSize, QWidget* parent, QRgb background)
    : QWidget(parent), m_surface(logicalSize, QImage::Format_RGB32)
{
    m_surface.fill(background);
    setFixedSize(logicalSize);
    setFocusPolicy(Qt::NoFocus);
    // Every pixel is ours: no background erase between frames, which would flicker.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPaintBox::blitFrom(int x, int y, int w, int h, const QImage& src, int sx, int sy,
                         TRasterOp op)
{
    const QRect touched = bitBltTarget(m_surface.size(), x, y, w, h, src.size(), sx, sy);
    if (touched.isEmpty())
        return;
    bitBlt(m_surface, x, y, w, h, src, sx, sy, op);
    flush(touched);
}

void TPaintBox::fillRect(const QRect& rect, QRgb color)
{
    const QRect touched = rect & m_surface.rect();
    if (touched.isEmpty())
        return;
    QPainter(&m_surface).fillRect(touched, QColor::fromRgb(color));
    flush(touched);
}

void TPaintBox::flush(const QRect& rect)
{
    // repaint() paints and flushes synchronously; it does nothing while the box is hidden,
    // and the next paint event shows the surface anyway.
    if (!isVisible() || !updatesEnabled())
        return;
    // At a fractional scale the device pixels along the rectangle's edges are shared with the
    // pixels around it, and their blend changes too.
    const qreal dpr = devicePixelRatioF();
    const QRect shown = dpr == std::floor(dpr) ? rect : rect.adjusted(-1, -1, 1, 1) & m_surface.rect();
    // A blit from within a paint event can't repaint recursively; it is shown right after.
    if (m_painting || !m_flushAtOnce)
        update(shown);
    else
        repaint(shown);
}

void TPaintBox::paintEvent(QPaintEvent* event)
{
    m_painting = true;
    QPainter painter(this);
    // Each game pixel an equal block on the screen: a crisp 2 x 2 block at a device pixel
    // ratio of 2, and the same share of device pixels at 1.5.
    drawPixelPicture(painter, QPoint(0, 0), m_surface, event->rect());
    m_painting = false;
}

void TPaintBox::mousePressEvent(QMouseEvent* event)
{
    if (onMouseDown)
        // Floor, not round: a press in the right half of a pixel still belongs to that pixel.
        onMouseDown(event->button(), QPoint(qFloor(event->position().x()),
                                            qFloor(event->position().y())));
    event->accept();
}

void bitBlt(TPaintBox& dst, int x, int y, int w, int h, const QImage& src, int sx, int sy,
            TRasterOp op)
{
    dst.blitFrom(x, y, w, h, src, sx, sy, op);
}

void bitBlt(QImage& dst, int x, int y, int w, int h, const TPaintBox& src, int sx, int sy,
            TRasterOp op)
{
    bitBlt(dst, x, y, w, h, src.surface(), sx, sy, op);
}

void bitBlt(TPaintBox& dst, int x, int y, int w, int h, const TPaintBox& src, int sx, int sy,
            TRasterOp op)
{
    dst.blitFrom(x, y, w, h, src.surface(), sx, sy, op);
}
