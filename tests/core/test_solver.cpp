// Solver: best lines checked against a plain search of every move on small boards, and
// lines on larger boards played through the real game.
#include "CoreFixture.h"
#include "EveryMove.h"
#include "core/Solver.h"

#include <algorithm>
#include <functional>
#include <random>

namespace {

int objectsOn(const TBoard& b)
{
    return int(std::count_if(b.Cells.begin(), b.Cells.end(), [](TCellCode code) { return code != 0; }));
}

TSolveInput freshGame(const TBoard& board, bool timed = true)
{
    TSolveInput in;
    in.Board = board;
    in.TimeStart = ClockStartValue(board);
    in.TimeLeft = in.TimeStart;
    in.TimedMode = timed;
    return in;
}

// Every cell choice of up to maxObjects in the patch, with every kind assignment up to
// relabelling the pairs (the solver treats relabelled boards alike, and the plain search
// above does not know about it, so one of each kind class is enough).
void forEachBoard(int cols, int rows, int maxObjects, const std::function<void(const TBoard&)>& visit)
{
    const int cells = cols * rows;
    std::vector<int> chosen;
    TBoard board;
    std::function<void(size_t, int)> assign = [&](size_t i, int pairs) {
        if (i == chosen.size()) {
            visit(board);
            return;
        }
        const int c = 3 + chosen[i] / rows;
        const int r = 3 + chosen[i] % rows;
        for (int kind = 1; kind <= 2 * pairs + (pairs < 3 ? 1 : 0); ++kind) {
            board(c, r) = TCellCode(kind);
            assign(i + 1, std::max(pairs, (kind + 1) / 2));
        }
        board(c, r) = 0;
    };
    for (uint32_t subset = 1; subset < (1u << cells); ++subset) {
        if (std::popcount(subset) > maxObjects)
            continue;
        chosen.clear();
        for (int b = 0; b < cells; ++b)
            if (subset >> b & 1)
                chosen.push_back(b);
        assign(0, 0);
    }
}

// Compares one board with the plain search, in timed mode at the full clock, at exactly the
// clock the best line needs, one point less, and untimed.
void expectSameAsEveryMove(const TBoard& board, int cols, int rows, int& solvable)
{
    const int cheapest = cheapestByEveryMove(board, 3, 3, cols, rows);
    TSolveInput in = freshGame(board);
    const TSolution full = Solve(in);
    if (cheapest == Unreachable) {
        ASSERT_EQ(full.Status, TSolveStatus::Unsolvable);
        in.TimedMode = false;
        ASSERT_EQ(Solve(in).Status, TSolveStatus::Unsolvable);
        return;
    }
    ++solvable;
    ASSERT_EQ(full.Status, cheapest <= in.TimeLeft ? TSolveStatus::Proven : TSolveStatus::Unsolvable);
    if (full.Status == TSolveStatus::Proven)
        ASSERT_EQ(full.Cost, cheapest);

    in.TimeLeft = int16_t(cheapest);
    const TSolution tight = Solve(in);
    ASSERT_EQ(tight.Status, TSolveStatus::Proven);
    ASSERT_EQ(tight.Cost, cheapest);
    ASSERT_EQ(tight.TimeLeftAfter, 0);
    in.TimeLeft = int16_t(cheapest - 1);
    ASSERT_EQ(Solve(in).Status, TSolveStatus::Unsolvable);

    in.TimedMode = false;
    const TSolution untimed = Solve(in);
    ASSERT_EQ(untimed.Status, TSolveStatus::Proven);
    ASSERT_EQ(untimed.Cost, 0);
    ASSERT_EQ(3 * untimed.Placings + objectsOn(board), cheapest);
}

TEST(Solver, AgreesWithEveryMoveOnEveryBoardOfUpToFourObjectsInThreeByThree)
{
    int boards = 0, solvable = 0;
    forEachBoard(3, 3, 4, [&](const TBoard& b) {
        ++boards;
        expectSameAsEveryMove(b, 3, 3, solvable);
        if (testing::Test::HasFatalFailure())
            FAIL() << "board " << boards;
    });
    EXPECT_EQ(boards, 7089);
    // At the full clock, every board this small has a line.
    EXPECT_EQ(solvable, boards);
}

// Five and six objects: the full sets (141,000 boards in 3x3, 11 million in 4x4) take the
// plain search minutes, so a fixed sample of each patch.
TEST(Solver, AgreesWithEveryMoveOnSampledBoardsOfFiveAndSixObjectsUpToFourByFour)
{
    struct Patch {
        int cols, rows;
    };
    std::mt19937 rng(17);
    for (const Patch patch : {Patch{3, 3}, Patch{3, 4}, Patch{4, 4}}) {
        int solvable = 0;
        for (int sample = 0; sample < 400 && !testing::Test::HasFatalFailure(); ++sample) {
            std::vector<int> cells(size_t(patch.cols * patch.rows));
            for (size_t i = 0; i < cells.size(); ++i)
                cells[i] = int(i);
            std::shuffle(cells.begin(), cells.end(), rng);
            TBoard board;
            for (int i = 0; i < 5 + sample % 2; ++i)
                board(3 + cells[size_t(i)] / patch.rows, 3 + cells[size_t(i)] % patch.rows) = TCellCode(1 + rng() % 6);
            expectSameAsEveryMove(board, patch.cols, patch.rows, solvable);
        }
        EXPECT_EQ(solvable, 400) << patch.cols << "x" << patch.rows;
    }
}

// Dense patches, where the objects placed in a round stand side by side: the bound at the
// start never passes the cheapest line, and the solver finds that line.
TEST(Solver, BoundNeverPassesTheCheapestLineOnDensePatches)
{
    struct Patch {
        int cols, rows, objects, samples;
    };
    std::mt19937 rng(23);
    int tight = 0;
    for (const Patch patch : {Patch{3, 3, 7, 30}, Patch{2, 4, 7, 30}, Patch{3, 3, 8, 12}}) {
        for (int sample = 0; sample < patch.samples && !testing::Test::HasFatalFailure(); ++sample) {
            std::vector<int> cells(size_t(patch.cols * patch.rows));
            for (size_t i = 0; i < cells.size(); ++i)
                cells[i] = int(i);
            std::shuffle(cells.begin(), cells.end(), rng);
            TBoard board;
            for (int i = 0; i < patch.objects; ++i)
                board(3 + cells[size_t(i)] / patch.rows, 3 + cells[size_t(i)] % patch.rows) = TCellCode(1 + rng() % 6);
            const int cheapest = cheapestByEveryMove(board, 3, 3, patch.cols, patch.rows);
            const TSolveInput in = freshGame(board, false);
            TSolveLimits first;
            first.MaxNodes = 1;
            const TSolution root = Solve(in, first);
            const TSolution best = Solve(in);
            SCOPED_TRACE(testing::Message() << patch.cols << "x" << patch.rows << " sample " << sample);
            if (cheapest == Unreachable) {
                EXPECT_EQ(best.Status, TSolveStatus::Unsolvable);
                continue;
            }
            const int placings = (cheapest - objectsOn(board)) / 3;
            ASSERT_LE(root.LowerBound, placings);
            ASSERT_LE(PlacingsAtLeast(board), placings);
            ASSERT_EQ(best.Status, TSolveStatus::Proven);
            ASSERT_EQ(best.Placings, placings);
            tight += root.LowerBound == placings && placings > 1;
        }
    }
    EXPECT_GT(tight, 10);
}

// Mid-game positions where the next round's placings follow from this round's: three plain
// 1s beside a placed 2 must all be placed, and three that touch cannot take three pairs;
// a 1 that the one smallest cover of its touching 2s holds stands beside placed 3 and 5, so
// it takes a kind whose complement stands beside it. The bound at the start says so, and
// it is the cheapest line.
TEST(Solver, BoundForeseesTheNextRoundFromThePlacingsOfThisOne)
{
    struct Case {
        const char* name;
        const char* rows[3]; // columns 2..4, rows 2..4
        int placings;
    };
    const Case cases[] = {
        {"three forced side by side", {"...", ".11", ".1b"}, 4},
        {"a cover's one object beside two pairs", {"ce.", ".12", ".2."}, 2},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        TBoard board;
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) {
                const char ch = tc.rows[r][c];
                board(2 + c, 2 + r) = ch == '.' ? 0 : ch <= '6' ? TCellCode(ch - '0') : TCellCode(ch - 'a' + 1 + PlacedOffset);
            }
        const int cheapest = cheapestByEveryMove(board, 2, 2, 3, 3);
        ASSERT_NE(cheapest, Unreachable);
        const int placedNow = int(std::count_if(board.Cells.begin(), board.Cells.end(), [](TCellCode x) { return IsPlaced(x); }));
        ASSERT_EQ((cheapest - objectsOn(board) - 2 * placedNow) / 3, tc.placings);
        TSolveInput in = freshGame(board, false);
        TSolveLimits first;
        first.MaxNodes = 1;
        EXPECT_EQ(Solve(in, first).LowerBound, tc.placings);
        const TSolution best = Solve(in);
        EXPECT_EQ(best.Status, TSolveStatus::Proven);
        EXPECT_EQ(best.Placings, tc.placings);
    }
}

