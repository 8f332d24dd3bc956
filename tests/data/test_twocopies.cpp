// Two copies of the game on one settings file, files that cannot be read, and the temporaries
// of killed writes on a full disk: through the real data layer and the real file system.
#include "support/AsPlayer.h"
#include "support/RecordingErrors.h"
#include "support/ScratchFolder.h"

#include "LevelRecords.h"
#include "data/HighScoreStore.h"
#include "data/Levels.h"
#include "data/WindowSettings.h"
#include "platform/ini/Conversions.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <csignal>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>

namespace {

// Runs several Copy objects in one process on one settings path, each holding what it read at its
// start, and checks the file's bytes after their closes and high-score saves interleave. The
// fixture keeps the bytes of a plain close, and the tests that try both orders put them back
// before each. The copies that compete must start before either writes, or the later one would
// simply read the other's change. The last tests turn to paths that can't be read and to a small
// full disk, where the file must survive unchanged.
const std::string S = SettingsSection;

// One running copy: its start's reads, what it holds, its close and its high-score dialog.
struct Copy {
    // Declared before scores, which is constructed from it: members are initialised in declaration
    // order.
    TSettingsFile file;
    TLevelCollection levels;
    TWindowSettings window;
    THighScoreStore scores;
    RecordingErrors errors;

    Copy(const std::string& path, const std::string& programDir)
        : file(path), scores(file, HighScoreScrambler())
    {
        const TSettingsReader start(file);
        EXPECT_TRUE(LoadLevels(levels, start, programDir, errors));
        window = ReadWindowSettings(start);
    }
    void edit(int k) { levels.Pattern(k).Cells.fill(0); }
    void close() { WriteWindowSettings(file, window, levels, &scores); }
    void openTable() { scores.Load(errors); }
    THighScoreSaveResult enter(int32_t score, const std::string& name)
    {
        scores.Place(score);
        return scores.Save({false, name});
    }
};

class TwoCopies : public testing::Test {
protected:
    // morbix.dat has to be there before the first Copy: no settings file exists yet, so that start
    // takes its levels from the stock records.
    void SetUp() override
    {
        writeBytes(game.file("morbix.dat"), records(1, 100));
        // An earlier run left the file as a close writes it.
        Copy(path, programDir()).close();
        stock = readBytes(path);
    }
    std::string programDir() const { return game.path() + "/"; }
    std::unique_ptr<Copy> start() { return std::make_unique<Copy>(path, programDir()); }
    // Parses the file afresh at each call, so a check sees what reached the disk and not what a
    // copy holds.
    std::string value(const std::string& key) const
    {
        return TSettingsReader(IniDocument(readBytes(path))).ReadString(S, key, "");
    }
    // The unscrambled entry is score, comma, name, as in "700,Bob".
    std::string row(int i) const { return HighScoreScrambler().Unscramble(value("player" + std::to_string(i))); }

