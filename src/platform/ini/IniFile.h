// An INI file read whole and replaced atomically, the way the Windows private-profile
// functions treat one (IniDocument has the rules).
#pragma once

#include "platform/ini/IniDocument.h"
#include "platform/ini/Message.h"

#include <chrono>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

// A settings write that failed; the previous file is left as it was.
class EIniWriteError : public std::runtime_error {
public:
    explicit EIniWriteError(const std::string& path);
    // CannotWrite with the path.
    TMessage message() const;

private:
    std::string m_path;
};

// A read that tells a file that exists but can't be read from a missing one.
struct IniReadResult {
    IniDocument document;  // empty unless the file was read whole
    std::optional<TMessage> problem; // CannotRead with the path and errno, or none
};

// The lock file beside path that every update holds: ".<name>.lock" in the same folder.
std::string IniLockPath(const std::string& path);

// Told while an update waits for the settings lock that another program holds.
class TLockWaiter {
public:
    virtual ~TLockWaiter() = default;
    // Called every 10 ms or so with the time waited so far; false gives the update up (it
    // then writes nothing and throws EIniWriteError).
    virtual bool Waiting(std::chrono::milliseconds waited) = 0;
    // The wait is over, the lock taken or given up.
    virtual void Done() {}
};

class IniFile {
public:
    explicit IniFile(std::string path);

    const std::string& path() const;

    // The file as it stands, parsed once; empty when it is missing, no regular file or
    // can't be read.
    IniDocument read() const;
    // The same, and what went wrong when the file exists but can't be read whole (no
    // permission, a folder, a FIFO, a symlink loop). A FIFO never blocks the read.
    IniReadResult readChecked() const;

    // Takes the settings lock (IniLockPath; it waits for it as long as it takes, telling the
    // waiter), removes the temporaries of killed writes, reads
    // the file as it stands, lets edit change it and puts the result in its place in
    // one atomic replacement (a temporary file beside it, synced, renamed over it), so that
    // the file holds all of the edit or none of it after any fault or kill. Its folder is
    // created (0700) when missing; a symlink stays one, and the file it points to is
    // replaced with its owner and mode. Throws EIniWriteError, and the file is as before,
    // when the folder can't be made, the file exists but can't be read whole, or the
    // replacement fails.
    void update(const std::function<void(IniDocument&)>& edit);

    // One key read, or one key written as an update of its own.
    std::optional<std::string> readValue(const std::string& section, const std::string& key) const;
    void writeValue(const std::string& section, const std::string& key, const std::string& value);

    // Who is told while an update waits for the lock; none: it waits without a word.
    void setLockWaiter(TLockWaiter* waiter) { m_waiter = waiter; }

private:
    std::string m_path;
    TLockWaiter* m_waiter = nullptr;
};
