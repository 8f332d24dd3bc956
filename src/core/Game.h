// The game core's one class: set-up, move rules, the clock and the commands on the session.
// The core is only called; it answers through its board view and its game window, and holds
// no timer.
#pragma once

#include "core/Board.h"
#include "core/GameView.h"
#include "core/Random.h"
#include "core/Session.h"
#include "core/Solver.h"

#include <cstdint>

constexpr int16_t WrongMovePenalty = 25;

// The one writer of the session: everything else reads it and calls these operations.
class TGame {
public:
    TGame(TBoardView& board, TGameWindow& window, TRandomSource& random, const TLevelCollection& levels);

    const TGameSession& session() const { return m_session; }

    // Program start: both boards cleared, kind 1 chosen, the clock at 0 and the options
    // the settings file holds. The caller sets up the first board once its view is ready.
    void start(const TGameOptions& stored);
    // The main window's first activation: play begins.
    void beginPlay();

    // Board and level setup
    void ClearBoards();
    void SetupBoard(bool Restart);

    // Move rules
    void SelectKind(TObjectKind k);
    void MakeMove(int16_t c, int16_t r);
    bool IsLegalMove(int16_t c, int16_t r, TObjectKind k) const;
    bool RevertDue() const;
    bool BoardEmpty() const;
    void PlaceObject(int16_t c, int16_t r);
    void DissolveObject(int16_t c, int16_t r);
    void RevertObject(int16_t c, int16_t r);

    // Hints. The question for the solver: the position in play with the clock as it will
    // be once the hint is paid, so that a line it finds still leaves the game winnable.
    TSolveInput hintInput() const;
    // Whether line can still be played from the position in play after the charge: the
    // clock runs on while the solver thinks.
    bool hintFits(const TSolution& line) const;
    // Whether the answer is refused for the hint's price: in timed play, a line that does
    // not fit the clock after the charge, or none within it. Refused hints cost nothing.
    bool hintRefused(const TSolution& line) const;
    // Whether the clock can pay for a hint and play on: untimed, or more than the charge left.
    // A hint it cannot pay is refused before any search, and costs nothing.
    bool hintAffordable() const;
    // Pays for a hint shown: the clock points of a wrong move, with neither its notice nor
    // its cue. Free in untimed mode; a clock that cannot pay it (hintAffordable) is left alone.
    void chargeHint();

    // Session and clock
    void ClockTick();
    void PauseGame();
    void ResumeGame();
    void NewGame();
    void RestartGame();
    void ChangeOptions();

private:
    // Tests set positions up directly.
    friend struct GameTestAccess;

    void drawAllCells();
    void payClock(int points);
    // The clock as a hint's charge leaves it; untimed play pays nothing.
    int16_t clockAfterHint() const;
    void startOver(bool restart);

    // The only writers of the position in play; each tells the board view what changed.
    void setBoard(const TBoard& board);
    void setCell(int16_t c, int16_t r, TCellCode code);
    void setState(TGameState state);
    void setTimedMode(bool on);

    TBoardView& m_board;
    TGameWindow& m_window;
    TRandomSource& m_random;
    const TLevelCollection& m_levels;
    TGameSession m_session;
};
