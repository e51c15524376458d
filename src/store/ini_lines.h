#pragma once
#include "byte_words.h"
#include "name_index.h"
#include "text_encoding.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

// What one line of an INI file is. Every way of reading a section (line by line, through its index, by a
// search of its text, or as a column read in order) decides with these, so that all read the same file:
//
// - A blank is a space or a control character, the line feed excepted, which ends a line (a CR before it
//   is part of the line break). Names and values are taken without the blanks around them: the same rule
//   as TrimBlanks, which the program applies to what an operator types, so that a registration trimmed
//   there equals the value read back.
// - A header is a line holding a name between square brackets, "[" coming first after blanks: "[name]".
//   What follows the "]" is ignored; a line without its "]" is not a header.
// - A key line is "name=value": the name before the first "=", trimmed, neither empty nor starting with ";".
// - A value is the text after that "=", trimmed, then without one pair of matching quotes (' or ") around
//   what is left.
//
// Inline: most are asked for at every line of a register.

namespace pesavia::ini {

enum : std::uint8_t { kBlank = 1, kQuote = 2 };
inline constexpr auto kByteClass = [] {
    std::array<std::uint8_t, 256> classes{};
    for (int c = 0; c <= ' '; ++c)
        classes[static_cast<size_t>(c)] = c == '\n' ? 0 : kBlank;
    classes['"'] = classes['\''] = kQuote;
    return classes;
}();

inline std::uint8_t byteClass(char c) {
    return kByteClass[static_cast<unsigned char>(c)];
}

inline bool isBlank(char c) {
    return byteClass(c) == kBlank;
}

inline std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// The section name of a header line; nothing for any other line.
inline std::optional<std::string_view> sectionName(std::string_view line) {
    if (!line.empty() && line.front() != '[' && !isBlank(line.front())) return std::nullopt;
    line = trim(line);
    if (line.empty() || line.front() != '[') return std::nullopt;
    const size_t close = line.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    return trim(line.substr(1, close - 1));
}

// The key name of a key line; nothing for comments, blank lines and lines without "=".
inline std::optional<std::string_view> keyName(std::string_view line) {
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    const std::string_view key = trim(line.substr(0, eq));
    if (key.empty() || key.front() == ';') return std::nullopt;
    return key;
}

// Whether a line is a key line. One that starts with a character of a name is exactly when it holds a "=".
inline bool isKeyLine(std::string_view line) {
    return !line.empty() && !isBlank(line.front()) && line.front() != ';' && line.front() != '='
               ? line.find('=') != std::string_view::npos
               : keyName(line).has_value();
}

// The value written from `from` to `to` on a key line.
inline std::string_view valueBetween(const char* from, const char* to) {
    to -= to > from && to[-1] == '\r'; // the usual end of a line, taken without a branch
    // A value that neither starts nor ends with a blank or a quote, the usual one, is as written.
    if (to > from && (byteClass(*from) | byteClass(to[-1])) == 0)
        return {from, static_cast<size_t>(to - from)};
    std::string_view v = trim({from, static_cast<size_t>(to - from)});
    if (v.size() >= 2 && byteClass(v.front()) == kQuote && v.back() == v.front()) {
        v.remove_prefix(1);
        v.remove_suffix(1);
    }
    return v;
}

// The value of a key line whose "=" is at `eq`.
inline std::string_view valueAfter(std::string_view line, size_t eq) {
    return valueBetween(line.data() + eq + 1, line.data() + line.size());
}

inline std::string_view valueOf(std::string_view line) {
    return valueAfter(line, line.find('='));
}

// Whether `line` is a key line whose name is `key`, both in `encoding`; `key` is a name as keyName() gives
// it. Most lines are told apart by the character after the name's length, without finding the "=".
inline bool hasKeyName(std::string_view line, std::string_view key, Encoding encoding) {
    const size_t k = key.size();
    if (!line.empty() && !isBlank(line.front())) {
        if (line.size() > k && line[k] == '=')
            return line.substr(0, k) == key || FoldedEqual(line.substr(0, k), key, encoding);
        if (line.size() <= k || !isBlank(line[k])) return false;
    }
    const auto name = keyName(line);
    return name && FoldedEqual(*name, key, encoding);
}

// Whether the `n` bytes at `a` and `b` are equal. A short name, as most keys are, is compared in two
// overlapping four-byte pieces or three bytes, without a loop whose length changes from key to key.
inline bool sameBytes(const char* a, const char* b, size_t n) {
    const auto piece = [](const char* at) {
        std::uint32_t word;
        std::memcpy(&word, at, 4);
        return word;
    };
    if (n >= 4 && n <= 8) return ((piece(a) ^ piece(b)) | (piece(a + n - 4) ^ piece(b + n - 4))) == 0;
    if (n < 4) return n == 0 || ((a[0] ^ b[0]) | (a[n / 2] ^ b[n / 2]) | (a[n - 1] ^ b[n - 1])) == 0;
    return std::memcmp(a, b, n) == 0;
}

// Whether `line` is the usual line of key `key`, "name=value", with the name exactly as given and its "="
// right after: such a line is a key line of that name. `line` may run on past its end: only the name and
// the byte after it are looked at.
inline bool isUsualLine(std::string_view line, std::string_view key) {
    const size_t k = key.size();
    return line.size() > k && line[k] == '=' && !isBlank(line.front()) &&
           sameBytes(line.data(), key.data(), k);
}

// Whether the key lines named `key` are exactly the lines holding `key` after nothing but blanks and
// followed by blanks and "=": so for a name without letters (which have no case to fold), blanks, "=" or
// control characters, such as the register's numbered keys. Such a name can be looked for in the text.
inline bool searchable(std::string_view key) {
    if (key.empty() || key.front() == ';') return false;
    return std::all_of(key.begin(), key.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u > ' ' && u < 0x7F && c != '=' && !((u | 0x20) >= 'a' && (u | 0x20) <= 'z');
    });
}

