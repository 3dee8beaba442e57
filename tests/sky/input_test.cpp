// Bad input is refused with the reason the user is told, never turned into a sky.
#include <cmath>
#include <limits>

#include "sky/frame.h"
#include "sky_test.h"

namespace sky::test {
namespace {

TEST(BadInput, ImpossibleDatesAndTimesAreRefused) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const CivilTime cases[] = {
        {2023, 2, 29, 12, 0, 0},   // 2023 is no leap year
        {2100, 2, 29, 12, 0, 0},   // nor is 2100
        {2024, 4, 31, 12, 0, 0},
        {2024, 13, 1, 12, 0, 0},
        {2024, 0, 10, 12, 0, 0},
        {2024, 5, 0, 12, 0, 0},
        {2024, 5, 10, 24, 0, 0},
        {2024, 5, 10, -1, 0, 0},
        {2024, 5, 10, 12, 60, 0},
        {2024, 5, 10, 12, 0, 60},
        {2024, 5, 10, 12, 0, -0.5},
        {2024, 5, 10, 12, 0, nan},
    };
    for (const CivilTime& c : cases)
        EXPECT_EQ(UtcFromCivil(c, 0).Error, SkyError::ImpossibleDate)
            << c.Year << "-" << c.Month << "-" << c.Day << " " << c.Hour << ":" << c.Minute << ":" << c.Second;
    EXPECT_TRUE(UtcFromCivil({2024, 2, 29, 23, 59, 59.9}, 0).Ok());
    EXPECT_EQ(UtcFromCivil({2024, 5, 10, 12, 0, 0}, 19 * 3600).Error, SkyError::ImpossibleDate);
}

TEST(BadInput, DatesOutsideTheEphemerisYearsAreRefused) {
    EXPECT_EQ(UtcFromCivil({1899, 12, 31, 23, 59, 0}, 0).Error, SkyError::OutsideYears);
    EXPECT_EQ(UtcFromCivil({2101, 1, 1, 0, 0, 0}, 0).Error, SkyError::OutsideYears);
    EXPECT_EQ(UtcFromCivil({1000, 6, 1, 0, 0, 0}, 0).Error, SkyError::OutsideYears);
    EXPECT_EQ(UtcFromCivil({250000, 6, 1, 0, 0, 0}, 0).Error, SkyError::OutsideYears);
    // The year is the one in UTC: 00:30 on New Year's Day 1900 at UTC+1 is still 1899.
    EXPECT_EQ(UtcFromCivil({1900, 1, 1, 0, 30, 0}, 3600).Error, SkyError::OutsideYears);
    EXPECT_TRUE(UtcFromCivil({1900, 1, 1, 0, 0, 0}, 0).Ok());
    EXPECT_TRUE(UtcFromCivil({2100, 12, 31, 23, 59, 59}, 0).Ok());
    // Nor is a sky worked out for such an instant.
    EXPECT_EQ(SkyFrame::At({}, Utc(1900, 1, 1) - 60.0).Error, SkyError::OutsideYears);
}

TEST(BadInput, APlaceOffTheGlobeIsRefused) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double Lat, Lon, Height;
        SkyError Error;
    } cases[] = {
        {90.01, 0, 0, SkyError::LatitudeOutOfRange},
        {-90.01, 0, 0, SkyError::LatitudeOutOfRange},
        {nan, 0, 0, SkyError::LatitudeOutOfRange},
        {0, 180.01, 0, SkyError::LongitudeOutOfRange},
        {0, -180.01, 0, SkyError::LongitudeOutOfRange},
        {0, nan, 0, SkyError::LongitudeOutOfRange},
        {0, 0, -500.5, SkyError::HeightOutOfRange},
        {0, 0, 9000.5, SkyError::HeightOutOfRange},
        {90, 180, 0, SkyError::None},
        {-90, -180, 9000, SkyError::None},
        {38.72, -9.13, 100, SkyError::None},
    };
    for (const auto& c : cases) {
        const Checked<Place> p = MakePlace(c.Lat, c.Lon, c.Height);
        EXPECT_EQ(p.Error, c.Error) << c.Lat << " " << c.Lon << " " << c.Height;
        if (p.Ok()) {
            EXPECT_EQ(p.Value.LatitudeDeg, c.Lat);
        }
    }
}

TEST(BadInput, EachRefusalSaysWhy) {
    EXPECT_EQ(SkyErrorText(SkyError::OutsideYears), "The sky can be worked out for the years 1900 to 2100 only.");
    EXPECT_EQ(SkyErrorText(SkyError::LatitudeOutOfRange), "The latitude must be between -90 and 90 degrees.");
    EXPECT_EQ(SkyErrorText(SkyError::LongitudeOutOfRange), "The longitude must be between -180 and 180 degrees.");
    EXPECT_EQ(SkyErrorText(SkyError::ImpossibleDate), "There is no such date and time.");
    EXPECT_EQ(SkyErrorText(SkyError::NoCityList),
              "The list of cities (libgeonames) is not installed: type the latitude and longitude instead.");
    EXPECT_EQ(SkyErrorText(SkyError::None), "");
}

}  // namespace
}  // namespace sky::test
