#include <algorithm>
#include <cmath>

#include "chart/catalogue.h"
#include "chart_fixture.h"

namespace ardow::test {
namespace {

const WindowGeometry kGeometry = Geometry(1280, 800);

// The textbook stereographic projection in double precision, with the 15 degrees
// per hour that RadPerHour approximates: the implementation must agree with it
// to within the rounding of the stored format and the truncation to pixels.
std::pair<double, double> Reference(const ViewState& v, const WindowGeometry& g, double ra, double dec) {
    const double a0 = double(v.CenterRA) * 0.261845, d0 = double(v.CenterDec) * M_PI / 180;
    const double a = ra * 0.261845, d = dec * M_PI / 180;
    const double k = 2.0 / (1 + std::sin(d0) * std::sin(d) + std::cos(d0) * std::cos(d) * std::cos(a - a0));
    const double scale = g.ClientW * 53.0 / v.FieldSize;
    const double x = g.MidX - k * scale * std::cos(d) * std::sin(a - a0);
    const double y = g.MidY - k * scale * (std::cos(d0) * std::sin(d) - std::sin(d0) * std::cos(d) * std::cos(a - a0));
    return {std::trunc(x), std::trunc(y)};
}

TEST(ApplyView, DerivesRadiansAndScaleRoundedToTheStoredFormat) {
    ViewState v;
    v.CenterRA = R48(5.5);
    v.CenterDec = R48(-12.25);
    v.FieldSize = 60;
    ApplyView(v, kGeometry);
    EXPECT_EQ(v.CenterRARad, R48(5.5L * 0.261845L));
    EXPECT_EQ(v.CenterDecRad, R48(-12.25L * DegToRad));
    EXPECT_EQ(v.ChartScale, R48(1280 * 53.0L / 60));
    EXPECT_NE(v.ChartScale, 1280 * 53.0L / 60);  // 1130.66.. is not a Real48: it was rounded
}

TEST(ApplyView, AFieldSizeOfZeroOrLessIsDrawnAsTheSmallestField) {
    for (int16_t field : {int16_t(0), int16_t(-5), int16_t(-32768)}) {
        ViewState v;
        v.FieldSize = field;
        ApplyView(v, kGeometry);
        EXPECT_EQ(v.ChartScale, R48(1280 * 53.0L / 15)) << field;
        EXPECT_EQ(v.FieldSize, field);  // the view's own value is left to its owners
    }
}

TEST(ProjectPoint, CentreMapsToTheMiddlePixel) {
    for (auto [ra, dec] : {std::pair{0.0, 0.0}, {5.6, -1.2}, {23.99, 89.5}, {12.0, -75.0}, {18.3, 33.3}}) {
        const ViewState v = View(kGeometry, ra, dec, 45);
        EXPECT_EQ(ProjectPoint(v, kGeometry, v.CenterRA, v.CenterDec), (Pixel{640, 400})) << ra << " " << dec;
    }
}

TEST(ProjectPoint, NorthIsUpAndEastIsLeft) {
    const ViewState v = View(kGeometry, 6, 20, 60);
    const Pixel north = ProjectPoint(v, kGeometry, 6, 30);
    const Pixel east = ProjectPoint(v, kGeometry, 6.5, 20);
    EXPECT_EQ(north.X, 640);
    EXPECT_LT(north.Y, 400);
    EXPECT_LT(east.X, 640);
}

TEST(ProjectPoint, AgreesWithTheTextbookProjection) {
    const WindowGeometry g = Geometry(1920, 1080);
    for (int16_t field : {int16_t(15), int16_t(60), int16_t(180)}) {
        const ViewState v = View(g, 5.6, 3.5, field);
        for (double ra = 0; ra < 24; ra += 0.7)
            for (double dec = -85; dec < 90; dec += 8.5) {
                const auto [x, y] = Reference(v, g, ra, dec);
                const Pixel p = ProjectPoint(v, g, ra, dec);
                // Beyond the 16-bit range the pixel saturates.
                EXPECT_NEAR(p.X, std::clamp(x, -32768.0, 32767.0), 1) << field << " " << ra << " " << dec;
                EXPECT_NEAR(p.Y, std::clamp(y, -32768.0, 32767.0), 1) << field << " " << ra << " " << dec;
            }
    }
}

TEST(ProjectPoint, TheFarSideOfZeroHoursIsDrawnNearerTheCentre) {
    // 24 x RadPerHour exceeds a full turn by 0.00109 rad and the RA difference is
    // not reduced, so 23 h seen from 0 h lies that much nearer than 1 h.
    const ViewState v = View(kGeometry, 0, 0, 15);
    const int east = 640 - ProjectPoint(v, kGeometry, 1, 0).X;
    const int west = ProjectPoint(v, kGeometry, 23, 0).X - 640;
    EXPECT_GE(east - west, 3);
    EXPECT_LE(east - west, 6);
    // Seen from 12 h both lie on the same side of 0 h and are symmetric.
    const ViewState noon = View(kGeometry, 12, 0, 180);
    const int a = 640 - ProjectPoint(noon, kGeometry, 13, 0).X;
    const int b = ProjectPoint(noon, kGeometry, 11, 0).X - 640;
    EXPECT_NEAR(a, b, 1);
}

TEST(ProjectPoint, FarPointsSaturateAndTheOppositePointStaysOffTheChart) {
    const ViewState v = View(kGeometry, 0, 0, 15);
    const Pixel far = ProjectPoint(v, kGeometry, 11.5, 0);  // 172 degrees away
    EXPECT_EQ(far.X, INT16_MIN);                          // saturated, not wrapped
    EXPECT_FALSE(OnScreen(kGeometry, far));
    // RA pi / RadPerHour hours is the exact antipode in the stored format: the
    // denominator vanishes.
    const Pixel opposite = ProjectPoint(v, kGeometry, 3.14159265358979323846L / RadPerHour, 0);
    EXPECT_FALSE(OnScreen(kGeometry, opposite));
    EXPECT_EQ(opposite, kFarOffScreen);
}

TEST(OnScreen, IncludesBothEdges) {
    const WindowGeometry g = Geometry(640, 480);
    struct Case {
        int16_t x, y;
        bool on;
    } cases[] = {{0, 0, true},    {640, 480, true}, {-1, 0, false},          {0, -1, false},
                 {641, 0, false}, {0, 481, false},  {INT16_MIN, 10, false}, {320, INT16_MAX, false}};
    for (const Case& c : cases) EXPECT_EQ(OnScreen(g, {c.x, c.y}), c.on) << c.x << "," << c.y;
}

TEST(ZoneTable, NodesAndGridPointsComeFromTheProjection) {
    const ViewState v = View(kGeometry, 5.5, 0, 60);
    EXPECT_EQ(v.GridPoints[5][8], ProjectPoint(v, kGeometry, 5, 0));
    EXPECT_EQ(v.GridPoints[6][8 + 2], ProjectPoint(v, kGeometry, 6, 20));
    EXPECT_TRUE(v.ZoneVisible[5][9]);
    EXPECT_FALSE(v.ZoneVisible[17][9]);
    // The nodes of one pole are one point: their flags agree.
    const ViewState polar = View(kGeometry, 3, 80, 60);
    for (int h = 0; h < 24; ++h) {
        EXPECT_TRUE(polar.ZoneVisible[h][18]);
        EXPECT_FALSE(polar.ZoneVisible[h][0]);
    }
}

// Which cell corners a position tests: with only one node visible, exactly the
// positions of the four cells around it are kept.
TEST(ZoneOffScreen, TestsTheFourCornersOfTheCell) {
    struct Case {
        int nodeHour, nodeDec;  // the one visible node
        double ra, dec;
        bool offScreen;
    } cases[] = {
        {3, 0, 3.5, 0.0, false},     // declination 0 lies in the band 0..10
        {3, -10, 3.5, 0.0, true},    // ... not in -10..0
        {3, -10, 3.5, -5.0, false},  // -5 lies in the band -10..0
        {3, 10, 3.5, -5.0, true},
        {3, 0, 2.5, 5.0, false},     // the node is the cell's right-hand corner
        {3, 0, 3.5, 10.0, true},     // 10 lies in 10..20
        {3, -40, 3.2, -35.0, false}, // -35 is band -3, whose far edge is -40
        {0, 0, 23.5, 5.0, false},    // 23.5 h tests 23 h and 0 h
        {0, 0, 22.5, 5.0, true},
        {5, 90, 5.5, 85.0, false},   // the pole node bounds the last band
    };
    for (const Case& c : cases) {
        ViewState v;
        v.ZoneVisible[c.nodeHour][c.nodeDec / 10 + 9] = true;
        EXPECT_EQ(ZoneOffScreen(v, c.ra, c.dec), c.offScreen)
            << "node " << c.nodeHour << "h " << c.nodeDec << ", position " << c.ra << " " << c.dec;
    }
}

TEST(ZoneOffScreen, PositionsOutsideTheDomainWrapAndClamp) {
    ViewState v;
    v.ZoneVisible[1][9] = true;   // 1 h, 0
    v.ZoneVisible[0][18] = true;  // north pole at 0 h
    v.ZoneVisible[23][0] = true;  // south pole at 23 h
    EXPECT_FALSE(ZoneOffScreen(v, 25.5, 5));    // 25.5 h is 1.5 h
    EXPECT_FALSE(ZoneOffScreen(v, -23.5, 5));   // -23.5 h is 0.5 h
    EXPECT_FALSE(ZoneOffScreen(v, 24.0, 95));   // 0 h, beyond the pole: the last band
    EXPECT_FALSE(ZoneOffScreen(v, -0.5, -120)); // 23.5 h, beyond the south pole
    // Anything a damaged file holds stays inside the table (checked by the sanitizers).
    const ViewState none;
    for (long double ra : {1e30L, -1e30L, 24.0L, -1e-30L, std::nanl("")})
        for (long double dec : {1e30L, -1e30L, 90.0L, -90.0L, std::nanl("")})
            EXPECT_TRUE(ZoneOffScreen(none, ra, dec));
}

// The layers test the positions as the records store them; that test must
// answer as the test of the decoded values does at every cell edge, just
// beside it, and for the damaged values that are wrapped and clamped.
TEST(ZoneOffScreen, TheStoredPositionIsTestedAsItsDecodedValue) {
    std::vector<Real48Field> ras, decs;
    const auto near = [](std::vector<Real48Field>& out, long double v) {
        for (long double step : {-0x1p-39L, 0.0L, 0x1p-39L}) {
            Real48Field f;
            f.set(v * (1 + step));
            out.push_back(f);
        }
    };
    for (int h = 0; h <= 24; ++h) near(ras, h);
    for (long double ra : {0.5L, 23.75L, 25.5L, -0.5L, -23.5L, 1e30L}) near(ras, ra);
    for (int d = -9; d <= 9; ++d) near(decs, 10 * d);
    for (long double dec : {5.0L, -5.0L, 1e-30L, -1e-30L, 85.0L, -85.0L, 95.0L, -120.0L, 1e30L, -1e30L}) near(decs, dec);
    EXPECT_EQ(StoredDouble(ras[3 * 1 + 1]), 1.0);
    for (const auto* fields : {&ras, &decs})
        for (const Real48Field& f : *fields) EXPECT_EQ(StoredDouble(f), double(f.get()));

    // One visible node at a time singles out exactly the cells a position tests.
    int differ = 0;
    for (int h = 0; h < 24; ++h)
        for (int d = 0; d < 19; ++d) {
            ViewState v;
            v.ZoneVisible[h][d] = true;
            const ZoneCells cells(v);
            for (const Real48Field& ra : ras)
                for (const Real48Field& dec : decs) {
                    if (cells.OffScreen(ra, dec) != ZoneOffScreen(v, ra.get(), dec.get()) && ++differ < 5)
                        ADD_FAILURE() << "node " << h << "h " << (d - 9) * 10 << ", position " << double(ra.get())
                                      << " " << double(dec.get());
                }
        }
    EXPECT_EQ(differ, 0);
}

TEST(ZoneOffScreen, AVisibleObjectInACellWithoutVisibleCornersIsSkipped) {
    // A 5-degree field in the middle of the cell 3..4 h, 40..50 degrees: none of
    // its corners is in the window, so its centre is skipped although visible.
    const ViewState v = View(kGeometry, 3.5, 45, 5);
    EXPECT_TRUE(OnScreen(kGeometry, ProjectPoint(v, kGeometry, 3.5, 45)));
    EXPECT_TRUE(ZoneOffScreen(v, 3.5, 45));
}

TEST(CenterOnConstellation, CentresOnTheRecordOfTheCurrentConstellation) {
    TempWorkDir dir;
    std::vector<ConstRecord> records;
    for (int c = 0; c < kConstCount; ++c) records.push_back(Const(uint8_t(c), c * 0.25, c - 40));
    WriteRecords("const.dat", records);
    ViewState v;
    v.FieldSize = 50;
    v.CurrentConst = 59;
    ASSERT_TRUE(CenterOnConstellation(v, kGeometry));
    EXPECT_EQ(v.CenterRA, 14.75L);
    EXPECT_EQ(v.CenterDec, 19.0L);
    EXPECT_EQ(v.HomeRA, 14.75L);
    EXPECT_EQ(v.HomeDec, 19.0L);
    EXPECT_EQ(v.HomeFieldSize, 50);
    EXPECT_EQ(v.CenterRARad, R48(14.75L * RadPerHour));
    EXPECT_EQ(v.ChartScale, R48(1280 * 53.0L / 50));

    // No record for the code: the view stays as it was.
    const ViewState before = v;
    v.CurrentConst = 88;
    v.FieldSize = 20;
    EXPECT_FALSE(CenterOnConstellation(v, kGeometry));
    EXPECT_EQ(v.CenterRA, before.CenterRA);
    EXPECT_EQ(v.HomeFieldSize, 50);
    EXPECT_EQ(v.ChartScale, before.ChartScale);
}

}  // namespace
}  // namespace ardow::test
