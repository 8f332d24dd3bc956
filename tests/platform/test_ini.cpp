// The INI layer: private-profile reading, line-preserving atomic writes, conversions, paths.
#include "support/AsPlayer.h"
#include "support/ScratchFolder.h"

#include "platform/ini/Conversions.h"
#include "platform/ini/IniDocument.h"
#include "platform/ini/IniFile.h"
#include "platform/ini/Paths.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unistd.h>

using namespace std::string_literals;

namespace {

// A row is one whole file and one lookup in it. In expected, nullopt means the key isn't there,
// while "" means it is there with nothing after the equals sign, as in l5=.
struct ReadCase {
    const char* what;
    std::string content;
    std::string section;
    std::string key;
    std::optional<std::string> expected;
};

// The tables below copy this string while they are initialised, which runs in order of definition
// within a file, so it has to stay above them.
const std::string S = "Morbix V2.0";

// Content with a NUL in it needs the s suffix, since a plain literal would end at the first NUL
// and shorten the file. Blanks are trimmed outside quotes only, so player=" Anna " keeps both of
// its blanks. Of 300 x's, 255 come back. The garbage row puts a line of over 100000 bytes before
// the section, and left=9 must still be found after it.
const ReadCase readCases[] = {
    {"plain", "[Morbix V2.0]\nleft=5\n", S, "left", "5"},
    {"names fold case", "[MORBIX v2.0]\nLeFt=5\n", S, "left", "5"},
    {"blanks around names and values", "  [  Morbix V2.0 ]  \n \t left \t=  5 6\t \n", S, "left", "5 6"},
    {"double quotes dropped", "[Morbix V2.0]\nplayer=\" Anna \"\n", S, "player", " Anna "},
    {"single quotes dropped", "[Morbix V2.0]\nplayer='Bob'\n", S, "player", "Bob"},
    {"unmatched quotes kept", "[Morbix V2.0]\nplayer=\"Bob'\n", S, "player", "\"Bob'"},
    {"a lone quote kept", "[Morbix V2.0]\nplayer=\"\n", S, "player", "\""},
    {"empty quotes give empty", "[Morbix V2.0]\nplayer=\"\"\n", S, "player", ""},
    {"present and empty", "[Morbix V2.0]\nl5=\n", S, "l5", ""},
    {"comment is no key", "[Morbix V2.0]\n;left=1\n  ; top=2\nleft=3\n", S, "left", "3"},
    {"commented key missing", "[Morbix V2.0]\n;top=1\n", S, "top", std::nullopt},
    {"first key wins", "[Morbix V2.0]\nleft=1\nLEFT=2\n", S, "left", "1"},
    {"first section wins", "[Morbix V2.0]\nleft=1\n[morbix v2.0]\nleft=2\n", S, "left", "1"},
    {"later duplicate section not searched", "[Morbix V2.0]\na=1\n[Morbix V2.0]\nleft=2\n", S, "left", std::nullopt},
    {"other section", "[Other]\nleft=1\n[Morbix V2.0]\ntop=2\n", S, "left", std::nullopt},
    {"key before any section", "left=1\n[Morbix V2.0]\n", S, "left", std::nullopt},
    {"CRLF", "[Morbix V2.0]\r\nleft=7\r\ntop=8\r\n", S, "top", "8"},
    {"no final newline", "[Morbix V2.0]\nleft=7", S, "left", "7"},
    {"equals sign in value", "[Morbix V2.0]\nplayer=a=b\n", S, "player", "a=b"},
    {"line without equals is no key", "[Morbix V2.0]\nleft\nleft=4\n", S, "left", "4"},
    {"broken header keeps the section", "[Morbix V2.0]\n[Other\nleft=4\n", S, "left", "4"},
    {"NUL ends a value", "[Morbix V2.0]\nplayer=ab\0cd\n"s, S, "player", "ab"},
    {"value cut at 255", "[Morbix V2.0]\nplayer=" + std::string(300, 'x') + "\n", S, "player", std::string(255, 'x')},
    {"value of 255 kept whole", "[Morbix V2.0]\nplayer=" + std::string(255, 'y'), S, "player", std::string(255, 'y')},
    {"garbage before the section", "\xff\xfe\x01\0\x80\x9d==]]["s + std::string(100000, '\x07') + "\n[Morbix V2.0]\nleft=9\n", S, "left", "9"},
    {"empty file", "", S, "left", std::nullopt},
    // Files other editors write.
    {"UTF-8 byte order mark", "\xEF\xBB\xBF[Morbix V2.0]\r\nlevel=5\r\n", S, "level", "5"},
    {"byte order mark alone on its line", "\xEF\xBB\xBF\n[Morbix V2.0]\nlevel=5\n", S, "level", "5"},
    {"byte order mark inside is a byte of its line", "[Morbix V2.0]\n\xEF\xBB\xBFlevel=5\n", S, "level", std::nullopt},
    {"lone CR line ends", "[Morbix V2.0]\rlevel=5\rtop=6\r", S, "top", "6"},
    {"mixed line ends", "[Other]\rleft=1\r\n[Morbix V2.0]\nx=1\rleft=2\r\n", S, "left", "2"},
    {"CR CR LF is two line ends", "[Morbix V2.0]\r\r\nleft=3\r\r\n", S, "left", "3"},
    {"^Z after the last value", "[Morbix V2.0]\nlevel=5\x1a", S, "level", "5"},
    {"^Z, blanks and line breaks at the end", "[Morbix V2.0]\nlevel=5 \x1a\x1a\r\n\x1a", S, "level", "5"},
    {"^Z inside a value is part of it", "[Morbix V2.0]\nplayer=a\x1a b\n", S, "player", "a\x1a b"},
};

// The rows share one file name, and a new IniFile is made for each, so no row reads what an
// earlier one held.
TEST(IniRead, HandWrittenFiles)
{
    ScratchFolder dir;
    for (const ReadCase& c : readCases) {
        SCOPED_TRACE(c.what);
        writeBytes(dir.file("k.ini"), c.content);
        EXPECT_EQ(IniFile(dir.file("k.ini")).readValue(c.section, c.key), c.expected);
    }
}

TEST(IniRead, PathsThatHoldNoFileGiveNoKeys)
{
    ScratchFolder dir;
    EXPECT_EQ(IniFile(dir.file("missing.ini")).readValue(S, "left"), std::nullopt);
    // Opening a folder for reading succeeds on Linux and only the read fails, so this takes
    // another way through the reader than a missing file does.
    EXPECT_EQ(IniFile(dir.path()).readValue(S, "left"), std::nullopt);
    EXPECT_EQ(IniFile(dir.file("missing/k.ini")).readValue(S, "left"), std::nullopt);
    // A FIFO must not block the reader.
    ASSERT_EQ(mkfifo(dir.file("fifo").c_str(), 0600), 0);
    // Nothing has the FIFO open for writing, so a plain blocking open would wait for ever and the
    // test would hang instead of failing.
    EXPECT_EQ(IniFile(dir.file("fifo")).readValue(S, "left"), std::nullopt);
}

TEST(IniRead, UnreadableFileGivesNoKeys)
{
    // Root may read a file whatever its mode says, so the check tells something only when it runs
    // as an ordinary user.
    asPlayer([] {
        ScratchFolder dir;
        writeBytes(dir.file("k.ini"), "[Morbix V2.0]\nleft=1\n");
        chmod(dir.file("k.ini").c_str(), 0);
        EXPECT_EQ(IniFile(dir.file("k.ini")).readValue(S, "left"), std::nullopt);
    });
}

// The fields before and after are entire files and not fragments, so a stray blank, a lost line or
// a changed line end shows. The section written is S in each row.
struct WriteCase {
    const char* what;
    std::string before;
    std::string key;
    std::string value;
    std::string after;
};

// A replaced line is written anew as key=value, in the file's own spelling of the key: "  Left = 1
// " becomes "Left=250". A new line takes the line end in use, such as CRLF or a lone CR, and an
// unfinished last line is ended first. A new section gets a blank line before it, except where the
// file is empty or only a byte order mark. Each CR or LF in a value becomes one blank, so
// "Ann\r\n[Evil]" turns into "Ann  [Evil]" with two.
const WriteCase writeCases[] = {
    {"replaces in place, keeps the rest byte for byte",
     "; kept\r\n[Other]\r\nleft=1\r\n\r\n[morbix v2.0]\r\n  Left = 1 \r\nx=y\n;c\n[Last]\nq",
     "left", "250",
     "; kept\r\n[Other]\r\nleft=1\r\n\r\n[morbix v2.0]\r\nLeft=250\r\nx=y\n;c\n[Last]\nq"},
    {"replaces only the first match",
     "[Morbix V2.0]\nleft=1\nleft=2\n", "LEFT", "3", "[Morbix V2.0]\nleft=3\nleft=2\n"},
    {"new key after the last key of its section",
     "[Morbix V2.0]\nleft=1\n; note\n\n[Other]\nz=1\n", "top", "50",
     "[Morbix V2.0]\nleft=1\ntop=50\n; note\n\n[Other]\nz=1\n"},
    {"new key in a section without keys",
     "[Morbix V2.0]\n; nothing yet\n[Other]\n", "top", "50",
     "[Morbix V2.0]\ntop=50\n; nothing yet\n[Other]\n"},
    {"new key in a last section without final newline",
     "[Morbix V2.0]\r\nleft=1", "top", "2", "[Morbix V2.0]\r\nleft=1\r\ntop=2\r\n"},
    {"new section at the end", "[Other]\nz=1\n", "left", "1", "[Other]\nz=1\n\n[Morbix V2.0]\nleft=1\n"},
    {"new section after a last line without newline",
     "; only a comment", "left", "1", "; only a comment\n\n[Morbix V2.0]\nleft=1\n"},
    {"new file", "", "left", "1", "[Morbix V2.0]\nleft=1\n"},
    {"byte order mark kept, no second section",
     "\xEF\xBB\xBF[Morbix V2.0]\r\nleft=1\r\n", "top", "50", "\xEF\xBB\xBF[Morbix V2.0]\r\nleft=1\r\ntop=50\r\n"},
    {"new section after a lone byte order mark", "\xEF\xBB\xBF", "left", "1", "\xEF\xBB\xBF[Morbix V2.0]\nleft=1\n"},
    {"lone CR line ends kept", "[Morbix V2.0]\rleft=1\r[Other]\rz=1", "top", "50",
     "[Morbix V2.0]\rleft=1\rtop=50\r[Other]\rz=1"},
    {"new key before the ^Z that ends the file", "[Morbix V2.0]\nleft=1\x1a", "top", "50",
     "[Morbix V2.0]\nleft=1\ntop=50\n\x1a"},
    {"value before the ^Z replaced", "[Morbix V2.0]\ntop=1\x1a\r\n", "top", "50", "[Morbix V2.0]\ntop=50\x1a\r\n"},
    {"new section before the ^Z", "[Other]\r\nz=1\r\n\x1a", "left", "1",
     "[Other]\r\nz=1\r\n\r\n[Morbix V2.0]\r\nleft=1\r\n\x1a"},
    {"a value ending in ^Z quoted, so it can't end the file", "[Morbix V2.0]\nplayer=x\n", "player",
     " Na\x1a\x1a ", "[Morbix V2.0]\nplayer=\"Na\x1a\x1a\"\n"},
    {"line breaks in a value can't add lines",
     "[Morbix V2.0]\nplayer=x\n", "player", "Ann\r\n[Evil]\nleft=1", "[Morbix V2.0]\nplayer=Ann  [Evil] left=1\n"},
};

TEST(IniWrite, KeepsEveryOtherLine)
{
    ScratchFolder dir;
    for (const WriteCase& c : writeCases) {
        SCOPED_TRACE(c.what);
        writeBytes(dir.file("k.ini"), c.before);
        // The file is read straight after this call, so writeValue must have put the new content
        // in place by the time it returns.
        IniFile(dir.file("k.ini")).writeValue(S, c.key, c.value);
        EXPECT_EQ(readBytes(dir.file("k.ini")), c.after);
    }
}

// A group of edits over one parse: each lands where a write of its own would put it.
TEST(IniWrite, EditsOfOneDocumentComeOutTogether)
{
    // The last line has no newline, so adding y to Other must end z=1 before the new line can
    // follow it.
    IniDocument doc("; c\n[Morbix V2.0]\nleft=1\n; note\n[Other]\nz=1");
    doc.setValue(S, "top", "2");
    doc.setValue(S, "LEFT", "5");
    doc.setValue("Other", "y", "3");
    doc.setValue("New", "a", "1");
    doc.setValue("Third", "b", "2");
    // This finds the section New that an earlier call added, ignoring case, so c=3 goes below a=1
    // and ahead of [Third] instead of opening a second section.
    doc.setValue("new", "c", "3");
    // The first call added top and this one replaces it, so the result holds a single top=4 in the
    // place where top=2 was put.
    doc.setValue(S, "top", "4");
    EXPECT_EQ(doc.value(S, "top"), "4");
    // Lookups see edits that so far exist only in memory, under the same case rules as for lines
    // that were parsed.
    EXPECT_EQ(doc.value("NEW", "C"), "3");
    EXPECT_EQ(doc.value("Other", "z"), "1");
    EXPECT_EQ(doc.bytes(),
              "; c\n[Morbix V2.0]\nleft=5\ntop=4\n; note\n[Other]\nz=1\ny=3\n\n[New]\na=1\nc=3\n\n[Third]\nb=2\n");
}

TEST(IniWrite, ReadsBackWhatItWrote)
{
    ScratchFolder dir;
    IniFile ini(dir.file("k.ini"));
    ini.writeValue(S, "player", "Mr. Tazmo");
    ini.writeValue(S, "level", "-1");
    // Blanks around the name are dropped and case is ignored, so this replaces the first line
    // instead of adding a third. The key keeps its old spelling and stays above level.
    ini.writeValue(S, " Player ", "Anna, Bob");
    EXPECT_EQ(ini.readValue(S, "player"), "Anna, Bob");
    EXPECT_EQ(ini.readValue(" morbix v2.0", "PLAYER "), "Anna, Bob");
    EXPECT_EQ(ini.readValue(S, "level"), "-1");
    EXPECT_EQ(readBytes(ini.path()), "[Morbix V2.0]\nplayer=Anna, Bob\nlevel=-1\n");
    // As the last line, a value ending in ^Z would otherwise lose them to the file's end.
    ini.writeValue(S, "player9", "300,Na\x1a\x1a");
    // The quotes that the write puts around such a value are dropped again by the read, so the
    // caller gets the two ^Z back and never sees the quotes.
    EXPECT_EQ(ini.readValue(S, "player9"), "300,Na\x1a\x1a");
}

TEST(IniWrite, CreatesMissingFoldersPrivately)
{
    ScratchFolder dir;
    const std::string path = dir.file("a/b/kestrum.ini");
    IniFile(path).writeValue(S, "left", "1");
    EXPECT_EQ(readBytes(path), "[Morbix V2.0]\nleft=1\n");
    struct stat st;
    ASSERT_EQ(stat(dir.file("a").c_str(), &st), 0);
    // Under the common umask of 022 a folder made with mode 0777 would come out as 0755, so 0700
    // has to be asked for when the folder is made.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ASSERT_EQ(stat(dir.file("a/b").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // Only the top level is listed. The settings lock lies beside the file in a/b and so doesn't
    // appear here.
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"a"});
}

