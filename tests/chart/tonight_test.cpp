// The chart of the sky from a place: the horizon, the cardinal points, the
// Sun, Moon and planets, drawn in an empty working directory so that only
// what the sky itself gives is on the chart.
#include <cmath>

#include <gtest/gtest.h>

#include "chart/fonts.h"
#include "chart/tonight.h"
#include "chart_fixture.h"
#include "sky/time.h"

namespace ardow {
namespace {

using test::Geometry;
using test::Palette;

// An instant given in UTC.
sky::UtcInstant Utc(int y, int mo, int d, int h, int mi) { return sky::UtcFromCivil({y, mo, d, h, mi, 0}, 0).Value; }

class TonightChart : public ::testing::Test {
protected:
    // 29 N, 81 W (JPL Horizons' test site of the sky library's tests), clock in UTC.
    TonightSky Sky(sky::UtcInstant when, double lat = 29, double lon = -81) {
        const auto place = PlaceAt(lat, lon);
        EXPECT_TRUE(place.Ok());
        const auto sky = TonightSkyAt(place.Value, when);
        EXPECT_TRUE(sky.Ok());
        return sky.Value;
    }
    std::vector<TonightObject> Draw(const TonightSky& sky, const HorizonView& facing = {}) {
        picture.Create(geometry.ImageW, geometry.ImageH);
        return DrawTonightChart(picture.canvas(), sky, facing, view, geometry, options, colors, plotted);
    }
    WindowGeometry geometry = Geometry(400, 400);
    ViewState view;
    OptionRecord options = test::Options('N', 'N', 'N', 'N', 'N', 'N', 'N', 'N');
    ColorRecord colors = Palette();
    PlottedTable plotted;
    ui::Picture picture;
    test::TempWorkDir dir;
};

// The zenith view of a 400 x 400 window leaves 28 pixels round the horizon:
// 172 pixels from the centre, north at the top and east at the LEFT, as a
// chart held overhead shows them. Just outside it is the ground.
TEST_F(TonightChart, HorizonIsTheCircleRoundTheZenithWithTheGroundOutside) {
    Draw(Sky(Utc(1997, 6, 1, 4, 0)));  // night at the site: the sky is the chart's background
    const struct {
        const char* where;
        int x, y, outX, outY, inX, inY;
    } points[] = {
        {"north", 200, 28, 200, 27, 200, 30},
        {"south", 200, 372, 200, 373, 200, 370},
        {"east", 28, 200, 27, 200, 30, 200},
        {"west", 372, 200, 373, 200, 370, 200},
    };
    for (const auto& p : points) {
        EXPECT_EQ(picture.Pixel(p.x, p.y), kHorizonColor) << p.where;
        EXPECT_EQ(picture.Pixel(p.outX, p.outY), kGroundColor) << p.where;
        EXPECT_EQ(picture.Pixel(p.inX, p.inY), test::kChartBackground) << p.where;
    }
    // The corners are ground, the zenith is sky.
    EXPECT_EQ(picture.Pixel(399, 399), kGroundColor);
    EXPECT_EQ(picture.Pixel(200, 200), test::kChartBackground);
}

// Every node of the alt-az grid (the parallels every 10 degrees, the verticals
// every 30, at 2 degrees apart) that lies on the window is a dot of the grid,
// out to the window's corners, in views facing four ways at several fields.
// Nodes where a label, a body or the lines of place and time may cover them
// are left out.
TEST_F(TonightChart, GridReachesTheCornersOfTheWindow) {
    options = test::Options('Y', 'N', 'N', 'N', 'N', 'N', 'N', 'N');
    const TonightSky sky = Sky(Utc(1997, 6, 1, 4, 0));
    const HorizonView views[] = {{}, {180, 30, kDefaultFacingField}, {90, 20, 40}, {300, 50, 120}, {0, 5, 15}};
    for (const HorizonView& facing : views) {
        const std::vector<TonightObject> bodies = Draw(sky, facing);
        const HorizonProjection projection(sky.Sky.Frame, facing, geometry, sky.Seen.get());
        const auto covered = [&](Pixel p) {
            if (p.X < 250 && p.Y < 60) return true;
            for (const TonightObject& b : bodies)
                if (std::abs(b.At.X - p.X) < 60 && std::abs(b.At.Y - p.Y) < 14) return true;
            for (int alt = 10; alt <= 80; alt += 10) {
                const Pixel l = projection.ProjectObserved({double(alt), facing.AzDeg});
                if (std::abs(l.X - p.X) < 30 && std::abs(l.Y - p.Y) < 16) return true;
            }
            return false;
        };
        int checked = 0, nearCorner = 0;
        const auto check = [&](int alt, int az) {
            const Pixel p = projection.ProjectObserved({double(alt), double(az)});
            if (p.X < 0 || p.Y < 0 || p.X >= geometry.ImageW || p.Y >= geometry.ImageH || covered(p)) return;
            ++checked;
            if (std::hypot(p.X - geometry.MidX, p.Y - geometry.MidY) > 0.7 * std::hypot(geometry.MidX, geometry.MidY))
                ++nearCorner;
            EXPECT_EQ(picture.Pixel(p.X, p.Y), test::kGrid)
                << "alt " << alt << " az " << az << " facing " << facing.AzDeg << " " << facing.AltDeg;
        };
        for (int alt = 10; alt <= 80; alt += 10)
            for (int az = 0; az < 360; az += 2) check(alt, az);
        for (int az = 0; az < 360; az += 30)
            for (int alt = 2; alt <= 80; alt += 2)
                if (alt % 10 != 0) check(alt, az);
        EXPECT_GT(checked, 8) << "facing " << facing.AzDeg << " " << facing.AltDeg;
        if (!facing.IsZenithView()) {
            EXPECT_GT(nearCorner, 0) << "facing " << facing.AzDeg << " " << facing.AltDeg;
        }
    }
}

// The window's picture is drawn over at every redraw: a chart drawn over
// another one (every layer on, another view, another sky) is the chart drawn
// on a fresh picture, the sky cleared wherever the ground does not cover it.
TEST_F(TonightChart, DrawnOverAnotherChartItIsThatChartAlone) {
    dir.CopyAllData();
    geometry = Geometry(640, 480);
    options = test::Options('Y', 'A', 'A', 'Y', 'Y', 'Y', 'Y', 'Y');
    const TonightSky night = Sky(Utc(1997, 6, 1, 4, 0)), day = Sky(Utc(1997, 6, 1, 16, 0));
    const HorizonView views[] = {{}, {180, 30, kDefaultFacingField}, {90, 5, 40}, {0, -20, 120}};
    for (const HorizonView& before : views)
        for (const HorizonView& after : views) {
            Draw(day, before);
            DrawTonightChart(picture.canvas(), night, after, view, geometry, options, colors, plotted);
            ui::Picture alone;
            alone.Create(geometry.ImageW, geometry.ImageH, ui::Rgb(1, 2, 3));
            DrawTonightChart(alone.canvas(), night, after, view, geometry, options, colors, plotted);
            int differ = 0;
            for (int y = 0; y < geometry.ImageH; ++y)
                for (int x = 0; x < geometry.ImageW; ++x) differ += picture.Pixel(x, y) != alone.Pixel(x, y);
            EXPECT_EQ(differ, 0) << "facing " << after.AzDeg << " " << after.AltDeg << " over facing "
                                 << before.AzDeg << " " << before.AltDeg;
        }
}

// Nothing of the catalogue layers shows below the horizon: on every pixel of
// the ground the chart with every layer on is the chart with them all off,
// in the zenith view and in views that take in much ground.
TEST_F(TonightChart, NoLayerShowsOnTheGround) {
    dir.CopyAllData();
    geometry = Geometry(640, 480);
    const TonightSky sky = Sky(Utc(1997, 6, 1, 4, 0));
    const HorizonView views[] = {{}, {90, 5, 90}, {0, -20, 120}, {270, 10, 180}};
    for (const HorizonView& facing : views) {
        options = test::Options('Y', 'A', 'A', 'Y', 'Y', 'Y', 'Y', 'Y');
        Draw(sky, facing);
        ui::Picture all;
        all.CopyFrom(picture);
        options = test::Options('N', 'N', 'N', 'N', 'N', 'N', 'N', 'N');
        Draw(sky, facing);
        const HorizonProjection projection(sky.Sky.Frame, facing, geometry, sky.Seen.get());
        std::size_t ground = 0;
        int differ = 0;
        for (const ui::RowRun& run : projection.GroundRuns())
            for (int x = run.x1; x < run.x2; ++x, ++ground) differ += all.Pixel(x, run.y) != picture.Pixel(x, run.y);
        EXPECT_GT(ground, 20000u) << "facing " << facing.AzDeg << " " << facing.AltDeg;
        EXPECT_EQ(differ, 0) << "facing " << facing.AzDeg << " " << facing.AltDeg;
    }
}

// Each letter stands on the ground, centred 2.5 degrees below the horizon at
// its azimuth, in the constellation names' font: its ink is exactly the
// letter's, drawn alone.
TEST_F(TonightChart, CardinalPointsStandBelowTheHorizonAtTheirAzimuths) {
    const TonightSky sky = Sky(Utc(1997, 6, 1, 4, 0));
    Draw(sky);
    const HorizonProjection projection(sky.Sky.Frame, HorizonView{}, geometry);
    const struct {
        const char* letter;
        double az;
    } cardinals[] = {{"N", 0}, {"E", 90}, {"S", 180}, {"W", 270}};
    for (const auto& c : cardinals) {
        const Pixel at = projection.ProjectObserved({-2.5, c.az});
        ui::Picture alone;
        alone.Create(geometry.ImageW, geometry.ImageH, kGroundColor);
        ui::Canvas& canvas = alone.canvas();
        canvas.SetFont(ToUiFont(colors.ConLabelFont));
        const ui::Canvas::TextBox box = canvas.TextExtent(0, 0, c.letter);
        const int left = at.X - (box.right + box.left) / 2, top = at.Y - (box.bottom + box.top) / 2;
        canvas.TextOut(left, top, c.letter);
        int ink = 0;
        for (int y = top + box.top; y < top + box.bottom; ++y)
            for (int x = left + box.left; x < left + box.right; ++x) {
                EXPECT_EQ(picture.Pixel(x, y), alone.Pixel(x, y)) << c.letter << " at " << x << "," << y;
                ink += alone.Pixel(x, y) != kGroundColor;
            }
        EXPECT_GT(ink, 10) << c.letter;
        // Centred on its azimuth: north and south on the vertical through the zenith, east on the left.
        const int midX = left + (box.left + box.right) / 2, midY = top + (box.top + box.bottom) / 2;
        if (c.az == 0 || c.az == 180) {
            EXPECT_NEAR(midX, 200, 1) << c.letter;
        }
        if (c.az == 90) {
            EXPECT_LT(midX, 28) << c.letter;
        }
        if (c.az == 270) {
            EXPECT_GT(midX, 372) << c.letter;
        }
        if (c.az == 0) {
            EXPECT_LT(midY, 28) << c.letter;
        }
    }
}

// Mars from the site on 1997-06-01 00:00 UT, 64.1 degrees up in the south
// (JPL Horizons, in the sky library's tests): a disk of radius 3 in its own
// colour at its pixel, its name to the upper right.
TEST_F(TonightChart, PlanetIsADiskInItsColourWithItsName) {
    const std::vector<TonightObject> drawn = Draw(Sky(Utc(1997, 6, 1, 0, 0)));
    const TonightObject* mars = nullptr;
    for (const TonightObject& o : drawn)
        if (o.Name == "Mars") mars = &o;
    ASSERT_NE(mars, nullptr);
    const ui::Color color = BodyColor(sky::Body::Mars);
    const int x = mars->At.X, y = mars->At.Y;
    // South of the zenith, a little east: below the centre, a little left.
    EXPECT_GT(y, 200);
    for (int d = -3; d <= 3; ++d) {
        EXPECT_EQ(picture.Pixel(x + d, y), color) << d;
        EXPECT_EQ(picture.Pixel(x, y + d), color) << d;
    }
    for (const auto& [dx, dy] : {std::pair{-4, 0}, {4, 0}, {0, -4}, {0, 4}, {-3, -3}, {3, 3}})
        EXPECT_NE(picture.Pixel(x + dx, y + dy), color) << dx << "," << dy;
    EXPECT_GT(test::CountColor(picture, color, x + 5, y - 12, x + 40, y), 0);  // the name's solid strokes
}

// Low in the west over Lisbon on 2024-01-15 at 21:30 (a crescent four days
// after the new Moon of 2024-01-11), the Moon's name runs out over the horizon
// and the ground: it is there whole, its ink exactly the name's drawn alone,
// though Neptune, a degree or two away that night, has its name there too.
TEST_F(TonightChart, BodyLowInTheSkyKeepsItsWholeName) {
    const std::vector<TonightObject> drawn = Draw(Sky(Utc(2024, 1, 15, 21, 30), 38.72, -9.13));
    const TonightObject* moon = nullptr;
    for (const TonightObject& o : drawn)
        if (o.Body == sky::Body::Moon) moon = &o;
    ASSERT_NE(moon, nullptr);
    EXPECT_LT(moon->Seen.AltDeg, 15);
    EXPECT_GT(moon->Seen.AzDeg, 240);
    EXPECT_LT(moon->Seen.AzDeg, 290);
    EXPECT_EQ(moon->Name.rfind("Moon, waxing crescent", 0), 0u) << moon->Name;

    const ui::Color ink = BodyColor(sky::Body::Moon);
    ui::Picture alone;
    alone.Create(geometry.ImageW, geometry.ImageH, test::kChartBackground);
    ui::Font font = ToUiFont(colors.StarLabelFont);
    font.color = ink;
    alone.canvas().SetFont(font);
    const int left = moon->At.X + moon->Radius + 3, top = moon->At.Y - moon->Radius - 3;
    const ui::Canvas::TextBox box = alone.canvas().TextExtent(left, top, moon->Name);
    alone.canvas().TextOut(left, top, moon->Name);
    int inkOnGround = 0;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < std::min<int>(box.right, geometry.ImageW); ++x) {
            EXPECT_EQ(picture.Pixel(x, y) == ink, alone.Pixel(x, y) == ink) << x << "," << y;
            inkOnGround += alone.Pixel(x, y) == ink && std::hypot(x - 200, y - 200) > 173;
        }
    EXPECT_GT(inkOnGround, 10) << "the name reaches over the ground";
}

// What is below the horizon is neither drawn nor listed: at 04:00 UT the Sun
// is down at the site, and every object listed stands above the horizon.
TEST_F(TonightChart, NothingBelowTheHorizonIsListed) {
    dir.CopyAllData();
    options = test::Options('N', 'N', 'N', 'N', 'Y', 'N', 'Y', 'Y');
    const TonightSky sky = Sky(Utc(1997, 6, 1, 4, 0));
    ASSERT_LT(sky.Sky.Of(sky::Body::Sun).Seen.Observed.AltDeg, 0);
    const std::vector<TonightObject> drawn = Draw(sky);
    const std::vector<TonightObject> plottedList = ListPlotted(sky, {}, geometry, plotted);
    EXPECT_EQ(int(plottedList.size()), plotted.PlottedCount);
    EXPECT_GT(plottedList.size(), 20u);
    for (const auto* list : {&drawn, &plottedList})
        for (const TonightObject& o : *list) {
            EXPECT_GE(o.Seen.AltDeg, 0) << o.Name;
            EXPECT_NE(o.Name, "Sun");
        }
    EXPECT_EQ(test::CountColor(picture, BodyColor(sky::Body::Sun)), 0);
}

}  // namespace
}  // namespace ardow

