#pragma once
#include "gui/qt_desktop.h"

namespace pesavia {

class TForm1;
class TFormInstall;

// The Desktop of the installer: its messages carry the installer's title, and their lines, separated by
// carriage returns, are shown as lines.
class InstallDesktop : public QtDesktop {
  public:
    void ShowMessage(const std::string& text, MessageKind kind = MessageKind::Plain) override;
};

// Makes the folder window shown for a TFormInstall.
void RegisterInstallWindows(QtDesktop& desktop);

} // namespace pesavia
