/*
 * Keeps the correction table of the weighing: a fixed row of values read from the scales,
 * correction lines typed below it, and a footer of corrected values. Each completed edit writes
 * that line's moment, then recomputes the footer through CalculCorrection, whose corrected mass
 * and arm feed the empty-mass fields. The Valid button replays the last edited cell, so the
 * edit-change handler must have remembered a cell first.
 */
#include "sheet/fiche.h"

#include "sheet/cell_rules.h"
#include "sheet/grid_cells.h"
#include "store/numbers.h"

namespace pesavia {

void TFormFiche::SetUpCorrectionGrid() {
    Grid& g = AdvStringGridCorrection;
    g.setColCount(4);
    g.setRowCount(3);
    g.setFixedRows(2); // the header and "Valeurs lues"
    g.setFixedCols(0);
    g.setFixedRightCols(1);
    const int widths[] = {108, 74, 75, 68};
    for (int c = 0; c < 4; ++c)
        g.setColWidth(c, widths[c]);
    g.setDefaultRowHeight(24);
    g.setRowHeight(0, 36);
    SetRowTexts(g, 0, {"", "Masse (kg)", "Bras de levier", "Moment / référence"});
    g.setCell(0, 1, "Valeurs lues");
    // Row rowCount() - 1 is the footer, row 2 here, and InsereLigneAvantPied puts new lines above
    // it.
    g.setCell(0, g.rowCount() - 1, "V. corrigées");
    g.setFixedFooterRows(1);
    FillZeros(g, 1, 3, 1, g.rowCount() - 1);
    g.hint = "Clic droit pour ajouter/suprimer une ligne";
}

void TFormFiche::AdvStringGridCorrectionEditCellDone(int col, int row) {
    if (row < 1 || col < 1) return;
    Grid& g = AdvStringGridCorrection;
    // The checks and the moment use the texts as typed, before they are rewritten.
    const auto [mass, arm] = LitPuisNormalise(g, col, row, "%.2f", "%.4f");

    const RegleCellules& rules = ReglesCorrections;
    const Verdict verdict =
        VerifieLigne(rules, LitLimites(rules.mass, StMTow.text(), STMasseVide.text()), col, arm, mass);
    if (verdict.refusal) return Refuse(g, col, row, *verdict.refusal);
    if (!verdict.complete) return; // e.g. an arm typed before its mass

    // Moment = mass × arm at two decimals: 2.50 kg at 1.2000 m gives 3.00.
    g.setCell(3, row, FormatNombre(*mass * *arm, 2));
    // The footer is recomputed from the weighed mass and measured arm, not from row 1's cells, and
    // it reads each line's moment, so the moment above must be written before this call.
    CalculCorrection(StrToFloat(STMasseMesuree.text()), StrToFloat(STDrefMesuree.text()));
    Refresh();
    ResetRememberedCells();
}

void TFormFiche::AdvStringGridCorrectionEditChange(int col, int row) {
    CelluleCorrection = {col, row};
}

void TFormFiche::ButtonValidCorrectionClick() {
    if (CelluleCorrection.col != 0 && CelluleCorrection.row != 0)
        AdvStringGridCorrectionEditCellDone(CelluleCorrection.col, CelluleCorrection.row);
}

void TFormFiche::ButtonAddCorrectionClick() {
    Grid& g = AdvStringGridCorrection;
    const int last = g.rowCount() - 2;
    // A new line is refused while the last line above the footer lacks a readable mass or arm.
    if (g.rowCount() > 1 && (!LitCellule(g, 1, last) || !LitCellule(g, 2, last))) return;
    const int row = InsereLigneAvantPied(g);
    g.setCell(1, row, NormaliseNombre("0", "%.2f"));
    g.setCell(2, row, NormaliseNombre("0", "%.4f"));
    g.setCell(3, row, NormaliseNombre("0", "%.2f"));
    AlignRight(g, 1, 3, row, row);
}

void TFormFiche::AddCorrectLineClick() {
    Grid& g = AdvStringGridCorrection;
    const int last = g.rowCount() - 2;
    if (g.rowCount() > 1 && (!LitCellule(g, 2, last) || !LitCellule(g, 3, last))) return;
    InsereLigneAvantPied(g);
}

void TFormFiche::ButtonSuppCorrectionClick() {
    if (!SupprimeLigneSelectionnee(AdvStringGridCorrection)) return;
    AdvStringGridCorrectionEditCellDone(1, 1); // recomputes without the removed line
}

void TFormFiche::DelCorrectLineClick() {
    const int before = AdvStringGridCorrection.rowCount();
    ButtonSuppCorrectionClick();
    // Refreshes only when the row count shows that a line was removed.
    if (AdvStringGridCorrection.rowCount() != before) Refresh();
}

} // namespace pesavia
