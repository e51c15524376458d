#pragma once
#include "name_index.h"
#include "text_encoding.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace pesavia {

// One section of an INI file: its header and its body, the text up to the next header, cut into lines only
// as far as the lookups and writes made so far need. A register holds hundreds of thousands of lines per
// section; loading it reads the body in order (IniColumn), and a save changes one key per section, so most
// of a body is never cut up.
//
// The section's text is always, in order:
//   1. lines_, the body's first `cut_` bytes as lines, with the writes made to them;
//   2. the rest of the body, in which the range [at, end) of each entry of found_ reads found_.line.
// Cutting more of the body, or finding a line in it, never changes that text. What holds throughout:
//   - keyLines_ are the positions in lines_ of every key line, duplicates included, in file order;
//   - found_ is sorted by `at`; its ranges are whole lines of the body (line break included), none before
//     `cut_`; cutting the body takes each in place of the line it covers;
//   - index_ exists only once the whole body is cut (lookups_ past kScansBeforeIndex) and then maps every
//     key name to the position in lines_ of its first key line. Writes keep it so: a new key line goes
//     before the blank lines that end the section, so only blank lines, which it never names, move.
//
// A lookup finds the first key line of a name in one of three ways: through the index once it exists;
// otherwise among the lines cut so far and then, for a name without letters (nothing to fold, so its bytes
// are its only spelling), by a search of the uncut text; otherwise by cutting lines up to it. Each road
// answers the same line: tests/store/ini_reference_test.cpp and fuzz/ini_reference_fuzz.cpp compare the
// engine with a plain reader of the same rules.
//
// Lookups are const to the file that owns the section, yet cut and index it: the `mutable` members are that
// cache. Names and lines are in the file's encoding.
class IniSection {
  public:
    IniSection(std::string_view header, std::string_view name, std::string_view body, Encoding encoding);

    // The "[name]" line as found; empty for the lines before the first section.
    std::string_view header() const { return header_; }
    std::string_view name() const { return name_; }
    // The body as read, whatever has been written since.
    std::string_view body() const { return body_; }
    // Whether the section's text is still exactly its body: nothing cut, found or written.
    bool untouched() const { return cut_ == 0 && found_.empty(); }

    // The first key line named `key` (a name as keyName() gives it), or nothing.
    std::optional<std::string_view> find(std::string_view key) const;
    // The j-th key line, duplicates included, cutting only as far as it; nothing past the last one.
    std::optional<std::string_view> keyLine(size_t j) const;

    // Replaces the first key line named `key` by what `rewrite(that line)` answers: a key line of the same
    // name, which the caller keeps alive. False, and nothing changed, when there is none.
    template <class Rewrite> bool replace(std::string_view key, Rewrite rewrite) {
        std::string_view* old = lookUp(key);
        if (!old) return false;
        *old = rewrite(*old);
        return true;
    }
    // Adds the key line `line` for a name not in the section, after its last line other than a blank one.
    void append(std::string_view key, std::string_view line);

    // Calls `putLine` with each line cut or found and `putText` with each run of whole lines of the body
    // still uncut, in the order of the section's text.
    template <class PutLine, class PutText> void write(PutLine putLine, PutText putText) const {
        for (const std::string_view l : lines_)
            putLine(l);
        size_t from = cut_;
        for (const Found& f : found_) {
            putText(body_.substr(from, f.at - from));
            putLine(f.line);
            from = f.end;
        }
        putText(body_.substr(std::min(from, body_.size())));
    }
    // The bytes write() gives at most, line breaks counted as two.
    size_t sizeToWrite() const;

  private:
    struct Found {
        size_t at, end;
        std::string_view line;
    };
    bool complete() const { return cut_ >= body_.size(); }
    bool indexed() const { return lookups_ > kScansBeforeIndex; }
    void cutLine() const;
    void cutAll() const;
    void buildIndex() const;
    std::string_view* lookUp(std::string_view key) const;
    std::string_view* scan(std::string_view key) const;
    std::string_view* search(std::string_view key) const;

    // A section is looked up without its index for its first few lookups, which is quicker than building the
    // index when the program writes one key of a section (the register's field sections at each save).
    static constexpr unsigned kScansBeforeIndex = 4;

    std::string_view header_, name_, body_;
    Encoding encoding_;
    mutable size_t cut_ = 0;
    mutable std::vector<std::string_view> lines_;
    mutable std::vector<std::uint32_t> keyLines_;
    mutable std::vector<Found> found_;
    mutable NameIndex index_;
    mutable unsigned lookups_ = 0;
};

} // namespace pesavia
