// Positions of play: what a board between two moves can hold (Board.h).
#include "core/Board.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>

TPositionCheck CheckPositionOfPlay(const TBoard& board)
{
    TPositionCheck check;
    const auto fail = [&check](TPositionFault fault) {
        check.Fault = fault;
        return check;
    };
    std::vector<std::pair<int, int>> placed;
    bool plain = false;
    for (int c = 1; c <= FieldSize; ++c)
        for (int r = 1; r <= FieldSize; ++r) {
            const TCellCode code = board(c, r);
            if (code != 0 && !IsObject(code)) {
                check.Cells = {{c, r}};
                return fail(TPositionFault::NoCellCode);
            }
            plain = plain || IsPlain(code);
            if (IsPlaced(code))
                placed.emplace_back(c, r);
        }
    for (const auto& [c, r] : placed)
        for (int bc = c - 1; bc <= c + 1; ++bc)
            for (int br = r - 1; br <= r + 1; ++br)
                if ((bc != c || br != r) && board(bc, br) != 0 && KindOf(board(bc, br)) == KindOf(board(c, r))) {
                    check.Cells = {std::min(std::pair{c, r}, std::pair{bc, br}), std::max(std::pair{c, r}, std::pair{bc, br})};
                    return fail(TPositionFault::PlacedBesideItsKind);
                }
    if (!placed.empty() && !plain) {
        check.Cells = placed;
        return fail(TPositionFault::OnlyPlacedObjects);
    }
    // The order, from its end: an object may have been placed last when the placed objects
    // beside it leave it a kind of another pair to have held; then the others before it.
    std::vector<std::pair<int, int>> left = placed;
    for (bool found = true; found && !left.empty();) {
        found = false;
        for (size_t i = 0; i < left.size() && !found; ++i) {
            const auto [c, r] = left[i];
            const int own = (KindOf(board(c, r)) - 1) / 2;
            unsigned taken = 0; // bit k - 1: kind k stands placed beside it
            for (const auto& [oc, orow] : left)
                if ((oc != c || orow != r) && std::abs(oc - c) <= 1 && std::abs(orow - r) <= 1)
                    taken |= 1u << (KindOf(board(oc, orow)) - 1);
            const unsigned others = ((1u << KindCount) - 1) & ~(3u << 2 * own);
            if ((taken & others) != others) {
                left.erase(left.begin() + std::ptrdiff_t(i));
                found = true;
            }
        }
    }
    if (!left.empty()) {
        check.Cells = left;
        return fail(TPositionFault::PlacedInNoOrder);
    }
    return check;
}