// Plays a line through the real game: every move legal, the board empty at the end, the
// clock and the score as the solver said.
void expectLinePlays(const TSolveInput& in, const TSolution& line)
{
    RecordingView view;
    RecordingRandom random;
    TLevelCollection levels;
    TGame game(view, view, random, levels);
    TGameSession& session = GameTestAccess::session(game);
    session.Board = in.Board;
    session.TimeLeft = in.TimeLeft;
    session.TimeStart = in.TimeStart;
    session.TimedMode = in.TimedMode;
    for (const TSolverMove& m : line.Moves) {
        ASSERT_EQ(session.State, gsPlaying);
        game.SelectKind(m.Kind);
        game.MakeMove(m.c, m.r);
    }
    EXPECT_EQ(view.count("PlayCue(WrongMove)"), 0) << "a wrong move";
    EXPECT_TRUE(game.BoardEmpty());
    EXPECT_EQ(session.State, gsSolved);
    EXPECT_EQ(session.TimeLeft, line.TimeLeftAfter);
    EXPECT_EQ(view.lastScore(), line.Score);
    EXPECT_EQ(int(line.Moves.size()), objectsOn(in.Board) + line.Placings);
}

TEST(Solver, LinesOnRandomLargerBoardsPlayThroughTheGame)
{
    const uint32_t seed = 4711;
    std::mt19937 rng(seed);
    int proven = 0;
    for (int draw = 0; draw < 120; ++draw) {
        TBoard board;
        const int objects = 8 + draw % 50;
        for (int placed = 0; placed < objects;) {
            const int c = 1 + int(rng() % 8), r = 1 + int(rng() % 8);
            if (board(c, r) == 0) {
                board(c, r) = TCellCode(1 + rng() % 6);
                ++placed;
            }
        }
        TSolveInput in = freshGame(board, draw % 3 != 0);
        in.SelectedKind = TObjectKind(1 + draw % 6);
        TSolveLimits limits;
        limits.MaxNodes = 3000; // a step budget: the same result on every machine
        const TSolution line = Solve(in, limits);
        SCOPED_TRACE("seed " + std::to_string(seed) + ", draw " + std::to_string(draw));
        ASSERT_NE(line.Status, TSolveStatus::Unsolvable);
        if (line.Status == TSolveStatus::NotFound)
            continue;
        proven += line.Status == TSolveStatus::Proven;
        EXPECT_GE(line.Placings, line.LowerBound);
        expectLinePlays(in, line);
    }
    EXPECT_GT(proven, 20);
}

