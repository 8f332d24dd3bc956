// The level collection: hex texts, morbix.dat records, the stock levels and their generator.
#include "support/ScratchFolder.h"

#include "LevelRecords.h"

#include "data/Levels.h"
#include "platform/ini/Paths.h"
#include "support/RecordingErrors.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace {

// Used to read stored level texts back. The fixture's settingsHold writes the section name
// literally, so both must name the same section.
const std::string S = SettingsSection;
const TMessage MissingMessage{TMessageCode::LevelFileMissing, {}, 0};

// A pattern drawn as 8 rows of 8 '#' (on) and '.' (off), top row first.
TLevelPattern drawn(const std::vector<std::string>& rows)
{
    TLevelPattern p;
    for (int r = 1; r <= 8; ++r)
        for (int c = 1; c <= 8; ++c)
            p(c, r) = rows.at(size_t(r - 1)).at(size_t(c - 1)) == '#' ? 1 : 0;
    return p;
}

// The inverse of drawn as one string, so that a failed comparison prints two readable boards
// instead of 64 raw bytes.
std::string picture(const TLevelPattern& p)
{
    std::string s;
    for (int r = 1; r <= 8; ++r) {
        for (int c = 1; c <= 8; ++c)
            s += p.IsOn(c, r) ? '#' : '.';
        s += '\n';
    }
    return s;
}

// The state a pattern needs before DecodeLevelText, which clears cells but doesn't set them. It is
// also what a level without a stored text looks like after loading.
const TLevelPattern AllOn = drawn(std::vector<std::string>(8, "########"));

TEST(LevelText, HexDigits)
{
    const std::string chars = "0123456789ABCDEF";
    for (int v = 0; v < 16; ++v) {
        EXPECT_EQ(HexDigitChar(uint8_t(v)), chars[size_t(v)]);
        EXPECT_EQ(HexDigitValue(chars[size_t(v)]), v);
        EXPECT_EQ(HexDigitValue(char(std::tolower(chars[size_t(v)]))), v);
    }
    // Values above 15 are clamped to F, not wrapped: 16 doesn't become 0.
    EXPECT_EQ(HexDigitChar(16), 'F');
    EXPECT_EQ(HexDigitChar(255), 'F');
    // Characters no program writes count as F.
    for (const char ch : std::string("gGzZ /:@`\0\xff\xe4", 12))
        EXPECT_EQ(HexDigitValue(ch), 15) << int(ch);
}

struct DecodeCase {
    std::string text;
    std::vector<std::string> rows;
};

TEST(LevelText, Decode)
{
    const std::vector<std::string> allOn(8, "########");
    const std::vector<std::string> allOff(8, "........");
    const std::vector<std::string> stripes = {"########", "........", "########", "........",
                                              "########", "........", "########", "........"};
    // Two digits make a row, top row first, with the highest bit at the left: 81 is 1000 0001, so
    // "#......#". Missing digits leave their cells on, so "80" changes the first row only, and
    // digits after the sixteenth are ignored. Unknown characters count as F, so "x0" gives
    // "####....".
    const DecodeCase cases[] = {
        {"FFFFFFFFFFFFFFFF", allOn},
        {"0000000000000000", allOff},
        {"", allOn},
        {"80", {"#.......", "########", "########", "########", "########", "########", "########", "########"}},
        {"01FFFFFFFFFFFFFF", {".......#", "########", "########", "########", "########", "########", "########", "########"}},
        {"ff00ff00ff00ff00", stripes},
        {"FF00FF00FF00FF00", stripes},
        {"00000000000000000000", allOff},
        {"0000000000000000FFFF", allOff},
        {"81422418A55A3CC3", {"#......#", ".#....#.", "..#..#..", "...##...", "#.#..#.#", ".#.##.#.", "..####..", "##....##"}},
        {"x0?0000000000000", {"####....", "####....", "........", "........", "........", "........", "........", "........"}},
    };
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.text);
        TLevelCollection levels;
        // Starts with every cell on, because a cell that is already off would stay off whatever
        // the text says.
        levels.Pattern(7) = AllOn;
        DecodeLevelText(levels, 7, c.text);
        EXPECT_EQ(picture(levels.Pattern(7)), picture(drawn(c.rows)));
        EXPECT_EQ(bytesOf(levels.Pattern(6)), std::string(64, '\0')) << "only pattern 7 changes";
    }
}

