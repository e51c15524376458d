/*
 * The main window, where an aircraft's identity is chosen or typed, recorded in the register, and
 * then opened as a modal weighing sheet; it also opens the settings dialog. Programme holds the
 * settings, the register entries and the printer, which other windows share. The combo box items
 * mirror programme_.Avions index for index, and AvionSaisi and ComboBoxListeAvionSelect depend on
 * that. After each modal window closes, the register is read again and the list refilled.
 */
#include "shell/main_form.h"

#include "base/text_case.h"
#include "sheet/fiche.h"
#include "sheet/ouverture.h"
#include "shell/file_checks.h"
#include "shell/param_form.h"
#include "store/dates.h"
#include "store/jpeg.h"
#include "store/numbers.h"
#include "store/register.h"

#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

namespace pesavia {

namespace {

const char* const kDossierImpossible = "Impossible de créer le dossier ";

// Runs `body`, then `after` whatever happens; a failure of `body` is passed on once `after` has run.
template <class Body, class After> void RunThenAlways(Body&& body, After&& after) {
    try {
        body();
    } catch (...) {
        after();
        throw;
    }
    after();
}

} // namespace

TFormMain::TFormMain(Programme& programme, Desktop& desktop) : programme_(programme), desktop_(desktop) {
    ButtonNew.setHint("Créer ou ouvre une fiche de pesée");
    Button1.setHint("Modifier le dossier de sauvegarde des données");
    ComboBoxListeAvion.OnSelect = [this] { ComboBoxListeAvionSelect(); };
    RadioGroupType.OnClick = [this] { RadioGroupTypeClick(); };
    ButtonNew.OnClick = [this] { ButtonNewClick(); };
    Button1.OnClick = [this] { Button1Click(); };
    // Called last, once every handler is bound, because creation fires RadioGroupTypeClick.
    FormCreate();
}

std::string TFormMain::FichierAvions() const {
    return programme_.Param.DataDir + "pesavia.ini";
}

std::string TFormMain::ImmatSaisie() const {
    return std::string(TrimBlanks(ComboBoxListeAvion.text()));
}

const TAvion* TFormMain::AvionSaisi() const {
    const int i = ComboBoxListeAvion.itemIndex();
    // The selected index is trusted only while it lies within the register; otherwise the typed
    // text is looked up.
    if (i >= 0 && i < static_cast<int>(programme_.Avions.size()))
        return &programme_.Avions[static_cast<size_t>(i)];
    return TrouveAvion(programme_.Avions, ComboBoxListeAvion.text());
}

IdentiteSaisie TFormMain::Identite() const {
    return {.typeAvion = EditTypeAvion.text(),
            .immat = ComboBoxListeAvion.text(),
            .date = MaskEditDate.text(),
            .lieu = EditLieu.text(),
            .mtow = EditMTOW.text(),
            .train = RadioGroupType.itemIndex()};
}

void TFormMain::FormCreate() {
    ChargeImageJpeg(Image1, desktop_.ExecutableDir(), "qtricycle.jpg");
    ChargeImageJpeg(Image2, desktop_.ExecutableDir(), "qclassique.jpg");

    EditTypeAvion.setText({});
    EditMTOW.setText({});
    MaskEditDate.setText(DateDuJour(desktop_));
    EditLieu.setText({});
    // No gear is chosen at start, so the click handler hides both pictures.
    RadioGroupType.setItemIndex(-1);
    RadioGroupTypeClick();

    // Asking to end does not stop creation: the program quits once its event loop starts.
    const std::string dossier = DossierProgramme();
    if (!IsFolder(dossier)) {
        std::error_code ec;
        // Any creation error is ignored; the second IsFolder test decides whether the folder
        // exists.
        std::filesystem::create_directories(dossier, ec);
    }
    if (!IsFolder(dossier)) {
        desktop_.ShowMessage(kDossierImpossible + dossier);
        desktop_.Terminate();
    }

    programme_.FichierParam = dossier + "param.ini";
    programme_.Param = ChargeParam(programme_.FichierParam);
    if (!IsFolder(programme_.Param.DataDir)) {
        desktop_.ShowMessage(kDossierImpossible + programme_.Param.DataDir);
        desktop_.Terminate();
    }

    programme_.Avions = ChargeAvions(FichierAvions());
    RemplitListe();
}

void TFormMain::RemplitListe() {
    std::vector<std::string> immats;
    immats.reserve(programme_.Avions.size());
    for (const TAvion& avion : programme_.Avions)
        immats.push_back(avion.Immat);
    ComboBoxListeAvion.setText({});
    ComboBoxListeAvion.setItems(std::move(immats));
    ComboBoxListeAvion.setText({});
}

void TFormMain::ComboBoxListeAvionSelect() {
    const int i = ComboBoxListeAvion.itemIndex();
    if (i < 0 || i >= static_cast<int>(programme_.Avions.size())) return;
    const IdentiteSaisie id =
        IdentiteDuRegistre(programme_.Avions[static_cast<size_t>(i)], DateDuJour(desktop_));
    EditTypeAvion.setText(id.typeAvion);
    EditMTOW.setText(id.mtow);
    EditLieu.setText(id.lieu);
    MaskEditDate.setText(id.date);
    RadioGroupType.setItemIndex(id.train);
}

void TFormMain::RadioGroupTypeClick() {
    Image1.setVisible(RadioGroupType.itemIndex() == 0);
    Image2.setVisible(RadioGroupType.itemIndex() == 1);
}

bool TFormMain::SaisieValide() {
    const auto refus = RefusIdentite(Identite(), programme_.Param.DataDir);
    if (refus) desktop_.ShowMessage(*refus);
    return !refus;
}

void TFormMain::EnregistreAvion() {
    EnregistreIdentite(FichierAvions(), IdentiteAvion{
                                            .Immat = ComboBoxListeAvion.text(),
                                            .TypeAvion = EditTypeAvion.text(),
                                            .LieuDerPesee = EditLieu.text(),
                                            .MTOW = EditMTOW.text(),
                                            .Train = std::to_string(RadioGroupType.itemIndex()),
                                        });
}

bool TFormMain::PrepareFiche(TFormFiche& sheet) {
    const IdentiteSaisie id = Identite();
    // The gear is checked only here, after ButtonNewClick has already recorded the identity.
    if (id.train < 0) {
        desktop_.ShowMessage(kTrainInconnu);
        return false;
    }
    // The sheet starts from what the register holds for the aircraft, also when it was typed rather than
    // picked: a sheet opened without those values would record blanks over them at its first save.
    AvionOuvert aircraft = Ouverture(id, programme_.Param.DataDir, AvionSaisi());
    // The sheet shows the same picture the window loaded for the chosen gear.
    aircraft.dessinTrain = id.train == 0 ? Image1.image() : Image2.image();
    pesavia::PrepareFiche(sheet, aircraft);
    sheet.BalanceUtilisee = BalanceDesParametres(programme_.Param);
    return true;
}

void TFormMain::AfterFiche() {
    // The register is read again and the sheet's aircraft selected, a new one too, so that the next sheet
    // for it starts from what this one recorded.
    const int i = ComboBoxListeAvion.itemIndex();
    const std::string typed = ComboBoxListeAvion.text();
    // The registration is taken before RemplitListe clears the list: the selected item if there is
    // one, else the trimmed typed text.
    const std::string immat = i >= 0 ? ComboBoxListeAvion.items()[static_cast<size_t>(i)] : ImmatSaisie();
    programme_.Avions = ChargeAvions(FichierAvions());
    RemplitListe();
    ComboBoxListeAvion.setText(typed);
    const auto& items = ComboBoxListeAvion.items();
    for (size_t k = 0; k < items.size(); ++k) {
        // Matched regardless of case, and the first matching entry is selected.
        if (EqualsNoCase(items[k], immat)) {
            ComboBoxListeAvion.setItemIndex(static_cast<int>(k));
            break;
        }
    }
    setVisible(true);
    EnregistreAvion();
}

void TFormMain::ButtonNewClick() {
    const int i = ComboBoxListeAvion.itemIndex();
    // A chosen entry's text replaces what was typed, so the checks and the record use the
    // registration exactly as stored.
    if (i >= 0) ComboBoxListeAvion.setText(ComboBoxListeAvion.items()[static_cast<size_t>(i)]);
    if (!SaisieValide()) return;
    EnregistreAvion();

    // A failure while the sheet is prepared discards it and leaves the main window as it is.
    auto sheet = std::make_unique<TFormFiche>(desktop_, programme_.Imprimeur);
    if (!PrepareFiche(*sheet)) return;

    // Hidden only once preparation has succeeded.
    setVisible(false);
    RunThenAlways(
        [&] {
            CalculeOuverture(*sheet);
            desktop_.ShowModal(*sheet);
        },
        [&] {
            // The sheet is released before the register is read again.
            sheet.reset();
            AfterFiche();
        });
}

void TFormMain::Button1Click() {
    auto dialog = std::make_unique<TFormParam>(programme_, desktop_);
    setVisible(false);
    RunThenAlways([&] { desktop_.ShowModal(*dialog); },
                  [&] {
                      dialog.reset();
                      setVisible(true);
                      // FichierAvions is built from Param.DataDir, so the register read is the one
                      // in whatever folder the settings now name.
                      programme_.Avions = ChargeAvions(FichierAvions());
                      RemplitListe();
                  });
}

} // namespace pesavia
