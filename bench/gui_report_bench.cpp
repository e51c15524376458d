// One whole report of a full sheet: the form filled, laid out, its chart and pages painted into a PDF and
// the file written, as "Imprimer" does before the viewer opens.
#include "full_sheet.h"

#include "controls/headless_desktop.h"
#include "gui/report_pdf.h"
#include "report/rapport.h"
#include "store/grid_file.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using namespace pesavia;
using namespace pesavia::bench;

// Answers file lookups beside the executable with PESAVIA_APP_DIR.
class PicturesDesktop : public HeadlessDesktop {
  public:
    std::string ExecutableDir() override { return PESAVIA_APP_DIR; }
};

// The application is allocated once and never deleted, so it outlives every benchmark run;
// offscreen is used only when QT_QPA_PLATFORM is unset.
QGuiApplication& Application() {
    static int argc = 1;
    static char name[] = "gui_report_bench";
    static char* argv[] = {name, nullptr};
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static auto* app = new QGuiApplication(argc, argv);
    return *app;
}

void BM_WholeReport(benchmark::State& state) {
    Application();
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "pesavia-report-bench";
    std::filesystem::create_directories(folder);
    PicturesDesktop desktop;
    TFormFiche f(desktop);
    RemplitFicheComplete(f);
    f.STImmatAvion.setText("F-JABC");
    f.FichierInventaire = (folder / "F-JABC_inventaire.bin").string();
    // Thirty item rows in rows 1 to 30 and a "Correction globale" label in row 31, saved at the
    // path the form's FichierInventaire names.
    Grid inventory(5, 32);
    for (int r = 1; r <= 30; ++r) {
        inventory.setCell(0, r, "Radio " + std::to_string(r));
        inventory.setCell(1, r, "Funkwerk ATR833");
        inventory.setCell(2, r, "1");
        inventory.setCell(3, r, "0.80");
        inventory.setCell(4, r, "0.72");
    }
    inventory.setCell(0, 31, "Correction globale");
    SauveGrille(inventory, f.FichierInventaire);

    QtPdfRenderer renderer;
    const std::string pdf = (folder / "F-JABC.pdf").string();
    const tparam param;
    // Each iteration writes the report over the same PDF; any failed write marks the benchmark
    // skipped.
    for (auto _ : state)
        if (!EcritRapportDans(pdf, f.PeseeAffichee(), param, desktop, renderer))
            state.SkipWithError("not written");
    // The size of the last PDF written; the temporary folder and everything in it are removed
    // afterwards.
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(pdf));
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_WholeReport)->Unit(benchmark::kMillisecond);

} // namespace
