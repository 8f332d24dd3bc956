// The three cell animations frame by frame, their waits, and the shuffled dissolve order.
#include "ViewFixture.h"

#include "support/FakeTicks.h"
#include "view/CellAnimations.h"

#include <functional>
#include <set>
#include <utility>

namespace {

// FakeTicks takes the place of real waiting: it records each wait in sleeps and then runs onSleep,
// so a test can inspect the box while a frame is on show. Members are initialised in declaration
// order, so ticks and order must stand before animations, which is built from them.
class CellAnimations : public ViewTest {
protected:
    CellAnimations() : order(identityOrder()), animations(drawing, order, ticks) {}

    // The fixed seed gives the same shuffled order in each run.
    static TDissolveOrder identityOrder()
    {
        TSeededRandom random(2024);
        return BuildDissolveOrder(random);
    }

    // Shows code `from` at (c, r), then puts `to` on the board, as the move rules leave it.
    void prepare(int c, int r, int from, int to)
    {
        session.Board(c, r) = TCellCode(from);
        drawing.DrawCell(c, r);
        // The board changes without a redraw, so the box still shows `from` when the animation
        // starts.
        session.Board(c, r) = TCellCode(to);
    }

    // At every wait, the cell shows the new code where `covered` says so and the old picture
    // elsewhere.
    void checkEveryFrame(int c, int r, int to, const QImage& old,
                         std::function<bool(int frame, int u, int v)> covered)
    {
        // Captured by value because the hook runs after this function has returned. The wait is
        // already recorded when it runs, so the first frame is 0. A failed ASSERT leaves just the
        // lambda, and the animation goes on to its next frame.
        ticks.onSleep = [=, this] {
            const int frame = int(ticks.sleeps.size()) - 1;
            const QImage shown = shownCell(c, r);
            for (int v = 0; v < 40; ++v)
                for (int u = 0; u < 40; ++u) {
                    const QRgb want = covered(frame, u, v) ? expectedPixel(c, r, to, u, v)
                                                           : old.pixel(u, v);
                    ASSERT_EQ(shown.pixel(u, v), want)
                        << "frame " << frame << " at " << u << "," << v;
                }
        };
    }

