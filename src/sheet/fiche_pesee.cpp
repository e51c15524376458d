/*
 * Collects the displayed sheet into a Pesee value, as the text of its fields and grid cells, for
 * saving, verification and the history. The envelope points and the load-sheet totals have their
 * own helpers, which the chart uses too.
 */
#include "sheet/fiche.h"

namespace pesavia {

std::vector<Pesee::Point> TFormFiche::PointsEnveloppe(const Grid& g) {
    std::vector<Pesee::Point> points;
    for (int r = 1; r < g.rowCount(); ++r)
        points.push_back({g.cell(1, r), g.cell(2, r)});
    return points;
}

Pesee::LigneDevis TFormFiche::TotauxDevis(const Grid& g) {
    // A load sheet with no line below its header has no totals.
    if (g.rowCount() <= 1) return {};
    const int r = g.rowCount() - 1;
    // The totals are the footer row: its label, arm, mass and moment.
    return {g.cell(0, r), g.cell(1, r), g.cell(2, r), g.cell(3, r)};
}

Pesee TFormFiche::PeseeAffichee() const {
    Pesee p;
    p.train = TypeTrain;
    p.typeAvion = StTypeAvion.text();
    p.immat = STImmatAvion.text();
    p.date = STDate.text();
    p.lieu = STLieu.text();
    p.mtow = StMTow.text();
    p.reference = EditLRef.text();
    p.miseANiveau = EditMiseaniveau.text();

    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c)
            p.roues[r - 1][c - 1] = AdvStringGrid1.cell(c, r);
    p.dValue = Editdvalue.text();
    p.bigDValue = Editbigdvalue.text();

    p.formuleDTrain = Lform1.text();
    p.dTrain = STDTrain.text();
    p.formuleDRef = LForm2.text();
    p.dRefMesuree = STDrefMesuree.text();
    p.masseMesuree = STMasseMesuree.text();
    p.masseVide = STMasseVide.text();
    p.brasVide = STDrefcorr.text();
    p.datePrec = MaskEditPrecDate.text();
    p.massePrec = EditPrecMasse.text();

    const Grid& c = AdvStringGridCorrection;
    // Rows 1 to rowCount() − 2 take the read values and every correction line, but not the
    // corrected footer.
    for (int r = 1; r <= c.rowCount() - 2; ++r)
        p.corrections.push_back({c.cell(0, r), c.cell(1, r), c.cell(2, r), c.cell(3, r)});
    p.enveloppe = PointsEnveloppe(AdvStringGrid2);
    const Grid& d = AdvStringGridDevis;
    // The load-sheet lines run from the empty-mass row to the last line above the totals, which go
    // to totaux.
    for (int r = 1; r <= d.rowCount() - 2; ++r)
        p.devis.push_back({d.cell(0, r), d.cell(1, r), d.cell(2, r), d.cell(3, r)});
    p.totaux = TotauxDevis(d);
    p.limites = Limites;
    p.limitesDefinies = LimitesDefinies;
    p.erreurLimites = ErreurLimites;

    p.axeX = Chart1.bottom;
    p.axeY = Chart1.left;
    const auto [lo, hi] = Chart1.range(Chart1.left);
    // The vertical span comes from the chart's current left-axis range, so it follows the last
    // draw.
    p.etendueVerticale = hi - lo;
    p.xMin = EditXmin.text();
    p.xMax = EditXmax.text();
    p.yMin = EditYmin.text();
    p.yMax = EditYmax.text();
    p.divisionsX = SpinEditXMineur.value();
    p.divisionsY = SpinEditYMineur.value();

    p.fichierInventaire = FichierInventaire;
    return p;
}

} // namespace pesavia