TEST(IniWrite, KeepsPermissionsAndSymlinks)
{
    ScratchFolder dir;
    writeBytes(dir.file("real.ini"), "[Morbix V2.0]\nleft=1\n");
    chmod(dir.file("real.ini").c_str(), 0640);
    // The target is relative and counts from the folder of the link, not from the current folder
    // of the process.
    ASSERT_EQ(symlink("real.ini", dir.file("k.ini").c_str()), 0);
    IniFile(dir.file("k.ini")).writeValue(S, "left", "2");
    struct stat st;
    // Here lstat looks at the link itself, where stat would follow it. Renaming a temporary onto
    // k.ini would put a plain file in place of the link and leave real.ini with left=1.
    ASSERT_EQ(lstat(dir.file("k.ini").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    ASSERT_EQ(stat(dir.file("real.ini").c_str(), &st), 0);
    // The mask 07777 takes in the setuid, setgid and sticky bits too, so none of them may turn up
    // on the replaced file.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(readBytes(dir.file("real.ini")), "[Morbix V2.0]\nleft=2\n");
    // The settings lock lies beside the file that is replaced.
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{".real.ini.lock", "k.ini", "real.ini"}));
}

TEST(IniWrite, ClearsTemporariesLeftByAKilledWrite)
{
    ScratchFolder dir;
    writeBytes(dir.file("k.ini"), "[Morbix V2.0]\nleft=1\n");
    // Left behind a moment ago by a write that was killed, one of a write running now (its
    // writer holds a lock on it), another file's, and the player's own copies of the file,
    // one of them named as the game named its temporaries once.
    writeBytes(dir.file(".k.ini.morbix-aB3xYz"), "[Morbix V2.0]\nle");
    writeBytes(dir.file(".k.ini.morbix-Qr7tUv"), "[Morbix V2.0]\nleft=3\n");
    writeBytes(dir.file(".other.ini.morbix-aB3xYz"), "x");
    writeBytes(dir.file(".k.ini.backup"), "[Morbix V2.0]\nleft=7\n");
    writeBytes(dir.file(".k.ini.aB3xYz"), "[Morbix V2.0]\nleft=8\n");
    // An flock belongs to the open file and not to the process, so a lock taken here also stands
    // against an attempt made by writeValue in this same process. An fcntl lock would not.
    const int running = open(dir.file(".k.ini.morbix-Qr7tUv").c_str(), O_RDONLY);
    ASSERT_GE(running, 0);
    ASSERT_EQ(flock(running, LOCK_EX), 0);
    IniFile(dir.file("k.ini")).writeValue(S, "left", "2");
    // The lock must last until writeValue has returned. If it were released earlier, this
    // temporary would look as dead as the other one and be removed.
    close(running);
    EXPECT_EQ(readBytes(dir.file("k.ini")), "[Morbix V2.0]\nleft=2\n");
    // Six files went in and six remain: the unlocked .k.ini.morbix-aB3xYz is gone and the lock
    // file is new.
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{".k.ini.aB3xYz", ".k.ini.backup", ".k.ini.lock",
                                                       ".k.ini.morbix-Qr7tUv", ".other.ini.morbix-aB3xYz", "k.ini"}));
    EXPECT_EQ(readBytes(dir.file(".k.ini.backup")), "[Morbix V2.0]\nleft=7\n");
}

