#pragma once
#include "gui/bindings.h"

#include "gui/plain_dialog.h"

#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace pesavia {

class ChartView;
class Grid;
class GridView;
class TFormFiche;

// The weighing sheet: its four bands laid out and bound to the sheet model. It decides nothing itself.
class FicheWindow : public PlainDialog {
    Q_OBJECT
  public:
    FicheWindow(TFormFiche& fiche, Desktop& desktop, QWidget* parent = nullptr);

    GridView* massGrid() const { return masses_; }
    GridView* correctionGrid() const { return corrections_; }
    GridView* envelopeGrid() const { return envelope_; }
    GridView* loadSheetGrid() const { return devis_; }
    ChartView* chartView() const { return chart_; }

  private:
    // Small builders that place one bound control at its design position.
    QGroupBox* box(QWidget* parent, const char* title, QRect where) const;
    QLabel* caption(QWidget* parent, const QString& text, QRect where, bool bold = false) const;
    QLabel* shown(QWidget* parent, Text& model, QRect where, bool bold = false) const;
    QLineEdit* field(QWidget* parent, Text& model, QRect where) const;
    QPushButton* button(QWidget* parent, Button& model, QRect where, bool keepsEditorFocus = false) const;
    // A grid's "+" button: after it, the keyboard is on the grid's current cell.
    QPushButton* addButton(QWidget* parent, Button& model, QRect where, GridView* grid) const;
    GridView* grid(QWidget* parent, Grid& model, QRect where) const;

    void buildSheetBand(QWidget* band);
    void buildMeasureBand(QWidget* band);
    void buildCgBand(QWidget* band);
    void buildEnvelopeBand(QWidget* band);
    // The load sheet's box follows the height of its band.
    void placeLoadSheet(int bandHeight);
    bool eventFilter(QObject* watched, QEvent* event) override;

    TFormFiche& fiche_;
    Binder binder_;
    GridView* masses_ = nullptr;
    GridView* corrections_ = nullptr;
    GridView* envelope_ = nullptr;
    GridView* devis_ = nullptr;
    QGroupBox* example_ = nullptr;
    QWidget* verdicts_ = nullptr;
    std::vector<QPushButton*> devisButtons_;
    ChartView* chart_ = nullptr;
};

} // namespace pesavia
