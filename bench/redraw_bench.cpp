// What a user waits for after a navigation key or a move of a drag: from the key event reaching the
// main form to the finished paint of the new chart, measured on the real form
// with its images, beside the renderer alone and beside the floor, one
// full-window repaint of a minimal window of the same size (a key refills a
// full-window picture and repaints it), and beside the form's own repaint of
// its chart with nothing drawn. Each figure is also given as a ratio to the
// floor, and what a redraw costs beyond the renderer and that repaint. Tonight's
// sky is measured the same way in the same run (its facing view turned by the
// arrows and dragged with the mouse, its zenith view redrawn by Home), beside
// the star chart.
//
// Run it once per screen size: --screen=WxH (default 1920x1080). On the
// offscreen platform (the default) the screen is configured to that size; with
// QT_QPA_PLATFORM=xcb it takes the X screen as it is, and each paint is followed
// by a round trip so the figures include the X server's copy of the picture.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QThread>

#include "app/ardo_main_form.h"
#include "chart/renderer.h"
#include "chart/tonight.h"
#include "interact/navigation.h"
#include "ui/platform.h"
#include "support/qt_access.h"

namespace {

using namespace ardow;

// Counts the paints a widget receives, so a measurement ends exactly when the
// paint the key caused has been done.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* w) { w->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// Processes events until `counter` has seen a paint since `before`; false when
// none came within 5 s (the window is not exposed). A paint that is due comes
// in the first round; the pauses only serve a window the window manager has
// not yet put on the screen.
bool AwaitPaint(const PaintCounter& counter, int before) {
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        QCoreApplication::processEvents();
        if (counter.paints != before || waited.hasExpired(5000)) break;
        QThread::msleep(1);
    }
    QGuiApplication::sync();  // on X: the server has the pixels
    return counter.paints != before;
}

// The floor: a maximised window with the form's menu captions, whose one
// opaque widget fills the client area with a picture of its size. A key
// refills the picture and asks for a repaint; the paint copies it to the window.
class FloorWidget : public QWidget {
public:
    FloorWidget() { setAttribute(Qt::WA_OpaquePaintEvent); }
    QImage picture;
    uint32_t shade = 0;

protected:
    void resizeEvent(QResizeEvent*) override { picture = QImage(size(), QImage::Format_RGB32); }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.drawImage(0, 0, picture);
    }
};

class FloorWindow : public QMainWindow {
public:
    FloorWindow() {
        for (const char* caption : {"&File", "&Quiz", "&Charts", "&Help"}) menuBar()->addMenu(caption);
        setCentralWidget(area = new FloorWidget);
    }
    FloorWidget* area;

protected:
    void keyPressEvent(QKeyEvent*) override {
        area->picture.fill(0xff000000u | (area->shade++ & 0x3f));
        area->update();
    }
};

// One form for the whole run, centred on Orion through the centring panel as a
// user would, so the arrow keys pan it.
TArdoMainForm& Form() {
    static TArdoMainForm* form = [] {
        auto* f = new TArdoMainForm;
        f->Navigation->ChartConstClick();
        f->Navigation->RadioButtons[59]->Click();  // Ori
        f->Navigation->ConOKButton->Click();
        ui::ProcessEvents();
        return f;
    }();
    return *form;
}

void SetSizeCounters(benchmark::State& state, int w, int h) {
    state.counters["w"] = w;
    state.counters["h"] = h;
}

void BM_Floor(benchmark::State& state) {
    FloorWindow window;
    window.showMaximized();
    if (QScreen* s = window.screen()) window.resize(s->availableGeometry().size());
    // The same client area as the form's.
    const QSize client(Form().Window().ClientWidth(), Form().Window().ClientHeight());
    window.resize(window.size() + client - window.area->size());
    PaintCounter counter(window.area);
    // Timed once the window is on the screen at its size and painted there.
    window.area->update();
    if (!AwaitPaint(counter, 0)) {
        state.SkipWithError("the floor window was never shown");
        return;
    }
    for (auto _ : state) {
        const int before = counter.paints;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
        QApplication::sendEvent(&window, &press);
        if (!AwaitPaint(counter, before)) {
            state.SkipWithError("the floor window was not painted");
            break;
        }
    }
    SetSizeCounters(state, window.area->width(), window.area->height());
}

void BM_Renderer(benchmark::State& state) {
    TArdoMainForm& form = Form();
    ui::Picture picture;
    picture.Create(form.Geometry.ImageW, form.Geometry.ImageH);
    PlottedTable plotted;
    // The two views the redraw pans between, so both figures draw the same charts.
    ViewState views[2] = {form.View, form.View};
    StepView(views[1], ui::VK_LEFT);
    ApplyView(views[1], form.Geometry);
    int next = 1;
    for (auto _ : state) {
        ardow::DrawChart(picture.canvas(), views[next], form.Geometry, form.ActiveOptions, form.ColorSettings,
                         plotted);
        next = 1 - next;
        benchmark::DoNotOptimize(plotted.PlottedCount);
    }
    SetSizeCounters(state, picture.Width(), picture.Height());
}

