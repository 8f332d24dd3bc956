// The settings file's typed reads with their defaults, and its groups of writes.
#include "support/RecordingErrors.h"
#include "support/ScratchFolder.h"

#include "data/HighScores.h"
#include "data/Levels.h"
#include "data/SettingsFile.h"
#include "data/WindowSettings.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// The fixtures below spell the section out as [Morbix V2.0], so reads under S find their keys only
// while SettingsSection holds that name.
const std::string S = SettingsSection;

// Gives the raw cell bytes rather than the encoded level text, so a check on them doesn't depend
// on the encoder.
std::string bytesOfPattern(const TLevelCollection& levels, int k)
{
    return std::string(levels.Pattern(k).Cells.begin(), levels.Pattern(k).Cells.end());
}

// The folder cfg doesn't exist either. The empty listing at the end shows that neither the
// constructor nor a read creates it; the read just falls back to its default of 100.
TEST(SettingsFile, CreatingItTouchesNoFile)
{
    ScratchFolder dir;
    TSettingsFile settings(dir.file("cfg/kestrum.ini"));
    EXPECT_EQ(settings.Path(), dir.file("cfg/kestrum.ini"));
    EXPECT_EQ(TSettingsReader(settings).ReadInteger(S, "left", 100), 100);
    EXPECT_TRUE(dir.entries().empty());
}

// A group of reads sees the file as it stood when the group began: one parse for all.
TEST(SettingsFile, AReaderParsesTheFileOnce)
{
    ScratchFolder dir;
    writeBytes(dir.file("k.ini"), "[Morbix V2.0]\nlevel=5\nplayer=Anna\n");
    TSettingsFile file(dir.file("k.ini"));
    const TSettingsReader start(file);
    // Written after the reader was built, so the reader must still answer 5. Removing the file
    // below changes nothing for it either; only a reader built afterwards sees the file gone and
    // returns "none".
    writeBytes(file.Path(), "[Morbix V2.0]\nlevel=6\n");
    EXPECT_EQ(start.ReadInteger(S, "level", -1), 5);
    std::filesystem::remove(file.Path());
    EXPECT_EQ(start.ReadString(S, "player", ""), "Anna");
    EXPECT_EQ(TSettingsReader(file).ReadString(S, "player", "none"), "none");
}

// A key with nothing after the equals sign counts as present and reads as an empty string. The
// last check asks for L5 where the file has l5, so key lookup ignores case, and the short value
// comes back without padding.
TEST(SettingsFile, ReadStringDefaultOnlyWhenMissing)
{
    ScratchFolder dir;
    writeBytes(dir.file("k.ini"), "[Morbix V2.0]\nplayer=\nl5=0000\n");
    // The settings file object is a temporary that is gone after this statement, so the reads
    // below rely on what the reader took in when it was built.
    const TSettingsReader settings(TSettingsFile(dir.file("k.ini")));
    EXPECT_EQ(settings.ReadString(S, "player", "Mr. Tazmo"), "");
    EXPECT_EQ(settings.ReadString(S, "player0", "Mr. Tazmo"), "Mr. Tazmo");
    EXPECT_EQ(settings.ReadString(S, "L5", "FFFFFFFFFFFFFFFF"), "0000");
}

struct IntegerCase {
    const char* stored; // nullptr: key missing
    int32_t expected;   // read with the default -1
};

TEST(SettingsFile, ReadInteger)
{
    // Hex is taken after 0x, 0X or $, so 0x64 and $64 both give 100. A number must fill the whole
    // value: 7abc gives the default, not 7. 2147483648 is one past the largest int32_t and also
    // gives the default, while outer blanks and quotes are dropped.
    const IntegerCase cases[] = {
        {"0x64", 100}, {"0X64", 100}, {"$64", 100}, {"0x", -1}, {"0xFFFFFFFF", -1},
        {"0xg", -1}, {"-0x10", -1}, {"7abc", -1}, {"70000", 70000}, {"-300", -300},
        {"2147483648", -1}, {"", -1}, {"abc", -1}, {"  12  ", 12}, {"\"42\"", 42}, {nullptr, -1},
    };
    ScratchFolder dir;
    for (const IntegerCase& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(missing)");
        // The missing case writes an empty file, with no section at all, whereas the empty-string
        // case keeps the key and leaves its value blank.
        writeBytes(dir.file("k.ini"),
                   c.stored ? std::string("[Morbix V2.0]\nlevel=") + c.stored + "\n" : "");
        EXPECT_EQ(TSettingsReader(TSettingsFile(dir.file("k.ini"))).ReadInteger(S, "level", -1), c.expected);
    }
}

