// Copy, AND and OR of pixel values, and the clipping of blits at the images' edges.
#include "platform/BitBlt.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// The seed fixes the mt19937 sequence, so every run sees the same pixels and a failure can be
// repeated. Alpha is set to FF because an RGB32 image reads back as opaque; without it the
// comparisons would differ in the top byte.
QImage randomImage(int w, int h, uint32_t seed)
{
    QImage image(w, h, QImage::Format_RGB32);
    std::mt19937 gen(seed);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, 0xFF000000u | (gen() & 0xFFFFFFu));
    return image;
}

// The expected result of one operation, worked out per pixel apart from bitBlt: d is the
// destination's old value, s the source's.
struct OpCase {
    TRasterOp op;
    uint32_t (*combine)(uint32_t d, uint32_t s);
};

TEST(BitBlt, CombinesEveryPixelByItsOperation)
{
    const OpCase cases[] = {
        {SRCCOPY, [](uint32_t, uint32_t s) { return s; }},
        {SRCAND, [](uint32_t d, uint32_t s) { return d & s; }},
        {SRCPAINT, [](uint32_t d, uint32_t s) { return d | s; }},
    };
    const QImage src = randomImage(30, 20, 1);
    const QImage before = randomImage(50, 40, 2);
    for (const OpCase& c : cases) {
        SCOPED_TRACE(int(c.op));
        QImage dst = before.copy();
        bitBlt(dst, 7, 9, 12, 8, src, 3, 5, c.op);
        for (int y = 0; y < dst.height(); ++y)
            for (int x = 0; x < dst.width(); ++x) {
                // The 12x8 block at (7,9) covers x 7 to 18 and y 9 to 16. Its last pixel (18,16)
                // reads source (14,12), inside the 30x20 source, so nothing is clipped here.
                // Pixels outside the block must keep their old value.
                const bool inside = x >= 7 && x < 19 && y >= 9 && y < 17;
                const uint32_t expected =
                    inside ? c.combine(before.pixel(x, y), src.pixel(x - 7 + 3, y - 9 + 5))
                           : before.pixel(x, y);
                ASSERT_EQ(dst.pixel(x, y), expected) << x << "," << y;
            }
    }
}

TEST(BitBlt, ClipsToBothImagesShiftingSourceAndDestinationTogether)
{
    const QImage src = randomImage(10, 10, 3);
    struct ClipCase {
        int x, y, w, h, sx, sy;
    };
    // In the third case source x is x - 4 and source y is y + 6, so only x 4 to 9 and y 0 to 3 are
    // drawn.
    const ClipCase cases[] = {
        {-3, -2, 8, 8, 0, 0},   // off the destination's top-left
        {36, 35, 10, 10, 0, 0}, // off its bottom-right
        {0, 0, 10, 10, -4, 6},  // off the source
        {5, 5, 10, 10, 8, 8},   // both
        {100, 0, 5, 5, 0, 0},   // nowhere
        {2, 2, 0, 5, 0, 0},     // no width
        {2, 2, -5, 5, 0, 0},    // negative width
        {2, 2, 4, 4, 2000000000, -2000000000},
    };
    for (const ClipCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << c.w << "x" << c.h);
        QImage dst(40, 40, QImage::Format_RGB32);
        dst.fill(0xFF00FF00u);
        bitBlt(dst, c.x, c.y, c.w, c.h, src, c.sx, c.sy, SRCCOPY);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) {
                // The source position of a destination pixel stays the same however the block is
                // clipped: cutting three columns at the left must also skip three source columns.
                // Even for the last case both sums fit an int.
                const int u = x - c.x + c.sx, v = y - c.y + c.sy;
                const bool inside = x >= c.x && x < c.x + c.w && y >= c.y && y < c.y + c.h &&
                                    src.rect().contains(u, v);
                ASSERT_EQ(dst.pixel(x, y), inside ? src.pixel(u, v) : 0xFF00FF00u)
                    << x << "," << y;
            }
    }
}

TEST(BitBlt, OverlappingBlitWithinOneImageReadsTheOriginalPixels)
{
    QImage image = randomImage(20, 20, 4);
    const QImage before = image.copy();
    // Each pixel comes from two up and two left in the same image. A plain forward copy would
    // fail: (4,4) reads (2,2), which has by then been overwritten with (0,0).
    bitBlt(image, 2, 2, 10, 10, image, 0, 0, SRCCOPY);
    for (int y = 2; y < 12; ++y)
        for (int x = 2; x < 12; ++x)
            ASSERT_EQ(image.pixel(x, y), before.pixel(x - 2, y - 2));
}

TEST(BitBlt, SourceInAnotherFormatIsCombinedByItsColours)
{
    QImage indexed(4, 4, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(192, 192, 192)});
    indexed.fill(2);
    QImage dst(4, 4, QImage::Format_RGB32);
    dst.fill(0xFF8080FFu);
    // The fill value 2 is an index into the colour table, here C0C0C0. The AND must use that
    // colour and not the index, which gives FF8080C0.
    bitBlt(dst, 0, 0, 4, 4, indexed, 0, 0, SRCAND);
    EXPECT_EQ(dst.pixel(1, 1), 0xFF8080FFu & 0xFFC0C0C0u);
}

} // namespace
