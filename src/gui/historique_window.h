#pragma once
#include "gui/bindings.h"

#include "gui/plain_dialog.h"

namespace pesavia {

class ChartView;
class GridView;
class TFormHistorique;

// The history of an aircraft's weighings: the list, the details of the one selected, the two plots and
// the buttons. It decides nothing itself.
class HistoriqueWindow : public PlainDialog {
    Q_OBJECT
  public:
    HistoriqueWindow(TFormHistorique& historique, Desktop& desktop, QWidget* parent = nullptr);

    GridView* list() const { return list_; }
    ChartView* massChart() const { return masse_; }
    ChartView* armChart() const { return bras_; }

  private:
    Binder binder_;
    GridView* list_;
    ChartView* masse_;
    ChartView* bras_;
};

} // namespace pesavia
