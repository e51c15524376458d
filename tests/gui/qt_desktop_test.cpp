#include "gui/qt_desktop.h"
#include "store/register.h"
#include "support/other_copy.h"
#include "support/temp_dir.h"
#include "test_application.h"

#include <QLabel>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace pesavia::test {
namespace {

TEST(QtDesktopShowMessage, showsCarriageReturnsAsLineBreaksUnderItsTitle) {
    TestApplication();
    QtDesktop desktop;
    QString title, text;
    const ModalCloser closer([&](QWidget& modal) {
        title = modal.windowTitle();
        if (auto* box = qobject_cast<QMessageBox*>(&modal)) text = box->text();
    });
    desktop.ShowMessage("Impossible de lancer x.pdf\rAucun programme", MessageKind::Error);
    EXPECT_EQ(title, QStringLiteral("Pesavia"));
    EXPECT_EQ(text, QStringLiteral("Impossible de lancer x.pdf\nAucun programme"));
    desktop.setMessageTitle(QStringLiteral("Installation de Pesavia"));
    desktop.ShowMessage("a\r\nb\rc", MessageKind::Plain);
    EXPECT_EQ(title, QStringLiteral("Installation de Pesavia"));
    EXPECT_EQ(text, QStringLiteral("a\nb\nc"));
}

// Another copy holds the data folder's lock for a second and a half while this one saves: the busy cursor
// shows at once, then a line saying on what the program waits; the window is repainted meanwhile, and
// both go once the save is done.
TEST(QtDesktopWaiting, aSaveThatWaitsOnTheFolderShowsTheBusyCursorThenWhatItAwaits) {
    TestApplication();
    TempDir tmp;
    const std::string path = tmp.file("pesavia.ini");
    EnregistreIdentite(path, {"F-JAAA", "Savannah", "Muret", "450", "0"});
    OtherCopySaving other(path, std::chrono::milliseconds(1500));
    ASSERT_TRUE(other.held());

    QtDesktop desktop;
    bool busyAtFirst = false, lineAtFirst = true;
    QString line;
    QTimer::singleShot(300, [&] {
        busyAtFirst =
            QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        lineAtFirst = desktop.waitingLine() != nullptr;
    });
    QTimer::singleShot(1300, [&] {
        if (QLabel* shown = desktop.waitingLine()) line = shown->text();
    });
    EnregistreIdentite(path, {"F-JBBB", "Savannah", "Muret", "450", "0"});
    other.join();
    EXPECT_TRUE(busyAtFirst);
    EXPECT_FALSE(lineAtFirst);
    EXPECT_EQ(line, QStringLiteral("Pesavia attend le verrou du dossier « %1 »… (1 s)")
                        .arg(QString::fromStdString(tmp.path().substr(0, tmp.path().size() - 1))));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(desktop.waitingLine(), nullptr);
    EXPECT_EQ(ChargeAvions(path).size(), 2u);
}

} // namespace
} // namespace pesavia::test
