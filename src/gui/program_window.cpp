/*
 * Gives a program's main window its fixed frame with only a close button, centres it on its first
 * show only, and ends the application when it closes.
 */
#include "gui/program_window.h"

#include "gui/window_layout.h"

#include <QCloseEvent>
#include <QCoreApplication>

namespace pesavia {

ProgramWindow::ProgramWindow()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {}

void ProgramWindow::showEvent(QShowEvent* event) {
    // centred_ is set after every show, so a later show keeps the place the operator chose.
    if (!centred_) CentreOnOwner(*this);
    centred_ = true;
    QWidget::showEvent(event);
}

void ProgramWindow::closeEvent(QCloseEvent* event) {
    // The close is accepted so the window goes away, and quit() then ends the application's event
    // loop.
    event->accept();
    QCoreApplication::quit();
}

} // namespace pesavia
