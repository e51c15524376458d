/*
 * Fills the parameters dialog from programme_.Param, lets the operator pick a data folder and a
 * JPEG logo through the desktop's browse dialogs, and writes the edited values back only from
 * Button1Click. The constructor wires the four buttons and then runs FormCreate, which Button2
 * runs again to throw the edits away. The folder and logo labels are the dialog's working copies:
 * they reach the settings only if they still name an existing folder or file when OK is pressed.
 */
#include "shell/param_form.h"

#include "base/text_case.h"
#include "shell/file_checks.h"
#include "store/jpeg.h"
#include "store/settings.h"

#include <filesystem>

namespace pesavia {

TFormParam::TFormParam(Programme& programme, Desktop& desktop) : programme_(programme), desktop_(desktop) {
    Buttonchangedatadir.setHint("Changer");
    Buttonchangelogo.setHint("Changer de logo");
    Buttonchangedatadir.OnClick = [this] { ButtonchangedatadirClick(); };
    Buttonchangelogo.OnClick = [this] { ButtonchangelogoClick(); };
    Button1.OnClick = [this] { Button1Click(); };
    Button2.OnClick = [this] { Button2Click(); };
    FormCreate();
}

void TFormParam::FormCreate() {
    const tparam& param = programme_.Param;
    Labeldatadir.setText(param.DataDir);
    EditTypeBal.setText(param.TypeBalance);
    EditNumBal.setText(param.NumBalance);
    MaskEditDateEtalone.setText(param.DateEtalonnage);
    Labellogofile.setText(param.FichierLogo);
    MontreLogo();
}

void TFormParam::MontreLogo() {
    // Never leave the preview of another file than the one the label names.
    Image1.setImage(nullptr);
    const std::string& logo = Labellogofile.text();
    if (IsFile(logo))
        ChargeImageJpeg(Image1, FolderOf(logo), std::filesystem::path(logo).filename().string());
}

void TFormParam::ButtonchangedatadirClick() {
    const tparam& param = programme_.Param;
    // The browser opens in the current data folder, or in the program's folder when the data
    // folder is gone.
    const std::string start =
        IsFolder(param.DataDir) ? param.DataDir : FolderOf(programme_.FichierParam) + "/";
    const auto chosen = desktop_.BrowseFolder("dossier de sauvegarde", start);
    // A cancelled choice, or a path that is not a folder, leaves the label as it was.
    if (!chosen || !IsFolder(*chosen)) return;
    Labeldatadir.setText(AvecSeparateurFinal(*chosen));
}

void TFormParam::ButtonchangelogoClick() {
    const tparam& param = programme_.Param;
    std::string folder, name;
    if (IsFile(param.FichierLogo)) {
        folder = FolderOf(param.FichierLogo);
        name = std::filesystem::path(param.FichierLogo).filename().string();
    } else {
        folder = param.DataDir;
        // The trailing separator is dropped, except for a lone "/", before the folder goes to the
        // file dialog.
        if (folder.size() > 1 && folder.ends_with('/')) folder.pop_back();
        name = "logo.jpg";
    }
    const auto chosen = desktop_.OpenFileName("Fichier image JPEG (*.jpg) | *.jpg", folder, name);
    if (chosen && IsFile(*chosen)) Labellogofile.setText(*chosen);
    // Runs even after a cancel, so the preview always matches the label.
    MontreLogo();
}

void TFormParam::Button1Click() {
    tparam& param = programme_.Param;
    // A label that no longer names a folder or file leaves that setting as it was; the other
    // fields are taken as typed, the two edits trimmed of blanks.
    if (IsFolder(Labeldatadir.text())) param.DataDir = Labeldatadir.text();
    if (IsFile(Labellogofile.text())) param.FichierLogo = Labellogofile.text();
    param.TypeBalance = std::string(TrimBlanks(EditTypeBal.text()));
    param.NumBalance = std::string(TrimBlanks(EditNumBal.text()));
    param.DateEtalonnage = MaskEditDateEtalone.text();
    // A failed write stops here: the dialog stays open.
    SauveParam(programme_.FichierParam, param);
    Close();
}

void TFormParam::Button2Click() {
    // Cancel only reloads the controls from the settings; the dialog stays open.
    FormCreate();
}

} // namespace pesavia
