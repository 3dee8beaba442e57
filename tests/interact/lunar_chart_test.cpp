#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "chart/fonts.h"
#include "chart/moon.h"
#include "interact/interact_fixture.h"
#include "support/moon_fixture.h"
#include "support/pictures.h"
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
    ASSERT_TRUE(LoadLunarPositions(f.Quiz.LunarPositions));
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
    EXPECT_FALSE(LoadLunarPositions(f.Quiz.LunarPositions)) << "a file ending early";
    EXPECT_TRUE(dialogs->messages.empty());
    f.ChartLunar->Trigger();
    EXPECT_EQ(f.Image2->picture().Width(), 0);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_NE(dialogs->messages[0].text.find("lunarlst.dat"), std::string::npos);

    dir.Remove("lunarlst.dat");
    EXPECT_FALSE(LoadLunarPositions(f.Quiz.LunarPositions));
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

// The feature list was read whole at start-up; the file then ends early (or is
// gone): the chart is refused by name, as for a file short from the start.
TEST_F(LunarChart, AFileCutShortAfterStartUpIsNamed) {
    for (const bool remove : {false, true}) {
        SCOPED_TRACE(remove ? "removed" : "cut short");
        auto& f = FormWithMoon(LunarList());
        ASSERT_TRUE(ListComplete(*f.Lists.LunarHlp));
        if (remove)
            dir.Remove("lunarlst.dat");
        else
            dir.WriteText("lunarlst.dat", LunarList(20));
        dialogs->messages.clear();
        f.ChartLunar->Trigger();
        EXPECT_EQ(f.Image2->picture().Width(), 0);
        ASSERT_EQ(dialogs->messages.size(), 1u);
        EXPECT_EQ(dialogs->messages[0].text,
                  "The file \"lunarlst.dat\" is missing or incomplete, so the Moon cannot be shown.");
    }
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
        // The dot is the 2 x 2 pixels (x - 1, y - 1) .. (x, y), centred on the
        // listed position as the quiz's mark is, and nothing else is red nearby.
        const test::Box dot = test::RedBox(moon, x, y, 6);
        EXPECT_EQ(dot.Width(), 2);
        EXPECT_EQ(dot.Height(), 2);
        EXPECT_EQ(dot.DoubleCentreX(), 2 * x);
        EXPECT_EQ(dot.DoubleCentreY(), 2 * y);
        EXPECT_EQ(Count(moon, x - 1, y - 1, x + 1, y + 1, kRed), 4);
        // The label starts 3 pixels right of the position, with its top at y.
        EXPECT_GT(CountText(moon, x + 3, y, x + 60, y + 14, kLabel), 5);
        EXPECT_EQ(CountText(moon, x - 8, y - 8, x + 3, y + 8, kLabel), 0);
        EXPECT_EQ(CountText(moon, x + 3, y - 6, x + 60, y, kLabel), 0);
    }
    EXPECT_EQ(Count(moon, 0, 0, 500, 260, kRed), 33 * 4) << "red only in the 2 x 2 dots";
    // Exactly the Moon with, for each feature in list order, its red dot in the
    // box (x - 1, y - 1)..(x + 1, y + 1) and its name in the lunar label font
    // with its top-left corner at (x + 3, y).
    ui::Picture expected;
    expected.Create(500, 260, kGrey);
    ui::PixelCanvas& c = expected.canvas();
    c.SetFont(ToUiFont(f.ColorSettings.LunarLabelFont));
    c.SetPenColor(kRed);
    c.SetBrushColor(kRed);
    for (int i = 0; i < 33; ++i) {
        const int x = FeatureX(i), y = FeatureY(i);
        c.SetBrushStyle(ui::BrushStyle::Solid);
        c.Ellipse(x - 1, y - 1, x + 1, y + 1);
        c.SetBrushStyle(ui::BrushStyle::Clear);
        char name[16];
        std::snprintf(name, sizeof name, "Feature%02d", i + 1);
        c.TextOut(x + 3, y, name);
    }
    EXPECT_TRUE(test::SamePicture(moon, expected));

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
    EXPECT_FALSE(f.Lists.LunarHlp->Visible());
    EXPECT_FALSE(f.Lists.GreekHlp->Visible());
}

TEST_F(LunarChart, TheShippedMoonCarriesAllThirtyThreeFeatures) {
    dir.CopyAllData();
    auto& f = MakeForm();
    f.ChartLunar->Trigger();
    ASSERT_TRUE(dialogs->messages.empty());
    ASSERT_TRUE(LoadLunarPositions(f.Quiz.LunarPositions));
    const ui::Picture& moon = f.Image2->picture();
    ASSERT_LE(moon.Height(), f.Window().ClientHeight()) << "the Moon is shown whole";
    ASSERT_LE(moon.Width(), f.Window().ClientWidth());
    for (const LunarPosition& at : f.Quiz.LunarPositions) {
        const int x = int(at.X * moon.Width() / 960.0), y = int(at.Y * moon.Height() / 760.0);
        // A later label may cover part of an earlier dot.
        const test::Box dot = test::RedBox(moon, x, y, 2);
        EXPECT_GE(Count(moon, dot.x1, dot.y1, dot.x2, dot.y2, kRed), 1) << at.X << "," << at.Y;
        EXPECT_LE(dot.Width(), 2);
        EXPECT_LE(dot.Height(), 2);
    }
}

