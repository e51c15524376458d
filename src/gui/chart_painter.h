#pragma once
#include "sheet/chart.h"

#include <QFont>
#include <QRectF>

class QPainter;

namespace pesavia {

// The font the chart's texts are drawn with, at a size in pixels: the family whose widths the layout
// assumes (ChartLayout::LabelWidth), unhinted so that the widths are not rounded up to whole pixels.
QFont ChartFont(double pixels);

// Lays the chart out at its own size in pixels and paints it, as vectors (frame, grid, marks, texts,
// edges, the loaded aircraft's disc), scaled to fill `target`: the same picture on screen and on paper.
void PaintChart(QPainter& painter, const Chart& chart, const QRectF& target);

} // namespace pesavia
