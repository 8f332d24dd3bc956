// Game session: the clock tick in every state, pause and resume, new board, restart and the options command.
#include "CoreFixture.h"

namespace {

using Requests = std::vector<std::string>;

// These texts become part of parameterised test names, where GoogleTest accepts only letters,
// digits and underscores, so a state that falls through to the question mark would not make a
// valid name. A new state needs its own case.
const char* stateName(TGameState state)
{
    switch (state) {
    case gsPlaying: return "Playing";
    case gsSolved: return "Solved";
    case gsLost: return "Lost";
    case gsPaused: return "Paused";
    }
    return "?";
}

// One tick from a given state, mode and clock, with the clock, the state and the exact requests
// expected after it.
struct TickCase {
    TGameState state;
    bool timed;
    int16_t before;
    int16_t after;
    TGameState stateAfter;
    Requests requests;
};

class ClockTickTest : public CoreTest, public testing::WithParamInterface<TickCase> {};

// The starting clock of 50 plays no part in the result; each case differs only in state, mode and
// clock left.
TEST_P(ClockTickTest, ActsByStateAndMode)
{
    const TickCase& tc = GetParam();
    s.State = tc.state;
    s.TimedMode = tc.timed;
    setClock(tc.before, 50);
    game.ClockTick();
    EXPECT_EQ(view.requests(), tc.requests);
    EXPECT_EQ(s.TimeLeft, tc.after);
    EXPECT_EQ(s.State, tc.stateAfter);
}

// The loss is told while the ticks are stopped and before the 0 is shown. The constant stands
// above the instantiation because its cases use it by name.
const Requests lostTick{"StopTicks", "PlayCue(Lost)", "NoticeLost", "ShowClock(0)", "StartTicks"};

// Only a timed game in play loses time. Solved and lost games in timed mode still refresh the
// display without counting down, while a paused or untimed game makes no request at all.
INSTANTIATE_TEST_SUITE_P(
    States, ClockTickTest,
    testing::Values(
        TickCase{gsPlaying, true, 10, 9, gsPlaying, {"StopTicks", "ShowClock(9)", "StartTicks"}},
        TickCase{gsPlaying, true, 1, 0, gsLost, lostTick},
        // Already at 0, as on an empty level: the first tick ends the game.
        TickCase{gsPlaying, true, 0, 0, gsLost, lostTick},
        TickCase{gsSolved, true, 10, 10, gsSolved, {"StopTicks", "ShowClock(10)", "StartTicks"}},
        TickCase{gsLost, true, 0, 0, gsLost, {"StopTicks", "ShowClock(0)", "StartTicks"}},
        TickCase{gsPaused, true, 10, 10, gsPaused, {}},
        TickCase{gsPlaying, false, 10, 10, gsPlaying, {}},
        TickCase{gsPlaying, false, 0, 0, gsPlaying, {}},
        TickCase{gsSolved, false, 10, 10, gsSolved, {}},
        TickCase{gsLost, false, 0, 0, gsLost, {}},
        TickCase{gsPaused, false, 10, 10, gsPaused, {}}),
    [](const testing::TestParamInfo<TickCase>& info) {
        // The clock value is needed to keep the names unique, as GoogleTest demands: the timed
        // playing cases become PlayingTimed10, PlayingTimed1 and PlayingTimed0.
        return std::string(stateName(info.param.state)) + (info.param.timed ? "Timed" : "Untimed") +
               std::to_string(info.param.before);
    });

// A level without objects gives a starting clock of 0. Untimed ticks leave such a game in play,
// and the first timed one loses it, without first having to count down from 1.
TEST_F(CoreTest, EmptyLevelIsLostAtTheFirstTickOnlyInTimedMode)
{
    // From a finished game NewGame asks no question, so the set-up does not depend on the answer
    // the view would give.
    s.State = gsSolved;
    game.NewGame();
    ASSERT_EQ(s.TimeStart, 0);
    ASSERT_EQ(s.State, gsPlaying);
    s.TimedMode = false;
    for (int i = 0; i < 5; ++i)
        game.ClockTick();
    EXPECT_EQ(s.State, gsPlaying);
    s.TimedMode = true;
    game.ClockTick();
    EXPECT_EQ(s.State, gsLost);
    EXPECT_EQ(view.count("NoticeLost"), 1);
}

// The state has to change before the field is redrawn. The hook notes the state at each of the 64
// cell requests, and a single cell drawn too early would carry the old state and show or hide its
// object wrongly.
TEST_F(CoreTest, PauseHidesTheObjectsAndResumeShowsThem)
{
    std::vector<TGameState> statesWhileDrawing;
    view.setHook("DrawCell", [&] { statesWhileDrawing.push_back(s.State); });

    game.PauseGame();
    EXPECT_EQ(s.State, gsPaused);
    EXPECT_EQ(view.takeRequests(), join({fieldRedraw(), {"ShowPauseNotice(true)"}}));
    EXPECT_EQ(statesWhileDrawing, std::vector<TGameState>(64, gsPaused));

    // Nothing but a resume acts while paused.
    setClock(20, 20);
    // The clock was set to 20 just above, so a tick that got through would show as 19, and a new
    // game or restart would at least request StopTicks.
    game.ClockTick();
    game.PauseGame();
    game.NewGame();
    game.RestartGame();
    EXPECT_TRUE(view.requests().empty());
    EXPECT_EQ(s.TimeLeft, 20);

    // The 64 entries of the pause must go, or the comparison after the resume would find 128.
    statesWhileDrawing.clear();
    game.ResumeGame();
    EXPECT_EQ(s.State, gsPlaying);
    EXPECT_EQ(view.takeRequests(), join({fieldRedraw(), {"ShowPauseNotice(false)"}}));
    EXPECT_EQ(statesWhileDrawing, std::vector<TGameState>(64, gsPlaying));
}

// Kind 1 stays selected because SelectKind is refused too. The two clicks would otherwise act in
// different ways, the first costing 25 points and the second placing a 1 over the 3, so both paths
// through MakeMove are shown to be closed.
TEST_F(CoreTest, BoardClicksActOnlyDuringPlay)
{
    setBoard({{4, 4, 1}, {6, 6, 3}});
    setClock(30, 30);
    for (TGameState state : {gsSolved, gsLost, gsPaused}) {
        s.State = state;
        const TBoard before = s.Board;
        game.SelectKind(3);
        game.MakeMove(4, 4); // kind 1 itself: would be wrong
        game.MakeMove(6, 6); // would be legal
        EXPECT_TRUE(view.requests().empty()) << stateName(state);
        EXPECT_EQ(s.Board.Cells, before.Cells);
        EXPECT_EQ(s.SelectedKind, 1);
        EXPECT_EQ(s.TimeLeft, 30);
        EXPECT_EQ(s.State, state);
    }
}

// A finished game can be neither paused nor resumed; otherwise a pause followed by a resume would
// bring it back into play. The empty request list at the end covers every call in the test.
TEST_F(CoreTest, PauseAndResumeActOnlyInTheirOwnState)
{
    for (TGameState state : {gsSolved, gsLost}) {
        s.State = state;
        game.PauseGame();
        game.ResumeGame();
        EXPECT_EQ(s.State, state);
    }
    s.State = gsPlaying;
    game.ResumeGame();
    EXPECT_EQ(s.State, gsPlaying);
    EXPECT_TRUE(view.requests().empty());
}

// A game under way on level 1, played a little: the board and the clock have moved on.
class StartOverTest : public CoreTest {
protected:
    // Level 1 fills every cell but (1,1), so a new board takes 63 random draws. The board is saved
    // right after the set-up, before one object is removed and another marked as placed, so tests
    // can tell the starting board from the played one. The draw count and the log are cleared
    // last, leaving only what the tested command does.
    void SetUp() override
    {
        levels.Pattern(1).Cells.fill(1);
        levels.Pattern(1)(1, 1) = 0;
        game.SetupBoard(false);
        setUpBoard = s.Board;
        s.Board(4, 4) = 0;
        s.Board(5, 5) = TCellCode(s.Board(5, 5) + PlacedOffset);
        s.TimeLeft = 3;
        s.SelectedKind = 5;
        random.resetCount();
        view.clearRequests();
    }

