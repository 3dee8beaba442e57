#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "interact/interact_fixture.h"
#include "ui/canvas.h"
#include "ui/qt_bridge.h"
#include "ui/types.h"

namespace ardow {
namespace {

using test::FormTest;

constexpr ui::Color kGrey = ui::Rgb(60, 60, 60);
constexpr ui::Color kRed = ui::Rgb(255, 0, 0);
constexpr ui::Color kLabel = ui::Rgb(0, 255, 0);

// Features on a grey moon in three columns, well apart, written as " 87"-style fields.
int FeatureX(int i) { return 10 + 160 * (i % 3); }
int FeatureY(int i) { return 5 + 22 * (i / 3); }
std::string LunarList(int lines = 33) {
    std::string text;
    for (int i = 0; i < lines; ++i) {
        char line[64];
        std::snprintf(line, sizeof line, "%3d %3d Feature%02d\r\n", FeatureX(i), FeatureY(i), i + 1);
        text += line;
    }
    return text;
}

class LunarChartOverAChart : public test::ChartFormTest {};

class LunarChart : public FormTest {
protected:
    TArdoMainForm& FormWithMoon(const std::string& list) {
        ui::Picture moon;
        moon.Create(500, 260, kGrey);
        EXPECT_TRUE(moon.SaveBmp((dir.path() / "moon.bmp").string()));
        dir.WriteText("lunarlst.dat", list);
        auto& f = MakeForm();
        f.ColorSettings.LunarLabelFont.FontColor.set(kLabel);
        f.ColorSettings.LunarLabelFont.FontName.assign("Arial");
        f.ColorSettings.LunarLabelFont.FontSize.set(8);
        return f;
    }
    // Pixels of `colour` inside [x1, x2) x [y1, y2) of the picture.
    static int Count(const ui::Picture& p, int x1, int y1, int x2, int y2, ui::Color colour) {
        int n = 0;
        for (int y = y1; y < y2; ++y)
            for (int x = x1; x < x2; ++x) n += p.Pixel(x, y) == colour;
        return n;
    }
    // Text is smoothed: its pixels lie near its colour rather than on it.
    static int CountText(const ui::Picture& p, int x1, int y1, int x2, int y2, ui::Color colour) {
        int n = 0;
        for (int y = y1; y < y2; ++y)
            for (int x = x1; x < x2; ++x) {
                const ui::Color c = p.Pixel(x, y);
                n += std::abs(ui::RedOf(c) - ui::RedOf(colour)) + std::abs(ui::GreenOf(c) - ui::GreenOf(colour)) +
                         std::abs(ui::BlueOf(c) - ui::BlueOf(colour)) < 90;
            }
        return n;
    }
};

TEST_F(LunarChart, ReadsThePositionsFromTheFirstColumns) {
    auto& f = FormWithMoon(" 87 154 Mare Crisium\r\n087 007 X\r\n" + LunarList(31) + "999 999 ignored\r\n");
    ASSERT_TRUE(f.LoadLunarPositions());
    ASSERT_EQ(f.Quiz.LunarPositions.size(), 33u);
    EXPECT_EQ(f.Quiz.LunarPositions[0].X, 87);
    EXPECT_EQ(f.Quiz.LunarPositions[0].Y, 154);
    EXPECT_EQ(f.Quiz.LunarPositions[1].X, 87);
    EXPECT_EQ(f.Quiz.LunarPositions[1].Y, 7);
    EXPECT_EQ(f.Quiz.LunarPositions[32].X, FeatureX(30));
    EXPECT_EQ(f.Quiz.LunarPositions[32].Y, FeatureY(30));
    EXPECT_TRUE(dialogs->messages.empty());
}

TEST_F(LunarChart, AMalformedFieldGetsThePlatformsMessageAndNoChart) {
    auto& f = FormWithMoon(LunarList());
    struct Case {
        const char* line;  // the sixth line of the file
        const char* message;
    };
    for (const Case c : {Case{"87  154 Trailing blank", "'87 ' is not a valid integer value"},
                         Case{" 87 15x Letter", "'15x' is not a valid integer value"},
                         Case{" 87", "'' is not a valid integer value"},
                         Case{"", "'' is not a valid integer value"}}) {  // an empty line among full ones
        SCOPED_TRACE(c.line);
        dialogs->messages.clear();
        dir.WriteText("lunarlst.dat", LunarList(5) + c.line + "\r\n" + LunarList(27));
        f.ChartLunar->Trigger();
        ASSERT_EQ(dialogs->messages.size(), 1u);
        EXPECT_EQ(dialogs->messages[0].text, c.message);
        EXPECT_EQ(f.Image2->picture().Width(), 0) << "no moon: the (missing) title picture stays";
        EXPECT_TRUE(f.Quiz.LunarPositions.empty());
    }
}

TEST_F(LunarChart, ShortOrMissingFilesLeaveTheDisplayAsItWas) {
    auto& f = FormWithMoon(LunarList(20));
    EXPECT_FALSE(f.LoadLunarPositions()) << "a file ending early";
    EXPECT_TRUE(dialogs->messages.empty());
    f.ChartLunar->Trigger();
    EXPECT_EQ(f.Image2->picture().Width(), 0);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_NE(dialogs->messages[0].text.find("lunarlst.dat"), std::string::npos);

    dir.Remove("lunarlst.dat");
    EXPECT_FALSE(f.LoadLunarPositions());
    EXPECT_EQ(dialogs->messages.size(), 1u) << "the reading itself says nothing";

    dir.WriteText("lunarlst.dat", LunarList());
    dir.Remove("moon.bmp");
    f.Mode.StarChartShown = true;
    f.ChartLunar->Trigger();
    EXPECT_EQ(f.Image2->picture().Width(), 0);
    EXPECT_TRUE(f.Mode.StarChartShown);
    ASSERT_EQ(dialogs->messages.size(), 2u);
    EXPECT_NE(dialogs->messages[1].text.find("moon.bmp"), std::string::npos);
}

TEST_F(LunarChart, DrawsEveryDotAndLabelOnAFreshMoon) {
    auto& f = FormWithMoon(LunarList());
    f.Mode.StarChartShown = true;
    f.ChartLunar->Trigger();
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_FALSE(f.Mode.StarChartShown);
    EXPECT_TRUE(MenusEnabled());
    EXPECT_TRUE(f.Image2->Visible());
    EXPECT_FALSE(f.Image1->Visible());
    EXPECT_TRUE(f.Quiz.LunarPositions.empty()) << "released after drawing";

    const ui::Picture& moon = f.Image2->picture();
    ASSERT_EQ(moon.Width(), 500);
    for (int i = 0; i < 33; ++i) {
        SCOPED_TRACE(i + 1);
        const int x = FeatureX(i), y = FeatureY(i);
        // The dot fills (x - 1, y + 2) .. (x + 1, y + 4), 3 pixels below the position, and nothing else is red nearby.
        EXPECT_GE(Count(moon, x - 1, y + 2, x + 1, y + 4, kRed), 2);
        EXPECT_EQ(Count(moon, x - 3, y - 1, x + 3, y + 7, kRed), Count(moon, x - 2, y + 1, x + 2, y + 5, kRed));
        // The label starts 3 pixels right of the position, with its top at y.
        EXPECT_GT(CountText(moon, x + 3, y, x + 60, y + 14, kLabel), 5);
        EXPECT_EQ(CountText(moon, x - 8, y - 8, x + 3, y + 8, kLabel), 0);
        EXPECT_EQ(CountText(moon, x + 3, y - 6, x + 60, y, kLabel), 0);
    }
    const int red = Count(moon, 0, 0, 500, 260, kRed);
    EXPECT_GE(red, 33 * 2);
    EXPECT_LE(red, 33 * 4) << "red only in the 2 x 2 dots";

    // Again: the same picture, not one with doubled marks.
    std::vector<ui::Color> first;
    for (int y = 0; y < moon.Height(); ++y)
        for (int x = 0; x < moon.Width(); ++x) first.push_back(moon.Pixel(x, y));
    f.ChartLunar->Trigger();
    std::size_t k = 0, same = 0;
    for (int y = 0; y < moon.Height(); ++y)
        for (int x = 0; x < moon.Width(); ++x) same += moon.Pixel(x, y) == first[k++];
    EXPECT_EQ(same, first.size());

    // The labels follow the font as currently set.
    f.ColorSettings.LunarLabelFont.FontColor.set(ui::Rgb(0, 0, 255));
    f.ChartLunar->Trigger();
    EXPECT_EQ(CountText(moon, 0, 0, 500, 260, kLabel), 0);
    EXPECT_GT(CountText(moon, 0, 0, 500, 260, ui::Rgb(0, 0, 255)), 33 * 5);

    // A click on the Moon outside a quiz opens nothing.
    f.Image2->Click(100, 100);
    EXPECT_FALSE(f.LunarHlp->Visible());
    EXPECT_FALSE(f.GreekHlp->Visible());
}

TEST_F(LunarChart, TheShippedMoonCarriesAllThirtyThreeFeatures) {
    dir.CopyAllData();
    auto& f = MakeForm();
    f.ChartLunar->Trigger();
    ASSERT_TRUE(dialogs->messages.empty());
    ASSERT_TRUE(f.LoadLunarPositions());
    const ui::Picture& moon = f.Image2->picture();
    for (const LunarPosition& at : f.Quiz.LunarPositions)
        EXPECT_GE(Count(moon, at.X - 1, at.Y + 2, at.X + 1, at.Y + 4, kRed), 1) << at.X << "," << at.Y;
}

// While the Moon shows, the hidden chart holds no pixels; the next chart is
// drawn whole, exactly as before.
TEST_F(LunarChartOverAChart, TheHiddenChartGivesUpItsPixels) {
    auto& f = MakeChartForm();
    CentreOnConstellation(test::kOrion);
    const ui::Picture& chart = f.Image1->picture();
    const int width = chart.Width(), height = chart.Height();
    std::vector<ui::Color> drawn;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) drawn.push_back(chart.Pixel(x, y));

    f.ChartLunar->Trigger();
    ASSERT_TRUE(dialogs->messages.empty());
    EXPECT_FALSE(f.Image1->Visible());
    EXPECT_TRUE(chart.impl().image.isNull()) << "no chart pixels behind the Moon";
    EXPECT_EQ(chart.Width(), width);
    EXPECT_EQ(chart.Height(), height);

    CentreOnConstellation(test::kOrion);
    EXPECT_TRUE(f.Image1->Visible());
    std::size_t k = 0, same = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) same += chart.Pixel(x, y) == drawn[k++];
    EXPECT_EQ(same, drawn.size());
}

}  // namespace
}  // namespace ardow
