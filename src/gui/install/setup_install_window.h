#pragma once
#include <QDialog>

namespace pesavia {

class Desktop;
class TFormInstall;

// The folder window: the install folder proposed and chosen, then the installation's progress and log.
class SetupInstallWindow : public QDialog {
    Q_OBJECT
  public:
    static constexpr int ClientWidth = 563, ClientHeight = 438;

    SetupInstallWindow(TFormInstall& form, Desktop& desktop, QWidget* parent = nullptr);

  protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace pesavia
