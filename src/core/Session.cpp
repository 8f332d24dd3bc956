// Game session: the clock tick, pause and resume, new board, restart and the options command.
#include "core/Session.h"

TGame::TGame(TGameView& view, TRandomSource& random, const TLevelCollection& levels)
    : m_view(view), m_random(random), m_levels(levels)
{
}

void TGame::drawAllCells()
{
    // Column by column, each from the top, as every full redraw goes.
    for (int16_t c = 1; c <= 8; ++c)
        for (int16_t r = 1; r <= 8; ++r)
            m_view.DrawCell(c, r);
}

void TGame::ClockTick()
{
    if (Session.State == gsPaused || !Session.TimedMode)
        return;
    // Stopped so that no tick piles up behind the lost notice.
    m_view.StopTicks();
    if (Session.State == gsPlaying) {
        if (Session.TimeLeft > 0)
            Session.TimeLeft = int16_t(Session.TimeLeft - 1);
        if (Session.TimeLeft == 0) {
            Session.State = gsLost;
            m_view.PlayCue(4);
            m_view.NoticeLost();
        }
    }
    m_view.ShowClock(Session.TimeLeft);
    m_view.StartTicks();
}

void TGame::PauseGame()
{
    if (Session.State != gsPlaying)
        return;
    Session.State = gsPaused;
    drawAllCells();
    m_view.ShowPauseNotice(true);
}

void TGame::ResumeGame()
{
    // Only a paused game resumes; anywhere else this would revive a finished game.
    if (Session.State != gsPaused)
        return;
    Session.State = gsPlaying;
    drawAllCells();
    m_view.ShowPauseNotice(false);
}

namespace {

void startOver(TGame& game, TGameView& view, bool restart)
{
    if (game.Session.State == gsPaused)
        return;
    view.StopTicks();
    if (game.Session.State != gsPlaying || view.ConfirmAbandon())
        game.SetupBoard(restart);
    view.StartTicks();
    // Also when the player declined: the game in progress simply goes on.
    game.Session.State = gsPlaying;
    view.RepaintBoard();
}

} // namespace

void TGame::NewGame()
{
    startOver(*this, m_view, false);
}

void TGame::RestartGame()
{
    startOver(*this, m_view, true);
}

void TGame::ChangeOptions()
{
    m_view.StopTicks();
    const int16_t oldLevel = Session.LevelNo;
    const bool oldTimed = Session.TimedMode;

    if (!m_view.RunOptionsDialog()) {
        m_view.StartTicks();
        return;
    }

    // Sound alone is no change to the game.
    const bool levelChanged = Session.LevelNo != oldLevel;
    const bool changed = levelChanged || Session.TimedMode != oldTimed;

    if (Session.State == gsPlaying && changed && !m_view.ConfirmAbandon()) {
        m_view.StartTicks();
        // Sound and edited patterns keep their new values.
        Session.TimedMode = oldTimed;
        Session.LevelNo = oldLevel;
        return;
    }

    if (changed) {
        m_view.ShowTimedControls(Session.TimedMode);
        SetupBoard(!levelChanged);
        Session.State = gsPlaying;
        m_view.ShowPauseNotice(false);
        drawAllCells();
    }
    m_view.StartTicks();
}