void BM_Redraw(benchmark::State& state) {
    TArdoMainForm& form = Form();
    if (!form.Mode.StarChartShown) {
        state.SkipWithError("the chart could not be centred (data files missing?)");
        return;
    }
    PaintCounter counter(ui::test::WidgetOf(*form.Image1));
    bool left = true;
    for (auto _ : state) {
        const int before = counter.paints;
        form.Window().PressKey(left ? ui::VK_LEFT : ui::VK_RIGHT);  // back and forth over the same two views
        left = !left;
        if (!AwaitPaint(counter, before)) {
            state.SkipWithError("the chart was not painted");
            break;
        }
    }
    SetSizeCounters(state, form.Image1->picture().Width(), form.Image1->picture().Height());
}

// A drag of the chart with the mouse: each move of the pointer redraws the
// chart and paints it. The pointer goes back and forth along a line, a few
// pixels a move, as a hand drags; `fps` is the moves shown per second of
// the wall clock.
void DragBackAndForth(benchmark::State& state, TArdoMainForm& form) {
    ui::Image& chart = *form.Image1;
    PaintCounter counter(ui::test::WidgetOf(chart));
    const int x0 = form.Window().ClientWidth() / 2, y0 = form.Window().ClientHeight() / 2;
    chart.MouseDown(x0, y0);
    int step = 0;
    for (auto _ : state) {
        const int before = counter.paints;
        const int along = 10 + 6 * (step < 20 ? step : 40 - step);  // out 120 pixels and back
        step = (step + 1) % 40;
        chart.MouseMove(x0 + along, y0 + along / 3);
        if (!AwaitPaint(counter, before)) {
            state.SkipWithError("the chart was not painted");
            break;
        }
    }
    chart.MouseUp(x0, y0);
    form.Window().PressKey(ui::VK_HOME);
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    SetSizeCounters(state, chart.picture().Width(), chart.picture().Height());
}

void BM_Drag(benchmark::State& state) {
    TArdoMainForm& form = Form();
    if (!form.Mode.StarChartShown) {
        state.SkipWithError("the chart could not be centred (data files missing?)");
        return;
    }
    DragBackAndForth(state, form);
}

// The form's own repaint of the chart it shows, with nothing drawn: a redraw
// should cost the renderer and this, and nothing beyond.
void BM_Repaint(benchmark::State& state) {
    TArdoMainForm& form = Form();
    PaintCounter counter(ui::test::WidgetOf(*form.Image1));
    for (auto _ : state) {
        const int before = counter.paints;
        form.Image1->PictureChanged();
        if (!AwaitPaint(counter, before)) {
            state.SkipWithError("the chart was not painted");
            break;
        }
    }
    SetSizeCounters(state, form.Image1->picture().Width(), form.Image1->picture().Height());
}

// Tonight's sky on the same form, at a fixed place and time (set in the
// form's settings, not saved): the facing view turned back and forth by the
// arrows, and the zenith view redrawn by Home. The sky of the time step is
// worked out once, when the chart opens; each redraw only reads it.
bool OpenTonight(TArdoMainForm& form) {
    form.Keyed.Set("place.name", "Lisbon");
    form.Keyed.Set("place.lat", "38.71667");
    form.Keyed.Set("place.lon", "-9.13333");
    form.Keyed.Set("place.zone", "Europe/Lisbon");
    form.Keyed.Set("time.fixed", "2024-01-15 21:30");
    form.ChartTonight->Trigger();
    ui::ProcessEvents();
    return form.Mode.TonightShown;
}

// Back to the centred Orion chart the other figures measure.
void BackToOrion(TArdoMainForm& form) {
    form.Navigation->ChartConstClick();
    form.Navigation->RadioButtons[59]->Click();
    form.Navigation->ConOKButton->Click();
    ui::ProcessEvents();
}

void TonightRedraw(benchmark::State& state, int first, int second) {
    TArdoMainForm& form = Form();
    if (!OpenTonight(form)) {
        state.SkipWithError("tonight's sky could not be opened");
        return;
    }
    if (first != ui::VK_HOME) form.Window().PressKey(ui::VK_DOWN);  // the facing view, south
    ui::ProcessEvents();
    PaintCounter counter(ui::test::WidgetOf(*form.Image1));
    bool one = true;
    for (auto _ : state) {
        const int before = counter.paints;
        form.Window().PressKey(one ? first : second);
        one = !one;
        if (!AwaitPaint(counter, before)) {
            state.SkipWithError("the chart was not painted");
            break;
        }
    }
    SetSizeCounters(state, form.Image1->picture().Width(), form.Image1->picture().Height());
    state.counters["plotted"] = form.Plotted.PlottedCount;
    BackToOrion(form);
}

// A drag on tonight's facing view, as BM_Drag drags the star chart: each
// move turns the view and redraws it.
void BM_TonightDrag(benchmark::State& state) {
    TArdoMainForm& form = Form();
    if (!OpenTonight(form)) {
        state.SkipWithError("tonight's sky could not be opened");
        return;
    }
    form.Window().PressKey(ui::VK_DOWN);  // the facing view, south
    ui::ProcessEvents();
    DragBackAndForth(state, form);
    BackToOrion(form);
}

