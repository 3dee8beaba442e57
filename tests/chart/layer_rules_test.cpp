// Every chart layer's placement rules, one case each: the chart drawn from a
// small fixture is compared pixel for pixel with a picture in which only what
// the rule says is drawn, by the canvas's own text and line drawing, at the
// anchor worked out here from the rule. Each case is drawn with its layer's
// switch on and again with it off.
#include <functional>

#include "chart/fonts.h"
#include "chart_fixture.h"
#include "support/pictures.h"

namespace ardow::test {
namespace {

// The window and the chart picture. The picture reaches 40 pixels beyond the
// right edge and 20 below the bottom edge, so that what is drawn just past an
// edge of the window shows.
WindowGeometry LayerGeometry() {
    WindowGeometry g = Geometry(400, 300);
    g.ImageW = 440;
    g.ImageH = 320;
    return g;
}

// The view of one case, and positions found from where it puts them.
struct Scene {
    WindowGeometry geometry;
    ViewState view;

    Pixel At(long double ra, long double dec) const { return ProjectPoint(view, geometry, ra, dec); }
    bool Hidden(long double ra, long double dec) const { return ZoneOffScreen(view, ra, dec); }

    // A right ascension, as a catalogue stores it, that lands on column x of
    // parallel `dec` (east is left, so X falls as RA grows).
    long double RaOnColumn(int x, long double dec) const {
        return Landing([&](long double ra) { return At(ra, dec).X; }, view.CenterRA - 6, view.CenterRA + 6, x);
    }
    // A declination that lands on row y of hour line `ra` (north is up).
    long double DecOnRow(int y, long double ra) const {
        return Landing([&](long double dec) { return At(ra, dec).Y; }, view.CenterDec - 60, view.CenterDec + 60, y);
    }

private:
    // For a pixel coordinate that falls as its argument grows: the middle of the
    // arguments that give `target`, rounded to the stored format.
    static long double Landing(const std::function<int(long double)>& pixel, long double lo, long double hi,
                               int target) {
        const auto first = [&](int value) {  // the smallest argument whose pixel is at most value
            long double a = lo, b = hi;
            for (int i = 0; i < 200; ++i) {
                const long double m = (a + b) / 2;
                (pixel(m) <= value ? b : a) = m;
            }
            return b;
        };
        const long double found = R48((first(target) + first(target - 1)) / 2);
        EXPECT_EQ(pixel(found), target) << "no stored position lands there";
        return found;
    }
};

// The picture a case expects, drawn on the background by the canvas itself.
class Sketch {
public:
    explicit Sketch(const WindowGeometry& g) { Prepare(picture, g); }

    void Text(const FontSpec& font, int x, int y, const std::string& text) {
        canvas().SetFont(ToUiFont(font));
        canvas().TextOut(x, y, text);
    }
    void Segment(ui::Color color, ui::PenStyle style, Pixel from, Pixel to) {
        canvas().SetPenColor(color);
        canvas().SetPenStyle(style);
        canvas().MoveTo(from.X, from.Y);
        canvas().LineTo(to.X, to.Y);
    }
    void Ring(ui::Color color, Pixel p, int r) {
        canvas().SetPenColor(color);
        canvas().SetPenStyle(ui::PenStyle::Solid);
        canvas().Ellipse(p.X - r, p.Y - r, p.X + r, p.Y + r);
    }
    ui::Canvas& canvas() { return picture.canvas(); }

