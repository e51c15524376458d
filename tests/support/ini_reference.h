#pragma once
#include "store/text_encoding.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pesavia::test {

// The INI rules written once more, the plainest way: the file is a list of lines, and every question reads
// them again from the top, character by character. Slow, and meant to be: the engine (store/ini.h) is
// compared with it on any text, so that its shortcuts never read a file otherwise.
//
// - Lines end at LF; one CR before it belongs to the line break. Text after the last LF is a last line.
// - A blank is any character up to the space. Names and values are read without the blanks around them.
// - A header is a line whose first character other than a blank is "[" and which holds a "]" after it; its
//   name is what lies between them, trimmed.
// - A key line is any other line with an "=" whose name, before the first "=", trimmed, is not empty and
//   does not start with ";". Its value: after that "=", trimmed, less one pair of matching quotes.
// - Names are compared by their characters, each taken to its small letter where Windows-1252 has both.
// - The first section of a name counts, and in it the first key line of a name.
// - Writing replaces the first key line of the name in its place, keeping the name as it is spelled there;
//   a new key goes after the section's last line that is not blank, a new section at the end of the file.
//   Line breaks in a value are written as blanks.
class ReferenceIni {
  public:
    ReferenceIni(std::string_view text, Encoding encoding);
    // The bytes of a file, read as the program reads a file: a UTF-8 byte-order mark makes it UTF-8 when
    // every byte after it is, a UTF-16 one (either order) makes it UTF-16; anything else is Windows-1252.
    static ReferenceIni FromFile(std::string_view bytes);

    Encoding encoding() const { return encoding_; }
    // The questions and answers of IniFile, in UTF-8.
    std::optional<std::string> value(std::string_view section, std::string_view key) const;
    std::vector<std::string> keys(std::string_view section) const;
    struct KeyOfValue {
        std::optional<std::string> key;
        size_t position = 0;
    };
    KeyOfValue keyOfValue(std::string_view section, std::string_view value) const;
    // The names of every section, duplicates included, and of every key line of any section.
    std::vector<std::string> sectionNames() const;
    std::vector<std::string> keyLineNames() const;

    void writeString(std::string_view section, std::string_view key, std::string_view value);
    // In UTF-8, every line ending with CRLF; bytes() in the file's encoding.
    std::string text() const;
    std::string bytes() const;

  private:
    std::string toFile(std::string_view utf8) const;
    std::string fromFile(std::string_view bytes) const;
    bool sameName(std::string_view a, std::string_view b) const;
    // The line numbers of the first section named `name` (in the file's encoding): its header and the
    // line after its last one. Nothing when there is none.
    std::optional<std::pair<size_t, size_t>> section(std::string_view name) const;
    // The line number of the first key line named `key` between `from` and `to`.
    std::optional<size_t> keyLine(size_t from, size_t to, std::string_view key) const;

    Encoding encoding_;
    std::vector<std::string> lines_; // in the file's encoding, without their line breaks
};

// A UTF-8 text with every letter that has both cases in Windows-1252 put in its other case; bytes that form
// no character stay.
std::string OtherCase(std::string_view utf8);

} // namespace pesavia::test
