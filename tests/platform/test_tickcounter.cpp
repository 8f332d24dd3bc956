// The wait between animation frames against a counter driven by hand.
#include "support/FakeTicks.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

struct DelayCase {
    const char* name;
    uint32_t start;
    int32_t ms;
    uint32_t granularity;
    uint32_t lastReading; // what the counter shows when the wait has ended
};

class DelayTest : public testing::TestWithParam<DelayCase> {};

TEST_P(DelayTest, EndsAtTheFirstReadingPastItsEnd)
{
    const DelayCase& c = GetParam();
    FakeTicks ticks(c.start);
    ticks.granularity = c.granularity;
    Delay(c.ms, ticks);
    EXPECT_EQ(ticks.GetTickCount(), c.lastReading);
    // With a fine counter the wait sleeps exactly up to that reading, no more.
    if (c.granularity == 1)
        EXPECT_EQ(ticks.totalSlept(), uint32_t(c.lastReading - c.start));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DelayTest,
    testing::Values(
        DelayCase{"Normal", 1000, 50, 1, 1051},
        DelayCase{"Zero", 1000, 0, 1, 1001},
        // A counter in steps of 16: 1000 reads 992, the end is 1042, the first reading
        // past it is 1056.
        DelayCase{"CoarseCounter", 1000, 50, 16, 1056},
        // End 2^31 + 9 reads negative: every reading is past it.
        DelayCase{"EndPastSignedMaximum", 0x7FFFFFF0u, 25, 1, 0x7FFFFFF0u},
        DelayCase{"EndJustPastSignedMaximum", 0x7FFFFFFFu - 49, 50, 1, 0x7FFFFFFFu - 49},
        // Across 2^32 - 1 -> 0 both sides read as small signed numbers: the full wait.
        DelayCase{"AcrossTheWrap", 0xFFFFFFF0u, 50, 1, 0x23u},
        // An end of exactly 2^31 - 1 can't be passed by a signed reading; it ends by the
        // time spent instead of after weeks.
        DelayCase{"EndAtSignedMaximum", 0x7FFFFFFFu - 50, 50, 1, 0x80000000u}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SteadyTicks, DelaySleepsAboutItsTimeOnTheRealCounter)
{
    TSteadyTickSource ticks;
    const uint32_t before = ticks.GetTickCount();
    const auto wallBefore = std::chrono::steady_clock::now();
    Delay(20, ticks);
    const auto wall = std::chrono::steady_clock::now() - wallBefore;
    EXPECT_GT(ticks.GetTickCount() - before, 20u);
    EXPECT_GE(wall, std::chrono::milliseconds(20));
}

} // namespace