TEST(Solver, ALineMaySpendTheClockToZeroWithItsLastMove)
{
    // A 1 beside a 2: place one, dissolve the other, and the placed one after its revert.
    TBoard board;
    board(4, 4) = 1;
    board(5, 4) = 2;
    TSolveInput in = freshGame(board);
    const TSolution full = Solve(in);
    ASSERT_EQ(full.Status, TSolveStatus::Proven);
    EXPECT_EQ(full.Cost, 5);
    EXPECT_EQ(full.Score, (8 - 5) * 10 + 8);

    in.TimeLeft = 5; // lost at the last dissolve and solved in the same move
    const TSolution tight = Solve(in);
    ASSERT_EQ(tight.Status, TSolveStatus::Proven);
    EXPECT_EQ(tight.Score, 8);
    expectLinePlays(in, tight);

    in.TimeLeft = 4;
    EXPECT_EQ(Solve(in).Status, TSolveStatus::Unsolvable);
    in.TimedMode = false; // no clock runs: the same line, the clock untouched
    const TSolution untimed = Solve(in);
    ASSERT_EQ(untimed.Status, TSolveStatus::Proven);
    EXPECT_EQ(untimed.Moves, full.Moves);
    EXPECT_EQ(untimed.Score, 4 * 10 + 8);
    expectLinePlays(in, untimed);
}

TEST(Solver, PlacedObjectsOnTheBoardAreTurnedBackAndPaidFor)
{
    // Mid-game: a placed 3 keeps the plain 4 beside it from dissolving in this round.
    TBoard board;
    board(1, 1) = 3 + PlacedOffset;
    board(2, 1) = 4;
    TSolveInput in = freshGame(board);
    in.TimeLeft = 20;
    const TSolution line = Solve(in);
    ASSERT_EQ(line.Status, TSolveStatus::Proven);
    EXPECT_EQ(line.Placings, 1);
    EXPECT_EQ(line.Cost, 2 + 2 + 3);
    expectLinePlays(in, line);
}

