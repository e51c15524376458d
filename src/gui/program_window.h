#pragma once
#include <QWidget>

namespace pesavia {

// A program's main window, of fixed size with a close button only. It is centred on the screen the first
// time it shows: later shows (after another window hid it) keep where the operator put it. Closing it
// ends the program.
class ProgramWindow : public QWidget {
  public:
    ProgramWindow();

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    bool centred_ = false;
};

} // namespace pesavia
