// The layer rule: every #include of src/ held against the layer table of docs/ARCHITECTURE.md,
// which says for each folder what else it may include and whether it may include Qt.
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <ostream>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// One row of the table. A layer may include itself without being listed, but a folder nested in it
// with a row of its own counts as another layer and has to be named.
struct LayerRule {
    std::set<std::string> mayInclude; // the layers besides its own
    bool qt = false;
};
using LayerTable = std::map<std::string, LayerRule>;

std::string trimmed(const std::string& s)
{
    const size_t first = s.find_first_not_of(" \t");
    // For a text of blanks only, first is npos and substr would throw.
    if (first == std::string::npos)
        return "";
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// The cells of a table row "| a | b | c |".
std::vector<std::string> cellsOf(const std::string& line)
{
    std::vector<std::string> cells;
    // Needs a line that starts with a bar. Dropping that bar keeps the text before it from
    // becoming an empty first cell.
    std::istringstream in(line.substr(1));
    std::string cell;
    while (std::getline(in, cell, '|'))
        cells.push_back(trimmed(cell));
    // getline gives no piece for a bar that ends the line, so only blanks after it leave an empty
    // cell here. Empty cells in the middle stay: "| `core/std` | | no |" has three.
    if (!cells.empty() && cells.back().empty()) // blanks after the last bar
        cells.pop_back();
    return cells;
}

// Text outside the backticks is ignored, so commas or words between names do no harm and an empty
// cell gives no names.
std::vector<std::string> namesInBackticks(const std::string& cell)
{
    std::vector<std::string> names;
    static const std::regex name("`([^`]+)`");
    for (auto it = std::sregex_iterator(cell.begin(), cell.end(), name); it != std::sregex_iterator(); ++it)
        names.push_back((*it)[1]);
    return names;
}

// The table with the header "| layer | may include | Qt |"; a row that does not read as one
// layer, its names and yes or no is thrown back.
LayerTable readLayerTable(const std::string& markdown)
{
    LayerTable table;
    std::istringstream lines(markdown);
    std::string line;
    bool inTable = false;
    while (std::getline(lines, line)) {
        // The first line without a bar ends the table, so tables further down are never read.
        if (!line.starts_with("|")) {
            if (inTable)
                break;
            continue;
        }
        const std::vector<std::string> cells = cellsOf(line);
        if (!inTable) {
            // Rows of tables before this one are passed over until the header matches cell for
            // cell. If it never does, the result is an empty table, which the caller has to check.
            inTable = cells == std::vector<std::string>{"layer", "may include", "Qt"};
            continue;
        }
        if (cells.front().starts_with("---"))
            continue;
        const std::vector<std::string> layer = namesInBackticks(cells.front());
        // The count is tested first, so cells[2] is read only when it exists.
        if (cells.size() != 3 || layer.size() != 1 || (cells[2] != "yes" && cells[2] != "no"))
            throw std::runtime_error("unreadable row of the layer table: " + line);
        const std::vector<std::string> allowed = namesInBackticks(cells[1]);
        table[layer.front()] = {std::set<std::string>(allowed.begin(), allowed.end()), cells[2] == "yes"};
    }
    return table;
}

// The deepest layer whose folder holds the path (relative to src/), or "" for none.
std::string layerOf(const LayerTable& table, const std::string& path)
{
    // The longest match wins: "core/std/Tiny.h" starts with both "core/" and "core/std/", and
    // belongs to core/std. The added slash keeps a folder such as "corelib" out of core.
    std::string best;
    for (const auto& [layer, rule] : table)
        if (path.starts_with(layer + "/") && layer.size() > best.size())
            best = layer;
    return best;
}

bool isQtHeader(const std::string& header)
{
    // Takes QString, Qt and QtCore, but not the standard header queue, whose q is small.
    return header.size() >= 2 && header[0] == 'Q' && (std::isupper(header[1]) || header[1] == 't');
}

struct Finding {
    std::string file;    // relative to src/
    std::string include; // as written, "" for a file outside every layer
    // Lets the tests compare whole lists of findings.
    bool operator==(const Finding&) const = default;
};

// GoogleTest prints findings with this when a check fails; it has to stand in the namespace of
// Finding to be found.
std::ostream& operator<<(std::ostream& out, const Finding& f)
{
    return out << f.file << ": " << (f.include.empty() ? "(no row in the layer table)" : f.include);
}

// Every include under src the table forbids, and every source file outside the layers.
std::vector<Finding> forbiddenIncludes(const fs::path& src, const LayerTable& table)
{
    static const std::set<std::string> sources = {".h", ".hpp", ".cpp", ".cc"};
    // Group 1 is the opening mark, group 2 the name. Anchored at the line start with only blanks
    // allowed before the #, so an include behind // does not count.
    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^">]+)[">])");
    std::vector<Finding> found;
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(src))
        if (entry.is_regular_file() && sources.count(entry.path().extension().string()))
            files.push_back(entry.path());
    // Directory iteration has no set order; sorting makes the findings come out the same on every
    // run.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        // Forward slashes on every platform, as layerOf compares with "/".
        const std::string path = file.lexically_relative(src).generic_string();
        const std::string layer = layerOf(table, path);
        if (layer.empty()) {
            found.push_back({path, ""});
            continue;
        }
        const LayerRule& rule = table.at(layer);
        std::istringstream lines(readBytes(file.string()));
        std::string line;
        std::smatch m;
        while (std::getline(lines, line)) {
            if (!std::regex_search(line, m, include))
                continue;
            const std::string written = m[1].str() + m[2].str() + (m[1] == "<" ? ">" : "\"");
            if (m[1] == "<") {
                // Of the includes in angle brackets only Qt headers are held against the table;
                // standard ones are free to every layer.
                if (isQtHeader(m[2]) && !rule.qt)
                    found.push_back({path, written});
                continue;
            }
            // As the compiler looks: beside the file first, then from src/.
            fs::path target = (file.parent_path() / m[2].str()).lexically_normal();
            // From core/Game.cpp, "Board.h" is found beside it as core/Board.h. In core/Board.h,
            // "core/std/Tiny.h" is not beside it, so it is taken from src/.
            if (!fs::exists(target))
                target = src / m[2].str();
            const std::string to = target.lexically_normal().lexically_relative(src).generic_string();
            const std::string toLayer = layerOf(table, to);
            // A target outside every layer has toLayer "", which no row can list, so it is
            // reported too.
            if (toLayer != layer && !rule.mayInclude.count(toLayer))
                found.push_back({path, written});
        }
    }
    return found;
}

