// Worksheets read back as a teacher's printer and a PDF reader see them: the
// pages, the numbered questions, the answer key, and charts that are the
// renderer's own charts of the objects the key names, printed in dark ink on white.
#include <sys/wait.h>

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

TEST_F(Worksheet, EachChartIsTheRenderersChartOfTheKeyedStarInDarkInkOnWhite) {
    const auto questions = Make("--worksheet star --count 2 --seed 7", Pdf());
    ASSERT_EQ(questions.size(), 2u);
    ASSERT_EQ(Shell("pdfimages -png -f 1 -l 1 '" + Pdf() + "' '" + (scratch_ / "chart").string() + "'; echo ok"), "ok\n");
    const auto stars = LoadCatalogue<NamedStarRecord>(kStarNameFile, kNamedStarCount);
    OptionRecord options{};
    ColorRecord colors{};
    ASSERT_TRUE(ReadOptionRecord(2, options));
    ASSERT_TRUE(ReadColorRecord(colors));
    for (int q = 0; q < 2; ++q) {
        SCOPED_TRACE(questions[std::size_t(q)]);
        const std::string name = questions[std::size_t(q)].substr(2);
        const NamedStarRecord* star = nullptr;
        for (const auto& s : stars)
            if (s.Name.str() == name) star = &s;
        ASSERT_NE(star, nullptr);
        // The star quiz's chart of that star in a 1000 x 580 window, in the user's colours.
        WindowGeometry geometry;
        geometry.ClientW = geometry.ImageW = 1000;
        geometry.ClientH = geometry.ImageH = 580;
        geometry.MidX = 500;
        geometry.MidY = 290;
        ViewState view;
        view.FieldSize = options.FieldSizeDeg.get();
        view.CurrentConst = star->Con;
        CentreProjectionOn(view, geometry, star->RA.get(), star->Dec.get());
        ui::Picture screen, printed;
        screen.Create(1000, 580);
        PlottedTable plotted;
        DrawChart(screen.canvas(), view, geometry, options, colors, plotted);
        ASSERT_TRUE(printed.LoadFromFile((scratch_ / ("chart-00" + std::to_string(q) + ".png")).string()));
        ASSERT_EQ(printed.Width(), 2 * screen.Width()) << "each pixel printed as a 2 x 2 block";
        ASSERT_EQ(printed.Height(), 2 * screen.Height());
        const ui::Color background = screen.Pixel(0, 0);
        int inked = 0, differ = 0, light = 0, unblocked = 0, ringOnScreen = 0, ringOnPaper = 0;
        for (int y = 0; y < screen.Height(); ++y)
            for (int x = 0; x < screen.Width(); ++x) {
                const ui::Color p = printed.Pixel(2 * x + 1, 2 * y + 1);
                unblocked += p != printed.Pixel(2 * x, 2 * y);
                const bool onScreen = screen.Pixel(x, y) != background, onPaper = p != ui::Rgb(255, 255, 255);
                const int luma = (299 * ui::RedOf(p) + 587 * ui::GreenOf(p) + 114 * ui::BlueOf(p)) / 1000;
                light += onPaper && luma > 110;
                if (std::abs(x - 500) <= 7 && std::abs(y - 290) <= 7) {  // the circle around the star
                    ringOnScreen += onScreen;
                    ringOnPaper += onPaper;
                    continue;
                }
                inked += onScreen;
                differ += onScreen != onPaper;
            }
        EXPECT_EQ(unblocked, 0);
        EXPECT_GT(inked, 1000) << "a chart with stars, lines and labels";
        EXPECT_EQ(differ, 0) << "ink exactly where the screen chart has something drawn";
        EXPECT_EQ(light, 0) << "every ink dark enough to print";
        EXPECT_GE(ringOnPaper, ringOnScreen + 30) << "the circle around the star";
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
