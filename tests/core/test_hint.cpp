// Hints: the solver's question from the session, whether its line still fits the clock, and
// the charge, which takes a wrong move's clock points without its notice or its cue.
#include "CoreFixture.h"

namespace {

using Requests = std::vector<std::string>;

struct ChargeCase {
    bool timed;
    TGameState state;
    int16_t before;
    int16_t after;
    Requests requests;
};

TEST_F(CoreTest, AHintChargesTheClockAsAWrongMoveDoesWithoutItsNoticeOrCue)
{
    const ChargeCase cases[] = {
        {true, gsPlaying, 40, 15, {"ShowClock(15)"}},
        {true, gsPlaying, 26, 1, {"ShowClock(1)"}},
        // A clock at or below the charge cannot pay: the hint is refused, nothing is taken.
        {true, gsPlaying, 25, 25, {}},
        {true, gsPlaying, 7, 7, {}},
        {false, gsPlaying, 40, 40, {}},
        {false, gsPlaying, 7, 7, {}},
        // Only a game in play pays.
        {true, gsPaused, 40, 40, {}},
        {true, gsSolved, 40, 40, {}},
        {true, gsLost, 0, 0, {}},
    };
    for (const ChargeCase& tc : cases) {
        SCOPED_TRACE(std::to_string(tc.timed) + " state " + std::to_string(int(tc.state)) + " clock "
                     + std::to_string(tc.before));
        setBoard({{4, 4, 3}, {5, 5, 5}});
        s.TimedMode = tc.timed;
        s.SelectedKind = 3;
        setClock(tc.before, 100);
        s.State = tc.state;
        const TBoard board = s.Board;

        const bool affordable = game.hintAffordable();
        game.chargeHint();

        EXPECT_EQ(view.takeRequests(), tc.requests);
        EXPECT_EQ(s.TimeLeft, tc.after);
        EXPECT_EQ(s.State, tc.state);
        EXPECT_EQ(affordable, !tc.timed || tc.before > WrongMovePenalty);
        EXPECT_EQ(s.Board.Cells, board.Cells);
        EXPECT_EQ(s.SelectedKind, 3);

        // A wrong move from the same position in timed play ends with the same clock, the
        // same clock request; only its cue and notice come first.
        if (tc.timed && tc.state == gsPlaying && tc.before > WrongMovePenalty) {
            setClock(tc.before, 100);
            s.State = gsPlaying;
            game.MakeMove(4, 4);
            Requests wrong = view.takeRequests();
            ASSERT_GE(wrong.size(), 2u);
            EXPECT_EQ(wrong[0], "PlayCue(WrongMove)");
            EXPECT_EQ(wrong[1], "NoticeWrongMove");
            EXPECT_EQ(Requests(wrong.begin() + 2, wrong.end()), tc.requests);
            EXPECT_EQ(s.TimeLeft, tc.after);
        }
    }
}

TEST_F(CoreTest, TheHintQuestionIsThePositionWithTheClockAsTheChargeLeavesIt)
{
    struct Case {
        bool timed;
        int16_t clock;
        int16_t asked;
    };
    for (const Case& tc : {Case{true, 40, 15}, Case{true, 26, 1}, Case{true, 20, 0}, Case{false, 40, 40}}) {
        setBoard({{2, 3, 1}, {7, 8, 4 + PlacedOffset}});
        s.SelectedKind = 5;
        s.TimedMode = tc.timed;
        setClock(tc.clock, 90);
        const TSolveInput in = game.hintInput();
        EXPECT_EQ(in.Board.Cells, s.Board.Cells);
        EXPECT_EQ(in.SelectedKind, 5);
        EXPECT_EQ(in.TimeLeft, tc.asked) << tc.clock;
        EXPECT_EQ(in.TimeStart, 90);
        EXPECT_EQ(in.TimedMode, tc.timed);
        EXPECT_EQ(s.TimeLeft, tc.clock) << "asking costs nothing";
    }
}

TEST_F(CoreTest, ALineFitsTheHintOnlyWhileTheClockStillCarriesItAfterTheCharge)
{
    struct Case {
        bool timed;
        int16_t clock;
        TSolveStatus status;
        int cost;
        bool moves;
        bool fits;
        bool refused;
    };
    const Case cases[] = {
        {true, 40, TSolveStatus::Proven, 15, true, true, false},
        {true, 40, TSolveStatus::BestFound, 15, true, true, false},
        // A line that takes the clock to its last point once the hint is paid; one the clock
        // carries only without the charge; one it no longer carries at all after running
        // on while the solver thought.
        {true, 40, TSolveStatus::Proven, 16, true, false, true},
        {true, 40, TSolveStatus::BestFound, 16, true, false, true},
        {true, 15, TSolveStatus::Proven, 15, true, false, true},
        {true, 40, TSolveStatus::Proven, 41, true, false, true},
        // No line within the clock the charge leaves: the price is what the hint lacks.
        {true, 40, TSolveStatus::Unsolvable, 0, false, false, true},
        // A search that found nothing in time knows nothing of the price.
        {true, 40, TSolveStatus::NotFound, 0, false, false, false},
        // Untimed play has no clock to fit, and pays nothing.
        {false, 3, TSolveStatus::Proven, 0, true, true, false},
        {false, 3, TSolveStatus::Unsolvable, 0, false, false, false},
        {false, 3, TSolveStatus::NotFound, 0, false, false, false},
    };
    for (const Case& tc : cases) {
        s.TimedMode = tc.timed;
        setClock(tc.clock, 100);
        TSolution line;
        line.Status = tc.status;
        line.Cost = tc.cost;
        if (tc.moves)
            line.Moves = {{2, 1, 1}};
        EXPECT_EQ(game.hintFits(line), tc.fits)
            << tc.timed << " clock " << tc.clock << " " << StatusName(tc.status) << " cost " << tc.cost;
        EXPECT_EQ(game.hintRefused(line), tc.refused)
            << tc.timed << " clock " << tc.clock << " " << StatusName(tc.status) << " cost " << tc.cost;
    }
}

TEST_F(CoreTest, AHintShownAndPaidAlwaysLeavesALineThatWins)
{
    // A red band beside a blue one: the band dissolves with its complement, and the second
    // then needs a placing.
    setBoard({{3, 3, 1}, {4, 3, 2}, {6, 6, 5}});
    s.TimedMode = true;
    s.SelectedKind = 1;
    const TSolution full = Solve({s.Board, 1, 200, 200, true});
    ASSERT_EQ(full.Status, TSolveStatus::Proven);
    ASSERT_LT(full.Cost, WrongMovePenalty) << "the case of a hint the clock cannot pay needs a cheap line";

    // With 25 points to spare the line plays to the end once the hint is paid. One point
    // less, and with a clock that carries the line but not the hint too, no line is found
    // for the clock after the charge: refused, the clock untouched.
    for (const int16_t clock : {int16_t(WrongMovePenalty + full.Cost), int16_t(WrongMovePenalty + full.Cost - 1),
                                int16_t(WrongMovePenalty + 1), int16_t(full.Cost)}) {
        SCOPED_TRACE(clock);
        setBoard({{3, 3, 1}, {4, 3, 2}, {6, 6, 5}});
        setClock(clock, 200);
        s.State = gsPlaying;
        const TSolution line = Solve(game.hintInput());
        const bool shown = clock >= WrongMovePenalty + full.Cost;
        EXPECT_EQ(game.hintFits(line), shown);
        EXPECT_EQ(game.hintRefused(line), !shown);
        if (!shown) {
            EXPECT_EQ(line.Status, TSolveStatus::Unsolvable);
            EXPECT_EQ(s.TimeLeft, clock);
            continue;
        }
        game.chargeHint();
        EXPECT_EQ(s.TimeLeft, full.Cost);
        for (const TSolverMove& m : line.Moves) {
            ASSERT_EQ(s.State, gsPlaying);
            game.SelectKind(m.Kind);
            game.MakeMove(m.c, m.r);
        }
        EXPECT_EQ(view.count("PlayCue(WrongMove)"), 0);
        EXPECT_EQ(s.State, gsSolved);
        EXPECT_EQ(s.TimeLeft, 0);
    }
}

} // namespace
