#include "ini.h"

#include "atomic_file.h"
#include "byte_words.h"
#include "text_encoding.h"

#include "controls/error.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace pesavia {

namespace {

// Bytes by what they are at the ends of a value: blanks, which every value read is trimmed of, and quotes,
// which may enclose what is left.
enum : std::uint8_t { kBlank = 1, kQuote = 2 };
constexpr auto kByteClass = [] {
    std::array<std::uint8_t, 256> classes{};
    for (const char c : {' ', '\t', '\r', '\v', '\f'})
        classes[static_cast<unsigned char>(c)] = kBlank;
    for (const char c : {'"', '\''})
        classes[static_cast<unsigned char>(c)] = kQuote;
    return classes;
}();

std::uint8_t byteClass(char c) {
    return kByteClass[static_cast<unsigned char>(c)];
}

bool isBlank(char c) {
    return byteClass(c) == kBlank;
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// The section name of a "[name]" line.
std::optional<std::string_view> sectionName(std::string_view line) {
    if (!line.empty() && line.front() != '[' && !isBlank(line.front())) return std::nullopt;
    line = trim(line);
    if (line.empty() || line.front() != '[') return std::nullopt;
    line.remove_prefix(1);
    const size_t close = line.find(']');
    return trim(close == std::string_view::npos ? line : line.substr(0, close));
}

// The key name of a "key=value" line; nothing for comments, blank lines and lines without "=".
std::optional<std::string_view> keyName(std::string_view line) {
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    const std::string_view key = trim(line.substr(0, eq));
    if (key.empty() || key.front() == ';') return std::nullopt;
    return key;
}

// The value written from `from` to `to` on a key line: without the blanks around it, nor the quotes around
// what is left. This and the helpers below marked inline are asked for at every line of a register.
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
std::string_view valueAfter(std::string_view line, size_t eq) {
    return valueBetween(line.data() + eq + 1, line.data() + line.size());
}

std::string_view valueOf(std::string_view line) {
    return valueAfter(line, line.find('='));
}

// What NameIndex needs to compare a candidate's name.
template <class Sections> auto sectionNameOf(const Sections& sections) {
    return [&sections](std::uint32_t i) -> std::string_view { return sections[i].name; };
}
auto keyNameOf(const std::vector<std::string_view>& lines) {
    return [&lines](std::uint32_t i) { return *keyName(lines[i]); };
}

std::string singleLine(std::string_view value) {
    std::string out(value);
    for (char& c : out)
        if (c == '\r' || c == '\n') c = ' ';
    return out;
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

// Whether every line of `text` ends with CRLF, the last one included: such text is written back as it is.
bool endsEveryLineWithCrLf(std::string_view text) {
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

// The line starting at `pos` in `text`, without its line break, and `pos` moved past it.
std::string_view nextLine(std::string_view text, size_t& pos) {
    const size_t end = lineEnd(text, pos).at;
    std::string_view line = text.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    pos = end + 1;
    return line;
}

// Where the line holding `at` starts when only blanks come before `at` on it, else npos.
size_t lineStartBefore(std::string_view text, size_t at) {
    while (at > 0 && isBlank(text[at - 1]))
        --at;
    return at == 0 || text[at - 1] == '\n' ? at : std::string_view::npos;
}

// Whether a line is a key line. One that starts with a character of a name is exactly when it holds a "=".
bool isKeyLine(std::string_view line) {
    return !line.empty() && !isBlank(line.front()) && line.front() != ';' && line.front() != '='
               ? line.find('=') != std::string_view::npos
               : keyName(line).has_value();
}

} // namespace

IniFile::IniFile(std::string owned, Encoding encoding)
    : encoding_(encoding), text_(std::make_unique<const std::string>(std::move(owned))),
      sectionIndex_(encoding) {
    // Only the section headers are looked for here: a header is a line whose first character other than a
    // blank is "[", so the search goes from one "[" to the next and the lines between are left whole.
    const std::string_view text = *text_;
    size_t bodyStart = 0, pos = 0;
    std::string_view header, name;
    for (size_t open; (open = text.find('[', pos)) != std::string_view::npos;) {
        const size_t start = lineStartBefore(text, open);
        if (start == std::string_view::npos) {
            pos = open + 1;
            continue;
        }
        addSection(header, name, text.substr(bodyStart, start - bodyStart));
        pos = start;
        header = nextLine(text, pos);
        name = *sectionName(header);
        bodyStart = std::min(pos, text.size());
    }
    addSection(header, name, text.substr(bodyStart));
}

void IniFile::addSection(std::string_view header, std::string_view name, std::string_view body) {
    Section& s = sections_.emplace_back(Section{header, name, body, encoding_});
    s.index = NameIndex(encoding_);
    if (sections_.size() > 1)
        sectionIndex_.insert(name, static_cast<std::uint32_t>(sections_.size() - 1),
                             sectionNameOf(sections_));
}

std::string_view IniFile::own(std::string text) {
    return written_.emplace_back(std::move(text));
}

std::string_view IniFile::DecodedValues::decode(std::string_view bytes) {
    constexpr size_t kBlock = 65536;
    const size_t most = bytes.size() * 3;
    if (room - used < most) {
        room = std::max(most, kBlock);
        used = 0;
        blocks.push_back(std::make_unique_for_overwrite<char[]>(room));
    }
    char* const start = blocks.back().get() + used;
    const char* const end = Cp1252ToUtf8(bytes, start);
    used += static_cast<size_t>(end - start);
    return {start, end};
}

std::string IniFile::toFile(std::string_view text) const {
    return encoding_ == Encoding::Cp1252 ? Utf8ToCp1252(text) : std::string(text);
}

std::string IniFile::fromFile(std::string_view text) const {
    return encoding_ == Encoding::Cp1252 ? Cp1252ToUtf8(text) : std::string(text);
}

std::string_view IniFile::viewFromFile(std::string_view text) const {
    if (encoding_ == Encoding::Utf8 || IsAscii(text)) return text;
    return decoded_.decode(text);
}

void IniFile::Section::addLine(std::string_view line) const {
    lines.push_back(line);
    if (isKeyLine(line)) keyLines.push_back(static_cast<std::uint32_t>(lines.size() - 1));
}

void IniFile::Section::parseLine() const {
    const size_t start = parsedTo;
    std::string_view l = nextLine(body, parsedTo);
    if (!found.empty() && found.front().at == start) {
        l = found.front().line;
        found.erase(found.begin());
    }
    addLine(l);
}

void IniFile::Section::parse() const {
    while (!complete())
        parseLine();
}

void IniFile::Section::ensureIndex() const {
    if (indexed) return;
    parse();
    index.reserve(keyLines.size());
    for (const std::uint32_t at : keyLines)
        index.insert(*keyName(lines[at]), at, keyNameOf(lines));
    indexed = true;
}

template <class Out> void IniFile::put(Out& out) const {
    size_t size = 0;
    for (const auto& s : sections_) {
        size += s.header.size() + 2;
        if (!s.complete()) size += s.body.size() - s.parsedTo + (s.body.size() - s.parsedTo) / 8; // and CRs
        for (const auto& l : s.lines)
            size += l.size() + 2;
    }
    if constexpr (std::is_same_v<Out, std::string>) out.reserve(size);
    // A line read from the text and followed there by CRLF comes out as the very bytes it was read from:
    // runs of such lines, one after the other in the text, are copied whole.
    const std::string_view source = *text_;
    const char* const sourceEnd = source.data() + source.size();
    const auto address = [](const char* p) { return reinterpret_cast<std::uintptr_t>(p); };
    const char* runStart = nullptr;
    const char* runEnd = nullptr;
    // Read bytes from `from` to `to` join the run when they follow it, else start a new one.
    const auto joinRun = [&](const char* from, const char* to) {
        if (from != runEnd) {
            if (runStart) out.append(std::string_view(runStart, runEnd));
            runStart = from;
        }
        runEnd = to;
    };
    const auto putLine = [&](std::string_view line) {
        const char* at = line.data();
        const bool read = address(at) >= address(source.data()) && address(at) <= address(sourceEnd);
        const char* lineEnd = at + line.size();
        if (read && sourceEnd - lineEnd >= 2 && lineEnd[0] == '\r' && lineEnd[1] == '\n') {
            joinRun(at, lineEnd + 2);
            return;
        }
        if (runStart) out.append(std::string_view(runStart, runEnd));
        runStart = runEnd = nullptr;
        out.append(line);
        out.append(std::string_view("\r\n"));
    };
    // Text read and not cut into lines, whole lines only.
    const auto putText = [&](std::string_view text) {
        if (endsEveryLineWithCrLf(text)) {
            // Its bytes are what the lines would give: they join the run of read bytes.
            joinRun(text.data(), text.data() + text.size());
        } else {
            for (size_t pos = 0; pos < text.size();)
                putLine(nextLine(text, pos));
        }
    };
    for (size_t i = 0; i < sections_.size(); ++i) {
        const Section& s = sections_[i];
        if (i > 0) putLine(s.header);
        for (const auto& l : s.lines)
            putLine(l);
        // The part not cut into lines, with the lines found in it.
        size_t from = s.parsedTo;
        for (const Section::Found& f : s.found) {
            putText(s.body.substr(from, f.at - from));
            putLine(f.line);
            from = f.end;
        }
        putText(s.body.substr(std::min(from, s.body.size())));
    }
    if (runStart) out.append(std::string_view(runStart, runEnd));
}

std::string IniFile::text() const {
    std::string out;
    put(out);
    if (encoding_ == Encoding::Cp1252) return Cp1252ToUtf8(out);
    return out;
}

void IniFile::writeTo(WriteChain& out) const {
    put(out);
}

const IniFile::Section* IniFile::find(std::string_view section) const {
    const auto i = sectionIndex_.find(section, sectionNameOf(sections_));
    return i ? &sections_[*i] : nullptr;
}

namespace {

// Whether `line` is a key line whose name is `key` (a trimmed name), both in `encoding`. Most lines are told
// apart by the character after the name's length, without finding the "=".
bool hasKeyName(std::string_view line, std::string_view key, Encoding encoding) {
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
// right after: such a line is a key line.
inline bool isUsualLine(std::string_view line, std::string_view key) {
    const size_t k = key.size();
    return line.size() > k && line[k] == '=' && !isBlank(line.front()) &&
           sameBytes(line.data(), key.data(), k);
}

// Whether the key lines named `key` are exactly the lines holding `key` after nothing but blanks and
// followed by blanks and "=": so for a name without letters (which have no case to fold), blanks, "=" or
// control characters, such as the register's numbered keys.
bool searchable(std::string_view key) {
    if (key.empty() || key.front() == ';') return false;
    return std::all_of(key.begin(), key.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u > ' ' && u < 0x7F && c != '=' && !((u | 0x20) >= 'a' && (u | 0x20) <= 'z');
    });
}

// A section is searched line by line for its first few lookups, which is quicker than building its index
// when the program writes one key of a section (the register's field sections at each save); after these,
// the index is built.
constexpr unsigned kScansBeforeIndex = 4;

} // namespace

std::string_view* IniFile::Section::line(std::string_view key) const {
    if (!indexed && scans < kScansBeforeIndex) {
        ++scans;
        for (const std::uint32_t at : keyLines)
            if (hasKeyName(lines[at], key, encoding)) return &lines[at];
        if (searchable(key)) return search(key);
        // The section is cut into lines only as far as the key's first occurrence.
        while (!complete()) {
            const size_t before = keyLines.size();
            parseLine();
            if (keyLines.size() > before && hasKeyName(lines[keyLines.back()], key, encoding))
                return &lines[keyLines.back()];
        }
        return nullptr;
    }
    ensureIndex();
    const auto i = index.find(key, keyNameOf(lines));
    return i ? &lines[*i] : nullptr;
}

std::string_view* IniFile::Section::search(std::string_view key) const {
    // The first occurrence of the name, in the part not cut into lines, that stands alone before the "="
    // of its line: found by a search of the text, so that a save changing one key of a long section never
    // cuts the lines before it.
    if (complete()) return nullptr;
    const std::string_view rest = body.substr(parsedTo);
    for (size_t from = 0; from + key.size() <= rest.size();) {
        const void* hit = ::memmem(rest.data() + from, rest.size() - from, key.data(), key.size());
        if (!hit) break;
        const size_t at = static_cast<size_t>(static_cast<const char*>(hit) - rest.data());
        from = at + 1;
        const size_t start = lineStartBefore(rest, at);
        size_t after = at + key.size();
        while (after < rest.size() && isBlank(rest[after]))
            ++after;
        if (start == std::string_view::npos || after == rest.size() || rest[after] != '=') continue;
        size_t end = start;
        const std::string_view text = nextLine(rest, end);
        const Found f{parsedTo + start, parsedTo + std::min(end, rest.size()), text};
        auto place = std::lower_bound(found.begin(), found.end(), f.at,
                                      [](const Found& a, size_t b) { return a.at < b; });
        if (place == found.end() || place->at != f.at) place = found.insert(place, f);
        return &place->line;
    }
    return nullptr;
}

std::string_view* IniFile::findLine(std::string_view section, std::string_view key) const {
    const Section* s = find(section);
    return s ? s->line(key) : nullptr;
}

IniFile::Column::Column(const IniFile& file, const Section* section, const std::vector<std::string>& keys,
                        std::string_view fallback)
    : file_(&file), section_(section), keys_(&keys), fallback_(fallback) {}

std::string_view IniFile::Column::fileKey(size_t i) {
    const std::string& key = (*keys_)[i];
    if (file_->encoding_ == Encoding::Utf8 || IsAscii(key)) return key;
    scratch_ = file_->toFile(key);
    return scratch_;
}

std::string_view IniFile::Column::operator[](size_t i) {
    if (!section_) return fallback_;
    // The program writes every field section in the order of the index: each key is tried at its place
    // first. While every earlier place held its own key, that line is the key's first occurrence.
    const Section& s = *section_;
    if (inOrder_ && i == next_) {
        // A lookup began cutting it or found lines in it: the lines are used from then on.
        if (s.parsedTo > 0 || !s.found.empty()) s.parse();
        const std::string_view key = fileKey(i);
        const size_t k = key.size();
        std::optional<std::string_view> line;
        if (s.complete()) {
            if (i < s.keyLines.size()) line = s.lines[s.keyLines[i]];
        } else {
            // Straight from the section's text: the lines are not cut up and stored for this.
            while (offset_ < s.body.size() && !line) {
                const std::string_view l = nextLine(s.body, offset_);
                if (isUsualLine(l, key)) {
                    ++next_;
                    const std::string_view v = valueAfter(l, k);
                    return file_->viewFromFile(v);
                }
                if (isKeyLine(l)) line = l;
            }
        }
        if (line && (isUsualLine(*line, key) || hasKeyName(*line, key, s.encoding))) {
            ++next_;
            return file_->viewFromFile(valueOf(*line));
        }
    }
    inOrder_ = false;
    const std::string_view* line = s.line(fileKey(i));
    return line ? file_->viewFromFile(valueOf(*line)) : fallback_;
}

void IniFile::Column::read(size_t first, std::span<std::string_view> out) {
    size_t j = 0;
    // The run of usual lines, one for each key in turn, taken in one loop from the section's text; the
    // first other line, and all after it, go through the general reading.
    if (const Section* s = section_;
        s && inOrder_ && first == next_ && s->parsedTo == 0 && s->found.empty()) {
        // The usual line, "key=value" with the key's name exactly as given at its start, is told from the
        // key and the byte after it; the line is then scanned once, for its end and for bytes beyond ASCII.
        // An ASCII line reads the same in both encodings; in a line that is not, a key of the same bytes is
        // the key only where it is ASCII, others being found through their conversion by the general reading.
        const std::string* const keys = keys_->data() + first;
        const bool asRead = file_->encoding_ == Encoding::Utf8;
        const std::string_view body = s->body;
        const char* const text = body.data();
        size_t pos = offset_;
        for (; j < out.size() && pos < body.size(); ++j) {
            const std::string& key = keys[j];
            if (!isUsualLine({text + pos, body.size() - pos}, key)) break;
            const auto [end, ascii] = lineEnd(body, pos);
            const std::string_view v = valueBetween(text + pos + key.size() + 1, text + end);
            if (asRead || ascii) {
                out[j] = v;
            } else {
                if (!IsAscii(key)) break;
                out[j] = file_->viewFromFile(v);
            }
            pos = end + 1;
        }
        offset_ = pos;
        next_ += j;
    }
    for (; j < out.size(); ++j)
        out[j] = (*this)[first + j];
}

IniFile::Column IniFile::column(std::string_view section, const std::vector<std::string>& keys,
                                std::string_view fallback) const {
    return Column(*this, find(toFile(section)), keys, fallback);
}

std::vector<std::string_view> IniFile::readColumn(std::string_view section,
                                                  const std::vector<std::string>& keys,
                                                  std::string_view fallback) const {
    std::vector<std::string_view> out(keys.size());
    column(section, keys, fallback).read(0, out);
    return out;
}

std::optional<std::string> IniFile::value(std::string_view section, std::string_view key) const {
    const std::string_view* line = findLine(toFile(section), toFile(key));
    if (!line) return std::nullopt;
    return fromFile(valueOf(*line));
}

std::string IniFile::readString(std::string_view section, std::string_view key,
                                std::string_view fallback) const {
    const std::string_view* line = findLine(toFile(section), toFile(key));
    return line ? fromFile(valueOf(*line)) : std::string(fallback);
}

bool IniFile::hasKey(std::string_view section, std::string_view key) const {
    return findLine(toFile(section), toFile(key)) != nullptr;
}

std::vector<std::string> IniFile::keys(std::string_view section) const {
    std::vector<std::string> out;
    if (const Section* s = find(toFile(section))) {
        s->parse();
        FirstOccurrences seen(encoding_, s->keyLines.size());
        for (const std::uint32_t at : s->keyLines) {
            const std::string_view name = *keyName(s->lines[at]);
            if (seen.insert(name, at, keyNameOf(s->lines))) out.push_back(fromFile(name));
        }
    }
    return out;
}

IniFile::KeyOfValue IniFile::keyOfValue(std::string_view section, std::string_view value) const {
    const Section* s = find(toFile(section));
    if (!s) return {};
    // No value read from the file differs from itself through the code page.
    const bool comparable = encoding_ == Encoding::Utf8 || FitToCp1252(value) == value;
    const std::string wanted = toFile(value);
    // The key lines in file order, each name counted at its first occurrence, whose value is its value.
    // Sized from the section's text, which is not cut into lines yet: a key line takes a few bytes at
    // least, so the numbers of a register's keys, from 0, are all told without hashing.
    FirstOccurrences seen(encoding_, std::max(s->keyLines.size(), s->body.size() / 8));
    size_t count = 0;
    for (size_t j = 0;; ++j) {
        while (j >= s->keyLines.size() && !s->complete())
            s->parseLine();
        if (j >= s->keyLines.size()) break;
        const std::uint32_t at = s->keyLines[j];
        const std::string_view name = *keyName(s->lines[at]);
        if (!seen.insert(name, at, keyNameOf(s->lines))) continue;
        if (comparable && valueOf(s->lines[at]) == wanted) return {fromFile(name), count};
        ++count;
    }
    return {std::nullopt, count};
}

void IniFile::writeString(std::string_view utf8Section, std::string_view utf8Key, std::string_view value) {
    const std::string section = toFile(utf8Section), key = toFile(utf8Key);
    auto i = sectionIndex_.find(section, sectionNameOf(sections_));
    if (!i) {
        std::string bracketed;
        bracketed.reserve(section.size() + 2);
        bracketed.append("[").append(section).append("]");
        const std::string_view header = own(std::move(bracketed));
        addSection(header, header.substr(1, section.size()), {});
        i = static_cast<std::uint32_t>(sections_.size() - 1);
    }
    Section& s = sections_[*i];
    const std::string line = toFile(singleLine(value));
    if (std::string_view* old = s.line(key)) {
        *old = own(std::string(*keyName(*old)) + "=" + line);
        return;
    }
    // At the end of the section's own lines, before the blank lines that part it from the next section;
    // only blank lines move, so the index of the keys stays right.
    s.parse();
    auto at = static_cast<std::uint32_t>(s.lines.size());
    while (at > 0 && trim(s.lines[at - 1]).empty())
        --at;
    s.lines.insert(s.lines.begin() + at, own(key + "=" + line));
    if (s.indexed) s.index.insert(key, at, keyNameOf(s.lines));
    s.keyLines.push_back(at);
}

namespace {

// An INI file's text and its encoding. The program writes Windows-1252, but an editor may have saved the
// file in Unicode with a byte-order mark: such a file is read in its own encoding, never taken for empty.
struct DecodedIni {
    std::string text;
    Encoding encoding = Encoding::Cp1252;
};
DecodedIni decodeIni(std::string bytes) {
    const auto starts = [&](std::string_view mark) {
        return std::string_view(bytes).substr(0, mark.size()) == mark;
    };
    if (starts("\xEF\xBB\xBF")) {
        bytes.erase(0, 3);
        const Encoding encoding = IsValidUtf8(bytes) ? Encoding::Utf8 : Encoding::Cp1252;
        return {std::move(bytes), encoding};
    }
    const bool little = starts("\xFF\xFE"), big = starts("\xFE\xFF");
    if (little || big) {
        std::u16string units((bytes.size() - 2) / 2, u'\0');
        for (size_t i = 0; i < units.size(); ++i) {
            const auto a = static_cast<std::uint8_t>(bytes[2 + 2 * i]),
                       b = static_cast<std::uint8_t>(bytes[3 + 2 * i]);
            units[i] = static_cast<char16_t>(little ? (a | b << 8) : (a << 8 | b));
        }
        return {Utf16ToUtf8(units), Encoding::Utf8};
    }
    return {std::move(bytes), Encoding::Cp1252};
}

} // namespace

namespace {

IniFile iniOf(FileContent content) {
    if (!content.bytes) return IniFile();
    DecodedIni decoded = decodeIni(std::move(*content.bytes));
    return IniFile(std::move(decoded.text), decoded.encoding);
}

} // namespace

IniFile ReadIniFile(const std::string& path) {
    return iniOf(ReadSharedFile(path));
}

IniFile ReadExistingIniFile(const std::string& path) {
    FileContent content = ReadSharedFile(path);
    if (!content.bytes && content.error != ENOENT)
        throw Error("Impossible de lire " + path + " : " + content.reason);
    return iniOf(std::move(content));
}

void UpdateIniFile(const std::string& path, const std::function<bool(IniFile&)>& change) {
    const std::string failure = "Impossible d'écrire dans " + path;
    const FolderLock lock(path);
    if (!lock.held()) throw Error(failure + " : " + lock.reason());
    // Read under the lock as the server has it now: another PC may have replaced it a moment ago.
    FileContent content = ReadSharedFile(path);
    // A file that exists but cannot be read, or that has gone, is never replaced by one holding only the
    // new keys.
    if (!content.bytes && content.error != ENOENT) throw Error(failure + " : " + content.reason);
    DecodedIni decoded = content.bytes ? decodeIni(std::move(*content.bytes)) : DecodedIni{};
    if (decoded.encoding == Encoding::Utf8) {
        // The file is written back in Windows-1252: a Unicode file holding characters that code page lacks
        // would lose them, so it is left as it is.
        if (FitToCp1252(decoded.text) != decoded.text)
            throw Error(failure + " : ce fichier, enregistré en Unicode par un autre programme, contient des "
                                  "caractères que le codage Windows-1252 ne peut pas représenter. "
                                  "Enregistrez-le en Windows-1252 (ANSI) avant de continuer.");
        Utf8ToCp1252InPlace(decoded.text);
    }
    IniFile ini(std::move(decoded.text), Encoding::Cp1252);
    if (!change(ini)) return;
    WriteChain bytes;
    ini.writeTo(bytes);
    if (std::string reason; WriteFileAtomically(path, bytes, &reason) != 0) throw Error(failure + " : " + reason);
}

void IniFile::forEachKey(const std::function<void(std::string_view)>& f) const {
    for (const Section& s : sections_)
        for (s.parse(); const std::uint32_t at : s.keyLines)
            f(fromFile(*keyName(s.lines[at])));
}

} // namespace pesavia
