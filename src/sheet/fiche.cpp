/*
 * Builds and drives the weighing sheet. The constructor sets the hints, wires each control's event
 * to its handler, then runs the creation set-up that blanks the fields and lays out the grids.
 * Saving writes the aircraft's register entry first and only then its grids, limit cases and
 * history. The limit cases and the inventory are read with any failure reported, and their files
 * are left untouched.
 */
#include "sheet/fiche.h"

#include "base/error.h"
#include "base/text_case.h"
#include "sheet/champs_fiche.h"
#include "sheet/grid_cells.h"
#include "sheet/inventaire.h"
#include "sheet/limites.h"
#include "store/dates.h"
#include "store/grid_file.h"
#include "store/register.h"

#include <filesystem>

namespace pesavia {

TFormFiche::TFormFiche(Desktop& desktop, ImprimeurPesee* imprimeur)
    : desktop_(desktop), imprimeur_(imprimeur) {
    // Only hints are set here; the button captions come from the member initialisers.
    ButtonValidCorrection.setHint("Valider");
    ButtonAddCorrection.setHint("Ajouter une ligne");
    ButtonSuppCorrection.setHint("Supprimer une ligne");
    PanelCorrection.setHint("Clic droit pour ajouter, supprimer une ligne");
    ButtonValid.setHint("Valider");
    ButtonAddPoint.setHint("Ajouter un point (ou clic droit sur le graphique)");
    ButtonSupppoint.setHint("Supprimer un point");
    ButtonValidDevis.setHint("Valider");
    ButtonAddDevis.setHint("Ajouter une ligne");
    ButtonSuppDevis.setHint("Supprimer une ligne");
    ButtonLimites.setHint("Cas limites de chargement : la masse mini et maxi de chaque ligne");
    SpinEditXMineur.setHint("Graduations mineures");
    SpinEditYMineur.setHint("Graduations mineures");
    Chart1.setHint("Pour ajouter un point : clic droit ou utilisez le tableau 'enveloppe de centrage'");
    ConnectEvents();
    FormCreate();
}

void TFormFiche::Button2Click() {
    // Without a printer the button does nothing; the weighing is rebuilt from what the sheet shows
    // at the moment of the click.
    if (imprimeur_) imprimeur_->Imprime(PeseeAffichee());
}

void TFormFiche::ConnectEvents() {
    // Every handler captures this, so the form must outlive its controls' events; the form cannot
    // be copied or assigned, which keeps the captured pointer pointing at it.
    AdvStringGrid1.OnEditCellDone = [this](int c, int r) { AdvStringGrid1EditCellDone(c, r); };
    Editdvalue.OnExit = [this] { EditReferenceExit(); };
    Editbigdvalue.OnExit = [this] { EditReferenceExit(); };
    ButtonGraph.OnClick = [this] { ButtonGraphClick(); };
    Buttonsave.OnClick = [this] { ButtonsaveClick(); };
    ButtonInventaire.OnClick = [this] { ButtonInventaireClick(); };
    ButtonHistorique.OnClick = [this] { ButtonHistoriqueClick(); };
    Button2.OnClick = [this] { Button2Click(); };

    AdvStringGridCorrection.OnEditCellDone = [this](int c, int r) {
        AdvStringGridCorrectionEditCellDone(c, r);
    };
    // Unlike the envelope and load-sheet grids, the correction grid's change handler drops the
    // edited text and passes only the cell.
    AdvStringGridCorrection.OnEditChange = [this](int c, int r, const std::string&) {
        AdvStringGridCorrectionEditChange(c, r);
    };
    ButtonValidCorrection.OnClick = [this] { ButtonValidCorrectionClick(); };
    ButtonAddCorrection.OnClick = [this] { ButtonAddCorrectionClick(); };
    ButtonSuppCorrection.OnClick = [this] { ButtonSuppCorrectionClick(); };
    AddCorrectLine.OnClick = [this] { AddCorrectLineClick(); };
    DelCorrectLine.OnClick = [this] { DelCorrectLineClick(); };

    AdvStringGrid2.OnEditCellDone = [this](int c, int r) { AdvStringGrid2EditCellDone(c, r); };
    AdvStringGrid2.OnEditChange = [this](int c, int r, const std::string& t) {
        AdvStringGrid2EditChange(c, r, t);
    };
    ButtonValid.OnClick = [this] { ButtonValidClick(); };
    ButtonAddPoint.OnClick = [this] { ButtonAddPointClick(); };
    ButtonSupppoint.OnClick = [this] { ButtonSupppointClick(); };
    SpinPos.OnUpClick = [this] { SpinPosUpClick(); };
    SpinPos.OnDownClick = [this] { SpinPosDownClick(); };
    Ajouterunpointici1.OnClick = [this] { Ajouterunpointici1Click(); };
    Chart1.OnMouseMove = [this](int x, int y) { Chart1MouseMove(x, y); };
    // Each limit field is captured by pointer, so the one handler knows which of the four limits
    // was left.
    for (Text* limit : {&EditXmin, &EditXmax, &EditYmin, &EditYmax})
        limit->OnExit = [this, limit] { EditXExit(*limit); };
    SpinEditXMineur.OnChange = [this] { SpinEditXMineurChange(); };
    // Both minor-graduation editors share the X handler.
    SpinEditYMineur.OnChange = [this] { SpinEditXMineurChange(); };

    AdvStringGridDevis.OnEditCellDone = [this](int c, int r) { AdvStringGridDevisEditCellDone(c, r); };
    AdvStringGridDevis.OnEditChange = [this](int c, int r, const std::string& t) {
        AdvStringGridDevisEditChange(c, r, t);
    };
    ButtonValidDevis.OnClick = [this] { ButtonValidDevisClick(); };
    ButtonAddDevis.OnClick = [this] { ButtonAddDevisClick(); };
    ButtonSuppDevis.OnClick = [this] { ButtonSuppDevisClick(); };
    ButtonLimites.OnClick = [this] { ButtonLimitesClick(); };
}

void TFormFiche::FormCreate() {
    ResetRememberedCells();
    // The pointer read-out stays still until tracking is turned on.
    Chart1.tracking = false;

    for (Text* t : {&EditMiseaniveau, &EditLRef, &Editdvalue, &Editbigdvalue})
        t->setText("");

    SetUpEnvelopeGrid();
    // The envelope list and load-sheet boxes stay hidden until Refresh shows them through
    // ShowBoxes.
    Groupboxpoint.setVisible(false);
    SetUpDevisGrid();
    SetUpCorrectionGrid();
    GroupBoxExemple.setVisible(false);

    // The masses start at 0.000, while the reference distances, the landing-gear value and the
    // axis limits start empty.
    STMasseVide.setText("0.000");
    STMasseMesuree.setText("0.000");
    for (Text* t : {&STDrefcorr, &STDrefMesuree, &STDTrain, &EditXmin, &EditXmax, &EditYmin, &EditYmax})
        t->setText("");

    SetUpMassGrid();
}

void TFormFiche::AligneCellules() {
    // Right-aligns columns 1 to the last and rows 1 to the last of each grid, leaving column 0 and
    // row 0 as they are.
    for (Grid* g : {&AdvStringGrid1, &AdvStringGridCorrection, &AdvStringGrid2, &AdvStringGridDevis})
        AlignRight(*g, 1, g->colCount() - 1, 1, g->rowCount() - 1);
}

void TFormFiche::ButtonGraphClick() {
    Refresh();
}

void TFormFiche::Refresh() {
    // The chart is traced before the boxes are shown, so they never appear ahead of a drawing.
    TraceGraphique();
    ShowBoxes();
}

void TFormFiche::ShowBoxes() {
    Groupboxpoint.setVisible(true);
    GroupBoxExemple.setVisible(true);
}

void TFormFiche::ResetRememberedCells() {
    CelluleCorrection = {};
    CelluleDevis = {};
    CellulePoint = {};
}

void TFormFiche::Refuse(Grid& grid, int col, int row, const std::string& message) {
    // The message comes first, then the offending cell is selected again, so the user lands back
    // on the entry to correct.
    desktop_.ShowMessage(message);
    grid.selectCell(col, row);
}

void TFormFiche::ButtonsaveClick() {
    TAvion entry;
    // Each entry of kChampsFiche pairs a TAvion member with a text member of the form; the loop
    // copies every listed text through these two member pointers.
    for (const ChampFiche& champ : kChampsFiche)
        entry.*champ.avion = (this->*champ.texte).text();
    entry.Immat = std::string(TrimBlanks(STImmatAvion.text()));
    entry.DateDerPesee.clear(); // the register writer stores today's date
    // A date mask left at its blank pattern is stored as an empty date, not as the mask's
    // placeholder.
    entry.DatePrecPesee =
        MaskEditPrecDate.text() == MaskedDate::Blank ? std::string() : MaskEditPrecDate.text();
    entry.Train = std::to_string(TypeTrain);
    entry.NbMinX = std::to_string(SpinEditXMineur.value());
    entry.NbMinY = std::to_string(SpinEditYMineur.value());

    // A negative result from the register writer stops the save before any grid file is written,
    // so the files never get ahead of the register entry.
    if (SauveAvion(FichierIni, entry, DateDuJour(desktop_)) < 0) return;
    SauveGrille(AdvStringGrid1, FichierPesee);
    SauveGrille(AdvStringGridCorrection, FichierCorrect);
    SauveGrille(AdvStringGrid2, FichierEnveloppe);
    SauveGrille(AdvStringGridDevis, FichierExemple);
    // Limit cases nobody entered make no file: an aircraft without one has none.
    if (LimitesDefinies) SauveGrille(GrilleDesLimites(Limites), FichierLimites);
    EnregistreHistorique();
}

void TFormFiche::ChargeLimites() {
    // Everything is reset first, so a missing or unreadable file leaves the sheet with no limit
    // cases.
    Limites.clear();
    LimitesDefinies = false;
    ErreurLimites.clear();
    std::error_code ec;
    // With an error code, exists returns false on failure, which is treated like a missing file.
    if (!std::filesystem::exists(FichierLimites, ec)) return;
    Grid grille(3, 1);
    try {
        ChargeGrille(grille, FichierLimites);
    } catch (const Error& e) {
        // Saving over it would lose what it holds: it stays for repair until new limits are entered.
        ErreurLimites = "Les cas limites de chargement n'ont pas pu être lus (" + std::string(e.what()) +
                        "). Le fichier \"" + FichierLimites + "\" est conservé tel quel.";
        desktop_.ShowMessage(ErreurLimites, MessageKind::Error);
        return;
    }
    Limites = LimitesDeLaGrille(grille);
    // The flag is set only after a complete read, so a failed read gives "Enregistrer" nothing to
    // write over the kept file.
    LimitesDefinies = true;
}

void TFormFiche::ButtonLimitesClick() {
    const Pesee pesee = PeseeAffichee();
    // The item lines: the load sheet's lines after the empty aircraft.
    const std::vector<Pesee::LigneDevis> lignes(pesee.devis.begin() + (pesee.devis.empty() ? 0 : 1),
                                                pesee.devis.end());
    TFormLimites fenetre(desktop_, lignes, Limites, StMTow.text());
    desktop_.ShowModal(fenetre);
    // Cancelling keeps the previous limits, the flag and any read error as they were.
    if (!fenetre.accepte()) return;
    Limites = fenetre.Limites();
    LimitesDefinies = true;
    // Accepted limits replace the state of an unreadable file: the error is dropped, and the next
    // save writes the file.
    ErreurLimites.clear();
    Refresh();
}

void TFormFiche::ButtonInventaireClick() {
    TFormInventaire inventaire(desktop_);
    std::error_code ec;
    // Without a stored inventory, the window opens on the grid as the inventory form builds it.
    if (std::filesystem::exists(FichierInventaire, ec)) {
        try {
            ChargeGrille(inventaire.AdvStringGridInventaire, FichierInventaire);
        } catch (const Error& e) {
            // Saving the half-read list on closing would destroy the stored inventory: keep the file whole
            // for repair and do not open the window.
            desktop_.ShowMessage("L'inventaire enregistré n'a pas pu être lu (" + std::string(e.what()) +
                                     "). Le fichier \"" + FichierInventaire +
                                     "\" est conservé tel quel et l'inventaire n'est pas ouvert.",
                                 MessageKind::Error);
            return;
        }
    }
    // The list is saved whether the window closes normally or through an exception; the exception
    // is then thrown on to the caller.
    try {
        desktop_.ShowModal(inventaire);
    } catch (...) {
        SauveGrille(inventaire.AdvStringGridInventaire, FichierInventaire);
        throw;
    }
    SauveGrille(inventaire.AdvStringGridInventaire, FichierInventaire);
}

} // namespace pesavia
