/*
 * Implements the Desktop services with Qt widgets. Every message box, file dialog and modal window
 * is owned by activeParent(), which picks the active modal widget, then the active window, then
 * the main window. Modal windows are built by factories kept per model type, and each runs in a
 * local event loop tied to the model's close and visibility signals. ShowWaiting sets the override
 * cursor once and may show a frameless label; EndWaiting, which the destructor also runs, undoes
 * both. Terminate only sets a flag and posts a quit for when the event loop runs.
 */
#include "gui/qt_desktop.h"

#include "base/error.h"
#include "gui/bindings.h"
#include "store/settings.h"
#include "store/waiting.h"

#include <QApplication>
#include <QDate>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cstdlib>

namespace pesavia {

QtDesktop::QtDesktop() = default;

QtDesktop::~QtDesktop() {
    EndWaiting();
}

QWidget* QtDesktop::activeParent() const {
    // A dialog open above the main window comes first, so a box opened from it is owned by that
    // dialog; before any window is active the main window is used, and that may still be null.
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    if (QWidget* active = QApplication::activeWindow()) return active;
    return mainWindow_;
}

void WidenForTitle(QMessageBox& box) {
    // A short message makes a box narrower than its title bar needs: the title and the frame's buttons get
    // room of their own.
    const QFontMetrics metrics(QApplication::font("QMdiSubWindowTitleBar"));
    // The title's advance in the title-bar font plus a margin, with a floor: a title 100 px wide
    // asks for 260 px, while a 50 px one gets the floor of 240.
    const int wanted = std::max(240, metrics.horizontalAdvance(box.windowTitle()) + 160);
    // QMessageBox lays itself out in a QGridLayout. The spacer fills a new bottom row across every
    // column, so it widens the box without moving its contents. Any other layout is left as it is.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(wanted, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(),
                      0, 1, grid->columnCount());
}

void QtDesktop::ShowMessage(const std::string& text, MessageKind kind) {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (kind) {
    case MessageKind::Plain:
        break;
    case MessageKind::Information:
        icon = QMessageBox::Information;
        break;
    case MessageKind::Warning:
        icon = QMessageBox::Warning;
        break;
    case MessageKind::Error:
        icon = QMessageBox::Critical;
        break;
    }
    // Lines of a message are separated by carriage returns.
    QString shown = ToQString(text);
    // "\r\n" is replaced first so that a pair gives one line break, not two; a lone "\r" then
    // becomes "\n". For example, "A\r\nB\rC" shows three lines.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    QMessageBox box(icon, messageTitle_, shown, QMessageBox::Ok, activeParent());
    WidenForTitle(box);
    box.exec();
}

bool QtDesktop::Confirm(const std::string& question) {
    QMessageBox box(QMessageBox::Question, messageTitle_, ToQString(question), QMessageBox::NoButton,
                    activeParent());
    // The buttons are added by hand with French captions. "Non" is the default button, so Return
    // on the box answers no.
    QPushButton* yes = box.addButton(QStringLiteral("Oui"), QMessageBox::YesRole);
    box.setDefaultButton(box.addButton(QStringLiteral("Non"), QMessageBox::NoRole));
    WidenForTitle(box);
    box.exec();
    // Any way of ending the box other than the "Oui" button, including its close box, answers
    // false.
    return box.clickedButton() == yes;
}

