#pragma once
// Where the observer stands.
#include "sky/checked.h"

namespace sky {

struct Place {
    double LatitudeDeg = 0;   // geodetic (WGS84), north positive
    double LongitudeDeg = 0;  // east positive
    double HeightM = 0;       // above sea level
};

constexpr double kLowestHeightM = -500;  // the shore of the Dead Sea is at -430 m
constexpr double kHighestHeightM = 9000;

// The place, or why it cannot be: latitude outside -90..90, longitude outside
// -180..180, height outside kLowestHeightM..kHighestHeightM (NaN is outside).
Checked<Place> MakePlace(double latitudeDeg, double longitudeDeg, double heightM = 0);

}  // namespace sky
