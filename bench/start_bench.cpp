// What a user waits for at start: from launching the program to the last paint
// of its start (the title picture in the maximised window), on a real X server
// (Xvfb) with a window manager (openbox), beside the floor, the same for an
// empty maximised Qt window (bench/empty_window.cpp) launched the same way.
//
// Paints are seen through the X server's DAMAGE extension on the root window:
// every drawing that reaches the screen, the program's and the window
// manager's frame alike, reports itself as it happens. A start's last paint is
// the last one before the screen has stayed still for 0.7 s; the window
// must then be maximised.
//
// Run it once per screen size: --screen=WxH (default 1920x1080). It ends with
// status 1 when the program's median is above 1.3 times the floor's.
#include <benchmark/benchmark.h>

#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

// Xlib last: its macros (None, Status, Bool) clash with the headers above.
#include "e2e/x_session.h"

#include <X11/Xatom.h>
#include <X11/extensions/Xdamage.h>

namespace {

namespace fs = std::filesystem;
namespace xsession = ardow::xsession;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr double kAllowedRatio = 1.3;
constexpr auto kStill = 700ms;

struct Bench {
    xsession::XSession x;
    fs::path data;  // a scratch copy of data/: programs open their files by bare name
    int damageEvent = 0;
} g;

// Reads the X events that have come; true when one of them was a paint.
bool TakeEvents() {
    bool painted = false;
    while (XPending(g.x.dpy)) {
        XEvent e;
        XNextEvent(g.x.dpy, &e);
        painted = painted || e.type == g.damageEvent + XDamageNotify;
    }
    return painted;
}

// Waits until the screen has been still for `still`; the time of its last
// paint, or nothing when it never came to rest within `limit`.
std::optional<Clock::time_point> LastPaintBeforeStill(std::chrono::milliseconds still,
                                                     std::chrono::milliseconds limit,
                                                     std::optional<Clock::time_point> lastPaint = {}) {
    const auto start = Clock::now();
    const int fd = ConnectionNumber(g.x.dpy);
    for (;;) {
        const auto quietSince = lastPaint.value_or(start);
        const auto now = Clock::now();
        if (now - quietSince >= still) return lastPaint;
        if (now - start > limit) return std::nullopt;
        pollfd pfd{fd, POLLIN, 0};
        const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(quietSince + still - now);
        poll(&pfd, 1, int(std::max<long>(1, long(wait.count()))));
        if (TakeEvents()) lastPaint = Clock::now();
    }
}

bool Maximised(Window w) {
    Atom actual;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    bool vertical = false, horizontal = false;
    if (XGetWindowProperty(g.x.dpy, w, XInternAtom(g.x.dpy, "_NET_WM_STATE", False), 0, 64, False, XA_ATOM, &actual,
                           &format, &count, &after, &data) == Success && data) {
        const auto* atoms = reinterpret_cast<Atom*>(data);
        for (unsigned long i = 0; i < count; ++i) {
            vertical = vertical || atoms[i] == XInternAtom(g.x.dpy, "_NET_WM_STATE_MAXIMIZED_VERT", False);
            horizontal = horizontal || atoms[i] == XInternAtom(g.x.dpy, "_NET_WM_STATE_MAXIMIZED_HORZ", False);
        }
    }
    if (data) XFree(data);
    return vertical && horizontal;
}

// One launch of `program`, timed from the moment before it is started to its
// start's last paint.
void TimeStarts(benchmark::State& state, const std::string& program) {
    if (!g.x.dpy) {
        state.SkipWithError("no X server");
        return;
    }
    for (auto _ : state) {
        // Whatever the last run left on the screen has been painted.
        if (!LastPaintBeforeStill(300ms, 10s)) {
            state.SkipWithError("the screen never came to rest before a start");
            break;
        }
        const auto launched = Clock::now();
        xsession::Child child =
            xsession::Spawn({program}, g.data, {"DISPLAY=" + g.x.display, "QT_QPA_PLATFORM=xcb"},
                            {"XDG_RUNTIME_DIR"}, g.data / "start.log");
        // The first paint, then the last one before the screen rests.
        const int fd = ConnectionNumber(g.x.dpy);
        std::optional<Clock::time_point> first;
        while (!first && Clock::now() - launched < 10s) {
            pollfd pfd{fd, POLLIN, 0};
            poll(&pfd, 1, 100);
            if (TakeEvents()) first = Clock::now();
        }
        const auto last = first ? LastPaintBeforeStill(kStill, 10s, first) : std::nullopt;
        const auto window = xsession::ClientWindowOf(g.x.dpy, child.pid);
        const bool maximised = window && Maximised(*window);
        const bool running = child.Running();
        child.Stop();
        if (!last || !maximised || !running) {
            state.SkipWithError(!running ? "the program ended at start"
                                : !last  ? "the start never came to rest"
                                         : "the window was not maximised");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(*last - launched).count());
        state.counters["first_paint_ms"] = std::chrono::duration<double, std::milli>(*first - launched).count();
    }
}

void BM_EmptyWindow(benchmark::State& state) { TimeStarts(state, ARDOW_EMPTY_WINDOW_EXE); }
void BM_Start(benchmark::State& state) { TimeStarts(state, ARDOW_EXE); }

BENCHMARK(BM_EmptyWindow)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(21)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_Start)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(21)
    ->ReportAggregatesOnly(true);

