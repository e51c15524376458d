/*
 * Connects the installer's own widgets to their model controls. Each Bind function refills its
 * widget on each of the model's changed signals, through Follow. For drives and folders, it also
 * sends the operator's pick back to the model's choose through a Guarded call on the desktop. The
 * folder tree relies on FolderTree's moving_ flag, which is set only while a mouse or key press is
 * handled, to tell an operator's move from one the view makes itself. The drive model and the
 * folder model both trigger the tree's redisplay, since the drive gives the tree its root.
 */
#include "gui/install/install_bindings.h"

#include "gui/bindings.h"
#include "gui/guard.h"

#include <QComboBox>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>

namespace pesavia {

void FolderTree::mousePressEvent(QMouseEvent* event) {
    // The rollback puts moving_ back to false when the base handler returns, so only a
    // currentChanged raised synchronously inside the press counts as the operator's.
    const QScopedValueRollback moving(moving_, true);
    QTreeView::mousePressEvent(event);
}

void FolderTree::keyPressEvent(QKeyEvent* event) {
    const QScopedValueRollback moving(moving_, true);
    QTreeView::keyPressEvent(event);
}

void BindDrives(QComboBox* widget, DriveList& model, Desktop& desktop) {
    Follow(widget, model.changed, [widget, &model] {
        // The combo's signals are blocked for the whole refill, so clearing, adding and setting
        // the index emit nothing from it.
        const QSignalBlocker quiet(widget);
        QStringList items;
        for (const std::string& drive : model.items())
            items << ToQString(drive);
        QStringList shown;
        for (int i = 0; i < widget->count(); ++i)
            shown << widget->itemText(i);
        // The list is rebuilt only when its texts differ, so an unchanged drive list keeps the
        // combo's items untouched.
        if (shown != items) {
            widget->clear();
            widget->addItems(items);
        }
        const QString drive = ToQString(model.drive());
        // A model drive missing from the items is added so it can be shown. An empty drive adds
        // nothing, so findText then finds no item (unless one has empty text) and the index
        // becomes -1, which leaves nothing current.
        if (widget->findText(drive) < 0 && !drive.isEmpty()) widget->addItem(drive);
        widget->setCurrentIndex(widget->findText(drive));
    });
    // activated comes only from the operator's pick, not from the setCurrentIndex above, so only
    // the operator's choice reaches DriveList::choose.
    QObject::connect(widget, &QComboBox::activated, widget, Guarded(desktop, [widget, &model] {
                         model.choose(ToStdString(widget->currentText()));
                     }));
}

void BindFolders(FolderTree* widget, FolderList& model, DriveList& drives, Desktop& desktop) {
    auto* files = new QFileSystemModel(widget);
    // Lists directories only, without "." and "..". Read-only mode keeps the tree from renaming or
    // moving folders.
    files->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    files->setReadOnly(true);
    widget->setModel(files);
    widget->setHeaderHidden(true);
    // Column 0 is the name; every later column of the file-system model is hidden.
    for (int column = 1; column < files->columnCount(); ++column)
        widget->hideColumn(column);

    const auto show = [widget, files, &model, &drives] {
        // With no drive chosen, the tree is rooted at "/".
        const QString drive = ToQString(drives.drive().empty() ? std::string("/") : drives.drive());
        const QString folder = ToQString(model.directory());
        files->setRootPath(drive);
        // Blocking the selection model keeps the setCurrentIndex below from reaching the
        // currentChanged handler and choosing the same folder again.
        const QSignalBlocker quiet(widget->selectionModel());
        widget->setRootIndex(files->index(drive));
        const QModelIndex current = files->index(folder);
        if (current.isValid()) {
            // Each ancestor is expanded so the current folder is visible in the tree.
            for (QModelIndex parent = current.parent(); parent.isValid(); parent = parent.parent())
                widget->expand(parent);
            widget->setCurrentIndex(current);
            widget->scrollTo(current);
        } else {
            // A folder still to be created is in no tree: no other folder may look chosen.
            widget->selectionModel()->clearCurrentIndex();
            widget->viewport()->update();
        }
    };
    Follow(widget, model.changed, show);
    Observe(widget, drives.changed, show);
    // Folders are read in the background: the chosen one is brought into view again once its parents are.
    QObject::connect(files, &QFileSystemModel::directoryLoaded, widget, [widget, files, &model] {
        const QModelIndex current = files->index(ToQString(model.directory()));
        if (current.isValid()) widget->scrollTo(current);
    });
    QObject::connect(
        widget->selectionModel(), &QItemSelectionModel::currentChanged, widget,
        Guarded(desktop, [widget, files, &model, show](const QModelIndex& current, const QModelIndex&) {
            // A cleared current index, as left by clearCurrentIndex in show, chooses nothing.
            if (!current.isValid()) return;
            if (!widget->operatorMoving()) {
                // Not the operator's choice: the model's folder stays the current one.
                QTimer::singleShot(0, widget, show);
                return;
            }
            const std::string folder = ToStdString(files->filePath(current));
            // An empty path, or the folder already chosen, is not passed to choose, so one pick
            // calls choose at most once.
            if (!folder.empty() && folder != model.directory()) model.choose(folder);
        }));
}

void BindProgress(QProgressBar* widget, ProgressBar& model) {
    widget->setTextVisible(false);
    Follow(widget, model.changed, [widget, &model] {
        // The range is set before the value because QProgressBar ignores a value outside its
        // current range.
        widget->setRange(model.min(), model.max());
        widget->setValue(model.position());
    });
}

void BindMemo(QPlainTextEdit* widget, Memo& model) {
    widget->setReadOnly(true);
    widget->setLineWrapMode(QPlainTextEdit::NoWrap);
    widget->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Follow(widget, model.changed, [widget, &model] {
        QStringList lines;
        for (const std::string& line : model.lines())
            lines << ToQString(line);
        // The whole text is replaced on every change, one model line per text line.
        widget->setPlainText(lines.join(u'\n'));
        // Scrolling to the maximum keeps the newest line in view.
        widget->verticalScrollBar()->setValue(widget->verticalScrollBar()->maximum());
    });
}

void BindClose(QWidget* widget, WindowModel& model) {
    Observe(widget, model.closeRequested, [widget] { widget->close(); });
}

} // namespace pesavia
