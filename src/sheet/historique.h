#pragma once
#include "controls/control.h"
#include "controls/desktop.h"
#include "controls/grid.h"
#include "controls/text.h"
#include "controls/window.h"
#include "sheet/chart.h"
#include "sheet/historique_pesees.h"

#include <functional>
#include <string>
#include <vector>

namespace pesavia {

// The weighings of an aircraft, newest first, with the change of the corrected empty mass and of its arm
// from each one to the next, the details of the one selected and two small plots of both over the years.
class TFormHistorique : public WindowModel {
  public:
    static constexpr const char* Caption = "Historique des pesées";

    // `pesees` in the order recorded, as the history file holds them.
    TFormHistorique(Desktop& desktop, const std::string& immat, std::vector<PeseeHistorique> pesees);
    TFormHistorique(const TFormHistorique&) = delete;
    TFormHistorique& operator=(const TFormHistorique&) = delete;

    Text LabelAppareil;
    // Date, place, corrected empty mass and its change, arm and its change, origin; the operator selects a
    // line, edits none.
    Grid GridPesees{7, 1};
    Text Details; // the selected weighing, a line per subject
    Chart ChartMasse, ChartBras;
    Button ButtonReprendre{"Reprendre comme pesée précédente"}, ButtonExporter{"Exporter"},
        ButtonFermer{"Fermer"};

    // Where "Reprendre" hands the selected weighing's date and corrected empty mass: the sheet's previous
    // weighing.
    std::function<void(const std::string& date, const std::string& masse)> OnReprendre;

    // The weighing on a line of the list; none for the header.
    const PeseeHistorique* PeseeDeLaLigne(int row) const;

    void ButtonReprendreClick();
    // Writes the history as CSV (HistoriqueCsv), oldest first, to the file the operator names.
    void ButtonExporterClick();

  private:
    void RemplitListe();
    // Details and plots follow the selected line.
    void AfficheLigne(int row);
    int IndexDeLaLigne(int row) const; // in `chrono_`, -1 for none

    Desktop& desktop_;
    std::string immat_;
    std::vector<PeseeHistorique> chrono_; // oldest first
};

} // namespace pesavia
