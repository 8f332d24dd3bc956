// The game core: program start, board set-up, the move rules, the clock, pause and resume,
// new board, restart and the options command.
#include "core/Game.h"

namespace {

// The 3x3 block of a move, row by row.
constexpr int BlockOffsets[9][2] = {
    {-1, -1}, {0, -1}, {+1, -1},
    {-1, 0},  {0, 0},  {+1, 0},
    {-1, +1}, {0, +1}, {+1, +1},
};

bool isPlain(TCellCode code)
{
    return IsObjectKind(code);
}

bool isPlaced(TCellCode code)
{
    return code >= 7 && code <= 12;
}

} // namespace

TGame::TGame(TGameView& view, TRandomSource& random, const TLevelCollection& levels)
    : m_view(view), m_random(random), m_levels(levels)
{
}

void TGame::start(const TGameOptions& stored)
{
    ClearBoards();
    m_session.SelectedKind = 1;
    m_session.TimeLeft = 0;
    static_cast<TGameOptions&>(m_session) = stored;
}

void TGame::beginPlay()
{
    m_session.State = gsPlaying;
}

// ---- Board set-up ----

void TGame::ClearBoards()
{
    m_session.Board.Cells.fill(0);
    m_session.StartBoard.Cells.fill(0);
}

void TGame::SetupBoard(bool Restart)
{
    TBoard& board = m_session.Board;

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

    m_session.StartBoard = board;
    m_session.TimeLeft = ClockStartValue(board);
    m_session.TimeStart = m_session.TimeLeft;

    // Range first: the gauge ignores a value above its current maximum.
    m_view.SetClockRange(m_session.TimeStart);
    m_view.ShowClock(m_session.TimeLeft);
}

// ---- Move rules ----

void TGame::SelectKind(TObjectKind k)
{
    // Palette clicks count only during play, and the palette offers 1..6 only.
    if (m_session.State != gsPlaying || !IsObjectKind(k))
        return;
    const TObjectKind old = m_session.SelectedKind;
    m_session.SelectedKind = k;
    m_view.PlayCue(TSoundCue::KindChosen);
    m_view.DrawPaletteIcon(old);
    m_view.DrawPaletteIcon(k);
}

bool TGame::IsLegalMove(int16_t c, int16_t r, TObjectKind k) const
{
    if (!IsFieldCell(c, r))
        return false;
    for (const auto& offset : BlockOffsets) {
        const TCellCode code = m_session.Board(c + offset[0], r + offset[1]);
        if (code == k || code == k + PlacedOffset)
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
            if (isPlain(code))
                return false;
            if (isPlaced(code))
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
    m_session.Board(c, r) = TCellCode(m_session.SelectedKind + PlacedOffset);
    m_view.PlayCue(TSoundCue::Placed);
    m_view.AnimatePlace(c, r);
    ClockTick();
}

void TGame::DissolveObject(int16_t c, int16_t r)
{
    m_session.Board(c, r) = 0;
    m_view.PlayCue(TSoundCue::Dissolved);
    m_view.AnimateDissolve(c, r);
    ClockTick();
}

void TGame::RevertObject(int16_t c, int16_t r)
{
    m_session.Board(c, r) = TCellCode(m_session.Board(c, r) - PlacedOffset);
    m_view.PlayCue(TSoundCue::TurnedBack);
    m_view.AnimateRevert(c, r);
    ClockTick();
}

void TGame::MakeMove(int16_t c, int16_t r)
{
    // Only field cells during play; a stray coordinate must not reach past the board.
    if (m_session.State != gsPlaying || !IsFieldCell(c, r))
        return;
    if (!isPlain(m_session.Board(c, r)))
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
                    if (isPlaced(m_session.Board(rc, rr))) {
                        ClockTick();
                        RevertObject(rc, rr);
                    }
                }
            }
        }

        if (BoardEmpty()) {
            m_session.State = gsSolved;
            m_view.PlayCue(TSoundCue::Solved);
            m_view.NoticeSolved();
            m_view.EnterHighScore(m_session.SolvedScore());
        }
        return;
    }

    // Wrong move. Ticks keep arriving while the notice is open; the penalty comes after it.
    m_view.PlayCue(TSoundCue::WrongMove);
    m_view.NoticeWrongMove();
    m_session.TimeLeft = int16_t(m_session.TimeLeft - WrongMovePenalty);
    if (m_session.TimeLeft < 0)
        m_session.TimeLeft = 0;
    m_view.ShowClock(m_session.TimeLeft);
    if (m_session.TimeLeft == 0) {
        m_session.State = gsLost;
        m_view.PlayCue(TSoundCue::Lost);
        m_view.NoticeLost();
    }
}

