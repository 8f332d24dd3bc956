// The game core: program start, board set-up, the move rules, the clock, pause and resume,
// new board, restart and the options command.
#include "core/Game.h"

#include "core/Scoring.h"

#include <algorithm>

namespace {

// The 3x3 block of a move, row by row.
constexpr int BlockOffsets[9][2] = {
    {-1, -1}, {0, -1}, {+1, -1},
    {-1, 0},  {0, 0},  {+1, 0},
    {-1, +1}, {0, +1}, {+1, +1},
};

} // namespace

TGame::TGame(TBoardView& board, TGameWindow& window, TRandomSource& random, const TLevelCollection& levels)
    : m_board(board), m_window(window), m_random(random), m_levels(levels)
{
}

// ---- The writers of the position in play ----

void TGame::setBoard(const TBoard& board)
{
    m_session.Board = board;
    m_board.PositionChanged(TPositionChange::NewBoard);
}

void TGame::setCell(int16_t c, int16_t r, TCellCode code)
{
    if (m_session.Board(c, r) == code)
        return;
    m_session.Board(c, r) = code;
    m_board.PositionChanged(TPositionChange::Cell);
}

void TGame::setState(TGameState state)
{
    if (m_session.State == state)
        return;
    m_session.State = state;
    m_board.PositionChanged(TPositionChange::State);
}

void TGame::setTimedMode(bool on)
{
    if (m_session.TimedMode == on)
        return;
    m_session.TimedMode = on;
    m_board.PositionChanged(TPositionChange::TimedMode);
}

void TGame::start(const TGameOptions& stored)
{
    ClearBoards();
    m_session.SelectedKind = 1;
    m_session.TimeLeft = 0;
    // Timed mode through its writer; the record's assignment then changes it no further.
    setTimedMode(stored.TimedMode);
    static_cast<TGameOptions&>(m_session) = stored;
}

void TGame::beginPlay()
{
    setState(gsPlaying);
}

// ---- Board set-up ----

void TGame::ClearBoards()
{
    setBoard(TBoard{});
    m_session.StartBoard = TBoard{};
}

void TGame::SetupBoard(bool Restart)
{
    TBoard board = m_session.Board;

    // The level number comes unchecked from the settings file; an unknown one plays
    // level 1 rather than reading past the collection. LevelNo itself stays as it is, because
    // the options dialog shows it; the close writes the level played.
    const int level = TLevelCollection::IsValidLevel(m_session.LevelNo) ? m_session.LevelNo : 1;
    const TLevelPattern& pattern = m_levels.Pattern(level);

    for (int c = 1; c <= FieldSize; ++c) {
        for (int r = 1; r <= FieldSize; ++r) {
            if (Restart)
                board(c, r) = m_session.StartBoard(c, r);
            else if (pattern.IsOn(c, r))
                board(c, r) = TCellCode(m_random.Random(KindCount) + 1);
            else
                board(c, r) = 0;
        }
    }

    setBoard(board);
    m_session.StartBoard = board;
    m_session.TimeLeft = ClockStartValue(board);
    m_session.TimeStart = m_session.TimeLeft;

    // Range first: the gauge ignores a value above its current maximum.
    m_window.SetClockRange(m_session.TimeStart);
    m_window.ShowClock(m_session.TimeLeft);
}

// ---- Move rules ----

void TGame::SelectKind(TObjectKind k)
{
    // Palette clicks count only during play, and the palette offers 1..6 only.
    if (m_session.State != gsPlaying || !IsObjectKind(k))
        return;
    const TObjectKind old = m_session.SelectedKind;
    m_session.SelectedKind = k;
    m_board.PlayCue(TSoundCue::KindChosen);
    m_board.DrawPaletteIcon(old);
    m_board.DrawPaletteIcon(k);
}

bool TGame::IsLegalMove(int16_t c, int16_t r, TObjectKind k) const
{
    if (!IsFieldCell(c, r))
        return false;
    for (const auto& offset : BlockOffsets) {
        const TCellCode code = m_session.Board(c + offset[0], r + offset[1]);
        if (IsObject(code) && KindOf(code) == k)
            return false;
    }
    return true;
}