TSolveInput fromRows(const char* const (&rows)[8])
{
    TBoard board;
    for (int r = 1; r <= 8; ++r)
        for (int c = 1; c <= 8; ++c) {
            const char ch = rows[r - 1][c - 1];
            board(c, r) = ch == '.' ? 0 : ch <= '6' ? TCellCode(ch - '0') : TCellCode(ch - 'a' + 1 + PlacedOffset);
        }
    return freshGame(board);
}

// Boards whose smallest covers of this round each take their pairs in an order that cannot be
// played: an object left plain is dissolved only after its plain complements beside it are
// placed, and before any object beside it takes its pair. The bound at the start sees it and
// is the cheapest line; without the order it would be one placing lower. The cheapest lines
// were found by cheapestByEveryMove once (over two minutes, too long to run each time).
TEST(Solver, BoundSeesTheOrderARoundMustKeep)
{
    struct Case {
        const char* rows[8];
        int placings;
    };
    const Case cases[] = {
        {{"........", "........", "..562...", "..2144..", "..13....", "..24.3..", "........", "........"}, 5},
        {{"........", "........", "..455...", "..546...", "..363...", "...15...", "...1....", "........"}, 4},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.rows[2]);
        const TSolveInput in = fromRows(tc.rows);
        EXPECT_EQ(PlacingsAtLeast(in.Board), tc.placings);
        const TSolution line = Solve(in);
        ASSERT_EQ(line.Status, TSolveStatus::Proven);
        EXPECT_EQ(line.Placings, tc.placings);
        expectLinePlays(in, line);
    }
}

TEST(Solver, ARoundThatCanNeverEndHasNoLine)
{
    // The plain 1 cannot dissolve beside the placed 2, and placed 3, 4, 5 and 6 block every
    // kind it could take, so no placed object ever turns back, however long the clock.
    TSolveInput stuck = fromRows({"bcd.....", "e1f.....", "........", "........", "........", "........",
                                  "........", "......12"});
    stuck.TimeLeft = 500;
    EXPECT_EQ(Solve(stuck).Status, TSolveStatus::Unsolvable);
    stuck.TimedMode = false;
    EXPECT_EQ(Solve(stuck).Status, TSolveStatus::Unsolvable);
}

TEST(Solver, FindsALineOnABoardWhereTheSearchUsedToGoAstray)
{
    // A draw of a 60-object level that once gave no line in a second: the search dug into
    // rounds that could never end. Now it is proven within a step budget.
    const TSolveInput in = fromRows({".332335.", "63464155", "55216516", "46134542", "62441634", "42144215",
                                     "64213525", ".635222."});
    TSolveLimits limits;
    limits.MaxNodes = 100000;
    const TSolution line = Solve(in, limits);
    ASSERT_EQ(line.Status, TSolveStatus::Proven);
    EXPECT_GE(line.Placings, line.LowerBound);
    expectLinePlays(in, line);
}

// Boards whose proof once took longer than the hint's second, or went wrong, with the clock
// as the game had it (0: a fresh game's); each line is proven best and plays through the game.
TEST(Solver, ProvesTheBestLineOfBoardsThatOnceTookTheSearchLong)
{
    struct Case {
        const char* name;
        const char* rows[8];
        TObjectKind kind;
        int16_t timeLeft, timeStart;
        int cost;
    };
    const Case cases[] = {
        {"a draw of level 48",
         {"...64...", "...66...", "...15...", "32226525", "51265516", "...32...", "...61...", "...45..."},
         1, 120, 120, 55},
        // Its regions end their rounds at different times: one waits with only placed
        // objects while the others still play.
        {"a draw of level 55",
         {"53143362", "...6...5", "33456513", ".3...5..", "23335423", "...3...5", "36634164", ".5...3.."},
         1, 0, 0, 64},
        // Every smallest cover of this round leaves complements side by side for the next,
        // or takes pairs in an order the round cannot play.
        {"a full draw of level 100",
         {"42565324", "52136462", "51341364", "54235326", "43423266", "12661124", "41356323", "24245366"},
         1, 0, 0, 118},
        // Here it is an object placed twice whose first pair orders the round in a circle.
        {"a full draw of level 99",
         {".263664.", "22651613", "66426561", "46121553", "34363465", "46445363", "35533114", ".546332."},
         1, 0, 0, 123},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        TSolveInput in = fromRows(tc.rows);
        in.SelectedKind = tc.kind;
        if (tc.timeStart != 0) {
            in.TimeLeft = tc.timeLeft;
            in.TimeStart = tc.timeStart;
        }
        const TSolution line = Solve(in);
        ASSERT_EQ(line.Status, TSolveStatus::Proven);
        EXPECT_EQ(line.Cost, tc.cost);
        EXPECT_EQ(line.LowerBound, line.Placings);
        expectLinePlays(in, line);
    }
}

