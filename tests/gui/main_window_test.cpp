/*
 * Drives the main window, its bindings and the Qt desktop through real key presses and clicks,
 * checking both the widgets and the TFormMain model behind them. Each test may write an aircraft
 * register under the program folder. It then builds the model on an observed desktop that records
 * messages, and binds the main window to that model. Widgets are found by object names that match
 * the model's field names. The last tests check three things: how the binder handles a click
 * handler that throws, the message box the Qt desktop shows, and a termination requested before
 * the event loop runs.
 */
#include "gui/bindings.h"
#include "gui/main_window.h"
#include "gui/picture_view.h"
#include "observed_desktop.h"
#include "shell/main_form.h"
#include "shell/shell_fixture.h"

#include "base/error.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <memory>

namespace pesavia::test {
namespace {

class MainWindowTest : public ShellTest {
  protected:
    // Records each message shown, so tests read qt.messages instead of facing a modal box.
    ObservedDesktop qt;
    std::unique_ptr<TFormMain> form;
    std::unique_ptr<MainWindow> window;

    // The register is written only for a non-empty list, so open() with no aircraft leaves no
    // register file, which the OK test relies on.
    void open(const std::vector<TAvion>& avions = {}) {
        std::filesystem::create_directories(dossierProgramme());
        if (!avions.empty()) WriteRegister(registre(), avions);
        // The model is built before the window that binds to it. Because window is declared after
        // form, the window is destroyed first.
        form = std::make_unique<TFormMain>(programme, qt);
        window = std::make_unique<MainWindow>(*form, qt);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    // Looks a widget up by object name. A missing one records a failure naming it and gives null.
    template <class W> W* widget(const char* name) const {
        auto* w = window->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // The registration field is the editable combo box's line edit, where typing and completion
    // happen.
    QLineEdit* immat() const { return widget<QComboBox>("ComboBoxListeAvion")->lineEdit(); }
    bool shown(const char* name) const { return widget<QWidget>(name)->isVisibleTo(window.get()); }

    // In these tests Train "0" shows as the Tricycle choice and "1" as Classique. Every aircraft
    // gets the same MTOW and place of last weighing.
    static TAvion avion(std::string immat, std::string type, std::string train) {
        TAvion a;
        a.Immat = std::move(immat);
        a.TypeAvion = std::move(type);
        a.MTOW = "450";
        a.LieuDerPesee = "Lyon";
        a.Train = std::move(train);
        return a;
    }
};

TEST_F(MainWindowTest, typingAPrefixCompletesTheRegistrationAndFillsTheFields) {
    open({avion("F-JABC", "Savannah", "0"), avion("F-JXYZ", "Pipistrel", "1")});
    immat()->setFocus();
    // Lower-case "f-jx" is upper-cased and completed from its only match, F-JXYZ, item 1. The
    // model then fills the type and place from that aircraft and shows the second diagram.
    QTest::keyClicks(immat(), "f-jx");

    EXPECT_EQ(immat()->text(), QStringLiteral("F-JXYZ"));
    EXPECT_EQ(immat()->selectedText(), QStringLiteral("YZ")); // the completed part, replaced by the next key
    EXPECT_EQ(widget<QComboBox>("ComboBoxListeAvion")->currentIndex(), 1);
    EXPECT_EQ(widget<QLineEdit>("EditTypeAvion")->text(), QStringLiteral("Pipistrel"));
    EXPECT_EQ(widget<QLineEdit>("EditLieu")->text(), QStringLiteral("Lyon"));
    EXPECT_TRUE(widget<QRadioButton>("Classique")->isChecked());
    EXPECT_TRUE(shown("Image2"));
    EXPECT_FALSE(shown("Image1"));

    // Deleting the completed part keeps what was typed, with no registration selected.
    QTest::keyClick(immat(), Qt::Key_Backspace);
    EXPECT_EQ(immat()->text(), QStringLiteral("F-JX"));
    // The model keeps the typed prefix as its text with no item chosen.
    EXPECT_EQ(form->ComboBoxListeAvion.itemIndex(), -1);
    EXPECT_EQ(form->ComboBoxListeAvion.text(), "F-JX");
}

// Keys that are the completion's own next letters keep the registration selected: "OK" then opens it, not
// a new aircraft named after the prefix.
TEST_F(MainWindowTest, typingTheCompletionsOwnLettersKeepsTheRegistrationSelected) {
    open({avion("F-JABC", "Savannah", "0"), avion("F-JXYZ", "Pipistrel", "1")});
    immat()->setFocus();
    // "f-jab" completes to F-JABC with only "C" left selected, and item 0 stays chosen because
    // each typed letter matched the completion.
    QTest::keyClicks(immat(), "f-jab");
    EXPECT_EQ(immat()->text(), QStringLiteral("F-JABC"));
    EXPECT_EQ(immat()->selectedText(), QStringLiteral("C"));
    EXPECT_EQ(form->ComboBoxListeAvion.itemIndex(), 0);
}

TEST_F(MainWindowTest, typedTextBeginningNoRegistrationIsUpperCasedAndSelectsNothing) {
    open({avion("F-JABC", "Savannah", "0")});
    immat()->setFocus();
    // No registration starts with G-B, so nothing completes: the cursor stays at the end, position
    // 3, and the type field stays empty.
    QTest::keyClicks(immat(), "g-b");

    EXPECT_EQ(immat()->text(), QStringLiteral("G-B"));
    EXPECT_EQ(immat()->cursorPosition(), 3);
    EXPECT_EQ(widget<QComboBox>("ComboBoxListeAvion")->currentIndex(), -1);
    EXPECT_EQ(form->ComboBoxListeAvion.itemIndex(), -1);
    EXPECT_EQ(widget<QLineEdit>("EditTypeAvion")->text(), QString());
}

TEST_F(MainWindowTest, choosingFromTheListFillsTheFieldsAndLeavingTheTextSelectsNothingMore) {
    open({avion("F-JABC", "Savannah", "0"), avion("F-JXYZ", "Pipistrel", "1")});
    auto* combo = widget<QComboBox>("ComboBoxListeAvion");
    combo->setFocus();
    // Down on a list with nothing chosen picks item 0, F-JABC, whose Train "0" checks Tricycle.
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(form->ComboBoxListeAvion.itemIndex(), 0);
    EXPECT_EQ(widget<QLineEdit>("EditTypeAvion")->text(), QStringLiteral("Savannah"));
    EXPECT_TRUE(widget<QRadioButton>("Tricycle")->isChecked());

    // A text equal to a registration after a deletion, then left, is not turned into a selection by Qt.
    form->ComboBoxListeAvion.type("F-JABC", false);
    // Moving the focus away must not let the combo box match the text to item 0.
    widget<QLineEdit>("EditMTOW")->setFocus();
    EXPECT_EQ(form->ComboBoxListeAvion.itemIndex(), -1);
    EXPECT_EQ(combo->currentIndex(), -1);
}

// The list shows the register as the model holds it, however long, and follows it when it is read again.
TEST_F(MainWindowTest, listFollowsARegisterOfThousandsAndItsNextReading) {
    std::vector<TAvion> avions;
    // Registrations F-J0 to F-J3497 check that the list holds a register of thousands in full.
    for (int i = 0; i < 3498; ++i)
        avions.push_back(avion("F-J" + std::to_string(i), "Savannah", "0"));
    open(avions);
    auto* combo = widget<QComboBox>("ComboBoxListeAvion");
    ASSERT_EQ(combo->count(), 3498);
    EXPECT_EQ(combo->itemText(3497), QStringLiteral("F-J3497"));
    EXPECT_EQ(combo->currentIndex(), -1);
    immat()->setFocus();
    QTest::keyClicks(immat(), "f-j3497");
    EXPECT_EQ(combo->currentIndex(), 3497);

    // New items from the model replace all 3498 entries with two and leave nothing chosen.
    form->ComboBoxListeAvion.setItems({"G-ABCD", "F-JXYZ"});
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(1), QStringLiteral("F-JXYZ"));
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_EQ(immat()->text(), QStringLiteral("F-J3497")); // the field keeps the model's text
}

TEST_F(MainWindowTest, okWithoutATypeShowsTheMessageAndWritesNothing) {
    open();
    immat()->setFocus();
    QTest::keyClicks(immat(), "f-new");
    QTest::keyClicks(widget<QLineEdit>("EditMTOW"), "450");
    QTest::keyClicks(widget<QLineEdit>("EditLieu"), "Lyon");
    // The type field was left empty, so the model shows one message, writes no register file and
    // keeps the window open.
    QTest::mouseClick(widget<QPushButton>("ButtonNew"), Qt::LeftButton);

    ASSERT_EQ(qt.messages.size(), 1u);
    EXPECT_EQ(qt.messages[0].text, "Type d'appareil manquant");
    EXPECT_FALSE(std::filesystem::exists(registre()));
    EXPECT_TRUE(window->isVisible());
}

TEST_F(MainWindowTest, tabOrderFollowsTheAircraftThenTheDateAndPlaceThenTheLandingGear) {
    open();
    immat()->setFocus();
    std::vector<std::string> order;
    // Nine Tab presses from the registration field visit eight controls and come back to the list,
    // which shows that the order wraps around.
    for (int i = 0; i < 9; ++i) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        // The list's text field stands for the list.
        QWidget* named = focus == immat() ? focus->parentWidget() : focus;
        order.push_back(named->objectName().toStdString());
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"ComboBoxListeAvion", "EditTypeAvion", "EditMTOW", "ButtonNew",
                                               "Button1", "MaskEditDate", "EditLieu", "Tricycle",
                                               "ComboBoxListeAvion"}));
}

