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

#include <algorithm>
#include <chrono>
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
#include "ui/qt_bridge.h"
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

// The star chart's renderer alone, panning back and forth between the two
// views the redraw shows, into a picture that keeps its marks for Export and
// Print as the screen's does, or (`keepMarks` false) only its pixels.
class StarDrawing {
public:
    explicit StarDrawing(bool keepMarks) : form_(Form()), views_{form_.View, form_.View} {
        picture_.KeepMarks(keepMarks);
        picture_.Create(form_.Geometry.ImageW, form_.Geometry.ImageH);
        StepView(views_[1], ui::VK_LEFT);
        ApplyView(views_[1], form_.Geometry);
    }
    void operator()() {
        ardow::DrawChart(picture_.canvas(), views_[next_], form_.Geometry, form_.ActiveOptions, form_.ColorSettings,
                         plotted_);
        next_ = 1 - next_;
        benchmark::DoNotOptimize(plotted_.PlottedCount);
    }
    const ui::Picture& picture() const { return picture_; }

private:
    TArdoMainForm& form_;
    ui::Picture picture_;
    PlottedTable plotted_;
    ViewState views_[2];
    int next_ = 1;
};

void StarRenderer(benchmark::State& state, bool keepMarks) {
    StarDrawing draw(keepMarks);
    for (auto _ : state) draw();
    SetSizeCounters(state, draw.picture().Width(), draw.picture().Height());
    state.counters["marks"] = double(draw.picture().impl().drawing.marks.size());
}

void BM_Renderer(benchmark::State& state) { StarRenderer(state, true); }
void BM_RendererUnrecorded(benchmark::State& state) { StarRenderer(state, false); }

// An arrow key on the star chart to its paint; with `keepMarks` false the
// chart's picture keeps only its pixels (Export and Print would then have
// only those), to give what keeping its marks costs a redraw.
void StarRedraw(benchmark::State& state, bool keepMarks) {
    TArdoMainForm& form = Form();
    if (!form.Mode.StarChartShown) {
        state.SkipWithError("the chart could not be centred (data files missing?)");
        return;
    }
    form.Image1->picture().KeepMarks(keepMarks);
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
    form.Image1->picture().KeepMarks(true);
    SetSizeCounters(state, form.Image1->picture().Width(), form.Image1->picture().Height());
}

void BM_Redraw(benchmark::State& state) { StarRedraw(state, true); }
void BM_RedrawUnrecorded(benchmark::State& state) { StarRedraw(state, false); }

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

// The tonight renderer alone, for a view the redraws show, from the sky of
// the form's time step (tonight's sky must be open on the form).
class TonightDrawing {
public:
    explicit TonightDrawing(const HorizonView& facing, bool keepMarks = true) : form_(Form()), facing_(facing) {
        picture_.KeepMarks(keepMarks);
        picture_.Create(form_.Geometry.ImageW, form_.Geometry.ImageH);
        view_.CurrentConst = kNoConstellation;
    }
    void operator()() {
        DrawTonightChart(picture_.canvas(), form_.TonightChart->Sky(), facing_, view_, form_.Geometry,
                         form_.ActiveOptions, form_.ColorSettings, plotted_);
        benchmark::DoNotOptimize(plotted_.PlottedCount);
    }
    const ui::Picture& picture() const { return picture_; }

private:
    TArdoMainForm& form_;
    HorizonView facing_;
    ui::Picture picture_;
    PlottedTable plotted_;
    ViewState view_;
};

constexpr HorizonView kFacingSouth{180, 30, kDefaultFacingField};

void TonightRenderer(benchmark::State& state, const HorizonView& facing) {
    TArdoMainForm& form = Form();
    if (!OpenTonight(form)) {
        state.SkipWithError("tonight's sky could not be opened");
        return;
    }
    TonightDrawing draw(facing);
    for (auto _ : state) draw();
    SetSizeCounters(state, draw.picture().Width(), draw.picture().Height());
    state.counters["marks"] = double(draw.picture().impl().drawing.marks.size());
    BackToOrion(form);
}

