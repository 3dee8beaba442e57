#pragma once
// Tonight's sky on the real form, from a place and at a clock time written
// into settings.ini before the form reads it.
#include <memory>
#include <string>

#include "chart/horizon_view.h"
#include "chart/tonight.h"
#include "interact/interact_fixture.h"
#include "settings/sky_setting.h"

namespace ardow::test {

// USNO, "Sun and Moon Data for One Day", Atlanta (W84.4, N33.8), 2009
// September 6, Eastern Daylight Time, as quoted in the PyEphem documentation
// (rhodesmill.org/pyephem/rise-set.html): the Sun rises at 07:15, transits at
// 13:36 and sets at 19:56; the Moon transits at 02:37, sets at 09:05 and
// rises at 20:44.
inline TonightPlace Atlanta() {
    TonightPlace place = PlaceAt(33.8, -84.4).Value;
    place.Name = "Atlanta";
    place.Zone = "America/New_York";
    return place;
}

class TonightTest : public ChartFormTest {
protected:
    // The place and the clock time at it in settings.ini, before the form reads it.
    void Choose(const TonightPlace& place, const sky::CivilTime& clock) {
        dir.WriteText("settings.ini", "place.name = " + place.Name + "\nplace.lat = " +
                                          std::to_string(place.Where.LatitudeDeg) + "\nplace.lon = " +
                                          std::to_string(place.Where.LongitudeDeg) + "\nplace.zone = " +
                                          place.Zone + "\ntime.fixed = " + ClockTimeText(clock) + "\n");
    }
    void OpenTonight() { form().ChartTonight->Trigger(); }
    const ui::Picture& Chart() { return form().Image1->picture(); }

    // What the chart library draws for the form's sky and view.
    std::unique_ptr<ui::Picture> Expected(int16_t currentConst = kNoConstellation, bool withExtras = true) {
        auto& f = form();
        auto picture = std::make_unique<ui::Picture>();
        picture->Create(f.Geometry.ImageW, f.Geometry.ImageH);
        ViewState view;
        view.CurrentConst = currentConst;
        PlottedTable plotted;
        DrawTonightChart(picture->canvas(), f.TonightChart->Sky(), f.TonightChart->Facing(), view, f.Geometry,
                         f.ActiveOptions, f.ColorSettings, plotted,
                         withExtras ? ChartExtrasFrom(f.Keyed) : ChartExtras{});
        return picture;
    }
    // The pixel at which the chart on screen shows a body.
    Pixel PixelOf(sky::Body body) {
        auto& f = form();
        const HorizonProjection projection(f.TonightChart->Sky().Sky.Frame, f.TonightChart->Facing(), f.Geometry);
        return projection.ProjectObserved(f.TonightChart->Sky().Sky.Of(body).Seen.Observed);
    }
    std::string SkyLine(int n) { return form().InfoPanel->SkyLines[std::size_t(n - 1)]->Caption(); }
};

}  // namespace ardow::test
