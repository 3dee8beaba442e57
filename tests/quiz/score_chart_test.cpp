// The Progress panel's chart of a quiz's runs: where each run's point falls
// for a small history, and the exact pixels of the points, the lines and the
// marks of each kind of run as the panel shows them, in the user's colours.
#include <cstdlib>
#include <string>
#include <vector>

#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include "quiz/progress.h"
#include "quiz/progress_text.h"
#include "quiz/quiz_fixture.h"
#include "quiz/score_chart.h"
#include "support/qt_access.h"

namespace ardow {
namespace {

// Chart of 496 x 120: the frame from x 36 to 488 (452 pixels for the days),
// 100 % at y 8 and 0 % at y 100 (92 pixels); y = 100 - round(score * 92 / 100).
// Over three days, each day 452 / 3 pixels wide, its runs sharing it:
//   day 0, first of two: x = 36 + int((0 + 0.25) / 3 * 452) = 36 + int(37.67) = 73
//   day 0, second of two: 36 + int(0.75 / 3 * 452) = 36 + 113 = 149
//   day 2, first of two: 36 + int(2.25 / 3 * 452) = 36 + 339 = 375
//   day 2, second of two: 36 + int(2.75 / 3 * 452) = 36 + int(414.33) = 450
//   25 %: 100 - 23 = 77; 67 %: 100 - round(61.64) = 38; 75 %: 100 - 69 = 31; 33 %: 100 - round(30.36) = 70
struct SmallHistory {
    std::vector<RunRecord> runs;
    std::vector<ScorePoint> points;
};

SmallHistory History(Day first) {
    const std::string d0 = DayText(first), d2 = DayText(first + 2);
    return {{{1, d0, RunKind::Ordinary, 1, 3},
             {2, d0, RunKind::Practice, 2, 1},
             {3, d2, RunKind::Ordinary, 3, 1},
             {4, d2, RunKind::Review, 1, 2}},
            {{73, 77, RunKind::Ordinary}, {149, 38, RunKind::Practice}, {375, 31, RunKind::Ordinary}, {450, 70, RunKind::Review}}};
}

TEST(ScoreChart, EachRunsPointByItsDayAndScore) {
    const ScoreChartFrame frame = ScoreChartFrameOf(496, 120);
    EXPECT_EQ(frame.left, 36);
    EXPECT_EQ(frame.right, 488);
    EXPECT_EQ(frame.top, 8);
    EXPECT_EQ(frame.bottom, 100);
    const SmallHistory h = History(*DayFromText("2026-12-20"));
    EXPECT_EQ(ScorePoints(h.runs, frame), h.points);

    // One run: the middle of its day; 0 % and 100 % on the frame's edges.
    EXPECT_EQ(ScorePoints({{1, "2026-12-20", RunKind::Ordinary, 0, 4}}, frame),
              (std::vector<ScorePoint>{{36 + 226, 100, RunKind::Ordinary}}));
    EXPECT_EQ(ScorePoints({{1, "2026-12-20", RunKind::Review, 5, 0}}, frame),
              (std::vector<ScorePoint>{{262, 8, RunKind::Review}}));
    // A clock set back: a run dated before the one kept before it is placed by its day.
    EXPECT_EQ(ScorePoints({{1, "2026-12-21", RunKind::Ordinary, 1, 1}, {2, "2026-12-20", RunKind::Ordinary, 1, 0}}, frame),
              (std::vector<ScorePoint>{{36 + 339, 54, RunKind::Ordinary}, {36 + 113, 8, RunKind::Ordinary}}));
    EXPECT_TRUE(ScorePoints({}, frame).empty());
}

class ScoreChartPanel : public test::QuizTest {
protected:
    void SetUp() override {
        QuizTest::SetUp();
        WriteAll();
    }
};

TEST_F(ScoreChartPanel, ThePanelDrawsTheChosenQuizsRunsInTheUsersColours) {
    const Day today = Today();
    const SmallHistory h = History(today - 2);
    std::string file = std::string(test::kProgressHeader) + "quiz greek runs 2 last 75 best 75 practice 1 review 1\n";
    for (const RunRecord& r : h.runs)
        file += "run greek " + std::to_string(r.serial) + " " + r.date + " " +
                (r.kind == RunKind::Ordinary ? "ordinary" : r.kind == RunKind::Practice ? "practice" : "review") +
                " right " + std::to_string(r.right) + " wrong " + std::to_string(r.wrong) + "\n";
    file += "item greek - 3 asked 2 missed 1 streak 1 last " + DayText(today - 2) +
            " right difficulty 6.5 stability 2 due " + DayText(today) + " delta\n";
    file += "item greek - 5 asked 3 missed 0 streak 3 last " + DayText(today) + " right difficulty 5 stability 30 due " +
            DayText(today + 30) + " zeta\n";
    dir.WriteText("progress.txt", file);
    auto& f = Form();
    f.Progress1->Trigger();
    TProgressPanel& p = *f.ProgressPanel;
    EXPECT_EQ(p.QuizListTitle->Caption(), "Quiz                  Runs Last Best  Due Learnt  New Next review");
    EXPECT_EQ(p.QuizList->Item(4), "Greek Alphabet Quiz      2  75%  75%    1      1   22 today");
    EXPECT_EQ(p.QuizList->Item(3), "Lunar Features Quiz      0    -    -    0      0   33 -");
    p.QuizList->ClickItem(4);
    EXPECT_EQ(p.RunsTitle->Caption(), "Practice: 1 run, last 67%.  Review: 1 run, last 33%.");

    const ui::Picture& chart = p.ScoreChart->picture();
    ASSERT_EQ(chart.Width(), 496);
    ASSERT_EQ(chart.Height(), 120);
    EXPECT_EQ(p.ScoreChart->Width(), 496);
    EXPECT_EQ(p.ScoreChart->Height(), 120);
    using test::kCurLine, test::kGrid, test::kMObject, test::kQuizBackground, test::kStars;
    const struct {
        int x, y;
        ui::Color color;
        const char* what;
    } pixels[] = {
        // The first ordinary run, 25 %: a square of 5 in the stars' colour, nothing beside it.
        {71, 75, kStars, "square, top left"}, {75, 79, kStars, "square, bottom right"}, {73, 77, kStars, "square, centre"},
        {70, 77, kQuizBackground, "left of the square"}, {73, 80, kQuizBackground, "below the square"},
        {73, 74, kQuizBackground, "above the square"},
        // The second, 75 %, and the line that joins them.
        {373, 29, kStars, "second square"}, {377, 33, kStars, "second square"}, {378, 31, kQuizBackground, "beside it"},
        // The practice run, 67 %: a ring in the Messier objects' colour, hollow.
        {146, 38, kMObject, "ring, left"}, {152, 38, kMObject, "ring, right"}, {149, 35, kMObject, "ring, top"},
        {149, 41, kMObject, "ring, bottom"}, {149, 38, kQuizBackground, "ring, inside"},
        {145, 38, kQuizBackground, "left of the ring"},
        // The review run, 33 %: a cross in the current line's colour.
        {447, 70, kCurLine, "cross, left"}, {453, 70, kCurLine, "cross, right"}, {450, 67, kCurLine, "cross, top"},
        {450, 73, kCurLine, "cross, bottom"}, {450, 70, kCurLine, "cross, centre"},
        {449, 69, kQuizBackground, "between its arms"}, {446, 70, kQuizBackground, "left of the cross"},
        // The 0 % line, solid, in the grid's colour, from the frame's left to its right.
        {36, 100, kGrid, "0 % line, first"}, {487, 100, kGrid, "0 % line, last"}, {35, 100, kQuizBackground, "before it"},
        {488, 100, kQuizBackground, "after it"}, {200, 101, kQuizBackground, "under it"},
        // The 100 % and 50 % lines, dotted.
        {36, 8, kGrid, "100 % line"}, {37, 8, kQuizBackground, "100 % line, a gap"}, {38, 8, kGrid, "100 % line"},
        {36, 54, kGrid, "50 % line"}, {37, 54, kQuizBackground, "50 % line, a gap"},
    };
    for (const auto& px : pixels)
        EXPECT_EQ(chart.Pixel(px.x, px.y), px.color) << px.what << " at " << px.x << ", " << px.y;
    // The join runs from the first square to the second: at x 224 it is halfway, at y 54.
    EXPECT_EQ(chart.Pixel(224, 54), kStars) << "the join";

    // And the screen shows the picture: the widget's pixels are the chart's.
    const QImage shown = ui::test::WidgetOf(*p.ScoreChart)->grab().toImage();
    ASSERT_EQ(shown.width(), 496);
    for (const auto& px : pixels)
        EXPECT_EQ(shown.pixel(px.x, px.y) & 0xFFFFFF, QColor(int(px.color & 0xFF), int(px.color >> 8 & 0xFF),
                                                             int(px.color >> 16 & 0xFF)).rgb() & 0xFFFFFF)
            << px.what;

    // Another quiz chosen: its own runs, here none.
    p.QuizList->ClickItem(3);
    EXPECT_EQ(p.RunsTitle->Caption(), "Practice: no run.  Review: no run.");
    EXPECT_EQ(p.ScoreChart->picture().Pixel(73, 77), kQuizBackground);
    EXPECT_EQ(p.ScoreChart->picture().Pixel(36, 100), kGrid) << "the frame is drawn even so";
}

// A quiz without runs says so between the 100 % and 50 % lines: the 50 % line
// (y 54) is its dots alone from the frame's left to its right, no letter on it.
TEST_F(ScoreChartPanel, NoRunKeptYetStandsClearOfTheLines) {
    auto& f = Form();
    f.Progress1->Trigger();
    const ui::Picture& chart = f.ProgressPanel->ScoreChart->picture();
    using test::kGrid, test::kQuizBackground;
    for (int x = 36; x < 488; ++x)
        EXPECT_EQ(chart.Pixel(x, 54), (x - 36) % 2 == 0 ? kGrid : kQuizBackground) << "50 % line at x " << x;
    int ink = 0;
    for (int y = 9; y < 54; ++y)
        for (int x = 36; x < 488; ++x) ink += chart.Pixel(x, y) != kQuizBackground;
    EXPECT_GT(ink, 50) << "the words are drawn between the lines";
}

}  // namespace
}  // namespace ardow
