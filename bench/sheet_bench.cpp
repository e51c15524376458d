// One edit of a scale reading through to the rebuilt chart description, on a sheet holding a full weighing,
// three corrections, an eight-point envelope and a filled load sheet.
#include "full_sheet.h"

#include "controls/headless_desktop.h"

#include <benchmark/benchmark.h>

namespace {

using namespace pesavia;
using namespace pesavia::bench;

void BM_EditReadingToChart(benchmark::State& state) {
    HeadlessDesktop desktop;
    TFormFiche f(desktop);
    RemplitFicheComplete(f);

    bool flip = false;
    for (auto _ : state) {
        f.AdvStringGrid1.editChange(1, 2, flip ? "119,8" : "119.9");
        f.AdvStringGrid1.editDone(1, 2);
        flip = !flip;
        benchmark::DoNotOptimize(f.Chart1.lines.data());
    }
    if (f.Chart1.lines.size() != 8 || !f.Chart1.bubble) state.SkipWithError("chart not rebuilt");
}
BENCHMARK(BM_EditReadingToChart)->Unit(benchmark::kMicrosecond);

} // namespace
