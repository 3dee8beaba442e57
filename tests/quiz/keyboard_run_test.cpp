// Whole quiz runs played from the keyboard alone: the menu opened with its
// Alt key, Enter or Space opening the answer list, letters choosing a line,
// Enter answering and asking the next question, Escape ending the run.
#include <QApplication>
#include <QTest>

#include "quiz/quiz_fixture.h"

namespace ardow::test {
namespace {

class KeyboardRun : public QuizTest {
protected:
    void SetUp() override {
        QuizTest::SetUp();
        WriteAll();
    }
    // A key as the user presses it: to the open menu, else the focused
    // control, else the window; shortcuts (the menu bar's Alt keys) count.
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target = QApplication::activePopupWidget();
        if (!target) target = QApplication::focusWidget();
        if (!target) target = ui::test::WidgetOf(Form().Window());
        QTest::keyClick(target, key, modifiers);
        QApplication::processEvents();
    }
    void Type(const std::string& text) {
        for (char c : text) {
            QWidget* target = QApplication::focusWidget();
            ASSERT_NE(target, nullptr);
            QTest::keyClicks(target, QString(QChar(c)));
        }
        QApplication::processEvents();
    }
    // The menu bar's Quiz menu, then the command's letter.
    void QuizMenuCommand(Qt::Key letter) {
        Key(Qt::Key_Q, Qt::AltModifier);
        Key(letter);
    }
    bool ListHasKeyboard(const ui::ListBox& list) const { return list.Visible() && list.Focused(); }
    // The constellation list's name of constellation c, as far as type-ahead needs it.
    static std::string TypedName(int c) { return ConstName(c); }
};

// Start, a right answer, a miss, Enter on the question, a No to ending from
// the list, a right answer, End: the score of the Part.
TEST_F(KeyboardRun, AConstellationRunGoesFromTheMenuKeyToTheScoreWithoutAMouse) {
    auto& f = Form();
    const ui::ListBox& list = *f.Lists.ConHlp;
    QuizMenuCommand(Qt::Key_C);
    ASSERT_TRUE(f.Mode.Runs(QuizKind::Con)) << "Alt+Q, C did not start the constellation quiz";
    EXPECT_TRUE(MenusDisabled());

    // Space opens the list with the keyboard in it; the name typed chooses, Enter answers.
    Key(Qt::Key_Space);
    ASSERT_TRUE(ListHasKeyboard(list));
    EXPECT_EQ(list.ItemIndex(), -1) << "no line is chosen before the user chooses";
    Type(TypedName(f.View.CurrentConst));
    Key(Qt::Key_Return);
    ExpectVerdict("Constellation Quiz", "Next Const.", true,
                  "This constellation is " + ConstName(f.View.CurrentConst) + " (" + ConstAbbrev[f.View.CurrentConst] + ")");
    EXPECT_FALSE(list.Visible());

    // The menus stay locked during the run: Alt+Q opens nothing.
    Key(Qt::Key_Q, Qt::AltModifier);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_TRUE(MenusDisabled());

    // Enter asks the next question; Enter on it opens the list; a wrong name.
    Key(Qt::Key_Return);
    ASSERT_FALSE(f.Quizzes->VerdictShown());
    ASSERT_FALSE(list.Visible()) << "the Enter that asked the question opened no list";
    Key(Qt::Key_Return);
    ASSERT_TRUE(ListHasKeyboard(list));
    const int wrong = f.View.CurrentConst == 1 ? 2 : 1;
    Type(TypedName(wrong));
    Key(Qt::Key_Return);
    ExpectVerdict("Constellation Quiz", "Next Const.", false,
                  "This constellation is " + ConstName(f.View.CurrentConst) + " (" + ConstAbbrev[f.View.CurrentConst] + ")");

    // Escape in the list offers End Quiz; No keeps the list waiting with the keyboard in it.
    Key(Qt::Key_Return);
    Key(Qt::Key_Space);
    ASSERT_TRUE(ListHasKeyboard(list));
    const std::size_t before = Seen().size();
    dialogs->answers.push_back(ui::Answer::No);
    Key(Qt::Key_Escape);
    ASSERT_EQ(Seen().size(), before + 1);
    EXPECT_EQ(LastSeen().text, "End the quiz now?");
    EXPECT_EQ(LastSeen().caption, "Constellation Quiz");
    EXPECT_EQ(LastSeen().icon, ui::Icon::Question);
    EXPECT_EQ(dialogs->messages.back().buttons, ui::Buttons::YesNo);
    EXPECT_TRUE(f.Mode.Runs(QuizKind::Con));
    EXPECT_TRUE(ListHasKeyboard(list));
    Type(TypedName(f.View.CurrentConst));
    Key(Qt::Key_Return);
    ExpectVerdict("Constellation Quiz", "Next Const.", true,
                  "This constellation is " + ConstName(f.View.CurrentConst) + " (" + ConstAbbrev[f.View.CurrentConst] + ")");

    // Escape at the verdict is End Quiz.
    Key(Qt::Key_Escape);
    EXPECT_EQ(LastSeen().text, "You got 2 correct and missed 1.  Your score is 67%.  ");
    EXPECT_EQ(LastSeen().caption, "Your Score");
    EXPECT_TRUE(LastSeen().menusEnabled);
    EXPECT_FALSE(f.Mode.QuizActive);
}

// Yes to ending from the list: with an answer judged, the score; with none, the
// run ends without one. Either way the menus come back and no flag is left.
TEST_F(KeyboardRun, YesToEndingFromTheListEndsTheRun) {
    struct Case {
        const char* name;
        int answersBefore;
        std::optional<std::string> score;
    };
    for (const Case& c : {Case{"after an answer", 1, "You got 1 correct and missed 0.  Your score is 100%.  "},
                          Case{"before any answer", 0, std::nullopt}}) {
        SCOPED_TRACE(c.name);
        auto& f = Form();
        QuizMenuCommand(Qt::Key_G);
        ASSERT_TRUE(f.Mode.Runs(QuizKind::Greek));
        for (int i = 0; i < c.answersBefore; ++i) {
            Key(Qt::Key_Space);
            Type(kGreekNames[f.Quiz.QuizPick]);
            Key(Qt::Key_Return);
            ASSERT_TRUE(f.Quizzes->VerdictShown());
            Key(Qt::Key_Return);
        }
        Key(Qt::Key_Return);
        ASSERT_TRUE(ListHasKeyboard(*f.Lists.GreekHlp));
        const std::size_t before = Seen().size();
        dialogs->answers.push_back(ui::Answer::Yes);
        Key(Qt::Key_Escape);
        ASSERT_GE(Seen().size(), before + 1);
        EXPECT_EQ(Seen()[before].text, "End the quiz now?");
        if (c.score) {
            ASSERT_EQ(Seen().size(), before + 2);
            EXPECT_EQ(LastSeen().text, *c.score);
            EXPECT_TRUE(LastSeen().menusEnabled);
        } else {
            EXPECT_EQ(Seen().size(), before + 1) << "no score without an answer";
        }
        EXPECT_FALSE(f.Lists.GreekHlp->Visible());
        EXPECT_FALSE(f.GreekLabel->Visible());
        EXPECT_TRUE(MenusEnabled());
        const ModeFlags cleared{};
        EXPECT_TRUE(f.Mode == cleared);
    }
}

// The Messier quiz from the keyboard: the kind of question chosen with the
// arrow keys and Enter, the number typed into its entry, the type by its name.
TEST_F(KeyboardRun, AMessierRunOfBothQuestionsNeedsNoMouse) {
    auto& f = Form();
    QuizMenuCommand(Qt::Key_M);
    ASSERT_TRUE(f.Mode.Runs(QuizKind::Mes));
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    Key(Qt::Key_Return);
    ASSERT_EQ(MessierQuizOf(f).MesQuizMode, 'B');
    Key(Qt::Key_Space);
    ASSERT_TRUE(MessierQuizOf(f).MQNumGroup->Visible());
    Type(std::to_string(f.Quiz.QuizPick));
    Key(Qt::Key_Return);
    ExpectVerdict("Messier Object Quiz", "Continue...", true, "This object is M " + std::to_string(f.Quiz.QuizPick));
    Key(Qt::Key_Return);
    ASSERT_TRUE(ListHasKeyboard(*f.Lists.MTypeHlp)) << "the type question follows at once";
    const std::string type = MessierTypeName(MessierType(f.Quiz.QuizPick));
    Type(type);
    Key(Qt::Key_Return);
    ExpectVerdict("Messier Object Quiz", "Next Object", true, "This object is a " + type);
    Key(Qt::Key_Escape);
    EXPECT_EQ(LastSeen().text, "You got 2 correct and missed 0.  Your score is 100%.  ");
}

// Quiz > Review Due from the keyboard: Alt+Q, R, then each item answered with
// Space, its name or number typed and Enter, the last Enter giving the score.
// The day is fixed at 2027-01-10, when the fixture's progress file has five
// items due: epsilon, Con59, the number of M42, Con50 and delta.
TEST_F(KeyboardRun, AReviewOfEveryQuizDueNeedsNoMouse) {
    dir.Write("progress.txt", FileBytes(std::string(ARDOW_FIXTURE_DIR) + "/quiz/fixtures/progress-due.txt"));
    const FixedToday today("2027-01-10");
    auto& f = Form();
    QuizMenuCommand(Qt::Key_R);
    ASSERT_TRUE(f.Mode.QuizActive) << "Alt+Q, R did not start the review";
    struct Step {
        QuizKind quiz;
        std::string typed;
    };
    const Step steps[] = {{QuizKind::Greek, "epsilon"}, {QuizKind::Con, TypedName(59)}, {QuizKind::Mes, "42"},
                          {QuizKind::Con, TypedName(50)}, {QuizKind::Greek, "delta"}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.typed);
        ASSERT_TRUE(f.Mode.Runs(step.quiz));
        Key(Qt::Key_Space);
        Type(step.typed);
        Key(Qt::Key_Return);
        ASSERT_TRUE(f.Quizzes->VerdictShown());
        EXPECT_EQ(f.Quizzes->RightWrongLabel->Caption(), kRightText);
        // The menus stay locked: Alt+Q opens nothing.
        Key(Qt::Key_Q, Qt::AltModifier);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        Key(Qt::Key_Return);
    }
    EXPECT_EQ(LastSeen().text, "You got 5 correct and missed 0.  Your score is 100%.  \nNext review: tomorrow, 1 item");
    EXPECT_TRUE(LastSeen().menusEnabled);
    EXPECT_FALSE(f.Mode.QuizActive);
}

}  // namespace
}  // namespace ardow::test
