#include "sky/checked.h"

#include "sky/time.h"

namespace sky {

std::string SkyErrorText(SkyError error) {
    switch (error) {
        case SkyError::None: return "";
        case SkyError::ImpossibleDate: return "There is no such date and time.";
        case SkyError::OutsideYears:
            return "The sky can be worked out for the years " + std::to_string(kFirstYear) + " to " +
                   std::to_string(kLastYear) + " only.";
        case SkyError::LatitudeOutOfRange: return "The latitude must be between -90 and 90 degrees.";
        case SkyError::LongitudeOutOfRange: return "The longitude must be between -180 and 180 degrees.";
        case SkyError::HeightOutOfRange: return "The height must be between -500 and 9000 metres.";
        case SkyError::UnknownTimeZone: return "The time zone is not known on this computer.";
        case SkyError::NoZoneTable: return "The time zone table (zone1970.tab of tzdata) cannot be read.";
        case SkyError::ZoneWithoutCity: return "The time zone has no principal city in zone1970.tab.";
        case SkyError::NoCityList:
            return "The list of cities (libgeonames) is not installed: type the latitude and longitude instead.";
        case SkyError::UnknownCity: return "No city of that name is known.";
    }
    return "";
}

}  // namespace sky
