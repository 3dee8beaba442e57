// What the quizzes share: keyboard play, the lists' Help use, and the clicks
// that must do nothing in each state of a run.
#include <gtest/gtest.h>

#include "quiz/quiz_fixture.h"

namespace ardow {
namespace {

using test::QuizTest;

class QuizFramework : public QuizTest {
protected:
    void SetUp() override {
        QuizTest::SetUp();
        WriteAll();
    }
    // Moves the focused list's selection to `line` with the arrow keys and chooses it with Enter.
    void ChooseWithKeys(ui::ListBox& list, int line) {
        ASSERT_TRUE(list.Focused());
        for (int guard = 0; guard < 200 && list.ItemIndex() != line; ++guard)
            Form().Window().PressKey(list.ItemIndex() < line ? ui::VK_DOWN : ui::VK_UP);
        ASSERT_EQ(list.ItemIndex(), line);
        PressEnter();
    }
};

TEST_F(QuizFramework, AQuizIsPlayedWithTheKeyboardOnceTheChartIsClicked) {
    auto& f = Form();
    f.GreekQuiz1->Trigger();
    for (int q = 0; q < 3; ++q) {
        ClickPicture();
        ChooseWithKeys(*f.Lists.GreekHlp, q == 1 ? (f.Quiz.QuizPick + 1) % 24 : f.Quiz.QuizPick);
        EXPECT_FALSE(f.Lists.GreekHlp->Visible());
        ASSERT_TRUE(f.Quizzes->QRightWrongGroup->Visible());
        if (q < 2) {
            const int before = f.Quiz.QuizPick;
            PressEnter();  // Next
            EXPECT_FALSE(f.Quizzes->QRightWrongGroup->Visible());
            EXPECT_NE(f.Quiz.QuizPick, before);
        }
    }
    ExpectScoreAfterEnd("You got 2 correct and missed 1.  Your score is 67%.  ");

    f.ConQuiz1->Trigger();
    ClickChart();
    ChooseWithKeys(*f.Lists.ConHlp, f.View.CurrentConst);
    ExpectVerdict("Constellation Quiz", "Next Const.", true,
                  "This constellation is " + test::ConstName(f.View.CurrentConst) + " (" +
                      ConstAbbrev[f.View.CurrentConst] + ")");
    ExpectScoreAfterEnd("You got 1 correct and missed 0.  Your score is 100%.  ");
}

// A line chosen in the Help list, or in the previous question, is not taken as
// the next answer: the list opens with nothing selected and Enter does nothing.
TEST_F(QuizFramework, AnswerListsOpenWithNothingSelected) {
    auto& f = Form();
    f.ConstList1->Trigger();
    f.Lists.ConHlp->ClickItem(5);
    f.ConQuiz1->Trigger();
    ClickChart();
    ASSERT_TRUE(f.Lists.ConHlp->Visible());
    EXPECT_EQ(f.Lists.ConHlp->ItemIndex(), -1);
    PressEnter();
    EXPECT_TRUE(f.Lists.ConHlp->Visible()) << "Enter chose a line nobody picked";
    EXPECT_FALSE(f.Quizzes->QRightWrongGroup->Visible());
    ChooseWithKeys(*f.Lists.ConHlp, f.View.CurrentConst);
    EXPECT_TRUE(f.Quizzes->QRightWrongGroup->Visible());
    PressEnter();  // Next
    ClickChart();
    EXPECT_EQ(f.Lists.ConHlp->ItemIndex(), -1);
}

TEST_F(QuizFramework, HelpListsCloseWithoutJudging) {
    auto& f = Form();
    struct HelpList {
        ui::MenuItem* item;
        ui::ListBox* list;
    };
    for (const HelpList h : {HelpList{f.ConstList1, f.Lists.ConHlp.get()}, HelpList{f.StarList1, f.Lists.StarHlp.get()},
                             HelpList{f.MObjectTypes1, f.Lists.MTypeHlp.get()}, HelpList{f.LunarFeatures1, f.Lists.LunarHlp.get()},
                             HelpList{f.GreekAlphabet1, f.Lists.GreekHlp.get()}}) {
        SCOPED_TRACE(h.item->Caption());
        h.item->Trigger();
        ASSERT_TRUE(h.list->Visible());
        EXPECT_TRUE(MenusDisabled());
        ClickChart();
        ClickPicture();
        EXPECT_TRUE(h.list->Visible()) << "clicks on the pictures leave the list alone";
        h.list->ClickItem(2);
        EXPECT_FALSE(h.list->Visible());
        EXPECT_TRUE(MenusEnabled());
        EXPECT_FALSE(f.Quizzes->QRightWrongGroup->Visible());
        EXPECT_EQ(f.Quiz.RightCount + f.Quiz.WrongCount, 0);
    }
    EXPECT_TRUE(Seen().empty());
}

TEST_F(QuizFramework, ClicksWhileAnInputIsOpenDoNothing) {
    auto& f = Form();
    ClickChart();
    ClickPicture();
    for (ui::ListBox* list : {f.Lists.ConHlp.get(), f.Lists.StarHlp.get(), f.Lists.MTypeHlp.get(), f.Lists.GreekHlp.get(), f.Lists.LunarHlp.get()})
        EXPECT_FALSE(list->Visible()) << "no quiz, no list";

    // Constellation quiz with its list open: a chart click, Escape and Next change nothing.
    f.ConQuiz1->Trigger();
    ClickChart();
    ASSERT_TRUE(f.Lists.ConHlp->Visible());
    ClickChart();
    dialogs->answers.push_back(ui::Answer::No);  // Escape offers End Quiz; the user goes on
    PressEscape();
    EXPECT_EQ(LastSeen().text, kOfferEndText);
    EXPECT_TRUE(f.Lists.ConHlp->Visible());
    EXPECT_TRUE(f.Mode.ConQuizActive);
    EXPECT_FALSE(f.Quizzes->QRightWrongGroup->Visible());
    ASSERT_NE(f.View.CurrentConst, 0) << "index 0 waits in the history after start-up";
    f.Lists.ConHlp->ClickItem(0);
    ExpectScoreAfterEnd("You got 0 correct and missed 1.  Your score is 0%.  ");

    // Messier quiz, both kinds: its start panel, then the number entry, then the type list.
    f.MesQuiz1->Trigger();
    ClickChart();
    EXPECT_FALSE(MessierQuizOf(f).MQNumGroup->Visible() || f.Lists.MTypeHlp->Visible());
    MessierQuizOf(f).MBothRadio->Click();
    MessierQuizOf(f).MWhichDoneButton->Click();
    const int asked = f.Quiz.QuizPick;
    ClickChart();
    ASSERT_TRUE(MessierQuizOf(f).MQNumGroup->Visible());
    const bool due = f.Quiz.MNumDue;
    ClickChart();
    EXPECT_TRUE(MessierQuizOf(f).MQNumGroup->Visible());
    EXPECT_FALSE(f.Lists.MTypeHlp->Visible());
    EXPECT_EQ(f.Quiz.MNumDue, due);
    MessierQuizOf(f).MQNumEdit->TypeText("1");
    MessierQuizOf(f).MQNumOKButton->Click();
    PressEnter();
    ASSERT_TRUE(f.Lists.MTypeHlp->Visible());
    ClickChart();
    EXPECT_FALSE(MessierQuizOf(f).MQNumGroup->Visible());
    EXPECT_TRUE(f.Lists.MTypeHlp->Visible());
    f.Lists.MTypeHlp->ClickItem(0);
    // The number 1 and the first type (the fixture's type of Mn is the n % 6th).
    const int right = (asked == 1) + (asked % 6 == 0);
    const char* const percent[] = {"0", "50", "100"};
    ExpectScoreAfterEnd("You got " + std::to_string(right) + " correct and missed " + std::to_string(2 - right) +
                        ".  Your score is " + percent[right] + "%.  ");

    // Lunar quiz with its list open.
    f.LunarQuiz1->Trigger();
    ClickPicture();
    ASSERT_TRUE(f.Lists.LunarHlp->Visible());
    ClickPicture();
    EXPECT_TRUE(f.Lists.LunarHlp->Visible());
    EXPECT_FALSE(f.Quizzes->QRightWrongGroup->Visible());
    EXPECT_FALSE(f.Lists.GreekHlp->Visible());
}

// A second click on the picture leaves the open answer list, and the line the
// user has moved to with the keys, as they are.
TEST_F(QuizFramework, APictureClickKeepsTheOpenListsLine) {
    auto& f = Form();
    struct Quiz {
        ui::MenuItem* start;
        ui::ListBox* list;
    };
    for (const Quiz q : {Quiz{f.LunarQuiz1, f.Lists.LunarHlp.get()}, Quiz{f.GreekQuiz1, f.Lists.GreekHlp.get()}}) {
        SCOPED_TRACE(q.start->Caption());
        q.start->Trigger();
        ClickPicture();
        ASSERT_TRUE(q.list->Visible());
        for (int i = 0; i < 3; ++i) f.Window().PressKey(ui::VK_DOWN);
        ASSERT_EQ(q.list->ItemIndex(), 2);
        ClickPicture();
        EXPECT_TRUE(q.list->Visible());
        EXPECT_EQ(q.list->ItemIndex(), 2) << "the chosen line was cleared";
        EXPECT_TRUE(q.list->Focused());
        PressEnter();
        EXPECT_TRUE(f.Quizzes->QRightWrongGroup->Visible());
        EXPECT_EQ(f.Quiz.RightCount + f.Quiz.WrongCount, 1);
        f.Quizzes->EndQButton->Click();
        EXPECT_FALSE(f.Mode.QuizActive);
    }
}

TEST_F(QuizFramework, StartCommandsDoNothingDuringARun) {
    auto& f = Form();
    f.StarQuiz1->Trigger();
    StarQuizOf(f).MagOKButton->Click();
    const int pick = f.Quiz.QuizPick;
    f.StartQuiz(QuizKind::Con);
    f.StartQuiz(QuizKind::Mes);
    f.StartQuiz(QuizKind::Lunar);
    f.StartQuiz(QuizKind::Greek);
    f.StartQuiz(QuizKind::Star);
    EXPECT_TRUE(f.Mode.StarQuizActive);
    EXPECT_FALSE(f.Mode.ConQuizActive || f.Mode.MesQuizActive || f.Mode.LunarQuizActive || f.Mode.GreekQuizActive);
    EXPECT_FALSE(StarQuizOf(f).StarMagGroup->Visible() || MessierQuizOf(f).MQuizGroup->Visible());
    EXPECT_EQ(f.Quiz.QuizPick, pick);
    EXPECT_TRUE(Seen().empty());
}

}  // namespace
}  // namespace ardow
