// Solver: iterative deepening over placings, on 64-bit masks of the field, board by region.
//
// Three facts keep the search small. A legal dissolve never hurts: it only takes an object
// away, which unblocks its neighbours, and the object has to go once anyway; so after every
// placing all dissolves that are legal are made at once (with the revert pass wherever the
// last plain object goes), and only placings branch. Two touching objects of one pair can
// never both be dissolved with their kinds unchanged, so at least one of them is placed
// again: the fewest objects that cover every such touching pair (a maximum matching, the
// pairs being bipartite) bound the placings still to come. And objects only ever meet
// within their 3x3 blocks, so a region of touching objects that touches no other one plays
// on its own: the revert pass waits for every region, but a region that has no plain object
// left has nothing to do meanwhile. The placings of a board are the sum of its regions',
// each region is solved once, wherever it stands, and the table of positions keeps its
// result. The search raises the bound one count of placings at a time (iterative deepening)
// and, before it searches a count for long, takes short shuffled looks for a line of it.
#include "core/Solver.h"

#include <algorithm>
#include <array>
#include <bit>
#include <deque>
#include <optional>

namespace {

using Mask = uint64_t;
static_assert(FieldSize * FieldSize == 64, "one bit per field cell");

// Bit (c - 1) * 8 + (r - 1): column by column, as the board is stored.
constexpr Mask NotRowTop = ~0x0101010101010101ull;
constexpr Mask NotRowBottom = ~0x8080808080808080ull;

constexpr Mask dilate(Mask m)
{
    const Mask v = m | ((m << 1) & NotRowTop) | ((m >> 1) & NotRowBottom);
    return v | (v << FieldSize) | (v >> FieldSize);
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
constexpr int Unbounded = NoLinePlacings;

// Kinds are 0..KindCount - 1 inside the solver; the complement flips the low bit.
constexpr int complementOf(int k) { return k ^ 1; }
constexpr int PairCount = KindCount / 2;

struct Position {
    std::array<Mask, KindCount> kind{}; // objects of each kind, plain or placed
    Mask placed = 0;

    Mask occupied() const
    {
        Mask m = 0;
        for (Mask k : kind)
            m |= k;
        return m;
    }
    int kindAt(Mask bit) const
    {
        for (int k = 0; k < KindCount; ++k)
            if (kind[size_t(k)] & bit)
                return k;
        return -1;
    }
    // The objects of region only.
    Position within(Mask region) const
    {
        Position p;
        for (int k = 0; k < KindCount; ++k)
            p.kind[size_t(k)] = kind[size_t(k)] & region;
        p.placed = placed & region;
        return p;
    }
    void place(int bit, int k)
    {
        const Mask m = Mask(1) << bit;
        kind[size_t(kindAt(m))] &= ~m;
        kind[size_t(k)] |= m;
        placed |= m;
    }
};

// Plain objects that may be dissolved now: none of their complement in the block.
Mask dissolvable(const Position& p, Mask plain)
{
    Mask d = 0;
    for (int k = 0; k < KindCount; ++k)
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
            for (int i = -1; i < KindCount; ++i) {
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

// The regions of touching objects, at most 16 on the field.
struct Regions {
    std::array<Mask, 16> mask{};
    int count = 0;
};

Regions regionsOf(Mask occupied)
{
    Regions out;
    while (occupied) {
        Mask region = occupied & (~occupied + 1);
        for (Mask grown; (grown = dilate(region) & occupied) != region;)
            region = grown;
        out.mask[size_t(out.count++)] = region;
        occupied &= ~region;
    }
    return out;
}

// Maximum matching between two sides whose edges are touching cells (Kuhn's algorithm).
class Matcher {
public:
    int run(Mask left, Mask right)
    {
        left &= dilate(right);
        right &= dilate(left);
        m_left = m_right = 0;
        if (!left)
            return 0;
        m_left = left;
        m_right = right;
        m_mate.fill(-1);
        int size = 0;
        for (Mask m = left; m; m &= m - 1) {
            m_seen = 0;
            size += augment(std::countr_zero(m)) ? 1 : 0;
        }
        return size;
    }

    // Both ends of every pair the last run matched.
    Mask matched() const
    {
        Mask m = 0;
        for (Mask r = m_right; r; r &= r - 1) {
            const int v = std::countr_zero(r);
            if (m_mate[size_t(v)] >= 0)
                m |= Mask(1) << v | Mask(1) << m_mate[size_t(v)];
        }
        return m;
    }

    // The objects of the last run that every smallest cover of its pairs holds: those an
    // alternating path of even length from an unmatched object reaches in one more step.
    Mask essential() const
    {
        std::array<int8_t, 64> leftMate;
        Mask matchedLeft = 0;
        for (Mask r = m_right; r; r &= r - 1) {
            const int v = std::countr_zero(r);
            if (m_mate[size_t(v)] >= 0) {
                leftMate[size_t(m_mate[size_t(v)])] = int8_t(v);
                matchedLeft |= Mask(1) << m_mate[size_t(v)];
            }
        }
        Mask even = (m_left & ~matchedLeft) | (m_right & ~(matched() & m_right));
        Mask odd = 0;
        for (;;) {
            const Mask reached = ((dilate(even & m_left) & m_right) | (dilate(even & m_right) & m_left)) & ~odd;
            if (!reached)
                return odd;
            odd |= reached;
            for (Mask m = reached; m; m &= m - 1) {
                const int v = std::countr_zero(m);
                even |= Mask(1) << (((Mask(1) << v) & m_right) ? m_mate[size_t(v)] : leftMate[size_t(v)]);
            }
        }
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
    Mask m_left = 0;
    Mask m_right = 0;
    Mask m_seen = 0;
};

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
// The plain objects that must be placed in this round (first part of the bound below), or
// nullopt when the round can never end.
std::optional<Mask> mustBePlaced(const Position& p)
{
    const Mask plain = p.occupied() & ~p.placed;
    std::array<Mask, KindCount> besidePlaced; // cells whose block holds a placed object of kind k
    for (int k = 0; k < KindCount; ++k)
        besidePlaced[size_t(k)] = dilate(p.kind[size_t(k)] & p.placed);
    Mask forced = 0, unplaceable = 0;
    for (int pair = 0; pair < PairCount; ++pair) {
        const int a = 2 * pair, b = 2 * pair + 1;
        forced |= plain & ((p.kind[size_t(a)] & besidePlaced[size_t(b)]) | (p.kind[size_t(b)] & besidePlaced[size_t(a)]));
        Mask blocked = plain & (p.kind[size_t(a)] | p.kind[size_t(b)]);
        for (int k = 0; k < KindCount; ++k)
            if (k / 2 != pair)
                blocked &= besidePlaced[size_t(k)];
        unplaceable |= blocked;
    }
    for (int k = 0; k < KindCount; ++k)
        forced |= plain & p.kind[size_t(k)] & dilate(p.kind[size_t(complementOf(k))] & unplaceable);
    if (forced & unplaceable)
        return std::nullopt;
    return forced;
}

// Two touching objects of one pair in the next round are complements (two of one kind can
// never stand together placed), so one of them is placed again. Which pair a plain object
// that will be placed in this round takes is open: one of the two others, and not one whose
// both kinds stand placed beside it. Over every choice of pairs for the objects of
// nextRound that are still plain (placed ones are as they stand), the fewest placings the
// touching complements among nextRound force in the next round; Unbounded when no choice
// can be played. A group of touching objects with more open choices than ExactChoices
// counts only what holds whatever they take.
constexpr int ExactChoices = 6;

int alwaysForced(const Position& p, Mask group, Matcher& matcher);

int choicesForced(const Position& p, Mask group, Matcher& matcher)
{
    const Mask open = group & ~p.placed;
    std::array<Mask, PairCount> placedBeside;
    for (int pair = 0; pair < PairCount; ++pair)
        placedBeside[size_t(pair)] = dilate(p.kind[size_t(2 * pair)] & p.placed) & dilate(p.kind[size_t(2 * pair + 1)] & p.placed);
    // Objects with one pair left take it; the others' choices are tried one by one.
    std::array<Mask, PairCount> sure{};
    std::array<int8_t, 64> cells;
    std::array<std::array<int8_t, 2>, 64> choices;
    int n = 0;
    for (Mask m = open; m; m &= m - 1) {
        const int b = std::countr_zero(m);
        const int own = p.kindAt(Mask(1) << b) / 2;
        std::array<int8_t, 2> can{};
        int count = 0;
        for (int pair = 0; pair < PairCount; ++pair)
            if (pair != own && !(placedBeside[size_t(pair)] & Mask(1) << b))
                can[size_t(count++)] = int8_t(pair);
        if (count == 0)
            return Unbounded;
        if (count == 1) {
            sure[size_t(can[0])] |= Mask(1) << b;
        } else {
            choices[size_t(n)] = can;
            cells[size_t(n++)] = int8_t(b);
        }
    }
    // Most often each can take a pair that nothing beside it has: then nothing is forced.
    std::array<Mask, PairCount> inPair;
    bool apart = true;
    for (int pair = 0; pair < PairCount && apart; ++pair) {
        const Mask a = p.kind[size_t(2 * pair)] & p.placed & group, b = p.kind[size_t(2 * pair + 1)] & p.placed & group;
        inPair[size_t(pair)] = a | b | sure[size_t(pair)];
        apart = !(dilate(a) & b);
        for (Mask m = sure[size_t(pair)]; m && apart; m &= m - 1)
            apart = !(Neighbours[size_t(std::countr_zero(m))] & inPair[size_t(pair)]);
    }
    for (int i = 0; i < n && apart; ++i) {
        const Mask around = Neighbours[size_t(cells[size_t(i)])];
        const int pair = !(around & inPair[size_t(choices[size_t(i)][0])]) ? choices[size_t(i)][0]
                         : !(around & inPair[size_t(choices[size_t(i)][1])]) ? choices[size_t(i)][1] : -1;
        if (pair < 0)
            apart = false;
        else
            inPair[size_t(pair)] |= Mask(1) << cells[size_t(i)];
    }
    if (apart)
        return 0;
    // What holds whatever they take: the count, when the choices are too many to try, and
    // otherwise where trying more cannot go lower.
    const int always = alwaysForced(p, group, matcher);
    if (n > ExactChoices)
        return always;
    int best = Unbounded;
    for (uint32_t choice = 0; choice < (1u << n) && best > always; ++choice) {
        std::array<Mask, PairCount> taking = sure;
        for (int i = 0; i < n; ++i)
            taking[size_t(choices[size_t(i)][choice >> i & 1])] |= Mask(1) << cells[size_t(i)];
        int forced = 0;
        for (int pair = 0; pair < PairCount && forced < best; ++pair) {
            // The kinds the open objects of this pair must take: unlike every one beside them.
            Mask a = p.kind[size_t(2 * pair)] & p.placed & group;
            Mask b = p.kind[size_t(2 * pair + 1)] & p.placed & group;
            Mask left = taking[size_t(pair)];
            while (left) {
                Mask toA = left & dilate(b), toB = left & dilate(a);
                if (!(toA | toB))
                    toA = left & (~left + 1);
                if (toA & toB) {
                    forced = Unbounded;
                    break;
                }
                a |= toA;
                b |= toB;
                left &= ~(toA | toB);
            }
            // Two of one kind side by side, one of them placed now: not a line.
            for (Mask m = taking[size_t(pair)]; m && forced < Unbounded; m &= m - 1) {
                const int y = std::countr_zero(m);
                if (Neighbours[size_t(y)] & ((a >> y & 1) ? a : b))
                    forced = Unbounded;
            }
            if (forced < Unbounded)
                forced += matcher.run(a, b);
        }
        best = std::min(best, forced);
    }
    return best;
}

// The same where a group has too many open choices: of two touching placed complements one
// is placed again, and an object beside placed objects of both other pairs takes a kind whose
// complement stands beside it; counted where they share no object.
int alwaysForced(const Position& p, Mask group, Matcher& matcher)
{
    std::array<Mask, PairCount> pairCells;
    for (int pair = 0; pair < PairCount; ++pair)
        pairCells[size_t(pair)] = p.kind[size_t(2 * pair)] | p.kind[size_t(2 * pair + 1)];
    int count = 0;
    Mask used = 0;
    for (int k = 0; k < KindCount; k += 2) {
        count += matcher.run(p.kind[size_t(k)] & p.placed & group, p.kind[size_t(k + 1)] & p.placed & group);
        used |= matcher.matched();
    }
    for (int pair = 0; pair < PairCount; ++pair) {
        const Mask others = p.placed & group & ~pairCells[size_t(pair)];
        const Mask otherA = others & pairCells[size_t((pair + 1) % PairCount)];
        const Mask otherB = others & pairCells[size_t((pair + 2) % PairCount)];
        for (Mask m = group & ~p.placed & pairCells[size_t(pair)] & dilate(otherA) & dilate(otherB); m; m &= m - 1) {
            const int y = std::countr_zero(m);
            const Mask star = Neighbours[size_t(y)] & others;
            if (!(star & used)) {
                ++count;
                used |= star;
            }
        }
    }
    return count;
}

// The placings the next round needs at least, with the placed objects and the plain ones
// in willBePlaced in it; groups of touching ones apart, each group's count kept in known
// (mask and count), and a group found there not counted again.
struct GroupCounts {
    std::array<Mask, 16> mask{};
    std::array<int, 16> count{};
    int size = 0;
};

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

int nextRoundBound(const Position& p, Mask willBePlaced, BoundWork& work, GroupCounts& known)
{
    const Regions groups = regionsOf(p.placed | willBePlaced);
    GroupCounts counted;
    int bound = 0;
    for (int i = 0; i < groups.count; ++i) {
        const Mask group = groups.mask[size_t(i)];
        int count = -1;
        for (int j = 0; j < known.size && count < 0; ++j)
            if (known.mask[size_t(j)] == group)
                count = known.count[size_t(j)];
        if (count < 0)
            count = work.groups.count(p, group, work.matcher);
        counted.mask[size_t(i)] = group;
        counted.count[size_t(i)] = count;
        bound += count;
        if (bound >= Unbounded)
            return Unbounded;
    }
    counted.size = groups.count;
    known = counted;
    return bound;
}

// Placings still needed, at least, or Unbounded when the board is stuck: those this round
// must make (the objects that must be placed, and a cover of the other touching plain
// complements, as small as a maximum matching), and those the next round must, from the
// objects placed in this one. A round that places no more than the smallest cover places
// every object that all smallest covers hold; otherwise it places one more.
int lowerBound(const Position& p, BoundWork& work, bool quick = false)
{
    Matcher& matcher = work.matcher;
    const std::optional<Mask> mustPlace = mustBePlaced(p);
    if (!mustPlace)
        return Unbounded;
    const Mask forced = *mustPlace;
    const Mask plain = p.occupied() & ~p.placed;
    int bound = std::popcount(forced);
    Mask essential = 0;
    for (int k = 0; k < KindCount; k += 2) {
        bound += matcher.run(p.kind[size_t(k)] & plain & ~forced, p.kind[size_t(k + 1)] & plain & ~forced);
        essential |= matcher.essential();
    }
    if (quick)
        return bound + alwaysForced(p, p.placed | forced, matcher);
    GroupCounts groups;
    const int next = nextRoundBound(p, forced, work, groups);
    if (next >= Unbounded)
        return Unbounded;
    const int withEssential = essential ? nextRoundBound(p, forced | essential, work, groups) : next;
    return std::min(bound + std::min(withEssential, next + 1), Unbounded);
}

// This round and the next together, at least. The objects placed in this round (C) are a
// cover of the touching plain complements, and hold every plain object beside a placed
// complement. Each takes a kind of one of the two pairs other than its own; two of them
// touching never take one kind, and where they take one pair they are complements in the
// next round, so one of the two is placed again (D). The least |C| + |D| over every such
// choice is a bound. It is found cell by cell in the board's order, keeping for the last
// nine cells (every earlier neighbour of the next one) what each is: 0 not placed, 1 or 2
// placed with the first or the second pair it may take and not placed again, 3 placed again.
//
// The order of the round counts too. An object left plain is dissolved only after its plain
// complements beside it are placed, and before any object beside it takes its pair (taking
// its kind needs it gone; taking its complement would keep it). A choice whose "before"
// runs in a circle cannot be played: every line breaks the circle somewhere, so the bound
// is the least over the choices that break it at each of its links in turn.
class PairingBound {
public:
    // Whether p needs at least limit placings by this count; the count when it is less.
    // spend is called before each choice is looked for, and true stops the look: p then
    // counts as needing less.
    template <typename Spend>
    int atLeast(const Position& p, int limit, Spend&& spend, int effort = DefaultEffort)
    {
        if (m_cost[0].empty()) {
            m_cost[0].assign(States, Unreached);
            m_cost[1].assign(States, Unreached);
        }
        m_cells = cellsOf(p);
        for (const Cell& cell : m_cells)
            if (cell.options == 0)
                return Unbounded;
        restOf(p);
        if (m_rest[0] >= limit)
            return limit;
        m_effort = effort;
        m_spend = spend;
        return broken(limit);
    }

    static constexpr int DefaultEffort = 200;

private:
    static constexpr uint32_t States = 1u << 18;
    static constexpr uint8_t Unreached = 255;

    struct Cell {
        int kind = -1; // -1 empty
        bool placed = false;
        uint8_t options = 1;                        // digits allowed
        std::array<uint8_t, 4> cost{};              // placings each digit counts
        std::array<int8_t, 4> pair{-1, -1, -1, -1}; // the pair a digit takes, -1 for none
    };

    static std::array<Cell, 64> cellsOf(const Position& p)
    {
        std::array<Mask, KindCount> besidePlaced;
        for (int k = 0; k < KindCount; ++k)
            besidePlaced[size_t(k)] = dilate(p.kind[size_t(k)] & p.placed);
        std::array<Cell, 64> cells;
        for (Mask m = p.occupied(); m; m &= m - 1) {
            const int b = std::countr_zero(m);
            const Mask bit = Mask(1) << b;
            Cell& cell = cells[size_t(b)];
            cell.kind = p.kindAt(bit);
            cell.placed = (p.placed & bit) != 0;
            if (cell.placed) {
                cell.options = 1 << 1 | 1 << 3;
                cell.pair[1] = int8_t(cell.kind / 2);
                cell.cost = {0, 0, 0, 1};
                continue;
            }
            const int own = cell.kind / 2;
            cell.options = (besidePlaced[size_t(complementOf(cell.kind))] & bit) ? 0 : 1;
            int digit = 1;
            for (int pair = 0; pair < PairCount; ++pair) {
                if (pair == own)
                    continue;
                if (!(besidePlaced[size_t(2 * pair)] & besidePlaced[size_t(2 * pair + 1)] & bit)) {
                    cell.options |= uint8_t(1 << digit | 1 << 3);
                    cell.pair[size_t(digit)] = int8_t(pair);
                }
                ++digit;
            }
            cell.cost = {0, 1, 1, 2};
        }
        return cells;
    }

    // What the cells from b on need at least, whatever the earlier ones are: those that
    // must be placed and a matching of the touching plain complements among the others.
    void restOf(const Position& p)
    {
        const Mask plain = p.occupied() & ~p.placed;
        Mask forced = 0;
        for (Mask m = plain; m; m &= m - 1)
            if (!(m_cells[size_t(std::countr_zero(m))].options & 1))
                forced |= m & (~m + 1);
        m_rest[64] = 0;
        for (int b = 63; b >= 0; --b) {
            const Mask from = ~Mask(0) << b;
            int count = std::popcount(forced & from);
            for (int k = 0; k < KindCount; k += 2)
                count += m_matcher.run(p.kind[size_t(k)] & plain & ~forced & from, p.kind[size_t(k + 1)] & plain & ~forced & from);
            m_rest[size_t(b)] = count;
        }
    }

    // Bit 4 * dx + dy: whether x (earlier) may be dx beside y being dy.
    static uint16_t compatible(const Cell& x, const Cell& y)
    {
        if (x.kind < 0 || y.kind < 0)
            return 0xffff;
        uint16_t allowed = 0;
        const bool complements = x.kind == complementOf(y.kind) && !x.placed && !y.placed;
        for (int dx = 0; dx < 4; ++dx) {
            for (int dy = 0; dy < 4; ++dy) {
                // Of two touching plain complements one is placed; two placed ones that
                // take one pair and stay are not allowed.
                const bool ok = !(complements && dx == 0 && dy == 0)
                                && !(x.pair[size_t(dx)] >= 0 && x.pair[size_t(dx)] == y.pair[size_t(dy)]);
                if (ok)
                    allowed |= uint16_t(1u << (dx * 4 + dy));
            }
        }
        return allowed;
    }

    // The rules a cell's digit meets against its earlier neighbours' digits in the state.
    struct Rules {
        std::array<std::pair<uint16_t, int>, 4> rule;
        int count = 0;
        bool allow(uint32_t s, int d) const
        {
            for (int i = 0; i < count; ++i)
                if (!(rule[size_t(i)].first >> ((s >> rule[size_t(i)].second & 3) * 4 + d) & 1))
                    return false;
            return true;
        }
    };

    Rules rulesOf(int b) const
    {
        Rules rules;
        const int r = b % FieldSize;
        auto add = [&](int x, int shift) {
            const uint16_t allowed = compatible(m_cells[size_t(x)], m_cells[size_t(b)]);
            if (allowed != 0xffff)
                rules.rule[size_t(rules.count++)] = {allowed, shift};
        };
        if (r > 0)
            add(b - 1, 0);
        if (b >= FieldSize) {
            add(b - FieldSize, 2 * (FieldSize - 1));
            if (r > 0)
                add(b - FieldSize - 1, 2 * FieldSize);
            if (r < FieldSize - 1)
                add(b - FieldSize + 1, 2 * (FieldSize - 2));
        }
        return rules;
    }

    // The least count below limit, or limit; with its digits when it is below.
    int leastChoice(int limit, std::array<int8_t, 64>& digits)
    {
        std::vector<uint32_t>* active = &m_active[0];
        std::vector<uint32_t>* next = &m_active[1];
        std::vector<uint8_t>* cost = &m_cost[0];
        std::vector<uint8_t>* nextCost = &m_cost[1];
        active->assign(1, 0);
        (*cost)[0] = 0;
        for (int b = 0; b < 64; ++b) {
            const Cell& y = m_cells[size_t(b)];
            const Rules rules = rulesOf(b);
            next->clear();
            for (uint32_t s : *active) {
                const int c = (*cost)[s];
                (*cost)[s] = Unreached;
                for (int d = 0; d < 4; ++d) {
                    if (!(y.options >> d & 1) || !rules.allow(s, d))
                        continue;
                    const int total = c + y.cost[size_t(d)];
                    if (total + m_rest[size_t(b + 1)] >= limit)
                        continue;
                    const uint32_t ns = ((s << 2) | uint32_t(d)) & (States - 1);
                    uint8_t& slot = (*nextCost)[ns];
                    if (slot == Unreached)
                        next->push_back(ns);
                    slot = uint8_t(std::min<int>(slot, total));
                }
            }
            std::swap(active, next);
            std::swap(cost, nextCost);
            // Kept for the way back, sorted to be looked up.
            std::vector<std::pair<uint32_t, uint8_t>>& layer = m_layers[size_t(b)];
            layer.clear();
            for (uint32_t s : *active)
                layer.emplace_back(s, (*cost)[s]);
            std::sort(layer.begin(), layer.end());
        }
        int best = limit;
        uint32_t end = 0;
        for (uint32_t s : *active) {
            if ((*cost)[s] < best) {
                best = (*cost)[s];
                end = s;
            }
            (*cost)[s] = Unreached;
        }
        if (best >= limit)
            return limit;
        // Back through the layers: each state came from one whose oldest digit is open.
        uint32_t s = end;
        int c = best;
        for (int b = 63; b >= 0; --b) {
            const int d = int(s & 3);
            digits[size_t(b)] = int8_t(d);
            c -= m_cells[size_t(b)].cost[size_t(d)];
            if (b == 0)
                break;
            const Rules rules = rulesOf(b);
            const std::vector<std::pair<uint32_t, uint8_t>>& layer = m_layers[size_t(b - 1)];
            for (uint32_t x = 0; x < 4; ++x) {
                const uint32_t prev = (s >> 2) | (x << 16);
                const auto it = std::lower_bound(layer.begin(), layer.end(), std::pair<uint32_t, uint8_t>{prev, 0});
                if (it != layer.end() && it->first == prev && it->second == c && rules.allow(prev, d)) {
                    s = prev;
                    break;
                }
            }
        }
        return best;
    }

    // after[u]: the cells that must come after u in the round, as far as the digits say:
    // a plain complement beside an object left plain before it, and that object before one
    // beside it that takes its pair.
    std::array<Mask, 64> orderOf(const std::array<int8_t, 64>& digits) const
    {
        std::array<Mask, 64> after{};
        for (int y = 0; y < 64; ++y) {
            const Cell& cell = m_cells[size_t(y)];
            if (cell.kind < 0 || cell.placed || digits[size_t(y)] != 0)
                continue;
            for (Mask m = Neighbours[size_t(y)]; m; m &= m - 1) {
                const int x = std::countr_zero(m);
                const Cell& other = m_cells[size_t(x)];
                if (other.kind < 0 || other.placed)
                    continue;
                if (other.kind == complementOf(cell.kind))
                    after[size_t(x)] |= Mask(1) << y;
                else if (other.pair[size_t(digits[size_t(x)])] == cell.kind / 2 && digits[size_t(x)] != 3)
                    after[size_t(y)] |= Mask(1) << x;
            }
        }
        return after;
    }

    // The cells of a circle in after, or 0 when there is none.
    static Mask circleIn(const std::array<Mask, 64>& after)
    {
        std::array<int8_t, 64> state{}; // 0 new, 1 on the way, 2 done
        std::array<int8_t, 64> from{};
        std::array<std::pair<int8_t, Mask>, 64> stack;
        for (int start = 0; start < 64; ++start) {
            if (state[size_t(start)] || !after[size_t(start)])
                continue;
            int depth = 0;
            stack[0] = {int8_t(start), after[size_t(start)]};
            state[size_t(start)] = 1;
            while (depth >= 0) {
                auto& [u, left] = stack[size_t(depth)];
                if (!left) {
                    state[size_t(u)] = 2;
                    --depth;
                    continue;
                }
                const int v = std::countr_zero(left);
                left &= left - 1;
                if (state[size_t(v)] == 1) {
                    Mask circle = Mask(1) << v;
                    for (int w = u; w != v; w = from[size_t(w)])
                        circle |= Mask(1) << w;
                    return circle;
                }
                if (state[size_t(v)] == 0) {
                    state[size_t(v)] = 1;
                    from[size_t(v)] = int8_t(u);
                    stack[size_t(++depth)] = {int8_t(v), after[size_t(v)]};
                }
            }
        }
        return 0;
    }

    // The cells whose digits together cannot be played, or 0 when the choice may be played
    // as far as the order of the round tells (or telling takes too long). Which kind of its
    // pair a placed object takes orders it too: after every plain object beside it of that
    // kind. A kind that none beside it has costs nothing, so only objects with both kinds
    // of their pair beside them choose, and every choice must close a circle.
    Mask conflictOf(const std::array<int8_t, 64>& digits) const
    {
        std::array<Mask, 64> after = orderOf(digits);
        std::array<Mask, KindCount> placedOf{}, plainOf{};
        for (int b = 0; b < 64; ++b) {
            const Cell& cell = m_cells[size_t(b)];
            if (cell.kind >= 0)
                (cell.placed ? placedOf : plainOf)[size_t(cell.kind)] |= Mask(1) << b;
        }
        std::array<int8_t, 64> choosing;
        std::array<std::array<Mask, 2>, 64> before; // the cells each kind puts first
        int n = 0;
        for (int x = 0; x < 64; ++x) {
            const Cell& cell = m_cells[size_t(x)];
            const int d = digits[size_t(x)];
            if (cell.kind < 0 || cell.placed || d == 0 || d == 3)
                continue;
            const int pair = cell.pair[size_t(d)];
            std::array<Mask, 2> first{};
            int open = 0;
            bool free = false;
            for (int i = 0; i < 2; ++i) {
                const int k = 2 * pair + i;
                if (dilate(placedOf[size_t(k)]) & Mask(1) << x)
                    continue; // taken beside it
                first[size_t(open++)] = Neighbours[size_t(x)] & plainOf[size_t(k)];
                free = free || !first[size_t(open - 1)];
            }
            if (free || open == 0)
                continue;
            if (open == 1) {
                for (Mask m = first[0]; m; m &= m - 1)
                    after[size_t(std::countr_zero(m))] |= Mask(1) << x;
                continue;
            }
            choosing[size_t(n)] = int8_t(x);
            before[size_t(n++)] = first;
        }
        Mask conflict = 0;
        int leaves = ConflictLeaves;
        const bool playable = chooseKinds(after, choosing, before, 0, n, conflict, leaves);
        return playable || leaves < 0 ? 0 : conflict;
    }

    static constexpr int ConflictLeaves = 256;

    // Whether some choice of kinds for choosing[i..n) leaves after without a circle; the cells
    // of the circles met are added to conflict.
    static bool chooseKinds(const std::array<Mask, 64>& after, const std::array<int8_t, 64>& choosing,
                            const std::array<std::array<Mask, 2>, 64>& before, int i, int n, Mask& conflict, int& leaves)
    {
        if (const Mask circle = circleIn(after)) {
            conflict |= circle;
            --leaves;
            return false;
        }
        if (i == n)
            return true;
        for (int k = 0; k < 2 && leaves >= 0; ++k) {
            std::array<Mask, 64> more = after;
            for (Mask m = before[size_t(i)][size_t(k)]; m; m &= m - 1)
                more[size_t(std::countr_zero(m))] |= Mask(1) << choosing[size_t(i)];
            if (chooseKinds(more, choosing, before, i + 1, n, conflict, leaves))
                return true;
        }
        return false;
    }

    // The least count below limit over the choices that can be played, or limit. A choice
    // that cannot is left by changing one of the digits that make it so: the first, or the
    // first kept and the second changed, and so on, so that every line is in one of these.
    // With the effort spent, what the choices found so far say (a bound all the same).
    int broken(int limit)
    {
        if (m_spend())
            return 0;
        std::array<int8_t, 64> digits;
        const int least = leastChoice(limit, digits);
        if (least >= limit || m_effort <= 0)
            return least;
        --m_effort;
        const Mask conflict = conflictOf(digits);
        if (!conflict)
            return least;
        std::array<uint8_t, 64> saved;
        for (Mask m = conflict; m; m &= m - 1)
            saved[size_t(std::countr_zero(m))] = m_cells[size_t(std::countr_zero(m))].options;
        int result = limit;
        for (Mask m = conflict; m && result >= limit; m &= m - 1) {
            const int cell = std::countr_zero(m);
            uint8_t& options = m_cells[size_t(cell)].options;
            const uint8_t keep = options;
            options &= uint8_t(~(1u << digits[size_t(cell)]));
            if (options)
                result = std::min(result, broken(limit));
            options = uint8_t(keep & (1u << digits[size_t(cell)]));
        }
        for (Mask m = conflict; m; m &= m - 1)
            m_cells[size_t(std::countr_zero(m))].options = saved[size_t(std::countr_zero(m))];
        return result;
    }

    std::array<Cell, 64> m_cells;
    std::array<int, 65> m_rest{};
    int m_effort = 0;
    std::function<bool()> m_spend;
    std::array<std::vector<uint8_t>, 2> m_cost;
    std::array<std::vector<uint32_t>, 2> m_active;
    std::array<std::vector<std::pair<uint32_t, uint8_t>>, 64> m_layers;
    Matcher m_matcher;
};

// The bound raised by the choices of this round and the next, weighed over the whole board,
// as far as most.
template <typename Spend>
int raised(PairingBound& pairing, const Position& p, int bound, int most, Spend&& spend)
{
    while (bound < most) {
        const int paired = pairing.atLeast(p, bound + 1, spend);
        if (paired <= bound)
            break;
        bound = paired;
    }
    return bound;
}

Position positionOf(const TBoard& board)
{
    Position p;
    for (int c = 1; c <= FieldSize; ++c) {
        for (int r = 1; r <= FieldSize; ++r) {
            const TCellCode code = board(c, r);
            if (code < 1 || code > 12)
                continue;
            const Mask bit = Mask(1) << ((c - 1) * FieldSize + (r - 1));
            const bool placed = code > PlacedOffset;
            p.kind[size_t((placed ? code - PlacedOffset : code) - 1)] |= bit;
            if (placed)
                p.placed |= bit;
        }
    }
    return p;
}

// The table key of a region: moved to the top-left corner, with its kinds relabelled in
// order of first appearance, so that regions which differ only by where they stand, by
// swapping pairs, or by swapping the kinds within a pair, meet.
struct Key {
    std::array<Mask, 4> planes{};
    bool operator==(const Key&) const = default;
};

Key canonicalKey(const Position& p)
{
    const Mask occupied = p.occupied();
    Mask rows = occupied; // every column folded onto the first
    rows |= rows >> 4 * FieldSize;
    rows |= rows >> 2 * FieldSize;
    rows |= rows >> FieldSize;
    const Mask firstColumn = (Mask(1) << FieldSize) - 1;
    const int shift = std::countr_zero(occupied) / FieldSize * FieldSize + std::countr_zero(rows & firstColumn);

    std::array<int8_t, 64> kindAt{};
    for (int k = 0; k < KindCount; ++k)
        for (Mask m = p.kind[size_t(k)]; m; m &= m - 1)
            kindAt[size_t(std::countr_zero(m))] = int8_t(k);
    std::array<int8_t, KindCount> relabel;
    relabel.fill(-1);
    int pairs = 0;
    Key key;
    for (Mask m = occupied; m; m &= m - 1) {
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
                key.planes[size_t(i)] |= Mask(1) << (b - shift);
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

// What the search knows of a region: the placings it needs at least, or exactly.
struct Value {
    int bound = 0;
    bool exact = false;
};

// Regions seen, with what is known of them. Losing an entry only costs time, so a full
// table overwrites, within a bucket of four, the entry that took the least work.
class PositionTable {
public:
    explicit PositionTable(size_t memoryBytes)
        : m_maxEntries(std::max<size_t>(std::bit_floor(std::max<size_t>(memoryBytes / sizeof(Entry), 1)), 4))
    {
        resize(std::min<size_t>(m_maxEntries, 64));
    }

    // What is known of key, if anything.
    const Value* find(const Key& key, uint64_t hash) const
    {
        const Entry* bucket = &m_entries[hash & m_mask & ~size_t(3)];
        for (const Entry* e = bucket; e != bucket + 4; ++e)
            if (e->used && e->key == key)
                return &e->value;
        return nullptr;
    }

    // Notes what a search of work positions found out; a bound never falls.
    void store(const Key& key, uint64_t hash, Value value, uint64_t work)
    {
        if (m_used * 2 > m_entries.size() && m_entries.size() < m_maxEntries)
            grow();
        insert(key, hash, value, uint8_t(std::bit_width(work)));
    }

private:
    struct Entry {
        Key key;
        Value value;
        uint8_t work = 0; // log2 of the positions its search visited
        bool used = false;
    };

    void insert(const Key& key, uint64_t hash, Value value, uint8_t work)
    {
        Entry* bucket = &m_entries[hash & m_mask & ~size_t(3)];
        Entry* victim = bucket;
        for (Entry* e = bucket; e != bucket + 4; ++e) {
            if (e->used && e->key == key) {
                if (!e->value.exact && (value.exact || value.bound > e->value.bound))
                    e->value = value;
                e->work = std::max(e->work, work);
                return;
            }
            if (victim->used && (!e->used || e->work < victim->work))
                victim = e;
        }
        if (!victim->used)
            ++m_used;
        *victim = Entry{key, value, work, true};
    }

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
            if (e.used)
                insert(e.key, hashOf(e.key), e.value, e.work);
    }

    size_t m_maxEntries;
    std::vector<Entry> m_entries;
    size_t m_mask = 0;
    size_t m_used = 0;
};

class Search {
public:
    Search(const Position& root, const TSolveInput& input, const TSolveLimits& limits, int cap)
        : m_root(root), m_input(input), m_limits(limits), m_cap(cap),
          m_table(std::min(limits.MemoryBytes, MaxSolverMemory))
    {
    }

    void run(TSolution& out)
    {
        m_out = &out;
        Position p = m_root;
        settle(p);
        const int first = lowerBound(p, m_bounds);
        out.LowerBound = first;
        if (first > m_cap) {
            out.Status = first >= Unbounded || m_input.TimedMode ? TSolveStatus::Unsolvable : TSolveStatus::NotFound;
            return;
        }

        // A first line at once, for a caller whose time is up before the proof.
        std::vector<Step> path;
        if (dive(p, 0, path, m_cap))
            improved(path);

        // Then the proof: no line of fewer placings than the bound, the bound raised by one
        // search after another until a line meets it. The board's choices for this round
        // and the next, weighed whole, raise it first.
        int bound = raised(m_pairing, p, first, m_best < 0 ? m_cap : std::min(m_cap, m_best), [this] { return spend(); });
        while (m_best < 0 || bound < m_best) {
            // A short search first, which settles most boards; what it learnt stays in the
            // table for the long one.
            m_pauseAt = m_nodes + QuickNodes;
            Value v = sum(p, bound, 0);
            m_pauseAt = 0;
            if (m_paused) {
                m_paused = m_stopped = false;
                // Lines that meet the bound are often many and far apart: short looks along
                // the placings that keep to it, each in an order of its own, find one far
                // sooner than the one search in a fixed order, which may spend its time in a
                // corner of none.
                look(p, bound);
                if (m_stopped || m_best == bound)
                    break;
                // None meets the bound yet: a better line, while the proof goes on, for a
                // caller whose time is up before it ends.
                while (m_best > bound + 1 && look(p, m_best - 1)) {
                }
                if (m_stopped)
                    break;
                v = sum(p, bound, 0);
            }
            if (m_stopped)
                break;
            if (v.exact && v.bound <= m_cap) {
                if (m_best < 0 || v.bound < m_best) {
                    if (const std::optional<std::vector<Step>> line = lineOfValue(p))
                        improved(*line);
                }
                bound = v.bound;
                break;
            }
            bound = v.bound;
            if (bound > m_cap)
                break;
        }
        out.Nodes = m_nodes;
        out.LowerBound = std::min(bound, m_best < 0 ? bound : m_best);
        if (m_best >= 0)
            out.Status = bound >= m_best ? TSolveStatus::Proven : TSolveStatus::BestFound;
        else if (m_stopped)
            out.Status = TSolveStatus::NotFound;
        else
            out.Status = bound >= Unbounded || m_input.TimedMode ? TSolveStatus::Unsolvable : TSolveStatus::NotFound;
    }

private:
    struct Child {
        Position p;
        int bound;
        int objects;
        int8_t bit;
        int8_t kind;
    };

    // A choice of the whole board weighed, about as much work as PositionsPerChoice
    // positions; whether to stop.
    bool spend()
    {
        if (!m_stopped && !m_finishing && m_limits.MaxNodes && m_nodes + PositionsPerChoice > m_limits.MaxNodes)
            m_stopped = true;
        if (m_stopped)
            return true;
        m_nodes += PositionsPerChoice;
        return stop();
    }
    static constexpr int PositionsPerChoice = 10;

    bool stop()
    {
        if (m_stopped)
            return true;
        if (m_finishing)
            return false;
        if ((m_limits.MaxNodes && m_nodes >= m_limits.MaxNodes)
            || (m_nodes >= m_nextPoll && (m_nextPoll = m_nodes + 256) && m_limits.TimeUp && m_limits.TimeUp()))
            m_stopped = true;
        else if (m_pauseAt && m_nodes >= m_pauseAt)
            m_stopped = m_paused = true; // unwinds as a stop does, storing nothing half-done
        return m_stopped;
    }

    // The placings of p worth trying, each followed by the dissolves it allows, the most
    // promising first: the lowest bound, then the fewest objects left. Plain objects that
    // touch no other plain one across the rest of the round cannot meet before it ends, as
    // placed objects stay as they are until then: their groups play in any order, so the
    // placings of one group are enough, the group with the fewest.
    std::vector<Child>& childrenOf(const Position& p, int depth)
    {
        if (m_children.size() <= size_t(depth))
            m_children.resize(size_t(depth) + 1);
        std::vector<Child>& children = m_children[size_t(depth)];
        children.clear();
        const Mask plain = p.occupied() & ~p.placed;
        std::array<Mask, KindCount> legal; // plain cells that may take kind k
        for (int k = 0; k < KindCount; ++k)
            legal[size_t(k)] = plain & ~dilate(p.kind[size_t(k)]) & ~p.kind[size_t(complementOf(k))];
        Mask group = eligibleForced(p, plain);
        const Regions groups = regionsOf(group ? 0 : plain);
        if (!group)
            group = plain;
        int fewest = 1 << 30;
        for (int i = 0; i < groups.count && fewest > 1; ++i) {
            int count = 0;
            for (int k = 0; k < KindCount; ++k)
                count += std::popcount(legal[size_t(k)] & groups.mask[size_t(i)]);
            if (count < fewest) {
                fewest = count;
                group = groups.mask[size_t(i)];
            }
        }
        for (Mask m = group; m; m &= m - 1) {
            const int b = std::countr_zero(m);
            const Mask bit = Mask(1) << b;
            for (int k = 0; k < KindCount; ++k) {
                if (!(legal[size_t(k)] & bit))
                    continue;
                Child c{p, 0, 0, int8_t(b), int8_t(k)};
                c.p.place(b, k);
                settle(c.p);
                c.bound = lowerBound(c.p, m_bounds, m_diving);
                c.objects = std::popcount(c.p.occupied());
                children.push_back(c);
            }
        }
        std::sort(children.begin(), children.end(), [](const Child& a, const Child& b) {
            return a.bound != b.bound ? a.bound < b.bound : a.objects < b.objects;
        });
        return children;
    }

    // A plain object that must be placed in this round
    // and has no plain neighbour of a pair it could still take: whatever kind it takes, taking
    // it now blocks nothing that could otherwise go in this round, so its placings now are
    // the only ones worth trying. Its bit, or 0.
    static Mask eligibleForced(const Position& p, Mask plain)
    {
        const std::optional<Mask> mustPlace = mustBePlaced(p);
        for (Mask m = mustPlace ? *mustPlace : 0; m; m &= m - 1) {
            const int y = std::countr_zero(m);
            const int k = p.kindAt(Mask(1) << y);
            const Mask around = Neighbours[size_t(y)];
            bool eligible = true;
            for (int j = 0; j < KindCount && eligible; ++j) {
                if (j / 2 == k / 2 || (around & p.placed & p.kind[size_t(j)]))
                    continue;
                eligible = !(around & plain & (p.kind[size_t(j)] | p.kind[size_t(complementOf(j))]));
            }
            if (eligible)
                return Mask(1) << y;
        }
        return 0;
    }

    // The placings p needs, exactly if they are at most budget; otherwise a bound above
    // budget. settled is settled as the board is; its regions are searched one by one.
    Value sum(const Position& settled, int budget, int depth)
    {
        // A region with no plain object left waits for the revert pass of the board; on its
        // own it turns back at once.
        Position p = settled;
        Regions regions = regionsOf(p.occupied());
        bool waiting = false;
        for (int i = 0; i < regions.count; ++i) {
            const Mask region = regions.mask[size_t(i)];
            if (region & ~p.placed)
                continue;
            Position alone = p.within(region);
            settle(alone);
            for (int k = 0; k < KindCount; ++k)
                p.kind[size_t(k)] = (p.kind[size_t(k)] & ~region) | alone.kind[size_t(k)];
            p.placed = (p.placed & ~region) | alone.placed;
            waiting = true;
        }
        if (waiting)
            regions = regionsOf(p.occupied());
        struct Part {
            Position p;
            Key key;
            uint64_t hash;
            Value value;
        };
        std::array<Part, 16> parts;
        int total = 0;
        for (int i = 0; i < regions.count; ++i) {
            Part& part = parts[size_t(i)];
            part.p = p.within(regions.mask[size_t(i)]);
            part.key = canonicalKey(part.p);
            part.hash = hashOf(part.key);
            const Value* known = m_table.find(part.key, part.hash);
            part.value = known ? *known : Value{lowerBound(part.p, m_bounds), false};
            total = std::min(total + part.value.bound, Unbounded);
        }
        bool exact = true;
        for (int i = 0; i < regions.count && total <= budget; ++i) {
            Part& part = parts[size_t(i)];
            if (part.value.exact)
                continue;
            const Value v = region(part.p, part.key, part.hash, part.value.bound, budget - (total - part.value.bound), depth);
            if (m_stopped)
                return {total, false};
            total = std::min(total + v.bound - part.value.bound, Unbounded);
            part.value = v;
            exact = exact && v.exact;
        }
        for (int i = 0; i < regions.count; ++i)
            exact = exact && parts[size_t(i)].value.exact;
        return {total, exact && total < Unbounded};
    }

    // One region of touching objects, settled, not in the table with a value that answers.
    Value region(const Position& p, const Key& key, uint64_t hash, int bound, int budget, int depth)
    {
        if (bound > budget)
            return {bound, false};
        if (stop())
            return {bound, false};
        const uint64_t nodesBefore = m_nodes++;
        if (const int paired = m_pairing.atLeast(p, budget + 1, [this] { return spend(); }); paired > budget) {
            const Value value{paired, false};
            m_table.store(key, hash, value, 1);
            return value;
        }
        std::vector<Child>& children = childrenOf(p, depth);
        int best = Unbounded;   // the fewest placings of a child known exactly
        int failed = Unbounded; // the least bound of the others
        int limit = budget;
        for (const Child& c : children) {
            if (1 + c.bound > limit) {
                failed = std::min(failed, 1 + c.bound);
                break;
            }
            const Value v = sum(c.p, limit - 1, depth + 1);
            if (m_stopped)
                return {bound, false};
            if (v.exact) {
                best = std::min(best, 1 + v.bound);
                limit = std::min(limit, best - 1);
                if (best <= bound)
                    break;
            } else {
                failed = std::min(failed, 1 + v.bound);
            }
        }
        const Value value{std::max(bound, std::min(best, failed)), best <= failed && best < Unbounded};
        m_table.store(key, hash, value, m_nodes - nodesBefore);
        return value;
    }

    // Short looks for a line of at most limit placings; whether one was found.
    bool look(const Position& p, int limit)
    {
        std::vector<Step> path;
        for (int i = 0; i < Looks && !m_stopped; ++i) {
            path.clear();
            m_diveNodes = DiveNodes - LookNodes;
            m_shuffle = true;
            const bool found = dive(p, 0, path, limit);
            m_shuffle = false;
            if (found) {
                improved(path);
                return true;
            }
        }
        return false;
    }

    // Depth first along the most promising placings, for the first line within the cap.
    bool dive(const Position& p, int g, std::vector<Step>& path, int limit)
    {
        if (!p.occupied())
            return true;
        if (stop() || m_diveNodes >= DiveNodes)
            return false;
        ++m_nodes;
        ++m_diveNodes;
        m_diving = true;
        std::vector<Child> children = childrenOf(p, 0);
        m_diving = false;
        if (m_shuffle) {
            // Within each bound, in an order of its own.
            for (size_t i = children.size(); i > 1; --i) {
                m_random ^= m_random << 13;
                m_random ^= m_random >> 7;
                m_random ^= m_random << 17;
                const size_t j = m_random % i;
                if (children[j].bound == children[i - 1].bound)
                    std::swap(children[j], children[i - 1]);
            }
        }
        for (const Child& c : children) {
            if (g + 1 + c.bound > limit)
                break;
            path.push_back({c.kind, c.bit});
            if (dive(c.p, g + 1, path, limit))
                return true;
            path.pop_back();
            if (m_stopped)
                return false;
        }
        return false;
    }

    // The placings of a line of the value the search has proven for p, region by region
    // in the order the game plays them: a region whose plain objects are all gone waits for
    // the revert pass of the whole board. None if the table lost what the proof found and
    // the search cannot find it again.
    std::optional<std::vector<Step>> lineOfValue(Position p)
    {
        m_finishing = true;
        std::vector<Step> path;
        for (bool placed = true; placed;) {
            const Regions regions = regionsOf(p.occupied());
            int i = 0;
            while (i < regions.count && !(regions.mask[size_t(i)] & ~p.placed))
                ++i;
            if (i == regions.count) {
                m_finishing = false;
                return path;
            }
            const Position part = p.within(regions.mask[size_t(i)]);
            const int value = exactValue(part);
            placed = false;
            for (const Child& c : value < Unbounded ? childrenOf(part, 0) : std::vector<Child>{}) {
                if (1 + c.bound > value)
                    continue;
                const Value v = sum(c.p, value - 1, 1);
                if (v.exact && 1 + v.bound == value) {
                    path.push_back({c.kind, c.bit});
                    p.place(c.bit, c.kind);
                    settle(p);
                    placed = true;
                    break;
                }
            }
        }
        m_finishing = false;
        return std::nullopt;
    }

    int exactValue(const Position& p)
    {
        const Key key = canonicalKey(p);
        const uint64_t hash = hashOf(key);
        const Value* known = m_table.find(key, hash);
        Value v = known ? *known : Value{lowerBound(p, m_bounds), false};
        while (!v.exact && v.bound < Unbounded)
            v = region(p, key, hash, v.bound, v.bound, 1);
        return v.bound;
    }

    void improved(const std::vector<Step>& path)
    {
        m_best = int(path.size());
        writeLine(*m_out, path);
        m_out->Status = TSolveStatus::BestFound;
        if (m_limits.Improved)
            m_limits.Improved(*m_out);
    }

    void writeLine(TSolution& out, const std::vector<Step>& placings)
    {
        std::vector<Step> line;
        int selected = std::clamp<int>(m_input.SelectedKind, 1, KindCount) - 1;
        Position p = m_root;
        settle(p, &line, &selected);
        for (const Step& placing : placings) {
            p.place(placing.bit, placing.kind);
            line.push_back(placing);
            selected = placing.kind;
            settle(p, &line, &selected);
        }
        out.Moves.clear();
        for (const Step& s : line)
            out.Moves.push_back({TObjectKind(s.kind + 1), int16_t(s.bit / FieldSize + 1), int16_t(s.bit % FieldSize + 1)});
        out.Placings = int(placings.size());
        const int objects = std::popcount(m_root.occupied());
        const int placedNow = std::popcount(m_root.placed);
        out.Cost = m_input.TimedMode ? objects + 2 * placedNow + 3 * out.Placings : 0;
        out.TimeLeftAfter = int16_t(m_input.TimeLeft - out.Cost);
        out.Score = int32_t(int16_t(out.TimeLeftAfter * 10 + m_input.TimeStart));
    }

    const Position m_root;
    const TSolveInput& m_input;
    const TSolveLimits& m_limits;
    const int m_cap;
    PositionTable m_table;
    BoundWork m_bounds;
    PairingBound m_pairing;
    std::deque<std::vector<Child>> m_children; // one list a depth; a deque keeps them in place
    TSolution* m_out = nullptr;
    uint64_t m_nodes = 0;
    uint64_t m_nextPoll = 0; // when the caller's time is asked next
    // The first line is a quick look, not a search: rounds can go in circles.
    static constexpr int DiveNodes = 2000;
    int m_diveNodes = 0;
    // The looks for a line of a count: how many, and the positions each may visit.
    static constexpr int Looks = 300;
    static constexpr int LookNodes = 100;
    bool m_shuffle = false;
    bool m_diving = false; // a look weighs its placings by the quick bound
    uint64_t m_random = 0x2545f4914f6cdd1dull; // xorshift, the same on every run
    // The short search of a count before the looks: it pauses after QuickNodes positions.
    static constexpr uint64_t QuickNodes = 3000;
    uint64_t m_pauseAt = 0;
    bool m_paused = false;
    int m_best = -1;
    bool m_stopped = false;
    bool m_finishing = false;
};

} // namespace

TSolution Solve(const TSolveInput& input, const TSolveLimits& limits)
{
    const Position root = positionOf(input.Board);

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
    Search(root, input, limits, cap).run(out);
    return out;
}

int PlacingsAtLeast(const TBoard& board)
{
    Position p = positionOf(board);
    settle(p);
    BoundWork work;
    PairingBound pairing;
    return std::min(raised(pairing, p, lowerBound(p, work), Unbounded, [] { return false; }), NoLinePlacings);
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
