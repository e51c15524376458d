/*
 * Asks the uninstaller's yes/no question and shows its messages. With a window, each one is a
 * modal box widened to show its whole title; without one, it goes through standard input and
 * output.
 */
#include "gui/install/uninstall_dialogue.h"

#include "gui/bindings.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

#include <iostream>

namespace pesavia {

void ShowWholeTitle(QMessageBox& box) {
    // The title bar's font is the window manager's: allow for a larger one, and for the bar's icon and
    // buttons.
    QFont font = QApplication::font();
    // For example, if the enlarged bold font gives the title 200 pixels, the spacer is 360 pixels
    // wide.
    font.setPointSizeF(font.pointSizeF() * 1.25);
    font.setBold(true);
    const int width = QFontMetrics(font).horizontalAdvance(box.windowTitle()) + 160;
    // The spacer sits in a new row spanning every column, and its width sets the box's minimum
    // width. A box whose layout is not a grid is left as it is.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                      grid->columnCount());
}

bool UninstallDialogue::confirm(const std::string& question) const {
    if (!window_) {
        std::cout << question << " (o/n) " << std::flush;
        std::string answer;
        std::getline(std::cin, answer);
        // Only these three exact answers mean yes. An empty line, the end of input, or "Oui" with
        // a capital all answer no.
        return answer == "o" || answer == "O" || answer == "oui";
    }
    QMessageBox box(QMessageBox::Question, QString::fromUtf8(Title), ToQString(question));
    QPushButton* yes = box.addButton(QStringLiteral("Oui"), QMessageBox::YesRole);
    // "Non" is the default, so Enter answers no.
    box.setDefaultButton(box.addButton(QStringLiteral("Non"), QMessageBox::NoRole));
    ShowWholeTitle(box);
    box.exec();
    // Any way of closing the box other than "Oui" returns false.
    return box.clickedButton() == yes;
}

void UninstallDialogue::tell(const std::string& text, bool failure) const {
    if (!window_) {
        (failure ? std::cerr : std::cout) << text << "\n";
        return;
    }
    QMessageBox box(failure ? QMessageBox::Critical : QMessageBox::Information, QString::fromUtf8(Title),
                    ToQString(text), QMessageBox::Ok);
    ShowWholeTitle(box);
    box.exec();
}

} // namespace pesavia
