/*
 * Puts data into the report laid out by the Build functions and finds its parts by name. The
 * constructor gives each of the three sections its margins and band width, hooks QuickRep2's data
 * callback, then builds the bands. RemplitPesee writes a weighing's strings, pictures and chart
 * into QuickRep1. RemplitInventaire loads the inventory grid and turns QuickRep2's table on or
 * off. QuickRep2NeedData copies that grid into the memos when the section asks for data. The
 * callbacks keep this, so they act on the form that built them.
 */
#include "report/qrep_form.h"

#include "base/error.h"
#include "controls/text.h"
#include "sheet/report_chart.h"
#include "store/grid_file.h"
#include "store/jpeg.h"

#include <filesystem>

namespace pesavia {

namespace {

// Walks the bands in order and returns the first element of that name, or nullptr when none has
// it.
ReportElement* FindIn(ReportSection& section, const std::string& name) {
    for (auto& band : section.bands)
        for (auto& e : band.elements)
            if (e.name == name) return &e;
    return nullptr;
}

// A picture that is missing or cannot be decoded is left out of the report.
void SetPicture(ReportElement& e, std::shared_ptr<const Image> picture) {
    e.picture = std::move(picture);
    // An element without a picture is disabled, so an unreadable logo or gear picture drops out of
    // the report instead of printing an empty box.
    e.enabled = e.picture != nullptr;
}

// Rows 1 to rowCount − 2 of a column: the lines between the headings and the footer.
std::vector<std::string> InnerRows(const Grid& grid, int col) {
    std::vector<std::string> lines;
    // For example, five rows give rows 1, 2 and 3. A grid of two rows or fewer gives no lines.
    for (int r = 1; r <= grid.rowCount() - 2; ++r)
        lines.push_back(grid.cell(col, r));
    return lines;
}

// One field of each of a table's lines, as a memo lists them.
template <class Line>
std::vector<std::string> Column(const std::vector<Line>& lines, std::string Line::*field) {
    // One string per line, in the lines' order. This keeps the parallel memos of a table row for
    // row.
    std::vector<std::string> column;
    for (const Line& line : lines)
        column.push_back(line.*field);
    return column;
}

} // namespace

// The first element of that name in this band. A missing name throws std::out_of_range.
ReportElement& ReportBand::element(const std::string& name) {
    for (auto& e : elements)
        if (e.name == name) return e;
    throw std::out_of_range("no report element " + name);
}

const ReportElement& ReportBand::element(const std::string& name) const {
    // Reuses the non-const search, which only reads the elements.
    return const_cast<ReportBand&>(*this).element(name);
}

ReportBand& ReportSection::band(const std::string& name) {
    for (auto& b : bands)
        if (b.name == name) return b;
    throw std::out_of_range("no report band " + name);
}

const ReportBand& ReportSection::band(const std::string& name) const {
    return const_cast<ReportSection&>(*this).band(name);
}

// Margins are {top, bottom, left, right}. On 210 mm paper, QuickRep1's 9 + 9 mm leave 192 mm for
// its 192.1 mm bands, and the 10 + 10 mm of the other two leave exactly their 190 mm.
TFormQRep::TFormQRep() {
    QuickRep1.name = "QuickRep1";
    QuickRep1.margins = {5.0, 10.0, 9.0, 9.0};
    QuickRep1.bandWidth = 192.1;
    QuickRep2.name = "QuickRep2";
    QuickRep2.margins = {10.0, 10.0, 10.0, 10.0};
    QuickRep2.bandWidth = 190.0;
    QuickRep2.NeedData = [this](bool& more) { QuickRep2NeedData(more); };
    QuickRepVerification.name = "QuickRepVerification";
    QuickRepVerification.margins = {10.0, 10.0, 10.0, 10.0};
    QuickRepVerification.bandWidth = 190.0;
    // The page header must be built before the title band, since each build appends to
    // QuickRep1.bands.
    BuildPageHeader();
    BuildTitleBand();
    BuildInventory();
    BuildVerification();
}

// Searches QuickRep1, then QuickRep2, then the verification. A name in two sections resolves to
// the first.
ReportElement& TFormQRep::element(const std::string& name) {
    if (auto* e = FindIn(QuickRep1, name)) return *e;
    if (auto* e = FindIn(QuickRep2, name)) return *e;
    if (auto* e = FindIn(QuickRepVerification, name)) return *e;
    throw std::out_of_range("no report element " + name);
}

const ReportElement& TFormQRep::element(const std::string& name) const {
    return const_cast<TFormQRep&>(*this).element(name);
}

void TFormQRep::QRCompositeReport1AddReports() {
    // Cleared first, so calling this again does not list a section twice. The pointers are to this
    // form's own sections.
    QRCompositeReport1.clear();
    QRCompositeReport1.push_back(&QuickRep1);
    QRCompositeReport1.push_back(&QuickRep2);
    // The verification section is printed only when verification_ is set.
    if (verification_) QRCompositeReport1.push_back(&QuickRepVerification);
}

void TFormQRep::QRBand1BeforePrint(ReportBand&, bool&) {
    if (QuickRep2.NewPage) QuickRep2.NewPage();
}

// moreData is left as the generator passed it. Columns 0 to 4 of the grid feed the five memos, and
// the footer row gives the totals: column 0 the caption, 3 the mass, 4 the moment.
void TFormQRep::QuickRep2NeedData(bool&) {
    const char* memos[] = {"QRMemoEqp", "QRMemoMarq", "QRMemoNbe", "QRMemoM1", "QRMemoM2"};
    for (int col = 0; col < 5; ++col)
        element(memos[col]).lines = InnerRows(AdvStringGrid1, col);
    const int footer = AdvStringGrid1.rowCount() - 1;
    element("QRLglbeqp").text = AdvStringGrid1.cell(0, footer);
    element("QRLglbmasse").text = AdvStringGrid1.cell(3, footer);
    element("QRLglbmoment").text = AdvStringGrid1.cell(4, footer);
}

void TFormQRep::RemplitPesee(const Pesee& p, const tparam& param, const std::string& exeDir) {
    auto set = [this](const char* name, std::string text) { element(name).text = std::move(text); };
    set("QRLRef", p.reference);
    set("QRLMiseaniveau", p.miseANiveau);
    set("Qrltypeavion", p.typeAvion);
    set("qrlimmatavion", p.immat);
    set("qrldate", p.date);
    set("qrllieu", p.lieu);
    set("qrldvalue", p.dValue);
    set("qrlbigdvalue", p.bigDValue);
    // A nonzero train selects the classic gear picture and labels the third wheel "Roue AR"; zero
    // selects the tricycle picture and "Roue AV". The picture is read from the program's folder.
    const std::string gear = p.train != 0 ? "qclassique.jpg" : "qtricycle.jpg";
    SetPicture(element("QRImageAvion"), LitImageJpeg((std::filesystem::path(exeDir) / gear).string()));
    SetPicture(element("QRImageLogo"), LitImageJpeg(param.FichierLogo));
    set("qlrtypebal", param.TypeBalance);
    set("qrlnumbal", param.NumBalance);
    ReportElement& calibration = element("QRLBaldate");
    // An empty date and MaskedDate::Blank both count as undated. The label is then emptied and
    // disabled.
    const bool dated = !param.DateEtalonnage.empty() && param.DateEtalonnage != MaskedDate::Blank;
    calibration.text = dated ? "Etalonnée le " + param.DateEtalonnage : "";
    calibration.enabled = dated;
    set("QrlFormuledtrain", p.formuleDTrain + p.dTrain + "  m");
    set("QrlFormuledref", p.formuleDRef + p.dRefMesuree + "  m");
    set("QRLDCCLIB", p.formuleDRef);
    set("QRLDCG", p.dRefMesuree);
    // For each of the three wheels, p.roues gives the read mass, the tare and the net mass, in
    // that column order.
    const char* wheels[3][3] = {{"QRLMLueRG", "QRLtarreRG", "QRLMNetteRG"},
                                {"QRLMLueRD", "QRLtarreRD", "QRLMNetteRD"},
                                {"QRLMLueR3", "QRLTarreR3", "QRLMNetteR3"}};
    for (int wheel = 0; wheel < 3; ++wheel)
        for (int col = 0; col < 3; ++col)
            set(wheels[wheel][col], p.roues[wheel][col]);
    set("QRLMmesuree", p.masseMesuree);
    set("qrlmasseprec", p.massePrec);
    set("qrldateprec", p.datePrec);
    set("QRLroue3", p.train != 0 ? "Roue AR" : "Roue AV");

    using C = Pesee::Correction;
    // The four correction memos take one line per correction, so the same row of each belongs to
    // one correction.
    element("QRMemolibcorr").lines = Column(p.corrections, &C::libelle);
    element("QRMemomcorr").lines = Column(p.corrections, &C::masse);
    element("QRMemobcorr").lines = Column(p.corrections, &C::bras);
    element("QRMemomomcorr").lines = Column(p.corrections, &C::moment);
    set("QLRMVide", "Masse à vide (kg): " + p.masseVide);
    set("QLRBVide", "Bras de levier (m): " + p.brasVide);

    // The load sheet lists the arm before the mass; each value goes to the memo of its meaning.
    using L = Pesee::LigneDevis;
    element("QRMemoLib").lines = Column(p.devis, &L::libelle);
    element("QRMemoBras").lines = Column(p.devis, &L::bras);
    element("QRMemoMasse").lines = Column(p.devis, &L::masse);
    element("QRMemoMoment").lines = Column(p.devis, &L::moment);
    set("QRLMC", p.totaux.masse);
    set("QRLBc", p.totaux.bras);
    set("QRLmomentc", p.totaux.moment);

    // The chart is built from the whole weighing and stored as a shared const chart on the
    // example's picture box.
    element("QRImageExemple").chart = std::make_shared<const Chart>(ReportChart(p));
}

void TFormQRep::RemplitInventaire(const std::string& fichierInventaire) {
    std::error_code ec;
    // The error_code form does not throw. An error reads as absent, which hides the inventory
    // table.
    const bool present = std::filesystem::exists(fichierInventaire, ec);
    QuickRep2.band("ColumnHeaderBand1").enabled = present;
    // With no file, the headings and detail are disabled and the grid is not loaded. The title and
    // the summary stay enabled.
    QuickRep2.band("DetailBand1").enabled = present;
    if (present) ChargeGrille(AdvStringGrid1, fichierInventaire);
}

} // namespace pesavia