// Each value is read with both defaults. Equal expectations mean the stored value decided; true
// and false side by side mean it was not usable and the default came through.
struct BoolCase {
    const char* stored;
    bool withDefaultTrue;
    bool withDefaultFalse;
};

TEST(SettingsFile, ReadBool)
{
    // A flag is read as a number: zero in decimal or hex is false, other numbers are true, even
    // -1. Words are not numbers, so "true" read with the default false stays false.
    const BoolCase cases[] = {
        {"0", false, false}, {"1", true, true}, {"2", true, true}, {"-1", true, true},
        {"0x10", true, true}, {"0x0", false, false}, {"yes", true, false}, {"", true, false},
        {"true", true, false}, {nullptr, true, false},
    };
    ScratchFolder dir;
    for (const BoolCase& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(missing)");
        writeBytes(dir.file("k.ini"),
                   c.stored ? std::string("[Morbix V2.0]\nsound=") + c.stored + "\n" : "");
        const TSettingsReader settings(TSettingsFile(dir.file("k.ini")));
        EXPECT_EQ(settings.ReadBool(S, "sound", true), c.withDefaultTrue);
        EXPECT_EQ(settings.ReadBool(S, "sound", false), c.withDefaultFalse);
    }
}

TEST(SettingsFile, WritesDecimalAndFlagsAtCommit)
{
    ScratchFolder dir;
    TSettingsFile settings(dir.file("cfg/kestrum.ini"));
    TSettingsTransaction group(settings);
    group.WriteInteger(S, "left", -5);
    group.WriteInteger(S, "top", INT32_MIN);
    group.WriteBool(S, "sound", true);
    group.WriteBool(S, "time", false);
    group.WriteString(S, "player", "Mr. Tazmo");
    // The second write of left replaces the first value but keeps its place, so the expected file
    // starts with left=70000 and has no -5.
    group.WriteInteger(S, "left", 70000);
    EXPECT_TRUE(dir.entries().empty()) << "nothing reaches the disk before the commit";
    // The commit also has to create the missing folder cfg.
    EXPECT_EQ(group.Commit().status, TSettingsSaveResult::Status::Saved);
    EXPECT_EQ(readBytes(settings.Path()),
              "[Morbix V2.0]\nleft=70000\ntop=-2147483648\nsound=1\ntime=0\nplayer=Mr. Tazmo\n");
    const TSettingsReader reader(settings);
    // The defaults here and in the next check differ from the stored values, so a fallback could
    // not pass.
    EXPECT_EQ(reader.ReadInteger(S, "top", 0), INT32_MIN);
    EXPECT_FALSE(reader.ReadBool(S, "time", true));
}

TEST(SettingsFile, ACommitThatWritesNothingSaysWhy)
{
    ScratchFolder dir;
    // A regular file stands where the path needs a folder, so the write fails whatever the user's
    // permissions, even for root.
    writeBytes(dir.file("plain"), "");
    TSettingsFile settings(dir.file("plain/kestrum.ini"));
    TSettingsTransaction group(settings);
    group.WriteBool(S, "sound", true);
    const TSettingsSaveResult failed = group.Commit();
    EXPECT_EQ(failed.status, TSettingsSaveResult::Status::WriteFailed);
    EXPECT_EQ(failed.path, dir.file("plain/kestrum.ini"));

    // A file the start could not read is left alone, and the commit says so.
    const std::string unreadable = dir.file("kestrum.ini");
    // A FIFO exists but is no regular file, and a plain blocking open for reading would wait for a
    // writer.
    mkfifo(unreadable.c_str(), 0600);
    TSettingsFile fifo(unreadable);
    ASSERT_TRUE(TSettingsReader(fifo).Problem());
    TSettingsTransaction left(fifo);
    left.WriteBool(S, "sound", true);
    EXPECT_EQ(left.Commit().status, TSettingsSaveResult::Status::NotWritten);
}

