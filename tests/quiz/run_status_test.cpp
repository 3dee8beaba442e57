// The line of where the run stands, under the answer panel, and the length
// of a run chosen in the Quiz menu.
#include "quiz/run_status.h"

#include <QImage>
#include <QWidget>

#include "quiz/quiz_fixture.h"

namespace ardow::test {
namespace {

std::string TextOf(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

TEST(RunStatusText, NamesTheQuizTheQuestionTheLengthAndTheRightAnswers) {
    struct Case {
        std::string caption;
        int answered, right;
        std::optional<int> length;
        std::string text;
    };
    for (const Case& c :
         {Case{"Constellation Quiz", 4, 3, std::nullopt, "Constellation Quiz \u2014 question 4, 3 right"},
          Case{"Greek Alphabet Quiz", 1, 0, std::nullopt, "Greek Alphabet Quiz \u2014 question 1, 0 right"},
          Case{"Messier Object Quiz", 120, 119, std::nullopt, "Messier Object Quiz \u2014 question 120, 119 right"},
          Case{"Constellation Quiz", 4, 3, 10, "Constellation Quiz \u2014 question 4 of 10, 3 right"},
          Case{"Lunar Features Quiz", 20, 0, 20, "Lunar Features Quiz \u2014 question 20 of 20, 0 right"}})
        EXPECT_EQ(RunStatusText(c.caption, c.answered, c.right, c.length), c.text);
}

class RunStatus : public QuizTest {
protected:
    void SetUp() override {
        QuizTest::SetUp();
        WriteAll();
    }
    const ui::Label& Line() { return *Form().Quizzes->RunStatusLabel; }
    static void ExpectBounds(const ui::Control& c, int left, int top, int width, int height) {
        EXPECT_EQ(c.Left(), left);
        EXPECT_EQ(c.Top(), top);
        EXPECT_EQ(c.Width(), width);
        EXPECT_EQ(c.Height(), height);
    }
    // The client area as the user sees it.
    QImage Shown() { return ui::test::ClientOf(Form().Window())->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // A Greek question answered right or wrong.
    void AnswerGreek(bool right) {
        auto& f = Form();
        ClickPicture();
        f.Lists.GreekHlp->ClickItem(right ? f.Quiz.QuizPick : (f.Quiz.QuizPick + 1) % 24);
        ASSERT_TRUE(f.Quizzes->VerdictShown());
    }
};

// The answer panel keeps its place and size, 150, 8, 427 x 105; each verdict
// says how many questions have been answered and how many right on a line of
// its own just below it, 150, 116, 427 x 17, in the button face colour, shown
// and hidden with the panel, far from the chart's middle, where the question is.
TEST_F(RunStatus, EachVerdictSaysWhereTheRunStandsJustBelowThePanel) {
    auto& f = Form();
    f.ConQuiz1->Trigger();
    ExpectBounds(*f.Quizzes->QRightWrongGroup, 150, 8, 427, 105);
    ExpectBounds(Line(), 150, 116, 427, 17);
    const bool rights[] = {true, false, true, true};
    int right = 0;
    for (int q = 0; q < 4; ++q) {
        SCOPED_TRACE(q);
        ClickChart();
        EXPECT_FALSE(Line().Visible()) << "no line while the question waits for its answer";
        const int asked = f.View.CurrentConst;
        f.Lists.ConHlp->ClickItem(rights[q] ? asked : (asked + 1) % 88);
        right += rights[q] ? 1 : 0;
        ASSERT_TRUE(f.Quizzes->VerdictShown());
        EXPECT_EQ(Line().Caption(), "Constellation Quiz \u2014 question " + std::to_string(q + 1) + ", " +
                                        std::to_string(right) + " right");
        EXPECT_TRUE(Line().Visible());
        if (q < 3) {
            f.Quizzes->NextQButton->Click();
            EXPECT_FALSE(Line().Visible());
        }
    }
    ExpectBounds(*f.Quizzes->QRightWrongGroup, 150, 8, 427, 105);
    ExpectBounds(Line(), 150, 116, 427, 17);

    // On the screen: the chart between the panel and the line and round the
    // line, the line's own face colour at its far end, past its text.
    const QImage shown = Shown();
    ui::Picture& chart = f.Image1->picture();
    const auto chartAt = [&chart](int x, int y) {
        const ui::Color c = chart.Pixel(x, y);
        return QColor(ui::RedOf(c), ui::GreenOf(c), ui::BlueOf(c));
    };
    const QColor face = ui::test::WidgetOf(Line())->palette().color(QPalette::Window);
    EXPECT_EQ(shown.pixelColor(576, 132), face) << "the line's last pixel";
    EXPECT_EQ(shown.pixelColor(150, 116), face) << "the line's first pixel";
    for (const auto& [x, y] : {std::pair{300, 113}, {300, 115}, {149, 124}, {577, 124}, {300, 133}}) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        EXPECT_EQ(shown.pixelColor(x, y), chartAt(x, y)) << "the chart";
    }
    const int mx = f.Geometry.MidX, my = f.Geometry.MidY;
    EXPECT_GT(my - 6, 133) << "the question's ring lies below the line";
    for (const auto& [x, y] : {std::pair{mx, my}, {mx - 6, my}, {mx + 5, my}, {mx, my - 6}})
        EXPECT_EQ(shown.pixelColor(x, y), chartAt(x, y)) << "the question";

    f.Quizzes->EndQButton->Click();
    EXPECT_FALSE(Line().Visible()) << "the line goes with the run";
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

// Quiz > Run Length: 10 or 20 questions end with the score after the last
// verdict, at its Next; unlimited goes on until End Quiz, as ever. The one
// chosen is checked and kept in settings.ini for the next start.
TEST_F(RunStatus, ARunOfTheChosenLengthEndsWithTheScoreAfterItsLastVerdict) {
    struct Case {
        const char* name;
        std::size_t item;  // of Run Length, in the menu's order
        std::optional<int> length;
        const char* saved;  // as settings.ini holds it
    };
    for (const Case& c : {Case{"10", 0, 10, "10"}, Case{"20", 1, 20, "20"}, Case{"unlimited", 2, std::nullopt, "unlimited"}}) {
        SCOPED_TRACE(c.name);
        auto& f = Form();
        f.RunLengthItems[c.item]->Trigger();
        for (std::size_t i = 0; i < f.RunLengthItems.size(); ++i)
            EXPECT_EQ(f.RunLengthItems[i]->Checked(), i == c.item);
        EXPECT_EQ(TextOf(dir.Read("settings.ini")),
                  std::string("# Ardo Night Tutor settings: one \"key = value\" a line.\nquiz.length = ") + c.saved + "\n");

        f.GreekQuiz1->Trigger();
        const int asked = c.length.value_or(25);
        for (int q = 1; q <= asked; ++q) {
            SCOPED_TRACE(q);
            AnswerGreek(q % 4 != 0);
            EXPECT_GT(f.GreekLabel->Top(), 116 + 17) << "the line lies above the letter";
            const std::string of = c.length ? " of " + std::to_string(*c.length) : "";
            EXPECT_EQ(Line().Caption(), "Greek Alphabet Quiz \u2014 question " + std::to_string(q) + of + ", " +
                                            std::to_string(q - q / 4) + " right");
            const std::size_t before = Seen().size();
            if (q == asked && !c.length) {
                f.Quizzes->EndQButton->Click();
                break;
            }
            f.Quizzes->NextQButton->Click();
            if (q < asked) {
                ASSERT_TRUE(f.Mode.Runs(QuizKind::Greek)) << "the run goes on";
                EXPECT_EQ(Seen().size(), before);
            }
        }
        const int right = asked - asked / 4;
        EXPECT_EQ(LastSeen().text, "You got " + std::to_string(right) + " correct and missed " +
                                       std::to_string(asked / 4) + ".  Your score is " +
                                       std::to_string(ScorePercent(right, asked / 4)) + "%.  ");
        EXPECT_EQ(LastSeen().caption, "Your Score");
        EXPECT_TRUE(LastSeen().menusEnabled);
        EXPECT_FALSE(f.Mode.QuizActive);
        EXPECT_FALSE(f.Quizzes->VerdictShown());
        EXPECT_FALSE(Line().Visible());
    }
}

// A run keeps the length it started with, and a new start of the program the one last chosen.
TEST_F(RunStatus, TheLengthChosenIsReadAgainAtTheNextStart) {
    dir.WriteText("settings.ini", "quiz.length = 20\n");
    auto& f = Form();
    EXPECT_FALSE(f.RunLengthItems[0]->Checked());
    EXPECT_TRUE(f.RunLengthItems[1]->Checked());
    EXPECT_FALSE(f.RunLengthItems[2]->Checked());
    f.LunarQuiz1->Trigger();
    ClickPicture();
    f.Lists.LunarHlp->ClickItem(f.Quiz.QuizPick - 1);
    EXPECT_EQ(Line().Caption(), "Lunar Features Quiz \u2014 question 1 of 20, 1 right");
}

}  // namespace
}  // namespace ardow::test
