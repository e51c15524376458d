#pragma once
#include "gui/bindings.h"

#include "gui/plain_dialog.h"

namespace pesavia {

class GridView;
class TFormInventaire;

// The equipment inventory: one white box with its bar text and the grid with its context menu. It has no
// buttons; its close box closes it.
class InventaireWindow : public PlainDialog {
    Q_OBJECT
  public:
    InventaireWindow(TFormInventaire& inventaire, Desktop& desktop, QWidget* parent = nullptr);

    GridView* grid() const { return grid_; }

  private:
    Binder binder_;
    GridView* grid_;
};

} // namespace pesavia
