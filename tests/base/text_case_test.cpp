#include "base/text_case.h"

#include <gtest/gtest.h>

using namespace pesavia;

// Registrations and labels are compared without case over the letters an operator types in French.
TEST(TextCase, upperCaseOfAsciiAndLatin1LettersOnly) {
    const std::pair<const char*, const char*> cases[] = {
        {"f-jabc", "F-JABC"}, {"éèêàçùôîïüÿ", "ÉÈÊÀÇÙÔÎÏÜÿ"}, // ÿ has no capital in Latin-1: left as it is
        {"÷×ß", "÷×ß"},                                       // signs and ß stay
        {"þ", "Þ"},           {"Carburant 1", "CARBURANT 1"}, {"", ""},
        {"\xC3", "\xC3"}, // a cut sequence at the end is kept, not read past
    };
    for (const auto& [text, upper] : cases)
        EXPECT_EQ(ToUpperUtf8(text), upper) << text;
    EXPECT_TRUE(EqualsNoCase("Essence", "ESSENCE"));
    EXPECT_FALSE(EqualsNoCase("Essence", "Essences"));
    EXPECT_TRUE(StartsWithNoCase("carburant avant", "CARBU"));
    EXPECT_FALSE(StartsWithNoCase("car", "carburant"));
}

TEST(TextCase, trimTakesSpacesAndControlCharactersFromBothEnds) {
    EXPECT_EQ(TrimBlanks(" \t\r\n F-JABC \x01\x1F"), "F-JABC");
    EXPECT_EQ(TrimBlanks("a b"), "a b");
    EXPECT_EQ(TrimBlanks(" \t "), "");
    EXPECT_EQ(TrimBlanks("é "), "é"); // bytes beyond ASCII are never blanks
}