TEST(LevelText, DecodeOnlyTurnsCellsOff)
{
    // The collection starts with every cell off, and a text of all F leaves it that way. A caller
    // that forgets to fill the pattern with ones first gets an empty level.
    TLevelCollection levels;
    DecodeLevelText(levels, 1, "FFFFFFFFFFFFFFFF");
    EXPECT_EQ(bytesOf(levels.Pattern(1)), std::string(64, '\0'));
}

TEST(LevelText, Encode)
{
    struct Case {
        int c, r;
        const char* text;
    };
    // Cell (c, r) lands in digit (r - 1) * 2 + (c - 1) / 4, counted from 0, with value 8 >> ((c -
    // 1) % 4). For (4, 2) that is digit 2 with value 1, for (2, 3) digit 4 with value 4.
    const Case cases[] = {
        {1, 1, "8000000000000000"}, {8, 8, "0000000000000001"}, {4, 2, "0010000000000000"},
        {5, 1, "0800000000000000"}, {2, 3, "0000400000000000"},
    };
    for (const Case& c : cases) {
        TLevelCollection levels;
        levels.Pattern(100)(c.c, c.r) = 1;
        EXPECT_EQ(EncodeLevelText(levels, 100), c.text) << c.c << "," << c.r;
    }
    TLevelCollection levels;
    EXPECT_EQ(EncodeLevelText(levels, 1), "0000000000000000");
    levels.Pattern(1) = AllOn;
    EXPECT_EQ(EncodeLevelText(levels, 1), "FFFFFFFFFFFFFFFF");
    // Any nonzero byte is one cell on, never its neighbours as well.
    TLevelCollection odd;
    // Cell (2, 1) is worth 4 in the first digit. Multiplying its byte 2 by 4 would give 8, which
    // is the cell to its left.
    odd.Pattern(1)(2, 1) = 2;
    odd.Pattern(1)(5, 8) = 255;
    EXPECT_EQ(EncodeLevelText(odd, 1), "4000000000000008");
}

TEST(LevelText, EncodeThenDecodeGivesThePattern)
{
    // A new seed for each run; the trace shows it on failure, and putting it here repeats the run.
    const uint32_t seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 gen(seed);
    for (int round = 0; round < 200; ++round) {
        TLevelCollection levels;
        // Only 0 and 1 are drawn, since the text keeps on or off and the bytes are compared
        // exactly below.
        for (uint8_t& cell : levels.Pattern(50).Cells)
            cell = uint8_t(gen() & 1);
        const std::string text = EncodeLevelText(levels, 50);
        ASSERT_EQ(text.size(), 16u);
        TLevelCollection back;
        // Decoding can only clear cells, so the target has to start full.
        back.Pattern(50) = AllOn;
        DecodeLevelText(back, 50, text);
        ASSERT_EQ(bytesOf(back.Pattern(50)), bytesOf(levels.Pattern(50))) << text;
    }
}

TEST(LevelText, Keys)
{
    // The number isn't padded, so keys differ in length.
    EXPECT_EQ(LevelKey(1), "l1");
    EXPECT_EQ(LevelKey(42), "l42");
    EXPECT_EQ(LevelKey(100), "l100");
}

