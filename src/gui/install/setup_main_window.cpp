/*
 * Builds the installer's fixed 454×51 main window on white: the program's icon read from the
 * source folder, and the quit and next buttons bound to TForm1's controls. It registers itself as
 * the desktop's main window and closes when its model asks.
 */
#include "gui/install/setup_main_window.h"

#include "gui/bindings.h"
#include "gui/install/install_bindings.h"
#include "gui/layout.h"
#include "gui/qt_desktop.h"
#include "gui/window_layout.h"
#include "install/setup_main.h"

#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace pesavia {

namespace {

void paintWhite(QWidget* widget) {
    QPalette white = widget->palette();
    white.setColor(QPalette::Window, Qt::white);
    widget->setPalette(white);
    // Without automatic filling, the palette's white would not be painted behind a child widget.
    widget->setAutoFillBackground(true);
}

} // namespace

SetupMainWindow::SetupMainWindow(TForm1& form, QtDesktop& desktop) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromUtf8(TForm1::Caption));
    setFixedSize(ClientWidth, ClientHeight);
    paintWhite(this);
    desktop.setMainWindow(this);
    const Binder bind(desktop);

    auto* panel = Place(new QFrame(this), "Panel3", {0, 0, ClientWidth, ClientHeight});
    paintWhite(panel);
    // The program's icon, from the installation disk.
    auto* image = Place(new QLabel(panel), "Image2", {0, 2, 48, 47});
    // SourceDir is joined directly to the file name, so it must already end with a separator.
    const QPixmap icon(ToQString(form.SourceDir + "pesavia.ico"));
    // A missing or unreadable icon leaves the label empty. Otherwise the icon is scaled into
    // 48×47, keeping its proportions.
    if (!icon.isNull()) image->setPixmap(icon.scaled(48, 47, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    auto* quit = Place(new QPushButton(panel), "Closebutton", {79, 13, 75, 25});
    auto* next = Place(new QPushButton(panel), "NextButton", {170, 13, 75, 25});
    // Enter presses next.
    next->setDefault(true);

    bind.button(quit, form.Closebutton);
    bind.button(next, form.NextButton);
    bind.window(this, form);
    BindClose(this, form);
    SetTabOrder({quit, next});
}

} // namespace pesavia
