#pragma once
#include "ini_reference.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <string_view>

namespace pesavia {
class IniFile;
}

namespace pesavia::test {

// Where a generated case takes its choices from: a seeded draw in a test, a fuzzer's bytes in a fuzz target.
class Choices {
  public:
    virtual ~Choices() = default;
    // A number from 0 to n - 1, for n > 0.
    virtual size_t below(size_t n) = 0;
    bool oneIn(size_t n) { return below(n) == 0; }
    template <class T> const T& pick(std::span<const T> items) { return items[below(items.size())]; }
};

class SeededChoices final : public Choices {
  public:
    explicit SeededChoices(std::uint64_t seed) : draw_(seed) {}
    size_t below(size_t n) override { return std::uniform_int_distribution<size_t>(0, n - 1)(draw_); }

  private:
    std::mt19937_64 draw_;
};

// A byte for each choice (two for larger ones); once they run out, every choice is the first.
class ByteChoices final : public Choices {
  public:
    explicit ByteChoices(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    size_t below(size_t n) override;

  private:
    std::span<const std::uint8_t> bytes_;
};

// The bytes of a messy INI file: sections and keys in any case and duplicated, blanks and control characters
// around names and values, quotes, lines without "=" or without "]", empty values, long lines, CR and LF
// mixed, Windows-1252 and UTF-8 bytes side by side; often laid out as the program writes a register, with
// the accidents of a hand edit.
std::string MessyIni(Choices& choices);

// Asks the engine (an IniFile that `read` makes, again whenever a fresh one is wanted) and `reference`, which
// read the same text, the same questions, and makes the same writes in both, each drawn from `choices`:
// keys, values, positions of values, columns read in blocks in and out of order, key lines, and the text
// after writes. The first answer that differs, described; nothing when all agree.
std::optional<std::string> DifferenceFromReference(const std::function<IniFile()>& read,
                                                   ReferenceIni reference, Choices& choices);

// `text` with its control characters, backslashes and bytes beyond ASCII written as \xNN, for a message.
std::string Escaped(std::string_view text);

} // namespace pesavia::test
