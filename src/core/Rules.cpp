// Move rules: choosing a kind, legal and wrong moves, the three cell changes, the revert pass.
#include "core/Session.h"

namespace {

// The 3x3 block of a move, row by row.
constexpr int BlockOffsets[9][2] = {
    {-1, -1}, {0, -1}, {+1, -1},
    {-1, 0},  {0, 0},  {+1, 0},
    {-1, +1}, {0, +1}, {+1, +1},
};

bool isPlain(TCellCode code)
{
    return code >= 1 && code <= 6;
}

bool isPlaced(TCellCode code)
{
    return code >= 7 && code <= 12;
}

} // namespace

void TGame::SelectKind(TObjectKind k)
{
    // Palette clicks count only during play, and the palette offers 1..6 only.
    if (m_session.State != gsPlaying || k < 1 || k > 6)
        return;
    const TObjectKind old = m_session.SelectedKind;
    m_session.SelectedKind = k;
    m_view.PlayCue(6);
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
    m_view.PlayCue(1);
    m_view.AnimatePlace(c, r);
    ClockTick();
}

void TGame::DissolveObject(int16_t c, int16_t r)
{
    m_session.Board(c, r) = 0;
    m_view.PlayCue(2);
    m_view.AnimateDissolve(c, r);
    ClockTick();
}

void TGame::RevertObject(int16_t c, int16_t r)
{
    m_session.Board(c, r) = TCellCode(m_session.Board(c, r) - PlacedOffset);
    m_view.PlayCue(3);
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
            m_view.PlayCue(5);
            m_view.NoticeSolved();
            const int16_t score = int16_t(m_session.TimeLeft * 10 + m_session.TimeStart);
            m_view.EnterHighScore(int32_t(score));
        }
        return;
    }

    // Wrong move. Ticks keep arriving while the notice is open; the penalty comes after it.
    m_view.PlayCue(7);
    m_view.NoticeWrongMove();
    m_session.TimeLeft = int16_t(m_session.TimeLeft - WrongMovePenalty);
    if (m_session.TimeLeft < 0)
        m_session.TimeLeft = 0;
    m_view.ShowClock(m_session.TimeLeft);
    if (m_session.TimeLeft == 0) {
        m_session.State = gsLost;
        m_view.PlayCue(4);
        m_view.NoticeLost();
    }
}
