// The high-score table: placing results, reading and writing the scrambled entries.
#include "support/ScratchFolder.h"

#include "data/HighScores.h"
#include "platform/ini/Paths.h"
#include "support/RecordingErrors.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// Used where a test checks the stored text itself instead of a loaded table. writeEntries spells
// the section name out by hand, so the two must stay equal or the loads find no keys.
const std::string S = SettingsSection;

// Rows are named r0 to r9 by starting position, so a later check of the names shows which row
// moved where. Scores left out of the braces are 0. "Neu" is the offered name that PlaceScore
// gives to the row it inserts.
THighScoreTable tableWithScores(const std::array<int32_t, 10>& scores)
{
    THighScoreTable table;
    for (int i = 0; i < 10; ++i)
        table.Entries[i] = {"r" + std::to_string(i), scores[i]};
    table.PlayerName = "Neu";
    return table;
}

// One result placed into a full table of ten rows; expectedRow is -1 when the score earns no place
// and the table must stay as it was.
struct PlaceCase {
    const char* what;
    std::array<int32_t, 10> before;
    int32_t score;
    int expectedRow;
    std::array<int32_t, 10> after;
    std::array<const char*, 10> names;
};

TEST(HighScoreTable, PlaceScore)
{
    // A result goes in above the first row with a strictly lower score, the rows from there move
    // down one and the last drops out. So 400 into 500, 400, 400, 300 lands in row 3, and 120
    // against a last row of 120 gets nothing. The scan doesn't sort: 200 into 100, 500 stops at
    // row 0. With an unsigned comparison -4 would beat the 5 in row 0 instead of landing in row 2.
    const PlaceCase cases[] = {
        {"empty table, positive", {}, 1, 0, {1}, {"Neu", "r0", "r1", "r2", "r3", "r4", "r5", "r6", "r7", "r8"}},
        {"empty table, zero", {}, 0, -1, {}, {"r0", "r1", "r2", "r3", "r4", "r5", "r6", "r7", "r8", "r9"}},
        {"empty table, negative", {}, -5, -1, {}, {"r0", "r1", "r2", "r3", "r4", "r5", "r6", "r7", "r8", "r9"}},
        {"equal scores keep the older above", {500, 400, 400, 300}, 400, 3,
         {500, 400, 400, 400, 300}, {"r0", "r1", "r2", "Neu", "r3", "r4", "r5", "r6", "r7", "r8"}},
        {"ties the last row", {900, 800, 700, 600, 500, 400, 300, 250, 200, 120}, 120, -1,
         {900, 800, 700, 600, 500, 400, 300, 250, 200, 120},
         {"r0", "r1", "r2", "r3", "r4", "r5", "r6", "r7", "r8", "r9"}},
        {"beats the last row only", {900, 800, 700, 600, 500, 400, 300, 250, 200, 120}, 121, 9,
         {900, 800, 700, 600, 500, 400, 300, 250, 200, 121},
         {"r0", "r1", "r2", "r3", "r4", "r5", "r6", "r7", "r8", "Neu"}},
        {"out of order", {100, 500}, 200, 0, {200, 100, 500},
         {"Neu", "r0", "r1", "r2", "r3", "r4", "r5", "r6", "r7", "r8"}},
        {"signed comparison", {5, -3, -7, INT32_MIN}, -4, 2, {5, -3, -4, -7, INT32_MIN},
         {"r0", "r1", "Neu", "r2", "r3", "r4", "r5", "r6", "r7", "r8"}},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.what);
        THighScoreTable table = tableWithScores(c.before);
        EXPECT_EQ(table.PlaceScore(c.score), c.expectedRow);
        // Names are compared along with scores because equal scores alone can't show whether the
        // new row went above or below the older ones.
        for (int i = 0; i < 10; ++i) {
            EXPECT_EQ(table.Entries[i].Score, c.after[i]) << i;
            EXPECT_EQ(table.Entries[i].Name, c.names[i]) << i;
        }
    }
}

