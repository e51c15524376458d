/*
 * Drives the parameters dialog both directly and from the main window, checking what it shows,
 * what it stores in the program's parameters and when it closes. SetUp registers the dialog with
 * the observed desktop, then prepares a data folder, a 200 by 150 JPEG logo and starting
 * parameters. Tests that open the dialog with qt.ShowModal, or through the main window, first
 * queue a zero-delay timer. That timer runs inside the dialog's modal loop, finds the dialog as
 * the active modal widget named FormParam, and acts on it before the call returns.
 */
#include "gui/main_window.h"
#include "gui/param_window.h"
#include "gui/picture_view.h"
#include "observed_desktop.h"
#include "shell/main_form.h"
#include "shell/param_form.h"
#include "shell/shell_fixture.h"

#include <QComboBox>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <filesystem>

namespace pesavia::test {
namespace {

class ParamWindowTest : public ShellTest {
  protected:
    ObservedDesktop qt;
    std::string donnees, logo;

    void SetUp() override {
        RegisterParamWindow(qt);
        std::filesystem::create_directories(dossierProgramme());
        donnees = makeFolder("donnees");
        logo = tmp.file("logo.jpg");
        // A solid picture larger than the 115 by 100 preview, so the preview must crop it.
        QImage picture(200, 150, QImage::Format_RGB32);
        picture.fill(Qt::darkBlue);
        ASSERT_TRUE(picture.save(QString::fromStdString(logo), "JPEG"));
        programme.FichierParam = dossierProgramme() + "param.ini";
        // The date is the mask's blank text, which the dialog shows as underscores.
        programme.Param = {donnees, "Kern", "7", "  /  /    ", logo};
    }

    // The parameters dialog now shown modally.
    static QWidget* shownDialog() {
        QWidget* modal = QApplication::activeModalWidget();
        // Only a modal widget named FormParam counts, so a message box open at that moment gives
        // null.
        return modal && modal->objectName() == QStringLiteral("FormParam") ? modal : nullptr;
    }
    template <class W> static W* in(QWidget* dialog, const char* name) {
        auto* w = dialog->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
};

TEST_F(ParamWindowTest, showsTheSettingsAndTheLogoAtItsOwnSizeCentredAndCut) {
    TFormParam form(programme, qt);
    ParamWindow dialog(form, qt);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Paramètres"));
    EXPECT_EQ(dialog.size(), QSize(561, 307));
    EXPECT_EQ(in<QLabel>(&dialog, "Labeldatadir")->text().toStdString(), donnees);
    EXPECT_EQ(in<QLabel>(&dialog, "Labellogofile")->text().toStdString(), logo);
    EXPECT_EQ(in<QLineEdit>(&dialog, "EditTypeBal")->text(), QStringLiteral("Kern"));
    EXPECT_EQ(in<QLineEdit>(&dialog, "EditNumBal")->text(), QStringLiteral("7"));
    EXPECT_EQ(in<QLineEdit>(&dialog, "MaskEditDateEtalone")->displayText(), QStringLiteral("__/__/____"));

    auto* preview = in<PictureView>(&dialog, "Image1");
    EXPECT_EQ(preview->size(), QSize(115, 100));
    // The logo's box has a frame line of its own, seen also without a logo.
    bool framed = false;
    // Looks among the preview's sibling frames for a box-shaped frame that holds the preview, is
    // not the same rectangle, and is at most 4 pixels wider.
    for (QFrame* f : preview->parentWidget()->findChildren<QFrame*>(Qt::FindDirectChildrenOnly))
        framed |= f->frameShape() == QFrame::Box && f->geometry().contains(preview->geometry()) &&
                  f->geometry() != preview->geometry() && f->width() <= preview->width() + 4;
    EXPECT_TRUE(framed);
    EXPECT_EQ(preview->image().size(), QSize(200, 150));
    // The 200×150 logo is centred in the 115×100 box: (115 − 200) / 2 = −42.5 gives −42, and (100
    // − 150) / 2 = −25. The parts outside the box are cut.
    EXPECT_EQ(preview->pictureRect(), QRect(-42, -25, 200, 150));
}

TEST_F(ParamWindowTest, okFromTheMainWindowStoresTheTypedValuesAndListsTheNewFoldersRegister) {
    const std::string autre = makeFolder("autre");
    TAvion avion;
    avion.Immat = "F-JNEW";
    WriteRegister(autre + "pesavia.ini", {avion});
    TFormMain main(programme, qt);
    MainWindow window(main, qt);
    window.show();
    // Queued answer for the folder chooser, so clicking Buttonchangedatadir picks the other folder
    // without a dialog.
    qt.folderAnswers.push_back(autre);

    bool seen = false, mainHidden = false;
    QTimer::singleShot(0, [&] {
        QWidget* dialog = shownDialog();
        ASSERT_NE(dialog, nullptr);
        seen = true;
        mainHidden = !window.isVisible();
        auto* type = in<QLineEdit>(dialog, "EditTypeBal");
        type->setFocus();
        type->selectAll();
        // selectAll makes the typing replace "Kern". The spaces around Sauter are trimmed when
        // stored.
        QTest::keyClicks(type, " Sauter ");
        QTest::mouseClick(in<QPushButton>(dialog, "Buttonchangedatadir"), Qt::LeftButton);
        EXPECT_EQ(in<QLabel>(dialog, "Labeldatadir")->text().toStdString(), autre);
        QTest::mouseClick(in<QPushButton>(dialog, "Button1"), Qt::LeftButton);
    });
    // Opens the dialog modally. The click returns only after the timer above has pressed OK in the
    // dialog.
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("Button1")), Qt::LeftButton);

