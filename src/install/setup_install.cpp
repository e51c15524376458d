#include "install/setup_install.h"

#include "controls/text_case.h"
#include "install/paths.h"
#include "install/setup_main.h"
#include "install/store_keys.h"
#include "store/text_encoding.h"

namespace pesavia {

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
            message += "\rVous devez redémarrer votre ordinateur pour que toutes les modifications soient prises "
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
        setup_.desktop().ShowMessage("Impossible de retrouver les fichiers sources de l'installation",
                                     MessageKind::Error);
        return false;
    }
    if (!EnsureFolder(installDir)) return false;
    std::string programDir;
    for (int i = first; i <= last; ++i) {
        const TInstallFile& file = setup_.InstallFile[i - 1];
        const std::string destination = setup_.CombinePath(installDir, file.TargetDir, true);
        EnsureFolder(destination); // a copy into a folder that could not be made still fails on its own
        const std::string& version = setup_.WindowsVersionName;
        if (file.FileName != "gdiplus.dll" || version == "2000" || version == "NT 4") {
            CopyFileLogged(file.SourceDir + file.FileName, destination + file.FileName);
            if (!file.ShortcutName.empty())
                setup_.CreateShortcut(file.FileName, destination, file.ShortcutName, file.GroupName, file.IconFile);
        }
        if (file.FileName.size() >= 4 && EqualsNoCase(file.FileName.substr(file.FileName.size() - 4), ".EXE"))
            programDir = destination;
    }
    SaveInstallDir(programDir);
    setup_.InstallUninstaller();
    return true;
}

bool TFormInstall::EnsureFolder(const std::string& folder) {
    Machine& machine = setup_.machine();
    if (machine.FolderExists(folder)) return true;
    Memo1.add("Création de : " + folder);
    if (!machine.CreateFolders(folder))
        setup_.desktop().ShowMessage("Impossible de créer " + folder, MessageKind::Error);
    const bool exists = machine.FolderExists(folder);
    ProgressBar1.StepIt();
    return exists;
}

void TFormInstall::CopyFileLogged(const std::string& source, const std::string& destination) {
    Memo1.add("Copie de : " + source + " vers " + destination);
    if (!setup_.machine().FileExists(source)) {
        setup_.desktop().ShowMessage("Fichier " + source + " Absent", MessageKind::Error);
        setup_.EndInstaller();
    }
    if (setup_.ShellCopyFile(source, destination)) setup_.machine().MakeNormal(destination);
    ProgressBar1.StepIt();
}

void TFormInstall::SaveInstallDir(const std::string& programDir) {
    const std::string value = ExcludeTrailingDelimiter(setup_.machine().Paths(), programDir);
    setup_.machine().EditKey(Hive::LocalMachine, keys::InstallDir,
                             [&](StoreKey& key) { key.Write("installdir", value); });
}

void TFormInstall::FormClose() {
    const auto& lines = Memo1.lines();
    if (lines.size() <= 1) return;
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    const std::string path =
        IncludeTrailingDelimiter(setup_.machine().Paths(), setup_.MyDocumentsDir) + LogFileName;
    Machine& machine = setup_.machine();
    // The documents folder of a fresh account may not exist yet.
    machine.CreateFolders(setup_.MyDocumentsDir);
    if (!machine.WriteFile(path, Utf8ToCp1252(text)))
        setup_.desktop().ShowMessage("Impossible d'écrire dans " + path, MessageKind::Error);
}

} // namespace pesavia
