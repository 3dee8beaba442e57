// The sky data generator's own astronomy, against published worked values:
// precession, the 1875 grid of the boundary corners, the orthographic Moon,
// Bayer letters, Real48 storage of positions and the lunar label check.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "formats/fields.h"
#include "chart/fonts.h"
#include "skygen.h"
#include "ui/canvas.h"

namespace skygen {
namespace {

using skygeo::Equatorial;

long double Hms(long double h, long double m, long double s) { return h + m / 60 + s / 3600; }
long double Dms(long double d, long double m, long double s) { return d + m / 60 + s / 3600; }

// Meeus, Astronomical Algorithms (2nd ed.), example 21.b: theta Persei, J2000.0
// 2h44m11.986s +49d13'42.48", proper motion +0.03425 s and -0.0895" a year,
// brought to 2028 Nov 13.19 TD (JD 2462088.69): 2h46m11.331s +49d20'54.54".
TEST(SkyGeometry, PrecessionMatchesMeeusExample21b) {
    const long double t = (2462088.69L - 2451545.0L) / 36525.0L;
    const long double years = t * 100;
    const Equatorial mean2028{Hms(2, 44, 11.986L + 0.03425L * years), Dms(49, 13, 42.48L - 0.0895L * years)};
    const Equatorial p = skygeo::Rotate(skygeo::PrecessionFromJ2000(t), mean2028);
    EXPECT_NEAR(double(p.ra * 3600), double(Hms(2, 46, 11.331L) * 3600), 0.002);   // seconds of time
    EXPECT_NEAR(double(p.dec * 3600), double(Dms(49, 20, 54.54L) * 3600), 0.01);  // arcseconds
    // Back again, and to B1875.0 and back: rotations, so nothing is lost.
    const Equatorial back = skygeo::Rotate(skygeo::Transposed(skygeo::PrecessionFromJ2000(t)), p);
    EXPECT_LT(double(skygeo::Separation(back, mean2028) * 3600), 1e-6);
    const Equatorial there = skygeo::B1875ToJ2000(skygeo::J2000ToB1875(mean2028));
    EXPECT_LT(double(skygeo::Separation(there, mean2028) * 3600), 1e-6);
}

// From J2000.0 back to B1875.0, 125 years at the annual precession of about
// m = 3.075 s of time in right ascension and n = 20.04" in declination (the
// almanac's rates near the equinox): the J2000 origin lies at about 6.4 minutes
// of time before 0h and 41.75' south in 1875 coordinates.
TEST(SkyGeometry, PrecessionToB1875GoesTheRightWay) {
    const Equatorial origin = skygeo::J2000ToB1875({0, 0});
    const double years = 125.0;
    EXPECT_NEAR(double(origin.ra - 24) * 60, -3.075 * years / 60, 0.05);  // minutes of time
    EXPECT_NEAR(double(origin.dec) * 60, -20.04 * years / 60, 0.05);      // arcminutes
    EXPECT_NEAR(double(skygeo::kB1875) * 100, -years, 0.01);
}

TEST(SkyGeometry, CornersSnapToThe1875Grid) {
    struct Case {
        const char* what;
        Equatorial in;
        bool snaps;
        Equatorial out;
    };
    const Case cases[] = {
        {"on the grid", {Hms(12, 34, 56), 45.5L}, true, {Hms(12, 34, 56), 45.5L}},
        {"0.1 s and 0.02' off", {Hms(5, 30, 0.1L), Dms(10, 0, 1.2L)}, true, {5.5L, 10}},
        {"south, 0.02' off", {Hms(18, 0, 0), Dms(-35, -29, -58.8L)}, true, {18, -35.5L}},
        {"6\" off in declination", {Hms(5, 30, 0), Dms(10, 0, 6)}, false, {}},
        {"0.3 s off on the equator: 4.5\"", {Hms(5, 30, 0.3L), 0}, false, {}},
        // Off in RA by seconds of time counts by the cosine of the declination.
        {"0.3 s off at +60: 2.25\"", {Hms(5, 30, 0.3L), 60}, true, {5.5L, 60}},
        {"0.45 s off at +60: 3.4\"", {Hms(5, 30, 0.45L), 60}, false, {}},
        {"0.5 s off at +70: 2.6\"", {Hms(5, 30, 0.5L), 70}, true, {Hms(5, 30, 1), 70}},
        {"just before 24h", {Hms(23, 59, 59.9L), Dms(-20, 0, 0)}, true, {0, -20}},
    };
    for (const Case& c : cases) {
        Equatorial p = c.in;
        ASSERT_EQ(SnapToGrid(p), c.snaps) << c.what;
        if (!c.snaps) continue;
        EXPECT_NEAR(double(p.ra * 3600), double(c.out.ra * 3600), 1e-6) << c.what;
        EXPECT_NEAR(double(p.dec * 60), double(c.out.dec * 60), 1e-9) << c.what;
        EXPECT_EQ(p.ra * 3600, std::round(p.ra * 3600)) << c.what << ": RA not on whole seconds";
        EXPECT_EQ(p.dec * 60, std::round(p.dec * 60)) << c.what << ": Dec not on whole minutes";
    }
}

// Orthographic projection of the near side (Snyder, Map Projections: A Working
// Manual, 1987, equatorial aspect: x = R cos(lat) sin(lon), y = R sin(lat)),
// on the 730-pixel disc centred at (480, 380), north up, east to the right.
TEST(MoonProjection, KnownPointsLandWhereTheyBelong) {
    struct Case {
        const char* what;
        double lat, lon, x, y;
        bool nearSide;
    };
    const Case cases[] = {
        {"centre of the disc", 0, 0, 480, 380, true},
        {"north pole", 90, 0, 480, 15, true},
        {"south pole", -90, 0, 480, 745, true},
        {"east limb", 0, 89.9, 844.9994, 380, true},
        {"west limb", 0, -89.9, 115.0006, 380, true},
        {"Tycho", -43.2958, -11.2153, 428.3310, 630.3042, true},
        {"Mare Crisium", 16.1774, 59.1037, 780.8040, 278.3065, true},
        {"Plato", 51.6192, -9.3825, 443.0549, 93.8759, true},
        {"far side", 10, 120, 0, 0, false},
    };
    for (const Case& c : cases) {
        const MoonPoint p = MoonPixel(c.lat, c.lon);
        EXPECT_EQ(p.nearSide, c.nearSide) << c.what;
        if (!c.nearSide) continue;
        EXPECT_NEAR(p.x, c.x, 1e-3) << c.what;
        EXPECT_NEAR(p.y, c.y, 1e-3) << c.what;
    }
}

TEST(BayerLetters, DesignationsBecomeGreekIds) {
    // The IAU catalogue's letter abbreviations, alpha to omega, and the GreekId of each.
    const char* const iau[24] = {"alf", "bet", "gam", "del", "eps", "zet", "eta", "tet", "iot", "kap", "lam", "mu",
                                 "nu",  "ksi", "omi", "pi",  "rho", "sig", "tau", "ups", "phi", "chi", "psi", "ome"};
    const char* const ids[24] = {"Alp", "Bet", "Gam", "Del", "Eps", "Zet", "Eta", "The", "Iot", "Kap", "Lam", "Mu",
                                 "Nu",  "Xi",  "Omi", "Pi",  "Rho", "Sig", "Tau", "Ups", "Phi", "Chi", "Psi", "Ome"};
    for (int i = 0; i < 24; ++i) {
        int letter = 99;
        EXPECT_EQ(GreekIdOf(iau[i], &letter), ids[i]) << iau[i];
        EXPECT_EQ(letter, i) << iau[i];
        EXPECT_EQ(GreekIdOf(std::string(iau[i]) + "02", &letter), ids[i]) << iau[i] << "02";
        EXPECT_EQ(letter, i) << iau[i] << "02";
    }
    const std::pair<const char*, const char*> others[] = {{"80", "80"}, {"080", "80"}, {"", ""}, {"Q", ""}};
    for (const auto& [id, greekId] : others) {
        int letter = 99;
        EXPECT_EQ(GreekIdOf(id, &letter), greekId) << id;
        EXPECT_EQ(letter, -1) << id;
    }
    // starnames.json writes the letter itself: the 24 small Greek letters in
    // Unicode order, U+03B1 to U+03C9 without the final sigma U+03C2, each
    // possibly followed by a superscript digit.
    for (int i = 0; i < 24; ++i) {
        const unsigned cp = 0x3B1u + unsigned(i) + (i >= 17 ? 1u : 0u);
        const std::string utf8 = {char(0xC0 | cp >> 6), char(0x80 | (cp & 0x3F))};
        EXPECT_EQ(GreekIndex(utf8), i) << "U+" << std::hex << cp;
        EXPECT_EQ(GreekIndex(utf8 + "\xC2\xB9"), i) << "U+" << std::hex << cp << " with a superscript";
    }
    for (const char* other : {"\xCE\x91", "\xCF\x82", "A", "", "\xCE"}) EXPECT_EQ(GreekIndex(other), -1) << other;
}

// Positions are stored as Real48: 39 bits of fraction, rounded to nearest with
// ties to even, right ascension kept in [0, 24).
TEST(StoredPositions, RoundIntoReal48) {
    EXPECT_EQ(StoredRA(1.0L + std::ldexp(1.0L, -40)), 1.0L);                        // half a unit: to even
    EXPECT_EQ(StoredRA(1.0L + 3 * std::ldexp(1.0L, -40)), 1.0L + std::ldexp(1.0L, -38));  // 1.5 units: to even
    EXPECT_EQ(StoredRA(24.0L - std::ldexp(1.0L, -50)), 0.0L);  // would round up to 24h
    EXPECT_EQ(StoredRA(-0.5L), 23.5L);
    EXPECT_EQ(StoredRA(24.25L), 0.25L);
    // 0.1 as a Real48: exponent 0x7D, fraction 0x4CCCCCCCCD (rounded up).
    ardow::Real48Field f;
    f.set(StoredRA(0.1L));
    const uint8_t tenth[6] = {0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(f.b[i], tenth[i]) << "byte " << i;
    // A southern declination keeps its sign bit.
    f.set(-16.716L);
    EXPECT_EQ(f.b[5] & 0x80, 0x80);
    EXPECT_NEAR(double(f.get()), -16.716, std::ldexp(16.0, -40));  // within half a unit of the last bit
}

// The check that keeps the Moon's labels apart catches each kind of fault.
TEST(LunarLabels, ClashesAreFound) {
    const ardow::FontSpec font = ardow::DefaultColorRecord().LunarLabelFont;
    const std::vector<LunarLabel> apart = {{100, 100, "Tycho"}, {100, 130, "Plato"}, {300, 100, "Kepler"}};
    EXPECT_TRUE(LabelClashes(apart, font, 960, 760).empty());
    // Mare Nubium's label over Rupes Recta's, and over its dot.
    const std::vector<LunarLabel> clash = {{378, 508, "Mare Nubium"}, {434, 514, "Rupes Recta"}};
    const auto found = LabelClashes(clash, font, 960, 760);
    EXPECT_NE(std::find(found.begin(), found.end(), "\"Mare Nubium\" and \"Rupes Recta\" overlap"), found.end());
    EXPECT_NE(std::find(found.begin(), found.end(), "\"Mare Nubium\" covers the dot of Rupes Recta"), found.end());
    const auto box = [&](const LunarLabel& l) {
        ui::Picture p;
        p.Create(1, 1);
        p.canvas().SetFont(ardow::ToUiFont(font));
        return p.canvas().TextExtent(l.x + 3, l.y, l.name);
    };
    // The measure is the ink the program draws: the box of the pixels TextOut writes.
    {
        ui::Picture p;
        p.Create(300, 100, 0);
        p.canvas().SetFont(ardow::ToUiFont(font));
        p.canvas().TextOut(103, 40, "Mare Nubium");
        int left = 300, top = 100, right = -1, bottom = -1;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 300; ++x)
                if (p.Pixel(x, y) != 0) {
                    left = std::min(left, x), right = std::max(right, x + 1);
                    top = std::min(top, y), bottom = std::max(bottom, y + 1);
                }
        const auto measured = box({100, 40, "Mare Nubium"});
        EXPECT_EQ(measured.left, left);
        EXPECT_EQ(measured.top, top);
        EXPECT_EQ(measured.right, right);
        EXPECT_EQ(measured.bottom, bottom);
    }
    // A label one line below another but touching it by a pixel overlaps; so
    // does one beside it, touching by a pixel.
    const auto tycho = box({100, 100, "Tycho"});
    const int below = tycho.bottom - box({100, 0, "Tycho"}).top;
    EXPECT_TRUE(LabelClashes({{100, 100, "Tycho"}, {100, below, "Tycho"}}, font, 960, 760).empty());
    EXPECT_FALSE(LabelClashes({{100, 100, "Tycho"}, {100, below - 1, "Tycho"}}, font, 960, 760).empty());
    EXPECT_FALSE(LabelClashes({{100, below - 1, "Tycho"}, {100, 100, "Tycho"}}, font, 960, 760).empty());
    const int beside = 100 + tycho.right - tycho.left;
    EXPECT_TRUE(LabelClashes({{100, 100, "Tycho"}, {beside, 100, "Tycho"}}, font, 960, 760).empty());
    EXPECT_FALSE(LabelClashes({{100, 100, "Tycho"}, {beside - 1, 100, "Tycho"}}, font, 960, 760).empty());
    EXPECT_FALSE(LabelClashes({{beside - 1, 100, "Tycho"}, {100, 100, "Tycho"}}, font, 960, 760).empty());
    EXPECT_TRUE(LabelClashes({{beside, 100, "Tycho"}, {100, 100, "Tycho"}}, font, 960, 760).empty());
    // A feature whose 3 x 3 dot reaches the label's last row by one pixel is covered.
    const int under = (tycho.left + tycho.right) / 2;
    EXPECT_EQ(LabelClashes({{100, 100, "Tycho"}, {under, tycho.bottom, "Dot"}}, font, 960, 760),
              std::vector<std::string>{"\"Tycho\" covers the dot of Dot"});
    EXPECT_TRUE(LabelClashes({{100, 100, "Tycho"}, {under, tycho.bottom + 1, "Dot"}}, font, 960, 760).empty());
    // Off the right edge and off the top.
    const int width = tycho.right - tycho.left;
    EXPECT_TRUE(LabelClashes({{957 - width - (tycho.left - 103), 300, "Tycho"}}, font, 960, 760).empty());
    EXPECT_EQ(LabelClashes({{958 - width - (tycho.left - 103), 300, "Tycho"}}, font, 960, 760),
              std::vector<std::string>{"\"Tycho\" runs off the picture"});
    EXPECT_FALSE(LabelClashes({{300, -(box({300, 0, "Tycho"}).top) - 1, "Tycho"}}, font, 960, 760).empty());
}

}  // namespace
}  // namespace skygen
