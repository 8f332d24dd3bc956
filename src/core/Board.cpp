// Board model: complementary kinds and the clock's start value of a board.
#include "core/Board.h"

// Odd kinds pair with the next number, even ones with the previous: 3 gives 4 and 4 gives 3.
TObjectKind Complement(TObjectKind k)
{
    return (k % 2 == 1) ? TObjectKind(k + 1) : TObjectKind(k - 1);
}

int16_t ClockStartValue(const TBoard& board)
{
    int value = 0;
    for (int c = 1; c <= FieldSize; ++c) {
        for (int r = 1; r <= FieldSize; ++r) {
            const TCellCode code = board(c, r);
            if (code == 0)
                continue;
            value += 2;
            // Each touching pair counts from both sides, so two lone complementary neighbours give
            // 8. Edge cells read the empty border ring.
            for (int bc = c - 1; bc <= c + 1; ++bc)
                for (int br = r - 1; br <= r + 1; ++br)
                    if (board(bc, br) != 0 && board(bc, br) == Complement(code))
                        value += 2;
        }
    }
    return int16_t(value);
}