bool TGame::RevertDue() const
{
    bool anyPlaced = false;
    for (int c = 1; c <= FieldSize; ++c) {
        for (int r = 1; r <= FieldSize; ++r) {
            const TCellCode code = m_session.Board(c, r);
            if (IsPlain(code))
                return false;
            if (IsPlaced(code))
                anyPlaced = true;
        }
    }
    return anyPlaced;
}

bool TGame::BoardEmpty() const
{
    for (int c = 1; c <= FieldSize; ++c)
        for (int r = 1; r <= FieldSize; ++r)
            if (m_session.Board(c, r) != 0)
                return false;
    return true;
}

void TGame::PlaceObject(int16_t c, int16_t r)
{
    setCell(c, r, PlacedCode(m_session.SelectedKind));
    m_board.PlayCue(TSoundCue::Placed);
    m_board.AnimatePlace(c, r);
    payClock(MoveCost);
}

void TGame::DissolveObject(int16_t c, int16_t r)
{
    setCell(c, r, 0);
    m_board.PlayCue(TSoundCue::Dissolved);
    m_board.AnimateDissolve(c, r);
    payClock(MoveCost);
}

void TGame::RevertObject(int16_t c, int16_t r)
{
    setCell(c, r, KindOf(m_session.Board(c, r)));
    m_board.PlayCue(TSoundCue::TurnedBack);
    m_board.AnimateRevert(c, r);
    payClock(MoveCost);
}

void TGame::MakeMove(int16_t c, int16_t r)
{
    // Only field cells during play; a stray coordinate must not reach past the board.
    if (m_session.State != gsPlaying || !IsFieldCell(c, r))
        return;
    if (!IsPlain(m_session.Board(c, r)))
        return;

    const TObjectKind k = m_session.SelectedKind;
    if (IsLegalMove(c, r, k)) {
        if (m_session.Board(c, r) == Complement(k))
            DissolveObject(c, r);
        else
            PlaceObject(c, r);

        // No state test from here on: a tick above may have lost the game, and the
        // move still finishes.
        if (RevertDue()) {
            for (int16_t rc = 1; rc <= FieldSize; ++rc) {
                for (int16_t rr = 1; rr <= FieldSize; ++rr) {
                    if (IsPlaced(m_session.Board(rc, rr))) {
                        payClock(RevertCost - MoveCost);
                        RevertObject(rc, rr);
                    }
                }
            }
        }

        if (BoardEmpty()) {
            setState(gsSolved);
            m_board.PlayCue(TSoundCue::Solved);
            m_window.NoticeSolved();
            m_window.EnterHighScore(Score(m_session.TimeLeft, m_session.TimeStart));
        }
        return;
    }

    // Wrong move. Ticks keep arriving while the notice is open; the penalty comes after it.
    m_board.PlayCue(TSoundCue::WrongMove);
    m_window.NoticeWrongMove();
    m_session.TimeLeft = int16_t(m_session.TimeLeft - WrongMovePenalty);
    if (m_session.TimeLeft < 0)
        m_session.TimeLeft = 0;
    m_window.ShowClock(m_session.TimeLeft);
    // A tick under the notice may have lost the game already: that loss was told once.
    if (m_session.TimeLeft == 0 && m_session.State != gsLost) {
        setState(gsLost);
        m_board.PlayCue(TSoundCue::Lost);
        m_window.NoticeLost();
    }
}

// ---- Hints ----

TSolveInput TGame::hintInput() const
{
    return {m_session.Board, m_session.SelectedKind, clockAfterHint(), m_session.TimeStart, m_session.TimedMode};
}

int16_t TGame::clockAfterHint() const
{
    if (!m_session.TimedMode)
        return m_session.TimeLeft;
    return int16_t(std::max(0, m_session.TimeLeft - WrongMovePenalty));
}

bool TGame::hintFits(const TSolution& line) const
{
    const bool found = line.Status == TSolveStatus::Proven || line.Status == TSolveStatus::BestFound;
    if (!found || line.Moves.empty())
        return false;
    // The clock may have run on while the solver thought: the line must fit what is left
    // now, once the hint is paid.
    return !m_session.TimedMode || line.Cost <= clockAfterHint();
}

