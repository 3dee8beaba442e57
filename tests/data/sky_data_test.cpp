// The shipped data files, read as the program reads them (bare names in the
// working directory), checked for their layouts and for the sky they describe.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "chart/fonts.h"
#include "published.h"
#include "sky_geometry.h"
#include "skygen.h"
#include "chart/catalogue.h"
#include "chart/messier.h"
#include "chart/moon.h"
#include "chart/name_index.h"
#include "formats/data_files.h"
#include "formats/records.h"
#include "chart/renderer.h"
#include "chart/view.h"
#include "settings/settings_files.h"
#include "formats/settings_records.h"
#include "support/temp_dir.h"
#include "ui/files.h"
#include "ui/platform.h"

namespace ardow {
namespace {

// The whole file, or nothing when it is missing or unreadable.
std::optional<std::vector<uint8_t>> WholeFile(const std::string& name) {
    ui::FileRead file = ui::ReadFile(name, SIZE_MAX);
    if (!file.Read()) return std::nullopt;
    return std::move(file.bytes);
}

using skygeo::Equatorial;

// Serpens Cauda's outline is coded 88; every Con field holds 75 for it.
int ConOf(int outlineCode) { return outlineCode == kSerpensCauda ? kSerpens : outlineCode; }

std::string Trimmed(const std::string& s) {
    const auto end = s.find_last_not_of(' ');
    return end == std::string::npos ? "" : s.substr(0, end + 1);
}

// The runs of BOUNDS.DAT as outlines at the 1875 equinox.
std::vector<std::pair<int, std::vector<Equatorial>>> BoundRuns() {
    std::vector<std::pair<int, std::vector<Equatorial>>> runs;
    for (const auto& r : LoadCatalogue<BoundRecord>("BOUNDS.DAT", kBoundCount)) {
        if (runs.empty() || runs.back().first != r.Con) runs.push_back({r.Con, {}});
        runs.back().second.push_back(skygeo::J2000ToB1875({r.RA.get(), r.Dec.get()}));
    }
    return runs;
}

skygeo::ConstellationFinder Finder() {
    std::vector<skygeo::Outline> outlines;
    for (auto& [code, vertices] : BoundRuns()) outlines.push_back({code, vertices});
    return skygeo::ConstellationFinder(outlines);
}

// A 24-bit BMP as written for the pictures: size, and pixels by position.
struct Bmp {
    std::vector<uint8_t> bytes;
    int width = 0, height = 0;
    uint32_t U32(std::size_t at) const {
        return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
               uint32_t(bytes[at + 3]) << 24;
    }
    bool Parse(const std::string& name) {
        const auto whole = WholeFile(name);
        if (!whole || whole->size() < 54) return false;
        bytes = *whole;
        width = int(U32(18));
        height = int(U32(22));
        const bool bpp24 = bytes[28] == 24 && bytes[29] == 0 && U32(30) == 0;
        const std::size_t row = (std::size_t(width) * 3 + 3) & ~std::size_t(3);
        return bytes[0] == 'B' && bytes[1] == 'M' && bpp24 && width > 0 && height > 0 && U32(2) == bytes.size() &&
               U32(10) + row * std::size_t(height) == bytes.size();
    }
    int Brightness(int x, int y) const {  // the largest of the three bytes
        const std::size_t row = (std::size_t(width) * 3 + 3) & ~std::size_t(3);
        const std::size_t at = U32(10) + row * std::size_t(height - 1 - y) + std::size_t(x) * 3;
        return std::max({bytes[at], bytes[at + 1], bytes[at + 2]});
    }
};

class SkyData : public ::testing::Test {
protected:
    void SetUp() override { dir_.CopyAllData(); }
    test::TempWorkDir dir_;
};

TEST_F(SkyData, EveryFileHasItsExactSizeOrLineCount) {
    for (const DataFile& file : kDataFiles) {
        if (file.kind == DataFile::Picture) {
            Bmp bmp;
            EXPECT_TRUE(bmp.Parse(file.name)) << file.name << " is not a whole 24-bit BMP";
            continue;
        }
        const auto bytes = WholeFile(file.name);
        ASSERT_TRUE(bytes.has_value()) << file.name;
        if (file.HasRecords()) {
            EXPECT_EQ(bytes->size(), file.Bytes()) << file.name;
        } else {
            EXPECT_EQ(std::size_t(std::count(bytes->begin(), bytes->end(), '\n')), std::size_t(file.count)) << file.name;
            EXPECT_EQ(bytes->back(), '\n') << file.name;
            EXPECT_EQ(std::count(bytes->begin(), bytes->end(), '\r'), 0) << file.name;
        }
    }
    // The program opens two of them under a second spelling.
    EXPECT_EQ(LoadCatalogue<NamedStarRecord>("STARNAME.DAT", kNamedStarCount).size(), std::size_t(kNamedStarCount));
    EXPECT_EQ(ReadConstRecords().size(), std::size_t(kConstCount));
}

// The table of data files is the list the program, the generator and these
// tests walk: it names every shipped file once, and nothing else.
TEST(DataFiles, TheTableNamesEveryShippedFileOnce) {
    std::set<std::string> shipped, listed;
    for (const auto& entry : std::filesystem::directory_iterator(ARDOW_DATA_DIR))
        if (entry.path().filename() != "SOURCES.md") shipped.insert(entry.path().filename().string());
    for (const DataFile& file : kDataFiles) listed.insert(file.name);
    EXPECT_EQ(listed.size(), kDataFiles.size());
    EXPECT_EQ(listed, shipped);
}

TEST_F(SkyData, EveryPositionIsInRange) {
    std::vector<std::pair<std::string, Equatorial>> points;
    auto add = [&](const std::string& what, const Real48Field& ra, const Real48Field& dec) {
        points.push_back({what, {ra.get(), dec.get()}});
    };
    for (const auto& r : LoadCatalogue<StarRecord>("stars.dat", kStarCount)) add("star", r.RA, r.Dec);
    for (const auto& r : LoadCatalogue<MessierRecord>("MESSIER.DAT", kMessierCount)) add("Messier", r.RA, r.Dec);
    for (const auto& r : LoadCatalogue<NamedStarRecord>("starname.dat", kNamedStarCount)) add("named", r.RA, r.Dec);
    for (const auto& r : LoadCatalogue<GreekLabelRecord>("greeklab.dat", kGreekLabelCount)) add("Greek", r.RA, r.Dec);
    for (const auto& r : LoadCatalogue<LineRecord>("LINES.DAT", kLineCount)) {
        add("line end 1", r.RA1, r.Dec1);
        add("line end 2", r.RA2, r.Dec2);
    }
    for (const auto& r : LoadCatalogue<BoundRecord>("BOUNDS.DAT", kBoundCount)) add("boundary", r.RA, r.Dec);
    for (const auto& r : ReadConstRecords()) add("const", r.RA, r.Dec);
    ASSERT_EQ(points.size(), std::size_t(kStarCount + kMessierCount + kNamedStarCount + kGreekLabelCount +
                                         2 * kLineCount + kBoundCount + kConstCount));
    for (const auto& [what, p] : points) {
        EXPECT_TRUE(p.ra >= 0 && p.ra < 24) << what << " RA " << double(p.ra);
        EXPECT_TRUE(p.dec > -90 && p.dec < 90) << what << " Dec " << double(p.dec);
    }
}

// stars.dat holds every end of a figure stroke, then the brightest other
// stars, brightest first; every named star, Greek label and stroke end stands
// on one of its dots.
TEST_F(SkyData, StarsAreTheFigureEndsAndTheBrightestOthers) {
    const auto stars = LoadCatalogue<StarRecord>("stars.dat", kStarCount);
    ASSERT_EQ(stars.size(), std::size_t(kStarCount));
    for (std::size_t i = 1; i < stars.size(); ++i) ASSERT_LE(stars[i - 1].Mag.get(), stars[i].Mag.get()) << i;
    EXPECT_NEAR(double(stars.front().Mag.get()), -1.44, 0.01);  // Sirius
    std::set<std::pair<long double, long double>> dots, ends;
    for (const auto& s : stars) dots.insert({s.RA.get(), s.Dec.get()});
    EXPECT_EQ(dots.size(), stars.size());
    for (const auto& r : LoadCatalogue<NamedStarRecord>("starname.dat", kNamedStarCount))
        EXPECT_TRUE(dots.count({r.RA.get(), r.Dec.get()})) << r.Name.str();
    for (const auto& r : LoadCatalogue<GreekLabelRecord>("greeklab.dat", kGreekLabelCount))
        EXPECT_TRUE(dots.count({r.RA.get(), r.Dec.get()})) << r.Letter;
    for (const auto& r : LoadCatalogue<LineRecord>("LINES.DAT", kLineCount)) {
        ends.insert({r.RA1.get(), r.Dec1.get()});
        ends.insert({r.RA2.get(), r.Dec2.get()});
    }
    for (const auto& e : ends) EXPECT_TRUE(dots.count(e)) << "stroke end " << double(e.first) << " " << double(e.second);
    // The stars that end no stroke are the bright ones that fill the rest:
    // none is fainter than V 5.0, and the figure ends are what reaches fainter.
    long double faintestOther = -2, faintestEnd = -2;
    for (const auto& s : stars)
        (ends.count({s.RA.get(), s.Dec.get()}) ? faintestEnd : faintestOther) = s.Mag.get();
    EXPECT_LT(faintestOther, 5.0);
    EXPECT_GT(faintestOther, 4.9);
    EXPECT_GT(faintestEnd, faintestOther);
}

TEST_F(SkyData, EveryOutlineIsOneClosedRunAlongMeridiansAndParallels) {
    const auto runs = BoundRuns();
    std::set<int> codes;
    for (const auto& [code, vertices] : runs) {
        EXPECT_TRUE(codes.insert(code).second) << "constellation " << code << " has more than one run";
        EXPECT_GE(vertices.size(), 4u) << code;
        // In 1875 coordinates every edge, the closing one too, keeps its RA or its Dec.
        for (std::size_t i = 0; i < vertices.size(); ++i) {
            const Equatorial& a = vertices[i];
            const Equatorial& b = vertices[(i + 1) % vertices.size()];
            const bool meridian = std::fabs(skygeo::HourDelta(a.ra - b.ra)) < 1e-7L;
            const bool parallel = std::fabs(a.dec - b.dec) < 1e-7L;
            EXPECT_TRUE(meridian != parallel) << ConstAbbrev[code] << " edge " << i;
        }
    }
    EXPECT_EQ(codes.size(), std::size_t(kConstCodes));
    EXPECT_EQ(*codes.begin(), 0);
    EXPECT_EQ(*codes.rbegin(), kSerpensCauda);
    // Together they tile the sky: every point of a 2-degree grid lies in exactly one.
    const auto finder = Finder();
    int bad = 0;
    for (int d = -89; d <= 89; d += 2)
        for (int r = 0; r < 360; r += 2) bad += finder.CountContaining({(r + 0.5L) / 15.0L, d + 0.5L}) != 1;
    EXPECT_EQ(bad, 0);
}

TEST_F(SkyData, EveryConAgreesWithTheBoundaries) {
    const auto finder = Finder();
    for (const auto& r : LoadCatalogue<NamedStarRecord>("starname.dat", kNamedStarCount))
        EXPECT_EQ(r.Con, ConOf(finder.Find({r.RA.get(), r.Dec.get()}))) << r.Name.str();
    const auto messier = LoadCatalogue<MessierRecord>("MESSIER.DAT", kMessierCount);
    for (std::size_t i = 0; i < messier.size(); ++i)
        EXPECT_EQ(messier[i].Con, ConOf(finder.Find({messier[i].RA.get(), messier[i].Dec.get()}))) << "M" << i + 1;
    const auto consts = ReadConstRecords();
    for (std::size_t k = 0; k < consts.size(); ++k) {
        EXPECT_EQ(consts[k].Con, k);
        // The chart centre and label point lies inside (for Serpens, in either part).
        const Equatorial point{consts[k].RA.get(), consts[k].Dec.get()};
        EXPECT_EQ(ConOf(finder.Find(point)), int(k)) << ConstAbbrev[k];
        // Where the name is written there, it does not sit on a boundary line.
        const bool fixedLabel = std::any_of(std::begin(FixedLabelPos), std::end(FixedLabelPos),
                                            [&](const FixedLabel& f) { return f.Con == k; });
        for (int bearing = 0; !fixedLabel && bearing < 360; bearing += 45)
            EXPECT_EQ(ConOf(finder.Find(skygeo::Offset(point, 1, bearing))), int(k))
                << ConstAbbrev[k] << " label, 1 deg towards " << bearing;
    }
    for (const FixedLabel& f : FixedLabelPos)
        EXPECT_EQ(finder.Find({f.RA(), f.Dec()}), f.Con) << "fixed label of " << int(f.Con);
    // A figure belongs to the constellation that holds most of its stroke ends;
    // a few ends are shared stars just across a border (Alpheratz in Pegasus' square).
    std::map<int, std::pair<int, int>> ends;  // Con -> (inside, all)
    for (const auto& r : LoadCatalogue<LineRecord>("LINES.DAT", kLineCount)) {
        ASSERT_LT(r.Con, kSerpensCauda);
        auto& [inside, all] = ends[r.Con];
        inside += ConOf(finder.Find({r.RA1.get(), r.Dec1.get()})) == r.Con;
        inside += ConOf(finder.Find({r.RA2.get(), r.Dec2.get()})) == r.Con;
        all += 2;
    }
    int outside = 0;
    for (const auto& [con, count] : ends) {
        EXPECT_GT(2 * count.first, count.second) << ConstAbbrev[con];
        outside += count.second - count.first;
    }
    EXPECT_LT(outside, 30);
    // Every constellation has its figure, the faint ones too.
    for (int code = 0; code < kConstCount; ++code) EXPECT_TRUE(ends.count(code)) << ConstAbbrev[code] << " has no figure";
}

// The four faint constellations whose figures once fell away keep the strokes
// that join their brightest stars: the brightest star of stars.dat inside each
// ends one of its strokes.
TEST_F(SkyData, FaintConstellationsKeepTheirBrightestStarsJoined) {
    const auto finder = Finder();
    std::map<int, std::set<std::pair<long double, long double>>> ends;
    for (const auto& r : LoadCatalogue<LineRecord>("LINES.DAT", kLineCount)) {
        ends[r.Con].insert({r.RA1.get(), r.Dec1.get()});
        ends[r.Con].insert({r.RA2.get(), r.Dec2.get()});
    }
    const auto stars = LoadCatalogue<StarRecord>("stars.dat", kStarCount);  // brightest first
    for (const char* abbr : {"Cae", "Hor", "Men", "Sex"}) {
        const int code = int(std::find(std::begin(ConstAbbrev), std::end(ConstAbbrev), std::string(abbr)) -
                             std::begin(ConstAbbrev));
        ASSERT_LT(code, kConstCount) << abbr;
        EXPECT_GE(ends[code].size(), 3u) << abbr;
        const auto brightest = std::find_if(stars.begin(), stars.end(), [&](const StarRecord& s) {
            return ConOf(finder.Find({s.RA.get(), s.Dec.get()})) == code;
        });
        ASSERT_NE(brightest, stars.end()) << abbr;
        EXPECT_TRUE(ends[code].count({brightest->RA.get(), brightest->Dec.get()}))
            << "the brightest star of " << abbr << " (V " << double(brightest->Mag.get()) << ") ends no stroke";
    }
}

// Stars whose constellation is often mistaken, close to a boundary, lie in the
// constellation the IAU assigns them (J2000 positions).
TEST_F(SkyData, StarsNearBoundariesFallInTheirConstellations) {
    const auto finder = Finder();
    auto hms = [](long double h, long double m, long double s) { return h + m / 60 + s / 3600; };
    auto dms = [](long double d, long double m, long double s) { return d < 0 ? d - m / 60 - s / 3600 : d + m / 60 + s / 3600; };
    struct Case {
        const char* star;
        Equatorial at;
        int code;
    };
    const Case cases[] = {
        {"Alpheratz (on the square of Pegasus)", {hms(0, 8, 23.26L), dms(29, 5, 25.6L)}, 0},
        {"Algenib", {hms(0, 13, 14.15L), dms(15, 11, 0.9L)}, 61},
        {"Elnath (Auriga's figure)", {hms(5, 26, 17.51L), dms(28, 36, 26.8L)}, 77},
        {"Menkalinan", {hms(5, 59, 31.72L), dms(44, 56, 50.8L)}, 7},
        {"Unukalhai, Serpens Caput", {hms(15, 44, 16.07L), dms(6, 25, 32.3L)}, 75},
        {"Alya, Serpens Cauda", {hms(18, 56, 13.18L), dms(4, 12, 12.9L)}, kSerpensCauda},
        {"Polaris", {hms(2, 31, 49.09L), dms(89, 15, 50.8L)}, 83},
        {"sigma Octantis", {hms(21, 8, 46.86L), dms(-88, 57, 23.4L)}, 57},
        {"Mimosa", {hms(12, 47, 43.27L), dms(-59, 41, 19.6L)}, 29},
        {"Hadar", {hms(14, 3, 49.41L), dms(-60, 22, 22.9L)}, 18},
        {"Nunki", {hms(18, 55, 15.93L), dms(-26, 17, 48.2L)}, 71},
        {"Gienah Corvi", {hms(12, 15, 48.37L), dms(-17, 32, 30.9L)}, 27},
    };
    for (const Case& c : cases) EXPECT_EQ(finder.Find(c.at), c.code) << c.star;
}

// Centring on a constellation (Charts > Stars, and each question of the
// constellation quiz) must show it. In a 1280 x 800 window at the field of the
// charts and of the quiz option sets the whole figure lies on the chart, and
// every stroke end lies within 32 degrees of the centre. Only the three too
// large for such a chart (Eridanus, Hydra, Ophiuchus) are let off, and they
// still show a third of their stroke ends.
TEST_F(SkyData, CentringOnAConstellationShowsItsWholeFigure) {
    std::map<int, std::vector<Equatorial>> figure;
    for (const auto& r : LoadCatalogue<LineRecord>("LINES.DAT", kLineCount)) {
        figure[r.Con].push_back({r.RA1.get(), r.Dec1.get()});
        figure[r.Con].push_back({r.RA2.get(), r.Dec2.get()});
    }
    ASSERT_EQ(figure.size(), std::size_t(kConstCount));
    const std::set<std::string> tooLong = {"Eri", "Hya", "Oph"};

    WindowGeometry window;
    window.ClientW = window.ImageW = 1280;
    window.ClientH = window.ImageH = 800;
    window.MidX = 640;
    window.MidY = 400;
    const auto sets = LoadCatalogue<OptionRecord>("config.dat", kOptionSets);
    ASSERT_EQ(sets.size(), std::size_t(kOptionSets));
    for (const OptionRecord* set : {&sets[0], &sets[3]}) {  // constellation quiz, charts
        for (int code = 0; code < kConstCount; ++code) {
            ViewState view;
            view.FieldSize = set->FieldSizeDeg.get();
            view.CurrentConst = int16_t(code);
            ASSERT_TRUE(CenterOnConstellation(view, window));
            const Equatorial centre{view.CenterRA, view.CenterDec};
            std::size_t shown = 0;
            for (const Equatorial& p : figure[code]) {
                shown += OnScreen(window, ProjectPoint(view, window, p.ra, p.dec)) ? 1 : 0;
                if (!tooLong.count(ConstAbbrev[code])) {
                    EXPECT_LT(double(skygeo::Separation(centre, p)), 32.0) << ConstAbbrev[code];
                }
            }
            if (tooLong.count(ConstAbbrev[code])) {
                EXPECT_GE(3 * shown, figure[code].size()) << ConstAbbrev[code] << " shows " << shown;
            } else {
                EXPECT_EQ(shown, figure[code].size()) << ConstAbbrev[code] << " at " << view.FieldSize << " deg";
            }
        }
    }
    // Orion, once centred so high that Rigel and Saiph fell off the foot of
    // the chart: its figure reaches them, and the charts show them.
    const auto named = LoadCatalogue<NamedStarRecord>("starname.dat", kNamedStarCount);
    ViewState orion;
    orion.FieldSize = sets[3].FieldSizeDeg.get();
    orion.CurrentConst = 59;
    ASSERT_TRUE(CenterOnConstellation(orion, window));
    for (const char* name : {"Rigel", "Saiph", "Betelgeuse", "Bellatrix"}) {
        const auto it =
            std::find_if(named.begin(), named.end(), [&](const NamedStarRecord& r) { return r.Name == name; });
        ASSERT_NE(it, named.end()) << name;
        const Equatorial star{it->RA.get(), it->Dec.get()};
        EXPECT_TRUE(std::any_of(figure[59].begin(), figure[59].end(),
                                [&](const Equatorial& e) { return e.ra == star.ra && e.dec == star.dec; }))
            << name << " ends no stroke of Orion";
        EXPECT_TRUE(OnScreen(window, ProjectPoint(orion, window, star.ra, star.dec))) << name;
    }
}

TEST_F(SkyData, StarListNamesMatchStarnameOneToOne) {
    const auto named = LoadCatalogue<NamedStarRecord>("STARNAME.DAT", kNamedStarCount);
    std::set<std::string> names;
    for (const auto& r : named) {
        EXPECT_TRUE(names.insert(r.Name.str()).second) << "twice: " << r.Name.str();
        EXPECT_GE(r.Name.size(), 3u);
        EXPECT_LE(r.Name.len, 15);
    }
    const auto lines = ui::ReadTextLines("starlst.dat", kNamedStarCount);
    std::set<std::string> listed;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        ASSERT_EQ(lines[i].size(), 28u) << "line " << i + 1;
        const std::string name = Trimmed(lines[i].substr(13, 15));
        EXPECT_TRUE(listed.insert(name).second) << "twice: " << name;
        if (i > 0) {
            EXPECT_LT(Trimmed(lines[i - 1].substr(13)), name) << "not in name order";
        }
    }
    EXPECT_EQ(listed, names);
}

// The star list shows each star's magnitude as the information panel does:
// the catalogue's Real48 to one decimal (Betelgeuse 0.4 in both).
TEST_F(SkyData, StarListMagnitudesAreTheInformationPanels) {
    std::map<std::string, NamedStarRecord> byName;
    for (const auto& r : LoadCatalogue<NamedStarRecord>("STARNAME.DAT", kNamedStarCount)) byName[r.Name.str()] = r;
    const auto lines = ui::ReadTextLines("starlst.dat", kNamedStarCount);
    ASSERT_EQ(lines.size(), std::size_t(kNamedStarCount));
    for (const auto& line : lines) {
        ASSERT_EQ(line.size(), 28u) << line;
        const auto it = byName.find(Trimmed(line.substr(13)));
        ASSERT_NE(it, byName.end()) << line;
        EXPECT_EQ(line.substr(8, 4), std::string(4 - ui::FormatFixed1(it->second.Mag.get()).size(), ' ') +
                                         ui::FormatFixed1(it->second.Mag.get()))
            << line;
        EXPECT_EQ(line.substr(0, 3), (it->second.GreekId.str() + "   ").substr(0, 3)) << line;
        EXPECT_EQ(line.substr(4, 3), ConstAbbrev[it->second.Con]) << line;
    }
    EXPECT_EQ(ui::FormatFixed1(byName.at("Betelgeuse").Mag.get()), "0.4");
}

// The constellation list gives the IAU's names and abbreviations, with Boötes
// in plain letters so the byte columns hold.
TEST_F(SkyData, ConstellationNamesAreTheIaus) {
    const auto lines = ui::ReadTextLines("constlst.dat", kConstCount);
    ASSERT_EQ(lines.size(), std::size_t(kConstCount));
    for (int code = 0; code < kConstCount; ++code) {
        const auto& iau = skygeo::kIauConstellations[std::size_t(code)];
        const std::string name = iau.name == std::string(skygeo::kBootesUtf8) ? skygeo::kBootesPlain : iau.name;
        EXPECT_EQ(Trimmed(lines[code].substr(1, 19)), name) << code;
        EXPECT_EQ(lines[code].substr(20, 3), iau.abbr) << code;
        EXPECT_EQ(std::string(ConstAbbrev[code]), iau.abbr) << code;
    }
    EXPECT_EQ(lines[25], " Corona Australis   CrA");
    EXPECT_EQ(lines[8], " Bootes             Boo");
    EXPECT_EQ(lines[66], " Piscis Austrinus   PsA");
}

// Messier magnitudes are visual: within half a magnitude of the second
// published list for every object (M76 and M97 once had photographic ones).
TEST_F(SkyData, MessierMagnitudesAreVisual) {
    const auto messier = LoadCatalogue<MessierRecord>("MESSIER.DAT", kMessierCount);
    ASSERT_EQ(messier.size(), std::size_t(kMessierCount));
    for (int n = 1; n <= kMessierCount; ++n)
        EXPECT_LE(std::abs(messier[n - 1].MagTenths - skygeo::Tenths(skygeo::kMessierVisualMag[n - 1])),
                  skygeo::kMessierMagTolerance)
            << "M" << n << " " << messier[n - 1].MagTenths / 10.0;
    EXPECT_EQ(messier[75].MagTenths, 101);  // M76
    EXPECT_EQ(messier[96].MagTenths, 99);   // M97
    EXPECT_EQ(messier[30].MagTenths, 34);   // M31, as the source gives it
}

TEST_F(SkyData, ListFilesHaveTheirColumns) {
    const auto cons = ui::ReadTextLines("constlst.dat", 88);
    for (int i = 0; i < 88; ++i) {
        ASSERT_EQ(cons[i].size(), 23u) << i;
        EXPECT_EQ(cons[i][0], ' ');
        EXPECT_NE(cons[i][1], ' ');
        EXPECT_EQ(cons[i].substr(20, 3), ConstAbbrev[i]);
    }
    EXPECT_EQ(cons[0], " Andromeda          And");
    EXPECT_EQ(cons[59].substr(1, 19), "Orion              ");
    EXPECT_EQ(cons[87].substr(1, 10), "Vulpecula ");
    const auto types = ui::ReadTextLines("mtypelst.dat", 6);
    EXPECT_EQ(types[0], "Galaxy");
    EXPECT_EQ(types[5], "Double Star");
    const auto greek = ui::ReadTextLines("greeklst.dat", 24);
    EXPECT_EQ(greek[0], "alpha");
    EXPECT_EQ(greek[7], "theta");
    EXPECT_EQ(greek[20], "phi");
    EXPECT_EQ(greek[23], "omega");
}

TEST_F(SkyData, MessierRecordsFollowTheirConventions) {
    const std::set<std::string> types = {"GAL", "PLN", "DFN", "OCL", "GCL", "DBL"};
    const auto messier = LoadCatalogue<MessierRecord>("MESSIER.DAT", kMessierCount);
    ASSERT_EQ(messier.size(), std::size_t(kMessierCount));
    for (std::size_t i = 0; i < messier.size(); ++i) {
        const auto& m = messier[i];
        const std::string id = m.OtherId.str();
        EXPECT_TRUE(types.count(m.ObjType.str())) << "M" << i + 1 << " " << m.ObjType.str();
        const bool ngc = id.size() >= 1 && id.size() <= 4;
        if (ngc) {
            EXPECT_TRUE(std::all_of(id.begin(), id.end(), ::isdigit)) << "M" << i + 1 << " " << id;
        } else {
            EXPECT_TRUE(id.size() == 5 || id.size() == 6) << "M" << i + 1 << " \"" << id << "\"";
        }
        EXPECT_GE(m.MagTenths, 10) << "M" << i + 1;
        EXPECT_LE(m.MagTenths, 120) << "M" << i + 1;
        EXPECT_GT(m.Size.size(), 0u) << "M" << i + 1;
    }
}

TEST_F(SkyData, KnownFactsOfTheSky) {
    const auto named = LoadCatalogue<NamedStarRecord>("starname.dat", kNamedStarCount);
    ASSERT_EQ(named.size(), std::size_t(kNamedStarCount));
    EXPECT_EQ(named[0].Name.str(), "Sirius");
    EXPECT_EQ(named[0].GreekId.str(), "Alp");
    EXPECT_EQ(named[0].Con, 13);  // CMa
    EXPECT_NEAR(double(named[0].RA.get()), 6.7525, 0.001);
    EXPECT_NEAR(double(named[0].Dec.get()), -16.716, 0.001);
    struct Named {
        const char* name;
        int con;
        const char* greek;
    };
    const Named stars[] = {{"Polaris", 83, "Alp"},   {"Betelgeuse", 59, "Alp"}, {"Rigel", 59, "Bet"},
                           {"Vega", 51, "Alp"},      {"Alpheratz", 0, "Alp"},   {"Acrux", 29, "Alp"},
                           {"Aldebaran", 77, "Alp"}, {"Mizar", 82, "Zet"},      {"Antares", 72, "Alp"}};
    for (const auto& s : stars) {
        const auto it =
            std::find_if(named.begin(), named.end(), [&](const NamedStarRecord& r) { return r.Name == s.name; });
        ASSERT_NE(it, named.end()) << s.name;
        EXPECT_EQ(it->Con, s.con) << s.name;
        EXPECT_EQ(it->GreekId.str(), s.greek) << s.name;
    }
    const auto messier = LoadCatalogue<MessierRecord>("MESSIER.DAT", kMessierCount);
    ASSERT_EQ(messier.size(), std::size_t(kMessierCount));
    struct Object {
        int number;
        const char* type;
        int con;
        const char* id;
    };
    const Object objects[] = {{31, "GAL", 0, "224"},    {42, "DFN", 59, "1976"}, {45, "OCL", 77, "Mel 22"},
                              {40, "DBL", 82, "WNC 4"}, {1, "DFN", 77, "1952"},  {57, "PLN", 51, "6720"},
                              {13, "GCL", 39, "6205"},  {16, "DFN", 75, "6611"}, {44, "OCL", 11, "2632"},
                              {51, "GAL", 12, "5194"}};
    for (const auto& o : objects) {
        const auto& m = messier[o.number - 1];
        EXPECT_EQ(m.ObjType.str(), o.type) << "M" << o.number;
        EXPECT_EQ(m.Con, o.con) << "M" << o.number;
        EXPECT_EQ(m.OtherId.str(), o.id) << "M" << o.number;
    }
    EXPECT_EQ(messier[30].MagTenths, 34);  // M31, 3.4
    // J2000 positions as the almanacs give them, within 1' for stars and 5' for
    // the extended Messier objects (whose centre the lists give differently).
    struct Position {
        const char* what;
        Equatorial catalogue, known;
        double arcmin;
    };
    auto star = [&](const char* name) {
        const auto it =
            std::find_if(named.begin(), named.end(), [&](const NamedStarRecord& r) { return r.Name == name; });
        return it == named.end() ? Equatorial{} : Equatorial{it->RA.get(), it->Dec.get()};
    };
    auto hms = [](double h, double m, double s) { return h + m / 60 + s / 3600; };
    auto dms = [](double d, double m, double s) { return d < 0 ? d - m / 60 - s / 3600 : d + m / 60 + s / 3600; };
    const Position positions[] = {
        {"Sirius", star("Sirius"), {hms(6, 45, 8.9), dms(-16, 42, 58)}, 1},
        {"Vega", star("Vega"), {hms(18, 36, 56.3), dms(38, 47, 1)}, 1},
        {"Polaris", star("Polaris"), {hms(2, 31, 49.1), dms(89, 15, 51)}, 1},
        {"Betelgeuse", star("Betelgeuse"), {hms(5, 55, 10.3), dms(7, 24, 25)}, 1},
        {"Acrux", star("Acrux"), {hms(12, 26, 35.9), dms(-63, 5, 57)}, 1},
        {"M31", {messier[30].RA.get(), messier[30].Dec.get()}, {hms(0, 42, 44.3), dms(41, 16, 9)}, 5},
        {"M42", {messier[41].RA.get(), messier[41].Dec.get()}, {hms(5, 35, 17.3), dms(-5, 23, 28)}, 5},
    };
    for (const auto& p : positions)
        EXPECT_LT(double(skygeo::Separation(p.catalogue, p.known)) * 60, p.arcmin) << p.what;
    // The brightest Greek label is Sirius' alpha, on Sirius.
    const auto greek = LoadCatalogue<GreekLabelRecord>("greeklab.dat", kGreekLabelCount);
    ASSERT_FALSE(greek.empty());
    EXPECT_EQ(greek[0].Letter, 'a');
    EXPECT_EQ(greek[0].RA.get(), named[0].RA.get());
    const std::string symbol = "abgdezhqiklmnxoprstufcyw";
    for (const auto& g : greek) EXPECT_NE(symbol.find(g.Letter), std::string::npos) << g.Letter;
}

TEST_F(SkyData, LunarFeaturesLieOnTheDiscWhereTheyBelong) {
    Bmp moon;
    ASSERT_TRUE(moon.Parse("moon.bmp"));
    // The disc, measured on the picture: its extent along the middle row and column.
    auto extent = [&](bool row, int& first, int& last) {
        const int n = row ? moon.width : moon.height;
        first = last = -1;
        for (int i = 0; i < n; ++i)
            if ((row ? moon.Brightness(i, moon.height / 2) : moon.Brightness(moon.width / 2, i)) > 20) {
                if (first < 0) first = i;
                last = i;
            }
    };
    int left, right, top, bottom;
    extent(true, left, right);
    extent(false, top, bottom);
    const double cx = (left + right + 1) / 2.0, cy = (top + bottom + 1) / 2.0, radius = (bottom - top + 1) / 2.0;
    EXPECT_NEAR(right - left, bottom - top, 4);  // round, not squashed
    EXPECT_GE(2 * radius, 700);
    EXPECT_LE(2 * radius, 900);

    const auto lines = ui::ReadTextLines("lunarlst.dat", 33);
    std::map<std::string, std::pair<int, int>> spot;  // name -> centre of its dot
    for (const auto& line : lines) {
        ASSERT_GT(line.size(), 9u) << line;
        EXPECT_EQ(line[3], ' ') << line;
        EXPECT_EQ(line[7], ' ') << line;
        const int x = std::stoi(line.substr(0, 3)), y = std::stoi(line.substr(4, 3));
        const std::string name = line.substr(8);
        EXPECT_TRUE(spot.insert({name, {x, y}}).second) << "twice: " << name;
        EXPECT_LT(std::hypot(x + 0.5 - cx, y + 0.5 - cy), radius - 5) << name;
        EXPECT_GT(moon.Brightness(x, y), 20) << name << " is not on the lit disc";
    }
    ASSERT_EQ(spot.size(), 33u);
    // North up, and Mare Crisium on the right as the Moon is seen from Earth.
    EXPECT_GT(spot.at("Tycho").second, cy + 150);
    EXPECT_LT(spot.at("Plato").second, cy - 200);
    EXPECT_GT(spot.at("Mare Crisium").first, cx + 200);
    EXPECT_LT(spot.at("Grimaldi").first, cx - 250);
    EXPECT_LT(spot.at("Copernicus").first, cx);
    EXPECT_LT(std::abs(spot.at("Sinus Medii").first - cx) + std::abs(spot.at("Sinus Medii").second - cy), 20);
    EXPECT_TRUE(spot.count("Oceanus Procellarum"));
    EXPECT_TRUE(spot.count("Mare Imbrium"));
    // Each listed point is the pixel its feature lies in by the Moon's
    // projection, at its Gazetteer coordinates (no offset for the marks).
    struct Feature {
        const char* name;
        double lat, lon;
    };
    const Feature gazetteer[] = {
        {"Alphonsus", -13.3879, -2.8463}, {"Archimedes", 29.7172, -3.9931}, {"Aristarchus", 23.7299, -47.4901},
        {"Arzachel", -18.2643, -1.9304}, {"Clavius", -58.6228, -14.7275}, {"Copernicus", 9.6209, -20.0786},
        {"Eratosthenes", 14.4737, -11.3162}, {"Gassendi", -17.5546, -39.9637}, {"Grimaldi", -5.3750, -68.3630},
        {"Kepler", 8.1210, -38.0087}, {"Mare Crisium", 16.1774, 59.1037}, {"Mare Fecunditatis", -7.8350, 53.6691},
        {"Mare Frigoris", 57.5923, -0.0064}, {"Mare Humorum", -24.4785, -38.5716},
        {"Mare Imbrium", 34.7244, -14.9086}, {"Mare Nectaris", -15.1852, 34.6021},
        {"Mare Nubium", -20.5894, -17.2872}, {"Mare Serenitatis", 27.2879, 18.3596},
        {"Mare Tranquillitatis", 8.3487, 30.8346}, {"Mare Vaporum", 13.1967, 4.0862},
        {"Montes Alpes", 48.3588, -0.5756}, {"Montes Apenninus", 19.8714, 0.0253},
        {"Montes Caucasus", 37.5188, 9.9311}, {"Oceanus Procellarum", 20.6714, -56.6774},
        {"Petavius", -25.3914, 60.7776}, {"Plato", 51.6192, -9.3825}, {"Posidonius", 31.8783, 29.9913},
        {"Ptolemaeus", -9.1605, -1.8373}, {"Schickard", -44.3793, -55.1052}, {"Sinus Iridum", 45.0101, -31.6653},
        {"Sinus Medii", 1.6337, 1.0269}, {"Theophilus", -11.4524, 26.2847}, {"Tycho", -43.2958, -11.2153}};
    ASSERT_EQ(std::size(gazetteer), spot.size());
    for (const Feature& f : gazetteer) {
        ASSERT_TRUE(spot.count(f.name)) << f.name;
        const skygen::MoonPoint p = skygen::MoonPixel(f.lat, f.lon);
        EXPECT_EQ(spot.at(f.name), std::make_pair(int(std::floor(p.x)), int(std::floor(p.y)))) << f.name;
    }
}

// On the lunar chart every name is drawn at (x + 3, y) in the factory lunar
// label font: measured as the program draws it, no label overlaps another or
// another feature's dot, and none runs off the picture.
TEST_F(SkyData, LunarLabelsReadClearly) {
    Bmp moon;
    ASSERT_TRUE(moon.Parse("moon.bmp"));
    const auto colors = LoadCatalogue<ColorRecord>("clrdflt.dat", 1);
    ASSERT_EQ(colors.size(), 1u);
    std::vector<skygen::LunarLabel> labels;
    for (const auto& line : ui::ReadTextLines("lunarlst.dat", 33))
        labels.push_back({std::stoi(line.substr(0, 3)), std::stoi(line.substr(4, 3)), line.substr(8)});
    EXPECT_EQ(skygen::LabelClashes(labels, colors[0].LunarLabelFont, moon.width, moon.height),
              std::vector<std::string>{});
}

TEST_F(SkyData, SettingsDefaultsAreSoundAndWorkingCopiesMatch) {
    EXPECT_EQ(WholeFile("config.dat"), WholeFile("cfgdflt.dat"));
    EXPECT_EQ(WholeFile("color.dat"), WholeFile("clrdflt.dat"));
    const auto sets = LoadCatalogue<OptionRecord>("cfgdflt.dat", kOptionSets);
    ASSERT_EQ(sets.size(), std::size_t(kOptionSets));
    const std::string yn = "YN", modes = "A1N";
    for (const auto& o : sets) {
        EXPECT_GE(o.FieldSizeDeg.get(), 15);
        EXPECT_LE(o.FieldSizeDeg.get(), 180);
        // A mid-northern observer's sky: nothing far south is asked.
        EXPECT_GE(o.SouthLimitDeg.get(), -40);
        EXPECT_LE(o.SouthLimitDeg.get(), 0);
        for (char f : {o.GridFlag, o.ConLabelsFlag, o.StarLabelsFlag, o.GreekLabelsFlag, o.MObjectsFlag, o.MLabelsFlag})
            EXPECT_NE(yn.find(f), std::string::npos) << f;
        EXPECT_NE(modes.find(o.BoundsMode), std::string::npos);
        EXPECT_NE(modes.find(o.LinesMode), std::string::npos);
    }
    // No quiz chart names what it asks. The star quiz draws no constellation
    // names either (one named star in a constellation would give it away by
    // the star list), but keeps its figures and the asked one's boundary.
    EXPECT_EQ(sets[0].ConLabelsFlag, 'N');
    EXPECT_EQ(sets[1].StarLabelsFlag, 'N');
    EXPECT_EQ(sets[1].ConLabelsFlag, 'N');
    EXPECT_EQ(sets[1].LinesMode, 'A');
    EXPECT_EQ(sets[1].BoundsMode, '1');
    EXPECT_EQ(sets[2].MLabelsFlag, 'N');
    EXPECT_EQ(sets[2].MObjectsFlag, 'Y');

    // The reset commands accept the shipped defaults.
    EXPECT_EQ(ReadDefaultOptionRecords().size(), std::size_t(kOptionSets));
    ColorRecord accepted{};
    EXPECT_TRUE(ReadDefaultColorRecord(accepted));

    const auto colors = LoadCatalogue<ColorRecord>("clrdflt.dat", 1);
    ASSERT_EQ(colors.size(), 1u);
    const ColorRecord& c = colors[0];
    // Identification compares red bytes only: no other chart colour may share
    // the red byte of the stars or of the Messier symbols.
    const uint32_t others[] = {c.BackgroundColor.get(),
                               c.GridColor.get(),
                               c.ConLineColor.get(),
                               c.CurLineColor.get(),
                               c.ConBoundColor.get(),
                               c.CurBoundColor.get(),
                               c.GridLabelFont.FontColor.get(),
                               c.ConLabelFont.FontColor.get(),
                               c.StarLabelFont.FontColor.get(),
                               c.MLabelFont.FontColor.get(),
                               c.GreekLabelFont.FontColor.get()};
    const uint32_t starRed = c.StarsColor.get() & 0xFF, messierRed = c.MObjectColor.get() & 0xFF;
    EXPECT_NE(starRed, messierRed);
    for (uint32_t o : others) {
        EXPECT_NE(o & 0xFF, starRed);
        EXPECT_NE(o & 0xFF, messierRed);
        EXPECT_EQ(o >> 24, 0u);
    }
    EXPECT_EQ(c.StarsColor.get(), 0x00FFFFFFu);  // white stars on a dark sky
    EXPECT_LT((c.BackgroundColor.get() & 0xFF) + (c.BackgroundColor.get() >> 8 & 0xFF) +
                  (c.BackgroundColor.get() >> 16 & 0xFF),
              120u);
    const FontSpec* fonts[] = {&c.GridLabelFont, &c.ConLabelFont,   &c.StarLabelFont,
                               &c.MLabelFont,    &c.GreekLabelFont, &c.LunarLabelFont};
    for (const FontSpec* f : fonts) {
        EXPECT_GE(f->FontSize.get(), 7);
        EXPECT_LE(f->FontSize.get(), 12);
        EXPECT_EQ(f->FontName.str(), f == &c.GreekLabelFont ? "Symbol" : "Arial");
    }
}

// The generator writes the factory settings from the records' field tables:
// they must be the shipped files, byte for byte.
TEST_F(SkyData, TheFieldTablesGiveTheShippedFactorySettings) {
    skygen::FileSet files;
    skygen::Report report;
    skygen::BuildSettings(files, report);
    for (const char* name : {"cfgdflt.dat", "config.dat", "clrdflt.dat", "color.dat"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(files.count(name));
        EXPECT_EQ(std::optional(files.at(name)), WholeFile(name));
    }
    EXPECT_EQ(report.lines, (std::vector<std::string>{
                                "cfgdflt.dat: 4 option sets; quizzes limited to declinations above -35 deg",
                                "clrdflt.dat: 13 chart colours with 13 distinct red bytes; stars 255, Messier 230"}));
}

// The common names as the published lists give them: messier.json's, written
// out in full, and the SEDS Messier catalogue's.
TEST_F(SkyData, MessierCommonNamesAreThePublishedOnes) {
    const auto names = LoadMessierNames();
    ASSERT_TRUE(names.has_value());
    ASSERT_EQ(names->size(), std::size_t(kMessierCount));
    const auto has = [&](int n, const std::string& name) {
        const auto& list = (*names)[std::size_t(n - 1)];
        return std::find(list.begin(), list.end(), name) != list.end();
    };
    struct Known {
        int number;
        const char* name;
    };
    const Known known[] = {{1, "Crab Nebula"},       {8, "Lagoon Nebula"},      {11, "Wild Duck Cluster"},
                           {13, "Hercules Cluster"}, {13, "Great Globular Cluster in Hercules"},
                           {16, "Eagle Nebula"},     {20, "Trifid Nebula"},     {27, "Dumbbell Nebula"},
                           {31, "Andromeda Galaxy"}, {42, "Orion Nebula"},      {44, "Praesepe"},
                           {44, "Beehive Cluster"},  {45, "Pleiades"},          {51, "Whirlpool Galaxy"},
                           {57, "Ring Nebula"},      {81, "Bode's Galaxy"},     {97, "Owl Nebula"},
                           {101, "Pinwheel Galaxy"}, {104, "Sombrero Galaxy"}};
    for (const Known& k : known) EXPECT_TRUE(has(k.number, k.name)) << "M" << k.number << " " << k.name;
    // The name most used comes first: the one the information line shows.
    EXPECT_EQ((*names)[41].front(), "Orion Nebula");
    EXPECT_EQ((*names)[43].front(), "Praesepe");
    EXPECT_EQ((*names)[30].front(), "Andromeda Galaxy") << "not a bare \"Andromeda\", the constellation's name";
    for (int n : {2, 3, 4, 32, 110}) EXPECT_TRUE((*names)[std::size_t(n - 1)].empty()) << "M" << n;
    // Every name of the table of common names is on its object's line.
    for (const skygeo::MessierCommonNames& entry : skygeo::kMessierCommonNames) {
        std::string joined;
        for (const std::string& name : (*names)[std::size_t(entry.number - 1)])
            joined += (joined.empty() ? "" : kMessierNameSeparator) + name;
        EXPECT_NE(joined.find(entry.names), std::string::npos) << "M" << entry.number;
    }
    // No name names two objects, as the search compares names.
    std::map<std::string, int> owner;
    int objects = 0;
    for (int n = 1; n <= kMessierCount; ++n) {
        objects += (*names)[std::size_t(n - 1)].empty() ? 0 : 1;
        for (const std::string& name : (*names)[std::size_t(n - 1)]) {
            const auto [it, fresh] = owner.emplace(NameKey(name).compact, n);
            EXPECT_TRUE(fresh) << name << " names M" << it->second << " and M" << n;
            EXPECT_TRUE(std::all_of(name.begin(), name.end(), [](char c) { return c >= ' ' && c < 127; })) << name;
        }
    }
    EXPECT_GE(objects, 32) << "at least those messier.json names";
}

// Each kind of name leads to its object's place as the published catalogues
// give it.
TEST_F(SkyData, FoundByNameAtThePublishedPlace) {
    const LoadedNames loaded = LoadNameIndex();
    ASSERT_EQ(loaded.problem, "");
    // The object the whole typed name names.
    const auto found = [&](const char* typed) -> std::optional<NamedObject> {
        const auto matches = loaded.index.Complete(typed, 1);
        if (matches.empty() || matches[0].quality != MatchQuality::Exact) return std::nullopt;
        return matches[0].object;
    };
    auto hms = [](double h, double m, double s) { return h + m / 60 + s / 3600; };
    auto dm = [](double d, double m) { return d < 0 ? d - m / 60 : d + m / 60; };
    struct Place {
        const char* typed;
        NamedKind kind;
        double ra, dec;  // J2000, hours and degrees
        int con;
        double arcmin;
    };
    using enum NamedKind;
    const Place places[] = {
        // Stars: SIMBAD's ICRS positions at J2000 (Hipparcos, van Leeuwen 2007).
        {"Vega", Star, hms(18, 36, 56.34), dm(38, 47.02), 51, 1},
        {"alpha Lyr", Star, hms(18, 36, 56.34), dm(38, 47.02), 51, 1},
        {"Sirius", Star, hms(6, 45, 8.92), dm(-16, 42.97), 13, 1},
        {"Canopus", Star, hms(6, 23, 57.11), dm(-52, 41.74), 16, 1},
        {"Arcturus", Star, hms(14, 15, 39.67), dm(19, 10.95), 8, 1},
        {"Capella", Star, hms(5, 16, 41.36), dm(45, 59.88), 7, 1},
        {"\u03B2 Ori", Star, hms(5, 14, 32.27), dm(-8, 12.10), 59, 1},
        {"Betelgeuse", Star, hms(5, 55, 10.31), dm(7, 24.42), 59, 1},
        {"Aldebaran", Star, hms(4, 35, 55.24), dm(16, 30.56), 77, 1},
        {"Antares", Star, hms(16, 29, 24.46), dm(-26, 25.92), 72, 1},
        {"Spica", Star, hms(13, 25, 11.58), dm(-11, 9.68), 85, 1},
        {"Altair", Star, hms(19, 50, 47.00), dm(8, 52.10), 4, 1},
        {"Deneb", Star, hms(20, 41, 25.92), dm(45, 16.82), 30, 1},
        {"Fomalhaut", Star, hms(22, 57, 39.05), dm(-29, 37.34), 66, 1},
        {"Polaris", Star, hms(2, 31, 49.09), dm(89, 15.85), 83, 1},
        {"Alp Cru", Star, hms(12, 26, 35.90), dm(-63, 5.94), 29, 1},
        // Messier objects: the SEDS Messier catalogue (H. Frommert, C.
        // Kronberg), right ascension to 0.1 minute, declination to 1'.
        {"Crab Nebula", Messier, hms(5, 34.5, 0), dm(22, 1), 77, 2},
        {"Wild Duck Cluster", Messier, hms(18, 51.1, 0), dm(-6, 16), 74, 2},
        {"Hercules Cluster", Messier, hms(16, 41.7, 0), dm(36, 28), 39, 2},
        {"Andromeda Galaxy", Messier, hms(0, 42.7, 0), dm(41, 16), 0, 2},
        {"Orion Nebula", Messier, hms(5, 35.4, 0), dm(-5, 27), 59, 2},
        {"m 42", Messier, hms(5, 35.4, 0), dm(-5, 27), 59, 2},
        {"Beehive Cluster", Messier, hms(8, 40.1, 0), dm(19, 59), 11, 2},
        {"Pleiades", Messier, hms(3, 47.0, 0), dm(24, 7), 77, 2},
        {"Whirlpool Galaxy", Messier, hms(13, 29.9, 0), dm(47, 12), 12, 2},
        {"Ring Nebula", Messier, hms(18, 53.6, 0), dm(33, 2), 51, 2},
        {"Sombrero Galaxy", Messier, hms(12, 40.0, 0), dm(-11, 37), 85, 2},
    };
    for (const Place& p : places) {
        SCOPED_TRACE(p.typed);
        ASSERT_TRUE(found(p.typed).has_value());
        const NamedObject o = *found(p.typed);
        ASSERT_EQ(int(o.kind), int(p.kind));
        ASSERT_TRUE(o.placed);
        EXPECT_LT(double(skygeo::Separation({o.raHours, o.decDegrees}, {p.ra, p.dec})) * 60, p.arcmin);
        EXPECT_EQ(o.con, p.con);
    }
    // Constellations: the IAU's codes, each centred inside its own IAU outline.
    const auto finder = Finder();
    const std::pair<const char*, int> constellations[] = {
        {"Andromeda", 0}, {"Crux", 29}, {"Lyra", 51}, {"Octans", 57}, {"Orion", 59},
        {"Serpens", 75},  {"Ursa Major", 82}, {"UMi", 83}, {"Vulpecula", 87}};
    for (const auto& [typed, code] : constellations) {
        SCOPED_TRACE(typed);
        ASSERT_TRUE(found(typed).has_value());
        const NamedObject o = *found(typed);
        ASSERT_EQ(int(o.kind), int(Constellation));
        EXPECT_EQ(o.number, code);
        ASSERT_TRUE(o.placed);
        EXPECT_EQ(ConOf(finder.Find({o.raHours, o.decDegrees})), code);
    }
    // Lunar features: the line of lunarlst.dat, whose pixel is the feature's
    // by the Moon's projection at its USGS Gazetteer coordinates.
    struct Feature {
        const char* typed;
        double lat, lon;
    };
    const Feature features[] = {{"Copernicus", 9.6209, -20.0786}, {"Tycho", -43.2958, -11.2153},
                                {"Plato", 51.6192, -9.3825},      {"Mare Crisium", 16.1774, 59.1037},
                                {"Sinus Medii", 1.6337, 1.0269}};
    const auto lines = ui::ReadTextLines(kLunarListFile, kLunarFeatureCount);
    for (const Feature& f : features) {
        SCOPED_TRACE(f.typed);
        ASSERT_TRUE(found(f.typed).has_value());
        const NamedObject o = *found(f.typed);
        ASSERT_EQ(int(o.kind), int(LunarFeature));
        ASSERT_GE(o.number, 1);
        ASSERT_LE(o.number, kLunarFeatureCount);
        const std::string& line = lines[std::size_t(o.number - 1)];
        const skygen::MoonPoint p = skygen::MoonPixel(f.lat, f.lon);
        EXPECT_EQ(std::stoi(LunarPositionField(line, 1)), int(std::floor(p.x)));
        EXPECT_EQ(std::stoi(LunarPositionField(line, 5)), int(std::floor(p.y)));
    }
}

}  // namespace
}  // namespace ardow
