// Solver: depth-first branch and bound over placings, on 64-bit masks of the field.
//
// Two facts keep the search small. A legal dissolve never hurts: it only takes an object
// away, which unblocks its neighbours, and the object has to go once anyway; so after every
// placing all dissolves that are legal are made at once (with the revert pass wherever the
// last plain object goes), and only placings branch. And two touching objects of one pair
// can never both be dissolved with their kinds unchanged, so at least one of them is placed
// again: the fewest objects that cover every such touching pair (a maximum matching, the
// pairs being bipartite) bound the placings still to come.
#include "core/Solver.h"

#include <algorithm>
#include <array>
#include <bit>

namespace {

using Mask = uint64_t;

// Bit (c - 1) * 8 + (r - 1): column by column, as the board is stored.
constexpr Mask NotRowTop = ~0x0101010101010101ull;
constexpr Mask NotRowBottom = ~0x8080808080808080ull;

constexpr Mask dilate(Mask m)
{
    const Mask v = m | ((m << 1) & NotRowTop) | ((m >> 1) & NotRowBottom);
    return v | (v << 8) | (v >> 8);
}

constexpr std::array<Mask, 64> makeNeighbours()
{
    std::array<Mask, 64> n{};
    for (int b = 0; b < 64; ++b)
        n[size_t(b)] = dilate(Mask(1) << b) & ~(Mask(1) << b);
    return n;
}
constexpr std::array<Mask, 64> Neighbours = makeNeighbours();

// The bound of a stuck board: more placings than any line can have.
constexpr int Unbounded = 1 << 20;

// Kinds are 0..5 inside the solver; the complement flips the low bit.
constexpr int complementOf(int k) { return k ^ 1; }

struct Position {
    std::array<Mask, 6> kind{}; // objects of each kind, plain or placed
    Mask placed = 0;

    Mask occupied() const { return kind[0] | kind[1] | kind[2] | kind[3] | kind[4] | kind[5]; }
    int kindAt(Mask bit) const
    {
        for (int k = 0; k < 6; ++k)
            if (kind[size_t(k)] & bit)
                return k;
        return -1;
    }
};

// Plain objects that may be dissolved now: none of their complement in the block.
Mask dissolvable(const Position& p, Mask plain)
{
    Mask d = 0;
    for (int k = 0; k < 6; ++k)
        d |= plain & p.kind[size_t(k)] & ~dilate(p.kind[size_t(complementOf(k))]);
    return d;
}

struct Step {
    int8_t kind; // selected, 0..5
    int8_t bit;
};

// Makes every legal dissolve and the revert passes they bring, until only placings are
// left. With a line given, the dissolves are written to it, grouped by the kind to select
// so that the player changes the palette as seldom as possible.
void settle(Position& p, std::vector<Step>* line = nullptr, int* selected = nullptr)
{
    for (;;) {
        const Mask plain = p.occupied() & ~p.placed;
        if (!plain) {
            if (!p.placed)
                return;
            p.placed = 0; // the revert pass
            continue;
        }
        const Mask d = dissolvable(p, plain);
        if (!d)
            return;
        if (line) {
            // The kind already selected first, then the others in palette order.
            const int first = *selected;
            for (int i = -1; i < 6; ++i) {
                const int select = i < 0 ? first : i;
                if (i == first)
                    continue;
                for (Mask m = d & p.kind[size_t(complementOf(select))]; m; m &= m - 1) {
                    line->push_back({int8_t(select), int8_t(std::countr_zero(m))});
                    *selected = select;
                }
            }
        }
        for (Mask& k : p.kind)
            k &= ~d;
    }
}

// Maximum matching between two sides whose edges are touching cells (Kuhn's algorithm).
class Matcher {
public:
    int run(Mask left, Mask right)
    {
        left &= dilate(right);
        right &= dilate(left);
        if (!left)
            return 0;
        m_right = right;
        m_mate.fill(-1);
        int size = 0;
        for (Mask m = left; m; m &= m - 1) {
            m_seen = 0;
            size += augment(std::countr_zero(m)) ? 1 : 0;
        }
        return size;
    }

private:
    bool augment(int u)
    {
        for (Mask m = Neighbours[size_t(u)] & m_right & ~m_seen; m; m &= m - 1) {
            const int v = std::countr_zero(m);
            m_seen |= Mask(1) << v;
            if (m_mate[size_t(v)] < 0 || augment(m_mate[size_t(v)])) {
                m_mate[size_t(v)] = int8_t(u);
                return true;
            }
        }
        return false;
    }

