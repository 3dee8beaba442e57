#pragma once
// Small catalogue fixtures in a temporary working directory, a view and a
// palette in which every chart element has its own colour, and pixel probes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "formats/real48.h"
#include "formats/data_files.h"
#include "formats/records.h"
#include "chart/renderer.h"
#include "chart/view.h"
#include "formats/settings_records.h"
#include "ui/canvas.h"
#include "support/temp_dir.h"

namespace ardow::test {

inline void WriteBytes(const std::string& name, const void* data, std::size_t size) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), std::streamsize(size));
}

template <class Record>
void WriteRecords(const std::string& name, const std::vector<Record>& records) {
    WriteBytes(name, records.data(), records.size() * sizeof(Record));
}

inline StarRecord Star(long double ra, long double dec, long double mag) {
    StarRecord s;
    s.RA.set(ra);
    s.Dec.set(dec);
    s.Mag.set(mag);
    return s;
}

inline MessierRecord Messier(long double ra, long double dec, uint8_t con = 0) {
    MessierRecord m{};
    m.RA.set(ra);
    m.Dec.set(dec);
    m.Con = con;
    return m;
}

inline NamedStarRecord NamedStar(long double ra, long double dec, const std::string& name) {
    NamedStarRecord s{};
    s.RA.set(ra);
    s.Dec.set(dec);
    s.Name.assign(name);
    return s;
}

inline BoundRecord Bound(uint8_t con, long double ra, long double dec) {
    BoundRecord b{};
    b.Con = con;
    b.RA.set(ra);
    b.Dec.set(dec);
    return b;
}

inline LineRecord Line(uint8_t con, long double ra1, long double dec1, long double ra2, long double dec2) {
    LineRecord l{};
    l.Con = con;
    l.RA1.set(ra1);
    l.Dec1.set(dec1);
    l.RA2.set(ra2);
    l.Dec2.set(dec2);
    return l;
}

inline ConstRecord Const(uint8_t con, long double ra, long double dec) {
    ConstRecord c{};
    c.Con = con;
    c.RA.set(ra);
    c.Dec.set(dec);
    return c;
}

inline WindowGeometry Geometry(int w, int h) {
    WindowGeometry g;
    g.ClientW = int16_t(w);
    g.ClientH = int16_t(h);
    g.MidX = int16_t(w / 2);
    g.MidY = int16_t(h / 2);
    g.ImageW = g.ClientW;
    g.ImageH = g.ClientH;
    return g;
}

inline ViewState View(const WindowGeometry& g, long double ra, long double dec, int16_t field) {
    ViewState v;
    v.CenterRA = R48(ra);
    v.CenterDec = R48(dec);
    v.FieldSize = field;
    ApplyView(v, g);
    BuildZoneTable(v, g);
    return v;
}

inline OptionRecord Options(char grid, char bounds, char lines, char conLabels, char starLabels, char greek,
                            char mobjects, char mlabels, int16_t field = 60) {
    OptionRecord o{};
    o.FieldSizeDeg.set(field);
    o.SouthLimitDeg.set(-30);
    o.GridFlag = grid;
    o.BoundsMode = bounds;
    o.LinesMode = lines;
    o.ConLabelsFlag = conLabels;
    o.StarLabelsFlag = starLabels;
    o.GreekLabelsFlag = greek;
    o.MObjectsFlag = mobjects;
    o.MLabelsFlag = mlabels;
    return o;
}

constexpr ui::Color kChartBackground = ui::Rgb(0, 0, 0);
constexpr ui::Color kStars = ui::Rgb(255, 255, 255);
constexpr ui::Color kGrid = ui::Rgb(0, 0, 200);
constexpr ui::Color kConLine = ui::Rgb(0, 200, 0);
constexpr ui::Color kCurLine = ui::Rgb(0, 255, 255);
constexpr ui::Color kConBound = ui::Rgb(200, 0, 0);
constexpr ui::Color kCurBound = ui::Rgb(255, 128, 0);
constexpr ui::Color kMObject = ui::Rgb(255, 0, 255);
// Each label layer has its own face, size and colour, so a text pixel's colour
// says which layer drew it and a layer drawn in another's font shows at once.
constexpr ui::Color kGridLabel = ui::Rgb(120, 120, 255);
constexpr ui::Color kConLabel = ui::Rgb(0, 255, 128);
constexpr ui::Color kStarLabel = ui::Rgb(255, 255, 0);
constexpr ui::Color kMLabel = ui::Rgb(255, 160, 160);
constexpr ui::Color kGreekLabel = ui::Rgb(160, 255, 255);
constexpr ui::Color kLunarLabel = ui::Rgb(200, 200, 200);

inline void SetFont(FontSpec& f, ui::Color color, const std::string& face, int16_t points, uint8_t style = 0) {
    f.FontColor.set(color);
    f.FontName.assign(face);
    f.FontSize.set(points);
    f.FontStyle = style;
}

inline ColorRecord Palette() {
    ColorRecord c{};
    c.BackgroundColor.set(kChartBackground);
    c.StarsColor.set(kStars);
    c.GridColor.set(kGrid);
    c.ConLineColor.set(kConLine);
    c.CurLineColor.set(kCurLine);
    c.ConBoundColor.set(kConBound);
    c.CurBoundColor.set(kCurBound);
    c.MObjectColor.set(kMObject);
    SetFont(c.GridLabelFont, kGridLabel, "Liberation Mono", 7);
    SetFont(c.ConLabelFont, kConLabel, "Liberation Serif", 10, ui::Bold);
    SetFont(c.StarLabelFont, kStarLabel, "Liberation Sans", 8);
    SetFont(c.MLabelFont, kMLabel, "DejaVu Sans Mono", 7);
    SetFont(c.GreekLabelFont, kGreekLabel, "Symbol", 9);
    SetFont(c.LunarLabelFont, kLunarLabel, "DejaVu Serif", 8);
    return c;
}

// A picture of the window's size filled with the background, ready for layers
// called one by one (the canvas as DrawChart prepares it).
inline void Prepare(ui::Picture& picture, const WindowGeometry& g) {
    picture.Create(g.ImageW, g.ImageH, kChartBackground);
    ui::Canvas& c = picture.canvas();
    c.SetBrushStyle(ui::BrushStyle::Clear);
    c.SetPenWidth(1);
}

// Pixels of exactly `color` in [x0, x1) x [y0, y1).
// A 400 x 300 chart at 16 h, 0 degrees, 60 degrees wide, every layer on, in a
// scratch working directory.
class ChartTest : public ::testing::Test {
protected:
    WindowGeometry geometry = Geometry(400, 300);
    ViewState view = View(geometry, 16, 0, 60);
    OptionRecord options = Options('Y', 'A', 'A', 'Y', 'Y', 'Y', 'Y', 'Y');
    ColorRecord colors = Palette();
    PlottedTable plotted;
    ui::Picture picture;
    TempWorkDir dir;
};

inline int CountColor(const ui::Picture& p, ui::Color color, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (p.Pixel(x, y) == color) ++n;
    return n;
}
inline int CountColor(const ui::Picture& p, ui::Color color) { return CountColor(p, color, 0, 0, p.Width(), p.Height()); }

// Text ink (antialiased label pixels): neither background nor any line colour.
inline int Ink(const ui::Picture& p, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const ui::Color c = p.Pixel(x, y);
            if (c != kChartBackground && c != kGrid && c != kConLine && c != kCurLine && c != kConBound &&
                c != kCurBound && c != kMObject && c != kStars)
                ++n;
        }
    return n;
}

}  // namespace ardow::test
