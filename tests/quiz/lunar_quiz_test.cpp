#include <set>

#include <gtest/gtest.h>

#include "quiz/quiz_fixture.h"
#include "support/moon_fixture.h"

namespace ardow {
namespace {

using test::FeatureAt;
using test::QuizTest;

class LunarQuiz : public QuizTest {
protected:
    void SetUp() override {
        QuizTest::SetUp();
        WriteAll();
    }
    // One filled red dot on the Moon, centred on the feature asked.
    void ExpectOneMarkOn(int n) {
        auto& f = Form();
        ui::Picture& moon = f.Image2->picture();
        ASSERT_EQ(moon.Width(), 240);
        const LunarPosition at = FeatureAt(n);
        EXPECT_EQ(moon.Pixel(at.X, at.Y), test::kRed) << "the dot covers the listed position";
        // Centred on it exactly, as the lunar chart centres its dots.
        const test::Box mark = test::RedBox(moon, at.X, at.Y, 6);
        EXPECT_EQ(mark.DoubleCentreX(), 2 * at.X);
        EXPECT_EQ(mark.DoubleCentreY(), 2 * at.Y);
        EXPECT_EQ(mark.Width(), 6);
        EXPECT_EQ(mark.Height(), 6);
        for (auto [dx, dy] : {std::pair{-2, 0}, {2, 0}, {0, -2}, {0, 2}})
            EXPECT_EQ(moon.Pixel(at.X + dx, at.Y + dy), test::kRed) << "centred: " << dx << "," << dy;
        const int near = CountColor(moon, at.X, at.Y, 3, test::kRed);
        EXPECT_GE(near, 20);
        EXPECT_EQ(CountColor(moon, test::kRed), near) << "one mark only";
        EXPECT_EQ(moon.Pixel(0, 0), test::kMoonGrey);
    }
};

TEST_F(LunarQuiz, FromTheMenuToTheScore) {
    auto& f = Form();
    f.LunarQuiz1->Trigger();
    ASSERT_EQ(Seen().size(), 1u);
    EXPECT_EQ(LastSeen().text, "Click on chart to identify indicated features.");
    EXPECT_EQ(LastSeen().caption, "Lunar Quiz");
    EXPECT_EQ(LastSeen().icon, ui::Icon::None);
    EXPECT_FALSE(LastSeen().menusEnabled);
    EXPECT_TRUE(f.Mode.QuizActive && f.Mode.Runs(QuizKind::Lunar));
    EXPECT_TRUE(f.Image2->Visible());
    EXPECT_FALSE(f.Image1->Visible());
    EXPECT_EQ(LunarQuizOf(f).LunarPositions.size(), 33u);
    EXPECT_FALSE(f.Window().BusyCursor());

    int previous = 0;
    for (int q = 0; q < 4; ++q) {
        const int n = f.Quiz.QuizPick;
        SCOPED_TRACE("feature " + std::to_string(n));
        ASSERT_NE(n, previous);
        ExpectOneMarkOn(n);
        if (previous) { EXPECT_EQ(f.Image2->picture().Pixel(FeatureAt(previous).X, FeatureAt(previous).Y), test::kMoonGrey); }
        EXPECT_TRUE(MenusDisabled());
        ClickPicture();
        ASSERT_TRUE(f.Lists.LunarHlp->Visible());
        const bool right = q != 3;
        f.Lists.LunarHlp->ClickItem(right ? n - 1 : n % 33);
        EXPECT_FALSE(f.Lists.LunarHlp->Visible());
        ExpectVerdict("Lunar Features Quiz", "Next Item", right, "This feature is " + test::FeatureName(n));
        ClickPicture();
        EXPECT_FALSE(f.Lists.LunarHlp->Visible()) << "a click with the verdict up opens nothing";
        previous = n;
        if (q < 3) PressEnter();
    }
    ExpectScoreAfterEnd("You got 3 correct and missed 1.  Your score is 75%.  ");
    EXPECT_TRUE(f.Image2->Visible()) << "the Moon with its last mark stays";
    ExpectOneMarkOn(previous);
    ClickPicture();
    EXPECT_FALSE(f.Lists.LunarHlp->Visible());
}

// In a window smaller than the Moon the whole picture is shown, scaled down,
// and every question's mark sits on its feature, at its own size.
TEST_F(LunarQuiz, AMoonLargerThanTheWindowIsScaledDownAndTheMarkStaysOnItsFeature) {
    test::WriteLargeMarkedMoon(dir);
    auto& f = Form();
    f.LunarQuiz1->Trigger();
    const ui::Picture& moon = f.Image2->picture();
    ASSERT_LT(f.Window().ClientHeight(), test::kLargeMoonHeight);
    EXPECT_TRUE(moon.Width() == f.Window().ClientWidth() || moon.Height() == f.Window().ClientHeight());
    EXPECT_LE(moon.Height(), f.Window().ClientHeight());
    const double scale = double(moon.Height()) / test::kLargeMoonHeight;
    for (int q = 0; q < 12; ++q) {
        const int n = f.Quiz.QuizPick;
        SCOPED_TRACE(n);
        const int x = int(test::LargeMoonX(n - 1) * scale), y = int(test::LargeMoonY(n - 1) * scale);
        const test::Box square = test::SquareBox(moon, x, y, 14);
        const test::Box mark = test::RedBox(moon, x, y, 14);
        EXPECT_EQ(mark.Width(), 6) << "the mark keeps its size";
        EXPECT_EQ(mark.Height(), 6);
        EXPECT_NEAR(mark.DoubleCentreX(), square.DoubleCentreX(), 2) << "the mark is off its feature";
        EXPECT_NEAR(mark.DoubleCentreY(), square.DoubleCentreY(), 2) << "the mark is off its feature";
        auto& shown = f.Image2->picture();
        EXPECT_GE(CountColor(shown, x, y, 14, test::kRed), 28) << "a filled mark";
        EXPECT_EQ(CountColor(shown, test::kRed), CountColor(shown, x, y, 14, test::kRed)) << "one mark only";
        ClickPicture();
        f.Lists.LunarHlp->ClickItem(0);
        PressEnter();
    }
}

TEST_F(LunarQuiz, EveryFeatureCanBeAsked) {
    auto& f = Form();
    f.LunarQuiz1->Trigger();
    std::set<int> asked;
    for (int q = 0; q < 300; ++q) {
        asked.insert(f.Quiz.QuizPick);
        ClickPicture();
        f.Lists.LunarHlp->ClickItem(0);
        PressEnter();
    }
    EXPECT_EQ(asked.size(), 33u);
    EXPECT_EQ(*asked.begin(), 1);
    EXPECT_EQ(*asked.rbegin(), 33);
}

TEST_F(LunarQuiz, MissingOrShortFilesAreNamedAndTheDisplayStays) {
    struct Case {
        const char* file;
        bool remove;  // otherwise cut short
    };
    for (const Case c : {Case{"moon.bmp", true}, Case{"lunarlst.dat", true}, Case{"lunarlst.dat", false}}) {
        SCOPED_TRACE(c.file);
        WriteLunar();
        if (c.remove) {
            dir.Remove(c.file);
        } else {
            std::string shortList;
            for (int i = 1; i <= 20; ++i) shortList += " 10  10 Feature\r\n";
            dir.WriteText(c.file, shortList);
        }
        TArdoMainForm form;
        const bool chartShown = form.Image1->Visible();
        form.LunarQuiz1->Trigger();
        ASSERT_FALSE(Seen().empty());
        EXPECT_EQ(LastSeen().text, std::string("The file \"") + c.file + "\" is missing or incomplete, so the quiz cannot start.");
        EXPECT_FALSE(form.Mode.QuizActive);
        EXPECT_EQ(form.Image1->Visible(), chartShown);
        EXPECT_TRUE(LunarQuizOf(form).LunarPositions.empty());
        EXPECT_TRUE(form.Quizes1->Enabled());
    }
}

TEST_F(LunarQuiz, MoonGoneDuringTheRunEndsIt) {
    auto& f = Form();
    f.LunarQuiz1->Trigger();
    ClickPicture();
    f.Lists.LunarHlp->ClickItem(0);
    dir.Remove("moon.bmp");
    PressEnter();
    EXPECT_NE(LastSeen().text.find("\"moon.bmp\" is missing"), std::string::npos) << LastSeen().text;
    EXPECT_TRUE(LastSeen().menusEnabled);
    EXPECT_FALSE(f.Mode.QuizActive);
    EXPECT_TRUE(LunarQuizOf(f).LunarPositions.empty());
}

}  // namespace
}  // namespace ardow
