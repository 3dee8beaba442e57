// The real program under a real X server (Xvfb) with a window manager
// (openbox), driven by synthetic key and mouse input (XTest), checked by what
// is on the screen. Only a window manager shows focus, maximise and geometry
// faults; offscreen tests cannot.
//
// ARDOW_E2E_SIZE=WIDTHxHEIGHT picks another screen size (default 1024x600);
// ARDOW_E2E_SHOTS=DIR saves the screens the checks looked at as PNG files.
#include <signal.h>
#include <sys/wait.h>

#include <cctype>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <QImage>

#include "chart/catalogue.h"
#include "sky/cities.h"
#include "formats/records.h"
#include "quiz/progress.h"
#include "settings/settings_files.h"
#include "ui/types.h"
#include "support/temp_dir.h"

// Xlib last: its macros (None, Status, Bool) clash with the headers above.
#include "e2e/x_session.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

namespace xsession = ardow::xsession;
namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

using xsession::CardinalProperty;
using xsession::Child;
using xsession::Spawn;

// Every value of a 32-bit property (a window's frame extents).
std::vector<long> CardinalProperties(Display* dpy, Window w, const char* name) {
    Atom actual;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(dpy, w, XInternAtom(dpy, name, False), 0, 64, False, XA_CARDINAL, &actual, &format, &count,
                           &after, &data) != Success || !data) {
        if (data) XFree(data);
        return {};
    }
    std::vector<long> values(reinterpret_cast<long*>(data), reinterpret_cast<long*>(data) + count);
    XFree(data);
    return values;
}

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// ---- the X server and the window manager, one for all the tests ----

struct Screen : xsession::XSession {
    std::string failure;  // why the server could not be set up
};

Screen* g_screen = nullptr;

std::string TextProperty(Display* dpy, Window w, const char* name) {
    Atom actual;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(dpy, w, XInternAtom(dpy, name, False), 0, 1024, False, AnyPropertyType, &actual, &format,
                           &count, &after, &data) != Success || !data) {
        if (data) XFree(data);
        return {};
    }
    std::string text(reinterpret_cast<char*>(data), count);
    XFree(data);
    return text;
}

class XEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        g_screen = new Screen;
        if (const char* size = std::getenv("ARDOW_E2E_SIZE"))
            std::sscanf(size, "%dx%d", &g_screen->width, &g_screen->height);
        g_screen->failure = g_screen->Start();
    }
    void TearDown() override {
        if (!g_screen) return;
        g_screen->Stop();
        delete g_screen;
        g_screen = nullptr;
    }
};

const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new XEnvironment);

// ---- screen, keys and mouse ----

QImage Grab(int x, int y, int w, int h) {
    Display* dpy = g_screen->dpy;
    XImage* xi = XGetImage(dpy, DefaultRootWindow(dpy), x, y, unsigned(w), unsigned(h), AllPlanes, ZPixmap);
    QImage image(w, h, QImage::Format_RGB32);
    if (!xi) return image;
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col) {
            const unsigned long p = XGetPixel(xi, col, row);
            image.setPixel(col, row, qRgb(int(p >> 16 & 0xff), int(p >> 8 & 0xff), int(p & 0xff)));
        }
    XDestroyImage(xi);
    return image;
}

QImage GrabScreen() { return Grab(0, 0, g_screen->width, g_screen->height); }

// Waits until the screen has stopped changing (the program has drawn what the
// last input asked for).
void WaitStill() {
    QImage last = GrabScreen();
    const auto end = Clock::now() + 10s;
    int still = 0;
    while (still < 2 && Clock::now() < end) {
        std::this_thread::sleep_for(120ms);
        QImage now = GrabScreen();
        still = now == last ? still + 1 : 0;
        last = std::move(now);
    }
}

void Key(KeySym sym, KeySym modifier = NoSymbol) {
    Display* dpy = g_screen->dpy;
    const KeyCode mod = modifier == NoSymbol ? 0 : XKeysymToKeycode(dpy, modifier);
    const KeyCode code = XKeysymToKeycode(dpy, sym);
    if (mod) XTestFakeKeyEvent(dpy, mod, True, 0);
    XTestFakeKeyEvent(dpy, code, True, 0);
    XTestFakeKeyEvent(dpy, code, False, 0);
    if (mod) XTestFakeKeyEvent(dpy, mod, False, 0);
    XSync(dpy, False);
    std::this_thread::sleep_for(60ms);
}

// Keys typed one after another, each waited for, as a user types a menu path.
void Keys(std::initializer_list<KeySym> syms) {
    for (KeySym s : syms) {
        Key(s);
        WaitStill();
    }
}

void Click(int x, int y, bool twice = false) {
    Display* dpy = g_screen->dpy;
    XTestFakeMotionEvent(dpy, DefaultScreen(dpy), x, y, 0);
    XSync(dpy, False);
    std::this_thread::sleep_for(60ms);
    for (int i = 0; i < (twice ? 2 : 1); ++i) {
        XTestFakeButtonEvent(dpy, 1, True, 0);
        XTestFakeButtonEvent(dpy, 1, False, 0);
        XSync(dpy, False);
        std::this_thread::sleep_for(twice ? 30ms : 60ms);
    }
}

// The pointer moved to a screen point, with the left button as it is.
void PointerTo(QPoint at) {
    Display* dpy = g_screen->dpy;
    XTestFakeMotionEvent(dpy, DefaultScreen(dpy), at.x(), at.y(), 0);
    XSync(dpy, False);
    std::this_thread::sleep_for(60ms);
}

void LeftButton(bool down) {
    Display* dpy = g_screen->dpy;
    XTestFakeButtonEvent(dpy, 1, down ? True : False, 0);
    XSync(dpy, False);
    std::this_thread::sleep_for(60ms);
}

