/*
 * Checks the French lines written under the load sheet. CheckLoading takes an envelope, an
 * optional loaded point, an MTOW, fuel lines and, optionally, line ranges. LoadVerdict turns its
 * result into the verdict for the current load, and LimitsVerdict into the verdict for the limit
 * cases; each gives a text and a holds flag. Texts are compared exactly, so arms with four
 * decimals, masses with two, and the French wording are all fixed here. The limit tests keep one
 * set of ranges and change only the envelope and MTOW.
 */
#include "sheet/loading_verdict.h"

#include <gtest/gtest.h>

namespace pesavia::test {
namespace {

// 1.00 to 1.50 m from 250 to 450 kg.
Envelope Rectangle() {
    // Level sides at 250 and 450 kg, so any mass outside 250 to 450 kg is reported as outside by
    // mass rather than by arm.
    return Envelope({{1.00L, 250}, {1.50L, 250}, {1.50L, 450}, {1.00L, 450}});
}

TEST(LoadingVerdictTest, theLineUnderTheLoadSheetSaysWhyInFrench) {
    struct Case {
        const char* what;
        std::optional<CgPoint> loaded;
        long double mtow;
        std::vector<FuelLine> fuel;
        std::string text;
        bool holds;
    };
    // Worked example for the fuel cases: 400 kg at 1.20 m gives a moment of 480; taking 40 kg at
    // 1.50 m away leaves 420 over 360 kg, which is 1.1667 m. The same sum from 280 kg gives 276
    // over 240 kg, which is 1.1500 m, below the envelope's 250 kg.
    const std::vector<FuelLine> none, fuel{{1.50L, 40}};
    // clang-format off
    const Case cases[] = {
        {"no totals yet", std::nullopt, 450, none, "", true},
        {"inside", CgPoint{1.20L, 400}, 450, none, "Dans l'enveloppe : 1.2000 m, 400.00 kg", true},
        {"on a side, at the MTOW", CgPoint{1.50L, 450}, 450, none, "Dans l'enveloppe : 1.5000 m, 450.00 kg", true},
        {"aft", CgPoint{1.5123L, 300}, 450, none,
         "Hors limites : 1.5123 m, 300.00 kg, trop arrière de 0.0123 m", false},
        {"forward", CgPoint{0.9L, 300}, 450, none,
         "Hors limites : 0.9000 m, 300.00 kg, trop avant de 0.1000 m", false},
        {"above the MTOW only", CgPoint{1.20L, 430.5L}, 420, none,
         "Hors limites : 1.2000 m, 430.50 kg, MTOW dépassée de 10.50 kg", false},
        {"above the envelope and the MTOW", CgPoint{1.20L, 460}, 450, none,
         "Hors limites : 1.2000 m, 460.00 kg, masse hors de l'enveloppe (250.00 à 450.00 kg), "
         "MTOW dépassée de 10.00 kg", false},
        {"with its fuel path", CgPoint{1.20L, 400}, 450, fuel,
         "Dans l'enveloppe : 1.2000 m, 400.00 kg → sans carburant 1.1667 m, 360.00 kg", true},
        {"its fuel burnt, below the envelope", CgPoint{1.20L, 280}, 450, fuel,
         "Hors limites en consommant le carburant : 1.1500 m, 240.00 kg, masse hors de l'enveloppe "
         "(250.00 à 450.00 kg)", false},
        {"more fuel than aircraft", CgPoint{1.20L, 280}, 450, {{1.50L, 280}},
         "Trajet du carburant non calculable : masse sans carburant nulle ou négative", false},
        {"a fuel mass below 0 from a damaged file", CgPoint{1.20L, 440}, 445, {{1.50L, -8}},
         "Hors limites sans carburant : 1.2054 m, 448.00 kg, MTOW dépassée de 3.00 kg", false},
    };
    // clang-format on
    for (const Case& c : cases) {
        // A negative fuel mass adds mass when it is burnt: 440 + 8 = 448 kg, and 528 + 12 = 540
        // over 448 gives 1.2054 m. The line then says "sans carburant" and names the 3 kg over the
        // 445 kg MTOW.
        SCOPED_TRACE(c.what);
        const VerdictText v = LoadVerdict(CheckLoading({Rectangle(), c.loaded, c.mtow, c.fuel}));
        EXPECT_EQ(v.text, c.text);
        EXPECT_EQ(v.holds, c.holds);
    }

    // Two points cannot close an area, so the verdict is the refusal text and does not hold.
    const VerdictText broken =
        LoadVerdict(CheckLoading({Envelope({{1.0L, 250}, {1.5L, 450}}), CgPoint{1.2L, 300}, 450}));
    EXPECT_EQ(broken.text, "Enveloppe incomplète : 3 points au moins");
    EXPECT_FALSE(broken.holds);
}

// The fuel path bows aft of the straight line between its ends; only the curve leaves the envelope.
TEST(LoadingVerdictTest, aFuelPathLeavingBetweenItsEndsIsReportedWhereItLeaves) {
    // The aft side runs from 1.1672 m at 360 kg to 1.2005 m at 400 kg, just aft of both ends of
    // the fuel path (1.1667 m and 1.20 m). Halfway the straight chord stays inside, but the curve
    // (420 + 1.5(m − 360)) / m reaches 1.1839 m at 379.66 kg and crosses the side.
    const Envelope e({{1.00L, 360}, {1.1672L, 360}, {1.2005L, 400}, {1.00L, 400}});
    const LoadingCheck check = CheckLoading({e, CgPoint{1.20L, 400}, 450, {{1.50L, 40}}});
    ASSERT_TRUE(check.loaded && check.fuel);
    EXPECT_TRUE(check.loaded->holds());
    EXPECT_TRUE(check.fuel->zeroFuel.holds());
    EXPECT_EQ(check.fuel->inside, false);
    const VerdictText v = LoadVerdict(check);
    EXPECT_EQ(v.text,
              "Hors limites en consommant le carburant : 1.1839 m, 379.66 kg, trop arrière de 0.0004 m");
    EXPECT_FALSE(v.holds);
}

// Empty aircraft 256.20 kg at 1.2987 m, three lines at 1.00 m and the fuel at 2.00 m: the aft-most loading,
// pilot at his minimum and the tank full, is the one an aft limit at 1.3300 m leaves out.
LoadingRanges Ulm() {
    // Worked example: the empty moment is 256.2 × 1.2987 ≈ 332.73. Pilot 55 kg plus fuel 45 kg
    // gives 477.73 over 356.20 kg, which is 1.3412 m. Every line full gives 662.73 over 541.20 kg,
    // which is 1.2246 m and 68.70 kg over a 472.5 kg MTOW. Every 1.00 m line full with no fuel
    // gives 1.1542 m.
    return {{1.2987L, 256.20L},
            {{"Pilote", 1.00L, 55, 110},
             {"Passager", 1.00L, 0, 110},
             {"Carburant", 2.00L, 0, 45},
             {"Bagages", 1.00L, 0, 20}}};
}

TEST(LoadingVerdictTest, theLimitCasesGiveTheWorstLoadingLineByLine) {
    struct Case {
        const char* what;
        Envelope envelope;
        long double mtow;
        std::string text;
        bool holds;
    };
    // When the heaviest loading is also the worst, its MTOW excess is added to the same line
    // instead of a second "plus lourd" line.
    const Case cases[] = {
        {"every loading inside", Envelope({{1.10L, 300}, {1.35L, 300}, {1.35L, 550}, {1.10L, 550}}), 550,
         "Tous les chargements sont dans l'enveloppe : de 1.1542 m à 1.3412 m, de 311.20 kg à 541.20 kg",
         true},
        {"too far aft", Envelope({{1.10L, 300}, {1.33L, 300}, {1.33L, 550}, {1.10L, 550}}), 550,
         "Chargement le plus défavorable : Pilote 55.00 kg, Passager 0.00 kg, Carburant 45.00 kg, "
         "Bagages 0.00 kg → 1.3412 m, 356.20 kg : trop arrière de 0.0112 m",
         false},
        {"too far aft and too heavy", Envelope({{1.10L, 300}, {1.33L, 300}, {1.33L, 550}, {1.10L, 550}}),
         472.5L,
         "Chargement le plus défavorable : Pilote 55.00 kg, Passager 0.00 kg, Carburant 45.00 kg, "
         "Bagages 0.00 kg → 1.3412 m, 356.20 kg : trop arrière de 0.0112 m\n"
         "Chargement le plus lourd : Pilote 110.00 kg, Passager 110.00 kg, Carburant 45.00 kg, "
         "Bagages 20.00 kg → 1.2246 m, 541.20 kg : MTOW dépassée de 68.70 kg",
         false},
        {"heavier than the envelope", Envelope({{1.10L, 300}, {1.35L, 300}, {1.35L, 500}, {1.10L, 500}}), 550,
         "Chargement le plus défavorable : Pilote 110.00 kg, Passager 110.00 kg, Carburant 45.00 kg, "
         "Bagages 20.00 kg → 1.2246 m, 541.20 kg : masse hors de l'enveloppe (300.00 à 500.00 kg)",
         false},
        {"heavier than the envelope and the MTOW: named once",
         Envelope({{1.10L, 300}, {1.35L, 300}, {1.35L, 500}, {1.10L, 500}}), 472.5L,
         "Chargement le plus défavorable : Pilote 110.00 kg, Passager 110.00 kg, Carburant 45.00 kg, "
         "Bagages 20.00 kg → 1.2246 m, 541.20 kg : masse hors de l'enveloppe (300.00 à 500.00 kg), MTOW "
         "dépassée de 68.70 kg",
         false},
        {"an envelope crossed", Envelope({{1.10L, 300}, {1.35L, 550}, {1.35L, 300}, {1.10L, 550}}), 550,
         "Enveloppe incorrecte : les côtés n°1 et n°3 se croisent", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const VerdictText v = LimitsVerdict(CheckLoading({c.envelope, std::nullopt, c.mtow, {}, Ulm()}));
        EXPECT_EQ(v.text, c.text);
        EXPECT_EQ(v.holds, c.holds);
    }

    const Envelope any({{1.10L, 300}, {1.35L, 300}, {1.35L, 550}, {1.10L, 550}});
    // Without ranges there are no limit cases, and the text stays empty.
    EXPECT_EQ(LimitsVerdict(CheckLoading({any, std::nullopt, 550})).text, "");
    // With an empty mass of 0 and a pilot minimum of 0, the lightest loading weighs 0 kg, so no CG
    // can be divided out.
    const VerdictText weightless = LimitsVerdict(
        CheckLoading({any, std::nullopt, 550, {}, LoadingRanges{{1.0L, 0}, {{"Pilote", 1.0L, 0, 80}}}}));
    EXPECT_EQ(weightless.text, "Cas limites non calculables : masse totale nulle ou négative");
    EXPECT_FALSE(weightless.holds);
}

// The sizes are asserted first, so the loop below only indexes entries that exist.
void ExpectMasses(const Loading& loading, const std::vector<double>& masses) {
    ASSERT_EQ(loading.masses.size(), masses.size());
    for (size_t i = 0; i < masses.size(); ++i)
        EXPECT_NEAR(static_cast<double>(loading.masses[i]), masses[i], 1e-12);
}

TEST(LoadingVerdictTest, theLimitCheckKeepsEachLoadingWithItsOwnVerdict) {
    const Envelope e({{1.10L, 300}, {1.33L, 300}, {1.33L, 550}, {1.10L, 550}});
    const LoadingCheck check = CheckLoading({e, std::nullopt, 472.5L, {}, Ulm()});
    ASSERT_TRUE(check.limits);
    const LimitCheck& l = *check.limits;
    // Each loading keeps its own check. The heaviest is inside the envelope (541.20 kg is within
    // 300 to 550 kg), so its text names only the MTOW.
    EXPECT_EQ(l.allInside, false);
    EXPECT_EQ(l.forwardMost->check.inside(), true);
    EXPECT_EQ(l.aftMost->check.inside(), false);
    EXPECT_EQ(CheckText(e, l.aftMost->check), "trop arrière de 0.0112 m");
    EXPECT_EQ(l.heaviest->check.inside(), true);
    EXPECT_NEAR(static_cast<double>(l.overMtow), 68.7, 1e-12);
    EXPECT_EQ(CheckText(e, l.heaviest->check), "MTOW dépassée de 68.70 kg");
    ASSERT_TRUE(l.worst);
    // Masses follow the order of Ulm's lines: pilot at his minimum, no passenger, a full tank, no
    // baggage.
    ExpectMasses(l.worst->loading, {55, 0, 45, 0});
    EXPECT_FALSE(l.holds());

    // Without a valid envelope nothing is placed, but the loadings are still found.
    const LoadingCheck none = CheckLoading({Envelope({}), std::nullopt, 472.5L, {}, Ulm()});
    // The aft-most masses match the ones found with a valid envelope, because the search for limit
    // loadings reads only the ranges.
    EXPECT_FALSE(none.limits->allInside);
    EXPECT_FALSE(none.limits->aftMost->check.inside());
    ExpectMasses(none.limits->aftMost->loading, {55, 0, 45, 0});
}

} // namespace
} // namespace pesavia::test
