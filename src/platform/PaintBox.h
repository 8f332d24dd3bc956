// A window region that is drawn on outside its paint handler: it keeps its pixels in a surface
// image, and every blit onto it reaches the screen at once.
#pragma once

#include "platform/BitBlt.h"

#include <QImage>
#include <QWidget>

#include <functional>

class TPaintBox : public QWidget {
    Q_OBJECT
public:
    // logicalSize is the region's size in pixels of the game, e.g. 480 x 400; the surface
    // starts in the window colour, black unless given. A paint box never takes the focus,
    // so a click on it leaves the focus where it was.
    explicit TPaintBox(QSize logicalSize, QWidget* parent = nullptr, QRgb background = qRgb(0, 0, 0));

    const QImage& surface() const { return m_surface; }
    // For drawing pixel by pixel; flush then shows what was drawn.
    QImage& surface() { return m_surface; }

    // Writes the surface and shows the touched rectangle straight away (repaint, not update),
    // so that animation frames appear although no event is processed meanwhile.
    void blitFrom(int x, int y, int w, int h, const QImage& src, int sx, int sy, TRasterOp op);
    // Fills a rectangle of the surface with one colour and shows it.
    void fillRect(const QRect& rect, QRgb color);
    // Shows rect of the surface: at once, or, for a box drawn in many small steps inside a
    // running event loop (setFlushAtOnce(false)), with the next paint.
    void flush(const QRect& rect);
    void setFlushAtOnce(bool atOnce) { m_flushAtOnce = atOnce; }

    // Any mouse button pressed on the region, with the position in game pixels; the second
    // press of a double click too.
    std::function<void(Qt::MouseButton, QPoint)> onMouseDown;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QImage m_surface;
    bool m_painting = false;
    bool m_flushAtOnce = true;
};

// Blits onto a paint box (to the screen), and from one (reading what it shows).
void bitBlt(TPaintBox& dst, int x, int y, int w, int h, const QImage& src, int sx, int sy,
            TRasterOp op);
void bitBlt(QImage& dst, int x, int y, int w, int h, const TPaintBox& src, int sx, int sy,
            TRasterOp op);
void bitBlt(TPaintBox& dst, int x, int y, int w, int h, const TPaintBox& src, int sx, int sy,
            TRasterOp op);
