#include "sheet/cell_rules.h"
#include "sheet/inventaire.h"
#include "sheet_fixture.h"

namespace pesavia::test {
namespace {

// The one table of cell rules, grid by grid: which check the edited cell fails first, and when the line is
// complete enough to be computed. MTOW 450 kg, corrected empty mass 300 kg.
TEST(CellRulesTest, eachGridChecksItsEditedCellInItsOwnOrder) {
    const std::string mtow = "(450 kg)";
    const std::string overCorrections =
        "Vous ne pouvez pas dépasser la masse maximale au décollage enregistrée précédement " + mtow;
    const std::string overEnvelope = "L'enveloppe de centrage ne peut pas dépasser la masse maximale au "
                                     "décollage enregistrée précédement " +
                                     mtow;
    const std::string underEmpty =
        "L'enveloppe de centrage ne peut pas aller en dessous de la masse à vide calculée (300.00 kg)";
    using N = std::optional<long double>;
    struct Case {
        const char* grid;
        const RegleCellules* rules;
        int col;
        N arm, mass;
        std::string refusal; // empty: none
        bool complete;
    };
    const Case cases[] = {
        {"corrections arm", &ReglesCorrections, 2, {}, 10, "Bras de levier incorrect", false},
        {"corrections arm before its mass", &ReglesCorrections, 2, 0.5L, {}, "", false},
        {"corrections mass", &ReglesCorrections, 1, 0.5L, {}, "Masse incorrecte", false},
        {"corrections mass 0", &ReglesCorrections, 1, 0.5L, 0, "", true},
        {"corrections negative", &ReglesCorrections, 1, 0.5L, -0.01L, "Une masse <0 est impossible", false},
        {"corrections at MTOW", &ReglesCorrections, 1, 0.5L, 450, "", true},
        {"corrections over MTOW", &ReglesCorrections, 1, 0.5L, 450.01L, overCorrections, false},
        {"corrections unread mass, arm edited", &ReglesCorrections, 2, 0.5L, {}, "", false},
        {"envelope arm", &ReglesEnveloppe, 1, {}, 350, "Distance au C.G incorrect", false},
        {"envelope mass 0", &ReglesEnveloppe, 2, 0.5L, 0, "Une masse <=0 est impossible", false},
        {"envelope over MTOW", &ReglesEnveloppe, 2, 0.5L, 451, overEnvelope, false},
        {"envelope under E", &ReglesEnveloppe, 2, 0.5L, 299.99L, underEmpty, false},
        {"envelope at E", &ReglesEnveloppe, 2, 0.5L, 300, "", true},
        {"envelope arm edited, mass under E", &ReglesEnveloppe, 1, 0.5L, 200, "", false},
        {"load sheet arm", &ReglesDevis, 1, {}, 80, "Distance au C.G incorrect", false},
        {"load sheet mass 0", &ReglesDevis, 2, 0.5L, 0, "", true},
        {"load sheet negative", &ReglesDevis, 2, 0.5L, -1, "Une masse <0 est impossible", false},
        {"load sheet under E", &ReglesDevis, 2, 0.5L, 10, "", true},
        {"load sheet over MTOW", &ReglesDevis, 2, 0.5L, 460, overCorrections, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grid);
        const LimitesMasse limits = LitLimites(c.rules->mass, "450", "300.00");
        const Verdict v = VerifieLigne(*c.rules, limits, c.col, c.arm, c.mass);
        EXPECT_EQ(v.refusal.value_or(""), c.refusal);
        EXPECT_EQ(v.complete, c.complete);
    }
}

class SheetEdgesTest : public SheetTest {
  protected:
    // M 300 kg at x 0.3500 m, no correction: E = 300.00 kg.
    void PeseTrois() { Pese({{{"150", "0"}, {"150", "0"}, {"0", "0"}}}, "0.35", "1.5"); }
};

TEST_F(SheetEdgesTest, anEnvelopeMassEqualToTheCorrectedEmptyMassIsAccepted) {
    PeseTrois();
    ASSERT_EQ(fiche->STMasseVide.text(), "300.00");
    fiche->ButtonAddPoint.click();
    Tape(fiche->AdvStringGrid2, 1, 1, "0.5");
    Tape(fiche->AdvStringGrid2, 2, 1, "300");
    EXPECT_TRUE(desktop.messages.empty());
    EXPECT_EQ(fiche->AdvStringGrid2.cell(2, 1), "300.00");
}

// A point added from the chart obeys the envelope's rules: the mass under the pointer must be above 0,
// at most the MTOW and at least E.
TEST_F(SheetEdgesTest, aPointAddedFromTheChartObeysTheEnvelopeRules) {
    PeseTrois();
    struct {
        const char* mass;
        std::string message; // empty: the point is added
    } const cases[] = {
        {"0.00", "Une masse <=0 est impossible"},
        {"-5.00", "Une masse <=0 est impossible"},
        {"299.99",
         "L'enveloppe de centrage ne peut pas aller en dessous de la masse à vide calculée (300.00 kg)"},
        {"450.01", "L'enveloppe de centrage ne peut pas dépasser la masse maximale au décollage enregistrée "
                   "précédement (450 kg)"},
        {"300.00", ""},
        {"450.00", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mass);
        desktop.messages.clear();
        const int before = fiche->AdvStringGrid2.rowCount();
        fiche->stx.setText("0.4000");
        fiche->sty.setText(c.mass);
        fiche->Ajouterunpointici1.click();
        if (c.message.empty()) {
            EXPECT_TRUE(desktop.messages.empty());
            EXPECT_EQ(fiche->AdvStringGrid2.rowCount(), before + 1);
        } else {
            EXPECT_EQ(desktop.texts(), std::vector<std::string>{c.message});
            EXPECT_EQ(fiche->AdvStringGrid2.rowCount(), before);
        }
    }
}

// When every mass of the load sheet adds up to 0 (a correction removed the whole empty mass), the loaded
// centre of gravity is emptied: there is nothing to divide by.
TEST_F(SheetEdgesTest, theLoadedCentreIsEmptiedWhenTheTotalMassIsZero) {
    PeseTrois();
    AjouteCorrection("300", "0.35");
    ASSERT_EQ(fiche->STMasseVide.text(), "0.00");
    Grid& g = fiche->AdvStringGridDevis;
    Tape(g, 1, 2, "0.5");
    Tape(g, 2, 2, "0");
    EXPECT_TRUE(desktop.messages.empty());
    EXPECT_EQ(Footer(g), (std::array<std::string, 3>{"", "0.00", "0.00"}));
}

// The corrections' menu entry asks the last line for an arm and a moment; the "+" button for a mass and an
// arm.
TEST_F(SheetEdgesTest, theCorrectionMenuChecksArmAndMomentWhereThePlusButtonChecksMassAndArm) {
    struct {
        const char *mass, *arm, *moment;
        bool menuAdds, plusAdds;
    } const cases[] = {
        {"x", "0.5000", "1.00", true, false},
        {"2.00", "0.5000", "", false, true},
        {"2.00", "", "1.00", false, false},
        {"2.00", "0.5000", "1.00", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mass) + "|" + c.arm + "|" + c.moment);
        for (bool menu : {true, false}) {
            Ouvre();
            Grid& g = fiche->AdvStringGridCorrection;
            fiche->ButtonAddCorrection.click();
            const int line = g.rowCount() - 2;
            g.setCell(1, line, c.mass);
            g.setCell(2, line, c.arm);
            g.setCell(3, line, c.moment);
            const int before = g.rowCount();
            (menu ? fiche->AddCorrectLine : fiche->ButtonAddCorrection).click();
            EXPECT_EQ(g.rowCount(), before + ((menu ? c.menuAdds : c.plusAdds) ? 1 : 0)) << menu;
        }
    }
}

// The inventory's "Ajouter une ligne" asks the last line for a whole count and a unit mass that read; its
// unit moment does not matter.
TEST(InventoryEdgesTest, addingALineChecksTheCountAndTheUnitMass) {
    struct {
        const char *count, *mass, *moment;
        bool adds;
    } const cases[] = {
        {"1", "2.00", "x", true},    {"1", "x", "0", false},   {"1", "", "0", false},
        {"1.5", "2.00", "0", false}, {"", "2.00", "0", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.count) + "|" + c.mass + "|" + c.moment);
        FakeDesktop desktop;
        TFormInventaire inventaire(desktop);
        Grid& g = inventaire.AdvStringGridInventaire;
        const int line = g.rowCount() - 2;
        g.setCell(2, line, c.count);
        g.setCell(3, line, c.mass);
        g.setCell(4, line, c.moment);
        const int before = g.rowCount();
        inventaire.AddInventaireLine.click();
        EXPECT_EQ(g.rowCount(), before + (c.adds ? 1 : 0));
    }
}

} // namespace
} // namespace pesavia::test
