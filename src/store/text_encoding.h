#pragma once
#include "byte_words.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace pesavia {

// The data files are in Windows-1252, as the aircraft records operators already have; inside the program
// every text is UTF-8.

// How a text's bytes are written.
enum class Encoding { Utf8, Cp1252 };

// Windows-1252 bytes as UTF-8. The five bytes the code page leaves undefined map to the C1 controls of
// the same number, so that every byte comes back unchanged.
std::string Cp1252ToUtf8(std::string_view bytes);
// The same into `out`, which has room for three bytes per byte; answers the end of what it wrote.
char* Cp1252ToUtf8(std::string_view bytes, char* out);

// UTF-8 as Windows-1252: a character the code page cannot hold, or a malformed sequence, becomes "?".
std::string Utf8ToCp1252(std::string_view text);
// The same, in place.
void Utf8ToCp1252InPlace(std::string& text);

// Whether every byte is ASCII, which reads the same in both encodings. Inline: it is asked of every key and
// value a register holds.
inline bool IsAscii(std::string_view bytes) {
    std::uint64_t any = 0;
    size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8)
        any |= LoadWord(bytes.data() + i);
    for (; i < bytes.size(); ++i)
        any |= static_cast<std::uint8_t>(bytes[i]);
    return (any & kHighBits) == 0;
}

// Whether the bytes are well-formed UTF-8 (no overlong forms, no surrogates).
bool IsValidUtf8(std::string_view bytes);

// A UTF-8 text as it comes back from a trip through Windows-1252.
std::string FitToCp1252(std::string_view text);

// UTF-16 code units of a UTF-8 text (malformed sequences become "?"), and back (an unpaired surrogate
// becomes "?").
std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view units);

} // namespace pesavia
