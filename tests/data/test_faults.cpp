// Faults around the settings file: no writable folder, a full disk, kills in the middle of
// the close or of a high-score save. Whatever happens, the file holds every old value of the
// group or every new one, never a mix, so no player pattern or score is ever lost.
#include "support/AsPlayer.h"
#include "support/ScratchFolder.h"

#include "data/HighScores.h"
#include "data/Levels.h"
#include "data/WindowSettings.h"
#include "platform/ini/Paths.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <iostream>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

const TWindowSettings OldWindow{.Left = 100, .Top = 50, .Options = {.LevelNo = 7, .TimedMode = true, .SoundOn = true}};
const TWindowSettings NewWindow{.Left = -20, .Top = 70000, .Options = {.LevelNo = 42, .TimedMode = false, .SoundOn = false}};

// Patterns that differ from each other and from the stock ones, one set per seed.
TLevelCollection edited(size_t seed)
{
    TLevelCollection levels;
    for (int k = 1; k <= LevelCount; ++k)
        for (size_t i = 0; i < 64; ++i)
            levels.Pattern(k).Cells[i] = uint8_t((i * 7 + size_t(k) + seed) % 3 == 0);
    return levels;
}

THighScoreTable table(const std::string& player, int32_t best)
{
    THighScoreTable t;
    t.ClearHighScores();
    t.PlayerName = player;
    for (int i = 0; i < 10; ++i)
        t.Entries[i] = {"Spieler " + std::to_string(i), best - 100 * i};
    return t;
}

// A file from an earlier run: the player's own line, another game's section, edited
// patterns and a high-score table.
std::string earlierRunFile()
{
    ScratchFolder scratch;
    TSettingsFile settings(scratch.file("kestrum.ini"));
    writeBytes(settings.Path(), "; mine, keep it\n[Other Game]\nscore=7\n\n");
    WriteWindowSettings(settings, OldWindow, edited(0));
    table("Anna", 5000).SaveHighScores(settings, HighScoreScrambler());
    return readBytes(settings.Path());
}

// A group of writes as the game makes them, over what the file held before it.
struct Group {
    const char* what;
    std::optional<std::string> before; // nullopt: no file yet
    std::function<void(TSettingsFile&)> write;
};

void theClose(TSettingsFile& settings)
{
    WriteWindowSettings(settings, NewWindow, edited(1));
}

void aHighScoreSave(TSettingsFile& settings)
{
    THighScoreTable t = table("Anna", 5000);
    t.PlaceScore(4550);
    t.NameEntry(5, "Bernd");
    t.SaveHighScores(settings, HighScoreScrambler());
}

std::vector<Group> groups()
{
    const std::string earlier = earlierRunFile();
    return {
        {"first close", std::nullopt, theClose},
        {"close after an earlier run", earlier, theClose},
        {"first high-score save", std::nullopt, aHighScoreSave},
        {"high-score save after an earlier run", earlier, aHighScoreSave},
    };
}

// What the file holds once the group has run to its end.
std::string afterGroup(const Group& g)
{
    ScratchFolder scratch;
    TSettingsFile settings(scratch.file("kestrum.ini"));
    if (g.before)
        writeBytes(settings.Path(), *g.before);
    g.write(settings);
    return readBytes(settings.Path());
}

std::optional<std::string> fileNow(const std::string& path)
{
    struct stat st;
    if (lstat(path.c_str(), &st) != 0)
        return std::nullopt;
    return readBytes(path);
}

std::vector<std::string> temporaryFiles(const std::string& dir)
{
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        // The settings lock stays beside the file; it holds nothing.
        if (e.path().filename().string() != "kestrum.ini" && e.path().filename().string() != ".kestrum.ini.lock")
            names.push_back(e.path().filename().string());
    return names;
}

TMessage writeErrorFor(const std::string& path)
{
    return {TMessageCode::CannotWrite, path, 0};
}

// Runs the group on the settings file in the configuration folder; the message of the
// write error that stopped it, if one did.
std::optional<TMessage> failureOf(const std::function<void(TSettingsFile&)>& write)
{
    TSettingsFile settings(SettingsPath());
    try {
        write(settings);
    } catch (const EIniWriteError& e) {
        return e.message();
    }
    return std::nullopt;
}