namespace ardow {
namespace {

// The chart's quick way from a catalogue place to altitude and azimuth (one
// rotation, aberration to first order, the same refraction) against ERFA's
// full reduction, which the sky library's tests hold to JPL Horizons: within
// The catalogue is seen once for a time step, not at every redraw: the chart
// drawn from what was seen then is the chart worked out point by point, to
// the pixel, in every layer, in the zenith view and facing views (one low
// over the horizon, where the air lifts most), in both hemispheres.
TEST_F(TonightChart, CatalogueSeenOnceDrawsTheChartOfEachPoint) {
    dir.CopyAllData();
    geometry = Geometry(800, 600);
    options = test::Options('Y', 'A', 'A', 'Y', 'Y', 'Y', 'Y', 'Y');
    const TonightSky skies[] = {Sky(Utc(1997, 6, 1, 4, 0)), Sky(Utc(2024, 1, 15, 12, 0), -33.87, 151.21)};
    const HorizonView views[] = {{}, {180, 30, kDefaultFacingField}, {90, 5, 40}, {0, 60, kSmallestHorizonField}};
    int listed = 0;
    for (const TonightSky& sky : skies)
        for (const HorizonView& facing : views) {
            ASSERT_TRUE(sky.Seen);
            Draw(sky, facing);
            ui::Picture seenOnce;
            seenOnce.CopyFrom(picture);
            const PlottedTable plottedOnce = plotted;
            TonightSky pointByPoint = sky;
            pointByPoint.Seen.reset();
            Draw(pointByPoint, facing);
            int differ = 0;
            for (int y = 0; y < geometry.ImageH; ++y)
                for (int x = 0; x < geometry.ImageW; ++x) differ += picture.Pixel(x, y) != seenOnce.Pixel(x, y);
            EXPECT_EQ(differ, 0) << "facing " << facing.AzDeg << " " << facing.AltDeg;
            ASSERT_EQ(plotted.PlottedCount, plottedOnce.PlottedCount);
            listed += plotted.PlottedCount;
            for (int i = 0; i < plotted.PlottedCount; ++i) {
                const PlottedObject &a = plotted.PlottedObjects[std::size_t(i)], &b = plottedOnce.PlottedObjects[std::size_t(i)];
                EXPECT_TRUE(a.Kind == b.Kind && a.Number == b.Number && a.X == b.X && a.Y == b.Y) << i;
            }
        }
    EXPECT_GT(listed, 200) << "the catalogue is on the charts";
}

// 1.5" for stars all over the sky, from both hemispheres, in three centuries.
TEST(HorizonProjectionPlace, AgreesWithTheFullReductionForStarsAllOverTheSky) {
    const WindowGeometry geometry = test::Geometry(400, 400);
    const struct {
        double lat, lon;
        sky::UtcInstant when;
    } sites[] = {
        {29, -81, Utc(1997, 6, 1, 0, 0)},
        {-33.87, 151.21, Utc(2024, 1, 15, 12, 0)},
        {64, 10, Utc(1901, 3, 1, 20, 0)},
        {51.48, 0, Utc(2099, 9, 30, 2, 30)},
    };
    for (const auto& s : sites) {
        const auto frame = sky::SkyFrame::At({s.lat, s.lon, 0}, s.when);
        ASSERT_TRUE(frame.Ok());
        const HorizonProjection projection(frame.Value, HorizonView{}, geometry);
        for (double ra = 0.5; ra < 24; ra += 2.5)
            for (double dec = -80; dec <= 85; dec += 15) {
                const sky::Horizontal full = frame.Value.SeeStar({ra, dec}).Observed;
                if (full.AltDeg < 1) continue;  // the chart leaves out the rest; refraction is steep below
                const sky::Horizontal quick = projection.Observed(ra, dec);
                const double dAz = std::remainder(quick.AzDeg - full.AzDeg, 360) * std::cos(full.AltDeg * M_PI / 180);
                EXPECT_LT(std::hypot(dAz, quick.AltDeg - full.AltDeg) * 3600, 1.5)
                    << s.lat << " " << ra << "h " << dec << " alt " << full.AltDeg;
            }
    }
}

}  // namespace
}  // namespace ardow
