#include "core/RoundBound.h"

#include <algorithm>

namespace solver {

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
namespace {
constexpr int ExactChoices = 6;

int alwaysForced(const Position& p, Mask group, Matcher& matcher);
} // namespace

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

namespace {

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

} // namespace

// Placings still needed, at least, or Unbounded when the board is stuck: those this round
// must make (the objects that must be placed, and a cover of the other touching plain
// complements, as small as a maximum matching), and those the next round must, from the
// objects placed in this one. A round that places no more than the smallest cover places
// every object that all smallest covers hold; otherwise it places one more.
int lowerBound(const Position& p, BoundWork& work, bool quick)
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

} // namespace solver
