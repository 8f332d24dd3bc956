// The about box's system figures read from this machine.
#include "platform/SystemFigures.h"

#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <sys/statvfs.h>

#include <cstdlib>
#include <fstream>

namespace {

TEST(SystemFigures, AreSharesAndAByteCountOfThisMachine)
{
    const TSystemFigures f = readSystemFigures();
    for (int percent : {f.sysPercent, f.gdiPercent, f.userPercent}) {
        EXPECT_GE(percent, 0);
        EXPECT_LE(percent, 100);
    }
    // A running Linux always has some memory and file handles left.
    EXPECT_GT(f.sysPercent, 0);
    // The disk share in gdiPercent gets only the range check, since a full disk rightly gives 0.
    EXPECT_GT(f.userPercent, 0);
    EXPECT_GT(f.freeBytes, 0u);
}

TEST(SystemFigures, FreeHandlesAreAShareOfTheSystemLimitHoweverLargeItIs)
{
    std::ifstream in("/proc/sys/fs/file-nr");
    // With a limit near 2^63, the product with 100 would overflow 64 bits; floating point holds
    // it.
    long double allocated = 0, unused = 0, maximum = 0;
    ASSERT_TRUE(in >> allocated >> unused >> maximum);
    // Allocated but unused handles count as free: 5000 allocated, 1000 unused and a limit of
    // 100000 give 96.
    const long double expected = (maximum - (allocated - unused)) * 100 / maximum;
    EXPECT_NEAR(readSystemFigures().userPercent, double(expected), 1.0);
}

TEST(SystemFigures, PercentagesAreExactForEvery64BitFigure)
{
    constexpr std::uint64_t Max = ~std::uint64_t(0);
    constexpr std::uint64_t HandleLimit = Max >> 1;  // 2^63 - 1, Linux's default file-max
    // The share is rounded down, stops at 100 and is 0 for a whole of 0. Max / 100 times 100 falls
    // 15 short of Max and gives 0; one more gives 1.
    const struct {
        std::uint64_t part, whole;
        int percent;
    } cases[] = {
        {0, 0, 0},           {5, 0, 0},
        {0, 7, 0},           {1, 3, 33},
        {2, 3, 66},          {3, 3, 100},
        {4, 3, 100},         {Max, Max, 100},
        {Max - 1, Max, 99},  {Max / 2, Max, 49},
        {Max / 100, Max, 0}, {Max / 100 + 1, Max, 1},
        {HandleLimit - 1000, HandleLimit, 99}, {HandleLimit / 4, HandleLimit, 24},
    };
    for (const auto& c : cases)
        EXPECT_EQ(percentOf(c.part, c.whole), c.percent) << c.part << " of " << c.whole;
}

TEST(SystemFigures, FreeDiskComesFromTheSettingsFolderEvenBeforeItExists)
{
    ScopedConfigHome home;
    // This folder does not exist, so the figure has to come from the file system of a parent that
    // does.
    setenv("XDG_CONFIG_HOME", (home.folder().path() + "/not/yet").c_str(), 1);
    struct statvfs fs {};
    ASSERT_EQ(statvfs(home.folder().path().c_str(), &fs), 0);
    // f_bavail counts the blocks open to ordinary users, without those reserved for root.
    const int expected = int(std::uint64_t(fs.f_bavail) * 100 / std::uint64_t(fs.f_blocks));
    // The disk may change a little between the two looks.
    EXPECT_NEAR(readSystemFigures().gdiPercent, expected, 1);
}

} // namespace
