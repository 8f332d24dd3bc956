// Reads the stock level source (blocks of "; <n> <name>" and 8 rows of '#'/'.'), checks it
// and writes morbix.dat: 100 records of 64 bytes, column by column, 1 for on and 0 for off.
#include "core/Board.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Turns a text of numbered level drawings into a file of bare cell records. parse reads the text
// line by line into Level objects, then checks the complete set for empty and repeated patterns.
// Any fault is thrown as a SourceError, which main prints with its line number. Output begins only
// after parse has returned, so a bad source leaves an earlier result as it was.
struct Level {
    // The checks for empty and repeated levels run after the last line is read and need this to
    // point back into the source.
    int line = 0; // of its header
    std::string name;
    TLevelPattern pattern;
};

// Not derived from std::exception, so a handler has to name this type, as main does.
class SourceError {
public:
    SourceError(int line, std::string message) : line(line), message(std::move(message)) {}
    int line;
    std::string message;
};

// The source is opened in binary mode, so a '\r' before the newline can arrive here and would make
// a row 9 cells long.
std::string withoutLineEnd(std::string s)
{
    while (!s.empty() && (s.back() == '\r' || s.back() == ' ' || s.back() == '\t'))
        s.pop_back();
    return s;
}

// "; <n> <name>" opens a block; any other line starting with ';' is a comment.
bool parseHeader(const std::string& line, int& number, std::string& name)
{
    if (line.size() < 3 || line[0] != ';' || line[1] != ' ' || line[2] < '0' || line[2] > '9')
        return false;
    size_t i = 2;
    number = 0;
    // The limit stops the sum long before int could overflow; the result has at most six digits.
    while (i < line.size() && line[i] >= '0' && line[i] <= '9' && number < 100000)
        number = number * 10 + (line[i++] - '0');
    // Without a space right after the number the name stays empty, which parse rejects.
    name = i < line.size() && line[i] == ' ' ? line.substr(i + 1) : std::string();
    return true;
}

// The pattern turned by a quarter (turns times) and mirrored left to right when asked.
TLevelPattern transformed(const TLevelPattern& p, int turns, bool mirrored)
{
    TLevelPattern out;
    for (int c = 1; c <= 8; ++c) {
        for (int r = 1; r <= 8; ++r) {
            // Mirroring comes first, then each turn takes (c, r) to (9 - r, c): (1, 2) goes to (7,
            // 1), and the corner (1, 1) to (8, 1).
            int tc = mirrored ? 9 - c : c, tr = r;
            for (int t = 0; t < turns; ++t) {
                const int old = tc;
                tc = 9 - tr;
                tr = old;
            }
            out(tc, tr) = p(c, r);
        }
    }
    return out;
}

std::vector<Level> parse(std::istream& in)
{
    std::vector<Level> levels;
    std::string raw;
    int lineNo = 0;
    int rowsLeft = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        const std::string line = withoutLineEnd(raw);
        // Inside a block each line must be a row, so a blank line or a comment there is an error.
        if (rowsLeft > 0) {
            if (line.size() != 8)
                throw SourceError(lineNo, "a row needs 8 cells, this one has " + std::to_string(line.size()));
            // rowsLeft counts 8 down to 1, which gives rows 1 to 8.
            const int r = 9 - rowsLeft;
            for (int c = 1; c <= 8; ++c) {
                const char ch = line[size_t(c - 1)];
                if (ch != '#' && ch != '.')
                    throw SourceError(lineNo, std::string("a cell is '#' or '.', not '") + ch + "'");
                levels.back().pattern(c, r) = ch == '#' ? 1 : 0;
            }
            --rowsLeft;
            continue;
        }
        int number = 0;
        std::string name;
        if (parseHeader(line, number, name)) {
            // Numbers must run 1, 2, 3 without a break, so a gap or a repeated number stops here.
            const int expected = int(levels.size()) + 1;
            if (number != expected)
                throw SourceError(lineNo, "level " + std::to_string(expected) + " expected, found "
                                              + std::to_string(number));
            if (name.empty())
                throw SourceError(lineNo, "level " + std::to_string(number) + " has no name");
            if (number > LevelCount)
                throw SourceError(lineNo, "more than " + std::to_string(LevelCount) + " levels");
            levels.push_back({lineNo, name, {}});
            rowsLeft = 8;
        } else if (!line.empty() && line[0] != ';') {
            throw SourceError(lineNo, "a row outside a level block");
        }
    }
    if (rowsLeft > 0)
        throw SourceError(lineNo, "the last level has only " + std::to_string(8 - rowsLeft) + " rows");
    // Too many levels were refused at their header, so this catches a source with too few.
    if (levels.size() != size_t(LevelCount))
        throw SourceError(lineNo, "exactly " + std::to_string(LevelCount) + " levels needed, found "
                                      + std::to_string(levels.size()));
    // A level turned or mirrored plays like the original: one of them is no new level.
    std::map<std::string, int> seen;
    for (size_t i = 0; i < levels.size(); ++i) {
        const TLevelPattern& p = levels[i].pattern;
        const std::string bytes(p.Cells.begin(), p.Cells.end());
        if (bytes.find('\1') == std::string::npos)
            throw SourceError(levels[i].line, "level " + std::to_string(i + 1) + " is empty");
        // Trying all eight positions of the new level is enough, since whatever turn or mirroring
        // made a copy can be undone by one of them. The unturned, unmirrored one comes first, so
        // an exact repeat is reported as "the same as".
        for (int turns = 0; turns < 4; ++turns) {
            for (bool mirrored : {false, true}) {
                const TLevelPattern t = transformed(p, turns, mirrored);
                const auto it = seen.find(std::string(t.Cells.begin(), t.Cells.end()));
                if (it == seen.end() || it->second == int(i + 1))
                    continue;
                const char* how = turns == 0 ? (mirrored ? "a mirrored copy of" : "the same as")
                                             : (mirrored ? "a turned and mirrored copy of" : "a turned copy of");
                throw SourceError(levels[i].line, "level " + std::to_string(i + 1) + " is " + std::string(how) + " level "
                                                      + std::to_string(it->second));
            }
        }
        // Stored only after its own checks, so a symmetric level is not compared with itself.
        seen.emplace(bytes, int(i + 1));
    }
    return levels;
}

} // namespace

// Returns 2 for wrong usage, 1 for a source or file error and 0 on success.
int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: " << argv[0] << " <levels.txt> <morbix.dat>\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << argv[1] << ": cannot be read\n";
        return 1;
    }
    std::vector<Level> levels;
    try {
        levels = parse(in);
    } catch (const SourceError& e) {
        std::cerr << argv[1] << ":" << e.line << ": " << e.message << "\n";
        return 1;
    }
    // Written beside the target and renamed, so that a failed run leaves no half file.
    const std::string out = argv[2];
    const std::string temp = out + ".part";
    {
        std::ofstream file(temp, std::ios::binary | std::ios::trunc);
        // Records follow each other without a header, so a level's place is its number: level 3
        // starts at byte 128.
        for (const Level& level : levels)
            file.write(reinterpret_cast<const char*>(level.pattern.Cells.data()),
                       std::streamsize(level.pattern.Cells.size()));
        // Closing flushes the buffered bytes, so the test comes after it to notice a write that
        // fails only then.
        file.close();
        if (!file) {
            std::remove(temp.c_str());
            std::cerr << out << ": cannot be written\n";
            return 1;
        }
    }
    if (std::rename(temp.c_str(), out.c_str()) != 0) {
        std::remove(temp.c_str());
        std::cerr << out << ": cannot be written\n";
        return 1;
    }
    return 0;
}
