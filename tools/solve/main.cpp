// morbix-solve: reads a board as text and prints the line of moves that clears it best.
//
// Input (a file, or standard input): an optional first line "kind=K time=T start=S timed=0|1"
// (any of the four, in any order), then eight rows of eight cells: '.' empty, '1'..'6' a plain
// object of that kind, 'a'..'f' a placed object of kind 1..6. Missing values: kind 1, timed 1,
// start as a set-up of this board gives it, time = start.
// Output: one "K C R" line per move (select kind K, click column C, row R), then
// "cost N", "score N" and "proven", "best-found", "unsolvable" or "not-found". A best-found
// line is followed by "placings P" and "bound B" before its status: the line places P times,
// and no line places fewer than B times.
// A board no game can leave (Board.h, positions of play) is bad input, with the cells named.
// --budget-ms N stops the search after N ms (1,000 by default); --budget-steps N after N
// positions instead, the same on every machine.
// Exit status: 0 a line was found, 1 proven unsolvable, 2 bad input, 3 no line found in time.
#include "core/Solver.h"

#include <charconv>
#include <chrono>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct BadInput {
    std::string message;
};

std::string trimmed(std::string s)
{
    while (!s.empty() && (s.back() == '\r' || s.back() == ' ' || s.back() == '\t'))
        s.pop_back();
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
        ++i;
    return s.substr(i);
}

int parseNumber(const std::string& name, const std::string& text, int low, int high)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high)
        throw BadInput{name + "=" + text + ": " + name + " is a whole number from " + std::to_string(low)
                       + " to " + std::to_string(high)};
    return value;
}

struct Settings {
    std::optional<int> kind, time, start, timed;
};

Settings parseSettings(const std::string& line)
{
    Settings s;
    std::istringstream words(line);
    std::string word;
    while (words >> word) {
        const size_t eq = word.find('=');
        const std::string name = word.substr(0, eq);
        const std::string value = eq == std::string::npos ? std::string() : word.substr(eq + 1);
        std::optional<int>* slot = name == "kind" ? &s.kind
                                   : name == "time" ? &s.time
                                   : name == "start" ? &s.start
                                   : name == "timed" ? &s.timed
                                                     : nullptr;
        if (!slot || eq == std::string::npos)
            throw BadInput{"line 1: \"" + word + "\" is not kind=K, time=T, start=S or timed=0|1"};
        if (slot->has_value())
            throw BadInput{"line 1: " + name + " is given twice"};
        const int high = name == "kind" ? 6 : name == "timed" ? 1 : 32767;
        *slot = parseNumber(name, value, name == "kind" ? 1 : 0, high);
    }
    return s;
}

// A board no game can leave is refused: the solver's reasoning holds for positions of play.
void refuseUnlessInPlay(const TBoard& board)
{
    const TPositionCheck check = CheckPositionOfPlay(board);
    if (check.Fault == TPositionFault::None)
        return;
    std::string cells;
    for (size_t i = 0; i < check.Cells.size(); ++i)
        cells += (i == 0 ? "" : i + 1 == check.Cells.size() ? " and " : ", ") + std::string("column ")
                 + std::to_string(check.Cells[i].first) + ", row " + std::to_string(check.Cells[i].second);
    switch (check.Fault) {
    case TPositionFault::PlacedBesideItsKind:
        throw BadInput{cells + ": a placed object beside one of its own kind, which no game leaves"};
    case TPositionFault::OnlyPlacedObjects:
        throw BadInput{cells + ": every object is placed, which no game leaves (the revert pass turns them back)"};
    case TPositionFault::PlacedInNoOrder:
        throw BadInput{cells + ": placed objects that no order of placings gives (each stands beside placed"
                               " objects of all four kinds it could have held before)"};
    case TPositionFault::NoCellCode:
    case TPositionFault::None:
        break;
    }
    throw BadInput{cells + ": no cell code"};
}

