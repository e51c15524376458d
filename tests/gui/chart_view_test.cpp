#include "gui/chart_view.h"

#include "gui/chart_painter.h"
#include "sheet/limit_loadings.h"
#include "test_application.h"

#include <QFontMetricsF>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace pesavia {
namespace {

// An envelope of five points, closed, with the loaded aircraft inside it, on manual axes, at the sheet's
// size.
Chart EnvelopeChart() {
    Chart chart;
    const ChartPoint corners[] = {{0.30L, 280}, {0.25L, 380}, {0.40L, 450}, {0.55L, 450}, {0.50L, 280}};
    for (int i = 0; i < 5; ++i)
        chart.lines.push_back(LineSeries{{corners[i], corners[(i + 1) % 5]}});
    chart.lines.push_back(
        LineSeries{{{0.45L, 300}, {0.45L, 300}}}); // an edge towards a point that did not read
    chart.bubble = BubbleSeries{{0.3675L, 400}, 4};
    Chart::setRange(chart.bottom, 0.1L, 0.7L);
    Chart::setRange(chart.left, 250, 470);
    chart.bottom.increment = 0.1L;
    chart.left.increment = 20;
    chart.bottom.startOffset = chart.bottom.endOffset = 5;
    chart.bottom.minorGrid = false;
    chart.setVisible(true);
    chart.tracking = true;
    return chart;
}

QImage Painted(const Chart& chart, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    PaintChart(painter, chart, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
    return image;
}

TEST(PaintChart, drawsTheLayoutScaledToItsTarget) {
    test::TestApplication();
    const Chart chart = EnvelopeChart();
    const ChartLayout layout = chart.layout();
    ASSERT_EQ(layout.lines.size(), 5u); // the edge holding one point twice draws nothing
    const QImage image = Painted(chart, QSize(2 * chart.width(), 2 * chart.height()));
    EXPECT_EQ(image.pixelColor(1, 1), QColor(Qt::white));
    // Each edge runs through its middle, at twice the layout's pixels.
    for (const ChartLayout::Line& line : layout.lines) {
        const QPointF middle((line.points[0].x + line.points[1].x), (line.points[0].y + line.points[1].y));
        EXPECT_EQ(image.pixelColor(middle.toPoint()), QColor(0, 0, 255)) << middle.x() << "," << middle.y();
    }
    // The disc is round: as wide as it is high, 4 kg of the vertical scale in radius.
    ASSERT_TRUE(layout.bubble);
    const QPoint centre(static_cast<int>(2 * layout.bubble->centre.x),
                        static_cast<int>(2 * layout.bubble->centre.y));
    const double radius = 2 * layout.bubble->radius;
    ASSERT_GT(radius, 4);
    EXPECT_NEAR(radius, 2 * 4 * layout.plot.height / 220, 1e-9);
    const QColor green(0, 128, 0);
    for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
        EXPECT_EQ(image.pixelColor(centre + d * static_cast<int>(radius - 2)), green);
        EXPECT_NE(image.pixelColor(centre + d * static_cast<int>(radius + 2)), green);
    }
    // The frame of the plot, black.
    EXPECT_EQ(
        image.pixelColor(static_cast<int>(2 * layout.plot.left), static_cast<int>(2 * layout.plot.top + 40)),
        QColor(Qt::black));
}

// The report's painter comes with the white brush of its frames: the set of loadings, a closed outline, must
// not hide what lies under it.
TEST(PaintChart, drawsTheSetOfLoadingsAsAnOutlineWhateverTheBrushItIsGiven) {
    test::TestApplication();
    Chart chart = EnvelopeChart();
    // 280 kg at 0.30 m, with up to 60 kg at 0.10 m and up to 60 kg at 0.45 m: at 330 kg, from 0.2697 m to
    // 0.3227 m.
    chart.loading.loadings =
        LimitLoadings({{0.30L, 280}, {{"Avant", 0.10L, 0, 60}, {"Arrière", 0.45L, 0, 60}}}).region();
    const ChartLayout layout = chart.layout();
    QImage image(2 * chart.width(), 2 * chart.height(), QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setBrush(Qt::white);
    PaintChart(painter, chart, QRectF(image.rect()));
    painter.end();
    // The first edge, from (0.30, 280) to (0.25, 380), has its middle inside the set.
    const ChartLayout::Line& edge = layout.lines.front();
    const QPointF middle((edge.points[0].x + edge.points[1].x), (edge.points[0].y + edge.points[1].y));
    EXPECT_EQ(image.pixelColor(middle.toPoint()), QColor(0, 0, 255));
}

TEST(PaintChart, theFontIsNoWiderThanTheLayoutAssumes) {
    test::TestApplication();
    // Labels are thinned by their estimated widths: a wider font would make them overlap.
    const QFontMetricsF metrics(ChartFont(ChartLayout::kLabelFontPixels));
    EXPECT_EQ(QFontInfo(ChartFont(10)).family(), QStringLiteral("Liberation Sans"));
    for (const char* text : {"0", "-0.25", "1234.5678", "529.52", "-1000000"})
        EXPECT_LE(metrics.horizontalAdvance(QString::fromLatin1(text)), ChartLayout::LabelWidth(text) + 0.01)
            << text;
}

class ChartViewTest : public testing::Test {
  protected:
    static void SetUpTestSuite() { test::TestApplication(); }
    void SetUp() override {
        view = std::make_unique<ChartView>(chart);
        view->resize(chart.width(), chart.height());
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    }
    Chart chart = EnvelopeChart();
    std::unique_ptr<ChartView> view;
};

TEST_F(ChartViewTest, showsWhatThePainterDraws) {
    EXPECT_EQ(view->grab().toImage().convertToFormat(QImage::Format_RGB32), Painted(chart, view->size()));
}

TEST_F(ChartViewTest, reportsThePointerInTheChartsOwnPixels) {
    int seenX = -1, seenY = -1;
    chart.OnMouseMove = [&](int x, int y) {
        seenX = x;
        seenY = y;
    };
    QTest::mouseMove(view.get(), QPoint(120, 80));
    EXPECT_EQ(seenX, 120);
    EXPECT_EQ(seenY, 80);
    // At twice its size, the view still reports the chart's pixels.
    view->resize(2 * chart.width(), 2 * chart.height());
    QTest::mouseMove(view.get(), QPoint(240, 160));
    EXPECT_EQ(seenX, 120);
    EXPECT_EQ(seenY, 80);
    EXPECT_EQ(view->fromChart(QPointF(120, 80)), QPointF(240, 160));

    chart.tracking = false; // not tracking: the pointer is not followed
    seenX = -1;
    QTest::mouseMove(view.get(), QPoint(10, 10));
    EXPECT_EQ(seenX, -1);
}

TEST_F(ChartViewTest, followsTheDescriptionsVisibility) {
    chart.setVisible(false);
    EXPECT_FALSE(view->isVisible());
    chart.lines.clear();
    chart.bubble.reset();
    chart.setVisible(true);
    EXPECT_TRUE(view->isVisible());
}

TEST_F(ChartViewTest, contextMenuRunsItsEntry) {
    int added = 0;
    view->setContextMenu({{QStringLiteral("Ajouter un point ici"), [&] { ++added; }}});
    ASSERT_NE(view->contextMenu(), nullptr);
    view->contextMenu()->actions().first()->trigger();
    EXPECT_EQ(added, 1);
}

} // namespace
} // namespace pesavia
