#include "gui/display.h"
#include "install/linux_machine.h"
#include "install/uninstall.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

namespace {

const char* const Title = "Désinstallation de Pesavia";

// Asks once, in a window when there is a display, else on the terminal.
class Dialogue {
  public:
    explicit Dialogue(bool window) : window_(window) {}
    bool confirm(const QString& question) const {
        if (window_) {
            QMessageBox box(QMessageBox::Question, QString::fromUtf8(Title), question);
            QPushButton* yes = box.addButton(QStringLiteral("Oui"), QMessageBox::YesRole);
            box.setDefaultButton(box.addButton(QStringLiteral("Non"), QMessageBox::NoRole));
            box.exec();
            return box.clickedButton() == yes;
        }
        std::cout << question.toStdString() << " (o/n) " << std::flush;
        std::string answer;
        std::getline(std::cin, answer);
        return answer == "o" || answer == "O" || answer == "oui";
    }
    void tell(const QString& text, bool failure) const {
        if (!window_) {
            (failure ? std::cerr : std::cout) << text.toStdString() << "\n";
            return;
        }
        if (failure) QMessageBox::critical(nullptr, QString::fromUtf8(Title), text);
        else QMessageBox::information(nullptr, QString::fromUtf8(Title), text);
    }

  private:
    bool window_;
};

} // namespace

// Removes what the installer put on this machine.
int main(int argc, char** argv) {
    const bool window = pesavia::DisplayAvailable();
    std::optional<QApplication> app;
    if (window) app.emplace(argc, argv);
    const Dialogue dialogue(window);

    const pesavia::LinuxLayout layout = pesavia::LinuxLayoutFromEnvironment();
    if (!pesavia::MayUninstall(layout)) {
        dialogue.tell(QStringLiteral("La désinstallation de Pesavia demande les droits d'administrateur : "
                                     "relancez-la avec sudo."),
                      true);
        return 1;
    }
    if (!dialogue.confirm(QStringLiteral("Voulez-vous désinstaller Pesavia ?\n"
                                         "Les données de vos appareils sont conservées.")))
        return 0;
    const pesavia::UninstallReport report = pesavia::Uninstall(layout);
    if (!report.failures.empty()) {
        QString text = QStringLiteral("Pesavia n'a pas pu être entièrement désinstallé :");
        for (const std::string& failure : report.failures) text += u'\n' + QString::fromStdString(failure);
        dialogue.tell(text, true);
        return 1;
    }
    dialogue.tell(QStringLiteral("Pesavia a été désinstallé."), false);
    return 0;
}