TEST(HighScoreTable, NameEntryNamesTheRowAndTheNextResult)
{
    // All scores are 0, so 50 takes row 0 and 40 then takes row 1.
    THighScoreTable table = tableWithScores({});
    ASSERT_EQ(table.PlaceScore(50), 0);
    table.NameEntry(0, "Anna");
    EXPECT_EQ(table.Entries[0].Name, "Anna");
    EXPECT_EQ(table.PlayerName, "Anna");
    // No name is passed here: the row gets "Anna" because NameEntry also stored it as the offered
    // name.
    ASSERT_EQ(table.PlaceScore(40), 1);
    EXPECT_EQ(table.Entries[1].Name, "Anna");
    // Names are cut to 255 bytes.
    table.NameEntry(1, std::string(300, 'x'));
    EXPECT_EQ(table.Entries[1].Name, std::string(255, 'x'));
    table.NameEntry(10, "Bob"); // no such row: only the offered name changes
    EXPECT_EQ(table.PlayerName, "Bob");
}

// Writes the settings file by hand. Values go in quotes so that leading blanks survive.
void writeEntries(const std::string& path, const char* player, const std::vector<std::string>& texts)
{
    std::string ini = "[Morbix V2.0]\n";
    // A null player leaves the key out, while an empty one writes "player=" with no value; loading
    // tells these two apart.
    if (player)
        ini += std::string("player=") + player + "\n";
    // Rows beyond the given texts get no key at all, which is a different case from a key with an
    // empty text.
    for (size_t i = 0; i < texts.size(); ++i)
        ini += "player" + std::to_string(i) + "=\"" + HighScoreScrambler().Scramble(texts[i]) + "\"\n";
    writeBytes(path, ini);
}

// A row's text and what loading must make of it. An empty optional in bad means no message; an
// optional holding "" means a message about an empty score text.
struct LoadCase {
    std::string text; // unscrambled, stored in row 4
    std::string name;
    int32_t score;
    std::optional<std::string> bad; // the score text reported as no integer
};

TEST(HighScoreTable, LoadSplitsAtTheFirstCommaAndConvertsStrictly)
{
    // The name is everything after the first comma, so "12,Anna, Bob" keeps its second comma.
    // Without a comma the whole text is the name and the score text is empty, which is reported. A
    // wholly empty row is no error and gives the default entry. Leading blanks, a sign and $ hex
    // pass ($1F is 31), but a trailing blank or 2147483648, one above the int32_t maximum, gives
    // score 0 and a message. The message carries the byte E4 as ä, while the name keeps its stored
    // bytes.
    const LoadCase cases[] = {
        {"12,", "", 12, {}},
        {"12,Anna, Bob", "Anna, Bob", 12, {}},
        {"-5,Bob", "Bob", -5, {}},
        {" 7,x", "x", 7, {}},
        {"+3,p", "p", 3, {}},
        {"$1F,Hex", "Hex", 31, {}},
        {"0,Mr. Tazmo", "Mr. Tazmo", 0, {}},
        {"", "Mr. Tazmo", 0, {}},
        {",Bob", "Bob", 0, ""},
        {"Bob", "Bob", 0, ""},
        {"7 ,x", "x", 0, "7 "},
        {"2147483648,Big", "Big", 0, "2147483648"},
        {"9\xe4,J\xf6rg", "J\xf6rg", 0, "9ä"},
    };
    ScratchFolder dir;
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.text);
        // The tested text sits between good rows, so the checks on rows 5 and 9 show that loading
        // went on past it.
        writeEntries(dir.file("k.ini"), "Carla",
                     {"900,A", "800,B", "700,C", "600,D", c.text, "400,F", "300,G", "200,H", "100,I", "50,J"});
        THighScoreTable table;
        RecordingErrors errors;
        table.LoadHighScores(TSettingsReader(TSettingsFile(dir.file("k.ini"))), HighScoreScrambler(), errors);
        EXPECT_EQ(table.Entries[4].Name, c.name);
        EXPECT_EQ(table.Entries[4].Score, c.score);
        const std::vector<TMessage> expected =
            c.bad ? std::vector<TMessage>{{TMessageCode::NotAnInteger, *c.bad, 0}} : std::vector<TMessage>{};
        EXPECT_EQ(errors.messages, expected);
        // A bad row does not stop the load.
        EXPECT_EQ(table.Entries[5].Name, "F");
        EXPECT_EQ(table.Entries[9].Score, 50);
        EXPECT_EQ(table.PlayerName, "Carla");
    }
}