    std::array<int8_t, 64> m_mate{};
    Mask m_right = 0;
    Mask m_seen = 0;
};

// Placings still needed, at least, or Unbounded when the board is stuck. A plain object
// beside a placed complement must be placed in this round, since that neighbour stays until
// the round ends; if every kind it could take is blocked by placed objects as well, the round
// can never end. Every other touching pair of complements needs one of its two placed again.
int lowerBound(const Position& p, Matcher& matcher)
{
    const Mask plain = p.occupied() & ~p.placed;
    Mask forced = 0;
    for (int k = 0; k < 6; ++k)
        forced |= plain & p.kind[size_t(k)] & dilate(p.kind[size_t(complementOf(k))] & p.placed);
    if (forced) {
        std::array<Mask, 3> blockedForPair{~Mask(0), ~Mask(0), ~Mask(0)};
        for (int k = 0; k < 6; ++k) {
            const Mask blocked = dilate(p.kind[size_t(k)] & p.placed);
            for (int pair = 0; pair < 3; ++pair)
                if (pair != k / 2)
                    blockedForPair[size_t(pair)] &= blocked;
        }
        for (int pair = 0; pair < 3; ++pair)
            if (forced & (p.kind[size_t(2 * pair)] | p.kind[size_t(2 * pair + 1)]) & blockedForPair[size_t(pair)])
                return Unbounded;
    }
    int bound = std::popcount(forced);
    for (int k = 0; k < 6; k += 2)
        bound += matcher.run(p.kind[size_t(k)] & ~forced, p.kind[size_t(k + 1)] & ~forced);
    return bound;
}

// The table key: the position with its kinds relabelled in order of first appearance, so
// that boards which differ only by swapping pairs, or the kinds within a pair, meet.
struct Key {
    std::array<Mask, 4> planes{};
    bool operator==(const Key&) const = default;
};

Key canonicalKey(const Position& p)
{
    std::array<int8_t, 64> kindAt{};
    for (int k = 0; k < 6; ++k)
        for (Mask m = p.kind[size_t(k)]; m; m &= m - 1)
            kindAt[size_t(std::countr_zero(m))] = int8_t(k);
    std::array<int8_t, 6> relabel{-1, -1, -1, -1, -1, -1};
    int pairs = 0;
    Key key;
    for (Mask m = p.occupied(); m; m &= m - 1) {
        const int b = std::countr_zero(m);
        const int k = kindAt[size_t(b)];
        if (relabel[size_t(k)] < 0) {
            relabel[size_t(k)] = int8_t(2 * pairs);
            relabel[size_t(complementOf(k))] = int8_t(2 * pairs + 1);
            ++pairs;
        }
        const int code = relabel[size_t(k)] + 1 + ((p.placed >> b) & 1 ? int(PlacedOffset) : 0);
        for (int i = 0; i < 4; ++i)
            if (code >> i & 1)
                key.planes[size_t(i)] |= Mask(1) << b;
    }
    return key;
}

uint64_t hashOf(const Key& key)
{
    uint64_t h = 0x9e3779b97f4a7c15ull;
    for (Mask w : key.planes) {
        h ^= w + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
        h *= 0xff51afd7ed558ccdull;
    }
    return h ^ (h >> 29);
}

// Positions seen, with the fewest placings they were reached by. Skipping a position met
// again with no fewer placings is sound: its first visit searched everything below the
// bound of that time, which was no tighter than today's. Losing entries only costs time, so
// a full table overwrites within a bucket of four.
class PositionTable {
public:
    explicit PositionTable(size_t memoryBytes)
        : m_maxEntries(std::max<size_t>(std::bit_floor(std::max<size_t>(memoryBytes / sizeof(Entry), 1)), 4))
    {
        resize(std::min<size_t>(m_maxEntries, 64));
    }