// A new file gets 0666 less the umask, and the umask is never touched on the way: another
// thread that creates a file meanwhile gets the mode it asked for.
TEST(IniWrite, ANewFileTakesTheUmaskWithoutChangingIt)
{
    ScratchFolder dir;
    // With 027 a new file should get 0666 & ~027 = 0640, which differs from the 0644 of the common
    // umask 022. The call returns the old mask, which is put back below.
    const mode_t before = umask(027);
    std::atomic<bool> writing{true};
    std::atomic<int> seenZero{0};
    // The umask is shared by all threads of a process, and umask() can report it only by setting
    // it. Reading it from /proc leaves it alone, so the watcher doesn't disturb what it measures.
    std::thread watcher([&] {
        while (writing) {
            std::ifstream status("/proc/self/status");
            // The kernel prints the mask in octal, hence base 8, and substr(6) skips the six
            // characters of "Umask:".
            for (std::string line; std::getline(status, line);)
                if (line.rfind("Umask:", 0) == 0 && std::stoi(line.substr(6), nullptr, 8) == 0)
                    ++seenZero;
        }
    });
    // Each round deletes its file first, so all 200 writes create one and give the watcher many
    // chances to catch a change. The last round that makes new0.ini is i = 196, and that file is
    // the one examined below.
    for (int i = 0; i < 200; ++i) {
        const std::string path = dir.file("new" + std::to_string(i % 4) + ".ini");
        std::filesystem::remove(path);
        IniFile(path).writeValue(S, "left", "1");
    }
    // The watcher loops until it sees this, so a join placed before it would never return.
    writing = false;
    watcher.join();
    struct stat st;
    ASSERT_EQ(stat(dir.file("new0.ini").c_str(), &st), 0);
    umask(before);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(seenZero, 0) << "the umask was set to 0 during a write";
}

