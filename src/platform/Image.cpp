// The picture control: drawn unscaled, clicked by a left press and release inside.
#include "platform/Image.h"

#include "platform/PixelScale.h"

#include <QMouseEvent>
#include <QPainter>

// Paints one stored image and turns a left press and release into a single onClick call, with
// m_pressed carrying the press over to the release.
TImage::TImage(QWidget* parent) : QWidget(parent) {}

void TImage::setPicture(const QImage& picture)
{
    m_picture = picture;
    update();
}

void TImage::paintEvent(QPaintEvent*)
{
    if (m_picture.isNull())
        return;
    QPainter p(this);
    drawPixelPicture(p, QPoint(0, 0), m_picture);
}

void TImage::mousePressEvent(QMouseEvent* e)
{
    m_pressed = e->button() == Qt::LeftButton;
    e->accept();
}

void TImage::mouseReleaseEvent(QMouseEvent* e)
{
    const bool click = m_pressed && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    // Cleared before onClick runs, so each press gives at most one click.
    m_pressed = false;
    e->accept();
    if (click && onClick)
        onClick();
}
