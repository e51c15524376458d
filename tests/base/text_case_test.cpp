#include "base/text_case.h"

#include <gtest/gtest.h>

using namespace pesavia;

// Registrations and labels are compared without case over the letters an operator types in French.
TEST(TextCase, upperCaseOfAsciiAndLatin1LettersOnly) {
    EXPECT_EQ(ToUpperUtf8("f-jabc"), "F-JABC");
    EXPECT_EQ(ToUpperUtf8("Carburant 1"), "CARBURANT 1");
    EXPECT_EQ(ToUpperUtf8("éèêàçùôîïüþ"), "ÉÈÊÀÇÙÔÎÏÜÞ");
    EXPECT_EQ(ToUpperUtf8("ÿ"), "ÿ");     // no capital in Latin-1: left as it is
    EXPECT_EQ(ToUpperUtf8("÷×ß"), "÷×ß"); // signs and ß stay
    EXPECT_EQ(ToUpperUtf8(""), "");
    EXPECT_EQ(ToUpperUtf8("a\xC3"), "A\xC3"); // a cut sequence at the end is kept, not read past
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
