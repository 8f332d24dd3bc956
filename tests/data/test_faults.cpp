// Faults around the settings file: no writable folder, a full disk, a kill in the middle of
// the close writes. Whatever happens, the file keeps each key's old value or its new one.
#include "support/ScratchFolder.h"

#include "data/Levels.h"
#include "data/WindowSettings.h"
#include "platform/ini/Paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <functional>
#include <iostream>
#include <random>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

const std::string S = SettingsSection;


constexpr size_t CloseWriteCount = 105;

// The same writes one at a time, to know every state the file may pass through.
void closeWriteStep(TSettingsFile& settings, const TWindowSettings& w, const TLevelCollection& levels,
                    size_t step)
{
    switch (step) {
    case 0: settings.WriteInteger(S, "left", w.Left); break;
    case 1: settings.WriteInteger(S, "top", w.Top); break;
    case 2: settings.WriteInteger(S, "level", w.LevelNo); break;
    case 3: settings.WriteBool(S, "sound", w.SoundOn); break;
    case 4: settings.WriteBool(S, "time", w.TimedMode); break;
    default: {
        const int k = int(step) - 4;
        settings.WriteString(S, LevelKey(k), EncodeLevelText(levels, k));
    }
    }
}

const TWindowSettings OldWindow{100, 50, 1, true, true};
const TWindowSettings NewWindow{-20, 70000, 42, false, false};

// Every pattern differs from its old all-on state, so each text shows which write it saw.
TLevelCollection newLevels()
{
    TLevelCollection levels;
    for (int k = 1; k <= LevelCount; ++k)
        for (size_t i = 0; i < 64; ++i)
            levels.Pattern(k).Cells[i] = uint8_t((i * 7 + size_t(k)) % 3 == 0);
    return levels;
}

TLevelCollection allOn()
{
    TLevelCollection levels;
    for (TLevelPattern& p : levels.Patterns)
        p.Cells.fill(1);
    return levels;
}

// states[m]: the bytes of the file after the first m close writes over start
// (nullopt: no file).
std::vector<std::optional<std::string>> closeWriteStates(const std::optional<std::string>& start)
{
    ScratchFolder scratch;
    const std::string path = scratch.file("kestrum.ini");
    if (start)
        writeBytes(path, *start);
    TSettingsFile settings(path);
    const TLevelCollection levels = newLevels();
    std::vector<std::optional<std::string>> states{start};
    for (size_t step = 0; step < CloseWriteCount; ++step) {
        closeWriteStep(settings, NewWindow, levels, step);
        states.push_back(readBytes(path));
    }
    return states;
}

// A file from an earlier run, with a line of the player's own and another game's section.
std::string earlierRunFile()
{
    ScratchFolder scratch;
    const std::string path = scratch.file("kestrum.ini");
    writeBytes(path, "; mine, keep it\n[Other Game]\nscore=7\n\n");
    TSettingsFile settings(path);
    WriteWindowSettings(settings, OldWindow, allOn());
    settings.WriteString(S, "player", "Anna");
    return readBytes(path);
}

std::optional<std::string> fileNow(const std::string& path)
{
    struct stat st;
    if (lstat(path.c_str(), &st) != 0)
        return std::nullopt;
    return readBytes(path);
}

// Which state the file is in; -1 when it is none of them.
int stateOf(const std::vector<std::optional<std::string>>& states, const std::optional<std::string>& now)
{
    for (size_t m = 0; m < states.size(); ++m)
        if (states[m] == now)
            return int(m);
    return -1;
}

std::vector<std::string> temporaryFiles(const std::string& dir)
{
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().filename().string() != "kestrum.ini")
            names.push_back(e.path().filename().string());
    return names;
}

std::string writeErrorFor(const std::string& path)
{
    return "Kann nicht nach " + path + " schreiben";
}

// Runs the close writes; the message of the write error that stopped them, if one did.
std::optional<std::string> closeWritesFailure(const TWindowSettings& w, const TLevelCollection& levels)
{
    TSettingsFile settings(SettingsPath());
    try {
        WriteWindowSettings(settings, w, levels);
    } catch (const EIniWriteError& e) {
        return std::string(e.what());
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

        // Reading gives the defaults and hangs on nothing; the first write fails and the
        // rest of the group is skipped.
        TSettingsFile settings(SettingsPath());
        EXPECT_EQ(settings.ReadInteger(S, "left", 100), 100);
        EXPECT_EQ(settings.ReadString(S, "l1", "FFFFFFFFFFFFFFFF"), "FFFFFFFFFFFFFFFF");
        EXPECT_EQ(closeWritesFailure(NewWindow, newLevels()), writeErrorFor(SettingsPath()));
        c.check(home);
    }
}

TEST(SettingsFaults, ReadOnlyConfigurationFolderLosesNothing)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into a read-only folder; the cases above fail for root too";
    ScopedConfigHome scoped;
    const std::string home = scoped.folder().path();
    const std::string before = earlierRunFile();
    writeBytes(SettingsPath(), before);
    chmod(home.c_str(), 0500);
    const auto failure = closeWritesFailure(NewWindow, newLevels());
    chmod(home.c_str(), 0700);
    EXPECT_EQ(failure, writeErrorFor(SettingsPath()));
    EXPECT_EQ(readBytes(SettingsPath()), before);
    EXPECT_EQ(temporaryFiles(home).size(), 0u);
}

