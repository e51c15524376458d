/*
 * Registers the factory that makes a SetupInstallWindow whenever a TFormInstall is shown. Before
 * registering, it gives the desktop's messages the TForm1::Caption title.
 */
#include "gui/install/install_windows.h"

#include "gui/install/setup_install_window.h"
#include "gui/qt_desktop.h"
#include "install/setup_install.h"
#include "install/setup_main.h"

namespace pesavia {

void RegisterInstallWindows(QtDesktop& desktop) {
    desktop.setMessageTitle(QString::fromUtf8(TForm1::Caption));
    desktop.registerWindow<TFormInstall>(
        [&desktop](TFormInstall& form, QWidget* parent) -> std::unique_ptr<QDialog> {
            return std::make_unique<SetupInstallWindow>(form, desktop, parent);
        });
}

} // namespace pesavia
