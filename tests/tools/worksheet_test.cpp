// Worksheets read back as a teacher's printer and a PDF reader see them: the
// pages, the numbered questions, the answer key, and charts that are the
// renderer's own charts of the objects the key names, printed in dark ink on white.
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "chart/catalogue.h"
#include "chart/moon.h"
#include "chart/print_palette.h"
#include "formats/records.h"
#include "chart/renderer.h"
#include "quiz/quiz_chart.h"
#include "settings/settings_files.h"
#include "support/pictures.h"
#include "support/temp_dir.h"
#include "ui/canvas.h"

namespace ardow {
namespace {

namespace fs = std::filesystem;

// Runs a shell command in the working directory; its standard output, and its status.
std::string Shell(const std::string& command, int* status = nullptr) {
    const std::string full = command + " 2>/dev/null";
    std::FILE* pipe = popen(full.c_str(), "r");
    std::string out;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;) out.append(buf, n);
    const int raw = pclose(pipe);
    if (status) *status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return out;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The hue of a colour in degrees, 0 for a grey.
double Hue(ui::Color c) {
    const double r = ui::RedOf(c), g = ui::GreenOf(c), b = ui::BlueOf(c);
    const double hi = std::max({r, g, b}), span = hi - std::min({r, g, b});
    if (span == 0) return 0;
    const double h = hi == r ? (g - b) / span : hi == g ? 2 + (b - r) / span : 4 + (r - g) / span;
    return std::fmod(60 * h + 360, 360);
}

// Sheets drawn from the shipped data, copied into the test's working directory.
class Worksheet : public ::testing::Test {
protected:
    void SetUp() override {
        dir_.CopyAllData();
        scratch_ = dir_.path();
    }
    std::string Pdf(const std::string& name = "sheet.pdf") const { return (scratch_ / name).string(); }
    // The sheet's questions as the tool lists them: "1 Vega", ...
    std::vector<std::string> Make(const std::string& args, const std::string& pdf) const {
        int status = -1;
        const std::string out = Shell("'" ARDOW_CHART_EXE "' " + args + " --out '" + pdf + "' --list-questions", &status);
        EXPECT_EQ(status, 0) << args;
        return Lines(out);
    }
    // The page's text, every run of blanks read as one (as a PDF reader lays it out).
    static std::string PageText(const std::string& pdf, int page) {
        const std::string text =
            Shell("pdftotext -layout -f " + std::to_string(page) + " -l " + std::to_string(page) + " '" + pdf + "' -");
        std::string squeezed;
        for (char c : text)
            if (c != ' ' || squeezed.empty() || squeezed.back() != ' ') squeezed += c;
        return squeezed;
    }
    static int Pages(const std::string& pdf) {
        for (const auto& line : Lines(Shell("pdfinfo '" + pdf + "'")))
            if (line.rfind("Pages:", 0) == 0) return std::stoi(line.substr(6));
        return -1;
    }

    test::TempWorkDir dir_;
    fs::path scratch_;
};

TEST_F(Worksheet, PagesQuestionsAndAnswerKeyAgreeAndTheSeedRepeatsTheSheet) {
    const auto questions = Make("--worksheet star --count 5 --seed 42", Pdf());
    ASSERT_EQ(questions.size(), 5u);
    ASSERT_EQ(Pages(Pdf()), 4) << "two charts to a page, then the key";
    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        const std::string text = PageText(Pdf(), page);
        EXPECT_NE(text.find("Ardo Night Tutor worksheet: Star Name Quiz"), std::string::npos);
        EXPECT_NE(text.find("Page " + std::to_string(page) + " of 4"), std::string::npos);
        for (int q = 1; q <= 5; ++q) {
            const bool here = (q + 1) / 2 == page;
            EXPECT_EQ(text.find("Question " + std::to_string(q) + ". Name the circled star.") != std::string::npos, here) << q;
            EXPECT_EQ(text.find("Answer " + std::to_string(q) + ":") != std::string::npos, here) << q;
        }
        for (const auto& q : questions)
            EXPECT_EQ(text.find(q.substr(q.find(' ') + 1)), std::string::npos) << "no answer on a question page";
    }
    const std::string key = PageText(Pdf(), 4);
    EXPECT_NE(key.find("Star Name Quiz, answer key"), std::string::npos);
    std::size_t at = 0;
    for (const auto& q : questions) {
        const std::string entry = q.substr(0, q.find(' ')) + ". " + q.substr(q.find(' ') + 1);
        at = key.find(entry, at);
        EXPECT_NE(at, std::string::npos) << entry << " in order in\n" << key;
    }
    std::map<std::string, int> distinct;
    for (const auto& q : questions) ++distinct[q.substr(q.find(' ') + 1)];
    EXPECT_EQ(distinct.size(), 5u) << "no star twice on a sheet";

