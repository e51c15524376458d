#pragma once
#include <QWidget>

namespace pesavia {

class QtDesktop;
class TForm1;

// The installer's main window: its icon, "&Quitter" and "Installer" on a white band. Closing it ends the
// installer.
class SetupMainWindow : public QWidget {
    Q_OBJECT
  public:
    static constexpr int ClientWidth = 454, ClientHeight = 51;

    SetupMainWindow(TForm1& form, QtDesktop& desktop);

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    bool centred_ = false;
};

} // namespace pesavia
