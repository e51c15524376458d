#include "sheet/fuel_path.h"
#include "sheet/limit_loadings.h"

#include <gtest/gtest.h>

#include <cmath>

namespace pesavia::test {
namespace {

void ExpectNear(long double got, long double expected, const char* what) {
    EXPECT_NEAR(static_cast<double>(got), static_cast<double>(expected), 1e-12) << what;
}

void ExpectMasses(const Loading& loading, std::vector<long double> masses) {
    ASSERT_EQ(loading.masses.size(), masses.size());
    for (size_t i = 0; i < masses.size(); ++i)
        ExpectNear(loading.masses[i], masses[i], "line mass");
}

// Empty aircraft 300 kg at 1.20 m; a pilot at 1.00 m from 60 to 100 kg, baggage at 2.00 m up to 20 kg.
// Forward: the pilot fills first (360 to 400 kg), then the baggage; aft: the baggage first (360 to 380 kg).
LoadingRanges PilotAndBaggage() {
    return {{1.20L, 300}, {{"Pilote", 1.00L, 60, 100}, {"Bagages", 2.00L, 0, 20}}};
}

TEST(LimitLoadingsTest, theCurvesFillTheLinesInOrderOfArm) {
    const LimitLoadings l(PilotAndBaggage());
    ASSERT_TRUE(l.computable());
    const CgRegion& r = l.region();
    ASSERT_EQ(r.forward.size(), 2u);
    ASSERT_EQ(r.aft.size(), 2u);
    ExpectNear(r.lightest(), 360, "lightest");
    ExpectNear(r.heaviest(), 420, "heaviest");
    // arm(M) = moment(M) / M with the moment growing at the arm of the line being filled.
    ExpectNear(r.forwardArm(360), 420.0L / 360, "lightest loading");
    ExpectNear(r.forwardArm(390), (360 + 90) / 390.0L, "pilot 90 kg, no baggage");
    ExpectNear(r.forwardArm(410), (360 + 100 + 20) / 410.0L, "pilot full, baggage 10 kg");
    ExpectNear(r.aftArm(370), (360 + 60 + 20) / 370.0L, "baggage 10 kg, pilot 60 kg");
    ExpectNear(r.aftArm(390), (360 + 70 + 40) / 390.0L, "baggage full, pilot 70 kg");
    ExpectNear(r.aftArm(420), r.forwardArm(420), "the heaviest loading is one loading");

    ExpectMasses(l.at(390, 0), {90, 0});
    ExpectMasses(l.at(390, 1), {70, 20});
    ExpectMasses(l.at(390, 0.5L), {80, 10});
    ExpectNear(l.at(390, 0.5L).point.arm, (r.forwardArm(390) + r.aftArm(390)) / 2, "halfway");

    const Loading forward = l.forwardMost(), aft = l.aftMost();
    ExpectMasses(forward, {100, 0});
    ExpectNear(forward.point.arm, 1.15L, "forward-most arm");
    ExpectMasses(aft, {60, 20});
    ExpectNear(aft.point.arm, 460.0L / 380, "aft-most arm");
    ExpectMasses(l.lightest(), {60, 0});
    ExpectMasses(l.heaviest(), {100, 20});
}

TEST(LimitLoadingsTest, linesWithoutRangeOrAtOneArmAndNoMassAtAll) {
    // A range typed upside down counts between its two bounds; a line of no range moves nothing.
    const LimitLoadings fixed({{1.20L, 300}, {{"Pilote", 1.00L, 80, 80}, {"Carburant", 1.10L, 40, 0}}});
    ASSERT_EQ(fixed.region().forward.size(), 1u);
    ExpectMasses(fixed.at(400, 1), {80, 20});
    const LimitLoadings none({{1.20L, 300}, {{"Pilote", 1.00L, 80, 80}}});
    ASSERT_EQ(none.region().forward.size(), 1u);
    ExpectNear(none.region().lightest(), none.region().heaviest(), "one loading");
    ExpectNear(none.region().forwardArm(380), 440.0L / 380, "its arm");
    EXPECT_FALSE(LimitLoadings({{1.20L, 0}, {{"Pilote", 1.00L, 0, 80}}}).computable());
}

// Envelope 1.00 m forward, its aft side given by two points, from 300 to 450 kg.
Envelope AftSide(CgPoint low, CgPoint high) {
    return Envelope({{1.00L, low.mass}, low, high, {1.00L, high.mass}});
}

TEST(LimitLoadingsTest, theWorstLoadingIsFoundAtAJointBetweenJointsAndByMass) {
    const LimitLoadings l(PilotAndBaggage());
    const auto worst = [&](const Envelope& e) { return WorstExcursion(e, l.region()); };

    EXPECT_FALSE(worst(AftSide({1.25L, 300}, {1.25L, 450}))) << "every loading inside";

    // A vertical aft limit at 1.20 m: the aft-most loading (pilot 60 kg, baggage 20 kg) is the worst.
    const auto atJoint = worst(AftSide({1.20L, 300}, {1.20L, 450}));
    ASSERT_TRUE(atJoint);
    ExpectNear(atJoint->point.mass, 380, "mass");
    EXPECT_EQ(atJoint->placement.side, Side::TooFarAft);
    ExpectNear(atJoint->placement.distance, 460.0L / 380 - 1.20L, "distance");
    ExpectNear(atJoint->aftShare, 1, "on the aft curve");

    // An aft side leaning aft by 0.0022 m/kg through (1.185 m, 370 kg): while the baggage fills, the aft
    // curve 2 − 300 / M runs parallel to it at M² = 300 / 0.0022, between the joints at 360 and 380 kg,
    // and lies farthest outside there, farther than at either joint.
    const long double slope = 0.0022L;
    const auto side = [&](long double m) { return 1.185L + slope * (m - 370); };
    const auto between = worst(AftSide({side(300), 300}, {side(450), 450}));
    ASSERT_TRUE(between);
    const long double m = std::sqrt(300 / slope);
    const long double distance = 2 - 300 / m - side(m);
    ExpectNear(between->point.mass, m, "mass between the joints");
    ExpectNear(between->placement.distance, distance, "distance");
    EXPECT_GT(distance, 2 - 300 / 360.0L - side(360) + 0.0004L);
    EXPECT_GT(distance, 2 - 300 / 380.0L - side(380) + 0.0004L);

    // 300.01 + 50.01 + 99.98 kg sum in binary to a hair above the binary 450: still the envelope's top.
    const LimitLoadings top(
        {{1.20L, 300.01L}, {{"Pilote", 1.00L, 0, 50.01L}, {"Bagages", 1.50L, 0, 99.98L}}});
    EXPECT_FALSE(WorstExcursion(AftSide({1.50L, 250}, {1.50L, 450}), top.region()));

    // Envelope up to 400 kg: the heaviest loading, 420 kg, lies outside by its mass.
    const auto heavy = worst(AftSide({1.25L, 300}, {1.25L, 400}));
    ASSERT_TRUE(heavy);
    EXPECT_EQ(heavy->placement.side, Side::MassOutside);
    ExpectNear(heavy->point.mass, 420, "heaviest");
}

TEST(LimitLoadingsTest, aLoadingInANotchIsFoundInItsMiddle) {
    // Arms from 1.00 to 1.40 m between 350 and 450 kg, with a notch from the top down to 1.20 m at 370 kg,
    // 0.10 m wide at 450 kg. Loadings from 1.15 to 1.25 m at every mass up to 440 kg straddle it: the worst
    // sits in the middle of the notch at 440 kg, where it is 0.0875 m wide.
    const Envelope notched(
        {{1.00L, 350}, {1.40L, 350}, {1.40L, 450}, {1.25L, 450}, {1.20L, 370}, {1.15L, 450}, {1.00L, 450}});
    ASSERT_TRUE(notched.valid());
    const CgRegion band{{{360, 440, 1.15L, 0}}, {{360, 440, 1.25L, 0}}};
    const auto worst = WorstExcursion(notched, band);
    ASSERT_TRUE(worst);
    ExpectNear(worst->point.mass, 440, "the notch is widest at the band's top");
    ExpectNear(worst->point.arm, 1.20L, "its middle");
    ExpectNear(worst->placement.distance, 0.04375L, "half the notch's width at 440 kg");
    ExpectNear(worst->aftShare, 0.5L, "halfway between the curves");
}

// A loaded point 400 kg at 1.20 m burning 40 kg of fuel at 1.50 m: zero fuel at 360 kg and 420 / 360 m.
// The path is the curve 1.5 − 120 / M, which bows aft of the straight line between its ends.
TEST(FuelPathTest, theCurveIsCheckedNotTheStraightLineBetweenItsEnds) {
    const auto path = FuelPath::Of({1.20L, 400}, {{1.50L, 30}, {1.50L, 10}});
    ASSERT_TRUE(path);
    ExpectNear(path->zeroFuel.mass, 360, "zero-fuel mass");
    ExpectNear(path->zeroFuel.arm, 420.0L / 360, "zero-fuel arm");
    ExpectNear(path->curve.armAt(380), 1.5L - 120 / 380.0L, "on the way");

    // An aft side from (1.1672 m, 360 kg) to (1.2005 m, 400 kg): both ends and the straight line between
    // them lie inside, the curve does not.
    const Envelope e({{1.00L, 360}, {1.1672L, 360}, {1.2005L, 400}, {1.00L, 400}});
    for (const long double m : {360.0L, 370.0L, 380.0L, 390.0L, 400.0L}) {
        const long double chord = path->zeroFuel.arm + (m - 360) / 40 * (1.20L - path->zeroFuel.arm);
        EXPECT_EQ(e.place({chord, m})->side, Side::Inside);
    }
    const auto worst = WorstExcursion(e, path->region());
    ASSERT_TRUE(worst);
    const long double slope = (1.2005L - 1.1672L) / 40;
    const long double m = std::sqrt(120 / slope); // where the curve runs parallel to the side
    ExpectNear(worst->point.mass, m, "mass");
    ExpectNear(worst->placement.distance, 1.5L - 120 / m - (1.1672L + slope * (m - 360)), "distance");
    EXPECT_EQ(worst->placement.side, Side::TooFarAft);
}

TEST(FuelPathTest, severalLinesBurnAtTheirCombinedArm) {
    const auto path = FuelPath::Of({1.20L, 400}, {{1.00L, 10}, {2.00L, 30}});
    ASSERT_TRUE(path);
    ExpectNear(path->curve.a, 1.75L, "combined arm");
    ExpectNear(path->zeroFuel.arm, (480 - 70) / 360.0L, "zero-fuel arm");
    ExpectNear(path->curve.armAt(path->curve.from), path->zeroFuel.arm,
               "the curve ends at the zero-fuel point");
    ExpectNear(path->curve.armAt(path->curve.to), 1.20L, "and starts at the loaded point");

    EXPECT_FALSE(FuelPath::Of({1.20L, 400}, {}));
    const auto empty = FuelPath::Of({1.20L, 400}, {{1.50L, 0}});
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->zeroFuel, (CgPoint{1.20L, 400}));
    EXPECT_TRUE(empty->computable());
    EXPECT_FALSE(FuelPath::Of({1.20L, 40}, {{1.50L, 40}})->computable());
}

} // namespace
} // namespace pesavia::test