    EXPECT_EQ(Make("--worksheet star --count 5 --seed 42", Pdf("again.pdf")), questions);
    EXPECT_EQ(Shell("pdftotext '" + Pdf("again.pdf") + "' -"), Shell("pdftotext '" + Pdf() + "' -"));
    EXPECT_NE(Make("--worksheet star --count 5 --seed 43", Pdf("other.pdf")), questions);

    // Every chart is drawn in vectors: no picture on any page.
    EXPECT_EQ(Lines(Shell("pdfimages -list '" + Pdf() + "'")).size(), 2u) << "only the listing's heading";
}

// The chart of each question of the chart quizzes is the renderer's chart of
// the item the key names, as the quiz draws it in a 640 x 371 window (a
// 1000 x 580 window's proportions, 170 mm wide) with the quiz's option set:
// centred on the constellation, or on the star or Messier object, circled in
// the ink of the star label or the Messier colour. Read from the first page
// rasterised at 300 dots per inch without smoothing: a disc of star ink at each
// star brighter than V 3, the circle round the centre, and no ink too light to print.
TEST_F(Worksheet, EachChartIsTheRenderersChartOfTheKeyedItemInDarkInkOnWhite) {
    const struct {
        const char* sheet;
        int optionSet;
        bool circled;
    } cases[] = {{"con", 1, false}, {"star", 2, true}, {"mes", 3, true}};
    const auto stars = LoadCatalogue<NamedStarRecord>(kStarNameFile, kNamedStarCount);
    const auto objects = LoadCatalogue<MessierRecord>(kMessierFile, kMessierCount);
    const auto catalogue = LoadCatalogue<StarRecord>(kStarsFile, kStarCount);
    ColorRecord colors{};
    ASSERT_TRUE(ReadColorRecord(colors));
    const ColorRecord ink = PrintColors(colors, PrintPalette::Colours);
    constexpr int kW = 640, kH = 371;
    constexpr double kDotsPerMm = 300 / 25.4, kChartWmm = 170, kChartHmm = kChartWmm * kH / kW;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sheet);
        const auto questions = Make(std::string("--worksheet ") + c.sheet + " --count 2 --seed 7", Pdf());
        ASSERT_EQ(questions.size(), 2u);
        ASSERT_EQ(Shell("pdftoppm -r 300 -aa no -aaVector no -png -f 1 -l 1 -singlefile '" + Pdf() + "' '" +
                        (scratch_ / "page").string() + "'; echo ok"), "ok\n");
        ui::Picture page;
        ASSERT_TRUE(page.LoadFromFile((scratch_ / "page.png").string()));
        OptionRecord options{};
        ASSERT_TRUE(ReadOptionRecord(c.optionSet, options));
        for (int q = 0; q < 2; ++q) {
            SCOPED_TRACE(questions[std::size_t(q)]);
            const std::string answer = questions[std::size_t(q)].substr(questions[std::size_t(q)].find(' ') + 1);
            WindowGeometry geometry;
            geometry.ClientW = geometry.ImageW = kW;
            geometry.ClientH = geometry.ImageH = kH;
            geometry.MidX = kW / 2;
            geometry.MidY = kH / 2;
            ViewState view;
            view.FieldSize = options.FieldSizeDeg.get();
            ui::Color ring = 0;
            if (std::string(c.sheet) == "con") {
                // "Taurus (Tau)"
                const std::string abbr = answer.substr(answer.rfind('(') + 1, 3);
                view.CurrentConst = -1;
                for (int code = 0; code < kConstCount; ++code)
                    if (abbr == ConstAbbrev[code]) view.CurrentConst = int16_t(code);
                ASSERT_GE(view.CurrentConst, 0) << abbr;
                ASSERT_TRUE(CenterOnConstellation(view, geometry));
            } else if (std::string(c.sheet) == "star") {
                const NamedStarRecord* star = nullptr;
                for (const auto& s : stars)
                    if (s.Name.str() == answer) star = &s;
                ASSERT_NE(star, nullptr);
                view.CurrentConst = star->Con;
                CentreProjectionOn(view, geometry, star->RA.get(), star->Dec.get());
                ring = ink.StarLabelFont.FontColor.get();
            } else {
                // "M 78, diffuse nebula"
                const int number = std::stoi(answer.substr(2));
                ASSERT_TRUE(number >= 1 && number <= kMessierCount) << answer;
                const MessierRecord& m = objects.at(std::size_t(number - 1));
                view.CurrentConst = m.Con;
                CentreProjectionOn(view, geometry, m.RA.get(), m.Dec.get());
                ring = ink.MObjectColor.get();
            }
            BuildZoneTable(view, geometry);
            // The chart's place on the page: below the heading, one chart and its answer line apart.
            const double left = 20, top = 20 + 15 + q * (kChartHmm + 22) + 7, unit = kChartWmm / kW;
            const auto at = [&](double x, double y) {
                return page.Pixel(int((left + x * unit) * kDotsPerMm), int((top + y * unit) * kDotsPerMm));
            };
            int bright = 0;
            for (const StarRecord& s : catalogue) {
                if (s.Mag.get() >= 3 || ZoneOffScreen(view, s.RA.get(), s.Dec.get())) continue;
                const Pixel p = ProjectPoint(view, geometry, s.RA.get(), s.Dec.get());
                if (p.X < 2 || p.Y < 2 || p.X >= kW - 2 || p.Y >= kH - 2) continue;
                ++bright;
                EXPECT_EQ(at(p.X + 0.5, p.Y + 0.5), ink.StarsColor.get()) << "a star at " << p.X << "," << p.Y;
            }
            EXPECT_GT(bright, 0);
            int light = 0;
            for (int y = int(top * kDotsPerMm) + 3; y < int((top + kChartHmm) * kDotsPerMm) - 3; ++y)
                for (int x = int(left * kDotsPerMm) + 3; x < int((left + kChartWmm) * kDotsPerMm) - 3; ++x) {
                    const ui::Color p = page.Pixel(x, y);
                    const int luma = (299 * ui::RedOf(p) + 587 * ui::GreenOf(p) + 114 * ui::BlueOf(p)) / 1000;
                    light += p != ui::Rgb(255, 255, 255) && luma > 110;
                }
            EXPECT_EQ(light, 0) << "every ink dark enough to print";
            if (!c.circled) continue;
            // The circle: the ellipse in the box 6 pixels round the centre, its
            // rim in the ring's ink, bolder than a pixel.
            int rim = 0;
            for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                bool found = false;
                for (double d = 5.5; d <= 6.5 && !found; d += 0.1) found = at(kW / 2 + dx * d, kH / 2 + dy * d) == ring;
                rim += found;
            }
            EXPECT_EQ(rim, 4) << "the circle round the object in the ink of its colour on screen";
            EXPECT_NEAR(Hue(ring), Hue(c.sheet == std::string("star") ? colors.StarLabelFont.FontColor.get()
                                                                      : colors.MObjectColor.get()), 3);
        }
    }
}

