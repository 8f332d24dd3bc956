// Game session: the clock tick, pause and resume, new board, restart and the options command.
#include "core/Session.h"

TGame::TGame(TGameView& view, TRandomSource& random, const TLevelCollection& levels)
    : m_view(view), m_random(random), m_levels(levels)
{
}

void TGame::Start(const TGameOptions& stored)
{
    ClearBoards();
    m_session.SelectedKind = 1;
    m_session.TimeLeft = 0;
    m_session.LevelNo = stored.LevelNo;
    m_session.TimedMode = stored.TimedMode;
    m_session.SoundOn = stored.SoundOn;
}

void TGame::BeginPlay()
{
    m_session.State = gsPlaying;
}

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
            m_view.PlayCue(4);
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
    // Sound is no change to the game: it takes effect even when the player keeps the game.
    m_session.SoundOn = choice.SoundOn;

    const bool levelChanged = choice.LevelNo != m_session.LevelNo;
    const bool changed = levelChanged || choice.TimedMode != m_session.TimedMode;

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
