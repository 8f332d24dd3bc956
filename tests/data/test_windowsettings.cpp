// The settings the main window reads at its creation and writes at its close, with the
// level texts, from the first start on.
#include "support/RecordingErrors.h"
#include "support/ScratchFolder.h"

#include "LevelRecords.h"
#include "data/Levels.h"
#include "data/WindowSettings.h"
#include "platform/ini/Paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string S = SettingsSection;
const TMessage MissingMessage{TMessageCode::LevelFileMissing, {}, 0};

bool mainWindowCreation(TLevelCollection& levels, TWindowSettings& w, const std::string& programDir,
                        TErrorReporter& reporter)
{
    const TSettingsReader settings{TSettingsFile(SettingsPath())};
    if (!LoadLevels(levels, settings, programDir, reporter))
        return false;
    w = ReadWindowSettings(settings);
    return true;
}

void mainWindowClose(const TLevelCollection& levels, const TWindowSettings& w)
{
    TSettingsFile settings(SettingsPath());
    WriteWindowSettings(settings, w, levels);
}

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::vector<std::string> expectedFile(const TWindowSettings& w, const std::function<std::string(int)>& text)
{
    std::vector<std::string> lines = {"[Morbix V2.0]",
                                      "left=" + std::to_string(w.Left),
                                      "top=" + std::to_string(w.Top),
                                      "level=" + std::to_string(w.Options.LevelNo),
                                      std::string("sound=") + (w.Options.SoundOn ? "1" : "0"),
                                      std::string("time=") + (w.Options.TimedMode ? "1" : "0")};
    for (int k = 1; k <= 100; ++k)
        lines.push_back("l" + std::to_string(k) + "=" + text(k));
    return lines;
}

TEST(WindowSettings, RunsFromFirstStartOn)
{
    ScopedConfigHome home;
    ScratchFolder game;
    const std::string programDir = game.path() + "/";
    writeBytes(programDir + "morbix.dat", records(1, 100));
    RecordingErrors reporter;
    auto recordText = [](int k) {
        TLevelCollection c;
        std::copy_n(record(k).begin(), 64, c.Pattern(1).Cells.begin());
        return EncodeLevelText(c, 1);
    };

    // First run: defaults everywhere, the stock records; the close creates the file.
    TLevelCollection levels;
    TWindowSettings w{};
    ASSERT_TRUE(mainWindowCreation(levels, w, programDir, reporter));
    EXPECT_EQ(w.Left, 100);
    EXPECT_EQ(w.Top, 50);
    EXPECT_EQ(w.Options.LevelNo, 1);
    EXPECT_TRUE(w.Options.SoundOn);
    EXPECT_TRUE(w.Options.TimedMode);
    EXPECT_FALSE(std::filesystem::exists(SettingsPath())) << "reads create nothing";
    mainWindowClose(levels, w);
    EXPECT_EQ(linesOf(readBytes(SettingsPath())), expectedFile(w, recordText));
    EXPECT_EQ(home.folder().entries(), (std::vector<std::string>{".kestrum.ini.lock", "kestrum.ini"}));

    // Second run: the file alone supplies everything, even with morbix.dat gone.
    std::filesystem::remove(programDir + "morbix.dat");
    TLevelCollection second;
    TWindowSettings w2{};
    ASSERT_TRUE(mainWindowCreation(second, w2, programDir, reporter));
    EXPECT_EQ(allBytes(second), allBytes(levels));
    EXPECT_TRUE(reporter.messages.empty());
    // The two flags apart, so that each is seen under its own key.
    w2 = {.Left = -20, .Top = 70000, .Options = {.LevelNo = 42, .TimedMode = true, .SoundOn = false}};
    second.Pattern(3).Cells.fill(0);
    mainWindowClose(second, w2);
    EXPECT_EQ(linesOf(readBytes(SettingsPath())),
              expectedFile(w2, [&](int k) { return k == 3 ? "0000000000000000" : recordText(k); }));

    // A hand edit spoils "level": the stock records come back, the level reads as 1.
    writeBytes(programDir + "morbix.dat", records(1, 100));
    std::string content = readBytes(SettingsPath());
    content.replace(content.find("level=42"), 8, "level=abc");
    writeBytes(SettingsPath(), content);
    TLevelCollection third;
    TWindowSettings w3{};
    ASSERT_TRUE(mainWindowCreation(third, w3, programDir, reporter));
    EXPECT_EQ(w3.Options.LevelNo, 1);
    EXPECT_EQ(w3.Top, 70000);
    EXPECT_FALSE(w3.Options.SoundOn);
    EXPECT_TRUE(w3.Options.TimedMode);
    EXPECT_EQ(allBytes(third), allBytes(levels)) << "the edited pattern 3 is replaced";
}

