#pragma once
#include "controls/desktop.h"
#include "controls/folder_choice.h"
#include "controls/memo.h"
#include "controls/progress_bar.h"
#include "controls/window.h"

#include <QTreeView>

class QComboBox;
class QPlainTextEdit;
class QProgressBar;
class QWidget;

namespace pesavia {

// A folder tree that tells the operator's moves (a click, a key) from the view's own: on taking the focus
// without a current folder, a view makes its first folder current, which chooses nothing.
class FolderTree : public QTreeView {
  public:
    using QTreeView::QTreeView;
    bool operatorMoving() const { return moving_; }

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    bool moving_ = false;
};

// Bindings of the installer's own controls, in the manner of Binder: the operator's choices reach the
// model's operator actions through the error boundary, the model's changes reach the widget.

// A drive selector: the model's drives as items; picking one runs DriveList::choose.
void BindDrives(QComboBox* widget, DriveList& model, Desktop& desktop);
// A folder tree of the model's drive, showing only folders; the operator picking one runs
// FolderList::choose, and the tree always shows the model's folder as its current one.
void BindFolders(FolderTree* widget, FolderList& model, DriveList& drives, Desktop& desktop);
void BindProgress(QProgressBar* widget, ProgressBar& model);
// A read-only log that shows its last line.
void BindMemo(QPlainTextEdit* widget, Memo& model);
// The window closes when its model asks to.
void BindClose(QWidget* widget, WindowModel& model);

} // namespace pesavia
