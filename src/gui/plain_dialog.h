#pragma once
#include <QDialog>

class QKeyEvent;
class QShowEvent;

namespace pesavia {

// A modal window without Qt's dialog keys: Escape does not close it and Return presses no default button.
// Only its close box (or its model) closes it, so a key pressed outside an editor never drops the
// operator's unsaved values or saves behind their back. In a cell editor, Escape still cancels that edit.
class PlainDialog : public QDialog {
    Q_OBJECT
  public:
    using QDialog::QDialog;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Opens centred on its owner, with no button made the default.
    void showEvent(QShowEvent* event) override;
};

} // namespace pesavia
