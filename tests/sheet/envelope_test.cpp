/*
 * Drives the sheet form through the SheetTest fixture for the centring envelope. Points typed into
 * AdvStringGrid2 become Chart1 line series, one per polygon side. The axis-limit edits and the
 * division spin set chart ranges, increments and the bubble radius, and layout() turns these into
 * labelled ticks and pixels. The pointer readout in stx and sty shows the arm and mass under a
 * pixel, coloured against the empty mass and the MTOW. Most tests first call PeseTrois, which
 * loads a 300 kg weighing at 0.7 m, so the checks quote an empty mass of 300 kg and an MTOW of 450
 * kg.
 */
#include "sheet_fixture.h"

#include "base/error.h"

#include <cmath>

namespace pesavia::test {
namespace {

// Helpers that type through the form's own controls, so every entry goes through the same
// end-of-edit checks as the operator's.
class EnvelopeTest : public SheetTest {
  protected:
    // M = E = 300 kg, x = 0.7 m, tricycle with d = 1.2 and D = 1.5.
    void PeseTrois() { ChargePesee({{{"100", "0"}, {"100", "0"}, {"100", "0"}}}, "1.2", "1.5"); }
    // The new row is always the last one, so its index is rowCount() - 1; the arm is typed before
    // the mass.
    void Point(const std::string& arm, const std::string& mass) {
        fiche->ButtonAddPoint.click();
        const int row = fiche->AdvStringGrid2.rowCount() - 1;
        Tape(fiche->AdvStringGrid2, 1, row, arm);
        Tape(fiche->AdvStringGrid2, 2, row, mass);
    }
    // Points written as a loaded file holds them.
    void Points(std::initializer_list<std::pair<const char*, const char*>> points) {
        // Writing points does not pass through the cell checks, so the click on ButtonGraph is
        // what rebuilds the series from them.
        EcritPoints(points);
        fiche->ButtonGraph.click();
    }
    // One entry per chart line series, each holding the points of one side.
    std::vector<std::vector<ChartPoint>> Edges() const {
        std::vector<std::vector<ChartPoint>> out;
        for (const auto& s : fiche->Chart1.lines)
            out.push_back(s.points);
        return out;
    }
    // Starts at row 1 to skip the header row.
    std::vector<std::string> Column(int col) const {
        std::vector<std::string> out;
        for (int r = 1; r < fiche->AdvStringGrid2.rowCount(); ++r)
            out.push_back(fiche->AdvStringGrid2.cell(col, r));
        return out;
    }
};

using P = ChartPoint;
using Polygon = std::vector<std::vector<ChartPoint>>;

TEST_F(EnvelopeTest, EdgesCloseThePolygonAndSkipIncompletePoints) {
    PeseTrois();
    Point("0.2", "310");
    Point("0.9", "440");
    Point("1", "320");
    // A typed arm is rewritten with four decimals on the end of its edit.
    EXPECT_EQ(Column(1), (std::vector<std::string>{"0.2000", "0.9000", "1.0000"}));
    EXPECT_EQ(Edges(),
              (Polygon{{P{0.2L, 310}, P{0.9L, 440}}, {P{0.9L, 440}, P{1, 320}}, {P{1, 320}, P{0.2L, 310}}}));
    EXPECT_EQ(fiche->Chart1.lines[0].color, (Rgb{0, 0, 255}));
    EXPECT_EQ(fiche->Chart1.lines[0].penWidth, 3);

    Points({{"0.5", "350"}});
    EXPECT_EQ(Edges(), (Polygon{{P{0.5L, 350}, P{0.5L, 350}}}));

    Points({{"0.1", "310"}, {"0.2", "320"}, {"0.3", ""}, {"0.4", "340"}});
    // The incomplete third point is drawn nowhere: the side into it keeps only its start, and no
    // series runs from it to the fourth point.
    EXPECT_EQ(Edges(), (Polygon{{P{0.1L, 310}, P{0.2L, 320}}, {P{0.2L, 320}}, {P{0.4L, 340}, P{0.1L, 310}}}));
    // Adding after a complete point appends a row numbered 5 and moves the cursor to its arm cell.
    fiche->ButtonAddPoint.click(); // after a complete last point
    EXPECT_EQ(fiche->AdvStringGrid2.rowCount(), 6);
    EXPECT_EQ(fiche->AdvStringGrid2.cell(0, 5), "5");
    EXPECT_EQ(fiche->AdvStringGrid2.currentCell(), (CellPos{1, 5}));
    fiche->ButtonAddPoint.click(); // refused: the new point is still empty
    EXPECT_EQ(fiche->AdvStringGrid2.rowCount(), 6);
}

// Besides the limits and increments, the bubble sits at the weighed centre (0.7 m, 300 kg).
TEST_F(EnvelopeTest, NewAircraftDefaults) {
    PeseTrois();
    const Chart& c = fiche->Chart1;
    EXPECT_EQ(fiche->EditXmin.text(), "-0.6000");
    EXPECT_EQ(fiche->EditXmax.text(), "1.5000");
    EXPECT_EQ(fiche->EditYmin.text(), "270.00");
    EXPECT_EQ(fiche->EditYmax.text(), "480.00");
    EXPECT_FALSE(c.bottom.automatic);
    EXPECT_EQ(c.range(c.bottom), (std::pair<long double, long double>{-0.6L, 1.5L}));
    EXPECT_EQ(c.range(c.left), (std::pair<long double, long double>{270, 480}));
    EXPECT_EQ(c.bottom.increment, 0.2L);
    EXPECT_EQ(c.left.increment, 20);
    EXPECT_EQ(c.bottom.startOffset, 5);
    EXPECT_EQ(c.bottom.endOffset, 5);
    EXPECT_EQ(c.bottom.title, "Bras de levier (m)");
    EXPECT_EQ(c.left.title, "Masse (kg)");
    ASSERT_TRUE(c.bubble);
    EXPECT_EQ(c.bubble->centre, (P{0.7L, 300}));
    EXPECT_EQ(c.bubble->radius, 4);
    EXPECT_EQ(c.bubble->color, (Rgb{0, 128, 0}));
    EXPECT_TRUE(c.visible());
    EXPECT_TRUE(c.tracking);
}

TEST_F(EnvelopeTest, TailWheelWithNoWheelbaseGetsAOneMetreRange) {
    Ouvre(1);
    ChargePesee({{{"100", "0"}, {"100", "0"}, {"100", "0"}}}, "0.35", "0");
    EXPECT_EQ(fiche->EditXmin.text(), "0.1500");
    EXPECT_EQ(fiche->EditXmax.text(), "1.5500");
}

// Typing 0 as a limit makes the form compute one in its place instead of keeping 0.
TEST_F(EnvelopeTest, LimitTypedAsZeroIsReplacedAndATypedOneKept) {
    PeseTrois();
    Tape(fiche->EditXmax, "2");
    // The distance from -0.3 to 2 is 2.3, a fifth of it is 0.46, and -0.3 - 0.46 gives -0.76.
    Tape(fiche->EditXmin, "0");
    // The default -0.3 is widened by a fifth of its distance to the typed maximum.
    EXPECT_EQ(fiche->EditXmin.text(), "-0.7600");
    EXPECT_EQ(fiche->EditXmax.text(), "2.0000");
    EXPECT_EQ(fiche->Chart1.bottom.increment, 0.2L); // 2.76 / 10
    // A limit accepts "," as its decimal point, while a grid cell reports it as incorrect.
    Tape(fiche->EditYmax, "455,5");
    EXPECT_EQ(fiche->EditYmax.text(), "455.5000"); // written as the horizontal limits
}

// Limits and division count as typed, with the bubble radius and label step expected from them.
struct AxisCase {
    const char *ymin, *ymax, *divisions;
    long double radius, step;
};

class VerticalAxis : public EnvelopeTest, public testing::WithParamInterface<AxisCase> {};

TEST_P(VerticalAxis, RadiusAndLabelStep) {
    const auto& c = GetParam();
    PeseTrois();
    Tape(fiche->EditYmax, c.ymax);
    Tape(fiche->EditYmin, c.ymin);
    fiche->SpinEditYMineur.type(c.divisions);
    ASSERT_TRUE(fiche->Chart1.bubble);
    EXPECT_EQ(fiche->Chart1.bubble->radius, c.radius);
    EXPECT_EQ(fiche->Chart1.left.increment, c.step);
}

// "abc", "0" and "150" as division counts each give a step unlike the one from 10, and equal
// limits keep the preset step of 50.
INSTANTIATE_TEST_SUITE_P(
    Ranges, VerticalAxis,
    testing::Values(AxisCase{"300", "325", "10", 0, 2}, AxisCase{"300", "375", "10", 2, 7},
                    AxisCase{"250", "500", "10", 5, 20}, AxisCase{"250", "500", "abc", 5, 200},
                    AxisCase{"250", "500", "0", 5, 50}, AxisCase{"250", "500", "150", 5, 1},
                    AxisCase{"300", "300", "10", 0, 50}));

std::vector<std::string> Texts(const AxisLayout& axis) {
    std::vector<std::string> out;
    for (const AxisLabel& l : axis.labels)
        out.push_back(l.text);
    return out;
}

// The labels the operator sees: every step labelled with its number, unless neighbouring labels would
// overlap; then every second (third, ...) step, the fewest left out. The marks stay at every step.
TEST_F(EnvelopeTest, TheAxesLabelTheirStepsWithNumbers) {
    PeseTrois();
    Tape(fiche->EditXmin, "-0.28");
    Tape(fiche->EditXmax, "1.30");
    Tape(fiche->EditYmin, "130.38");
    Tape(fiche->EditYmax, "529.52");
    const Chart& c = fiche->Chart1;
    // The step is derived from the typed range, not typed itself.
    ASSERT_EQ(c.bottom.increment, 0.1L); // 1.58 / 10
    ASSERT_EQ(c.left.increment, 30);     // 399.14 / 10

    // Without arguments, layout() uses the sheet's own chart size; 411 by 332 lays the same axes
    // out wider.
    const ChartLayout sheet = c.layout();
    EXPECT_EQ(Texts(sheet.left), (std::vector<std::string>{"150", "180", "210", "240", "270", "300", "330",
                                                           "360", "390", "420", "450", "480", "510"}));
    // 0.1 m is about 15 pixels here, too close for labels about 17 pixels wide: every second step.
    EXPECT_EQ(sheet.bottom.every, 2);
    EXPECT_EQ(Texts(sheet.bottom),
              (std::vector<std::string>{"-0.2", "0.0", "0.2", "0.4", "0.6", "0.8", "1.0", "1.2"}));
    EXPECT_EQ(sheet.bottom.ticks.size(), 16u); // -0.2 to 1.3
    // Wider, the same chart labels every step.
    const ChartLayout wide = c.layout(411, 332);
    EXPECT_EQ(wide.bottom.every, 1);
    EXPECT_EQ(wide.bottom.labels.size(), 16u);
    EXPECT_EQ(wide.bottom.labels.front().text, "-0.2");
    EXPECT_EQ(wide.bottom.labels.back().text, "1.3");

    // A step far too fine for its axis still shows numbers, spaced so that they do not overlap.
    fiche->SpinEditYMineur.type("100");
    // Vertical pixels grow downward, so each label's pixel lies at least 12 below the one before
    // it.
    EXPECT_EQ(c.left.increment, 3);
    const ChartLayout fine = c.layout();
    EXPECT_GT(fine.left.every, 1);
    for (std::size_t i = 1; i < fine.left.labels.size(); ++i)
        EXPECT_GE(fine.left.labels[i - 1].pixel - fine.left.labels[i].pixel, 12);
}

TEST_F(EnvelopeTest, EqualLimitsAreDrawnOneUnitEachWay) {
    PeseTrois();
    Tape(fiche->EditYmin, "300");
    Tape(fiche->EditYmax, "300");
    const ChartLayout l = fiche->Chart1.layout();
    // Equal limits of 300 are drawn from 299 to 301, so the axis keeps a non-zero span.
    EXPECT_EQ(l.left.minimum, 299);
    EXPECT_EQ(l.left.maximum, 301);
    EXPECT_EQ(l.left.step, 50); // equal limits leave the preset step
    EXPECT_EQ(Texts(l.left), std::vector<std::string>{"300"});
}

// A Chart with no form: setRange fills the axis directly. The bounds on ticks and labels show that
// the layout ends even where adding a step no longer changes the value.
TEST(ChartLayout, LimitsFarFromZeroStillLayOut) {
    // Steps of 2e12 from 1e32: their indices are too large for adding 1 to change them.
    Chart chart;
    Chart::setRange(chart.left, 1e32L, 1e32L + 1e14L);
    chart.left.increment = 2e12L;
    const ChartLayout l = chart.layout();
    EXPECT_LE(l.left.ticks.size(), 2000u);
    EXPECT_LE(l.left.labels.size(), 2000u);
}

// SpinPos moves the selected point one row up or down; moving the first point up or the last one
// down changes nothing.
TEST_F(EnvelopeTest, DeletingAPointRenumbersAndMovesStayInsideTheList) {
    PeseTrois();
    Points({{"0.1", "310"}, {"0.2", "320"}, {"0.3", "330"}, {"0.4", "340"}});
    Grid& g = fiche->AdvStringGrid2;
    g.selectCell(1, 1);
    fiche->SpinPos.up();
    g.selectCell(1, 4);
    fiche->SpinPos.down();
    EXPECT_EQ(Column(1), (std::vector<std::string>{"0.1", "0.2", "0.3", "0.4"}));

    // Row 3 swaps with row 2 while the numbers in column 0 stay 1 to 4. The cursor follows to the
    // arm cell of row 2, and the first side now runs to the moved point.
    g.selectCell(2, 3);
    fiche->SpinPos.up();
    EXPECT_EQ(Column(1), (std::vector<std::string>{"0.1", "0.3", "0.2", "0.4"}));
    EXPECT_EQ(Column(0), (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(g.currentCell(), (CellPos{1, 2}));
    EXPECT_EQ(Edges()[0], (std::vector<P>{P{0.1L, 310}, P{0.3L, 330}}));

    g.selectCell(1, 2);
    fiche->ButtonSupppoint.click();
    EXPECT_EQ(Column(0), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(Column(1), (std::vector<std::string>{"0.1", "0.2", "0.4"}));
    EXPECT_EQ(fiche->Chart1.lines.size(), 3u);

    // With only the header left, moving or deleting from row 0 leaves the header text in place.
    g.setRowCount(1); // no point left: header only
    g.selectCell(1, 0);
    fiche->SpinPos.down();
    fiche->ButtonSupppoint.click();
    EXPECT_EQ(g.cell(1, 0), "D au C.G");
}

// A minimum above the maximum makes the redraw throw Error. The series were already rebuilt by
// then, but the vertical axis was not reached, so it stays automatic.
TEST_F(EnvelopeTest, MinimumAboveMaximumStopsTheRedraw) {
    PeseTrois();
    Point("0.5", "350");
    Tape(fiche->EditXmax, "1");
    fiche->EditXmin.type("2");
    try {
        fiche->EditXmin.leave();
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "Axis Maximum Value must be >= Minimum");
    }
    EXPECT_EQ(fiche->Chart1.lines.size(), 1u); // the series were rebuilt
    EXPECT_TRUE(fiche->Chart1.left.automatic); // the vertical axis was not reached
    EXPECT_TRUE(fiche->Chart1.visible());

    // A validation hides the chart; its failed redraw neither shows it nor the boxes, nor resets the cells.
    fiche->Groupboxpoint.setVisible(false);
    fiche->AdvStringGrid2.editChange(2, 1, "360");
    EXPECT_THROW(fiche->AdvStringGrid2.editDone(2, 1), Error);
    EXPECT_FALSE(fiche->Chart1.visible());
    EXPECT_FALSE(fiche->Groupboxpoint.visible());
    EXPECT_EQ(fiche->CellulePoint, (CellPos{2, 1}));
    EXPECT_THROW(fiche->ButtonGraph.click(), Error); // every redraw fails until the limits are mended

    // Once the limits are in order again, the redraw succeeds and shows both the chart and the
    // box.
    Tape(fiche->EditXmin, "0.1");
    EXPECT_TRUE(fiche->Chart1.visible());
    EXPECT_TRUE(fiche->Groupboxpoint.visible());
}

// Each case checks the message, the text left in the cell and the cursor kept on that cell. A mass
// must be above 0, no more than the MTOW and no less than the empty mass, and its unreadable ","
// decimal is still written as 350.50.
TEST_F(EnvelopeTest, EnvelopeMassChecks) {
    PeseTrois();
    Point("0.5", "350");
    struct {
        int col;
        const char *typed, *shown, *message;
    } const cases[] = {
        {1, "a", "0.0000", "Distance au C.G incorrect"},
        {2, "0", "0.00", "Une masse <=0 est impossible"},
        {2, "451", "451.00",
         "L'enveloppe de centrage ne peut pas dépasser la masse maximale au décollage enregistrée "
         "précédement (450 "
         "kg)"},
        {2, "299", "299.00",
         "L'enveloppe de centrage ne peut pas aller en dessous de la masse à vide calculée (300.00 kg)"},
        {2, "350,5", "350.50", "Masse incorrecte"},
    };
    for (const auto& c : cases) {
        desktop.messages.clear();
        Tape(fiche->AdvStringGrid2, c.col, 1, c.typed);
        EXPECT_EQ(desktop.texts(), std::vector<std::string>{c.message}) << c.typed;
        EXPECT_EQ(fiche->AdvStringGrid2.cell(c.col, 1), c.shown);
        EXPECT_EQ(fiche->AdvStringGrid2.currentCell(), (CellPos{c.col, 1}));
    }
    // The last one, 350.50 as shown, is accepted by "V".
    desktop.messages.clear();
    // The first case left the arm as "0.0000", so it is set back before validating.
    fiche->AdvStringGrid2.setCell(1, 1, "0.5000");
    fiche->ButtonValid.click();
    EXPECT_TRUE(desktop.messages.empty());
    EXPECT_EQ(Edges(), (Polygon{{P{0.5L, 350.5L}, P{0.5L, 350.5L}}}));
    EXPECT_EQ(fiche->CellulePoint, CellPos{});
}

// The pointer at a pixel of the chart as the sheet lays it out: the values at the pixel are those of the
// drawn axes.
class PointerTest : public EnvelopeTest {
  protected:
    // The layout for the default axes is taken once. X and Y round a value to the pixel where the
    // drawn axes place it.
    void SetUp() override {
        EnvelopeTest::SetUp();
        PeseTrois(); // axes [-0.6, 1.5] and [270, 480]
        layout = fiche->Chart1.layout();
    }
    int X(long double arm) const { return static_cast<int>(std::lround(layout.bottom.pixelOf(arm))); }
    int Y(long double mass) const { return static_cast<int>(std::lround(layout.left.pixelOf(mass))); }
    ChartLayout layout;
};

// The bottom axis has offsets of 5 pixels at both ends, so its limits lie 5 pixels inside the plot
// frame. Both corners are red because 270 kg is below the empty mass and 480 kg is above the MTOW.
TEST_F(PointerTest, ReadOutAndItsColour) {
    struct {
        int x, y;
        const char *stx, *sty;
        Rgb color;
    } const cases[] = {
        // The ends of both axes, which lie on whole pixels: 5 pixels inside the frame horizontally.
        {static_cast<int>(layout.plot.left) + 5,
         static_cast<int>(layout.plot.bottom()),
         "-0.6000",
         "270.00",
         {255, 0, 0}},
        {static_cast<int>(layout.plot.right()) - 5,
         static_cast<int>(layout.plot.top),
         "1.5000",
         "480.00",
         {255, 0, 0}},
    };
    for (const auto& c : cases) {
        fiche->Chart1.mouseMove(c.x, c.y);
        EXPECT_EQ(fiche->stx.text(), c.stx);
        EXPECT_EQ(fiche->sty.text(), c.sty);
        EXPECT_EQ(fiche->sty.color(), c.color) << c.sty;
    }
    // Red below the corrected empty mass (300) and above the MTOW (450), black between.
    for (const auto& [mass, color] : {std::pair{295.0L, Rgb{255, 0, 0}},
                                      {305.0L, Rgb{0, 0, 0}},
                                      {445.0L, Rgb{0, 0, 0}},
                                      {455.0L, Rgb{255, 0, 0}}}) {
        fiche->Chart1.mouseMove(X(0.5L), Y(mass));
        EXPECT_EQ(fiche->sty.color(), color) << fiche->sty.text();
    }
    // While the chart is hidden, moving the pointer leaves the readout as it was.
    fiche->Chart1.mouseMove(X(0.5L), Y(400));
    const std::string shown = fiche->sty.text();
    fiche->Chart1.setVisible(false);
    fiche->Chart1.mouseMove(X(0.5L), Y(300));
    EXPECT_EQ(fiche->sty.text(), shown);
}

// The range runs from the corrected empty mass to the MTOW, both included: with the axis drawn from the one
// to the other, its end pixels read each limit exactly and stay black; the pixel past either end is red.
TEST_F(PointerTest, ReadOutIsBlackExactlyAtEitherLimit) {
    Tape(fiche->EditYmin, "300");
    Tape(fiche->EditYmax, "450");
    layout = fiche->Chart1.layout();
    const int x = X(0.5L), bottom = static_cast<int>(layout.plot.bottom()),
              top = static_cast<int>(layout.plot.top);
    const Rgb red{255, 0, 0}, black{0, 0, 0};
    struct {
        int y;
        const char* sty;
        Rgb color;
    } const cases[] = {{bottom, "300.00", black},
                       {top, "450.00", black},
                       {bottom + 1, nullptr, red},
                       {top - 1, nullptr, red}};
    for (const auto& c : cases) {
        fiche->Chart1.mouseMove(x, c.y);
        if (c.sty) {
            EXPECT_EQ(fiche->sty.text(), c.sty);
        }
        EXPECT_EQ(fiche->sty.color(), c.color) << fiche->sty.text();
    }
}

// The readout may differ from a label's value by half a pixel's worth, plus half the last decimal
// shown: four decimals for the arm and two for the mass. Mass per pixel divides by startPixel -
// endPixel because vertical pixels run downward.
TEST_F(PointerTest, ThePointerOnALabelReadsThatLabelsValue) {
    const long double armPerPixel =
        (layout.bottom.maximum - layout.bottom.minimum) / (layout.bottom.endPixel - layout.bottom.startPixel);
    const long double massPerPixel =
        (layout.left.maximum - layout.left.minimum) / (layout.left.startPixel - layout.left.endPixel);
    ASSERT_FALSE(layout.bottom.labels.empty());
    ASSERT_FALSE(layout.left.labels.empty());
    for (const AxisLabel& l : layout.bottom.labels) {
        fiche->Chart1.mouseMove(static_cast<int>(std::lround(l.pixel)), Y(400));
        EXPECT_NEAR(static_cast<double>(StrToFloat(fiche->stx.text()) - l.value), 0,
                    static_cast<double>(armPerPixel / 2) + 5e-5)
            << l.text;
    }
    for (const AxisLabel& l : layout.left.labels) {
        fiche->Chart1.mouseMove(X(0.5L), static_cast<int>(std::lround(l.pixel)));
        EXPECT_NEAR(static_cast<double>(StrToFloat(fiche->sty.text()) - l.value), 0,
                    static_cast<double>(massPerPixel / 2) + 5e-3)
            << l.text;
    }
}

// A point below the empty mass is refused with the envelope message and adds no row. An accepted
// point copies the readout texts into a new row numbered 1 and draws as a single zero-length side.
TEST_F(PointerTest, PointAddedFromTheReadOut) {
    fiche->Chart1.mouseMove(X(0.45L), Y(285));
    fiche->Ajouterunpointici1.click();
    EXPECT_EQ(desktop.texts(),
              std::vector<std::string>{
                  "L'enveloppe de centrage ne peut pas aller en dessous de la masse à vide calculée "
                  "(300.00 kg)"});
    EXPECT_EQ(fiche->AdvStringGrid2.rowCount(), 1);

    fiche->Chart1.mouseMove(X(0.45L), Y(375));
    const std::string arm = fiche->stx.text(), mass = fiche->sty.text();
    fiche->Ajouterunpointici1.click();
    ASSERT_EQ(fiche->AdvStringGrid2.rowCount(), 2);
    EXPECT_EQ(Column(0), std::vector<std::string>{"1"});
    EXPECT_EQ(Column(1), std::vector<std::string>{arm});
    EXPECT_EQ(Column(2), std::vector<std::string>{mass});
    const P point{StrToFloat(arm), StrToFloat(mass)};
    EXPECT_EQ(Edges(), (Polygon{{point, point}}));
}

} // namespace
} // namespace pesavia::test
