#include "core/WholeBoardBound.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace solver {

struct PairingBound::Work {
    // As PairingBound::atLeast. The question asked last is answered again without the work:
    // the search asks its first region what the start was asked last.
    int atLeast(const Position& p, int limit, const Spend& spend, int effort)
    {
        if (m_last && m_last->p == p && m_last->limit == limit && m_last->effort == effort)
            return m_last->answer;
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
        m_spent = false;
        const int answer = broken(limit);
        if (!m_spent)
            m_last = Question{p, limit, effort, answer};
        return answer;
    }

    struct Question {
        Position p;
        int limit;
        int effort;
        int answer;
    };
    std::optional<Question> m_last; // unless the time ran out on it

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
                if (++m_weighed >= StatesPerStep) {
                    m_weighed = 0;
                    if ((m_spent = m_spend(false))) {
                        // Left as the next question needs them: every state unreached.
                        for (uint32_t a : *active)
                            (*cost)[a] = Unreached;
                        for (uint32_t n : *next)
                            (*nextCost)[n] = Unreached;
                        return 0;
                    }
                }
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
            // Kept for the way back.
            std::vector<std::pair<uint32_t, uint8_t>>& layer = m_layers[size_t(b)];
            layer.clear();
            for (uint32_t s : *active)
                layer.emplace_back(s, (*cost)[s]);
            m_weighed += int(active->size() / 4); // the copy, about a quarter of a state's weighing each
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
        // Back through the layers: each state came from one whose oldest digit is open, the
        // first such in the order of that digit.
        uint32_t s = end;
        int c = best;
        for (int b = 63; b >= 0; --b) {
            const int d = int(s & 3);
            digits[size_t(b)] = int8_t(d);
            c -= m_cells[size_t(b)].cost[size_t(d)];
            if (b == 0)
                break;
            const Rules rules = rulesOf(b);
            const uint32_t rest = s >> 2;
            uint32_t from = 4;
            for (const auto& [prev, prevCost] : m_layers[size_t(b - 1)]) {
                if ((prev & 0xffff) == rest && prev >> 16 < from && prevCost == c && rules.allow(prev, d))
                    from = prev >> 16;
                if (++m_weighed >= StatesPerStep) {
                    m_weighed = 0;
                    if ((m_spent = m_spend(false)))
                        return 0;
                }
            }
            s = rest | (from << 16);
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
    // as far as the order of the round tells (or telling takes too long). Which kind an
    // object placed takes orders it too: after every plain object beside it of that kind,
    // and for one placed again, whose pair the count leaves open, after every object left
    // plain beside it of that pair. An object with a kind that puts nothing first costs
    // nothing; the others choose, and every choice must close a circle.
    Mask conflictOf(const std::array<int8_t, 64>& digits) const
    {
        std::array<Mask, 64> after = orderOf(digits);
        std::array<Mask, KindCount> placedOf{}, plainOf{}, leftOf{};
        for (int b = 0; b < 64; ++b) {
            const Cell& cell = m_cells[size_t(b)];
            if (cell.kind >= 0)
                (cell.placed ? placedOf : plainOf)[size_t(cell.kind)] |= Mask(1) << b;
            if (cell.kind >= 0 && !cell.placed && digits[size_t(b)] == 0)
                leftOf[size_t(cell.kind)] |= Mask(1) << b;
        }
        std::array<Choosing, 64> choosing;
        int n = 0;
        for (int x = 0; x < 64; ++x) {
            const Cell& cell = m_cells[size_t(x)];
            const int d = digits[size_t(x)];
            if (cell.kind < 0 || cell.placed || d == 0)
                continue;
            Choosing c{int8_t(x), {}, 0};
            bool free = false;
            for (int digit = 1; digit <= 2; ++digit) {
                const int pair = cell.pair[size_t(digit)];
                if (pair < 0 || (d != 3 && digit != d))
                    continue;
                const Mask left = d == 3 ? Neighbours[size_t(x)] & (leftOf[size_t(2 * pair)] | leftOf[size_t(2 * pair + 1)]) : 0;
                for (int k = 2 * pair; k < 2 * pair + 2; ++k) {
                    if (dilate(placedOf[size_t(k)]) & Mask(1) << x)
                        continue; // taken beside it
                    const Mask first = left | (Neighbours[size_t(x)] & plainOf[size_t(k)]);
                    c.before[size_t(c.count++)] = first;
                    free = free || !first;
                }
            }
            if (free || c.count == 0)
                continue;
            if (c.count == 1) {
                for (Mask m = c.before[0]; m; m &= m - 1)
                    after[size_t(std::countr_zero(m))] |= Mask(1) << x;
                continue;
            }
            choosing[size_t(n++)] = c;
        }
        Mask conflict = 0;
        int leaves = ConflictLeaves;
        const bool playable = chooseKinds(after, choosing, 0, n, conflict, leaves);
        return playable || leaves < 0 ? 0 : conflict;
    }

    static constexpr int ConflictLeaves = 256;

    // An object whose kind is still to choose, and the cells each kind it may take puts first.
    struct Choosing {
        int8_t cell;
        std::array<Mask, 4> before;
        int count;
    };

    // Whether some choice of kinds for choosing[i..n) leaves after without a circle; the cells
    // of the circles met are added to conflict.
    static bool chooseKinds(const std::array<Mask, 64>& after, const std::array<Choosing, 64>& choosing, int i, int n,
                            Mask& conflict, int& leaves)
    {
        if (const Mask circle = circleIn(after)) {
            conflict |= circle;
            --leaves;
            return false;
        }
        if (i == n)
            return true;
        const Choosing& c = choosing[size_t(i)];
        for (int k = 0; k < c.count && leaves >= 0; ++k) {
            std::array<Mask, 64> more = after;
            for (Mask m = c.before[size_t(k)]; m; m &= m - 1)
                more[size_t(std::countr_zero(m))] |= Mask(1) << c.cell;
            if (chooseKinds(more, choosing, i + 1, n, conflict, leaves))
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
        if (m_spent || (m_spent = m_spend(true)))
            return 0;
        std::array<int8_t, 64> digits;
        const int least = leastChoice(limit, digits);
        if (m_spent)
            return 0;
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
    Spend m_spend;
    int m_weighed = 0; // states weighed since spend was last told
    bool m_spent = false; // spend said stop
    std::array<std::vector<uint8_t>, 2> m_cost;
    std::array<std::vector<uint32_t>, 2> m_active;
    std::array<std::vector<std::pair<uint32_t, uint8_t>>, 64> m_layers;
    Matcher m_matcher;
};

PairingBound::PairingBound() = default;
PairingBound::~PairingBound() = default;

int PairingBound::atLeast(const Position& p, int limit, const Spend& spend, int effort)
{
    if (!m_work)
        m_work = std::make_unique<Work>();
    return m_work->atLeast(p, limit, spend, effort);
}

int PairingBound::raised(const Position& p, int bound, int most, const Spend& spend)
{
    while (bound < most) {
        const int paired = atLeast(p, bound + 1, spend);
        if (paired <= bound)
            break;
        bound = paired;
    }
    return bound;
}

} // namespace solver
