#include "gui/display.h"
#include "gui/guard.h"
#include "gui/install/install_windows.h"
#include "gui/install/setup_main_window.h"
#include "gui/qt_desktop.h"
#include "gui/window_layout.h"
#include "install/linux_machine.h"
#include "install/setup_main.h"

#include <QApplication>

#include <cstdio>
#include <optional>

// The installer, run from the installation disk's folder (as root: it writes machine-wide folders). Exits
// 0 only when every step succeeded.
int main(int argc, char** argv) {
    if (!pesavia::DisplayAvailable()) {
        std::fputs("L'installation de Pesavia a besoin d'un affichage graphique : aucun n'est disponible "
                   "(ni DISPLAY, ni WAYLAND_DISPLAY, ni QT_QPA_PLATFORM).\n",
                   stderr);
        return 2;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Installation de Pesavia"));
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setFont(pesavia::DesignFont());
    // The main window ends the installer when it closes; hiding it behind the folder window must not.
    QApplication::setQuitOnLastWindowClosed(false);

    using namespace pesavia;
    QtDesktop desktop;
    RegisterInstallWindows(desktop);
    LinuxMachine machine(LinuxLayoutFromEnvironment());

    std::optional<TForm1> form;
    RunGuarded(desktop, [&] { form.emplace(machine, desktop); });
    if (!form || desktop.terminateRequested()) return 1;

    SetupMainWindow window(*form, desktop);
    window.show();
    const int status = QApplication::exec();
    // Any failure on the way, told or not, is the installer's status for a script or an administrator.
    return form->Failed() ? 1 : status;
}
