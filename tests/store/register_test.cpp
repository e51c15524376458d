#include "store/register.h"

#include "base/error.h"
#include "store/aircraft_files.h"
#include "store/atomic_file.h"
#include "store/name_index.h"
#include "store/text_encoding.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <filesystem>
#include <unordered_set>

namespace pesavia {
namespace {

using test::ReadAll;
using test::TempDir;
using test::WriteAll;

TAvion fullEntry(const std::string& immat) {
    TAvion a;
    a.Immat = immat;
    a.TypeAvion = "Skyranger";
    a.LieuDerPesee = "Aérodrome de Lézignan";
    a.DateDerPesee = "ignored";
    a.DatePrecPesee = "12/05/2019";
    a.MassePrecVide = "280,5";
    a.MTOW = "450.5";
    a.Train = "1";
    a.Niveau = "longeron";
    a.Reference = "bord d'attaque";
    a.Masse = "301.20";
    a.MasseVide = "298.70";
    a.DValue = "0.3500";
    a.BigDValue = "1.4500";
    a.XMin = "0.1";
    a.XMax = "0.6";
    a.YMin = "250";
    a.YMax = "475";
    a.NbMinX = "5";
    a.NbMinY = "8";
    return a;
}

IdentiteAvion identity(const std::string& immat) {
    return {immat, "Savannah", "Muret", "450,5", "0"};
}

TEST(Register, missingFileIsAnEmptyRegister) {
    TempDir dir;
    EXPECT_TRUE(ChargeAvions(dir.file("pesavia.ini")).empty());
    WriteAll(dir.file("empty.ini"), "");
    EXPECT_TRUE(ChargeAvions(dir.file("empty.ini")).empty());
}

TEST(Register, identityOnlyThenFullEntryRoundTrip) {
    TempDir dir;
    const std::string path = dir.file("pesavia.ini");
    EXPECT_EQ(EnregistreIdentite(path, {"F-JABC ", "Savannah", "Muret", "450,5", "-1"}), 0);
    EXPECT_EQ(ReadAll(path),
              "[AVIONS]\r\n0=F-JABC \r\n[AVIONS-IMMAT]\r\n0=F-JABC \r\n[AVIONS-TYPE_AVION]\r\n"
              "0=Savannah\r\n[AVIONS-LIEU_DER_PESEE]\r\n0=Muret\r\n[AVIONS-MTOW]\r\n0=450,5\r\n"
              "[AVIONS-TRAIN]\r\n0=-1\r\n");
    TAvion expected;
    expected.Immat = "F-JABC";
    expected.TypeAvion = "Savannah";
    expected.LieuDerPesee = "Muret";
    expected.MTOW = "450,5";
    expected.Train = "-1"; // as written, not the default
    ASSERT_EQ(ChargeAvions(path), ttbavion{expected});

    EXPECT_EQ(SauveAvion(path, fullEntry("F-JABC"), "03/06/2024"), 0);
    TAvion full = fullEntry("F-JABC");
    full.DateDerPesee = "03/06/2024"; // today, not the entry's own date
    EXPECT_EQ(ChargeAvions(path), ttbavion{full});
    EXPECT_NE(ReadAll(path).find("0=A\xE9rodrome de L\xE9zignan\r\n"), std::string::npos);

    // The identity recorded again replaces the values in place and keeps the rest of the entry.
    EXPECT_EQ(EnregistreIdentite(path, {"F-JABC", "Savannah S", "Muret", "450", "1"}), 0);
    full.TypeAvion = "Savannah S";
    full.LieuDerPesee = "Muret";
    full.MTOW = "450";
    EXPECT_EQ(ChargeAvions(path), ttbavion{full});
}

TEST(Register, sauveAvionOfAnUnknownRegistrationWritesNothing) {
    TempDir dir;
    const std::string path = dir.file("pesavia.ini");
    EXPECT_EQ(SauveAvion(path, fullEntry("F-JXYZ"), "01/01/2024"), -1);
    EXPECT_FALSE(std::filesystem::exists(path));
    EnregistreIdentite(path, identity("F-JABC"));
    const std::string before = ReadAll(path);
    EXPECT_EQ(SauveAvion(path, fullEntry("f-jabc"), "01/01/2024"), -1); // case counts
    EXPECT_EQ(ReadAll(path), before);
}

TEST(Register, firstKeyWithTheRegistrationWinsForBothWriters) {
    TempDir dir;
    const std::string path = dir.file("pesavia.ini");
    WriteAll(path, "[AVIONS]\nA=F-JDUP\nB= F-JDUP\n[AVIONS-IMMAT]\nA=F-JDUP\nB=F-JDUP\n"
                   "[AVIONS-TYPE_AVION]\nA=first\nB=second\nC=never read\n");
    ttbavion avions = ChargeAvions(path);
    ASSERT_EQ(avions.size(), 2u); // keys "A" and "B" taken as they stand
    EXPECT_EQ(avions[0].TypeAvion, "first");
    EXPECT_EQ(avions[1].TypeAvion, "second");

    EXPECT_EQ(SauveAvion(path, fullEntry("  F-JDUP  "), "02/02/2024"), 0);
    EXPECT_EQ(EnregistreIdentite(path, {"F-JDUP", "third", "", "", "0"}), 0);
    avions = ChargeAvions(path);
    ASSERT_EQ(avions.size(), 2u);
    EXPECT_EQ(avions[0].TypeAvion, "third");
    EXPECT_EQ(avions[0].DateDerPesee, "02/02/2024");
    EXPECT_EQ(avions[1].TypeAvion, "second");
    EXPECT_EQ(avions[1].DateDerPesee, "");
}

TEST(Register, aRegistrationStoredWithAControlCharacterIsFoundAsTyped) {
    // Another program left an end-of-file mark and a unit separator around a registration. The main window
    // and the sheet trim what the operator typed of every control character: the value read back must be
    // trimmed alike, or the aircraft is never found again and each "OK" adds it anew.
    TempDir dir;
    const std::string path = dir.file("pesavia.ini");
    WriteAll(path, "[AVIONS]\r\n0=\x1F"
                   "F-JABC\x1A\r\n[AVIONS-IMMAT]\r\n0=F-JABC\x1A\r\n");
    ASSERT_EQ(ChargeAvions(path).size(), 1u);
    EXPECT_EQ(ChargeAvions(path)[0].Immat, "F-JABC");
    EXPECT_EQ(EnregistreIdentite(path, identity("F-JABC")), 0);
    EXPECT_EQ(SauveAvion(path, fullEntry("F-JABC"), "03/06/2024"), 0);
    const ttbavion avions = ChargeAvions(path);
    ASSERT_EQ(avions.size(), 1u);
    EXPECT_EQ(avions[0].TypeAvion, "Skyranger");
}

TEST(Register, aRepeatedKeyLineIsNeitherAnAircraftNorCounted) {
    // "a" repeats key "A" in another case: only the first line of a key counts, wherever the search stops.
    TempDir dir;
    const std::string path = dir.file("pesavia.ini");
    WriteAll(path, "[AVIONS]\r\nA=F-JA\r\na=F-JB\r\nB=F-JB\r\n");
    EXPECT_EQ(SauveAvion(path, fullEntry("F-JB"), "02/02/2024"), 1);
    EXPECT_NE(ReadAll(path).find("[AVIONS-MASSE]\r\nB="), std::string::npos);
    EXPECT_EQ(EnregistreIdentite(path, {"F-JC", "", "", "", "0"}), 2);
    EXPECT_EQ(ChargeAvions(path).size(), 3u);
}

TEST(Register, readsFieldSectionsInAnyOrder) {
    TempDir dir;
    const std::string path = dir.file("pesavia.ini");
    // Hand-edited: field keys out of the index's order, in another case, duplicated, or missing.
    WriteAll(path, "[AVIONS]\nx=F-JX\ny=F-JY\nz=F-JZ\n"
                   "[AVIONS-TYPE_AVION]\nx=t\xE8x\nZ=t\xE9z\nY=ty\nz=late\n"
                   "[AVIONS-TRAIN]\ny=1\n"
                   "[AVIONS-MTOW]\nx=1\nx=2\ny=3\nz=4\n"
                   // Quoted values, read in the index's order and out of it.
                   "[AVIONS-NIVEAU]\nx=\"\"\ny=\"\nz='a'\n"
                   "[AVIONS-REFERENCE]\nz=\"\"\nx=\" b \"\ny='\n");
    const ttbavion avions = ChargeAvions(path);
    ASSERT_EQ(avions.size(), 3u);
    EXPECT_EQ(avions[0].TypeAvion, "tèx"); // from Windows-1252, in order and out of it
    EXPECT_EQ(avions[1].TypeAvion, "ty");
    EXPECT_EQ(avions[2].TypeAvion, "téz");
    EXPECT_EQ(avions[0].Train, "0");
    EXPECT_EQ(avions[1].Train, "1");
    EXPECT_EQ(avions[0].MTOW, "1");
    EXPECT_EQ(avions[1].MTOW, "3");
    EXPECT_EQ(avions[2].MTOW, "4");
    const std::array<std::string, 3> niveaux{"", "\"", "a"}, references{" b ", "'", ""};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(avions[i].Niveau, niveaux[i]) << i;
        EXPECT_EQ(avions[i].Reference, references[i]) << i;
    }
}

// Keys of one length that differ in a single byte, wherever it lies, are told apart when the fields are
// read in the index's order: a field section that lists them the other way round gives each its own.
TEST(Register, keysDifferingInOneByteAreToldApartInTheFieldSections) {
    TempDir dir;
    const std::string path = dir.file("pesavia.ini");
    for (size_t n = 1; n <= 12; ++n) {
        for (size_t p = 0; p < n; ++p) {
            const std::string a(n, '7');
            std::string b = a;
            b[p] = '3';
            WriteAll(path, "[AVIONS]\r\n" + a + "=F-JA\r\n" + b + "=F-JB\r\n[AVIONS-TYPE_AVION]\r\n" + b +
                               "=tb\r\n" + a + "=ta\r\n");
            const ttbavion avions = ChargeAvions(path);
            ASSERT_EQ(avions.size(), 2u);
            EXPECT_EQ(avions[0].TypeAvion, "ta") << a << " " << b;
            EXPECT_EQ(avions[1].TypeAvion, "tb") << a << " " << b;
        }
    }
}

TEST(Register, newKeysAreTheCountOrTheNextFreeNumber) {
    TempDir dir;
    const std::string path = dir.file("pesavia.ini");
    EXPECT_EQ(EnregistreIdentite(path, identity("F-J000")), 0);
    EXPECT_EQ(EnregistreIdentite(path, identity("F-J001")), 1);
    EXPECT_NE(ReadAll(path).find("[AVIONS]\r\n0=F-J000\r\n1=F-J001\r\n"), std::string::npos);

    // A hand-edited index whose count "2" is already a key: the new aircraft must not take it over.
    WriteAll(path, "[AVIONS]\n2=F-JTWO\n5=F-JFIVE\n[AVIONS-TYPE_AVION]\n2=two\n5=five\n");
    EXPECT_EQ(EnregistreIdentite(path, identity("F-JNEW")), 2);
    EXPECT_EQ(EnregistreIdentite(path, identity("F-JNEW2")), 3);
    const ttbavion avions = ChargeAvions(path);
    ASSERT_EQ(avions.size(), 4u);
    EXPECT_EQ(avions[0].TypeAvion, "two");
    EXPECT_EQ(avions[1].TypeAvion, "five");
    EXPECT_EQ(avions[2].Immat, "F-JNEW");
    EXPECT_EQ(avions[3].Immat, "F-JNEW2");
    const std::string text = ReadAll(path);
    EXPECT_NE(text.find("[AVIONS]\r\n2=F-JTWO\r\n5=F-JFIVE\r\n3=F-JNEW\r\n4=F-JNEW2\r\n"), std::string::npos);
}

TEST(Register, keepsEveryAircraftBeyondTheOldListingLimit) {
    TempDir dir;
    const std::string path = dir.file("pesavia.ini");
    std::string text = "[AVIONS]\r\n";
    for (int i = 0; i < 3498; ++i)
        text += std::to_string(i) + "=F-J" + std::to_string(i) + "\r\n";
    text += "[AVIONS-IMMAT]\r\n";
    for (int i = 0; i < 3498; ++i)
        text += std::to_string(i) + "=F-J" + std::to_string(i) + "\r\n";
    WriteAll(path, text);
    EXPECT_EQ(EnregistreIdentite(path, identity("F-NEW1")), 3498);
    EXPECT_EQ(EnregistreIdentite(path, identity("F-NEW2")), 3499);
    EXPECT_EQ(SauveAvion(path, fullEntry("F-NEW2"), "04/04/2024"), 3499);
    const ttbavion avions = ChargeAvions(path);
    ASSERT_EQ(avions.size(), 3500u);
    EXPECT_EQ(avions[0].Immat, "F-J0");
    EXPECT_EQ(avions[3497].Immat, "F-J3497");
    EXPECT_EQ(avions[3498].Immat, "F-NEW1");
    EXPECT_EQ(avions[3499].Masse, "301.20");
}

// The field sections of a new file appear in the order in which SauveAvion first writes them: a file that
// holds only the index gets them all in that order; after the main window's identity, the fifteen others
// follow its five, still in that order. Every value distinct, so a field written to the wrong section fails
// too.
TEST(Register, sauveAvionWritesTheFieldsInTheirOrder) {
    const TAvion entry = fullEntry("F-JABC");
    const std::vector<std::pair<std::string, std::string>> writeOrder = {
        {"AVIONS", entry.Immat},
        {"AVIONS-IMMAT", entry.Immat},
        {"AVIONS-TYPE_AVION", entry.TypeAvion},
        {"AVIONS-DATE_PREC_PESEE", entry.DatePrecPesee},
        {"AVIONS-LIEU_DER_PESEE", entry.LieuDerPesee},
        {"AVIONS-DATE_DER_PESEE", "03/06/2024"},
        {"AVIONS-MASSE", entry.Masse},
        {"AVIONS-MASSE_VIDE", entry.MasseVide},
        {"AVIONS-MASSE_PREC_VIDE", entry.MassePrecVide},
        {"AVIONS-MTOW", entry.MTOW},
        {"AVIONS-TRAIN", entry.Train},
        {"AVIONS-DVALUE", entry.DValue},
        {"AVIONS-BIGDVALUE", entry.BigDValue},
        {"AVIONS-XMIN", entry.XMin},
        {"AVIONS-XMAX", entry.XMax},
        {"AVIONS-YMIN", entry.YMin},
        {"AVIONS-YMAX", entry.YMax},
        {"AVIONS-NBMINX", entry.NbMinX},
        {"AVIONS-NBMINY", entry.NbMinY},
        {"AVIONS-NIVEAU", entry.Niveau},
        {"AVIONS-REFERENCE", entry.Reference},
    };
    const auto fileOf = [](const std::vector<std::pair<std::string, std::string>>& sections) {
        std::string text;
        for (const auto& [section, value] : sections)
            text += "[" + section + "]\r\n0=" + value + "\r\n";
        return Utf8ToCp1252(text);
    };
    const std::vector<std::string> identitySections = {
        "AVIONS",      "AVIONS-IMMAT", "AVIONS-TYPE_AVION", "AVIONS-LIEU_DER_PESEE",
        "AVIONS-MTOW", "AVIONS-TRAIN"};
    std::vector<std::pair<std::string, std::string>> identityFirst;
    for (const bool identity : {true, false})
        for (const auto& s : writeOrder)
            if ((std::find(identitySections.begin(), identitySections.end(), s.first) !=
                 identitySections.end()) == identity)
                identityFirst.push_back(s);

    TempDir dir;
    const std::string indexOnly = dir.file("index.ini");
    WriteAll(indexOnly, "[AVIONS]\r\n0=F-JABC\r\n");
    ASSERT_EQ(SauveAvion(indexOnly, entry, "03/06/2024"), 0);
    EXPECT_EQ(ReadAll(indexOnly), fileOf(writeOrder));

    const std::string fromMainWindow = dir.file("pesavia.ini");
    EnregistreIdentite(fromMainWindow,
                       {"F-JABC", entry.TypeAvion, entry.LieuDerPesee, entry.MTOW, entry.Train});
    ASSERT_EQ(SauveAvion(fromMainWindow, entry, "03/06/2024"), 0);
    EXPECT_EQ(ReadAll(fromMainWindow), fileOf(identityFirst));
}

TEST(Register, aFailedWriteRaisesTheIniError) {
    TempDir dir;
    const std::string path = dir.file("absent/pesavia.ini");
    try {
        EnregistreIdentite(path, identity("F-JABC"));
        ADD_FAILURE() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Impossible d'écrire dans " + path + " : Le chemin d'accès spécifié est introuvable");
    }
}

} // namespace
} // namespace pesavia

