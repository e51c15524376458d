#include "name_index.h"

#include "byte_words.h"

#include <chrono>
#include <string>
#include <sys/random.h>

namespace pesavia {

namespace {

// Folds one byte of a UTF-8 name, knowing whether the byte before it opened a two-byte Latin-1 sequence.
inline std::uint8_t foldByte(std::uint8_t c, bool afterC3) {
    if (c >= 'A' && c <= 'Z') return static_cast<std::uint8_t>(c + 32);
    if (afterC3 && c >= 0x80 && c <= 0x9E && c != 0x97) return static_cast<std::uint8_t>(c + 32);
    return c;
}
// Folds one byte of a Windows-1252 name, where the Latin-1 capitals are single bytes.
inline std::uint8_t foldCp1252(std::uint8_t c) {
    const bool capital = (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7);
    return capital ? static_cast<std::uint8_t>(c + 32) : c;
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
    // The name folded to one case, then hashed.
    std::uint8_t small[64];
    std::string large;
    std::uint8_t* folded = small;
    if (name.size() > sizeof small) {
        large.resize(name.size());
        folded = reinterpret_cast<std::uint8_t*>(large.data());
    }
    bool afterC3 = false;
    for (size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<std::uint8_t>(name[i]);
        folded[i] = encoding == Encoding::Cp1252 ? foldCp1252(c) : foldByte(c, afterC3);
        afterC3 = c == 0xC3 && !afterC3;
    }
    const std::uint64_t h = sipHash13(folded, name.size());
    return static_cast<std::uint32_t>(h ^ (h >> 32));
}

bool FoldedEqual(std::string_view a, std::string_view b, Encoding encoding) {
    if (a.size() != b.size()) return false;
    if (encoding == Encoding::Cp1252) {
        for (size_t i = 0; i < a.size(); ++i)
            if (foldCp1252(static_cast<std::uint8_t>(a[i])) != foldCp1252(static_cast<std::uint8_t>(b[i])))
                return false;
        return true;
    }
    bool afterA = false, afterB = false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto x = static_cast<std::uint8_t>(a[i]), y = static_cast<std::uint8_t>(b[i]);
        if (foldByte(x, afterA) != foldByte(y, afterB)) return false;
        afterA = x == 0xC3 && !afterA;
        afterB = y == 0xC3 && !afterB;
    }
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
