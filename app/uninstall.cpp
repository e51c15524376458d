#include "gui/display.h"
#include "gui/install/uninstall_dialogue.h"
#include "install/elevation.h"
#include "install/linux_machine.h"
#include "install/uninstall.h"

#include <QApplication>

#include <unistd.h>

#include <climits>
#include <optional>
#include <string>

namespace {

// Given by the uninstaller to itself when it starts again as administrator: the question was answered.
const std::string Answered = "--confirme";

std::string runningProgram() {
    char path[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : std::string();
}

} // namespace

// Removes what the installer put on this machine. Exits 0 only when everything is gone.
int main(int argc, char** argv) {
    using namespace pesavia;
    const bool window = DisplayAvailable();
    std::optional<QApplication> app;
    if (window) app.emplace(argc, argv);
    const UninstallDialogue dialogue(window);
    const bool answered = argc > 1 && argv[1] == Answered;
    const std::string question = "Voulez-vous désinstaller Pesavia ?\nLes données de vos appareils sont conservées.";

    const LinuxLayout layout = LinuxLayoutFromEnvironment();
    if (!MayUninstall(layout)) {
        const std::string self = runningProgram();
        if (::geteuid() != 0 && !answered) {
            // Asked once, before the password.
            if (!dialogue.confirm(question)) return 1;
            const ElevatedRun run = RunAsAdministrator(self, {Answered});
            if (run.outcome == ElevatedRun::Ran) return run.status;
            if (run.outcome == ElevatedRun::Dismissed) return 1;
        }
        dialogue.tell("La désinstallation de Pesavia demande les droits d'administrateur : lancez « " +
                          AdministratorCommand(self) + " » dans un terminal.",
                      true);
        return 1;
    }
    if (!answered && !dialogue.confirm(question)) return 1;
    const UninstallReport report = Uninstall(layout);
    if (!report.failures.empty()) {
        std::string text = "Pesavia n'a pas pu être entièrement désinstallé :";
        for (const std::string& failure : report.failures) text += "\n" + failure;
        dialogue.tell(text, true);
        return 1;
    }
    if (!report.found) {
        dialogue.tell("Aucune installation de Pesavia n'a été trouvée sur cet ordinateur : rien n'a été désinstallé.",
                      true);
        return 1;
    }
    dialogue.tell("Pesavia a été désinstallé.", false);
    return 0;
}
