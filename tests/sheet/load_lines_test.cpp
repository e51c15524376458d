#include "sheet/load_lines.h"

#include <gtest/gtest.h>

namespace pesavia::test {
namespace {

TEST(LoadLinesTest, labelsCompareWithoutBlanksCaseOrAccents) {
    for (const char* label : {"Carburant", "  carburant AV", "ESSENCE réserve", "Éssence", "Carburant\t"})
        EXPECT_TRUE(IsFuelLine(label)) << label;
    for (const char* label : {"Passagers AV", "Réservoir", "Bagages carburant", "Carbu", ""})
        EXPECT_FALSE(IsFuelLine(label)) << label;
    EXPECT_TRUE(SameLabel(" Pilote ", "PILOTE"));
    EXPECT_TRUE(SameLabel("Élève", "eleve"));
    EXPECT_TRUE(SameLabel("Cœur", "COEUR"));
    EXPECT_TRUE(SameLabel("Ele\xCC\x81ve", "Élève")); // an accent typed after its letter
    EXPECT_FALSE(SameLabel("Pilote", "Pilote 2"));
}

TEST(LoadLinesTest, eachLineTakesTheFirstSavedRangeOfItsLabelThatHolds) {
    const std::vector<ItemLine> items{{"Pilote", 1.00L, 80},    {"Passager", 1.50L, 70},
                                      {"Carburant", 1.45L, 30}, {"Bagages", 2.00L, 10},
                                      {"Élève", 1.10L, 60},     {"Housse", 2.10L, 2}};
    const std::vector<SavedRange> saved{
        {" PILOTE ", "55", "110"}, {"pilote", "60", "100"}, // the first row of a label counts
        {"Passager", "0", "abc"},                           // masses that do not read: 0 to the current mass
        {"Carburant", "40", "10"},                          // minimum above maximum: the same
        {"Bagages", "-5", "20"},                            // a mass below 0: the same
        {"ELEVE", "50.5", "90"},                            // case and accents aside
        {"Housse", "0", "4,5"},                             // "," is no decimal point in a saved file
        {"Inconnu", "0", "5"},                              // no such line: nothing
    };
    const LoadingRanges r = RangesFor({1.20L, 300}, items, saved);
    EXPECT_EQ(r.empty, (CgPoint{1.20L, 300}));
    struct Expected {
        const char* label;
        long double arm, minimum, maximum;
    };
    const Expected expected[] = {{"Pilote", 1.00L, 55, 110},  {"Passager", 1.50L, 0, 70},
                                 {"Carburant", 1.45L, 0, 30}, {"Bagages", 2.00L, 0, 10},
                                 {"Élève", 1.10L, 50.5L, 90}, {"Housse", 2.10L, 0, 2}};
    ASSERT_EQ(r.lines.size(), std::size(expected));
    for (size_t i = 0; i < r.lines.size(); ++i) {
        SCOPED_TRACE(expected[i].label);
        EXPECT_EQ(r.lines[i].label, expected[i].label);
        EXPECT_EQ(r.lines[i].arm, expected[i].arm);
        EXPECT_EQ(r.lines[i].minimum, expected[i].minimum);
        EXPECT_EQ(r.lines[i].maximum, expected[i].maximum);
    }

    const std::vector<FuelLine> fuel = FuelLinesOf(items);
    ASSERT_EQ(fuel.size(), 1u);
    EXPECT_EQ(fuel[0].arm, 1.45L);
    EXPECT_EQ(fuel[0].mass, 30);
}

} // namespace
} // namespace pesavia::test
