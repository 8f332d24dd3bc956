// The bound of one round and what it makes the next one place, from the objects as they
// stand: quick enough to weigh every placing the search tries.
//
// Placings still needed, at least, or Unbounded when the board is stuck. Every plain object
// is dissolved or placed before the round ends, and every placed one stays as it is until
// then. So in this round: a plain object beside a placed complement must be placed; one whose
// block holds placed objects of all four kinds it could take must be dissolved, so its plain
// complements beside it must be placed, and if it cannot be dissolved either, the round never
// ends; and of every other touching pair of plain complements one must be placed (a matching
// counts them). In the next round: of two touching placed complements one must be placed
// again; and an object that must be placed now, beside placed objects of both other pairs,
// takes a kind whose complement stands beside it, and one of the two is placed again. These
// sets of next-round placings are counted where they share no object.
#pragma once

#include "core/SolverBoard.h"

#include <optional>
#include <vector>

namespace solver {

// The plain objects that must be placed in this round, or nullopt when the round can never
// end.
std::optional<Mask> mustBePlaced(const Position& p);

// The fewest placings the touching complements among group force in the next round, over
// every choice of pairs its open objects may take; Unbounded when no choice can be played.
int choicesForced(const Position& p, Mask group, Matcher& matcher);

// The counts of groups met before: siblings in the search share most of their groups.
class GroupCache {
public:
    int count(const Position& p, Mask group, Matcher& matcher)
    {
        if (!(group & p.placed) && std::popcount(group) < 3)
            return 0; // two open objects can always take pairs of their own
        if (m_entries.empty())
            m_entries.resize(Size); // not for a board too small to need it
        std::array<Mask, KindCount + 1> key;
        uint64_t h = 0x9e3779b97f4a7c15ull;
        for (int k = 0; k <= KindCount; ++k) {
            key[size_t(k)] = (k < KindCount ? p.kind[size_t(k)] : p.placed) & group;
            h = (h ^ key[size_t(k)]) * 0xff51afd7ed558ccdull;
        }
        Entry& e = m_entries[(h ^ (h >> 29)) & (Size - 1)];
        if (!e.used || e.key != key)
            e = Entry{key, choicesForced(p, group, matcher), true};
        return e.count;
    }

private:
    static constexpr size_t Size = 4096;
    struct Entry {
        std::array<Mask, KindCount + 1> key;
        int count = 0;
        bool used = false;
    };
    std::vector<Entry> m_entries;
};

struct BoundWork {
    Matcher matcher;
    GroupCache groups;
};

// Placings still needed, at least, or Unbounded when the board is stuck. quick leaves out
// the choices of pairs, for the short looks.
int lowerBound(const Position& p, BoundWork& work, bool quick = false);

} // namespace solver
