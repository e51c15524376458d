#pragma once
#include "controls/control.h"
#include "controls/desktop.h"
#include "controls/grid.h"
#include "controls/text.h"
#include "controls/window.h"
#include "sheet/pesee.h"

#include <string>
#include <vector>

namespace pesavia {

// The limit cases of a load sheet: for each of its item lines the lightest and the heaviest mass the line
// can take (a pilot from 55 to 110 kg, a tank from empty to full). The loading check covers every loading
// between them.
class TFormLimites : public WindowModel {
  public:
    static constexpr const char* Caption = "Cas limites de chargement";
    // The columns of the window's grid; label and arm are the load sheet's and are not edited here.
    static constexpr int ColLibelle = 0, ColBras = 1, ColMini = 2, ColMaxi = 3;

    // One row for each item line of the load sheet (label and arm), filled from the stored ranges whose
    // label is the line's. `mtow` is the sheet's text, which bounds every mass.
    TFormLimites(Desktop& desktop, const std::vector<Pesee::LigneDevis>& lignes,
                 const std::vector<SavedRange>& limites, std::string mtow);
    TFormLimites(const TFormLimites&) = delete;
    TFormLimites& operator=(const TFormLimites&) = delete;

    Text LabelAide{"Case vide : de 0 kg à la masse de la ligne dans le devis."};
    Grid GrilleLimites{4, 1};
    Button ButtonOK{"OK"}, ButtonAnnuler{"Annuler"};

    // Whether "OK" closed the window; then `Limites()` holds what to store.
    bool accepte() const { return accepte_; }
    // The stored ranges once edited: one row for each line (empty masses for a line without a range),
    // then every stored row that no line took, so that nothing typed is lost.
    std::vector<SavedRange> Limites() const;

    void GrilleLimitesEditCellDone(int col, int row);
    void ButtonOKClick();
    void ButtonAnnulerClick();

  private:
    // A shown message, and the offending cell selected again.
    void Refuse(int col, int row, const std::string& message);
    // The check of one mass cell; false once a message was shown.
    bool MasseValide(int col, int row);

    Desktop& desktop_;
    std::string mtow_;
    std::vector<SavedRange> autres_; // stored rows that no line takes
    bool accepte_ = false;
};

// The stored ranges as the grid file holds them: label, "Masse mini (kg)", "Masse maxi (kg)", one row
// per range below the header.
Grid GrilleDesLimites(const std::vector<SavedRange>& limites);
std::vector<SavedRange> LimitesDeLaGrille(const Grid& grille);

} // namespace pesavia