// A level number the window can't play, its low 16 bits outside 1..100 (-1 among them),
// plays level 1, and the close writes that: never a number that the next start takes for a
// first run, which would put the stock patterns over the player's own.
TEST(WindowSettings, CloseWritesThePlayedLevel)
{
    struct Case {
        const char* stored;
        bool firstRun;   // the start takes the stock patterns
        int32_t written; // the level the close writes
    };
    const Case cases[] = {
        {"65535", false, 1}, {"$FFFF", false, 1}, {"0xFFFF", false, 1}, {"-65537", false, 1},
        {"131071", false, 1}, {"0", false, 1}, {"101", false, 1}, {"70000", false, 1},
        {"65578", false, 42}, {"42", false, 42}, {"-1", true, 1},
    };
    TLevelCollection mine;
    std::string texts;
    for (int k = 1; k <= LevelCount; ++k) {
        std::copy_n(record(k + 500).begin(), 64, mine.Pattern(k).Cells.begin());
        texts += LevelKey(k) + "=" + EncodeLevelText(mine, k) + "\n";
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        ScopedConfigHome home;
        ScratchFolder game;
        const std::string programDir = game.path() + "/";
        writeBytes(programDir + "morbix.dat", records(1, 100));
        writeBytes(SettingsPath(), std::string("[Morbix V2.0]\nlevel=") + c.stored + "\n" + texts);
        RecordingErrors reporter;

        TLevelCollection levels;
        TWindowSettings w{};
        ASSERT_TRUE(mainWindowCreation(levels, w, programDir, reporter));
        EXPECT_EQ(allBytes(levels), c.firstRun ? records(1, 100) : allBytes(mine));
        mainWindowClose(levels, w);
        EXPECT_EQ(TSettingsReader(TSettingsFile(SettingsPath())).ReadString(S, "level", ""),
                  std::to_string(c.written));

        // The next start is no first run: it needs no morbix.dat and keeps every pattern.
        std::filesystem::remove(programDir + "morbix.dat");
        TLevelCollection next;
        ASSERT_TRUE(mainWindowCreation(next, w, programDir, reporter));
        EXPECT_EQ(allBytes(next), allBytes(levels));
        EXPECT_EQ(w.Options.LevelNo, c.written);
    }
}

TEST(WindowSettings, MissingStockFileOnFirstRunWritesNothing)
{
    ScopedConfigHome home;
    ScratchFolder game;
    RecordingErrors reporter;
    TLevelCollection levels;
    TWindowSettings w{};
    EXPECT_FALSE(mainWindowCreation(levels, w, game.path() + "/", reporter));
    EXPECT_EQ(reporter.messages, std::vector<TMessage>{MissingMessage});
    EXPECT_TRUE(home.folder().entries().empty());
}

TEST(WindowSettings, FailedCloseIsNotSwallowed)
{
    ScratchFolder dir;
    writeBytes(dir.file("plain"), "");
    TSettingsFile settings(dir.file("plain/kestrum.ini"));
    TLevelCollection levels;
    EXPECT_THROW(WriteWindowSettings(settings, {}, levels), EIniWriteError);
}

} // namespace