// Passes only if the write throws EIniWriteError carrying the path just as the caller gave it. An
// exception of another type goes through the catch and fails the calling test.
void expectWriteFails(const std::string& path)
{
    try {
        IniFile(path).writeValue(S, "left", "1");
        ADD_FAILURE() << "no error for " << path;
    } catch (const EIniWriteError& e) {
        // The extra parentheses keep the preprocessor from splitting the braced list at its commas
        // into further macro arguments.
        EXPECT_EQ(e.message(), (TMessage{TMessageCode::CannotWrite, path, 0}));
    }
}

TEST(IniWriteFailure, FolderThatCannotBeMade)
{
    ScratchFolder dir;
    writeBytes(dir.file("plain"), "x");
    // A plain file stands where a folder is needed, which stops root as well, so this test has no
    // need of asPlayer.
    expectWriteFails(dir.file("plain/kestrum.ini"));
    expectWriteFails(dir.file("plain/sub/kestrum.ini"));
    EXPECT_EQ(readBytes(dir.file("plain")), "x");
    // With no folder to hold them, neither a lock nor a temporary may be left anywhere, and plain
    // is neither replaced nor removed.
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"plain"});
}

TEST(IniWriteFailure, PathIsAFolder)
{
    ScratchFolder dir;
    std::filesystem::create_directory(dir.file("k.ini"));
    writeBytes(dir.file("k.ini/inside"), "kept");
    expectWriteFails(dir.file("k.ini"));
    EXPECT_EQ(readBytes(dir.file("k.ini/inside")), "kept");
    // Unlike the case above, the parent folder exists, so the lock is made before the write fails,
    // and it stays. A temporary doesn't.
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{".k.ini.lock", "k.ini"}));
}