// The position of the first line feed at or after `pos`, or the text's size, and whether the bytes before it
// are all ASCII.
struct LineEnd {
    size_t at;
    bool ascii;
};
inline LineEnd lineEnd(std::string_view text, size_t pos) {
    std::uint32_t high = 0;
    for (; pos + 16 <= text.size(); pos += 16) {
        const SixteenMarks marks = MarkSixteen(text.data() + pos, '\n');
        if (marks.equal) {
            high |= marks.high & ((marks.equal & (0 - marks.equal)) - 1); // the bytes before the line feed
            return {pos + static_cast<size_t>(__builtin_ctz(marks.equal)), high == 0};
        }
        high |= marks.high;
    }
    for (; pos < text.size() && text[pos] != '\n'; ++pos)
        high |= static_cast<std::uint8_t>(text[pos]) >> 7;
    return {pos, high == 0};
}

// The line starting at `pos` in `text`, without its line break, and `pos` moved past it (beyond the text's
// size after a last line without a line break).
inline std::string_view nextLine(std::string_view text, size_t& pos) {
    const size_t end = lineEnd(text, pos).at;
    std::string_view line = text.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    pos = end + 1;
    return line;
}

// Where the line holding `at` starts when only blanks come before `at` on it, else npos.
inline size_t lineStartBefore(std::string_view text, size_t at) {
    while (at > 0 && isBlank(text[at - 1]))
        --at;
    return at == 0 || text[at - 1] == '\n' ? at : std::string_view::npos;
}

// Whether every line of `text` ends with CRLF, the last one included: such text is written back as it is.
inline bool endsEveryLineWithCrLf(std::string_view text) {
    if (text.empty() || text.back() != '\n') return false;
    std::uint64_t crBefore = 0; // 0x80 when the byte before the word is a CR
    size_t pos = 0;
    for (; pos + 8 <= text.size(); pos += 8) {
        const std::uint64_t word = LoadWord(text.data() + pos);
        const std::uint64_t lf = BytesEqualTo(word, '\n'), cr = BytesEqualTo(word, '\r');
        if (lf & ~((cr << 8) | crBefore)) return false;
        crBefore = cr >> 56;
    }
    for (; pos < text.size(); ++pos)
        if (text[pos] == '\n' && (pos == 0 || text[pos - 1] != '\r')) return false;
    return true;
}

} // namespace pesavia::ini
