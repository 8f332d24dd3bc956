// Pictures at desktop scales: equal blocks by area sampling at fractional scales, and at whole
// scales exactly what Qt's nearest-neighbour drawing gives.
#include "platform/PaintBox.h"
#include "platform/PixelScale.h"

#include <QPainter>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// How much of the device interval [d, d + 1) picture pixel p covers when n picture pixels
// are stretched over `device` device pixels.
double overlap(int p, int n, int device, int d)
{
    const double from = double(p) * device / n;
    const double to = double(p + 1) * device / n;
    return std::max(0.0, std::min(to, d + 1.0) - std::max(from, double(d)));
}

QImage randomPicture(QSize size, bool alpha, quint32 seed)
{
    QRandomGenerator random(seed);
    QImage image(size, alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            const int a = alpha ? int(random.bounded(256)) : 255;
            image.setPixel(x, y, qRgba(int(random.bounded(a + 1)), int(random.bounded(a + 1)),
                                       int(random.bounded(a + 1)), a));
        }
    return image;
}

struct Stretch {
    QSize picture;
    QSize device;
};

const Stretch kStretches[] = {
    {{12, 8}, {12, 8}},  // 1
    {{12, 8}, {15, 10}}, // 1.25
    {{12, 8}, {18, 12}}, // 1.5
    {{12, 8}, {21, 14}}, // 1.75
    {{12, 8}, {24, 16}}, // 2
    {{7, 5}, {10, 9}},   // uneven, and not the same in both directions
    {{300, 250}, {301, 251}}, // hardly stretched: overlaps in fine fractions
};

// Every device pixel is the mean of the picture pixels under it, weighted by how much of
// it each covers, so each picture pixel counts for the same device area wherever it lies.
TEST(AreaSampled, EachPicturePixelCoversTheSameDeviceArea)
{
    for (const bool alpha : {false, true}) {
        for (const Stretch& s : kStretches) {
            SCOPED_TRACE(testing::Message() << s.device.width() << "x" << s.device.height()
                                            << (alpha ? " with alpha" : ""));
            const QImage picture = randomPicture(s.picture, alpha, 7);
            const QImage out = areaSampled(picture, s.device, QRect(QPoint(0, 0), s.device));
            ASSERT_EQ(out.size(), s.device);
            EXPECT_EQ(out.hasAlphaChannel(), alpha);
            for (int dy = 0; dy < s.device.height(); ++dy)
                for (int dx = 0; dx < s.device.width(); ++dx) {
                    double want[4] = {};
                    // Only picture pixels next to the one under the corner can overlap.
                    const int nearX = dx * s.picture.width() / s.device.width();
                    const int nearY = dy * s.picture.height() / s.device.height();
                    for (int py = std::max(0, nearY - 1); py <= std::min(s.picture.height() - 1, nearY + 2); ++py)
                        for (int px = std::max(0, nearX - 1); px <= std::min(s.picture.width() - 1, nearX + 2); ++px) {
                            const double share = overlap(px, s.picture.width(), s.device.width(), dx)
                                               * overlap(py, s.picture.height(), s.device.height(), dy);
                            const QRgb p = picture.pixel(px, py);
                            want[0] += share * qRed(p);
                            want[1] += share * qGreen(p);
                            want[2] += share * qBlue(p);
                            want[3] += share * qAlpha(p);
                        }
                    const QRgb got = reinterpret_cast<const QRgb*>(out.constScanLine(dy))[dx];
                    const int channels[4] = {qRed(got), qGreen(got), qBlue(got), qAlpha(got)};
                    for (int c = 0; c < 4; ++c)
                        ASSERT_LE(std::abs(channels[c] - want[c]), 0.5 + 1e-9)
                            << "device pixel " << dx << "," << dy << " channel " << c;
                }
        }
    }
}

TEST(AreaSampled, WholeScalesGiveSolidBlocks)
{
    const QImage picture = randomPicture({12, 8}, true, 3);
    for (const int n : {1, 2, 3}) {
        SCOPED_TRACE(n);
        const QImage out = areaSampled(picture, picture.size() * n, QRect(QPoint(0, 0), picture.size() * n));
        for (int y = 0; y < out.height(); ++y)
            for (int x = 0; x < out.width(); ++x)
                ASSERT_EQ(out.pixel(x, y), picture.pixel(x / n, y / n)) << x << "," << y;
    }
}

