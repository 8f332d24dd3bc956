// Per-pixel copy, AND and OR of RGB32 rectangles, clipped to both images.
#include "platform/BitBlt.h"

#include <algorithm>
#include <cstdint>

QRect bitBltTarget(const QSize& dst, int x, int y, int w, int h, const QSize& src, int sx, int sy)
{
    if (w <= 0 || h <= 0)
        return {};
    // Work in 64 bits: callers may pass far-off coordinates, and the sums must not overflow.
    int64_t x0 = x, y0 = y, x1 = int64_t(x) + w, y1 = int64_t(y) + h;
    const int64_t dx = int64_t(sx) - x, dy = int64_t(sy) - y;
    x0 = std::max<int64_t>({x0, 0, -dx});
    y0 = std::max<int64_t>({y0, 0, -dy});
    x1 = std::min<int64_t>({x1, dst.width(), src.width() - dx});
    y1 = std::min<int64_t>({y1, dst.height(), src.height() - dy});
    if (x0 >= x1 || y0 >= y1)
        return {};
    return QRect(int(x0), int(y0), int(x1 - x0), int(y1 - y0));
}

void bitBlt(QImage& dst, int x, int y, int w, int h, const QImage& src, int sx, int sy,
            TRasterOp op)
{
    if (dst.isNull() || src.isNull())
        return;
    if (dst.format() != QImage::Format_RGB32)
        dst = dst.convertToFormat(QImage::Format_RGB32);
    const QRect t = bitBltTarget(dst.size(), x, y, w, h, src.size(), sx, sy);
    if (t.isEmpty())
        return;
    const int ox = sx - x, oy = sy - y;
    // A copy of the source keeps a blit within one image (src aliasing dst) exact, and
    // converts a source in another format.
    QImage own;
    const QImage* from = &src;
    if (src.format() != QImage::Format_RGB32 || src.cacheKey() == dst.cacheKey()) {
        own = src.copy(t.translated(ox, oy)).convertToFormat(QImage::Format_RGB32);
        from = &own;
    }
    const int fx = from == &own ? 0 : t.x() + ox;
    const int fy = from == &own ? 0 : t.y() + oy;
    for (int row = 0; row < t.height(); ++row) {
        auto* d = reinterpret_cast<uint32_t*>(dst.scanLine(t.y() + row)) + t.x();
        const auto* s = reinterpret_cast<const uint32_t*>(from->constScanLine(fy + row)) + fx;
        switch (op) {
        case SRCCOPY:
            std::copy(s, s + t.width(), d);
            break;
        case SRCAND:
            for (int i = 0; i < t.width(); ++i)
                d[i] &= s[i];
            break;
        case SRCPAINT:
            for (int i = 0; i < t.width(); ++i)
                d[i] |= s[i];
            break;
        }
    }
}
