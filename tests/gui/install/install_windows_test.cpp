/*
 * Tests the installer's Qt windows driven by a TForm1 on a real QtDesktop whose messages are
 * recorded instead of shown. Clicking "Installer" opens the folder window as a modal, so the click
 * only returns once that window closes. Each folder-window test therefore schedules a zero-delay
 * single-shot timer before the click. The callback runs inside the modal loop, inspects and drives
 * the dialog, and lets the click return. A last test checks the uninstaller's yes/no question on a
 * plain QtDesktop.
 */
#include "gui/install/install_windows.h"
#include "gui/install/setup_install_window.h"
#include "gui/install/setup_main_window.h"
#include "gui/qt_application.h"
#include "gui/qt_desktop.h"
#include "install/install_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QFileSystemModel>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <cstdlib>

namespace pesavia::test {
namespace {

// The Qt Desktop with its messages recorded instead of shown; windows are the real ones.
class RecordingDesktop : public QtDesktop {
  public:
    // Makes sure a test application exists before any window is made.
    RecordingDesktop() { TestApplication(); }
    std::vector<std::pair<std::string, MessageKind>> messages;
    std::string executableDir;
    // The installer finds its files in the fixture's disk folder, as if it ran from there.
    std::string ExecutableDir() override { return executableDir; }
    // Messages are kept in order with their kind, and no box is shown, so nothing blocks.
    void ShowMessage(const std::string& text, MessageKind kind) override {
        messages.emplace_back(text, kind);
    }
};

// Saves a picture of a window for a look when PESAVIA_SCREENSHOTS names a folder.
void Screenshot(QWidget& window, const char* name) {
    // Nothing is saved unless the variable is set; the picture goes to "<name>.png" in that
    // folder.
    if (const char* folder = std::getenv("PESAVIA_SCREENSHOTS"))
        window.grab().save(QString::fromUtf8(folder) + u'/' + QString::fromUtf8(name) +
                           QStringLiteral(".png"));
}

class InstallWindowsTest : public InstallTest {
  protected:
    RecordingDesktop qt;
    InstallWindowsTest() {
        // The install windows are registered before any form can open one.
        RegisterInstallWindows(qt);
        qt.executableDir = disk;
    }
};

TEST_F(InstallWindowsTest, theMainWindowHasItsSizeCaptionIconAndButtons) {
    TForm1 form(machine, qt);
    SetupMainWindow window(form, qt);
    window.show();
    // Sizes and positions are checked to the pixel.
    EXPECT_EQ(window.size(), QSize(454, 51));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Installation de Pesavia"));
    auto* quit = window.findChild<QPushButton*>(QStringLiteral("Closebutton"));
    auto* next = window.findChild<QPushButton*>(QStringLiteral("NextButton"));
    ASSERT_TRUE(quit && next);
    EXPECT_EQ(quit->text(), QStringLiteral("&Quitter"));
    EXPECT_EQ(quit->geometry(), QRect(79, 13, 75, 25));
    EXPECT_EQ(next->text(), QStringLiteral("Installer"));
    EXPECT_EQ(next->geometry(), QRect(170, 13, 75, 25));
    // The disk's icon file is a text here: the picture stays empty rather than failing.
    EXPECT_NE(window.findChild<QLabel*>(QStringLiteral("Image2")), nullptr);
    Screenshot(window, "installer-main");
}

TEST_F(InstallWindowsTest, installerRunsAWholeInstallationThroughItsWindows) {
    TForm1 form(machine, qt);
    SetupMainWindow window(form, qt);
    window.show();
    bool looked = false;
    // The callback runs once the folder window's modal loop has started, because the click below
    // does not return before then.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<SetupInstallWindow*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        looked = true;
        // The main window is hidden while the folder window is up.
        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(dialog->size(), QSize(563, 438));
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Informations"));
        auto* path = dialog->findChild<QLabel*>(QStringLiteral("LabelChemin"));
        auto* drives = dialog->findChild<QComboBox*>(QStringLiteral("DriveComboBox1"));
        auto* tree = dialog->findChild<QTreeView*>(QStringLiteral("DirectoryListBox1"));
        auto* memo = dialog->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
        auto* progress = dialog->findChild<QProgressBar*>(QStringLiteral("ProgressBar1"));
        auto* next = dialog->findChild<QPushButton*>(QStringLiteral("NextButton"));
        ASSERT_TRUE(path && drives && tree && memo && progress && next);
        // The proposal is root plus "/opt/Pesavia/", with a trailing slash.
        EXPECT_EQ(path->text(), QString::fromStdString(root + "/opt/Pesavia/"));
        EXPECT_EQ(drives->currentText(), QStringLiteral("/"));
        EXPECT_EQ(next->geometry(), QRect(463, 25, 75, 25));
        EXPECT_EQ(memo->geometry(), QRect(0, 274, 563, 164));

        // Clicking a folder in the tree proposes its sub-folder.
        std::filesystem::create_directories(root + "/srv/Logiciels");
        auto* files = static_cast<QFileSystemModel*>(tree->model());
        const QModelIndex folder = files->index(QString::fromStdString(root + "/srv/Logiciels"));
        // Folders are read in the background: the one wanted shows once its parents are read.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                tree->scrollTo(folder);
                return tree->visualRect(folder).isValid();
            },
            2000));
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(folder).center());
        // The proposal becomes the clicked folder plus "/Pesavia/".
        EXPECT_EQ(path->text(), QString::fromStdString(root + "/srv/Logiciels/Pesavia/"));
        Screenshot(*dialog, "installer-folder");

        // The log and the bar follow the installation; the window closes when the installer ends.
        std::vector<int> positions;
        // Both recorders are connected before the click: the bar must end at 15 and the log at six
        // lines, starting with "Copie des fichiers".
        QObject::connect(progress, &QProgressBar::valueChanged, [&](int v) { positions.push_back(v); });
        QStringList lastLog;
        QObject::connect(memo, &QPlainTextEdit::textChanged,
                         [&] { lastLog = memo->toPlainText().split(u'\n'); });
        // The installation runs within this click and closes the window, which ends the modal
        // loop.
        QTest::mouseClick(next, Qt::LeftButton);
        EXPECT_EQ(positions.empty() ? -1 : positions.back(), 15);
        EXPECT_EQ(lastLog.size(), 6);
        EXPECT_EQ(lastLog.value(0), QStringLiteral("Copie des fichiers"));
    });
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("NextButton")), Qt::LeftButton);
    EXPECT_TRUE(looked);
    // After the modal returns, the form has ended and asked to terminate, one information message
    // was given, the program was copied, and the log was written to Documents.
    EXPECT_TRUE(form.Ended());
    EXPECT_TRUE(qt.terminateRequested());
    ASSERT_EQ(qt.messages.size(), 1u);
    EXPECT_EQ(qt.messages[0].second, MessageKind::Information);
    EXPECT_TRUE(Exists(root + "/srv/Logiciels/Pesavia/pesavia.exe"));
    EXPECT_TRUE(Exists(home + "/Documents/log_Pesavia_install.txt"));
    EXPECT_FALSE(window.isVisible());
}

