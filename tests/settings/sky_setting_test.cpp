// The place and time of tonight's sky in settings.ini: when a place counts as
// chosen, what a save writes and keeps, and the clock time's text.
#include "settings/sky_setting.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace ardow::test {
namespace {

SkySetting Read(const std::string& text, std::vector<std::string>* problems = nullptr) {
    std::vector<std::string> found;
    const SkySetting s = SkySettingOf(KeyedSettings::FromText(text, found), found);
    if (problems) *problems = found;
    return s;
}

TEST(SkySetting, APlaceIsChosenWhenItsDegreesAreGiven) {
    EXPECT_FALSE(Read("").Place) << "the table's defaults are no choice";
    EXPECT_FALSE(Read("place.name = Lisbon\nplace.zone = Europe/Lisbon\n").Place);
    EXPECT_FALSE(Read("place.lat = 38.7\n").Place);
    EXPECT_FALSE(Read("place.lat = 91\nplace.lon = 0\n").Place) << "a refused latitude is not given";

    const SkySetting city =
        Read("place.name = Lisbon\nplace.lat = 38.71667\nplace.lon = -9.13333\nplace.zone = Europe/Lisbon\n"
             "time.fixed = 2024-01-15 21:30\n");
    ASSERT_TRUE(city.Place);
    EXPECT_EQ(city.Place->Name, "Lisbon");
    EXPECT_EQ(city.Place->Zone, "Europe/Lisbon");
    EXPECT_EQ(city.Place->Where.LatitudeDeg, 38.71667);
    EXPECT_EQ(city.Place->Where.LongitudeDeg, -9.13333);
    EXPECT_FALSE(city.Place->FromSystemZone);
    EXPECT_EQ(city.FixedTime, (sky::CivilTime{2024, 1, 15, 21, 30, 0}));

    // Degrees alone: no name, UTC clocks, now.
    const SkySetting degrees = Read("place.lat = -33.87\nplace.lon = 151.21\n");
    ASSERT_TRUE(degrees.Place);
    EXPECT_EQ(degrees.Place->Name, "");
    EXPECT_EQ(degrees.Place->Zone, "UTC");
    EXPECT_FALSE(degrees.FixedTime);
}

TEST(SkySetting, AZoneThisComputerDoesNotKnowIsUtcAndSaidSo) {
    std::vector<std::string> problems;
    const SkySetting s = Read("place.lat = 1\nplace.lon = 2\nplace.zone = Mars/Olympus_Mons\n", &problems);
    ASSERT_TRUE(s.Place);
    EXPECT_EQ(s.Place->Zone, "UTC");
    EXPECT_EQ(problems, std::vector<std::string>{"settings.ini: place.zone \"Mars/Olympus_Mons\" is not a time zone "
                                                 "of this computer; the clocks of UTC are used."});
}

// The save keeps every other line; the numbers read back as they were.
TEST(SkySetting, AStoreWritesTheKeysAndKeepsTheRest) {
    TempWorkDir dir;
    dir.CopyAllData();  // the folder holds the data: it is the settings folder
    dir.WriteText("settings.ini", "# mine\nchart.ecliptic = true\nplace.name = Old\n");
    std::vector<std::string> problems;
    KeyedSettings keyed = KeyedSettings::Load(problems);
    TonightPlace place = PlaceAt(38.71667, -9.13333).Value;
    place.Name = "";
    ASSERT_TRUE(StoreSkySetting(keyed, {place, sky::CivilTime{2024, 1, 15, 21, 30, 0}}));
    const auto bytes = dir.Read("settings.ini");
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()),
              "# mine\nchart.ecliptic = true\nplace.name = \nplace.lat = 38.71667\nplace.lon = -9.13333\n"
              "place.zone = UTC\ntime.fixed = 2024-01-15 21:30\n");
    const SkySetting back = SkySettingOf(KeyedSettings::Load(problems), problems);
    EXPECT_TRUE(problems.empty());
    ASSERT_TRUE(back.Place);
    EXPECT_EQ(back.Place->Where.LatitudeDeg, 38.71667);
    EXPECT_EQ(back.Place->Name, "");
    EXPECT_TRUE(keyed.Bool("chart.ecliptic"));
    EXPECT_TRUE(keyed.Given("place.lat"));

    // Now again: the time goes.
    ASSERT_TRUE(StoreSkySetting(keyed, {place, std::nullopt}));
    EXPECT_FALSE(SkySettingOf(KeyedSettings::Load(problems), problems).FixedTime);
}

TEST(SkySetting, ClockTimesAreReadAsTyped) {
    const struct {
        const char* text;
        std::optional<sky::CivilTime> time;
    } cases[] = {
        {"2024-01-15 21:30", sky::CivilTime{2024, 1, 15, 21, 30, 0}},
        {" 2024-01-15T21:30 ", sky::CivilTime{2024, 1, 15, 21, 30, 0}},
        {"2023-02-29 12:00", sky::CivilTime{2023, 2, 29, 12, 0, 0}},  // the clock refuses the day, not the reader
        {"2024-1-15 21:30", std::nullopt},
        {"2024-01-15 21:3x", std::nullopt},
        {"2024-01-15_21:30", std::nullopt},
        {"2024-01-15 21:30:00", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadClockTime(c.text), c.time) << c.text;
    EXPECT_EQ(ClockTimeText({987, 6, 5, 4, 3, 0}), "0987-06-05 04:03");
}

}  // namespace
}  // namespace ardow::test