bool TGame::hintRefused(const TSolution& line) const
{
    // Asked with the clock as the charge leaves it, the search says no line for that clock;
    // only a search that found nothing in time says nothing about it.
    return m_session.TimedMode && line.Status != TSolveStatus::NotFound && !hintFits(line);
}

bool TGame::hintAffordable() const
{
    return !m_session.TimedMode || m_session.TimeLeft > WrongMovePenalty;
}

void TGame::chargeHint()
{
    // A hint never ends the game: one the clock cannot pay is refused, not charged.
    if (m_session.State != gsPlaying || !m_session.TimedMode || !hintAffordable())
        return;
    // As a wrong move pays, without its notice and its cue.
    m_session.TimeLeft = int16_t(m_session.TimeLeft - WrongMovePenalty);
    m_window.ShowClock(m_session.TimeLeft);
}

// ---- Session and clock ----

void TGame::drawAllCells()
{
    // Column by column, each from the top, as every full redraw goes.
    for (int16_t c = 1; c <= FieldSize; ++c)
        for (int16_t r = 1; r <= FieldSize; ++r)
            m_board.DrawCell(c, r);
}

void TGame::ClockTick()
{
    if (m_session.State == gsPaused || !m_session.TimedMode)
        return;
    // Stopped so that no tick piles up behind the lost notice.
    m_window.StopTicks();
    if (m_session.State == gsPlaying) {
        if (m_session.TimeLeft > 0)
            m_session.TimeLeft = int16_t(m_session.TimeLeft - 1);
        if (m_session.TimeLeft == 0) {
            setState(gsLost);
            m_board.PlayCue(TSoundCue::Lost);
            m_window.NoticeLost();
        }
    }
    m_window.ShowClock(m_session.TimeLeft);
    m_window.StartTicks();
}

void TGame::payClock(int points)
{
    // Point by point, as the clock's own ticks: each may lose the game.
    for (int i = 0; i < points; ++i)
        ClockTick();
}

void TGame::PauseGame()
{
    if (m_session.State != gsPlaying)
        return;
    setState(gsPaused);
    drawAllCells();
    m_window.ShowPauseNotice(true);
}

void TGame::ResumeGame()
{
    // Only a paused game resumes; anywhere else this would revive a finished game.
    if (m_session.State != gsPaused)
        return;
    setState(gsPlaying);
    drawAllCells();
    m_window.ShowPauseNotice(false);
}

void TGame::startOver(bool restart)
{
    if (m_session.State == gsPaused)
        return;
    {
        const TTicksOff ticksOff(m_window);
        if (m_session.State != gsPlaying || m_window.ConfirmAbandon())
            SetupBoard(restart);
    }
    // Also when the player declined: the game in progress simply goes on.
    setState(gsPlaying);
    m_board.RepaintBoard();
}

void TGame::NewGame()
{
    startOver(false);
}

void TGame::RestartGame()
{
    startOver(true);
}

void TGame::ChangeOptions()
{
    const TTicksOff ticksOff(m_window);
    TGameOptions choice = m_session.Options();
    if (!m_window.RunOptionsDialog(choice))
        return;
    const bool levelChanged = choice.LevelNo != m_session.LevelNo;
    const bool changed = levelChanged || choice.TimedMode != m_session.TimedMode;
    // Only the level and timed mode make a new game. Sound, like any other option, is no
    // change to the game: it takes effect even when the player keeps the game.
    TGameOptions atOnce = choice;
    atOnce.LevelNo = m_session.LevelNo;
    atOnce.TimedMode = m_session.TimedMode;
    static_cast<TGameOptions&>(m_session) = atOnce;

    if (m_session.State == gsPlaying && changed && !m_window.ConfirmAbandon())
        return;

    if (changed) {
        m_session.LevelNo = choice.LevelNo;
        setTimedMode(choice.TimedMode);
        m_window.ShowTimedControls(m_session.TimedMode);
        SetupBoard(!levelChanged);
        setState(gsPlaying);
        m_window.ShowPauseNotice(false);
        drawAllCells();
    }
}