// A Moon larger than the window is shown whole, scaled down keeping its
// proportions; every dot lands on its feature's (scaled) place and stays a
// 2 x 2 dot, and the labels keep their font size.
TEST_F(LunarChart, AMoonLargerThanTheWindowIsScaledDownWithItsFeatures) {
    // The label height at the natural size, for comparison.
    auto& f = FormWithMoon(LunarList());
    f.ChartLunar->Trigger();
    const ui::Picture& moon = f.Image2->picture();
    const auto labelHeight = [&](int x, int y) {
        int top = -1, bottom = -1;
        for (int yy = y - 3; yy < y + 18; ++yy)
            if (CountText(moon, x + 3, yy, x + 60, yy + 1, kLabel) > 0) {
                if (top < 0) top = yy;
                bottom = yy;
            }
        return bottom - top + 1;
    };
    const int natural = labelHeight(FeatureX(0), FeatureY(0));
    ASSERT_GE(natural, 7);

    test::WriteLargeMarkedMoon(dir);
    f.ChartLunar->Trigger();
    const int clientW = f.Window().ClientWidth(), clientH = f.Window().ClientHeight();
    ASSERT_LT(clientH, test::kLargeMoonHeight);
    EXPECT_TRUE(moon.Width() == clientW || moon.Height() == clientH) << "as large as fits";
    EXPECT_LE(moon.Width(), clientW);
    EXPECT_LE(moon.Height(), clientH);
    EXPECT_NEAR(double(moon.Width()) / moon.Height(), double(test::kLargeMoonWidth) / test::kLargeMoonHeight, 0.01);
    const double scale = double(moon.Height()) / test::kLargeMoonHeight;
    for (int i = 0; i < 33; ++i) {
        SCOPED_TRACE(i + 1);
        const int x = int(test::LargeMoonX(i) * scale), y = int(test::LargeMoonY(i) * scale);
        const test::Box square = test::SquareBox(moon, x, y, 14);
        const test::Box dot = test::RedBox(moon, x, y, 14);
        EXPECT_NEAR(square.Width(), 30 * scale, 1.5);
        EXPECT_EQ(dot.Width(), 2);
        EXPECT_EQ(dot.Height(), 2);
        EXPECT_NEAR(dot.DoubleCentreX(), square.DoubleCentreX(), 2) << "the dot is off its feature";
        EXPECT_NEAR(dot.DoubleCentreY(), square.DoubleCentreY(), 2) << "the dot is off its feature";
        EXPECT_EQ(labelHeight(dot.x1 + 1, dot.y1 + 1), natural) << "the label keeps its font size";
    }
}

// The client area of the maximised window on a 1024 x 600 screen under
// openbox (title bar and menu bar take 38 rows).
constexpr int kSmallScreenClientW = 1024, kSmallScreenClientH = 562;

using TextBox = ui::Canvas::TextBox;

