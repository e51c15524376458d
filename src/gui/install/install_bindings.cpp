#include "gui/install/install_bindings.h"

#include "gui/bindings.h"
#include "gui/guard.h"

#include <QComboBox>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTreeView>

namespace pesavia {

namespace {

// One observer of a model's signal, disconnected when the widget that owns it goes.
class Link : public QObject {
  public:
    Link(QObject* owner, Signal<>& signal, Signal<>::Slot slot)
        : QObject(owner), signal_(signal), id_(signal.connect(std::move(slot))) {}
    ~Link() override { signal_.disconnect(id_); }

  private:
    Signal<>& signal_;
    int id_;
};

void follow(QObject* owner, Signal<>& changed, const std::function<void()>& sync) {
    sync();
    new Link(owner, changed, sync);
}

} // namespace

void BindDrives(QComboBox* widget, DriveList& model, Desktop& desktop) {
    follow(widget, model.changed, [widget, &model] {
        const QSignalBlocker quiet(widget);
        QStringList items;
        for (const std::string& drive : model.items()) items << ToQString(drive);
        QStringList shown;
        for (int i = 0; i < widget->count(); ++i) shown << widget->itemText(i);
        if (shown != items) {
            widget->clear();
            widget->addItems(items);
        }
        const QString drive = ToQString(model.drive());
        if (widget->findText(drive) < 0 && !drive.isEmpty()) widget->addItem(drive);
        widget->setCurrentIndex(widget->findText(drive));
    });
    QObject::connect(widget, &QComboBox::activated, widget, Guarded(desktop, [widget, &model] {
        model.choose(ToStdString(widget->currentText()));
    }));
}

void BindFolders(QTreeView* widget, FolderList& model, DriveList& drives, Desktop& desktop) {
    auto* files = new QFileSystemModel(widget);
    files->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    files->setReadOnly(true);
    widget->setModel(files);
    widget->setHeaderHidden(true);
    for (int column = 1; column < files->columnCount(); ++column) widget->hideColumn(column);

    const auto show = [widget, files, &model, &drives] {
        const QString drive = ToQString(drives.drive().empty() ? std::string("/") : drives.drive());
        const QString folder = ToQString(model.directory());
        files->setRootPath(drive);
        const QSignalBlocker quiet(widget->selectionModel());
        widget->setRootIndex(files->index(drive));
        const QModelIndex current = files->index(folder);
        if (current.isValid()) {
            for (QModelIndex parent = current.parent(); parent.isValid(); parent = parent.parent())
                widget->expand(parent);
            widget->setCurrentIndex(current);
            widget->scrollTo(current);
        }
    };
    follow(widget, model.changed, show);
    new Link(widget, drives.changed, show);
    // Folders are read in the background: the chosen one is brought into view again once its parents are.
    QObject::connect(files, &QFileSystemModel::directoryLoaded, widget, [widget, files, &model] {
        const QModelIndex current = files->index(ToQString(model.directory()));
        if (current.isValid()) widget->scrollTo(current);
    });
    QObject::connect(widget->selectionModel(), &QItemSelectionModel::currentChanged, widget,
                     Guarded(desktop, [files, &model](const QModelIndex& current, const QModelIndex&) {
                         const std::string folder = ToStdString(files->filePath(current));
                         if (!folder.empty() && folder != model.directory()) model.choose(folder);
                     }));
}

void BindProgress(QProgressBar* widget, ProgressBar& model) {
    widget->setTextVisible(false);
    follow(widget, model.changed, [widget, &model] {
        widget->setRange(model.min(), model.max());
        widget->setValue(model.position());
    });
}

void BindMemo(QPlainTextEdit* widget, Memo& model) {
    widget->setReadOnly(true);
    widget->setLineWrapMode(QPlainTextEdit::NoWrap);
    widget->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    follow(widget, model.changed, [widget, &model] {
        QStringList lines;
        for (const std::string& line : model.lines()) lines << ToQString(line);
        widget->setPlainText(lines.join(u'\n'));
        widget->verticalScrollBar()->setValue(widget->verticalScrollBar()->maximum());
    });
}

void BindClose(QWidget* widget, WindowModel& model) {
    new Link(widget, model.closeRequested, [widget] { widget->close(); });
}

} // namespace pesavia
