/*
 * Answers INI questions the slow way, from a list of lines kept in the file's own encoding: every
 * lookup scans from the top, decoding names to characters and lowering them before comparing.
 * Callers pass UTF-8. value, keys and writeString convert section and key names to the file's
 * encoding with toFile so they compare with lines_ as stored, and answers go back through
 * fromFile. section finds a header and the line that ends it, keyLine searches between those two,
 * and writeString edits lines_ in place, so later questions see the write.
 */
#include "ini_reference.h"

namespace pesavia::test {

namespace {

bool blank(char c) {
    // Compared unsigned, so bytes from 0x80 up, such as UTF-8 or Windows-1252 letters, are never
    // blanks, while tab, CR and every other control character are.
    return static_cast<unsigned char>(c) <= ' ';
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

// A header's name runs only to its first "]"; anything after it on the line is ignored, so "[a] x"
// is named "a".
std::optional<std::string_view> headerName(std::string_view line) {
    const std::string_view t = trimmed(line);
    if (t.empty() || t.front() != '[') return std::nullopt;
    const size_t close = t.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    return trimmed(t.substr(1, close - 1));
}

std::optional<std::string_view> keyNameOf(std::string_view line) {
    // The header test comes first, so a header holding "=" such as "[a=b]" is never a key line.
    if (headerName(line)) return std::nullopt;
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    const std::string_view name = trimmed(line.substr(0, eq));
    // A leading ";" marks a comment line, so ";x=1" has no key, while " x;=1" is the key "x;".
    if (name.empty() || name.front() == ';') return std::nullopt;
    return name;
}

std::string_view valueOf(std::string_view line) {
    // Precondition: the line holds an "=", and only key lines are passed here. Quotes are removed
    // only when both ends match: 'a' gives a, a mismatched pair stays as it is, and a lone quote
    // stays because its size is 1.
    std::string_view v = trimmed(line.substr(line.find('=') + 1));
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    return v;
}

// The character at the start of UTF-8 bytes and its length; a byte that starts no well-formed character
// stands for itself, beyond Unicode, so that it equals only itself.
std::pair<char32_t, size_t> firstCharacter(std::string_view utf8) {
    // Precondition: utf8 is not empty. Continuation bytes 0x80 to 0xBF and bytes from 0xF8 up
    // leave length at 0 and fall to the last return.
    const auto b = static_cast<unsigned char>(utf8[0]);
    size_t length = 0;
    char32_t c = 0, least = 0;
    if (b < 0x80) {
        length = 1, c = b;
    } else if (b >= 0xC0 && b < 0xE0) {
        length = 2, c = b & 0x1F, least = 0x80;
    } else if (b >= 0xE0 && b < 0xF0) {
        length = 3, c = b & 0x0F, least = 0x800;
    } else if (b >= 0xF0 && b < 0xF8) {
        length = 4, c = b & 0x07, least = 0x10000;
    }
    bool whole = length > 0 && length <= utf8.size();
    for (size_t k = 1; whole && k < length; ++k) {
        const auto next = static_cast<unsigned char>(utf8[k]);
        whole = (next & 0xC0) == 0x80;
        c = c << 6 | (next & 0x3F);
    }
    // Overlong forms (c below least), values past U+10FFFF and surrogates are refused. C3 A9 gives
    // U+00E9 with length 2. C0 80 decodes to 0, below 0x80, so it becomes 0x110000 + 0xC0 with
    // length 1, and the next byte is then read on its own.
    if (whole && c >= least && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF)) return {c, length};
    return {0x110000 + b, 1};
}

std::u32string characters(std::string_view utf8) {
    std::u32string out;
    while (!utf8.empty()) {
        const auto [c, length] = firstCharacter(utf8);
        out += c;
        utf8.remove_prefix(length);
    }
    return out;
}

// The small letter of each capital of Windows-1252.
char32_t smallLetter(char32_t c) {
    // Latin-1 capitals from U+00C0 to U+00DE sit 32 below their small letters, except the
    // multiplication sign U+00D7. The four capitals that Windows-1252 places elsewhere are listed
    // one by one.
    if ((c >= 'A' && c <= 'Z') || (c >= U'À' && c <= U'Þ' && c != U'×')) return c + 32;
    switch (c) {
    case U'Š':
        return U'š';
    case U'Œ':
        return U'œ';
    case U'Ž':
        return U'ž';
    case U'Ÿ':
        return U'ÿ';
    default:
        return c;
    }
}

char32_t capitalLetter(char32_t c) {
    // Inverts smallLetter by search. Every capital it maps lies below U+0180 (Ÿ is U+0178), so é
    // U+00E9 finds É U+00C9, and a character with no capital comes back unchanged.
    for (char32_t capital = 0; capital < 0x180; ++capital)
        if (capital != c && smallLetter(capital) == c) return capital;
    return c;
}

// The UTF-8 form of a letter of Windows-1252.
std::string utf8Of(char32_t letter) {
    // Two bytes hold only letters below U+0800, which covers every letter smallLetter and
    // capitalLetter yield: U+00E9 gives C3 A9.
    if (letter < 0x80) return std::string(1, static_cast<char>(letter));
    return {static_cast<char>(0xC0 | letter >> 6), static_cast<char>(0x80 | (letter & 0x3F))};
}

std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    // Empty text gives no lines. A final LF starts no empty last line, because the loop stops once
    // start reaches the end: "a\r\nb\n" gives "a" and "b", while "a\n\n" gives "a" and one empty
    // line.
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string line(text.substr(start, end - start));
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

} // namespace

ReferenceIni::ReferenceIni(std::string_view text, Encoding encoding)
    : encoding_(encoding), lines_(splitLines(text)) {}

ReferenceIni ReferenceIni::FromFile(std::string_view bytes) {
    // A UTF-8 mark followed by invalid UTF-8 falls back to Windows-1252; the mark is dropped
    // either way.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        const std::string_view rest = bytes.substr(3);
        return ReferenceIni(rest, IsValidUtf8(rest) ? Encoding::Utf8 : Encoding::Cp1252);
    }
    const bool little = bytes.substr(0, 2) == "\xFF\xFE";
    if (little || bytes.substr(0, 2) == "\xFE\xFF") {
        std::u16string units;
        // An odd last byte has no partner to form a unit and is dropped.
        for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
            const auto first = static_cast<unsigned char>(bytes[i]);
            const auto second = static_cast<unsigned char>(bytes[i + 1]);
            units += static_cast<char16_t>(little ? second << 8 | first : first << 8 | second);
        }
        return ReferenceIni(Utf16ToUtf8(units), Encoding::Utf8);
    }
    return ReferenceIni(bytes, Encoding::Cp1252);
}

