#pragma once
// World cities with their time zones, from libgeonames (Debian's packaging of
// the GeoNames cities, offline). The library is loaded when first asked for,
// so a system without it still starts, and typed coordinates still work.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "sky/checked.h"

namespace sky {

struct City {
    std::string Name;
    std::string Region;    // state or province
    std::string Country;
    std::string TimeZone;  // tzdata's name, "Europe/Lisbon"
    double LatitudeDeg = 0;
    double LongitudeDeg = 0;
};

inline constexpr const char* kCityLibrary = "libgeonames.so.0";

// The cities whose name, or a word of it, begins with `prefix` (letter case
// and accents as GeoNames matches them), best match and largest first, at
// most `limit`. NoCityList when the library or its cities are missing,
// UnknownCity when nothing matches.
Checked<std::vector<City>> FindCities(std::string_view prefix, std::size_t limit = 20,
                                      const char* library = kCityLibrary);

}  // namespace sky
