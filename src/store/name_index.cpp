#include "name_index.h"

#include "byte_words.h"

#include <array>
#include <chrono>
#include <string>
#include <sys/random.h>

namespace pesavia {

namespace {

// Names fold to small letters: ASCII, the Latin-1 capitals (À to Þ, × excepted) and the four capitals
// Windows-1252 adds (Š, Œ, Ž, Ÿ). Here each is one byte.
constexpr auto kFoldCp1252 = [] {
    std::array<std::uint8_t, 256> fold{};
    for (int c = 0; c < 256; ++c)
        fold[static_cast<size_t>(c)] = static_cast<std::uint8_t>(c);
    for (int c = 'A'; c <= 'Z'; ++c)
        fold[static_cast<size_t>(c)] = static_cast<std::uint8_t>(c + 32);
    for (int c = 0xC0; c <= 0xDE; ++c)
        if (c != 0xD7) fold[static_cast<size_t>(c)] = static_cast<std::uint8_t>(c + 32);
    fold[0x8A] = 0x9A; // Š
    fold[0x8C] = 0x9C; // Œ
    fold[0x8E] = 0x9E; // Ž
    fold[0x9F] = 0xFF; // Ÿ
    return fold;
}();

bool continuation(std::uint8_t c) {
    return (c & 0xC0) == 0x80;
}

// The two bytes of a UTF-8 character led by 0xC3 or 0xC5 (U+00C0 to U+00FF, U+0140 to U+017F), folded: the
// same length in either case, so that a name folds byte for byte. Ÿ (C5 B8) folds to ÿ (C3 BF).
std::array<std::uint8_t, 2> foldPair(std::uint8_t lead, std::uint8_t next) {
    if (lead == 0xC3) {
        if (next >= 0x80 && next <= 0x9E && next != 0x97) next = static_cast<std::uint8_t>(next + 0x20);
    } else if (next == 0xA0 || next == 0x92 || next == 0xBD) { // Š, Œ, Ž
        ++next;
    } else if (next == 0xB8) {
        return {0xC3, 0xBF};
    }
    return {lead, next};
}

// Byte `i` of a UTF-8 name folded. A byte depends only on its neighbours: 0xC3 and 0xC5 only ever lead a
// character, so one followed by a continuation byte forms a character with it.
inline std::uint8_t foldedUtf8(std::string_view name, size_t i) {
    const auto c = static_cast<std::uint8_t>(name[i]);
    if (c >= 'A' && c <= 'Z') return static_cast<std::uint8_t>(c + 32);
    if ((c == 0xC3 || c == 0xC5) && i + 1 < name.size() &&
        continuation(static_cast<std::uint8_t>(name[i + 1])))
        return foldPair(c, static_cast<std::uint8_t>(name[i + 1]))[0];
    if (continuation(c) && i > 0) {
        const auto lead = static_cast<std::uint8_t>(name[i - 1]);
        if (lead == 0xC3 || lead == 0xC5) return foldPair(lead, c)[1];
    }
    return c;
}

inline std::uint8_t folded(std::string_view name, size_t i, Encoding encoding) {
    return encoding == Encoding::Cp1252 ? kFoldCp1252[static_cast<std::uint8_t>(name[i])]
                                        : foldedUtf8(name, i);
}

std::uint64_t rotl(std::uint64_t x, int b) {
    return (x << b) | (x >> (64 - b));
}

// SipHash-1-3 under a key drawn at random once per run: names crafted in a file cannot be made to collide,
// so lookups stay constant-time whatever the names.
struct SipKey {
    std::uint64_t k0, k1;
};
const SipKey& sipKey() {
    static const SipKey key = [] {
        SipKey k{};
        if (::getrandom(&k, sizeof k, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof k)) {
            const auto t =
                static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
            k = {t ^ 0x736f6d6570736575ull, rotl(t, 29) ^ reinterpret_cast<std::uintptr_t>(&k)};
        }
        return k;
    }();
    return key;
}

std::uint64_t sipHash13(const std::uint8_t* in, size_t len) {
    const SipKey& key = sipKey();
    std::uint64_t v0 = 0x736f6d6570736575ull ^ key.k0, v1 = 0x646f72616e646f6dull ^ key.k1;
    std::uint64_t v2 = 0x6c7967656e657261ull ^ key.k0, v3 = 0x7465646279746573ull ^ key.k1;
    const auto round = [&] {
        v0 += v1, v1 = rotl(v1, 13), v1 ^= v0, v0 = rotl(v0, 32);
        v2 += v3, v3 = rotl(v3, 16), v3 ^= v2;
        v0 += v3, v3 = rotl(v3, 21), v3 ^= v0;
        v2 += v1, v1 = rotl(v1, 17), v1 ^= v2, v2 = rotl(v2, 32);
    };
    const size_t whole = len - len % 8;
    for (size_t i = 0; i < whole; i += 8) {
        const std::uint64_t m = LoadWord(reinterpret_cast<const char*>(in + i));
        v3 ^= m;
        round();
        v0 ^= m;
    }
    std::uint64_t last = static_cast<std::uint64_t>(len) << 56;
    for (size_t i = whole; i < len; ++i)
        last |= std::uint64_t{in[i]} << (8 * (i - whole));
    v3 ^= last;
    round();
    v0 ^= last;
    v2 ^= 0xff;
    round(), round(), round();
    return v0 ^ v1 ^ v2 ^ v3;
}

} // namespace

std::uint32_t FoldedHash(std::string_view name, Encoding encoding) {
    std::uint8_t small[64];
    std::string large;
    std::uint8_t* bytes = small;
    if (name.size() > sizeof small) {
        large.resize(name.size());
        bytes = reinterpret_cast<std::uint8_t*>(large.data());
    }
    for (size_t i = 0; i < name.size(); ++i)
        bytes[i] = folded(name, i, encoding);
    const std::uint64_t h = sipHash13(bytes, name.size());
    return static_cast<std::uint32_t>(h ^ (h >> 32));
}

bool FoldedEqual(std::string_view a, std::string_view b, Encoding encoding) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (folded(a, i, encoding) != folded(b, i, encoding)) return false;
    return true;
}

void NameIndex::grow() {
    rehash(slots_.empty() ? 16 : slots_.size() * 2);
}

std::optional<size_t> PlainNumber(std::string_view name) {
    if (name.empty() || name.size() > 18 || (name[0] == '0' && name.size() > 1)) return std::nullopt;
    size_t n = 0;
    for (const char c : name) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + static_cast<size_t>(c - '0');
    }
    return n;
}

void NameIndex::reserve(size_t count) {
    size_t size = 16;
    while (size < count * 2)
        size *= 2;
    if (size > slots_.size()) rehash(size);
}

void NameIndex::rehash(size_t size) {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(size, Slot{});
    for (const Slot& s : old)
        if (s.entry != kEmpty) place(s);
}

void NameIndex::place(Slot slot) {
    size_t i = slot.hash & mask();
    while (slots_[i].entry != kEmpty)
        i = (i + 1) & mask();
    slots_[i] = slot;
}

} // namespace pesavia
