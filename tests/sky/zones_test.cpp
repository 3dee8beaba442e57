#include "sky/zones.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "sky_test.h"

namespace sky::test {
namespace {

namespace fs = std::filesystem;

// The zones' rules as tzdata records them: Portugal keeps WET/WEST and the
// EU's summer time (from 01:00 UTC on the last Sunday of March to 01:00 UTC
// on the last Sunday of October, Directive 2000/84/EC), New York the US
// rule (second Sunday of March to first Sunday of November), India +5:30,
// Nepal +5:45, Sydney AEDT +11 in January.
TEST(Zones, OffsetsFollowTheZonesRules) {
    const struct {
        const char* Zone;
        UtcInstant When;
        int Offset;
    } cases[] = {
        {"Europe/Lisbon", Utc(2024, 1, 15, 12), 0},
        {"Europe/Lisbon", Utc(2024, 7, 15, 12), 3600},
        {"Europe/Lisbon", Utc(2024, 3, 31, 0, 59, 59), 0},
        {"Europe/Lisbon", Utc(2024, 3, 31, 1, 0, 0), 3600},
        {"Europe/Lisbon", Utc(2024, 10, 27, 0, 59, 59), 3600},
        {"Europe/Lisbon", Utc(2024, 10, 27, 1, 0, 0), 0},
        {"America/New_York", Utc(2024, 1, 15, 12), -5 * 3600},
        {"America/New_York", Utc(2024, 7, 15, 12), -4 * 3600},
        {"Asia/Kolkata", Utc(2024, 7, 15, 12), 5 * 3600 + 1800},
        {"Asia/Kathmandu", Utc(2024, 7, 15, 12), 5 * 3600 + 2700},
        {"Australia/Sydney", Utc(2024, 1, 15, 12), 11 * 3600},
        {"Etc/UTC", Utc(2024, 1, 15, 12), 0},
    };
    for (const auto& c : cases) {
        const Checked<int> offset = UtcOffsetSeconds(c.Zone, c.When);
        ASSERT_TRUE(offset.Ok()) << c.Zone;
        EXPECT_EQ(offset.Value, c.Offset) << c.Zone << " at " << c.When.UnixSeconds;
    }
}

TEST(Zones, ClockTimesAcrossTheChanges) {
    const char* lisbon = "Europe/Lisbon";
    // An ordinary summer noon.
    EXPECT_EQ(UtcFromZoneTime({2024, 7, 1, 12, 0, 0}, lisbon).Value, Utc(2024, 7, 1, 11));
    // 01:30 on 2024-03-31 is skipped (01:00 jumps to 02:00): read with the winter offset.
    EXPECT_EQ(UtcFromZoneTime({2024, 3, 31, 1, 30, 0}, lisbon).Value, Utc(2024, 3, 31, 1, 30));
    // 01:30 on 2024-10-27 is shown twice: the first, still in summer time.
    EXPECT_EQ(UtcFromZoneTime({2024, 10, 27, 1, 30, 0}, lisbon).Value, Utc(2024, 10, 27, 0, 30));
    const Checked<CivilTime> shown = ZoneTimeFromUtc(Utc(2024, 10, 27, 1, 30), lisbon);
    ASSERT_TRUE(shown.Ok());
    EXPECT_EQ(shown.Value.Hour, 1);
    EXPECT_EQ(shown.Value.Minute, 30);
    EXPECT_EQ(UtcFromZoneTime({2024, 2, 30, 12, 0, 0}, lisbon).Error, SkyError::ImpossibleDate);
    EXPECT_EQ(UtcFromZoneTime({2024, 2, 3, 12, 0, 0}, "Nowhere/Else").Error, SkyError::UnknownTimeZone);
}

TEST(Zones, ALocalDayRunsFromMidnightToMidnight) {
    const struct {
        int Year, Month, Day;
        double Hours;
    } cases[] = {{2024, 7, 1, 24}, {2024, 3, 31, 23}, {2024, 10, 27, 25}, {2024, 12, 31, 24}};
    for (const auto& c : cases) {
        const Checked<Interval> day = LocalDay(c.Year, c.Month, c.Day, "Europe/Lisbon");
        ASSERT_TRUE(day.Ok());
        EXPECT_EQ(day.Value.End - day.Value.Start, c.Hours * 3600) << c.Month << "-" << c.Day;
    }
    EXPECT_EQ(LocalDay(2024, 7, 1, "Europe/Lisbon").Value.Start, Utc(2024, 6, 30, 23));
}

// zone1970.tab's rows, ISO 6709.
TEST(Zones, CoordinatesAsZone1970PrintsThem) {
    const struct {
        const char* Text;
        double Lat, Lon;
    } good[] = {
        {"+3843-00908", 38 + 43 / 60.0, -(9 + 8 / 60.0)},                             // Europe/Lisbon
        {"+404251-0740023", 40 + 42 / 60.0 + 51 / 3600.0, -(74 + 23 / 3600.0)},       // America/New_York
        {"-3352+15113", -(33 + 52 / 60.0), 151 + 13 / 60.0},                          // Australia/Sydney
        {"+2743+08519", 27 + 43 / 60.0, 85 + 19 / 60.0},                              // Asia/Kathmandu
    };
    for (const auto& c : good) {
        const auto parsed = ParseZoneCoordinates(c.Text);
        ASSERT_TRUE(parsed) << c.Text;
        EXPECT_NEAR(parsed->first, c.Lat, 1e-9) << c.Text;
        EXPECT_NEAR(parsed->second, c.Lon, 1e-9) << c.Text;
    }
    for (const char* bad : {"", "+3843", "3843-00908", "+38a3-00908", "+3863-00908", "+9143-00908", "+3843-18108",
                            "+3843-009081", "+38-009", "++3843-00908"})
        EXPECT_FALSE(ParseZoneCoordinates(bad)) << bad;
}

TEST(Zones, TheZonesPrincipalCity) {
    const Checked<ZoneCity> lisbon = PrincipalCity("Europe/Lisbon");
    ASSERT_TRUE(lisbon.Ok());
    EXPECT_EQ(lisbon.Value.Name, "Lisbon");
    EXPECT_NEAR(lisbon.Value.LatitudeDeg, 38 + 43 / 60.0, 1e-9);
    EXPECT_NEAR(lisbon.Value.LongitudeDeg, -(9 + 8 / 60.0), 1e-9);

    EXPECT_EQ(PrincipalCity("America/Argentina/Buenos_Aires").Value.Name, "Buenos Aires");
    // A link (tzdata's backward names) leads to the zone it stands for.
    const Checked<ZoneCity> eastern = PrincipalCity("US/Eastern");
    ASSERT_TRUE(eastern.Ok());
    EXPECT_EQ(eastern.Value.Zone, "America/New_York");
    EXPECT_EQ(eastern.Value.Name, "New York");
    EXPECT_EQ(PrincipalCity("Etc/UTC").Error, SkyError::ZoneWithoutCity);
}

TEST(Zones, AMissingOrDamagedTableIsReported) {
    EXPECT_EQ(PrincipalCity("Europe/Lisbon", "/nonexistent/zoneinfo").Error, SkyError::NoZoneTable);
    const std::string damaged = std::string(ARDOW_SKY_FIXTURE_DIR) + "/zoneinfo_fixture";
    EXPECT_EQ(PrincipalCity("Europe/Lisbon", damaged).Value.Name, "Lisbon");
    EXPECT_EQ(PrincipalCity("Asia/Tokyo", damaged).Value.Name, "Tokyo");
    EXPECT_EQ(PrincipalCity("Europe/Broken", damaged).Error, SkyError::ZoneWithoutCity);
    EXPECT_EQ(PrincipalCity("YY", damaged).Error, SkyError::ZoneWithoutCity);
}

// The system's zone, with TZ put back afterwards.
class SystemZone : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* tz = std::getenv("TZ")) saved_ = tz;
        dir_ = fs::temp_directory_path() / ("ardow-sky-zone-" + std::to_string(getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        if (saved_)
            setenv("TZ", saved_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
        fs::remove_all(dir_);
    }
    SystemZoneFiles Files() const { return {(dir_ / "localtime").string(), (dir_ / "timezone").string()}; }

    fs::path dir_;
    std::optional<std::string> saved_;
};

TEST_F(SystemZone, FromTz) {
    setenv("TZ", ":Europe/Lisbon", 1);
    EXPECT_EQ(SystemZoneName(Files()).Value, "Europe/Lisbon");
    setenv("TZ", "Asia/Kathmandu", 1);
    EXPECT_EQ(SystemZoneName(Files()).Value, "Asia/Kathmandu");
}

TEST_F(SystemZone, FromTheLocaltimeLinkThenTheTimezoneFile) {
    unsetenv("TZ");
    EXPECT_EQ(SystemZoneName(Files()).Error, SkyError::UnknownTimeZone);
    std::ofstream(dir_ / "timezone") << "Europe/Paris\n";
    EXPECT_EQ(SystemZoneName(Files()).Value, "Europe/Paris");
    fs::create_symlink("/usr/share/zoneinfo/Asia/Tokyo", dir_ / "localtime");
    EXPECT_EQ(SystemZoneName(Files()).Value, "Asia/Tokyo");
    setenv("TZ", "UTC0", 1);  // a rule, not a zone name: the link still tells
    EXPECT_EQ(SystemZoneName(Files()).Value, "Asia/Tokyo");
}

TEST_F(SystemZone, UnknownZonesAreRefusedAndTheProcessZoneIsKept) {
    setenv("TZ", ":Asia/Tokyo", 1);
    tzset();
    // Names that are no zone: made up, paths, a folder, tzdata's text files.
    for (const char* zone : {"Mars/Olympus_Mons", "../../etc/passwd", "", "/usr/share/zoneinfo/Europe/Lisbon",
                             "Europe", "Europe/Lisbon/", "zone1970.tab", "leapseconds"})
        EXPECT_EQ(UtcOffsetSeconds(zone, Utc(2024, 1, 1)).Error, SkyError::UnknownTimeZone) << zone;
    EXPECT_TRUE(UtcOffsetSeconds("Europe/Lisbon", Utc(2024, 1, 1)).Ok());
    EXPECT_STREQ(std::getenv("TZ"), ":Asia/Tokyo");
    std::time_t noon = 1704110400;  // 2024-01-01 12:00 UTC
    std::tm local{};
    localtime_r(&noon, &local);
    EXPECT_EQ(local.tm_hour, 21);
}

}  // namespace
}  // namespace sky::test
