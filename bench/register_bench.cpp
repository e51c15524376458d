// The register and grid files beside the floor of the same work, in one run: loading the register beside
// reading the same file and splitting its lines; saving one aircraft beside writing the same bytes once
// (write, fsync, rename); loading a grid beside reading its bytes. At the 3,498 aircraft the old key
// listing could hold, ten times and a hundred times that. The closing table gives the ratios of the
// medians (CPU time for loads, real time for saves, whose fsync waits without using the CPU); a second
// table measures the same ratios with the floor and the call alternating.
#include "controls/grid.h"
#include "store/atomic_file.h"
#include "store/grid_file.h"
#include "store/ini.h"
#include "store/register.h"
#include "store/text_encoding.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace pesavia {
namespace {

constexpr int kRepetitions = 15;

TAvion aircraft(int i) {
    const std::string n = std::to_string(i);
    return TAvion{"F-J" + n,
                  "Skyranger " + n,
                  "Aérodrome de Lézignan",
                  "03/06/2024",
                  "12/05/2019",
                  "280.50",
                  "450.5",
                  "1",
                  "longeron",
                  "bord d'attaque",
                  "301.20",
                  "298.70",
                  "0.3500",
                  "1.4500",
                  "0.1",
                  "0.6",
                  "250",
                  "475",
                  "5",
                  "8"};
}

// The register as the program leaves it: each aircraft recorded by the main window, then saved by its
// weighing sheet, so that the sections come in the order the first aircraft's keys were written.
std::string registerFile(int count) {
    static std::map<int, std::string> made;
    if (auto it = made.find(count); it != made.end()) return it->second;
    IniFile ini;
    for (int i = 0; i < count; ++i) {
        const std::string k = std::to_string(i);
        const TAvion a = aircraft(i);
        for (const auto& [section, value] : std::initializer_list<std::pair<const char*, const std::string&>>{
                 {"AVIONS", a.Immat},
                 {"AVIONS-IMMAT", a.Immat},
                 {"AVIONS-TYPE_AVION", a.TypeAvion},
                 {"AVIONS-LIEU_DER_PESEE", a.LieuDerPesee},
                 {"AVIONS-MTOW", a.MTOW},
                 {"AVIONS-TRAIN", a.Train},
                 {"AVIONS-DATE_PREC_PESEE", a.DatePrecPesee},
                 {"AVIONS-DATE_DER_PESEE", a.DateDerPesee},
                 {"AVIONS-MASSE", a.Masse},
                 {"AVIONS-MASSE_VIDE", a.MasseVide},
                 {"AVIONS-MASSE_PREC_VIDE", a.MassePrecVide},
                 {"AVIONS-DVALUE", a.DValue},
                 {"AVIONS-BIGDVALUE", a.BigDValue},
                 {"AVIONS-XMIN", a.XMin},
                 {"AVIONS-XMAX", a.XMax},
                 {"AVIONS-YMIN", a.YMin},
                 {"AVIONS-YMAX", a.YMax},
                 {"AVIONS-NBMINX", a.NbMinX},
                 {"AVIONS-NBMINY", a.NbMinY},
                 {"AVIONS-NIVEAU", a.Niveau},
                 {"AVIONS-REFERENCE", a.Reference}})
            ini.writeString(section, k, value);
    }
    return made[count] = Utf8ToCp1252(ini.text());
}

std::string benchFolder() {
    const auto dir = std::filesystem::temp_directory_path() / ("pesavia-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir.string() + "/";
}

std::string benchFile(int count) {
    const std::string path = benchFolder() + "pesavia-" + std::to_string(count) + ".ini";
    WriteFileAtomically(path, registerFile(count));
    return path;
}

// The floor of a load: the file read whole and cut into lines.
std::vector<std::string_view> readAndSplit(const std::string& path, std::string& bytes) {
    bytes = std::move(*ReadWholeFile(path).bytes);
    std::vector<std::string_view> lines;
    const std::string_view text = bytes;
    for (size_t pos = 0; pos < text.size();) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        lines.push_back(text.substr(pos, end - pos));
        pos = end + 1;
    }
    return lines;
}

void BM_RawReadAndSplit(benchmark::State& state) {
    const std::string path = benchFile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::string bytes;
        const auto lines = readAndSplit(path, bytes);
        benchmark::DoNotOptimize(lines.data());
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
}

void BM_ChargeAvions(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const std::string path = benchFile(count);
    for (auto _ : state) {
        const ttbavion avions = ChargeAvions(path);
        if (static_cast<int>(avions.size()) != count) state.SkipWithError("aircraft lost");
        benchmark::DoNotOptimize(avions.data());
    }
}

// The floor of a save: the same bytes written once, flushed and renamed into place.
void writeFsyncRename(const std::string& path, std::string_view bytes) {
    const std::string temp = path + ".floor";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    for (size_t done = 0; done < bytes.size();)
        done += static_cast<size_t>(::write(fd, bytes.data() + done, bytes.size() - done));
    ::fsync(fd);
    ::close(fd);
    ::rename(temp.c_str(), path.c_str());
}

void BM_WriteFsyncRename(benchmark::State& state) {
    const std::string path = benchFile(static_cast<int>(state.range(0)));
    const std::string bytes = *ReadWholeFile(path).bytes;
    for (auto _ : state)
        writeFsyncRename(path, bytes);
}

void BM_SauveAvion(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const std::string path = benchFile(count);
    TAvion entry = aircraft(count / 2);
    for (auto _ : state) {
        entry.Masse = std::to_string(state.iterations() % 1000);
        if (SauveAvion(path, entry, "04/06/2024") != count / 2) state.SkipWithError("aircraft not found");
    }
}

// The inventory as the program saves it: 5 columns, 30 rows, every value cell right-justified.
std::string inventoryFile() {
    Grid grid(5, 30);
    for (int row = 0; row < 30; ++row) {
        for (int col = 0; col < 5; ++col) {
            grid.setCell(col, row, row == 0 ? "Désignation" : "Réservoir " + std::to_string(row * 5 + col));
            if (row > 0 && col > 0) grid.setAlignment(col, row, Alignment::Right);
        }
    }
    const std::string path = benchFolder() + "F-JBENCH_inventaire.bin";
    SauveGrille(grid, path);
    return path;
}

void BM_RawReadGrid(benchmark::State& state) {
    const std::string path = inventoryFile();
    for (auto _ : state) {
        const FileContent content = ReadWholeFile(path);
        benchmark::DoNotOptimize(content.bytes->data());
    }
}

void BM_ChargeGrille(benchmark::State& state) {
    const std::string path = inventoryFile();
    Grid grid(5, 30);
    for (auto _ : state) {
        ChargeGrille(grid, path);
        benchmark::DoNotOptimize(&grid);
    }
}

const int kCounts[] = {3498, 35000, 350000};

void registerAll() {
    const auto each = [](auto* bench, const char* name, bool realTime) {
        auto* b = benchmark::RegisterBenchmark(name, bench);
        for (const int n : kCounts)
            b->Arg(n);
        b->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
        if (realTime) b->UseRealTime();
    };
    each(BM_RawReadAndSplit, "RawReadAndSplit", false);
    each(BM_ChargeAvions, "ChargeAvions", false);
    each(BM_WriteFsyncRename, "WriteFsyncRename", true);
    each(BM_SauveAvion, "SauveAvion", true);
    benchmark::RegisterBenchmark("RawReadGrid", BM_RawReadGrid)
        ->Unit(benchmark::kMicrosecond)
        ->Repetitions(kRepetitions)
        ->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("ChargeGrille", BM_ChargeGrille)
        ->Unit(benchmark::kMicrosecond)
        ->Repetitions(kRepetitions)
        ->ReportAggregatesOnly(true);
}

// Shows the usual table and keeps the medians for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    struct Median {
        double cpu = 0, real = 0;
    };
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.aggregate_name != "median") continue;
            const std::string& args = run.run_name.args;
            medians_[run.run_name.function_name + (args.empty() ? "" : "/" + args)] = {
                run.GetAdjustedCPUTime(), run.GetAdjustedRealTime()};
        }
    }
    Median median(const std::string& name) const {
        const auto it = medians_.find(name);
        return it == medians_.end() ? Median{} : it->second;
    }

  private:
    std::map<std::string, Median> medians_;
};

