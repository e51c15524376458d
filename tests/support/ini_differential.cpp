#include "ini_differential.h"

#include "store/ini.h"

#include <algorithm>
#include <array>

namespace pesavia::test {

size_t ByteChoices::below(size_t n) {
    size_t drawn = 0;
    for (size_t range = 1; range < n && !bytes_.empty(); range <<= 8) {
        drawn = drawn << 8 | bytes_.front();
        bytes_ = bytes_.subspan(1);
    }
    return drawn % n;
}

namespace {

// Names and values as an operator, the program or another program may leave them, in UTF-8.
constexpr std::string_view kSections[] = {
    "AVIONS",
    "avions",
    "Avions",
    "AVIONS-IMMAT",
    "Avions-Immat",
    "AVIONS-TRAIN",
    "PARAM",
    "param",
    "BALANCE",
    "Š",
    "š",
    "ŒUVRE",
    "œuvre",
    "Ž",
    "ž",
    "Ÿ",
    "ÿ",
    "ÉTÉ",
    "été",
    "",
    "a b",
    "Ā",
    "ā",
    "日本",
    "[x",
    "x]y",
};
constexpr std::string_view kKeys[] = {
    "0",       "1",       "2",       "3",    "4",    "5",    "10", "11", "12", "15",     "03", "05", "00",
    "DATADIR", "datadir", "DataDir", "TYPE", "type", "k",    "K",  "é",  "É",  "Š",      "š",  "Œ",  "œ",
    "Ž",       "ž",       "Ÿ",       "ÿ",    "a b",  "a\tb", "ß",  "Ā",  "ā",  "[PARAM", "5x", "x5", "k;",
};
constexpr std::string_view kValues[] = {
    "",    "x",   "F-JABC", "f-jabc", " spaced  out ", "'quoted'", "\"double\"",  "\"mixed'", "'",     "\"",
    "a=b", "é€Œ", "Š",      "[B]",    "'  inside  '",  "450,5",    "\x01ctl\x1a", "日本",     "x\x7F",
};
// Around names and values.
constexpr std::string_view kBlanks[] = {
    "",     "",    "", "", " ", "\t", "  ", "\x01", "\x1A", "\v", "\f", "\r", std::string_view("\0", 1),
    "\x1F", " \t "};
constexpr std::string_view kLineBreaks[] = {"\r\n", "\r\n", "\r\n", "\r\n", "\n", "\n", "\r\r\n", "\n\r"};
// The register's field sections, in the order the program writes them.
constexpr std::string_view kFieldSections[] = {"AVIONS-IMMAT", "AVIONS-TYPE_AVION", "AVIONS-LIEU_DER_PESEE",
                                               "AVIONS-MTOW",  "AVIONS-TRAIN",      "AVIONS-DVALUE"};

template <size_t N> std::string_view pick(Choices& c, const std::string_view (&items)[N]) {
    return c.pick(std::span<const std::string_view>(items));
}

// Pieces of a file are written in UTF-8, in Windows-1252, or each in either.
enum class Bytes { Utf8, Cp1252, Mixed };

struct Writer {
    Choices& c;
    Bytes bytes;
    std::string out;

    void text(std::string_view utf8) {
        const bool cp1252 = bytes == Bytes::Cp1252 || (bytes == Bytes::Mixed && c.oneIn(2));
        out += cp1252 ? Utf8ToCp1252(utf8) : std::string(utf8);
    }
    void blank() { out += pick(c, kBlanks); }
    void lineBreak() { out += pick(c, kLineBreaks); }