// One notch of the wheel at a point: away from the user (button 4) or towards (5).
void WheelNotch(int x, int y, bool away) {
    Display* dpy = g_screen->dpy;
    XTestFakeMotionEvent(dpy, DefaultScreen(dpy), x, y, 0);
    XTestFakeButtonEvent(dpy, away ? 4 : 5, True, 0);
    XTestFakeButtonEvent(dpy, away ? 4 : 5, False, 0);
    XSync(dpy, False);
    std::this_thread::sleep_for(60ms);
}

void SaveShot(const QImage& image, const std::string& name) {
    if (const char* dir = std::getenv("ARDOW_E2E_SHOTS")) image.save(QString::fromStdString(std::string(dir) + "/" + name + ".png"));
}

// Pixels that differ between two images of one size, outside `skip`.
long Differences(const QImage& a, const QImage& b, QRect skip = {}) {
    if (a.size() != b.size()) return -1;
    long n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (!skip.contains(x, y) && a.pixel(x, y) != b.pixel(x, y)) ++n;
    return n;
}

// ---- the program ----

class Ardow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(g_screen, nullptr);
        ASSERT_TRUE(g_screen->failure.empty()) << g_screen->failure;
        dir.CopyAllData();
    }
    void TearDown() override { app.Stop(); }

    // Starts ardow in the data copy and waits until its window is on the
    // screen and has the keyboard: from then on a user's keys reach it. The
    // window manager can be held for a while as the program starts; `env` is
    // added to the program's environment.
    void Launch(std::chrono::milliseconds windowManagerPause = 0ms, std::vector<std::string> env = {}) {
        window = 0;
        Display* dpy = g_screen->dpy;
        if (windowManagerPause > 0ms) {
            // Held, a window manager would take the window of an earlier run that
            // it has not yet let go of for this one (X reuses window ids).
            const auto idle = Clock::now() + 5s;
            while (!xsession::ClientWindows(dpy).empty()) {
                ASSERT_LT(Clock::now(), idle) << "the window manager keeps a window of an earlier run";
                std::this_thread::sleep_for(10ms);
            }
        }
        env.insert(env.end(), {"DISPLAY=" + g_screen->display, "QT_QPA_PLATFORM=xcb"});
        app = Spawn({ARDOW_EXE}, dir.path(), env, {"XDG_RUNTIME_DIR"}, dir.path() / "ardow.log");
        if (windowManagerPause > 0ms) {
            kill(g_screen->wm.pid, SIGSTOP);
            std::this_thread::sleep_for(windowManagerPause);
            kill(g_screen->wm.pid, SIGCONT);
        }
        const auto end = Clock::now() + 20s;
        while (!window || CardinalProperty(dpy, DefaultRootWindow(dpy), "_NET_ACTIVE_WINDOW", XA_WINDOW) != window) {
            ASSERT_TRUE(app.Running()) << "ardow ended at start: " << ReadFile(dir.path() / "ardow.log");
            if (Clock::now() > end) FAIL() << "the window of ardow never took the keyboard within 20 seconds";
            std::this_thread::sleep_for(2ms);
            if (!window) window = xsession::ClientWindowOf(dpy, app.pid).value_or(0);
        }
    }

    // Starts ardow and waits for its maximised window to be drawn; the client
    // area is the window below its menu bar.
    void Start(std::chrono::milliseconds windowManagerPause = 0ms) {
        ASSERT_NO_FATAL_FAILURE(Launch(windowManagerPause));
        Display* dpy = g_screen->dpy;
        WaitStill();
        Window root, child;
        int wx, wy;
        unsigned w, h, border, depth;
        XGetGeometry(dpy, window, &root, &wx, &wy, &w, &h, &border, &depth);
        XTranslateCoordinates(dpy, window, root, 0, 0, &wx, &wy, &child);
        // Around the title picture the chart's background shows, as in the
        // window's bottom right corner: the client area begins at the first
        // row of that colour at the right edge, below the menu bar.
        const QImage shown = Grab(wx, wy, int(w), int(h));
        SaveShot(GrabScreen(), std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-start");
        int top = 0;
        const QRgb background = shown.pixel(shown.width() - 1, shown.height() - 1);
        while (top < shown.height() && shown.pixel(shown.width() - 1, top) != background) ++top;
        ASSERT_GT(top, 10) << "no menu bar above the client area";
        ASSERT_LT(top, 80) << "no menu bar above the client area";
        client = QRect(wx, wy + top, int(w), int(h) - top);
    }
    // The window of ardow with this title, among those the window manager manages.
    std::optional<Window> ClientWindow(const std::string& title) {
        for (Window w : xsession::ClientWindows(g_screen->dpy))
            if (CardinalProperty(g_screen->dpy, w, "_NET_WM_PID", XA_CARDINAL) == unsigned(app.pid) &&
                TextProperty(g_screen->dpy, w, "_NET_WM_NAME") == title)
                return w;
        return std::nullopt;
    }
    QImage GrabClient() { return Grab(client.x(), client.y(), client.width(), client.height()); }
    // A point of the client area, in screen coordinates.
    void ClickClient(int x, int y, bool twice = false) { Click(client.x() + x, client.y() + y, twice); }

    // What ardow-chart draws, from the same files, at the size of the visible
    // client area; its plotted objects as "kind number x y" lines.
    QImage ChartOf(const std::string& abbr, std::vector<std::string>* plotted = nullptr) {
        return ChartWith({"--const", abbr}, plotted);
    }
    // The same for the centring the options give.
    QImage ChartWith(const std::vector<std::string>& centring, std::vector<std::string>* plotted = nullptr) {
        std::vector<std::string> args = {"--set", "4"};
        args.insert(args.end(), centring.begin(), centring.end());
        return DrawnBy(args, "chart", plotted);
    }
    // What ardow-chart draws with `args` into `name`.png at the size of the
    // visible client area; its --list-plotted lines.
    QImage DrawnBy(const std::vector<std::string>& args, const std::string& name, std::vector<std::string>* plotted) {
        const fs::path out = dir.path() / (name + ".png");
        const fs::path log = dir.path() / "ardow-chart.log";
        std::vector<std::string> argv = {ARDOW_CHART_EXE};
        argv.insert(argv.end(), args.begin(), args.end());
        argv.insert(argv.end(), {"--list-plotted", "--size",
                                 std::to_string(client.width()) + "x" + std::to_string(client.height()), "--out",
                                 out.string()});
        Child tool = Spawn(argv, dir.path(), {"DISPLAY=" + g_screen->display, "QT_QPA_PLATFORM=xcb"},
                           {"XDG_RUNTIME_DIR"}, log);
        EXPECT_TRUE(tool.WaitExit(30s)) << "ardow-chart did not finish";
        tool.Stop();
        if (plotted) {
            std::istringstream lines(ReadFile(log));
            for (std::string line; std::getline(lines, line);) plotted->push_back(line);
        }
        return QImage(QString::fromStdString(out.string())).convertToFormat(QImage::Format_RGB32);
    }

    // settings.ini placing tonight's sky at Lisbon as the city list gives it
    // (the numbers written to read back exactly), on 2024-01-15 at 21:30.
    void ChooseLisbon() {
        const auto lisbon = sky::FindCities("Lisbon", 1);
        ASSERT_TRUE(lisbon.Ok()) << "the city list (libgeonames) is needed";
        const sky::City& city = lisbon.Value.front();
        const auto number = [](double v) {
            char text[32];
            return std::string(text, std::to_chars(text, text + sizeof text, v).ptr);
        };
        dir.WriteText("settings.ini", "place.name = " + city.Name + "\nplace.lat = " + number(city.LatitudeDeg) +
                                          "\nplace.lon = " + number(city.LongitudeDeg) + "\nplace.zone = " +
                                          city.TimeZone + "\ntime.fixed = 2024-01-15 21:30\n");
    }
    // What ardow-chart --tonight draws for Lisbon, with the view and time `args`.
    QImage TonightOf(const std::string& name, const std::vector<std::string>& args,
                     std::vector<std::string>* plotted = nullptr) {
        std::vector<std::string> tonight = {"--tonight", "--place", "Lisbon"};
        tonight.insert(tonight.end(), args.begin(), args.end());
        return DrawnBy(tonight, name, plotted);
    }

    // Charts > Stars, the button of Orion, OK: the buttons stand in eight
    // columns of eleven in the panel at (20, 16); Orion (code 59) is in column 5, row 4.
    void CentreOnOrion() {
        Key(XK_c, XK_Alt_L);
        WaitStill();
        Key(XK_s);
        WaitStill();
        ClickClient(20 + 10 + 5 * 47 + 12, 16 + 22 + 4 * 17 + 8);
        WaitStill();
        Key(XK_Return);
        WaitStill();
    }

    // The chart pans: Left changes the chart, Right brings the same one back.
    void ExpectKeysPan(const std::string& after) {
        SCOPED_TRACE(after);
        const QImage before = GrabClient();
        Key(XK_Left);
        WaitStill();
        const QImage panned = GrabClient();
        SaveShot(panned, std::string("pan-") + after);
        EXPECT_GT(Differences(before, panned), 1000) << "Left did not pan the chart after " << after;
        Key(XK_Right);
        WaitStill();
        EXPECT_EQ(Differences(before, GrabClient()), 0) << "Right did not bring the chart back after " << after;
    }

    ardow::test::TempWorkDir dir;
    Child app;
    Window window = 0;
    QRect client;
};

