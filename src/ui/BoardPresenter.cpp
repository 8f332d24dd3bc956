// The board area: the game's requests carried out on the paint box, the presses and keys
// that play, the cell cursor and the hint.
#include "ui/BoardPresenter.h"

#include "platform/PaintBox.h"
#include "ui/GridCursor.h"
#include "view/BoardDrawing.h"
#include "view/CellOverlay.h"
#include "view/SoundCues.h"

#include <QApplication>

#include <optional>

TBoardPresenter::TBoardPresenter(TPaintBox& box, TGameWindow& window, TRandomSource& random,
                                 const TLevelCollection& levels, TSolveFunction solve)
    : QObject(&box),
      m_box(box),
      m_random(random),
      m_game(*this, window, random, levels),
      m_overlay(new TCellOverlay(&box)),
      m_hintSearch(std::make_unique<THintSearch>(std::move(solve))),
      m_hintBlink(std::make_unique<THintBlink>(*m_overlay, HintIconSlot, HintCellSlot))
{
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
    emit shownChanged();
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
        emit hintRefused();
        return;
    }
    // The search is for the position as it stands: any change from here on cancels it.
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
        emit hintRefused();
        return;
    }
    emit noLineFound(line.Status == TSolveStatus::Unsolvable || line.Status == TSolveStatus::Proven);
}

// ---- TBoardView ----

void TBoardPresenter::DrawCell(int16_t c, int16_t r)
{
    m_drawing->DrawCell(c, r);
    emit shownChanged();
}

void TBoardPresenter::DrawPaletteIcon(int16_t k)
{
    m_drawing->DrawPaletteIcon(k);
    emit shownChanged();
}

void TBoardPresenter::RepaintBoard()
{
    m_drawing->RepaintBoard();
    emit shownChanged();
}

void TBoardPresenter::AnimatePlace(int16_t c, int16_t r)
{
    m_animations->AnimatePlace(c, r);
    emit shownChanged();
}

void TBoardPresenter::AnimateDissolve(int16_t c, int16_t r)
{
    m_animations->AnimateDissolve(c, r);
    emit shownChanged();
}

void TBoardPresenter::AnimateRevert(int16_t c, int16_t r)
{
    m_animations->AnimateRevert(c, r);
    emit shownChanged();
}

void TBoardPresenter::PlayCue(TSoundCue cue)
{
    m_cues->PlayCue(cue);
    // A move, if a wrong one: the hint's frame has had its turn.
    if (cue == TSoundCue::WrongMove)
        m_hintBlink->stop();
}

void TBoardPresenter::PositionChanged(TPositionChange what)
{
    if (what == TPositionChange::NewBoard)
        m_cursorWanted = false;
    m_hintSearch->cancel();
    m_hintBlink->stop();
    syncCursor();
}
