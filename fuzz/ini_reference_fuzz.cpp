// The engine and a plain reader of the same rules read any text alike and write it alike. The first byte
// chooses the encoding and what the rest is: a file's bytes (the questions then drawn from a seed made of
// them), or the choices that build a messy register and its questions.
#include "store/ini.h"
#include "support/ini_differential.h"
#include "support/ini_reference.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pesavia;
    if (size == 0) return 0;
    const std::span<const std::uint8_t> rest(data + 1, size - 1);
    const Encoding encoding = data[0] & 2 ? Encoding::Utf8 : Encoding::Cp1252;
    std::optional<test::ByteChoices> drawn;
    std::optional<test::SeededChoices> seeded;
    std::string text;
    if (data[0] & 1) {
        drawn.emplace(rest);
        text = test::MessyIni(*drawn);
    } else {
        text.assign(rest.begin(), rest.end());
        seeded.emplace(std::hash<std::string>{}(text));
    }
    test::Choices& choices = drawn ? static_cast<test::Choices&>(*drawn) : *seeded;
    const auto difference = test::DifferenceFromReference([&] { return IniFile(text, encoding); },
                                                          test::ReferenceIni(text, encoding), choices);
    if (difference) {
        std::fprintf(stderr, "%s\n%s\n", difference->c_str(), test::Escaped(text).c_str());
        __builtin_trap();
    }
    return 0;
}