// The chart fills exactly the client area the user sees, at its final
// (maximised) size: pixel for pixel what ardow-chart draws at that size. So
// too under a window manager that answers late (held for a moment while the
// program starts): the start waits for its maximised window.
TEST_F(Ardow, TheOrionChartFillsTheVisibleClientArea) {
    for (const auto windowManagerPause : {0ms, 500ms}) {
        SCOPED_TRACE("window manager held for " + std::to_string(windowManagerPause.count()) + " ms");
        ASSERT_NO_FATAL_FAILURE(Start(windowManagerPause));
        EXPECT_EQ(client.width(), g_screen->width) << "maximised";
        CentreOnOrion();
        const QImage shown = GrabClient();
        const QImage drawn = ChartOf("Ori");
        SaveShot(shown, "orion-shown");
        SaveShot(drawn, "orion-drawn");
        ASSERT_EQ(drawn.size(), shown.size());
        EXPECT_EQ(Differences(shown, drawn), 0);
        EXPECT_EQ(TextProperty(g_screen->dpy, window, "WM_ICON_NAME"), "A.R.D.W.") << "the name shown when minimised";
        app.Stop();
    }
}

// The main keyboard's = and - keys zoom, with Shift (+ and _) as without, as
// the X keyboard delivers them; Home brings the centred chart back.
TEST_F(Ardow, TheMainKeyboardZoomsWithAndWithoutShift) {
    ASSERT_NO_FATAL_FAILURE(Start());
    CentreOnOrion();
    const QImage centred = GrabClient();
    const auto zoomed = [&](KeySym key, KeySym modifier) {
        Key(key, modifier);
        WaitStill();
        const QImage shown = GrabClient();
        Key(XK_Home);
        WaitStill();
        EXPECT_EQ(Differences(GrabClient(), centred), 0) << "Home did not restore the chart";
        return shown;
    };
    const QImage in = zoomed(XK_equal, NoSymbol);
    EXPECT_GT(Differences(in, centred), 1000) << "= did not zoom";
    EXPECT_EQ(Differences(zoomed(XK_equal, XK_Shift_L), in), 0) << "+ did not zoom as = does";
    const QImage out = zoomed(XK_minus, NoSymbol);
    EXPECT_GT(Differences(out, centred), 1000) << "- did not zoom";
    EXPECT_GT(Differences(out, in), 1000) << "- zoomed in";
    EXPECT_EQ(Differences(zoomed(XK_minus, XK_Shift_L), out), 0) << "_ did not zoom as - does";
}