    EXPECT_TRUE(seen);
    EXPECT_TRUE(mainHidden);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(shownDialog(), nullptr);
    EXPECT_EQ(programme.Param.TypeBalance, "Sauter");
    EXPECT_EQ(programme.Param.DataDir, autre);
    auto* list = window.findChild<QComboBox*>(QStringLiteral("ComboBoxListeAvion"));
    // After OK, the list is read again from the new folder's register, which holds only F-JNEW.
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->itemText(0), QStringLiteral("F-JNEW"));
    EXPECT_TRUE(qt.messages.empty());
}

TEST_F(ParamWindowTest, closeBoxClosesWithoutStoringAndDestroysTheDialog) {
    TFormParam form(programme, qt);
    const tparam before = programme.Param;
    QTimer::singleShot(0, [&] {
        QWidget* dialog = shownDialog();
        ASSERT_NE(dialog, nullptr);
        // Typing after "7" reaches the model as "799".
        QTest::keyClicks(in<QLineEdit>(dialog, "EditNumBal"), "99");
        dialog->close();
    });
    qt.ShowModal(form);

    EXPECT_EQ(form.EditNumBal.text(), "799");
    // Closing through the close box stores nothing and writes no parameter file. No top-level
    // FormParam is left afterwards, so the dialog was destroyed.
    EXPECT_EQ(programme.Param, before);
    EXPECT_FALSE(std::filesystem::exists(programme.FichierParam));
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_NE(w->objectName(), QStringLiteral("FormParam"));
}

TEST_F(ParamWindowTest, escapeOrReturnInAFieldNeitherClosesTheDialogNorPressesAButton) {
    TFormParam form(programme, qt);
    int pressed = 0;
    // Counts any press of either button, so a key that fired one would show.
    form.Button1.OnClick = form.Button2.OnClick = [&pressed] { ++pressed; };
    ParamWindow dialog(form, qt);
    QSignalSpy finished(&dialog, &QDialog::finished);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    dialog.activateWindow();
    auto* field = in<QLineEdit>(&dialog, "EditTypeBal");
    field->setFocus();
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        QTest::keyClick(field, key);
        EXPECT_TRUE(dialog.isVisible()) << key;
    }
    EXPECT_EQ(finished.count(), 0);
    EXPECT_EQ(pressed, 0);
}

TEST_F(ParamWindowTest, aDialogHiddenByItsModelStaysOpenUntilClosed) {
    TFormParam form(programme, qt);
    bool hidden = false, reopened = false, returned = false;
    QTimer::singleShot(0, [&] {
        // Hiding through the model hides the dialog but must not end ShowModal.
        form.setVisible(false);
        hidden = shownDialog() == nullptr;
        QTimer::singleShot(0, [&] {
            if (returned) return; // hiding ended the modal loop
            // Showing it again makes it the active modal widget once more, and Close then ends the
            // loop.
            form.setVisible(true);
            reopened = shownDialog() != nullptr;
            form.Close();
        });
    });
    qt.ShowModal(form);
    returned = true;
    EXPECT_TRUE(hidden);
    EXPECT_TRUE(reopened);
    QCoreApplication::processEvents(); // lets a late timer find the loop already ended
}

} // namespace
} // namespace pesavia::test
