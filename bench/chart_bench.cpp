// Complete charts with every layer on, drawn by the program's renderer. Each
// drawing re-reads its catalogue files, as every chart drawing does.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "formats/records.h"
#include "chart/renderer.h"
#include "settings/settings_files.h"
#include "ui/canvas.h"
#include "ui/controls.h"

namespace {

using namespace ardow;

void BM_DrawChart(benchmark::State& state) {
    const int width = int(state.range(0)), height = int(state.range(1));
    const int16_t constellation = int16_t(state.range(2)), field = int16_t(state.range(3));

    const WindowGeometry geometry = ChartGeometry(width, height);

    OptionRecord options{};
    options.FieldSizeDeg.set(field);
    options.GridFlag = options.ConLabelsFlag = options.StarLabelsFlag = options.GreekLabelsFlag = 'Y';
    options.MObjectsFlag = options.MLabelsFlag = 'Y';
    options.BoundsMode = options.LinesMode = 'A';
    ColorRecord colors{};
    if (!ReadColorRecord(colors)) {
        state.SkipWithError("color.dat is missing from the data directory");
        return;
    }

    ViewState view;
    view.FieldSize = field;
    view.CurrentConst = constellation;
    if (!CenterOnConstellation(view, geometry)) {
        state.SkipWithError("const.dat is missing from the data directory");
        return;
    }
    ui::Picture picture;
    picture.Create(width, height);
    PlottedTable plotted;
    for (auto _ : state) {
        DrawChart(picture.canvas(), view, geometry, options, colors, plotted);
        benchmark::DoNotOptimize(plotted.PlottedCount);
    }
    state.counters["plotted"] = plotted.PlottedCount;
}

constexpr int kOrion = 59, kUrsaMajor = 82;

void ChartCases(benchmark::internal::Benchmark* b) {
    b->ArgNames({"w", "h", "const", "field"});
    for (auto [w, h] : {std::pair{1280, 800}, {1920, 1080}}) {
        b->Args({w, h, kOrion, 60});
        b->Args({w, h, kUrsaMajor, 180});
    }
    b->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);
}
BENCHMARK(BM_DrawChart)->Apply(ChartCases);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    std::filesystem::current_path(ARDOW_DATA_DIR);  // data files are opened by bare name
    ui::CreateApplication(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
