#include "install/setup_install.h"

#include "base/text_case.h"
#include "install/paths.h"
#include "install/setup_main.h"
#include "install/store_keys.h"
#include "store/text_encoding.h"

#include <optional>

namespace pesavia {

namespace {

// The first character of a path that the store, in Windows-1252, cannot hold as it is ("?" would be
// recorded and the uninstaller would look in the wrong folder), told as the message names it; nothing
// when every character can be held. Line breaks and other control characters would break the store's lines.
std::optional<std::string> UnstorableCharacter(const std::string& path) {
    for (std::size_t i = 0; i < path.size();) {
        const auto lead = static_cast<unsigned char>(path[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        const std::string character = path.substr(i, length);
        i += length;
        if (lead < 0x20 || lead == 0x7F) return "de contrôle n°" + std::to_string(lead);
        if (FitToCp1252(character) != character) return "« " + character + " »";
    }
    return std::nullopt;
}

} // namespace

TFormInstall::TFormInstall(TForm1& setup) : setup_(setup) {
    NextButton.OnClick = [this] { NextButtonClick(); };
    Closebutton.OnClick = [this] { ClosebuttonClick(); };
    FormCreate();
}

void TFormInstall::FormCreate() {
    // The window opens on the program folder of the machine without running any change handler.
    DriveComboBox1.OnChange = nullptr;
    DirectoryListBox1.OnChange = nullptr;
    DriveComboBox1.setItems(setup_.machine().Drives());
    DriveComboBox1.setDrive(setup_.ProgramFilesDrive);
    DirectoryListBox1.setDirectory(setup_.ProgramFilesDir);
    // Choosing a drive moves the folder list to that drive.
    DriveComboBox1.OnChange = [this] {
        DirectoryListBox1.setDirectory(DriveComboBox1.drive());
        DirectoryListBox1Change();
    };
    DirectoryListBox1.OnChange = [this] { DirectoryListBox1Change(); };
    DirectoryListBox1Change();
}

void TFormInstall::DirectoryListBox1Change() {
    const std::string folder = DirectoryListBox1.directory();
    const char delimiter = setup_.machine().Paths().delimiter;
    if (!folder.empty() && folder.back() == delimiter)
        LabelChemin.setText(folder + "Pesavia" + delimiter);
    else
        LabelChemin.setText(folder + delimiter + "Pesavia" + delimiter);
}

void TFormInstall::ClosebuttonClick() {
    Close();
}

void TFormInstall::NextButtonClick() {
    if (const auto character = UnstorableCharacter(LabelChemin.text())) {
        setup_.desktop().ShowMessage(
            "Pesavia ne peut pas être installé dans « " + LabelChemin.text() + " » : le caractère " +
                *character + " de ce chemin ne peut pas être enregistré. Choisissez un autre dossier.",
            MessageKind::Warning);
        return;
    }
    try {
        setup_.InstallDir = LabelChemin.text();
        ProgressBar1.setRange(0, 15);
        ProgressBar1.setStep(1);
        ProgressBar1.setPosition(0);
        Memo1.clear();
        ProgressBar1.StepIt();
        Memo1.add("Copie des fichiers");
        InstallFiles(setup_.InstallDir); // the installation goes on whatever it answers
        ProgressBar1.StepIt();
        ProgressBar1.StepIt();
        ProgressBar1.setPosition(ProgressBar1.max());
        const bool changed = setup_.SetRegionalSettings();
        std::string message = "Installation terminée";
        if (changed)
            message +=
                "\rVous devez redémarrer votre ordinateur pour que toutes les modifications soient prises "
                "en compte";
        setup_.desktop().ShowMessage(message, MessageKind::Information);
        setup_.EndInstaller();
    } catch (const InstallerEnded&) {
        Close();
    }
}

bool TFormInstall::InstallFiles(const std::string& installDir) {
    const auto [first, last] = setup_.FindFileKindRange("pgm");
    if (first == 0) {
        setup_.ShowFailure("Impossible de retrouver les fichiers sources de l'installation");
        return false;
    }
    if (!EnsureFolder(installDir)) return false;
    // Recorded, and the uninstaller put in place, before the first copy: an installation that fails half
    // way leaves nothing that the uninstaller cannot remove.
    RecordInstallFolder(installDir);
    setup_.InstallUninstaller();
    std::string programDir;
    for (int i = first; i <= last; ++i) {
        const TInstallFile& file = setup_.InstallFile[i - 1];
        const std::string destination = setup_.CombinePath(installDir, file.TargetDir, true);
        EnsureFolder(destination); // a copy into a folder that could not be made still fails on its own
        const std::string& version = setup_.WindowsVersionName;
        if (file.FileName != "gdiplus.dll" || version == "2000" || version == "NT 4") {
            CopyFileLogged(file.SourceDir + file.FileName, destination + file.FileName);
            if (!file.ShortcutName.empty())
                setup_.CreateShortcut(file.FileName, destination, file.ShortcutName, file.GroupName,
                                      file.IconFile);
        }
        if (file.FileName.size() >= 4 && EqualsNoCase(file.FileName.substr(file.FileName.size() - 4), ".EXE"))
            programDir = destination;
    }
    SaveInstallDir(programDir);
    return true;
}

bool TFormInstall::EnsureFolder(const std::string& folder) {
    Machine& machine = setup_.machine();
    if (machine.FolderExists(folder)) return true;
    Memo1.add("Création de : " + folder);
    if (!machine.CreateFolders(folder)) setup_.ShowFailure("Impossible de créer " + folder);
    const bool exists = machine.FolderExists(folder);
    ProgressBar1.StepIt();
    return exists;
}

void TFormInstall::CopyFileLogged(const std::string& source, const std::string& destination) {
    Memo1.add("Copie de : " + source + " vers " + destination);
    if (!setup_.machine().FileExists(source)) {
        setup_.ShowFailure("Fichier " + source + " Absent");
        setup_.EndInstaller();
    }
    if (setup_.ShellCopyFile(source, destination)) setup_.machine().MakeNormal(destination);
    ProgressBar1.StepIt();
}

void TFormInstall::SaveInstallDir(const std::string& programDir) {
    const std::string value = ExcludeTrailingDelimiter(setup_.machine().Paths(), programDir);
    if (!setup_.machine().EditKey(Hive::LocalMachine, keys::InstallDir,
                                  [&](StoreKey& key) { key.Write("installdir", value); }))
        setup_.NoteFailure();
}

void TFormInstall::RecordInstallFolder(const std::string& installDir) {
    const std::string folder = ExcludeTrailingDelimiter(setup_.machine().Paths(), installDir);
    const bool recorded =
        setup_.machine().EditKey(Hive::LocalMachine, keys::Installations, [&](StoreKey& key) {
            int number = 1;
            for (; const auto known = key.Read(std::to_string(number)); ++number)
                if (*known == folder) return;
            key.Write(std::to_string(number), folder);
        });
    if (!recorded) setup_.NoteFailure();
}

void TFormInstall::FormClose() {
    const auto& lines = Memo1.lines();
    if (lines.size() <= 1) return;
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    const std::string path =
        IncludeTrailingDelimiter(setup_.machine().Paths(), setup_.MyDocumentsDir) + LogFileName;
    Machine& machine = setup_.machine();
    // The documents folder of a fresh account may not exist yet.
    machine.CreateFolders(setup_.MyDocumentsDir);
    if (!machine.WriteFile(path, Utf8ToCp1252(text))) setup_.ShowFailure("Impossible d'écrire dans " + path);
}

} // namespace pesavia