std::string ReferenceIni::toFile(std::string_view utf8) const {
    return encoding_ == Encoding::Cp1252 ? Utf8ToCp1252(utf8) : std::string(utf8);
}

std::string ReferenceIni::fromFile(std::string_view bytes) const {
    return encoding_ == Encoding::Cp1252 ? Cp1252ToUtf8(bytes) : std::string(bytes);
}

bool ReferenceIni::sameName(std::string_view a, std::string_view b) const {
    // Both names are decoded before lowering, so in Windows-1252 a letter byte matches its
    // capital's byte, and malformed UTF-8 bytes match only the same bytes.
    std::u32string x = characters(fromFile(a)), y = characters(fromFile(b));
    for (char32_t& c : x)
        c = smallLetter(c);
    for (char32_t& c : y)
        c = smallLetter(c);
    return x == y;
}

std::optional<std::pair<size_t, size_t>> ReferenceIni::section(std::string_view name) const {
    for (size_t h = 0; h < lines_.size(); ++h) {
        const auto found = headerName(lines_[h]);
        if (!found || !sameName(*found, name)) continue;
        // The section ends at the next header of any name or at the end of the file; later
        // sections with the same name are never looked at.
        size_t end = h + 1;
        while (end < lines_.size() && !headerName(lines_[end]))
            ++end;
        return std::pair{h, end};
    }
    return std::nullopt;
}

std::optional<size_t> ReferenceIni::keyLine(size_t from, size_t to, std::string_view key) const {
    // The search starts after the header at from, so the header line is never taken as a key.
    for (size_t l = from + 1; l < to; ++l)
        if (const auto name = keyNameOf(lines_[l]); name && sameName(*name, key)) return l;
    return std::nullopt;
}