TEST(AreaSampled, AnAreaIsThatPartOfTheWhole)
{
    const QImage picture = randomPicture({40, 30}, false, 5);
    const QSize device(70, 45);
    const QImage whole = areaSampled(picture, device, QRect(QPoint(0, 0), device));
    for (const QRect area : {QRect(3, 4, 10, 7), QRect(65, 40, 20, 20), QRect(0, 0, 1, 1)}) {
        const QRect inside = area & QRect(QPoint(0, 0), device);
        EXPECT_EQ(areaSampled(picture, device, area), whole.copy(inside)) << area.x() << "," << area.y();
    }
    // A device smaller than the picture is not sampled here.
    EXPECT_TRUE(areaSampled(picture, QSize(39, 30), QRect(0, 0, 39, 30)).isNull());
}

// A device image at the ratio, green where nothing is drawn.
QImage deviceImage(QSize logical, qreal dpr)
{
    QImage device(QSize(qRound(logical.width() * dpr), qRound(logical.height() * dpr)),
                  QImage::Format_RGB32);
    device.setDevicePixelRatio(dpr);
    device.fill(Qt::green);
    return device;
}

// What drawing gives on a device at a ratio: at whole ratios Qt's own nearest-neighbour
// drawing, at fractional ones the area-sampled picture on whole device pixels, from where
// Qt rounds the picture's corner to. Glyphs come as pixmaps with see-through pixels.
TEST(DrawPixelPicture, WholeRatiosAsQtDrawsThemAndFractionalOnesAreaSampled)
{
    const QPoint at(3, 33);
    for (const bool glyph : {false, true}) {
        const QImage picture = randomPicture({20, 16}, glyph, 11);
        for (const qreal dpr : {1.0, 1.25, 1.5, 1.75, 2.0}) {
            SCOPED_TRACE(testing::Message() << dpr << (glyph ? " glyph" : ""));
            QImage drawn = deviceImage({40, 60}, dpr);
            {
                QPainter p(&drawn);
                if (glyph)
                    drawPixelPicture(p, at, QPixmap::fromImage(picture));
                else
                    drawPixelPicture(p, at, picture);
            }
            QImage expected = deviceImage({40, 60}, dpr);
            if (dpr == std::floor(dpr)) {
                QPainter(&expected).drawImage(at, picture);
            } else {
                const QPoint origin = (QPointF(at) * dpr).toPoint();
                const QPoint end = (QPointF(at + QPoint(20, 16)) * dpr).toPoint();
                const QSize size(end.x() - origin.x(), end.y() - origin.y());
                QPainter p(&expected);
                p.resetTransform();
                p.scale(1 / dpr, 1 / dpr);
                p.drawImage(origin, areaSampled(picture, size, QRect(QPoint(0, 0), size)));
            }
            ASSERT_EQ(drawn, expected);
        }
    }
}

TEST(DrawPixelPicture, APartGivesTheDevicePixelsOfTheWholeThere)
{
    const QImage picture = randomPicture({20, 16}, false, 13);
    const QImage whole = [&] {
        QImage device = deviceImage({30, 30}, 1.5);
        QPainter p(&device);
        drawPixelPicture(p, QPoint(5, 7), picture);
        return device;
    }();
    QImage parts = deviceImage({30, 30}, 1.5);
    {
        QPainter p(&parts);
        for (const QRect part : {QRect(0, 0, 7, 16), QRect(7, 0, 13, 5), QRect(7, 5, 13, 11)})
            drawPixelPicture(p, QPoint(5, 7), picture, part);
    }
    EXPECT_EQ(parts, whole);
}

// The paint box shows its surface the same way, whatever the ratio of the device.
TEST(PaintBoxScale, ShowsItsSurfaceAsEqualBlocks)
{
    TPaintBox box(QSize(24, 16));
    const QImage pattern = randomPicture({24, 16}, false, 17);
    bitBlt(box, 0, 0, 24, 16, pattern, 0, 0, SRCCOPY);
    for (const qreal dpr : {1.0, 1.25, 1.5, 1.75, 2.0}) {
        SCOPED_TRACE(dpr);
        QImage device = deviceImage(box.size(), dpr);
        box.render(&device);
        const QSize size = device.size();
        QImage expected = areaSampled(pattern, size, QRect(QPoint(0, 0), size));
        expected.setDevicePixelRatio(dpr);
        ASSERT_EQ(device, expected);
    }
}

} // namespace