// After each of these the arrow keys move the chart, without a click or a new
// centring: a keyboard-chosen About box, a keyboard-chosen reset question
// answered No, a click on a pad button while the information panel is up.
TEST_F(Ardow, KeysPanAfterDialogsMenusAndPanels) {
    ASSERT_NO_FATAL_FAILURE(Start());
    CentreOnOrion();
    ExpectKeysPan("centring");

    Key(XK_h, XK_Alt_L);
    Keys({XK_a, XK_Return});
    ExpectKeysPan("the About box");

    Key(XK_f, XK_Alt_L);
    Keys({XK_o, XK_f, XK_Escape});
    ExpectKeysPan("the reset question");
    EXPECT_EQ(ReadFile(dir.path() / "color.dat"), ReadFile(fs::path(ARDOW_DATA_DIR) / "color.dat"));

    // The pad at an empty spot of the right half, then a named star of the left
    // half: its panel opens at the right edge, above the pad.
    std::vector<std::string> plotted;
    const QImage chart = ChartOf("Ori", &plotted);
    std::optional<QPoint> star;
    for (const std::string& line : plotted) {
        char kind;
        int number, x, y;
        if (std::sscanf(line.c_str(), "%c %d %d %d", &kind, &number, &x, &y) == 4 && kind == 'S' && x > 40 &&
            x < client.width() / 2 - 40 && y > 40 && y < client.height() - 40) {
            star = QPoint(x, y);
            break;
        }
    }
    ASSERT_TRUE(star) << "no named star on the left half of the Orion chart";
    std::optional<QPoint> empty;
    for (int y = client.height() - 262; y > 250 && !empty; y -= 5)
        for (int x = client.width() / 2 + 20; x < client.width() - 200 && !empty; x += 5) {
            bool clear = true;
            for (int dy = -4; dy <= 4 && clear; ++dy)
                for (int dx = -4; dx <= 4 && clear; ++dx) clear = chart.pixel(x + dx, y + dy) == chart.pixel(0, 0);
            if (clear) empty = QPoint(x, y);
        }
    ASSERT_TRUE(empty) << "no empty spot for the pad";
    ClickClient(empty->x(), empty->y(), true);
    WaitStill();
    ClickClient(star->x(), star->y());
    WaitStill();
    SaveShot(GrabScreen(), "pad-and-panel");
    const QImage withPanel = GrabClient();
    ClickClient(empty->x() + 8 + 36, empty->y() + 54 + 13);  // the pad's Left
    WaitStill();
    const QImage padLeft = GrabClient();
    EXPECT_GT(Differences(withPanel, padLeft), 1000) << "the pad's Left did not pan";
    Key(XK_Right);
    WaitStill();
    const QImage back = GrabClient();
    SaveShot(back, "after-pad-right-key");
    const QRect panel(client.width() - 254, 10, 249, 225);
    EXPECT_GT(Differences(padLeft, back), 1000) << "Right did not pan after the pad's button was clicked";
    EXPECT_EQ(Differences(back, chart, panel), 0) << "Right did not bring the centred chart back";
    EXPECT_GT(Differences(back, chart), 1000) << "the information panel stays up";
}

// Charts > Tonight's Sky at the place and time of settings.ini is, pixel for
// pixel, what ardow-chart --tonight draws for them; so is each view and time
// the keys step to, as the X keyboard delivers them (a shifted ] is a brace).
TEST_F(Ardow, TonightsSkyIsWhatTheChartToolDrawsForThePlaceAndTime) {
    ASSERT_NO_FATAL_FAILURE(ChooseLisbon());
    ASSERT_NO_FATAL_FAILURE(Start());
    // `view` empty: the tool's own default, settings.ini's place and time.
    const auto expectShown = [&](const std::string& name, const std::vector<std::string>& view) {
        SCOPED_TRACE(name);
        const QImage shown = GrabClient();
        const QImage drawn = view.empty() ? DrawnBy({"--tonight"}, name, nullptr) : TonightOf(name, view);
        SaveShot(shown, "tonight-" + name + "-shown");
        ASSERT_EQ(drawn.size(), shown.size());
        EXPECT_EQ(Differences(shown, drawn), 0);
    };
    Key(XK_c, XK_Alt_L);
    Keys({XK_t});
    expectShown("zenith", {});
    expectShown("zenith-given", {"--time", "2024-01-15T21:30"});
    Keys({XK_bracketright});
    expectShown("hour-on", {"--time", "2024-01-15T22:30"});
    Key(XK_bracketright, XK_Shift_L);
    WaitStill();
    expectShown("day-on", {"--time", "2024-01-16T22:30"});
    Keys({XK_Down});
    const std::vector<std::string> south = {"--time", "2024-01-16T22:30", "--facing", "180", "--alt", "30"};
    const auto with = [](std::vector<std::string> args, const char* field) {
        args.insert(args.end(), {"--field", field});
        return args;
    };
    expectShown("facing-south", with(south, "90"));
    // The mouse: a drag turns the view and, brought back before the button is
    // let go, gives the very chart it began on; a notch of the wheel at the
    // centre zooms as + does.
    const QPoint centre(client.x() + client.width() / 2, client.y() + client.height() / 2);
    const QImage before = GrabClient();
    PointerTo(centre);
    LeftButton(true);
    PointerTo(centre + QPoint(60, 10));
    PointerTo(centre + QPoint(160, 40));
    WaitStill();
    EXPECT_GT(Differences(before, GrabClient()), 1000) << "the drag did not turn the view";
    PointerTo(centre + QPoint(60, 10));
    PointerTo(centre);
    LeftButton(false);
    WaitStill();
    expectShown("dragged-back", with(south, "90"));
    WheelNotch(centre.x(), centre.y(), true);
    WaitStill();
    expectShown("wheel-in", with(south, "68"));
}

