// Board set-up: random draws, the clock's start value, restart and the untouched border.
#include "CoreFixture.h"

#include <algorithm>

namespace {

// One board and the clock value it should start with. The expected values follow one sum: 2 for
// each object, plus 2 for each complementary object among its eight neighbours, so a complementary
// pair is counted from both its cells.
struct StartValueCase {
    // Becomes the end of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    std::vector<CellValue> objects; // code = kind of a plain object
    int16_t expected;
};

class StartValueTest : public CoreTest, public testing::WithParamInterface<StartValueCase> {};

TEST_P(StartValueTest, FollowsObjectsAndComplementaryNeighbours)
{
    const StartValueCase& tc = GetParam();
    // The pattern turns on exactly these cells; the queued draws give them their kinds,
    // in the column-major order of the draws.
    std::vector<CellValue> sorted = tc.objects;
    // The draws are handed out in the order in which set-up visits the on cells, so the list has
    // to be sorted by column, then row. Unsorted, a case listed in another order would put its
    // kinds on the wrong cells.
    std::sort(sorted.begin(), sorted.end(),
              [](const CellValue& a, const CellValue& b) { return a.c != b.c ? a.c < b.c : a.r < b.r; });
    std::vector<int> draws;
    for (const CellValue& cell : sorted) {
        levels.Pattern(1)(cell.c, cell.r) = 1;
        // Set-up turns a draw of 0 to 5 into kind 1 to 6, hence the minus one.
        draws.push_back(cell.code - 1);
    }
    random.queue(draws);

    game.SetupBoard(false);

    for (const CellValue& cell : tc.objects)
        EXPECT_EQ(s.Board(cell.c, cell.r), cell.code);
    EXPECT_EQ(s.TimeStart, tc.expected);
    EXPECT_EQ(s.TimeLeft, tc.expected);
    const std::string value = std::to_string(tc.expected);
    // The comparison is exact: the range goes out before the value, and set-up asks for no
    // DrawCell.
    EXPECT_EQ(view.requests(), (std::vector<std::string>{"SetClockRange(" + value + ")", "ShowClock(" + value + ")"}));
}

// A 3 at (4, 4) with 4s on all eight cells round it. Nine objects give 18; the 3 counts eight
// complements and each 4 counts the 3 once, 16 x 2 = 32, together 50. The 4s touch each other too,
// but the same kind adds nothing.
std::vector<CellValue> kindThreeRingedByFours()
{
    std::vector<CellValue> cells{{4, 4, 3}};
    for (int dc = -1; dc <= 1; ++dc)
        for (int dr = -1; dr <= 1; ++dr)
            if (dc != 0 || dr != 0)
                cells.push_back({4 + dc, 4 + dr, 4});
    return cells;
}

INSTANTIATE_TEST_SUITE_P(
    Boards, StartValueTest,
    testing::Values(StartValueCase{"EmptyPattern", {}, 0},
                    StartValueCase{"ComplementsSideBySide", {{3, 5, 1}, {4, 5, 2}}, 8},
                    StartValueCase{"ComplementsDiagonal", {{3, 5, 2}, {4, 6, 1}}, 8},
                    StartValueCase{"SameKindSideBySide", {{3, 5, 1}, {4, 5, 1}}, 4},
                    StartValueCase{"ComplementsOneCellApart", {{3, 5, 1}, {5, 5, 2}}, 4},
                    StartValueCase{"NonComplementaryNeighbours", {{3, 5, 1}, {4, 5, 3}}, 4},
                    StartValueCase{"ComplementsAcrossTheFieldEdge", {{8, 1, 5}, {8, 2, 6}}, 8},
                    StartValueCase{"ThreeRingedByEightFours", kindThreeRingedByFours(), 50}),
    [](const testing::TestParamInfo<StartValueCase>& info) { return std::string(info.param.name); });

TEST_F(CoreTest, NewBoardDrawsOncePerOnCellInColumnMajorOrder)
{
    // On cells in column-major order: (1,8), (2,1), (2,2), (7,3).
    levels.Pattern(1)(2, 2) = 1;
    levels.Pattern(1)(7, 3) = 9; // any nonzero byte is on
    levels.Pattern(1)(1, 8) = 1;
    levels.Pattern(1)(2, 1) = 1;
    random.queue({0, 1, 2, 5});

    game.SetupBoard(false);

    EXPECT_EQ(random.draws(), 4);
    // Each draw is asked for in the range 6, and only on cells are drawn for: a draw for an off
    // cell would shift the kinds of those that follow.
    EXPECT_EQ(random.ranges(), (std::vector<int>{6, 6, 6, 6}));
    EXPECT_EQ(s.Board(1, 8), 1);
    EXPECT_EQ(s.Board(2, 1), 2);
    EXPECT_EQ(s.Board(2, 2), 3);
    EXPECT_EQ(s.Board(7, 3), 6);
    int objects = 0;
    for (TCellCode code : s.Board.Cells)
        objects += code != 0;
    EXPECT_EQ(objects, 4);
    // Set-up keeps a copy of the fresh board, which a later restart brings back.
    EXPECT_EQ(s.StartBoard.Cells, s.Board.Cells);
}

TEST_F(CoreTest, NewBoardUsesThePatternOfLevelNo)
{
    levels.Pattern(37)(5, 6) = 1;
    levels.Pattern(1)(1, 1) = 1;
    s.LevelNo = 37;
    game.SetupBoard(false);
    // No draws are queued here, so the kind is left open and only the presence of an object is
    // checked.
    EXPECT_NE(s.Board(5, 6), 0);
    EXPECT_EQ(s.Board(1, 1), 0);
    EXPECT_EQ(random.draws(), 1);
}

TEST_F(CoreTest, FullPatternGivesSixtyFourPlainObjects)
{
    levels.Pattern(1).Cells.fill(1);
    game.SetupBoard(false);
    EXPECT_EQ(random.draws(), 64);
    for (int c = 1; c <= 8; ++c)
        for (int r = 1; r <= 8; ++r) {
            EXPECT_GE(s.Board(c, r), 1);
            EXPECT_LE(s.Board(c, r), 6);
        }
    // The kinds are not fixed, so only bounds hold: 64 x 2 = 128 with no complementary neighbours,
    // and 128 + 64 x 8 x 2 = 1152 if every cell had eight, which edge cells cannot reach.
    EXPECT_GE(s.TimeStart, 128);
    EXPECT_LE(s.TimeStart, 1152);
}

TEST_F(CoreTest, FullCheckerboardCountsEveryOrthogonalPairFromBothSides)
{
    // Kinds 1 and 2 in a checkerboard: complements along rows and columns, the same
    // kind diagonally.
    levels.Pattern(1).Cells.fill(1);
    std::vector<int> draws;
    for (int c = 1; c <= 8; ++c)
        for (int r = 1; r <= 8; ++r)
            draws.push_back((c + r) % 2);
    random.queue(draws);
    game.SetupBoard(false);
    // 64 objects, and 2 x 112 orthogonal neighbour pairs, each counted from both sides.
    EXPECT_EQ(s.TimeStart, 64 * 2 + 112 * 2 * 2);
}

TEST_F(CoreTest, RestartBringsBackTheSetUpBoardWithoutDrawing)
{
    levels.Pattern(1).Cells.fill(1);
    levels.Pattern(1)(3, 3) = 0;
    game.SetupBoard(false);
    // A copy, not a reference: s is the live session, and the moves below change its board.
    const TBoard setUp = s.Board;
    const int16_t start = s.TimeStart;

    // Play on it a little: the board in play and the clock move away from the set-up.
    s.SelectedKind = 1;
    for (int c = 1; c <= 8; ++c)
        for (int r = 1; r <= 8; ++r) {
            // Set again before each move, so that a state left by an earlier move cannot keep the
            // later cells from being tried.
            s.State = gsPlaying;
            game.MakeMove(int16_t(c), int16_t(r));
        }
    s.Board(3, 3) = 0;
    s.TimeLeft = 7;
    s.State = gsPlaying;
    // Clears what the first set-up and the moves recorded, so that the checks below see the
    // restart alone.
    random.resetCount();
    view.clearRequests();

    game.SetupBoard(true);

    EXPECT_EQ(random.draws(), 0);
    EXPECT_EQ(s.Board.Cells, setUp.Cells);
    EXPECT_EQ(s.StartBoard.Cells, setUp.Cells);
    EXPECT_EQ(s.TimeStart, start);
    EXPECT_EQ(s.TimeLeft, start);
    const std::string value = std::to_string(start);
    EXPECT_EQ(view.requests(), (std::vector<std::string>{"SetClockRange(" + value + ")", "ShowClock(" + value + ")"}));
}

TEST_F(CoreTest, RestartAfterANewBoardFromAnotherLevelGivesTheNewOne)
{
    levels.Pattern(1)(1, 1) = 1;
    levels.Pattern(2)(8, 8) = 1;
    game.SetupBoard(false);
    s.LevelNo = 2;
    game.SetupBoard(false);
    // Emptied by hand, so that the object found at (8, 8) afterwards can only come from the
    // restart.
    s.Board(8, 8) = 0;
    game.SetupBoard(true);
    EXPECT_EQ(s.Board(1, 1), 0);
    EXPECT_NE(s.Board(8, 8), 0);
}

TEST_F(CoreTest, SetupLeavesStateKindAndLevelAlone)
{
    levels.Pattern(5).Cells.fill(1);
    s.LevelNo = 5;
    s.SelectedKind = 4;
    // Set-up leaves the state to its caller in both modes, which is why tests that make moves set
    // gsPlaying themselves.
    for (TGameState state : {gsPlaying, gsSolved, gsLost, gsPaused}) {
        s.State = state;
        game.SetupBoard(false);
        EXPECT_EQ(s.State, state);
        game.SetupBoard(true);
        EXPECT_EQ(s.State, state);
    }
    EXPECT_EQ(s.SelectedKind, 4);
    EXPECT_EQ(s.LevelNo, 5);
}

TEST_F(CoreTest, LevelNoOutsideTheCollectionPlaysLevelOneAndIsKept)
{
    levels.Pattern(1)(2, 3) = 1;
    // Tells falling back to level 1 from clamping to the last level: 101 clamped to 100 would fill
    // (7, 7) instead of (2, 3).
    levels.Pattern(100)(7, 7) = 1;
    // The nearest numbers outside 1 to 100 and both ends of int16_t, where careless index
    // arithmetic would overflow.
    for (int16_t level : {int16_t(0), int16_t(-1), int16_t(101), int16_t(32767), int16_t(-32768)}) {
        s.LevelNo = level;
        random.resetCount();
        game.SetupBoard(false);
        EXPECT_NE(s.Board(2, 3), 0) << level;
        EXPECT_EQ(s.Board(7, 7), 0) << level;
        EXPECT_EQ(random.draws(), 1) << level;
        EXPECT_EQ(s.LevelNo, level);
    }
    s.LevelNo = 100;
    game.SetupBoard(false);
    EXPECT_NE(s.Board(7, 7), 0);
}

TEST_F(CoreTest, BorderRingStaysEmptyThroughSetUpsAndMoves)
{
    game.ClearBoards();
    levels.Pattern(1).Cells.fill(1);
    for (int round = 0; round < 50; ++round) {
        // Rounds 2, 5, 8 and so on restart, the others draw a new board. With the clock mode
        // alternating, each six rounds cover both kinds of set-up in both modes.
        game.SetupBoard(round % 3 == 2);
        s.State = gsPlaying;
        s.TimedMode = round % 2 == 0;
        for (int move = 0; move < 40; ++move) {
            s.State = gsPlaying;
            // MakeMove places the selected kind, so the kind is chosen first. Many of these random
            // moves may be illegal; they must leave the ring alone too.
            game.SelectKind(TObjectKind(random.Random(6) + 1));
            game.MakeMove(int16_t(random.Random(8) + 1), int16_t(random.Random(8) + 1));
        }
        // Indices 0 to 9 walk all four sides of the ring, corners included.
        for (int i = 0; i < 10; ++i) {
            const auto check = [&](const TBoard& board, const char* which) {
                EXPECT_EQ(board(0, i), 0) << which;
                EXPECT_EQ(board(9, i), 0) << which;
                EXPECT_EQ(board(i, 0), 0) << which;
                EXPECT_EQ(board(i, 9), 0) << which;
            };
            check(s.Board, "board");
            check(s.StartBoard, "start board");
        }
        for (TCellCode code : s.Board.Cells)
            ASSERT_LE(code, 12);
    }
}

TEST_F(CoreTest, ClearBoardsEmptiesBothBoards)
{
    // The fill covers the border ring as well, so the comparison below also shows that the ring is
    // cleared.
    s.Board.Cells.fill(5);
    s.StartBoard.Cells.fill(9);
    game.ClearBoards();
    EXPECT_EQ(s.Board.Cells, TBoard{}.Cells);
    EXPECT_EQ(s.StartBoard.Cells, TBoard{}.Cells);
    EXPECT_TRUE(view.requests().empty());
}

TEST(Complement, PairsOneTwoThreeFourFiveSix)
{
    // Indexed by kind; entry 0 only fills the place before kind 1 and is not checked.
    const TObjectKind expected[7] = {0, 2, 1, 4, 3, 6, 5};
    for (TObjectKind k = 1; k <= 6; ++k)
        EXPECT_EQ(Complement(k), expected[k]) << k;
}

TEST(CellCodes, ZeroIsEmptyOneToSixPlainSevenToTwelvePlacedOfKindMinusSix)
{
    struct Case {
        int code;
        bool plain, placed;
        TObjectKind kind;
    };
    // Both ends of the plain and placed ranges, and codes outside them. A placed code is its kind
    // plus 6, so 9 is a placed 3.
    const Case cases[] = {
        {0, false, false, 0}, {1, true, false, 1},  {6, true, false, 6},   {7, false, true, 1},
        {9, false, true, 3},  {12, false, true, 6}, {13, false, false, 0}, {255, false, false, 0},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.code);
        EXPECT_EQ(IsPlain(tc.code), tc.plain);
        EXPECT_EQ(IsPlaced(tc.code), tc.placed);
        EXPECT_EQ(IsObject(tc.code), tc.plain || tc.placed);
        // KindOf is asked only about objects; the kind 0 in the other rows is a filler.
        if (tc.plain || tc.placed)
            EXPECT_EQ(KindOf(TCellCode(tc.code)), tc.kind);
    }
    for (TObjectKind k = 1; k <= KindCount; ++k)
        EXPECT_EQ(PlacedCode(k), k + 6) << k;
}

} // namespace
