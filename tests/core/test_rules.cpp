// Move rules: choosing a kind, legal and wrong moves, the revert pass, solving, and ticks inside a move.
#include "CoreFixture.h"

namespace {

using Requests = std::vector<std::string>;

// The hook runs at each icon request and records the kind the session holds at that moment, so the
// test sees both the request order and the state behind it. The board starts with kind 1 selected,
// which is why the first redraw names icon 1.
TEST_F(CoreTest, SelectKindPlaysItsCueAndRedrawsOldThenNewIcon)
{
    std::vector<TObjectKind> seenWhileDrawing;
    view.setHook("DrawPaletteIcon", [&] { seenWhileDrawing.push_back(s.SelectedKind); });

    game.SelectKind(4);
    EXPECT_EQ(s.SelectedKind, 4);
    EXPECT_EQ(view.takeRequests(), (Requests{"PlayCue(KindChosen)", "DrawPaletteIcon(1)", "DrawPaletteIcon(4)"}));

    // The same kind again still sounds and redraws its icon twice.
    game.SelectKind(4);
    EXPECT_EQ(view.takeRequests(), (Requests{"PlayCue(KindChosen)", "DrawPaletteIcon(4)", "DrawPaletteIcon(4)"}));
    // Both icons are drawn with the new kind already selected, so the old one loses its highlight.
    EXPECT_EQ(seenWhileDrawing, (std::vector<TObjectKind>{4, 4, 4, 4}));
}

// Legality is a pure question here: no move is made, so the cases are independent of each other
// and of the selected kind. A kind is refused when it stands, plain or placed, in the three by
// three block around the cell. At (3,8) the placed 3 at (2,7) is one column and one row away, so 3
// is refused; at (4,7) it is two columns away and no longer counts.
TEST_F(CoreTest, IsLegalMoveLooksAtTheWholeBlockForPlainAndPlacedObjects)
{
    setBoard({{4, 4, 3}, {2, 7, 3 + PlacedOffset}, {8, 8, 5}});
    struct Case {
        int c, r;
        TObjectKind k;
        bool legal;
    } cases[] = {
        {4, 4, 3, false}, // the centre itself
        {5, 5, 3, false}, // diagonal neighbour
        {4, 3, 3, false}, // orthogonal neighbour
        {6, 4, 3, true},  // two columns away
        {4, 4, 4, true},  // the complement is no obstacle
        {4, 4, 1, true},
        {3, 8, 3, false}, // placed object of the kind, diagonal
        {4, 7, 3, true},
        {8, 8, 5, false}, // corner: the border reads as empty
        {7, 7, 6, true},
        {1, 1, 1, true},
    };
    for (const Case& tc : cases)
        EXPECT_EQ(game.IsLegalMove(int16_t(tc.c), int16_t(tc.r), tc.k), tc.legal)
            << "(" << tc.c << "," << tc.r << ") kind " << tc.k;
}

// The placed 1 at (5,5) is the complement of the selected 2, yet it does not dissolve: only plain
// objects answer a click. The plain 4 at (7,7) keeps a plain object on the board, so no revert
// pass is due either. An ignored click costs no tick, although the game is timed.
TEST_F(CoreTest, ClickOnEmptyOrPlacedCellDoesNothing)
{
    setBoard({{3, 3, 2 + PlacedOffset}, {5, 5, 1 + PlacedOffset}, {7, 7, 4}});
    setClock(30, 30);
    s.SelectedKind = 2;
    const TBoard before = s.Board;
    // Empty, placed of the selected kind, placed of another kind.
    for (auto [c, r] : {std::pair{1, 1}, std::pair{3, 3}, std::pair{5, 5}}) {
        game.MakeMove(int16_t(c), int16_t(r));
        EXPECT_TRUE(view.requests().empty()) << c << "," << r;
    }
    EXPECT_EQ(s.Board.Cells, before.Cells);
    EXPECT_EQ(s.TimeLeft, 30);
    EXPECT_EQ(s.State, gsPlaying);
}

// The hooks read the cell when the cue and the animation are requested. Both must already find the
// new code, because a view that draws from the session would otherwise show the old object. The
// plain 4 at (8,1) is never clicked: without it the second placing would leave only placed objects
// and start a revert pass.
TEST_F(CoreTest, PlaceChangesTheCellThenCuesAnimatesAndTicks)
{
    setBoard({{3, 3, 1}, {6, 6, 2}, {8, 1, 4}});
    setClock(10, 10);
    s.SelectedKind = 5;
    TCellCode atCue = 0;
    TCellCode atAnimation = 0;
    view.setHook("PlayCue", [&] { atCue = s.Board(3, 3); });
    view.setHook("AnimatePlace", [&] { atAnimation = s.Board(3, 3); });

    game.MakeMove(3, 3);

    EXPECT_EQ(view.takeRequests(), join({{"PlayCue(Placed)", "AnimatePlace(3,3)"}, tick(9)}));
    EXPECT_EQ(s.Board(3, 3), 5 + PlacedOffset);
    EXPECT_EQ(atCue, 5 + PlacedOffset);
    EXPECT_EQ(atAnimation, 5 + PlacedOffset);
    EXPECT_EQ(s.SelectedKind, 5);

    // Untimed: the same change without the tick's requests or cost.
    s.TimedMode = false;
    // The placed 5 at (3,3) is three columns and rows away, so kind 5 is legal here too. The clock
    // stays at the 9 the timed move left.
    game.MakeMove(6, 6);
    EXPECT_EQ(view.takeRequests(), (Requests{"PlayCue(Placed)", "AnimatePlace(6,6)"}));
    EXPECT_EQ(s.TimeLeft, 9);
}

// The second 1, at (4,3), stays plain, so the dissolve neither solves the game nor starts a revert
// pass, and the requests are those of the dissolve alone.
TEST_F(CoreTest, ComplementDissolvesTheClickedObject)
{
    setBoard({{3, 3, 1}, {4, 3, 1}});
    setClock(10, 10);
    s.SelectedKind = 2;
    // Starting at 99 rather than 0 makes the later check for 0 fail if the cue hook never runs.
    TCellCode atCue = 99;
    view.setHook("PlayCue", [&] { atCue = s.Board(3, 3); });

    game.MakeMove(3, 3);

    EXPECT_EQ(view.takeRequests(), join({{"PlayCue(Dissolved)", "AnimateDissolve(3,3)"}, tick(9)}));
    EXPECT_EQ(s.Board(3, 3), 0);
    EXPECT_EQ(atCue, 0);
    EXPECT_EQ(s.Board(4, 3), 1);
}

// Placed (1,7) and (2,1) stand on the board; placing kind 1 at (1,5) leaves no plain
// object, so all three turn back, column by column and top to bottom.
class RevertPassTest : public CoreTest {
protected:
    // Kind 1 is legal at (1,5), since no 1 stands on the board and the placed 3 is two rows away.
    // The 5 there is the only plain object, so replacing it by a placed 1 makes the pass due
    // within the same move.
    void SetUp() override
    {
        setBoard({{2, 1, 2 + PlacedOffset}, {1, 5, 5}, {1, 7, 3 + PlacedOffset}});
        s.SelectedKind = 1;
    }
    // The cell at (1,5) comes back as 1, the kind just placed, not as the 5 that stood there
    // before. Reverting removes the placed mark and does not undo the move.
    void expectPlainAgain()
    {
        EXPECT_EQ(s.Board(1, 5), 1);
        EXPECT_EQ(s.Board(1, 7), 3);
        EXPECT_EQ(s.Board(2, 1), 2);
    }
};

// The move itself takes one tick, 20 to 19. Each of the three reverts then ticks once before its
// cue and once after its animation, so the pass takes six more and ends at 13.
TEST_F(RevertPassTest, TimedCostsTwoTicksPerRevert)
{
    setClock(20, 20);
    game.MakeMove(1, 5);
    EXPECT_EQ(view.requests(),
              join({{"PlayCue(Placed)", "AnimatePlace(1,5)"}, tick(19),
                    tick(18), {"PlayCue(TurnedBack)", "AnimateRevert(1,5)"}, tick(17),
                    tick(16), {"PlayCue(TurnedBack)", "AnimateRevert(1,7)"}, tick(15),
                    tick(14), {"PlayCue(TurnedBack)", "AnimateRevert(2,1)"}, tick(13)}));
    expectPlainAgain();
    EXPECT_EQ(s.State, gsPlaying);
}

// The order of the reverts is the same as in timed play; only the ticks around them are gone, so
// the clock stays at 20.
TEST_F(RevertPassTest, UntimedRevertsWithoutTicks)
{
    s.TimedMode = false;
    setClock(20, 20);
    game.MakeMove(1, 5);
    EXPECT_EQ(view.requests(), (Requests{"PlayCue(Placed)", "AnimatePlace(1,5)",
                                         "PlayCue(TurnedBack)", "AnimateRevert(1,5)",
                                         "PlayCue(TurnedBack)", "AnimateRevert(1,7)",
                                         "PlayCue(TurnedBack)", "AnimateRevert(2,1)"}));
    expectPlainAgain();
    EXPECT_EQ(s.TimeLeft, 20);
}

// From 3 the move leaves 2, the first tick of the pass leaves 1, and the tick after the first
// revert reaches 0 and loses. The four ticks still to come only show 0 again, so the loss is
// reported once. The pass must run on all the same, or the board would keep a mix of plain and
// placed objects.
TEST_F(RevertPassTest, ClockRunningOutMidwayReportsTheLossThereAndFinishesThePass)
{
    setClock(3, 20);
    game.MakeMove(1, 5);
    // A losing tick puts its cue and notice between StopTicks and ShowClock, so the player is told
    // of the loss before the display reaches 0.
    const Requests lostTick{"StopTicks", "PlayCue(Lost)", "NoticeLost", "ShowClock(0)", "StartTicks"};
    EXPECT_EQ(view.requests(),
              join({{"PlayCue(Placed)", "AnimatePlace(1,5)"}, tick(2),
                    tick(1), {"PlayCue(TurnedBack)", "AnimateRevert(1,5)"}, lostTick,
                    tick(0), {"PlayCue(TurnedBack)", "AnimateRevert(1,7)"}, tick(0),
                    tick(0), {"PlayCue(TurnedBack)", "AnimateRevert(2,1)"}, tick(0)}));
    expectPlainAgain();
    EXPECT_EQ(s.State, gsLost);
    EXPECT_EQ(s.TimeLeft, 0);
}

// A placed object still counts as an object: with the placed 3 left at (7,7) the board is not
// empty, so the game goes on and the 3 becomes plain again.
TEST_F(CoreTest, DissolvingTheLastPlainObjectBesidePlacedOnesRevertsInsteadOfSolving)
{
    setBoard({{4, 4, 2}, {7, 7, 3 + PlacedOffset}});
    s.SelectedKind = 1;
    s.TimedMode = false;
    game.MakeMove(4, 4);
    EXPECT_EQ(view.requests(), (Requests{"PlayCue(Dissolved)", "AnimateDissolve(4,4)", "PlayCue(TurnedBack)", "AnimateRevert(7,7)"}));
    EXPECT_EQ(s.Board(7, 7), 3);
    EXPECT_EQ(s.State, gsPlaying);
}

// The score is ten times the clock left plus the starting clock. Timed, the move's own tick leaves
// 29, so 29 * 10 + 40 gives 330; untimed the clock keeps its 30 and the score is 340.
TEST_F(CoreTest, EmptyingTheBoardSolvesWithTheScoreOfTheClock)
{
    for (bool timed : {true, false}) {
        SCOPED_TRACE(timed ? "timed" : "untimed");
        setBoard({{4, 4, 2}});
        setClock(30, 40);
        // The first round ends in gsSolved, where clicks are ignored, so each round has to put the
        // game back in play.
        s.State = gsPlaying;
        s.TimedMode = timed;
        s.SelectedKind = 1;
        TGameState atNotice = gsPlaying;
        // The state must already be gsSolved when the notice opens. If it were still gsPlaying,
        // the tick made here would take a point and lower the score, which is entered only after
        // the notice.
        view.setHook("NoticeSolved", [&] {
            atNotice = s.State;
            game.ClockTick(); // a tick while the notice is open changes nothing any more
        });

        game.MakeMove(4, 4);

        const int16_t left = timed ? 29 : 30;
        const std::string score = std::to_string(left * 10 + 40);
        const Requests tickAfterMove = timed ? tick(29) : Requests{};
        // In timed mode a tick after the end still refreshes the display with the unchanged 29; in
        // untimed mode it requests nothing.
        const Requests tickInNotice = timed ? tick(29) : Requests{};
        EXPECT_EQ(view.takeRequests(),
                  join({{"PlayCue(Dissolved)", "AnimateDissolve(4,4)"}, tickAfterMove,
                        {"PlayCue(Solved)", "NoticeSolved"}, tickInNotice, {"EnterHighScore(" + score + ")"}}));
        EXPECT_EQ(atNotice, gsSolved);
        EXPECT_EQ(s.State, gsSolved);
        EXPECT_EQ(s.TimeLeft, left);
    }
}

// The tick inside the move runs before the check for an empty board. It takes the clock from 1 to
// 0 and reports the loss; then the empty board turns gsLost into gsSolved. With nothing left on
// the clock the score is the starting clock alone, 0 * 10 + 12.
TEST_F(CoreTest, LastSecondOnTheEmptyingMoveLosesFirstThenSolves)
{
    setBoard({{4, 4, 2}});
    setClock(1, 12);
    s.SelectedKind = 1;

    game.MakeMove(4, 4);

    EXPECT_EQ(view.requests(), (Requests{"PlayCue(Dissolved)", "AnimateDissolve(4,4)",
                                         "StopTicks", "PlayCue(Lost)", "NoticeLost", "ShowClock(0)", "StartTicks",
                                         "PlayCue(Solved)", "NoticeSolved", "EnterHighScore(12)"}));
    EXPECT_EQ(s.State, gsSolved);
}

// The clock before and after one wrong move. An after of 0 also tells the test to expect the loss.
struct WrongMoveCase {
    bool timed;
    int16_t before;
    int16_t after;
};

class WrongMoveTest : public CoreTest, public testing::WithParamInterface<WrongMoveCase> {};

// Both clicks are wrong for kind 3: at (4,4) it would replace itself, at (5,5) it has a 3 in its
// block. The clock read inside the notice still equals the value before, which proves that the
// charge follows the notice. The board and the selected kind must come through unchanged.
TEST_P(WrongMoveTest, CostsTwentyFiveAfterTheNoticeAndLosesAtZero)
{
    const WrongMoveCase& tc = GetParam();
    // Kind 3 at (4,4) itself, and the placed 3 at (6,6) next to the plain 5 at (5,5).
    setBoard({{4, 4, 3}, {6, 6, 3 + PlacedOffset}, {5, 5, 5}});
    s.TimedMode = tc.timed;
    s.SelectedKind = 3;
    for (auto [c, r] : {std::pair{4, 4}, std::pair{5, 5}}) {
        SCOPED_TRACE(std::to_string(c) + "," + std::to_string(r));
        setClock(tc.before, 100);
        s.State = gsPlaying;
        const TBoard before = s.Board;
        int16_t atNotice = -1;
        view.setHook("NoticeWrongMove", [&] { atNotice = s.TimeLeft; });

        game.MakeMove(int16_t(c), int16_t(r));

        // Here the clock is shown first and the loss told after it, the reverse of a losing tick,
        // and no StopTicks or StartTicks surrounds it.
        Requests expected{"PlayCue(WrongMove)", "NoticeWrongMove", "ShowClock(" + std::to_string(tc.after) + ")"};
        if (tc.after == 0)
            expected.insert(expected.end(), {"PlayCue(Lost)", "NoticeLost"});
        EXPECT_EQ(view.takeRequests(), expected);
        EXPECT_EQ(atNotice, tc.before);
        EXPECT_EQ(s.TimeLeft, tc.after);
        EXPECT_EQ(s.State, tc.after == 0 ? gsLost : gsPlaying);
        EXPECT_EQ(s.Board.Cells, before.Cells);
        EXPECT_EQ(s.SelectedKind, 3);
    }
}

// The pair 26 and 25 marks the edge: 26 leaves 1 and play goes on, 25 leaves 0 and loses. A clock
// of 7 stops at 0 instead of going negative. The charge applies in untimed mode as well, unlike
// ticks.
INSTANTIATE_TEST_SUITE_P(BothModes, WrongMoveTest,
                         testing::Values(WrongMoveCase{true, 40, 15}, WrongMoveCase{true, 26, 1},
                                         WrongMoveCase{true, 25, 0}, WrongMoveCase{true, 7, 0},
                                         WrongMoveCase{false, 40, 15}, WrongMoveCase{false, 25, 0},
                                         WrongMoveCase{false, 7, 0}));

// The notice can let ticks in, so the game may already be lost when the move resumes. The charge
// then still shows the clock, held at 0, but must not report a second loss; that is the last
// ShowClock(0), with no cue or notice after it.
TEST_F(CoreTest, TickEndingTheGameDuringTheWrongMoveNoticeReportsTheLossOnce)
{
    setBoard({{4, 4, 3}});
    setClock(1, 10);
    s.SelectedKind = 3;
    // The clock runs out under the notice, and a further tick still refreshes the display.
    view.setHook("NoticeWrongMove", [&] {
        game.ClockTick();
        game.ClockTick();
    });

    game.MakeMove(4, 4);

    EXPECT_EQ(view.requests(), (Requests{"PlayCue(WrongMove)", "NoticeWrongMove",
                                         "StopTicks", "PlayCue(Lost)", "NoticeLost", "ShowClock(0)", "StartTicks",
                                         "StopTicks", "ShowClock(0)", "StartTicks",
                                         "ShowClock(0)"}));
    EXPECT_EQ(view.count("PlayCue(Lost)"), 1);
    EXPECT_EQ(view.count("NoticeLost"), 1);
    EXPECT_EQ(s.State, gsLost);
    EXPECT_EQ(s.TimeLeft, 0);
    EXPECT_EQ(view.lastScore(), -1);
}

// The charge comes off the clock as it stands when the notice closes. A value saved before the
// notice would give back the three ticks and leave 15 instead of 12.
TEST_F(CoreTest, ClockKeepsRunningWhileTheWrongMoveNoticeIsOpen)
{
    setBoard({{4, 4, 3}});
    setClock(40, 40);
    s.SelectedKind = 3;
    view.setHook("NoticeWrongMove", [&] {
        for (int i = 0; i < 3; ++i)
            game.ClockTick();
    });
    game.MakeMove(4, 4);
    EXPECT_EQ(s.TimeLeft, 40 - 3 - 25);
    EXPECT_EQ(s.State, gsPlaying);
}

// The deciding object sits at (8,8), so a scan that stops short of the last row or column gives a
// wrong answer. The 12 there is a placed object: the board is not empty, and a revert is due. In
// the last board the plain 6 alone holds the revert off. An empty board is never due, which keeps
// solving and reverting apart.
TEST_F(CoreTest, RevertDueAndBoardEmptyReadTheWholeField)
{
    setBoard({});
    EXPECT_TRUE(game.BoardEmpty());
    EXPECT_FALSE(game.RevertDue());
    setBoard({{8, 8, 12}});
    EXPECT_FALSE(game.BoardEmpty());
    EXPECT_TRUE(game.RevertDue());
    setBoard({{1, 1, 7}, {8, 8, 6}});
    EXPECT_FALSE(game.RevertDue());
}

} // namespace
