// The board area: the game's requests carried out on the paint box, the presses and keys
// that play, the cell cursor and the hint.
#include "ui/BoardPresenter.h"

#include "platform/PaintBox.h"
#include "ui/Accessible.h"
#include "ui/GridCursor.h"
#include "view/BoardDrawing.h"
#include "view/CellOverlay.h"
#include "view/SoundCues.h"

#include <QApplication>

#include <optional>

TBoardPresenter::TBoardPresenter(TPaintBox& box, TWindowRequests& window, TRandomSource& random,
                                 const TLevelCollection& levels, TSolveFunction solve)
    : m_box(box),
      m_window(window),
      m_random(random),
      m_game(*this, random, levels),
      m_overlay(new TCellOverlay(&box)),
      m_hintSearch(std::make_unique<THintSearch>(std::move(solve))),
      m_hintBlink(std::make_unique<THintBlink>(*m_overlay, HintIconSlot, HintCellSlot)),
      m_announcer(std::make_unique<TBoardAnnouncer>(*this, box))
{
    connect(this, &TBoardPresenter::positionChanged, this, &TBoardPresenter::followPosition);
    connect(m_hintSearch.get(), &THintSearch::answered, this, &TBoardPresenter::hintAnswered);
    // The blink's end gives the screen reader the cursor's cell back.
    connect(m_hintBlink.get(), &THintBlink::shown, this, [this](bool on) {
        if (!on && !m_hintBlink->active())
            syncCursor();
    });
}

TBoardPresenter::~TBoardPresenter() = default;

void TBoardPresenter::prepare(TBoardPictures pictures, TSoundService& sound, TTickSource& ticks,
                              const std::string& dataDir)
{
    m_cues = std::make_unique<TSoundCues>(session(), sound, dataDir);
    m_dissolveOrder = BuildDissolveOrder(m_random);
    m_drawing = std::make_unique<TBoardDrawing>(session(), m_box, std::move(pictures));
    m_animations = std::make_unique<TCellAnimations>(*m_drawing, m_dissolveOrder, ticks);
    m_drawing->createCellBuffer();
}

void TBoardPresenter::preloadCues()
{
    if (m_cues)
        m_cues->preloadCues();
}

void TBoardPresenter::beginPlay()
{
    m_game.beginPlay();
    m_playBegun = true;
}

void TBoardPresenter::shutDown()
{
    m_closed = true;
    m_hintSearch->cancel();
    m_hintBlink->stop();
    m_drawing->freeCellBuffer();
}

// ---- The position in play ----

void TBoardPresenter::watchPosition()
{
    m_announcer->changed();
    const TGameSession& s = session();
    if (s.Board.Cells == m_seenBoard.Cells && s.State == m_seenState && s.TimedMode == m_seenTimed)
        return;
    m_seenBoard = s.Board;
    m_seenState = s.State;
    m_seenTimed = s.TimedMode;
    emit positionChanged();
}

void TBoardPresenter::followPosition()
{
    m_hintSearch->cancel();
    m_hintBlink->stop();
    syncCursor();
}

// ---- Presses and keys ----

void TBoardPresenter::press(QPoint p)
{
    // Whoever plays by the mouse does not need the keyboard's cursor in the way.
    m_cursorWanted = false;
    syncCursor();
    if (session().State == gsPaused) {
        m_game.ResumeGame();
        return;
    }
    if (session().State != gsPlaying)
        return;
    // The palette column lies right of every field cell, so the two tests never compete.
    if (const int16_t k = paletteKindAt(p.x(), p.y()))
        m_game.SelectKind(k);
    else if (const std::optional<QPoint> cell = cellAt(p.x(), p.y()))
        m_game.MakeMove(int16_t(cell->x()), int16_t(cell->y()));
}

void TBoardPresenter::boardKey(const TMainKey& key)
{
    switch (key.command) {
    case TMainCommand::ChooseKind:
        m_game.SelectKind(TObjectKind(key.kind));
        break;
    case TMainCommand::MoveCursor:
        // The first cursor key only shows the cursor where it stands.
        if (cursorShown())
            m_cursor = cursorStep(m_cursor, key.key, FieldSize);
        m_cursorWanted = true;
        syncCursor();
        break;
    case TMainCommand::PlayCell:
        // A hidden cursor is shown first: no key plays a cell the player cannot see.
        if (cursorShown())
            m_game.MakeMove(int16_t(m_cursor.x()), int16_t(m_cursor.y()));
        m_cursorWanted = true;
        syncCursor();
        break;
    case TMainCommand::Hint:
        hintKeyPress();
        break;
    default:
        break;
    }
}

bool TBoardPresenter::cursorShown() const
{
    return !m_overlay->frame(CursorSlot).isNull();
}