// A settings file and a program folder to load from.
class LevelLoad : public ::testing::Test {
protected:
    // Has to stay the first member: programDir and settings are initialised from it in order of
    // declaration, and the folder must outlive them.
    ScratchFolder dir;
    // Ends in a slash because the file name is appended directly.
    std::string programDir = dir.path() + "/game/";
    // Only the path is set here. Until settingsHold writes the file there are no settings, which
    // makes load() behave as on a first run.
    TSettingsFile settings{dir.file("kestrum.ini")};
    TLevelCollection levels;
    RecordingErrors reporter;

    void SetUp() override { std::filesystem::create_directory(dir.file("game")); }
    void settingsHold(const std::string& lines) { writeBytes(settings.Path(), "[Morbix V2.0]\n" + lines); }
    void levelFileHolds(const std::string& bytes) { writeBytes(programDir + "morbix.dat", bytes); }
    // Loads into the same collection on each call, so tests that load in a loop also show that
    // nothing of the previous load remains.
    bool load() { return LoadLevels(levels, TSettingsReader(settings), programDir, reporter); }
};

TEST_F(LevelLoad, FirstRunTakesTheRecords)
{
    // No settings file exists, so "level" is missing and the patterns come from the records.
    levelFileHolds(records(1, 100));
    ASSERT_TRUE(load());
    for (int k = 1; k <= 100; ++k)
        ASSERT_EQ(bytesOf(levels.Pattern(k)), record(k)) << k;
    EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(LevelLoad, RecordLayoutIsColumnMajor)
{
    std::string bytes(64 * 100, '\0');
    // Each of the first four records gets a single cell on. Byte (c - 1) * 8 + (r - 1) is cell (c,
    // r): offset 7 is still column 1, row 8, and offset 8 starts column 2. Reading by rows would
    // swap patterns 2 and 3.
    bytes[0] = 1;
    bytes[64 + 7] = 1;
    bytes[128 + 8] = 1;
    bytes[192 + 63] = 1;
    levelFileHolds(bytes);
    ASSERT_TRUE(load());
    auto only = [](int c, int r) {
        TLevelPattern p;
        p(c, r) = 1;
        return picture(p);
    };
    EXPECT_EQ(picture(levels.Pattern(1)), only(1, 1));
    EXPECT_EQ(picture(levels.Pattern(2)), only(1, 8));
    EXPECT_EQ(picture(levels.Pattern(3)), only(2, 1));
    EXPECT_EQ(picture(levels.Pattern(4)), only(8, 8));
}

TEST_F(LevelLoad, RecordCounts)
{
    struct Case {
        const char* what;
        std::string bytes;
        int fromFile;      // patterns 1..fromFile are whole records
        int partialBytes;  // then this many bytes of the next record
    };
    // Records past the hundredth are ignored. A file that is too short, even an empty one, is no
    // error: the levels it doesn't reach come from the stored texts.
    const Case cases[] = {
        {"130 records", records(1, 130), 100, 0},
        {"40 records", records(1, 40), 40, 0},
        {"two records and a partial one", records(1, 2) + record(3).substr(0, 10), 2, 10},
        {"a partial first record", record(1).substr(0, 63), 0, 63},
        {"empty file", "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Stored texts make the patterns the file doesn't cover recognisable.
        std::string lines;
        // Neighbouring levels get different texts, so one filled from the wrong key would show.
        // There is no "level" key, so the load still counts as a first run and reads the file.
        for (int k = 1; k <= 100; ++k)
            lines += LevelKey(k) + "=00000000000000" + (k % 2 ? "F0" : "0F") + "\n";
        settingsHold(lines);
        levelFileHolds(c.bytes);
        ASSERT_TRUE(load());
        const TSettingsReader stored(settings);
        for (int k = 1; k <= 100; ++k) {
            // Builds what the stored text alone gives, the same way as loading does: all cells on,
            // then decoded.
            TLevelCollection fromText;
            fromText.Pattern(k) = AllOn;
            DecodeLevelText(fromText, k, stored.ReadString(S, LevelKey(k), ""));
            // A partial record overwrites only the bytes it has. With two records and 10 bytes,
            // pattern 3 takes column 1 and the first two cells of column 2 from the file and its
            // other 54 cells from the text.
            std::string expected = bytesOf(fromText.Pattern(k));
            if (k <= c.fromFile)
                expected = record(k);
            else if (k == c.fromFile + 1)
                expected.replace(0, size_t(c.partialBytes), record(k).substr(0, size_t(c.partialBytes)));
            ASSERT_EQ(bytesOf(levels.Pattern(k)), expected) << "pattern " << k;
        }
    }
}

TEST_F(LevelLoad, FirstRunTestComparesAllThirtyTwoBits)
{
    struct Case {
        const char* level; // nullptr: key missing
        bool readsFile;
    };
    // The file is read when "level" is -1 as a 32-bit number. A missing or unreadable value counts
    // as -1, and 4294967295 wraps to it. 65535 and -65537 also have all of their low 16 bits set,
    // so a 16-bit comparison would wrongly take them for -1.
    const Case cases[] = {
        {nullptr, true}, {"-1", true}, {"abc", true}, {"7abc", true}, {"", true},
        {"$FFFFFFFF", true}, {"0xffffffff", true}, {"4294967295", true},
        {"1", false}, {"0", false}, {"100", false}, {"65535", false}, {"-65537", false},
        {"0x10", false}, {"-2", false},
    };
    levelFileHolds(records(1, 100));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level ? c.level : "(missing)");
        // Level 1 is stored as all off and level 2 not at all, so the texts give an empty and a
        // full board, both unlike the records.
        settingsHold(std::string("l1=0000000000000000\n") + (c.level ? std::string("level=") + c.level + "\n" : ""));
        ASSERT_TRUE(load());
        EXPECT_EQ(bytesOf(levels.Pattern(1)), c.readsFile ? record(1) : std::string(64, '\0'));
        EXPECT_EQ(bytesOf(levels.Pattern(2)), c.readsFile ? record(2) : bytesOf(AllOn));
    }
}

