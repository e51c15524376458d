/*
 * Shows a Chart on a widget. The constructor subscribes to the chart's changed signal and the
 * destructor unsubscribes with the stored connection id, so the chart must outlive the widget.
 * Pointer positions are converted into the chart's own pixels and passed to the chart through the
 * event runner.
 */
#include "gui/chart_view.h"

#include "gui/chart_painter.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace pesavia {

ChartView::ChartView(Chart& chart, QWidget* parent) : QWidget(parent), chart_(chart) {
    setMouseTracking(true);
    // Nothing is cleared before painting, since PaintChart fills the laid-out area with white
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (!chart.hint().empty()) setToolTip(QString::fromStdString(chart.hint()));
    connection_ = chart_.changed.connect([this] { rebuild(); });
    rebuild();
}

ChartView::~ChartView() {
    chart_.changed.disconnect(connection_);
}

void ChartView::setContextMenu(std::vector<MenuEntry> entries) {
    ReplaceContextMenu(menu_, this, std::move(entries), &run_);
}

QPointF ChartView::toChart(const QPointF& p) const {
    if (width() <= 0 || height() <= 0) return p;
    // For example, a chart 300 pixels wide shown in a widget 600 wide maps widget x 150 to chart x
    // 75.
    return QPointF(p.x() * chart_.width() / width(), p.y() * chart_.height() / height());
}

QPointF ChartView::fromChart(const QPointF& p) const {
    if (chart_.width() <= 0 || chart_.height() <= 0) return p;
    return QPointF(p.x() * width() / chart_.width(), p.y() * height() / chart_.height());
}

void ChartView::rebuild() {
    setVisible(chart_.visible());
    update();
}

void ChartView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintChart(painter, chart_, QRectF(rect()));
}

void ChartView::mouseMoveEvent(QMouseEvent* event) {
    if (chart_.tracking && chart_.visible()) {
        const QPointF p = toChart(event->position());
        // floor, rather than a cast, makes −0.5 become −1 and not 0, so a point just left of the
        // chart does not land on its first column.
        const int x = static_cast<int>(std::floor(p.x())), y = static_cast<int>(std::floor(p.y()));
        runEvent([&] { chart_.mouseMove(x, y); });
    }
    QWidget::mouseMoveEvent(event);
}

void ChartView::contextMenuEvent(QContextMenuEvent* event) {
    if (!menu_) return QWidget::contextMenuEvent(event);
    menu_->exec(event->globalPos());
}

} // namespace pesavia
