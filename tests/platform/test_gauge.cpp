// The time bar's rules: ignored progress values, the maximum, and the width of the red part.
#include "platform/Gauge.h"

#include <gtest/gtest.h>

namespace {

TEST(Gauge, IgnoresProgressOutsideItsRangeAndKeepsItWhenTheMaximumChanges)
{
    TGauge gauge;
    gauge.setMaxValue(200);
    gauge.setProgress(150);
    EXPECT_EQ(gauge.progress(), 150);
    // Both values are dropped, not clamped: clamping would leave 200 and then 0 instead of 150.
    gauge.setProgress(201);
    gauge.setProgress(-1);
    EXPECT_EQ(gauge.progress(), 150);
    // Both ends of the range are valid values.
    gauge.setProgress(200);
    EXPECT_EQ(gauge.progress(), 200);
    gauge.setProgress(0);
    EXPECT_EQ(gauge.progress(), 0);

    gauge.setProgress(120);
    // A lower maximum doesn't touch the stored progress, so 120 stays although it is above 50. The
    // next setProgress is judged by the new maximum.
    gauge.setMaxValue(50);
    EXPECT_EQ(gauge.progress(), 120);
    EXPECT_EQ(gauge.minValue(), 0);
    gauge.setProgress(30);
    EXPECT_EQ(gauge.progress(), 30);
}

TEST(Gauge, BarCoversTheWholePercentOfTheInnerWidth)
{
    struct BarCase {
        int width, max, progress, percent, bar;
    };
    // The inner width is the width less one border pixel on each side. For 2 of 3 in a width of
    // 202 the percent is 66 and the bar 132; dividing once at the end would give 133. In the last
    // case progress times 100 is 3276600, more than 16 bits hold.
    const BarCase cases[] = {
        {102, 300, 150, 50, 50},
        {102, 3, 1, 33, 33},       // percent rounds down first
        {202, 3, 2, 66, 132},      // then the pixels: 200 * 66 div 100
        {102, 100, 100, 100, 100},
        {102, 0, 0, 0, 0},         // no maximum: no bar
        {52, 32767, 32766, 99, 49},
    };
    for (const BarCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.max << " " << c.progress);
        TGauge gauge;
        gauge.resize(c.width, 12);
        gauge.setMaxValue(c.max);
        gauge.setProgress(c.progress);
        EXPECT_EQ(gauge.percentDone(), c.percent);
        // An empty bar must be the null QRect; a rectangle at (1,1) with width 0 would not compare
        // equal.
        EXPECT_EQ(gauge.barRect(), c.bar ? QRect(1, 1, c.bar, 10) : QRect());
    }
}

TEST(Gauge, ProgressAboveALoweredMaximumFillsNoMoreThanTheBar)
{
    TGauge gauge;
    gauge.resize(102, 12);
    gauge.setMaxValue(100);
    gauge.setProgress(100);
    // Progress 100 of 10 would be 1000 percent, so the percent has to stop at 100 to keep the bar
    // inside the border.
    gauge.setMaxValue(10);
    EXPECT_EQ(gauge.percentDone(), 100);
    EXPECT_EQ(gauge.barRect().width(), 100);
}

TEST(Gauge, PaintsARedBarOnBlackInsideAOneLineBorder)
{
    TGauge gauge;
    gauge.resize(102, 12);
    gauge.setMaxValue(4);
    gauge.setProgress(1);
    // grab() paints the widget without showing it. One of four is 25 percent, so red covers x 1 to
    // 25 and rows 1 to 10.
    const QImage image = gauge.grab().toImage();
    EXPECT_EQ(image.pixelColor(0, 5), QColor(Qt::black));   // border
    EXPECT_EQ(image.pixelColor(1, 5), QColor(255, 0, 0));   // bar starts inside it
    EXPECT_EQ(image.pixelColor(25, 10), QColor(255, 0, 0)); // 25 % of 100 pixels
    EXPECT_EQ(image.pixelColor(26, 5), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(100, 5), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(25, 11), QColor(Qt::black)); // bottom border
}

} // namespace
