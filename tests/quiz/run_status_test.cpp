// The answer panel's line of where the run stands.
#include "quiz/run_status.h"

#include "quiz/quiz_fixture.h"

namespace ardow::test {
namespace {

TEST(RunStatusText, NamesTheQuizTheQuestionAndTheRightAnswers) {
    struct Case {
        std::string caption;
        int answered, right;
        std::string text;
    };
    for (const Case& c : {Case{"Constellation Quiz", 4, 3, "Constellation Quiz \u2014 question 4, 3 right"},
                          Case{"Greek Alphabet Quiz", 1, 0, "Greek Alphabet Quiz \u2014 question 1, 0 right"},
                          Case{"Messier Object Quiz", 120, 119, "Messier Object Quiz \u2014 question 120, 119 right"}})
        EXPECT_EQ(RunStatusText(c.caption, c.answered, c.right), c.text);
}

class RunStatus : public QuizTest {
protected:
    void SetUp() override {
        QuizTest::SetUp();
        WriteAll();
    }
    const ui::Label& Line() { return *Form().Quizzes->RunStatusLabel; }
};

// Each verdict says how many questions have been answered and how many right,
// on a line of its own under the buttons, in a panel clear of the chart's
// middle, where the question is.
TEST_F(RunStatus, EachVerdictSaysWhereTheRunStands) {
    auto& f = Form();
    f.ConQuiz1->Trigger();
    const bool rights[] = {true, false, true, true};
    int right = 0;
    for (int q = 0; q < 4; ++q) {
        SCOPED_TRACE(q);
        ClickChart();
        const int asked = f.View.CurrentConst;
        f.Lists.ConHlp->ClickItem(rights[q] ? asked : (asked + 1) % 88);
        right += rights[q] ? 1 : 0;
        ASSERT_TRUE(f.Quizzes->VerdictShown());
        EXPECT_EQ(Line().Caption(), "Constellation Quiz \u2014 question " + std::to_string(q + 1) + ", " +
                                        std::to_string(right) + " right");
        EXPECT_TRUE(Line().Visible());
        f.Quizzes->NextQButton->Click();
    }
    const ui::GroupBox& panel = *f.Quizzes->QRightWrongGroup;
    const ui::Button& next = *f.Quizzes->NextQButton;
    EXPECT_GE(Line().Top(), next.Top() + next.Height()) << "under the buttons";
    EXPECT_LE(Line().Top() + Line().Height(), panel.Height());
    EXPECT_LE(Line().Left() + Line().Width(), panel.Width());
    const int mx = f.Geometry.MidX, my = f.Geometry.MidY;
    EXPECT_FALSE(mx >= panel.Left() && mx < panel.Left() + panel.Width() && my >= panel.Top() &&
                 my < panel.Top() + panel.Height())
        << "the panel covers the question";
}

// In a Messier run of both kinds each object asks two questions, and each counts.
TEST_F(RunStatus, TheMessierNumberAndTypeAreAQuestionEach) {
    auto& f = Form();
    f.MesQuiz1->Trigger();
    MessierQuizOf(f).MBothRadio->Click();
    MessierQuizOf(f).MWhichDoneButton->Click();
    ClickChart();
    MessierQuizOf(f).MQNumEdit->TypeText(std::to_string(f.Quiz.QuizPick));
    MessierQuizOf(f).MQNumOKButton->Click();
    EXPECT_EQ(Line().Caption(), "Messier Object Quiz \u2014 question 1, 1 right");
    f.Quizzes->NextQButton->Click();
    f.Lists.MTypeHlp->ClickItem((f.Quiz.QuizPick + 1) % 6);  // the fixture's type of Mn is line n % 6
    EXPECT_EQ(Line().Caption(), "Messier Object Quiz \u2014 question 2, 1 right");
}

}  // namespace
}  // namespace ardow::test