    ui::Picture picture;
};

const ColorRecord kColors = Palette();

OptionRecord Switches(const char* flags) {
    return Options(flags[0], flags[1], flags[2], flags[3], flags[4], flags[5], flags[6], flags[7]);
}

struct LayerCase {
    const char* name;
    long double ra, dec;  // the centre
    int16_t field;
    int16_t current;  // the current constellation
    // The eight switches (grid, bounds, lines, constellation names, star names,
    // Greek letters, Messier symbols, Messier numbers) with the layer on, and off.
    const char* on;
    const char* off;
    void (*write)(const Scene&);
    void (*expect)(const Scene&, Sketch&, bool on);
    // Grid lines are drawn between and over the grid's own labels: pixels the
    // chart shows in the grid line colour are left out of the comparison.
    bool gridLinesOver = false;
};

// ---- the grid: hour labels on one parallel, declination labels on two hour lines ----

void GridLabels(const Scene& s, Sketch& k, int centreHour, int labelDec) {
    const auto onScreen = [&](Pixel p) { return OnScreen(s.geometry, p); };
    // Hour hp names the chord from hp to hp + 1, in the middle of its band.
    for (int hp = 0; hp < 24; ++hp) {
        if (!onScreen(s.At(hp, labelDec)) && !onScreen(s.At((hp + 1) % 24, labelDec))) continue;
        const Pixel l = s.At(hp + 0.5L, labelDec);
        k.Text(kColors.GridLabelFont, l.X - 5, l.Y + 3, std::to_string(hp) + "h");
    }
    // Each node from -70 up names the chord below it, on the centre's hour line
    // and the one opposite.
    for (int h : {centreHour, (centreHour + 12) % 24})
        for (int dec = -70; dec <= 80; dec += 10) {
            const Pixel p = s.At(h, dec);
            if (!onScreen(p) && !onScreen(s.At(h, dec - 10))) continue;
            k.Text(kColors.GridLabelFont, p.X + 2, p.Y + 3, std::to_string(dec) + "d");
        }
}

void NoFiles(const Scene&) {}

// ---- star names and Greek letters ----

void WriteNamedStars(const Scene& s) {
    WriteRecords("starname.dat", std::vector<NamedStarRecord>{NamedStar(16.2, 5, "Vega"), NamedStar(15.7, -8, "Altair"),
                                                              NamedStar(s.RaOnColumn(-3, 0), 0, "Edge")});
    ASSERT_FALSE(s.Hidden(s.RaOnColumn(-3, 0), 0));
}
void ExpectStarNames(const Scene& s, Sketch& k, bool on) {
    if (!on) return;
    // Above and right of the star; one just outside the window is named too.
    for (auto [ra, dec, name] : {std::tuple{16.2L, 5.0L, "Vega"}, {15.7L, -8.0L, "Altair"},
                                 {s.RaOnColumn(-3, 0), 0.0L, "Edge"}}) {
        const Pixel p = s.At(ra, dec);
        k.Text(kColors.StarLabelFont, p.X + 5, p.Y - 5, name);
    }
}

GreekLabelRecord Greek(long double ra, long double dec, char letter) {
    GreekLabelRecord g{};
    g.RA.set(ra);
    g.Dec.set(dec);
    g.Letter = letter;
    return g;
}
const char kGreekSample[] = "awJj";
long double GreekRA(const Scene& s, int i) { return i < 3 ? 16.3L - 0.2L * i : s.RaOnColumn(444, 0); }
long double GreekDec(int i) { return i < 3 ? 6.0L - 6 * i : 0; }
void WriteGreekLetters(const Scene& s) {
    std::vector<GreekLabelRecord> records;
    for (int i = 0; i < 4; ++i) records.push_back(Greek(GreekRA(s, i), GreekDec(i), kGreekSample[i]));
    WriteRecords("greeklab.dat", records);
    ASSERT_FALSE(s.Hidden(GreekRA(s, 3), 0)) << "the last one lies past the picture's edge, in a visible cell";
}
void ExpectGreekLetters(const Scene& s, Sketch& k, bool on) {
    if (!on) return;
    // Left of and a little above the star, in the Greek font; no on-screen test.
    for (int i = 0; i < 4; ++i) {
        const Pixel p = s.At(GreekRA(s, i), GreekDec(i));
        k.Text(kColors.GreekLabelFont, p.X - 10, p.Y - 4, std::string(1, kGreekSample[i]));
    }
}

// ---- Messier objects ----

// Positions of M1, M2, M31, M32, M43, M102; the rest lie far away. M2 is on the
// window's right edge, M1 one pixel beyond it.
struct MessierSample {
    int n;
    long double ra, dec;
};
std::vector<MessierSample> MessierSamples(const Scene& s) {
    return {{1, s.RaOnColumn(401, 0), 0},  {2, s.RaOnColumn(400, 0), 0}, {31, 16.2, 4},
            {32, 15.8, 4},                 {43, 16.1, -6},               {102, 15.9, -9}};
}
void WriteMessier(const Scene& s) {
    std::vector<MessierRecord> records(kMessierCount, Messier(4, -60));
    for (const MessierSample& m : MessierSamples(s)) {
        records[std::size_t(m.n - 1)] = Messier(m.ra, m.dec);
        ASSERT_FALSE(s.Hidden(m.ra, m.dec)) << m.n;
    }
    WriteRecords("MESSIER.DAT", records);
}
void ExpectMessier(const Scene& s, Sketch& k, bool symbols, bool numbers) {
    for (const MessierSample& m : MessierSamples(s)) {
        const Pixel p = s.At(m.ra, m.dec);
        if (!OnScreen(s.geometry, p) || !symbols) continue;
        k.Ring(kMObject, p, 2);
        if (!numbers || m.n == 32 || m.n == 102) continue;
        const Pixel at = m.n == 43 ? Pixel{p.X, int16_t(p.Y - 6)} : Pixel{int16_t(p.X + 2), p.Y};
        k.Text(kColors.MLabelFont, at.X, at.Y, std::to_string(m.n));
    }
}

// ---- constellation names ----

// Names at the four edges of the window (drawn) and one pixel beyond each
// (not): on the centre's parallel at a column, or on its hour line at a row.
struct EdgeLabel {
    int code;
    bool column;
    int at;
};
std::vector<EdgeLabel> EdgeLabels(const Scene& s) {
    const int w = s.geometry.ClientW, h = s.geometry.ClientH;
    return {{59, true, 0}, {1, true, -1}, {2, true, w}, {3, true, w + 1},
            {4, false, 0}, {5, false, -1}, {6, false, h}, {7, false, h + 1}};
}
ConstRecord EdgeRecord(const Scene& s, const EdgeLabel& e) {
    const long double ra = e.column ? s.RaOnColumn(e.at, s.view.CenterDec) : s.view.CenterRA;
    const long double dec = e.column ? s.view.CenterDec : s.DecOnRow(e.at, ra);
    return Const(uint8_t(e.code), ra, dec);
}
void WriteConstLabels(const Scene& s) {
    std::vector<ConstRecord> records;
    for (const EdgeLabel& e : EdgeLabels(s)) records.push_back(EdgeRecord(s, e));
    // Serpens' own position and Cancer's give way to their fixed ones.
    records.push_back(Const(kSerpens, 16.5, -3));
    records.push_back(Const(11, 16.8, 8));
    WriteRecords("const.dat", records);
    for (const ConstRecord& r : records) ASSERT_FALSE(s.Hidden(r.RA.get(), r.Dec.get())) << int(r.Con);
}
void ExpectConstLabels(const Scene& s, Sketch& k, bool on) {
    if (!on) return;
    for (const EdgeLabel& e : EdgeLabels(s)) {
        const ConstRecord r = EdgeRecord(s, e);
        const Pixel p = s.At(r.RA.get(), r.Dec.get());
        ASSERT_EQ(e.column ? p.X : p.Y, e.at);
        if (OnScreen(s.geometry, p)) k.Text(kColors.ConLabelFont, p.X, p.Y, ConstAbbrev[e.code]);
    }
    // One "Ser" at 15h 42m +12 45', one at 18h 20m -2 00'; Cancer's 8h 40m is off this chart.
    for (Pixel p : {s.At(15 + 42 / 60.0L, 12 + 45 / 60.0L), s.At(18 + 20 / 60.0L, -2)})
        k.Text(kColors.ConLabelFont, p.X, p.Y, "Ser");
}

// ---- outlines and figure lines ----

// Three outlines whose closing edge has one end in view. Code 3 starts on
// screen and ends in a hidden cell: closed. Code 4 starts in a hidden cell and
// ends in a visible one: closed. Code 5 starts off screen (in a visible cell)
// and ends in a hidden cell: not closed, the first vertex counting only when it
// is on screen.
struct Vertex {
    uint8_t con;
    long double ra, dec;
};
const Vertex kOutlines[] = {{3, 16, 0},      {3, 16, -60},    {3, 23, 0},  {4, 16, -60}, {4, 23, 0},
                            {4, 16.2, 5},    {5, 16.5, -26},  {5, 16.5, -10}, {5, 16, -60}};
void WriteOutlines(const Scene& s) {
    std::vector<BoundRecord> bounds;
    for (const Vertex& v : kOutlines) bounds.push_back(Bound(v.con, v.ra, v.dec));
    WriteRecords("BOUNDS.DAT", bounds);
    ASSERT_TRUE(OnScreen(s.geometry, s.At(16, 0)));
    ASSERT_TRUE(s.Hidden(16, -60) && s.Hidden(23, 0));
    ASSERT_FALSE(OnScreen(s.geometry, s.At(16.5, -26)));
    ASSERT_FALSE(s.Hidden(16.5, -26));
}
void ExpectOutlines(const Scene& s, Sketch& k, bool on) {
    if (!on) return;
    const auto edge = [&](const Vertex& a, const Vertex& b) {
        k.Segment(kConBound, ui::PenStyle::Solid, s.At(a.ra, a.dec), s.At(b.ra, b.dec));
    };
    const Vertex* v = kOutlines;
    edge(v[0], v[1]);  // 3: down from the centre; on to 23 h both cells are hidden
    edge(v[2], v[0]);  // closed back to the first vertex
    edge(v[4], v[5]);  // 4: nothing from 16 h -60 to 23 h (both hidden), then on to a visible cell
    edge(v[5], v[3]);  // closed from the visible last vertex
    edge(v[6], v[7]);  // 5: both edges touch a visible cell; no closing edge
    edge(v[7], v[8]);
}

// Two squares side by side; the right one is the current constellation's.
const Vertex kSquares[] = {{10, 16.3, -3}, {10, 16.1, -3}, {10, 16.1, 3}, {10, 16.3, 3},
                           {11, 15.9, -3}, {11, 15.7, -3}, {11, 15.7, 3}, {11, 15.9, 3}};
void WriteSquares(const Scene&) {
    std::vector<BoundRecord> bounds;
    std::vector<LineRecord> lines;
    for (int i = 0; i < 8; ++i) {
        const Vertex& a = kSquares[i];
        const Vertex& b = kSquares[i % 4 == 3 ? i - 3 : i + 1];
        bounds.push_back(Bound(a.con, a.ra, a.dec));
        lines.push_back(Line(a.con, a.ra, a.dec, b.ra, b.dec));
    }
    WriteRecords("BOUNDS.DAT", bounds);
    WriteRecords("LINES.DAT", lines);
}
void ExpectSquares(const Scene& s, Sketch& k, ui::Color all, ui::Color current, ui::PenStyle style, bool everyOne) {
    const auto square = [&](int first, ui::Color color) {
        for (int i = first; i < first + 4; ++i) {
            const Vertex& a = kSquares[i];
            const Vertex& b = kSquares[i % 4 == 3 ? i - 3 : i + 1];
            k.Segment(color, style, s.At(a.ra, a.dec), s.At(b.ra, b.dec));
        }
    };
    // Mode 'A': every outline in the ordinary colour, then the current one again
    // in its own. Mode '1': the current one alone, in the ordinary colour.
    if (everyOne) {
        square(0, all);
        square(4, all);
        square(4, current);
    } else {
        square(4, all);
    }
}

const LayerCase kLayerCases[] = {
    {"HourAndDeclinationLabelsNorth", 5.5, 25.3, 60, 0, "YNNNNNNN", "NNNNNNNN", NoFiles,
     [](const Scene& s, Sketch& k, bool on) { if (on) GridLabels(s, k, 5, 30); }, true},
    {"HourLabelsSouthGoTowardTheEquator", 20.5, -27.4, 60, 0, "YNNNNNNN", "NNNNNNNN", NoFiles,
     [](const Scene& s, Sketch& k, bool on) { if (on) GridLabels(s, k, 20, -20); }, true},
    {"HourLabelsAcrossZeroHoursOnTheEquator", 0.3, 4.2, 60, 0, "YNNNNNNN", "NNNNNNNN", NoFiles,
     [](const Scene& s, Sketch& k, bool on) { if (on) GridLabels(s, k, 0, 0); }, true},
    {"NearThePoleBothLabelHoursAndTheClamp", 5.5, 83.5, 120, 0, "YNNNNNNN", "NNNNNNNN", NoFiles,
     [](const Scene& s, Sketch& k, bool on) { if (on) GridLabels(s, k, 5, 70); }, true},
    {"StarNames", 16, 0, 60, 0, "NNNNYNNN", "NNNNNNNN", WriteNamedStars, ExpectStarNames},
    {"GreekLetters", 16, 0, 60, 0, "NNNNNYNN", "NNNNNNNN", WriteGreekLetters, ExpectGreekLetters},
    {"MessierNumbers", 16, 0, 60, 0, "NNNNNNYY", "NNNNNNYN", WriteMessier,
     [](const Scene& s, Sketch& k, bool on) { ExpectMessier(s, k, true, on); }},
    {"MessierSymbolsCarryTheNumbers", 16, 0, 60, 0, "NNNNNNYY", "NNNNNNNY", WriteMessier,
     [](const Scene& s, Sketch& k, bool on) { ExpectMessier(s, k, on, true); }},
    {"ConstellationNamesAtTheEdgesAndFixedPlaces", 17, 5, 60, 0, "NNNYNNNN", "NNNNNNNN", WriteConstLabels,
     ExpectConstLabels},
    {"OutlinesCloseWhenOneEndShows", 16, 0, 60, 50, "NANNNNNN", "NNNNNNNN", WriteOutlines, ExpectOutlines},
    {"BoundsModeAHighlightsTheCurrentOutline", 16, 0, 60, 11, "NANNNNNN", "N1NNNNNN", WriteSquares,
     [](const Scene& s, Sketch& k, bool on) { ExpectSquares(s, k, kConBound, kCurBound, ui::PenStyle::Solid, on); }},
    {"LinesModeAHighlightsTheCurrentFigure", 16, 0, 60, 11, "NNANNNNN", "NN1NNNNN", WriteSquares,
     [](const Scene& s, Sketch& k, bool on) { ExpectSquares(s, k, kConLine, kCurLine, ui::PenStyle::Dotted, on); }},
};

// The chart against the expected picture. Where grid lines lie over the grid's
// labels the chart's line pixels are left out, but never most of a label's.
::testing::AssertionResult SamePixels(const ui::Picture& chart, const ui::Picture& expected, bool gridLinesOver) {
    if (!gridLinesOver) return SamePicture(chart, expected);
    int label = 0, hidden = 0;
    for (int y = 0; y < chart.Height(); ++y)
        for (int x = 0; x < chart.Width(); ++x)
            if (expected.Pixel(x, y) == kGridLabel) {
                ++label;
                hidden += chart.Pixel(x, y) == kGrid;
            }
    if (3 * hidden > label)
        return ::testing::AssertionFailure() << hidden << " of " << label << " label pixels are in the grid line colour";
    return SamePicture(chart, expected, kGrid);
}

void PrintTo(const LayerCase& c, std::ostream* os) { *os << c.name; }

class LayerRules : public ::testing::TestWithParam<LayerCase> {};

TEST_P(LayerRules, TheChartShowsExactlyWhatTheRuleDrawsOnlyWhenItsSwitchIsOn) {
    const LayerCase& c = GetParam();
    TempWorkDir dir;
    Scene scene{LayerGeometry(), View(LayerGeometry(), c.ra, c.dec, c.field)};
    scene.view.CurrentConst = c.current;
    c.write(scene);
    ASSERT_FALSE(HasFatalFailure());

    ui::Picture expectedOn;
    for (bool on : {true, false}) {
        SCOPED_TRACE(on ? "switch on" : "switch off");
        Sketch expected(scene.geometry);
        c.expect(scene, expected, on);
        ASSERT_FALSE(HasFatalFailure());
        ui::Picture chart;
        chart.Create(scene.geometry.ImageW, scene.geometry.ImageH);
        PlottedTable plotted;
        ViewState view = scene.view;
        DrawChart(chart.canvas(), view, scene.geometry, Switches(on ? c.on : c.off), kColors, plotted);
        EXPECT_TRUE(SamePixels(chart, expected.picture, c.gridLinesOver));
        if (on)
            expectedOn.CopyFrom(expected.picture);
        else
            EXPECT_FALSE(SamePicture(expectedOn, expected.picture)) << "the switch must change what is drawn";
    }
}

INSTANTIATE_TEST_SUITE_P(Chart, LayerRules, ::testing::ValuesIn(kLayerCases),
                         [](const ::testing::TestParamInfo<LayerCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ardow::test
