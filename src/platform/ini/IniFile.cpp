// Reading an INI file whole and replacing it atomically.
#include "platform/ini/IniFile.h"

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <chrono>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The bytes of a regular file; empty when missing, unreadable or no regular file.
// Sets ok to false when the file exists but can't be read whole, and error to its errno
// (EISDIR for a folder, EINVAL for any other kind that is no regular file).
std::string readWhole(const std::string& path, bool& exists, bool& ok, struct stat& st, int* error = nullptr)
{
    exists = false;
    ok = true;
    auto fail = [&](int code) {
        ok = false;
        if (error)
            *error = code;
    };
    // Non-blocking, so that a FIFO in the file's place can't hang the game.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // Missing, a dangling symlink, or a folder on the way that is a file: there is no file
        // whose lines could be lost.
        if (errno != ENOENT && errno != ENOTDIR)
            fail(errno);
        return {};
    }
    exists = true;
    std::string content;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        fail(S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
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
            fail(errno);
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

// The mode a new file gets: 0666 less the umask, read from the kernel's status of the process
// (setting the umask to read it would change it for every thread that creates a file then).
mode_t newFileMode()
{
    mode_t mask = 022;
    if (FILE* status = std::fopen("/proc/self/status", "re")) {
        char line[256];
        while (std::fgets(line, sizeof line, status)) {
            unsigned value = 0;
            if (std::sscanf(line, "Umask: %o", &value) == 1) {
                mask = mode_t(value);
                break;
            }
        }
        std::fclose(status);
    }
    return 0666 & ~mask;
}

// The temporaries' names: the file's own, with a marker no name a person gives a copy of it
// carries, and six random characters (mkostemp).
std::string temporaryPrefix(const std::string& base)
{
    return "." + base + ".morbix-";
}

// A write killed between creating its temporary file and the rename leaves the temporary
// behind, as big as the file. Every writer holds a lock on its temporary while it writes, so
// one nobody holds belongs to no live write and is removed. Called inside the settings lock,
// before the write, so that a full disk is cleared of them first.
void removeStaleTemporaries(const std::string& dir, const std::string& base)
{
    DIR* folder = opendir(dir.c_str());
    if (!folder)
        return;
    const std::string prefix = temporaryPrefix(base);
    while (const dirent* entry = readdir(folder)) {
        const std::string name = entry->d_name;
        if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0)
            continue;
        const std::string path = (dir == "/" ? std::string() : dir) + "/" + name;
        const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st;
        if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0)
            unlink(path.c_str());
        close(fd);
    }
    closedir(folder);
}

// Writes content to a temporary file beside target and renames it over target.
bool replaceFile(const std::string& target, const std::string& content, const struct stat* old)
{
    const std::string dir = parentOf(target);
    const size_t slash = target.rfind('/');
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    std::string temp = (dir == "/" ? std::string() : dir) + "/" + temporaryPrefix(base) + "XXXXXX";
    const int fd = mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    // Held until the rename: a temporary nobody holds is a killed write's (above).
    flock(fd, LOCK_EX | LOCK_NB);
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

// The settings lock: an advisory lock held for one transaction, so that two copies of the game
// never read and replace the file at once. It is taken on the lock file beside the settings
// file; where that can't be opened (a folder or a symlink in its place, a read-only folder)
// on the folder, and failing that on the settings file itself, so that every copy meets the
// others on the same one. A held lock is waited for as long as the waiter lets it: no write
// ever goes on outside it. Only a file system that knows no locks at all is written without.
class SettingsLock {
public:
    SettingsLock(const std::string& lockPath, const std::string& dir, const std::string& target,
                 TLockWaiter* waiter, const std::string& path)
    {
        m_fd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (m_fd < 0)
            m_fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (m_fd < 0)
            m_fd = open(target.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (m_fd < 0) {
            // Nothing to lock on: a file that can't be opened can't be replaced either, unless
            // it is missing, and a folder that can't be read can't be written.
            if (errno == ENOENT)
                return;
            throw EIniWriteError(path);
        }
        const auto since = std::chrono::steady_clock::now();
        bool waited = false;
        while (flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
            if (errno == EINTR)
                continue;
            if (errno != EWOULDBLOCK)
                break; // no locks here: nobody else can hold one either
            waited = true;
            const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::steady_clock::now() - since);
            if (waiter && !waiter->Waiting(elapsed)) {
                waiter->Done();
                close(m_fd);
                throw EIniWriteError(path);
            }
            usleep(10000);
        }
        if (waited && waiter)
            waiter->Done();
    }
    ~SettingsLock()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    SettingsLock(const SettingsLock&) = delete;
    SettingsLock& operator=(const SettingsLock&) = delete;

private:
    int m_fd = -1;
};

std::string baseName(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

std::string IniLockPath(const std::string& path)
{
    const std::string dir = parentOf(path);
    return (dir == "/" ? std::string() : dir) + "/." + baseName(path) + ".lock";
}

EIniWriteError::EIniWriteError(const std::string& path)
    : std::runtime_error("cannot write " + path)
    , m_path(path)
{
}

TMessage EIniWriteError::message() const
{
    return {TMessageCode::CannotWrite, m_path, 0};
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

IniReadResult IniFile::readChecked() const
{
    bool exists = false;
    bool ok = true;
    int error = 0;
    struct stat st;
    IniReadResult result;
    result.document = IniDocument(readWhole(m_path, exists, ok, st, &error));
    if (!ok)
        result.problem = TMessage{TMessageCode::CannotRead, m_path, error};
    return result;
}

void IniFile::update(const std::function<void(IniDocument&)>& edit)
{
    const std::string target = resolvedTarget(m_path);
    if (!makeFolders(parentOf(target)))
        throw EIniWriteError(m_path);

    // Inside the lock the file is read again: what another copy wrote before is kept.
    const std::string dir = parentOf(target);
    const SettingsLock lock(IniLockPath(target), dir, target, m_waiter, m_path);
    removeStaleTemporaries(dir, baseName(target));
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
