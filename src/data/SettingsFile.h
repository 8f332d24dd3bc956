// The settings file kestrum.ini: typed reads with defaults over one parse of the file, and
// groups of writes that reach it together. Values are Windows-1252 byte strings.
#pragma once

#include "platform/ini/IniFile.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// What the windows implement to be told while a write waits for the lock of another copy.
using TSettingsLockWaiter = TLockWaiter;

// The one section every key lives in. A name of the file's format, not the program's version:
// a later version reads the same section, or it would lose the player's settings and table.
inline constexpr const char* SettingsSection = "Morbix V2.0";

// A stored text read by the rules of TSettingsReader::ReadInteger, the default when it fails.
int32_t IntegerOf(const std::string& text, int32_t defaultValue);

// Another copy of the game may share the file. So the file keeps, for each key the start
// noted (TSettingsReader::NoteStart) or this copy wrote, the value this copy holds for it as
// its own: the value it started with, then the one it last wrote. A transaction leaves alone
// a key whose value this copy did not change when another program changed it
// (TSettingsTransaction::Commit).
class TSettingsFile {
public:
    // Holds only the path: creating it touches no file.
    explicit TSettingsFile(std::string path);

    const std::string& Path() const;
    IniFile& Ini() { return m_ini; }
    const IniFile& Ini() const { return m_ini; }

    // The value this copy holds as its own for the key, in the form it writes it; none when
    // the start noted nothing for it and this copy never wrote it.
    std::optional<std::string> Held(const std::string& section, const std::string& key) const;
    void NoteHeld(const std::string& section, const std::string& key, const std::string& value);

    // A file that existed but could not be read (TSettingsReader notes it) is never replaced
    // in this run: what it holds would be lost. The reason (CannotRead), or none.
    const std::optional<TMessage>& Unreadable() const { return m_unreadable; }

private:
    IniFile m_ini;
    friend class TSettingsReader;
    mutable bool m_read = false;
    mutable std::map<std::string, std::string> m_held; // by folded section and key
    mutable std::optional<TMessage> m_unreadable;
};

// The file as it stood when the group of reads began (the start, the high-score load),
// parsed once; a missing or unreadable file reads as empty. The first group of reads of a
// file notes into it what this copy starts with (NoteStart), so that file must outlive the
// reads; a reader over a file let go at once (a check, a tool) reads the same and notes nothing.
class TSettingsReader {
public:
    explicit TSettingsReader(const TSettingsFile& file);
    explicit TSettingsReader(TSettingsFile&& file);
    // Over a document the caller holds (the file as read inside a transaction); notes nothing.
    explicit TSettingsReader(const IniDocument& document);

    // CannotRead when the file exists but could not be read; the file is then marked
    // unreadable for the rest of the run.
    const std::optional<TMessage>& Problem() const { return m_problem; }

    // The default comes back only when the key is missing; present and empty gives "".
    std::string ReadString(const std::string& section, const std::string& key,
                           const std::string& defaultValue) const;
    // "0x" in any case becomes "$"; strict conversion; the default when it fails.
    int32_t ReadInteger(const std::string& section, const std::string& key,
                        int32_t defaultValue) const;
    bool ReadBool(const std::string& section, const std::string& key, bool defaultValue) const;

    // What this copy starts with for a key, in the form it writes it (a key missing from the
    // file stands for its default): kept with the file when this is its first group of reads.
    void NoteStart(const std::string& section, const std::string& key, const std::string& value) const;

private:
    std::shared_ptr<const IniDocument> m_document;
    std::optional<TMessage> m_problem;
    const TSettingsFile* m_start = nullptr; // the file, on its first group of reads
};

// What became of a group of writes, for the windows to tell the player.
struct TSettingsSaveResult {
    enum class Status {
        Saved,
        WriteFailed, // the file is as before; the message is CannotWrite with the path
        NotWritten,  // the file could not be read at the start and is left alone
    };
    Status status = Status::Saved;
    std::string path;
};

// How a stored text reads, in the form this copy writes the value.
using TReadsAs = std::function<std::string(const std::string& stored)>;

// A group of writes (the close, the options' OK): nothing reaches the file before Commit,
// which puts them all in with one atomic replacement, inside the settings lock and over the
// file as it is then. A key this copy holds at the value it started with or last wrote (it did
// not change it) and that the file now holds at another value (another copy changed it) is
// left as the file holds it. Values are compared as read: "05" is 5, a level text in lower
// case is the same level. Alone, or where the file lacks the key, every key is written.
class TSettingsTransaction {
public:
    explicit TSettingsTransaction(TSettingsFile& file);

    // readsAs empty: the stored text is compared as it stands.
    void WriteString(const std::string& section, const std::string& key, const std::string& value,
                     TReadsAs readsAs = {});
    // Decimal, "-" before negative values; a stored text reads by ReadInteger's rules.
    void WriteInteger(const std::string& section, const std::string& key, int32_t value,
                      int32_t readDefault = 0);
    // "1" or "0"; a stored text reads by ReadBool's rules.
    void WriteBool(const std::string& section, const std::string& key, bool value,
                   bool readDefault = false);

    // Another part's changes of the same file (the high-score table), made in the same
    // replacement after the keys above; written runs once the file holds them.
    void Include(std::function<void(IniDocument&)> edit, std::function<void()> written);

    // Saved; WriteFailed when the replacement failed (the file is as it was); NotWritten on a
    // file the start could not read, which nothing replaces.
    [[nodiscard]] TSettingsSaveResult Commit();

private:
    struct Write {
        std::string section, key, value;
        TReadsAs readsAs;
    };
    struct Part {
        std::function<void(IniDocument&)> edit;
        std::function<void()> written;
    };
    TSettingsFile& m_file;
    std::vector<Write> m_writes;
    std::vector<Part> m_parts;
};
