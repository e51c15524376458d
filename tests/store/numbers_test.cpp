/*
 * These tests pin down how numbers and dates are read from text and written back. FormatNombre
 * rounds to a chosen count of decimals, and LitNombre reads only a strict form of a number.
 * NormaliseNombre and LitNombreSaisi read what an operator typed and fall back to zero when they
 * cannot. LitEntier, TruncToFirstDigit, LitDate and FormatDate are checked the same way. Nearly
 * every test is a table of cases run in a loop, with the case's own text sent to the failure
 * message so a failing row names itself.
 */
#include "store/dates.h"
#include "store/numbers.h"

#include "base/error.h"

#include <gtest/gtest.h>

namespace pesavia {
namespace {

TEST(FormatNombre, roundsThroughEighteenDigitsHalfAwayFromZero) {
    struct Case {
        long double value;
        int decimals;
        const char* expected;
    } cases[] = {
        {254.3L * (0.35L + 15.0L * 4.6L / 254.3L), 2, "158.01"}, // tail-wheel moment
        {12.345L, 2, "12.35"},
        {-12.345L, 2, "-12.35"},
        {0.0L, 2, "0.00"},
        {-0.0L, 2, "0.00"},
        {0.0L * -0.5L, 2, "0.00"},
        {-0.001L, 2, "0.00"},
        {0.005L, 2, "0.01"},
        {0.3007L, 4, "0.3007"},
        {9.999L, 2, "10.00"},
        {999.995L, 2, "1000.00"},
        {1250.3L, 2, "1250.30"},
        {1e20L, 2, "100000000000000000000.00"},
        {1.5L, 0, "2"},
        {0.00004L, 4, "0.0000"},
        {0.00005L, 4, "0.0001"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatNombre(c.value, c.decimals), c.expected) << c.expected;
}

// Accepted text has an optional sign, digits with at most one point and an optional exponent, and
// blanks may only surround it. Commas, inner blanks, hex, inf, nan and trailing units are refused.
// An overflowing exponent is refused, while an underflowing one reads as zero.
TEST(LitNombre, acceptsOnlyTheStrictForm) {
    struct Case {
        const char* text;
        std::optional<long double> expected;
    } cases[] = {
        {"12.50", 12.5L},
        {" 12.5 ", 12.5L},
        {"+3", 3.0L},
        {"-0.5", -0.5L},
        {".", 0.0L},
        {".5", 0.5L},
        {"5.", 5.0L},
        {"1e3", 1000.0L},
        {"1E-2", 0.01L},
        {"2e+1", 20.0L},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"12,5", std::nullopt},
        {"1 2", std::nullopt},
        {"1.2.3", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"0x10", std::nullopt},
        {"1e", std::nullopt},
        {"1e+", std::nullopt},
        {"abc", std::nullopt},
        {"+-1", std::nullopt},
        {"1e99999", std::nullopt}, // too large for any floating type
        {"1e-99999", 0.0L},        // too small: zero
        {"12kg", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto got = LitNombre(c.text);
        // The assertion stops the loop on a presence mismatch, so the dereference of c.expected
        // below only runs when both sides hold a value.
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << '"' << c.text << '"';
        if (got) {
            // The comparison is exact, so "1E-2" must read to the same long double as the literal
            // 0.01L.
            EXPECT_EQ(*got, *c.expected) << c.text;
        }
    }
}

TEST(StrToFloat, reportsTheOffendingText) {
    try {
        StrToFloat("12,5");
        FAIL();
    } catch (const Error& e) {
        // The message quotes the refused text as it was given.
        EXPECT_STREQ(e.what(), "'12,5' n'est pas une valeur en virgule flottante correcte");
    }
}

TEST(NormaliseNombre, readsCommaAndBlanksAndFallsBackToZero) {
    struct Case {
        const char* text;
        const char* format;
        const char* expected;
    } cases[] = {
        {"12,5", "%.2f", "12.50"}, {"1 250,3", "%.2f", "1250.30"}, {"abc", "%.2f", "0.00"},
        {"", "%.2f", "0.00"},      {"1.2.3", "%.2f", "0.00"},      {"1,2", "%.4f", "1.2000"},
        {"-3", "%.2f", "-3.00"},   {"450,5", "%.2f", "450.50"},    {"12.345", "%.2f", "12.35"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NormaliseNombre(c.text, c.format), c.expected) << c.text;
    // Blanks act as digit grouping ("1 200" reads as 1200), but a trailing unit makes the whole
    // entry read as 0.
    EXPECT_EQ(LitNombreSaisi("1 200"), 1200.0L);
    EXPECT_EQ(LitNombreSaisi("12kg"), 0.0L);
}

// Blanks may surround the integer, but any other extra character, a decimal part or a value too
// large for the result makes it nullopt.
TEST(LitEntier, needsTheWholeText) {
    EXPECT_EQ(LitEntier("1"), 1);
    EXPECT_EQ(LitEntier("-1"), -1);
    EXPECT_EQ(LitEntier(" 10 "), 10);
    EXPECT_EQ(LitEntier("1x"), std::nullopt);
    EXPECT_EQ(LitEntier("12.5"), std::nullopt);
    EXPECT_EQ(LitEntier(""), std::nullopt);
    EXPECT_EQ(LitEntier("99999999999"), std::nullopt);
}

// Only the leading digit is kept, at its own scale: 25 gives 20 and 0.37 gives 0.3. Quotients such
// as 2.1/10 and 210/10 still give 0.2 and 20, and 0.999999999999999999 gives 1.
TEST(TruncToFirstDigit, keepsTheFirstDigitOfFifteen) {
    struct Case {
        long double x, expected;
    } cases[] = {{0.37L, 0.3L},
                 {25, 20},
                 {7.5L, 7},
                 {0, 0},
                 {0.999999999999999999L, 1},
                 {0.21L, 0.2L},
                 {2.1L / 10, 0.2L},
                 {210.0L / 10, 20},
                 {1.58L / 10, 0.1L},
                 {400.0L / 10, 40}};
    for (const auto& c : cases)
        EXPECT_EQ(TruncToFirstDigit(c.x), c.expected) << static_cast<double>(c.x);
}

// Dates are read as day/month/year. An impossible date, blank fields or a missing part gives
// nullopt. In patterns, "d", "M" and "yy" write unpadded day and month and a two-digit year.
TEST(Dates, readAndWriteDayMonthYear) {
    EXPECT_EQ(LitDate("11/12/2026"), (Date{2026, 12, 11}));
    EXPECT_EQ(LitDate("29/02/2024"), (Date{2024, 2, 29}));
    EXPECT_EQ(LitDate("31/02/2020"), std::nullopt);
    EXPECT_EQ(LitDate("  /  /    "), std::nullopt);
    EXPECT_EQ(LitDate("12/2026"), std::nullopt);
    EXPECT_EQ(LitDate("aa/bb/cccc"), std::nullopt);
    EXPECT_EQ(FormatDate({2026, 3, 5}, "dd/MM/yyyy"), "05/03/2026");
    EXPECT_EQ(FormatDate({2026, 3, 5}, "d/M/yy"), "5/3/26");
}

// The regional pattern may ask for names: three letters the short name of the day or month, four or more
// the whole name, as the French settings write them; two or fewer the number.
TEST(Dates, patternsWithNamesOfDaysAndMonths) {
    struct Case {
        Date date;
        const char *pattern, *written;
    } const cases[] = {
        {{2026, 3, 5}, "ddd dd/MM/yyyy", "jeu. 05/03/2026"},
        {{2026, 3, 5}, "dddd d MMMM yyyy", "jeudi 5 mars 2026"},
        {{2026, 3, 5}, "ddddd", "jeudi"},
        {{2026, 2, 1}, "ddd d MMM yy", "dim. 1 févr. 26"},
        {{2026, 2, 1}, "dddd", "dimanche"},
        {{2000, 2, 29}, "dddd dd MMMM yyyy", "mardi 29 février 2000"},
        {{1900, 1, 1}, "dddd", "lundi"},
        {{2024, 12, 31}, "ddd MMM", "mar. déc."},
        {{2025, 8, 16}, "dddd MMMM", "samedi août"},
        {{2025, 7, 18}, "ddd MMM", "ven. juil."},
        {{2025, 9, 10}, "dddd MMM", "mercredi sept."},
        {{2026, 3, 5}, "yyyy-MM-dd", "2026-03-05"},
        {{2026, 3, 5}, "dd.MM.yy", "05.03.26"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatDate(c.date, c.pattern), c.written) << c.pattern;
}

// Dates that are not dates: days past the month's end, 29 February outside leap years (1900 is not one,
// 2000 is), and the years the calendar holds (1 to 9999).
TEST(Dates, refuseDaysTheCalendarDoesNotHave) {
    // The leap-year rule is checked on its century cases: 1900 and 2100 are refused, while 2000
    // and 2400 are accepted. Single-digit day and month fields are also read.
    struct Case {
        const char* text;
        std::optional<Date> expected;
    } const cases[] = {
        {"31/04/2024", std::nullopt},       {"30/04/2024", Date{2024, 4, 30}}, {"29/02/2023", std::nullopt},
        {"28/02/2023", Date{2023, 2, 28}},  {"29/02/2000", Date{2000, 2, 29}}, {"29/02/1900", std::nullopt},
        {"29/02/2400", Date{2400, 2, 29}},  {"29/02/2100", std::nullopt},      {"01/01/0001", Date{1, 1, 1}},
        {"31/12/9999", Date{9999, 12, 31}}, {"01/01/0000", std::nullopt},      {"01/01/10000", std::nullopt},
        {"00/01/2020", std::nullopt},       {"01/00/2020", std::nullopt},      {"32/01/2020", std::nullopt},
        {"01/13/2020", std::nullopt},       {"-1/01/2020", std::nullopt},      {"1/1/2020", Date{2020, 1, 1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LitDate(c.text), c.expected) << c.text;
}

// Exponents: a typed or shown number with an exponent reads only when the exponent has a digit, and a
// typed one is shown without it.
TEST(LitNombre, readsExponentsOnlyWithADigit) {
    // Each text is checked both as shown and as typed. "1,5e1" fails the strict reader but
    // normalises to 15, and an exponent with no digit normalises to zero.
    struct Case {
        const char* text;
        std::optional<long double> strict; // as shown (LitNombre)
        const char* normalised;            // as typed, rewritten with "%.4f"
    } const cases[] = {
        {"1e", std::nullopt, "0.0000"}, {"1e+", std::nullopt, "0.0000"},    {"1e-", std::nullopt, "0.0000"},
        {"e3", std::nullopt, "0.0000"}, {"-.5e-3", -0.0005L, "-0.0005"},    {"2.5E2", 250.0L, "250.0000"},
        {"1e3", 1000.0L, "1000.0000"},  {"1,5e1", std::nullopt, "15.0000"},
    };
    for (const auto& c : cases) {
        // The trace labels every assertion below with the case's text, including the normalisation
        // check.
        SCOPED_TRACE(c.text);
        const auto got = LitNombre(c.text);
        ASSERT_EQ(got.has_value(), c.strict.has_value());
        if (got) {
            EXPECT_EQ(*got, *c.strict);
        }
        // This check runs even when the strict read fails, because typed text has its own fallback
        // to zero.
        EXPECT_EQ(NormaliseNombre(c.text, "%.4f"), c.normalised);
    }
}

} // namespace
} // namespace pesavia
