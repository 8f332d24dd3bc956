// The settings file kestrum.ini: typed reads with defaults over one parse of the file, and
// groups of writes that reach it together. Values are Windows-1252 byte strings.
#pragma once

#include "platform/ini/IniFile.h"

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

// The one section every key lives in.
inline constexpr const char* SettingsSection = "Morbix V2.0";

class TSettingsFile {
public:
    // Holds only the path: creating it touches no file.
    explicit TSettingsFile(std::string path);

    const std::string& Path() const;
    IniFile& Ini() { return m_ini; }
    const IniFile& Ini() const { return m_ini; }

private:
    IniFile m_ini;
};

// The file as it stood when the group of reads began (the start, the high-score load),
// parsed once; a missing or unreadable file reads as empty.
class TSettingsReader {
public:
    explicit TSettingsReader(const TSettingsFile& file);

    // The default comes back only when the key is missing; present and empty gives "".
    std::string ReadString(const std::string& section, const std::string& key,
                           const std::string& defaultValue) const;
    // "0x" in any case becomes "$"; strict conversion; the default when it fails.
    int32_t ReadInteger(const std::string& section, const std::string& key,
                        int32_t defaultValue) const;
    bool ReadBool(const std::string& section, const std::string& key, bool defaultValue) const;

private:
    IniDocument m_document;
};

// A group of writes (the close, a high-score save): nothing reaches the file before Commit,
// which puts them all in with one atomic replacement. A failed Commit throws EIniWriteError,
// whose message is "Kann nicht nach <path> schreiben", and leaves the file exactly as it was.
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
