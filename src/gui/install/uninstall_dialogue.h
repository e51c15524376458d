#pragma once
#include <string>

class QMessageBox;

namespace pesavia {

// The uninstaller's question and answers: message boxes when there is a display, else the terminal.
class UninstallDialogue {
  public:
    static constexpr const char* Title = "Désinstallation de Pesavia";

    explicit UninstallDialogue(bool window) : window_(window) {}
    // "Oui" or "Non"; on a terminal "o" or "oui".
    bool confirm(const std::string& question) const;
    // A failure is an error box, or goes to standard error.
    void tell(const std::string& text, bool failure) const;

  private:
    bool window_;
};

// Widens a message box so that its title shows whole: a box only as wide as a short text cuts it.
void ShowWholeTitle(QMessageBox& box);

} // namespace pesavia