TEST(HighScoreTable, LoadReportsEachBadRowAndKeepsTheRest)
{
    ScratchFolder dir;
    // Rows 0 and 3 have bad scores, row 2 is empty and rows 4 to 9 have no key. The bad rows keep
    // their names with score 0, the others fall back to the default entry without a message.
    writeEntries(dir.file("k.ini"), nullptr, {"x1,Eins", "20,Zwei", "", "y,Vier"});
    THighScoreTable table;
    RecordingErrors errors;
    table.LoadHighScores(TSettingsReader(TSettingsFile(dir.file("k.ini"))), HighScoreScrambler(), errors);
    // Messages come in row order, one for each bad row.
    EXPECT_EQ(errors.messages, (std::vector<TMessage>{{TMessageCode::NotAnInteger, "x1", 0},
                                                      {TMessageCode::NotAnInteger, "y", 0}}));
    EXPECT_EQ(table.PlayerName, "Mr. Tazmo");
    const std::pair<const char*, int32_t> expected[] = {
        {"Eins", 0}, {"Zwei", 20}, {"Mr. Tazmo", 0}, {"Vier", 0}, {"Mr. Tazmo", 0},
        {"Mr. Tazmo", 0}, {"Mr. Tazmo", 0}, {"Mr. Tazmo", 0}, {"Mr. Tazmo", 0}, {"Mr. Tazmo", 0},
    };
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(table.Entries[i].Name, expected[i].first) << i;
        EXPECT_EQ(table.Entries[i].Score, expected[i].second) << i;
    }
}

TEST(HighScoreTable, LoadWithoutFileAndWithEmptyPlayer)
{
    ScratchFolder dir;
    THighScoreTable table;
    RecordingErrors errors;
    // A missing file is a normal first start: defaults everywhere and nothing reported.
    table.LoadHighScores(TSettingsReader(TSettingsFile(dir.file("none.ini"))), HighScoreScrambler(), errors);
    EXPECT_EQ(table.PlayerName, "Mr. Tazmo");
    for (const THighScoreEntry& e : table.Entries) {
        EXPECT_EQ(e.Name, "Mr. Tazmo");
        EXPECT_EQ(e.Score, 0);
    }
    EXPECT_TRUE(errors.messages.empty());

    // The key is present but empty, so the empty name is kept; the default name stands in only for
    // a missing key.
    writeEntries(dir.file("k.ini"), "", {});
    table.LoadHighScores(TSettingsReader(TSettingsFile(dir.file("k.ini"))), HighScoreScrambler(), errors);
    EXPECT_EQ(table.PlayerName, "");
}

TEST(HighScoreTable, ClearedTableSavesTheScrambledDefaultRow)
{
    ScratchFolder dir;
    TSettingsFile settings(dir.file("k.ini"));
    // Starts with other scores and the name "Neu", so the defaults found in the file can only come
    // from ClearHighScores.
    THighScoreTable table = tableWithScores({1, 2, 3});
    table.ClearHighScores();
    table.SaveHighScores(settings, HighScoreScrambler());
    const TSettingsReader stored(settings);
    // The offered name is stored as plain text; the scrambler is applied to the rows only.
    EXPECT_EQ(stored.ReadString(S, "player", ""), "Mr. Tazmo");
    for (int i = 0; i < 10; ++i)
        // Scramble("0,Mr. Tazmo") by kat.py: comma, dot and blank stay.
        EXPECT_EQ(stored.ReadString(S, "player" + std::to_string(i), ""), "1,T4. 8Be9N") << i;
}

