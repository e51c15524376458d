#include "gui/qt_desktop.h"
#include "support/temp_dir.h"
#include "test_application.h"

#include <QMessageBox>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace pesavia::test {
namespace {

TEST(QtDesktopShortDatePattern, followsTheUsersRegionalSettingsWhenTheyHoldADatePattern) {
    TestApplication();
    TempDir tmp;
    setenv("XDG_CONFIG_HOME", (tmp.path() + "config").c_str(), 1);
    QtDesktop desktop;
    EXPECT_EQ(desktop.ShortDatePattern(), "dd/MM/yyyy");
    std::filesystem::create_directories(tmp.path() + "config/Pesavia");
    const std::string store = tmp.path() + "config/Pesavia/registre.ini";
    struct Case {
        const char* stored;
        const char* used;
    } cases[] = {{"dd.MM.yyyy", "dd.MM.yyyy"}, {"d/M/yy", "d/M/yy"}, {"", "dd/MM/yyyy"}, {"hh:mm", "dd/MM/yyyy"}};
    for (const Case& c : cases) {
        WriteAll(store, std::string("[CONTROL PANEL\\INTERNATIONAL]\r\nsShortDate=") + c.stored + "\r\n");
        EXPECT_EQ(desktop.ShortDatePattern(), c.used) << c.stored;
    }
    unsetenv("XDG_CONFIG_HOME");
}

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

} // namespace
} // namespace pesavia::test