// ---- Hints ----

TSolveInput TGame::hintInput() const
{
    return {m_session.Board, m_session.SelectedKind, m_session.TimeLeft, m_session.TimeStart,
            m_session.TimedMode};
}

bool TGame::hintFits(const TSolution& line) const
{
    const bool found = line.Status == TSolveStatus::Proven || line.Status == TSolveStatus::BestFound;
    if (!found || line.Moves.empty())
        return false;
    // The clock may have run on while the solver thought: the line must fit what is left now.
    return !m_session.TimedMode || line.Cost <= m_session.TimeLeft;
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
    m_view.ShowClock(m_session.TimeLeft);
}

// ---- Session and clock ----

void TGame::drawAllCells()
{
    // Column by column, each from the top, as every full redraw goes.
    for (int16_t c = 1; c <= FieldSize; ++c)
        for (int16_t r = 1; r <= FieldSize; ++r)
            m_view.DrawCell(c, r);
}

void TGame::ClockTick()
{
    if (m_session.State == gsPaused || !m_session.TimedMode)
        return;
    // Stopped so that no tick piles up behind the lost notice.
    m_view.StopTicks();
    if (m_session.State == gsPlaying) {
        if (m_session.TimeLeft > 0)
            m_session.TimeLeft = int16_t(m_session.TimeLeft - 1);
        if (m_session.TimeLeft == 0) {
            m_session.State = gsLost;
            m_view.PlayCue(TSoundCue::Lost);
            m_view.NoticeLost();
        }
    }
    m_view.ShowClock(m_session.TimeLeft);
    m_view.StartTicks();
}

void TGame::PauseGame()
{
    if (m_session.State != gsPlaying)
        return;
    m_session.State = gsPaused;
    drawAllCells();
    m_view.ShowPauseNotice(true);
}

void TGame::ResumeGame()
{
    // Only a paused game resumes; anywhere else this would revive a finished game.
    if (m_session.State != gsPaused)
        return;
    m_session.State = gsPlaying;
    drawAllCells();
    m_view.ShowPauseNotice(false);
}

void TGame::startOver(bool restart)
{
    if (m_session.State == gsPaused)
        return;
    m_view.StopTicks();
    if (m_session.State != gsPlaying || m_view.ConfirmAbandon())
        SetupBoard(restart);
    m_view.StartTicks();
    // Also when the player declined: the game in progress simply goes on.
    m_session.State = gsPlaying;
    m_view.RepaintBoard();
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
    m_view.StopTicks();
    TGameOptions choice = m_session.Options();
    if (!m_view.RunOptionsDialog(choice)) {
        m_view.StartTicks();
        return;
    }
    const bool levelChanged = choice.LevelNo != m_session.LevelNo;
    const bool changed = levelChanged || choice.TimedMode != m_session.TimedMode;
    // Only the level and timed mode make a new game. Sound, like any other option, is no
    // change to the game: it takes effect even when the player keeps the game.
    TGameOptions atOnce = choice;
    atOnce.LevelNo = m_session.LevelNo;
    atOnce.TimedMode = m_session.TimedMode;
    static_cast<TGameOptions&>(m_session) = atOnce;

    if (m_session.State == gsPlaying && changed && !m_view.ConfirmAbandon()) {
        m_view.StartTicks();
        return;
    }

    if (changed) {
        m_session.LevelNo = choice.LevelNo;
        m_session.TimedMode = choice.TimedMode;
        m_view.ShowTimedControls(m_session.TimedMode);
        SetupBoard(!levelChanged);
        m_session.State = gsPlaying;
        m_view.ShowPauseNotice(false);
        drawAllCells();
    }
    m_view.StartTicks();
}
