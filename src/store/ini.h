#pragma once
#include "ini_column.h"
#include "ini_section.h"
#include "name_index.h"
#include "text_encoding.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pesavia {

class WriteChain;

// An INI file's text, kept line by line so that a write changes only the line it concerns. What a line is
// (headers, key lines, blanks, values) is told in ini_lines.h. Section and key names are found without regard
// to case; the first occurrence of a name wins.
// The text is kept in the encoding it was read in, so that the lines a write leaves alone go back to the
// file as they came; names and values are given and answered in UTF-8 whatever that encoding. In a
// Windows-1252 file they are matched and written as that code page stores them ("?" for a character it
// lacks).
class IniFile {
  public:
    IniFile() : IniFile(std::string()) {}
    // `text` is in `encoding`; lines end with LF or CRLF.
    explicit IniFile(std::string text, Encoding encoding = Encoding::Utf8);
    // Lines are views into the text held here, so a copy would point into the original.
    IniFile(const IniFile&) = delete;
    IniFile& operator=(const IniFile&) = delete;
    IniFile(IniFile&&) = default;
    IniFile& operator=(IniFile&&) = default;

    // The file's text in UTF-8, every line ending with CRLF.
    std::string text() const;
    // The same text in the encoding it was read in, as pieces to write: the runs of lines left as they
    // were read are referred to where they lie, so the chain must not outlive this file.
    void writeTo(WriteChain& out) const;

    // Nothing when the section or the key is absent; a key present with an empty value gives "".
    std::optional<std::string> value(std::string_view section, std::string_view key) const;
    std::string readString(std::string_view section, std::string_view key, std::string_view fallback) const;
    // Every key name of the section, in file order, each once.
    std::vector<std::string> keys(std::string_view section) const;
    // The values of `keys` (distinct names, as keys() gives them) in one section, `fallback` for those
    // absent: one section lookup for many keys, quickest when the section lists them in the same order.
    // The column and the views it gives live as long as this file; `keys` must outlive the column.
    IniColumn column(std::string_view section, const std::vector<std::string>& keys,
                     std::string_view fallback) const;

    // The first key of `section`, in the order of keys(), whose value is `value`, and its position there;
    // when there is none, no key and the number of keys. The lines after it are not looked at.
    struct KeyOfValue {
        std::optional<std::string> key;
        size_t position = 0;
    };
    KeyOfValue keyOfValue(std::string_view section, std::string_view value) const;

    // Replaces the value of an existing key in its place; a new key goes at the end of its section, a new
    // section at the end of the file. A line break in the value would start another line, so it is written
    // as a blank.
    void writeString(std::string_view section, std::string_view key, std::string_view value);

    // Calls `f` with the name of every key line of every section, duplicates included.
    void forEachKey(const std::function<void(std::string_view)>& f) const;

  private:
    void addSection(std::string_view header, std::string_view name, std::string_view body);
    // A section by its name in the file's encoding.
    const IniSection* find(std::string_view section) const;
    std::string_view own(std::string text);
    // UTF-8 to the file's encoding, and back.
    std::string toFile(std::string_view text) const;
    std::string fromFile(std::string_view text) const;
    template <class Out> void put(Out& out) const;

    Encoding encoding_;
    std::unique_ptr<const std::string> text_; // the text read, which unchanged lines view
    std::deque<std::string> written_;         // lines written since; a deque never moves them
    mutable DecodedValues decoded_;           // values a column answered, decoded from Windows-1252
    std::vector<IniSection> sections_;        // sections_[0] holds the lines before any section
    NameIndex sectionIndex_;                  // name -> first section of that name
};

// The file at `path` read from Windows-1252, or from UTF-8 or UTF-16 when it begins with their byte-order
// mark; an empty file when it is missing or unreadable.
IniFile ReadIniFile(const std::string& path);
// The same, but a file that exists and cannot be read, or that has gone since this process read it, throws
// Error("Impossible de lire <path> : <reason>"): only a file not made yet reads as empty.
IniFile ReadExistingIniFile(const std::string& path);

// Reads the file, lets `change` edit it and, unless `change` answers false, writes it back once,
// atomically, all under the folder's lock, so that two copies of the program never lose each other's writes.
// A missing file is created (its folder must exist), but one that this process read or wrote before and
// that has gone is not. Throws Error("Impossible d'écrire dans <path> : <reason>") when the lock cannot be
// had, the file cannot be read or the write fails, and also, before anything is written, when the file was
// saved in Unicode with characters Windows-1252 cannot hold; the file on disk is then the previous one,
// whole.
void UpdateIniFile(const std::string& path, const std::function<bool(IniFile&)>& change);

} // namespace pesavia