void QtDesktop::ShowModal(WindowModel& window) {
    // Keyed by typeid of the model, as registerWindow keyed it by Model. A model with no
    // registered factory throws an Error that names its type.
    const auto factory = factories_.find(std::type_index(typeid(window)));
    if (factory == factories_.end())
        throw Error(std::string("Aucune fenêtre n'est prévue pour ") + typeid(window).name());
    // The unique_ptr destroys the dialog when ShowModal returns, however the loop ended.
    const std::unique_ptr<QDialog> dialog = factory->second(window, activeParent());
    dialog->setWindowModality(Qt::ApplicationModal);

    // Our own loop rather than exec(): a QDialog hidden during exec() ends it.
    QEventLoop loop;
    bool closed = false;
    // finished fires when the dialog ends itself, for example through its close box.
    QObject::connect(dialog.get(), &QDialog::finished, &loop, [&] {
        closed = true;
        loop.quit();
    });
    // Close() on the model closes the dialog from code. The connection ids are kept so that both
    // lambdas, which capture locals of this frame, can be disconnected before it ends.
    const int closing = window.closeRequested.connect([&] {
        dialog->close();
        closed = true;
        loop.quit();
    });
    // The window follows its model: hidden while one of its own modal windows is shown.
    const int showing = window.visibilityChanged.connect([&] { dialog->setVisible(window.visible()); });
    // A model that starts hidden leaves its dialog unshown; the loop still runs, and a later
    // visibilityChanged shows the dialog.
    if (window.visible()) dialog->show();
    // Skipped when a close already came while the dialog was being shown, because quit() on a loop
    // that is not yet running has no effect.
    if (!closed) loop.exec(QEventLoop::DialogExec);
    // Both connections are removed before return, since the lambdas refer to the dialog, the loop
    // and the flag on this stack.
    window.closeRequested.disconnect(closing);
    window.visibilityChanged.disconnect(showing);
}

std::optional<std::string> QtDesktop::BrowseFolder(const std::string& title, const std::string& startFolder) {
    const QString folder = QFileDialog::getExistingDirectory(
        activeParent(), ToQString(title), ToQString(startFolder), QFileDialog::ShowDirsOnly);
    // Qt answers an empty string when the dialog is cancelled.
    if (folder.isEmpty()) return std::nullopt;
    return ToStdString(folder);
}

QString QtFileFilter(const std::string& filter) {
    const QStringList parts = ToQString(filter).split(u'|');
    QStringList filters;
    // The parts are read as description and pattern pairs, and a trailing description with no
    // patterns is dropped. For example, "Feuilles | *.xls;*.xlsx" gives "Feuilles (*.xls *.xlsx)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        const QString patterns = parts[i + 1].trimmed().replace(u';', u' ');
        // A description that already holds its patterns in parentheses is kept as it is, so they
        // are not listed twice.
        filters << (description.contains(u'(') ? description
                                               : description + QStringLiteral(" (") + patterns + u')');
    }
    return filters.join(QStringLiteral(";;"));
}

std::optional<std::string> QtDesktop::OpenFileName(const std::string& filter, const std::string& folder,
                                                   const std::string& fileName) {
    const QString start = QDir(ToQString(folder)).filePath(ToQString(fileName));
    const QString file =
        QFileDialog::getOpenFileName(activeParent(), QStringLiteral("Ouvrir"), start, QtFileFilter(filter));
    if (file.isEmpty()) return std::nullopt;
    return ToStdString(file);
}

std::optional<std::string> QtDesktop::SaveFileName(const std::string& filter, const std::string& folder,
                                                   const std::string& fileName) {
    QString dir = ToQString(folder);
    // With no folder given, saving starts in the user's Documents folder, or in the home folder
    // when that does not exist.
    if (folder.empty()) {
        dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (!QDir(dir).exists()) dir = QDir::homePath();
    }
    const QString file =
        QFileDialog::getSaveFileName(activeParent(), QStringLiteral("Enregistrer sous"),
                                     QDir(dir).filePath(ToQString(fileName)), QtFileFilter(filter));
    if (file.isEmpty()) return std::nullopt;
    return ToStdString(file);
}

namespace {

// Whether the desktop names a program for this kind of document; when that cannot be asked, the opening
// itself is left to tell.
bool HasDefaultApplication(const QString& mimeType) {
    const QString query = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    // Without xdg-mime the answer is yes, which leaves openUrl to report any failure.
    if (query.isEmpty()) return true;
    QProcess process;
    process.start(query, {QStringLiteral("query"), QStringLiteral("default"), mimeType});
    // A query that runs past three seconds or crashes also counts as yes. Otherwise, an empty
    // answer means no program is set for the type.
    if (!process.waitForFinished(3000) || process.exitStatus() != QProcess::NormalExit) return true;
    return !process.readAllStandardOutput().trimmed().isEmpty();
}

} // namespace