    // True when the position was seen with at most g placings; otherwise notes g.
    bool seen(const Key& key, int g)
    {
        if (m_used * 2 > m_entries.size() && m_entries.size() < m_maxEntries)
            grow();
        Entry* bucket = &m_entries[hashOf(key) & m_mask & ~size_t(3)];
        Entry* victim = bucket;
        for (Entry* e = bucket; e != bucket + 4; ++e) {
            if (e->depth != 0 && e->key == key) {
                if (e->depth - 1 <= g)
                    return true;
                e->depth = uint16_t(g + 1);
                return false;
            }
            // A free slot, else the one reached by the most placings.
            if (victim->depth != 0 && (e->depth == 0 || e->depth > victim->depth))
                victim = e;
        }
        if (victim->depth == 0)
            ++m_used;
        victim->key = key;
        victim->depth = uint16_t(g + 1);
        return false;
    }

private:
    struct Entry {
        Key key;
        uint16_t depth = 0; // placings + 1; 0 marks a free slot
    };

    void resize(size_t entries)
    {
        m_entries.assign(entries, Entry{});
        m_mask = entries - 1;
        m_used = 0;
    }

    void grow()
    {
        std::vector<Entry> old;
        old.swap(m_entries);
        resize(old.size() * 2);
        for (const Entry& e : old)
            if (e.depth != 0)
                seen(e.key, e.depth - 1);
    }

    size_t m_maxEntries;
    std::vector<Entry> m_entries;
    size_t m_mask = 0;
    size_t m_used = 0;
};

class Search {
public:
    Search(const Position& root, const TSolveInput& input, const TSolveLimits& limits, int cap,
           bool capIsClock)
        : m_root(root), m_input(input), m_limits(limits), m_cap(cap), m_capIsClock(capIsClock),
          m_table(std::min(limits.MemoryBytes, MaxSolverMemory)),
          m_children(size_t(cap) + 1) // one list of placings per depth, never moved
    {
    }

    void run(TSolution& out)
    {
        m_out = &out;
        Position p = m_root;
        settle(p);
        out.LowerBound = lowerBound(p, m_matcher);
        if (out.LowerBound > m_cap)
            m_capHit = !m_capIsClock && out.LowerBound < Unbounded;
        else
            visit(p, 0);
        out.Nodes = m_nodes;
        if (m_best < 0)
            out.Status = m_stopped || m_capHit ? TSolveStatus::NotFound : TSolveStatus::Unsolvable;
        else
            out.Status = m_stopped ? TSolveStatus::BestFound : TSolveStatus::Proven;
    }

private:
    struct Child {
        Position p;
        int bound;
        int objects;
        int8_t bit;
        int8_t kind;
    };

    bool stop()
    {
        if (m_stopped)
            return true;
        if ((m_limits.MaxNodes && m_nodes >= m_limits.MaxNodes)
            || ((m_nodes & 255) == 0 && m_limits.TimeUp && m_limits.TimeUp()))
            m_stopped = true;
        return m_stopped;
    }

    // The bound a line through here must beat: one placing fewer than the best so far.
    int limit() const { return m_best < 0 ? m_cap : std::min(m_cap, m_best - 1); }

    void visit(const Position& p, int g)
    {
        if (!p.occupied()) {
            found(g);
            return;
        }
        if (stop() || m_table.seen(canonicalKey(p), g))
            return;
        ++m_nodes;

        std::vector<Child>& children = m_children[size_t(g)];
        children.clear();
        std::array<Mask, 6> blocked;
        for (int k = 0; k < 6; ++k)
            blocked[size_t(k)] = dilate(p.kind[size_t(k)]);
        for (Mask m = p.occupied() & ~p.placed; m; m &= m - 1) {
            const int b = std::countr_zero(m);
            const Mask bit = Mask(1) << b;
            const int from = p.kindAt(bit);
            for (int k = 0; k < 6; ++k) {
                if ((k >> 1) == (from >> 1) || (blocked[size_t(k)] & bit))
                    continue;
                Child c{p, 0, 0, int8_t(b), int8_t(k)};
                c.p.kind[size_t(from)] &= ~bit;
                c.p.kind[size_t(k)] |= bit;
                c.p.placed |= bit;
                settle(c.p);
                c.bound = lowerBound(c.p, m_matcher);
                c.objects = std::popcount(c.p.occupied());
                children.push_back(c);
            }
        }
        // Most promising first: the lowest bound, then the fewest objects left.
        std::sort(children.begin(), children.end(), [](const Child& a, const Child& b) {
            return a.bound != b.bound ? a.bound < b.bound : a.objects < b.objects;
        });
        for (const Child& c : children) {
            if (g + 1 + c.bound > limit()) {
                // Sorted by bound, so no later child does better.
                if (g + 1 + c.bound > m_cap && c.bound < Unbounded && (m_best < 0 || g + 1 + c.bound < m_best))
                    m_capHit = m_capHit || !m_capIsClock;
                break;
            }
            m_path.push_back({c.kind, c.bit});
            visit(c.p, g + 1);
            m_path.pop_back();
            if (m_stopped)
                return;
        }
    }

