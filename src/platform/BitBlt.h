// Our stand-in for the old block transfer: copy, AND or OR a rectangle of pixels between images.
#pragma once

#include <QImage>

enum TRasterOp { SRCCOPY, SRCAND, SRCPAINT };

// Combines the w x h rectangle of src at (sx, sy) into dst at (x, y), pixel value by pixel
// value, nothing stretched. Both images are meant to be QImage::Format_RGB32; other formats
// are converted first. The rectangle is clipped to both images, shifting source and
// destination together, so a blit partly off either picture touches only what overlaps.
void bitBlt(QImage& dst, int x, int y, int w, int h, const QImage& src, int sx, int sy,
            TRasterOp op);

// The part of the w x h rectangle at (x, y) in dst that a blit from (sx, sy) in src really
// touches, in destination coordinates; empty when nothing overlaps.
QRect bitBltTarget(const QSize& dst, int x, int y, int w, int h, const QSize& src, int sx, int sy);
