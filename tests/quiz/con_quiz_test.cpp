#include <set>

#include <gtest/gtest.h>

#include "quiz/quiz_fixture.h"

namespace ardow {
namespace {

using test::QuizTest;

class ConQuiz : public QuizTest {
protected:
    void SetUp() override {
        QuizTest::SetUp();
        WriteAll();
    }
    // The chart of the question: centred on the constellation's const.dat
    // position, drawn with option set 1 (a 60-degree field with the grid).
    void ExpectChartOf(int c) {
        auto& f = Form();
        EXPECT_TRUE(f.Image1->Visible());
        EXPECT_FALSE(f.Image2->Visible());
        EXPECT_FALSE(f.Lists.ConHlp->Visible());
        EXPECT_EQ(f.View.FieldSize, 60);
        EXPECT_DOUBLE_EQ(double(f.View.CenterDec), double(R48(test::ConstDec(c))));
        EXPECT_DOUBLE_EQ(double(f.View.HomeDec), double(f.View.CenterDec));
        EXPECT_GT(CountColor(f.Image1->picture(), test::kGrid), 100) << "the chart was drawn";
        ExpectQuizChart(std::nullopt);  // the constellation to name is the one at the centre: no mark
    }
};

TEST_F(ConQuiz, FromTheMenuToTheScoreWithMenusLockedThroughout) {
    auto& f = Form();
    f.ConQuiz1->Trigger();
    ASSERT_EQ(Seen().size(), 1u);
    EXPECT_EQ(Seen()[0].text, "Click on each chart to name the centered constellation.");
    EXPECT_EQ(Seen()[0].caption, "Constellation Quiz");
    EXPECT_EQ(Seen()[0].icon, ui::Icon::None);
    EXPECT_FALSE(Seen()[0].menusEnabled);
    EXPECT_TRUE(f.Mode.QuizActive && f.Mode.Runs(QuizKind::Con));
    EXPECT_FALSE(f.Mode.StarChartShown);
    EXPECT_EQ(f.OptionSetNo, 1);
    EXPECT_FALSE(f.Window().BusyCursor());

    std::vector<int> asked;
    for (int q = 0; q < 6; ++q) {
        const int c = f.View.CurrentConst;
        asked.push_back(c);
        SCOPED_TRACE("question " + std::to_string(q) + ", constellation " + std::to_string(c));
        ExpectChartOf(c);
        EXPECT_TRUE(MenusDisabled());
        ClickChart();
        ASSERT_TRUE(f.Lists.ConHlp->Visible());
        EXPECT_FALSE(f.Quizzes->QRightWrongGroup->Visible());
        const bool right = q % 3 != 1;
        f.Lists.ConHlp->ClickItem(right ? c : (c + 1) % 88);
        EXPECT_FALSE(f.Lists.ConHlp->Visible());
        const std::string answer = "This constellation is " + test::ConstName(c) + " (" + ConstAbbrev[c] + ")";
        ExpectVerdict("Constellation Quiz", "Next Const.", right, answer);
        EXPECT_TRUE(MenusDisabled());
        ClickChart();
        EXPECT_FALSE(f.Lists.ConHlp->Visible()) << "a chart click with the verdict up opens nothing";
        if (q < 5) PressEnter();  // Next
    }
    EXPECT_EQ(std::set<int>(asked.begin(), asked.end()).size(), 6u);
    EXPECT_EQ(f.Quiz.RightCount, 4);
    EXPECT_EQ(f.Quiz.WrongCount, 2);
    ExpectScoreAfterEnd("You got 4 correct and missed 2.  Your score is 67%.  ");
    EXPECT_TRUE(f.Image1->Visible()) << "the last chart stays";
    ClickChart();
    EXPECT_FALSE(f.Lists.ConHlp->Visible()) << "after the run a chart click does nothing";
}

TEST_F(ConQuiz, OnlyConstellationsStrictlyNorthOfTheLimitAreAsked) {
    // Seven constellations lie north of -30 degrees; one lies exactly on it.
    std::vector<long double> decs(89, -60.0L);
    for (int c : {0, 9, 20, 33, 50, 70, 87}) decs[std::size_t(c)] = 10.0L + c * 0.5L;
    decs[40] = -30.0L;
    WriteConstellations(decs);
    WriteOptions(-30);
    auto& f = Form();
    f.ConQuiz1->Trigger();
    std::set<int> asked;
    for (int q = 0; q < 40; ++q) {
        asked.insert(f.View.CurrentConst);
        ClickChart();
        f.Lists.ConHlp->ClickItem(0);
        PressEnter();
    }
    EXPECT_EQ(asked, (std::set<int>{0, 9, 20, 33, 50, 70, 87})) << "index 0 and the last one included";
}

TEST_F(ConQuiz, HistoryCarriesOverFromOneRunToTheNext) {
    // Exactly six constellations can be asked, index 0 among them: after
    // start-up it waits for five others, and the picks then cycle, across runs too.
    std::vector<long double> decs(89, -60.0L);
    for (int c : {0, 12, 24, 36, 48, 60}) decs[std::size_t(c)] = 20.0L;
    WriteConstellations(decs);
    WriteOptions(0);
    auto& f = Form();
    std::vector<int> asked;
    for (int run = 0; run < 3; ++run) {
        f.ConQuiz1->Trigger();
        for (int q = 0; q < 4; ++q) {
            asked.push_back(f.View.CurrentConst);
            ClickChart();
            f.Lists.ConHlp->ClickItem(f.View.CurrentConst);
            if (q < 3) PressEnter();
        }
        PressEscape();
        ASSERT_TRUE(MenusEnabled());
    }
    for (int q = 0; q < 5; ++q) EXPECT_NE(asked[std::size_t(q)], 0);
    EXPECT_EQ(asked[5], 0);
    for (std::size_t q = 0; q + 6 <= asked.size(); ++q)
        EXPECT_EQ(std::set<int>(asked.begin() + long(q), asked.begin() + long(q) + 6).size(), 6u) << q;
}

TEST_F(ConQuiz, TooFewConstellationsNorthOfTheLimitDoNotStartARun) {
    std::vector<long double> decs(89, -60.0L);
    for (int c : {3, 4, 5, 6, 7}) decs[std::size_t(c)] = 30.0L;
    WriteConstellations(decs);
    WriteOptions(25);
    auto& f = Form();
    f.ConQuiz1->Trigger();
    ASSERT_EQ(Seen().size(), 1u);
    EXPECT_NE(LastSeen().text.find("southern declination limit of 25 degrees"), std::string::npos) << LastSeen().text;
    EXPECT_NE(LastSeen().text.find("Con. Quiz Config."), std::string::npos);
    EXPECT_TRUE(LastSeen().menusEnabled);
    EXPECT_FALSE(f.Mode.QuizActive);
    EXPECT_FALSE(f.Mode.Runs(QuizKind::Con));
    EXPECT_TRUE(MenusEnabled());
    EXPECT_EQ(f.OptionSetNo, 4) << "the chart options stay loaded";
    EXPECT_EQ(f.View.FieldSize, 50);
}

TEST_F(ConQuiz, ConstDatGoneDuringTheRunEndsItWithAMessage) {
    auto& f = Form();
    f.ConQuiz1->Trigger();
    ClickChart();
    f.Lists.ConHlp->ClickItem(f.View.CurrentConst);
    dir.Remove("const.dat");
    PressEnter();
    EXPECT_NE(LastSeen().text.find("\"const.dat\" is missing"), std::string::npos) << LastSeen().text;
    EXPECT_TRUE(LastSeen().menusEnabled);
    EXPECT_FALSE(f.Mode.QuizActive);
    EXPECT_FALSE(f.Quizzes->QRightWrongGroup->Visible());
    EXPECT_TRUE(MenusEnabled());
}

TEST_F(ConQuiz, MissingFilesAreNamedAndNothingStarts) {
    for (const char* file : {"const.dat", "constlst.dat"}) {
        SCOPED_TRACE(file);
        WriteConstellations();
        dir.Remove(file);
        auto form = std::make_unique<TArdoMainForm>();
        const std::size_t before = Seen().size();
        form->ConQuiz1->Trigger();
        ASSERT_EQ(Seen().size(), before + 1);
        EXPECT_EQ(LastSeen().text, std::string("The file \"") + file + "\" is missing or incomplete, so the quiz cannot start.");
        EXPECT_EQ(LastSeen().caption, "Constellation Quiz");
        EXPECT_FALSE(form->Mode.QuizActive);
        EXPECT_TRUE(form->Quizes1->Enabled() && form->File1->Enabled() && form->Help1->Enabled());
    }
}

}  // namespace
}  // namespace ardow
