/*
 * Edits the mass range of each load-sheet item line and converts stored ranges to and from a
 * three-column grid. The window shows one row per item line with its label and arm, fills the
 * masses from the first stored range of the same label, and keeps the unmatched stored ranges
 * aside. Each edited mass cell is cleaned, rewritten to two decimals and checked against the mass
 * rules, the MTOW and the row's other bound. OK rechecks every row and requires both bounds or
 * neither before marking the window accepted, and Limites returns the rows followed by the
 * unmatched stored ranges.
 */
#include "sheet/limites.h"

#include "base/text_case.h"
#include "sheet/cell_rules.h"
#include "sheet/grid_cells.h"
#include "sheet/load_lines.h"
#include "store/numbers.h"

#include <utility>

namespace pesavia {

namespace {

// Column 0 of the stored header has no title.
constexpr const char* kEnTetes[] = {"", "Masse mini (kg)", "Masse maxi (kg)"};

bool Vide(const std::string& text) {
    return TrimBlanks(text).empty();
}

} // namespace

Grid GrilleDesLimites(const std::vector<SavedRange>& limites) {
    // Row 0 holds the headers, so range i sits at row i + 1, with its masses kept as the stored
    // texts.
    Grid g(3, static_cast<int>(limites.size()) + 1);
    for (int c = 0; c < 3; ++c)
        g.setCell(c, 0, kEnTetes[c]);
    for (size_t i = 0; i < limites.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        g.setCell(0, r, limites[i].label);
        g.setCell(1, r, limites[i].minimum);
        g.setCell(2, r, limites[i].maximum);
    }
    return g;
}

std::vector<SavedRange> LimitesDeLaGrille(const Grid& g) {
    std::vector<SavedRange> limites;
    // A file of fewer columns gives empty masses, which count as no range.
    const auto cell = [&](int c, int r) { return c < g.colCount() ? g.cell(c, r) : std::string(); };
    // Every row below the header becomes a range, rows with an empty label included.
    for (int r = 1; r < g.rowCount(); ++r)
        limites.push_back({cell(0, r), cell(1, r), cell(2, r)});
    return limites;
}

TFormLimites::TFormLimites(Desktop& desktop, const std::vector<Pesee::LigneDevis>& lignes,
                           const std::vector<SavedRange>& limites, std::string mtow)
    : desktop_(desktop), mtow_(std::move(mtow)) {
    Grid& g = GrilleLimites;
    g.setRowCount(static_cast<int>(lignes.size()) + 1);
    g.setFixedRows(1);
    g.setFixedCols(2);
    const int widths[] = {140, 90, 110, 110};
    for (int c = 0; c < 4; ++c)
        g.setColWidth(c, widths[c]);
    g.setDefaultRowHeight(24);
    SetRowTexts(g, 0, {"", "D au C.G (m)", "Masse mini (kg)", "Masse maxi (kg)"});

    // The first stored row of a label is the line's range; rows that no line takes are kept as they are.
    std::vector<bool> pris(limites.size(), false);
    for (size_t i = 0; i < lignes.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        g.setCell(ColLibelle, r, lignes[i].libelle);
        g.setCell(ColBras, r, lignes[i].bras);
        // Matching goes through SameLabel, so case, accents and outer blanks do not matter; a line
        // with no match gets no masses here.
        for (size_t k = 0; k < limites.size(); ++k) {
            if (!SameLabel(limites[k].label, lignes[i].libelle)) continue;
            pris[k] = true;
            g.setCell(ColMini, r, limites[k].minimum);
            g.setCell(ColMaxi, r, limites[k].maximum);
            break;
        }
    }
    for (size_t k = 0; k < limites.size(); ++k)
        if (!pris[k]) autres_.push_back(limites[k]);
    AlignRight(g, ColBras, ColMaxi, 1, g.rowCount() - 1);
    g.selectCell(ColMini, 1);
    GrilleLimites.OnEditCellDone = [this](int c, int r) { GrilleLimitesEditCellDone(c, r); };
    ButtonOK.OnClick = [this] { ButtonOKClick(); };
    ButtonAnnuler.OnClick = [this] { ButtonAnnulerClick(); };
}

void TFormLimites::Refuse(int col, int row, const std::string& message) {
    desktop_.ShowMessage(message);
    GrilleLimites.selectCell(col, row);
}

bool TFormLimites::MasseValide(int col, int row) {
    Grid& g = GrilleLimites;
    // An all-blank cell is cleared and accepted; whether the pair is complete is left to OK.
    if (Vide(g.cell(col, row))) {
        g.setCell(col, row, "");
        return true;
    }
    // "," and "." both read here: the cell is rewritten first, then checked.
    const std::string typed = g.cell(col, row);
    const auto masse = LitNombre(NettoieNombreSaisi(typed));
    if (!masse) {
        Refuse(col, row, Message::MasseIncorrecte);
        return false;
    }
    // The cell is rewritten before the range checks, so a refused value is shown in its
    // two-decimal form.
    g.setCell(col, row, FormatNombre(*masse, 2));
    const LimitesMasse limites = LitLimites(ReglesDevis.mass, mtow_, "");
    if (const auto refus = RefusMasse(ReglesDevis.mass, *masse, limites)) {
        Refuse(col, row, *refus);
        return false;
    }
    const auto mini = LitNombre(g.cell(ColMini, row)), maxi = LitNombre(g.cell(ColMaxi, row));
    // Compared only when both read: mini 90 with maxi 80 is refused whichever of the two was
    // edited.
    if (mini && maxi && *mini > *maxi) {
        Refuse(col, row,
               "La masse mini (" + g.cell(ColMini, row) + " kg) ne peut pas dépasser la masse maxi (" +
                   g.cell(ColMaxi, row) + " kg)");
        return false;
    }
    return true;
}

void TFormLimites::GrilleLimitesEditCellDone(int col, int row) {
    if (row < 1 || row >= GrilleLimites.rowCount() || (col != ColMini && col != ColMaxi)) return;
    // The result is not needed here; a refusal has already shown its message.
    MasseValide(col, row);
}

void TFormLimites::ButtonOKClick() {
    const Grid& g = GrilleLimites;
    for (int r = 1; r < g.rowCount(); ++r) {
        for (const int c : {ColMini, ColMaxi})
            if (!MasseValide(c, r)) return;
        const bool sansMini = Vide(g.cell(ColMini, r)), sansMaxi = Vide(g.cell(ColMaxi, r));
        // Example: mini 55 with a blank maxi selects the maxi cell.
        if (sansMini != sansMaxi) {
            Refuse(sansMini ? ColMini : ColMaxi, r,
                   "Indiquez la masse mini et la masse maxi de la ligne « " + g.cell(ColLibelle, r) +
                       " », ou laissez les deux vides");
            return;
        }
    }
    accepte_ = true;
    Close();
}

void TFormLimites::ButtonAnnulerClick() {
    Close();
}

std::vector<SavedRange> TFormLimites::Limites() const {
    const Grid& g = GrilleLimites;
    std::vector<SavedRange> limites;
    // One range per grid row, in row order, empty masses included.
    for (int r = 1; r < g.rowCount(); ++r)
        limites.push_back({g.cell(ColLibelle, r), g.cell(ColMini, r), g.cell(ColMaxi, r)});
    limites.insert(limites.end(), autres_.begin(), autres_.end());
    return limites;
}

} // namespace pesavia
