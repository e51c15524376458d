/*
 * Paints a chart's computed layout with a QPainter, mapping the layout's own pixel space onto a
 * target rectangle with one translate and one scale, so pens, fonts and markers scale with it.
 * Grid lines, tick marks and texts come first, then the series lines, markers, bubble and ring,
 * all clipped to the plot rectangle, and the frame outline last so that it sits over the ends of
 * the series. Every stage saves and restores the painter, which leaves the caller's pen, brush,
 * transform and clip unchanged.
 */
#include "gui/chart_painter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace pesavia {

namespace {

QColor ToQt(Rgb c) {
    return QColor(c.r, c.g, c.b);
}

QPointF ToQt(PixelPoint p) {
    return QPointF(p.x, p.y);
}

// How far a text's box starts before its anchor, for one alignment.
double Before(ChartText::Align align, double size) {
    switch (align) {
    case ChartText::Align::Start:
        return 0;
    case ChartText::Align::Centre:
        return size / 2;
    case ChartText::Align::End:
        return size;
    }
    // Reached only for a value outside the three enumerators, which is then placed as Start.
    return 0;
}

// The text is measured with the same font it is drawn with, so the box is exactly its advance by
// its line height. The offsets are applied after the rotation, so for a turned text the horizontal
// alignment runs up the screen.
void DrawText(QPainter& painter, const ChartText& t) {
    const QFont font = ChartFont(t.fontPixels);
    const QFontMetricsF metrics(font);
    const QString text = QString::fromStdString(t.text);
    const double w = metrics.horizontalAdvance(text), h = metrics.height();
    painter.save();
    painter.setFont(font);
    painter.translate(ToQt(t.at));
    if (t.turned) painter.rotate(-90);
    // TextDontClip keeps glyph parts that overhang the measured box from being cut off.
    painter.drawText(QRectF(-Before(t.horizontal, w), -Before(t.vertical, h), w, h),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
    painter.restore();
}

} // namespace

// The pixel size is rounded to whole pixels by qRound: 10.6 becomes 11. With kerning off, a
// string's width depends only on its characters, not on their pairs.
QFont ChartFont(double pixels) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(qRound(pixels));
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}

void PaintChart(QPainter& painter, const Chart& chart, const QRectF& target) {
    const ChartLayout layout = chart.layout();
    // Written as negated comparisons so that a NaN size is also refused; this also keeps the scale
    // below from dividing by zero.
    if (!(layout.width > 0) || !(layout.height > 0)) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(target.topLeft());
    // For example, a 300 by 250 layout drawn into a 600 by 500 target is scaled by 2, which
    // doubles line widths and text sizes too.
    painter.scale(target.width() / layout.width, target.height() / layout.height);
    painter.fillRect(QRectF(0, 0, layout.width, layout.height), Qt::white);

    const PixelRect& p = layout.plot;
    const QRectF plot(p.left, p.top, p.width, p.height);
    // Grid lines at the labels, marks at every step, outside the frame.
    painter.setPen(QPen(QColor(220, 220, 220), 1));
    for (const AxisLabel& l : layout.bottom.labels)
        painter.drawLine(QPointF(l.pixel, plot.top()), QPointF(l.pixel, plot.bottom()));
    for (const AxisLabel& l : layout.left.labels)
        painter.drawLine(QPointF(plot.left(), l.pixel), QPointF(plot.right(), l.pixel));
    painter.setPen(QPen(Qt::black, 1));
    for (double x : layout.bottom.ticks)
        painter.drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.bottom() + ChartLayout::kTickPixels));
    for (double y : layout.left.ticks)
        painter.drawLine(QPointF(plot.left() - ChartLayout::kTickPixels, y), QPointF(plot.left(), y));
    for (const ChartText& t : layout.texts)
        DrawText(painter, t);

    // The series stay inside the frame. Their lines are never filled, whatever brush the caller left: a
    // closed outline would otherwise hide what lies under it.
    painter.save();
    painter.setClipRect(plot);
    painter.setBrush(Qt::NoBrush);
    for (const ChartLayout::Line& line : layout.lines) {
        QPen pen(ToQt(line.color), line.penWidth);
        if (line.dashed) pen.setStyle(Qt::DashLine);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        painter.setPen(pen);
        // The path starts at the line's first point, so each line in the layout is expected to
        // have at least one point.
        QPainterPath path(ToQt(line.points.front()));
        for (std::size_t i = 1; i < line.points.size(); ++i)
            path.lineTo(ToQt(line.points[i]));
        painter.drawPath(path);
        // Markers are filled discs with no outline, in the line's colour and of radius
        // markerPixels, centred on every point.
        if (line.markerPixels > 0) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(ToQt(line.color));
            for (const PixelPoint& p : line.points)
                painter.drawEllipse(ToQt(p), line.markerPixels, line.markerPixels);
            // Cleared again so that the next line's path is drawn unfilled.
            painter.setBrush(Qt::NoBrush);
        }
    }
    // A bubble with a zero or negative radius is skipped.
    if (layout.bubble && layout.bubble->radius > 0) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(ToQt(layout.bubble->color));
        painter.drawEllipse(ToQt(layout.bubble->centre), layout.bubble->radius, layout.bubble->radius);
    }
    if (layout.ring) {
        painter.setPen(QPen(ToQt(layout.ring->color), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(ToQt(layout.ring->centre), layout.ring->radius, layout.ring->radius);
    }
    // Removes the clip, so the frame drawn next is not cut in half along the plot's edge.
    painter.restore();

    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(plot);
    painter.restore();
}

} // namespace pesavia