TEST(IniWriteFailure, ReadOnlyFolderAndUnreadableFile)
{
    asPlayer([] {
        ScratchFolder dir;
        const std::string content = "[Morbix V2.0]\nleft=5\n";
        writeBytes(dir.file("k.ini"), content);
        // Mode 0500 lets the folder be entered and listed, but nothing can be created in it,
        // neither a temporary nor a lock.
        chmod(dir.path().c_str(), 0500);
        expectWriteFails(dir.file("k.ini"));
        // Write permission comes back so that the second half can fail only because of the file's
        // own mode.
        chmod(dir.path().c_str(), 0700);
        EXPECT_EQ(readBytes(dir.file("k.ini")), content);

        // Writing a file it can't read would throw its other lines away.
        chmod(dir.file("k.ini").c_str(), 0200);
        expectWriteFails(dir.file("k.ini"));
        // The test itself needs read permission again to compare the content.
        chmod(dir.file("k.ini").c_str(), 0600);
        EXPECT_EQ(readBytes(dir.file("k.ini")), content);
        EXPECT_EQ(dir.entries(), (std::vector<std::string>{".k.ini.lock", "k.ini"}));
    });
}

TEST(IniWriteFailure, FullDiskLeavesTheOldFile)
{
    ScratchFolder dir;
    const std::string content = "[Morbix V2.0]\nleft=5\n";
    writeBytes(dir.file("k.ini"), content);
    bool threw = false;
    {
        // The old file has 21 bytes and the new one would have 229, so the limit of 64 lies
        // between them. The object lives only in this block and is gone before the checks below
        // run.
        FileSizeLimit full(64);
        ASSERT_TRUE(full.ok());
        try {
            IniFile(dir.file("k.ini")).writeValue(S, "player", std::string(200, 'x'));
        } catch (const EIniWriteError&) {
            threw = true;
        }
    }
    EXPECT_TRUE(threw);
    EXPECT_EQ(readBytes(dir.file("k.ini")), content);
    // The failed write took its temporary with it.
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{".k.ini.lock", "k.ini"}));
}