double ratio(double a, double b) {
    return b > 0 ? a / b : 0;
}

// The same ratios measured in pairs: the floor and the call alternate, `repeat` times each per sample, so
// that both meet the same moments of a shared machine, whose load moves the separate medians above by up
// to a third from one run to the next. The figure is the median of the pairs' ratios.
double pairedRatio(const std::function<void()>& floor, const std::function<void()>& call, bool cpu, int pairs,
                   int repeat) {
    const auto seconds = [&](const std::function<void()>& f) {
        timespec a{}, b{};
        const clockid_t clock = cpu ? CLOCK_PROCESS_CPUTIME_ID : CLOCK_MONOTONIC;
        ::clock_gettime(clock, &a);
        for (int i = 0; i < repeat; ++i)
            f();
        ::clock_gettime(clock, &b);
        return static_cast<double>(b.tv_sec - a.tv_sec) + 1e-9 * static_cast<double>(b.tv_nsec - a.tv_nsec);
    };
    std::vector<double> ratios;
    for (int i = 0; i < pairs; ++i) {
        const double f = seconds(floor);
        ratios.push_back(ratio(seconds(call), f));
    }
    std::sort(ratios.begin(), ratios.end());
    return ratios[ratios.size() / 2];
}

void printPairedRatios() {
    std::printf("\nThe same, floor and call alternating (median of the ratios of the pairs):\n");
    std::printf("%10s  %26s  %26s\n", "aircraft", "ChargeAvions/read+split CPU",
                "SauveAvion/write floor real");
    for (const int n : kCounts) {
        const std::string path = benchFile(n);
        const int pairs = n >= 350000 ? 7 : 31, repeat = n <= 3498 ? 4 : 1;
        const double load = pairedRatio(
            [&] {
                std::string bytes;
                benchmark::DoNotOptimize(readAndSplit(path, bytes).data());
            },
            [&] { benchmark::DoNotOptimize(ChargeAvions(path).data()); }, true, pairs, repeat);
        const std::string bytes = *ReadWholeFile(path).bytes;
        TAvion entry = aircraft(n / 2);
        int masse = 0;
        const double save = pairedRatio([&] { writeFsyncRename(path, bytes); },
                                        [&] {
                                            entry.Masse = std::to_string(++masse % 1000);
                                            SauveAvion(path, entry, "04/06/2024");
                                        },
                                        false, pairs, 1);
        std::printf("%10d  %26.2f  %26.2f\n", n, load, save);
    }
    const std::string grid = inventoryFile();
    Grid loaded(5, 30);
    std::printf("ChargeGrille (inventory, 30 rows) / raw read, CPU: %.2f\n",
                pairedRatio([&] { benchmark::DoNotOptimize(ReadWholeFile(grid).bytes->data()); },
                            [&] { ChargeGrille(loaded, grid); }, true, 101, 200));
}

} // namespace
} // namespace pesavia

