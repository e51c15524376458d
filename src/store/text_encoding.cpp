#include "text_encoding.h"

#include "byte_words.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace pesavia {

namespace {

// Code points of bytes 0x80..0x9F; the rest of the code page is Latin-1.
constexpr std::array<char32_t, 32> kHigh = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                            0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

constexpr char32_t kBad = 0xFFFFFFFF;

// The UTF-8 form of `c` at `out`; answers the end of what it wrote.
char* putUtf8(char* out, char32_t c) {
    if (c < 0x80) {
        *out++ = static_cast<char>(c);
    } else if (c < 0x800) {
        *out++ = static_cast<char>(0xC0 | (c >> 6));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (c >> 12));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (c >> 18));
        *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

void appendUtf8(std::string& out, char32_t c) {
    char bytes[4];
    out.append(bytes, putUtf8(bytes, c));
}

// The code point at `pos`, advancing `pos`; kBad (one byte consumed) for a malformed sequence, overlong
// forms and surrogates included.
char32_t nextCodePoint(std::string_view s, size_t& pos) {
    const auto b0 = static_cast<std::uint8_t>(s[pos]);
    if (b0 < 0x80) {
        ++pos;
        return b0;
    }
    int len = 0;
    char32_t c = 0, min = 0;
    if ((b0 & 0xE0) == 0xC0) {
        len = 2, c = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3, c = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4, c = b0 & 0x07, min = 0x10000;
    } else {
        ++pos;
        return kBad;
    }
    if (pos + static_cast<size_t>(len) > s.size()) {
        ++pos;
        return kBad;
    }
    for (int i = 1; i < len; ++i) {
        const auto b = static_cast<std::uint8_t>(s[pos + static_cast<size_t>(i)]);
        if ((b & 0xC0) != 0x80) {
            ++pos;
            return kBad;
        }
        c = (c << 6) | (b & 0x3F);
    }
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++pos;
        return kBad;
    }
    pos += static_cast<size_t>(len);
    return c;
}

char toCp1252(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    for (size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] == c) return static_cast<char>(0x80 + i);
    return '?';
}

// The length of the run of ASCII bytes at the start of `s`, eight bytes at a time.
size_t asciiRun(std::string_view s) {
    size_t n = 0;
    for (; n + 8 <= s.size(); n += 8)
        if (const std::uint64_t high = LoadWord(s.data() + n) & kHighBits) return n + FirstMarkedByte(high);
    while (n < s.size() && static_cast<std::uint8_t>(s[n]) < 0x80)
        ++n;
    return n;
}

} // namespace

char* Cp1252ToUtf8(std::string_view bytes, char* out) {
    while (!bytes.empty()) {
        const size_t run = asciiRun(bytes);
        std::memcpy(out, bytes.data(), run);
        out += run;
        bytes.remove_prefix(run);
        if (bytes.empty()) break;
        const auto b = static_cast<std::uint8_t>(bytes.front());
        out = putUtf8(out, b < 0xA0 ? kHigh[b - 0x80] : char32_t{b});
        bytes.remove_prefix(1);
    }
    return out;
}

std::string Cp1252ToUtf8(std::string_view bytes) {
    if (IsAscii(bytes)) return std::string(bytes);
    // Sized exactly, so that a short text stays within the string's own buffer.
    size_t size = bytes.size();
    for (const char c : bytes) {
        const auto b = static_cast<std::uint8_t>(c);
        if (b >= 0x80) size += b < 0xA0 && kHigh[b - 0x80] >= 0x800 ? 2 : 1;
    }
    std::string out(size, '\0');
    Cp1252ToUtf8(bytes, out.data());
    return out;
}

std::string Utf8ToCp1252(std::string_view text) {
    std::string out(text);
    Utf8ToCp1252InPlace(out);
    return out;
}

void Utf8ToCp1252InPlace(std::string& text) {
    // The Windows-1252 form is never longer than the UTF-8 one, so it is written over it as it is read.
    size_t in = asciiRun(text), out = in;
    while (in < text.size()) {
        const char32_t c = nextCodePoint(text, in);
        text[out++] = c == kBad ? '?' : toCp1252(c);
        const size_t run = asciiRun(std::string_view(text).substr(in));
        std::memmove(text.data() + out, text.data() + in, run);
        in += run, out += run;
    }
    text.resize(out);
}

bool IsValidUtf8(std::string_view bytes) {
    for (size_t pos = 0; pos < bytes.size();)
        if (nextCodePoint(bytes, pos) == kBad) return false;
    return true;
}

std::string FitToCp1252(std::string_view text) {
    // A character the code page holds comes back as itself, in the same bytes since the reading refuses
    // overlong forms; anything else becomes "?". The text before the first such character, usually all of
    // it, is copied at once.
    size_t fits = 0;
    while (fits < text.size()) {
        fits += asciiRun(text.substr(fits));
        if (fits == text.size()) break;
        const auto lead = static_cast<std::uint8_t>(text[fits]);
        // The accented letters and the signs of Latin-1 (U+00A0 to U+00FF), the usual others, all fit.
        if ((lead == 0xC2 || lead == 0xC3) && fits + 1 < text.size()) {
            const auto next = static_cast<std::uint8_t>(text[fits + 1]);
            if ((next & 0xC0) == 0x80 && (lead == 0xC3 || next >= 0xA0)) {
                fits += 2;
                continue;
            }
        }
        size_t next = fits;
        const char32_t c = nextCodePoint(text, next);
        if (c == kBad || toCp1252(c) == '?') break;
        fits = next;
    }
    std::string out(text.substr(0, fits));
    text.remove_prefix(fits);
    while (!text.empty()) {
        const size_t run = asciiRun(text);
        out.append(text.data(), run);
        text.remove_prefix(run);
        if (text.empty()) break;
        size_t length = 0;
        const char32_t c = nextCodePoint(text, length);
        if (c == kBad || toCp1252(c) == '?')
            out += '?';
        else
            out.append(text.data(), length);
        text.remove_prefix(length);
    }
    return out;
}

std::u16string Utf8ToUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) {
        char32_t c = nextCodePoint(text, pos);
        if (c == kBad) c = U'?';
        if (c >= 0x10000) {
            c -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (c >> 10));
            out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view units) {
    std::string out;
    out.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        const char16_t u = units[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            appendUtf8(out, 0x10000 + ((char32_t{u} - 0xD800) << 10) + (char32_t{units[i + 1]} - 0xDC00));
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            out += '?';
        } else {
            appendUtf8(out, u);
        }
    }
    return out;
}

} // namespace pesavia
