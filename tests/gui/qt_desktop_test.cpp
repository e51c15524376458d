#include "gui/qt_desktop.h"
#include "support/temp_dir.h"
#include "test_application.h"

#include <QMessageBox>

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

} // namespace
} // namespace pesavia::test
