#include "ini.h"

#include "atomic_file.h"
#include "ini_lines.h"
#include "text_encoding.h"

#include "base/error.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>

namespace pesavia {

using namespace ini;

namespace {

auto sectionNameOf(const std::vector<IniSection>& sections) {
    return [&sections](std::uint32_t i) { return sections[i].name(); };
}

std::string singleLine(std::string_view value) {
    std::string out(value);
    for (char& c : out)
        if (c == '\r' || c == '\n') c = ' ';
    return out;
}

// Tells the key names of a section apart at their first occurrence, as lookups do. Sized from the section's
// text, which may not be cut into lines yet: a key line takes a few bytes at least, so the numbers of a
// register's keys, from 0, are all told without hashing.
FirstOccurrences firstOccurrences(const IniSection& s, Encoding encoding) {
    return FirstOccurrences(encoding, s.body().size() / 8);
}

// The name of the section's j-th key line, which has been cut.
auto keyLineNameOf(const IniSection& s) {
    return [&s](std::uint32_t j) { return *keyName(*s.keyLine(j)); };
}

} // namespace

IniFile::IniFile(std::string owned, Encoding encoding)
    : encoding_(encoding), text_(std::make_unique<const std::string>(std::move(owned))),
      sectionIndex_(encoding) {
    // Only the headers are looked for here: a header's first character other than a blank is "[", so the
    // search goes from one "[" to the next and the lines between are left whole.
    const std::string_view text = *text_;
    size_t bodyStart = 0, pos = 0;
    std::string_view header, name;
    for (size_t open; (open = text.find('[', pos)) != std::string_view::npos;) {
        pos = open + 1;
        const size_t start = lineStartBefore(text, open);
        if (start == std::string_view::npos) continue;
        size_t next = start;
        const std::string_view line = nextLine(text, next);
        pos = next;
        const std::optional<std::string_view> found = sectionName(line);
        if (!found) continue;
        addSection(header, name, text.substr(bodyStart, start - bodyStart));
        header = line;
        name = *found;
        bodyStart = std::min(next, text.size());
    }
    addSection(header, name, text.substr(bodyStart));
}

void IniFile::addSection(std::string_view header, std::string_view name, std::string_view body) {
    sections_.emplace_back(header, name, body, encoding_);
    if (sections_.size() > 1)
        sectionIndex_.insert(name, static_cast<std::uint32_t>(sections_.size() - 1),
                             sectionNameOf(sections_));
}

std::string_view IniFile::own(std::string text) {
    return written_.emplace_back(std::move(text));
}

std::string IniFile::toFile(std::string_view text) const {
    return encoding_ == Encoding::Cp1252 ? Utf8ToCp1252(text) : std::string(text);
}

std::string IniFile::fromFile(std::string_view text) const {
    return encoding_ == Encoding::Cp1252 ? Cp1252ToUtf8(text) : std::string(text);
}

template <class Out> void IniFile::put(Out& out) const {
    if constexpr (std::is_same_v<Out, std::string>) {
        size_t size = 0;
        for (const IniSection& s : sections_)
            size += s.sizeToWrite();
        out.reserve(size);
    }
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
        const IniSection& s = sections_[i];
        if (i > 0) putLine(s.header());
        s.write(putLine, putText);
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

const IniSection* IniFile::find(std::string_view section) const {
    const auto i = sectionIndex_.find(section, sectionNameOf(sections_));
    return i ? &sections_[*i] : nullptr;
}

IniColumn IniFile::column(std::string_view section, const std::vector<std::string>& keys,
                          std::string_view fallback) const {
    return IniColumn(find(toFile(section)), encoding_, keys, fallback, decoded_);
}

std::optional<std::string> IniFile::value(std::string_view section, std::string_view key) const {
    const IniSection* s = find(toFile(section));
    const std::optional<std::string_view> line = s ? s->find(toFile(key)) : std::nullopt;
    if (!line) return std::nullopt;
    return fromFile(valueOf(*line));
}

std::string IniFile::readString(std::string_view section, std::string_view key,
                                std::string_view fallback) const {
    return value(section, key).value_or(std::string(fallback));
}

std::vector<std::string> IniFile::keys(std::string_view section) const {
    std::vector<std::string> out;
    if (const IniSection* s = find(toFile(section))) {
        FirstOccurrences seen = firstOccurrences(*s, encoding_);
        for (std::uint32_t j = 0; const auto line = s->keyLine(j); ++j) {
            const std::string_view name = *keyName(*line);
            if (seen.insert(name, j, keyLineNameOf(*s))) out.push_back(fromFile(name));
        }
    }
    return out;
}

IniFile::KeyOfValue IniFile::keyOfValue(std::string_view section, std::string_view value) const {
    const IniSection* s = find(toFile(section));
    if (!s) return {};
    // No value read from the file differs from itself through the code page.
    const bool comparable = encoding_ == Encoding::Utf8 || FitToCp1252(value) == value;
    const std::string wanted = toFile(value);
    // The key lines in file order, each name counted at its first occurrence, whose value is its value.
    FirstOccurrences seen = firstOccurrences(*s, encoding_);
    size_t count = 0;
    for (std::uint32_t j = 0; const auto line = s->keyLine(j); ++j) {
        const std::string_view name = *keyName(*line);
        if (!seen.insert(name, j, keyLineNameOf(*s))) continue;
        if (comparable && valueOf(*line) == wanted) return {fromFile(name), count};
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
    IniSection& s = sections_[*i];
    const std::string line = toFile(singleLine(value));
    // An existing key keeps its spelling.
    if (s.replace(key, [&](std::string_view old) { return own(std::string(*keyName(old)) + "=" + line); }))
        return;
    s.append(key, own(key + "=" + line));
}

void IniFile::forEachKey(const std::function<void(std::string_view)>& f) const {
    for (const IniSection& s : sections_)
        for (std::uint32_t j = 0; const auto line = s.keyLine(j); ++j)
            f(fromFile(*keyName(*line)));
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
    if (std::string reason; WriteFileAtomically(path, bytes, &reason) != 0)
        throw Error(failure + " : " + reason);
}

} // namespace pesavia
