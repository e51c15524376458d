/*
 * Tests of the corrections grid on the weighed tricycle (299.30 kg at 0.8993 m, moment 269.16).
 * Each correction line's mass and moment are subtracted from the measured ones. The result is the
 * corrected empty mass and arm, which the footer, STMasseVide, STDrefcorr and the load sheet's
 * empty line all show. Tests type through Tape or editChange/editDone, click buttons and menu
 * entries, then read cells, the footer, the current cell, the desktop's messages and
 * CelluleCorrection, the cell a refused entry left pending.
 */
#include "sheet_fixture.h"

#include "base/error.h"
#include "store/numbers.h"

namespace pesavia::test {
namespace {

using Row = std::array<std::string, 3>;

TEST_F(SheetTest, CorrectionLineIsSubtractedAndItsDeletionGivesBackTheMeasure) {
    PeseTricycle();
    AjouteCorrection("10", "0.5");
    const Grid& g = fiche->AdvStringGridCorrection;
    ASSERT_EQ(g.rowCount(), 4);
    EXPECT_EQ(Ligne(g, 2), (Row{"10.00", "0.5000", "5.00"}));
    // 299.30 − 10.00 = 289.30 kg and 269.16 − 5.00 = 264.16, so the arm is 264.16 / 289.30 =
    // 0.9131 m.
    EXPECT_EQ(Footer(g), (Row{"289.30", "0.9131", "264.16"}));
    EXPECT_EQ(fiche->STMasseVide.text(), "289.30");
    EXPECT_EQ(fiche->STDrefcorr.text(), "0.9131");
    EXPECT_EQ(fiche->AdvStringGridDevis.cell(2, 1), "289.30"); // the load sheet follows
    EXPECT_EQ(fiche->CelluleCorrection, CellPos{});
    // The values are right-aligned, the headings and the labels of column 0 not.
    for (int c = 0; c <= 3; ++c)
        EXPECT_EQ(g.alignment(c, 0), Alignment::Left) << c;
    for (int r = 1; r < g.rowCount(); ++r) {
        EXPECT_EQ(g.alignment(0, r), Alignment::Left) << r;
        for (int c = 1; c <= 3; ++c)
            EXPECT_EQ(g.alignment(c, r), Alignment::Right) << c << ", " << r;
    }

    // Column 1 of the correction row is selected; deleting it must bring the footer back to the
    // measured line's values.
    fiche->AdvStringGridCorrection.selectCell(1, 2);
    fiche->ButtonSuppCorrection.click();
    EXPECT_EQ(g.rowCount(), 3);
    EXPECT_EQ(Footer(g), (Row{"299.30", "0.8993", "269.16"}));
    EXPECT_EQ(fiche->STMasseVide.text(), "299.30");
    EXPECT_TRUE(desktop.messages.empty());
}

// A deletion recomputes through the end of an edit of the measured mass in "Valeurs lues", with that cell's
// check: a measured mass above the MTOW is refused there, and that cell is selected.
TEST_F(SheetTest, CorrectionDeletionRecomputesFromTheMeasuredMass) {
    PeseTricycle();
    AjouteCorrection("10", "0.5");
    AjouteCorrection("4", "0.25");
    Grid& g = fiche->AdvStringGridCorrection;
    g.selectCell(1, 2);
    fiche->ButtonSuppCorrection.click();
    ASSERT_EQ(g.rowCount(), 4);
    // Row 1 holds the measured values; the remaining correction is 4 kg at 0.25 m.
    EXPECT_EQ(Ligne(g, 1), (Row{"299.30", "0.8993", "269.16"}));
    // 299.30 − 4 = 295.30 kg and 269.16 − 1.00 = 268.16, so the arm is 268.16 / 295.30 = 0.9081 m.
    EXPECT_EQ(Footer(g), (Row{"295.30", "0.9081", "268.16"}));
    EXPECT_TRUE(desktop.messages.empty());

    // An MTOW of 250 kg is below the measured 299.30 kg, so the recomputation run by the deletion
    // refuses the measured mass. The row is still removed.
    fiche->StMTow.setText("250");
    g.selectCell(2, 2);
    fiche->ButtonSuppCorrection.click();
    EXPECT_EQ(g.rowCount(), 3);
    EXPECT_EQ(desktop.texts(), std::vector<std::string>{"Vous ne pouvez pas dépasser la masse maximale au "
                                                        "décollage enregistrée précédement (250 kg)"});
    EXPECT_EQ(g.currentCell(), (CellPos{1, 1}));
}

struct MassCase {
    const char* typed;
    const char* shown;
    const char* message; // empty: accepted
};

class CorrectionMass : public SheetTest, public testing::WithParamInterface<MassCase> {};

TEST_P(CorrectionMass, IsCheckedAsTyped) {
    const auto& c = GetParam();
    PeseTricycle();
    AjouteCorrection("0", "0.5");
    Tape(fiche->AdvStringGridCorrection, 1, 2, c.typed);
    const Grid& g = fiche->AdvStringGridCorrection;
    EXPECT_EQ(g.cell(1, 2), c.shown);
    // An empty expected message means the mass is accepted.
    if (*c.message) {
        EXPECT_EQ(desktop.texts(), std::vector<std::string>{c.message});
        EXPECT_EQ(g.currentCell(), (CellPos{1, 2}));
        // The moment stays at the 0.00 written when AjouteCorrection added the line with mass 0.
        EXPECT_EQ(g.cell(3, 2), "0.00"); // nothing recomputed
        EXPECT_EQ(fiche->STMasseVide.text(), "299.30");
    } else {
        EXPECT_TRUE(desktop.messages.empty());
        // The empty mass is the measured 299.30 minus the accepted mass, e.g. 299.30 − 0 = 299.30.
        EXPECT_EQ(fiche->STMasseVide.text(), FormatNombre(299.3L - LitNombre(c.shown).value(), 2));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Mtow450, CorrectionMass,
    testing::Values(MassCase{"450", "450.00", ""}, MassCase{"0", "0.00", ""},
                    MassCase{
                        "450.01", "450.01",
                        "Vous ne pouvez pas dépasser la masse maximale au décollage enregistrée précédement "
                        "(450 kg)"},
                    MassCase{"-1", "-1.00", "Une masse <0 est impossible"},
                    MassCase{"12,5", "12.50", "Masse incorrecte"}, MassCase{"", "0.00", "Masse incorrecte"}));

TEST_F(SheetTest, CommaMassIsReportedThenAcceptedByV) {
    PeseTricycle();
    AjouteCorrection("0", "0.5");
    Tape(fiche->AdvStringGridCorrection, 1, 2, "12,5");
    ASSERT_EQ(desktop.texts(), std::vector<std::string>{"Masse incorrecte"});
    // The refused cell stays pending until "V" validates it.
    EXPECT_EQ(fiche->CelluleCorrection, (CellPos{1, 2}));
    fiche->ButtonValidCorrection.click();
    // Validating with "V" adds no second message.
    EXPECT_EQ(desktop.messages.size(), 1u);
    // The comma mass is read as 12.50, so the moment is 12.50 × 0.5 = 6.25 and the empty mass
    // 299.30 − 12.50 = 286.80.
    EXPECT_EQ(Ligne(fiche->AdvStringGridCorrection, 2), (Row{"12.50", "0.5000", "6.25"}));
    EXPECT_EQ(fiche->STMasseVide.text(), "286.80");
    EXPECT_EQ(fiche->CelluleCorrection, CellPos{});
}

TEST_F(SheetTest, BadArmIsReported) {
    PeseTricycle();
    AjouteCorrection("10", "0.5");
    Tape(fiche->AdvStringGridCorrection, 2, 2, "0,7");
    EXPECT_EQ(desktop.texts(), std::vector<std::string>{"Bras de levier incorrect"});
    // The refused arm is still rewritten in the column's four-decimal form.
    EXPECT_EQ(fiche->AdvStringGridCorrection.cell(2, 2), "0.7000");
    EXPECT_EQ(fiche->AdvStringGridCorrection.cell(3, 2), "5.00"); // the moment of the previous arm stays
}

TEST_F(SheetTest, MenuLineWithOnlyAMassCountsAtTheNextRecomputation) {
    PeseTricycle();
    Grid& g = fiche->AdvStringGridCorrection;
    fiche->AddCorrectLine.click();
    ASSERT_EQ(g.rowCount(), 4);
    // The menu entry puts the cursor on the new line's label cell.
    EXPECT_EQ(g.currentCell(), (CellPos{0, 2}));
    Tape(g, 1, 2, "10");
    EXPECT_EQ(g.cell(1, 2), "10.00");
    EXPECT_EQ(g.cell(3, 2), "");
    EXPECT_EQ(Footer(g), (Row{"299.30", "0.8993", "269.16"})); // nothing recomputed yet
    fiche->AddCorrectLine.click();                             // its arm and moment do not read
    fiche->ButtonAddCorrection.click();                        // its arm does not read
    EXPECT_EQ(g.rowCount(), 4);

    // Leaving the editor recomputes with the 10 kg line, which has moved to row 3. 299.30 − 10 =
    // 289.30, while its empty moment leaves 269.16.
    fiche->Editdvalue.leave();
    EXPECT_EQ(g.cell(1, 3), "289.30");
    EXPECT_EQ(g.cell(3, 3), "269.16"); // the empty moment subtracts nothing
    EXPECT_TRUE(desktop.messages.empty());
}

TEST_F(SheetTest, FixedCorrectionRowsAreNeverDeleted) {
    PeseTricycle();
    AjouteCorrection("10", "0.5");
    Grid& g = fiche->AdvStringGridCorrection;
    // Rows 0 (headings), 1 (measured values) and 3 (footer) are fixed. Neither the button nor the
    // menu entry removes them.
    for (int row : {0, 1, 3}) {
        g.selectCell(1, row);
        fiche->ButtonSuppCorrection.click();
        fiche->DelCorrectLine.click();
        EXPECT_EQ(g.rowCount(), 4) << "row " << row;
    }
    // A correction row is deleted even when its label column is selected.
    g.selectCell(0, 2);
    fiche->DelCorrectLine.click();
    EXPECT_EQ(g.rowCount(), 3);
    EXPECT_EQ(fiche->STMasseVide.text(), "299.30");
}

TEST_F(SheetTest, CorrectionBeforeAnyWeighingWritesItsMomentThenStops) {
    Grid& g = fiche->AdvStringGridCorrection;
    fiche->ButtonAddCorrection.click();
    // "+" adds a line of zeros, each written as its column writes it.
    EXPECT_EQ((std::vector<std::string>{g.cell(0, 2), g.cell(1, 2), g.cell(2, 2), g.cell(3, 2)}),
              (std::vector<std::string>{"", "0.00", "0.0000", "0.00"}));
    // Before a weighing the moment is still written first: 10 × 0.5 = 5.00. The recomputation then
    // throws, which leaves the footer empty.
    g.setCell(2, 2, "0.5000");
    g.editChange(1, 2, "10");
    // x is still empty: the strict reading of it fails.
    EXPECT_THROW(g.editDone(1, 2), Error);
    EXPECT_EQ(g.cell(3, 2), "5.00");
    EXPECT_EQ(Footer(g), (Row{"", "", ""}));
    EXPECT_EQ(fiche->CelluleCorrection, (CellPos{1, 2})); // not reset by a stopped handler
}

} // namespace
} // namespace pesavia::test