TEST_F(LevelLoad, StoredTextsWithoutFirstRun)
{
    // Key 7 is in upper case with blanks around key and value and must still be found. An empty
    // value, as for l5, acts like a missing one, and zz counts as FF.
    settingsHold("level=3\nl2=80\nl5=\nL7 = 0000000000000000 \nl9=zz00000000000000\n");
    // The file isn't needed, so its absence is no error.
    ASSERT_TRUE(load());
    EXPECT_TRUE(reporter.messages.empty());
    EXPECT_EQ(picture(levels.Pattern(1)), picture(AllOn));
    EXPECT_EQ(picture(levels.Pattern(2)),
              picture(drawn({"#.......", "########", "########", "########", "########", "########", "########", "########"})));
    EXPECT_EQ(picture(levels.Pattern(5)), picture(AllOn));
    EXPECT_EQ(bytesOf(levels.Pattern(7)), std::string(64, '\0'));
    EXPECT_EQ(picture(levels.Pattern(9)),
              picture(drawn({"########", "........", "........", "........", "........", "........", "........", "........"})));
}

TEST_F(LevelLoad, MissingLevelFileIsReported)
{
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
    };
    // A folder or FIFO has the right name but isn't a level file. Opening a FIFO to read normally
    // waits for a writer, so a load that didn't rule it out could hang here.
    const Case cases[] = {
        {"missing", [](const std::string&) {}},
        {"a folder", [](const std::string& p) { std::filesystem::create_directory(p); }},
        {"a FIFO", [](const std::string& p) { mkfifo(p.c_str(), 0600); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears away what the previous case made; remove also takes an empty folder and accepts a
        // missing path.
        std::filesystem::remove(programDir + "morbix.dat");
        c.make(programDir + "morbix.dat");
        // The reporter is shared by the cases, so older messages would spoil the comparison below.
        reporter.messages.clear();
        EXPECT_FALSE(load());
        EXPECT_EQ(reporter.messages, std::vector<TMessage>{MissingMessage});
    }
}

TEST_F(LevelLoad, LongProgramPathIsNotCut)
{
    std::string deep = dir.path();
    // Length comes from depth, with 60 characters a folder, because common file systems limit a
    // single name to 255 bytes.
    while (deep.size() < 400)
        deep += "/" + std::string(60, 'd');
    std::filesystem::create_directories(deep);
    programDir = deep + "/";
    levelFileHolds(records(1, 100));
    ASSERT_TRUE(load());
    EXPECT_EQ(bytesOf(levels.Pattern(100)), record(100));
}

// The stock levels the build puts beside the program.
TEST(StockLevels, HundredDistinctPlayableRecords)
{
    const std::string path = std::string(MORBIX_GAME_DIR) + "/morbix.dat";
    const std::string bytes = readBytes(path);
    // 100 records of 64 bytes. The size is checked on the raw file because loading accepts shorter
    // and longer ones.
    ASSERT_EQ(bytes.size(), 6400u);
    for (const char b : bytes)
        ASSERT_TRUE(b == 0 || b == 1);
    ScratchFolder dir;
    // This file doesn't exist, so the load below takes the first-run path and reads the stock
    // records.
    TSettingsFile settings(dir.file("kestrum.ini"));
    TLevelCollection levels;
    RecordingErrors reporter;
    ASSERT_TRUE(LoadLevels(levels, TSettingsReader(settings), std::string(MORBIX_GAME_DIR) + "/", reporter));
    // Compares each level with those before it, which covers every pair once.
    for (int k = 1; k <= 100; ++k) {
        EXPECT_NE(bytesOf(levels.Pattern(k)), std::string(64, '\0')) << "level " << k << " is empty";
        for (int j = 1; j < k; ++j)
            EXPECT_NE(levels.Pattern(k).Cells, levels.Pattern(j).Cells) << "levels " << j << " and " << k;
    }
}

#ifdef MORBIX_LEVELGEN_EXE
// A level source whose level k holds record(k), unless the caller says otherwise.
std::string levelSource(const std::map<int, std::string>& instead = {})
{
    std::string text = "; a comment before the levels\n\n";
    for (int k = 1; k <= 100; ++k) {
        const std::string bytes = instead.count(k) ? instead.at(k) : record(k);
        text += "; " + std::to_string(k) + " Level " + std::to_string(k) + "\n";
        // The source is written row by row while records run down the columns, so the inner loop
        // jumps 8 bytes per cell. Level 50 gets CRLF line ends, which the generator must accept as
        // well.
        for (int r = 0; r < 8; ++r) {
            for (int c = 0; c < 8; ++c)
                text += bytes[size_t(c * 8 + r)] ? '#' : '.';
            text += k == 50 ? "\r\n" : "\n";
        }
        text += "\n";
    }
    return text;
}

// A record turned a quarter clockwise, (c, r) to (9 - r, c), or mirrored left to right.
std::string moved(const std::string& bytes, bool turn)
{
    std::string out(64, '\0');
    // Indices count from 0 here. The bottom left cell, byte 7, goes to byte 0 (top left) when
    // turned and to byte 63 (bottom right) when mirrored.
    for (int c = 0; c < 8; ++c)
        for (int r = 0; r < 8; ++r)
            out[size_t((turn ? 7 - r : 7 - c) * 8 + (turn ? c : r))] = bytes[size_t(c * 8 + r)];
    return out;
}
std::string turned(const std::string& bytes) { return moved(bytes, true); }
std::string mirrored(const std::string& bytes) { return moved(bytes, false); }

// Returns the raw status of std::system, of which only zero or nonzero is used. The generator's
// error output goes through a file, since std::system doesn't capture it.
int runLevelgen(const ScratchFolder& dir, const std::string& source, std::string& errors)
{
    writeBytes(dir.file("levels.txt"), source);
    // An output left from an earlier run would otherwise look like the result of this one.
    std::filesystem::remove(dir.file("morbix.dat"));
    const std::string command = std::string(MORBIX_LEVELGEN_EXE) + " '" + dir.file("levels.txt") + "' '"
                                + dir.file("morbix.dat") + "' 2>'" + dir.file("errors") + "'";
    const int status = std::system(command.c_str());
    errors = readBytes(dir.file("errors"));
    std::filesystem::remove(dir.file("errors"));
    return status;
}

TEST(LevelGenerator, WritesColumnMajorRecords)
{
    ScratchFolder dir;
    std::string errors;
    ASSERT_EQ(runLevelgen(dir, levelSource(), errors), 0) << errors;
    // The source was drawn from the same records, so the output must match byte for byte,
    // including level 50 with its CRLF lines.
    EXPECT_EQ(readBytes(dir.file("morbix.dat")), records(1, 100));
}

TEST(LevelGenerator, RejectsBrokenSources)
{
    // Replaces the first match only. If from isn't found, replace throws, so a case can't quietly
    // run on the unchanged source.
    auto replaced = [](std::string text, const std::string& from, const std::string& to) {
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    const std::string good = levelSource();
    const std::string level100 = good.substr(good.find("; 100 "));
    // The header "; 1 Level 1" and its newline take 12 characters; the next 9 are eight cells and
    // their newline.
    const std::string firstRow = good.substr(good.find("; 1 Level 1\n") + 12, 9);
    struct Case {
        const char* what;
        std::string source;
        const char* message;
    };
    // Each case breaks one rule of a good source. "A row too few" searches back from the last cell
    // of level 100 to the newline before it and cuts there, leaving 7 rows. The copies are
    // reported at the later level and name the earlier one, so record 4 put in place of level 9
    // blames level 9.
    const Case cases[] = {
        {"99 levels", good.substr(0, good.find("; 100 ")), "exactly 100 levels needed, found 99"},
        {"101 levels", good + replaced(level100, "; 100 ", "; 101 "), "more than 100 levels"},
        {"numbers out of order", replaced(good, "; 7 Level", "; 8 Level"), "level 7 expected, found 8"},
        {"no name", replaced(good, "; 3 Level 3", "; 3"), "level 3 has no name"},
        {"short row", replaced(good, firstRow, firstRow.substr(0, 7) + "\n"), "a row needs 8 cells"},
        {"long row", replaced(good, firstRow, firstRow.substr(0, 8) + ".\n"), "a row needs 8 cells"},
        {"other cell character", replaced(good, firstRow, "#.#.x.#.\n"), "not 'x'"},
        {"a row too few", good.substr(0, good.rfind('\n', good.size() - 3) + 1), "only 7 rows"},
        {"row outside a block", replaced(good, "; 2 Level", "........\n; 2 Level"), "a row outside a level block"},
        {"empty level", levelSource({{5, std::string(64, '\0')}}), "level 5 is empty"},
        {"two alike", levelSource({{9, record(4)}}), "level 9 is the same as level 4"},
        {"turned", levelSource({{9, turned(record(4))}}), "level 9 is a turned copy of level 4"},
        {"mirrored", levelSource({{60, mirrored(record(31))}}), "level 60 is a mirrored copy of level 31"},
        {"both", levelSource({{12, mirrored(turned(record(2)))}}), "level 12 is a turned and mirrored copy of level 2"},
    };
    ScratchFolder dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string errors;
        EXPECT_NE(runLevelgen(dir, c.source, errors), 0);
        EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
        // A rejected source must leave no output, or a later step could pick up a partial level
        // file.
        EXPECT_FALSE(std::filesystem::exists(dir.file("morbix.dat")));
    }
}
#endif

} // namespace
