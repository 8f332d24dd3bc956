// Pictures drawn at any desktop scale: whole blocks by nearest neighbour, or area sampling on
// whole device pixels at a fractional scale.
#include "platform/PixelScale.h"

#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// Where a picture of `size` at `at` lands on the painter's device.
struct Placement {
    bool nearest = true; // Qt's own drawing gives whole equal blocks, or nothing better
    QPoint origin;       // device pixel of the picture's top-left corner
    QSize size;          // device pixels the whole picture covers
};

bool whole(qreal v) { return std::abs(v - std::round(v)) < 1e-6; }

Placement placement(const QPainter& painter, QPoint at, QSize size)
{
    const QTransform t = painter.deviceTransform();
    // Rotated or shrunk drawing (never the game's) keeps Qt's way.
    if (size.isEmpty() || t.type() > QTransform::TxScale || t.m11() < 1 || t.m22() < 1)
        return {};
    const QPointF from = t.map(QPointF(at));
    const QPointF to = t.map(QPointF(at + QPoint(size.width(), size.height())));
    // Rounded like Qt rounds a widget's place and size on the device.
    Placement p;
    p.origin = from.toPoint();
    p.size = QSize(to.toPoint().x() - p.origin.x(), to.toPoint().y() - p.origin.y());
    p.nearest = whole(from.x()) && whole(from.y()) && p.size.width() % size.width() == 0
                && p.size.height() % size.height() == 0;
    return p;
}

// One device pixel along one axis: the first picture pixel under it and the overlaps with
// that pixel and the next, counted in units of which a picture pixel holds `device` and a
// device pixel `picture` (so w0 + w1 == picture).
struct Tap {
    int first;
    uint32_t w0;
    uint32_t w1;
};

std::vector<Tap> taps(int picture, int device, int from, int to)
{
    std::vector<Tap> out;
    out.reserve(size_t(std::max(0, to - from)));
    for (int d = from; d < to; ++d) {
        const int64_t start = int64_t(d) * picture;
        const int first = int(start / device);
        const int64_t firstEnd = int64_t(first + 1) * device;
        const auto w0 = uint32_t(std::min<int64_t>(firstEnd - start, picture));
        out.push_back({first, w0, uint32_t(picture) - w0});
    }
    return out;
}

} // namespace

QImage areaSampled(const QImage& picture, QSize deviceSize, QRect area)
{
    const int w = picture.width();
    const int h = picture.height();
    area &= QRect(QPoint(0, 0), deviceSize);
    if (picture.isNull() || area.isEmpty() || deviceSize.width() < w || deviceSize.height() < h)
        return {};
    const QImage::Format format =
        picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    const QImage src = picture.convertToFormat(format);
    const std::vector<Tap> xs = taps(w, deviceSize.width(), area.left(), area.right() + 1);
    const std::vector<Tap> ys = taps(h, deviceSize.height(), area.top(), area.bottom() + 1);
    const uint64_t total = uint64_t(w) * uint64_t(h);

    QImage out(area.size(), format);
    for (int j = 0; j < out.height(); ++j) {
        const Tap& y = ys[size_t(j)];
        const auto* row0 = reinterpret_cast<const QRgb*>(src.constScanLine(y.first));
        const auto* row1 = y.w1 ? reinterpret_cast<const QRgb*>(src.constScanLine(y.first + 1)) : row0;
        auto* dst = reinterpret_cast<QRgb*>(out.scanLine(j));
        for (int i = 0; i < out.width(); ++i) {
            const Tap& x = xs[size_t(i)];
            const int second = x.w1 ? x.first + 1 : x.first;
            const QRgb p[4] = {row0[x.first], row0[second], row1[x.first], row1[second]};
            const uint64_t weight[4] = {uint64_t(x.w0) * y.w0, uint64_t(x.w1) * y.w0,
                                        uint64_t(x.w0) * y.w1, uint64_t(x.w1) * y.w1};
            QRgb value = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                uint64_t sum = total / 2;
                for (int k = 0; k < 4; ++k)
                    sum += weight[k] * ((p[k] >> shift) & 0xFF);
                value |= QRgb(sum / total) << shift;
            }
            dst[i] = value;
        }
    }
    return out;
}

void drawPixelPicture(QPainter& painter, QPoint at, const QImage& picture, QRect part)
{
    const QRect whole = picture.rect();
    part = part.isEmpty() ? whole : part & whole;
    if (part.isEmpty())
        return;
    const Placement place = placement(painter, at, picture.size());
    if (place.nearest) {
        const bool smooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(part.translated(at), picture, part);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
        return;
    }
    // The device pixels the part touches, those it shares with its neighbours included.
    const int dw = place.size.width();
    const int dh = place.size.height();
    const QPoint from(part.left() * dw / whole.width(), part.top() * dh / whole.height());
    const QPoint to(((part.right() + 1) * dw + whole.width() - 1) / whole.width(),
                    ((part.bottom() + 1) * dh + whole.height() - 1) / whole.height());
    const QImage block = areaSampled(picture, place.size, QRect(from, to - QPoint(1, 1)));
    painter.save();
    // Paint in device pixels: undo what the painter adds to its own transform.
    painter.setWorldTransform(painter.deviceTransform().inverted() * painter.worldTransform());
    painter.drawImage(place.origin + from, block);
    painter.restore();
}

void drawPixelPicture(QPainter& painter, QPoint at, const QPixmap& picture)
{
    if (placement(painter, at, picture.size()).nearest)
        painter.drawPixmap(at, picture);
    else
        drawPixelPicture(painter, at, picture.toImage());
}
