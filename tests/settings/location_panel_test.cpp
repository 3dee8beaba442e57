// File > Options > Location on the real form: a city from the list, typed
// degrees, a date and time; what is refused, with which message, keeping what
// the user typed and what was stored.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/form_fixture.h"
#include "settings/sky_setting.h"

namespace ardow::test {
namespace {

class LocationTest : public FormTest {
protected:
    void SetUp() override {
        dir.CopyAllData();
        MakeForm();
    }

    TLocationPanel& Panel() { return *form().LocationPanel; }
    void Open() { form().Location1->Trigger(); }
    // What settings.ini holds now, as the program reads it at its start.
    static SkySetting Stored() {
        std::vector<std::string> problems;
        const SkySetting stored = SkySettingOf(KeyedSettings::Load(problems), problems);
        EXPECT_TRUE(problems.empty());
        return stored;
    }
    // The boxes set as the user leaves them, then OK.
    void Enter(const std::string& city, const std::string& lat, const std::string& lon, const std::string& time) {
        Panel().CityEdit->SetText(city);
        Panel().LatitudeEdit->SetText(lat);
        Panel().LongitudeEdit->SetText(lon);
        Panel().TimeEdit->SetText(time);
        Panel().OkButton->Click();
    }
};

// GeoNames' Lisbon (geonameid 2267057): 38.71667 N, 9.13333 W, Europe/Lisbon.
TEST_F(LocationTest, ACityFoundInTheListIsStoredWithItsZone) {
    Open();
    EXPECT_TRUE(Panel().Visible());
    EXPECT_TRUE(MenusDisabled());
    Panel().CityEdit->TypeText("Lisb");
    Panel().FindButton->Click();
    ASSERT_GT(Panel().CityList->Count(), 0);
    EXPECT_EQ(Panel().CityList->Item(0), "Lisbon, Lisbon District, Portugal");
    Panel().CityList->ClickItem(0);
    EXPECT_EQ(Panel().CityEdit->Text(), "Lisbon");
    EXPECT_EQ(Panel().LatitudeEdit->Text(), "38.7167");
    EXPECT_EQ(Panel().LongitudeEdit->Text(), "-9.1333");
    Panel().TimeEdit->TypeText("2024-01-15 21:30");
    Panel().OkButton->Click();
    EXPECT_FALSE(Panel().Visible());
    EXPECT_TRUE(MenusEnabled());
    const SkySetting stored = Stored();
    ASSERT_TRUE(stored.Place);
    EXPECT_EQ(stored.Place->Name, "Lisbon");
    EXPECT_EQ(stored.Place->Zone, "Europe/Lisbon");
    EXPECT_FALSE(stored.Place->FromSystemZone);
    EXPECT_NEAR(stored.Place->Where.LatitudeDeg, 38.71667, 1e-4);
    EXPECT_NEAR(stored.Place->Where.LongitudeDeg, -9.13333, 1e-4);
    ASSERT_TRUE(stored.FixedTime);
    EXPECT_EQ(*stored.FixedTime, (sky::CivilTime{2024, 1, 15, 21, 30, 0}));
    EXPECT_TRUE(dialogs->messages.empty());
}

// A name typed and not looked up is its first match; degrees typed over a
// city's make a place of their own, on UTC clocks; an empty time is now.
TEST_F(LocationTest, ANameOrDegreesAreTakenAsTyped) {
    const struct {
        const char* city;
        const char* lat;
        const char* lon;
        std::string name, zone;
        double latitude, longitude;
    } cases[] = {
        {"Lisbon", "", "", "Lisbon", "Europe/Lisbon", 38.71667, -9.13333},
        {"", "38.72", "9.14 W", "", "UTC", 38.72, -9.14},
        {"", "33.87 S", "151.21", "", "UTC", -33.87, 151.21},
        {"", "-90", "180", "", "UTC", -90, 180},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.city) + "|" + c.lat + "|" + c.lon);
        Open();
        Enter(c.city, c.lat, c.lon, "");
        EXPECT_FALSE(Panel().Visible());
        const SkySetting stored = Stored();
        ASSERT_TRUE(stored.Place);
        EXPECT_EQ(stored.Place->Name, c.name);
        EXPECT_EQ(stored.Place->Zone, c.zone);
        EXPECT_NEAR(stored.Place->Where.LatitudeDeg, c.latitude, 1e-4);
        EXPECT_NEAR(stored.Place->Where.LongitudeDeg, c.longitude, 1e-4);
        EXPECT_FALSE(stored.FixedTime);
    }
    EXPECT_TRUE(dialogs->messages.empty());
}