// A file size limit makes write() fail with EFBIG as a full disk fails with ENOSPC, and it
// stops root as well.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = m_old;
        small.rlim_cur = bytes;
        m_ok = setrlimit(RLIMIT_FSIZE, &small) == 0;
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    bool ok() const { return m_ok; }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
    bool m_ok = false;
};

// The disk fills up somewhere in the close writes: the writes before it are in the file,
// the failing one and the rest are not, and no half-written file is left.
TEST(SettingsFaults, FullDiskStopsTheCloseWritesCleanly)
{
    for (const bool firstRun : {true, false}) {
        SCOPED_TRACE(firstRun ? "first close" : "a file from an earlier run");
        const std::optional<std::string> start =
            firstRun ? std::nullopt : std::optional<std::string>(earlierRunFile());
        const auto states = closeWriteStates(start);
        const size_t full = states.back()->size();
        for (const size_t limit : {size_t(0), size_t(1), size_t(30), full / 3, full / 2, full - 17,
                                   full - 1, full}) {
            SCOPED_TRACE("limit " + std::to_string(limit));
            ScopedConfigHome scoped;
            if (start)
                writeBytes(SettingsPath(), *start);
            std::optional<std::string> failure;
            {
                FileSizeLimit fsize(limit);
                ASSERT_TRUE(fsize.ok());
                failure = closeWritesFailure(NewWindow, newLevels());
            }
            const int m = stateOf(states, fileNow(SettingsPath()));
            ASSERT_GE(m, 0) << "the file is in no state the writes pass through";
            // Every write that fits gets in: the file stops at the last state within the limit.
            size_t expected = 0;
            while (expected + 1 < states.size() && states[expected + 1]->size() <= limit)
                ++expected;
            EXPECT_EQ(size_t(m), expected);
            if (size_t(m) < CloseWriteCount)
                EXPECT_EQ(failure, writeErrorFor(SettingsPath()));
            else
                EXPECT_EQ(failure, std::nullopt);
            EXPECT_EQ(temporaryFiles(scoped.folder().path()), std::vector<std::string>{});
        }
    }
}

// The program is killed at a random moment of its close writes, many times over: the file
// is always one of the states the writes pass through, key by key old or new, never cut.
TEST(SettingsFaults, KillDuringCloseWritesLeavesOldOrNewValues)
{
    const char* fixedSeed = std::getenv("MORBIX_FAULT_SEED");
    const unsigned seed = fixedSeed ? unsigned(std::stoul(fixedSeed)) : std::random_device{}();
    std::cout << "kill seed " << seed << " (set MORBIX_FAULT_SEED to repeat)" << std::endl;
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);

    ScopedConfigHome scoped;
    const std::string home = scoped.folder().path();
    const std::string start = earlierRunFile();
    const auto states = closeWriteStates(start);
    const TLevelCollection levels = newLevels();

    auto runChild = [&] {
        const pid_t pid = fork();
        if (pid == 0) {
            TSettingsFile settings(SettingsPath());
            try {
                WriteWindowSettings(settings, NewWindow, levels);
            } catch (...) {
                _exit(2);
            }
            _exit(0);
        }
        return pid;
    };

    // How long the whole group takes here, to spread the kills over it.
    writeBytes(SettingsPath(), start);
    const auto t0 = std::chrono::steady_clock::now();
    const pid_t timed = runChild();
    ASSERT_GT(timed, 0);
    int status = 0;
    ASSERT_EQ(waitpid(timed, &status, 0), timed);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    long span = long(std::chrono::duration_cast<std::chrono::microseconds>(
                         std::chrono::steady_clock::now() - t0).count());
    ASSERT_EQ(readBytes(SettingsPath()), *states.back());

    constexpr int Kills = 150;
    std::vector<int> reached;
    int leftovers = 0;
    for (int i = 0; i < Kills; ++i) {
        for (const std::string& name : temporaryFiles(home))
            std::filesystem::remove(home + "/" + name);
        writeBytes(SettingsPath(), start);
        const pid_t pid = runChild();
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(
            std::uniform_int_distribution<long>(0, span * 11 / 10)(random)));
        kill(pid, SIGKILL);
        ASSERT_EQ(waitpid(pid, &status, 0), pid);

        const int m = stateOf(states, fileNow(SettingsPath()));
        ASSERT_GE(m, 0) << "kill " << i << " left a file the writes never made";
        reached.push_back(m);
        // Follow the machine's pace: kills that keep missing the writes move the window.
        if (m == 0)
            span = span * 11 / 10 + 1;
        else if (m == int(CloseWriteCount))
            span = std::max(1L, span * 9 / 10);
        // A kill mid-write can leave the one temporary file it was filling, never more.
        const auto temps = temporaryFiles(home);
        ASSERT_LE(temps.size(), 1u);
        leftovers += int(temps.size());
        for (const std::string& name : temps)
            EXPECT_EQ(name.rfind(".kestrum.ini.", 0), 0u) << name;
    }
    // The kills must have landed inside the group, not only before or after it.
    const int inside = int(std::count_if(reached.begin(), reached.end(), [](int m) {
        return m > 0 && m < int(CloseWriteCount);
    }));
    std::cout << "kills: " << Kills << ", inside the writes: " << inside
              << ", temporary files left: " << leftovers << std::endl;
    EXPECT_GT(inside, Kills / 4);
}

} // namespace