// Help > About: the box stands centred on the screen with its frame, also when
// it is opened again and when the desktop scales everything by 2; Enter closes it.
TEST_F(Ardow, TheAboutBoxIsCentredOnTheScreen) {
    Display* dpy = g_screen->dpy;
    for (const int scale : {1, 2}) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        ASSERT_NO_FATAL_FAILURE(Launch(0ms, {"QT_SCALE_FACTOR=" + std::to_string(scale)}));
        WaitStill();
        for (int shown = 0; shown < 2; ++shown) {
            Key(XK_h, XK_Alt_L);
            Keys({XK_a});
            const std::optional<Window> box = ClientWindow("About ARDOW");
            ASSERT_TRUE(box) << "no About box on the screen";
            Window root, child;
            int x, y;
            unsigned w, h, border, depth;
            XGetGeometry(dpy, *box, &root, &x, &y, &w, &h, &border, &depth);
            XTranslateCoordinates(dpy, *box, root, 0, 0, &x, &y, &child);
            EXPECT_EQ(int(w), 298 * scale);
            EXPECT_EQ(int(h), 218 * scale);
            const std::vector<long> frame = CardinalProperties(dpy, *box, "_NET_FRAME_EXTENTS");  // left, right, top, bottom
            ASSERT_EQ(frame.size(), 4u);
            EXPECT_GT(frame[2], 0) << "no title bar";
            const int frameLeft = x - int(frame[0]), frameTop = y - int(frame[2]);
            const int frameWidth = int(w + frame[0] + frame[1]), frameHeight = int(h + frame[2] + frame[3]);
            // Equal margins to the screen's edges, but for the pixel an odd difference
            // leaves: a scaled pixel is two screen pixels, and a screen of an odd
            // number of pixels is one scaled pixel short.
            EXPECT_LE(std::abs(2 * frameLeft + frameWidth - g_screen->width), scale + g_screen->width % scale)
                << "frame at " << frameLeft << ", " << frameWidth << " wide";
            EXPECT_LE(std::abs(2 * frameTop + frameHeight - g_screen->height), scale + g_screen->height % scale)
                << "frame at " << frameTop << ", " << frameHeight << " high";
            SaveShot(Grab(x, y, int(w), int(h)), "about-box-" + std::to_string(scale));
            Key(XK_Return);
            WaitStill();
            EXPECT_FALSE(ClientWindow("About ARDOW")) << "Enter did not close the box";
        }
        app.Stop();
    }
}


// At a screen smaller than moon.bmp the lunar quiz's dot is inside the window:
// every feature of this list lies at the very edge of the picture.
TEST_F(Ardow, TheLunarQuizDotIsInsideTheWindow) {
    std::string list;
    for (int i = 0; i < 33; ++i) {
        char line[64];
        const int x = 20 + i * 28, y = i % 2 ? 6 : 753;
        std::snprintf(line, sizeof line, "%3d %3d Feature %d\r\n", x, y, i + 1);
        list += line;
    }
    dir.WriteText("lunarlst.dat", list);
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_LT(client.height(), 760) << "the screen must be smaller than the Moon";
    Key(XK_q, XK_Alt_L);
    Keys({XK_l, XK_Return});
    for (int q = 0; q < 3; ++q) {
        SCOPED_TRACE(q);
        const QImage shown = GrabClient();
        SaveShot(shown, "lunar-quiz-" + std::to_string(q));
        QRect dot;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (shown.pixel(x, y) == qRgb(255, 0, 0)) dot |= QRect(x, y, 1, 1);
        EXPECT_FALSE(dot.isEmpty()) << "no red dot in the window";
        EXPECT_LE(dot.width(), 7);
        EXPECT_LE(dot.height(), 7);
        EXPECT_GE(dot.width(), 5) << "the quiz mark keeps its size";
        // The list, its first line, then Next.
        ClickClient(client.width() / 2, client.height() / 2);
        WaitStill();
        ClickClient(40, 14);
        WaitStill();
        Key(XK_Return);
        WaitStill();
    }
}

// File > Export Chart... through the real save dialog: the SVG written is the
// very page ardow-chart makes of the same view. Ctrl+P opens the print dialog,
// but not while a panel waits for input.
TEST_F(Ardow, TheExportedChartIsTheToolsPageAndCtrlPPrints) {
    ASSERT_NO_FATAL_FAILURE(Start());
    CentreOnOrion();
    Key(XK_f, XK_Alt_L);
    Keys({XK_e});
    SaveShot(GrabScreen(), "export-dialog");
    // The dialog opens in the program's folder with the name selected: typing replaces it.
    Keys({XK_s, XK_h, XK_o, XK_w, XK_n, XK_period, XK_s, XK_v, XK_g, XK_Return});
    const fs::path shown = dir.path() / "shown.svg";
    for (const auto end = Clock::now() + 10s; !fs::exists(shown) && Clock::now() < end;) std::this_thread::sleep_for(50ms);
    ASSERT_TRUE(fs::exists(shown)) << "no file was exported";

    const fs::path out = dir.path() / "tool.svg";
    Child tool = Spawn({ARDOW_CHART_EXE, "--set", "4", "--const", "Ori", "--size",
                        std::to_string(client.width()) + "x" + std::to_string(client.height()), "--out", out.string()},
                       dir.path(), {"DISPLAY=" + g_screen->display, "QT_QPA_PLATFORM=xcb"}, {"XDG_RUNTIME_DIR"},
                       dir.path() / "ardow-chart.log");
    ASSERT_TRUE(tool.WaitExit(30s)) << "ardow-chart did not finish";
    const std::string exported = ReadFile(shown);
    EXPECT_GT(exported.size(), 1000u);
    EXPECT_EQ(exported, ReadFile(out)) << "File > Export Chart... and ardow-chart --out x.svg differ";

    Key(XK_p, XK_Control_L);
    WaitStill();
    SaveShot(GrabScreen(), "print-dialog");
    EXPECT_TRUE(ClientWindow("Print")) << "Ctrl+P opened no print dialog";
    Key(XK_Escape);
    WaitStill();
    EXPECT_FALSE(ClientWindow("Print"));

    Key(XK_c, XK_Alt_L);
    Keys({XK_s});  // the centring panel waits for input
    Key(XK_p, XK_Control_L);
    WaitStill();
    EXPECT_FALSE(ClientWindow("Print")) << "Ctrl+P printed while the menus are locked";
}

