/*
 * Shows the aircraft's weighing history: a read-only list from newest to oldest with each
 * corrected empty mass and arm and their change from the weighing before, a text description of
 * the selected weighing, and two charts of mass and arm. The weighings are kept oldest first in
 * chrono_, and IndexDeLaLigne maps each grid row onto that order. Selecting a row redraws the
 * details and charts; Reprendre hands the chosen date and mass back through OnReprendre, and
 * Exporter writes the whole history to a CSV file.
 */
#include "sheet/historique.h"

#include "base/error.h"
#include "base/text_case.h"
#include "sheet/historique_chart.h"
#include "sheet/historique_csv.h"
#include "store/atomic_file.h"
#include "store/dates.h"
#include "store/numbers.h"

#include <initializer_list>
#include <optional>
#include <utility>

namespace pesavia {

namespace {

// Column order of the list grid; the headers in RemplitListe follow the same order.
enum Colonnes { kDate, kLieu, kMasse, kEcartMasse, kBras, kEcartBras, kOrigine };

// The change from one value to the next, signed, or nothing when either does not read.
std::string Ecart(const std::string& avant, const std::string& apres, int decimales) {
    const auto a = LitNombre(avant), b = LitNombre(apres);
    if (!a || !b) return {};
    const std::string ecart = FormatNombre(*b - *a, decimales);
    // Only a positive change whose text holds a digit other than 0 gets a "+": 512.30 to 515.75
    // gives +3.45, while a rise that rounds to 0.00 stays unsigned.
    return *b - *a > 0 && ecart.find_first_not_of("0.") != std::string::npos ? "+" + ecart : ecart;
}

// "label value" for the values given, joined by ", "; empty when none is.
std::string Enumere(std::initializer_list<std::pair<const char*, std::string>> parts) {
    std::string out;
    for (const auto& [label, value] : parts) {
        // A value of blanks only is skipped with its label, e.g. {"n° ", "12"} and {"étalonnée le
        // ", ""} give "n° 12".
        if (TrimBlanks(value).empty()) continue;
        if (!out.empty()) out += ", ";
        out += label + value;
    }
    return out;
}

std::string DescriptionDe(const PeseeHistorique& p) {
    const std::string& date = p[Champ::Date];
    // A weighing entered by hand as the previous one gets a two-line description of its date and
    // empty mass only.
    if (p[Champ::Origine] == kOrigineSaisie)
        return "Pesée du " + date +
               ", saisie à la main comme pesée précédente.\nMasse à vide : " + p[Champ::MasseVide] + " kg.";

    std::string out = "Pesée du " + date;
    if (!TrimBlanks(p[Champ::Lieu]).empty()) out += " à " + p[Champ::Lieu];
    const std::string& le = p[Champ::EnregistreeLe];
    // The recording time is split at its first blank into a date and an hour; without a blank the
    // whole text is shown as the date.
    if (const std::size_t blanc = le.find(' '); blanc != std::string::npos)
        out += ", enregistrée le " + le.substr(0, blanc) + " à " + le.substr(blanc + 1);
    else if (!le.empty())
        out += ", enregistrée le " + le;
    out += ".\n";

    const std::string balance = Enumere({{"", p[Champ::TypeBalance]},
                                         {"n° ", p[Champ::NumBalance]},
                                         {"étalonnée le ", p[Champ::Etalonnage]}});
    out += "Balance : " + (balance.empty() ? std::string("non renseignée") : balance) + ".\n";
    const std::string appareil = Enumere({{"train ", p[Champ::Train]},
                                          {"référence : ", p[Champ::Reference]},
                                          {"mise à niveau : ", p[Champ::MiseANiveau]}});
    if (!appareil.empty()) out += "Appareil : " + appareil + ".\n";

    // The third wheel is called AR for a conventional gear and AV otherwise.
    const bool classique = EqualsNoCase(p[Champ::Train], "Classique");
    out += "Masses lues (tare) : roue G " + p[Champ::LueG] + " (" + p[Champ::TareG] + "), roue D " +
           p[Champ::LueD] + " (" + p[Champ::TareD] + "), roue " + (classique ? "AR " : "AV ") +
           p[Champ::LueAvAr] + " (" + p[Champ::TareAvAr] + ") kg.\n";
    out += "d = " + p[Champ::DValue] + " m, D = " + p[Champ::BigDValue] +
           " m, M = " + p[Champ::MasseMesuree] + " kg, x = " + p[Champ::DRefMesuree] + " m.\n";

    out += "Corrections : ";
    if (p.corrections.empty()) out += "aucune";
    for (std::size_t i = 0; i < p.corrections.size(); ++i) {
        const auto& c = p.corrections[i];
        if (i > 0) out += " ; ";
        out += (TrimBlanks(c.libelle).empty() ? std::string("(sans libellé)") : c.libelle) + " " + c.masse +
               " kg à " + c.bras + " m";
    }
    out += ".\n";
    out += "Masse à vide corrigée : " + p[Champ::MasseVide] + " kg, bras de levier : " + p[Champ::BrasVide] +
           " m, MTOW : " + p[Champ::Mtow] + " kg.";
    return out;
}

} // namespace

TFormHistorique::TFormHistorique(Desktop& desktop, const std::string& immat,
                                 std::vector<PeseeHistorique> pesees)
    : desktop_(desktop), immat_(std::string(TrimBlanks(immat))),
      chrono_(OrdreChronologique(std::move(pesees))) {
    const std::size_t n = chrono_.size();
    LabelAppareil.setText(immat_ + " : " +
                          (n == 0 ? std::string("aucune pesée enregistrée. L'historique commence au prochain "
                                                "« Enregistrer » de la fiche de pesée.")
                           : n == 1
                               ? std::string("1 pesée enregistrée.")
                               : std::to_string(n) + " pesées enregistrées, de la plus récente à la plus "
                                                     "ancienne."));
    ChartMasse.setSize(340, 190);
    ChartBras.setSize(340, 190);
    // Reprendre and Exporter stay disabled while there is no weighing to act on.
    ButtonReprendre.setEnabled(n > 0);
    ButtonExporter.setEnabled(n > 0);
    ButtonReprendre.OnClick = [this] { ButtonReprendreClick(); };
    ButtonExporter.OnClick = [this] { ButtonExporterClick(); };
    ButtonFermer.OnClick = [this] { Close(); };
    // Only selection changes redraw the details and charts.
    GridPesees.changed.connect([this](const GridChange& change) {
        if (change.kind == GridChange::Selection) AfficheLigne(change.row);
    });
    RemplitListe();
}

void TFormHistorique::RemplitListe() {
    Grid& g = GridPesees;
    g.readOnly = true;
    g.setFixedCols(0);
    g.setFixedRows(1);
    g.setRowCount(1 + static_cast<int>(chrono_.size()));
    const int widths[] = {76, 124, 92, 70, 92, 70, 104};
    for (int c = 0; c < g.colCount(); ++c)
        g.setColWidth(c, widths[c]);
    g.setDefaultRowHeight(22);
    g.setRowHeight(0, 34);
    const char* entete[] = {
        "Date",      "Lieu",   "M. à vide corrigée (kg)", "Écart (kg)", "Bras de levier (m)",
        "Écart (m)", "Origine"};
    for (int c = 0; c < g.colCount(); ++c) {
        g.setCell(c, 0, entete[c]);
        g.setAlignment(c, 0, Alignment::Center);
    }
    for (int row = 1; row < g.rowCount(); ++row) {
        // Row 1 shows the newest weighing; avant is the one before it in time, absent for the
        // oldest, which leaves its change cells empty.
        const int i = IndexDeLaLigne(row);
        const PeseeHistorique& p = chrono_[static_cast<std::size_t>(i)];
        const PeseeHistorique* avant = i > 0 ? &chrono_[static_cast<std::size_t>(i - 1)] : nullptr;
        g.setCell(kDate, row, p[Champ::Date]);
        g.setCell(kLieu, row, p[Champ::Lieu]);
        g.setCell(kMasse, row, p[Champ::MasseVide]);
        g.setCell(kBras, row, p[Champ::BrasVide]);
        if (avant) {
            g.setCell(kEcartMasse, row, Ecart((*avant)[Champ::MasseVide], p[Champ::MasseVide], 2));
            g.setCell(kEcartBras, row, Ecart((*avant)[Champ::BrasVide], p[Champ::BrasVide], 4));
        }
        g.setCell(kOrigine, row, p[Champ::Origine]);
        for (int c : {kMasse, kEcartMasse, kBras, kEcartBras})
            g.setAlignment(c, row, Alignment::Right);
    }
    // The newest weighing is selected, or the header when the list is empty.
    g.selectCell(0, g.rowCount() > 1 ? 1 : 0);
}

int TFormHistorique::IndexDeLaLigne(int row) const {
    const int n = static_cast<int>(chrono_.size());
    // Example with three weighings: row 1 maps to index 2 and row 3 to index 0; the header and
    // rows past the end give −1.
    return row >= 1 && row <= n ? n - row : -1;
}

const PeseeHistorique* TFormHistorique::PeseeDeLaLigne(int row) const {
    const int i = IndexDeLaLigne(row);
    return i < 0 ? nullptr : &chrono_[static_cast<std::size_t>(i)];
}

void TFormHistorique::AfficheLigne(int row) {
    const PeseeHistorique* p = PeseeDeLaLigne(row);
    // A row without a weighing empties the details; the charts still receive its index, −1.
    Details.setText(p ? DescriptionDe(*p) : std::string());
    TraceHistorique(ChartMasse, CourbeHistorique::Masse, chrono_, IndexDeLaLigne(row));
    TraceHistorique(ChartBras, CourbeHistorique::Bras, chrono_, IndexDeLaLigne(row));
}

void TFormHistorique::ButtonReprendreClick() {
    const PeseeHistorique* p = PeseeDeLaLigne(GridPesees.selectedRow());
    if (!p) return;
    const std::optional<Date> date = LitDate((*p)[Champ::Date]);
    if (OnReprendre)
        OnReprendre(date ? FormatDate(*date, "dd/MM/yyyy") : (*p)[Champ::Date], (*p)[Champ::MasseVide]);
    Close();
}

void TFormHistorique::ButtonExporterClick() {
    const auto chosen = desktop_.SaveFileName("Fichier CSV (*.csv) | *.csv", "", immat_ + "_historique.csv");
    // A cancelled or empty choice exports nothing.
    if (!chosen || chosen->empty()) return;
    std::string path = *chosen;
    // A name typed without its kind gets it, so that the spreadsheet opens it.
    if (path.substr(path.rfind('/') + 1).find('.') == std::string::npos) path += ".csv";
    // The file is written whole through WriteFileAtomically, and a nonzero error code becomes an
    // Error naming the path and the system's message.
    if (const int error = WriteFileAtomically(path, HistoriqueCsv(chrono_)); error != 0)
        throw Error("Impossible de créer le fichier \"" + path + "\". " + SystemErrorText(error));
}

} // namespace pesavia
