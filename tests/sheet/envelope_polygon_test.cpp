/*
 * Tests the Envelope built from (arm, mass) points taken as a closed polygon. One group checks
 * validity and its message. Another checks how text pairs become points. The rest check how a
 * point is placed against the envelope along the arm axis at its mass, and how a slice at one mass
 * gives the arm ranges inside. Each test builds an Envelope straight from points or from FromTexts
 * and only queries it, so the cases share no state beyond the two constant polygons.
 */
#include "sheet/envelope_polygon.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pesavia::test {
namespace {

using Points = std::vector<CgPoint>;

// A notched envelope: 1.00 to 1.50 m from 250 to 450 kg, with a notch from the top down to (1.25 m, 350 kg)
// between 1.20 and 1.30 m. At 400 kg the arms inside are [1.00, 1.225] and [1.275, 1.50].
const Points kNotched{{1.00L, 250}, {1.50L, 250}, {1.50L, 450}, {1.30L, 450},
                      {1.25L, 350}, {1.20L, 450}, {1.00L, 450}};
// A trapezoid whose forward side runs from (1.0000 m, 250 kg) to (1.0098 m, 450 kg): at 350 kg it lies at
// 1.0049 m, and in binary a hair aft of the binary 1.0049.
const Points kSlanted{{1.0L, 250}, {1.4L, 250}, {1.4L, 450}, {1.0098L, 450}};

// Side k runs from point k to point k+1 and the last side closes back to point 1. Fewer than three
// points gives the "incomplète" message; otherwise the message names the first pair of sides that
// meet. Adjacent sides that share only their common corner pass, but a side folding back along the
// previous one counts. In the bow tie, side 1 (1.0,250)-(1.4,450) crosses side 3
// (1.4,250)-(1.0,450).
TEST(EnvelopePolygonTest, validityNamesTheFirstSidesThatMeet) {
    struct Case {
        const char* what;
        Points points;
        std::string message;
    };
    const std::string tooFew = "Enveloppe incomplète : 3 points au moins";
    // Builds the expected text from the two side numbers, the lower one first.
    const auto crossing = [](int k, int j) {
        return "Enveloppe incorrecte : les côtés n°" + std::to_string(k) + " et n°" + std::to_string(j) +
               " se croisent";
    };
    const Case cases[] = {
        {"no point", {}, tooFew},
        {"two points", {{1.0L, 250}, {1.4L, 450}}, tooFew},
        {"convex", kSlanted, ""},
        {"concave", kNotched, ""},
        {"bow tie", {{1.0L, 250}, {1.4L, 450}, {1.4L, 250}, {1.0L, 450}}, crossing(1, 3)},
        {"pentagram", {{1.2L, 450}, {1.3L, 250}, {1.0L, 380}, {1.4L, 380}, {1.1L, 250}}, crossing(1, 3)},
        {"corner on a side further on",
         {{1.0L, 250}, {1.4L, 250}, {1.4L, 450}, {1.2L, 250}, {1.0L, 450}},
         crossing(1, 3)},
        {"sides overlapping along a length",
         {{1.0L, 250}, {1.4L, 250}, {1.4L, 450}, {0.8L, 450}, {0.8L, 250}, {1.2L, 250}},
         crossing(1, 5)},
        {"a side folding back on the previous one",
         {{1.0L, 250}, {1.4L, 250}, {1.2L, 250}, {1.2L, 450}},
         crossing(1, 2)},
        {"three points in a line", {{1.0L, 250}, {1.2L, 250}, {1.4L, 250}}, crossing(1, 3)},
        {"a point typed twice", {{1.0L, 250}, {1.4L, 250}, {1.4L, 250}, {1.2L, 450}}, crossing(1, 3)},
        {"two points, one typed twice", {{1.0L, 250}, {1.0L, 250}, {1.4L, 450}}, crossing(2, 3)},
        {"three points in one place", {{1.2L, 300}, {1.2L, 300}, {1.2L, 300}}, crossing(1, 2)},
        {"the last side crossing the second",
         {{1.0L, 250}, {1.4L, 250}, {1.0L, 450}, {1.4L, 450}},
         crossing(2, 4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Envelope e(c.points);
        EXPECT_EQ(e.message(), c.message);
        EXPECT_EQ(e.valid(), c.message.empty());
        // An invalid envelope places nothing, so place() returns an empty optional exactly when a
        // message is set.
        EXPECT_EQ(e.place({1.2L, 300}).has_value(), c.message.empty());
    }
}

// A row becomes a point only if both its texts read. Surrounding spaces and a leading "+" read;
// "," does not. The four points that read form the bow tie, so sides 1 and 3 cross.
TEST(EnvelopePolygonTest, onlyRowsWhoseTwoTextsReadArePointsAndNumberTheSides) {
    // The second row's arm does not read ("," is not a decimal point here) and the fourth is empty: the
    // sides are numbered over the three points that read.
    const Envelope e = Envelope::FromTexts({{"1.0000", "250.00"},
                                            {"1,2", "300"},
                                            {" 1.4000 ", "450.00"},
                                            {"", ""},
                                            {"1.4", "+250"},
                                            {"1.0", "450"}});
    ASSERT_EQ(e.points().size(), 4u);
    EXPECT_EQ(e.points()[2], (CgPoint{1.4L, 250}));
    EXPECT_EQ(e.crossingSides(), (std::pair{1, 3}));

    // The unreadable mass drops the second row, leaving two points, which is too few.
    EXPECT_EQ(Envelope::FromTexts({{"1.0", "250"}, {"1.4", "x"}, {"1.4", "450"}}).message(),
              "Enveloppe incomplète : 3 points au moins");
}

TEST(EnvelopePolygonTest, pointsArePlacedAlongTheArmAxisAtTheirMass) {
    struct Case {
        const char* what;
        const Points* envelope;
        CgPoint point;
        Side side;
        long double distance;
    };
    const Case cases[] = {
        {"inside", &kNotched, {1.20L, 300}, Side::Inside, 0},
        {"on a side", &kNotched, {1.00L, 300}, Side::Inside, 0},
        {"on a corner", &kNotched, {1.50L, 250}, Side::Inside, 0},
        {"on the notch's tip", &kNotched, {1.25L, 350}, Side::Inside, 0},
        {"on a top side", &kNotched, {1.40L, 450}, Side::Inside, 0},
        {"forward", &kNotched, {0.95L, 300}, Side::TooFarForward, 0.05L},
        {"aft", &kNotched, {1.5123L, 300}, Side::TooFarAft, 0.0123L},
        {"in the notch, nearer its aft side", &kNotched, {1.26L, 400}, Side::TooFarForward, 0.015L},
        {"in the notch, nearer its forward side", &kNotched, {1.24L, 400}, Side::TooFarAft, 0.015L},
        {"in the notch's mouth", &kNotched, {1.25L, 450}, Side::TooFarAft, 0.05L},
        {"heavier than the envelope", &kNotched, {1.20L, 450.01L}, Side::MassOutside, 0},
        {"lighter than the envelope", &kNotched, {1.20L, 249.99L}, Side::MassOutside, 0},
        // Typed decimals have no exact binary value: a point typed on a slanted side stays on it.
        {"typed on a slanted side", &kSlanted, {1.0049L, 350}, Side::Inside, 0},
        {"a last decimal forward of it", &kSlanted, {1.0048L, 350}, Side::TooFarForward, 0.0001L},
        {"a last decimal above the top", &kSlanted, {1.35L, 450.01L}, Side::MassOutside, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto placement = Envelope(*c.envelope).place(c.point);
        ASSERT_TRUE(placement);
        EXPECT_EQ(placement->side, c.side);
        // Distances are compared as doubles within 1e-12, since the long double differences of
        // typed decimals are not exact.
        EXPECT_NEAR(static_cast<double>(placement->distance), static_cast<double>(c.distance), 1e-12);
    }
}

// slice(mass) lists the inside arm ranges at that mass from forward to aft. At 400 kg the notch
// sides, running from (1.20 and 1.30, 450) to (1.25, 350), lie halfway, at 1.225 and 1.275. Above
// the top no range is left.
TEST(EnvelopePolygonTest, aSliceHoldsEveryArmInsideAtItsMass) {
    const Envelope e(kNotched);
    const auto ranges = [&](long double mass) {
        std::vector<std::pair<double, double>> out;
        for (const ArmRange& r : e.slice(mass))
            out.emplace_back(static_cast<double>(r.forward), static_cast<double>(r.aft));
        return out;
    };
    using R = std::vector<std::pair<double, double>>;
    const auto expectRanges = [&](long double mass, const R& expected) {
        SCOPED_TRACE(static_cast<double>(mass));
        const R got = ranges(mass);
        ASSERT_EQ(got.size(), expected.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].first, expected[i].first, 1e-12);
            EXPECT_NEAR(got[i].second, expected[i].second, 1e-12);
        }
    };
    expectRanges(400, {{1.00, 1.225}, {1.275, 1.50}});
    expectRanges(450, {{1.00, 1.20}, {1.30, 1.50}}); // the two top sides, the notch open between them
    expectRanges(350, {{1.00, 1.50}});               // the notch's tip joins both halves
    expectRanges(250, {{1.00, 1.50}});
    expectRanges(450.001L, {});
}

} // namespace
} // namespace pesavia::test
