/*
 * Manages the CG envelope: a numbered list of points (arm, mass) edited in a grid, and the chart
 * that draws its edges with the loaded point from the load sheet. TraceGraphique first needs
 * PrepareGraphique, which requires a computed weighing, fills missing axis limits and refreshes
 * the load-sheet totals; it then verifies the loading and shows both verdicts in green or red.
 * Editing a point hides the chart until it is drawn again, and mouse tracking over a visible chart
 * feeds the stx and sty fields, from which a point can be added where the pointer is.
 */
#include "sheet/fiche.h"

#include "sheet/cell_rules.h"
#include "sheet/envelope_series.h"
#include "sheet/grid_cells.h"
#include "sheet/verification.h"
#include "store/numbers.h"

#include <cmath>
#include <optional>

namespace pesavia {

namespace {

constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kGreen{0, 128, 0};

// A limit that is empty, not a number or 0 counts as missing.
std::optional<long double> LimiteSaisie(const Text& field) {
    const auto v = LitNombre(field.text());
    if (v && *v != 0) return v;
    return std::nullopt;
}

// Fills one axis's missing limits: the defaults widened by a fifth of the range on each defaulted side.
void CompleteLimites(Text& minField, Text& maxField, long double defaultMin, long double defaultMax,
                     bool widenEqual, int decimals) {
    const auto readMin = LimiteSaisie(minField);
    const auto readMax = LimiteSaisie(maxField);
    const long double a = readMin ? *readMin : defaultMin;
    long double b = readMax ? *readMax : defaultMax;
    // With widening, a defaulted maximum equal to the minimum is pushed one unit up so that the
    // range, and the margin, are not zero.
    if (!readMax && widenEqual && b == a) b = a + 1;
    // Example: defaults 0.5 and 2.0 with both fields missing give a margin of 0.3 and limits
    // 0.2000 and 2.3000; a typed limit keeps its value but still sets the margin.
    const long double margin = std::fabs(a - b) / 5;
    if (!readMin) minField.setText(FormatNombre(a - margin, decimals));
    if (!readMax) maxField.setText(FormatNombre(b + margin, decimals));
}

// Whether the list is empty or its last point is complete: "+" and the moves need it.
bool DernierPointComplet(const Grid& g) {
    const int n = g.rowCount() - 1;
    return n < 1 || (LitCellule(g, 1, n) && LitCellule(g, 2, n));
}

// Exchanges the arm and mass of two points; the numbers stay in place.
void EchangePoints(Grid& g, int a, int b) {
    for (int c = 1; c <= 2; ++c) {
        std::string t = g.cell(c, a);
        g.setCell(c, a, g.cell(c, b));
        g.setCell(c, b, std::move(t));
    }
}

// A verdict in its colour; the hint holds it whole for when the line cannot show it all.
void MontreVerdict(Text& line, const VerdictText& verdict) {
    line.setText(verdict.text);
    line.setHint(verdict.text);
    line.setColor(verdict.holds ? kGreen : kRed);
}

} // namespace

void TFormFiche::SetUpEnvelopeGrid() {
    Grid& g = AdvStringGrid2;
    g.setRowCount(1);
    g.setFixedRows(1);
    g.setFixedCols(1); // the point numbers are the program's
    const int widths[] = {20, 61, 61};
    for (int c = 0; c < 3; ++c)
        g.setColWidth(c, widths[c]);
    g.setDefaultRowHeight(24);
    SetRowTexts(g, 0, {"", "D au C.G", "Masse"});
}

bool TFormFiche::PrepareGraphique() {
    // STDTrain and STDrefMesuree stay empty until EditReferenceExit computes the weighing, so
    // nothing is prepared before that.
    if (STDTrain.text().empty() || STDrefMesuree.text().empty() || STDrefcorr.text().empty()) return false;
    const auto d = LitNombre(Editdvalue.text());
    const auto bigD = LitNombre(Editbigdvalue.text());
    const auto e = LitNombre(STMasseVide.text());
    const auto mtow = LitNombre(StMTow.text());
    if (!d || !bigD || !e || !mtow) return false;

    const bool tricycle = TypeTrain == 0;
    // For a tricycle the default X range runs from d − D to d, otherwise from d to d + D; e.g. d =
    // 2.0 and D = 1.5 give 0.5 to 2.0 for a tricycle. The Y range defaults to the empty mass up to
    // MTOW.
    CompleteLimites(EditXmin, EditXmax, tricycle ? *d - *bigD : *d, tricycle ? *d : *d + *bigD, true, 4);
    CompleteLimites(EditYmin, EditYmax, *e, *mtow, false, 2);
    RemplitDevis();
    return true;
}

void TFormFiche::TraceGraphique() {
    if (!PrepareGraphique()) {
        // Without preparation both verdict lines are emptied.
        MontreVerdict(LabelVerdict, {});
        MontreVerdict(LabelVerdictLimites, {});
        return;
    }

    Chart1.clearSeries();
    Chart1.bottom.increment = 0.5L;
    Chart1.left.increment = 50;
    Chart1.bottom.automatic = Chart1.left.automatic = true;
    Chart1.bottom.startOffset = Chart1.bottom.endOffset = 5;
    Chart1.bottom.minorGrid = false;
    Chart1.left.minorTicks = false;

    AjouteAretes(Chart1, PointsEnveloppe(AdvStringGrid2));
    // The loaded point gets the vertical span Ymax − Ymin, with an unreadable limit counted as 0.
    AjoutePointCharge(Chart1, TotauxDevis(AdvStringGridDevis),
                      LitNombre(EditYmax.text()).value_or(0) - LitNombre(EditYmin.text()).value_or(0));
    const VerificationChargement verification = VerifieChargement(PeseeAffichee(), CasLimites::SiDefinis);
    Chart1.loading = SeriesDuChargement(verification.check);
    MontreVerdict(LabelVerdict, verification.chargement);
    MontreVerdict(LabelVerdictLimites, verification.limites);

    try {
        AppliqueLimites(Chart1.bottom, EditXmin.text(), EditXmax.text(), SpinEditXMineur.value());
        AppliqueLimites(Chart1.left, EditYmin.text(), EditYmax.text(), SpinEditYMineur.value());
    } catch (...) {
        Chart1.redrawn(); // the series are rebuilt even though the axes could not be set
        throw;
    }
    Chart1.setVisible(true);
    // Tracking is switched on only after a complete draw, and Chart1MouseMove requires it.
    Chart1.tracking = true;
    Chart1.redrawn();
}

void TFormFiche::AdvStringGrid2EditCellDone(int col, int row) {
    if (row < 1 || col < 1) return;
    Grid& g = AdvStringGrid2;
    const auto [arm, mass] = LitPuisNormalise(g, col, row, "%.4f", "%.2f");

    const RegleCellules& rules = ReglesEnveloppe;
    const Verdict verdict =
        VerifieLigne(rules, LitLimites(rules.mass, StMTow.text(), STMasseVide.text()), col, arm, mass);
    if (verdict.refusal) return Refuse(g, col, row, *verdict.refusal);
    if (!verdict.complete) return;

    // Hiding the chart stops mouse tracking until TraceGraphique shows it again.
    Chart1.setVisible(false);
    Refresh();
    ResetRememberedCells();
}

void TFormFiche::AdvStringGrid2EditChange(int col, int row, const std::string&) {
    CellulePoint = {col, row};
}

void TFormFiche::ButtonValidClick() {
    if (CellulePoint.col != 0 && CellulePoint.row != 0)
        AdvStringGrid2EditCellDone(CellulePoint.col, CellulePoint.row);
}

void TFormFiche::ButtonAddPointClick() {
    Grid& g = AdvStringGrid2;
    // A point is appended only once the last one has both arm and mass; its number is its row.
    if (!DernierPointComplet(g)) return;
    const int row = g.rowCount();
    g.insertRow(row);
    g.setCell(0, row, std::to_string(row));
    g.selectCell(1, row);
}

void TFormFiche::ButtonSupppointClick() {
    Grid& g = AdvStringGrid2;
    const int row = g.selectedRow();
    if (row < 1 || row > g.rowCount() - 1) return;
    g.removeRow(row);
    // Renumbering after the removal keeps each point's number equal to its row.
    for (int r = 1; r < g.rowCount(); ++r)
        g.setCell(0, r, std::to_string(r));
    Refresh();
}

void TFormFiche::SpinPosUpClick() {
    Grid& g = AdvStringGrid2;
    const int row = g.selectedRow();
    // Row 1 cannot move up; the swap leaves the numbers in column 0 where they are and moves the
    // selection with the point.
    if (!DernierPointComplet(g) || row < 2 || row > g.rowCount() - 1) return;
    EchangePoints(g, row, row - 1);
    g.selectCell(1, row - 1);
    Refresh();
}

void TFormFiche::SpinPosDownClick() {
    Grid& g = AdvStringGrid2;
    const int row = g.selectedRow();
    // Row 0 is the header: it never trades places with a point.
    if (!DernierPointComplet(g) || row < 1 || row > g.rowCount() - 2) return;
    EchangePoints(g, row, row + 1);
    g.selectCell(1, row + 1);
    Refresh();
}

void TFormFiche::AjoutePoint(const std::string& arm, const std::string& mass) {
    // A point whose arm or mass does not read is dropped without a message; unlike the + button,
    // the last point need not be complete.
    if (!LitNombre(arm) || !LitNombre(mass)) return;
    Grid& g = AdvStringGrid2;
    const int row = g.rowCount();
    g.insertRow(row);
    g.setCell(0, row, std::to_string(row));
    g.setCell(1, row, arm);
    g.setCell(2, row, mass);
}

void TFormFiche::Ajouterunpointici1Click() {
    // The point obeys the envelope's own rules for a mass.
    const long double m = LitNombre(sty.text()).value_or(0);
    const RegleMasse& rule = ReglesEnveloppe.mass;
    if (const auto refusal = RefusMasse(rule, m, LitLimites(rule, StMTow.text(), STMasseVide.text())))
        return desktop_.ShowMessage(*refusal);
    AjoutePoint(stx.text(), sty.text());
    Refresh();
}

void TFormFiche::Chart1MouseMove(int x, int y) {
    if (!Chart1.visible() || !Chart1.tracking) return;
    const long double vx = Chart1.valueAtX(x), vy = Chart1.valueAtY(y);
    stx.setText(FormatNombre(vx, 4));
    sty.setText(FormatNombre(vy, 2));
    const auto e = LitNombre(STMasseVide.text()), mtow = LitNombre(StMTow.text());
    // The mass turns red outside the range from the empty mass to MTOW, and stays black when
    // either limit does not read.
    sty.setColor(e && mtow && (vy < *e || vy > *mtow) ? kRed : kBlack);
}

void TFormFiche::EditXExit(Text& sender) {
    sender.setText(NormaliseNombre(sender.text(), "%.4f"));
    Refresh();
}

void TFormFiche::SpinEditXMineurChange() {
    Refresh();
}

} // namespace pesavia
