#pragma once
// The Progress panel's small chart of one quiz's runs: the score of each run
// (0 to 100 % up the side) over the days they were played (along the bottom),
// ordinary runs joined by a line, practice and review runs marked apart, in
// the user's chart colours.
#include <vector>

#include "formats/settings_records.h"
#include "quiz/progress.h"
#include "ui/canvas.h"

namespace ardow {

// Where the runs are plotted in a chart of that size.
struct ScoreChartFrame {
    int left, right;   // the first day's start and the last day's end
    int top, bottom;   // 100 % and 0 %
};
ScoreChartFrame ScoreChartFrameOf(int width, int height);

struct ScorePoint {
    int x = 0, y = 0;
    RunKind kind = RunKind::Ordinary;
    bool operator==(const ScorePoint&) const = default;
};
// One point per run, in the order given. Each day of the span from the first
// run's day to the last's has an equal width, and the runs of one day share
// it equally, in their order.
std::vector<ScorePoint> ScorePoints(const std::vector<RunRecord>& runs, const ScoreChartFrame& frame);

// Draws the whole chart over the canvas's width x height: the background, the
// lines of 0, 50 and 100 % and their labels in the grid's colour and font, the
// first and last day, a key of the three marks, and the runs: ordinary runs as
// squares in the stars' colour joined in the order of their days, practice
// runs as rings in the Messier objects' colour, review runs as crosses in the
// current constellation line's colour.
void DrawScoreChart(ui::Canvas& canvas, int width, int height, const std::vector<RunRecord>& runs,
                    const ColorRecord& colors);

}  // namespace ardow