OpenResult QtDesktop::OpenDocument(const std::string& path) {
    const QFileInfo file(ToQString(path));
    // The checks run from the folder down, so the result names the first missing part: a missing
    // folder gives PathNotFound even though the file is missing too.
    if (!file.dir().exists()) return OpenResult::PathNotFound;
    if (!file.exists()) return OpenResult::FileNotFound;
    if (!file.isReadable()) return OpenResult::AccessDenied;
    // xdg-open fails the same way whether no program handles the kind of document or the program did not
    // start; the MIME database tells the first case apart.
    if (!HasDefaultApplication(QMimeDatabase().mimeTypeForFile(file).name()))
        return OpenResult::NoAssociation;
    // The absolute path keeps the file URL independent of the current folder.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file.absoluteFilePath())) ? OpenResult::Opened
                                                                                   : OpenResult::Failed;
}

Date QtDesktop::Today() {
    const QDate today = QDate::currentDate();
    return {today.year(), today.month(), today.day()};
}

std::string QtDesktop::ShortDatePattern() {
    return FormatDateRegional();
}

std::string QtDesktop::ExecutableDir() {
    // The trailing slash lets callers append a file name directly.
    return ToStdString(QCoreApplication::applicationDirPath()) + "/";
}

void QtDesktop::Terminate() {
    // quit() before the event loop runs does nothing: end the loop once it starts, and let main() check the
    // flag.
    terminateRequested_ = true;
    // A zero-delay timer fires on the event loop's first pass, so the quit takes effect once
    // exec() runs; a loop that is already running ends at its next pass.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}

void QtDesktop::ShowWaiting(const std::string& what, std::chrono::milliseconds elapsed) {
    // busy_ keeps the override cursor to one push however often the store reports, so the single
    // restore in EndWaiting balances it.
    if (!busy_) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        busy_ = true;
    }
    // While LigneDAttente answers nothing, only the cursor shows.
    if (const auto line = LigneDAttente(what, elapsed)) {
        // The label is made once and kept between waits; only its text and position change.
        if (!waitingLine_) {
            // A tool tip's window: above the others, without a frame, and never takes the focus.
            waitingLine_ = std::make_unique<QLabel>(nullptr, Qt::ToolTip);
            waitingLine_->setObjectName(QStringLiteral("attente"));
            waitingLine_->setMargin(10);
            waitingLine_->setStyleSheet(
                QStringLiteral("QLabel#attente { background: #fff8d0; border: 1px solid #a08000; }"));
        }
        waitingLine_->setText(ToQString(*line));
        waitingLine_->adjustSize();
        // The label is centred horizontally on the owning window, a third of the way down. With no
        // such window, it stays where it was last placed.
        const QWidget* over = activeParent();
        const QRect area = over ? over->frameGeometry() : QRect();
        if (area.isValid())
            waitingLine_->move(area.center().x() - waitingLine_->width() / 2, area.top() + area.height() / 3);
        waitingLine_->show();
    }
    // Repaints and timers are handled here, but key and mouse events stay queued until the loop
    // next runs normally.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void QtDesktop::EndWaiting() {
    // The label is hidden, not destroyed, so the next wait can reuse it. The cursor is restored
    // only if ShowWaiting set it, so EndWaiting can be called any number of times.
    if (waitingLine_) waitingLine_->hide();
    if (busy_) QApplication::restoreOverrideCursor();
    busy_ = false;
}

QLabel* QtDesktop::waitingLine() const {
    // Null when the label was never made or is hidden, so a caller can tell whether a line is on
    // screen.
    return waitingLine_ && waitingLine_->isVisible() ? waitingLine_.get() : nullptr;
}

} // namespace pesavia
