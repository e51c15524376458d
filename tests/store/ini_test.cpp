#include "store/byte_words.h"
#include "store/ini.h"
#include "store/text_encoding.h"

#include "base/error.h"
#include "base/text_case.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <optional>
#include <sys/resource.h>

namespace pesavia {
namespace {

using test::ReadAll;
using test::TempDir;
using test::WriteAll;

// The values of `keys` in a section, as a column reads them in one call.
std::vector<std::string_view> readColumn(const IniFile& ini, std::string_view section,
                                         const std::vector<std::string>& keys, std::string_view fallback) {
    std::vector<std::string_view> out(keys.size());
    ini.column(section, keys, fallback).read(0, out);
    return out;
}

TEST(IniFile, readsValuesByTheProfileConventions) {
    const IniFile ini("[Avions]\n"
                      "Key=first\n"
                      "KEY=second\n"
                      "  padded  =   spaced out  \r\n"
                      "dq=\"  inside  \"\n"
                      "sq='x'\n"
                      "mixed=\"x'\n"
                      "lone=\"\n"
                      "lonesq= ' \n"
                      "emptyq=\"\"\n"
                      "one=\"a\"\n"
                      "blankq=' '\n"
                      "nested='\"'\n"
                      "empty=\n"
                      "eq=a=b\n"
                      "; comment=no\n"
                      "[avions]\n"
                      "later=hidden\n"
                      "[Autre]\n"
                      "key=other\n");
    struct Case {
        const char* section;
        const char* key;
        std::optional<std::string> expected;
    } cases[] = {
        {"AVIONS", "key", "first"},         // case ignored, first duplicate wins
        {"avions", "PADDED", "spaced out"}, // blanks around names and values dropped
        {"Avions", "dq", "  inside  "},     // one pair of quotes removed, blanks inside kept
        {"Avions", "sq", "x"},
        {"Avions", "mixed", "\"x'"}, // quotes that do not match stay
        {"Avions", "lone", "\""},    // a quote alone is the value, not a pair
        {"Avions", "lonesq", "'"},
        {"Avions", "emptyq", ""}, // the shortest pair: nothing inside
        {"Avions", "one", "a"},
        {"Avions", "blankq", " "},
        {"Avions", "nested", "\""},
        {"Avions", "empty", ""}, // present and empty is not absent
        {"Avions", "eq", "a=b"}, // the value starts after the first "="
        {"Avions", "; comment", std::nullopt},
        {"Avions", "later", std::nullopt}, // the second section of a name is never read
        {"Autre", "KEY", "other"},
        {"Absent", "key", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ini.value(c.section, c.key), c.expected) << c.section << "/" << c.key;
    EXPECT_EQ(ini.readString("Avions", "empty", "0"), "");
    EXPECT_EQ(ini.readString("Avions", "missing", "0"), "0");
}

TEST(IniFile, namesAndValuesAreTrimmedAsTypedTextIs) {
    // One rule for every text: a space or any control character around a name or a value is a blank, as
    // TrimBlanks takes them from what an operator types. Every other byte stays.
    for (int b = 0; b < 256; ++b) {
        if (b == '\n' || b == '"' || b == '\'' || b == '=' || b == ';') continue; // each a rule of its own
        const std::string c(1, static_cast<char>(b)), key = c + "k" + c, value = c + "v" + c;
        const IniFile ini("[S]\r\n" + key + "=" + value + "\r\n");
        EXPECT_EQ(ini.keys("S"), std::vector<std::string>{std::string(TrimBlanks(key))}) << b;
        EXPECT_EQ(ini.value("S", TrimBlanks(key)), TrimBlanks(value)) << b;
    }
}

TEST(IniFile, listsEveryKeyInFileOrder) {
    std::string text = "[AVIONS]\n";
    for (int i = 0; i < 4000; ++i)
        text += std::to_string(i) + "=F-J" + std::to_string(i) + "\n";
    text += "0=duplicate\n";
    const auto keys = IniFile(text).keys("avions");
    ASSERT_EQ(keys.size(), 4000u); // far beyond what a 16,384-character buffer holds
    EXPECT_EQ(keys[9], "9");
    EXPECT_EQ(keys[10], "10");
    EXPECT_EQ(keys[11], "11");
    EXPECT_EQ(keys.back(), "3999");
    EXPECT_TRUE(IniFile("").keys("AVIONS").empty());

    // Numbers and other names, each listed at its first occurrence: a number with a leading zero or too
    // large to be counted is a name like others, and a name differing only in case is the same name.
    const std::string mixed = "[S]\n3=a\n03=b\nk=c\n 3 =d\nK=e\n4000000000=f\n999999999=g\n999999999=h\n"
                              "0=i\n00=j\n0=k\n4000000000=l\n";
    const std::vector<std::string> expected = {"3", "03", "k", "4000000000", "999999999", "0", "00"};
    EXPECT_EQ(IniFile(mixed).keys("S"), expected);
    // The position of a value among them is counted the same way.
    for (const auto& [value, position] : std::vector<std::pair<std::string, size_t>>{
             {"a", 0}, {"c", 2}, {"e", 7}, {"g", 4}, {"h", 7}, {"i", 5}, {"j", 6}, {"l", 7}}) {
        const IniFile::KeyOfValue found = IniFile(mixed).keyOfValue("S", value);
        EXPECT_EQ(found.position, position) << value;
        EXPECT_EQ(found.key.has_value(), position < expected.size()) << value;
    }
}

TEST(IniFile, readsLongValuesWhole) {
    const std::string longValue(5000, 'x');
    EXPECT_EQ(IniFile("[S]\nk=" + longValue + "\n").value("S", "k"), longValue);
}

TEST(IniFile, writesInPlaceAtSectionEndOrAsNewSection) {
    IniFile ini("; top\n[A]\nx=1\nY=2\n\n[B]\nz=3\n");
    ini.writeString("a", "y", "20");  // replaced in place, the key keeps its spelling
    ini.writeString("A", "new", "n"); // at the end of its section, before the blank line
    ini.writeString("C", "c", "c1");  // new section at the end
    ini.writeString("b", "z", "");    // an empty value stays a present key
    ini.writeString("B", "w", "two\nlines");
    EXPECT_EQ(ini.text(),
              "; top\r\n[A]\r\nx=1\r\nY=20\r\nnew=n\r\n\r\n[B]\r\nz=\r\nw=two lines\r\n[C]\r\nc=c1\r\n");
    EXPECT_EQ(IniFile(ini.text()).value("B", "z"), "");
}

TEST(IniFile, aWriteLeavesTheLinesAfterItAsTheyAreWritten) {
    // A section is cut into lines only up to the key written: the lines after it come back as read when
    // each ends with CRLF, with CRLF in place of any other line break otherwise.
    const std::pair<std::string, std::string> tails[] = {
        {"b=2\r\nc=3\r\n", "b=2\r\nc=3\r\n"},
        {"b=2\nc=3\n", "b=2\r\nc=3\r\n"},
        {"b=2\r\n\nc=3\r\r\n", "b=2\r\n\r\nc=3\r\r\n"},
        {"b=2\r\nc=3", "b=2\r\nc=3\r\n"},
    };
    for (const auto& [tail, written] : tails) {
        IniFile ini("[S]\r\na=1\r\n" + tail + (tail.back() == '\n' ? "[T]\r\nx=y" : ""));
        ini.writeString("S", "A", "9");
        EXPECT_EQ(ini.text(), "[S]\r\na=9\r\n" + written + (tail.back() == '\n' ? "[T]\r\nx=y\r\n" : ""))
            << tail;
    }
}

TEST(IniFile, everyLookupFindsTheSameLineWhetherSearchedOrIndexed) {
    // Key names with blanks around them, in another case, duplicated, prefixes of one another, and lines
    // that only look like keys. The first lookups of a section search it line by line, later ones use its
    // index; a column read in order takes a third road.
    const std::string text = "[S]\r\n ab = 1\r\nAB=2\r\nabc =3\r\na\tb=4\r\n;ab=5\r\nab\r\nx=6\r\n"
                             "  y  =  '7 '  \r\nÉté=8\r\n=9\r\n";
    const std::vector<std::pair<std::string, std::optional<std::string>>> expected = {{"ab", "1"},
                                                                                      {"AB", "1"},
                                                                                      {"abc", "3"},
                                                                                      {"a\tb", "4"},
                                                                                      {";ab", std::nullopt},
                                                                                      {"x", "6"},
                                                                                      {"y", "7 "},
                                                                                      {"été", "8"},
                                                                                      {"ÉTÉ", "8"},
                                                                                      {"a", std::nullopt},
                                                                                      {"abcd", std::nullopt},
                                                                                      {"", std::nullopt}};
    IniFile ini(text);
    for (int round = 0; round < 3; ++round)
        for (const auto& [key, value] : expected)
            EXPECT_EQ(ini.value("S", key), value) << key << " round " << round;
    // Distinct names, as keys() gives them: in file order, then out of it.
    const IniFile fresh(text);
    for (const std::vector<std::string>& keys :
         {std::vector<std::string>{"AB", "abc", "a\tb", "x", "Y", "été", "none"},
          std::vector<std::string>{"abc", "ab", "x", "a\tb", "ÉTÉ", "y"}}) {
        const std::vector<std::string_view> column = readColumn(fresh, "s", keys, "-");
        for (size_t i = 0; i < keys.size(); ++i)
            EXPECT_EQ(column[i], fresh.value("S", keys[i]).value_or("-")) << keys[i];
    }
    EXPECT_EQ(IniFile(text).keys("S"), (std::vector<std::string>{"ab", "abc", "a\tb", "x", "y", "Été"}));

    // Writing after a few searches, then after the index is built, replaces the first occurrence in place.
    for (int round = 0; round < 6; ++round)
        ini.writeString("S", "Ab", std::to_string(round));
    EXPECT_EQ(ini.value("S", "ab"), "5");
    EXPECT_EQ(ini.text().substr(0, 20), "[S]\r\nab=5\r\nAB=2\r\nabc") << ini.text();
}

TEST(IniFile, aNumberedKeyIsFoundInTheTextAsAmongTheLines) {
    // A key without letters is looked for in the section's text instead of its lines: around its first
    // occurrence as a key are lines holding its digits elsewhere, a comment, a name it begins, and the same
    // name with blanks. The search must find and rewrite the very line the line-by-line reading does.
    const std::string sections[] = {
        "15=a\r\nx=5\r\n; 5=c\r\n5x=d\r\n5\r\n \t5 \t= b\r\n5=e\r\n",
        "5=first\n5=second\n",
        "x=1\r\n5 =last, without a line break",
        "x=1\r\n 5\r\n=no\r\n",
    };
    for (const std::string& body : sections) {
        const std::string text = "[S]\r\nk=0\r\n" + body + (body.back() == '\n' ? "[T]\r\n5=t\r\n" : "");
        IniFile searched(text), cut(text);
        (void)cut.keys("S"); // cuts the section into lines
        EXPECT_EQ(searched.value("S", "5"), cut.value("S", "5")) << body;
        EXPECT_FALSE(searched.value("S", "55")) << body;
        for (IniFile* ini : {&searched, &cut}) {
            ini->writeString("S", "5", "new");
            ini->writeString("S", "k", "1");
        }
        EXPECT_EQ(searched.text(), cut.text()) << body;
        // Lines found by the search are read in their place once the section is cut into lines.
        EXPECT_EQ(readColumn(searched, "S", {"k", "5"}, "-"), (std::vector<std::string_view>{"1", "new"}))
            << body;
        EXPECT_EQ(searched.keys("S"), cut.keys("S")) << body;
    }
}

TEST(IniFile, findsHeadersOnlyWhereALineStartsWithABracket) {
    // Sections are found without cutting the other lines up: "[" inside a value or after a name is not a
    // header, one after blanks (a CR among them) is; the last line may lack its line break.
    const std::string text = "k=[0]\n[A]\na=[B]\nb= [C]\n \t\r[B] x\nb=1\n\n  ;[D]\r\n[C]\r\nc=[\r\n[E]";
    const IniFile ini(text);
    struct Case {
        const char* section;
        const char* key;
        std::optional<std::string> expected;
    } cases[] = {
        {"A", "a", "[B]"}, {"A", "b", "[C]"},        {"B", "b", "1"},
        {"C", "c", "["},   {"D", "a", std::nullopt}, {"E", "x", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ini.value(c.section, c.key), c.expected) << c.section << "/" << c.key;
    EXPECT_EQ(ini.keys("E"), std::vector<std::string>{});
    EXPECT_EQ(readColumn(IniFile(text), "a", {"a", "b"}, "-"), (std::vector<std::string_view>{"[B]", "[C]"}));
    // Untouched lines come back as they were, each ending with CRLF.
    EXPECT_EQ(ini.text(),
              "k=[0]\r\n[A]\r\na=[B]\r\nb= [C]\r\n \t\r[B] x\r\nb=1\r\n\r\n  ;[D]\r\n[C]\r\nc=[\r\n"
              "[E]\r\n");
}

TEST(IniFile, onlyANameBetweenBracketsOpensASection) {
    // A line that lacks its "]" is not a header: its lines stay in the section before, and a write to a
    // section of that name starts one at the end of the file.
    IniFile ini("[PARAM\r\nDATADIR=a\r\n  [PARAM] ; comment\r\nDATADIR=b\r\n[X=1\r\n[]\r\nk=nameless\r\n");
    struct Case {
        const char* section;
        const char* key;
        std::optional<std::string> expected;
    } cases[] = {
        {"PARAM", "DATADIR", "b"}, // the first section of that name is the one with brackets
        {"PARAM", "[X", "1"},      // a line without its "]" holding "=" is a key line
        {"", "k", "nameless"},     // "[]" names a section with an empty name
        {"[PARAM", "DATADIR", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ini.value(c.section, c.key), c.expected) << c.section << "/" << c.key;
    EXPECT_EQ(ini.keys("PARAM"), (std::vector<std::string>{"DATADIR", "[X"}));

    IniFile unclosed("[PARAM\r\nDATADIR=old\r\n");
    EXPECT_EQ(unclosed.value("PARAM", "DATADIR"), std::nullopt);
    unclosed.writeString("PARAM", "DATADIR", "new");
    EXPECT_EQ(unclosed.text(), "[PARAM\r\nDATADIR=old\r\n[PARAM]\r\nDATADIR=new\r\n");
}

// A Latin-1 character as UTF-8.
std::string latin1(unsigned code) {
    return std::string{static_cast<char>(0xC0 | code >> 6), static_cast<char>(0x80 | (code & 0x3F))};
}

TEST(IniFile, accentedLettersMatchTheirOtherCaseInSectionAndKeyNames) {
    // Every accented capital of the code page (À to Þ, × excepted) and its small letter, 0x20 above.
    std::vector<std::pair<std::string, std::string>> letters;
    for (unsigned code = 0xC0; code <= 0xDE; ++code)
        if (code != 0xD7) letters.emplace_back(latin1(code), latin1(code + 0x20));
    std::string text = "[Tout]\n";
    for (size_t i = 0; i < letters.size(); ++i)
        text += "k" + letters[i].second + "=" + std::to_string(i) + "\n";
    for (size_t i = 0; i < letters.size(); ++i)
        text += "[S" + letters[i].first + "]\nK" + letters[i].first + "=" + std::to_string(i) + "\n";
    const IniFile ini(text);
    // The first lookups of a section search it line by line, later ones use its index.
    for (int round = 0; round < 6; ++round) {
        for (size_t i = 0; i < letters.size(); ++i) {
            const auto& [upper, lower] = letters[i];
            EXPECT_EQ(ini.value("s" + lower, "k" + lower), std::to_string(i)) << upper << " round " << round;
            EXPECT_EQ(ini.value("TOUT", "K" + upper), std::to_string(i)) << upper << " round " << round;
        }
    }

    // Characters that are not each other's other case stay apart: × and ÷, ß and ÿ, a letter with and
    // without its accent, two accents, and letters beyond Latin-1 whose second bytes lie 0x20 apart.
    const IniFile apart("[×]\nß=1\nE=2\nÉ=3\nĀ=4\nŐ=5\n");
    struct Case {
        const char* section;
        const char* key;
        std::optional<std::string> expected;
    } cases[] = {
        {"×", "ß", "1"}, {"÷", "ß", std::nullopt}, {"×", "ÿ", std::nullopt},
        {"×", "e", "2"}, {"×", "é", "3"},          {"×", "È", std::nullopt},
        {"×", "Ā", "4"}, {"×", "Ġ", std::nullopt}, {"×", "Ű", std::nullopt},
    };
    for (int round = 0; round < 6; ++round)
        for (const auto& c : cases)
            EXPECT_EQ(apart.value(c.section, c.key), c.expected) << c.section << "/" << c.key;
}

TEST(IniFileOnDisk, theCodePagesCapitalsBeyondLatin1MatchTheirSmallLetters) {
    // Š, Œ, Ž and Ÿ: in Windows-1252 each capital and its small letter are single bytes 0x10 apart (ÿ is in
    // Latin-1); in UTF-8 Ÿ and ÿ do not even share their first byte. In a file of either encoding a name is
    // found in the other case, searched line by line and through the index, and rewritten in place.
    const std::pair<std::string, std::string> letters[] = {{"Š", "š"}, {"Œ", "œ"}, {"Ž", "ž"}, {"Ÿ", "ÿ"}};
    TempDir dir;
    const std::string path = dir.file("test.ini");
    for (const auto& [upper, lower] : letters) {
        const std::string text =
            "[S" + upper + "]\r\nK" + upper + "=1\r\n[T" + lower + "]\r\nk" + lower + "=2\r\n";
        WriteAll(path, Utf8ToCp1252(text));
        const IniFile utf8(text), cp1252 = ReadIniFile(path);
        for (const IniFile* ini : {&utf8, &cp1252}) {
            for (int round = 0; round < 6; ++round) {
                EXPECT_EQ(ini->value("s" + lower, "k" + lower), "1") << upper << " round " << round;
                EXPECT_EQ(ini->value("T" + upper, "K" + upper), "2") << upper << " round " << round;
            }
        }
        UpdateIniFile(path, [&, lower = lower](IniFile& ini) {
            ini.writeString("s" + lower, "k" + lower, "3");
            return true;
        });
        EXPECT_EQ(ReadAll(path), Utf8ToCp1252("[S" + upper + "]\r\nK" + upper + "=3\r\n[T" + lower +
                                              "]\r\nk" + lower + "=2\r\n"));
    }
}

TEST(IniFileOnDisk, accentedNamesInTheCodePageAreFoundAndRewrittenInPlace) {
    TempDir dir;
    const std::string path = dir.file("test.ini");
    WriteAll(path, "[\xC9T\xC9]\r\n\xC9L\xC8VE=1\r\n");
    EXPECT_EQ(ReadIniFile(path).value("été", "élève"), "1");
    UpdateIniFile(path, [](IniFile& ini) {
        ini.writeString("été", "élève", "2");
        ini.writeString("Été", "Ça", "3");
        return true;
    });
    EXPECT_EQ(ReadAll(path), "[\xC9T\xC9]\r\n\xC9L\xC8VE=2\r\n\xC7"
                             "a=3\r\n");
}

TEST(IniFileOnDisk, aColumnReadsAccentedKeysAndValuesOfTheCodePage) {
    // In the code page, "Ã©" is written with the two bytes "é" takes in UTF-8: the line of one key must never
    // be taken for the other's, read in the order of the file or against it.
    TempDir dir;
    const std::string path = dir.file("test.ini");
    WriteAll(path, "[S]\r\n\xC3\xA9=faux\r\n\xE9=vrai\r\nk=\xE9t\xE9\r\nx=plain\r\n");
    EXPECT_EQ(readColumn(ReadIniFile(path), "S", {"Ã©", "é", "k", "x"}, "-"),
              (std::vector<std::string_view>{"faux", "vrai", "été", "plain"}));
    EXPECT_EQ(readColumn(ReadIniFile(path), "S", {"é", "k", "x", "Ã©"}, "-"),
              (std::vector<std::string_view>{"vrai", "été", "plain", "faux"}));
}

TEST(IniFileOnDisk, storesWindows1252AndCreatesAMissingFile) {
    TempDir dir;
    const std::string path = dir.file("test.ini");
    UpdateIniFile(path, [](IniFile& ini) {
        ini.writeString("LIEU", "0", "Aérodrome");
        ini.writeString("LIEU", "1", "€ 5 − 3"); // "−" (U+2212) is not in the code page
        return true;
    });
    EXPECT_EQ(ReadAll(path), "[LIEU]\r\n0=A\xE9rodrome\r\n1=\x80 5 ? 3\r\n");
    const IniFile back = ReadIniFile(path);
    EXPECT_EQ(back.value("LIEU", "0"), "Aérodrome");
    EXPECT_EQ(back.value("LIEU", "1"), "€ 5 ? 3");
}

TEST(IniFileOnDisk, keepsEveryByteOfAFileItDoesNotUnderstand) {
    TempDir dir;
    const std::string path = dir.file("odd.ini");
    std::string bytes = "[S]\r\nk=";
    for (int b = 0x80; b <= 0xFF; ++b)
        bytes += static_cast<char>(b);
    bytes += "\r\nnot a key line\r\n";
    WriteAll(path, bytes);
    UpdateIniFile(path, [](IniFile& ini) {
        ini.writeString("T", "t", "1");
        return true;
    });
    EXPECT_EQ(ReadAll(path), bytes + "[T]\r\nt=1\r\n");
}

TEST(IniFileOnDisk, aFailedWriteRaisesAndLeavesThePreviousFileWhole) {
    TempDir dir;
    const std::string path = dir.file("pesavia.ini");
    const std::string before = "[A]\r\nk=v\r\n";
    WriteAll(path, before);

    // A file size limit makes the write itself fail, even for root.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    small.rlim_cur = 8;
    setrlimit(RLIMIT_FSIZE, &small);
    try {
        UpdateIniFile(path, [](IniFile& ini) {
            ini.writeString("A", "k", std::string(100, 'w'));
            return true;
        });
        ADD_FAILURE() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Impossible d'écrire dans " + path + " : Le fichier est trop volumineux");
    }
    setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_EQ(ReadAll(path), before);
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();

    const std::string nowhere = dir.file("missing/pesavia.ini");
    EXPECT_THROW(UpdateIniFile(nowhere, [](IniFile&) { return true; }), Error);
    EXPECT_FALSE(std::filesystem::exists(nowhere));
}

TEST(IniFileOnDisk, neverReplacesAFileItCouldNotRead) {
    TempDir dir;
    const std::string path = dir.file("folder.ini");
    std::filesystem::create_directory(path); // a directory stands where the file should be
    EXPECT_THROW(UpdateIniFile(path, [](IniFile&) { return true; }), Error);
    EXPECT_TRUE(std::filesystem::is_directory(path));
    EXPECT_FALSE(ReadIniFile(path).value("A", "k"));
}

TEST(TextEncoding, convertsBetweenWindows1252AndUtf8) {
    struct Case {
        const char* utf8;
        const char* cp1252;
    } cases[] = {
        {"abc", "abc"},
        {"é", "\xE9"},
        {"€", "\x80"},
        {"Œuvre", "\x8Cuvre"},
        {"ÿ", "\xFF"},
        {"日本", "??"},
        {"😀", "?"},
        {"\xC3", "?"},
        {"\xC0\xAF", "??"},      // truncated and overlong
                                 // sequences
        {"\xED\xA0\x80", "???"}, // an encoded surrogate
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8ToCp1252(c.utf8), c.cp1252) << c.utf8;
        // The text as the code page gives it back, in one pass, is the round trip through it.
        EXPECT_EQ(FitToCp1252(c.utf8), Cp1252ToUtf8(c.cp1252)) << c.utf8;
    }
    // Every code point the undefined bytes stand for comes back; the other C1 controls do not.
    EXPECT_EQ(FitToCp1252("a\u0081\u0080\u009Db"), "a\u0081?\u009Db");
    // Latin-1 from its first sign to its last letter fits; a lead byte without its follower does not.
    EXPECT_EQ(FitToCp1252("\u00A0\u00BF\u00C0\u00FF\xC3(\xC2"), "\u00A0\u00BF\u00C0\u00FF?(?");
    for (int b = 0; b < 256; ++b) {
        const std::string byte(1, static_cast<char>(b));
        EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(byte)), byte) << b;
    }
    EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16("Réservoir 😀")), "Réservoir 😀");
    // Long runs of plain ASCII between other characters, at every offset from the start.
    for (size_t lead = 0; lead < 17; ++lead) {
        const std::string ascii = std::string(lead, 'a') + "0123456789abcdefghij";
        const std::string utf8 = ascii + "é€" + ascii + "日" + ascii + "\xC3";
        const std::string cp1252 = ascii + "\xE9\x80" + ascii + "?" + ascii + "?";
        EXPECT_EQ(Utf8ToCp1252(utf8), cp1252) << lead;
        EXPECT_EQ(Cp1252ToUtf8(cp1252), ascii + "é€" + ascii + "?" + ascii + "?") << lead;
    }
    EXPECT_EQ(Utf8ToUtf16("😀").size(), 2u);
    EXPECT_EQ(Utf16ToUtf8(std::u16string(1, char16_t{0xD800})), "?");
}

TEST(ByteWords, marksEachOfSixteenBytesAsAByteLoopDoes) {
    // Every byte value at every place, among neighbours that change with it; with and without SSE2.
    for (int value = 0; value < 256; ++value) {
        for (int place = 0; place < 16; ++place) {
            char bytes[16];
            for (int i = 0; i < 16; ++i)
                bytes[i] = static_cast<char>(i == place ? value : (value * 7 + i * 37) & 0xFF);
            SixteenMarks expected{0, 0};
            for (int i = 0; i < 16; ++i) {
                expected.equal |= (bytes[i] == '\n' ? 1u : 0u) << i;
                expected.high |= (static_cast<unsigned char>(bytes[i]) >> 7) << i;
            }
            for (const SixteenMarks marks : {MarkSixteen(bytes, '\n'), MarkSixteenByWords(bytes, '\n')}) {
                EXPECT_EQ(marks.equal, expected.equal) << value << " at " << place;
                EXPECT_EQ(marks.high, expected.high) << value << " at " << place;
            }
        }
    }
}

} // namespace
} // namespace pesavia