// A Greek quiz run played with the keyboard alone: Alt+Q and G start it, Enter
// closes the instructions, Space opens the list, letters choose a name, Enter
// answers; the locked menus take no Alt key; Enter asks the next letter and
// opens its list, Escape there offers End Quiz, Enter says yes, and the score
// comes up. The run is in progress.txt with its two answers.
TEST_F(Ardow, AGreekQuizRunNeedsNoMouse) {
    ASSERT_NO_FATAL_FAILURE(Start());
    Key(XK_q, XK_Alt_L);
    Keys({XK_g, XK_Return});
    Keys({XK_space, XK_b, XK_e, XK_Return});  // beta, right or not
    Key(XK_q, XK_Alt_L);  // locked: nothing opens, and the keyboard stays with the verdict
    WaitStill();
    Keys({XK_Return, XK_Return, XK_a, XK_l, XK_Return});  // Next, the list, alpha
    Keys({XK_Return, XK_Return});                         // Next, the list
    SaveShot(GrabScreen(), "keyboard-run-list");
    Key(XK_Escape);
    WaitStill();
    ASSERT_TRUE(ClientWindow("Greek Alphabet Quiz")) << "Escape in the list offered no End Quiz";
    Key(XK_Return);
    WaitStill();
    ASSERT_TRUE(ClientWindow("Your Score")) << "no score after the run was ended";
    Key(XK_Return);
    WaitStill();
    EXPECT_FALSE(ClientWindow("Your Score"));
    const auto book = ardow::ProgressBook::FromText(ReadFile(dir.path() / "progress.txt"));
    ASSERT_TRUE(book) << "progress.txt: " << ReadFile(dir.path() / "progress.txt");
    int asked = 0;
    for (const auto& [key, item] : book->Items()) asked += item.asked;
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(book->Quiz(ardow::QuizKind::Greek).runs, 1);
}

// Ctrl+F opens the Find box; "vega" and Enter show Vega at the centre of
// its chart, ringed, with Lyra as the current constellation and Vega's panel.
TEST_F(Ardow, FindingVegaShowsItsChartAndPanel) {
    ASSERT_NO_FATAL_FAILURE(Start());
    const QImage title = GrabClient();
    Key(XK_f, XK_Control_L);
    WaitStill();
    const QRect box(20, 16, 337, 305);
    const QImage opened = GrabClient();
    SaveShot(opened, "find-open");
    EXPECT_GT(Differences(title, opened), 10000) << "no Find box";
    EXPECT_EQ(Differences(title, opened, box), 0) << "only the box changes";
    Keys({XK_v, XK_e, XK_g, XK_a, XK_Return});
    const QImage shown = GrabClient();
    SaveShot(shown, "find-vega");

    const auto stars = ardow::LoadCatalogue<ardow::NamedStarRecord>(ardow::kStarNameFile, ardow::kNamedStarCount);
    std::optional<ardow::NamedStarRecord> vega;
    for (const auto& star : stars)
        if (star.Name == "Vega") vega = star;
    ASSERT_TRUE(vega);
    EXPECT_EQ(vega->Con, 51) << "Lyra";
    char ra[64], dec[64];
    std::snprintf(ra, sizeof ra, "%.21Lg", vega->RA.get());
    std::snprintf(dec, sizeof dec, "%.21Lg", vega->Dec.get());
    const QImage drawn = ChartWith({"--ra", ra, "--dec", dec});
    ASSERT_EQ(drawn.size(), shown.size());
    ardow::ColorRecord colors{};
    ASSERT_TRUE(ardow::ReadColorRecord(colors));
    const auto qcolor = [](ui::Color c) { return qRgb(ui::RedOf(c), ui::GreenOf(c), ui::BlueOf(c)); };
    const QRgb ring = qcolor(colors.MObjectColor.get());
    const QRgb current[] = {qcolor(colors.CurLineColor.get()), qcolor(colors.CurBoundColor.get())};
    // The panel at the left (Vega is at the centre), the ring round the centre;
    // elsewhere the tool's chart, but for Lyra drawn as the current constellation.
    const QRect panel(5, 10, 249, 225);
    const int mx = shown.width() / 2, my = shown.height() / 2;
    const QRect ringBox(mx - 6, my - 6, 13, 13);
    EXPECT_GT(Differences(shown, drawn, QRect()) - Differences(shown, drawn, panel), 20000) << "no panel";
    int onRing = 0, currentLyra = 0, other = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            if (panel.contains(x, y) || shown.pixel(x, y) == drawn.pixel(x, y)) continue;
            const QRgb p = shown.pixel(x, y);
            if (ringBox.contains(x, y) && p == ring)
                ++onRing;
            else if (p == current[0] || p == current[1])
                ++currentLyra;
            else
                ++other;
        }
    EXPECT_GE(onRing, 20);
    EXPECT_GT(currentLyra, 50) << "Lyra is the current constellation";
    EXPECT_EQ(other, 0);
}

// File > Exit ends the program, which has changed no settings file and said
// nothing at its start but where the settings are.
TEST_F(Ardow, ExitEndsTheProgramAndChangesNoSettings) {
    ASSERT_NO_FATAL_FAILURE(Start());
    CentreOnOrion();
    Key(XK_f, XK_Alt_L);
    WaitStill();
    Key(XK_x);
    EXPECT_TRUE(app.WaitExit(10s)) << "File > Exit did not end the program";
    EXPECT_EQ(app.exitStatus, 0);
    for (const char* file : {"config.dat", "color.dat"})
        EXPECT_EQ(ReadFile(dir.path() / file), ReadFile(fs::path(ARDOW_DATA_DIR) / file)) << file;
    // Only which folder holds the settings, and why.
    EXPECT_EQ(ReadFile(dir.path() / "ardow.log"), "ardow: Settings are kept in the current folder \"" +
                                                      fs::canonical(dir.path()).string() +
                                                      "\": it holds the program's data files.\n")
        << "the program printed at start";
}

