#include <set>

#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <gtest/gtest.h>

#include "quiz/quiz_fixture.h"
#include "ui/qt_bridge.h"

namespace ardow {
namespace {

using test::QuizTest;

class GreekQuiz : public QuizTest {
protected:
    void SetUp() override {
        QuizTest::SetUp();
        WriteAll();
    }
};

TEST_F(GreekQuiz, FromTheMenuToTheScore) {
    auto& f = Form();
    f.GreekQuiz1->Trigger();
    ASSERT_EQ(Seen().size(), 1u);
    EXPECT_EQ(LastSeen().text, "Click on chart to identify displayed letters.");
    EXPECT_EQ(LastSeen().caption, "Greek Alphabet Quiz");
    EXPECT_FALSE(LastSeen().menusEnabled);
    EXPECT_TRUE(f.Mode.QuizActive && f.Mode.GreekQuizActive);
    EXPECT_TRUE(f.Image2->Visible());
    EXPECT_FALSE(f.Image1->Visible());
    EXPECT_EQ(f.Image2->picture().Pixel(0, 0), test::kGreekBackground);

    const int left = f.GreekLabel->Left();
    const int top = f.GreekLabel->Top();
    EXPECT_NEAR(left + f.GreekLabel->Width() / 2, f.Image1->Width() / 2, 1) << "centred once at the start";
    EXPECT_NEAR(top + f.GreekLabel->Height() / 2, f.Image1->Height() / 2, 1);
    for (int q = 0; q < 8; ++q) {
        const int n = f.Quiz.QuizPick;
        SCOPED_TRACE(test::kGreekNames[n]);
        if (q < 5) { EXPECT_NE(n, 0) << "alpha waits for five other letters after start-up"; }
        EXPECT_TRUE(f.GreekLabel->Visible());
        EXPECT_EQ(f.GreekLabel->Caption(), std::string(1, GreekLetters[n]));
        EXPECT_EQ(f.GreekLabel->Left(), left) << "the label keeps its place for the run";
        EXPECT_EQ(f.GreekLabel->Top(), top);
        EXPECT_TRUE(MenusDisabled());
        // Half the questions are opened by a click on the letter itself.
        if (q % 4 < 2) {
            ClickPicture();
        } else {
            f.GreekLabel->Click();
        }
        ASSERT_TRUE(f.GreekHlp->Visible());
        const bool right = q % 2 == 0;
        f.GreekHlp->ClickItem(right ? n : (n + 5) % 24);
        ExpectVerdict("Greek Alphabet Quiz", "Next Letter", right, std::string("This letter is ") + test::kGreekNames[n]);
        EXPECT_TRUE(f.GreekLabel->Visible()) << "the letter stays beside the verdict";
        ClickPicture();
        f.GreekLabel->Click();
        EXPECT_FALSE(f.GreekHlp->Visible()) << "with the verdict up neither click opens the list";
        if (q < 7) PressEnter();
    }
    ExpectScoreAfterEnd("You got 4 correct and missed 4.  Your score is 50%.  ");
    EXPECT_FALSE(f.GreekLabel->Visible());
    EXPECT_TRUE(f.Image2->Visible()) << "the background stays";
}

// What the window shows where the label stands.
QImage LabelOnScreen(const ui::Label& label) {
    QWidget* w = label.widget();
    return w->parentWidget()->grab(w->geometry()).toImage().convertToFormat(QImage::Format_RGB32);
}

TEST_F(GreekQuiz, NoLetterTouchesTheLabelsEdge) {
    auto& f = Form();
    f.GreekQuiz1->Trigger();
    const QRgb background = ui::ToQRgb(test::kGreekBackground);
    std::set<int> seen;
    for (int q = 0; q < 400 && seen.size() < 24; ++q) {
        const int n = f.Quiz.QuizPick;
        if (seen.insert(n).second) {
            SCOPED_TRACE(test::kGreekNames[n]);
            const QImage shown = LabelOnScreen(*f.GreekLabel);
            ASSERT_FALSE(shown.isNull());
            int ink = 0, atEdge = 0;
            for (int y = 0; y < shown.height(); ++y)
                for (int x = 0; x < shown.width(); ++x) {
                    if (shown.pixel(x, y) == background) continue;
                    ++ink;
                    if (x == 0 || y == 0 || x == shown.width() - 1 || y == shown.height() - 1) ++atEdge;
                }
            EXPECT_GT(ink, 1000) << "a letter 200 pixels high";
            EXPECT_EQ(atEdge, 0) << "the letter is cut by the label's edge (" << shown.width() << " x "
                                 << shown.height() << ")";
        }
        ClickPicture();
        f.GreekHlp->ClickItem(n);
        PressEnter();
    }
    EXPECT_EQ(seen.size(), 24u);
}

TEST_F(GreekQuiz, MissingFilesAreNamed) {
    for (const char* file : {"grscrn.bmp", "greeklst.dat"}) {
        SCOPED_TRACE(file);
        WriteGreek();
        dir.Remove(file);
        TArdoMainForm form;
        form.GreekQuiz1->Trigger();
        ASSERT_FALSE(Seen().empty());
        EXPECT_EQ(LastSeen().text, std::string("The file \"") + file + "\" is missing or incomplete, so the quiz cannot start.");
        EXPECT_FALSE(form.Mode.QuizActive);
        EXPECT_FALSE(form.GreekLabel->Visible());
        EXPECT_TRUE(form.Quizes1->Enabled());
    }
}

}  // namespace
}  // namespace ardow
