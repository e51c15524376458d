#pragma once
#include "controls/choice.h"
#include "controls/desktop.h"
#include "controls/grid.h"
#include "controls/picture.h"
#include "controls/text.h"
#include "controls/window.h"
#include "sheet/chart.h"
#include "sheet/historique_pesees.h"
#include "sheet/pesee.h"
#include "sheet/spin_button.h"

#include <string>
#include <string_view>
#include <vector>

namespace pesavia {

// The weighing sheet as the behaviour sees it: named texts, four grids and a few plain fields. The window
// only displays them.
class TFormFiche : public WindowModel {
  public:
    static constexpr const char* Caption = "FormFiche";

    // The creation set-up (FormCreate) runs here. "Imprimer" hands the weighing to `imprimeur`, when there
    // is one.
    TFormFiche(Desktop& desktop, ImprimeurPesee* imprimeur = nullptr);
    TFormFiche(const TFormFiche&) = delete;
    TFormFiche& operator=(const TFormFiche&) = delete;

    // Set by the opener before the sheet is shown.
    int TypeTrain = 0;
    std::string FichierIni;
    std::string FichierPesee, FichierCorrect, FichierEnveloppe, FichierExemple, FichierInventaire;
    // The limit cases of the load sheet, in a file of their own beside the others.
    std::string FichierLimites;
    std::vector<SavedRange> Limites;
    bool LimitesDefinies = false; // read from the file or entered: "Enregistrer" writes them
    std::string ErreurLimites;    // why the file could not be read
    // The aircraft's history, and the scale of the settings that each "Enregistrer" records in it.
    std::string FichierHistorique;
    Balance BalanceUtilisee;

    // Identity and results.
    Text StTypeAvion, STImmatAvion, StMTow, StTypeTrain, STDate, STLieu;
    Text STMasseMesuree, STDTrain, STDrefMesuree, STMasseVide, STDrefcorr;
    Text Lform1, LForm2;
    Picture Image1;
    // Editable fields.
    MaskedDate MaskEditPrecDate;
    Text EditPrecMasse, EditMiseaniveau, EditLRef, Editdvalue, Editbigdvalue;
    Text EditXmin, EditXmax, EditYmin, EditYmax;
    SpinEdit SpinEditXMineur{1, 100, 10}, SpinEditYMineur{1, 100, 10};
    // Grids.
    Grid AdvStringGrid1{4, 4}, AdvStringGridCorrection{4, 3}, AdvStringGrid2{3, 1}, AdvStringGridDevis{4, 8};
    // The boxes of the envelope list and of the load sheet, hidden until the first computation.
    Box Groupboxpoint, GroupBoxExemple;
    // The bar under the correction grid.
    Box PanelCorrection;

    // Buttons and menu entries.
    Button Buttonsave{"Enregistrer"}, Button2{"Imprimer"}, ButtonGraph{"Calculer"},
        ButtonInventaire{"Inventaire"};
    Button ButtonHistorique{"Historique"};
    Button ButtonValidCorrection{"V"}, ButtonAddCorrection{"+"}, ButtonSuppCorrection{"-"};
    Button AddCorrectLine{"Ajouter une ligne"}, DelCorrectLine{"Supprimer la ligne"};
    Button ButtonValid{"V"}, ButtonAddPoint{"+"}, ButtonSupppoint{"-"};
    SpinButton SpinPos;
    Button Ajouterunpointici1{"Ajouter un point ici"};
    Button ButtonValidDevis{"V"}, ButtonAddDevis{"+"}, ButtonSuppDevis{"-"};
    Button ButtonLimites{"Cas limites"};
    // The loading check's verdicts under the load sheet, each green when it holds, red when it does not:
    // the example load with its fuel path, then the limit cases.
    Text LabelVerdict, LabelVerdictLimites;

    Chart Chart1;
    Text stx{"0"}, sty{"0"};

    // The cell last changed in the editor of each editable grid; (0, 0) for none.
    CellPos CelluleCorrection, CelluleDevis, CellulePoint;

    // Operations the opener calls.
    void AligneCellules();
    void AdvStringGrid1EditCellDone(int col, int row);
    void ButtonGraphClick();

    // Whole sheet.
    void ButtonsaveClick();
    void ButtonInventaireClick();
    // The aircraft's weighings; "Reprendre" there fills the previous weighing's date and mass.
    void ButtonHistoriqueClick();
    // "Imprimer": the weighing handed to the printer.
    void Button2Click();
    // The weighing as the sheet shows it now.
    Pesee PeseeAffichee() const;

    // Weighing computation.
    void EditReferenceExit();
    void InitCorrection();
    void CalculCorrection(long double m0, long double a0);

    // Corrections.
    void AdvStringGridCorrectionEditCellDone(int col, int row);
    void AdvStringGridCorrectionEditChange(int col, int row);
    void ButtonValidCorrectionClick();
    void ButtonAddCorrectionClick();
    void ButtonSuppCorrectionClick();
    void AddCorrectLineClick();
    void DelCorrectLineClick();

    // Envelope and chart.
    bool PrepareGraphique();
    void TraceGraphique();
    void AjoutePoint(const std::string& arm, const std::string& mass);
    void AdvStringGrid2EditCellDone(int col, int row);
    void AdvStringGrid2EditChange(int col, int row, const std::string& text);
    void ButtonValidClick();
    void ButtonAddPointClick();
    void ButtonSupppointClick();
    void SpinPosUpClick();
    void SpinPosDownClick();
    void Ajouterunpointici1Click();
    void Chart1MouseMove(int x, int y);
    void EditXExit(Text& sender);
    void SpinEditXMineurChange();

    // Load sheet.
    // The sum of a column's cells over rows first..last with `format`; empty as soon as a cell does not
    // read as a number; an empty range gives 0.
    static std::string SommeColonne(const Grid& grid, int col, int first, int last, std::string_view format);
    void AdvStringGridDevisEditCellDone(int col, int row);
    void AdvStringGridDevisEditChange(int col, int row, const std::string& text);
    void ButtonValidDevisClick();
    void ButtonAddDevisClick();
    void ButtonSuppDevisClick();

    // Limit cases.
    // Reads the aircraft's limit cases when their file exists; a file that cannot be read is reported and
    // left as it is, and the sheet has none.
    void ChargeLimites();
    void ButtonLimitesClick();

  private:
    void FormCreate();
    // After a save: the weighing into the aircraft's history. A history that cannot be read or written is
    // reported and left as it was; the save itself stands.
    void EnregistreHistorique();
    void ConnectEvents();
    void SetUpMassGrid();
    void SetUpCorrectionGrid();
    void SetUpEnvelopeGrid();
    void SetUpDevisGrid();

    // TraceGraphique, then both boxes shown.
    void Refresh();
    void ShowBoxes();
    void ResetRememberedCells();
    // The load sheet's first line and totals, once the weighing results exist.
    void RemplitDevis();
    // The envelope's points and the load sheet's totals as the grids show them.
    static std::vector<Pesee::Point> PointsEnveloppe(const Grid& envelope);
    static Pesee::LigneDevis TotauxDevis(const Grid& devis);
    // Shows a validation message and selects the offending cell again.
    void Refuse(Grid& grid, int col, int row, const std::string& message);

    Desktop& desktop_;
    ImprimeurPesee* imprimeur_;
};

} // namespace pesavia
