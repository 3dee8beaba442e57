// A 40-question star worksheet's charts on A4 pages, two to a page: drawn in
// vectors as ardow-chart draws them now, beside the same charts as screen
// rasters (1000 x 580 pixels, each pixel printed as a block) as sheets were
// made before. The counter "bytes" is the size of the PDF.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "chart/catalogue.h"
#include "chart/print_palette.h"
#include "chart/renderer.h"
#include "formats/records.h"
#include "quiz/quiz_chart.h"
#include "settings/settings_files.h"
#include "ui/canvas.h"
#include "ui/controls.h"
#include "ui/print_document.h"

namespace {

using namespace ardow;

constexpr int kQuestions = 40;
constexpr double kWidthMm = 170;

void Sheet(benchmark::State& state, bool vector) {
    const int w = vector ? 640 : 1000, h = vector ? 371 : 580;
    WindowGeometry geometry;
    geometry.ClientW = geometry.ImageW = int16_t(w);
    geometry.ClientH = geometry.ImageH = int16_t(h);
    geometry.MidX = int16_t(w / 2);
    geometry.MidY = int16_t(h / 2);
    OptionRecord options{};
    ColorRecord colors{};
    if (!ReadOptionRecord(2, options) || !ReadColorRecord(colors)) {
        state.SkipWithError("the settings files are missing from the data directory");
        return;
    }
    const ColorRecord ink = PrintColors(colors, PrintPalette::Colours);
    const auto stars = LoadCatalogue<NamedStarRecord>(kStarNameFile, kNamedStarCount);
    const double heightMm = kWidthMm * h / w;
    std::size_t bytes = 0;
    for (auto _ : state) {
        ui::PrintDocument pdf(ui::DocumentFormat::Pdf, "bench", ui::Paper::A4);
        ui::Picture raster;
        for (int i = 0; i < kQuestions; ++i) {
            if (i > 0 && i % 2 == 0) pdf.NewPage();
            const NamedStarRecord& s = stars[std::size_t(i * 3)];
            ViewState view;
            view.FieldSize = options.FieldSizeDeg.get();
            view.CurrentConst = s.Con;
            CentreProjectionOn(view, geometry, s.RA.get(), s.Dec.get());
            PlottedTable plotted;
            const double top = 42 + (i % 2) * (heightMm + 22);
            if (vector) {
                const auto canvas = pdf.Area(20, top, kWidthMm, heightMm, w, h);
                DrawChart(*canvas, view, geometry, options, ink, plotted);
                CircleObject(*canvas, ProjectPoint(view, geometry, s.RA.get(), s.Dec.get()), ink.StarsColor.get());
            } else {
                raster.Create(w, h);
                DrawChart(raster.canvas(), view, geometry, options, ink, plotted);
                CircleObject(raster.canvas(), ProjectPoint(view, geometry, s.RA.get(), s.Dec.get()), ink.StarsColor.get());
                pdf.DrawPicture(raster, 20, top, kWidthMm, heightMm);
            }
            pdf.Frame(20, top, kWidthMm, heightMm, 0.3, 0);
        }
        bytes = pdf.Finish().size();
    }
    state.counters["bytes"] = double(bytes);
}

void BM_WorksheetVector(benchmark::State& state) { Sheet(state, true); }
void BM_WorksheetRaster(benchmark::State& state) { Sheet(state, false); }
BENCHMARK(BM_WorksheetVector)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorksheetRaster)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ui::CreateApplication(argc, argv);
    std::filesystem::current_path(ARDOW_DATA_DIR);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
