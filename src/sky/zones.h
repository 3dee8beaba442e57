#pragma once
// Time zones from the system's tzdata: a zone's offset from UTC at an
// instant, clock time there, its local day, the system's own zone and the
// principal city tzdata gives for it.
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "sky/time.h"

namespace sky {

inline constexpr const char* kZoneInfoDir = "/usr/share/zoneinfo";

// Seconds the zone's clocks are ahead of UTC at t (daylight saving included).
// UnknownTimeZone for a name that is not a zone file of tzdata.
Checked<int> UtcOffsetSeconds(const std::string& zone, UtcInstant t);

// The instant the zone's clocks show `clock`. A time skipped when the clocks
// go forward is read with the offset before the change; a time shown twice,
// as the first.
Checked<UtcInstant> UtcFromZoneTime(const CivilTime& clock, const std::string& zone);

// What the zone's clocks show at t.
Checked<CivilTime> ZoneTimeFromUtc(UtcInstant t, const std::string& zone);

// The date's midnight to the next midnight on the zone's clocks (23 or 25
// hours on the days the clocks change).
Checked<Interval> LocalDay(int year, int month, int day, const std::string& zone);

// The zone the system runs in: TZ when it names a zone, else the zone file
// /etc/localtime links to, else /etc/timezone. UnknownTimeZone when none names one.
struct SystemZoneFiles {
    std::string LocalTime = "/etc/localtime";
    std::string TimeZone = "/etc/timezone";
};
Checked<std::string> SystemZoneName(const SystemZoneFiles& files = {});

// The city a zone is named after, where zone1970.tab puts it.
struct ZoneCity {
    std::string Zone;  // the zone of the table's row (a link such as US/Eastern gives America/New_York)
    std::string Name;  // the zone name's last part, spaces for underscores: "New York"
    double LatitudeDeg = 0;
    double LongitudeDeg = 0;
};
// NoZoneTable when zone1970.tab cannot be read, ZoneWithoutCity when the zone
// (after following tzdata's links) has no row, as Etc/UTC has none.
Checked<ZoneCity> PrincipalCity(const std::string& zone, const std::string& zoneInfoDir = kZoneInfoDir);

// zone1970.tab's coordinates, ISO 6709 "+DDMM+DDDMM" or "+DDMMSS+DDDMMSS":
// latitude and longitude in degrees.
std::optional<std::pair<double, double>> ParseZoneCoordinates(std::string_view text);

}  // namespace sky
