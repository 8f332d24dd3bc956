// The position in play (the board, the state, timed mode) told to the board view: by the
// game's writers alone, in its place among the requests, once the session holds it, and only
// when it changes; a new board is told every time one is set up.
#include "CoreFixture.h"

#include <functional>

namespace {

using Requests = std::vector<std::string>;

class PositionTest : public CoreTest {
protected:
    void SetUp() override { view.logPositions(); }

    // The position's changes of the log so far, in order; the log is emptied.
    Requests positions()
    {
        Requests told;
        for (const std::string& request : view.takeRequests())
            if (request.starts_with("PositionChanged"))
                told.push_back(request);
        return told;
    }
};

TEST_F(PositionTest, AMoveTellsEachCellBeforeItsCueAndTheEndOfTheGameBeforeItsNotice)
{
    // A placing, a dissolve with its revert pass, and the dissolve that empties the board.
    setBoard({{4, 4, 2}, {7, 7, 5}});
    setClock(30, 40);
    s.SelectedKind = 3;
    TCellCode toldCode = 0;
    view.setHook("PositionChanged", [&] { toldCode = s.Board(7, 7); });
    game.MakeMove(7, 7);
    EXPECT_EQ(toldCode, 3 + PlacedOffset) << "the session holds the new code when it is told";
    EXPECT_EQ(view.takeRequests(),
              join({{"PositionChanged(Cell)", "PlayCue(Placed)", "AnimatePlace(7,7)"}, tick(29)}));

    // The dissolve leaves only a placed object: the revert pass turns it back.
    view.setHook("PositionChanged", {});
    s.SelectedKind = 1;
    game.MakeMove(4, 4);
    EXPECT_EQ(view.takeRequests(),
              join({{"PositionChanged(Cell)", "PlayCue(Dissolved)", "AnimateDissolve(4,4)"}, tick(28), tick(27),
                    {"PositionChanged(Cell)", "PlayCue(TurnedBack)", "AnimateRevert(7,7)"}, tick(26)}));

    s.SelectedKind = 4;
    game.MakeMove(7, 7);
    EXPECT_EQ(view.takeRequests(),
              join({{"PositionChanged(Cell)", "PlayCue(Dissolved)", "AnimateDissolve(7,7)"}, tick(25),
                    {"PositionChanged(State)", "PlayCue(Solved)", "NoticeSolved", "EnterHighScore(290)"}}));
}

TEST_F(PositionTest, EachCommandTellsWhatItChangesAndNothingElse)
{
    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::function<void()> act;
        Requests told;
    };
    const Case cases[] = {
        {"a kind chosen", [] {}, [&] { game.SelectKind(4); }, {}},
        {"a move refused", [] {}, [&] { game.MakeMove(4, 4); }, {}},
        {"a wrong move the clock survives", [&] { setClock(30, 40); }, [&] { game.MakeMove(5, 5); }, {}},
        {"a wrong move that ends the clock", [&] { setClock(20, 40); }, [&] { game.MakeMove(5, 5); },
         {"PositionChanged(State)"}},
        {"a tick", [&] { setClock(30, 40); }, [&] { game.ClockTick(); }, {}},
        {"the last tick", [&] { setClock(1, 40); }, [&] { game.ClockTick(); }, {"PositionChanged(State)"}},
        {"a pause", [] {}, [&] { game.PauseGame(); }, {"PositionChanged(State)"}},
        {"a resume", [&] { s.State = gsPaused; }, [&] { game.ResumeGame(); }, {"PositionChanged(State)"}},
        {"a new game declined", [&] { view.setConfirmAbandonAnswer(false); }, [&] { game.NewGame(); }, {}},
        {"a new game after the end", [&] { s.State = gsLost; }, [&] { game.NewGame(); },
         {"PositionChanged(NewBoard)", "PositionChanged(State)"}},
        {"the same board again", [&] { s.StartBoard = s.Board; }, [&] { game.SetupBoard(true); },
         {"PositionChanged(NewBoard)"}},
        {"timed mode turned off", [&] { view.setOptionsDialogAction([](TGameOptions& o) { o.TimedMode = false; }); },
         [&] { game.ChangeOptions(); }, {"PositionChanged(TimedMode)", "PositionChanged(NewBoard)"}},
        {"sound turned off", [&] { view.setOptionsDialogAction([](TGameOptions& o) { o.SoundOn = false; }); },
         [&] { game.ChangeOptions(); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setBoard({{4, 4, 2 + PlacedOffset}, {5, 5, 2}});
        s.State = gsPlaying;
        s.TimedMode = true;
        s.SelectedKind = 2;
        setClock(30, 40);
        view.setConfirmAbandonAnswer(true);
        view.setOptionsDialogAction({});
        c.arrange();
        view.clearRequests();
        c.act();
        EXPECT_EQ(positions(), c.told);
    }
}

TEST_F(PositionTest, TheStartTellsTheClearedBoardAndTimedModeOnlyWhenItDiffers)
{
    game.start({.LevelNo = 3, .TimedMode = false, .SoundOn = true});
    EXPECT_EQ(positions(), (Requests{"PositionChanged(NewBoard)", "PositionChanged(TimedMode)"}));
    game.start({.LevelNo = 3, .TimedMode = false, .SoundOn = false});
    EXPECT_EQ(positions(), (Requests{"PositionChanged(NewBoard)"}));
    EXPECT_FALSE(s.SoundOn);
}

} // namespace
