#pragma once
// Tonight's sky: the chart of what is above the horizon from a place at an
// instant, with the horizon, the cardinal points, an altitude-azimuth grid,
// the catalogue layers of the star chart, the Sun, the Moon and the planets.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "chart/horizon_view.h"
#include "chart/plotted.h"
#include "chart/renderer.h"
#include "chart/view.h"
#include "formats/settings_records.h"
#include "sky/cities.h"
#include "sky/ephemeris.h"
#include "ui/canvas.h"

namespace ardow {

// Where the chart is seen from, and how it is named on the chart.
struct TonightPlace {
    std::string Name;          // "Lisbon", or empty for typed coordinates
    bool FromSystemZone = false;
    sky::Place Where;
    std::string Zone = "UTC";  // tzdata's name; the clock time shown is this zone's
};

// The place of a city of the list (its first match), of typed coordinates
// (clock time in UTC), and of the system time zone's principal city.
sky::Checked<TonightPlace> PlaceOfCity(const std::string& name, const char* cityLibrary = sky::kCityLibrary);
sky::Checked<TonightPlace> PlaceAt(double latitudeDeg, double longitudeDeg);
sky::Checked<TonightPlace> PlaceOfSystemZone();

// The catalogue layers' current constellation on tonight's chart when none
// is picked out: every figure and boundary in the ordinary colours.
constexpr int16_t kNoConstellation = -1;

// One time step: everything a redraw reads, worked out once.
struct TonightSky {
    TonightPlace Place;
    sky::Ephemeris Sky;
    int UtcOffsetSeconds = 0;
    std::shared_ptr<const SeenCatalogue> Seen;  // the catalogue as seen from the place at the time
};
sky::Checked<TonightSky> TonightSkyAt(const TonightPlace& place, sky::UtcInstant when);

// "Place: Lisbon, from the system time zone", "Place: 38.72° N, 9.14° W".
std::string PlaceLine(const TonightPlace& place);
// "2024-04-08 13:42 UTC−05:00".
std::string TimeLine(const TonightSky& sky);

// An object as the chart drew it.
struct TonightObject {
    std::string Name;
    sky::Horizontal Seen;  // observed altitude and azimuth
    Pixel At;
    std::optional<sky::Body> Body;  // the Sun, the Moon or a planet, drawn as a disk
    int Radius = 0;                 // of the disk, in pixels
};

// Draws the chart, the named stars and Messier objects in `plotted` for
// identification, and gives the Sun, the Moon and the planets it drew: those
// above the horizon and on the window.
std::vector<TonightObject> DrawTonightChart(ui::Canvas& canvas, const TonightSky& sky, const HorizonView& facing,
                                            const ViewState& view, const WindowGeometry& geometry,
                                            const OptionRecord& options, const ColorRecord& colors,
                                            PlottedTable& plotted, const ChartExtras& extras = {});
// The named stars and Messier objects of `plotted`, at their pixels, with the
// altitude and azimuth the chart drew them at: a list to check against an almanac.
std::vector<TonightObject> ListPlotted(const TonightSky& sky, const HorizonView& facing,
                                       const WindowGeometry& geometry, const PlottedTable& plotted);

// The sky's colour for the Sun's height; night is the chart's background colour.
ui::Color SkyColor(sky::Daylight daylight, const ColorRecord& colors);
constexpr ui::Color kGroundColor = ui::Rgb(34, 40, 26);
constexpr ui::Color kHorizonColor = ui::Rgb(150, 170, 110);
// Each body's symbol colour, in the order of sky::kBodies.
ui::Color BodyColor(sky::Body body);

}  // namespace ardow