    std::string value() {
        if (!c.oneIn(40)) return std::string(pick(c, kValues));
        // A long line, beyond what a reader of fixed buffers keeps, with accents among plain letters.
        std::string v;
        for (size_t n = c.below(5000); v.size() < n;)
            v += c.oneIn(8) ? "é" : "abcdefgh";
        return v;
    }
    void header(std::string_view name) {
        blank();
        out += '[';
        blank();
        text(name);
        blank();
        if (!c.oneIn(6)) out += ']';
        if (c.oneIn(4)) out += pick(c, {" ; note", "x", "=y", "]"});
    }
    void keyLine(std::string_view key, std::string_view value) {
        blank();
        text(key);
        blank();
        out += '=';
        blank();
        text(value);
        blank();
    }
    // Any line a hand-edited file may hold.
    void anyLine() {
        switch (c.below(12)) {
        case 0:
        case 1:
            header(pick(c, kSections));
            break;
        case 8:
            out += ';';
            keyLine(pick(c, kKeys), value());
            break;
        case 9:
            text(pick(c, kKeys)); // no "="
            break;
        case 10:
            blank();
            break;
        case 11:
            out += pick(c, {"=", "=v", "[", "]", "[]"});
            break;
        default:
            keyLine(pick(c, kKeys), value());
        }
    }
    // A register as the program writes it, numbered keys in the same order in every section, with now and
    // then a line moved, missing, repeated, spelled otherwise or added.
    void registerLike() {
        const size_t count = c.below(40);
        const size_t sections = 1 + c.below(std::size(kFieldSections));
        for (size_t s = 0; s <= sections; ++s) {
            out += s == 0 ? "[AVIONS]" : "[" + std::string(kFieldSections[s - 1]) + "]";
            lineBreak();
            for (size_t i = 0; i < count; ++i) {
                size_t key = i;
                if (c.oneIn(20)) key = i + 1;
                if (c.oneIn(20)) key = i + 10; // a key that ends with the digits of another
                if (c.oneIn(30)) continue;
                if (c.oneIn(15)) {
                    anyLine();
                    lineBreak();
                }
                const std::string name = c.oneIn(30) ? " " + std::to_string(key) + " " : std::to_string(key);
                const std::string v = c.oneIn(3) ? value() : "F-J" + std::to_string(key);
                if (c.oneIn(10))
                    keyLine(name, v);
                else
                    out += name + "=" + (c.oneIn(2) ? v : Utf8ToCp1252(v));
                lineBreak();
                if (c.oneIn(40)) {
                    out += std::to_string(key) + "=again";
                    lineBreak();
                }
            }
        }
    }
};

// An answer shown in a message.
std::string shown(const std::optional<std::string>& answer) {
    return answer ? "\"" + Escaped(*answer) + "\"" : "(none)";
}
std::string shown(const std::vector<std::string>& answer) {
    std::string out = "{";
    for (const std::string& s : answer)
        out += (out.size() > 1 ? ", \"" : "\"") + Escaped(s) + "\"";
    return out + "}";
}
std::string shown(const IniFile::KeyOfValue& k) {
    return shown(k.key) + " at " + std::to_string(k.position);
}
std::string shown(const ReferenceIni::KeyOfValue& k) {
    return shown(k.key) + " at " + std::to_string(k.position);
}

template <class A, class B>
std::optional<std::string> differs(const std::string& what, const A& engine, const B& ref) {
    if (shown(engine) == shown(ref)) return std::nullopt;
    return what + ": engine " + shown(engine) + ", reference " + shown(ref);
}

struct Comparison {
    const std::function<IniFile()>& read;
    ReferenceIni& reference;
    Choices& c;
    IniFile ini;
    std::vector<std::string> sections;
    bool written = false; // a fresh file no longer reads as the reference once it is

    std::string section() { return sections[c.below(sections.size())]; }

    // A key of the section or of any section, in its case or the other, or one of the usual ones.
    std::string key(const std::string& s) {
        std::vector<std::string> names = reference.keys(s);
        if (names.empty() || c.oneIn(4)) names = reference.keyLineNames();
        std::string name =
            names.empty() || c.oneIn(5) ? std::string(pick(c, kKeys)) : names[c.below(names.size())];
        return c.oneIn(3) ? OtherCase(name) : name;
    }

