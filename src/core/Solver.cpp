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
// The bounds are in RoundBound (weighed at every placing tried) and WholeBoardBound (the
// choices of the whole board and the order of its round, weighed at every region entered).
#include "core/Solver.h"

#include "core/RoundBound.h"
#include "core/Scoring.h"
#include "core/SolverBoard.h"
#include "core/WholeBoardBound.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cstdlib>
#include <deque>
#include <memory>
#include <new>
#include <optional>
#include <type_traits>

namespace {

using namespace solver;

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
// table overwrites, within a bucket of four, the entry that took the least work, and a table
// growing while the search is told to stop keeps what it has moved so far.
class PositionTable {
public:
    // step is told of every RehashStep entries moved as the table grows; true stops moving.
    PositionTable(size_t memoryBytes, std::function<bool()> step)
        : m_maxEntries(std::max<size_t>(std::bit_floor(std::max<size_t>(memoryBytes / sizeof(Entry), 1)), 4)),
          m_step(std::move(step))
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
        if (m_used * 2 > m_size && m_size < m_maxEntries)
            grow();
        insert(key, hash, value, uint8_t(std::bit_width(work)));
    }

private:
    // All zero is an unused entry: a new table comes zeroed from the system, page by page
    // as it is first written, not in one long stretch.
    struct Entry {
        Key key;
        Value value;
        uint8_t work = 0; // log2 of the positions its search visited
        bool used = false;
    };
    static_assert(std::is_trivially_copyable_v<Entry> && std::is_trivially_destructible_v<Entry>);
    static constexpr size_t RehashStep = 256;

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

    struct Free {
        void operator()(Entry* p) const { std::free(p); }
    };
    using Entries = std::unique_ptr<Entry[], Free>;

    void resize(size_t entries)
    {
        m_entries = Entries(static_cast<Entry*>(std::calloc(entries, sizeof(Entry))));
        if (!m_entries)
            throw std::bad_alloc();
        m_size = entries;
        m_mask = entries - 1;
        m_used = 0;
    }

    void grow()
    {
        Entries old = std::move(m_entries);
        const size_t oldSize = m_size;
        resize(oldSize * 2);
        for (size_t i = 0; i < oldSize; ++i) {
            if (i % RehashStep == RehashStep - 1 && m_step && m_step())
                return;
            if (old[i].used)
                insert(old[i].key, hashOf(old[i].key), old[i].value, old[i].work);
        }
    }

    size_t m_maxEntries;
    std::function<bool()> m_step;
    Entries m_entries;
    size_t m_size = 0;
    size_t m_mask = 0;
    size_t m_used = 0;
};

class Search {
public:
    Search(const Position& root, const TSolveInput& input, const TSolveLimits& limits, int cap)
        : m_root(root), m_input(input), m_limits(limits), m_cap(cap),
          m_table(std::min(limits.MemoryBytes, MaxSolverMemory), [this] { return work(1); })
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
        int bound = m_pairing.raised(p, first, m_best < 0 ? m_cap : std::min(m_cap, m_best), [this](bool choice) { return spend(choice); });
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
        out.Steps = m_steps;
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
    // positions, or a step of the work within one; whether to stop.
    bool spend(bool choice)
    {
        if (choice) {
            if (!m_stopped && !m_finishing && m_limits.MaxNodes && m_nodes + PositionsPerChoice > m_limits.MaxNodes)
                m_stopped = true;
            if (m_stopped)
                return true;
            m_nodes += PositionsPerChoice;
        }
        return work(1);
    }
    static constexpr int PositionsPerChoice = 10;

    // steps more of work done; whether to stop.
    bool work(uint64_t steps)
    {
        m_steps += steps;
        return stop();
    }

    // Whether to stop: the caller's time is asked every TimeUpSteps steps, wherever the
    // work is, the line of a proven count included; the step budget and the pause of the
    // short search count positions, and leave that line alone.
    bool stop()
    {
        if (m_stopped)
            return true;
        if (m_steps >= m_nextPoll) {
            m_nextPoll += TimeUpSteps;
            if (m_limits.TimeUp && m_limits.TimeUp())
                return m_stopped = true;
        }
        if (m_finishing)
            return false;
        if (m_limits.MaxNodes && m_nodes >= m_limits.MaxNodes)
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
                if (work(1))
                    return children; // the caller sees the stop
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
            if (!known && work(1))
                return {0, false};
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
        ++m_steps;
        if (const int paired = m_pairing.atLeast(p, budget + 1, [this](bool choice) { return spend(choice); }); paired > budget) {
            const Value value{paired, false};
            m_table.store(key, hash, value, 1);
            return value;
        }
        std::vector<Child>& children = childrenOf(p, depth);
        if (m_stopped)
            return {bound, false};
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
        ++m_steps;
        ++m_diveNodes;
        m_diving = true;
        std::vector<Child> children = childrenOf(p, 0);
        m_diving = false;
        if (m_stopped)
            return false;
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
        for (bool placed = true; placed && !m_stopped;) {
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
        while (!v.exact && v.bound < Unbounded && !m_stopped)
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
        out.Cost = m_input.TimedMode ? LineCost(objects, placedNow, out.Placings) : 0;
        out.TimeLeftAfter = int16_t(m_input.TimeLeft - out.Cost);
        out.Score = Score(out.TimeLeftAfter, m_input.TimeStart);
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
    uint64_t m_steps = 0;    // the work done, in steps of about a position's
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
    // The bounds reason from what play can leave on a board, and the search keeps to it.
    assert(IsPositionOfPlay(input.Board));
    const Position root = positionOf(input.Board);

    // In timed mode the clock bounds the placings: the whole line must fit into TimeLeft.
    int cap = UntimedPlacingCap;
    if (input.TimedMode)
        cap = PlacingsAffordable(input.TimeLeft, std::popcount(root.occupied()), std::popcount(root.placed));

    TSolution out;
    if (!root.occupied()) {
        out.Status = TSolveStatus::Proven;
        out.TimeLeftAfter = input.TimeLeft;
        out.Score = Score(input.TimeLeft, input.TimeStart);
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
    assert(IsPositionOfPlay(board));
    Position p = positionOf(board);
    settle(p);
    BoundWork work;
    PairingBound pairing;
    return std::min(pairing.raised(p, lowerBound(p, work), Unbounded, [](bool) { return false; }), NoLinePlacings);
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
