/*
 * Implements the lazily cut section. cutLine moves one line of the uncut body into lines_, taking
 * in its place any found_ entry that starts there, and the other methods reach more of the body
 * only through it or cutAll. Every lookup passes through lookUp, which counts calls in lookups_
 * and moves from scanning to the NameIndex once enough have been made; buildIndex cuts the whole
 * body before filling the index. append likewise cuts everything first, and sizeToWrite estimates
 * the output of write() from the cut lines and the uncut tail.
 */
#include "ini_section.h"

#include "ini_lines.h"

#include <cstring>

namespace pesavia {

using namespace ini;

namespace {

// Gives NameIndex the name of entry i by reading the key name of lines_[i]; the lambda holds a
// reference to lines_ and dereferences keyName's result, so each entry it is asked about must be a
// key line.
auto keyNameOf(const std::vector<std::string_view>& lines) {
    return [&lines](std::uint32_t i) { return *keyName(lines[i]); };
}

} // namespace

IniSection::IniSection(std::string_view header, std::string_view name, std::string_view body,
                       Encoding encoding)
    : header_(header), name_(name), body_(body), encoding_(encoding), index_(encoding) {}

void IniSection::cutLine() const {
    const size_t start = cut_;
    std::string_view l = nextLine(body_, cut_);
    // found_ is sorted by offset, so only its front can start here; that found text, perhaps
    // already rewritten by replace, replaces the freshly cut line and keeps the section's text
    // unchanged.
    if (!found_.empty() && found_.front().at == start) {
        l = found_.front().line;
        found_.erase(found_.begin());
    }
    lines_.push_back(l);
    if (isKeyLine(l)) keyLines_.push_back(static_cast<std::uint32_t>(lines_.size() - 1));
}

void IniSection::cutAll() const {
    while (!complete())
        cutLine();
}

void IniSection::buildIndex() const {
    cutAll();
    index_.reserve(keyLines_.size());
    for (const std::uint32_t at : keyLines_)
        index_.insert(*keyName(lines_[at]), at, keyNameOf(lines_));
    // lookUp calls this with lookups_ at kScansBeforeIndex, where indexed() is still false;
    // raising it by one makes indexed() true, so the index is built only once.
    lookups_ = kScansBeforeIndex + 1;
}

std::optional<std::string_view> IniSection::keyLine(size_t j) const {
    while (j >= keyLines_.size() && !complete())
        cutLine();
    if (j >= keyLines_.size()) return std::nullopt;
    return lines_[keyLines_[j]];
}

std::optional<std::string_view> IniSection::find(std::string_view key) const {
    if (const std::string_view* line = lookUp(key)) return *line;
    return std::nullopt;
}

std::string_view* IniSection::lookUp(std::string_view key) const {
    // With kScansBeforeIndex at 4, lookups one to four scan; the fifth builds the index, and from
    // then on lookups_ no longer changes.
    if (lookups_ < kScansBeforeIndex) {
        ++lookups_;
        return scan(key);
    }
    if (!indexed()) buildIndex();
    const auto i = index_.find(key, keyNameOf(lines_));
    return i ? &lines_[*i] : nullptr;
}

std::string_view* IniSection::scan(std::string_view key) const {
    for (const std::uint32_t at : keyLines_)
        if (hasKeyName(lines_[at], key, encoding_)) return &lines_[at];
    // For a key that searchable() accepts, the uncut text is searched without cutting anything;
    // otherwise the loop below cuts line by line and stops at the first match.
    if (searchable(key)) return search(key);
    // Cut only as far as the key's first occurrence.
    while (!complete()) {
        const size_t before = keyLines_.size();
        cutLine();
        if (keyLines_.size() > before && hasKeyName(lines_[keyLines_.back()], key, encoding_))
            return &lines_[keyLines_.back()];
    }
    return nullptr;
}

std::string_view* IniSection::search(std::string_view key) const {
    // The first occurrence of the name in the uncut text that stands alone before the "=" of its line: a
    // save changing one key of a long section never cuts the lines before it.
    if (complete()) return nullptr;
    const std::string_view rest = body_.substr(cut_);
    for (size_t from = 0; from + key.size() <= rest.size();) {
        const void* hit = ::memmem(rest.data() + from, rest.size() - from, key.data(), key.size());
        if (!hit) break;
        const size_t at = static_cast<size_t>(static_cast<const char*>(hit) - rest.data());
        from = at + 1;
        const size_t start = lineStartBefore(rest, at);
        size_t after = at + key.size();
        while (after < rest.size() && isBlank(rest[after]))
            ++after;
        // A hit counts only when lineStartBefore gives a line start for it and the name is
        // followed by blanks and then '=' before the text ends.
        if (start == std::string_view::npos || after == rest.size() || rest[after] != '=') continue;
        size_t end = start;
        const std::string_view text = nextLine(rest, end);
        // Offsets are measured from rest, so cut_ is added to make them body offsets, as cutLine
        // compares them with its own start.
        const Found f{cut_ + start, cut_ + std::min(end, rest.size()), text};
        auto place = std::lower_bound(found_.begin(), found_.end(), f.at,
                                      [](const Found& a, size_t b) { return a.at < b; });
        // A line already found at that offset is reused, so a second lookup of the same key
        // answers the same slot and keeps an earlier rewrite.
        if (place == found_.end() || place->at != f.at) place = found_.insert(place, f);
        return &place->line;
    }
    return nullptr;
}

void IniSection::append(std::string_view key, std::string_view line) {
    cutAll();
    auto at = static_cast<std::uint32_t>(lines_.size());
    // For lines_ ending in "a=1", "", "", at becomes 1 and the new line goes before both blanks;
    // only blank lines move, so index_ positions of key lines stay valid.
    while (at > 0 && trim(lines_[at - 1]).empty())
        --at;
    lines_.insert(lines_.begin() + at, line);
    if (indexed()) index_.insert(key, at, keyNameOf(lines_));
    keyLines_.push_back(at);
}

size_t IniSection::sizeToWrite() const {
    size_t size = header_.size() + 2;
    const size_t uncut = body_.size() - std::min(cut_, body_.size());
    // For a 10-byte header and 800 uncut bytes: 12, plus 800, plus 100 for CRs, plus each cut
    // line's length and 2.
    size += uncut + uncut / 8; // and CRs
    for (const std::string_view l : lines_)
        size += l.size() + 2;
    return size;
}

} // namespace pesavia