    void found(int g)
    {
        if (m_best >= 0 && g >= m_best)
            return;
        m_best = g;
        writeLine(*m_out, g);
        if (m_limits.Improved)
            m_limits.Improved(*m_out);
    }

    void writeLine(TSolution& out, int placings)
    {
        std::vector<Step> line;
        int selected = std::clamp<int>(m_input.SelectedKind, 1, 6) - 1;
        Position p = m_root;
        settle(p, &line, &selected);
        for (const Step& placing : m_path) {
            const Mask bit = Mask(1) << placing.bit;
            p.kind[size_t(p.kindAt(bit))] &= ~bit;
            p.kind[size_t(placing.kind)] |= bit;
            p.placed |= bit;
            line.push_back(placing);
            selected = placing.kind;
            settle(p, &line, &selected);
        }
        out.Moves.clear();
        for (const Step& s : line)
            out.Moves.push_back({TObjectKind(s.kind + 1), int16_t(s.bit / 8 + 1), int16_t(s.bit % 8 + 1)});
        out.Placings = placings;
        const int objects = std::popcount(m_root.occupied());
        const int placedNow = std::popcount(m_root.placed);
        out.Cost = m_input.TimedMode ? objects + 2 * placedNow + 3 * placings : 0;
        out.TimeLeftAfter = int16_t(m_input.TimeLeft - out.Cost);
        out.Score = int32_t(int16_t(out.TimeLeftAfter * 10 + m_input.TimeStart));
    }

    const Position m_root;
    const TSolveInput& m_input;
    const TSolveLimits& m_limits;
    const int m_cap;
    const bool m_capIsClock;
    PositionTable m_table;
    Matcher m_matcher;
    std::vector<std::vector<Child>> m_children;
    std::vector<Step> m_path;
    TSolution* m_out = nullptr;
    uint64_t m_nodes = 0;
    int m_best = -1;
    bool m_stopped = false;
    bool m_capHit = false;
};

} // namespace

TSolution Solve(const TSolveInput& input, const TSolveLimits& limits)
{
    Position root;
    for (int c = 1; c <= 8; ++c) {
        for (int r = 1; r <= 8; ++r) {
            const TCellCode code = input.Board(c, r);
            if (code < 1 || code > 12)
                continue;
            const Mask bit = Mask(1) << ((c - 1) * 8 + (r - 1));
            const bool placed = code > PlacedOffset;
            root.kind[size_t((placed ? code - PlacedOffset : code) - 1)] |= bit;
            if (placed)
                root.placed |= bit;
        }
    }

    // In timed mode the clock bounds the placings: the whole line must fit into TimeLeft.
    int cap = UntimedPlacingCap;
    if (input.TimedMode) {
        const int fixed = std::popcount(root.occupied()) + 2 * std::popcount(root.placed);
        cap = input.TimeLeft < fixed ? -1 : (input.TimeLeft - fixed) / 3;
    }

    TSolution out;
    if (!root.occupied()) {
        out.Status = TSolveStatus::Proven;
        out.TimeLeftAfter = input.TimeLeft;
        out.Score = int32_t(int16_t(input.TimeLeft * 10 + input.TimeStart));
        return out;
    }
    if (cap < 0) {
        out.Status = TSolveStatus::Unsolvable;
        return out;
    }
    Search(root, input, limits, cap, input.TimedMode).run(out);
    return out;
}

const char* StatusName(TSolveStatus status)
{
    switch (status) {
    case TSolveStatus::Proven:
        return "proven";
    case TSolveStatus::BestFound:
        return "best-found";
    case TSolveStatus::Unsolvable:
        return "unsolvable";
    case TSolveStatus::NotFound:
        return "not-found";
    }
    return "not-found";
}