std::optional<std::string> ReferenceIni::value(std::string_view section, std::string_view key) const {
    const auto s = this->section(toFile(section));
    if (!s) return std::nullopt;
    const auto l = keyLine(s->first, s->second, toFile(key));
    if (!l) return std::nullopt;
    return fromFile(valueOf(lines_[*l]));
}

std::vector<std::string> ReferenceIni::keys(std::string_view section) const {
    std::vector<std::string> names; // in the file's encoding
    if (const auto s = this->section(toFile(section))) {
        for (size_t l = s->first + 1; l < s->second; ++l) {
            const auto name = keyNameOf(lines_[l]);
            if (!name) continue;
            bool seen = false;
            // Repeats of a name in any case keep only the first spelling and position, at a cost
            // quadratic in the number of key lines.
            for (const std::string& before : names)
                seen = seen || sameName(before, *name);
            if (!seen) names.emplace_back(*name);
        }
    }
    std::vector<std::string> out;
    for (const std::string& name : names)
        out.push_back(fromFile(name));
    return out;
}

ReferenceIni::KeyOfValue ReferenceIni::keyOfValue(std::string_view section, std::string_view value) const {
    const std::vector<std::string> names = keys(section);
    // value() reads only the first key line of each name, so a later duplicate holding the sought
    // value is never matched. No match gives position names.size(), one past the last key.
    for (size_t i = 0; i < names.size(); ++i)
        if (this->value(section, names[i]) == value) return {names[i], i};
    return {std::nullopt, names.size()};
}

std::vector<std::string> ReferenceIni::sectionNames() const {
    std::vector<std::string> out;
    for (const std::string& line : lines_)
        if (const auto name = headerName(line)) out.push_back(fromFile(*name));
    return out;
}

std::vector<std::string> ReferenceIni::keyLineNames() const {
    std::vector<std::string> out;
    for (const std::string& line : lines_)
        if (const auto name = keyNameOf(line)) out.push_back(fromFile(*name));
    return out;
}

void ReferenceIni::writeString(std::string_view section, std::string_view key, std::string_view value) {
    std::string oneLine(value);
    for (char& c : oneLine)
        if (c == '\r' || c == '\n') c = ' ';
    const std::string s = toFile(section), k = toFile(key), v = toFile(oneLine);
    const auto found = this->section(s);
    if (!found) {
        // A missing section is appended with its key at the very end, after any trailing blank
        // lines.
        lines_.push_back("[" + s + "]");
        lines_.push_back(k + "=" + v);
        return;
    }
    if (const auto l = keyLine(found->first, found->second, k)) {
        // The name keeps its spelling but loses the blanks around it, and the old value's blanks
        // and quotes go with it.
        lines_[*l] = std::string(*keyNameOf(lines_[*l])) + "=" + v;
        return;
    }
    size_t at = found->second;
    // Backs up over trailing blank lines, but never above the line after the header: with [h] at
    // 0, "a=1" at 1, a blank at 2 and the next header at 3, at goes from 3 to 2, so the key lands
    // between "a=1" and the blank.
    while (at > found->first + 1 && trimmed(lines_[at - 1]).empty())
        --at;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), k + "=" + v);
}

std::string ReferenceIni::bytes() const {
    std::string out;
    // Every line, the last one included, ends with CRLF, whatever breaks the text was read with.
    for (const std::string& line : lines_)
        out += line + "\r\n";
    return out;
}

std::string ReferenceIni::text() const {
    return fromFile(bytes());
}

std::string OtherCase(std::string_view utf8) {
    std::string out;
    while (!utf8.empty()) {
        const auto [c, length] = firstCharacter(utf8);
        // Characters with neither case, and bytes standing for themselves at 0x110000 and up, give
        // other == c and are copied byte for byte.
        const char32_t other = smallLetter(c) != c ? smallLetter(c) : capitalLetter(c);
        out += other != c ? utf8Of(other) : std::string(utf8.substr(0, length));
        utf8.remove_prefix(length);
    }
    return out;
}

} // namespace pesavia::test