namespace pesavia {
namespace {

using test::ReadAll;
using test::TempDir;
using test::WriteAll;

std::string utf16(const std::u16string& units, bool little) {
    std::string out = little ? "\xFF\xFE" : "\xFE\xFF";
    for (const char16_t u : units) {
        const char lo = static_cast<char>(u & 0xFF), hi = static_cast<char>(u >> 8);
        out += little ? std::string{lo, hi} : std::string{hi, lo};
    }
    return out;
}

TEST(RegisterEncodings, aByteOrderMarkIsSkippedAndNothingIsOverwritten) {
    TempDir dir;
    const std::string path = dir.file("pesavia.ini");
    // Saved as UTF-8 with a mark by an editor: the aircraft are read, in UTF-8.
    WriteAll(path, "\xEF\xBB\xBF[AVIONS]\r\n0=F-JOLD\r\n[AVIONS-IMMAT]\r\n0=F-JOLD\r\n"
                   "[AVIONS-TYPE_AVION]\r\n0=Él\xC3\xA9gant\r\n");
    ttbavion avions = ChargeAvions(path);
    ASSERT_EQ(avions.size(), 1u);
    EXPECT_EQ(avions[0].TypeAvion, "Élégant");
    EXPECT_EQ(EnregistreIdentite(path, identity("F-JNEW")), 1);
    avions = ChargeAvions(path);
    ASSERT_EQ(avions.size(), 2u);
    EXPECT_EQ(avions[0].Immat, "F-JOLD");
    EXPECT_EQ(avions[0].TypeAvion, "Élégant");
    EXPECT_EQ(avions[1].Immat, "F-JNEW");
    EXPECT_EQ(ReadAll(path).substr(0, 8), "[AVIONS]"); // written back in Windows-1252, without the mark

    // UTF-16 in either byte order, with its mark, is read too.
    for (const bool little : {true, false}) {
        WriteAll(path, utf16(u"[AVIONS]\r\n0=F-J\u00C9T\u00C9\r\n[AVIONS-IMMAT]\r\n0=F-J\u00C9T\u00C9\r\n",
                             little));
        avions = ChargeAvions(path);
        ASSERT_EQ(avions.size(), 1u) << little;
        EXPECT_EQ(avions[0].Immat, "F-JÉTÉ");
    }
}

TEST(RegisterEncodings, aUnicodeFileWithCharactersTheCodePageLacksIsNeverRewritten) {
    TempDir dir;
    const std::string path = dir.file("pesavia.ini");
    const std::string before = utf16(u"[AVIONS]\r\n0=F-J\u0416\r\n", true);
    WriteAll(path, before);
    try {
        EnregistreIdentite(path, identity("F-JNEW"));
        ADD_FAILURE() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Impossible d'écrire dans " + path + " : ", 0), 0u) << e.what();
    }
    EXPECT_EQ(ReadAll(path), before);
}

TEST(RegisterKeys, aNewAircraftTakesNoKeyNameUsedInAnySection) {
    TempDir dir;
    const std::string path = dir.file("pesavia.ini");
    // The index lost its keys (or never had them) but the field sections still hold "0" to "2".
    WriteAll(path,
             "[AVIONS]\r\n[AVIONS-TYPE_AVION]\r\n0=zero\r\n1=one\r\n[AVIONS-MTOW]\r\n2=two\r\n007=odd\r\n");
    EXPECT_EQ(EnregistreIdentite(path, identity("F-JNEW")), 0);
    EXPECT_EQ(EnregistreIdentite(path, identity("F-JNEW2")), 1);
    const std::string text = ReadAll(path);
    EXPECT_NE(text.find("[AVIONS]\r\n3=F-JNEW\r\n4=F-JNEW2\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("0=zero\r\n1=one\r\n"), std::string::npos);
}

// Names built block by block so that they all collide under FNV-1a, a fixed hash that a hostile file can
// aim at: every block pair found by a birthday search leaves the hash state unchanged, so 2^k names come
// from k pairs.
std::vector<std::string> namesCollidingUnderFnv(int blocks) {
    // Eight characters drawn from a scrambled counter: blocks too alike would not collide.
    const auto blockOf = [](std::uint32_t n) {
        const char* alphabet = "0123456789abcdefghijklmnopqrstuvwxyz_-.+!$%&()*,/:<>?@^{}|~#abcd";
        std::uint64_t x = (n + 1) * 0x9E3779B97F4A7C15ull;
        x ^= x >> 29;
        x *= 0xBF58476D1CE4E5B9ull;
        x ^= x >> 32;
        std::string block(8, ' ');
        for (int i = 0; i < 8; ++i, x >>= 6)
            block[static_cast<size_t>(i)] = alphabet[x % 64];
        return block;
    };
    std::uint32_t state = 2166136261u;
    std::vector<std::pair<std::string, std::string>> pairs;
    for (int b = 0; b < blocks; ++b) {
        // A birthday search: about 2^16 blocks give two that end in the same 32-bit state.
        std::vector<std::uint64_t> table(1u << 19, 0); // state << 32 | block number + 1
        bool found = false;
        for (std::uint32_t n = 0; n < 400'000 && !found; ++n) {
            std::uint32_t h = state;
            for (const char c : blockOf(n))
                h = (h ^ static_cast<std::uint8_t>(c)) * 16777619u;
            for (std::uint32_t slot = (h * 2654435761u) >> 13;; slot = (slot + 1) & ((1u << 19) - 1)) {
                const std::uint64_t e = table[slot];
                if (e == 0) {
                    table[slot] = std::uint64_t{h} << 32 | (n + 1);
                    break;
                }
                if (e >> 32 == h) {
                    pairs.emplace_back(blockOf(static_cast<std::uint32_t>(e) - 1), blockOf(n));
                    state = h;
                    found = true;
                    break;
                }
            }
        }
        if (!found) return {};
    }
    std::vector<std::string> names(1, "");
    for (const auto& [a, b] : pairs) {
        std::vector<std::string> next;
        for (const auto& n : names) {
            next.push_back(n + a);
            next.push_back(n + b);
        }
        names = std::move(next);
    }
    return names;
}

TEST(RegisterNames, keyNamesCraftedToCollideAreHashedApartAndAllRead) {
    const std::vector<std::string> names = namesCollidingUnderFnv(10);
    ASSERT_EQ(names.size(), 1024u);
    std::unordered_set<std::uint32_t> hashes;
    for (const auto& n : names)
        hashes.insert(FoldedHash(n));
    EXPECT_GT(hashes.size(), names.size() * 99 / 100);

    TempDir dir;
    const std::string path = dir.file("pesavia.ini");
    std::string text = "[AVIONS]\r\n";
    for (const auto& n : names)
        text += n + "=F-" + n + "\r\n";
    text += "[AVIONS-IMMAT]\r\n";
    for (auto n = names.rbegin(); n != names.rend(); ++n) // out of order: every key is looked up
        text += *n + "=F-" + *n + "\r\n";
    WriteAll(path, text);
    const ttbavion avions = ChargeAvions(path);
    ASSERT_EQ(avions.size(), names.size());
    for (size_t i = 0; i < names.size(); ++i)
        ASSERT_EQ(avions[i].Immat, "F-" + names[i]);
    EXPECT_EQ(EnregistreIdentite(path, identity("F-" + names[1000])), 1000);
}

TEST(RegisterImmat, refusesWhatWouldNotComeBackOrCouldNotNameTheFiles) {
    TempDir dir;
    struct Case {
        std::string immat;
        bool accepted;
    } cases[] = {
        {"F-JQT", true},
        {" F-JQT ", true}, // blanks around come back trimmed, and match
        {"F-JÉTÉ", true},  // in the code page
        {"\"F-JQT", true}, // one quote stays
        {"\"", true},      // a quote alone is no pair
        {" ' ", true},
        {"\"\"", false},
        {"F-\"JQ\"T", true},
        {"\"F-JQT\"", false}, // the reader takes off a pair of quotes
        {" 'F-JQT' ", false},
        {"F-Ж01", false}, // stored as "?"
        {"F-J😀", false},
        {std::string(240, 'A'), true}, // 240 + "_inventaire.bin" = 255
        {std::string(241, 'A'), false},
        {std::string(120, 'E') + std::string(60, '\xC3'), false}, // malformed bytes
    };
    int registers = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.immat);
        const auto refus = ImmatRefusee(c.immat, dir.path());
        EXPECT_EQ(!refus, c.accepted) << (refus ? *refus : "");
        if (!c.accepted) continue;
        // What is accepted comes back as typed (without the blanks around) and is found again.
        const std::string path = dir.file("registre-" + std::to_string(++registers) + ".ini");
        ASSERT_EQ(EnregistreIdentite(path, identity(c.immat)), 0);
        ASSERT_EQ(EnregistreIdentite(path, identity(c.immat)), 0);
        const ttbavion avions = ChargeAvions(path);
        ASSERT_EQ(avions.size(), 1u);
        std::string trimmed = c.immat;
        trimmed.erase(0, trimmed.find_first_not_of(' '));
        trimmed.erase(trimmed.find_last_not_of(' ') + 1);
        EXPECT_EQ(avions[0].Immat, trimmed);
        // Its longest file can be written.
        const std::string longest = dir.path() + trimmed + std::string(Suffixe::Historique);
        static_assert(Suffixe::Historique.size() == kLongestFileSuffix);
        WriteFileAtomically(longest, "x");
        EXPECT_EQ(ReadAll(longest), "x");
    }
    EXPECT_NE(ImmatRefusee(std::string(241, 'A'), dir.path())->find("240"), std::string::npos);
}

// In a deep data folder the whole path of the aircraft's longest file is what limits the registration: up
// to the longest path the system opens, which is then written, and not one character more.
TEST(RegisterImmat, aDeepDataFolderLimitsTheRegistrationToWhatItsPathsHold) {
    TempDir dir;
    std::string folder = dir.path();
    while (folder.size() < 3950)
        folder += std::string(std::min<size_t>(200, 3950 - folder.size()), 'd') + "/";
    std::filesystem::create_directories(folder);
    const size_t room = PATH_MAX - 1 - folder.size() - kLongestFileSuffix;
    ASSERT_LT(room, 240u);

    const std::string longest(room, 'B');
    EXPECT_EQ(ImmatRefusee(longest, folder), std::nullopt);
    const std::string file = folder + longest + std::string(Suffixe::Historique);
    ASSERT_EQ(Suffixe::Historique.size(), kLongestFileSuffix);
    EXPECT_EQ(WriteFileAtomically(file, "x"), 0);
    EXPECT_EQ(ReadAll(file), "x");

    EXPECT_EQ(
        ImmatRefusee(longest + "B", folder),
        "Immatriculation trop longue pour ce dossier de données : le chemin des fichiers de l'appareil ne "
        "peut pas dépasser 4095 caractères, ce qui limite ici l'immatriculation à " +
            std::to_string(room) + " caractères sans accent.");
    // Past the name's own limit, the name's message.
    EXPECT_NE(ImmatRefusee(std::string(241, 'B'), folder)->find("240"), std::string::npos);
}

} // namespace
} // namespace pesavia