TEST_F(MainWindowTest, landingGearClickShowsItsDiagramAndClearingLeavesItShown) {
    open();
    EXPECT_FALSE(shown("Image1"));
    EXPECT_FALSE(shown("Image2"));
    // Clicking Tricycle sets the model's group to item 0 and shows Image1.
    QTest::mouseClick(widget<QRadioButton>("Tricycle"), Qt::LeftButton, {}, QPoint(8, 11));
    EXPECT_EQ(form->RadioGroupType.itemIndex(), 0);
    EXPECT_TRUE(shown("Image1"));

    // Clearing the group from the model unchecks both buttons, yet the diagram last shown stays.
    form->RadioGroupType.setItemIndex(-1);
    EXPECT_FALSE(widget<QRadioButton>("Tricycle")->isChecked());
    EXPECT_FALSE(widget<QRadioButton>("Classique")->isChecked());
    EXPECT_TRUE(shown("Image1"));
}

TEST_F(MainWindowTest, dateFieldShowsTodayAndKeepsTheBlanksOfTheMaskInTheModel) {
    open();
    auto* date = widget<QLineEdit>("MaskEditDate");
    EXPECT_EQ(date->displayText(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));

    form->MaskEditDate.setText(MaskedDate::Blank);
    EXPECT_EQ(date->displayText(), QStringLiteral("__/__/____"));
    date->setFocus();
    date->setCursorPosition(0);
    QTest::keyClicks(date, "3");
    // Typing 3 at the start fills the first position. The model keeps spaces where the mask is
    // blank, while the field displays underscores.
    EXPECT_EQ(form->MaskEditDate.text(), "3 /  /    ");
}

