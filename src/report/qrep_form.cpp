#include "report/qrep_form.h"

#include "controls/error.h"
#include "sheet/fiche.h"
#include "sheet/report_chart.h"
#include "store/grid_file.h"
#include "store/jpeg.h"

#include <filesystem>

namespace pesavia {

namespace {

ReportElement* FindIn(ReportSection& section, const std::string& name) {
    for (auto& band : section.bands)
        for (auto& e : band.elements)
            if (e.name == name) return &e;
    return nullptr;
}

// A picture that is missing or cannot be decoded is left out of the report.
void SetPicture(ReportElement& e, std::shared_ptr<const Image> picture) {
    e.picture = std::move(picture);
    e.enabled = e.picture != nullptr;
}

// Rows 1 to rowCount − 2 of a column: the lines between the headings and the footer.
std::vector<std::string> InnerRows(const Grid& grid, int col) {
    std::vector<std::string> lines;
    for (int r = 1; r <= grid.rowCount() - 2; ++r) lines.push_back(grid.cell(col, r));
    return lines;
}

} // namespace

ReportElement& ReportBand::element(const std::string& name) {
    for (auto& e : elements)
        if (e.name == name) return e;
    throw std::out_of_range("no report element " + name);
}

const ReportElement& ReportBand::element(const std::string& name) const {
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

TFormQRep::TFormQRep() {
    QuickRep1.name = "QuickRep1";
    QuickRep1.margins = {5.0, 10.0, 9.0, 9.0};
    QuickRep1.bandWidth = 192.1;
    QuickRep2.name = "QuickRep2";
    QuickRep2.margins = {10.0, 10.0, 10.0, 10.0};
    QuickRep2.bandWidth = 190.0;
    QuickRep2.NeedData = [this](bool& more) { QuickRep2NeedData(more); };
    BuildPageHeader();
    BuildTitleBand();
    BuildInventory();
}

ReportElement& TFormQRep::element(const std::string& name) {
    if (auto* e = FindIn(QuickRep1, name)) return *e;
    if (auto* e = FindIn(QuickRep2, name)) return *e;
    throw std::out_of_range("no report element " + name);
}

const ReportElement& TFormQRep::element(const std::string& name) const {
    return const_cast<TFormQRep&>(*this).element(name);
}

void TFormQRep::QRCompositeReport1AddReports() {
    QRCompositeReport1.clear();
    QRCompositeReport1.push_back(&QuickRep1);
    QRCompositeReport1.push_back(&QuickRep2);
}

void TFormQRep::QRBand1BeforePrint(ReportBand&, bool&) {
    if (QuickRep2.NewPage) QuickRep2.NewPage();
}

void TFormQRep::QuickRep2NeedData(bool&) {
    const char* memos[] = {"QRMemoEqp", "QRMemoMarq", "QRMemoNbe", "QRMemoM1", "QRMemoM2"};
    for (int col = 0; col < 5; ++col) element(memos[col]).lines = InnerRows(AdvStringGrid1, col);
    const int footer = AdvStringGrid1.rowCount() - 1;
    element("QRLglbeqp").text = AdvStringGrid1.cell(0, footer);
    element("QRLglbmasse").text = AdvStringGrid1.cell(3, footer);
    element("QRLglbmoment").text = AdvStringGrid1.cell(4, footer);
}

void TFormQRep::RemplitPesee(const TFormFiche& f, const tparam& param, const std::string& exeDir) {
    auto set = [this](const char* name, std::string text) { element(name).text = std::move(text); };
    set("QRLRef", f.EditLRef.text());
    set("QRLMiseaniveau", f.EditMiseaniveau.text());
    set("Qrltypeavion", f.StTypeAvion.text());
    set("qrlimmatavion", f.STImmatAvion.text());
    set("qrldate", f.STDate.text());
    set("qrllieu", f.STLieu.text());
    set("qrldvalue", f.Editdvalue.text());
    set("qrlbigdvalue", f.Editbigdvalue.text());
    const std::string gear = f.TypeTrain != 0 ? "qclassique.jpg" : "qtricycle.jpg";
    SetPicture(element("QRImageAvion"), LitImageJpeg((std::filesystem::path(exeDir) / gear).string()));
    SetPicture(element("QRImageLogo"), LitImageJpeg(param.FichierLogo));
    set("qlrtypebal", param.TypeBalance);
    set("qrlnumbal", param.NumBalance);
    ReportElement& calibration = element("QRLBaldate");
    const bool dated = !param.DateEtalonnage.empty() && param.DateEtalonnage != MaskedDate::Blank;
    calibration.text = dated ? "Etalonnée le " + param.DateEtalonnage : "";
    calibration.enabled = dated;
    set("QrlFormuledtrain", f.Lform1.text() + f.STDTrain.text() + "  m");
    set("QrlFormuledref", f.LForm2.text() + f.STDrefMesuree.text() + "  m");
    set("QRLDCCLIB", f.LForm2.text());
    set("QRLDCG", f.STDrefMesuree.text());
    const char* wheels[3][3] = {{"QRLMLueRG", "QRLtarreRG", "QRLMNetteRG"},
                                {"QRLMLueRD", "QRLtarreRD", "QRLMNetteRD"},
                                {"QRLMLueR3", "QRLTarreR3", "QRLMNetteR3"}};
    for (int row = 1; row <= 3; ++row)
        for (int col = 1; col <= 3; ++col) set(wheels[row - 1][col - 1], f.AdvStringGrid1.cell(col, row));
    set("QRLMmesuree", f.STMasseMesuree.text());
    set("qrlmasseprec", f.EditPrecMasse.text());
    set("qrldateprec", f.MaskEditPrecDate.text());
    set("QRLroue3", f.TypeTrain != 0 ? "Roue AR" : "Roue AV");

    const Grid& corrections = f.AdvStringGridCorrection;
    const char* correctionMemos[] = {"QRMemolibcorr", "QRMemomcorr", "QRMemobcorr", "QRMemomomcorr"};
    for (int col = 0; col < 4; ++col) element(correctionMemos[col]).lines = InnerRows(corrections, col);
    set("QLRMVide", "Masse à vide (kg): " + f.STMasseVide.text());
    set("QLRBVide", "Bras de levier (m): " + f.STDrefcorr.text());

    // The load sheet lists the arm before the mass; each value goes to the memo of its meaning.
    const Grid& devis = f.AdvStringGridDevis;
    element("QRMemoLib").lines = InnerRows(devis, 0);
    element("QRMemoBras").lines = InnerRows(devis, 1);
    element("QRMemoMasse").lines = InnerRows(devis, 2);
    element("QRMemoMoment").lines = InnerRows(devis, 3);
    const int last = devis.rowCount() - 1;
    set("QRLMC", devis.cell(2, last));
    set("QRLBc", devis.cell(1, last));
    set("QRLmomentc", devis.cell(3, last));

    element("QRImageExemple").chart = std::make_shared<const Chart>(ReportChart(f));
}

void TFormQRep::RemplitInventaire(const std::string& fichierInventaire) {
    std::error_code ec;
    const bool present = std::filesystem::exists(fichierInventaire, ec);
    QuickRep2.band("ColumnHeaderBand1").enabled = present;
    QuickRep2.band("DetailBand1").enabled = present;
    if (present) ChargeGrille(AdvStringGrid1, fichierInventaire);
}

} // namespace pesavia