void BM_TonightFacingRenderer(benchmark::State& state) { TonightRenderer(state, kFacingSouth); }
void BM_TonightZenithRenderer(benchmark::State& state) { TonightRenderer(state, HorizonView{}); }

// Two drawings timed in turn, one of each an iteration, so that a load that
// comes and goes on a shared machine weighs on both alike. The counters give
// each one's mean time in milliseconds and the second's as a multiple of the
// first's; the iteration's time is the two together.
template <class First, class Second>
void InTurn(benchmark::State& state, First& first, Second& second, const char* firstName, const char* secondName) {
    using Clock = std::chrono::steady_clock;
    double firstSeconds = 0, secondSeconds = 0;
    for (auto _ : state) {
        const Clock::time_point t0 = Clock::now();
        first();
        const Clock::time_point t1 = Clock::now();
        second();
        const Clock::time_point t2 = Clock::now();
        const double a = std::chrono::duration<double>(t1 - t0).count(), b = std::chrono::duration<double>(t2 - t1).count();
        firstSeconds += a;
        secondSeconds += b;
        state.SetIterationTime(a + b);
    }
    const double n = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters[std::string(firstName) + "_ms"] = firstSeconds / n * 1e3;
    state.counters[std::string(secondName) + "_ms"] = secondSeconds / n * 1e3;
    if (firstSeconds > 0) state.counters[std::string(secondName) + "/" + firstName] = secondSeconds / firstSeconds;
}

// What keeping the star chart's marks (for Export and Print) costs its renderer.
void BM_StarRecordingOffOn(benchmark::State& state) {
    StarDrawing off(false), on(true);
    InTurn(state, off, on, "off", "on");
}

// The same for tonight's zenith view, which draws half the sky.
void BM_TonightZenithRecordingOffOn(benchmark::State& state) {
    TArdoMainForm& form = Form();
    if (!OpenTonight(form)) {
        state.SkipWithError("tonight's sky could not be opened");
        return;
    }
    TonightDrawing off(HorizonView{}, false), on(HorizonView{}, true);
    InTurn(state, off, on, "off", "on");
    BackToOrion(form);
}

// Tonight's renderer beside the star chart's, in turn.
void TonightBesideStar(benchmark::State& state, const HorizonView& facing) {
    TArdoMainForm& form = Form();
    StarDrawing star(true);  // the star chart's views, taken before tonight's sky opens
    if (!OpenTonight(form)) {
        state.SkipWithError("tonight's sky could not be opened");
        return;
    }
    TonightDrawing tonight(facing);
    InTurn(state, star, tonight, "star", "tonight");
    BackToOrion(form);
}
void BM_TonightZenithBesideStar(benchmark::State& state) { TonightBesideStar(state, HorizonView{}); }
void BM_TonightFacingBesideStar(benchmark::State& state) { TonightBesideStar(state, kFacingSouth); }
// The facing view as wide as the star chart, so that both show as much sky.
void BM_TonightFacingStarFieldBesideStar(benchmark::State& state) {
    TonightBesideStar(state, HorizonView{kFacingSouth.AzDeg, kFacingSouth.AltDeg, int(Form().View.FieldSize)});
}

BENCHMARK(BM_Floor)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(BM_Renderer)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(BM_Redraw)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(BM_RendererUnrecorded)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(BM_RedrawUnrecorded)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(BM_Drag)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(BM_Repaint)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(BM_TonightFacingRenderer)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(BM_TonightZenithRenderer)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(BM_TonightFacingRedraw)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(BM_TonightZenithRedraw)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(BM_TonightDrag)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(BM_StarRecordingOffOn)->Unit(benchmark::kMillisecond)->UseManualTime()->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(BM_TonightZenithRecordingOffOn)->Unit(benchmark::kMillisecond)->UseManualTime()->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(BM_TonightZenithBesideStar)->Unit(benchmark::kMillisecond)->UseManualTime()->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(BM_TonightFacingBesideStar)->Unit(benchmark::kMillisecond)->UseManualTime()->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(BM_TonightFacingStarFieldBesideStar)->Unit(benchmark::kMillisecond)->UseManualTime()->Repetitions(15)->ReportAggregatesOnly(true);