    // Must stay above path, whose initialiser calls dir.file.
    ScratchFolder dir, game;
    const std::string path = dir.file("kestrum.ini");
    std::string stock;
    // The text of a level that edit has cleared: 64 zero cells give 16 characters.
    const std::string AllOff = "0000000000000000";
};

TEST_F(TwoCopies, EditAndEditKeepBothInEitherOrderOfClosing)
{
    for (bool aFirst : {true, false}) {
        SCOPED_TRACE(aFirst ? "A closes first" : "B closes first");
        // Without this the second order would start with both edits already in the file and would
        // prove nothing.
        writeBytes(path, stock);
        auto a = start();
        auto b = start();
        a->edit(12);
        a->window.Left = 300;
        b->edit(30);
        // Whichever copy closes last still holds the other's level as it was at the start. With A
        // first, B has the stock l12 in memory, so its close must leave out keys it didn't change.
        b->window.Options.TimedMode = false;
        (aFirst ? a : b)->close();
        (aFirst ? b : a)->close();
        EXPECT_EQ(value("l12"), AllOff);
        EXPECT_EQ(value("l30"), AllOff);
        EXPECT_EQ(value("left"), "300");
        EXPECT_EQ(value("time"), "0");
        // A level neither copy touched, to show that the closes didn't clear more than was edited.
        EXPECT_NE(value("l13"), AllOff);
    }
}

TEST_F(TwoCopies, AKeyBothChangedTakesTheLastCloseAndAConfirmedEditIsNotUndoneByTheClose)
{
    auto a = start();
    auto b = start();
    a->window.Options.LevelNo = 5;
    b->window.Options.LevelNo = 9;
    a->close();
    b->close();
    EXPECT_EQ(value("level"), "9");

    // The options' OK is a transaction of its own: the close after it leaves another copy's
    // later edit of the same level alone when this copy changed nothing more.
    auto c = start();
    // Starts before c's edit is written, so d holds the stock level 40.
    auto d = start();
    c->edit(40);
    c->close(); // the options' OK
    d->levels.Pattern(40).Cells.fill(1);
    const std::string dText = EncodeLevelText(d->levels, 40);
    // If the two texts were equal, the last check couldn't tell whose edit survived.
    ASSERT_NE(dText, AllOff);
    d->close();
    // c still holds level 40 cleared. Its close must compare with what it last wrote, not with its
    // start, or it would put AllOff over d's text.
    c->close(); // the close
    EXPECT_EQ(value("l40"), dText);
}

TEST_F(TwoCopies, EditAndScoreKeepBoth)
{
    for (bool editFirst : {true, false}) {
        SCOPED_TRACE(editFirst ? "the edit's close first" : "the score first");
        writeBytes(path, stock);
        auto a = start();
        auto b = start();
        // The table is read before a's edit can reach the file, so the save has to keep a key that
        // b has never seen changed.
        b->openTable();
        a->edit(12);
        if (editFirst)
            a->close();
        ASSERT_EQ(b->enter(700, "Bob").status, THighScoreSaveResult::Status::Saved);
        if (!editFirst)
            a->close();
        // b still holds the stock l12 here, and this close must not bring it back.
        b->close();
        EXPECT_EQ(value("l12"), AllOff);
        EXPECT_EQ(row(0), "700,Bob");
        EXPECT_EQ(value("player"), "Bob");
    }
}

TEST_F(TwoCopies, ScoreAndScoreWithBothTablesOpenKeepBothNames)
{
    for (bool aliceFirst : {true, false}) {
        SCOPED_TRACE(aliceFirst ? "Alice saves first" : "Bob saves first");
        writeBytes(path, stock);
        auto a = start();
        auto b = start();
        a->openTable();
        b->openTable();
        // Neither table knows of the other's score, so 500 and 400 each go above rows of 0. The
        // second save has to merge with the file: Bob's 400 ends in row 1, below Alice's 500,
        // whichever was saved first.
        a->scores.Place(500);
        b->scores.Place(400);
        auto& first = aliceFirst ? a : b;
        auto& second = aliceFirst ? b : a;
        first->scores.Save({false, aliceFirst ? "Alice" : "Bob"});
        second->scores.Save({false, aliceFirst ? "Bob" : "Alice"});
        EXPECT_EQ(row(0), "500,Alice");
        EXPECT_EQ(row(1), "400,Bob");
        EXPECT_EQ(row(2), "0,Mr. Tazmo");
        // The table the second copy shows is the one written, with the other's name in it.
        EXPECT_EQ(second->scores.Row(0).Name, "Alice");
        EXPECT_EQ(second->scores.Row(1).Name, "Bob");
        // This key follows the last save, not the highest score.
        EXPECT_EQ(value("player"), aliceFirst ? "Bob" : "Alice");
    }
}

// A copy that read a key in another spelling than its own, or not at all, and did not change
// it, leaves the other copy's change of it alone: the values are compared, not the texts.
TEST_F(TwoCopies, AKeyReadInAnotherSpellingOrMissingIsNoChangeOfThisCopy)
{
    auto spelled = [](std::string from, std::string to) {
        return [=](std::string text) { return text.replace(text.find(from), from.size(), to); };
    };
    auto withoutKey = [](std::string key) {
        return [=](std::string text) {
            const size_t at = text.find("\n" + key + "=") + 1;
            return text.erase(at, text.find('\n', at) + 1 - at);
        };
    };
    struct Case {
        const char* what;
        std::function<std::string(std::string)> file; // the file both copies start from
        std::function<void(Copy&)> change;            // what A changes and keeps
        const char* key;
        std::string expected;
    };
    const std::string l12 = "l12=" + value("l12") + "\n";
    const Case cases[] = {
        {"a level text in lower case", spelled(l12, "l12=ffffffffffffffff\n"), [](Copy& a) { a.edit(12); },
         "l12", AllOff},
        {"level=05", spelled("level=1\n", "level=05\n"), [](Copy& a) { a.window.Options.LevelNo = 9; },
         "level", "9"},
        {"sound=00", spelled("sound=1\n", "sound=00\n"), [](Copy& a) { a.window.Options.SoundOn = true; },
         "sound", "1"},
        {"blanks around a value", spelled("top=50\n", "top =  0x32 \n"), [](Copy& a) { a.window.Top = 80; },
         "top", "80"},
        {"a level text missing", withoutKey("l12"), [](Copy& a) { a.edit(12); }, "l12", AllOff},
        {"a flag missing", withoutKey("time"), [](Copy& a) { a.window.Options.TimedMode = false; }, "time", "0"},
        {"the first run, no file yet", [](std::string) { return std::string(); },
         [](Copy& a) { a.edit(12), a.window.Options.LevelNo = 12; }, "level", "12"},
        {"the first run's levels", [](std::string) { return std::string(); }, [](Copy& a) { a.edit(12); },
         "l12", AllOff},
    };
    for (const Case& c : cases)
        for (bool aFirst : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (aFirst ? ", A closes first" : ", B closes first"));
            const std::string start = c.file(stock);
            std::filesystem::remove(path);
            if (!start.empty())
                writeBytes(path, start);
            auto a = this->start();
            auto b = this->start();
            c.change(*a);
            (aFirst ? a : b)->close();
            (aFirst ? b : a)->close();
            EXPECT_EQ(value(c.key), c.expected);
            // Every other key holds what both copies hold.
            EXPECT_EQ(value("l13"), EncodeLevelText(b->levels, 13));
            EXPECT_EQ(value("left"), "100");
        }
}