TEST(ErrorBoundary, aFailingHandlerIsShownAsAnErrorMessage) {
    ObservedDesktop qt;
    // Both the program's own Error and a plain std::runtime_error are thrown from a handler, and
    // each must end up as the same message.
    const std::function<void()> failures[] = {
        [] { throw Error("Impossible d'écrire dans /x/pesavia.ini"); },
        [] { throw std::runtime_error("Impossible d'écrire dans /x/pesavia.ini"); }};
    for (const auto& failure : failures) {
        Button model("OK");
        model.OnClick = failure;
        QPushButton button;
        // Binds the Qt button to the model's OnClick, so the click runs the throwing handler.
        Binder(qt).button(&button, model);
        // Clears earlier messages so each failure is counted on its own.
        qt.messages.clear();
        QTest::mouseClick(&button, Qt::LeftButton);
        ASSERT_EQ(qt.messages.size(), 1u);
        EXPECT_EQ(qt.messages[0].text, "Impossible d'écrire dans /x/pesavia.ini");
        EXPECT_EQ(qt.messages[0].kind, MessageKind::Error);
    }
}

TEST(QtDesktopMessages, aMessageBoxIsTitledPesaviaWithOneOkButton) {
    TestApplication();
    QtDesktop desktop;
    QString title, text;
    int buttons = -1;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // ShowMessage blocks in the box's modal loop. This zero-delay timer runs inside that loop,
    // reads the box, then clicks OK so ShowMessage returns.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = static_cast<int>(box->buttons().size());
        box->button(QMessageBox::Ok)->click();
    });
    desktop.ShowMessage("Masse maxi au décollage incorrect", MessageKind::Warning);
    EXPECT_EQ(title, QStringLiteral("Pesavia"));
    EXPECT_EQ(text, QStringLiteral("Masse maxi au décollage incorrect"));
    EXPECT_EQ(icon, QMessageBox::Warning);
    EXPECT_EQ(buttons, 1);
}

TEST(QtDesktopTerminate, askedBeforeTheEventLoopRunsItEndsTheLoopAsSoonAsItStarts) {
    TestApplication();
    QtDesktop desktop;
    // Terminate is asked before exec has started any loop.
    desktop.Terminate();
    EXPECT_TRUE(desktop.terminateRequested());
    QTimer lost; // firing would mean the request was lost
    lost.setSingleShot(true);
    QObject::connect(&lost, &QTimer::timeout, [] { QCoreApplication::exit(7); });
    lost.start(5000);
    // The request ends the loop with 0 as soon as it starts, before the 5-second fallback could
    // exit with 7.
    EXPECT_EQ(QApplication::exec(), 0);
}

} // namespace
} // namespace pesavia::test