// The Moon sheet's picture is moon.bmp lightened to pale greys, with a black
// circle on each feature asked and its number as text beside it; each number
// is the one the key gives the feature, read back with its place on the page.
TEST_F(Worksheet, EachNumberOnTheMoonIsTheKeysNumberOfItsFeature) {
    std::map<std::string, LunarPosition> listed;
    const auto list = dir_.Read("lunarlst.dat");
    for (const std::string& line : Lines(std::string(list.begin(), list.end()))) {
        const std::string name = line.substr(8, line.find_last_not_of("\r") - 7);
        listed[name] = {int16_t(std::stoi(line.substr(0, 3))), int16_t(std::stoi(line.substr(4, 3)))};
    }
    ASSERT_EQ(listed.size(), 33u);
    ui::Picture moon;
    ASSERT_TRUE(moon.LoadFromFile("moon.bmp"));
    constexpr double kPointsPerMm = 72 / 25.4, kDotsPerMm = 200 / 25.4;
    const double unit = 170.0 / moon.Width(), left = 20, top = 20 + 15 + 7;
    for (const char* args : {"--worksheet lunar --count 33 --seed 3", "--worksheet lunar --count 5 --seed 11"}) {
        SCOPED_TRACE(args);
        const auto questions = Make(args, Pdf());
        // The key, as a reader sees it: "12. Plato".
        std::map<std::string, int> keyed;
        for (const std::string& line : Lines(PageText(Pdf(), 2))) {
            const std::size_t dot = line.find(". ");
            if (dot == std::string::npos || dot == 0 || line.find_first_not_of(" 0123456789") < dot) continue;
            const std::string name = line.substr(dot + 2, line.find_last_not_of(' ') - dot - 1);
            if (listed.count(name)) keyed[name] = std::stoi(line.substr(line.find_first_not_of(' ')));
        }
        ASSERT_EQ(keyed.size(), questions.size());
        // The words of the first page with their boxes, in points.
        std::multimap<std::string, std::pair<double, double>> words;
        const std::regex word("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>");
        const std::string boxes = Shell("pdftotext -bbox -f 1 -l 1 '" + Pdf() + "' -");
        for (auto w = std::sregex_iterator(boxes.begin(), boxes.end(), word); w != std::sregex_iterator(); ++w)
            words.insert({(*w)[3].str(), {std::stod((*w)[1].str()), std::stod((*w)[2].str())}});
        ASSERT_EQ(Shell("pdftoppm -r 200 -aa no -aaVector no -png -f 1 -l 1 -singlefile '" + Pdf() + "' '" +
                        (scratch_ / "moon").string() + "'; echo ok"), "ok\n");
        ui::Picture page;
        ASSERT_TRUE(page.LoadFromFile((scratch_ / "moon.png").string()));
        for (const auto& [name, number] : keyed) {
            SCOPED_TRACE(name);
            const LunarPosition at = listed[name];
            // The number's text starts 6 picture pixels right of the feature, 12 above it.
            const double x = (left + (at.X + 6) * unit) * kPointsPerMm, y = (top + (at.Y - 12) * unit) * kPointsPerMm;
            int found = 0;
            const auto range = words.equal_range(std::to_string(number));
            for (auto w = range.first; w != range.second; ++w)
                found += std::abs(w->second.first - x) < 0.5 && w->second.second > y - 1 && w->second.second < y + 8;
            EXPECT_EQ(found, 1) << "the number " << number << " beside its feature";
            // The black circle, 4.5 pixels round the feature.
            const double cx = left + (at.X + 0.5) * unit, cy = top + (at.Y + 0.5) * unit;
            int rim = 0;
            for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                bool black = false;
                for (double d = 3.8; d <= 5.2 && !black; d += 0.1)
                    black = page.Pixel(int((cx + dx * d * unit) * kDotsPerMm), int((cy + dy * d * unit) * kDotsPerMm)) == 0;
                rim += black;
            }
            EXPECT_EQ(rim, 4) << "a black circle on the feature";
        }
        // Greys only, and the picture light: no toner-heavy black ground.
        int coloured = 0, dark = 0, all = 0;
        const double height = 170.0 * moon.Height() / moon.Width();
        for (int py = int(top * kDotsPerMm) + 2; py < int((top + height) * kDotsPerMm) - 2; ++py)
            for (int px = int(left * kDotsPerMm) + 2; px < int((left + 170) * kDotsPerMm) - 2; ++px) {
                const ui::Color p = page.Pixel(px, py);
                coloured += ui::RedOf(p) != ui::GreenOf(p) || ui::GreenOf(p) != ui::BlueOf(p);
                dark += ui::RedOf(p) < 160;
                ++all;
            }
        EXPECT_EQ(coloured, 0) << "prints the same on a black-and-white printer";
        EXPECT_LT(dark, all / 50) << "only the circles and numbers are dark";
    }
}