// The field value counts only where ok is true. In failing rows its 0 is a filler that the test
// doesn't compare.
struct IntCase {
    const char* text;
    bool ok;
    int32_t value;
};

TEST(Conversions, StrToInt)
{
    // Blanks are allowed in front but not behind, then one sign, then decimal digits or $ and hex
    // digits. Hex is taken as a 32-bit pattern, so $FFFFFFFF is -1, while decimal must fit the
    // signed range and 2147483648 fails. Leading zeros don't count towards the size: $000000001 is
    // 1, but $100000000 needs a 33rd bit.
    const IntCase cases[] = {
        {"0", true, 0}, {"100", true, 100}, {"  -42", true, -42}, {"+7", true, 7},
        {"\t12", true, 12}, {"007", true, 7}, {"$64", true, 100}, {"$ff", true, 255},
        {"-$10", true, -16}, {"$7FFFFFFF", true, INT32_MAX}, {"$80000000", true, INT32_MIN},
        {"$FFFFFFFF", true, -1}, {"$000000001", true, 1}, {"2147483647", true, INT32_MAX},
        {"-2147483648", true, INT32_MIN}, {"70000", true, 70000},
        {"", false, 0}, {" ", false, 0}, {"-", false, 0}, {"+", false, 0}, {"$", false, 0},
        {"-$", false, 0}, {"7abc", false, 0}, {"0x64", false, 0}, {"12 ", false, 0},
        {"1.5", false, 0}, {"--1", false, 0}, {"$g", false, 0}, {"$100000000", false, 0},
        {"2147483648", false, 0}, {"-2147483649", false, 0},
        {"99999999999999999999", false, 0}, {"yes", false, 0},
    };
    for (const IntCase& c : cases) {
        SCOPED_TRACE(c.text);
        // No row yields 12345, so finding it afterwards proves that a failed conversion left the
        // caller's variable untouched.
        int32_t value = 12345;
        EXPECT_EQ(StrToInt(c.text, value), c.ok);
        EXPECT_EQ(value, c.ok ? c.value : 12345);
    }
    int32_t value = 0;
    // The string has two characters. Code that passed it on as a C string would see only "1" and
    // wrongly succeed.
    EXPECT_FALSE(StrToInt("1\0"s, value)) << "a NUL is another character";
    EXPECT_EQ(IntToStr(-5), "-5");
    // The positive counterpart of this value doesn't fit in int32_t, so code that negates first
    // and then prints the digits would overflow.
    EXPECT_EQ(IntToStr(INT32_MIN), "-2147483648");
}

