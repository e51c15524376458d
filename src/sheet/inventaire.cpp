/*
 * Builds and edits the equipment inventory grid: one row per item with its count, unit mass and
 * unit moment, and a footer row holding the mass and moment totals. The constructor connects the
 * grid's editor-type and edit-done callbacks and the two buttons to the member handlers, then
 * fills the default list. Each finished edit of a number column is checked, and the footer totals
 * are recomputed only when the row's three numbers all read. Adding a line is refused while the
 * last item line lacks a count or a mass that reads.
 */
#include "sheet/inventaire.h"

#include "sheet/cell_rules.h"
#include "sheet/grid_cells.h"
#include "store/numbers.h"

namespace pesavia {

// The callbacks capture this and are set before FormCreate fills the grid.
TFormInventaire::TFormInventaire(Desktop& desktop) : desktop_(desktop) {
    Grid& g = AdvStringGridInventaire;
    g.editorKind = [this](int c, int r) { return AdvStringGridInventaireGetEditorType(c, r); };
    g.OnEditCellDone = [this](int c, int r) { AdvStringGridInventaireEditCellDone(c, r); };
    AddInventaireLine.OnClick = [this] { AddInventaireLineClick(); };
    DelInventaireLine.OnClick = [this] { DelInventaireLineClick(); };
    FormCreate();
}

void TFormInventaire::FormCreate() {
    Grid& g = AdvStringGridInventaire;
    g.setColCount(5);
    // 30 rows: the header at row 0, item rows 1 to 28, and the footer at row 29.
    g.setRowCount(30);
    g.setFixedRows(1);
    g.setFixedCols(0);
    g.setFixedFooterRows(1);
    g.setDefaultRowHeight(24);
    const int widths[] = {340, 340, 60, 100, 100};
    for (int c = 0; c < 5; ++c)
        g.setColWidth(c, widths[c]);
    SetRowTexts(g, 0, {"Equipement", "Marque Type", "Nombre", "Masse unitaire (kg)", "Moment unitaire +/-"});
    for (int c = 0; c < 5; ++c)
        g.setAlignment(c, 0, Alignment::Center);
    // 29 labels from row 1 down, so the last one, "Correction globale", lands on the footer row.
    SetColTexts(g, 0, 1,
                {"Hélice",
                 "Démarreur",
                 "Génératrice ou Alternateur",
                 "Batterie",
                 "Anémomètre",
                 "Altimètre",
                 "Variométre",
                 "Horizon/Dr de vol",
                 "Indicateur de virage",
                 "Directionnel",
                 "Compas à distance",
                 "V.H.F.",
                 "H.F.",
                 "V.O.R.",
                 "D.M.E.",
                 "I.L.S.",
                 "Marker",
                 "Transpondeur",
                 "Balise détresse",
                 "Radio-compas",
                 "Casques, micros",
                 "Dégivrage plans",
                 "Dégivrage hélice",
                 "Réservoir suplémentaire",
                 "Pilote automatique",
                 "Sièges",
                 "Chauffage cabine",
                 "Divers",
                 "Correction globale"});
    FillZeros(g, 2, 4, 1, 29);
}

// Row 0 is the header and is always edited as text.
EditorKind TFormInventaire::AdvStringGridInventaireGetEditorType(int col, int row) const {
    if (row < 1) return EditorKind::Text;
    switch (col) {
    case 2:
        return EditorKind::PositiveNumber;
    case 3:
    case 4:
        return EditorKind::Float;
    default:
        return EditorKind::Text;
    }
}

void TFormInventaire::AdvStringGridInventaireEditCellDone(int col, int row) {
    // Only the three number columns below the header are handled. The count column is checked but
    // never rewritten; the other two are normalised to two decimals.
    if (row < 1 || col < 2 || col > 4) return;
    Grid& g = AdvStringGridInventaire;
    // The checks use the texts as typed, before the edited cell is rewritten.
    const auto count = LitEntier(g.cell(2, row));
    const auto mass = LitCellule(g, 3, row);
    const auto moment = LitCellule(g, 4, row);
    if (col != 2) NormaliseCellule(g, col, row, "%.2f");

    const auto refuse = [&](const char* message) {
        desktop_.ShowMessage(message);
        g.selectCell(col, row);
    };
    // Only a failure in the edited column is reported. A bad value in another column of the row
    // just leaves the totals as they were.
    if (col == 2 && !count) return refuse("Nombre incorrecte");
    if (col == 3 && !mass) return refuse(Message::MasseIncorrecte);
    if (col == 4 && !moment) return refuse("Moment incorrect");
    if (count && mass && moment) CalculTotaux();
}

void TFormInventaire::CalculTotaux() {
    Grid& g = AdvStringGridInventaire;
    // The footer is the last row, so the sum covers rows 1 to footer − 1. Example: count 2, unit
    // mass 1.5 and unit moment 0.3 add 3 kg and 0.6 to the footer.
    const int footer = g.rowCount() - 1;
    long double mass = 0, moment = 0;
    // An empty cell, or one that does not read, counts for nothing.
    for (int r = 1; r < footer; ++r) {
        const long double count = LitEntier(g.cell(2, r)).value_or(0);
        mass += count * LitCellule(g, 3, r).value_or(0);
        moment += count * LitCellule(g, 4, r).value_or(0);
    }
    g.setCell(3, footer, FormatNombre(mass, 2));
    g.setCell(4, footer, FormatNombre(moment, 2));
}

void TFormInventaire::AddInventaireLineClick() {
    Grid& g = AdvStringGridInventaire;
    // The row just above the footer, e.g. 28 with 30 rows. Its moment is not checked, and with one
    // row or fewer the check is skipped.
    const int last = g.rowCount() - 2;
    if (g.rowCount() > 1 && (!LitEntier(g.cell(2, last)) || !LitCellule(g, 3, last))) return;
    InsereLigneAvantPied(g);
}

void TFormInventaire::DelInventaireLineClick() {
    // Totals are recomputed only when a row was removed.
    if (SupprimeLigneSelectionnee(AdvStringGridInventaire)) CalculTotaux();
}

} // namespace pesavia
