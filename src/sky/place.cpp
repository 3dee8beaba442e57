#include "sky/place.h"

namespace sky {
namespace {

bool Within(double value, double low, double high) { return value >= low && value <= high; }

}  // namespace

Checked<Place> MakePlace(double latitudeDeg, double longitudeDeg, double heightM) {
    if (!Within(latitudeDeg, -90, 90)) return Failed<Place>(SkyError::LatitudeOutOfRange);
    if (!Within(longitudeDeg, -180, 180)) return Failed<Place>(SkyError::LongitudeOutOfRange);
    if (!Within(heightM, kLowestHeightM, kHighestHeightM)) return Failed<Place>(SkyError::HeightOutOfRange);
    return {Place{latitudeDeg, longitudeDeg, heightM}};
}

}  // namespace sky