TSolveInput readInput(std::istream& in)
{
    std::vector<std::string> lines;
    std::string raw;
    while (std::getline(in, raw))
        lines.push_back(trimmed(raw));
    while (!lines.empty() && lines.back().empty())
        lines.pop_back();

    Settings settings;
    size_t first = 0;
    if (!lines.empty() && lines[0].find('=') != std::string::npos) {
        settings = parseSettings(lines[0]);
        first = 1;
    }
    if (lines.size() - first != 8)
        throw BadInput{"the board needs 8 rows, found " + std::to_string(lines.size() - first)};

    TSolveInput input;
    for (int r = 1; r <= 8; ++r) {
        const std::string& row = lines[first + size_t(r - 1)];
        const std::string where = "line " + std::to_string(first + size_t(r));
        if (row.size() != 8)
            throw BadInput{where + ": a row has 8 cells, this one " + std::to_string(row.size())};
        for (int c = 1; c <= 8; ++c) {
            const char ch = row[size_t(c - 1)];
            if (ch == '.')
                input.Board(c, r) = 0;
            else if (ch >= '1' && ch <= '6')
                input.Board(c, r) = TCellCode(ch - '0');
            else if (ch >= 'a' && ch <= 'f')
                input.Board(c, r) = PlacedCode(TObjectKind(ch - 'a' + 1));
            else
                throw BadInput{where + ", column " + std::to_string(c) + ": '" + std::string(1, ch)
                               + "' is no cell; use '.', '1'-'6' or 'a'-'f'"};
        }
    }
    refuseUnlessInPlay(input.Board);
    input.SelectedKind = TObjectKind(settings.kind.value_or(1));
    input.TimeStart = int16_t(settings.start.value_or(ClockStartValue(input.Board)));
    input.TimeLeft = int16_t(settings.time.value_or(input.TimeStart));
    input.TimedMode = settings.timed.value_or(1) == 1;
    return input;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string usage = std::string("usage: ") + argv[0] + " [--budget-ms N] [--budget-steps N] [board-file]\n";
    int budgetMs = 1000;
    int budgetSteps = 0;
    std::string file;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--budget-ms" && i + 1 < argc) {
            try {
                budgetMs = parseNumber("budget-ms", argv[++i], 1, 3600000);
            } catch (const BadInput& e) {
                std::cerr << "morbix-solve: " << e.message << "\n" << usage;
                return 2;
            }
        } else if (arg == "--budget-steps" && i + 1 < argc) {
            try {
                budgetSteps = parseNumber("budget-steps", argv[++i], 1, 2000000000);
            } catch (const BadInput& e) {
                std::cerr << "morbix-solve: " << e.message << "\n" << usage;
                return 2;
            }
        } else if (arg == "-h" || arg == "--help") {
            std::cout << usage;
            return 0;
        } else if (file.empty() && arg.rfind("-", 0) != 0) {
            file = arg;
        } else {
            std::cerr << usage;
            return 2;
        }
    }

    TSolveInput input;
    try {
        if (file.empty()) {
            input = readInput(std::cin);
        } else {
            std::ifstream in(file, std::ios::binary);
            if (!in) {
                std::cerr << "morbix-solve: " << file << ": cannot be read\n";
                return 2;
            }
            input = readInput(in);
        }
    } catch (const BadInput& e) {
        std::cerr << "morbix-solve: " << (file.empty() ? std::string("input") : file) << ": " << e.message << "\n";
        return 2;
    }

    // A step budget gives the same answer on every machine; with it, the clock is not asked.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(budgetMs);
    TSolveLimits limits;
    if (budgetSteps > 0)
        limits.MaxNodes = uint64_t(budgetSteps);
    else
        limits.TimeUp = [deadline] { return std::chrono::steady_clock::now() >= deadline; };
    const TSolution best = Solve(input, limits);

    for (const TSolverMove& m : best.Moves)
        std::cout << m.Kind << ' ' << m.c << ' ' << m.r << '\n';
    const bool line = best.Status == TSolveStatus::Proven || best.Status == TSolveStatus::BestFound;
    if (line)
        std::cout << "cost " << best.Cost << "\nscore " << best.Score << '\n';
    // A line not proven best: how far it may be from the best, in placings.
    if (best.Status == TSolveStatus::BestFound)
        std::cout << "placings " << best.Placings << "\nbound " << best.LowerBound << '\n';
    std::cout << StatusName(best.Status) << '\n';
    switch (best.Status) {
    case TSolveStatus::Proven:
    case TSolveStatus::BestFound:
        return 0;
    case TSolveStatus::Unsolvable:
        return 1;
    case TSolveStatus::NotFound:
        break;
    }
    return 3;
}
