#include "sheet_fixture.h"

#include "base/error.h"
#include "sheet/report_chart.h"

#include <cmath>

namespace pesavia::test {
namespace {

// The report's chart from a tricycle sheet: M = E = 300 kg at 0.7 m, d = 1.2, D = 1.5, axes defaulted to
// [-0.6, 1.5] and [270, 480] with 10 divisions each.
class ReportChartTest : public SheetTest {
  protected:
    void SetUp() override {
        SheetTest::SetUp();
        ChargePesee({{{"100", "0"}, {"100", "0"}, {"100", "0"}}}, "1.2", "1.5");
    }
    static std::vector<std::vector<ChartPoint>> Edges(const Chart& chart) {
        std::vector<std::vector<ChartPoint>> out;
        for (const auto& s : chart.lines)
            out.push_back(s.points);
        return out;
    }
};

using P = ChartPoint;
using Polygon = std::vector<std::vector<ChartPoint>>;

TEST_F(ReportChartTest, TakesOverTheSheetsSettingsAtThePictureSize) {
    EcritPoints({{"0.2000", "310.00"}, {"0.9000", "440.00"}, {"1.0000", "320.00"}});
    const Chart chart = ReportChart(fiche->PeseeAffichee());
    EXPECT_EQ(chart.width(), 411);
    EXPECT_EQ(chart.height(), 332);
    EXPECT_EQ(chart.bottom.title, "Bras de levier (m)");
    EXPECT_EQ(chart.left.title, "Masse (kg)");
    EXPECT_EQ(chart.bottom.startOffset, 5);
    EXPECT_EQ(chart.range(chart.bottom), (std::pair<long double, long double>{-0.6L, 1.5L}));
    EXPECT_EQ(chart.range(chart.left), (std::pair<long double, long double>{270, 480}));
    EXPECT_EQ(chart.bottom.increment, 0.2L);
    EXPECT_EQ(chart.left.increment, 20);
    // Three segments, the last one closing the polygon back to the first point.
    EXPECT_EQ(Edges(chart),
              (Polygon{{P{0.2L, 310}, P{0.9L, 440}}, {P{0.9L, 440}, P{1, 320}}, {P{1, 320}, P{0.2L, 310}}}));
    for (const LineSeries& s : chart.lines) {
        EXPECT_EQ(s.penWidth, 3);
        EXPECT_EQ(s.color, (Rgb{0, 0, 255}));
    }
    ASSERT_TRUE(chart.bubble);
    EXPECT_EQ(chart.bubble->centre, (P{0.7L, 300}));
    EXPECT_EQ(chart.bubble->color, (Rgb{0, 128, 0}));
    EXPECT_EQ(chart.bubble->radius, 4); // 210 / 50 = 4.2
}

TEST_F(ReportChartTest, OnePointIsOneSeriesHoldingItTwiceAndUnreadableRowsAreSkipped) {
    EcritPoints({{"0.5000", "350.00"}});
    EXPECT_EQ(Edges(ReportChart(fiche->PeseeAffichee())), (Polygon{{P{0.5L, 350}, P{0.5L, 350}}}));

    // Row 3 does not read ("," is not the program's separator, and its mass is missing): no segment of its
    // own, and the segment from row 2 towards it keeps its single point.
    EcritPoints({{"0.1", "310"}, {"0.2", "320"}, {"0,3", ""}, {"0.4", "340"}});
    EXPECT_EQ(Edges(ReportChart(fiche->PeseeAffichee())),
              (Polygon{{P{0.1L, 310}, P{0.2L, 320}}, {P{0.2L, 320}}, {P{0.4L, 340}, P{0.1L, 310}}}));
}

TEST_F(ReportChartTest, BubbleRadiusIsTheVerticalSpanOverFiftyRoundedHalfToEven) {
    struct {
        const char *ymin, *ymax;
        long double radius;
    } const cases[] = {{"300", "325", 0}, {"300", "375", 2}, {"250", "500", 5}, {"270", "480", 4}};
    for (const auto& c : cases) {
        Tape(fiche->EditYmin, c.ymin);
        Tape(fiche->EditYmax, c.ymax);
        const Chart chart = ReportChart(fiche->PeseeAffichee());
        ASSERT_TRUE(chart.bubble) << c.ymin;
        EXPECT_EQ(chart.bubble->radius, c.radius) << c.ymin << " " << c.ymax;
    }
    // No line below the load sheet's header: no bubble.
    fiche->AdvStringGridDevis.setRowCount(1);
    EXPECT_FALSE(ReportChart(fiche->PeseeAffichee()).bubble);
}

TEST_F(ReportChartTest, AxisStepFromTheLimitsAndDivisions) {
    fiche->EditXmin.setText("0.2");
    fiche->EditXmax.setText("0.5");
    fiche->SpinEditXMineur.setValue(4);
    const Chart chart = ReportChart(fiche->PeseeAffichee());
    EXPECT_FALSE(chart.bottom.automatic);
    EXPECT_NEAR(static_cast<double>(chart.bottom.increment), 0.07, 1e-15); // 0.3 / 4 = 0.075
    const ChartLayout layout = chart.layout();
    std::vector<std::string> texts;
    for (const AxisLabel& l : layout.bottom.labels)
        texts.push_back(l.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"0.21", "0.28", "0.35", "0.42", "0.49"}));

    // Limits that do not read leave the sheet's axis as it was.
    fiche->EditYmin.setText("abc");
    EXPECT_EQ(ReportChart(fiche->PeseeAffichee()).range(chart.left),
              (std::pair<long double, long double>{270, 480}));
}

TEST_F(ReportChartTest, AMinimumAboveItsMaximumIsAnAxisError) {
    for (Text* field : {&fiche->EditXmin, &fiche->EditYmin}) {
        const std::string kept = field->text();
        field->setText("2000");
        try {
            ReportChart(fiche->PeseeAffichee());
            ADD_FAILURE() << "no error";
        } catch (const Error& e) {
            EXPECT_STREQ(e.what(), "Axis Maximum Value must be >= Minimum");
        }
        field->setText(kept);
    }
    EXPECT_NO_THROW(ReportChart(fiche->PeseeAffichee()));
}

} // namespace
} // namespace pesavia::test