    // The clock value is read when this is called, so call it after the command: a new board may
    // have a different starting clock from the one before.
    Requests setUpRequests() const
    {
        const std::string value = std::to_string(s.TimeStart);
        return {"SetClockRange(" + value + ")", "ShowClock(" + value + ")"};
    }

    TBoard setUpBoard;
};

// The flag asks says whether the question is expected, confirm what the view would answer, and
// setsUp whether a board is set up in the end.
struct StartOverCase {
    const char* name;
    bool restart;
    TGameState state;
    bool confirm;
    bool asks;
    bool setsUp;
};

class StartOverCommandTest : public StartOverTest, public testing::WithParamInterface<StartOverCase> {};

// Both commands stop the ticks, ask if a game is in play, set up the board unless declined, then
// start the ticks and repaint. The closing pair comes even after a refusal, since otherwise the
// clock would stay stopped in a game that goes on. The selected kind survives in every case.
TEST_P(StartOverCommandTest, AsksOnlyDuringPlayAndPlaysOnWhenDeclined)
{
    const StartOverCase& tc = GetParam();
    s.State = tc.state;
    view.setConfirmAbandonAnswer(tc.confirm);
    const TBoard before = s.Board;

    tc.restart ? game.RestartGame() : game.NewGame();

    Requests expected{"StopTicks"};
    if (tc.asks)
        expected.push_back("ConfirmAbandon");
    if (tc.setsUp) {
        const Requests setUp = setUpRequests();
        expected.insert(expected.end(), setUp.begin(), setUp.end());
    }
    expected.insert(expected.end(), {"StartTicks", "RepaintBoard"});
    EXPECT_EQ(view.requests(), expected);
    EXPECT_EQ(s.State, gsPlaying);
    EXPECT_EQ(s.SelectedKind, 5);

    // Three outcomes are told apart. Declined, the played board and the clock of 3 remain. A
    // restart brings back the saved starting board without a random draw. A new game draws once
    // for each of the 63 filled cells, and both of the latter begin with a full clock.
    if (!tc.setsUp) {
        EXPECT_EQ(s.Board.Cells, before.Cells);
        EXPECT_EQ(s.TimeLeft, 3);
        EXPECT_EQ(random.draws(), 0);
    } else if (tc.restart) {
        EXPECT_EQ(s.Board.Cells, setUpBoard.Cells);
        EXPECT_EQ(s.TimeLeft, s.TimeStart);
        EXPECT_EQ(random.draws(), 0);
    } else {
        EXPECT_EQ(random.draws(), 63);
        EXPECT_EQ(s.TimeLeft, s.TimeStart);
    }
}

// The finished states carry confirm as false on purpose of the check: if the question were asked
// there after all, it would be declined and no board set up, so the case would fail twice over.
INSTANTIATE_TEST_SUITE_P(
    States, StartOverCommandTest,
    testing::Values(StartOverCase{"NewPlayingConfirmed", false, gsPlaying, true, true, true},
                    StartOverCase{"NewPlayingDeclined", false, gsPlaying, false, true, false},
                    StartOverCase{"NewSolved", false, gsSolved, false, false, true},
                    StartOverCase{"NewLost", false, gsLost, false, false, true},
                    StartOverCase{"RestartPlayingConfirmed", true, gsPlaying, true, true, true},
                    StartOverCase{"RestartPlayingDeclined", true, gsPlaying, false, true, false},
                    StartOverCase{"RestartSolved", true, gsSolved, false, false, true},
                    StartOverCase{"RestartLost", true, gsLost, false, false, true}),
    [](const testing::TestParamInfo<StartOverCase>& info) { return std::string(info.param.name); });

// The commands return before StopTicks, so a paused game shows no trace of them.
TEST_F(StartOverTest, NewAndRestartAreIgnoredWhilePaused)
{
    s.State = gsPaused;
    const TBoard before = s.Board;
    game.NewGame();
    game.RestartGame();
    EXPECT_TRUE(view.requests().empty());
    EXPECT_EQ(s.State, gsPaused);
    EXPECT_EQ(s.Board.Cells, before.Cells);
}

// Ticks stop while the dialog is open and must start again on every way out. Cancel leads to no
// question and no redraw.
TEST_F(StartOverTest, OptionsClosedWithCancelOnlyRestartsTheTicks)
{
    view.setOptionsDialogAnswer(false);
    game.ChangeOptions();
    EXPECT_EQ(view.requests(), (Requests{"StopTicks", "RunOptionsDialog", "StartTicks"}));
    EXPECT_EQ(s.TimeLeft, 3);
}

// The choices are split: sound takes effect at once, while level and timed mode depend on the
// question, because they would end the game in play. Unlike a declined new game, this requests no
// repaint.
TEST_F(StartOverTest, DecliningAnOptionsChangeKeepsLevelAndModeButTakesSound)
{
    levels.Pattern(7)(8, 8) = 1;
    const TBoard before = s.Board;
    view.setConfirmAbandonAnswer(false);
    view.setOptionsDialogAction([&](TGameOptions& choice) {
        choice.LevelNo = 7;
        choice.TimedMode = false;
        choice.SoundOn = false;
    });

    game.ChangeOptions();

    EXPECT_EQ(view.requests(), (Requests{"StopTicks", "RunOptionsDialog", "ConfirmAbandon", "StartTicks"}));
    EXPECT_EQ(s.LevelNo, 1);
    EXPECT_TRUE(s.TimedMode);
    EXPECT_FALSE(s.SoundOn);
    EXPECT_EQ(s.Board.Cells, before.Cells);
    EXPECT_EQ(s.TimeLeft, 3);
    EXPECT_EQ(s.State, gsPlaying);
}

// Level 7 has a single object, at (8,8), hence one random draw and a starting clock of 2. The cell
// at (2,2) is filled on level 1 and empty on level 7, so it shows that nothing of the old board
// remains.
TEST_F(StartOverTest, ConfirmedLevelChangeSetsUpANewBoardFromTheNewLevel)
{
    levels.Pattern(7)(8, 8) = 1;
    view.setOptionsDialogAction([&](TGameOptions& choice) { choice.LevelNo = 7; });

    game.ChangeOptions();

    EXPECT_EQ(view.requests(),
              join({{"StopTicks", "RunOptionsDialog", "ConfirmAbandon", "ShowTimedControls(true)",
                     "SetClockRange(2)", "ShowClock(2)", "ShowPauseNotice(false)"},
                    fieldRedraw(), {"StartTicks"}}));
    EXPECT_EQ(random.draws(), 1);
    EXPECT_NE(s.Board(8, 8), 0);
    EXPECT_EQ(s.Board(2, 2), 0);
    EXPECT_EQ(s.LevelNo, 7);
    EXPECT_EQ(s.State, gsPlaying);
    EXPECT_EQ(s.SelectedKind, 5);
}

// With the level unchanged there is no need for new objects: the starting board returns with no
// draws, which undoes the moves made so far, and the clock goes from 3 back to its start.
TEST_F(StartOverTest, ChangingOnlyTheTimedModeRestartsTheSameBoardWithAFullClock)
{
    view.setOptionsDialogAction([&](TGameOptions& choice) { choice.TimedMode = false; });

    game.ChangeOptions();

    EXPECT_EQ(view.requests(),
              join({{"StopTicks", "RunOptionsDialog", "ConfirmAbandon", "ShowTimedControls(false)"},
                    setUpRequests(), {"ShowPauseNotice(false)"}, fieldRedraw(), {"StartTicks"}}));
    EXPECT_EQ(random.draws(), 0);
    EXPECT_EQ(s.Board.Cells, setUpBoard.Cells);
    EXPECT_EQ(s.TimeLeft, s.TimeStart);
    EXPECT_FALSE(s.TimedMode);
}

// The game is in play, yet no question is asked, since a change of sound costs the player nothing.
TEST_F(StartOverTest, SoundAloneIsNoChange)
{
    const TBoard before = s.Board;
    view.setOptionsDialogAction([&](TGameOptions& choice) { choice.SoundOn = false; });
    game.ChangeOptions();
    EXPECT_EQ(view.requests(), (Requests{"StopTicks", "RunOptionsDialog", "StartTicks"}));
    EXPECT_FALSE(s.SoundOn);
    EXPECT_EQ(s.Board.Cells, before.Cells);
}

// StartTicks is requested although the game is still paused; this does no harm to the clock, as a
// tick in gsPaused takes nothing.
TEST_F(StartOverTest, OptionsWhilePausedStayPausedWithoutAChange)
{
    s.State = gsPaused;
    view.setOptionsDialogAction([&](TGameOptions& choice) { choice.SoundOn = false; });
    game.ChangeOptions();
    EXPECT_EQ(view.requests(), (Requests{"StopTicks", "RunOptionsDialog", "StartTicks"}));
    EXPECT_EQ(s.State, gsPaused);
    EXPECT_EQ(s.TimeLeft, 3);
}

// Without a game in play there is nothing to abandon, so the new board is set up directly and play
// begins. The pause notice is taken down in all three states, not only after a pause.
TEST_F(StartOverTest, LevelChangeOutsidePlayNeedsNoQuestionAndEndsThePause)
{
    levels.Pattern(9)(3, 3) = 1;
    for (TGameState state : {gsPaused, gsSolved, gsLost}) {
        SCOPED_TRACE(stateName(state));
        s.State = state;
        // The round before left level 9 in force. Without this reset, choosing 9 again would be no
        // change, and no board would be set up.
        s.LevelNo = 1;
        view.clearRequests();
        view.setOptionsDialogAction([&](TGameOptions& choice) {
            // The dialog opens with the options in force.
            EXPECT_EQ(choice.LevelNo, 1);
            EXPECT_EQ(choice.TimedMode, s.TimedMode);
            choice.LevelNo = 9;
        });

        game.ChangeOptions();

        EXPECT_EQ(view.count("ConfirmAbandon"), 0);
        EXPECT_EQ(view.count("ShowPauseNotice(false)"), 1);
        EXPECT_EQ(s.State, gsPlaying);
        EXPECT_NE(s.Board(3, 3), 0);
        EXPECT_EQ(s.LevelNo, 9);
    }
}

} // namespace
