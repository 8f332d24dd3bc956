// The settings file kestrum.ini: typed reads with defaults over one parse of the file, and
// groups of writes that reach it together. Values are Windows-1252 byte strings.
#pragma once

#include "platform/ini/IniFile.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

// The one section every key lives in. A name of the file's format, not the program's version:
// a later version reads the same section, or it would lose the player's settings and table.
inline constexpr const char* SettingsSection = "Morbix V2.0";

// Another copy of the game may share the file. So the file keeps, for each key this copy
// read or wrote, the value it saw then; a transaction leaves alone a key this copy did not
// change since then when another program did (TSettingsTransaction::Commit).
class TSettingsFile {
public:
    // Holds only the path: creating it touches no file.
    explicit TSettingsFile(std::string path);

    const std::string& Path() const;
    IniFile& Ini() { return m_ini; }
    const IniFile& Ini() const { return m_ini; }

    // What this copy last wrote of the key, or else what the file held at its first group of
    // reads (the start): empty when there was none, an empty value for a missing key.
    std::optional<std::optional<std::string>> Seen(const std::string& section, const std::string& key) const;
    void NoteWritten(const std::string& section, const std::string& key, const std::string& value);

    // A file that existed but could not be read (TSettingsReader notes it) is never replaced
    // in this run: what it holds would be lost. The reason (CannotRead), or none.
    const std::optional<TMessage>& Unreadable() const { return m_unreadable; }

private:
    IniFile m_ini;
    friend class TSettingsReader;
    mutable std::shared_ptr<const IniDocument> m_firstRead;
    std::map<std::string, std::string> m_written; // by folded section and key
    mutable std::optional<TMessage> m_unreadable;
};

// The file as it stood when the group of reads began (the start, the high-score load),
// parsed once; a missing or unreadable file reads as empty. The first reader of a file leaves
// what it read with the file (TSettingsFile::Seen); a reader may outlive its file.
class TSettingsReader {
public:
    explicit TSettingsReader(const TSettingsFile& file);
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

private:
    std::shared_ptr<const IniDocument> m_document;
    std::optional<TMessage> m_problem;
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

// A group of writes (the close, the options' OK): nothing reaches the file before Commit,
// which puts them all in with one atomic replacement, inside the settings lock and over the
// file as it is then. A key whose value is the one this copy saw (it did not change it) and
// that the file now holds otherwise (another copy changed it) is left as the file holds it;
// alone, or where the file lacks the key, every key is written. A failed Commit throws EIniWriteError (CannotWrite)
// and leaves the file exactly as it was. On a file marked
// unreadable, Commit writes nothing.
class TSettingsTransaction {
public:
    explicit TSettingsTransaction(TSettingsFile& file);

    void WriteString(const std::string& section, const std::string& key, const std::string& value);
    // Decimal, "-" before negative values.
    void WriteInteger(const std::string& section, const std::string& key, int32_t value);
    // "1" or "0".
    void WriteBool(const std::string& section, const std::string& key, bool value);

    void Commit();

private:
    TSettingsFile& m_file;
    std::vector<std::tuple<std::string, std::string, std::string>> m_writes;
};
