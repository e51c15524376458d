// The INI engine's shortcuts (lines cut only as far as needed, numbered keys searched in the text, an index
// built after a few lookups, columns read straight from the text) compared with a plain reader of the same
// rules, on messy files drawn at random from fixed seeds.
#include "store/ini.h"
#include "store/register.h"
#include "store/register_fields.h"

#include "base/error.h"
#include "support/ini_differential.h"
#include "support/ini_reference.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace pesavia {
namespace {

using test::DifferenceFromReference;
using test::Escaped;
using test::ReadAll;
using test::ReferenceIni;
using test::SeededChoices;
using test::TempDir;
using test::WriteAll;

TEST(IniReference, readsTheRulesAsWritten) {
    // The reference is checked on its own first: were it to share a fault with the engine, the comparison
    // would not show it.
    const ReferenceIni ini("; top=1\n[PARAM\nDATADIR=a\r\n \x1F[Param] x\r\n k \x1A= \x01 v \x1A\n"
                           "K=second\nq=\" in \"\nm='x\"\n[\x8A]\n\x9C=oe\n[PARAM]\nlater=1\n",
                           Encoding::Cp1252);
    struct Case {
        const char* section;
        const char* key;
        std::optional<std::string> expected;
    } cases[] = {
        {"param", "DATADIR", std::nullopt}, // "[PARAM" opens no section
        {"PARAM", "k", "v"},                // control characters are blanks; the first "k" wins
        {"PARAM", "q", " in "},
        {"PARAM", "m", "'x\""},
        {"PARAM", "later", std::nullopt}, // in the second section of the name
        {"š", "Œ", "oe"},
        {"", "top", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ini.value(c.section, c.key), c.expected) << c.section << "/" << c.key;
    EXPECT_EQ(ini.keys("PARAM"), (std::vector<std::string>{"k", "q", "m"}));
    EXPECT_EQ(ini.keyOfValue("PARAM", "'x\"").position, 2u);

    ReferenceIni written("[A]\nx=1\n\n[B]\n", Encoding::Utf8);
    written.writeString("a", "X", "2");
    written.writeString("A", "y", "two\nlines");
    written.writeString("C", "z", "");
    EXPECT_EQ(written.text(), "[A]\r\nx=2\r\ny=two lines\r\n\r\n[B]\r\n[C]\r\nz=\r\n");
    EXPECT_EQ(test::OtherCase("aÉšŸÿß×\xC3"), "AéŠÿŸß×\xC3");
}

TEST(IniReference, theEngineReadsAndWritesMessyTextsAsThePlainReader) {
    for (std::uint64_t seed = 0; seed < 300; ++seed) {
        SeededChoices choices(seed);
        const std::string text = test::MessyIni(choices);
        for (const Encoding encoding : {Encoding::Cp1252, Encoding::Utf8}) {
            const auto difference = DifferenceFromReference([&] { return IniFile(text, encoding); },
                                                            ReferenceIni(text, encoding), choices);
            ASSERT_FALSE(difference) << "seed " << seed << (encoding == Encoding::Utf8 ? ", UTF-8" : "")
                                     << ": " << *difference << "\n"
                                     << Escaped(text);
        }
    }
}

// The bytes of `text` as a file may hold them: as they are, after a UTF-8 byte-order mark, or as UTF-16 of
// either order after its mark.
std::string withByteOrderMark(const std::string& text, std::uint64_t seed) {
    const std::u16string units = Utf8ToUtf16(IsValidUtf8(text) ? text : Cp1252ToUtf8(text));
    std::string little = "\xFF\xFE", big = "\xFE\xFF";
    for (const char16_t u : units) {
        little += {static_cast<char>(u & 0xFF), static_cast<char>(u >> 8)};
        big += {static_cast<char>(u >> 8), static_cast<char>(u & 0xFF)};
    }
    switch (seed % 5) {
    case 0:
        return "\xEF\xBB\xBF" + text;
    case 1:
        return little;
    case 2:
        return big;
    default:
        return text;
    }
}

TEST(IniReference, filesAndRegistersOnDiskAreReadAndUpdatedAsThePlainReaderSays) {
    TempDir dir;
    const std::string path = dir.file("pesavia.ini");
    for (std::uint64_t seed = 0; seed < 60; ++seed) {
        SeededChoices choices(seed);
        const std::string bytes = withByteOrderMark(test::MessyIni(choices), seed);
        const ReferenceIni read = ReferenceIni::FromFile(bytes);
        WriteAll(path, bytes);
        const auto difference = DifferenceFromReference([&] { return ReadIniFile(path); }, read, choices);
        ASSERT_FALSE(difference) << "seed " << seed << ": " << *difference << "\n" << Escaped(bytes);

        // The register as the reference reads it: an entry for each key of "AVIONS", each field from its
        // section under that key.
        ttbavion expected;
        for (const std::string& key : read.keys("AVIONS")) {
            TAvion& entry = expected.emplace_back();
            for (const ChampRegistre& f : kChampsRegistre)
                entry.*f.membre = read.value(f.section, key).value_or(std::string(f.defaut));
        }
        ASSERT_EQ(ChargeAvions(path), expected) << "seed " << seed << "\n" << Escaped(bytes);

        // A save writes the file back in Windows-1252, unless it holds characters that code page lacks.
        const std::string lines = read.bytes();
        const bool unicode = read.encoding() == Encoding::Utf8,
                   lossy = unicode && FitToCp1252(lines) != lines;
        ReferenceIni updated(unicode ? Utf8ToCp1252(lines) : lines, Encoding::Cp1252);
        const auto update = [&](IniFile& ini) {
            ini.writeString("PARAM", "DATADIR", "/données");
            ini.writeString("AVIONS", "1", "F-JNEW");
            ini.writeString("avions-immat", "K", "x");
            return true;
        };
        updated.writeString("PARAM", "DATADIR", "/données");
        updated.writeString("AVIONS", "1", "F-JNEW");
        updated.writeString("avions-immat", "K", "x");
        if (lossy) {
            EXPECT_THROW(UpdateIniFile(path, update), Error) << "seed " << seed;
            EXPECT_EQ(ReadAll(path), bytes) << "seed " << seed;
        } else {
            UpdateIniFile(path, update);
            EXPECT_EQ(Escaped(ReadAll(path)), Escaped(updated.bytes())) << "seed " << seed << "\n"
                                                                        << Escaped(bytes);
        }
    }
}

} // namespace
} // namespace pesavia
