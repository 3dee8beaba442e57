#include <set>

#include <gtest/gtest.h>

#include "formats/real48.h"
#include "quiz/quiz_fixture.h"

namespace ardow {
namespace {

using test::QuizTest;

class StarQuiz : public QuizTest {
protected:
    void SetUp() override {
        QuizTest::SetUp();
        WriteAll();
    }
    // Starts the quiz and takes the limit typed into the start panel.
    void StartWithLimit(const std::string& keys) {
        auto& f = Form();
        f.StarQuiz1->Trigger();
        ASSERT_TRUE(StarQuizOf(f).StarMagGroup->Visible());
        if (!keys.empty()) StarQuizOf(f).MagLimitEdit->TypeText(keys);
        StarQuizOf(f).MagOKButton->Click();
    }
    int LineOf(int star) const { return 143 - star; }  // the list runs from star 143 down
    // Answers the question on screen (right or not), then asks the next.
    void Answer(bool right) {
        auto& f = Form();
        ClickChart();
        f.Lists.StarHlp->ClickItem(LineOf(right ? f.Quiz.QuizPick : f.Quiz.QuizPick % 143 + 1));
    }
};

TEST_F(StarQuiz, FromTheMenuToTheScore) {
    auto& f = Form();
    f.StarQuiz1->Trigger();
    EXPECT_TRUE(Seen().empty()) << "the start panel carries the instruction";
    EXPECT_TRUE(StarQuizOf(f).StarMagGroup->Visible());
    EXPECT_EQ(StarQuizOf(f).StarMagGroup->Caption(), "Bright Star Quiz");
    EXPECT_EQ(StarQuizOf(f).Label2->Caption(), "Enter star magnitude limit for quiz, then \"ok\".");
    EXPECT_EQ(StarQuizOf(f).Label3->Caption(), "Click on each chart to name the indicated star.");
    EXPECT_EQ(StarQuizOf(f).MagLimitEdit->Text(), "6.0");
    EXPECT_TRUE(StarQuizOf(f).MagLimitEdit->Focused());
    EXPECT_EQ(StarQuizOf(f).StarMagLimit, 6.0L);
    EXPECT_TRUE(f.Mode.QuizActive && f.Mode.Runs(QuizKind::Star));
    EXPECT_EQ(f.OptionSetNo, 2);
    EXPECT_EQ(StarQuizOf(f).StarNameTable.size(), 143u);
    EXPECT_TRUE(MenusDisabled());
    ClickChart();
    EXPECT_FALSE(f.Lists.StarHlp->Visible()) << "no question yet";

    const long double homeRA = f.View.CenterRA, homeDec = f.View.CenterDec;
    StarQuizOf(f).MagOKButton->Click();
    EXPECT_FALSE(StarQuizOf(f).StarMagGroup->Visible());
    for (int q = 0; q < 4; ++q) {
        const int n = f.Quiz.QuizPick;
        SCOPED_TRACE("star " + std::to_string(n));
        ASSERT_GE(n, 1);
        ASSERT_LE(n, 143);
        EXPECT_EQ(f.View.CurrentConst, n % 88);
        EXPECT_EQ(f.View.CenterRARad, R48(R48(test::StarRA(n)) * RadPerHour));
        EXPECT_EQ(f.View.CenterDecRad, R48(R48(test::StarDec(n)) * DegToRad));
        EXPECT_EQ(f.View.CenterRA, homeRA) << "the navigation centre stays";
        EXPECT_EQ(f.View.CenterDec, homeDec);
        ui::Picture& chart = f.Image1->picture();
        const int mx = f.Geometry.MidX, my = f.Geometry.MidY;
        EXPECT_GT(CountColor(chart, mx, my, 6, test::kStarLabel), 24) << "a circle in the star label colour";
        EXPECT_EQ(CountColor(chart, mx, my, 3, test::kStarLabel), 0) << "an open one, around the star";
        EXPECT_EQ(CountColor(chart, test::kStarLabel), CountColor(chart, mx, my, 6, test::kStarLabel)) << "one mark";
        ExpectQuizChart(test::kStarLabel);
        EXPECT_TRUE(MenusDisabled());

        const bool right = q != 2;
        Answer(right);
        EXPECT_FALSE(f.Lists.StarHlp->Visible());
        ExpectVerdict("Star Name Quiz", "Next Star", right, "This star is " + test::StarName(n));
        if (q < 3) f.Quizzes->NextQButton->Click();
    }
    ExpectScoreAfterEnd("You got 3 correct and missed 1.  Your score is 75%.  ");
}

TEST_F(StarQuiz, MagnitudeLimitEntries) {
    struct Case {
        const char* keys;  // typed over the whole box
        const char* shown;
        bool accepted;
    };
    const Case cases[] = {{"6 ", "6. ", true},   {" 5", " .5", false}, {"  ", " . ", false}, {"19", "1.9", false},
                          {"71", "7.1", false}, {"20", "2.0", true},  {"70", "7.0", true},  {"45", "4.5", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        auto& f = Form();
        const std::size_t before = Seen().size();
        f.StarQuiz1->Trigger();
        StarQuizOf(f).MagLimitEdit->TypeText(c.keys);
        ASSERT_EQ(StarQuizOf(f).MagLimitEdit->Text(), c.shown);
        StarQuizOf(f).MagOKButton->Click();
        if (c.accepted) {
            EXPECT_EQ(Seen().size(), before);
            EXPECT_FALSE(StarQuizOf(f).StarMagGroup->Visible());
            EXPECT_EQ(StarQuizOf(f).StarMagLimit, R48(*ReadMagnitude(c.shown)));
        } else {
            ASSERT_EQ(Seen().size(), before + 1);
            EXPECT_EQ(LastSeen().text, "Invalid Magnitude - must be between 2.0 and 7.0");
            EXPECT_EQ(LastSeen().caption, ui::ApplicationTitle());
            EXPECT_TRUE(StarQuizOf(f).StarMagGroup->Visible()) << "the panel stays for a correction";
            EXPECT_TRUE(StarQuizOf(f).MagLimitEdit->Focused());
            EXPECT_EQ(StarQuizOf(f).StarMagLimit, 6.0L) << "the previous limit stays";
            StarQuizOf(f).MagLimitEdit->SetText("");
            StarQuizOf(f).MagLimitEdit->TypeText("60");
            StarQuizOf(f).MagOKButton->Click();
            EXPECT_FALSE(StarQuizOf(f).StarMagGroup->Visible());
        }
        EXPECT_LE(test::StarMag(f.Quiz.QuizPick), StarQuizOf(f).StarMagLimit);
        Answer(true);
        PressEscape();
        ASSERT_TRUE(MenusEnabled());
    }
}

TEST_F(StarQuiz, LimitsAreStrictInTheSouthAndInclusiveInMagnitude) {
    WriteOptions(-90, 0);
    auto& f = Form();
    StartWithLimit("20");  // 2.0
    std::set<int> asked;
    for (int q = 0; q < 200; ++q) {
        asked.insert(f.Quiz.QuizPick);
        Answer(true);
        PressEnter();
    }
    // Stars north of 0 degrees (number > 70) of magnitude 2.0 or brighter.
    std::set<int> expected;
    for (int n = 71; n <= 143; ++n)
        if (n % 60 <= 20) expected.insert(n);
    EXPECT_EQ(asked, expected);
    EXPECT_TRUE(asked.count(80) && asked.count(140)) << "magnitude exactly 2.0";
    Answer(true);
    PressEscape();

    f.StarQuiz1->Trigger();
    EXPECT_EQ(StarQuizOf(f).MagLimitEdit->Text(), "6.0") << "every start begins at 6.0";
    EXPECT_EQ(StarQuizOf(f).StarMagLimit, 6.0L);
}

TEST_F(StarQuiz, NamesMatchExactlyWithCase) {
    std::string list;
    for (int n = 143; n >= 1; --n) list += test::Padded("x", 13) + test::Padded("STAR" + test::StarName(n).substr(4), 15) + "\r\n";
    dir.WriteText("starlst.dat", list);
    auto& f = Form();
    StartWithLimit("");
    const int n = f.Quiz.QuizPick;
    ClickChart();
    f.Lists.StarHlp->ClickItem(LineOf(n));
    ExpectVerdict("Star Name Quiz", "Next Star", false, "This star is " + test::StarName(n));
}

TEST_F(StarQuiz, TooFewStarsWithinTheLimitsEndTheRunWithAMessage) {
    WriteOptions(-90, 67);  // north of 67 degrees and 2.0 or brighter: stars 138, 139, 140
    auto& f = Form();
    StartWithLimit("20");
    ASSERT_EQ(Seen().size(), 1u);
    EXPECT_EQ(LastSeen().caption, "Star Name Quiz");
    EXPECT_NE(LastSeen().text.find("magnitude 2.0"), std::string::npos) << LastSeen().text;
    EXPECT_NE(LastSeen().text.find("limit of 67 degrees"), std::string::npos);
    EXPECT_NE(LastSeen().text.find("Star Quiz Config."), std::string::npos);
    EXPECT_TRUE(LastSeen().menusEnabled);
    EXPECT_FALSE(f.Mode.QuizActive || f.Mode.Runs(QuizKind::Star));
    EXPECT_TRUE(StarQuizOf(f).StarNameTable.empty());
    EXPECT_FALSE(StarQuizOf(f).StarMagGroup->Visible());
    EXPECT_EQ(f.Quiz.PickHistory[std::size_t(KindInfo(QuizKind::Star).historyRow)], PickHistoryRow{}) << "nothing was drawn";

    WriteOptions(-90, -90);
    StartWithLimit("");
    EXPECT_TRUE(f.Mode.Runs(QuizKind::Star)) << "with wider limits the quiz runs";
}

TEST_F(StarQuiz, MissingOrShortStarFilesAreNamed) {
    struct Case {
        const char* file;
        std::size_t keep;  // bytes kept, 0 removes the file
    };
    for (const Case c : {Case{"starname.dat", 0}, Case{"starname.dat", 142 * 39}, Case{"starlst.dat", 0}}) {
        SCOPED_TRACE(c.file);
        WriteStars();
        if (c.keep) {
            auto bytes = dir.Read(c.file);
            bytes.resize(c.keep);
            dir.Write(c.file, bytes);
        } else {
            dir.Remove(c.file);
        }
        TArdoMainForm form;
        form.StarQuiz1->Trigger();
        ASSERT_FALSE(Seen().empty());
        const std::string named = std::string(c.file) == "starname.dat" ? "STARNAME.DAT" : c.file;
        EXPECT_EQ(LastSeen().text, "The file \"" + named + "\" is missing or incomplete, so the quiz cannot start.");
        EXPECT_FALSE(form.Mode.QuizActive);
        EXPECT_FALSE(StarQuizOf(form).StarMagGroup->Visible());
        EXPECT_TRUE(form.Quizes1->Enabled());
    }
}

}  // namespace
}  // namespace ardow
