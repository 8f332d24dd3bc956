// Pictures drawn at any desktop scale with every picture pixel an equal block.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QSize>

class QPainter;

// Draws a picture one logical pixel per picture pixel, its top-left corner at `at` in the
// painter's coordinates; of it only the pixels in `part` (picture coordinates), or all when
// `part` is empty.
//
// At a whole-number device pixel ratio this is Qt's nearest-neighbour drawing: each picture
// pixel becomes an n x n block of its own colour. At a fractional ratio nearest neighbour
// would make some picture pixels one device pixel wide and their neighbours two, so there
// the picture is placed on whole device pixels and area-sampled: every picture pixel covers
// the same device area, and a device pixel that two picture pixels share takes the blend of
// both by their shares. The picture's grid is the whole picture's, so drawing a part gives
// exactly the device pixels drawing the whole would give there.
void drawPixelPicture(QPainter& painter, QPoint at, const QImage& picture, QRect part = {});
void drawPixelPicture(QPainter& painter, QPoint at, const QPixmap& picture);

// The area sampling itself: `picture` stretched to deviceSize (at least its own size in
// each direction), and of that only the device pixels in `area`. Each device pixel is the
// average of the picture pixels under it weighted by the overlap, rounded to the nearest
// value, in premultiplied ARGB (opaque pictures come back as RGB32).
QImage areaSampled(const QImage& picture, QSize deviceSize, QRect area);