TEST(HighScoreTable, SaveCutsTheJoinedTextAt255)
{
    ScratchFolder dir;
    TSettingsFile settings(dir.file("k.ini"));
    THighScoreTable table;
    table.ClearHighScores();
    // "999," takes 4 bytes and the name 252, together 256. The cut at 255 applies to the joined
    // text, so the name loses its last byte and 251 remain.
    const std::string name(252, 'n');
    table.Entries[0] = {name, 999};
    table.SaveHighScores(settings, HighScoreScrambler());
    const std::string stored =
        HighScoreScrambler().Unscramble(TSettingsReader(settings).ReadString(S, "player0", ""));
    EXPECT_EQ(stored, "999," + name.substr(0, 251));

    THighScoreTable loaded;
    RecordingErrors errors;
    loaded.LoadHighScores(TSettingsReader(settings), HighScoreScrambler(), errors);
    EXPECT_EQ(loaded.Entries[0].Name, name.substr(0, 251));
    EXPECT_EQ(loaded.Entries[0].Score, 999);
}

TEST(HighScoreTable, SaveAndLoadRoundTripInTheConfigFolder)
{
    // Points the configuration folder at a scratch folder, so SettingsPath() leads there and the
    // player's own file stays untouched.
    ScopedConfigHome home;
    THighScoreTable table;
    table.ClearHighScores();
    table.PlayerName = "J\xf6rg Wei\xdf";
    // Names that could break the stored form: a comma, which also separates score from name, an
    // empty name, characters with a meaning in INI files, and bytes above 127. Rows 6 to 9 keep
    // the cleared defaults.
    const THighScoreEntry rows[] = {
        {"Anna, die Erste", 12672}, {"J\xf6rg Wei\xdf", 4711}, {"Mr. Tazmo", 0},
        {"", 5}, {"x=y;[z]", -12}, {"Zo\xeb 99", INT32_MIN},
    };
    for (size_t i = 0; i < std::size(rows); ++i)
        table.Entries[i] = rows[i];
    {
        TSettingsFile settings(SettingsPath());
        table.SaveHighScores(settings, HighScoreScrambler());
    }
    // The exact listing also proves that saving left no temporary file behind.
    EXPECT_EQ(home.folder().entries(), (std::vector<std::string>{".kestrum.ini.lock", "kestrum.ini"}));

    THighScoreTable loaded;
    RecordingErrors errors;
    loaded.LoadHighScores(TSettingsReader(TSettingsFile(SettingsPath())), HighScoreScrambler(), errors);
    EXPECT_TRUE(errors.messages.empty());
    EXPECT_EQ(loaded.PlayerName, table.PlayerName);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(loaded.Entries[i].Name, table.Entries[i].Name) << i;
        EXPECT_EQ(loaded.Entries[i].Score, table.Entries[i].Score) << i;
    }
    // The stored form is not the plain text.
    EXPECT_EQ(readBytes(SettingsPath()).find("Anna"), std::string::npos);
}

TEST(HighScoreTable, FailedSaveIsNotSwallowed)
{
    ScratchFolder dir;
    writeBytes(dir.file("plain"), "");
    // A path below a regular file can't be created by root either, so the save fails whoever runs
    // the test.
    TSettingsFile settings(dir.file("plain/k.ini")); // its folder is a file
    THighScoreTable table;
    table.ClearHighScores();
    EXPECT_THROW(table.SaveHighScores(settings, HighScoreScrambler()), EIniWriteError);
}

} // namespace