TEST(Solver, EmptyBoardNeedsNoMove)
{
    TSolveInput in;
    in.TimeLeft = 7;
    in.TimeStart = 9;
    const TSolution none = Solve(in);
    EXPECT_EQ(none.Status, TSolveStatus::Proven);
    EXPECT_TRUE(none.Moves.empty());
    EXPECT_EQ(none.Score, 79);
}

TEST(Solver, StopsWhenTimeIsUpOrTheStepsAreSpent)
{
    // A full draw of level 99 that takes longer than its second to prove.
    const char* rows[8] = {".345145.", "46216361", "44431542", "51435265", "11452536", "44616345", "46324613", ".262323."};
    const TSolveInput in = fromRows(rows);

    TSolveLimits cancelled;
    int polls = 0;
    cancelled.TimeUp = [&] { return ++polls > 0; };
    const TSolution none = Solve(in, cancelled);
    EXPECT_EQ(none.Status, TSolveStatus::NotFound);
    EXPECT_EQ(polls, 1);

    TSolveLimits steps;
    steps.MaxNodes = 500;
    std::vector<int> improvements;
    steps.Improved = [&](const TSolution& better) { improvements.push_back(better.Placings); };
    const TSolution some = Solve(in, steps);
    EXPECT_LE(some.Nodes, 500u);
    ASSERT_EQ(some.Status, TSolveStatus::BestFound);
    // Each line reported beats the one before, and the last is the one returned.
    ASSERT_FALSE(improvements.empty());
    EXPECT_TRUE(std::is_sorted(improvements.rbegin(), improvements.rend()));
    EXPECT_EQ(improvements.back(), some.Placings);
    expectLinePlays(in, some);
}

} // namespace

namespace {

// A search told to stop returns within a few steps, wherever it was: in the first line, the
// whole board's weighing, the short and the long search, the looks, or the line of a count
// just proven. The stop is asked every TimeUpSteps steps, so its n-th look comes after
// (n - 1) * TimeUpSteps steps; a stop from look n on ends the search a few steps later.
TEST(Solver, AStopIsSeenWithinAFewStepsFromAnyPointOfTheSearch)
{
    struct Case {
        const char* name;
        const char* rows[8];
    };
    const Case cases[] = {
        {"a full draw of level 100", {"42565324", "52136462", "51341364", "54235326", "43423266", "12661124", "41356323", "24245366"}},
        {"a draw of level 48", {"...64...", "...66...", "...15...", "32226525", "51265516", "...32...", "...61...", "...45..."}},
    };
    constexpr uint64_t Unwinding = 64;
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        const TSolveInput in = fromRows(tc.rows);
        uint64_t looks = 0;
        TSolveLimits never;
        never.TimeUp = [&] { return ++looks, false; };
        const TSolution whole = Solve(in, never);
        ASSERT_EQ(whole.Status, TSolveStatus::Proven);
        EXPECT_GE(looks, whole.Steps / TimeUpSteps);
        uint64_t latest = 0;
        for (uint64_t n = 1; n <= looks; n += 1 + looks / 150) {
            uint64_t asked = 0;
            TSolveLimits limits;
            limits.TimeUp = [&] { return ++asked >= n; };
            const TSolution stopped = Solve(in, limits);
            ASSERT_EQ(asked, n) << "asked again after it said stop";
            ASSERT_LE(stopped.Steps, (n - 1) * TimeUpSteps + Unwinding) << "stopped at look " << n << " of " << looks;
            latest = std::max(latest, stopped.Steps - (n - 1) * TimeUpSteps);
            if (n < looks)
                ASSERT_NE(stopped.Status, TSolveStatus::Proven) << "proven at look " << n << " of " << looks;
        }
        std::printf("%s: %llu steps, %llu looks; at most %llu steps after a stop\n", tc.name,
                    (unsigned long long)whole.Steps, (unsigned long long)looks, (unsigned long long)latest);
    }
}

} // namespace
