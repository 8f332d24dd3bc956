// Reading an INI file whole and replacing it atomically.
#include "platform/ini/IniFile.h"

#include <cerrno>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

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
    content.reserve(size_t(st.st_size));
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

IniDocument IniFile::read() const
{
    bool exists = false;
    bool ok = true;
    struct stat st;
    return IniDocument(readWhole(m_path, exists, ok, st));
}

void IniFile::update(const std::function<void(IniDocument&)>& edit)
{
    const std::string target = resolvedTarget(m_path);
    if (!makeFolders(parentOf(target)))
        throw EIniWriteError(m_path);

    bool exists = false;
    bool ok = true;
    struct stat st;
    std::string content = readWhole(target, exists, ok, st);
    // A file we can't read whole would lose its other lines: leave it alone.
    if (!ok)
        throw EIniWriteError(m_path);
    IniDocument document(std::move(content));
    edit(document);
    if (!replaceFile(target, document.bytes(), exists ? &st : nullptr))
        throw EIniWriteError(m_path);
}

std::optional<std::string> IniFile::readValue(const std::string& section,
                                              const std::string& key) const
{
    return read().value(section, key);
}

void IniFile::writeValue(const std::string& section, const std::string& key,
                         const std::string& value)
{
    update([&](IniDocument& document) { document.setValue(section, key, value); });
}
