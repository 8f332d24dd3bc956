// The bytes of one INI file, parsed once: reads and edits that keep every other byte.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

// The most characters a value reads.
constexpr size_t IniValueLimit = 255;

// Names match case-insensitively (ASCII), blanks around names and values are trimmed, one
// pair of matching quotes around a value is dropped, lines starting with ';' are comments,
// only the first section of a name counts and in it the first key of a name, and a value
// reads at most IniValueLimit characters. Lines end with "\r\n", "\n" or a lone "\r". A UTF-8 byte
// order mark before the first line and ^Z (0x1A) bytes that end the file, as old editors
// leave them, are no part of any line; both stay where they are when the file is rewritten.
class IniDocument {
public:
    IniDocument() = default;
    explicit IniDocument(std::string bytes);

    // Empty when the section or the key is missing.
    std::optional<std::string> value(const std::string& section, const std::string& key) const;

    // Replaces the value in place, or adds the key after the last key of its section, or the
    // section at the end of the file. Line breaks and NUL bytes in the names or the value
    // become blanks, so a value can never add lines of its own; one that ends in ^Z is put in
    // quotes, so that it can't end the file. New lines end the way the file's first line ends.
    void setValue(const std::string& section, const std::string& key, const std::string& value);

    // The file with every change made to it.
    std::string bytes() const;

private:
    // A key of the indexed section: a line of the file, or one added to it here.
    struct Key {
        size_t lineBegin = 0;
        size_t nameBegin = 0, nameEnd = 0; // a line's key name, trimmed
        size_t valueBegin = 0, textEnd = 0; // after its '=' to its line ending
        bool added = false;
        std::string name;                   // the name of an added key
        std::optional<std::string> written; // the value set here
    };
    struct Section {
        bool inFile = false;
        bool added = false;      // not in the file, added here
        std::string header;      // the name of a section added here
        size_t insertAt = 0;     // where added keys go: after the last key line
        bool needsEol = false;   // that line is the last one and has no line ending
        std::vector<Key> keys;   // the first key of each name, in file order, then added ones
        std::unordered_map<std::string, size_t> index; // folded name -> keys
    };

    Section& section(const std::string& foldedName) const;
    std::string lineEnding() const;

    std::string m_bytes;
    size_t m_begin = 0; // after a byte order mark
    size_t m_end = 0;   // before the ^Z bytes that end the file
    // Indexed on first use: most files are read for one section only.
    mutable std::unordered_map<std::string, Section> m_sections;
    std::vector<std::string> m_addedSections; // folded names, in the order they were added
};