// Boxes (right and bottom exclusive) that overlap or touch.
bool Meet(const TextBox& a, const TextBox& b) {
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

// Where a name goes on the lunar chart: 3 pixels right of its dot, its top
// level with the dot's centre; or on the dot's other side, its ink ending as
// far left of the dot's centre as it starts right of it on the right.
struct NamePlace {
    int x = 0, y = 0;  // TextOut's top-left corner
    TextBox box;       // the ink
};
NamePlace RightOfDot(ui::PixelCanvas& c, LunarPosition dot, const std::string& name) {
    return {dot.X + 3, dot.Y, c.TextExtent(dot.X + 3, dot.Y, name)};
}
NamePlace LeftOfDot(ui::PixelCanvas& c, LunarPosition dot, const std::string& name) {
    const TextBox right = c.TextExtent(dot.X + 3, dot.Y, name);
    const int shift = (dot.X - (right.left - dot.X)) - right.right;
    return {dot.X + 3 + shift, dot.Y, {right.left + shift, right.top, right.right + shift, right.bottom}};
}

// The Moon with every dot, in the lunar label font, as the names are written over it.
struct DottedMoon {
    ui::Picture picture;
    std::vector<LunarPosition> dots;
    std::vector<std::string> names;
    void Load(TArdoMainForm& f, int clientW, int clientH) {
        std::vector<LunarPosition> listed;
        ASSERT_TRUE(LoadLunarPositions(listed));
        const auto fit = LoadMoonToFit(picture, clientW, clientH);
        ASSERT_TRUE(fit);
        ui::PixelCanvas& c = picture.canvas();
        c.SetPenColor(kRed);
        c.SetBrushColor(kRed);
        c.SetBrushStyle(ui::BrushStyle::Solid);
        for (int i = 0; i < 33; ++i) {
            dots.push_back(fit->Shown(listed[std::size_t(i)]));
            names.push_back(f.Lists.LunarHlp->Item(i));
            c.Ellipse(dots.back().X - 1, dots.back().Y - 1, dots.back().X + 1, dots.back().Y + 1);
        }
        c.SetBrushStyle(ui::BrushStyle::Clear);
        c.SetFont(ToUiFont(f.ColorSettings.LunarLabelFont));
    }
    // `shown` holds exactly this picture with the name written at `place`, inside the name's ink.
    bool NameAt(const ui::Picture& shown, std::size_t i, const NamePlace& place) {
        ui::Picture one;
        one.CopyFrom(picture);
        one.canvas().SetFont(picture.canvas().CurrentFont());
        one.canvas().TextOut(place.x, place.y, names[i]);
        for (int y = place.box.top; y < place.box.bottom; ++y)
            for (int x = place.box.left; x < place.box.right; ++x)
                if (shown.Pixel(x, y) != one.Pixel(x, y)) return false;
        return place.box.left < place.box.right;
    }
};

// On the Moon scaled down for a small screen the names keep their size while
// the dots close up; a name that would cover or touch a dot or another name is
// written on the dot's other side, and only then.
TEST_F(LunarChart, OnAScaledMoonNoNameCoversADotOrAnotherName) {
    dir.CopyAllData();
    auto& f = MakeForm();
    ASSERT_NO_FATAL_FAILURE(ResizeClient(kSmallScreenClientW, kSmallScreenClientH));
    f.ChartLunar->Trigger();
    ASSERT_TRUE(dialogs->messages.empty());
    const ui::Picture& shown = f.Image2->picture();
    ASSERT_EQ(shown.Width(), 709);
    ASSERT_EQ(shown.Height(), 562);

    DottedMoon moon;
    ASSERT_NO_FATAL_FAILURE(moon.Load(f, kSmallScreenClientW, kSmallScreenClientH));
    ui::PixelCanvas& c = moon.picture.canvas();
    std::vector<NamePlace> places;
    std::vector<std::string> onTheLeft;
    for (std::size_t i = 0; i < 33; ++i) {
        SCOPED_TRACE(moon.names[i]);
        const LunarPosition dot = moon.dots[i];
        for (int dy = -1; dy <= 0; ++dy)
            for (int dx = -1; dx <= 0; ++dx) EXPECT_EQ(shown.Pixel(dot.X + dx, dot.Y + dy), kRed) << "the dot is covered";
        const NamePlace right = RightOfDot(c, dot, moon.names[i]), left = LeftOfDot(c, dot, moon.names[i]);
        const bool isRight = moon.NameAt(shown, i, right), isLeft = moon.NameAt(shown, i, left);
        EXPECT_TRUE(isRight != isLeft) << "the name is neither right nor left of its dot, alone in its place";
        places.push_back(isLeft ? left : right);
        if (isLeft) onTheLeft.push_back(moon.names[i]);
    }
    // Plato's name on the right covers the dot of Montes Alpes.
    EXPECT_EQ(onTheLeft, (std::vector<std::string>{"Eratosthenes", "Plato"}));

    for (std::size_t i = 0; i < 33; ++i) {
        SCOPED_TRACE(moon.names[i]);
        const TextBox& box = places[i].box;
        EXPECT_TRUE(box.left >= 0 && box.top >= 0 && box.right <= shown.Width() && box.bottom <= shown.Height());
        // A name goes left only where on the right it would meet a dot, a name or the picture's edge.
        bool rightClashes = false;
        const TextBox right = RightOfDot(c, moon.dots[i], moon.names[i]).box;
        rightClashes |= right.right > shown.Width();
        for (std::size_t j = 0; j < 33; ++j) {
            if (j == i) continue;
            const TextBox dot{moon.dots[j].X - 1, moon.dots[j].Y - 1, moon.dots[j].X + 1, moon.dots[j].Y + 1};
            EXPECT_FALSE(Meet(box, dot)) << "meets the dot of " << moon.names[j];
            EXPECT_FALSE(Meet(box, places[j].box)) << "meets the name " << moon.names[j];
            rightClashes |= Meet(right, dot) || Meet(right, places[j].box);
        }
        EXPECT_EQ(places[i].box.left < moon.dots[i].X, rightClashes) << "on the left without need, or clashing on the right";
    }

    // Exactly the Moon, its dots and the 33 names in their places.
    for (std::size_t i = 0; i < 33; ++i) c.TextOut(places[i].x, places[i].y, moon.names[i]);
    EXPECT_TRUE(test::SamePicture(shown, moon.picture));
}

// Where the Moon is shown at its own size, the names stay right of their dots
// as they always were, even where one covers another's dot or name: each
// feature in list order, its dot, then its name at (x + 3, y).
TEST_F(LunarChart, AtItsOwnSizeTheMoonIsDrawnAsBefore) {
    // A crowded corner: the second dot under the first name, the third name
    // over the first; left of them there is room.
    std::string crowded = "250 230 Feature01\r\n275 234 Feature02\r\n255 236 Feature03\r\n";
    for (int i = 3; i < 33; ++i) {
        char line[64];
        std::snprintf(line, sizeof line, "%3d %3d Feature%02d\r\n", FeatureX(i), FeatureY(i), i + 1);
        crowded += line;
    }
    const struct {
        const char* what;
        bool shipped;
        int clientW, clientH;
    } cases[] = {{"a crowded list on a small Moon", false, 1000, 700},
                 {"the shipped Moon in a window it fits", true, 1280, 800}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.shipped) dir.CopyAllData();
        auto& f = c.shipped ? MakeForm() : FormWithMoon(crowded);
        ASSERT_NO_FATAL_FAILURE(ResizeClient(c.clientW, c.clientH));
        f.ChartLunar->Trigger();
        ASSERT_TRUE(dialogs->messages.empty());
        std::vector<LunarPosition> listed;
        ASSERT_TRUE(LoadLunarPositions(listed));
        ui::Picture expected;
        ASSERT_TRUE(expected.LoadFromFile("moon.bmp"));
        ui::PixelCanvas& canvas = expected.canvas();
        canvas.SetFont(ToUiFont(f.ColorSettings.LunarLabelFont));
        canvas.SetPenColor(kRed);
        canvas.SetBrushColor(kRed);
        for (int i = 0; i < 33; ++i) {
            const int x = listed[std::size_t(i)].X, y = listed[std::size_t(i)].Y;
            canvas.SetBrushStyle(ui::BrushStyle::Solid);
            canvas.Ellipse(x - 1, y - 1, x + 1, y + 1);
            canvas.SetBrushStyle(ui::BrushStyle::Clear);
            canvas.TextOut(x + 3, y, f.Lists.LunarHlp->Item(i));
        }
        EXPECT_TRUE(test::SamePicture(f.Image2->picture(), expected));
    }
}

