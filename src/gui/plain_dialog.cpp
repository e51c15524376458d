#include "gui/plain_dialog.h"

#include "gui/window_layout.h"

#include <QKeyEvent>
#include <QPushButton>

namespace pesavia {

void PlainDialog::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // QDialog would reject the window or click its default button: the key does nothing here.
        QWidget::keyPressEvent(event);
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void PlainDialog::showEvent(QShowEvent* event) {
    // A button that takes the focus would otherwise become the default on its own.
    for (QPushButton* b : findChildren<QPushButton*>()) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    CentreOnOwner(*this);
    QDialog::showEvent(event);
}

} // namespace pesavia
