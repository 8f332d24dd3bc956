// Positions of play, and the solver's bound and proofs on them measured against the search
// of every legal move: random positions that games reach, seeded, so that a failure names
// its board and comes again.
#include "CoreFixture.h"
#include "EveryMove.h"
#include "core/Solver.h"

#include <random>
#include <sstream>

namespace {

TBoard boardOf(const char* const (&rows)[8])
{
    TBoard board;
    for (int r = 1; r <= 8; ++r)
        for (int c = 1; c <= 8; ++c) {
            const char ch = rows[r - 1][c - 1];
            board(c, r) = ch == '.' ? 0 : ch <= '6' ? TCellCode(ch - '0') : TCellCode(ch - 'a' + 1 + PlacedOffset);
        }
    return board;
}

// As morbix-solve reads it.
std::string rowsOf(const TBoard& board)
{
    std::string text;
    for (int r = 1; r <= 8; ++r) {
        text += r > 1 ? " " : "";
        for (int c = 1; c <= 8; ++c) {
            const TCellCode code = board(c, r);
            text += code == 0 ? '.' : code <= PlacedOffset ? char('0' + code) : char('a' + code - PlacedOffset - 1);
        }
    }
    return text;
}

using Cells = std::vector<std::pair<int, int>>;

TEST(PositionOfPlay, RefusesWhatNoGameLeavesAndNamesTheCells)
{
    struct Case {
        const char* name;
        const char* rows[8];
        TPositionFault fault;
        Cells cells;
    };
    const Case cases[] = {
        {"plain objects anyhow", {"11223344", "55661122", "........", "........", "........", "........", "........", "........"},
         TPositionFault::None, {}},
        {"placed beside its complement and other kinds", {"ab......", "4c......", "........", "........", "........", "........", "........", "........"},
         TPositionFault::None, {}},
        {"the empty board", {"........", "........", "........", "........", "........", "........", "........", "........"},
         TPositionFault::None, {}},
        {"a placed 3 beside a plain 3", {"........", ".c3.....", "........", "........", "........", "........", "........", "4......."},
         TPositionFault::PlacedBesideItsKind, {{2, 2}, {3, 2}}},
        // Once a test of the solver's: its line, "proven", was worth nothing.
        {"a placed 5 beside a plain 5, a placed 4 beside a plain 4",
         {".321...3", "6634..d5", "6e5.4...", "3.53d3.2", "........", "........", "........", "........"},
         TPositionFault::PlacedBesideItsKind, {{2, 3}, {3, 3}}},
        {"two placed 5s on a diagonal", {"........", "........", "........", "....e...", ".....e..", "........", "........", "1......."},
         TPositionFault::PlacedBesideItsKind, {{5, 4}, {6, 5}}},
        {"placed objects alone", {"a.......", "........", "........", "........", "........", "........", "........", ".......d"},
         TPositionFault::OnlyPlacedObjects, {{1, 1}, {8, 8}}},
        // Each placed object has placed objects of all four kinds of the other pairs beside it:
        // whatever it held before, one of them could not have been placed while it held it.
        {"placed in no order", {".becfd..", "cfdabea.", "aebcdfc.", "cdafebe.", "fbebcad.", "dacdebf.", ".ebfac..", ".......1"},
         TPositionFault::PlacedInNoOrder, {}},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        const TBoard b = boardOf(tc.rows);
        const TPositionCheck check = CheckPositionOfPlay(b);
        EXPECT_EQ(check.Fault, tc.fault);
        EXPECT_EQ(IsPositionOfPlay(b), tc.fault == TPositionFault::None);
        if (!tc.cells.empty() || tc.fault == TPositionFault::None)
            EXPECT_EQ(check.Cells, tc.cells);
        else
            EXPECT_EQ(check.Cells.size(), 45u) << "every placed object is in the circle";
    }
    // The solver is not asked about such boards: debug builds stop at its entry.
    TSolveInput asked;
    asked.Board = boardOf(cases[3].rows);
    EXPECT_DEBUG_DEATH(Solve(asked), "IsPositionOfPlay");

    TBoard bad;
    bad(4, 5) = 13;
    const TPositionCheck check = CheckPositionOfPlay(bad);
    EXPECT_EQ(check.Fault, TPositionFault::NoCellCode);
    EXPECT_EQ(check.Cells, (Cells{{4, 5}}));
}

// A board of objects on random cells of the patch, played on by random legal moves through
// the game itself; a position between two moves, the board not yet empty.
TBoard playedPosition(std::mt19937& rng, int cols, int rows, int objects, int moves)
{
    RecordingView view;
    RecordingRandom random;
    TLevelCollection levels;
    TGame game(view, view, random, levels);
    TGameSession& s = GameTestAccess::session(game);
    std::vector<std::pair<int, int>> cells;
    for (int c = 0; c < cols; ++c)
        for (int r = 0; r < rows; ++r)
            cells.emplace_back(2 + c, 2 + r);
    std::shuffle(cells.begin(), cells.end(), rng);
    for (int i = 0; i < objects; ++i)
        s.Board(cells[size_t(i)].first, cells[size_t(i)].second) = TCellCode(1 + rng() % 6);
    s.TimedMode = false;
    s.TimeLeft = s.TimeStart = 1000;
    s.State = gsPlaying;
    for (int m = 0; m < moves; ++m) {
        std::vector<std::tuple<int, int, TObjectKind>> legal;
        for (auto [c, r] : cells)
            if (IsPlain(s.Board(c, r)))
                for (TObjectKind k = 1; k <= KindCount; ++k)
                    if (game.IsLegalMove(int16_t(c), int16_t(r), k))
                        legal.emplace_back(c, r, k);
        if (legal.empty())
            break;
        const TBoard before = s.Board;
        const auto [c, r, k] = legal[rng() % legal.size()];
        game.SelectKind(k);
        game.MakeMove(int16_t(c), int16_t(r));
        if (game.BoardEmpty())
            return before;
    }
    return s.Board;
}

int countOf(const TBoard& b, bool placed)
{
    return int(std::count_if(b.Cells.begin(), b.Cells.end(), [&](TCellCode x) { return IsObject(x) && IsPlaced(x) == placed; }));
}

// Every position a game reaches is a position of play, and on each the bound at the start
// never passes the fewest placings of any line, and a line proven best is that line. The
// plain search has a step budget: a board it cannot finish within it is left out, and most
// are not.
TEST(SolverAdmissible, BoundAndProofsAgreeWithEveryMoveOnPositionsOfPlay)
{
    struct Patch {
        int cols, rows, minObjects, maxObjects, boards;
    };
    const uint32_t seed = 36;
    std::mt19937 rng(seed);
    constexpr uint64_t EveryMoveSteps = 40000;
    int checked = 0, tight = 0, overBudget = 0, withPlaced = 0;
    for (const Patch patch : {Patch{3, 3, 4, 8, 300}, Patch{3, 4, 5, 8, 300}, Patch{4, 4, 6, 9, 250}, Patch{4, 5, 7, 9, 200}}) {
        for (int i = 0; i < patch.boards && !testing::Test::HasFatalFailure(); ++i) {
            const int objects = patch.minObjects + int(rng() % uint32_t(patch.maxObjects - patch.minObjects + 1));
            const TBoard board = playedPosition(rng, patch.cols, patch.rows, objects, int(rng() % uint32_t(objects)));
            SCOPED_TRACE("seed " + std::to_string(seed) + ", " + std::to_string(patch.cols) + "x" + std::to_string(patch.rows)
                         + " board " + std::to_string(i) + ": " + rowsOf(board));
            ASSERT_TRUE(IsPositionOfPlay(board));
            const int cheapest = cheapestByEveryMove(board, 2, 2, patch.cols, patch.rows, EveryMoveSteps);
            if (cheapest == OverBudget) {
                ++overBudget;
                continue;
            }
            ++checked;
            withPlaced += countOf(board, true) > 0;
            TSolveInput in;
            in.Board = board;
            in.TimedMode = false;
            TSolveLimits first;
            first.MaxNodes = 1;
            const TSolution root = Solve(in, first);
            TSolveLimits steps;
            steps.MaxNodes = 200000;
            const TSolution best = Solve(in, steps);
            if (cheapest == Unreachable) {
                EXPECT_TRUE(best.Status == TSolveStatus::Unsolvable || best.Status == TSolveStatus::NotFound)
                    << StatusName(best.Status);
                continue;
            }
            const int placings = (cheapest - countOf(board, false) - 3 * countOf(board, true)) / 3;
            ASSERT_LE(PlacingsAtLeast(board), placings);
            ASSERT_LE(root.LowerBound, placings);
            ASSERT_NE(best.Status, TSolveStatus::Unsolvable);
            ASSERT_NE(best.Status, TSolveStatus::NotFound);
            ASSERT_LE(best.LowerBound, placings);
            ASSERT_GE(best.Placings, placings);
            if (best.Status == TSolveStatus::Proven)
                ASSERT_EQ(best.Placings, placings);
            tight += PlacingsAtLeast(board) == placings && placings > 0;
        }
    }
    RecordProperty("checked", checked);
    std::printf("checked %d (%d with placed objects), bound tight on %d, over the plain search's budget %d\n", checked,
                withPlaced, tight, overBudget);
    EXPECT_GT(checked, 700);
    EXPECT_GT(withPlaced, checked / 2);
    EXPECT_LT(overBudget, checked / 3);
}

} // namespace
