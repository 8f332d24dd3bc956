// Private-profile reads and atomic, line-preserving writes of one INI file.
#include "platform/ini/IniFile.h"

#include <cerrno>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr size_t MaxValueLength = 255;

struct Line {
    std::string text; // without its line ending
    std::string eol;  // "\n", "\r\n" or "" for a last line without one
};

enum class LineKind { Other, Section, Key };

struct Parsed {
    LineKind kind = LineKind::Other;
    std::string name;  // section or key name, trimmed
    std::string value; // key value, trimmed
};

bool isBlank(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\v' || ch == '\f';
}

std::string trimmed(const std::string& s, size_t from = 0, size_t to = std::string::npos)
{
    if (to > s.size())
        to = s.size();
    while (from < to && isBlank(s[from]))
        ++from;
    while (to > from && isBlank(s[to - 1]))
        --to;
    return s.substr(from, to - from);
}

char foldAscii(char ch)
{
    return ch >= 'a' && ch <= 'z' ? char(ch - 'a' + 'A') : ch;
}

bool sameName(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (foldAscii(a[i]) != foldAscii(b[i]))
            return false;
    return true;
}

Parsed parse(const std::string& text)
{
    Parsed p;
    size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    if (i == text.size() || text[i] == ';')
        return p;
    if (text[i] == '[') {
        // A header without its ']' is no header; its section goes on.
        const size_t close = text.find(']', i + 1);
        if (close != std::string::npos) {
            p.kind = LineKind::Section;
            p.name = trimmed(text, i + 1, close);
        }
        return p;
    }
    const size_t eq = text.find('=', i);
    if (eq == std::string::npos)
        return p;
    p.kind = LineKind::Key;
    p.name = trimmed(text, i, eq);
    p.value = trimmed(text, eq + 1);
    return p;
}

std::vector<Line> splitLines(const std::string& content)
{
    std::vector<Line> lines;
    size_t start = 0;
    while (start < content.size()) {
        const size_t nl = content.find('\n', start);
        if (nl == std::string::npos) {
            lines.push_back({content.substr(start), ""});
            break;
        }
        if (nl > start && content[nl - 1] == '\r')
            lines.push_back({content.substr(start, nl - 1 - start), "\r\n"});
        else
            lines.push_back({content.substr(start, nl - start), "\n"});
        start = nl + 1;
    }
    return lines;
}

// Where a key is, or where it would go.
struct Location {
    std::optional<size_t> section; // header line of the first matching section
    std::optional<size_t> key;     // line of the first matching key in it
    size_t lastInSection = 0;      // the line a new key goes after
};

Location locate(const std::vector<Line>& lines, const std::string& section, const std::string& key)
{
    Location loc;
    for (size_t i = 0; i < lines.size(); ++i) {
        const Parsed p = parse(lines[i].text);
        if (p.kind == LineKind::Section) {
            if (loc.section)
                break;
            if (sameName(p.name, section)) {
                loc.section = i;
                loc.lastInSection = i;
            }
        } else if (p.kind == LineKind::Key && loc.section) {
            loc.lastInSection = i;
            if (sameName(p.name, key)) {
                loc.key = i;
                break;
            }
        }
    }
    return loc;
}

// The bytes of a regular file; empty when missing, unreadable or no regular file.
// Sets ok to false when the file exists but can't be read whole.
std::string readWhole(const std::string& path, bool& exists, bool& ok, struct stat& st)
{
    exists = false;
    ok = true;
    // Non-blocking, so that a FIFO in the file's place can't hang the game.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        ok = errno == ENOENT;
        return {};
    }
    exists = true;
    std::string content;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ok = false;
        close(fd);
        return {};
    }
    char buffer[65536];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n > 0) {
            content.append(buffer, size_t(n));
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            ok = false;
            break;
        }
    }
    close(fd);
    return content;
}

std::string withoutLineBreaks(std::string s)
{
    for (char& ch : s)
        if (ch == '\n' || ch == '\r' || ch == '\0')
            ch = ' ';
    return s;
}

std::string parentOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

bool makeFolders(const std::string& dir)
{
    struct stat st;
    if (stat(dir.c_str(), &st) == 0)
        return S_ISDIR(st.st_mode);
    if (errno != ENOENT)
        return false;
    const std::string parent = parentOf(dir);
    if (parent != dir && !makeFolders(parent))
        return false;
    return mkdir(dir.c_str(), 0700) == 0 || errno == EEXIST;
}

bool writeAll(int fd, const std::string& data)
{
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += size_t(n);
    }
    return true;
}

