#include <set>

#include <gtest/gtest.h>

#include <QFont>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include "quiz/quiz_fixture.h"
#include "ui/qt_bridge.h"
#include "support/qt_access.h"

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
    EXPECT_EQ(left, f.Image1->Width() / 2 - 146 / 2) << "centred once at the start, by the design box";
    EXPECT_EQ(top, f.Image1->Height() / 2 - 245 / 2);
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
        ASSERT_TRUE(f.Lists.GreekHlp->Visible());
        const bool right = q % 2 == 0;
        f.Lists.GreekHlp->ClickItem(right ? n : (n + 5) % 24);
        ExpectVerdict("Greek Alphabet Quiz", "Next Letter", right, std::string("This letter is ") + test::kGreekNames[n]);
        EXPECT_TRUE(f.GreekLabel->Visible()) << "the letter stays beside the verdict";
        ClickPicture();
        f.GreekLabel->Click();
        EXPECT_FALSE(f.Lists.GreekHlp->Visible()) << "with the verdict up neither click opens the list";
        if (q < 7) PressEnter();
    }
    ExpectScoreAfterEnd("You got 4 correct and missed 4.  Your score is 50%.  ");
    EXPECT_FALSE(f.GreekLabel->Visible());
    EXPECT_TRUE(f.Image2->Visible()) << "the background stays";
}

// Pixels other than the picture's colour in `image`.
int Ink(const QImage& image, QRgb background) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) != background;
    return n;
}

// Every letter on screen has all the ink the face gives it: none is cut at the
// label's edge (omega, the widest, is wider than the design box).
TEST_F(GreekQuiz, EveryLetterIsDrawnWhole) {
    auto& f = Form();
    f.GreekQuiz1->Trigger();
    const int left = f.GreekLabel->Left(), top = f.GreekLabel->Top();
    auto* label = static_cast<QLabel*>(ui::test::WidgetOf(*f.GreekLabel));
    const QRgb background = qRgb(0, 0, 100);
    std::set<int> seen;
    for (int q = 0; q < 400 && seen.size() < 24; ++q) {
        const int n = f.Quiz.QuizPick;
        if (seen.insert(n).second) {
            SCOPED_TRACE(test::kGreekNames[n]);
            f.Window().Repaint();
            const QImage screen = ui::test::ClientOf(f.Window())->grab().toImage().convertToFormat(QImage::Format_RGB32);
            // The same letter drawn with no label around it, at the same place.
            QImage whole(screen.size(), QImage::Format_RGB32);
            whole.fill(background);
            QPainter p(&whole);
            p.setFont(label->font());
            p.setPen(label->palette().color(QPalette::WindowText));
            p.drawText(QRect(left, top, 1000, 1000), Qt::AlignLeft | Qt::AlignTop, label->text());
            p.end();
            EXPECT_GT(Ink(whole, background), 500);
            EXPECT_EQ(Ink(screen, background), Ink(whole, background));
            EXPECT_EQ(f.GreekLabel->Left(), left);
        }
        ClickPicture();
        f.Lists.GreekHlp->ClickItem(0);
        PressEnter();
    }
    EXPECT_EQ(seen.size(), 24u);
}

// Each of the 24 letters as the screen shows it, pixel for pixel the glyph of
// its Unicode code point (The Unicode Standard, Greek and Coptic block) drawn
// in DejaVu Sans, bold, 200 pixels, at the label's place; theta and phi are
// the symbol forms the Symbol face draws for "J" and "j". The list line the
// verdict names is the letter's name.
TEST_F(GreekQuiz, EveryLetterShowsTheGlyphOfItsCodePoint) {
    struct Letter {
        const char* name;
        char16_t codePoint;
    };
    const Letter letters[24] = {
        {"alpha", 0x03B1}, {"beta", 0x03B2},    {"gamma", 0x03B3}, {"delta", 0x03B4},   {"epsilon", 0x03B5},
        {"zeta", 0x03B6},  {"eta", 0x03B7},     {"theta", 0x03D1}, {"iota", 0x03B9},    {"kappa", 0x03BA},
        {"lambda", 0x03BB}, {"mu", 0x03BC},     {"nu", 0x03BD},    {"xi", 0x03BE},      {"omicron", 0x03BF},
        {"pi", 0x03C0},    {"rho", 0x03C1},     {"sigma", 0x03C3}, {"tau", 0x03C4},     {"upsilon", 0x03C5},
        {"phi", 0x03D5},   {"chi", 0x03C7},     {"psi", 0x03C8},   {"omega", 0x03C9}};
    auto& f = Form();
    f.GreekQuiz1->Trigger();
    QFont face("DejaVu Sans");
    face.setPixelSize(200);
    face.setBold(true);
    face.setStyleStrategy(QFont::NoSubpixelAntialias);
    const QRgb background = ui::ToQRgb(test::kGreekBackground);
    std::set<int> seen;
    for (int q = 0; q < 400 && seen.size() < 24; ++q) {
        const int n = f.Quiz.QuizPick;
        ASSERT_TRUE(n >= 0 && n < 24);
        if (seen.insert(n).second) {
            SCOPED_TRACE(letters[n].name);
            f.Window().Repaint();
            const QImage screen = ui::test::ClientOf(f.Window())->grab().toImage().convertToFormat(QImage::Format_RGB32);
            QImage expected(screen.size(), QImage::Format_RGB32);
            expected.fill(background);
            QPainter p(&expected);
            p.setFont(face);
            p.setPen(QColor(ui::ToQRgb(test::kGreekQuiz)));
            p.drawText(QRect(f.GreekLabel->Left(), f.GreekLabel->Top(), 1000, 1000), Qt::AlignLeft | Qt::AlignTop,
                       QString(QChar(letters[n].codePoint)));
            p.end();
            int differ = 0, ink = 0;
            for (int y = 0; y < screen.height(); ++y)
                for (int x = 0; x < screen.width(); ++x) {
                    differ += screen.pixel(x, y) != expected.pixel(x, y);
                    ink += expected.pixel(x, y) != background;
                }
            EXPECT_GT(ink, 1000);
            EXPECT_EQ(differ, 0) << "not the glyph of U+" << std::hex << int(letters[n].codePoint);
        }
        ClickPicture();
        f.Lists.GreekHlp->ClickItem(n);
        EXPECT_EQ(f.Quizzes->AnswerIsLabel->Caption(), std::string("This letter is ") + letters[n].name);
        PressEnter();
    }
    EXPECT_EQ(seen.size(), 24u);
}

// What the window shows where the label stands.
QImage LabelOnScreen(const ui::Label& label) {
    QWidget* w = ui::test::WidgetOf(label);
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
        f.Lists.GreekHlp->ClickItem(n);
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
