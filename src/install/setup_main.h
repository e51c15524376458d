#pragma once
#include "controls/control.h"
#include "controls/desktop.h"
#include "controls/window.h"
#include "install/machine.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pesavia {

// One file of the installation.
struct TInstallFile {
    std::string Kind;     // "uninst" or "pgm"
    std::string FileName; // the same in the source and the destination
    std::string SourceDir;
    std::string GroupName;    // menu group of the shortcut; "startup" for the user's startup folder
    std::string ShortcutName; // empty: no shortcut
    std::string TargetDir;    // "pgm": relative to the install folder; "uninst": absolute
    std::string IconFile;     // in the destination folder; empty: the file itself
};

// The installation's files, entries 1 to 6, grouped by kind.
std::vector<TInstallFile> InstallTable(const std::string& sourceDir, const std::string& windowsDir);

// The name of an operating system version; "version inconnue" for none or one not in the table.
std::string VersionName(const std::optional<OsVersion>& version);

// Thrown when the installer ends: no further step runs. The handlers of the installer's windows catch it.
struct InstallerEnded {};

// The installer's main window: gathers the machine facts, checks the installation disk and the
// administrator rights, opens the folder window, and offers the install operations it uses.
class TForm1 : public WindowModel {
  public:
    static constexpr const char* Caption = "Installation de Pesavia";

    TForm1(Machine& machine, Desktop& desktop); // runs FormCreate

    Button Closebutton{"&Quitter"}, NextButton{"Installer"};

    // Machine facts, gathered once at creation.
    std::string MyDocumentsDir, WindowsVersionName, ProgramFilesDir, ProgramFilesDrive, WindowsDir,
        ProgramsMenuDir, SourceDir, InstallDir;
    // Entries 1 to 6 are InstallFile[0] to InstallFile[5].
    std::vector<TInstallFile> InstallFile;

    void FormCreate();
    void ClosebuttonClick();
    void NextButtonClick();

    // First and last entry numbers (from 1) of the run of `kind`; 0 and 0 when none.
    std::pair<int, int> FindFileKindRange(const std::string& kind) const;
    std::string CombinePath(const std::string& base, const std::string& relative,
                            bool trailingDelimiter) const;
    // The operations below end the installer (throw InstallerEnded) where their failure says so.
    bool ShellCopyFile(const std::string& source, const std::string& destination);
    void CreateShortcut(const std::string& fileName, const std::string& folder,
                        const std::string& shortcutName, const std::string& groupName,
                        const std::string& iconFile);
    void InstallUninstaller();
    bool SetRegionalSettings();

    // Ends the installer: asks the program to end and stops the step in progress.
    [[noreturn]] void EndInstaller();
    bool Ended() const { return ended_; }
    // Whether a step failed, told or not: the installer then ends with a failure status.
    bool Failed() const { return failed_; }
    // Shows a failure's message and notes the failure.
    void ShowFailure(const std::string& text, MessageKind kind = MessageKind::Error);
    // Notes a failure that shows no message.
    void NoteFailure() { failed_ = true; }

    Machine& machine() const { return machine_; }
    Desktop& desktop() const { return desktop_; }

  private:
    // The icon of the installed program, in the install folder; empty when no program entry names one.
    std::string ProgramIcon() const;

    Machine& machine_;
    Desktop& desktop_;
    bool ended_ = false, failed_ = false;
};

} // namespace pesavia
