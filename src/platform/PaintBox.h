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
    // starts black, the window colour.
    explicit TPaintBox(QSize logicalSize, QWidget* parent = nullptr);

    const QImage& surface() const { return m_surface; }

    // Writes the surface and shows the touched rectangle straight away (repaint, not update),
    // so that animation frames appear although no event is processed meanwhile.
    void blitFrom(int x, int y, int w, int h, const QImage& src, int sx, int sy, TRasterOp op);
    // Fills a rectangle of the surface with one colour and shows it.
    void fillRect(const QRect& rect, QRgb color);

    // Any mouse button pressed on the region, with the position in game pixels.
    std::function<void(Qt::MouseButton, QPoint)> onMouseDown;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void flush(const QRect& rect);

    QImage m_surface;
    bool m_painting = false;
};

// Blits onto a paint box (to the screen), and from one (reading what it shows).
void bitBlt(TPaintBox& dst, int x, int y, int w, int h, const QImage& src, int sx, int sy,
            TRasterOp op);
void bitBlt(QImage& dst, int x, int y, int w, int h, const TPaintBox& src, int sx, int sy,
            TRasterOp op);
void bitBlt(TPaintBox& dst, int x, int y, int w, int h, const TPaintBox& src, int sx, int sy,
            TRasterOp op);