int main(int argc, char** argv) {
    using namespace pesavia;
    // "--write-register PATH" writes the register of 3,498 aircraft there and stops: the start-up measure
    // opens it.
    if (argc == 3 && std::string(argv[1]) == "--write-register") {
        WriteFileAtomically(argv[2], registerFile(kCounts[0]));
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    // Every file made first, whatever the filter: the memory this takes leaves the allocator in the same
    // state for every run (once large blocks have been freed, later ones come from its heap instead of
    // fresh pages), so a filtered run measures what a full one does.
    for (const int n : kCounts)
        benchFile(n);
    registerAll();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nRatios of the medians, this run (a save's fsync waits without using the CPU):\n");
    std::printf("%10s  %26s  %26s  %26s\n", "aircraft", "ChargeAvions/read+split CPU",
                "SauveAvion/write floor real", "SauveAvion/write floor CPU");
    for (const int n : kCounts) {
        const std::string arg = '/' + std::to_string(n);
        const auto load = reporter.median("ChargeAvions" + arg),
                   loadFloor = reporter.median("RawReadAndSplit" + arg);
        const auto save = reporter.median("SauveAvion" + arg),
                   saveFloor = reporter.median("WriteFsyncRename" + arg);
        std::printf("%10d  %26.2f  %26.2f  %26.2f\n", n, ratio(load.cpu, loadFloor.cpu),
                    ratio(save.real, saveFloor.real), ratio(save.cpu, saveFloor.cpu));
    }
    std::printf("ChargeGrille (inventory, 30 rows) / raw read, CPU: %.2f\n",
                ratio(reporter.median("ChargeGrille").cpu, reporter.median("RawReadGrid").cpu));
    printPairedRatios();
    std::filesystem::remove_all(benchFolder());
    benchmark::Shutdown();
    return 0;
}
