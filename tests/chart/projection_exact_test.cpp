// The projection's fast routes (sine and cosine through double precision,
// rounding to the stored format by splitting, truncation through double) must
// give exactly what the plain formula gives with the library's extended sine and
// cosine, the encoder's rounding and the language's truncation: for every
// shipped catalogue position, in views all over the sky.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "formats/real48.h"
#include "formats/records.h"
#include "chart/renderer.h"
#include "chart/view.h"

namespace ardow {
namespace {

long double Stored(long double v) { return Real48(v).Value(); }

int16_t PlainTrunc16(long double v) {
    if (std::isnan(v)) return 0;
    const long double t = std::trunc(v);
    return t >= 32767.0L ? int16_t(32767) : t <= -32768.0L ? int16_t(-32768) : int16_t(t);
}

struct PlainView {
    long double raRad, decRad, scale;
};

PlainView PlainApplyView(long double ra, long double dec, int16_t field, const WindowGeometry& g) {
    return {Stored(ra * RadPerHour), Stored(dec * DegToRad), Stored(g.ClientW * 53.0L / field)};
}

// The projection step by step, each named intermediate stored as a Real48.
struct PlainResult {
    long double alpha, delta, dAlpha, sd0, cd0, sd, cd, sdA, cdA, k;
    Pixel pixel;
    bool far = false;
};

PlainResult PlainProject(const PlainView& v, const WindowGeometry& g, long double ra, long double dec) {
    PlainResult r{};
    r.alpha = Stored(ra * RadPerHour);
    r.delta = Stored(dec * DegToRad);
    r.dAlpha = Stored(r.alpha - v.raRad);
    r.sd0 = Stored(std::sin(v.decRad));
    r.cd0 = Stored(std::cos(v.decRad));
    r.sd = Stored(std::sin(r.delta));
    r.cd = Stored(std::cos(r.delta));
    r.sdA = Stored(std::sin(r.dAlpha));
    r.cdA = Stored(std::cos(r.dAlpha));
    const long double denominator = (r.sd0 * r.sd + 1.0L) + (r.cd0 * r.cd) * r.cdA;
    if (!(denominator > 1e-9L)) {
        r.far = true;
        return r;
    }
    r.k = Stored(2.0L / denominator);
    r.pixel.X = PlainTrunc16(g.MidX - ((r.k * v.scale) * r.cd) * r.sdA);
    r.pixel.Y = PlainTrunc16(g.MidY - (r.k * v.scale) * (r.cd0 * r.sd - (r.sd0 * r.cd) * r.cdA));
    return r;
}

std::vector<uint8_t> ShippedFile(const std::string& name) {
    std::ifstream in(std::string(ARDOW_DATA_DIR) + "/" + name, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

struct Position {
    long double ra, dec;
};

// Every position a chart projects: the records of the seven catalogue files,
// the built-in label positions, the grid nodes and the hour labels' points.
std::vector<Position> ChartPositions() {
    std::vector<Position> out;
    const auto take = [&](const std::string& file, std::size_t size, std::initializer_list<std::size_t> offsets) {
        const auto bytes = ShippedFile(file);
        for (std::size_t at = 0; at + size <= bytes.size(); at += size)
            for (std::size_t o : offsets)
                out.push_back({Real48::Decode(&bytes[at + o]), Real48::Decode(&bytes[at + o + 6])});
    };
    take("stars.dat", sizeof(StarRecord), {0});
    take("MESSIER.DAT", sizeof(MessierRecord), {0});
    take("starname.dat", sizeof(NamedStarRecord), {0});
    take("greeklab.dat", sizeof(GreekLabelRecord), {0});
    take("LINES.DAT", sizeof(LineRecord), {1, 13});
    take("BOUNDS.DAT", sizeof(BoundRecord), {1});
    take("const.dat", sizeof(ConstRecord), {1});
    for (const FixedLabel& f : FixedLabelPos) out.push_back({f.RA(), f.Dec()});
    for (int h = 0; h < 24; ++h) {
        for (int d = -9; d <= 9; ++d) out.push_back({static_cast<long double>(h), 10.0L * d});
        for (int d = -7; d <= 7; ++d) out.push_back({h + 0.5L, 10.0L * d});
    }
    return out;
}

// Where a faster sine or cosine differs from the library's extended one in the
// last bits, some results round to another Real48; the FPU's own instruction
// does so most near multiples of pi/2 (the cosine of a declination near a pole,
// of an hour angle near 6 h).
TEST(ProjectionExactness, StoredSineAndCosineAreTheLibrarys) {
    std::vector<long double> arguments = {0.0L, -0.0L, 1e-30L, -1e-30L, 7.99L, -7.99L, 8.0L, 100.0L, -1e4L};
    std::mt19937_64 random(11);
    for (int i = 0; i < 300000; ++i)
        arguments.push_back(Stored((static_cast<long double>(random() >> 11) / 9007199254740992.0L * 2 - 1) * 8.0L));
    for (int e = -128; e <= 2; ++e)  // tiny angles, down to the stored format's smallest
        for (long double m : {1.0L, 1.37L, -1.9999L}) arguments.push_back(Stored(std::ldexp(m, e)));
    // Every stored value within 20000 steps of each multiple of pi/2 in the range.
    const long double halfPi = 1.5707963267948966192313216916397514L;
    for (int k = -5; k <= 5; ++k) {
        const long double nearest = Stored(k * halfPi);
        const long double step = k == 0 ? 0x1p-60L : std::ldexp(1.0L, std::ilogb(nearest) - 39);
        for (int j = -20000; j <= 20000; ++j) arguments.push_back(nearest + j * step);
    }
    int reported = 0;
    for (long double x : arguments) {
        long double s, c;
        StoredSinCos(x, s, c);
        if ((s != Stored(std::sin(x)) || c != Stored(std::cos(x))) && reported++ < 10)
            ADD_FAILURE() << "x = " << static_cast<double>(x);
    }
    EXPECT_EQ(reported, 0);
}

TEST(ProjectionExactness, FastRoutesAgreeWithThePlainFormulaForTheWholeCatalogue) {
    const std::vector<Position> positions = ChartPositions();
    ASSERT_GT(positions.size(), 7000u) << "the shipped catalogue files are missing";

    // Centres: every constellation's chart centre, a sweep from near the south
    // pole across 0 h to near the north pole, and stars.
    std::vector<Position> centres;
    const auto constants = ShippedFile("const.dat");
    for (std::size_t at = 0; at + 13 <= constants.size(); at += 13)
        centres.push_back({Real48::Decode(&constants[at + 1]), Real48::Decode(&constants[at + 7])});
    for (int i = 0; i < 40; ++i) centres.push_back({Stored(i * 0.6137L), Stored(-89.99L + i * 4.4995L)});
    for (std::size_t i = 0; i < 1572; i += 31) centres.push_back(positions[i]);  // on stars

    const WindowGeometry geometries[] = {{1280, 800, 640, 400, 1280, 800}, {1920, 1080, 960, 540, 1920, 1080}};
    const int16_t fields[] = {15, 60, 180, 360};
    long projected = 0, onScreen = 0;
    int reported = 0;
    for (std::size_t c = 0; c < centres.size(); ++c) {
        const WindowGeometry& g = geometries[c % 2];
        const int16_t field = fields[c % 4];
        ViewState view;
        view.CenterRA = centres[c].ra;
        view.CenterDec = centres[c].dec;
        view.FieldSize = field;
        ApplyView(view, g);
        const PlainView plain = PlainApplyView(centres[c].ra, centres[c].dec, field, g);
        ASSERT_EQ(view.CenterRARad, plain.raRad);
        ASSERT_EQ(view.CenterDecRad, plain.decRad);
        ASSERT_EQ(view.ChartScale, plain.scale);
        const Projection projection(view, g);
        for (const Position& p : positions) {
            const PlainResult expected = PlainProject(plain, g, p.ra, p.dec);
            const Pixel got = projection.Project(p.ra, p.dec);
            const Pixel want = expected.far ? kFarOffScreen : expected.pixel;
            ++projected;
            if (OnScreen(g, want)) ++onScreen;
            if (got != want && reported++ < 10)
                ADD_FAILURE() << "view " << double(centres[c].ra) << "h " << double(centres[c].dec) << " field "
                              << field << ": (" << double(p.ra) << ", " << double(p.dec) << ") gives (" << got.X
                              << ", " << got.Y << "), the plain formula (" << want.X << ", " << want.Y << ")";
        }
    }
    EXPECT_EQ(reported, 0);
    EXPECT_GT(onScreen, projected / 50);  // the sample is not all off screen
}

// k is held as a stored value, and where the rounding of k moves a coordinate
// across a whole pixel the chart must follow the stored k. Such points are
// rare (the two differ by a few parts in 10^12 of a coordinate), so they are
// sought: sines that put the coordinate next to each whole pixel, then the
// neighbouring stored values of the RA difference's sine around them.
TEST(ProjectionExactness, TheStoredKDecidesAPixelAsThePlainFormulaSays) {
    const WindowGeometry g{1280, 800, 640, 400, 1280, 800};
    ViewState view;
    view.CenterRA = Stored(5.5L);
    view.CenterDec = Stored(20.0L);
    view.FieldSize = 15;
    ApplyView(view, g);
    const PlainView plain = PlainApplyView(view.CenterRA, view.CenterDec, view.FieldSize, g);
    const Projection projection(view, g);
    const long double sd0 = Stored(std::sin(plain.decRad)), cd0 = Stored(std::cos(plain.decRad));
    const long double sd = Stored(std::sin(0.3L)), cd = Stored(std::cos(0.3L)), cdA = Stored(std::cos(0.05L));
    const long double denominator = (sd0 * sd + 1.0L) + (cd0 * cd) * cdA;
    const long double storedK = Stored(2.0L / denominator), exactK = 2.0L / denominator;
    ASSERT_NE(storedK, exactK);
    const auto x = [&](long double k, long double sdA) { return PlainTrunc16(g.MidX - ((k * plain.scale) * cd) * sdA); };

    int decisive = 0, reported = 0;
    for (int pixel = g.MidX - 300; pixel < g.MidX; ++pixel) {
        const long double aimed = Stored((g.MidX - pixel) / ((storedK * plain.scale) * cd));
        const long double step = std::ldexp(1.0L, std::ilogb(aimed) - 39);
        for (int j = -3; j <= 3; ++j) {
            const long double sdA = aimed + j * step;
            if (x(storedK, sdA) == x(exactK, sdA)) continue;
            ++decisive;
            const long double cdA2 = cdA;  // the cosine need not match the sine here
            const Pixel got = projection.FromSines(sd, cd, sdA, cdA2);
            if (got.X != x(storedK, sdA) && reported++ < 5)
                ADD_FAILURE() << "sine " << double(sdA) << ": x " << got.X << ", with the stored k "
                              << x(storedK, sdA) << ", with the exact quotient " << x(exactK, sdA);
        }
    }
    EXPECT_GT(decisive, 20) << "too few points where k's rounding shows";
    EXPECT_EQ(reported, 0);
}

}  // namespace
}  // namespace ardow