// Every line ends with eol, and no other line break is there.
bool onlyLineEnds(const std::string& text, const std::string& eol)
{
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        // For a CR LF eol, a lone CR or a lone LF fails here. Text that stops without a line break
        // passes.
        if (text.compare(i, eol.size(), eol) != 0)
            return false;
        // Steps over the rest of a longer eol, so the LF of a CR LF pair isn't judged on its own.
        // With a one-character eol this adds 0.
        i += eol.size() - 1;
    }
    return true;
}

// Files as other editors save them: a UTF-8 byte order mark, lone CR line ends, a ^Z glued
// to the last value. The start and the high-score load read every value; the close keeps the
// mark, the line ends and the ^Z, and adds no second section.
TEST(SettingsFile, FilesFromOtherEditorsReadAndKeepTheirForm)
{
    struct Case {
        const char* what;
        std::string mark, eol, tail;
    };
    const Case cases[] = {
        {"byte order mark", "\xEF\xBB\xBF", "\r\n", ""},
        {"lone CR", "", "\r", ""},
        {"^Z glued to the last value", "", "\n", "\x1a"},
        {"all three", "\xEF\xBB\xBF", "\r", "\x1a"},
    };
    const TEntryScrambler& scrambler = HighScoreScrambler();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder dir;
        TSettingsFile file(dir.file("kestrum.ini"));
        // Kept apart from the rest because the close must leave these bytes unchanged at the start
        // of the file.
        const std::string head = c.mark + "[Morbix V2.0]" + c.eol + "level=5" + c.eol;
        // The tail takes the place of the last line end, so ^Z directly follows time=0 and the
        // flag must still read as 0.
        writeBytes(file.Path(), head + "sound=0" + c.eol + "player=Anna" + c.eol + "player0="
                                    + scrambler.Scramble("900,Carla") + c.eol + "l1=0000000000000000"
                                    + c.eol + "time=0" + (c.tail.empty() ? c.eol : c.tail));
        RecordingErrors reporter;
        TLevelCollection levels;
        TWindowSettings window;
        {
            const TSettingsReader start(file);
            // "level" is there, so morbix.dat (there is none) isn't needed.
            ASSERT_TRUE(LoadLevels(levels, start, dir.path() + "/", reporter));
            window = ReadWindowSettings(start);
        }
        EXPECT_EQ(bytesOfPattern(levels, 1), std::string(64, '\0'));
        EXPECT_EQ(window.Options.LevelNo, 5);
        EXPECT_FALSE(window.Options.SoundOn);
        EXPECT_FALSE(window.Options.TimedMode);
        THighScoreTable table;
        table.LoadHighScores(TSettingsReader(file), scrambler, reporter);
        EXPECT_EQ(table.PlayerName, "Anna");
        EXPECT_EQ(table.Entries[0].Name, "Carla");
        EXPECT_EQ(table.Entries[0].Score, 900);
        EXPECT_TRUE(reporter.messages.empty());

        WriteWindowSettings(file, window, levels);
        const std::string after = readBytes(file.Path());
        // Searching backwards from position 0 can only match at the very start, so this is a
        // prefix test.
        EXPECT_EQ(after.rfind(head, 0), 0u);
        EXPECT_EQ(after.find("Morbix V2.0"), after.rfind("Morbix V2.0")) << "one section";
        EXPECT_EQ(after.substr(after.size() - c.tail.size()), c.tail);
        EXPECT_TRUE(onlyLineEnds(after.substr(c.mark.size(), after.size() - c.mark.size() - c.tail.size()), c.eol));
        const TSettingsReader next(file);
        // The default is true, so false must come from the file.
        EXPECT_FALSE(next.ReadBool(S, "time", true));
        EXPECT_EQ(next.ReadString(S, "l1", ""), "0000000000000000");
        // The starting file had no l2, so the close added it.
        EXPECT_EQ(next.ReadString(S, "l2", ""), "FFFFFFFFFFFFFFFF");
    }
}

} // namespace