// A copy whose write is held up inside the lock (here: stopped there) is waited for, for as
// long as it takes; the other copy's close and score then go in over what it wrote.
TEST_F(TwoCopies, AWriterStoppedInsideTheLockIsWaitedForAndNothingIsLost)
{
    auto a = start();
    a->openTable();
    a->edit(12);
    const pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        // Another copy's close: it stops itself with the lock held and the file read.
        TSettingsFile file(path);
        file.Ini().update([](IniDocument& document) {
            document.setValue(S, "l30", "0000000000000000");
            raise(SIGSTOP);
        });
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(writer, &status, WUNTRACED), writer);
    ASSERT_TRUE(WIFSTOPPED(status));

    // Lets the writer go on only once the wait has gone on for a while.
    struct Waiter : TLockWaiter {
        pid_t writer;
        int calls = 0;
        bool done = false;
        bool Waiting(std::chrono::milliseconds waited) override
        {
            if (++calls == 1 || waited < std::chrono::milliseconds(300))
                return true;
            kill(writer, SIGCONT);
            return true;
        }
        void Done() override { done = true; }
    } waiter;
    waiter.writer = writer;
    a->file.Ini().setLockWaiter(&waiter);
    a->close();
    EXPECT_EQ(a->enter(700, "Bob").status, THighScoreSaveResult::Status::Saved);
    ASSERT_EQ(waitpid(writer, &status, 0), writer);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_GT(waiter.calls, 1) << "the close did not wait for the lock";
    EXPECT_TRUE(waiter.done);

    EXPECT_EQ(value("l30"), AllOff) << "the other copy's write";
    EXPECT_EQ(value("l12"), AllOff) << "this copy's close";
    EXPECT_EQ(row(0), "700,Bob");
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{".kestrum.ini.lock", "kestrum.ini"}));
}

// Where the lock file can't be used, the copies meet on the folder's lock instead.
TEST_F(TwoCopies, ALockFileThatCannotBeOpenedGivesWayToTheFolder)
{
    for (const char* what : {"a folder", "a symlink"}) {
        SCOPED_TRACE(what);
        const std::string lock = dir.file(".kestrum.ini.lock");
        std::filesystem::remove_all(lock);
        if (std::string(what) == "a folder")
            std::filesystem::create_directory(lock);
        else
            std::filesystem::create_symlink(game.file("elsewhere"), lock);
        const int held = open(dir.path().c_str(), O_RDONLY | O_DIRECTORY);
        ASSERT_EQ(flock(held, LOCK_EX), 0);
        struct Waiter : TLockWaiter {
            int held;
            bool waited = false;
            bool Waiting(std::chrono::milliseconds) override
            {
                waited = true;
                close(held);
                return true;
            }
        } waiter;
        waiter.held = held;
        auto a = start();
        a->file.Ini().setLockWaiter(&waiter);
        a->edit(5);
        a->close();
        EXPECT_TRUE(waiter.waited) << "the close did not wait for the folder's lock";
        EXPECT_EQ(value("l5"), AllOff);
    }
}