    std::optional<std::string> step() {
        const std::string s = section();
        switch (c.below(8)) {
        case 0:
            return differs("keys(" + Escaped(s) + ")", ini.keys(s), reference.keys(s));
        case 1: {
            const std::string v =
                c.oneIn(4) ? std::string(pick(c, kValues)) : reference.value(s, key(s)).value_or("");
            return differs("keyOfValue(" + Escaped(s) + ", " + Escaped(v) + ")", ini.keyOfValue(s, v),
                           reference.keyOfValue(s, v));
        }
        case 2:
            return column(s);
        case 3: {
            // The program never names a section with a "]", which would end its header early, nor a key with
            // a "[" first, whose line a "]" in its value would make a header.
            const std::string k = key(s), v = c.oneIn(6) ? "two\r\nlines" : std::string(pick(c, kValues));
            if (s.find(']') != std::string::npos || k.starts_with('[')) return std::nullopt;
            ini.writeString(s, k, v);
            reference.writeString(s, k, v);
            written = true;
            return std::nullopt;
        }
        case 4: {
            std::vector<std::string> engine;
            ini.forEachKey([&](std::string_view name) { engine.emplace_back(name); });
            return differs("forEachKey", engine, reference.keyLineNames());
        }
        default: {
            // Several keys of one section in turn: the first few are looked for without an index, the next
            // through it.
            for (size_t n = 1 + c.below(8); n > 0; --n) {
                const std::string k = key(s);
                if (auto d = differs("value(" + Escaped(s) + ", " + Escaped(k) + ")", ini.value(s, k),
                                     reference.value(s, k)))
                    return d;
            }
            return std::nullopt;
        }
        }
    }

    // The values of another section's keys, in their order or not, read in blocks, from this file or a
    // fresh one that no lookup has cut yet.
    std::optional<std::string> column(const std::string& s) {
        const std::string indexSection = c.oneIn(3) ? s : section();
        std::vector<std::string> keys = ini.keys(indexSection);
        if (c.oneIn(4)) std::reverse(keys.begin(), keys.end());
        if (c.oneIn(4) && keys.size() > 1) std::swap(keys[c.below(keys.size())], keys[c.below(keys.size())]);
        std::optional<IniFile> fresh;
        if (!written && c.oneIn(2)) fresh.emplace(read());
        const IniFile& from = fresh ? *fresh : ini;
        IniColumn column = from.column(s, keys, "-");
        std::vector<std::string_view> values(keys.size());
        for (size_t first = 0; first < keys.size();) {
            const size_t count = std::min(keys.size() - first, 1 + c.below(70));
            column.read(first, std::span(values).subspan(first, count));
            first += count;
        }
        for (size_t i = 0; i < keys.size(); ++i) {
            const std::optional<std::string> engine = std::string(values[i]);
            if (auto d = differs("column(" + Escaped(s) + ")[" + Escaped(keys[i]) + "]", engine,
                                 std::optional(reference.value(s, keys[i]).value_or("-"))))
                return d;
        }
        return std::nullopt;
    }
};

} // namespace

std::string MessyIni(Choices& choices) {
    Writer w{choices, std::array{Bytes::Utf8, Bytes::Cp1252, Bytes::Mixed}[choices.below(3)], {}};
    if (choices.oneIn(2)) w.registerLike();
    for (size_t lines = choices.below(30); lines > 0; --lines) {
        w.anyLine();
        w.lineBreak();
    }
    if (choices.oneIn(4)) w.anyLine(); // a last line without its line break
    return w.out;
}

std::optional<std::string> DifferenceFromReference(const std::function<IniFile()>& read,
                                                   ReferenceIni reference, Choices& choices) {
    Comparison compare{read, reference, choices, read(), reference.sectionNames()};
    for (const std::string_view s : kSections)
        compare.sections.emplace_back(s);
    for (size_t i = 0, n = compare.sections.size(); i < n; ++i)
        compare.sections.push_back(OtherCase(compare.sections[i]));
    for (size_t steps = 10 + choices.below(40); steps > 0; --steps)
        if (auto d = compare.step())
            return compare.written ? *d + "\nafter writes the reference reads: " + Escaped(reference.text())
                                   : d;
    return differs("text()", std::optional(compare.ini.text()), std::optional(reference.text()));
}

std::string Escaped(std::string_view text) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (const char ch : text) {
        const auto b = static_cast<unsigned char>(ch);
        if (b < 0x20 || b >= 0x7F || ch == '\\')
            out += std::string("\\x") + kDigits[b >> 4] + kDigits[b & 15];
        else
            out += ch;
    }
    return out;
}

} // namespace pesavia::test
