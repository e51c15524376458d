/*
 * Builds Pesavia's fixed-size main window at absolute positions. The top band holds the aircraft
 * box (registration combo, type, MTOW and two buttons) and the date and place box. The bottom band
 * holds the landing-gear radio pair and a white panel with two pictures laid over the same
 * rectangle. The window registers itself as the desktop's main window, binds each widget to the
 * TFormMain control of the same name, and sets the tab order from top-left to bottom.
 */
#include "gui/main_window.h"

#include "gui/layout.h"
#include "gui/picture_view.h"
#include "gui/qt_desktop.h"
#include "gui/window_layout.h"
#include "shell/main_form.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace pesavia {

MainWindow::MainWindow(TFormMain& form, QtDesktop& desktop) {
    setObjectName(QStringLiteral("FormMain"));
    setWindowTitle(QStringLiteral("Pesavia"));
    // 529 wide and 137 + 182 = 319 high.
    setFixedSize(ClientWidth, TopBandHeight + BottomBandHeight);
    SetSilverBackground(this);
    desktop.setMainWindow(this);
    const Binder bind(desktop);

    // Top band: the aircraft at the left, the date and place in a 217-pixel box at the right.
    constexpr int dateBoxWidth = 217;
    auto* aircraft = Place(new QGroupBox(QStringLiteral("Appareil"), this), "GroupBoxButton",
                           {0, 0, ClientWidth - dateBoxWidth, TopBandHeight});
    Caption(aircraft, "Immat", {12, 28, 64, 21});
    auto* immat = Place(new QComboBox(aircraft), "ComboBoxListeAvion", {80, 26, 140, 23});
    Caption(aircraft, "Type", {12, 62, 64, 21});
    auto* type = Place(new QLineEdit(aircraft), "EditTypeAvion", {80, 60, 140, 23});
    Caption(aircraft, "MTOW (kg)", {12, 96, 64, 21});
    auto* mtow = Place(new QLineEdit(aircraft), "EditMTOW", {80, 94, 80, 23});
    // Both buttons sit at x = 232, right of the fields, which end at 80 + 140 = 220.
    auto* ok = Place(new QPushButton(aircraft), "ButtonNew", {232, 25, 70, 25});
    auto* settings = Place(new QPushButton(aircraft), "Button1", {232, 93, 70, 25});

    auto* when = Place(new QGroupBox(QStringLiteral("Date et lieu"), this), "GroupBox3",
                       {ClientWidth - dateBoxWidth, 0, dateBoxWidth, TopBandHeight});
    Caption(when, "Date", {12, 45, 40, 21});
    auto* date = Place(new QLineEdit(when), "MaskEditDate", {52, 43, 90, 23});
    Caption(when, "Lieu", {12, 79, 40, 21});
    auto* lieu = Place(new QLineEdit(when), "EditLieu", {52, 77, 153, 23});

    // Bottom band: the landing gear at the left, the weighing diagrams in a white panel at its right.
    constexpr int radioWidth = 169;
    auto* gear = Place(new QGroupBox(QStringLiteral("Type de train d'atterrissage"), this), "RadioGroupType",
                       {0, TopBandHeight, radioWidth, BottomBandHeight});
    auto* tricycle = Place(new QRadioButton(gear), "Tricycle", {16, 40, 140, 22});
    auto* classique = Place(new QRadioButton(gear), "Classique", {16, 76, 140, 22});

    // The white panel starts at the landing-gear box, so that no bare strip is left between them; the
    // drawing is centred in it.
    auto* panel = Place(new QFrame(this), "PanelImage",
                        {radioWidth, TopBandHeight, ClientWidth - radioWidth, BottomBandHeight});
    QPalette white = panel->palette();
    white.setColor(QPalette::Window, Qt::white);
    panel->setPalette(white);
    panel->setAutoFillBackground(true);
    // Both pictures fill the whole panel. Image2, made later, is stacked above Image1.
    auto* image1 = Place(new PictureView(PictureView::Fit::Proportional, panel), "Image1", panel->rect());
    auto* image2 = Place(new PictureView(PictureView::Fit::Proportional, panel), "Image2", panel->rect());

    bind.combo(immat, form.ComboBoxListeAvion);
    bind.text(type, form.EditTypeAvion);
    bind.text(mtow, form.EditMTOW);
    bind.button(ok, form.ButtonNew);
    bind.button(settings, form.Button1);
    bind.date(date, form.MaskEditDate);
    bind.text(lieu, form.EditLieu);
    bind.radio({tricycle, classique}, form.RadioGroupType);
    bind.picture(image1, form.Image1);
    bind.picture(image2, form.Image2);
    bind.window(this, form);

    // The picture views take no focus in this order.
    SetTabOrder({immat, type, mtow, ok, settings, date, lieu, tricycle, classique});
}

} // namespace pesavia