mode_t newFileMode()
{
    // umask can only be read by setting it; the game has one thread.
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// A write killed between creating its temporary file and the rename leaves the temporary
// behind. One older than ten minutes belongs to no write still running (a write takes
// milliseconds), so the next write clears it away.
void removeStaleTemporaries(const std::string& dir, const std::string& base)
{
    DIR* folder = opendir(dir.c_str());
    if (!folder)
        return;
    const std::string prefix = "." + base + ".";
    const time_t limit = time(nullptr) - 600;
    while (const dirent* entry = readdir(folder)) {
        const std::string name = entry->d_name;
        if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0)
            continue;
        const std::string path = (dir == "/" ? std::string() : dir) + "/" + name;
        struct stat st;
        if (lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_mtime < limit)
            unlink(path.c_str());
    }
    closedir(folder);
}

// Writes content to a temporary file beside target and renames it over target.
bool replaceFile(const std::string& target, const std::string& content, const struct stat* old)
{
    const std::string dir = parentOf(target);
    const size_t slash = target.rfind('/');
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    std::string temp = (dir == "/" ? std::string() : dir) + "/." + base + ".XXXXXX";
    const int fd = mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    bool ok = writeAll(fd, content);
    if (ok) {
        if (old) {
            // Best effort: only root may hand the file back to its owner.
            [[maybe_unused]] const int chowned = fchown(fd, old->st_uid, old->st_gid);
            ok = fchmod(fd, old->st_mode & 07777) == 0;
        } else {
            ok = fchmod(fd, newFileMode()) == 0;
        }
    }
    ok = ok && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    ok = ok && rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) {
        unlink(temp.c_str());
        return false;
    }
    // The rename is done; syncing the folder only makes it survive a power cut.
    const int dirFd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        fsync(dirFd);
        close(dirFd);
    }
    removeStaleTemporaries(dir, base);
    return true;
}

// A settings file kept as a symlink (say into a dotfiles folder) stays one: the file it
// points to is replaced.
std::string resolvedTarget(const std::string& path)
{
    struct stat st;
    if (lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        char resolved[PATH_MAX];
        if (realpath(path.c_str(), resolved))
            return resolved;
    }
    return path;
}

} // namespace

EIniWriteError::EIniWriteError(const std::string& path)
    : std::runtime_error("Kann nicht nach " + path + " schreiben")
{
}

IniFile::IniFile(std::string path)
    : m_path(std::move(path))
{
}

const std::string& IniFile::path() const
{
    return m_path;
}

std::optional<std::string> IniFile::readValue(const std::string& section,
                                              const std::string& key) const
{
    bool exists = false;
    bool ok = true;
    struct stat st;
    const std::vector<Line> lines = splitLines(readWhole(m_path, exists, ok, st));
    const Location loc = locate(lines, trimmed(section), trimmed(key));
    if (!loc.key)
        return std::nullopt;
    std::string value = parse(lines[*loc.key].text).value;
    // The old functions handed back C strings: a NUL ends the value.
    const size_t nul = value.find('\0');
    if (nul != std::string::npos)
        value = trimmed(value, 0, nul);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'')
        && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    if (value.size() > MaxValueLength)
        value.resize(MaxValueLength);
    return value;
}

void IniFile::writeValue(const std::string& section, const std::string& key,
                         const std::string& value)
{
    const std::string sectionName = trimmed(withoutLineBreaks(section));
    const std::string keyName = trimmed(withoutLineBreaks(key));
    const std::string cleanValue = withoutLineBreaks(value);

    const std::string target = resolvedTarget(m_path);
    if (!makeFolders(parentOf(target)))
        throw EIniWriteError(m_path);

    bool exists = false;
    bool ok = true;
    struct stat st;
    const std::string content = readWhole(target, exists, ok, st);
    // A file we can't read whole would lose its other lines: leave it alone.
    if (!ok)
        throw EIniWriteError(m_path);

    std::vector<Line> lines = splitLines(content);
    std::string eol = "\n";
    for (const Line& line : lines)
        if (!line.eol.empty()) {
            eol = line.eol;
            break;
        }

    const Location loc = locate(lines, sectionName, keyName);
    if (loc.key) {
        Line& line = lines[*loc.key];
        line.text = parse(line.text).name + "=" + cleanValue;
    } else if (loc.section) {
        Line& after = lines[loc.lastInSection];
        if (after.eol.empty())
            after.eol = eol;
        lines.insert(lines.begin() + std::ptrdiff_t(loc.lastInSection + 1),
                     Line{keyName + "=" + cleanValue, eol});
    } else {
        if (!lines.empty()) {
            if (lines.back().eol.empty())
                lines.back().eol = eol;
            if (!trimmed(lines.back().text).empty())
                lines.push_back({"", eol});
        }
        lines.push_back({"[" + sectionName + "]", eol});
        lines.push_back({keyName + "=" + cleanValue, eol});
    }

    std::string out;
    out.reserve(content.size() + cleanValue.size() + keyName.size() + 8);
    for (const Line& line : lines)
        out += line.text + line.eol;
    if (!replaceFile(target, out, exists ? &st : nullptr))
        throw EIniWriteError(m_path);
}