// A Greek quiz run cut off after three answers, before End, as a user or the
// system cuts it off: the window closed by the window manager (Alt+F4), the
// program killed, the X session ending under it (the server drops the
// program's connection, as at logout), the SIGTERM a logout sends. The
// answers given are in progress.txt afterwards, the run counted with them.
struct CutOff {
    const char* name;
    void (*how)(Child& app, Window window);
};

class ArdowRunCutOff : public Ardow, public ::testing::WithParamInterface<CutOff> {};

TEST_P(ArdowRunCutOff, KeepsTheAnswersGivenSoFar) {
    ASSERT_NO_FATAL_FAILURE(Start());
    Key(XK_q, XK_Alt_L);
    Keys({XK_g, XK_Return});
    constexpr int kAnswers = 3;
    for (int q = 0; q < kAnswers; ++q) {
        if (q > 0) {
            Key(XK_Return);  // Next
            WaitStill();
        }
        // The picture, away from the letter, the list and the verdict; then alpha, the list's first line.
        ClickClient(client.width() - 40, client.height() - 40);
        WaitStill();
        ClickClient(40, 14);
        WaitStill();
    }
    SaveShot(GrabScreen(), std::string("cut-off-") + GetParam().name);
    GetParam().how(app, window);
    EXPECT_TRUE(app.WaitExit(10s)) << "the program did not end";
    const auto book = ardow::ProgressBook::FromText(ReadFile(dir.path() / "progress.txt"));
    ASSERT_TRUE(book) << "progress.txt: " << ReadFile(dir.path() / "progress.txt");
    int asked = 0, right = 0;
    for (const auto& [key, item] : book->Items()) {
        EXPECT_EQ(key.quiz, ardow::QuizKind::Greek);
        asked += item.asked;
        right += item.asked - item.missed;
    }
    EXPECT_EQ(asked, kAnswers);
    const ardow::QuizRecord& run = book->Quiz(ardow::QuizKind::Greek);
    EXPECT_EQ(run.runs, 1);
    EXPECT_EQ(run.lastScore, ardow::ScorePercent(right, kAnswers - right));
}

