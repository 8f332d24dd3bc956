// The settings file's typed reads with their defaults, and its groups of writes.
#include "ScratchFolder.h"

#include "data/SettingsFile.h"

#include <gtest/gtest.h>

namespace {

const std::string S = SettingsSection;

TEST(SettingsFile, CreatingItTouchesNoFile)
{
    ScratchFolder dir;
    TSettingsFile settings(dir.file("cfg/kestrum.ini"));
    EXPECT_EQ(settings.Path(), dir.file("cfg/kestrum.ini"));
    EXPECT_EQ(TSettingsReader(settings).ReadInteger(S, "left", 100), 100);
    EXPECT_TRUE(dir.entries().empty());
}

TEST(SettingsFile, ReadStringDefaultOnlyWhenMissing)
{
    ScratchFolder dir;
    writeBytes(dir.file("k.ini"), "[Morbix V2.0]\nplayer=\nl5=0000\n");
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
    const IntegerCase cases[] = {
        {"0x64", 100}, {"0X64", 100}, {"$64", 100}, {"0x", -1}, {"0xFFFFFFFF", -1},
        {"0xg", -1}, {"-0x10", -1}, {"7abc", -1}, {"70000", 70000}, {"-300", -300},
        {"2147483648", -1}, {"", -1}, {"abc", -1}, {"  12  ", 12}, {"\"42\"", 42}, {nullptr, -1},
    };
    ScratchFolder dir;
    for (const IntegerCase& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(missing)");
        writeBytes(dir.file("k.ini"),
                   c.stored ? std::string("[Morbix V2.0]\nlevel=") + c.stored + "\n" : "");
        EXPECT_EQ(TSettingsReader(TSettingsFile(dir.file("k.ini"))).ReadInteger(S, "level", -1), c.expected);
    }
}

struct BoolCase {
    const char* stored;
    bool withDefaultTrue;
    bool withDefaultFalse;
};

TEST(SettingsFile, ReadBool)
{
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
    group.WriteInteger(S, "left", 70000);
    EXPECT_TRUE(dir.entries().empty()) << "nothing reaches the disk before the commit";
    group.Commit();
    EXPECT_EQ(readBytes(settings.Path()),
              "[Morbix V2.0]\nleft=70000\ntop=-2147483648\nsound=1\ntime=0\nplayer=Mr. Tazmo\n");
    const TSettingsReader reader(settings);
    EXPECT_EQ(reader.ReadInteger(S, "top", 0), INT32_MIN);
    EXPECT_FALSE(reader.ReadBool(S, "time", true));
}

TEST(SettingsFile, FailedCommitThrowsWithThePath)
{
    ScratchFolder dir;
    writeBytes(dir.file("plain"), "");
    TSettingsFile settings(dir.file("plain/kestrum.ini"));
    TSettingsTransaction group(settings);
    group.WriteBool(S, "sound", true);
    try {
        group.Commit();
        FAIL() << "no error";
    } catch (const EIniWriteError& e) {
        EXPECT_EQ(std::string(e.what()), "Kann nicht nach " + dir.file("plain/kestrum.ini") + " schreiben");
    }
}

} // namespace
