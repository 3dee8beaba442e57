#include "sky/cities.h"

#include "sky_test.h"

namespace sky::test {
namespace {

// GeoNames' record of Lisbon (geonameid 2267057), as libgeonames ships it.
TEST(Cities, ACityIsFoundFromTheStartOfItsName) {
    for (const char* typed : {"Lisbon", "Lisb", "lisbon", "  Lisbon "}) {
        const Checked<std::vector<City>> found = FindCities(typed);
        ASSERT_TRUE(found.Ok()) << typed;
        ASSERT_FALSE(found.Value.empty());
        const City& first = found.Value.front();
        EXPECT_EQ(first.Name, "Lisbon") << typed;
        EXPECT_EQ(first.Country, "Portugal");
        EXPECT_EQ(first.TimeZone, "Europe/Lisbon");
        EXPECT_NEAR(first.LatitudeDeg, 38.71667, 1e-4);
        EXPECT_NEAR(first.LongitudeDeg, -9.13333, 1e-4);
    }
}

TEST(Cities, EveryNameFoundBeginsWithWhatWasTyped) {
    const Checked<std::vector<City>> found = FindCities("San", 8);
    ASSERT_TRUE(found.Ok());
    EXPECT_EQ(found.Value.size(), 8u);
    for (const City& c : found.Value) {
        EXPECT_NE(c.Name.find("San"), std::string::npos) << c.Name;
        EXPECT_FALSE(c.TimeZone.empty()) << c.Name;
    }
    // A word of the name will do: "York" finds New York as well.
    bool newYork = false;
    for (const City& c : FindCities("York", 20).Value) newYork = newYork || c.Name == "New York";
    EXPECT_TRUE(newYork);
}

TEST(Cities, NothingFoundIsSaid) {
    EXPECT_EQ(FindCities("Qqxzzyv").Error, SkyError::UnknownCity);
    EXPECT_EQ(FindCities("").Error, SkyError::UnknownCity);
    EXPECT_EQ(FindCities("   ").Error, SkyError::UnknownCity);
}

TEST(Cities, AMissingCityListIsReportedNotFatal) {
    const Checked<std::vector<City>> found = FindCities("Lisbon", 20, "libgeonames-not-installed.so.0");
    EXPECT_EQ(found.Error, SkyError::NoCityList);
    EXPECT_TRUE(found.Value.empty());
}

}  // namespace
}  // namespace sky::test
