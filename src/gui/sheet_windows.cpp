/*
 * Registers with the Qt Desktop one dialog factory for each weighing-sheet model: the fiche, the
 * inventory, the limits and the history. ShowModal on such a model then builds its matching
 * window.
 */
#include "gui/sheet_windows.h"

#include "gui/fiche_window.h"
#include "gui/historique_window.h"
#include "gui/inventaire_window.h"
#include "gui/limites_window.h"
#include "gui/qt_desktop.h"
#include "sheet/fiche.h"
#include "sheet/historique.h"
#include "sheet/inventaire.h"
#include "sheet/limites.h"

#include <memory>

namespace pesavia {

// Each factory hands the desktop, captured by reference, to its window together with the parent
// that ShowModal picks through activeParent().
void RegisterSheetWindows(QtDesktop& desktop) {
    // Registering a model type again replaces its earlier factory.
    desktop.registerWindow<TFormFiche>(
        [&desktop](TFormFiche& fiche, QWidget* parent) -> std::unique_ptr<QDialog> {
            return std::make_unique<FicheWindow>(fiche, desktop, parent);
        });
    desktop.registerWindow<TFormInventaire>(
        [&desktop](TFormInventaire& inventaire, QWidget* parent) -> std::unique_ptr<QDialog> {
            return std::make_unique<InventaireWindow>(inventaire, desktop, parent);
        });
    desktop.registerWindow<TFormLimites>(
        [&desktop](TFormLimites& limites, QWidget* parent) -> std::unique_ptr<QDialog> {
            return std::make_unique<LimitesWindow>(limites, desktop, parent);
        });
    desktop.registerWindow<TFormHistorique>(
        [&desktop](TFormHistorique& historique, QWidget* parent) -> std::unique_ptr<QDialog> {
            return std::make_unique<HistoriqueWindow>(historique, desktop, parent);
        });
}

} // namespace pesavia
