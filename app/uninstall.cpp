/*
 * Removes the installation after a yes/no question, asked in Qt message boxes when a display
 * exists and on the terminal otherwise. When MayUninstall refuses the layout and the process is
 * not root, it asks first and then starts its own executable again as administrator with
 * "--confirme", so the elevated copy skips the question; that copy's status is returned as its
 * own.
 */
#include "install/uninstall.h"
#include "controls/console_desktop.h"
#include "gui/display.h"
#include "gui/qt_desktop.h"
#include "install/elevation.h"
#include "install/linux_machine.h"

#include <QApplication>

#include <unistd.h>

#include <climits>
#include <optional>
#include <string>

namespace {

// Given by the uninstaller to itself when it starts again as administrator: the question was answered.
const std::string Answered = "--confirme";

// Resolves the /proc/self/exe link; readlink writes no terminating zero, so the returned length
// bounds the string, and a failed read gives an empty path.
std::string runningProgram() {
    char path[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : std::string();
}

} // namespace

// Removes what the installer put on this machine. Exits 0 only when everything is gone.
int main(int argc, char** argv) {
    using namespace pesavia;
    // Message boxes when there is a display, else the terminal.
    std::optional<QApplication> app;
    std::optional<QtDesktop> boxes;
    ConsoleDesktop terminal;
    if (DisplayAvailable()) {
        app.emplace(argc, argv);
        boxes.emplace().setMessageTitle(QStringLiteral("Désinstallation de Pesavia"));
    }
    Desktop& desktop = boxes ? static_cast<Desktop&>(*boxes) : terminal;
    // Only an exact first argument of "--confirme" counts as already answered.
    const bool answered = argc > 1 && argv[1] == Answered;
    const std::string question =
        "Voulez-vous désinstaller Pesavia ?\nLes données de vos appareils sont conservées.";

    const LinuxLayout layout = LinuxLayoutFromEnvironment();
    if (!MayUninstall(layout)) {
        const std::string self = runningProgram();
        // Root, or a copy already started with the answer, does not try to elevate again; it falls
        // through to the message telling the administrator command.
        if (::geteuid() != 0 && !answered) {
            // Asked once, before the password.
            if (!desktop.Confirm(question)) return 1;
            const ElevatedRun run = RunAsAdministrator(self, {Answered});
            // A Ran outcome passes on the elevated copy's status, 0 included; any outcome other
            // than Ran or Dismissed ends at the message below.
            if (run.outcome == ElevatedRun::Ran) return run.status;
            if (run.outcome == ElevatedRun::Dismissed) return 1;
        }
        desktop.ShowMessage("La désinstallation de Pesavia demande les droits d'administrateur : lancez « " +
                                AdministratorCommand(self) + " » dans un terminal.",
                            MessageKind::Error);
        return 1;
    }
    // An elevated copy arrives here with answered set, so the question is never asked twice.
    if (!answered && !desktop.Confirm(question)) return 1;
    const UninstallReport report = Uninstall(layout);
    // Failures are reported before the found check, so a partial removal is shown as failures.
    if (!report.failures.empty()) {
        std::string text = "Pesavia n'a pas pu être entièrement désinstallé :";
        for (const std::string& failure : report.failures)
            text += "\n" + failure;
        desktop.ShowMessage(text, MessageKind::Error);
        return 1;
    }
    if (!report.found) {
        desktop.ShowMessage(
            "Aucune installation de Pesavia n'a été trouvée sur cet ordinateur : rien n'a été désinstallé.",
            MessageKind::Error);
        return 1;
    }
    desktop.ShowMessage("Pesavia a été désinstallé.", MessageKind::Information);
    return 0;
}
