// The chart on paper read back by what it holds: the SVG's discs, texts and
// colours against the stars, names and palette of the view, and the PDF
// rasterised at a known resolution with a disc of ink where each bright star is.
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "chart/catalogue.h"
#include "chart/chart_page.h"
#include "chart/print_palette.h"
#include "chart/renderer.h"
#include "formats/records.h"
#include "settings/settings_files.h"
#include "support/temp_dir.h"
#include "ui/canvas.h"

namespace ardow {
namespace {

namespace fs = std::filesystem;

int Shell(const std::string& command) {
    const int raw = std::system((command + " >/dev/null 2>&1").c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The stated scale of star discs on paper: 0.4 mm at V 5.6 and fainter,
// 2.5 mm at V -1.5 and brighter, evenly between.
double StatedDiameterMm(double mag) {
    const double m = std::clamp(mag, -1.5, 5.6);
    return 0.4 + (5.6 - m) * (2.5 - 0.4) / (5.6 + 1.5);
}

TEST(StarDiscs, DiameterFollowsTheStatedScale) {
    const struct {
        long double mag;
        double mm;
    } cases[] = {{5.6L, 0.4}, {7.0L, 0.4}, {-1.5L, 2.5}, {-3.0L, 2.5}, {2.05L, 1.45}, {0.0L, 2.0563380}};
    for (const auto& c : cases) EXPECT_NEAR(StarDiameterMm(c.mag), c.mm, 1e-6) << double(c.mag);
}

// The Orion chart of option set 4, 320 x 200, as the tool draws it on A4 landscape.
class VectorChart : public ::testing::Test {
protected:
    static constexpr int kW = 320, kH = 200;
    void SetUp() override {
        dir_.CopyAllData();
        geometry_.ClientW = geometry_.ImageW = kW;
        geometry_.ClientH = geometry_.ImageH = kH;
        geometry_.MidX = kW / 2;
        geometry_.MidY = kH / 2;
        ASSERT_TRUE(ReadOptionRecord(4, options_));
        ASSERT_TRUE(ReadColorRecord(colors_));
        view_.FieldSize = options_.FieldSizeDeg.get();
        view_.CurrentConst = 59;  // Ori
        ASSERT_TRUE(CenterOnConstellation(view_, geometry_));
        BuildZoneTable(view_, geometry_);
        area_ = ChartPageArea(297, 210, kW, kH);
    }
    fs::path Make(const std::string& name, const std::string& extra = "") const {
        const fs::path out = dir_.path() / name;
        EXPECT_EQ(Shell("cd '" + dir_.path().string() + "' && '" ARDOW_CHART_EXE "' --set 4 --const Ori --size 320x200 " +
                        extra + " --out '" + out.string() + "'"),
                  0);
        return out;
    }
    // The stars of the view whose pixel lies on the chart, with their magnitudes.
    struct Seen {
        Pixel p;
        double mag;
    };
    std::vector<Seen> StarsOnChart() const {
        std::vector<Seen> seen;
        for (const StarRecord& s : LoadCatalogue<StarRecord>(kStarsFile, kStarCount)) {
            if (ZoneOffScreen(view_, s.RA.get(), s.Dec.get())) continue;
            const Pixel p = ProjectPoint(view_, geometry_, s.RA.get(), s.Dec.get());
            if (p.X >= 0 && p.Y >= 0 && p.X < kW && p.Y < kH) seen.push_back({p, double(s.Mag.get())});
        }
        return seen;
    }
    // A chart point on the page, in millimetres: the centre of its pixel.
    double Xmm(double x) const { return area_.x + (x + 0.5) * area_.w / kW; }
    double Ymm(double y) const { return area_.y + (y + 0.5) * area_.h / kH; }

    test::TempWorkDir dir_;
    WindowGeometry geometry_;
    OptionRecord options_{};
    ColorRecord colors_{};
    ViewState view_;
    PaperRect area_;
};

std::string Attr(const std::string& element, const std::string& name) {
    const std::regex re("[ \n]" + name + "=\"([^\"]*)\"");
    std::smatch m;
    return std::regex_search(element, m, re) ? m[1].str() : "";
}

TEST_F(VectorChart, SvgHoldsEachStarAsADiscOfItsSizeEachNameAtItsAnchorInPrintColoursOnly) {
    const std::string svg = Slurp(Make("orion.svg"));
    ASSERT_FALSE(svg.empty());
    // Millimetres to the SVG's units, from its size and view box.
    const double widthMm = std::stod(Attr(svg, "width")), viewW = std::stod(Attr(svg, "viewBox").substr(4));
    const double unit = viewW / widthMm;
    struct Disc {
        double x, y, r;
        std::string fill;
    };
    std::vector<Disc> discs;
    // Each shape sits in a group that gives its fill.
    const std::regex group("<g ([^>]*)>([^]*?)</g>"), circle("<circle ([^>]*)/>"), text("<text ([^>]*)>([^<]*)</text>");
    std::map<std::string, std::vector<std::pair<double, double>>> texts;
    std::set<std::string> colours;
    for (auto g = std::sregex_iterator(svg.begin(), svg.end(), group); g != std::sregex_iterator(); ++g) {
        const std::string head = " " + (*g)[1].str(), body = (*g)[2].str();
        for (const char* a : {"fill", "stroke"})
            if (const std::string c = Attr(head, a); c.size() == 7 && c[0] == '#') colours.insert(c);
        for (auto c = std::sregex_iterator(body.begin(), body.end(), circle); c != std::sregex_iterator(); ++c) {
            const std::string e = " " + (*c)[1].str();
            discs.push_back({std::stod(Attr(e, "cx")) / unit, std::stod(Attr(e, "cy")) / unit,
                             std::stod(Attr(e, "r")) / unit, Attr(head, "fill")});
        }
        for (auto t = std::sregex_iterator(body.begin(), body.end(), text); t != std::sregex_iterator(); ++t) {
            const std::string e = " " + (*t)[1].str();
            if (const std::string c = Attr(e, "fill"); c.size() == 7) colours.insert(c);
            texts[(*t)[2].str()].push_back({std::stod(Attr(e, "x")) / unit, std::stod(Attr(e, "y")) / unit});
        }
    }
    const ColorRecord ink = PrintColors(colors_, PrintPalette::Colours);
    char starInk[8];
    const ui::Color s = ink.StarsColor.get();
    std::snprintf(starInk, sizeof starInk, "#%02x%02x%02x", ui::RedOf(s), ui::GreenOf(s), ui::BlueOf(s));

    const auto stars = StarsOnChart();
    ASSERT_GT(stars.size(), 20u);
    std::size_t starDiscs = 0;
    for (const Disc& d : discs) starDiscs += d.fill == starInk;
    EXPECT_EQ(starDiscs, stars.size()) << "one disc for each star on the chart, none for any other";
    for (const Seen& star : stars) {
        SCOPED_TRACE(std::to_string(star.p.X) + "," + std::to_string(star.p.Y) + " V " + std::to_string(star.mag));
        int found = 0;
        for (const Disc& d : discs)
            if (d.fill == starInk && std::abs(d.x - Xmm(star.p.X)) < 0.01 && std::abs(d.y - Ymm(star.p.Y)) < 0.01 &&
                std::abs(2 * d.r - StatedDiameterMm(star.mag)) < 0.005)
                ++found;
        EXPECT_GE(found, 1) << "a disc of the stated diameter at the projected place";
    }

    // Each star name drawn on the chart: its text's left end at the name's
    // anchor, its baseline within a line below the anchor.
    int named = 0;
    for (const NamedStarRecord& n : LoadCatalogue<NamedStarRecord>(kStarNameChartFile, kNamedStarCount)) {
        if (ZoneOffScreen(view_, n.RA.get(), n.Dec.get())) continue;
        const Pixel p = ProjectPoint(view_, geometry_, n.RA.get(), n.Dec.get());
        if (p.X < 0 || p.Y < 10 || p.X > kW - 80 || p.Y > kH - 10) continue;  // clear of the frame
        SCOPED_TRACE(n.Name.str());
        const auto at = texts.find(n.Name.str());
        ASSERT_NE(at, texts.end()) << "the name as text";
        const double left = area_.x + (p.X + 5) * area_.w / kW, top = area_.y + (p.Y - 5) * area_.h / kH;
        bool placed = false;
        for (const auto& [x, y] : at->second) placed |= std::abs(x - left) < 0.01 && y > top && y < top + 4;
        EXPECT_TRUE(placed);
        ++named;
    }
    EXPECT_GE(named, 5) << "Betelgeuse, Rigel, Bellatrix and the belt";
    EXPECT_NE(texts.find("Centre RA 5h 31m, Dec +5\u00b0 20\u2032; field 60\u00b0"), texts.end()) << "the caption";

    // Only the print palette's inks, the white paper and the black frame and caption.
    std::set<std::string> palette = {"#ffffff", "#000000"};
    for (const UInt32LE* c : {&ink.StarsColor, &ink.GridColor, &ink.ConLineColor, &ink.CurLineColor,
                              &ink.ConBoundColor, &ink.CurBoundColor, &ink.MObjectColor})
        palette.insert((std::ostringstream() << '#' << std::hex << std::setfill('0') << std::setw(2)
                                              << int(ui::RedOf(c->get())) << std::setw(2) << int(ui::GreenOf(c->get()))
                                              << std::setw(2) << int(ui::BlueOf(c->get())))
                           .str());
    for (const FontSpec* f : {&ink.GridLabelFont, &ink.ConLabelFont, &ink.StarLabelFont, &ink.MLabelFont, &ink.GreekLabelFont}) {
        const ui::Color c = f->FontColor.get();
        char hex[8];
        std::snprintf(hex, sizeof hex, "#%02x%02x%02x", ui::RedOf(c), ui::GreenOf(c), ui::BlueOf(c));
        palette.insert(hex);
    }
    for (const std::string& c : colours) EXPECT_TRUE(palette.count(c)) << c << " is not a print colour";

    // Black only: nothing but black on white.
    const std::string black = Slurp(Make("black.svg", "--palette black"));
    const std::regex colour("(fill|stroke)=\"(#[0-9a-f]{6})\"");
    for (auto g = std::sregex_iterator(black.begin(), black.end(), colour);
         g != std::sregex_iterator(); ++g)
        EXPECT_TRUE((*g)[2] == "#000000" || (*g)[2] == "#ffffff") << (*g)[2];
}

// The PDF at 300 dots per inch, without smoothing: each star brighter than
// V 2.5 is a disc of its ink, as wide as the stated scale says.
TEST_F(VectorChart, PdfRasterisedShowsADiscWhereEachBrightStarIs) {
    const fs::path pdf = Make("orion.pdf");
    ASSERT_EQ(Shell("pdftoppm -r 300 -aa no -aaVector no -png -singlefile '" + pdf.string() + "' '" +
                    (dir_.path() / "page").string() + "'"),
              0);
    ui::Picture page;
    ASSERT_TRUE(page.LoadFromFile((dir_.path() / "page.png").string()));
    constexpr double kDotsPerMm = 300 / 25.4;
    ASSERT_NEAR(page.Width(), 297 * kDotsPerMm, 2) << "A4 landscape";
    const ui::Color ink = PrintColors(colors_, PrintPalette::Colours).StarsColor.get();
    int bright = 0;
    for (const Seen& star : StarsOnChart()) {
        if (star.mag >= 2.5) continue;
        SCOPED_TRACE(std::to_string(star.p.X) + "," + std::to_string(star.p.Y) + " V " + std::to_string(star.mag));
        ++bright;
        const int cx = int(Xmm(star.p.X) * kDotsPerMm), cy = int(Ymm(star.p.Y) * kDotsPerMm);
        const double r = StatedDiameterMm(star.mag) / 2 * kDotsPerMm;
        EXPECT_EQ(page.Pixel(cx, cy), ink);
        // Ink out to just inside the rim in the four directions.
        for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
            EXPECT_EQ(page.Pixel(cx + int(dx * (r - 2)), cy + int(dy * (r - 2))), ink) << dx << "," << dy;
    }
    EXPECT_GE(bright, 6) << "Betelgeuse, Rigel, Bellatrix, the belt, Saiph";
}

}  // namespace
}  // namespace ardow
