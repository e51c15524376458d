#pragma once
#include <cstdint>
#include <cstring>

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

} // namespace pesavia
