#pragma once
#include "controls/desktop.h"
#include "controls/folder_choice.h"
#include "controls/memo.h"
#include "controls/progress_bar.h"
#include "controls/window.h"

class QComboBox;
class QPlainTextEdit;
class QProgressBar;
class QTreeView;
class QWidget;

namespace pesavia {

// Bindings of the installer's own controls, in the manner of Binder: the operator's choices reach the
// model's operator actions through the error boundary, the model's changes reach the widget.

// A drive selector: the model's drives as items; picking one runs DriveList::choose.
void BindDrives(QComboBox* widget, DriveList& model, Desktop& desktop);
// A folder tree of the model's drive, showing only folders; picking one runs FolderList::choose.
void BindFolders(QTreeView* widget, FolderList& model, DriveList& drives, Desktop& desktop);
void BindProgress(QProgressBar* widget, ProgressBar& model);
// A read-only log that shows its last line.
void BindMemo(QPlainTextEdit* widget, Memo& model);
// The window closes when its model asks to.
void BindClose(QWidget* widget, WindowModel& model);

} // namespace pesavia
