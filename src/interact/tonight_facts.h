#pragma once
// What the chart of tonight's sky tells about what it shows: where an object
// stands (altitude, azimuth and its compass point), its rise, transit and set
// on the day shown, the lines of the Sun, the Moon and a planet, the list of
// what is up, and the steps of the facing view and of the time. Plain
// functions, tested without a window.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "chart/horizon_view.h"
#include "chart/tonight.h"
#include "formats/records.h"
#include "interact/identify.h"
#include "sky/rise_set.h"

namespace ardow {

// The nearest of the sixteen points: "N", "NNE", "NE" ... "NNW".
const char* CompassPoint(double azDeg);
// "Alt: 42°" and "Az: 135° SE", in whole degrees (halves to even).
std::string AltitudeLine(const sky::Horizontal& seen);
std::string AzimuthLine(const sky::Horizontal& seen);

// "Rise: 06:52", "Transit: 13:10", "Set: 19:28" on the zone's clocks; "Rise:
// none this day" when the stretch holds none; "Always up" or "Never rises"
// in the rise's place, the set's line then empty.
std::array<std::string, 3> RiseSetLines(const sky::RiseSet& times, const std::string& zone);

// The lines the information panel adds on tonight's chart: altitude,
// azimuth, and rise, transit and set on the local day of the time shown (at
// the place, with the target's own horizon). Rise and set take a few tens
// of milliseconds: they are worked out for the object clicked only.
using SkyText = std::array<std::string, 5>;
SkyText SkyLines(const sky::Target& target, const sky::Horizontal& seen, const TonightSky& sky);

// The seven lines of the Sun, the Moon or a planet: its name, the Moon's
// phase or the distance, right ascension and declination among the
// catalogue's stars, a planet's magnitude, the apparent diameter.
InfoText BodyInfo(sky::Body body, const sky::Ephemeris& sky);

// One key on the facing view: the arrows turn it by a quarter of the field
// (whole degrees, halves to even; the altitude kept within 0..90), + and -
// zoom as the star chart does (within kSmallestHorizonField..kLargestHorizonField),
// Home goes back to the zenith view. From the zenith view an arrow faces the
// direction that lies at that edge of it (Up north, Left east, unless a drag
// has turned it), 30 degrees up, and + looks at the zenith itself with the
// largest field; Home there turns it back to north at the top. False, the
// view untouched, for any other key and for - on the zenith view.
bool StepFacing(HorizonView& view, int key);
constexpr double kFacingAltitudeDeg = 30;
// The facing view centred on a direction.
HorizonView FacingOn(const sky::Horizontal& seen);

// A drag of the mouse on a facing view turns it so that the sky follows the
// pointer: what `start` showed at chart point `from` is shown at `to`, as
// near as a view whose top points to the zenith can show it (the altitude
// kept within 0..90). On the zenith view a drag turns the chart about the
// zenith, as one turns a planisphere to bring the direction one faces to the
// bottom; none (nullopt) while the press or the pointer is within a drag's
// distance of the zenith, where no direction is pointed at. The angles are
// kept on a grid of about a pixel counted from `start`, so a drag back gives
// the very chart it began on and a drag the length of a key's turn lands where
// the key does.
std::optional<HorizonView> DraggedFacing(const HorizonView& start, const sky::SkyFrame& frame,
                                         const WindowGeometry& geometry, Pixel from, Pixel to);
// One zoom step of the keys per notch of the wheel (in for a notch away from
// the user), about chart point `at`: what lies under the pointer stays there.
// At the chart's centre it is exactly the keys' zoom. False, the view
// untouched, where the keys do not zoom (out on the zenith view).
bool WheelFacing(HorizonView& view, const sky::SkyFrame& frame, const WindowGeometry& geometry, Pixel at,
                 int notches);

// What Find says of an object below the horizon of the chart shown, with its
// next rise within a day of the time shown, on the place's clocks: "Mars is
// below the horizon; it rises at 21:14.", "... it rises tomorrow at 06:52.";
// a catalogue place that never clears the horizon "... it never rises here.",
// the Sun, the Moon or a planet "... it does not rise within a day.".
std::string BelowHorizonText(const std::string& name, const sky::Target& target, const TonightSky& sky);

// The time keys: "[" and "]" an hour back and on, "{" and "}" a day (the
// same clock time at the place).
enum class TimeStep { HourBack, HourOn, DayBack, DayOn };
std::optional<TimeStep> TimeStepOf(const std::string& keyText);
// OutsideYears when the step leaves the years the sky is worked out for.
sky::Checked<sky::UtcInstant> Stepped(sky::UtcInstant t, TimeStep step, const std::string& zone);

// What is up: the Moon and the planets above the horizon, then the
// constellations (at the centre const.dat gives them) and Messier objects
// above kWellPlacedAltitudeDeg, each group highest first: "Orion, SE, 42° up".
constexpr double kWellPlacedAltitudeDeg = 20;
struct WhatsUpEntry {
    std::string Text;
    sky::Horizontal Seen;
    int16_t Constellation = kNoConstellation;  // the code of a constellation's line
    std::optional<sky::Body> Body;             // the Moon's line or a planet's
};
// `constNames[k]` names constellation k; `constellations` and `messier` are
// the catalogue records in file order.
std::vector<WhatsUpEntry> WhatsUp(const sky::Ephemeris& sky, const std::vector<ConstRecord>& constellations,
                                  const std::vector<std::string>& constNames,
                                  const std::vector<MessierRecord>& messier);
}  // namespace ardow
