#pragma once
// Results that can fail for a reason the user is told: a date or place typed
// wrongly, a date outside the years the ephemeris is good for, system data
// (time zones, the city list) that is not there.

#include <string>

namespace sky {

enum class SkyError {
    None,
    ImpossibleDate,      // no such day, hour, minute or second
    OutsideYears,        // outside kFirstYear..kLastYear (time.h)
    LatitudeOutOfRange,
    LongitudeOutOfRange,
    HeightOutOfRange,
    UnknownTimeZone,
    NoZoneTable,         // tzdata's zone1970.tab cannot be read
    ZoneWithoutCity,     // the zone has no row in zone1970.tab
    NoCityList,          // libgeonames or its cities are not installed
    UnknownCity,
};

// The message shown to the user, one sentence.
std::string SkyErrorText(SkyError error);

// A value, or the reason there is none (Value is then default-constructed).
template <class T>
struct Checked {
    T Value{};
    SkyError Error = SkyError::None;
    bool Ok() const { return Error == SkyError::None; }
};

template <class T>
Checked<T> Failed(SkyError error) {
    return {T{}, error};
}

}  // namespace sky
