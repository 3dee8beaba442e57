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
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "chart/catalogue.h"
#include "chart/moon.h"
#include "formats/records.h"
#include "chart/renderer.h"
#include "quiz/quiz_chart.h"
#include "settings/settings_files.h"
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

    // Every chart is embedded at printing resolution.
    const auto images = Lines(Shell("pdfimages -list '" + Pdf() + "'"));
    ASSERT_EQ(images.size(), 2u + 5u);
    for (std::size_t i = 2; i < images.size(); ++i) {
        std::istringstream fields(images[i]);
        std::vector<std::string> f;
        for (std::string w; fields >> w;) f.push_back(w);
        ASSERT_GE(f.size(), 14u);
        EXPECT_GE(std::stoi(f[12]), 200) << images[i];
        EXPECT_EQ(f[8], "image") << "stored without loss, not as JPEG";
    }
}

// The chart of each question of the chart quizzes is the renderer's chart of
// the item the key names, as the quiz draws it in a 1000 x 580 window with the
// quiz's option set: centred on the constellation (its lines in the current
// colours), or on the star or Messier object, circled in the star label or the
// Messier colour.
TEST_F(Worksheet, EachChartIsTheRenderersChartOfTheKeyedItemInDarkInkOnWhite) {
    const struct {
        const char* sheet;
        int optionSet;
        bool circled;
    } cases[] = {{"con", 1, false}, {"star", 2, true}, {"mes", 3, true}};
    const auto stars = LoadCatalogue<NamedStarRecord>(kStarNameFile, kNamedStarCount);
    const auto objects = LoadCatalogue<MessierRecord>(kMessierFile, kMessierCount);
    ColorRecord colors{};
    ASSERT_TRUE(ReadColorRecord(colors));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sheet);
        const auto questions = Make(std::string("--worksheet ") + c.sheet + " --count 2 --seed 7", Pdf());
        ASSERT_EQ(questions.size(), 2u);
        fs::remove_all(scratch_ / "chart-000.png");
        fs::remove_all(scratch_ / "chart-001.png");
        ASSERT_EQ(Shell("pdfimages -png -f 1 -l 1 '" + Pdf() + "' '" + (scratch_ / "chart").string() + "'; echo ok"), "ok\n");
        OptionRecord options{};
        ASSERT_TRUE(ReadOptionRecord(c.optionSet, options));
        for (int q = 0; q < 2; ++q) {
            SCOPED_TRACE(questions[std::size_t(q)]);
            const std::string answer = questions[std::size_t(q)].substr(questions[std::size_t(q)].find(' ') + 1);
            // The quiz's chart of the keyed item in a 1000 x 580 window, in the user's colours.
            WindowGeometry geometry;
            geometry.ClientW = geometry.ImageW = 1000;
            geometry.ClientH = geometry.ImageH = 580;
            geometry.MidX = 500;
            geometry.MidY = 290;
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
                ring = colors.StarLabelFont.FontColor.get();
            } else {
                // "M 78, diffuse nebula"
                const int number = std::stoi(answer.substr(2));
                ASSERT_TRUE(number >= 1 && number <= kMessierCount) << answer;
                const MessierRecord& m = objects.at(std::size_t(number - 1));
                view.CurrentConst = m.Con;
                CentreProjectionOn(view, geometry, m.RA.get(), m.Dec.get());
                ring = colors.MObjectColor.get();
            }
            ui::Picture screen, printed;
            screen.Create(1000, 580);
            PlottedTable plotted;
            DrawChart(screen.canvas(), view, geometry, options, colors, plotted);
            ASSERT_TRUE(printed.LoadFromFile((scratch_ / ("chart-00" + std::to_string(q) + ".png")).string()));
            ASSERT_EQ(printed.Width(), 2 * screen.Width()) << "each pixel printed as a 2 x 2 block";
            ASSERT_EQ(printed.Height(), 2 * screen.Height());
            const ui::Color background = screen.Pixel(0, 0);
            std::map<ui::Color, int> ringColours;
            // The paper's colours where the screen shows each colour of the lines and symbols.
            std::map<ui::Color, std::map<ui::Color, int>> printedAs;
            const ui::Color drawn[] = {colors.GridColor.get(),     colors.ConLineColor.get(),
                                       colors.CurLineColor.get(),  colors.ConBoundColor.get(),
                                       colors.CurBoundColor.get(), colors.MObjectColor.get()};
            int inked = 0, differ = 0, light = 0, unblocked = 0, ringOnScreen = 0, ringOnPaper = 0;
            for (int y = 0; y < screen.Height(); ++y)
                for (int x = 0; x < screen.Width(); ++x) {
                    const ui::Color p = printed.Pixel(2 * x + 1, 2 * y + 1);
                    unblocked += p != printed.Pixel(2 * x, 2 * y);
                    const bool onScreen = screen.Pixel(x, y) != background, onPaper = p != ui::Rgb(255, 255, 255);
                    const int luma = (299 * ui::RedOf(p) + 587 * ui::GreenOf(p) + 114 * ui::BlueOf(p)) / 1000;
                    light += onPaper && luma > 110;
                    const bool aroundTheCentre = std::abs(x - 500) <= 7 && std::abs(y - 290) <= 7;
                    if (c.circled && aroundTheCentre) {  // the circle around the object
                        ringOnScreen += onScreen;
                        ringOnPaper += onPaper;
                        if (onPaper && !onScreen) ++ringColours[p];
                        continue;
                    }
                    inked += onScreen;
                    differ += onScreen != onPaper;
                    if (std::find(std::begin(drawn), std::end(drawn), screen.Pixel(x, y)) != std::end(drawn))
                        ++printedAs[screen.Pixel(x, y)][p];
                }
            EXPECT_EQ(unblocked, 0);
            EXPECT_GT(inked, 1000) << "a chart with stars, lines and labels";
            EXPECT_EQ(differ, 0) << "ink exactly where the screen chart has something drawn";
            EXPECT_EQ(light, 0) << "every ink dark enough to print";
            EXPECT_GT(printedAs[colors.CurLineColor.get()].size(), 0u) << "the lines of the constellation in the current colour";
            for (const auto& [colour, inks] : printedAs) {
                SCOPED_TRACE(colour);
                int all = 0;
                for (const auto& ink : inks) all += ink.second;
                const auto most = std::max_element(inks.begin(), inks.end(),
                                                   [](const auto& a, const auto& b) { return a.second < b.second; });
                EXPECT_GE(most->second, all * 95 / 100) << "each colour printed in one ink";
                EXPECT_NEAR(Hue(most->first), Hue(colour), 3) << "the print palette keeps each colour's hue";
            }
            if (!c.circled) continue;
            EXPECT_GE(ringOnPaper, ringOnScreen + 30) << "the circle around the object";
            ASSERT_EQ(ringColours.size(), 1u) << "the circle in one ink";
            // The print palette keeps each colour's hue.
            EXPECT_NEAR(Hue(ringColours.begin()->first), Hue(ring), 3) << "the circle in the ink of its colour on screen";
        }
    }
}

