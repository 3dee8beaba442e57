#include "sky/daylight.h"

#include <cmath>
#include <cstdlib>

namespace sky {

Daylight DaylightAt(double altitude) {
    if (altitude >= kSunriseAltitudeDeg) return Daylight::Day;
    if (altitude >= kCivilTwilightEndDeg) return Daylight::CivilTwilight;
    if (altitude >= kNauticalTwilightEndDeg) return Daylight::NauticalTwilight;
    if (altitude >= kAstronomicalTwilightEndDeg) return Daylight::AstronomicalTwilight;
    return Daylight::Night;
}

const char* DaylightName(Daylight daylight) {
    switch (daylight) {
        case Daylight::Day: return "day";
        case Daylight::CivilTwilight: return "civil twilight";
        case Daylight::NauticalTwilight: return "nautical twilight";
        case Daylight::AstronomicalTwilight: return "astronomical twilight";
        case Daylight::Night: return "night";
    }
    return "";
}

std::string SunLine(double altitude) {
    const long degrees = std::lround(altitude);
    const std::string number = (degrees < 0 ? "\u2212" : "") + std::to_string(std::labs(degrees));
    return "Sun " + number + "\u00b0: " + DaylightName(DaylightAt(altitude));
}

}  // namespace sky