TEST(Conversions, Cp1252)
{
    // Byte 0x81 has no character in code page 1252 and becomes the control character U+0081, so
    // that it can be turned back into the same byte.
    EXPECT_EQ(Cp1252ToUtf8("M\xe4rz \x80 \x9f \x81"), "März € Ÿ \u0081");
    EXPECT_EQ(Utf8ToCp1252("März € Ÿ \u0081 ß"), "M\xe4rz \x80 \x9f \x81 \xdf");
    // Characters the code page lacks, C1 controls whose bytes stand for letters, broken UTF-8.
    EXPECT_EQ(Utf8ToCp1252("日本 \u0080 \u0100 😀"), "?? ? ? ?");
    // In broken UTF-8 each bad byte gives its own question mark, and reading goes on at the next
    // byte, so the b after \xc3 survives. The literal is split because b would otherwise be read
    // as another hex digit of the escape.
    EXPECT_EQ(Utf8ToCp1252("a\xc3" "b\xff\xe2\x82"), "a?b???");
    // A lenient decoder would turn these two bytes into a slash.
    EXPECT_EQ(Utf8ToCp1252("\xc0\xaf"), "??") << "overlong";
    EXPECT_EQ(Utf8ToCp1252("\xed\xa0\x80"), "???") << "surrogate";
    std::string all;
    // The counter is an int because an 8-bit one could never reach 256. The string begins with a
    // NUL, so both conversions must go by length and not stop at a terminator.
    for (int b = 0; b < 256; ++b)
        all += char(b);
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
}

