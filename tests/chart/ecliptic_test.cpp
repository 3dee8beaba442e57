// The ecliptic layer: where the Sun's path lies on the chart, pixel for pixel,
// against the ecliptic as Meeus converts it with the IAU obliquity; and with
// its switch off, every chart exactly as it was.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <numbers>
#include <vector>

#include "chart/tonight.h"
#include "chart_fixture.h"
#include "settings/keyed_settings.h"
#include "sky/time.h"
#include "support/pictures.h"

namespace ardow::test {
namespace {

constexpr ui::Color kEcliptic = ui::Rgb(255, 200, 0);
// The mean obliquity of J2000.0, IAU 2006 (Capitaine et al. 2003): 84381.406".
constexpr long double kObliquity = 84381.406L / 3600;
constexpr long double kRad = std::numbers::pi_v<long double> / 180;

struct Equatorial {
    long double raHours, decDeg;
};

// Meeus, Astronomical Algorithms (2nd ed.), eqs. 13.3 and 13.4, from ecliptic
// longitude and latitude to right ascension and declination.
Equatorial FromEcliptic(long double lonDeg, long double latDeg, long double obliquityDeg) {
    const long double l = lonDeg * kRad, b = latDeg * kRad, e = obliquityDeg * kRad;
    long double ra = std::atan2(std::sin(l) * std::cos(e) - std::tan(b) * std::sin(e), std::cos(l)) / kRad / 15;
    if (ra < 0) ra += 24;
    return {ra, std::asin(std::sin(b) * std::cos(e) + std::cos(b) * std::sin(e) * std::sin(l)) / kRad};
}

// Meeus example 13.a: Pollux, lambda 113.215630, beta +6.684170 with the
// obliquity 23.4392911 is at 7h45m18.946s, +28d01'34.26".
TEST(Ecliptic, TheConversionMatchesMeeusExample13a) {
    const Equatorial pollux = FromEcliptic(113.215630L, 6.684170L, 23.4392911L);
    EXPECT_NEAR(double(pollux.raHours * 3600), 7 * 3600 + 45 * 60 + 18.946, 0.01);   // seconds of time
    EXPECT_NEAR(double(pollux.decDeg * 3600), 28 * 3600 + 1 * 60 + 34.26, 0.1);      // seconds of arc
}

ChartExtras EclipticOn() { return {true, kEcliptic}; }

// Only the ecliptic: no catalogue in the working directory, every switch off.
class EclipticChart : public ChartTest {
protected:
    EclipticChart() { options = Options('N', 'N', 'N', 'N', 'N', 'N', 'N', 'N'); }
    void Draw(const ChartExtras& extras) {
        picture.Create(geometry.ImageW, geometry.ImageH);
        DrawChart(picture.canvas(), view, geometry, options, colors, plotted, extras);
    }
    Pixel At(Equatorial p) const { return ProjectPoint(view, geometry, p.raHours, p.decDeg); }
};

// The equinoxes and the solstices: where the ecliptic crosses the equator and
// where it stands farthest from it, by the obliquity.
TEST_F(EclipticChart, PassesThroughTheEquinoxesAndTheSolstices) {
    const struct {
        const char* what;
        Equatorial point;
    } cases[] = {{"March equinox", {0, 0}},
                 {"June solstice", {6, kObliquity}},
                 {"September equinox", {12, 0}},
                 {"December solstice", {18, -kObliquity}}};
    geometry = Geometry(200, 150);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        view = View(geometry, c.point.raHours, c.point.decDeg, 30);
        Draw(EclipticOn());
        const Pixel p = At(c.point);
        EXPECT_EQ(p.X, geometry.MidX);
        EXPECT_EQ(p.Y, geometry.MidY);
        EXPECT_EQ(picture.Pixel(p.X, p.Y), kEcliptic);
        EXPECT_EQ(picture.Pixel(p.X, p.Y - 1), kChartBackground) << "one pixel wide";
        EXPECT_EQ(picture.Pixel(p.X, p.Y + 1), kChartBackground);
        const Pixel north = At({c.point.raHours, c.point.decDeg + 1});
        EXPECT_EQ(picture.Pixel(north.X, north.Y), kChartBackground);
    }
}

// The whole line, pixel for pixel: dashes from each even degree of longitude to
// the next odd one, drawn as the canvas draws a line between the projected ends.
TEST_F(EclipticChart, IsDashedByDegreesOfLongitude) {
    const struct {
        const char* what;
        long double ra, dec;
        int16_t field;
    } views[] = {{"Gemini, the line straight through the centre", 6, double(kObliquity), 60},
                 {"Pisces, the line rising through the equinox", 0, 0, 60},
                 {"the whole northern sky", 6, 90, 180}};
    for (const auto& v : views) {
        SCOPED_TRACE(v.what);
        view = View(geometry, v.ra, v.dec, v.field);
        Draw(EclipticOn());
        ui::Picture expected;
        expected.Create(geometry.ImageW, geometry.ImageH, kChartBackground);
        ui::Canvas& canvas = expected.canvas();
        canvas.SetPenColor(kEcliptic);
        canvas.SetPenStyle(ui::PenStyle::Solid);
        for (int lon = 0; lon < 360; lon += 2) {
            const Pixel a = At(FromEcliptic(lon, 0, kObliquity)), b = At(FromEcliptic(lon + 1, 0, kObliquity));
            canvas.MoveTo(a.X, a.Y);
            canvas.LineTo(b.X, b.Y);
        }
        EXPECT_GT(CountColor(expected, kEcliptic), 100);
        EXPECT_TRUE(SamePicture(picture, expected));
    }
}

// Off, or at its default, every chart is exactly what it was before the layer
// existed; on, it changes nothing but its own pixels, under every other layer.
TEST(EclipticOnShippedData, OffChangesNothingAndOnOnlyItsOwnPixels) {
    TempWorkDir dir;
    dir.CopyAllData();
    const WindowGeometry geometry = Geometry(640, 400);
    const OptionRecord options = Options('Y', 'A', 'A', 'Y', 'Y', 'Y', 'Y', 'Y');
    const ColorRecord colors = Palette();
    const struct {
        const char* what;
        long double ra, dec;
    } views[] = {{"Taurus", 4.5L, 18}, {"Sagittarius", 19, -25}, {"Virgo", 13, -2}};
    for (const auto& v : views) {
        SCOPED_TRACE(v.what);
        const auto draw = [&](const ChartExtras* extras) {
            auto picture = std::make_unique<ui::Picture>();
            picture->Create(geometry.ImageW, geometry.ImageH);
            ViewState view = View(geometry, v.ra, v.dec, 60);
            PlottedTable plotted;
            if (extras) DrawChart(picture->canvas(), view, geometry, options, colors, plotted, *extras);
            else DrawChart(picture->canvas(), view, geometry, options, colors, plotted);
            return picture;
        };
        const auto before = draw(nullptr);
        const ChartExtras off{false, kEcliptic}, defaults = ChartExtrasFrom(KeyedSettings());
        EXPECT_TRUE(SamePicture(*draw(&off), *before));
        EXPECT_TRUE(SamePicture(*draw(&defaults), *before)) << "off unless settings.ini switches it on";

        const ChartExtras on = EclipticOn();
        const auto with = draw(&on);
        // Only the grid lies under it: stars, Messier objects, boundaries and figures are drawn over it.
        const ui::Color over[] = {kStars, kMObject, kConBound, kCurBound, kConLine, kCurLine};
        int changed = 0, elsewhere = 0, covered = 0;
        for (int y = 0; y < geometry.ImageH; ++y)
            for (int x = 0; x < geometry.ImageW; ++x) {
                const ui::Color was = before->Pixel(x, y);
                if (with->Pixel(x, y) == was) continue;
                ++changed;
                elsewhere += with->Pixel(x, y) != kEcliptic;
                covered += std::find(std::begin(over), std::end(over), was) != std::end(over);
            }
        EXPECT_GT(changed, 300);
        EXPECT_EQ(elsewhere, 0);
        EXPECT_EQ(covered, 0);
    }
}

// In tonight's sky the ecliptic is drawn through the same layers, and by its
// definition it runs through the Sun (whose ecliptic latitude stays below
// 1.2", as the Astronomical Almanac gives it), here as ERFA places it: noon at
// 29 N, 81 W on 2024 March 30, seen in a 15-degree view facing the Sun.
TEST(EclipticTonight, RunsThroughTheSun) {
    TempWorkDir dir;
    const WindowGeometry geometry = Geometry(400, 400);
    const auto place = PlaceAt(29, -81);
    ASSERT_TRUE(place.Ok());
    const auto sky = TonightSkyAt(place.Value, sky::UtcFromCivil({2024, 3, 30, 17, 30, 0}, 0).Value);
    ASSERT_TRUE(sky.Ok());
    const sky::Horizontal sun = sky.Value.Sky.Of(sky::Body::Sun).Seen.Observed;
    const HorizonView facing{sun.AzDeg, sun.AltDeg, kSmallestHorizonField};
    const OptionRecord options = Options('N', 'N', 'N', 'N', 'N', 'N', 'N', 'N');
    const ColorRecord colors = Palette();
    ViewState view;
    PlottedTable plotted;
    ui::Picture picture;
    picture.Create(geometry.ImageW, geometry.ImageH);
    const auto drawn =
        DrawTonightChart(picture.canvas(), sky.Value, facing, view, geometry, options, colors, plotted, EclipticOn());
    const auto it = std::find_if(drawn.begin(), drawn.end(), [](const TonightObject& o) { return o.Name == "Sun"; });
    ASSERT_NE(it, drawn.end());
    const Pixel at = it->At;

    // The line's pixels within two degrees of the Sun, on both sides of it.
    constexpr int kNear = 45;
    std::vector<Pixel> near;
    for (int y = at.Y - kNear; y <= at.Y + kNear; ++y)
        for (int x = at.X - kNear; x <= at.X + kNear; ++x)
            if (std::hypot(x - at.X, y - at.Y) <= kNear && picture.Pixel(x, y) == kEcliptic)
                near.push_back({int16_t(x), int16_t(y)});
    ASSERT_FALSE(near.empty());
    Pixel a = near.front(), b = near.front();
    for (const Pixel& p : near)
        for (const Pixel& q : near)
            if (std::hypot(p.X - q.X, p.Y - q.Y) > std::hypot(a.X - b.X, a.Y - b.Y)) a = p, b = q;
    EXPECT_GT(std::hypot(a.X - b.X, a.Y - b.Y), 70) << "the line reaches past the Sun on both sides";
    const double across = std::abs(double(b.X - a.X) * (a.Y - at.Y) - double(a.X - at.X) * (b.Y - a.Y)) /
                          std::hypot(b.X - a.X, b.Y - a.Y);
    EXPECT_LE(across, 1.5) << "pixels from the Sun's centre (about 22 pixels a degree)";
}

}  // namespace
}  // namespace ardow::test
