// Board model: complementary kinds.
#include "core/Board.h"

TObjectKind Complement(TObjectKind k)
{
    return (k % 2 == 1) ? TObjectKind(k + 1) : TObjectKind(k - 1);
}