TEST_F(InstallWindowsTest, theProposalChangesOnlyWhenTheOperatorChooses) {
    TForm1 form(machine, qt);
    SetupMainWindow window(form, qt);
    window.show();
    // Away from the screen's centre: the folder window does not follow it.
    window.move(0, 0);
    bool looked = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<SetupInstallWindow*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        looked = true;
        const QRect screen = dialog->screen()->availableGeometry();
        // The folder window is centred on the screen within 4 pixels, not on the moved main
        // window.
        EXPECT_LE((dialog->geometry().center() - screen.center()).manhattanLength(), 4);
        auto* path = dialog->findChild<QLabel*>(QStringLiteral("LabelChemin"));
        auto* drives = dialog->findChild<QComboBox*>(QStringLiteral("DriveComboBox1"));
        auto* tree = dialog->findChild<QTreeView*>(QStringLiteral("DirectoryListBox1"));
        const QString proposed = QString::fromStdString(root + "/opt/Pesavia/");
        ASSERT_EQ(path->text(), proposed);

        // The proposed folder does not exist yet, so the tree has no current folder: tabbing into it makes
        // its first folder current, which is not a choice.
        auto* files = static_cast<QFileSystemModel*>(tree->model());
        // A focus-in with the tab reason, as tabbing would send, followed by processing of what it
        // posts.
        QFocusEvent tabbedIn(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(tree, &tabbedIn);
        QApplication::processEvents();
        EXPECT_EQ(path->text(), proposed);
        EXPECT_FALSE(tree->currentIndex().isValid()) << files->filePath(tree->currentIndex()).toStdString();
        // Picking the drive already chosen changes nothing.
        emit drives->activated(drives->currentIndex());
        EXPECT_EQ(path->text(), proposed);
        // A key that moves the selection is a choice.
        QTest::keyClick(tree, Qt::Key_Down);
        ASSERT_TRUE(tree->currentIndex().isValid());
        EXPECT_EQ(path->text(), files->filePath(tree->currentIndex()) + QStringLiteral("/Pesavia/"));
        // Closing the dialog ends the modal loop, so the click below returns.
        dialog->close();
    });
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("NextButton")), Qt::LeftButton);
    EXPECT_TRUE(looked);
}

// The uninstaller's question: its title shown whole, "Non" unless "Oui" is clicked.
TEST(UninstallQuestionTest, aQuestionShowsItsWholeTitleAndAnswersOuiOnlyWhenClicked) {
    TestApplication();
    QtDesktop desktop;
    desktop.setMessageTitle(QStringLiteral("Désinstallation de Pesavia"));
    // One pass answers "Oui" and the other "Non"; each pass's timer answers the box that Confirm
    // shows.
    for (const bool clickYes : {true, false}) {
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            // The box must be at least its title's advance plus 100 pixels wide.
            EXPECT_GE(box->width(), box->fontMetrics().horizontalAdvance(box->windowTitle()) + 100);
            if (clickYes) Screenshot(*box, "uninstaller-question");
            for (QAbstractButton* b : box->buttons())
                if (b->text() == (clickYes ? QStringLiteral("Oui") : QStringLiteral("Non"))) b->click();
        });
        EXPECT_EQ(desktop.Confirm("Voulez-vous désinstaller Pesavia ?"), clickYes);
    }
}

TEST_F(InstallWindowsTest, closingTheFolderWindowBringsTheMainWindowBack) {
    TForm1 form(machine, qt);
    SetupMainWindow window(form, qt);
    window.show();
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        // The folder window's close button cancels the installation.
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Closebutton")), Qt::LeftButton);
    });
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("NextButton")), Qt::LeftButton);
    // The main window comes back, the form has not ended, and neither a message nor a log was
    // produced.
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(form.Ended());
    EXPECT_TRUE(qt.messages.empty());
    EXPECT_FALSE(Exists(home + "/Documents/log_Pesavia_install.txt"));
}

} // namespace
} // namespace pesavia::test
