// After a miss the right answer is shown in place, in the settings' own font
// and colour, and stays until Next; a right answer adds nothing.
#include <QPixmap>
#include <QWidget>

#include "chart/renderer.h"
#include "quiz/greek_quiz.h"
#include "quiz/quiz_fixture.h"

namespace ardow::test {
namespace {

class MissFeedback : public QuizTest {
protected:
    void SetUp() override {
        QuizTest::SetUp();
        WriteAll();
    }
    // The picture as it is now, to draw what should be added to it.
    static void Snapshot(const ui::Image& image, ui::Picture& into) { into.CopyFrom(const_cast<ui::Image&>(image).picture()); }
    static void Write(ui::Picture& p, int x, int y, const FontSpec& font, const std::string& text) {
        p.canvas().SetFont(ToUiFont(font));
        p.canvas().TextOut(x, y, text);
    }
    void ExpectPictureStaysUntilNext(ui::Image& image, const ui::Picture& shown) {
        ClickChart();
        ClickPicture();
        EXPECT_TRUE(SamePicture(image.picture(), shown)) << "the answer shown stays while the verdict is up";
    }
};

// The star's name, in the star label font, its top-left corner 7 pixels right
// of the circled star at the chart's middle; gone with the next chart.
TEST_F(MissFeedback, TheStarQuizWritesTheStarsNameBesideItsRing) {
    auto& f = Form();
    f.StarQuiz1->Trigger();
    StarQuizOf(f).MagOKButton->Click();
    ui::Picture expected;
    for (const bool right : {true, false}) {
        SCOPED_TRACE(right ? "right" : "missed");
        ClickChart();
        const int n = f.Quiz.QuizPick;
        Snapshot(*f.Image1, expected);
        const int line = 143 - n;  // the fixture's list runs from star 143 down
        f.Lists.StarHlp->ClickItem(right ? line : (line + 1) % 143);
        ASSERT_EQ(f.Quizzes->RightWrongLabel->Caption(), right ? kRightText : kWrongText);
        if (!right) Write(expected, f.Geometry.MidX + 7, f.Geometry.MidY, f.ColorSettings.StarLabelFont, StarName(n));
        EXPECT_TRUE(SamePicture(f.Image1->picture(), expected));
        ExpectPictureStaysUntilNext(*f.Image1, expected);
        f.Quizzes->NextQButton->Click();
    }
    ExpectQuizChart(kStarLabel);
}

// A number missed: the number beside the ring in the Messier label font, as the
// type questions show it; a type missed in a run of types only leaves the
// number where it already is.
TEST_F(MissFeedback, TheMessierQuizWritesTheObjectsNumberBesideItsRing) {
    auto& f = Form();
    struct Case {
        std::unique_ptr<ui::RadioButton> TMessierQuiz::*radio;
        bool numberQuestion;
    };
    for (const Case& c : {Case{&TMessierQuiz::MNumRadio, true}, Case{&TMessierQuiz::MObjTypeRadio, false}}) {
        SCOPED_TRACE(c.numberQuestion ? "number" : "type");
        f.MesQuiz1->Trigger();
        (MessierQuizOf(f).*c.radio)->Click();
        MessierQuizOf(f).MWhichDoneButton->Click();
        ClickChart();
        const int n = f.Quiz.QuizPick;
        ui::Picture expected;
        Snapshot(*f.Image1, expected);
        if (c.numberQuestion) {
            MessierQuizOf(f).MQNumEdit->TypeText(std::to_string(n == 1 ? 2 : 1));
            MessierQuizOf(f).MQNumOKButton->Click();
            Write(expected, f.Geometry.MidX + 7, f.Geometry.MidY, f.ColorSettings.MLabelFont, std::to_string(n));
        } else {
            f.Lists.MTypeHlp->ClickItem((n + 1) % 6);
        }
        ASSERT_EQ(f.Quizzes->RightWrongLabel->Caption(), kWrongText);
        EXPECT_TRUE(SamePicture(f.Image1->picture(), expected));
        ExpectScoreAfterEnd("You got 0 correct and missed 1.  Your score is 0%.  ");
    }
}

// The feature's name in the lunar label font, its top-left corner 6 pixels
// right of the dot's centre and 6 above it.
TEST_F(MissFeedback, TheLunarQuizWritesTheFeaturesNameBesideItsDot) {
    auto& f = Form();
    f.LunarQuiz1->Trigger();
    ui::Picture& shown = f.Image2->picture();
    int x0 = shown.Width(), y0 = shown.Height(), x1 = -1, y1 = -1;
    for (int y = 0; y < shown.Height(); ++y)
        for (int x = 0; x < shown.Width(); ++x)
            if (shown.Pixel(x, y) == kRed) {
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
    ASSERT_GE(x1, 0) << "no dot";
    ASSERT_EQ(x1 - x0, 5) << "the dot's box runs from 3 left of its centre to 3 right, the last column left out";
    const int cx = x0 + 3, cy = y0 + 3;
    ui::Picture expected;
    Snapshot(*f.Image2, expected);
    ClickPicture();
    const int n = f.Quiz.QuizPick;
    f.Lists.LunarHlp->ClickItem(n % 33);  // line n % 33 names feature n % 33 + 1
    ASSERT_EQ(f.Quizzes->RightWrongLabel->Caption(), kWrongText);
    Write(expected, cx + 6, cy - 6, f.ColorSettings.LunarLabelFont, FeatureName(n));
    EXPECT_TRUE(SamePicture(f.Image2->picture(), expected));
    EXPECT_GT(CountNear(f.Image2->picture(), cx + 30, cy, 24, kLunarLabel), 0) << "the name is in its colour";
    ExpectPictureStaysUntilNext(*f.Image2, expected);
}

// The letter's name in the letter's colour, centred under the letter's design
// box; hidden again by Next and by the end of the run.
TEST_F(MissFeedback, TheGreekQuizShowsTheLettersNameUnderTheLetter) {
    auto& f = Form();
    f.GreekQuiz1->Trigger();
    const ui::Label& name = *GreekQuizOf(f).GreekNameLabel;
    ClickPicture();
    f.Lists.GreekHlp->ClickItem(f.Quiz.QuizPick);
    EXPECT_FALSE(name.Visible()) << "a right answer needs no name";
    f.Quizzes->NextQButton->Click();
    ClickPicture();
    const int n = f.Quiz.QuizPick;
    f.Lists.GreekHlp->ClickItem((n + 1) % 24);
    ASSERT_EQ(f.Quizzes->RightWrongLabel->Caption(), kWrongText);
    ASSERT_TRUE(name.Visible());
    EXPECT_EQ(name.Caption(), kGreekNames[n]);
    const QFont font = ui::test::WidgetOf(name)->font();
    EXPECT_EQ(font.family().toStdString(), "Arial");
    EXPECT_EQ(font.pixelSize(), 32) << "24 points at 96 dpi";
    EXPECT_TRUE(font.bold());
    EXPECT_EQ(name.Top(), f.GreekLabel->Top() + kGreekLabelHeight);
    EXPECT_LE(std::abs(name.Left() + name.Width() / 2 - (f.GreekLabel->Left() + kGreekLabelWidth / 2)), 1)
        << "centred under the letter";
    const QImage drawn = ui::test::WidgetOf(name)->grab().toImage();
    int ink = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) ink += drawn.pixel(x, y) == QColor(220, 40, 40).rgb() ? 1 : 0;
    EXPECT_GT(ink, 20) << "the name is written in the letter's colour";
    f.Quizzes->NextQButton->Click();
    EXPECT_FALSE(name.Visible()) << "Next takes the name away";
    ClickPicture();
    f.Lists.GreekHlp->ClickItem((f.Quiz.QuizPick + 1) % 24);
    ASSERT_TRUE(name.Visible());
    PressEscape();
    EXPECT_FALSE(name.Visible()) << "the end of the run takes it away";
}

// The constellation's boundary and figure drawn again three pixels broad in
// the current constellation's colours, over the chart of the question.
TEST_F(MissFeedback, TheConstellationQuizHighlightsTheFigureAndBoundary) {
    std::vector<LineRecord> lines(88);
    std::vector<BoundRecord> bounds;
    for (int c = 0; c < 88; ++c) {
        const long double ra = c * 24.0L / 89, dec = ConstDec(c);
        LineRecord& l = lines[std::size_t(c)];
        l.Con = uint8_t(c);
        l.RA1.set(ra - 0.3L), l.Dec1.set(dec - 3), l.RA2.set(ra + 0.3L), l.Dec2.set(dec + 4);
        for (const auto& [dr, dd] : {std::pair{-0.5L, -6.0L}, {0.5L, -6.0L}, {0.5L, 6.0L}, {-0.5L, 6.0L}}) {
            BoundRecord b{};
            b.Con = uint8_t(c);
            b.RA.set(ra + dr), b.Dec.set(dec + dd);
            bounds.push_back(b);
        }
    }
    dir.Write("LINES.DAT", Bytes(lines.data(), lines.size()));
    dir.Write("BOUNDS.DAT", Bytes(bounds.data(), bounds.size()));
    auto& f = Form();
    f.ConQuiz1->Trigger();
    ClickChart();
    const int asked = f.View.CurrentConst;
    ui::Picture before;
    Snapshot(*f.Image1, before);
    EXPECT_EQ(CountColor(before, kCurBound) + CountColor(before, kCurLine), 0) << "the options draw no lines";
    f.Lists.ConHlp->ClickItem((asked + 1) % 88);
    ASSERT_EQ(f.Quizzes->RightWrongLabel->Caption(), kWrongText);

    ui::Picture expected;
    expected.CopyFrom(before);
    PlottedTable plotted;
    ChartLayers layers(expected.canvas(), f.View, f.Geometry, f.ActiveOptions, f.ColorSettings, plotted);
    expected.canvas().SetPenWidth(3);
    layers.DrawBounds(kCurBound, false);
    layers.DrawLines(kCurLine, false);
    EXPECT_TRUE(SamePicture(f.Image1->picture(), expected));
    // Across the middle of the boundary's lower edge, nearly level, the line is three pixels high.
    const long double ra = asked * 24.0L / 89, dec = ConstDec(asked) - 6;
    const Pixel a = ProjectPoint(f.View, f.Geometry, ra - 0.5L, dec), b = ProjectPoint(f.View, f.Geometry, ra + 0.5L, dec);
    const int mx = (a.X + b.X) / 2, my = (a.Y + b.Y) / 2;
    int broad = 0;
    for (int y = my - 4; y <= my + 4; ++y) broad += f.Image1->picture().Pixel(mx, y) == kCurBound ? 1 : 0;
    EXPECT_EQ(broad, 3);
    EXPECT_GT(CountColor(f.Image1->picture(), kCurLine), 0);
    ExpectPictureStaysUntilNext(*f.Image1, expected);
}

}  // namespace
}  // namespace ardow::test
