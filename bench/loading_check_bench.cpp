// The loading check of one redraw: a 20-point envelope that is not convex, a load sheet of 12 item lines of
// which two carry fuel, each line with its range of masses. Measured: the verdicts alone (the loaded point,
// the fuel path, every loading of the limit cases), their French texts, the drawing of the fuel path and of
// the loadings' outline on the sheet's 298 × 274 chart, and all of it together, as a redraw runs it. The
// limit cases are measured both with every loading inside and with loadings outside, which searches the
// farthest one.
#include "sheet/cg_polyline.h"
#include "sheet/load_lines.h"
#include "sheet/loading_verdict.h"
#include "store/numbers.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

namespace pesavia {
namespace {

// A 20-point envelope from 250 to 520 kg, its forward limit dented aft twice and its aft limit stepped:
// not convex. `aft` moves it along the arm axis.
Envelope Dented(long double aft) {
    const CgPoint points[20] = {{1.02L, 250}, {1.20L, 245}, {1.40L, 250}, {1.55L, 270}, {1.58L, 320},
                                {1.56L, 360}, {1.60L, 400}, {1.59L, 450}, {1.55L, 500}, {1.45L, 520},
                                {1.25L, 522}, {1.08L, 515}, {1.03L, 480}, {1.07L, 450}, {1.01L, 420},
                                {0.98L, 380}, {1.04L, 350}, {1.05L, 320}, {0.99L, 290}, {1.00L, 265}};
    std::vector<CgPoint> shifted;
    for (const CgPoint& p : points)
        shifted.push_back({p.arm + aft, p.mass});
    return Envelope(std::move(shifted));
}

struct Line {
    const char* label;
    long double arm, minimum, maximum;
};
// Twelve item lines, as a two-seater's sheet may list them.
constexpr Line kLines[12] = {
    {"Carburant", 1.45L, 0, 40},         {"Pilote", 1.25L, 55, 100},   {"Passager", 1.30L, 0, 90},
    {"Bagages AV", 1.10L, 0, 10},        {"Bagages AR", 1.55L, 0, 15}, {"Carburant réserve", 1.50L, 0, 10},
    {"Parachute", 1.40L, 0, 12},         {"Radio", 1.10L, 0, 3},       {"Casques", 1.30L, 0, 2},
    {"Trousse de secours", 1.50L, 0, 2}, {"Housse", 1.60L, 0, 4},      {"Cale de roue", 1.15L, 0, 1},
};

LoadingInput Redraw(long double envelopeShift) {
    LoadingInput input{Dented(envelopeShift)};
    input.mtow = 472.5L;
    LoadingRanges ranges{{1.28L, 225.40L}, {}};
    long double mass = ranges.empty.mass, moment = ranges.empty.mass * ranges.empty.arm;
    for (const Line& l : kLines) {
        // The example load: each line halfway through its range.
        const long double example = (l.minimum + l.maximum) / 2;
        mass += example;
        moment += example * l.arm;
        if (IsFuelLine(l.label)) input.fuel.push_back({l.arm, example});
        ranges.lines.push_back({l.label, l.arm, l.minimum, l.maximum});
    }
    input.loaded = CgPoint{std::round(moment / mass * 1e4L) / 1e4L, std::round(mass * 100) / 100};
    input.ranges = std::move(ranges);
    return input;
}

// The sheet's chart: arms from 0.85 to 1.65 m across 250 pixels, masses from 230 to 530 kg up 240 pixels.
const AxisMap kArms = AxisMap::Through(0.85L, 40, 1.65L, 290);
const AxisMap kMasses = AxisMap::Through(230, 250, 530, 10);

struct Drawing {
    std::vector<CgPoint> fuelPath, outline;
};

Drawing Draw(const LoadingCheck& check) {
    Drawing d;
    if (check.fuel && check.fuel->path.computable())
        d.fuelPath = CurvePolyline(check.fuel->path.curve, kArms, kMasses);
    if (check.limits && check.limits->loadings.computable())
        d.outline = RegionOutline(check.limits->loadings.region(), kArms, kMasses);
    return d;
}

// 0: the loadings fit the envelope; 1: the envelope sits 0.22 m aft, so many loadings lie outside.
long double Shift(const benchmark::State& state) {
    return state.range(0) ? 0.22L : 0;
}

void BM_Verdicts(benchmark::State& state) {
    const LoadingInput input = Redraw(Shift(state));
    for (auto _ : state)
        benchmark::DoNotOptimize(CheckLoading(input));
    const LoadingCheck check = CheckLoading(input);
    state.SetLabel(LoadVerdict(check).text + " / " + LimitsVerdict(check).text);
}
BENCHMARK(BM_Verdicts)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_Texts(benchmark::State& state) {
    const LoadingCheck check = CheckLoading(Redraw(Shift(state)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(LoadVerdict(check));
        benchmark::DoNotOptimize(LimitsVerdict(check));
    }
}
BENCHMARK(BM_Texts)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_Drawing(benchmark::State& state) {
    const LoadingCheck check = CheckLoading(Redraw(Shift(state)));
    for (auto _ : state)
        benchmark::DoNotOptimize(Draw(check));
    const Drawing d = Draw(check);
    state.counters["fuel_path_points"] = static_cast<double>(d.fuelPath.size());
    state.counters["outline_points"] = static_cast<double>(d.outline.size());
}
BENCHMARK(BM_Drawing)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_EnvelopeFromTexts(benchmark::State& state) {
    const Envelope envelope = Dented(0);
    std::vector<std::pair<std::string, std::string>> rows;
    for (const CgPoint& p : envelope.points())
        rows.emplace_back(FormatNombre(p.arm, 4), FormatNombre(p.mass, 2));
    for (auto _ : state)
        benchmark::DoNotOptimize(Envelope::FromTexts(rows));
}
BENCHMARK(BM_EnvelopeFromTexts)->Unit(benchmark::kMicrosecond);

// Everything one redraw asks of the loading check, from the grid's texts on.
void BM_Redraw(benchmark::State& state) {
    const LoadingInput input = Redraw(Shift(state));
    std::vector<std::pair<std::string, std::string>> rows;
    for (const CgPoint& p : input.envelope.points())
        rows.emplace_back(FormatNombre(p.arm, 4), FormatNombre(p.mass, 2));
    for (auto _ : state) {
        LoadingInput redraw = input;
        redraw.envelope = Envelope::FromTexts(rows);
        const LoadingCheck check = CheckLoading(redraw);
        benchmark::DoNotOptimize(LoadVerdict(check));
        benchmark::DoNotOptimize(LimitsVerdict(check));
        benchmark::DoNotOptimize(Draw(check));
    }
}
BENCHMARK(BM_Redraw)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace pesavia