TEST(Paths, ConfigAndSettings)
{
    const char* oldXdg = std::getenv("XDG_CONFIG_HOME");
    // The value is copied at once, because the setenv calls below may change or free what getenv
    // points to. An unset variable is kept apart from an empty one.
    const std::optional<std::string> savedXdg = oldXdg ? std::optional<std::string>(oldXdg) : std::nullopt;
    const std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";

    setenv("HOME", "/home/tester", 1);
    setenv("XDG_CONFIG_HOME", "/tmp/cfg//", 1);
    // All slashes at the end are dropped, so SettingsPath can join with exactly one.
    EXPECT_EQ(ConfigDir(), "/tmp/cfg");
    EXPECT_EQ(SettingsPath(), "/tmp/cfg/kestrum.ini");
    // Empty counts as unset. Otherwise the path would become /kestrum.ini in the root folder.
    setenv("XDG_CONFIG_HOME", "", 1);
    EXPECT_EQ(SettingsPath(), "/home/tester/.config/kestrum.ini");
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(ConfigDir(), "/home/tester/.config");

    setenv("HOME", savedHome.c_str(), 1);
    // If the variable wasn't set at the start there is nothing to do, since the unsetenv above has
    // already left it that way.
    if (savedXdg)
        setenv("XDG_CONFIG_HOME", savedXdg->c_str(), 1);
}

TEST(Paths, ProgramDirHoldsTheProgram)
{
    const std::string dir = ProgramDir();
    ASSERT_FALSE(dir.empty());
    EXPECT_EQ(dir.front(), '/');
    // Callers append a file name directly, as the lines below do, so the slash at the end is part
    // of the result.
    EXPECT_EQ(dir.back(), '/');
    EXPECT_TRUE(std::filesystem::exists(dir + "test_platform"));
    // Links are resolved on both sides, so the test holds when the program is started through one.
    EXPECT_EQ(std::filesystem::canonical(dir + "test_platform"), std::filesystem::canonical("/proc/self/exe"));
}

// An installed game takes its files from the data folder beside its own; a build folder, or a
// folder that holds everything, from its own.
TEST(Paths, DataDirIsTheInstalledFolderWhenItExists)
{
    ScratchFolder root;
    const std::string programDir = root.path() + "/prefix/games/";
    std::filesystem::create_directories(programDir);
    // Only the program's folder exists at this point, so the answer must fall back to it.
    EXPECT_EQ(DataDir(programDir), programDir);

    // The ".." parts are removed from the text alone, without looking at the disk, so this works
    // although the folder isn't made until the next line.
    const std::filesystem::path installed =
        (std::filesystem::path(programDir) / MORBIX_DATA_DIR).lexically_normal();
    std::filesystem::create_directories(installed);
    const std::string dir = DataDir(programDir);
    // Joining with an empty path adds the slash at the end that DataDir has to return.
    EXPECT_EQ(dir, (installed / "").string());
    EXPECT_EQ(dir.find(".."), std::string::npos);
    EXPECT_EQ(std::filesystem::canonical(dir), std::filesystem::canonical(installed));

    // An empty program folder gives an empty answer, not a data folder looked up from the current
    // one.
    EXPECT_EQ(DataDir(""), "");
}

} // namespace
