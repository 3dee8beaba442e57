// Charts > Tonight's Sky on the real form: drawn in the chart image as the
// chart library draws it, its keys, the mode flags and the menus, a click's
// information, and the What's Up list.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QImage>

#include "chart/horizon_view.h"
#include "interact/tonight_fixture.h"
#include "settings/sky_setting.h"
#include "sky/zones.h"
#include "support/pictures.h"

namespace ardow::test {
namespace {

TEST_F(TonightTest, OpensInTheChartImageAsTheChartLibraryDrawsIt) {
    Choose(Atlanta(), {2009, 9, 6, 22, 0, 0});
    MakeChartForm();
    OpenTonight();
    EXPECT_TRUE(form().Mode.TonightShown);
    EXPECT_FALSE(form().Mode.StarChartShown);
    EXPECT_TRUE(form().Image1->Visible());
    EXPECT_TRUE(SamePicture(Chart(), *Expected()));
    if (const char* shots = std::getenv("ARDOW_TEST_SHOTS"))
        Chart().SavePng(std::string(shots) + "/tonight-zenith.png");
}

// The layers settings.ini switches on are drawn on it as on the star chart.
TEST_F(TonightTest, DrawsTheLayersOfSettingsIni) {
    Choose(Atlanta(), {2009, 9, 6, 22, 0, 0});
    const std::vector<uint8_t> chosen = dir.Read("settings.ini");
    dir.WriteText("settings.ini",
                  std::string(chosen.begin(), chosen.end()) + "chart.ecliptic = true\ncolor.ecliptic = #FF8000\n");
    MakeChartForm();
    OpenTonight();
    EXPECT_TRUE(SamePicture(Chart(), *Expected()));
    const auto without = Expected(kNoConstellation, false);
    int ecliptic = 0, other = 0;
    for (int y = 0; y < Chart().Height(); ++y)
        for (int x = 0; x < Chart().Width(); ++x) {
            if (Chart().Pixel(x, y) == without->Pixel(x, y)) continue;
            ++ecliptic;
            other += Chart().Pixel(x, y) != ui::Rgb(255, 128, 0);
        }
    EXPECT_GT(ecliptic, 100);
    EXPECT_EQ(other, 0);
}

// Each key in turn, as a user presses them: the view it leaves, the clock
// time at the place it shows, and the chart redrawn for both.
TEST_F(TonightTest, KeysTurnZoomAndStepTheTime) {
    Choose(Atlanta(), {2009, 9, 6, 22, 0, 0});
    MakeChartForm();
    OpenTonight();
    const struct {
        int key;
        bool shift;
        HorizonView view;
        sky::CivilTime clock;
    } steps[] = {
        {ui::VK_LEFT, false, {90, 30, 90}, {2009, 9, 6, 22, 0, 0}},   // the zenith view's left edge: east
        {ui::VK_LEFT, false, {68, 30, 90}, {2009, 9, 6, 22, 0, 0}},   // a quarter of 90 is 22 (22.5 to even)
        {ui::VK_UP, false, {68, 52, 90}, {2009, 9, 6, 22, 0, 0}},
        {ui::VK_ADD, false, {68, 52, 68}, {2009, 9, 6, 22, 0, 0}},
        {ui::VK_SUBTRACT, false, {68, 52, 85}, {2009, 9, 6, 22, 0, 0}},
        {221, false, {68, 52, 85}, {2009, 9, 6, 23, 0, 0}},           // ]
        {221, true, {68, 52, 85}, {2009, 9, 7, 23, 0, 0}},            // }
        {219, true, {68, 52, 85}, {2009, 9, 6, 23, 0, 0}},            // {
        {219, false, {68, 52, 85}, {2009, 9, 6, 22, 0, 0}},           // [
        {ui::VK_HOME, false, {180, 90, 0}, {2009, 9, 6, 22, 0, 0}},
        {ui::VK_DOWN, false, {180, 30, 90}, {2009, 9, 6, 22, 0, 0}},  // the lower edge: south
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(std::to_string(step.key) + (step.shift ? " shifted" : ""));
        form().Window().PressKey(step.key, step.shift);
        const HorizonView& facing = form().TonightChart->Facing();
        EXPECT_EQ(facing.AzDeg, step.view.AzDeg);
        EXPECT_EQ(facing.AltDeg, step.view.AltDeg);
        EXPECT_EQ(facing.FieldDeg, step.view.FieldDeg);
        const auto clock = sky::ZoneTimeFromUtc(form().TonightChart->Sky().Sky.Frame.When(), "America/New_York");
        ASSERT_TRUE(clock.Ok());
        EXPECT_EQ(clock.Value, step.clock);
        EXPECT_TRUE(SamePicture(Chart(), *Expected()));
    }
}

// N goes back to the system clock's time, whatever the stored time.
TEST_F(TonightTest, NGoesBackToNow) {
    Choose(Atlanta(), {2009, 9, 6, 22, 0, 0});
    MakeChartForm();
    OpenTonight();
    const sky::UtcInstant before = sky::UtcNow();
    form().Window().PressKey('N');
    const sky::UtcInstant shown = form().TonightChart->Sky().Sky.Frame.When();
    EXPECT_GE(shown, before);
    EXPECT_LE(shown, sky::UtcNow());
    EXPECT_TRUE(SamePicture(Chart(), *Expected()));
}

// A step past the years the sky is worked out for says so and keeps the chart.
TEST_F(TonightTest, AStepOutOfTheYearsIsRefused) {
    Choose(Atlanta(), {2100, 12, 31, 18, 30, 0});  // 23:30 UTC: an hour on is 2101
    MakeChartForm();
    OpenTonight();
    ASSERT_TRUE(form().Mode.TonightShown);
    const sky::UtcInstant shown = form().TonightChart->Sky().Sky.Frame.When();
    form().Window().PressKey(221);
    EXPECT_EQ(dialogs->LastText(), "The sky can be worked out for the years 1900 to 2100 only.");
    EXPECT_EQ(form().TonightChart->Sky().Sky.Frame.When(), shown);
    EXPECT_TRUE(SamePicture(Chart(), *Expected()));
}

// A quiz start, the Moon and a centred star chart each take the chart's
// place: its keys then change nothing, and the star chart's keys are the
// star chart's again.
TEST_F(TonightTest, QuizzesTheMoonAndTheStarChartTakeItsPlace) {
    Choose(Atlanta(), {2009, 9, 6, 22, 0, 0});
    MakeChartForm();
    const struct {
        const char* what;
        std::function<void()> replace;
    } cases[] = {
        {"Con. Quiz", [this] { form().ConQuiz1->Trigger(); }},
        {"Charts > Lunar", [this] { form().ChartLunar->Trigger(); }},
        {"Charts > Stars", [this] { CentreOnConstellation(kOrion); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OpenTonight();
        ASSERT_TRUE(form().Mode.TonightShown);
        EXPECT_TRUE(MenusEnabled()) << "the chart takes no menu lock";
        c.replace();
        EXPECT_FALSE(form().Mode.TonightShown);
        const HorizonView facing = form().TonightChart->Facing();
        const ViewState view = form().View;
        form().Window().PressKey(ui::VK_LEFT);
        EXPECT_EQ(form().TonightChart->Facing().AzDeg, facing.AzDeg);
        EXPECT_EQ(form().TonightChart->Facing().FieldDeg, facing.FieldDeg);
        // Only the centred star chart pans.
        EXPECT_EQ(form().View.CenterRA != view.CenterRA, form().Mode.StarChartShown);
        if (form().Mode.QuizActive) form().Quizzes->FinishQuiz();
    }
}

// The star chart's flag stays what it was: opening tonight's sky clears it,
// so the arrows no longer pan the star chart underneath.
TEST_F(TonightTest, TheStarChartIsNoLongerShownUnderIt) {
    Choose(Atlanta(), {2009, 9, 6, 22, 0, 0});
    MakeChartForm();
    CentreOnConstellation(kOrion);
    ASSERT_TRUE(form().Mode.StarChartShown);
    const long double ra = form().View.CenterRA;
    OpenTonight();
    EXPECT_FALSE(form().Mode.StarChartShown);
    form().Window().PressKey(ui::VK_LEFT);
    EXPECT_EQ(form().View.CenterRA, ra);
    EXPECT_TRUE(SamePicture(Chart(), *Expected()));
}

// The system's zone for a test's life.
class ScopedZone {
public:
    explicit ScopedZone(const char* zone) {
        if (const char* tz = std::getenv("TZ")) previous_ = tz;
        setenv("TZ", zone, 1);
    }
    ~ScopedZone() {
        if (previous_)
            setenv("TZ", previous_->c_str(), 1);
        else
            unsetenv("TZ");
    }

private:
    std::optional<std::string> previous_;
};

// With no place chosen, the system time zone's city, as tzdata's
// zone1970.tab places Lisbon (+3843-00908), and the chart says so.
TEST_F(TonightTest, WithNoPlaceChosenTheSystemZonesCity) {
    const ScopedZone zone("Europe/Lisbon");
    MakeChartForm();
    OpenTonight();
    ASSERT_TRUE(form().Mode.TonightShown);
    const TonightPlace& place = form().TonightChart->Sky().Place;
    EXPECT_EQ(PlaceLine(place), "Place: Lisbon, from the system time zone");
    EXPECT_EQ(place.Zone, "Europe/Lisbon");
    EXPECT_NEAR(place.Where.LatitudeDeg, 38 + 43 / 60.0, 1e-9);
    EXPECT_NEAR(place.Where.LongitudeDeg, -(9 + 8 / 60.0), 1e-9);
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_TRUE(SamePicture(Chart(), *Expected()));
}

// A zone without a city of its own: the sky from Greenwich, and why.
TEST_F(TonightTest, AZoneWithoutACityShowsGreenwichAndSaysWhy) {
    const ScopedZone zone("Etc/UTC");
    MakeChartForm();
    OpenTonight();
    ASSERT_TRUE(form().Mode.TonightShown);
    EXPECT_EQ(form().TonightChart->Sky().Place.Name, "Greenwich");
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].caption, "Tonight's Sky");
    EXPECT_EQ(dialogs->LastText(),
              "No place is chosen, and the system time zone gives none: The time zone has no principal city in "
              "zone1970.tab. The sky is shown from Greenwich: choose your place in File > Options > Location...");
}

// The Location panel's OK redraws the chart on screen for the new place.
TEST_F(TonightTest, ANewPlaceRedrawsTheChart) {
    Choose(Atlanta(), {2009, 9, 6, 22, 0, 0});
    MakeChartForm();
    OpenTonight();
    form().Location1->Trigger();
    TLocationPanel& panel = *form().LocationPanel;
    panel.CityEdit->SetText("");
    panel.LatitudeEdit->SetText("-33.87");
    panel.LongitudeEdit->SetText("151.21");
    panel.TimeEdit->SetText("2024-06-21 12:00");
    panel.OkButton->Click();
    EXPECT_TRUE(MenusEnabled());
    EXPECT_EQ(PlaceLine(form().TonightChart->Sky().Place), "Place: 33.87\u00b0 S, 151.21\u00b0 E");
    EXPECT_EQ(TimeLine(form().TonightChart->Sky()), "2024-06-21 12:00 UTC+00:00");
    EXPECT_TRUE(SamePicture(Chart(), *Expected()));
}

// A click on the Sun and on the Moon: their lines, and their rise, transit
// and set on the day shown, as USNO prints them for Atlanta (above).
TEST_F(TonightTest, TheSunAndTheMoonRiseAndSetAsTheAlmanacPrints) {
    const struct {
        sky::Body body;
        sky::CivilTime clock;
        const char* name;
        std::array<const char*, 3> times;
    } cases[] = {
        {sky::Body::Sun, {2009, 9, 6, 15, 0, 0}, "Sun", {"Rise: 07:15", "Transit: 13:36", "Set: 19:56"}},
        {sky::Body::Moon, {2009, 9, 6, 23, 0, 0}, "Moon", {"Rise: 20:44", "Transit: 02:37", "Set: 09:05"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Choose(Atlanta(), c.clock);
        MakeChartForm();
        OpenTonight();
        const Pixel at = PixelOf(c.body);
        ClickChart(at.X + 2, at.Y - 3);  // within the disk's reach
        ASSERT_TRUE(form().InfoPanel->ObjInfoPanel->Visible());
        EXPECT_TRUE(form().Mode.InfoShown);
        EXPECT_TRUE(MenusDisabled());
        EXPECT_EQ(InfoLine(1), c.name);
        EXPECT_EQ(SkyLine(3), c.times[0]);
        EXPECT_EQ(SkyLine(4), c.times[1]);
        EXPECT_EQ(SkyLine(5), c.times[2]);
        EXPECT_EQ(form().InfoPanel->ObjInfoPanel->Height(), 225 + 5 * 24);
        form().InfoPanel->ObjInfoButton->Click();
        EXPECT_TRUE(MenusEnabled());
    }
}

// Mars seen from JPL Horizons' site (29 N, 81 W) on 1997 June 1, 0h UT
// (Horizons, DE431, as the sky library's position tests quote it):
// astrometric RA 173.90099, Dec 3.60917, azimuth 167.6823, elevation 64.1268
// with refraction; typed coordinates keep UTC clocks.
TEST_F(TonightTest, APlanetsLinesAsHorizonsGivesItsPlace) {
    Choose(PlaceAt(29, -81).Value, {1997, 6, 1, 0, 0, 0});
    MakeChartForm();
    OpenTonight();
    const Pixel at = PixelOf(sky::Body::Mars);
    ClickChart(at.X, at.Y);
    ASSERT_TRUE(form().InfoPanel->ObjInfoPanel->Visible());
    EXPECT_EQ(InfoLine(1), "Planet: Mars");
    EXPECT_EQ(InfoLine(3), "RA:  11h 36m");  // 11h 35.6m
    EXPECT_EQ(InfoLine(4), "Dec: 3d 37'");   // 3 36.6'
    EXPECT_EQ(SkyLine(1), "Alt: 64\u00b0");
    EXPECT_EQ(SkyLine(2), "Az: 168\u00b0 SSE");
    EXPECT_EQ(InfoLine(5).rfind("Mag: ", 0), 0u);
}

// A star as the star chart shows it, with its place in the sky added: Polaris
// from Atlanta never sets. The panel stands on the half away from the click.
TEST_F(TonightTest, AStarsLinesAreTheStarChartsAndItsPlaceInTheSky) {
    Choose(Atlanta(), {2009, 9, 6, 22, 0, 0});
    MakeChartForm();
    OpenTonight();
    const auto polaris = Plotted('S', StarNumber("Polaris"));
    ASSERT_TRUE(polaris);
    ClickChart(polaris->X, polaris->Y);
    ASSERT_TRUE(form().InfoPanel->ObjInfoPanel->Visible());
    const auto stars = LoadCatalogue<NamedStarRecord>(kStarNameFile, kNamedStarCount);
    const NamedStarRecord& star = stars[std::size_t(StarNumber("Polaris") - 1)];
    const InfoText expected = NamedStarInfo(star, form().Lists.ConHlp->Item(star.Con));
    for (int line = 1; line <= 7; ++line) EXPECT_EQ(InfoLine(line), expected[std::size_t(line - 1)]) << line;
    EXPECT_EQ(SkyLine(3), "Always up");
    EXPECT_EQ(SkyLine(4).rfind("Transit: ", 0), 0u);
    EXPECT_EQ(SkyLine(5), "");
    // Polaris stands the latitude high, within its 0.74 degrees from the pole.
    const std::string alt = SkyLine(1);
    EXPECT_TRUE(alt == "Alt: 33\u00b0" || alt == "Alt: 34\u00b0") << alt;
    EXPECT_EQ(SkyLine(2).substr(0, 4), "Az: ");
    const int left = polaris->X < form().Geometry.MidX ? form().Window().ClientWidth() - 254 : 5;
    EXPECT_EQ(form().InfoPanel->ObjInfoPanel->Left(), left);
    EXPECT_EQ(form().InfoPanel->ObjInfoPanel->Top(), 10);
}

// A click on the empty sky shows nothing; the star chart's panel keeps its
// own size and no sky lines afterwards.
TEST_F(TonightTest, ANearMissShowsNothingAndTheStarChartsPanelIsItsOwn) {
    Choose(Atlanta(), {2009, 9, 6, 15, 0, 0});
    MakeChartForm();
    OpenTonight();
    const Pixel sun = PixelOf(sky::Body::Sun);
    ClickChart(sun.X + 6 + 3, sun.Y);  // a pixel beyond the disk's reach
    EXPECT_FALSE(form().InfoPanel->ObjInfoPanel->Visible());
    ClickChart(sun.X, sun.Y);
    ASSERT_TRUE(form().InfoPanel->ObjInfoPanel->Visible());
    form().InfoPanel->ObjInfoButton->Click();
    CentreOnConstellation(kOrion);
    const auto betelgeuse = Plotted('S', StarNumber("Betelgeuse"));
    ASSERT_TRUE(betelgeuse);
    ClickChart(betelgeuse->X, betelgeuse->Y);
    ASSERT_TRUE(form().InfoPanel->ObjInfoPanel->Visible());
    EXPECT_EQ(form().InfoPanel->ObjInfoPanel->Height(), 225);
    EXPECT_EQ(form().InfoPanel->ObjInfoButton->Top(), 188);
    for (const auto& line : form().InfoPanel->SkyLines) EXPECT_FALSE(line->Visible());
}

// What's Up: the Moon and the planets above the horizon, then what stands
// above 20 degrees, highest first; Mars where Horizons puts it (above).
TEST_F(TonightTest, WhatsUpListsWhatIsUpHighestFirst) {
    Choose(PlaceAt(29, -81).Value, {1997, 6, 1, 0, 0, 0});
    MakeChartForm();
    form().WhatsUp1->Trigger();  // opens the chart first
    EXPECT_TRUE(form().Mode.TonightShown);
    ASSERT_TRUE(form().TonightChart->WhatsUpOpen());
    EXPECT_TRUE(MenusDisabled());
    const auto& entries = form().TonightChart->WhatsUpEntries();
    const ui::ListBox& list = *form().TonightChart->WhatsUpList;
    ASSERT_EQ(list.Count(), int(entries.size()));
    for (int i = 0; i < list.Count(); ++i) EXPECT_EQ(list.Item(i), entries[std::size_t(i)].Text);
    bool mars = false, orion = false;
    for (const auto& e : entries) {
        mars = mars || e.Text == "Mars, SSE, 64\u00b0 up";
        orion = orion || e.Text.rfind("Orion,", 0) == 0;
    }
    EXPECT_TRUE(mars);
    EXPECT_FALSE(orion) << "Orion is with the Sun in June";
    // The bodies first, then the rest above 20 degrees, each group highest first.
    std::size_t i = 0;
    while (i < entries.size() && entries[i].Body) ++i;
    // Each body listed is above the horizon, and each above it is listed; the Moon comes first.
    const sky::Ephemeris& sky = form().TonightChart->Sky().Sky;
    for (const sky::Body body : sky::kBodies) {
        if (body == sky::Body::Sun) continue;
        const bool listed = std::any_of(entries.begin(), entries.begin() + std::ptrdiff_t(i),
                                        [body](const WhatsUpEntry& e) { return e.Body == body; });
        EXPECT_EQ(listed, sky.Of(body).Seen.Observed.AltDeg > 0) << sky::BodyName(body);
        if (body == sky::Body::Moon && listed) {
            EXPECT_EQ(entries[0].Body, body);
        }
    }
    for (std::size_t j = i; j < entries.size(); ++j) {
        EXPECT_GT(entries[j].Seen.AltDeg, 20) << entries[j].Text;
        if (j > i) {
            EXPECT_LE(entries[j].Seen.AltDeg, entries[j - 1].Seen.AltDeg) << entries[j].Text;
        }
    }
    EXPECT_GT(entries.size() - i, 10u);
}

// A click on a line faces that way, picking out a constellation's figure; Close
// changes nothing.
TEST_F(TonightTest, AClickOnALineFacesIt) {
    Choose(Atlanta(), {2009, 9, 6, 22, 0, 0});
    MakeChartForm();
    OpenTonight();
    form().WhatsUp1->Trigger();
    const auto entries = form().TonightChart->WhatsUpEntries();
    // An hour after moonrise (USNO: 20:44) the Moon heads the list, low in the east.
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries[0].Body, sky::Body::Moon);
    EXPECT_EQ(entries[0].Text.rfind("Moon, E", 0), 0u) << entries[0].Text;
    std::size_t line = 0;
    while (line < entries.size() && entries[line].Constellation == kNoConstellation) ++line;
    ASSERT_LT(line, entries.size());
    form().TonightChart->WhatsUpList->ClickItem(int(line));
    EXPECT_FALSE(form().TonightChart->WhatsUpOpen());
    EXPECT_TRUE(MenusEnabled());
    const HorizonView& facing = form().TonightChart->Facing();
    EXPECT_NEAR(facing.AzDeg, entries[line].Seen.AzDeg, 1e-9);
    EXPECT_NEAR(facing.AltDeg, entries[line].Seen.AltDeg, 1e-9);
    EXPECT_EQ(facing.FieldDeg, kDefaultFacingField);
    EXPECT_TRUE(SamePicture(Chart(), *Expected(entries[line].Constellation)));

    form().WhatsUp1->Trigger();
    form().TonightChart->WhatsUpCloseButton->Click();
    EXPECT_FALSE(form().TonightChart->WhatsUpOpen());
    EXPECT_TRUE(MenusEnabled());
    EXPECT_NEAR(form().TonightChart->Facing().AzDeg, entries[line].Seen.AzDeg, 1e-9);
    // Home gives the zenith view with no figure picked out.
    form().Window().PressKey(ui::VK_HOME);
    EXPECT_TRUE(SamePicture(Chart(), *Expected()));
}

}  // namespace
}  // namespace ardow::test
