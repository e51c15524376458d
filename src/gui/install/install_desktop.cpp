/*
 * Shows the installer's messages in a modal box titled with TForm1::Caption, where the message
 * kind picks the icon. Also registers the factory that makes the install folder window for a
 * TFormInstall.
 */
#include "gui/install/install_desktop.h"

#include "gui/bindings.h"
#include "gui/install/setup_install_window.h"
#include "install/setup_install.h"
#include "install/setup_main.h"

#include <QApplication>
#include <QMessageBox>

namespace pesavia {

void InstallDesktop::ShowMessage(const std::string& text, MessageKind kind) {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Plain keeps NoIcon; each other kind maps to the matching standard icon.
    switch (kind) {
    case MessageKind::Plain:
        break;
    case MessageKind::Information:
        icon = QMessageBox::Information;
        break;
    case MessageKind::Warning:
        icon = QMessageBox::Warning;
        break;
    case MessageKind::Error:
        icon = QMessageBox::Critical;
        break;
    }
    QString shown = ToQString(text);
    // "\r\n" is replaced before a lone '\r', so "a\r\nb" becomes one line break, not two.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    QMessageBox box(icon, QString::fromUtf8(TForm1::Caption), shown, QMessageBox::Ok, activeParent());
    box.setObjectName(QStringLiteral("InstallMessage"));
    box.exec();
}

void RegisterInstallWindows(QtDesktop& desktop) {
    desktop.registerWindow<TFormInstall>([&desktop](TFormInstall& form, QWidget* parent) -> std::unique_ptr<QDialog> {
        return std::make_unique<SetupInstallWindow>(form, desktop, parent);
    });
}

} // namespace pesavia
