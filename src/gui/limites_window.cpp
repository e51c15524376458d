/*
 * Builds the limit cases dialog in a vertical layout. From top to bottom it holds the help label,
 * the grid (its actions run through the binder), and OK and Annuler at the right. It is then sized
 * from the grid's column widths and row count.
 */
#include "gui/limites_window.h"

#include "gui/grid_view.h"
#include "gui/layout.h"
#include "gui/window_layout.h"
#include "sheet/limites.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pesavia {

LimitesWindow::LimitesWindow(TFormLimites& limites, Desktop& desktop, QWidget* parent)
    : PlainDialog(parent), binder_(desktop) {
    setObjectName(QStringLiteral("FormLimites"));
    setWindowTitle(ToQString(TFormLimites::Caption));
    setFont(DesignFont());
    SetSilverBackground(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    auto* aide = new QLabel(this);
    binder_.label(aide, limites.LabelAide);
    layout->addWidget(aide);

    grid_ = new GridView(limites.GrilleLimites);
    grid_->setObjectName(QStringLiteral("GrilleLimites"));
    grid_->setEventRunner([this](const std::function<void()>& action) { binder_.run(action); });
    layout->addWidget(grid_, 1);

    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(this);
    auto* cancel = new QPushButton(this);
    // With auto-default off, Enter in the grid presses neither button.
    for (QPushButton* b : {ok, cancel}) {
        b->setAutoDefault(false);
        b->setMinimumWidth(80);
    }
    ok->setObjectName(QStringLiteral("ButtonOK"));
    cancel->setObjectName(QStringLiteral("ButtonAnnuler"));
    // The stretch pushes both buttons to the right edge.
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    binder_.button(ok, limites.ButtonOK);
    binder_.button(cancel, limites.ButtonAnnuler);

    // Wide enough for every column, tall enough for a dozen lines without a scroll bar.
    const Grid& g = limites.GrilleLimites;
    int width = 0;
    for (int c = 0; c < g.colCount(); ++c)
        width += g.colWidth(c);
    // For example, columns of 100, 80 and 80 give 260 + 40 = 300 wide. Twenty rows are capped at
    // 12, giving 160 + 288 = 448 high, while three rows give 160 + 72 = 232.
    resize(width + 40, 160 + 24 * std::min(g.rowCount(), 12));
    SetTabOrder({grid_, ok, cancel});
    binder_.window(this, limites);
}

} // namespace pesavia
