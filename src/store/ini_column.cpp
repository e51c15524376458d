#include "ini_column.h"

#include "ini_lines.h"
#include "ini_section.h"

#include <algorithm>

namespace pesavia {

using namespace ini;

std::string_view DecodedValues::decode(std::string_view bytes) {
    constexpr size_t kBlock = 65536;
    const size_t most = bytes.size() * 3;
    if (room_ - used_ < most) {
        room_ = std::max(most, kBlock);
        used_ = 0;
        blocks_.push_back(std::make_unique_for_overwrite<char[]>(room_));
    }
    char* const start = blocks_.back().get() + used_;
    const char* const end = Cp1252ToUtf8(bytes, start);
    used_ += static_cast<size_t>(end - start);
    return {start, end};
}

IniColumn::IniColumn(const IniSection* section, Encoding encoding, const std::vector<std::string>& keys,
                     std::string_view fallback, DecodedValues& decoded)
    : section_(section), encoding_(encoding), keys_(&keys), fallback_(fallback), decoded_(&decoded) {}

std::string_view IniColumn::fileKey(size_t i) {
    const std::string& key = (*keys_)[i];
    if (encoding_ == Encoding::Utf8 || IsAscii(key)) return key;
    scratch_ = Utf8ToCp1252(key);
    return scratch_;
}

std::string_view IniColumn::utf8(std::string_view value) {
    if (encoding_ == Encoding::Utf8 || IsAscii(value)) return value;
    return decoded_->decode(value);
}

std::string_view IniColumn::value(size_t i) {
    if (!section_) return fallback_;
    const IniSection& s = *section_;
    if (inOrder_ && i == next_) {
        const std::string_view key = fileKey(i);
        std::optional<std::string_view> line;
        if (!s.untouched()) {
            line = s.keyLine(i);
        } else {
            // Straight from the section's text: the lines are not cut up and stored for this.
            const std::string_view body = s.body();
            while (offset_ < body.size() && !line) {
                const std::string_view l = nextLine(body, offset_);
                if (isUsualLine(l, key)) {
                    ++next_;
                    return utf8(valueAfter(l, key.size()));
                }
                if (isKeyLine(l)) line = l;
            }
        }
        if (line && (isUsualLine(*line, key) || hasKeyName(*line, key, encoding_))) {
            ++next_;
            return utf8(valueOf(*line));
        }
    }
    inOrder_ = false;
    const std::optional<std::string_view> line = s.find(fileKey(i));
    return line ? utf8(valueOf(*line)) : fallback_;
}

void IniColumn::read(size_t first, std::span<std::string_view> out) {
    size_t j = 0;
    // The run of usual lines, one for each key in turn, taken in one loop from the section's text; the first
    // other line, and all after it, go through value().
    if (const IniSection* s = section_; s && inOrder_ && first == next_ && s->untouched()) {
        // The usual line, "key=value" with the key's name exactly as given at its start, is told from the key
        // and the byte after it; the line is then scanned once, for its end and for bytes beyond ASCII. An
        // ASCII line reads the same in both encodings; in a line that is not, a key of the same bytes is the
        // key only where it is ASCII, others being found through their conversion by value().
        const std::string* const keys = keys_->data() + first;
        const bool asRead = encoding_ == Encoding::Utf8;
        const std::string_view body = s->body();
        const char* const text = body.data();
        size_t pos = offset_;
        for (; j < out.size() && pos < body.size(); ++j) {
            const std::string& key = keys[j];
            if (!isUsualLine({text + pos, body.size() - pos}, key)) break;
            const auto [end, ascii] = lineEnd(body, pos);
            const std::string_view v = valueBetween(text + pos + key.size() + 1, text + end);
            if (!asRead && !ascii && !IsAscii(key)) break;
            out[j] = asRead || ascii ? v : utf8(v);
            pos = end + 1;
        }
        offset_ = pos;
        next_ += j;
    }
    for (; j < out.size(); ++j)
        out[j] = value(first + j);
}

} // namespace pesavia