void BM_TonightFacingRedraw(benchmark::State& state) { TonightRedraw(state, ui::VK_LEFT, ui::VK_RIGHT); }
void BM_TonightZenithRedraw(benchmark::State& state) { TonightRedraw(state, ui::VK_HOME, ui::VK_HOME); }

// The tonight renderer alone, for a view the redraws show.
void TonightRenderer(benchmark::State& state, const HorizonView& facing) {
    TArdoMainForm& form = Form();
    if (!OpenTonight(form)) {
        state.SkipWithError("tonight's sky could not be opened");
        return;
    }
    ui::Picture picture;
    picture.Create(form.Geometry.ImageW, form.Geometry.ImageH);
    PlottedTable plotted;
    ViewState view;
    view.CurrentConst = kNoConstellation;
    for (auto _ : state) {
        DrawTonightChart(picture.canvas(), form.TonightChart->Sky(), facing, view, form.Geometry, form.ActiveOptions,
                         form.ColorSettings, plotted);
        benchmark::DoNotOptimize(plotted.PlottedCount);
    }
    SetSizeCounters(state, picture.Width(), picture.Height());
    BackToOrion(form);
}

void BM_TonightFacingRenderer(benchmark::State& state) { TonightRenderer(state, {180, 30, kDefaultFacingField}); }
void BM_TonightZenithRenderer(benchmark::State& state) { TonightRenderer(state, HorizonView{}); }

BENCHMARK(BM_Floor)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(BM_Renderer)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(BM_Redraw)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(BM_Drag)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(BM_Repaint)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(BM_TonightFacingRenderer)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(BM_TonightZenithRenderer)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(BM_TonightFacingRedraw)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(BM_TonightZenithRedraw)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(BM_TonightDrag)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(15)->ReportAggregatesOnly(true);

// The console report, then each median as a ratio to the floor's median.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians_[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto floor = medians_.find("BM_Floor");
        if (floor == medians_.end() || floor->second <= 0) return;
        std::printf("\nmedian / floor at %s:\n", screen.c_str());
        for (const auto& [name, median] : medians_)
            std::printf("  %-24s %8.3f ms  %5.2fx\n", name.c_str(), median, median / floor->second);
        const auto redraw = medians_.find("BM_Redraw"), renderer = medians_.find("BM_Renderer"),
                   repaint = medians_.find("BM_Repaint");
        if (redraw != medians_.end() && renderer != medians_.end() && repaint != medians_.end()) {
            const double beyond = redraw->second - renderer->second - repaint->second;
            std::printf("  redraw beyond the renderer and one repaint: %.3f ms  %5.2fx\n", beyond,
                        beyond / floor->second);
        }
        // Tonight's sky beside the star chart, redraw against redraw and renderer against renderer.
        for (const auto& [tonight, star] : {std::pair{"BM_TonightFacingRedraw", "BM_Redraw"},
                                            {"BM_TonightZenithRedraw", "BM_Redraw"},
                                            {"BM_TonightFacingRenderer", "BM_Renderer"},
                                            {"BM_TonightZenithRenderer", "BM_Renderer"},
                                            {"BM_TonightDrag", "BM_Drag"}}) {
            const auto t = medians_.find(tonight), s = medians_.find(star);
            if (t != medians_.end() && s != medians_.end() && s->second > 0)
                std::printf("  %s / %s: %5.2fx\n", tonight, star, t->second / s->second);
        }
    }
    std::string screen;

private:
    std::map<std::string, double> medians_;
};

}  // namespace

int main(int argc, char** argv) {
    std::string screen = "1920x1080";
    for (int i = 1; i < argc; ++i)
        if (std::string arg = argv[i]; arg.rfind("--screen=", 0) == 0) screen = arg.substr(9);
    int width = 0, height = 0;
    if (std::sscanf(screen.c_str(), "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0) {
        std::fprintf(stderr, "--screen=WxH expected, got %s\n", screen.c_str());
        return 1;
    }
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (!platform || std::string(platform) == "offscreen") {
        const auto config = std::filesystem::temp_directory_path() / ("ardow-redraw-" + screen + ".json");
        std::ofstream(config) << "{\"screens\": [{\"name\": \"bench\", \"x\": 0, \"y\": 0, \"width\": " << width
                              << ", \"height\": " << height << ", \"logicalDpi\": 96, \"dpr\": 1.0}]}\n";
        setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config.string()).c_str(), 1);
    }
    std::filesystem::current_path(ARDOW_DATA_DIR);  // data files are opened by bare name
    ui::CreateApplication(argc, argv);
    benchmark::Initialize(&argc, argv);
    // --screen is ours; every other argument must be the library's.
    int kept = 1;
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]).rfind("--screen=", 0) != 0) argv[kept++] = argv[i];
    argc = kept;
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    reporter.screen = screen;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
