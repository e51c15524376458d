#pragma once
#include "gui/program_window.h"

namespace pesavia {

class QtDesktop;
class TForm1;

// The installer's main window: its icon, "&Quitter" and "Installer" on a white band. Closing it ends the
// installer.
class SetupMainWindow : public ProgramWindow {
    Q_OBJECT
  public:
    static constexpr int ClientWidth = 454, ClientHeight = 51;

    SetupMainWindow(TForm1& form, QtDesktop& desktop);
};

} // namespace pesavia
