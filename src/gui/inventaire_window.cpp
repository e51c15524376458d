/*
 * Builds the equipment inventory dialog. A white, styled group holds a centred help bar and the
 * grid. Grid actions go through the binder, and the grid's context menu offers the model's
 * add-line and delete-line actions under their own captions.
 */
#include "gui/inventaire_window.h"

#include "gui/grid_view.h"
#include "gui/window_layout.h"
#include "sheet/inventaire.h"

#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace pesavia {

InventaireWindow::InventaireWindow(TFormInventaire& inventaire, Desktop& desktop, QWidget* parent)
    : PlainDialog(parent), binder_(desktop) {
    setWindowTitle(ToQString(TFormInventaire::Caption));
    setFont(DesignFont());
    resize(1008, 734);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* box = new QGroupBox(QString::fromUtf8("Inventaire de l'équipement"));
    // The top margin leaves room for the title, which is drawn in that margin 6 pixels from the
    // left.
    box->setStyleSheet(QStringLiteral("QGroupBox { background-color: white; border: 1px solid #a0a0a0; "
                                      "margin-top: 14px; padding-top: 4px; }"
                                      "QGroupBox::title { subcontrol-origin: margin; left: 6px; }"));
    layout->addWidget(box);

    auto* inside = new QVBoxLayout(box);
    auto* bar =
        new QLabel(QString::fromUtf8("Utilisez le clic droit de la souris pour insérer / supprimer une ligne "
                                     "ou éditer directement les valeurs"));
    bar->setAlignment(Qt::AlignCenter);
    bar->setFrameStyle(QFrame::Panel | QFrame::Raised);
    bar->setMinimumHeight(22);
    inside->addWidget(bar);
    grid_ = new GridView(inventaire.AdvStringGridInventaire);
    // Grid actions are handed to binder_.run rather than called directly.
    grid_->setEventRunner([this](const std::function<void()>& action) { binder_.run(action); });
    grid_->setContextMenu({{ToQString(inventaire.AddInventaireLine.caption()),
                            [this, &inventaire] {
                                inventaire.AddInventaireLine.click();
                                // After a line is added, the grid takes the keyboard again so the
                                // operator can type into it at once.
                                grid_->takeKeyboard();
                            }},
                           {ToQString(inventaire.DelInventaireLine.caption()),
                            [&inventaire] { inventaire.DelInventaireLine.click(); }}});
    // Stretch 1 gives the grid all the height left under the bar.
    inside->addWidget(grid_, 1);
    binder_.window(this, inventaire);
}

} // namespace pesavia