// The Moon sheet's picture is moon.bmp with the quiz's red dot on each feature
// asked, numbered beside it; each number is the one the key gives the
// feature: read back from the printed picture by the number whose figures,
// printed there, give exactly its pixels.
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
    const ui::Font numbers{ui::Rgb(255, 255, 255), "Liberation Sans", 10, ui::Bold};  // the sheet's figures
    constexpr ui::Color kRed = ui::Rgb(255, 0, 0);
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
        fs::remove_all(scratch_ / "moon-000.png");
        ASSERT_EQ(Shell("pdfimages -png -f 1 -l 1 '" + Pdf() + "' '" + (scratch_ / "moon").string() + "'; echo ok"), "ok\n");
        ui::Picture printed;
        ASSERT_TRUE(printed.LoadFromFile((scratch_ / "moon-000.png").string()));
        ASSERT_EQ(printed.Width(), 2 * moon.Width()) << "each pixel printed as a 2 x 2 block";
        ASSERT_EQ(printed.Height(), 2 * moon.Height());
        const auto sheetPixel = [&](int x, int y) { return printed.Pixel(2 * x, 2 * y); };
        int red = 0;
        for (int y = 0; y < moon.Height(); ++y)
            for (int x = 0; x < moon.Width(); ++x) red += sheetPixel(x, y) == kRed;

        int dotted = 0;
        for (const auto& [name, number] : keyed) {
            SCOPED_TRACE(name);
            const LunarPosition at = listed[name];
            // What the picture holds beside a dot numbered n: the Moon, the dot
            // in the box (x - 3, y - 3)..(x + 3, y + 3), the figures' top-left at (x + 5, y - 8).
            // Around the feature: from (x - 6, y - 11), 40 x 24 pixels.
            const int ox = at.X - 6, oy = at.Y - 11;
            const auto numbered = [&](int n) {
                auto expected = std::make_unique<ui::Picture>();
                expected->Create(40, 24);
                ui::Canvas& c = expected->canvas();
                for (int y = 0; y < 24; ++y)
                    for (int x = 0; x < 40; ++x) c.SetPixel(x, y, moon.Pixel(ox + x, oy + y));
                c.SetPenColor(kRed);
                c.SetBrushColor(kRed);
                c.SetPenStyle(ui::PenStyle::Solid);
                c.SetBrushStyle(ui::BrushStyle::Solid);
                c.Ellipse(3, 8, 9, 14);
                c.SetFont(numbers);
                c.TextOut(11, 3, std::to_string(n));
                return expected;
            };
            // Compared where the dot and any of the numbers would be, with a
            // pixel round them: the marks of the features nearby lie outside.
            ui::Canvas::TextBox where{2, 7, 10, 15};
            for (int n = 1; n <= 33; ++n) {
                const auto box = numbered(n)->canvas().TextExtent(11, 3, std::to_string(n));
                where = {std::min(where.left, box.left - 1), std::min(where.top, box.top - 1),
                         std::max(where.right, box.right + 1), std::max(where.bottom, box.bottom + 1)};
            }
            std::vector<int> read;
            for (int n = 1; n <= 33; ++n) {
                const auto expected = numbered(n);
                bool same = true;
                for (int y = where.top; y < where.bottom && same; ++y)
                    for (int x = where.left; x < where.right && same; ++x)
                        same = sheetPixel(ox + x, oy + y) == expected->Pixel(x, y);
                if (same) read.push_back(n);
            }
            EXPECT_EQ(read, std::vector<int>{number}) << "the number printed beside the dot";
            const auto expected = numbered(number);
            for (int y = 0; y < 24; ++y)
                for (int x = 0; x < 40; ++x) dotted += expected->Pixel(x, y) == kRed;
        }
        EXPECT_EQ(red, dotted) << "red only in the dots of the features asked";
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
// ecliptic, when switched on, is printed as well.
TEST_F(Worksheet, ThePrintPaletteAndTheChartLayersComeFromSettingsIni) {
    const auto chartOf = [&](const std::string& settings, const std::string& name) {
        dir_.WriteText("settings.ini", settings);
        Make("--worksheet con --count 1 --seed 5", Pdf(name + ".pdf"));
        const std::string prefix = (scratch_ / name).string();
        EXPECT_EQ(Shell("pdfimages -png -f 1 -l 1 '" + Pdf(name + ".pdf") + "' '" + prefix + "'; echo ok"), "ok\n");
        auto picture = std::make_unique<ui::Picture>();
        EXPECT_TRUE(picture->LoadFromFile(prefix + "-000.png")) << name;
        return picture;
    };
    const auto coloured = chartOf("", "coloured");
    const auto black = chartOf("print.palette = black\n", "black");
    const auto ecliptic = chartOf("print.palette = black\nchart.ecliptic = true\n", "ecliptic");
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
}

TEST_F(Worksheet, WrongRequestsWriteNothingAndSaySo) {
    const char* const cases[] = {
        "--worksheet greek --count 2 --seed 1", "--worksheet con --count 0 --seed 1",
        "--worksheet con --count 41 --seed 1",  "--worksheet con --count 2",
        "--worksheet con --seed 1",             "--worksheet con --count 2 --seed -1",
        "--worksheet con --count two --seed 1",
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
    // More questions than the quiz has items: the quiz's data cannot give them.
    int status = -1;
    Shell("'" ARDOW_CHART_EXE "' --worksheet lunar --count 34 --seed 1 --out '" + Pdf() + "'", &status);
    EXPECT_EQ(status, 1);
    EXPECT_FALSE(fs::exists(Pdf()));
}

}  // namespace
}  // namespace ardow