TEST(Layers, EveryIncludeOfTheGameKeepsToTheLayerTable)
{
    const LayerTable table = readLayerTable(readBytes(MORBIX_SOURCE_DIR "/docs/ARCHITECTURE.md"));
    ASSERT_FALSE(table.empty()) << "no layer table in docs/ARCHITECTURE.md";
    // A misspelt name would otherwise permit nothing and go unnoticed.
    for (const auto& [layer, rule] : table)
        for (const std::string& other : rule.mayInclude)
            EXPECT_TRUE(table.count(other)) << layer << " may include " << other << ", which has no row";

    // One failure for each finding, so a single run shows them all.
    for (const Finding& f : forbiddenIncludes(MORBIX_SOURCE_DIR "/src", table))
        ADD_FAILURE() << f;
}

// A small tree with one of each fault beside includes that are fine.
TEST(Layers, FindsUpwardIncludesQtInAStdLayerAndFilesOutsideTheLayers)
{
    // The second table, after the blank line, must not be read: extra gets no row, and three
    // layers remain.
    const LayerTable table = readLayerTable("text\n\n"
                                            "| layer | may include | Qt |\n"
                                            "|---|---|---|\n"
                                            "| `core` | `core/std` | no |\n"
                                            "| `core/std` | | no |\n"
                                            "| `view` | `core` | yes |\n"
                                            "\n| other | table |\n| `extra` | |\n");
    ASSERT_EQ(table.size(), 3u);

    ScratchFolder src;
    fs::create_directories(src.file("core/std"));
    fs::create_directories(src.file("view"));
    fs::create_directories(src.file("extra"));
    writeBytes(src.file("core/Board.h"), "#pragma once\n#include <vector>\n#include \"core/std/Tiny.h\"\n");
    // An include from the nested layer up to its parent is forbidden, as the core/std row lists
    // nothing.
    writeBytes(src.file("core/std/Tiny.h"), "#include \"core/Board.h\"\n");
    // Board.h and queue are fine. The next two reach view by either way of writing the path, and
    // both Qt headers break the "no" of core.
    writeBytes(src.file("core/Game.cpp"), "#include \"Board.h\"\n"
                                          "  #  include \"view/Drawing.h\" // up\n"
                                          "#include \"../view/Drawing.h\"\n"
                                          "#include <QString>\n"
                                          "#include <Qt>\n"
                                          "#include <queue>\n");
    writeBytes(src.file("view/Drawing.h"), "#include \"core/Board.h\"\n#include <QImage>\n#include \"Local.h\"\n");
    writeBytes(src.file("view/Local.h"), "");
    // Not a source file by its extension, so its include is not looked at.
    writeBytes(src.file("view/notes.txt"), "#include \"extra/Stray.h\"\n");
    // Reported although empty: the file itself lies outside the layers.
    writeBytes(src.file("extra/Stray.h"), "");

    // In order of path, then of line within the file; "core/Game.cpp" sorts before "core/std"
    // because capitals come first.
    const std::vector<Finding> expected = {
        {"core/Game.cpp", "\"view/Drawing.h\""}, {"core/Game.cpp", "\"../view/Drawing.h\""},
        {"core/Game.cpp", "<QString>"},          {"core/Game.cpp", "<Qt>"},
        {"core/std/Tiny.h", "\"core/Board.h\""}, {"extra/Stray.h", ""},
    };
    EXPECT_EQ(forbiddenIncludes(src.path(), table), expected);
}

TEST(Layers, AnUnreadableRowOfTheTableIsAnError)
{
    // In turn: a layer name without backticks, a Qt cell that is neither yes nor no, and a row of
    // two cells.
    for (const char* row : {"| core | | no |", "| `core` | | maybe |", "| `core` | no |"})
        EXPECT_THROW(readLayerTable(std::string("| layer | may include | Qt |\n|---|---|---|\n") + row + "\n"),
                     std::runtime_error)
            << row;
}

} // namespace