// Each refusal: its message, the focus in the box to mend, the panel open
// with what was typed, the menus still locked, and nothing stored.
TEST_F(LocationTest, BadInputIsRefusedAndKeepsWhatTheUserHad) {
    Open();
    Enter("", "38.72", "-9.14", "2024-01-15 21:30");
    const SkySetting before = Stored();
    ASSERT_TRUE(before.Place);
    const struct {
        const char* city;
        const char* lat;
        const char* lon;
        const char* time;
        std::string message;
        std::unique_ptr<ui::Edit> TLocationPanel::*focus;
    } cases[] = {
        {"", "91", "0", "", "The latitude must be between -90 and 90 degrees.", &TLocationPanel::LatitudeEdit},
        {"", "-90.5", "0", "", "The latitude must be between -90 and 90 degrees.", &TLocationPanel::LatitudeEdit},
        {"", "10", "180.01", "", "The longitude must be between -180 and 180 degrees.",
         &TLocationPanel::LongitudeEdit},
        {"", "10", "-181", "", "The longitude must be between -180 and 180 degrees.", &TLocationPanel::LongitudeEdit},
        {"", "north", "0", "", "Type the latitude in degrees, such as 38.72 or -33.87, or choose a city.",
         &TLocationPanel::LatitudeEdit},
        {"", "0x10", "0", "", "Type the latitude in degrees, such as 38.72 or -33.87, or choose a city.",
         &TLocationPanel::LatitudeEdit},
        {"", "10", "", "", "Type the longitude in degrees, such as -9.14 or 151.21, or choose a city.",
         &TLocationPanel::LongitudeEdit},
        {"", "10", "-9 W", "", "Type the longitude in degrees, such as -9.14 or 151.21, or choose a city.",
         &TLocationPanel::LongitudeEdit},
        {"", "10", "10", "2023-02-29 12:00", "There is no such date and time.", &TLocationPanel::TimeEdit},
        {"", "10", "10", "2024-01-15 24:00", "There is no such date and time.", &TLocationPanel::TimeEdit},
        {"", "10", "10", "1899-12-31 12:00", "The sky can be worked out for the years 1900 to 2100 only.",
         &TLocationPanel::TimeEdit},
        {"", "10", "10", "2101-01-01 00:00", "The sky can be worked out for the years 1900 to 2100 only.",
         &TLocationPanel::TimeEdit},
        {"", "10", "10", "tomorrow", "Type the date and time as YYYY-MM-DD HH:MM, or leave the box empty for now.",
         &TLocationPanel::TimeEdit},
        {"Qqxzzyv", "", "", "", "No city of that name is known.", &TLocationPanel::CityEdit},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.city) + "|" + c.lat + "|" + c.lon + "|" + c.time);
        Open();
        dialogs->messages.clear();
        Enter(c.city, c.lat, c.lon, c.time);
        ASSERT_EQ(dialogs->messages.size(), 1u);
        EXPECT_EQ(dialogs->LastText(), c.message);
        EXPECT_EQ(dialogs->messages[0].caption, ui::ApplicationTitle()) << "a plain message";
        EXPECT_TRUE(Panel().Visible());
        EXPECT_TRUE(MenusDisabled());
        EXPECT_TRUE((Panel().*c.focus)->Focused());
        EXPECT_EQ(Panel().LatitudeEdit->Text(), c.lat);
        EXPECT_EQ(Panel().TimeEdit->Text(), c.time);
        const SkySetting after = Stored();
        ASSERT_TRUE(after.Place);
        EXPECT_EQ(after.Place->Where.LatitudeDeg, before.Place->Where.LatitudeDeg);
        EXPECT_EQ(after.FixedTime, before.FixedTime);
        Panel().CancelButton->Click();
        EXPECT_TRUE(MenusEnabled());
    }
}

// Without the city list a name cannot be looked up, and typed degrees still work.
TEST_F(LocationTest, WithoutTheCityListTypedDegreesStillWork) {
    Panel().CityLibrary = "libgeonames-not-installed.so.0";
    Open();
    Panel().CityEdit->SetText("Lisbon");
    Panel().FindButton->Click();
    EXPECT_EQ(dialogs->LastText(),
              "The list of cities (libgeonames) is not installed: type the latitude and longitude instead.");
    EXPECT_TRUE(Panel().CityEdit->Focused());
    EXPECT_EQ(Panel().CityList->Count(), 0);
    Enter("", "38.72", "-9.14", "");
    EXPECT_FALSE(Panel().Visible());
    const SkySetting stored = Stored();
    ASSERT_TRUE(stored.Place);
    EXPECT_EQ(stored.Place->Where.LatitudeDeg, 38.72);
}

TEST_F(LocationTest, CancelStoresNothing) {
    Open();
    Enter("", "38.72", "-9.14", "");
    Open();
    Panel().LatitudeEdit->SetText("10");
    Panel().CancelButton->Click();
    EXPECT_FALSE(Panel().Visible());
    EXPECT_TRUE(MenusEnabled());
    EXPECT_EQ(Stored().Place->Where.LatitudeDeg, 38.72);
    // Opened again, it shows what is stored.
    Open();
    EXPECT_EQ(Panel().LatitudeEdit->Text(), "38.7200");
    EXPECT_EQ(Panel().LongitudeEdit->Text(), "-9.1400");
    EXPECT_EQ(Panel().CityEdit->Text(), "");
}

// A save that cannot be made says why and changes nothing: the panel stays
// open, and the chart keeps the place it had.
TEST_F(LocationTest, ASaveThatFailsChangesNothing) {
    std::filesystem::create_directory(dir.path() / "settings.ini");
    Open();
    Enter("", "38.72", "-9.14", "");
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_NE(dialogs->LastText().find("settings.ini"), std::string::npos) << dialogs->LastText();
    EXPECT_TRUE(Panel().Visible());
    EXPECT_TRUE(MenusDisabled());
    EXPECT_FALSE(form().Keyed.Given("place.lat"));
    Panel().CancelButton->Click();
}

}  // namespace
}  // namespace ardow::test
