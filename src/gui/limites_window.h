#pragma once
#include "gui/bindings.h"

#include "gui/plain_dialog.h"

namespace pesavia {

class GridView;
class TFormLimites;

// The limit cases of the load sheet: its help line, the grid of ranges, "OK" and "Annuler".
class LimitesWindow : public PlainDialog {
    Q_OBJECT
  public:
    LimitesWindow(TFormLimites& limites, Desktop& desktop, QWidget* parent = nullptr);

    GridView* grid() const { return grid_; }

  private:
    Binder binder_;
    GridView* grid_;
};

} // namespace pesavia
