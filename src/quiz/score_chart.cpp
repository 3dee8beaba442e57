#include "quiz/score_chart.h"

#include <algorithm>
#include <map>
#include <string>

#include "chart/fonts.h"
#include "quiz/memory_schedule.h"

namespace ardow {

namespace {

// Room for the percentages on the left and the days and the key below.
constexpr int kLeftMargin = 36, kRightMargin = 8, kTopMargin = 8, kBottomMargin = 20;
constexpr int kMarkRadius = 3;

void Square(ui::Canvas& canvas, int x, int y, ui::Color color) {
    canvas.SetBrushStyle(ui::BrushStyle::Solid);
    canvas.SetBrushColor(color);
    canvas.FillRect(x - 2, y - 2, x + 3, y + 3);
}

void Ring(ui::Canvas& canvas, int x, int y, ui::Color color) {
    canvas.SetPenColor(color);
    canvas.SetPenStyle(ui::PenStyle::Solid);
    canvas.SetBrushStyle(ui::BrushStyle::Clear);
    canvas.Ellipse(x - kMarkRadius, y - kMarkRadius, x + kMarkRadius + 1, y + kMarkRadius + 1);
}

void Cross(ui::Canvas& canvas, int x, int y, ui::Color color) {
    canvas.SetPenColor(color);
    canvas.SetPenStyle(ui::PenStyle::Solid);
    canvas.MoveTo(x - kMarkRadius, y);
    canvas.LineTo(x + kMarkRadius + 1, y);
    canvas.MoveTo(x, y - kMarkRadius);
    canvas.LineTo(x, y + kMarkRadius + 1);
}

void Mark(ui::Canvas& canvas, const ScorePoint& p, const ColorRecord& colors) {
    switch (p.kind) {
    case RunKind::Ordinary: Square(canvas, p.x, p.y, colors.StarsColor.get()); break;
    case RunKind::Practice: Ring(canvas, p.x, p.y, colors.MObjectColor.get()); break;
    case RunKind::Review: Cross(canvas, p.x, p.y, colors.CurLineColor.get()); break;
    }
}

}  // namespace

ScoreChartFrame ScoreChartFrameOf(int width, int height) {
    return {kLeftMargin, width - kRightMargin, kTopMargin, height - kBottomMargin};
}

std::vector<ScorePoint> ScorePoints(const std::vector<RunRecord>& runs, const ScoreChartFrame& frame) {
    std::vector<Day> days;
    std::map<Day, int> perDay;
    for (const RunRecord& run : runs) {
        days.push_back(DayFromText(run.date).value_or(0));
        ++perDay[days.back()];
    }
    std::vector<ScorePoint> points;
    if (runs.empty()) return points;
    const Day first = perDay.begin()->first;
    const double span = perDay.rbegin()->first - first + 1;
    std::map<Day, int> placed;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const int nth = placed[days[i]]++;
        const double along = (days[i] - first + (nth + 0.5) / perDay[days[i]]) / span;
        const int score = ScorePercent(runs[i].right, runs[i].wrong);
        points.push_back({frame.left + int(along * (frame.right - frame.left)),
                          frame.bottom - (score * (frame.bottom - frame.top) + 50) / 100, runs[i].kind});
    }
    return points;
}

void DrawScoreChart(ui::Canvas& canvas, int width, int height, const std::vector<RunRecord>& runs,
                    const ColorRecord& colors) {
    const ScoreChartFrame frame = ScoreChartFrameOf(width, height);
    canvas.SetBrushStyle(ui::BrushStyle::Solid);
    canvas.SetBrushColor(colors.BackgroundColor.get());
    canvas.FillRect(0, 0, width, height);

    // The lines of 0, 50 and 100 %, with their labels left of them.
    canvas.SetFont(ToUiFont(colors.GridLabelFont));
    for (const int percent : {0, 50, 100}) {
        const int y = frame.bottom - (percent * (frame.bottom - frame.top) + 50) / 100;
        canvas.SetPenColor(colors.GridColor.get());
        canvas.SetPenStyle(percent == 0 ? ui::PenStyle::Solid : ui::PenStyle::Dotted);
        canvas.MoveTo(frame.left, y);
        canvas.LineTo(frame.right, y);
        const std::string label = std::to_string(percent) + "%";
        const auto box = canvas.TextExtent(0, 0, label);
        canvas.TextOut(frame.left - 4 - (box.right - box.left), y - (box.bottom - box.top) / 2, label);
    }

    const int textTop = frame.bottom + 3;
    if (runs.empty()) {
        const std::string none = "No run kept yet";
        const auto box = canvas.TextExtent(0, 0, none);
        // Midway between the 100 % and 50 % lines, so that no line runs through it.
        const int middle = frame.bottom - (75 * (frame.bottom - frame.top) + 50) / 100;
        canvas.TextOut((frame.left + frame.right - (box.right - box.left)) / 2, middle - (box.bottom - box.top) / 2,
                       none);
        return;
    }
    // The first and the last day, under the ends of the span.
    std::vector<Day> days;
    for (const RunRecord& run : runs) days.push_back(DayFromText(run.date).value_or(0));
    const auto [firstDay, lastDay] = std::minmax_element(days.begin(), days.end());
    canvas.TextOut(frame.left, textTop, DayText(*firstDay));
    if (*lastDay != *firstDay) {
        const std::string last = DayText(*lastDay);
        const auto box = canvas.TextExtent(0, 0, last);
        canvas.TextOut(frame.right - (box.right - box.left), textTop, last);
    }

    // The key, between the days.
    const std::pair<RunKind, const char*> key[] = {
        {RunKind::Ordinary, "run"}, {RunKind::Practice, "practice"}, {RunKind::Review, "review"}};
    int keyWidth = 0;
    for (const auto& [kind, word] : key) {
        const auto box = canvas.TextExtent(0, 0, word);
        keyWidth += 2 * kMarkRadius + 4 + (box.right - box.left) + 10;
    }
    int x = (frame.left + frame.right - keyWidth) / 2;
    for (const auto& [kind, word] : key) {
        const auto box = canvas.TextExtent(0, 0, word);
        Mark(canvas, {x + kMarkRadius, textTop + (box.bottom - box.top) / 2, kind}, colors);
        canvas.SetFont(ToUiFont(colors.GridLabelFont));
        canvas.TextOut(x + 2 * kMarkRadius + 4, textTop, word);
        x += 2 * kMarkRadius + 4 + (box.right - box.left) + 10;
    }

    // The ordinary runs joined in the order of their days, then every mark.
    const std::vector<ScorePoint> points = ScorePoints(runs, frame);
    std::vector<ScorePoint> ordinary;
    std::copy_if(points.begin(), points.end(), std::back_inserter(ordinary),
                 [](const ScorePoint& p) { return p.kind == RunKind::Ordinary; });
    std::stable_sort(ordinary.begin(), ordinary.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
    canvas.SetPenColor(colors.StarsColor.get());
    canvas.SetPenStyle(ui::PenStyle::Solid);
    for (std::size_t i = 1; i < ordinary.size(); ++i) {
        canvas.MoveTo(ordinary[i - 1].x, ordinary[i - 1].y);
        canvas.LineTo(ordinary[i].x, ordinary[i].y);
    }
    for (const ScorePoint& p : points) Mark(canvas, p, colors);
}

}  // namespace ardow
