#pragma once
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pesavia {

// Text scanned eight bytes at a time: quicker than a byte loop, and than a library search started afresh
// for each short line. A word holds its first byte lowest (little-endian machines only, as everywhere in
// this program).

inline constexpr std::uint64_t kHighBits = 0x8080808080808080ull;

inline std::uint64_t LoadWord(const char* at) {
    std::uint64_t word;
    std::memcpy(&word, at, 8);
    return word;
}

// 0x80 in each byte of `word` equal to `c`, and only there.
inline std::uint64_t BytesEqualTo(std::uint64_t word, char c) {
    constexpr std::uint64_t kLow7 = ~kHighBits, kOnes = 0x0101010101010101ull;
    const std::uint64_t x = word ^ (kOnes * static_cast<std::uint8_t>(c));
    return ~(((x & kLow7) + kLow7) | x | kLow7);
}

// The place in its word of the first byte a mask from BytesEqualTo marks.
inline unsigned FirstMarkedByte(std::uint64_t mask) {
    return static_cast<unsigned>(__builtin_ctzll(mask)) / 8;
}

// Sixteen bytes at once: bit i of `equal` is set when byte i is the character asked for, bit i of `high`
// when byte i is not ASCII.
struct SixteenMarks {
    std::uint32_t equal, high;
};

// The same through two words, for processors without SSE2.
inline SixteenMarks MarkSixteenByWords(const char* at, char c) {
    // 0x80 markers, one per byte, gathered into the top byte by one product (no two partial products meet).
    const auto gather = [](std::uint64_t marks) {
        return static_cast<std::uint32_t>(((marks >> 7) * 0x0102040810204080ull) >> 56);
    };
    const std::uint64_t low = LoadWord(at), high = LoadWord(at + 8);
    return {gather(BytesEqualTo(low, c)) | gather(BytesEqualTo(high, c)) << 8,
            gather(low & kHighBits) | gather(high & kHighBits) << 8};
}

inline SixteenMarks MarkSixteen(const char* at, char c) {
#if defined(__SSE2__)
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    return {static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(c)))),
            static_cast<std::uint32_t>(_mm_movemask_epi8(bytes))};
#else
    return MarkSixteenByWords(at, c);
#endif
}

} // namespace pesavia
