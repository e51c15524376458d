#pragma once
#include "name_index.h"
#include "text_encoding.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pesavia {

class WriteChain;

// An INI file's text, kept line by line so that a write changes only the line it concerns. Section and key
// names are found without regard to case; the first occurrence of a name wins. A value is the text after
// the first "=", without surrounding blanks and without one pair of matching quotes (' or ").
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
    bool hasKey(std::string_view section, std::string_view key) const;
    // The values of `keys` (distinct names, as keys() gives them) in one section, `fallback` for those
    // absent: one section lookup for many keys, quickest when the section lists them in the same order.
    // The views live as long as this file (and the fallback).
    std::vector<std::string_view> readColumn(std::string_view section, const std::vector<std::string>& keys,
                                             std::string_view fallback) const;

  private:
    struct Section;

  public:
    // The same values one at a time, without a vector: quickest when asked for in the order of `keys`,
    // from the first, as a reader filling records one after the other does. `keys` must outlive it.
    class Column {
      public:
        std::string_view operator[](size_t i);
        // The values of keys[first], keys[first + 1], ... into `out`, in one call.
        void read(size_t first, std::span<std::string_view> out);

      private:
        friend class IniFile;
        Column(const IniFile& file, const Section* section, const std::vector<std::string>& keys,
               std::string_view fallback);
        // keys[i] in the file's encoding.
        std::string_view fileKey(size_t i);

        const IniFile* file_;
        const Section* section_;
        const std::vector<std::string>* keys_; // the caller's keys
        std::string scratch_;                  // a key converted for one lookup
        std::string_view fallback_;
        bool inOrder_ = true;
        size_t next_ = 0;   // the key line the in-order reading has reached
        size_t offset_ = 0; // where that key line's search starts in the section's text, while it is unparsed
    };
    Column column(std::string_view section, const std::vector<std::string>& keys,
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
    struct Section {
        std::string_view header; // the "[name]" line as found; empty for the lines before the first section
        std::string_view name;
        // The section's text as read, up to the next header. It is cut into lines only as far as a lookup
        // or a write needs: a reader taking a section's keys in order reads this text directly, and the
        // lines after the one a save changes are written back as they were read.
        std::string_view body;
        Encoding encoding = Encoding::Utf8;
        mutable size_t parsedTo = 0; // the part of the body cut into `lines`
        mutable std::vector<std::string_view> lines;
        // Key lines found in the part not yet cut, by a search of the text for their name: body[at, end),
        // a line with its break, now reads `line`. In text order, all at or after `parsedTo`; cutting the
        // body into lines takes them in place of what they cover.
        struct Found {
            size_t at, end;
            std::string_view line;
        };
        mutable std::vector<Found> found;
        mutable std::vector<std::uint32_t> keyLines; // every key line, duplicates included, in file order
        // Built at the first lookup that needs it: a register written by the program is read in order and
        // never needs it.
        mutable NameIndex index; // key name -> line of its first occurrence
        mutable bool indexed = false;
        mutable unsigned scans = 0; // lookups made line by line before the index was built
        bool complete() const { return parsedTo >= body.size(); }
        void parseLine() const;
        void parse() const;
        void ensureIndex() const;
        std::string_view* line(std::string_view key) const;
        std::string_view* search(std::string_view key) const;
        void addLine(std::string_view line) const;
    };
    void addSection(std::string_view header, std::string_view name, std::string_view body);
    // Names in the file's encoding.
    const Section* find(std::string_view section) const;
    std::string_view* findLine(std::string_view section, std::string_view key) const;
    std::string_view own(std::string text);
    // UTF-8 to the file's encoding, and back: as a copy, or as a view kept as long as this file.
    std::string toFile(std::string_view text) const;
    std::string fromFile(std::string_view text) const;
    std::string_view viewFromFile(std::string_view text) const;
    template <class Out> void put(Out& out) const;

    // Values decoded from Windows-1252 for the views a column answers, one after the other in large blocks
    // that never move: a register has one such value or more for every aircraft.
    struct DecodedValues {
        std::vector<std::unique_ptr<char[]>> blocks;
        size_t used = 0, room = 0; // in the last block
        std::string_view decode(std::string_view bytes);
    };

    Encoding encoding_;
    std::unique_ptr<const std::string> text_; // the text read, which unchanged lines view
    std::deque<std::string> written_;         // lines written since; a deque never moves them
    mutable DecodedValues decoded_;
    std::vector<Section> sections_; // sections_[0] holds the lines before any section
    NameIndex sectionIndex_;        // name -> first section of that name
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