// The configuration folder can't take the file, in ways that stop root too.
TEST(SettingsFaults, NoPlaceForTheFileLosesNothing)
{
    struct Case {
        const char* what;
        std::function<void(const std::string& home)> make; // home: XDG_CONFIG_HOME
        std::function<void(const std::string& home)> check;
    };
    const Case cases[] = {
        {"the configuration folder is a regular file",
         [](const std::string& home) {
             std::filesystem::remove(home);
             writeBytes(home, "not a folder");
         },
         [](const std::string& home) { EXPECT_EQ(readBytes(home), "not a folder"); }},
        {"the settings file is a folder",
         [](const std::string& home) {
             std::filesystem::create_directory(home + "/kestrum.ini");
             writeBytes(home + "/kestrum.ini/inside", "kept");
         },
         [](const std::string& home) {
             EXPECT_EQ(readBytes(home + "/kestrum.ini/inside"), "kept");
             EXPECT_EQ(temporaryFiles(home).size(), 0u);
         }},
        {"the settings file is a FIFO",
         [](const std::string& home) {
             ASSERT_EQ(mkfifo((home + "/kestrum.ini").c_str(), 0600), 0);
         },
         [](const std::string& home) {
             struct stat st;
             ASSERT_EQ(lstat((home + "/kestrum.ini").c_str(), &st), 0);
             EXPECT_TRUE(S_ISFIFO(st.st_mode));
             EXPECT_EQ(temporaryFiles(home).size(), 0u);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedConfigHome scoped;
        const std::string home = scoped.folder().path();
        c.make(home);

        // Reading gives the defaults and hangs on nothing; the close fails as a whole.
        const TSettingsReader settings{TSettingsFile(SettingsPath())};
        EXPECT_EQ(settings.ReadInteger(SettingsSection, "left", 100), 100);
        EXPECT_EQ(settings.ReadString(SettingsSection, "l1", "FFFFFFFFFFFFFFFF"), "FFFFFFFFFFFFFFFF");
        EXPECT_EQ(failureOf(theClose), writeErrorFor(SettingsPath()));
        c.check(home);
    }
}

TEST(SettingsFaults, ReadOnlyConfigurationFolderLosesNothing)
{
    asPlayer([] {
        ScopedConfigHome scoped;
        const std::string home = scoped.folder().path();
        const std::string before = earlierRunFile();
        writeBytes(SettingsPath(), before);
        chmod(home.c_str(), 0500);
        const auto failure = failureOf(theClose);
        chmod(home.c_str(), 0700);
        EXPECT_EQ(failure, writeErrorFor(SettingsPath()));
        EXPECT_EQ(readBytes(SettingsPath()), before);
        EXPECT_EQ(temporaryFiles(home).size(), 0u);
    });
}

// The disk is full at every byte of the group's file: below its size the file stays as it
// was and the error names it; from its size on the whole group is in. Nothing is left beside.
TEST(SettingsFaults, FullDiskAtEveryByteLeavesAllOldOrAllNew)
{
    for (const Group& g : groups()) {
        SCOPED_TRACE(g.what);
        const std::string after = afterGroup(g);
        ScopedConfigHome scoped;
        for (size_t limit = 0; limit <= after.size(); ++limit) {
            SCOPED_TRACE("limit " + std::to_string(limit));
            if (g.before)
                writeBytes(SettingsPath(), *g.before);
            else
                std::filesystem::remove(SettingsPath());
            std::optional<TMessage> failure;
            {
                FileSizeLimit fsize(limit);
                ASSERT_TRUE(fsize.ok());
                failure = failureOf(g.write);
            }
            const bool fits = limit == after.size();
            ASSERT_EQ(fileNow(SettingsPath()), fits ? std::optional<std::string>(after) : g.before);
            ASSERT_EQ(failure, fits ? std::nullopt : std::optional<TMessage>(writeErrorFor(SettingsPath())));
            ASSERT_EQ(temporaryFiles(scoped.folder().path()), std::vector<std::string>{});
        }
    }
}

// The program is killed at a random moment of the group, many times over: the file is
// always the old one or the new one, never cut, never a mix.
TEST(SettingsFaults, KillDuringAGroupLeavesAllOldOrAllNew)
{
    const char* fixedSeed = std::getenv("MORBIX_FAULT_SEED");
    const unsigned seed = fixedSeed ? unsigned(std::stoul(fixedSeed)) : std::random_device{}();
    std::cout << "kill seed " << seed << " (set MORBIX_FAULT_SEED to repeat)" << std::endl;
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);

    for (const Group& g : groups()) {
        if (!g.before)
            continue; // a first write has nothing old to lose; the full disk covers it
        SCOPED_TRACE(g.what);
        const std::string after = afterGroup(g);
        ScopedConfigHome scoped;
        const std::string home = scoped.folder().path();

        auto runChild = [&] {
            const pid_t pid = fork();
            if (pid == 0) {
                TSettingsFile settings(SettingsPath());
                try {
                    g.write(settings);
                } catch (...) {
                    _exit(2);
                }
                _exit(0);
            }
            return pid;
        };

        // How long the whole group takes here, to spread the kills over it.
        writeBytes(SettingsPath(), *g.before);
        const auto t0 = std::chrono::steady_clock::now();
        const pid_t timed = runChild();
        ASSERT_GT(timed, 0);
        int status = 0;
        ASSERT_EQ(waitpid(timed, &status, 0), timed);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        long span = long(std::chrono::duration_cast<std::chrono::microseconds>(
                             std::chrono::steady_clock::now() - t0).count());
        ASSERT_EQ(readBytes(SettingsPath()), after);

        constexpr int Kills = 150;
        int olds = 0, news = 0, leftovers = 0;
        for (int i = 0; i < Kills; ++i) {
            for (const std::string& name : temporaryFiles(home))
                std::filesystem::remove(home + "/" + name);
            writeBytes(SettingsPath(), *g.before);
            const pid_t pid = runChild();
            ASSERT_GT(pid, 0);
            std::this_thread::sleep_for(std::chrono::microseconds(
                std::uniform_int_distribution<long>(0, span * 11 / 10)(random)));
            kill(pid, SIGKILL);
            ASSERT_EQ(waitpid(pid, &status, 0), pid);

            const std::optional<std::string> now = fileNow(SettingsPath());
            ASSERT_TRUE(now == g.before || now == after) << "kill " << i << " left a mix";
            // Follow the machine's pace: kills that keep missing the group move the window.
            if (now == g.before) {
                ++olds;
                span = span * 11 / 10 + 1;
            } else {
                ++news;
                span = std::max(1L, span * 9 / 10);
            }
            // A kill mid-write can leave the one temporary file it was filling, never more.
            const auto temps = temporaryFiles(home);
            ASSERT_LE(temps.size(), 1u);
            leftovers += int(temps.size());
            for (const std::string& name : temps)
                EXPECT_EQ(name.rfind(".kestrum.ini.", 0), 0u) << name;
        }
        std::cout << g.what << ": " << Kills << " kills, old file " << olds << ", new file " << news
                  << ", temporary files left " << leftovers << std::endl;
        // Kills landed on both sides of the replacement, not only before or after the group.
        EXPECT_GT(olds, 0);
        EXPECT_GT(news, 0);
    }
}

} // namespace
