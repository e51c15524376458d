#pragma once
#include "controls/control.h"
#include "controls/folder_choice.h"
#include "controls/memo.h"
#include "controls/progress_bar.h"
#include "controls/text.h"
#include "controls/window.h"

#include <string>

namespace pesavia {

class TForm1;

// The folder window: the operator picks a drive and a folder, the program goes into its sub-folder
// "Pesavia", and "Installer" runs the whole installation with a log and a progress bar.
class TFormInstall : public WindowModel {
  public:
    static constexpr const char* Caption = "Informations";
    static constexpr const char* LogFileName = "log_Pesavia_install.txt";

    explicit TFormInstall(TForm1& setup); // runs FormCreate

    Text LabelChemin;
    DriveList DriveComboBox1;
    FolderList DirectoryListBox1;
    Button Closebutton{"Fermer"}, NextButton{"Installer"};
    ProgressBar ProgressBar1;
    Memo Memo1;

    void FormCreate();
    void DirectoryListBox1Change();
    void NextButtonClick();
    void ClosebuttonClick();
    // Saves the log when it holds more than one line; runs however the window closes.
    void FormClose();

  private:
    bool InstallFiles(const std::string& installDir);
    bool EnsureFolder(const std::string& folder);
    void CopyFileLogged(const std::string& source, const std::string& destination);
    void SaveInstallDir(const std::string& programDir);
    // Adds the install folder to the installations recorded, before anything is copied into it.
    void RecordInstallFolder(const std::string& installDir);

    TForm1& setup_;
};

} // namespace pesavia