TEST_F(TwoCopies, AloneTheCloseAndTheSaveWriteWhatTheyAlwaysWrote)
{
    // Broken and odd entries are all rewritten, each key in its place, as by one copy alone.
    std::string odd = stock;
    // Hexadecimal 64 is 100, so the close is expected to turn this back into left=100.
    odd.replace(odd.find("left=100"), 8, "left=0x64");
    odd.replace(odd.find("sound=1"), 7, "sound=yes");
    // Skips the three characters of the key and replaces the 16 of the level text.
    odd.replace(odd.find("l5=") + 3, 16, "ffffffffffffffff");
    odd += "player3=\"" + HighScoreScrambler().Scramble("x1,Carl") + "\"\n";
    writeBytes(path, odd);
    auto a = start();
    a->openTable();
    a->edit(7);
    a->close();
    a->enter(250, "J\xC3\xB6rg");

    // Starts from the odd text, not an empty document, so the final comparison covers the place of
    // each key as well as its value.
    IniDocument expected(odd);
    TSettingsReader read(expected);
    TWindowSettings w = ReadWindowSettings(read);
    TLevelCollection levels;
    RecordingErrors errors;
    LoadLevels(levels, read, programDir(), errors);
    levels.Pattern(7).Cells.fill(0);
    for (const auto& [key, text] : std::vector<std::pair<std::string, std::string>>{
             {"left", IntToStr(w.Left)}, {"top", IntToStr(w.Top)}, {"level", IntToStr(w.Options.LevelNo)},
             {"sound", "1"}, {"time", "1"}})
        expected.setValue(S, key, text);
    for (int k = 1; k <= 100; ++k)
        expected.setValue(S, LevelKey(k), EncodeLevelText(levels, k));
    THighScoreTable table;
    table.LoadHighScores(TSettingsReader(IniDocument(odd)), HighScoreScrambler(), errors);
    table.PlaceScore(250);
    // The name was entered as UTF-8, where the second letter is the bytes C3 B6; the table stores
    // the single byte F6.
    table.NameEntry(0, "J\xF6rg");
    table.WriteHighScores(expected, HighScoreScrambler());
    EXPECT_EQ(readBytes(path), expected.bytes());
}

TEST_F(TwoCopies, AFileTakenAwayDuringTheRunIsWrittenWhole)
{
    auto a = start();
    a->openTable();
    a->enter(300, "Ann");
    a->close();
    const std::string written = readBytes(path);
    std::filesystem::remove(path);
    // Nothing changed since the last close, yet all keys must be written because the file is gone.
    // Closing before saving puts the window and level keys ahead of the scores, as they stood in
    // the first file.
    a->close();
    a->scores.Save({false, "Ann"});
    EXPECT_EQ(readBytes(path), written);
}

// A file that exists but can't be read: said with its cause, the stock levels played, and
// the file never replaced, not by the close nor by a high-score save.
TEST(UnreadableSettings, IsSaidOnceAndNeverReplaced)
{
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
        int cause;
        bool asPlayer;
    };
    // Mode 0200 doesn't stop root from reading, so that case alone runs through asPlayer. A plain
    // read-only open of a FIFO waits for a writer, so that case would hang if the reader opened it
    // that way.
    const Case cases[] = {
        {"no permission", [](const std::string& p) { writeBytes(p, "[Morbix V2.0]\nlevel=3\n"); chmod(p.c_str(), 0200); },
         EACCES, true},
        {"a folder", [](const std::string& p) { std::filesystem::create_directory(p); }, EISDIR, false},
        {"a FIFO", [](const std::string& p) { mkfifo(p.c_str(), 0600); }, EINVAL, false},
        {"a symlink loop", [](const std::string& p) { symlink(p.c_str(), p.c_str()); },
         ELOOP, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A failed ASSERT inside the lambda leaves only this case, and the loop goes on to the
        // next.
        auto checks = [&] {
            ScratchFolder dir, game;
            writeBytes(game.file("morbix.dat"), records(1, 100));
            const std::string path = dir.file("kestrum.ini");
            c.make(path);
            struct stat before;
            // lstat looks at the link itself; stat would fail on the symlink loop.
            ASSERT_EQ(lstat(path.c_str(), &before), 0);

            TSettingsFile file(path);
            const TSettingsReader start(file);
            EXPECT_EQ(start.Problem(), (TMessage{TMessageCode::CannotRead, path, c.cause}));
            EXPECT_EQ(file.Unreadable(), start.Problem());
            TLevelCollection levels;
            RecordingErrors errors;
            ASSERT_TRUE(LoadLevels(levels, start, game.path() + "/", errors));
            EXPECT_EQ(EncodeLevelText(levels, 1).substr(0, 4), EncodeLevelText([] {
                          TLevelCollection s;
                          std::copy_n(record(1).begin(), 64, s.Pattern(1).Cells.begin());
                          return s;
                      }(), 1).substr(0, 4)) << "the stock levels are played";
            // Leaving an unreadable file alone is no error for the close, unlike a write that
            // fails, which throws EIniWriteError.
            EXPECT_NO_THROW(WriteWindowSettings(file, ReadWindowSettings(start), levels));
            THighScoreStore scores(file, HighScoreScrambler());
            scores.Load(errors);
            scores.Place(100);
            EXPECT_EQ(scores.Save({false, "Eva"}).status, THighScoreSaveResult::Status::NotWritten);
            // The name stays in the table in memory although nothing was written.
            EXPECT_EQ(scores.Row(0).Name, "Eva");

            struct stat after;
            ASSERT_EQ(lstat(path.c_str(), &after), 0);
            // A new file renamed over the path would have another inode, even with the same bytes.
            EXPECT_EQ(after.st_ino, before.st_ino) << "the file was replaced";
            EXPECT_EQ(after.st_mode, before.st_mode);
            // A successful close leaves .kestrum.ini.lock beside the file; here not even that may
            // appear.
            EXPECT_EQ(dir.entries(), std::vector<std::string>{"kestrum.ini"});
        };
        if (c.asPlayer)
            asPlayer(checks);
        else
            checks();
    }
}

