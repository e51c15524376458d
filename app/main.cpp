/*
 * Starts Pesavia: it refuses with status 2 when there is no display, sets the application's name,
 * style, font, French translations and group-box look, then builds the shared Programme, a Qt
 * desktop with its parameter and sheet windows registered, and a PDF report printer. The main form
 * is built inside RunGuarded; if that leaves no form, or the desktop asked to terminate, the
 * program ends with 1. Otherwise the main window is shown and the Qt event loop's status becomes
 * the exit status.
 */
#include "base/error.h"
#include "gui/display.h"
#include "gui/french.h"
#include "gui/guard.h"
#include "gui/main_window.h"
#include "gui/param_window.h"
#include "gui/qt_desktop.h"
#include "gui/report_pdf.h"
#include "gui/sheet_windows.h"
#include "gui/window_layout.h"
#include "report/rapport.h"
#include "shell/main_form.h"
#include "shell/programme.h"

#include <QApplication>

#include <cstdio>
#include <optional>

int main(int argc, char** argv) {
    if (!pesavia::DisplayAvailable()) {
        std::fputs("Pesavia a besoin d'un affichage graphique pour s'ouvrir : aucun n'est disponible "
                   "(ni DISPLAY, ni WAYLAND_DISPLAY, ni QT_QPA_PLATFORM).\n",
                   stderr);
        return 2;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pesavia"));
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setFont(pesavia::DesignFont());
    pesavia::LoadFrenchTranslations();
    // Group captions sit on the frame line, as the operators know them.
    app.setStyleSheet(
        QStringLiteral("QGroupBox { border: 1px solid #808080; margin: 7px 2px 2px 2px; }"
                       "QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 3px; }"));
    // The main window ends the program when it closes; hiding it behind a modal window must not.
    QApplication::setQuitOnLastWindowClosed(false);

    using namespace pesavia;
    Programme programme;
    QtDesktop desktop;
    RegisterParamWindow(desktop);
    RegisterSheetWindows(desktop);
    QtPdfRenderer renderer;
    ImprimeurRapport imprimeur(programme.Param, desktop, renderer);
    // The Programme holds only a pointer to the printer; imprimeur is a local of main, so it lives
    // until exec returns and main ends.
    programme.Imprimeur = &imprimeur;

    std::optional<TFormMain> form;
    RunGuarded(desktop, [&] { form.emplace(programme, desktop); });
    // An empty optional means the form's construction did not complete; a terminate request made
    // while building it also stops here.
    if (!form || desktop.terminateRequested()) return 1;

    MainWindow window(*form, desktop);
    window.show();
    return QApplication::exec();
}