INSTANTIATE_TEST_SUITE_P(
    Endings, ArdowRunCutOff,
    ::testing::Values(CutOff{"AltF4", [](Child&, Window) { Key(XK_F4, XK_Alt_L); }},
                      CutOff{"Kill", [](Child& app, Window) { kill(app.pid, SIGKILL); }},
                      CutOff{"SessionGone",
                             [](Child&, Window window) {
                                 XKillClient(g_screen->dpy, window);
                                 XSync(g_screen->dpy, False);
                             }},
                      CutOff{"Terminated", [](Child& app, Window) { kill(app.pid, SIGTERM); }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- commands chosen while the program starts ----

// A menu command as a user types it: Alt with the menu's letter, then the
// letters of the items.
struct MenuKeys {
    const char* command;
    KeySym menu;
    std::vector<KeySym> items;
};

const MenuKeys kEveryCommand[] = {
    {"File > Options > Con. Quiz Config.", XK_f, {XK_o, XK_c}},
    {"File > Options > Star Quiz Config.", XK_f, {XK_o, XK_s}},
    {"File > Options > Mes. Quiz Config.", XK_f, {XK_o, XK_m}},
    {"File > Options > Charts Config.", XK_f, {XK_o, XK_h}},
    {"File > Options > Reset Quizzes/Charts", XK_f, {XK_o, XK_r}},
    {"File > Options > Colors / Fonts Config.", XK_f, {XK_o, XK_o}},
    {"File > Options > Reset Colors/Fonts", XK_f, {XK_o, XK_f}},
    {"File > Exit", XK_f, {XK_x}},
    {"Quiz > Con. Quiz", XK_q, {XK_c}},
    {"Quiz > Star Quiz", XK_q, {XK_s}},
    {"Quiz > Mes. Quiz", XK_q, {XK_m}},
    {"Quiz > Lunar Quiz", XK_q, {XK_l}},
    {"Quiz > Greek Quiz", XK_q, {XK_g}},
    {"Quiz > Review Due", XK_q, {XK_r}},
    {"Quiz > Progress...", XK_q, {XK_p}},
    {"Charts > Stars", XK_c, {XK_s}},
    {"Charts > Lunar", XK_c, {XK_l}},
    {"Help > Const. List", XK_h, {XK_c}},
    {"Help > Star List", XK_h, {XK_s}},
    {"Help > M. Object Types", XK_h, {XK_m}},
    {"Help > Lunar Features", XK_h, {XK_l}},
    {"Help > Greek Alphabet", XK_h, {XK_g}},
    {"Help > About", XK_h, {XK_a}},
};

// What a command left: the screen, or how the program ended.
struct Outcome {
    bool running = false;
    int exitStatus = -1;
    QImage screen;
};

std::string Ending(const Outcome& o) {
    if (o.running) return "still running";
    if (WIFSIGNALED(o.exitStatus)) return "killed by signal " + std::to_string(WTERMSIG(o.exitStatus));
    return "ended with status " + std::to_string(WEXITSTATUS(o.exitStatus));
}

class ArdowStarting : public Ardow {
protected:
    // The keys of `keys`, one after another as a quick typist gives them.
    void Type(const MenuKeys& keys) {
        Key(keys.menu, XK_Alt_L);
        for (KeySym item : keys.items) Key(item);
    }

    // What the program shows once the screen has come to rest.
    Outcome Look() {
        WaitStill();
        // A program that has closed its window is given time to end.
        if (!xsession::ClientWindowOf(g_screen->dpy, app.pid)) app.WaitExit(5s);
        return {app.Running(), app.exitStatus, GrabScreen()};
    }

    // The command typed the moment the window takes the keyboard, during the
    // start, does what it does when typed once the start is over: the same
    // screen (looked at again over a blink of a text cursor), or the same end.
    // The start is over when the screen rests, `startLimit` after the launch
    // at the earliest.
    void ExpectSameAsAfterTheStart(const MenuKeys& keys, std::chrono::milliseconds startLimit = 0ms) {
        SCOPED_TRACE(keys.command);
        ASSERT_NO_FATAL_FAILURE(Launch());
        Type(keys);
        std::this_thread::sleep_for(startLimit);
        const Outcome during = Look();
        app.Stop();

        ASSERT_NO_FATAL_FAILURE(Launch());
        std::this_thread::sleep_for(startLimit);
        WaitStill();
        Type(keys);
        const Outcome after = Look();
        if (!during.running || !after.running) {
            EXPECT_EQ(Ending(during), Ending(after));
        } else {
            bool same = false;
            for (int look = 0; look < 5 && !same; ++look) {
                if (look) std::this_thread::sleep_for(250ms);
                same = Differences(during.screen, GrabScreen()) == 0;
            }
            EXPECT_TRUE(same) << "the screen differs from the command typed after the start";
            if (!same) {
                std::string name = keys.command;
                for (char& c : name)
                    if (!std::isalnum(static_cast<unsigned char>(c))) c = '-';
                SaveShot(during.screen, "typed-during-start-" + name);
                SaveShot(GrabScreen(), "typed-after-start-" + name);
            }
        }
        app.Stop();
    }
};

TEST_F(ArdowStarting, EveryCommandTypedDuringTheStartIsDoneOnceTheWindowIsReady) {
    for (const MenuKeys& keys : kEveryCommand) ExpectSameAsAfterTheStart(keys);
}

// Under a window manager that never maximises the window the start waits out
// its limit with the window on the screen and the keyboard in it: a command
// typed meanwhile is done once the window is ready.
class ArdowUnmaximised : public ArdowStarting {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ArdowStarting::SetUp());
        std::string config = ReadFile("/etc/xdg/openbox/rc.xml");
        const std::size_t end = config.find("</applications>");
        ASSERT_NE(end, std::string::npos) << "no applications section in openbox's configuration";
        config.insert(end, "<application class=\"*\"><maximized>no</maximized></application>\n");
        dir.WriteText("openbox-rc.xml", config);
        ASSERT_EQ(g_screen->StartWindowManager(dir.path() / "openbox-rc.xml"), "");
    }
    void TearDown() override {
        ArdowStarting::TearDown();
        EXPECT_EQ(g_screen->StartWindowManager(), "") << "openbox as before";
    }
};

TEST_F(ArdowUnmaximised, ACommandTypedWhileTheStartWaitsIsDoneOnceTheWindowIsReady) {
    // The About box, and a command that needs what the creation step measures
    // and reads. The start is over once its limit for the window manager has passed.
    for (const MenuKeys& keys : {MenuKeys{"Help > About", XK_h, {XK_a}}, MenuKeys{"Quiz > Con. Quiz", XK_q, {XK_c}}})
        ExpectSameAsAfterTheStart(keys, 3500ms);
}

// Not a check: the README's screenshots, taken from the program as it is.
// In build/release, with docs/ of the source tree given as an absolute path:
//   ARDOW_E2E_SIZE=1280x800 ARDOW_E2E_SHOTS=.../docs ./tests/e2e_tests
//   --gtest_also_run_disabled_tests --gtest_filter='*Docs*'
TEST_F(Ardow, DISABLED_DocsScreenshots) {
    ASSERT_NE(std::getenv("ARDOW_E2E_SHOTS"), nullptr);
    ASSERT_NO_FATAL_FAILURE(ChooseLisbon());
    ASSERT_NO_FATAL_FAILURE(Start());
    Key(XK_h, XK_Alt_L);
    WaitStill();
    SaveShot(GrabScreen(), "title");
    Key(XK_Escape);
    Key(XK_Escape);
    WaitStill();

    CentreOnOrion();
    std::vector<std::string> plotted;
    ChartOf("Ori", &plotted);
    const auto stars = ardow::LoadCatalogue<ardow::NamedStarRecord>(ardow::kStarNameFile, ardow::kNamedStarCount);
    for (const std::string& line : plotted) {
        char kind;
        int number, x, y;
        if (std::sscanf(line.c_str(), "%c %d %d %d", &kind, &number, &x, &y) == 4 && kind == 'S' && number >= 1 &&
            std::size_t(number) <= stars.size() && stars[std::size_t(number - 1)].Name == "Betelgeuse")
            ClickClient(x, y);
    }
    WaitStill();
    SaveShot(GrabScreen(), "chart-info");
    Key(XK_Return);
    WaitStill();

    Key(XK_f, XK_Control_L);
    WaitStill();
    Keys({XK_o, XK_r, XK_i, XK_o, XK_n, XK_Down});
    SaveShot(GrabScreen(), "find");
    Key(XK_Escape);
    WaitStill();

    Key(XK_c, XK_Alt_L);
    Keys({XK_l});
    SaveShot(GrabScreen(), "lunar");

    // Tonight's sky from Lisbon, with Jupiter's information panel.
    Key(XK_c, XK_Alt_L);
    Keys({XK_t});
    std::vector<std::string> listed;
    TonightOf("tonight-listed", {"--time", "2024-01-15T21:30"}, &listed);
    for (const std::string& line : listed) {
        double alt, az;
        int x, y;
        if (line.rfind("Jupiter\t", 0) == 0 && std::sscanf(line.c_str() + 8, "%lf %lf %d %d", &alt, &az, &x, &y) == 4)
            ClickClient(x, y);
    }
    WaitStill();
    SaveShot(GrabScreen(), "tonight");
    Key(XK_Return);
    WaitStill();

    // Not in the README: the two quiz pictures, to look at.
    Key(XK_q, XK_Alt_L);
    Keys({XK_g, XK_Return});
    SaveShot(GrabScreen(), "greek-quiz");
    Key(XK_Escape);
    WaitStill();
}

}  // namespace