// A tmpfs of 64 KiB, mounted for the test (root only; skipped elsewhere).
class FullDisk : public testing::Test {
protected:
    void SetUp() override
    {
        // The skip returns from SetUp, so mounted stays false and TearDown unmounts nothing.
        if (geteuid() != 0 || mount("tmpfs", dir.path().c_str(), "tmpfs", 0, "size=64k,mode=0700") != 0)
            GTEST_SKIP() << "no tmpfs can be mounted here (" << strerror(errno) << ")";
        mounted = true;
    }
    void TearDown() override
    {
        if (mounted)
            umount2(dir.path().c_str(), MNT_DETACH);
    }
    // Fills the disk with one file; true when it ended full.
    bool fill(const std::string& name)
    {
        const int fd = open(dir.file(name).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const std::string block(4096, 'x');
        while (write(fd, block.data(), block.size()) > 0) {
        }
        // Read before close, which may change errno.
        const bool full = errno == ENOSPC;
        close(fd);
        return full;
    }

    // game lies outside the mount, so morbix.dat takes none of the 64 KiB.
    ScratchFolder dir, game;
    bool mounted = false;
};

TEST_F(FullDisk, TemporariesOfKilledWritesAreClearedBeforeTheWriteAndAFailedWriteTakesItsOwn)
{
    writeBytes(game.file("morbix.dat"), records(1, 100));
    const std::string path = dir.file("kestrum.ini");
    Copy first(path, game.path() + "/");
    first.close();
    const std::string old = readBytes(path);

    // A killed write's temporary fills the disk; the next close clears it and succeeds.
    ASSERT_TRUE(fill(".kestrum.ini.morbix-Xk9aZ2"));
    Copy second(path, game.path() + "/");
    second.edit(3);
    EXPECT_NO_THROW(second.close());
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{".kestrum.ini.lock", "kestrum.ini"}));
    EXPECT_NE(readBytes(path), old);

    // Full of another file's bytes: the close fails, the file is as before, no temporary stays.
    const std::string now = readBytes(path);
    ASSERT_TRUE(fill("other"));
    second.edit(4);
    EXPECT_THROW(second.close(), EIniWriteError);
    EXPECT_EQ(readBytes(path), now);
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{".kestrum.ini.lock", "kestrum.ini", "other"}));
}

TEST_F(FullDisk, AScoreWhoseSaveFailedGoesInWithTheNextTransaction)
{
    writeBytes(game.file("morbix.dat"), records(1, 100));
    const std::string path = dir.file("kestrum.ini");
    for (const char* next : {"the close", "a later OK in the table"}) {
        SCOPED_TRACE(next);
        std::filesystem::remove(path);
        Copy(path, game.path() + "/").close();
        Copy a(path, game.path() + "/");
        a.openTable();
        ASSERT_TRUE(fill("other"));
        EXPECT_EQ(a.enter(700, "Bob").status, THighScoreSaveResult::Status::WriteFailed);
        std::filesystem::remove(dir.file("other"));
        if (std::string(next) == "the close") {
            a.close();
        } else {
            EXPECT_EQ(a.scores.Save({false, "Eve"}).status, THighScoreSaveResult::Status::Saved);
        }
        EXPECT_FALSE(a.scores.HasUnsaved());
        const IniDocument written(readBytes(path));
        EXPECT_EQ(HighScoreScrambler().Unscramble(written.value(S, "player0").value_or("")), "700,Bob");
        EXPECT_EQ(written.value(S, "player"), "Bob");
    }
}

} // namespace
