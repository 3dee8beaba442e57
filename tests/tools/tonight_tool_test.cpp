// ardow-chart --tonight run as a user runs it: the objects it lists stand
// where published ephemerides put them, and wrong input is refused.
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace ardow {
namespace {

namespace fs = std::filesystem;

struct Listed {
    double alt = 0, az = 0;
    int x = 0, y = 0;
};

class TonightTool : public ::testing::Test {
protected:
    struct Result {
        int status = -1;
        std::string out, err;
    };
    // `env`: more of the environment, as NAME=value words.
    Result Run(const std::string& args, const std::string& env = "") const {
        const fs::path out = scratch_ / "stdout", err = scratch_ / "stderr";
        const std::string command = "cd '" ARDOW_DATA_DIR "' && HOME='" + scratch_.string() + "' XDG_CONFIG_HOME='" +
                                    (scratch_ / "config").string() + "' " + env + " '" ARDOW_CHART_EXE "' --tonight " + args +
                                    " --out '" + (scratch_ / "sky.png").string() + "' >'" + out.string() + "' 2>'" +
                                    err.string() + "'";
        const int raw = std::system(command.c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Slurp(out), Slurp(err)};
    }
    // The --list-plotted lines by name: name, altitude, azimuth, x, y, tab-separated.
    std::map<std::string, Listed> List(const std::string& args) const {
        const Result r = Run(args + " --size 1280x800 --list-plotted");
        EXPECT_EQ(r.status, 0) << r.err;
        std::map<std::string, Listed> objects;
        std::istringstream lines(r.out);
        std::string line;
        while (std::getline(lines, line)) {
            std::istringstream fields(line);
            std::string name;
            Listed o;
            std::getline(fields, name, '\t');
            fields >> o.alt >> o.az >> o.x >> o.y;
            EXPECT_FALSE(fields.fail()) << line;
            objects[name] = o;
        }
        return objects;
    }
    static std::string Slurp(const fs::path& p) {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    const test::ScratchDir scratchDir_;
    const fs::path scratch_ = scratchDir_.path();
};

// JPL Horizons (DE431), with Horizons' refraction, from 29 N, 81 W
// (Astronomy Engine's test data, as in the sky library's tests): Mars on
// 1997-06-01 00:00 UT at azimuth 167.6823, elevation 64.1268; Saturn on
// 2005-03-01 00:00 UT at 94.7361, 58.0868. Within the series' 1' (Mars) and
// 2.5' (Saturn), plus the listing's rounding to 0.005 degree.
TEST_F(TonightTool, PlanetsAreListedWhereJplHorizonsPutsThem) {
    struct Case {
        const char* time;
        const char* planet;
        double az, alt, toleranceDeg;
    };
    const Case cases[] = {
        {"1997-06-01T00:00", "Mars", 167.6823, 64.1268, 1.0 / 60 + 0.005},
        {"2005-03-01T00:00", "Saturn", 94.7361, 58.0868, 2.5 / 60 + 0.005},
    };
    for (const Case& c : cases) {
        const auto listed = List(std::string("--lat 29 --lon -81 --time ") + c.time);
        ASSERT_TRUE(listed.count(c.planet)) << c.planet;
        const Listed& p = listed.at(c.planet);
        EXPECT_NEAR(p.alt, c.alt, c.toleranceDeg) << c.planet;
        EXPECT_NEAR(p.az, c.az, c.toleranceDeg / std::cos(c.alt * M_PI / 180)) << c.planet;
    }
}

// The total solar eclipse of 2024 April 8 (NASA, F. Espenak): Dallas is in
// totality at 18:42 UT, the Sun and the Moon within 0.1 degree of each other.
TEST_F(TonightTool, SunAndMoonMeetOverDallasDuringTheEclipse) {
    const auto listed = List("--lat 32.78 --lon -96.80 --time 2024-04-08T18:42");
    ASSERT_TRUE(listed.count("Sun"));
    const Listed& sun = listed.at("Sun");
    const Listed* moon = nullptr;
    for (const auto& [name, o] : listed)
        if (name.rfind("Moon, new", 0) == 0) moon = &o;
    ASSERT_NE(moon, nullptr);
    const double dAz = (sun.az - moon->az) * std::cos(sun.alt * M_PI / 180);
    EXPECT_LT(std::hypot(dAz, sun.alt - moon->alt), 0.1 + 0.01);
    EXPECT_NEAR(sun.x, moon->x, 1);
    EXPECT_NEAR(sun.y, moon->y, 1);
}

// Polaris (Hipparcos: Dec +89 15' 50.8") stands at the height of the
// latitude within its 0.74 degree from the pole (and the air's lift, under
// 2'), within 1.5 degrees of north, above the zenith on the chart held
// overhead; from the southern hemisphere it is below the horizon and not listed.
TEST_F(TonightTool, PolarisStandsAtTheLatitudeAboveTheCentreAndIsNotListedFromTheSouth) {
    for (const double lat : {29.0, 51.5, 64.0}) {
        const auto listed = List("--lat " + std::to_string(lat) + " --lon 0 --time 2024-01-15T21:00");
        ASSERT_TRUE(listed.count("Polaris")) << lat;
        const Listed& p = listed.at("Polaris");
        EXPECT_NEAR(p.alt, lat, 0.74 + 2.0 / 60) << lat;
        EXPECT_LT(std::min(p.az, 360 - p.az), 1.5) << lat;
        EXPECT_NEAR(p.x, 640, 8) << lat;  // on the vertical through the zenith
        EXPECT_LT(p.y, 400) << lat;       // north is at the top
    }
    const auto south = List("--lat -33.87 --lon 151.21 --time 2024-01-15T21:00");
    EXPECT_FALSE(south.count("Polaris"));
    for (const auto& [name, o] : south) EXPECT_GE(o.alt, 0) << name;
}

// A user's settings folder whose settings.ini places the sky as the Location
// panel saves it: Atlanta on New York's clocks, 2009-09-06 22:00 (EDT, UTC-4).
class TonightFromSettings : public TonightTool {
protected:
    void SetUp() override {
        fs::create_directories(user_);
        for (const auto& entry : fs::directory_iterator(ARDOW_DATA_DIR))
            fs::copy(entry.path(), user_ / entry.path().filename());
    }
    void Settings(const std::string& extra = "", const std::string& zone = "America/New_York",
                  const std::string& time = "2009-09-06 22:00") const {
        std::ofstream(user_ / "settings.ini") << "place.name = Atlanta\nplace.lat = 33.8\nplace.lon = -84.4\nplace.zone = "
                                              << zone << "\ntime.fixed = " << time << "\n" << extra;
    }
    // The --list-plotted lines for `args`, from the user's folder.
    Result FromUser(const std::string& args, const std::string& env = "") const {
        return Run(args + " --data-dir '" + user_.string() + "' --size 640x400 --list-plotted", env);
    }
    // The same without any settings.ini.
    std::string Explicit(const std::string& args) const {
        const Result r = Run(args + " --size 640x400 --list-plotted");
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_GT(std::count(r.out.begin(), r.out.end(), '\n'), 20) << args;
        return r.out;
    }
    const fs::path user_ = scratch_ / "user";
};

// Without --place, --lat or --time, the sky of the program's Tonight's Sky:
// settings.ini's place at its fixed time; each option given replaces only its
// own part of it.
TEST_F(TonightFromSettings, ThePlaceAndTimeOfSettingsIniUnlessTheOptionsGiveTheirOwn) {
    Settings();
    const struct {
        const char* args;      // with the user's settings.ini
        const char* explicitly;  // the same sky given on the command line alone
    } cases[] = {
        {"", "--lat 33.8 --lon -84.4 --time 2009-09-07T02:00"},
        {"--facing 180 --alt 40 --field 60", "--lat 33.8 --lon -84.4 --time 2009-09-07T02:00 --facing 180 --alt 40 --field 60"},
        // The place's clocks: the settings' time, an hour later.
        {"--time 2009-09-06T23:00", "--lat 33.8 --lon -84.4 --time 2009-09-07T03:00"},
        // Another place, at the settings' time on its own clocks (Lisbon in summer: UTC+1).
        {"--place Lisbon", "--place Lisbon --time 2009-09-06T22:00"},
        // Typed degrees are on UTC clocks.
        {"--lat -33.87 --lon 151.21", "--lat -33.87 --lon 151.21 --time 2009-09-06T22:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const Result r = FromUser(c.args);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.out, Explicit(c.explicitly));
    }
    EXPECT_NE(Explicit("--lat 33.8 --lon -84.4 --time 2009-09-07T02:00"),
              Explicit("--lat 33.8 --lon -84.4 --time 2009-09-07T03:00"))
        << "an hour moves the sky";
}

// What settings.ini cannot give is said on stderr, as the program says it in
// a message, and the sky is drawn from what it can.
TEST_F(TonightFromSettings, ItsDamagedLinesAreWarnedOfAndTheRestIsUsed) {
    const struct {
        std::string extra, zone, time;
        const char* explicitly;  // the same sky given on the command line, or none
        const char* warning;
    } cases[] = {
        {"show the sun\n", "America/New_York", "2009-09-06 22:00", "--lat 33.8 --lon -84.4 --time 2009-09-07T02:00",
         "ardow-chart: warning: settings.ini, line 6: \"show the sun\" is not a setting of the form key = value; the "
         "line is skipped.\n"},
        {"", "Mars/Olympus_Mons", "2009-09-07 02:00", "--lat 33.8 --lon -84.4 --time 2009-09-07T02:00",
         "ardow-chart: warning: settings.ini: place.zone \"Mars/Olympus_Mons\" is not a time zone of this computer; "
         "the clocks of UTC are used.\n"},
        {"", "America/New_York", "2009-02-29 22:00", nullptr,
         "ardow-chart: warning: settings.ini, line 5: time.fixed is \"2009-02-29 22:00\", not empty (now) or a date and "
         "time YYYY-MM-DD HH:MM; its default \"\" is used.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.warning);
        Settings(c.extra, c.zone, c.time);
        const Result r = FromUser("");
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, c.warning);
        if (c.explicitly) {
            EXPECT_EQ(r.out, Explicit(c.explicitly));
        }
    }
}

// No place in settings.ini, and a system time zone without a city: the sky
// from Greenwich, as the program shows it, and why.
TEST_F(TonightFromSettings, WithNoPlaceAndNoCityOfTheSystemZoneTheSkyFromGreenwich) {
    std::ofstream(user_ / "settings.ini") << "time.fixed = 2024-01-15 21:00\n";
    const Result r = FromUser("", "TZ=Etc/UTC");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "ardow-chart: warning: No place is chosen, and the system time zone gives none: The time zone has "
                     "no principal city in zone1970.tab. The sky is shown from Greenwich: give --place or --lat with "
                     "--lon, or choose a place in File > Options > Location...\n");
    EXPECT_EQ(r.out, Explicit("--lat 51.4779 --lon -0.0015 --time 2024-01-15T21:00"));
}

TEST_F(TonightTool, BadPlacesAndTimesAreRefusedWithAMessageAndStatusTwo) {
    const struct {
        const char* args;
        const char* message;
    } cases[] = {
        {"--lat 90.5 --lon 0", "The latitude must be between -90 and 90 degrees."},
        {"--lat -91 --lon 0", "The latitude must be between -90 and 90 degrees."},
        {"--lat 10 --lon 180.01", "The longitude must be between -180 and 180 degrees."},
        {"--lat 10 --lon -181", "The longitude must be between -180 and 180 degrees."},
        {"--lat 10 --lon 0 --time 2023-02-29T12:00", "There is no such date and time."},
        {"--lat 10 --lon 0 --time 2024-04-08T24:30", "There is no such date and time."},
        {"--lat 10 --lon 0 --time 1899-12-31T12:00", "The sky can be worked out for the years 1900 to 2100 only."},
        {"--lat 10 --lon 0 --time 2101-01-01T12:00", "The sky can be worked out for the years 1900 to 2100 only."},
        {"--lat 10 --lon 0 --time 2024-4-8T12:00", "the time is written YYYY-MM-DDTHH:MM"},
        {"--place Xqzzyvillezz", "No city of that name is known."},
        {"--lat 10", "--lat and --lon go together"},
        {"--lat 10 --lon 0 --alt 20", "--alt and --field go with --facing"},
        {"--lat 10 --lon 0 --facing 400", "the azimuth is 0 to 360 degrees"},
    };
    for (const auto& c : cases) {
        const Result r = Run(c.args);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << ": " << r.err;
        EXPECT_FALSE(fs::exists(scratch_ / "sky.png")) << c.args;
    }
}

}  // namespace
}  // namespace ardow