// The console report, then the program's median as a ratio to the floor's.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median" && !run.error_occurred)
                medians_[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto floor = medians_.find("BM_EmptyWindow"), start = medians_.find("BM_Start");
        if (floor == medians_.end() || start == medians_.end() || floor->second <= 0) {
            std::printf("\nat %s: no medians to compare\n", screen.c_str());
            return;
        }
        ratio = start->second / floor->second;
        std::printf("\nlast paint of the start at %s: program %.1f ms, empty maximised window %.1f ms, %.2fx (at most "
                    "%.1fx)\n",
                    screen.c_str(), start->second, floor->second, ratio, kAllowedRatio);
    }
    std::string screen;
    double ratio = 0;  // 0 when there was nothing to compare

private:
    std::map<std::string, double> medians_;
};

}  // namespace

int main(int argc, char** argv) {
    std::string screen = "1920x1080";
    // --screen is ours; every other argument must be the library's. The two
    // programs' repetitions are interleaved, so a load that comes and goes
    // weighs on both alike.
    std::vector<char*> args{argv[0]};
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    args.push_back(interleave.data());
    for (int i = 1; i < argc; ++i) {
        if (std::string arg = argv[i]; arg.rfind("--screen=", 0) == 0)
            screen = arg.substr(9);
        else
            args.push_back(argv[i]);
    }
    if (std::sscanf(screen.c_str(), "%dx%d", &g.x.width, &g.x.height) != 2 || g.x.width <= 0 || g.x.height <= 0) {
        std::fprintf(stderr, "--screen=WxH expected, got %s\n", screen.c_str());
        return 1;
    }
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;

    if (const std::string failure = g.x.Start(); !failure.empty()) {
        std::fprintf(stderr, "%s\n", failure.c_str());
        g.x.Stop();
        return 1;
    }
    int damageError = 0;
    if (!XDamageQueryExtension(g.x.dpy, &g.damageEvent, &damageError)) {
        std::fprintf(stderr, "the X server has no DAMAGE extension\n");
        g.x.Stop();
        return 1;
    }
    XDamageCreate(g.x.dpy, DefaultRootWindow(g.x.dpy), XDamageReportRawRectangles);
    g.data = g.x.logs / "data";
    fs::create_directories(g.data);
    for (const auto& entry : fs::directory_iterator(ARDOW_DATA_DIR))
        if (entry.is_regular_file()) fs::copy_file(entry.path(), g.data / entry.path().filename());

    RatioReporter reporter;
    reporter.screen = screen;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    g.x.Stop();
    return reporter.ratio > kAllowedRatio ? 1 : 0;
}
