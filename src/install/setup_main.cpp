/*
 * Implements the installer's main window and the install operations that the folder window calls.
 * Construction gathers the machine facts and checks that every file of the table exists beside the
 * installer. The Installer button checks access to the machine hive, hides this window and runs
 * the folder window modally. Failures go through ShowFailure or NoteFailure, which set failed_.
 * Fatal ones go through EndInstaller, which throws InstallerEnded so that the rest of the step is
 * skipped until a handler here catches it and closes the window. ProgramIcon depends on
 * InstallDir; while InstallDir is empty, shortcuts fall back to another icon.
 */
#include "install/setup_main.h"

#include "base/text_case.h"
#include "install/paths.h"
#include "install/setup_install.h"
#include "install/store_keys.h"

namespace pesavia {

namespace {

// The address written as urlinfoabout in the uninstall key.
const char* const InfoAddress = "https://www.ffplum.fr/";
// The date format and currency symbol that SetRegionalSettings compares with the user's
// international settings and writes into them.
const char* const ShortDate = "dd/MM/yyyy";
const char* const Euro = "€";

} // namespace

// Field order follows TInstallFile: kind, file name, source folder, group, shortcut name, target
// folder, icon. The single "uninst" entry targets the absolute windowsDir, while the "pgm" entries
// have an empty TargetDir, which means the install folder itself. FindFileKindRange relies on each
// kind staying contiguous.
std::vector<TInstallFile> InstallTable(const std::string& sourceDir, const std::string& windowsDir) {
    return {
        {"uninst", "uninstall.exe", sourceDir, "Pesavia", "Désinstaller", windowsDir, ""},
        {"pgm", "pesavia.ico", sourceDir, "", "", "", ""},
        {"pgm", "pesavia.exe", sourceDir, "Pesavia", "Pesavia", "", "pesavia.ico"},
        {"pgm", "qclassique.jpg", sourceDir, "", "", "", ""},
        {"pgm", "qtricycle.jpg", sourceDir, "", "", "", ""},
        {"pgm", "gdiplus.dll", sourceDir, "", "", "", ""},
    };
}

std::string VersionName(const std::optional<OsVersion>& version) {
    if (!version) return "version inconnue";
    const auto [major, minor, platform] = *version;
    if (major == 3 && minor == 51) return "NT 3.51";
    if (major == 4 && minor == 0) return platform == 2 ? "NT 4" : "95";
    if (major == 4 && minor == 10) return "98";
    if (major == 4 && minor == 90) return "ME";
    if (major == 5 && minor == 0) return "2000";
    if (major == 5 && minor == 1) return "XP";
    if (major == 5 && minor == 2) return "2003";
    if (major == 6 && minor <= 2) return "VISTA";
    return "version inconnue";
}

// The handlers capture this, so the window must stay where it was built for as long as its buttons
// can fire.
TForm1::TForm1(Machine& machine, Desktop& desktop) : machine_(machine), desktop_(desktop) {
    Closebutton.OnClick = [this] { ClosebuttonClick(); };
    NextButton.OnClick = [this] { NextButtonClick(); };
    FormCreate();
}

// Termination is requested only once, however often this is called. Every call still throws, so
// code after a fatal step never runs and the caller's catch of InstallerEnded decides what
// follows.
void TForm1::EndInstaller() {
    if (!ended_) {
        ended_ = true;
        desktop_.Terminate();
    }
    throw InstallerEnded{};
}

// Only records and tells; the installer keeps going unless the caller then calls EndInstaller.
void TForm1::ShowFailure(const std::string& text, MessageKind kind) {
    failed_ = true;
    desktop_.ShowMessage(text, kind);
}

void TForm1::FormCreate() {
    try {
        MyDocumentsDir = machine_.PersonalFolder();
        WindowsVersionName = VersionName(machine_.Version());
        // A missing value leaves ProgramFilesDir empty, and then ProgramFilesDrive is empty too.
        // Otherwise the drive is the first character, e.g. "C" from a path starting with "C:".
        ProgramFilesDir =
            machine_.ReadValue(Hive::LocalMachine, keys::CurrentVersion, "ProgramFilesDir").value_or("");
        ProgramFilesDrive = ProgramFilesDir.substr(0, 1);
        const std::optional<std::string> windows = machine_.WindowsDirectory();
        // EndInstaller never returns, so the dereference below is reached only when the directory
        // was found.
        if (!windows) {
            ShowFailure("Erreur à l'appel de l'API windows 'GetWindowsDirectory'");
            EndInstaller();
        }
        WindowsDir = *windows;
        ProgramsMenuDir = machine_.ProgramsFolder();
        // Source files are looked for in the installer's own folder, with a trailing delimiter so
        // that file names can be appended directly.
        SourceDir = IncludeTrailingDelimiter(machine_.Paths(), desktop_.ExecutableDir());

        InstallFile = InstallTable(SourceDir, WindowsDir);
        // Every file of the disk must be there, even those this machine does not need.
        for (const TInstallFile& file : InstallFile) {
            if (machine_.FileExists(file.SourceDir + file.FileName)) continue;
            ShowFailure("Il manque sur le disque d'installation, le fichier : \r" + file.SourceDir +
                        file.FileName + ".\rLe programme d'installation va se terminer");
            // Stops at the first missing file, so only one file is reported.
            EndInstaller();
        }
    } catch (const InstallerEnded&) {
        // A failure found during construction closes the window straight away.
        Close();
    }
}

void TForm1::ClosebuttonClick() {
    Close();
}

void TForm1::NextButtonClick() {
    try {
        // Opening this existing machine-hive key serves as the test for administrator rights
        // before anything is installed.
        if (!machine_.OpenExistingKey(Hive::LocalMachine, keys::SharedDlls)) {
            ShowFailure(
                "Windows a refusé l'accès à la racine HKEY_LOCAL_MACHINE au programme d'installation.\r"
                "Vous devriez relancer le programme avec les droits d'administrateur.\r"
                "(sous vista, Seven : clic droit sur \"install.exe\" et choisissez : \"Exécuter en tant "
                "qu'administrateur\")",
                MessageKind::Warning);
            EndInstaller();
        }
    } catch (const InstallerEnded&) {
        Close();
        return;
    }
    // The folder window lives in this stack frame and holds a reference to this form, so it cannot
    // outlive the call.
    TFormInstall folders(*this);
    setVisible(false);
    desktop_.ShowModal(folders);
    // However the folder window closed (its buttons, its close box, the installer ending), its log is kept.
    folders.FormClose();
    // If the installer ended while the folder window was open, this window closes too; otherwise
    // it comes back for another attempt.
    if (ended_)
        Close();
    else
        setVisible(true);
}

std::pair<int, int> TForm1::FindFileKindRange(const std::string& kind) const {
    // Numbers are 1-based so that 0 can mean "not found yet". With the standard table, "uninst"
    // gives {1,1} and "pgm" gives {2,6}. Only the first contiguous run counts, because the loop
    // stops at the first other kind after a match.
    int first = 0, last = 0;
    for (int i = 0; i < static_cast<int>(InstallFile.size()); ++i) {
        if (InstallFile[i].Kind == kind) {
            if (first == 0) first = i + 1;
            last = i + 1;
        } else if (first != 0) {
            break;
        }
    }
    return {first, last};
}

std::string TForm1::CombinePath(const std::string& base, const std::string& relative,
                                bool trailingDelimiter) const {
    return pesavia::CombinePath(machine_.Paths(), base, relative, trailingDelimiter);
}

bool TForm1::ShellCopyFile(const std::string& source, const std::string& destination) {
    const CopyResult result = machine_.CopyFile(source, destination);
    // A nonzero error code ends the installer. A copy that was aborted is only recorded and
    // reported as false, which leaves the next move to the caller.
    if (result.error != 0) {
        ShowFailure("Erreur n°" + std::to_string(result.error) + " dans SH_Copy_File");
        EndInstaller();
    }
    if (result.aborted) {
        ShowFailure("Error", MessageKind::Plain);
        return false;
    }
    return true;
}

void TForm1::CreateShortcut(const std::string& fileName, const std::string& folder,
                            const std::string& shortcutName, const std::string& groupName,
                            const std::string& iconFile) {
    const PathRules rules = machine_.Paths();
    // The group "startup" goes to the user's startup folder; any other group becomes a sub-folder
    // of the programs menu, created if needed.
    const std::string shortcutFolder = groupName == "startup"
                                           ? machine_.StartupFolder()
                                           : IncludeTrailingDelimiter(rules, ProgramsMenuDir) + groupName;
    machine_.CreateFolders(shortcutFolder);
    Shortcut shortcut;
    shortcut.target = IncludeTrailingDelimiter(rules, folder) + fileName;
    shortcut.workingDir = folder;
    // The icon is chosen in this order: the entry's own icon in the destination folder, then the
    // installed program's icon, then the target file itself.
    if (!iconFile.empty())
        shortcut.icon = IncludeTrailingDelimiter(rules, folder) + iconFile;
    else if (const std::string icon = ProgramIcon(); !icon.empty())
        shortcut.icon = icon;
    else
        shortcut.icon = shortcut.target;
    // A shortcut that cannot be saved is a silent failure and does not stop the installation.
    if (!machine_.SaveShortcut(shortcutFolder, shortcutName, shortcut)) NoteFailure();
}

std::string TForm1::ProgramIcon() const {
    // A desktop shows no icon from a program file: a shortcut without an icon of its own (the uninstaller's)
    // takes Pesavia's.
    if (InstallDir.empty()) return "";
    // With the standard table this finds the pesavia.exe entry, whose empty TargetDir yields
    // InstallDir with a delimiter, followed by "pesavia.ico".
    for (const TInstallFile& file : InstallFile)
        if (file.Kind == "pgm" && !file.IconFile.empty())
            return CombinePath(InstallDir, file.TargetDir, true) + file.IconFile;
    return "";
}

void TForm1::InstallUninstaller() {
    const auto [first, last] = FindFileKindRange("uninst");
    if (first == 0) {
        ShowFailure("Impossible de retrouver les fichiers sources de l'installation du désinstallateur ");
        return;
    }
    std::string uninstallerFolder;
    // Entry numbers are 1-based, hence InstallFile[i - 1]. TargetDir is absolute for this kind, so
    // combining it with an empty relative part only adds a trailing delimiter.
    for (int i = first; i <= last; ++i) {
        const TInstallFile& file = InstallFile[i - 1];
        const std::string destination = CombinePath(file.TargetDir, "", true);
        machine_.CreateFolders(destination);
        // The match ignores case, so the folder is found however the table spells the name.
        if (EqualsNoCase(file.FileName, "uninstall.exe")) uninstallerFolder = destination;
        // The copy's result is not checked here; the existence check after the loop catches a
        // missing uninstaller.
        ShellCopyFile(file.SourceDir + file.FileName, destination + file.FileName);
        if (!file.ShortcutName.empty())
            CreateShortcut(file.FileName, destination, file.ShortcutName, file.GroupName, file.IconFile);
    }
    // Without an uninstaller on disk nothing is registered, since the entries would point at no
    // file.
    if (uninstallerFolder.empty() || !machine_.FileExists(uninstallerFolder + "uninstall.exe")) {
        NoteFailure();
        return;
    }
    // All the uninstall entry's values point into the uninstaller's folder; displayicon names icon
    // 0 of uninstall.exe.
    const bool registered = machine_.EditKey(Hive::LocalMachine, keys::Uninstall, [&](StoreKey& key) {
        key.Write("displayicon", uninstallerFolder + "uninstall.exe,0");
        key.Write("displayname", "Pesavia");
        key.Write("displayversion", "2010");
        key.Write("installlocation", uninstallerFolder);
        key.Write("uninstallstring", uninstallerFolder + "uninstall.exe");
        key.Write("urlinfoabout", InfoAddress);
    });
    // The menu's "Désinstaller" then asks for the administrator's password the desktop's way.
    if (!registered || !machine_.AllowElevation(uninstallerFolder + "uninstall.exe")) NoteFailure();
}

bool TForm1::SetRegionalSettings() {
    // On this version nothing is written: the user is only asked to change the settings, and false
    // is returned.
    if (WindowsVersionName == "2003") {
        desktop_.ShowMessage("N'oubliez pas de configurer votre Windows de sorte\r"
                             "qu'il utilise l'euro comme symbole monétaire\r"
                             "ainsi que des dates au format \"jj/MM/yyyy\",\r"
                             "pour cela, il suffit d'aler dans le panneau de configuration/paramètres "
                             "internationaux.",
                             MessageKind::Warning);
        return false;
    }
    // The values are read here first: the edit itself may run in the user's own process.
    const auto differs = [&](const char* name, const char* wanted) {
        return machine_.ReadValue(Hive::CurrentUser, keys::International, name) !=
               std::optional<std::string>(wanted);
    };
    // Because || short-circuits, the currency is not read when the date format already differs.
    // The result says whether either value was not yet the wanted one; for example, a missing
    // sCurrency counts as a change.
    const bool changed = differs("sShortDate", ShortDate) || differs("sCurrency", Euro);
    // Inside the edit, each value is written only when it differs, so settings that already match
    // are left untouched.
    const bool opened = machine_.EditKey(Hive::CurrentUser, keys::International, [](StoreKey& key) {
        if (key.Read("sShortDate") != std::optional<std::string>(ShortDate))
            key.Write("sShortDate", ShortDate);
        if (key.Read("sCurrency") != std::optional<std::string>(Euro)) key.Write("sCurrency", Euro);
    });
    // Failing to open the key is fatal.
    if (!opened) {
        ShowFailure("Erreur à la modification de 'HKEY_CURRENT_USER\\CONTROL PANEL\\INTERNATIONAL\\");
        EndInstaller();
    }
    return changed;
}

} // namespace pesavia