    FakeTicks ticks;
    TDissolveOrder order;
    TCellAnimations animations;
};

// The upper end is excluded: from 18 with size 4 covers 18 to 21.
bool inRange(int a, int from, int size) { return a >= from && a < from + size; }

TEST_F(CellAnimations, PlacingGrowsFromTheCornersOverTheOldObject)
{
    prepare(3, 6, 2, 7);
    const QImage old = shownCell(3, 6);
    checkEveryFrame(3, 6, 7, old, [](int frame, int u, int v) {
        // Four corner squares of side s: frame 0 has f = 9, s = 2 and far = 38, so columns and
        // rows 0, 1, 38 and 39; in frame 9 both s and far are 20, and the squares fill the cell.
        const int f = 9 - frame, s = 20 - 2 * f, far = 20 + 2 * f;
        return (inRange(u, 0, s) || inRange(u, far, s)) && (inRange(v, 0, s) || inRange(v, far, s));
    });
    animations.AnimatePlace(3, 6);
    // The count matters as well as the length: an animation that did not wait would skip the frame
    // checks altogether.
    EXPECT_EQ(ticks.sleeps, std::vector<uint32_t>(10, 51));
    EXPECT_EQ(shownCell(3, 6), expectedCell(3, 6, 7));
}

TEST_F(CellAnimations, RevertingWidensACentredCrossOfThePlainObject)
{
    prepare(8, 1, 12, 6);
    const QImage old = shownCell(8, 1);
    checkEveryFrame(8, 1, 6, old, [](int frame, int u, int v) {
        // The arms are 4f wide around the middle: 18 to 21 in frame 0, and the full 0 to 39 in
        // frame 9.
        const int f = frame + 1;
        return inRange(u, 20 - 2 * f, 4 * f) || inRange(v, 20 - 2 * f, 4 * f);
    });
    animations.AnimateRevert(8, 1);
    EXPECT_EQ(ticks.sleeps, std::vector<uint32_t>(10, 51));
    EXPECT_EQ(shownCell(8, 1), expectedCell(8, 1, 6));
}

TEST_F(CellAnimations, DissolveRestoresEveryBlockOnceTwentyBetweenWaits)
{
    const int c = 5, r = 2, x = cellStart(c), y = cellStart(r);
    prepare(c, r, 4, 0);
    // A colour the background never has, so each restored block can be told apart.
    QImage marker(40, 40, QImage::Format_RGB32);
    marker.fill(0xFF123456u);
    bitBlt(box, x, y, 40, 40, marker, 0, 0, SRCCOPY);
    const QImage around = box.surface().copy();

    std::set<std::pair<int, int>> restored;
    ticks.onSleep = [&] {
        const int wave = int(ticks.sleeps.size()) - 1;
        std::set<std::pair<int, int>> now;
        for (int by = 0; by < 20; ++by)
            for (int bx = 0; bx < 20; ++bx) {
                int same = 0;
                for (int i = 0; i < 4; ++i) {
                    const int px = x + 2 * bx + i % 2, py = y + 2 * by + i / 2;
                    same += box.surface().pixel(px, py) == pics.back.pixel(px, py);
                }
                ASSERT_TRUE(same == 0 || same == 4) << "block " << bx << "," << by;
                if (same == 4)
                    now.insert({bx, by});
            }
        std::set<std::pair<int, int>> wanted = restored;
        // A wave takes the next 20 entries of the order, so wave 3 adds the blocks at entries 60
        // to 79.
        for (int j = 0; j < 20; ++j)
            wanted.insert({order.Columns[20 * wave + j], order.Rows[20 * wave + j]});
        ASSERT_EQ(now, wanted) << "wave " << wave;
        // A set swallows duplicates, so a block repeated in the order would show up here as fewer
        // than 20 new ones.
        ASSERT_EQ(now.size(), restored.size() + 20);
        restored = now;
    };
    animations.AnimateDissolve(c, r);
    EXPECT_EQ(ticks.sleeps, std::vector<uint32_t>(20, 11));
    EXPECT_EQ(restored.size(), 400u);
    EXPECT_EQ(shownCell(c, r), expectedCell(c, r, 0));
    // Outside the cell nothing was touched.
    QImage outside = box.surface().copy();
    QImage outsideBefore = around;
    for (QImage* image : {&outside, &outsideBefore})
        for (int v = 0; v < 40; ++v)
            for (int u = 0; u < 40; ++u)
                image->setPixel(x + u, y + v, 0);
    EXPECT_EQ(outside, outsideBefore);
}

TEST_F(CellAnimations, NothingIsDrawnNorAwaitedWithoutCellBuffer)
{
    // This has to come before the buffer is freed, as DrawCell paints nothing without one.
    prepare(1, 1, 1, 7);
    const QImage before = box.surface().copy();
    drawing.freeCellBuffer();
    animations.AnimatePlace(1, 1);
    animations.AnimateDissolve(1, 1);
    animations.AnimateRevert(1, 1);
    EXPECT_EQ(box.surface(), before);
    EXPECT_TRUE(ticks.sleeps.empty());
}

// Plays back a fixed list of draws, then keeps drawing `rest`.
class ScriptedRandom final : public TRandomSource {
public:
    ScriptedRandom(std::vector<int> script, int rest) : m_script(std::move(script)), m_rest(rest) {}
    int calls = 0;
    std::set<int> ranges;
    int Random(int n) override
    {
        ranges.insert(n);
        // Counted past the end of the script too, so calls gives the total number of draws.
        const int i = calls++;
        return i < int(m_script.size()) ? m_script[i] : m_rest;
    }

private:
    std::vector<int> m_script;
    int m_rest;
};

TEST(DissolveOrder, StartsInRowOrderAndSwapsPairsOfDraws)
{
    ScriptedRandom random({0, 399, 21, 22}, 7); // then always 7 and 7: swaps that change nothing
    const TDissolveOrder order = BuildDissolveOrder(random);
    // Two draws for each of 5001 swaps.
    EXPECT_EQ(random.calls, 2 * 5001);
    EXPECT_EQ(random.ranges, std::set<int>{400});
    for (int i = 0; i < 400; ++i) {
        // The scripted swaps exchange entries 0 and 399, then 21 and 22, hence 399 - i and 43 - i.
        // Entry 21 ends up holding block 22, which is column 2, row 1.
        int from = i;
        if (i == 0 || i == 399)
            from = 399 - i;
        else if (i == 21 || i == 22)
            from = 43 - i;
        EXPECT_EQ(order.Columns[i], from % 20) << i;
        EXPECT_EQ(order.Rows[i], from / 20) << i;
    }
}

TEST(DissolveOrder, IsAPermutationOfTheBlocksThatDependsOnTheSeed)
{
    TSeededRandom first(1), second(2);
    const TDissolveOrder a = BuildDissolveOrder(first), b = BuildDissolveOrder(second);
    std::set<std::pair<int, int>> blocks;
    for (int i = 0; i < 400; ++i) {
        ASSERT_TRUE(a.Columns[i] >= 0 && a.Columns[i] < 20 && a.Rows[i] >= 0 && a.Rows[i] < 20);
        blocks.insert({a.Columns[i], a.Rows[i]});
    }
    // With both numbers in 0 to 19, 400 different pairs leave no block of the 20 x 20 grid out.
    EXPECT_EQ(blocks.size(), 400u);
    EXPECT_NE(a.Columns, b.Columns);
}

} // namespace
