#pragma once
// How dark the sky is, from the Sun's height: day, the three twilights, night
// ("Sun −14°: astronomical twilight").
#include <string>

namespace sky {

enum class Daylight { Day, CivilTwilight, NauticalTwilight, AstronomicalTwilight, Night };

// The Sun's centre, airless altitude, at sunrise and sunset (34' of refraction
// and 16' of semi-diameter below the horizon), and where the twilights end.
constexpr double kSunriseAltitudeDeg = -50.0 / 60;
constexpr double kCivilTwilightEndDeg = -6;
constexpr double kNauticalTwilightEndDeg = -12;
constexpr double kAstronomicalTwilightEndDeg = -18;

// Day from sunrise to sunset, then each twilight down to its limit, night below -18.
Daylight DaylightAt(double sunAirlessAltitudeDeg);

// "day", "civil twilight", "nautical twilight", "astronomical twilight", "night".
const char* DaylightName(Daylight daylight);

// "Sun −14°: astronomical twilight" (whole degrees, a true minus sign).
std::string SunLine(double sunAirlessAltitudeDeg);

}  // namespace sky