void TBoardPresenter::syncCursor()
{
    if (m_cursorWanted && session().State == gsPlaying)
        m_overlay->setFrame(CursorSlot, QRect(cellOrigin(m_cursor.x(), m_cursor.y()), QSize(CellSize, CellSize)));
    else
        m_overlay->clearFrame(CursorSlot);
    m_box.setAccessibleDescription(
        cursorShown() ? cellDescription(m_cursor.x(), m_cursor.y(), session().Board(m_cursor.x(), m_cursor.y()))
                      : QString());
    m_announcer->changed();
}

// ---- The hint ----

void TBoardPresenter::hintKeyPress()
{
    // Play has begun, and one hint at a time: a second H while the solver thinks or the
    // blink shows its answer adds nothing, and costs nothing.
    if (!m_playBegun || m_closed || session().State != gsPlaying || m_hintSearch->running() || m_hintBlink->active())
        return;
    // A hint the clock cannot pay is refused before any search, and costs nothing.
    if (!m_game.hintAffordable()) {
        m_window.showHintRefusedNotice();
        return;
    }
    // The search is for the position as it stands: any change from here on cancels it.
    watchPosition();
    m_hintSearch->start(m_game.hintInput(), HintBudget);
}

void TBoardPresenter::hintAnswered(const TSolution& line)
{
    // A change of the position cancels the search, so no answer comes for an old one; a
    // dialog opened meanwhile, or the game in another state, drops it here.
    if (session().State != gsPlaying || QApplication::activeModalWidget())
        return;
    if (m_game.hintFits(line)) {
        m_game.chargeHint();
        const TSolverMove& move = line.Moves.front();
        m_hintBlink->start(QRect(paletteOrigin(move.Kind), QSize(CellSize, CellSize)),
                           QRect(cellOrigin(move.c, move.r), QSize(CellSize, CellSize)));
        m_box.setAccessibleDescription(hintDescription(move.Kind, move.c, move.r));
        return;
    }
    // No line to show: nothing is charged.
    if (m_game.hintRefused(line)) {
        m_window.showHintRefusedNotice();
        return;
    }
    m_window.showNoLineNotice(line.Status == TSolveStatus::Unsolvable || line.Status == TSolveStatus::Proven);
}

// ---- TGameView ----

void TBoardPresenter::DrawCell(int16_t c, int16_t r)
{
    watchPosition();
    m_drawing->DrawCell(c, r);
}

void TBoardPresenter::DrawPaletteIcon(int16_t k)
{
    watchPosition();
    m_drawing->DrawPaletteIcon(k);
}

void TBoardPresenter::RepaintBoard()
{
    watchPosition();
    m_drawing->RepaintBoard();
}

void TBoardPresenter::SetClockRange(int16_t n)
{
    watchPosition();
    // Only a new board sets the range: it starts without the cursor, and without a hint.
    m_cursorWanted = false;
    m_hintBlink->stop();
    syncCursor();
    m_window.SetClockRange(n);
}

void TBoardPresenter::ShowClock(int16_t n)
{
    watchPosition();
    m_window.ShowClock(n);
}

void TBoardPresenter::AnimatePlace(int16_t c, int16_t r)
{
    watchPosition();
    m_animations->AnimatePlace(c, r);
}

void TBoardPresenter::AnimateDissolve(int16_t c, int16_t r)
{
    watchPosition();
    m_animations->AnimateDissolve(c, r);
}

void TBoardPresenter::AnimateRevert(int16_t c, int16_t r)
{
    watchPosition();
    m_animations->AnimateRevert(c, r);
}

void TBoardPresenter::PlayCue(TSoundCue cue)
{
    // The cue first: nothing stands between a move and its sound.
    m_cues->PlayCue(cue);
    watchPosition();
}

void TBoardPresenter::NoticeWrongMove()
{
    watchPosition();
    // A move, if a wrong one: the hint's frame has had its turn.
    m_hintBlink->stop();
    m_window.NoticeWrongMove();
}

void TBoardPresenter::NoticeLost()
{
    watchPosition();
    m_window.NoticeLost();
}

void TBoardPresenter::NoticeSolved()
{
    watchPosition();
    m_window.NoticeSolved();
}

bool TBoardPresenter::ConfirmAbandon()
{
    watchPosition();
    return m_window.ConfirmAbandon();
}

bool TBoardPresenter::RunOptionsDialog(TGameOptions& choice)
{
    watchPosition();
    return m_window.RunOptionsDialog(choice);
}

void TBoardPresenter::EnterHighScore(int32_t score)
{
    watchPosition();
    m_window.EnterHighScore(score);
}

void TBoardPresenter::ShowPauseNotice(bool on)
{
    watchPosition();
    m_window.ShowPauseNotice(on);
}

void TBoardPresenter::ShowTimedControls(bool on)
{
    watchPosition();
    m_window.ShowTimedControls(on);
}

void TBoardPresenter::StopTicks()
{
    watchPosition();
    m_window.StopTicks();
}

void TBoardPresenter::StartTicks()
{
    watchPosition();
    m_window.StartTicks();
}
