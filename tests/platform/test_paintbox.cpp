// The paint box: blits write its surface and reach the window at once; its scaling and presses.
#include "platform/PaintBox.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Records the paint events it gets, and paints as usual.
class RecordingBox : public TPaintBox {
public:
    using TPaintBox::TPaintBox;
    // Rectangles in the widget's logical pixels, oldest first; a test clears the list to count
    // only what follows.
    std::vector<QRect> painted;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        painted.push_back(event->rect());
        TPaintBox::paintEvent(event);
    }
};

QImage checkerboard(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    // Neighbours always differ, so a picture shifted by one pixel cannot compare equal: (0,0) is
    // dark red, (1,0) and (0,1) are white.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, (x + y) % 2 ? 0xFFFFFFFFu : 0xFF800000u);
    return image;
}

TEST(PaintBox, StartsBlackAtItsLogicalSize)
{
    TPaintBox box(QSize(480, 400));
    EXPECT_EQ(box.size(), QSize(480, 400));
    EXPECT_EQ(box.surface().size(), QSize(480, 400));
    EXPECT_EQ(box.surface().format(), QImage::Format_RGB32);
    // The last pixel of the last row, so the whole surface is covered, not just its start.
    EXPECT_EQ(box.surface().pixel(479, 399), 0xFF000000u);
}

TEST(PaintBox, BlitPaintsTheTouchedRectangleAtOnceWithoutTheEventLoop)
{
    RecordingBox box(QSize(100, 80));
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    // Showing the window brings paint events of its own. They are drained here and cleared below,
    // so that the counts that follow belong to the blits alone.
    QApplication::processEvents();
    box.painted.clear();

    const QImage tile = checkerboard(10, 10);
    // Columns 95 to 104 are asked for and the surface ends at 99, which leaves a rectangle 5 wide.
    // No events are processed before the check, so the paint must happen inside the call.
    bitBlt(box, 95, 5, 10, 10, tile, 0, 0, SRCCOPY); // partly off the right edge
    ASSERT_EQ(box.painted.size(), 1u);
    EXPECT_EQ(box.painted[0], QRect(95, 5, 5, 10));
    // Clipping on the right must not shift the source: surface column 96 is tile column 1.
    EXPECT_EQ(box.surface().pixel(96, 5), tile.pixel(1, 0));

    bitBlt(box, 200, 5, 10, 10, tile, 0, 0, SRCCOPY); // nothing touched, nothing painted
    EXPECT_EQ(box.painted.size(), 1u);

    // What the window shows is the surface.
    EXPECT_EQ(box.grab().toImage().convertToFormat(QImage::Format_RGB32), box.surface());
}

TEST(PaintBox, BlitFromTheBoxReadsItsSurface)
{
    TPaintBox box(QSize(40, 40));
    const QImage tile = checkerboard(8, 8);
    bitBlt(box, 4, 4, 8, 8, tile, 0, 0, SRCCOPY);
    QImage out(8, 8, QImage::Format_RGB32);
    bitBlt(out, 0, 0, 8, 8, box, 4, 4, SRCCOPY);
    EXPECT_EQ(out, tile);
    // The box is source and target at once; the two squares, 4 to 11 and 20 to 27, do not overlap.
    bitBlt(box, 20, 20, 8, 8, box, 4, 4, SRCCOPY);
    EXPECT_EQ(box.surface().copy(20, 20, 8, 8), tile);
}

TEST(PaintBox, ScalesByWholeDevicePixelsWithoutSmoothing)
{
    TPaintBox box(QSize(20, 10));
    const QImage pattern = checkerboard(20, 10);
    bitBlt(box, 0, 0, 20, 10, pattern, 0, 0, SRCCOPY);
    // At ratio 2 these 40x20 device pixels are 20x10 logical ones, exactly the box.
    QImage device(40, 20, QImage::Format_RGB32);
    device.setDevicePixelRatio(2);
    // Green is not in the pattern, so a device pixel left undrawn fails the comparison.
    device.fill(Qt::green);
    box.render(&device);
    // Device columns 6 and 7 must both show picture column 3; any blending at the edges would give
    // a third colour.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(device.pixel(x, y), pattern.pixel(x / 2, y / 2)) << x << "," << y;
}

TEST(PaintBox, ReportsEveryButtonWithThePositionInGamePixels)
{
    TPaintBox box(QSize(480, 400));
    std::vector<std::pair<Qt::MouseButton, QPoint>> presses;
    box.onMouseDown = [&](Qt::MouseButton b, QPoint p) { presses.emplace_back(b, p); };
    QTest::mousePress(&box, Qt::LeftButton, {}, QPoint(20, 64));
    // Column 479 is the last of 480 and row 0 the first, so the edges are reported unshifted.
    QTest::mousePress(&box, Qt::RightButton, {}, QPoint(479, 0));
    ASSERT_EQ(presses.size(), 2u);
    EXPECT_EQ(presses[0], std::make_pair(Qt::LeftButton, QPoint(20, 64)));
    EXPECT_EQ(presses[1], std::make_pair(Qt::RightButton, QPoint(479, 0)));
}

} // namespace
