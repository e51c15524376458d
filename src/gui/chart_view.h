#pragma once
#include "gui/context_menu.h"
#include "sheet/chart.h"

#include <QWidget>

#include <functional>

class QMenu;

namespace pesavia {

// The envelope chart on screen: painted from the description's layout (PaintChart) over the whole
// widget, repainted whenever the description changes, hidden with it, and reporting the pointer moves
// (Chart::mouseMove, in the chart's own pixels) while the description tracks them.
class ChartView : public QWidget {
    Q_OBJECT
  public:
    ChartView(Chart& chart, QWidget* parent = nullptr);
    ~ChartView() override;

    void setEventRunner(EventRunner runner) { run_ = std::move(runner); }
    // The context menu's entries (caption, action); empty: no menu.
    void setContextMenu(std::vector<MenuEntry> entries);
    QMenu* contextMenu() const { return menu_; }

    // Between the widget's pixels and the chart's own, which differ when the widget is not at the
    // chart's size.
    QPointF toChart(const QPointF& widgetPoint) const;
    QPointF fromChart(const QPointF& chartPoint) const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    void rebuild();
    void runEvent(const std::function<void()>& action) const { RunEvent(run_, action); }

    Chart& chart_;
    int connection_;
    EventRunner run_;
    QMenu* menu_ = nullptr;
};

} // namespace pesavia
