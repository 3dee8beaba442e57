// File > Export Chart... and File > Print Chart...: what is on the screen,
// as its pixels or in vectors on paper, the same page ardow-chart makes; the
// program's own files refused; both commands under the menu lock.
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include <QByteArray>
#include <QImage>
#include <gtest/gtest.h>

#include "chart/catalogue.h"
#include "chart/print_palette.h"
#include "chart/tonight.h"
#include "formats/records.h"
#include "interact/interact_fixture.h"
#include "support/file_faults.h"
#include "support/qt_access.h"
#include "support/quiz_access.h"
#include "ui/canvas.h"

namespace ardow::test {
namespace {

namespace fs = std::filesystem;

int Shell(const std::string& command) {
    const int raw = std::system((command + " >/dev/null 2>&1").c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

std::string Text(const fs::path& p) {
    const std::vector<uint8_t> bytes = FileBytes(p);
    return std::string(bytes.begin(), bytes.end());
}

// The page of a PDF at 100 dots per inch, without smoothing.
bool Rasterise(const fs::path& pdf, const fs::path& png, ui::Picture& page) {
    const fs::path stem = png.parent_path() / png.stem();
    return Shell("pdftoppm -r 100 -aa no -aaVector no -png -singlefile '" + pdf.string() + "' '" + stem.string() + "'") ==
               0 &&
           page.LoadFromFile(png.string());
}

bool SamePixels(const ui::Picture& a, const ui::Picture& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.Pixel(x, y) != b.Pixel(x, y)) return false;
    return true;
}

// The texts of an SVG, each with its fill.
std::vector<std::string> SvgTexts(const std::string& svg) {
    std::vector<std::string> texts;
    const std::regex text("<text [^>]*>([^<]*)</text>");
    for (auto t = std::sregex_iterator(svg.begin(), svg.end(), text); t != std::sregex_iterator(); ++t)
        texts.push_back((*t)[1].str());
    return texts;
}

class ChartOutput : public ChartFormTest {
protected:
    void SetUp() override { MakeChartForm(); }
    fs::path At(const std::string& name) const { return dir.path() / name; }
    // File > Export Chart..., answered with `name` in the test's folder.
    void Export(const std::string& path) {
        dialogs->saveAnswers.push_back(path);
        form().ExportChart1->Trigger();
    }
    // What ardow-chart makes of the same view, at the chart's size, in the same folder.
    fs::path ToolChart(const std::string& args, const std::string& name) {
        const fs::path out = At(name);
        const std::string size = std::to_string(form().Geometry.ImageW) + "x" + std::to_string(form().Geometry.ImageH);
        EXPECT_EQ(Shell("cd '" + dir.path().string() + "' && '" ARDOW_BUILD_DIR "/ardow-chart' --set 4 " + args +
                        " --size " + size + " --out '" + out.string() + "'"),
                  0);
        return out;
    }
    std::vector<std::string> Messages() {
        std::vector<std::string> texts;
        for (const ShownMessage& m : dialogs->messages) texts.push_back(m.text);
        return texts;
    }
};

TEST_F(ChartOutput, TheStarChartExportedIsTheScreensPixelsOrTheToolsPage) {
    CentreOnConstellation(kOrion);
    Export(At("orion.png").string());
    ASSERT_EQ(dialogs->saveDialogs, std::vector<std::string>{"Export Chart"});
    ASSERT_EQ(dialogs->saveTypes.back().size(), 3u);
    EXPECT_EQ(dialogs->saveTypes.back()[1].extension, "svg");
    ui::Picture png;
    ASSERT_TRUE(png.LoadFromFile(At("orion.png").string()));
    EXPECT_TRUE(SamePixels(png, form().Image1->picture())) << "the PNG holds the screen's pixels";

    Export(At("orion.svg").string());
    const std::string svg = Text(At("orion.svg"));
    ASSERT_FALSE(svg.empty());
    EXPECT_EQ(svg, Text(ToolChart("--const Ori", "tool.svg"))) << "the same page as ardow-chart --out x.svg";

    // A PDF holds a creation date: the pages rasterised are compared.
    Export(At("Orion.PDF").string());
    ASSERT_EQ(Text(At("Orion.PDF")).substr(0, 5), "%PDF-");
    ui::Picture mine, tool;
    ASSERT_TRUE(Rasterise(At("Orion.PDF"), At("mine.png"), mine));
    ASSERT_TRUE(Rasterise(ToolChart("--const Ori", "tool.pdf"), At("tool.png"), tool));
    EXPECT_TRUE(SamePixels(mine, tool));
    EXPECT_TRUE(Messages().empty());
}

TEST_F(ChartOutput, ACentredMessierObjectKeepsItsRingOnPaper) {
    CentreOnMessier("31");
    Export(At("m31.svg").string());
    EXPECT_EQ(Text(At("m31.svg")), Text(ToolChart("--messier 31", "tool.svg")));
}

// A quiz's chart shows the question (the circled star) and nothing more: not
// the name a miss writes beside the ring (though the screen shows it until
// Next), nor a caption with the centre that would tell where it is.
TEST_F(ChartOutput, AQuizsChartIsExportedWithoutItsAnswer) {
    auto& f = form();
    f.StarQuiz1->Trigger();
    StarQuizOf(f).MagOKButton->Click();
    const int asked = f.Quiz.QuizPick;
    ASSERT_GE(asked, 1);
    const std::string name = LoadCatalogue<NamedStarRecord>(kStarNameFile, kNamedStarCount)[std::size_t(asked - 1)].Name.str();
    ui::Picture question;
    question.CopyFrom(f.Image1->picture());
    f.Image1->Click(WindowX(f.Geometry.MidX), WindowY(f.Geometry.MidY));
    ASSERT_TRUE(f.Lists.StarHlp->Visible());
    const int wrong = f.Lists.StarHlp->Item(0).find(name) == std::string::npos ? 0 : 1;
    f.Lists.StarHlp->ClickItem(wrong);
    ASSERT_FALSE(SamePixels(question, f.Image1->picture())) << "the miss shows the name on the screen";
    f.Quizzes->EndQButton->Click();
    ASSERT_TRUE(MenusEnabled());
    dialogs->messages.clear();

    Export(At("quiz.png").string());
    ui::Picture png;
    ASSERT_TRUE(png.LoadFromFile(At("quiz.png").string()));
    EXPECT_TRUE(SamePixels(png, question)) << "the chart as the question was asked";
    Export(At("quiz.svg").string());
    const std::string svg = Text(At("quiz.svg"));
    ASSERT_FALSE(svg.empty());
    for (const std::string& t : SvgTexts(svg)) {
        EXPECT_NE(t, name) << "the answer";
        EXPECT_EQ(t.find("Centre RA"), std::string::npos) << "the centre";
    }
    // The ring of the question, drawn over the chart in the star label's ink.
    char ring[8];
    const ui::Color ink = Ink(f.ColorSettings.StarLabelFont.FontColor.get());
    std::snprintf(ring, sizeof ring, "#%02x%02x%02x", ui::RedOf(ink), ui::GreenOf(ink), ui::BlueOf(ink));
    EXPECT_TRUE(std::regex_search(svg, std::regex(std::string("stroke=\"") + ring + "\"[^>]*>\\s*<ellipse|"
                                                  "stroke=\"" + ring + "\"[^>]*>\\s*<circle")))
        << "a ring in " << ring;
    EXPECT_TRUE(Messages().empty());
}

// The labelled Moon on paper: the picture pale grey beneath, the names as text.
TEST_F(ChartOutput, TheMoonIsExportedPaleWithItsNamesAsText) {
    form().ChartLunar->Trigger();
    ASSERT_TRUE(form().Image2->Visible());
    Export(At("moon.svg").string());
    const std::string svg = Text(At("moon.svg"));
    const std::vector<std::string> texts = SvgTexts(svg);
    for (int i = 0; i < kLunarFeatureCount; ++i) {
        const std::string feature = form().Lists.LunarHlp->Item(i);
        EXPECT_NE(std::find(texts.begin(), texts.end(), feature), texts.end()) << feature;
    }
    // The picture is embedded as a PNG (too long for a regular expression).
    const std::string head = "data:image/png;base64,";
    const std::size_t from = svg.find(head);
    ASSERT_NE(from, std::string::npos);
    const std::size_t to = svg.find('"', from);
    const std::string base64 = svg.substr(from + head.size(), to - from - head.size());
    const QImage moon = QImage::fromData(QByteArray::fromBase64(QByteArray::fromStdString(base64)));
    ASSERT_FALSE(moon.isNull());
    const ui::Picture& shown = form().Image2->picture();
    ASSERT_EQ(moon.width() % shown.Width(), 0) << "each pixel a whole block";
    const int repeat = moon.width() / shown.Width();
    // The Moon's own pixels pale (the red dots are marks drawn over it, in vectors).
    for (const auto& [x, y] : {std::pair{shown.Width() / 2, shown.Height() / 2}, {5, 5}, {shown.Width() / 3, shown.Height() / 4}}) {
        const QRgb p = moon.pixel(x * repeat, y * repeat);
        EXPECT_GE(qRed(p), 170) << x << "," << y;
        EXPECT_EQ(qRed(p), qGreen(p));
        EXPECT_EQ(qRed(p), qBlue(p));
    }
}

// Tonight's ground goes on paper as a pale fill, so the place's lines and the
// cardinal points on it read: in both palettes grey 182 (PaleForPrint of the
// ground's luma 36), and in colours never the ground's ink (in black, all ink is black).
TEST_F(ChartOutput, TonightsGroundIsExportedPale) {
    const std::string pale = "fill=\"#b6b6b6\"";
    for (const char* palette : {"colours", "black"}) {
        SCOPED_TRACE(palette);
        dir.WriteText("settings.ini", std::string("print.palette = ") + palette + "\n");
        MakeForm();
        form().ChartTonight->Trigger();
        ASSERT_TRUE(form().Mode.TonightShown);
        Export(At(std::string("tonight-") + palette + ".svg").string());
        const std::string svg = Text(At(std::string("tonight-") + palette + ".svg"));
        EXPECT_NE(svg.find(pale), std::string::npos);
        const ui::Color ground = PrintInk(kGroundColor, *ParsePrintPalette(palette));
        char ink[32];
        std::snprintf(ink, sizeof ink, "fill=\"#%02x%02x%02x\"", ui::RedOf(ground), ui::GreenOf(ground),
                      ui::BlueOf(ground));
        if (std::string(palette) == "colours") {
            EXPECT_EQ(svg.find(ink), std::string::npos) << ink;
        }
    }
}

TEST_F(ChartOutput, PrintingPutsTheSamePageOnThePrintersPaper) {
    CentreOnConstellation(kOrion);
    dialogs->printFiles.push_back(At("printed.pdf").string());
    form().PrintChart1->Trigger();
    ASSERT_EQ(dialogs->printTitles, std::vector<std::string>{"Ardo Night Tutor chart"});
    EXPECT_TRUE(dialogs->printLandscape.back()) << "a wide chart on landscape paper";
    Export(At("exported.pdf").string());
    ui::Picture printed, exported;
    ASSERT_TRUE(Rasterise(At("printed.pdf"), At("printed.png"), printed));
    ASSERT_TRUE(Rasterise(At("exported.pdf"), At("exported.png"), exported));
    EXPECT_NEAR(printed.Width(), 1169, 1) << "A4 landscape at 100 dots per inch";
    EXPECT_TRUE(SamePixels(printed, exported));
    EXPECT_EQ(printed.Pixel(printed.Width() / 2, 160), ui::Rgb(255, 255, 255)) << "white paper inside the frame";

    // Cancelled: nothing is printed.
    dialogs->printFiles.push_back(std::nullopt);
    form().PrintChart1->Trigger();
    EXPECT_EQ(dialogs->printTitles.size(), 2u);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(ChartOutput, WithoutAChartOnTheScreenThereIsNothingToExportOrPrint) {
    form().ExportChart1->Trigger();
    form().PrintChart1->Trigger();
    EXPECT_TRUE(dialogs->saveDialogs.empty());
    EXPECT_TRUE(dialogs->printTitles.empty());
    EXPECT_EQ(Messages(), (std::vector<std::string>{"There is no chart on the screen to export.",
                                                    "There is no chart on the screen to print."}));
}

// Bad paths are refused with a message and leave nothing behind; the
// program's own files are never replaced.
TEST_F(ChartOutput, BadPathsAreRefusedAndNothingIsLeftHalfWritten) {
    CentreOnConstellation(kOrion);
    fs::create_symlink("config.dat", At("mine.svg"));
    dir.WriteText("afile", "x");
    // The user's settings.ini, under other names: a link, a second name, a path about.
    dir.WriteText("settings.ini", "chart.ecliptic = true\n");
    const std::vector<uint8_t> settings = dir.Read("settings.ini");
    fs::create_symlink("settings.ini", At("sky.pdf"));
    fs::create_hard_link(At("settings.ini"), At("copy.png"));
    fs::create_directory(At("sub"));
    const std::vector<uint8_t> config = dir.Read("config.dat"), colors = dir.Read("color.dat");
    const struct {
        std::string path, message;
    } cases[] = {
        {At("config.dat").string(), "would replace config.dat, one of the program's own files."},
        {At("COLOR.DAT").string(), "would replace color.dat, one of the program's own files."},
        {At("progress.txt").string(), "would replace progress.txt, one of the program's own files."},
        {At("settings.ini").string(), "would replace settings.ini, one of the program's own files."},
        {At("SETTINGS.INI").string(), "would replace settings.ini, one of the program's own files."},
        {At("sub/../settings.ini").string(), "would replace settings.ini, one of the program's own files."},
        {At("sky.pdf").string(), "would replace settings.ini, one of the program's own files."},
        {At("copy.png").string(), "would replace settings.ini, one of the program's own files."},
        {At("mine.svg").string(), "would replace config.dat, one of the program's own files."},
        {At("stars.dat").string(), "would replace stars.dat, one of the program's own files."},
        {At("chart.jpg").string(), "is none of them."},
        {At("missing/chart.svg").string(), "Could not save"},
        {At("afile/chart.png").string(), "Could not save"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        dialogs->messages.clear();
        Export(c.path);
        ASSERT_EQ(dialogs->messages.size(), 1u);
        EXPECT_NE(dialogs->messages[0].text.find(c.message), std::string::npos) << dialogs->messages[0].text;
        EXPECT_EQ(dialogs->messages[0].caption, "Export Chart");
        EXPECT_EQ(dialogs->messages[0].icon, ui::Icon::Warning);
    }
    EXPECT_EQ(dir.Read("config.dat"), config);
    EXPECT_EQ(dir.Read("color.dat"), colors);
    EXPECT_EQ(dir.Read("settings.ini"), settings);
    EXPECT_TRUE(fs::is_symlink(At("mine.svg")));
    EXPECT_TRUE(fs::is_symlink(At("sky.pdf")));
    EXPECT_FALSE(fs::exists(At("progress.txt")));
    EXPECT_FALSE(fs::exists(At("chart.jpg")));
    for (const auto& entry : fs::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();

    // Cancelled: no message, no file.
    dialogs->messages.clear();
    dialogs->saveAnswers.push_back(std::nullopt);
    form().ExportChart1->Trigger();
    EXPECT_TRUE(dialogs->messages.empty());
}

// A write that fails, as PNG, SVG or PDF: on a full disk (the temporary cut
// short after one block) and in a folder the user cannot write. The message
// says why; the file it would have replaced is as it was, and no temporary is
// left beside it.
TEST_F(ChartOutput, AFailedWriteKeepsTheFileItWouldReplaceAndLeavesNoTemporary) {
    CentreOnConstellation(kOrion);
    fs::permissions(dir.path(), fs::perms(0755));  // for the unprivileged user to reach the folders below
    const struct {
        const char* what;
        const char* folder;
        fs::perms mode;
        const char* reason;
    } faults[] = {
        {"a full disk", "full", fs::perms(0755), "File too large"},
        {"a folder the user cannot write", "locked", fs::perms(0555), "Permission denied"},
    };
    for (const char* name : {"chart.png", "chart.svg", "chart.pdf"}) {
        Export(At(name).string());  // what a good export made
        const std::vector<uint8_t> before = FileBytes(At(name));
        ASSERT_GT(before.size(), 2048u) << name << " is written in more than one block";
        for (const auto& fault : faults) {
            for (const bool replacing : {true, false}) {
                SCOPED_TRACE(std::string(name) + " on " + fault.what + (replacing ? ", replacing a file" : ""));
                const fs::path folder = At(fault.folder), out = folder / name;
                fs::remove_all(folder);
                fs::create_directory(folder);
                if (replacing) fs::copy_file(At(name), out);
                fs::permissions(folder, fault.mode);
                dialogs->messages.clear();
                {
                    std::optional<test::WritesRefused> full;
                    std::optional<test::UnprivilegedUser> user;
                    if (fault.mode == fs::perms(0755)) {
                        full.emplace(512);
                    } else {
                        user.emplace();
                        if (!user->ModesBind())
                            GTEST_SKIP() << "root without the right to drop privileges ignores modes";
                    }
                    Export(out.string());
                }
                ASSERT_EQ(dialogs->messages.size(), 1u);
                EXPECT_EQ(dialogs->messages[0].text, "Could not save " + out.string() + ": " + fault.reason + ".");
                EXPECT_EQ(dialogs->messages[0].caption, "Export Chart");
                EXPECT_EQ(dialogs->messages[0].icon, ui::Icon::Warning);
                std::vector<std::string> left;
                for (const auto& entry : fs::directory_iterator(folder)) left.push_back(entry.path().filename());
                EXPECT_EQ(left, replacing ? std::vector<std::string>{name} : std::vector<std::string>{});
                if (replacing) {
                    EXPECT_EQ(FileBytes(out), before);
                }
                fs::permissions(folder, fs::perms(0755));
            }
        }
    }
}

// Like every other command, they wait while a panel waits for input.
TEST_F(ChartOutput, BothCommandsWaitWhileAPanelIsOpen) {
    CentreOnConstellation(kOrion);
    form().ChartConst->Trigger();  // the centring panel is up
    ASSERT_TRUE(MenusDisabled());
    dialogs->saveAnswers.push_back(At("locked.png").string());
    dialogs->printFiles.push_back(At("locked.pdf").string());
    form().ExportChart1->Trigger();
    form().PrintChart1->Trigger();
    // The shortcut too, from the window.
    ui::test::ActionOf(*form().ExportChart1)->trigger();
    ui::test::ActionOf(*form().PrintChart1)->trigger();
    EXPECT_TRUE(dialogs->saveDialogs.empty());
    EXPECT_TRUE(dialogs->printTitles.empty());
    EXPECT_FALSE(fs::exists(At("locked.png")));
    form().Navigation->CanButton->Click();
    ASSERT_TRUE(MenusEnabled());
    ui::test::ActionOf(*form().PrintChart1)->trigger();
    EXPECT_EQ(dialogs->printTitles.size(), 1u);
    EXPECT_TRUE(fs::exists(At("locked.pdf")));
}

TEST(ChartFileKinds, TheEndingTellsTheKindInAnyCase) {
    const struct {
        const char* path;
        std::optional<ChartFileKind> kind;
    } cases[] = {{"a.png", ChartFileKind::Png}, {"/x/B.SVG", ChartFileKind::Svg}, {"c.Pdf", ChartFileKind::Pdf},
                 {"png", std::nullopt},         {".pdf", std::nullopt},          {"d.pdf.txt", std::nullopt},
                 {"e.jpg", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(ChartFileKindOf(c.path), c.kind) << c.path;
}

}  // namespace
}  // namespace ardow::test