// The console report, then each median as a ratio to the floor's median.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                medians_[run.run_name.function_name] = run.GetAdjustedRealTime();
                for (const auto& [name, counter] : run.counters)
                    counters_[run.run_name.function_name][name] = counter.value;
            }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto floor = medians_.find("BM_Floor");
        if (floor != medians_.end() && floor->second > 0) {
            std::printf("\nmedian / floor at %s:\n", screen.c_str());
            for (const auto& [name, median] : medians_)
                std::printf("  %-32s %8.3f ms  %5.2fx\n", name.c_str(), median, median / floor->second);
            const auto redraw = medians_.find("BM_Redraw"), renderer = medians_.find("BM_Renderer"),
                       repaint = medians_.find("BM_Repaint");
            if (redraw != medians_.end() && renderer != medians_.end() && repaint != medians_.end()) {
                const double beyond = redraw->second - renderer->second - repaint->second;
                std::printf("  redraw beyond the renderer and one repaint: %.3f ms  %5.2fx\n", beyond,
                            beyond / floor->second);
            }
        }
        std::printf("\nat %s, medians:\n", screen.c_str());
        // Each figure against the one it is to be read beside.
        static constexpr struct {
            const char *what, *name, *beside;
        } kBeside[] = {
            {"star chart, redraw", "BM_Redraw", nullptr},
            {"tonight zenith view, redraw / star chart's", "BM_TonightZenithRedraw", "BM_Redraw"},
            {"tonight facing view, redraw / star chart's", "BM_TonightFacingRedraw", "BM_Redraw"},
            {"star chart, drag (a move's redraw and paint)", "BM_Drag", nullptr},
            {"tonight facing view, drag / star chart's", "BM_TonightDrag", "BM_Drag"},
            {"star chart, renderer", "BM_Renderer", nullptr},
            {"tonight zenith view, renderer / star chart's", "BM_TonightZenithRenderer", "BM_Renderer"},
            {"tonight facing view, renderer / star chart's", "BM_TonightFacingRenderer", "BM_Renderer"},
            {"star chart, redraw, recording on / off", "BM_Redraw", "BM_RedrawUnrecorded"},
            {"star chart, renderer, recording on / off", "BM_Renderer", "BM_RendererUnrecorded"},
        };
        for (const auto& b : kBeside) {
            const auto m = medians_.find(b.name);
            if (m == medians_.end()) continue;
            const auto other = b.beside ? medians_.find(b.beside) : medians_.end();
            if (other != medians_.end() && other->second > 0)
                std::printf("  %-46s %8.3f ms  %5.2fx\n", b.what, m->second, m->second / other->second);
            else if (!b.beside)
                std::printf("  %-46s %8.3f ms\n", b.what, m->second);
        }
        // The same ratios from drawings timed in turn, which a changing load weighs on alike.
        static constexpr struct {
            const char *what, *name, *ratio;
        } kInTurn[] = {
            {"tonight zenith view / star chart, renderers", "BM_TonightZenithBesideStar", "tonight/star"},
            {"tonight facing view / star chart, renderers", "BM_TonightFacingBesideStar", "tonight/star"},
            {"facing view as wide as the star chart / it", "BM_TonightFacingStarFieldBesideStar", "tonight/star"},
            {"star chart renderer, recording on / off", "BM_StarRecordingOffOn", "on/off"},
            {"tonight zenith renderer, recording on / off", "BM_TonightZenithRecordingOffOn", "on/off"},
        };
        for (const auto& t : kInTurn) {
            const auto c = counters_.find(t.name);
            if (c == counters_.end() || !c->second.count(t.ratio)) continue;
            std::printf("  in turn: %-37s           %5.2fx\n", t.what, c->second.at(t.ratio));
        }
    }
    std::string screen;

private:
    std::map<std::string, double> medians_;
    std::map<std::string, std::map<std::string, double>> counters_;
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
