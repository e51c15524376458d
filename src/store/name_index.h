#pragma once
#include "text_encoding.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace pesavia {

// INI names compare without case over the whole of Windows-1252 (ASCII, the Latin-1 letters, Š, Œ, Ž and
// Ÿ), written in `encoding`. The hash is keyed at random for each run, so that no file can make its names
// collide.
std::uint32_t FoldedHash(std::string_view name, Encoding encoding = Encoding::Utf8);
bool FoldedEqual(std::string_view a, std::string_view b, Encoding encoding = Encoding::Utf8);

// A flat, open-addressing index from names to entry numbers, first insertion winning. It holds only
// hashes and numbers; the caller says, through `nameOf(entry)`, what name an entry carries. Kept flat
// because a register of tens of thousands of aircraft makes node-based tables miss the cache at every step.
class NameIndex {
  public:
    NameIndex() = default;
    // For names written in `encoding`.
    explicit NameIndex(Encoding encoding) : encoding_(encoding) {}

    template <class NameOf> std::optional<std::uint32_t> find(std::string_view name, NameOf nameOf) const {
        if (slots_.empty()) return std::nullopt;
        return findHashed(name, FoldedHash(name, encoding_), nameOf);
    }
    // False, and nothing changed, when the name is already there.
    template <class NameOf> bool insert(std::string_view name, std::uint32_t entry, NameOf nameOf) {
        if ((count_ + 1) * 2 > slots_.size()) grow();
        const std::uint32_t hash = FoldedHash(name, encoding_);
        if (findHashed(name, hash, nameOf)) return false;
        place(Slot{hash, entry});
        ++count_;
        return true;
    }

    // Room for `count` names without regrowth.
    void reserve(size_t count);

  private:
    static constexpr std::uint32_t kEmpty = 0xFFFFFFFF;
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t entry = kEmpty;
    };
    size_t mask() const { return slots_.size() - 1; }
    template <class NameOf>
    std::optional<std::uint32_t> findHashed(std::string_view name, std::uint32_t hash, NameOf nameOf) const {
        for (size_t i = hash & mask();; i = (i + 1) & mask()) {
            const Slot& s = slots_[i];
            if (s.entry == kEmpty) return std::nullopt;
            if (s.hash == hash && FoldedEqual(nameOf(s.entry), name, encoding_)) return s.entry;
        }
    }
    void grow();
    void rehash(size_t size);
    void place(Slot slot);

    Encoding encoding_ = Encoding::Utf8;
    std::vector<Slot> slots_;
    size_t count_ = 0;
};

// The number a name writes with digits only and no leading zero ("0" itself is one), up to 18 digits;
// nothing for any other name. Such a name has no case to fold: it equals only itself.
std::optional<size_t> PlainNumber(std::string_view name);

// Tells, name after name, whether each is the first of its name, names compared as NameIndex compares
// them. A name that is a number written plainly ("0", "17"), as the register's keys are, has no case to
// fold and is told by its number, without hashing; other names, and numbers out of proportion to the
// `count` of names to come, go to a NameIndex.
class FirstOccurrences {
  public:
    FirstOccurrences(Encoding encoding, size_t count) : others_(encoding), numbers_(count * 4 + 64, false) {}

    // False when the name came before. `entry` and `nameOf` as for NameIndex::insert.
    template <class NameOf> bool insert(std::string_view name, std::uint32_t entry, NameOf nameOf) {
        if (const auto n = PlainNumber(name); n && *n < numbers_.size()) {
            if (numbers_[*n]) return false;
            numbers_[*n] = true;
            return true;
        }
        return others_.insert(name, entry, nameOf);
    }

  private:
    NameIndex others_;
    std::vector<bool> numbers_;
};

} // namespace pesavia
