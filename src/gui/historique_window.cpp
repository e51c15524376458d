/*
 * Builds the weighing history window over a TFormHistorique: a bold title, the list of weighings,
 * the text details of the selected one, two evolution plots and a row of buttons, laid out on a
 * two-column grid. Each control is bound through one Binder over the desktop, so its text and
 * clicks go to the history model and the window only places them. After everything is built, the
 * window itself is bound and the keyboard is given to the list.
 */
#include "gui/historique_window.h"

#include "gui/chart_view.h"
#include "gui/grid_view.h"
#include "gui/window_layout.h"
#include "sheet/historique.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pesavia {

HistoriqueWindow::HistoriqueWindow(TFormHistorique& historique, Desktop& desktop, QWidget* parent)
    : PlainDialog(parent), binder_(desktop) {
    setWindowTitle(ToQString(TFormHistorique::Caption));
    setFont(DesignFont());

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setHorizontalSpacing(8);
    layout->setVerticalSpacing(6);

    auto* title = new QLabel;
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    binder_.label(title, historique.LabelAppareil);
    layout->addWidget(title, 0, 0, 1, 2);

    auto* weighings = new QGroupBox(QString::fromUtf8("Pesées"));
    auto* inList = new QVBoxLayout(weighings);
    list_ = new GridView(historique.GridPesees);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Every event the list forwards (editor changes, ends of edit, menu entries) runs through this
    // window's binder.
    list_->setEventRunner([this](const std::function<void()>& action) { binder_.run(action); });
    list_->setMinimumSize(640, 220);
    // The whole line of the current weighing is shown selected, also when the program chose it.
    const auto selectLine = [this] {
        const QModelIndex current = list_->currentIndex();
        if (current.isValid())
            list_->selectionModel()->select(current,
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    };
    // This fires on each move of the current cell, by a click or when the view follows the model;
    // the direct call below covers the cell already current.
    connect(list_->selectionModel(), &QItemSelectionModel::currentChanged, list_, selectLine);
    selectLine();
    inList->addWidget(list_);
    layout->addWidget(weighings, 1, 0);

    auto* details = new QGroupBox(QString::fromUtf8("Détail de la pesée sélectionnée"));
    auto* inDetails = new QVBoxLayout(details);
    auto* text = new QLabel;
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    text->setMinimumHeight(118);
    binder_.label(text, historique.Details);
    inDetails->addWidget(text);
    layout->addWidget(details, 2, 0);

    auto* plots = new QGroupBox(QString::fromUtf8("Évolution"));
    auto* inPlots = new QVBoxLayout(plots);
    const auto chart = [&](Chart& model) {
        auto* view = new ChartView(model);
        view->setFixedSize(model.width(), model.height());
        // Without a weighing to draw the plot is hidden, and its place kept.
        QSizePolicy policy = view->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        view->setSizePolicy(policy);
        inPlots->addWidget(view);
        return view;
    };
    masse_ = chart(historique.ChartMasse);
    bras_ = chart(historique.ChartBras);
    inPlots->addStretch(1);
    // The plots box spans rows 1 and 2, so it stands beside both the list and the details.
    layout->addWidget(plots, 1, 1, 2, 1);

    auto* buttons = new QHBoxLayout;
    for (Button* model : {&historique.ButtonReprendre, &historique.ButtonExporter}) {
        auto* b = new QPushButton;
        binder_.button(b, *model);
        // Each width is the button's size hint plus 16, which keeps a margin around its text.
        b->setMinimumWidth(b->sizeHint().width() + 16);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    auto* close = new QPushButton;
    close->setMinimumWidth(90);
    binder_.button(close, historique.ButtonFermer);
    buttons->addWidget(close);
    layout->addLayout(buttons, 3, 0, 1, 2);

    binder_.window(this, historique);
    // The keyboard lands on the list's current cell, so the arrow keys move between weighings at
    // once.
    list_->takeKeyboard();
}

} // namespace pesavia
