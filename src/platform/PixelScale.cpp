// Pictures drawn at any desktop scale: whole blocks by nearest neighbour, or area sampling on
// whole device pixels at a fractional scale.
#include "platform/PixelScale.h"

#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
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
// that pixel and the next. Counted in units of which a picture pixel holds device / g and a
// device pixel picture / g (g their greatest common divisor), so w0 + w1 == total, small.
struct Tap {
    int first;
    uint32_t w0;
    uint32_t w1;
};

struct Axis {
    std::vector<Tap> taps;
    uint32_t total;
};

Axis axis(int picture, int device, int from, int to)
{
    const int g = std::gcd(picture, device);
    const int64_t pictureUnits = device / g; // per picture pixel
    const int64_t deviceUnits = picture / g; // per device pixel
    Axis out{{}, uint32_t(deviceUnits)};
    out.taps.reserve(size_t(std::max(0, to - from)));
    for (int d = from; d < to; ++d) {
        const int64_t start = d * deviceUnits;
        const int first = int(start / pictureUnits);
        const auto w0 = uint32_t(std::min((first + 1) * pictureUnits - start, deviceUnits));
        out.taps.push_back({first, w0, out.total - w0});
    }
    return out;
}

uint32_t channel(QRgb p, int shift) { return (p >> shift) & 0xFF; }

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
    const Axis xs = axis(w, deviceSize.width(), area.left(), area.right() + 1);
    const Axis ys = axis(h, deviceSize.height(), area.top(), area.bottom() + 1);
    const uint64_t total = uint64_t(xs.total) * ys.total;
    // floor(n / total) for the sums, n < 256 * total: a multiply and a shift, exact while
    // total stays below 2^16 (then n * (magic - 2^40 / total) / 2^40 < 1 / total).
    const uint64_t magic = ((uint64_t(1) << 40) + total - 1) / total;
    const auto divide = [&](uint64_t n) {
        return uint32_t(total < 65536 ? (n * magic) >> 40 : n / total);
    };

    // First along a picture row: the four channels of each device column, weighted by the
    // column's overlaps. Device rows run down the picture, so two rows kept serve them all.
    const size_t stride = 4 * xs.taps.size();
    std::vector<uint32_t> kept[2] = {std::vector<uint32_t>(stride), std::vector<uint32_t>(stride)};
    int keptRow[2] = {-1, -1};
    const auto along = [&](int y) -> const uint32_t* {
        std::vector<uint32_t>& row = kept[y % 2];
        if (keptRow[y % 2] != y) {
            keptRow[y % 2] = y;
            const auto* line = reinterpret_cast<const QRgb*>(src.constScanLine(y));
            uint32_t* out = row.data();
            for (const Tap& x : xs.taps) {
                const QRgb a = line[x.first];
                const QRgb b = x.w1 ? line[x.first + 1] : a;
                for (int shift = 0; shift < 32; shift += 8)
                    *out++ = x.w0 * channel(a, shift) + x.w1 * channel(b, shift);
            }
        }
        return row.data();
    };

    // Then down the columns.
    QImage out(area.size(), format);
    for (int j = 0; j < out.height(); ++j) {
        const Tap& y = ys.taps[size_t(j)];
        const uint32_t* upper = along(y.first);
        const uint32_t* lower = y.w1 ? along(y.first + 1) : upper;
        auto* dst = reinterpret_cast<QRgb*>(out.scanLine(j));
        for (int i = 0; i < out.width(); ++i) {
            QRgb value = 0;
            for (int c = 0; c < 4; ++c) {
                const uint64_t sum = uint64_t(y.w0) * upper[c] + uint64_t(y.w1) * lower[c] + total / 2;
                value |= divide(sum) << (8 * c);
            }
            dst[i] = value;
            upper += 4;
            lower += 4;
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
