#include "quiz/quiz_rules.h"

#include <algorithm>

#include "chart/horizon_view.h"
#include "quiz/quiz_chart.h"

namespace ardow {

bool UpTonight(const TonightSky& sky, long double raHours, long double decDeg) {
    return sky.Sky.Frame.SeeStar({double(raHours), double(decDeg)}).Observed.AltDeg > kTonightAltitudeDeg;
}

void KeepUpTonight(QuizPool& pool, const PoolChoice& choice) {
    if (!choice.tonight) return;
    for (std::size_t i = 0; i < pool.items.size() && i < pool.askable.size(); ++i)
        if (pool.askable[i]) pool.askable[i] = UpTonight(*choice.tonight, pool.items[i].ra, pool.items[i].dec);
}

HorizonView FacingViewOf(const TonightSky& sky, long double raHours, long double decDeg, int fieldDeg) {
    const sky::Horizontal seen = sky.Sky.Frame.SeeStar({double(raHours), double(decDeg)}).Observed;
    return {seen.AzDeg, seen.AltDeg, std::clamp(fieldDeg, kSmallestHorizonField, kLargestHorizonField)};
}

Pixel DrawChartCentredOn(const QuestionChart& chart, long double raHours, long double decDeg) {
    if (chart.tonight) {
        const HorizonView facing = FacingViewOf(*chart.tonight, raHours, decDeg, chart.options.FieldSizeDeg.get());
        DrawTonightChart(chart.canvas, *chart.tonight, facing, chart.view, chart.geometry, chart.options, chart.colors,
                         chart.plotted, chart.extras);
        return HorizonProjection(chart.tonight->Sky.Frame, facing, chart.geometry).Project(raHours, decDeg);
    }
    CentreProjectionOn(chart.view, chart.geometry, raHours, decDeg);
    DrawChart(chart.canvas, chart.view, chart.geometry, chart.options, chart.colors, chart.plotted, chart.extras);
    return ProjectPoint(chart.view, chart.geometry, raHours, decDeg);
}

Pixel DrawCircledQuestion(const QuestionChart& chart, const QuizItem& item, ui::Color ring) {
    chart.view.CurrentConst = item.constellation;
    const Pixel at = DrawChartCentredOn(chart, item.ra, item.dec);
    CircleObject(chart.canvas, at, ring);
    return at;
}

std::string TonightTooFewText(const std::string& items, int count, const TonightSky& sky) {
    const std::string where = " above " + std::to_string(int(kTonightAltitudeDeg)) + "\u00B0 (" + PlaceLine(sky.Place) + "; " + TimeLine(sky) + ")";
    if (count == 0) return "Tonight only: none of the " + items + " is" + where + ", so the quiz does not start.";
    return "Tonight only: just " + std::to_string(count) + " of the " + items + (count == 1 ? " is" : " are") + where +
           ", fewer than six, so the quiz does not start.";
}

}  // namespace ardow