// The Moon, on the lunar chart and in the lunar quiz, is never wider or taller
// than the client area: scaled down to the largest size that fits, its
// proportions kept (960 x 760, the shorter side rounded down), never enlarged.
TEST_F(LunarChart, TheMoonIsNeverLargerThanTheClientArea) {
    dir.CopyAllData();
    const struct {
        int clientW, clientH, moonW, moonH;
    } cases[] = {
        {1024, 562, 709, 562},   // a 1024 x 600 screen
        {800, 562, 709, 562},    // 800 x 600
        {1366, 730, 922, 730},   // 1366 x 768
        {1280, 682, 861, 682},   // 1280 x 720
        {960, 760, 960, 760},    // just fits
        {959, 760, 959, 759},    // one column short
        {960, 759, 958, 759},    // one row short
        {2000, 1500, 960, 760},  // larger than the Moon: not enlarged
        {709, 1000, 709, 561},   // tall and narrow
        {1500, 300, 378, 300},   // wide and low
        {120, 90, 113, 90},
        {30, 200, 30, 23},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.clientW) + " x " + std::to_string(c.clientH));
        auto& f = MakeForm();
        ASSERT_NO_FATAL_FAILURE(ResizeClient(c.clientW, c.clientH));
        f.ChartLunar->Trigger();
        ASSERT_TRUE(dialogs->messages.empty());
        EXPECT_EQ(f.Image2->picture().Width(), c.moonW);
        EXPECT_EQ(f.Image2->picture().Height(), c.moonH);
        EXPECT_EQ(f.Image2->Width(), c.clientW) << "the picture's control fills the client area";
        EXPECT_EQ(f.Image2->Height(), c.clientH);

        f.LunarQuiz1->Trigger();
        ASSERT_TRUE(f.Mode.LunarQuizActive);
        const ui::Picture& quiz = f.Image2->picture();
        EXPECT_EQ(quiz.Width(), c.moonW);
        EXPECT_EQ(quiz.Height(), c.moonH);
        int red = 0;
        for (int y = 0; y < quiz.Height(); ++y)
            for (int x = 0; x < quiz.Width(); ++x) red += quiz.Pixel(x, y) == kRed;
        EXPECT_GE(red, 20) << "the mark is on the picture";
        dialogs->messages.clear();
    }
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
