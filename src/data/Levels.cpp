// Level patterns to and from their hex texts and the records of morbix.dat.
#include "data/Levels.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* const AllOnText = "FFFFFFFFFFFFFFFF";
const char* const LevelFileName = "morbix.dat";

constexpr size_t RecordSize = sizeof(TLevelPattern);

// Reads up to count bytes; fewer only at the end of the file or on an error.
size_t readUpTo(int fd, uint8_t* into, size_t count)
{
    size_t done = 0;
    while (done < count) {
        const ssize_t n = read(fd, into + done, count - done);
        if (n > 0)
            done += size_t(n);
        else if (n == 0 || errno != EINTR)
            break;
    }
    return done;
}

bool readLevelFile(TLevelCollection& levels, const std::string& path)
{
    // Only a regular file counts as opened; a FIFO in its place must not hang the start.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return false;
    }
    // The test for the end comes after each read, so an empty file costs one read that
    // brings nothing. A read error after the open goes unreported, as does a short record.
    int k = 0;
    off_t position = 0;
    do {
        ++k;
        position += off_t(readUpTo(fd, levels.Pattern(k).Cells.data(), RecordSize));
    } while (position < st.st_size && k < LevelCount
             && position == off_t(k) * off_t(RecordSize));
    close(fd);
    return true;
}

} // namespace

char HexDigitChar(uint8_t v)
{
    if (v <= 9)
        return char('0' + v);
    if (v <= 14)
        return char('A' + v - 10);
    return 'F';
}

int HexDigitValue(char ch)
{
    if (ch >= 'a' && ch <= 'z')
        ch = char(ch - 'a' + 'A');
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    return 15;
}

std::string LevelKey(int k)
{
    return "l" + std::to_string(k);
}

std::string EncodeLevelText(const TLevelCollection& levels, int k)
{
    const TLevelPattern& p = levels.Pattern(k);
    // A cell counts as 1 when on, whatever its byte: a byte of 2 from a hand-made
    // morbix.dat must not spill into its neighbours' bits.
    auto bit = [&](int c, int r) { return uint8_t(p.IsOn(c, r) ? 1 : 0); };
    std::string text;
    text.reserve(16);
    for (int r = 1; r <= FieldSize; ++r) {
        text += HexDigitChar(uint8_t(8 * bit(1, r) + 4 * bit(2, r) + 2 * bit(3, r) + bit(4, r)));
        text += HexDigitChar(uint8_t(8 * bit(5, r) + 4 * bit(6, r) + 2 * bit(7, r) + bit(8, r)));
    }
    return text;
}

void DecodeLevelText(TLevelCollection& levels, int k, const std::string& text)
{
    std::string digits = text.substr(0, 16);
    digits.resize(16, 'F');
    TLevelPattern& p = levels.Pattern(k);
    for (int r = 1; r <= FieldSize; ++r) {
        const int row = 16 * HexDigitValue(digits[size_t(2 * r - 2)])
                        + HexDigitValue(digits[size_t(2 * r - 1)]);
        for (int c = 1; c <= FieldSize; ++c)
            if ((row & (1 << (FieldSize - c))) == 0)
                p(c, r) = 0;
    }
}

bool LoadLevels(TLevelCollection& levels, const TSettingsReader& settings,
                const std::string& programDir, TErrorReporter& reporter)
{
    for (TLevelPattern& p : levels.Patterns)
        p.Cells.fill(1);
    for (int k = 1; k <= LevelCount; ++k)
        DecodeLevelText(levels, k, settings.ReadString(SettingsSection, LevelKey(k), AllOnText));
    if (settings.ReadInteger(SettingsSection, "level", -1) == -1
        && !readLevelFile(levels, programDir + LevelFileName)) {
        reporter.ShowFatalError({TMessageCode::LevelFileMissing, {}, 0});
        return false;
    }
    for (int k = 1; k <= LevelCount; ++k)
        settings.NoteStart(SettingsSection, LevelKey(k), EncodeLevelText(levels, k));
    return true;
}

std::string LevelTextAsWritten(const std::string& text)
{
    TLevelCollection one;
    one.Pattern(1).Cells.fill(1);
    DecodeLevelText(one, 1, text);
    return EncodeLevelText(one, 1);
}

void SaveLevels(const TLevelCollection& levels, TSettingsTransaction& settings)
{
    for (int k = 1; k <= LevelCount; ++k)
        settings.WriteString(SettingsSection, LevelKey(k), EncodeLevelText(levels, k), LevelTextAsWritten);
}
