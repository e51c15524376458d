/*
 * Builds the fixed-size install folder dialog at absolute positions. At the top is a bold group
 * with the path label, drive combo and folder tree. Below it is a raised band with close, progress
 * and next, and the log fills the rest. Each widget is then bound to its TFormInstall control. The
 * drive model also feeds the folder tree, which roots itself on the chosen drive.
 */
#include "gui/install/setup_install_window.h"

#include "gui/bindings.h"
#include "gui/install/install_bindings.h"
#include "gui/layout.h"
#include "install/setup_install.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

namespace pesavia {

SetupInstallWindow::SetupInstallWindow(TFormInstall& form, Desktop& desktop, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("FormInstall"));
    setWindowTitle(QString::fromUtf8(TFormInstall::Caption));
    setFixedSize(ClientWidth, ClientHeight);
    const Binder bind(desktop);

    // The centre band and button band take 217 + 57 = 274 pixels, which leaves 438 - 274 = 164 for
    // the log.
    constexpr int centreHeight = 217, buttonHeight = 57;
    auto* centre = Place(new QFrame(this), "PanelCentre", {0, 0, ClientWidth, centreHeight});
    auto* group =
        Place(new QGroupBox(QStringLiteral("Chemin d'installation"), centre), "GroupBox2", centre->rect());
    QFont bold = group->font();
    bold.setBold(true);
    group->setFont(bold);
    // The group's children keep the ordinary weight.
    QFont plain = group->font();
    plain.setBold(false);
    auto* path = Place(new QLabel(group), "LabelChemin", {16, 24, 522, 17});
    auto* drives = Place(new QComboBox(group), "DriveComboBox1", {17, 48, 521, 21});
    auto* folders = Place(new FolderTree(group), "DirectoryListBox1", {16, 73, 522, 130});
    // Each child gets the plain font explicitly, since otherwise it would inherit the group's bold
    // one.
    for (QWidget* w : std::initializer_list<QWidget*>{path, drives, folders})
        w->setFont(plain);

    auto* buttons = Place(new QFrame(this), "PanelButton", {0, centreHeight, ClientWidth, buttonHeight});
    buttons->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto* close = Place(new QPushButton(buttons), "Closebutton", {8, 25, 75, 25});
    auto* progress = Place(new QProgressBar(buttons), "ProgressBar1", {88, 30, 360, 17});
    auto* next = Place(new QPushButton(buttons), "NextButton", {463, 25, 75, 25});
    // Neither button is auto-default, so Enter in the combo or the tree presses no button.
    close->setAutoDefault(false);
    next->setAutoDefault(false);

    auto* memo =
        Place(new QPlainTextEdit(this), "Memo1",
              {0, centreHeight + buttonHeight, ClientWidth, ClientHeight - centreHeight - buttonHeight});

    bind.label(path, form.LabelChemin);
    BindDrives(drives, form.DriveComboBox1, desktop);
    // The folder tree gets the drive model too, so a new drive changes the tree's root.
    BindFolders(folders, form.DirectoryListBox1, form.DriveComboBox1, desktop);
    bind.button(close, form.Closebutton);
    BindProgress(progress, form.ProgressBar1);
    bind.button(next, form.NextButton);
    BindMemo(memo, form.Memo1);
    bind.window(this, form);

    SetTabOrder({drives, folders, close, next, memo});
}

void SetupInstallWindow::showEvent(QShowEvent* event) {
    // Centred on the screen, not on the main window hidden behind it.
    if (const QScreen* screen = this->screen()) move(screen->availableGeometry().center() - rect().center());
    QDialog::showEvent(event);
}

} // namespace pesavia