TEST_F(Worksheet, EveryQuizHasItsPagesAndItsKey) {
    const struct {
        const char* args;
        int pages;
        const char* instruction;
    } cases[] = {
        {"--worksheet con --count 4 --seed 1", 3, "Question 4. Name the constellation at the centre of the chart."},
        {"--worksheet mes --count 1 --seed 2", 2, "Question 1. Give the Messier number and the type of the circled object."},
        {"--worksheet lunar --count 33 --seed 3", 2, "Name the features of the Moon marked with their numbers."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const auto questions = Make(c.args, Pdf());
        ASSERT_EQ(Pages(Pdf()), c.pages);
        std::string sheet;
        for (int page = 1; page < c.pages; ++page) sheet += PageText(Pdf(), page);
        EXPECT_NE(sheet.find(c.instruction), std::string::npos) << sheet;
        const std::string key = PageText(Pdf(), c.pages);
        std::size_t at = 0;
        for (const auto& q : questions) {
            at = key.find(q.substr(0, q.find(' ')) + ". " + q.substr(q.find(' ') + 1), at);
            EXPECT_NE(at, std::string::npos) << q;
        }
    }
    // The Moon sheet: each of the 33 features once, a numbered blank for each.
    const auto features = Make("--worksheet lunar --count 33 --seed 3", Pdf());
    std::map<std::string, int> distinct;
    for (const auto& q : features) ++distinct[q.substr(q.find(' ') + 1)];
    EXPECT_EQ(distinct.size(), 33u);
    const std::string moonPage = PageText(Pdf(), 1);
    for (int n = 1; n <= 33; ++n) EXPECT_NE(moonPage.find(std::to_string(n) + "."), std::string::npos) << n;
}

// settings.ini's print palette and chart layers reach the paper: the black
// palette prints every ink of the coloured sheet in black, nothing else; the
// ecliptic, when switched on, is printed as well. The first page is read back
// as a printer without smoothing prints it.
TEST_F(Worksheet, ThePrintPaletteAndTheChartLayersComeFromSettingsIni) {
    const auto chartOf = [&](const std::string& settings, const std::string& name, const std::string& args = "") {
        dir_.WriteText("settings.ini", settings);
        Make("--worksheet con --count 1 --seed 5" + args, Pdf(name + ".pdf"));
        const std::string page = (scratch_ / name).string();
        EXPECT_EQ(Shell("pdftoppm -r 150 -aa no -aaVector no -png -f 1 -l 1 -singlefile '" + Pdf(name + ".pdf") +
                        "' '" + page + "'; echo ok"),
                  "ok\n");
        auto picture = std::make_unique<ui::Picture>();
        EXPECT_TRUE(picture->LoadFromFile(page + ".png")) << name;
        return picture;
    };
    const auto coloured = chartOf("", "coloured");
    const auto black = chartOf("print.palette = black\n", "black");
    const auto ecliptic = chartOf("print.palette = black\nchart.ecliptic = true\n", "ecliptic");
    const auto overridden = chartOf("print.palette = black\n", "overridden", " --palette colours");
    ASSERT_FALSE(coloured->Empty());
    ASSERT_EQ(black->Width(), coloured->Width());
    ASSERT_EQ(ecliptic->Width(), coloured->Width());
    const ui::Color white = ui::Rgb(255, 255, 255), ink = ui::Rgb(0, 0, 0);
    int inked = 0, neither = 0, moved = 0, added = 0, lost = 0, colouredInk = 0;
    for (int y = 0; y < coloured->Height(); ++y)
        for (int x = 0; x < coloured->Width(); ++x) {
            const ui::Color c = coloured->Pixel(x, y), b = black->Pixel(x, y), e = ecliptic->Pixel(x, y);
            inked += b == ink;
            neither += b != ink && b != white;
            moved += (c != white) != (b == ink);
            colouredInk += c != white && c != ink;
            added += e == ink && b == white;
            lost += e == white && b == ink;
        }
    EXPECT_GT(inked, 1000);
    EXPECT_GT(colouredInk, 1000) << "the default palette keeps the colours";
    EXPECT_EQ(neither, 0) << "black ink on white, nothing else";
    EXPECT_EQ(moved, 0) << "ink exactly where the coloured sheet has ink";
    EXPECT_GT(added, 200) << "the ecliptic";
    EXPECT_EQ(lost, 0) << "drawn under the other layers";
    EXPECT_TRUE(test::SamePicture(*overridden, *coloured)) << "--palette overrides settings.ini";
}

TEST_F(Worksheet, WrongRequestsWriteNothingAndSaySo) {
    const char* const cases[] = {
        "--worksheet greek --count 2 --seed 1", "--worksheet con --count 0 --seed 1",
        "--worksheet con --count 41 --seed 1",  "--worksheet con --count 2",
        "--worksheet con --seed 1",             "--worksheet con --count 2 --seed -1",
        "--worksheet con --count two --seed 1",  "--worksheet con --count 2 --seed 1 --paper a5",
        "--worksheet con --count 2 --seed 1 --palette grey",
    };
    for (const char* args : cases) {
        SCOPED_TRACE(args);
        int status = -1;
        Shell("'" ARDOW_CHART_EXE "' " + std::string(args) + " --out '" + Pdf() + "'", &status);
        EXPECT_EQ(status, 2);
        EXPECT_FALSE(fs::exists(Pdf()));
    }
    // The program's own files are never written over.
    const auto config = dir_.Read("config.dat");
    int refused = -1;
    Shell("'" ARDOW_CHART_EXE "' --worksheet con --count 2 --seed 1 --out CONFIG.DAT", &refused);
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(dir_.Read("config.dat"), config);
    // A worksheet is a PDF, whatever the name asks for.
    int notPdf = -1;
    Shell("'" ARDOW_CHART_EXE "' --worksheet con --count 2 --seed 1 --out '" + (scratch_ / "x.png").string() + "'", &notPdf);
    EXPECT_EQ(notPdf, 2);
    EXPECT_FALSE(fs::exists(scratch_ / "x.png"));
    // More questions than the quiz has items: the quiz's data cannot give them.
    int status = -1;
    Shell("'" ARDOW_CHART_EXE "' --worksheet lunar --count 34 --seed 1 --out '" + Pdf() + "'", &status);
    EXPECT_EQ(status, 1);
    EXPECT_FALSE(fs::exists(Pdf()));
}

}  // namespace
}  // namespace ardow
