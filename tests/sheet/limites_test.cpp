#include "sheet_fixture.h"

#include "sheet/cell_rules.h"
#include "sheet/limites.h"
#include "store/register.h"

namespace pesavia::test {
namespace {

constexpr Rgb kGreen{0, 128, 0}, kRed{255, 0, 0};

// A weighed tricycle (299.30 kg at 0.8993 m) with a six-point envelope that is not convex, and a load
// sheet whose lines are "Carburant", "Pilote", "Passager", "Bagages AV", "Bagages AR".
class LoadingSheetTest : public SheetTest {
  protected:
    void SetUp() override {
        SheetTest::SetUp();
        EnregistreIdentite(tmp.file("pesavia.ini"), {"F-JABC", "Skyranger", "Moissac", "450", "0"});
        PeseEtCharge();
    }
    const Text& verdict() const { return fiche->LabelVerdict; }
    const Text& limites() const { return fiche->LabelVerdictLimites; }
};

TEST_F(LoadingSheetTest, everyRedrawJudgesTheLoadAndItsFuelPathAndSaysWhy) {
    EXPECT_EQ(verdict().text(),
              "Dans l'enveloppe : 0.8909 m, 409.30 kg → sans carburant 0.8783 m, 379.30 kg");
    EXPECT_EQ(verdict().color(), kGreen);
    ASSERT_TRUE(fiche->Chart1.loading.zeroFuel);
    EXPECT_TRUE(fiche->Chart1.loading.fuelPath);
    EXPECT_EQ(limites().text(), ""); // no limit cases entered

    // Baggage far aft: the load leaves the notch's aft side.
    Charge(5, "2.5000", "20");
    EXPECT_EQ(verdict().color(), kRed);
    EXPECT_NE(verdict().text().find("trop arrière de"), std::string::npos) << verdict().text();
    Charge(5, "2.5000", "0");
    EXPECT_EQ(verdict().color(), kGreen);

    // Too heavy for the MTOW and for the envelope.
    Charge(4, "0.8000", "60");
    EXPECT_EQ(verdict().color(), kRed);
    EXPECT_NE(verdict().text().find("MTOW dépassée de 19.30 kg"), std::string::npos) << verdict().text();

    // A line that does not read leaves no totals: nothing to judge.
    fiche->ButtonAddDevis.click();
    fiche->ButtonGraphClick();
    EXPECT_EQ(verdict().text(), "");
    EXPECT_FALSE(fiche->Chart1.loading.zeroFuel);
}

TEST_F(LoadingSheetTest, theLimitCasesAreEnteredCheckedSavedAndReadBack) {
    desktop.onNextModal<TFormLimites>([](TFormLimites& w) {
        Grid& g = w.GrilleLimites;
        ASSERT_EQ(g.rowCount(), 6); // header and the five item lines
        EXPECT_EQ(g.cell(TFormLimites::ColLibelle, 2), "Pilote");
        EXPECT_EQ(g.cell(TFormLimites::ColBras, 2), "0.8000");
        const auto type = [&](int col, int row, const char* text) {
            g.editChange(col, row, text);
            g.editDone(col, row);
        };
        type(2, 1, "0");
        type(3, 1, "45,5"); // "," reads here
        type(2, 2, "55");
        type(3, 2, "110");
        w.ButtonOK.click();
    });
    fiche->ButtonLimites.click();
    ASSERT_TRUE(fiche->LimitesDefinies);
    EXPECT_EQ(limites().color(), kRed);
    EXPECT_NE(limites().text().find("Chargement le plus défavorable : Carburant 45.50 kg, Pilote 110.00 kg"),
              std::string::npos)
        << limites().text();
    EXPECT_TRUE(fiche->Chart1.loading.loadings);
    EXPECT_TRUE(fiche->Chart1.loading.forwardMost);

    fiche->ButtonsaveClick();
    ASSERT_TRUE(std::filesystem::exists(fiche->FichierLimites));
    Grid saved(3, 1);
    ChargeGrille(saved, fiche->FichierLimites);
    ASSERT_EQ(saved.rowCount(), 6);
    EXPECT_EQ(saved.cell(1, 0), "Masse mini (kg)");
    EXPECT_EQ(saved.cell(2, 0), "Masse maxi (kg)");
    EXPECT_EQ((std::array{saved.cell(0, 1), saved.cell(1, 1), saved.cell(2, 1)}),
              (std::array<std::string, 3>{"Carburant", "0.00", "45.50"}));
    EXPECT_EQ((std::array{saved.cell(0, 3), saved.cell(1, 3), saved.cell(2, 3)}),
              (std::array<std::string, 3>{"Passager", "", ""}));

    // Reopened, the sheet has them again, matched by label whatever its case and accents.
    Ouvre();
    EXPECT_TRUE(fiche->LimitesDefinies);
    ASSERT_EQ(fiche->Limites.size(), 5u);
    EXPECT_EQ(fiche->Limites[1].maximum, "110.00");
}

TEST_F(LoadingSheetTest, aDamagedLimitsFileIsToldKeptAndNotSavedOver) {
    WriteAll(tmp.file("F-JABC_limites.bin"), "abîmé");
    Ouvre();
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_NE(desktop.texts()[0].find("Les cas limites de chargement n'ont pas pu être lus"),
              std::string::npos);
    EXPECT_FALSE(fiche->LimitesDefinies);
    PeseEtCharge();
    fiche->ButtonsaveClick();
    EXPECT_EQ(ReadAll(tmp.file("F-JABC_limites.bin")), "abîmé");
}

TEST_F(LoadingSheetTest, theLimitsWindowRefusesWhatCannotBeARange) {
    TFormLimites w(desktop,
                   {{"Carburant", "1.0500", "30.00", "31.50"}, {"PILOTE", "0.8000", "80.00", "64.00"}},
                   {{"Ancienne ligne", "1", "2"}, {" pilote ", "60.00", "100.00"}}, "450");
    Grid& g = w.GrilleLimites;
    // The stored range of a label goes to its line; a row no line takes is kept.
    EXPECT_EQ(g.cell(TFormLimites::ColMini, 2), "60.00");
    const struct {
        int col, row;
        const char* text;
        std::string message;
    } cases[] = {
        {2, 1, "abc", Message::MasseIncorrecte},
        {2, 1, "-1", Message::MasseNegative},
        {3, 1, "451", Message::AuDelaDeLaMTOW(Message::PasAuDelaDeLaLigne, "450")},
        {3, 2, "50", "La masse mini (60.00 kg) ne peut pas dépasser la masse maxi (50.00 kg)"},
    };
    for (const auto& c : cases) {
        desktop.messages.clear();
        g.editChange(c.col, c.row, c.text);
        g.editDone(c.col, c.row);
        EXPECT_EQ(desktop.texts(), std::vector<std::string>{c.message}) << c.text;
        EXPECT_EQ(g.selectedRow(), c.row);
        g.setCell(c.col, c.row, c.row == 2 ? "100.00" : "");
    }
    // Half a range cannot be kept.
    desktop.messages.clear();
    g.setCell(2, 1, "0.00");
    w.ButtonOK.click();
    EXPECT_FALSE(w.accepte());
    EXPECT_EQ(desktop.texts(),
              std::vector<std::string>{"Indiquez la masse mini et la masse maxi de la ligne « "
                                       "Carburant », ou laissez les deux vides"});
    g.setCell(3, 1, "45.00");
    w.ButtonOK.click();
    EXPECT_TRUE(w.accepte());
    const std::vector<SavedRange> kept = w.Limites();
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept[2].label, "Ancienne ligne");
}

} // namespace
} // namespace pesavia::test
