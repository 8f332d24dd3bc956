// Board model: complements, clearing the boards, and setting up a board with its clock start value.
#include "core/Board.h"
#include "core/Session.h"

TObjectKind Complement(TObjectKind k)
{
    return (k % 2 == 1) ? TObjectKind(k + 1) : TObjectKind(k - 1);
}

void TGame::ClearBoards()
{
    m_session.Board.Cells.fill(0);
    m_session.StartBoard.Cells.fill(0);
}

void TGame::SetupBoard(bool Restart)
{
    TBoard& board = m_session.Board;

    // The level number comes unchecked from the settings file; an unknown one plays
    // level 1 rather than reading past the collection. LevelNo itself stays as it is,
    // because the options dialog shows it and the close writes it back.
    const int level = TLevelCollection::IsValidLevel(m_session.LevelNo) ? m_session.LevelNo : 1;
    const TLevelPattern& pattern = m_levels.Pattern(level);

    for (int c = 1; c <= FieldSize; ++c) {
        for (int r = 1; r <= FieldSize; ++r) {
            if (Restart)
                board(c, r) = m_session.StartBoard(c, r);
            else if (pattern.IsOn(c, r))
                board(c, r) = TCellCode(m_random.Random(6) + 1);
            else
                board(c, r) = 0;
        }
    }

    // 2 per object, and 2 more for every complementary neighbour it touches.
    int16_t timeLeft = 0;
    for (int c = 1; c <= FieldSize; ++c) {
        for (int r = 1; r <= FieldSize; ++r) {
            m_session.StartBoard(c, r) = board(c, r);
            if (board(c, r) == 0)
                continue;
            timeLeft = int16_t(timeLeft + 2);
            const TCellCode complement = TCellCode(Complement(board(c, r)));
            for (int bc = c - 1; bc <= c + 1; ++bc)
                for (int br = r - 1; br <= r + 1; ++br)
                    if (board(bc, br) != 0 && board(bc, br) == complement)
                        timeLeft = int16_t(timeLeft + 2);
        }
    }
    m_session.TimeLeft = timeLeft;
    m_session.TimeStart = timeLeft;

    // Range first: the gauge ignores a value above its current maximum.
    m_view.SetClockRange(m_session.TimeStart);
    m_view.ShowClock(m_session.TimeLeft);
}
