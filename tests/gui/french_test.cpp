/*
 * Checks two French-facing behaviours of the GUI. The first test loads the French translations and
 * expects Qt's standard box buttons and the Qt-drawn file dialog to lose their English default
 * texts. The second expects WidenForTitle to make a short message box wider, with room for its
 * title.
 */
#include "gui/french.h"
#include "gui/qt_desktop.h"
#include "test_application.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace pesavia {
namespace {

// The standard dialogs of a French program speak French: Qt's own texts come from its translations.
TEST(FrenchTest, standardButtonsAndFileDialogsSpeakFrench) {
    // The application must exist before translations are loaded or any widget is built.
    test::TestApplication();
    ASSERT_TRUE(LoadFrenchTranslations()) << "Qt's French translations are not installed";
    QMessageBox box(QMessageBox::Question, QStringLiteral("Pesavia"), QStringLiteral("?"),
                    QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), QStringLiteral("Annuler"));

    QFileDialog dialog(nullptr, QStringLiteral("Ouvrir"));
    // The Qt-drawn dialog is forced so that its labels and buttons exist as child widgets to
    // inspect.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    QStringList texts;
    for (QLabel* l : dialog.findChildren<QLabel*>())
        texts << l->text();
    for (QPushButton* b : dialog.findChildren<QPushButton*>())
        texts << b->text();
    // Only the absence of the English defaults is checked; on failure every text found is printed,
    // joined by '|'.
    EXPECT_FALSE(texts.contains(QStringLiteral("Look in:"))) << texts.join(u'|').toStdString();
    EXPECT_FALSE(texts.contains(QStringLiteral("&Open"))) << texts.join(u'|').toStdString();
    EXPECT_FALSE(texts.contains(QStringLiteral("Cancel"))) << texts.join(u'|').toStdString();
}

TEST(FrenchTest, aShortMessageLeavesItsTitleRoom) {
    test::TestApplication();
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Pesavia"), QStringLiteral("Masse incorrecte"),
                    QMessageBox::Ok);
    const int before = box.sizeHint().width();
    WidenForTitle(box);
    const QFontMetrics title(QApplication::font("QMdiSubWindowTitleBar"));
    EXPECT_GT(box.sizeHint().width(), before);
    // The box must be at least the title's advance plus 160 pixels, so a title 50 pixels wide
    // needs a box of 210.
    EXPECT_GE(box.sizeHint().width(), title.horizontalAdvance(QStringLiteral("Pesavia")) + 160);
}

} // namespace
} // namespace pesavia
