// The quizzes over the data the program ships: every question can be answered
// right, and each quiz plays from its menu item to its score.
#include <map>

#include <gtest/gtest.h>

#include "chart/catalogue.h"
#include "interact/identify.h"
#include "quiz/quiz_fixture.h"

namespace ardow {
namespace {

using test::QuizTest;

class ShippedData : public QuizTest {
protected:
    void SetUp() override {
        QuizTest::SetUp();
        dir.CopyAllData();
    }
};

TEST_F(ShippedData, EveryQuestionHasItsRightAnswerInTheList) {
    auto& f = Form();
    for (int c = 0; c < 88; ++c) {
        const ConstellationName name = ConstellationFromLine(f.Lists.ConHlp->Item(c));
        EXPECT_EQ(name.Abbreviation, ConstAbbrev[c]) << c;
        EXPECT_FALSE(name.Name.empty()) << c;
        EXPECT_NE(name.Name.back(), ' ') << c;
    }
    std::map<std::string, int> listed;
    for (int i = 0; i < f.Lists.StarHlp->Count(); ++i) ++listed[StarNameFromLine(f.Lists.StarHlp->Item(i))];
    const auto stars = LoadCatalogue<NamedStarRecord>(kStarNameFile, kNamedStarCount);
    ASSERT_EQ(stars.size(), 143u);
    for (const auto& star : stars) EXPECT_EQ(listed[star.Name.str()], 1) << star.Name.str();

    const auto objects = LoadCatalogue<MessierRecord>(kMessierFile, kMessierCount);
    ASSERT_EQ(objects.size(), 110u);
    for (int n = 1; n <= 110; ++n) {
        const std::string type = objects[std::size_t(n - 1)].ObjType.str();
        EXPECT_NE(std::find(MTypeCodes.begin(), MTypeCodes.end(), type), MTypeCodes.end()) << "M" << n << " " << type;
        EXPECT_FALSE(MessierTypeName(type).empty()) << "M" << n;
    }
    ASSERT_TRUE(LoadLunarPositions(LunarQuizOf(f).LunarPositions));
    ui::Picture moon;
    ASSERT_TRUE(moon.LoadFromFile("moon.bmp"));
    for (int i = 0; i < 33; ++i) {
        const LunarPosition at = LunarQuizOf(f).LunarPositions[std::size_t(i)];
        EXPECT_TRUE(at.X >= 3 && at.Y >= 3 && at.X + 3 < moon.Width() && at.Y + 3 < moon.Height()) << i;
        EXPECT_FALSE(f.Lists.LunarHlp->Item(i).empty()) << i;
    }
    for (int i = 0; i < 24; ++i) EXPECT_FALSE(f.Lists.GreekHlp->Item(i).empty()) << i;
}

TEST_F(ShippedData, EachQuizPlaysToItsScore) {
    auto& f = Form();

    f.ConQuiz1->Trigger();
    for (int q = 0; q < 2; ++q) {
        const int c = f.View.CurrentConst;
        EXPECT_GT(CountColor(f.Image1->picture(), f.ColorSettings.StarsColor.get()), 20) << "stars on the chart";
        ClickChart();
        f.Lists.ConHlp->ClickItem(c);
        ExpectVerdict("Constellation Quiz", "Next Const.", true,
                      "This constellation is " + ConstellationFromLine(f.Lists.ConHlp->Item(c)).Name + " (" +
                          ConstAbbrev[c] + ")");
        if (q == 0) PressEnter();
    }
    ExpectScoreAfterEnd("You got 2 correct and missed 0.  Your score is 100%.  ");

    f.StarQuiz1->Trigger();
    StarQuizOf(f).MagOKButton->Click();
    const std::string star = StarQuizOf(f).StarNameTable[std::size_t(f.Quiz.QuizPick - 1)].Name.str();
    ClickChart();
    for (int i = 0; i < f.Lists.StarHlp->Count(); ++i)
        if (StarNameFromLine(f.Lists.StarHlp->Item(i)) == star) {
            f.Lists.StarHlp->ClickItem(i);
            break;
        }
    ExpectVerdict("Star Name Quiz", "Next Star", true, "This star is " + star);
    ExpectScoreAfterEnd("You got 1 correct and missed 0.  Your score is 100%.  ");

    f.MesQuiz1->Trigger();
    MessierQuizOf(f).MBothRadio->Click();
    MessierQuizOf(f).MWhichDoneButton->Click();
    const int m = f.Quiz.QuizPick;
    const std::string type = MessierQuizOf(f).MessierTable[std::size_t(m - 1)].ObjType.str();
    ClickChart();
    MessierQuizOf(f).MQNumEdit->TypeText(std::to_string(m));
    MessierQuizOf(f).MQNumOKButton->Click();
    ExpectVerdict("Messier Object Quiz", "Continue...", true, "This object is M " + std::to_string(m));
    PressEnter();
    f.Lists.MTypeHlp->ClickItem(int(std::find(MTypeCodes.begin(), MTypeCodes.end(), type) - MTypeCodes.begin()));
    ExpectVerdict("Messier Object Quiz", "Next Object", true, "This object is a " + MessierTypeName(type));
    ExpectScoreAfterEnd("You got 2 correct and missed 0.  Your score is 100%.  ");

    f.LunarQuiz1->Trigger();
    // The 960 x 760 Moon is larger than this window: it is shown whole, scaled
    // down, with the mark on the feature's place scaled alike.
    const ui::Picture& moon = f.Image2->picture();
    const int clientW = f.Window().ClientWidth(), clientH = f.Window().ClientHeight();
    ASSERT_TRUE(clientW < 960 || clientH < 760);
    EXPECT_TRUE(moon.Width() == clientW || moon.Height() == clientH);
    EXPECT_LE(moon.Width(), clientW);
    EXPECT_LE(moon.Height(), clientH);
    EXPECT_NEAR(moon.Width(), 960.0 * moon.Height() / 760, 1);
    const LunarPosition at = LunarQuizOf(f).LunarPositions[std::size_t(f.Quiz.QuizPick - 1)];
    const int x = int(at.X * moon.Width() / 960.0), y = int(at.Y * moon.Height() / 760.0);
    EXPECT_EQ(moon.Pixel(x, y), test::kRed);
    ClickPicture();
    f.Lists.LunarHlp->ClickItem(f.Quiz.QuizPick - 1);
    ExpectVerdict("Lunar Features Quiz", "Next Item", true, "This feature is " + f.Lists.LunarHlp->Item(f.Quiz.QuizPick - 1));
    ExpectScoreAfterEnd("You got 1 correct and missed 0.  Your score is 100%.  ");

    f.GreekQuiz1->Trigger();
    ClickPicture();
    f.Lists.GreekHlp->ClickItem((f.Quiz.QuizPick + 1) % 24);
    ExpectVerdict("Greek Alphabet Quiz", "Next Letter", false, "This letter is " + f.Lists.GreekHlp->Item(f.Quiz.QuizPick));
    ExpectScoreAfterEnd("You got 0 correct and missed 1.  Your score is 0%.  ");
}

TEST_F(ShippedData, AChartClickWhileAHelpListIsOpenIdentifiesNothing) {
    auto& f = Form();
    f.ChartConst->Trigger();
    f.Navigation->RadioButtons[59]->Click();  // Ori
    f.Navigation->ConOKButton->Click();
    ASSERT_TRUE(f.Mode.StarChartShown);
    const PlottedObject* star = nullptr;
    for (int i = 0; i < f.Plotted.PlottedCount && !star; ++i) {
        const PlottedObject& o = f.Plotted.PlottedObjects[std::size_t(i)];
        if (o.Kind == 'S' && OnScreen(f.Geometry, {o.X, o.Y})) star = &o;
    }
    ASSERT_NE(star, nullptr);
    const auto click = [&] {
        const int dx = f.Window().ClientWidth() / 2 - f.Geometry.MidX, dy = f.Window().ClientHeight() / 2 - f.Geometry.MidY;
        f.Image1->Click(star->X + dx, star->Y + dy);
    };
    click();
    ASSERT_TRUE(f.InfoPanel->ObjInfoPanel->Visible()) << "the star is identified on the browsable chart";
    f.InfoPanel->ObjInfoButton->Click();
    ASSERT_TRUE(MenusEnabled());

    f.ConstList1->Trigger();
    click();
    EXPECT_FALSE(f.InfoPanel->ObjInfoPanel->Visible()) << "not while the list holds the menus";
    f.Lists.ConHlp->ClickItem(0);
    EXPECT_TRUE(MenusEnabled());
}

}  // namespace
}  // namespace ardow
