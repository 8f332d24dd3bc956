// This round and the next together, at least, weighed over the whole board at once. The
// objects placed in this round (C) are a cover of the touching plain complements, and hold
// every plain object beside a placed complement. Each takes a kind of one of the two pairs
// other than its own; two of them touching never take one kind, and where they take one
// pair they are complements in the next round, so one of the two is placed again (D). The
// least |C| + |D| over every such choice is a bound. It is found cell by cell in the board's
// order, keeping for the last nine cells (every earlier neighbour of the next one) what each
// is: 0 not placed, 1 or 2 placed with the first or the second pair it may take and not
// placed again, 3 placed again.
//
// The order of the round counts too. An object left plain is dissolved only after its plain
// complements beside it are placed, and before any object beside it takes its pair (taking
// its kind needs it gone; taking its complement would keep it); an object placed goes after
// the plain objects beside it of the kind it takes, and one placed again, whose pair the
// count leaves open, after the objects left plain beside it of the pair it takes too. A
// choice whose "before" runs in a circle for every choice of kinds cannot be played: every
// line changes one of the cells of the circle, so the bound is the least over the choices
// that change each of them in turn.
#pragma once

#include "core/SolverBoard.h"

#include <functional>
#include <memory>

namespace solver {

class PairingBound {
public:
    using Spend = std::function<bool(bool choice)>;
    static constexpr int StatesPerStep = 512;

    PairingBound();
    ~PairingBound();

    // Whether p needs at least limit placings by this count; the count when it is less.
    // spend(true) is called before each choice is looked for, and spend(false) after about
    // a step of work within one (StatesPerStep states weighed); true stops the look: p then
    // counts as needing less. At most effort choices are looked at.
    int atLeast(const Position& p, int limit, const Spend& spend, int effort = DefaultEffort);

    // bound, raised as far as this count says, up to most.
    int raised(const Position& p, int bound, int most, const Spend& spend);

    static constexpr int DefaultEffort = 200;

private:
    struct Work;
    std::unique_ptr<Work> m_work; // the tables of the count, made at the first question
};

} // namespace solver
