#pragma once
// Sky geometry shared by the sky data generator and the data tests: rigorous
// precession between the equinoxes J2000.0 and B1875.0 (IAU 1976 angles), and
// the constellation that contains a point. The IAU boundaries are defined at
// the 1875 equinox, where every edge runs along a meridian or a parallel, so
// the test is made there, with edges as straight lines in (RA, Dec).
// Plain C++, header only, so that the tests use exactly the generator's rules.
#include <array>
#include <cmath>
#include <utility>
#include <vector>

namespace skygeo {

constexpr long double kPi = 3.141592653589793238462643383279502884L;

// A direction on the sky: right ascension in hours [0, 24), declination in degrees.
struct Equatorial {
    long double ra = 0;
    long double dec = 0;
};

using Matrix = std::array<std::array<long double, 3>, 3>;

// Julian centuries from J2000.0 (JD 2451545.0) to B1875.0 (JD 2405889.258550475).
constexpr long double kB1875 = (2405889.258550475L - 2451545.0L) / 36525.0L;

// Hours brought into [0, 24).
inline long double Hours24(long double h) {
    h = std::fmod(h, 24.0L);
    if (h < 0) h += 24.0L;
    if (h >= 24.0L) h = 0;
    return h;
}

// A difference of hours brought into (-12, 12].
inline long double HourDelta(long double d) {
    d = std::fmod(d, 24.0L);
    if (d > 12.0L) d -= 24.0L;
    if (d <= -12.0L) d += 24.0L;
    return d;
}

// The precession matrix from the mean equinox of J2000.0 to that of t Julian
// centuries later (Lieske et al. 1977, fixed epoch J2000.0).
inline Matrix PrecessionFromJ2000(long double t) {
    const long double arcsec = kPi / (180.0L * 3600.0L);
    const long double zeta = (2306.2181L * t + 0.30188L * t * t + 0.017998L * t * t * t) * arcsec;
    const long double z = (2306.2181L * t + 1.09468L * t * t + 0.018203L * t * t * t) * arcsec;
    const long double theta = (2004.3109L * t - 0.42665L * t * t - 0.041833L * t * t * t) * arcsec;
    const long double cz = std::cos(zeta), sz = std::sin(zeta);
    const long double cZ = std::cos(z), sZ = std::sin(z);
    const long double ct = std::cos(theta), st = std::sin(theta);
    return Matrix{{{cz * ct * cZ - sz * sZ, -sz * ct * cZ - cz * sZ, -st * cZ},
                   {cz * ct * sZ + sz * cZ, -sz * ct * sZ + cz * cZ, -st * sZ},
                   {cz * st, -sz * st, ct}}};
}

inline Matrix Transposed(const Matrix& m) {
    Matrix t{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) t[i][j] = m[j][i];
    return t;
}

inline Equatorial Rotate(const Matrix& m, Equatorial p) {
    const long double ra = p.ra * kPi / 12.0L, dec = p.dec * kPi / 180.0L;
    const long double v[3] = {std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec)};
    long double w[3];
    for (int i = 0; i < 3; ++i) w[i] = m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2];
    Equatorial out;
    out.ra = Hours24(std::atan2(w[1], w[0]) * 12.0L / kPi);
    out.dec = std::asin(std::fmax(-1.0L, std::fmin(1.0L, w[2]))) * 180.0L / kPi;
    return out;
}

inline Equatorial J2000ToB1875(Equatorial p) {
    static const Matrix m = PrecessionFromJ2000(kB1875);
    return Rotate(m, p);
}

inline Equatorial B1875ToJ2000(Equatorial p) {
    static const Matrix m = Transposed(PrecessionFromJ2000(kB1875));
    return Rotate(m, p);
}

// Angular distance in degrees.
inline long double Separation(Equatorial a, Equatorial b) {
    const long double ra1 = a.ra * kPi / 12.0L, ra2 = b.ra * kPi / 12.0L;
    const long double d1 = a.dec * kPi / 180.0L, d2 = b.dec * kPi / 180.0L;
    const long double sdd = std::sin((d2 - d1) / 2), sda = std::sin((ra2 - ra1) / 2);
    const long double h = sdd * sdd + std::cos(d1) * std::cos(d2) * sda * sda;
    return 2.0L * std::asin(std::sqrt(std::fmin(1.0L, h))) * 180.0L / kPi;
}

// The point `distance` degrees from p in the direction `bearing` (degrees from
// north through east).
inline Equatorial Offset(Equatorial p, long double distance, long double bearing) {
    const long double a = p.ra * kPi / 12.0L, d = p.dec * kPi / 180.0L;
    const long double r = distance * kPi / 180.0L, b = bearing * kPi / 180.0L;
    const long double sinD = std::sin(d) * std::cos(r) + std::cos(d) * std::sin(r) * std::cos(b);
    const long double d2 = std::asin(std::fmax(-1.0L, std::fmin(1.0L, sinD)));
    const long double a2 = a + std::atan2(std::sin(b) * std::sin(r) * std::cos(d), std::cos(r) - std::sin(d) * sinD);
    return {Hours24(a2 * 12.0L / kPi), d2 * 180.0L / kPi};
}

// One closed constellation outline at the 1875 equinox.
struct Outline {
    int code = -1;
    std::vector<Equatorial> vertices;  // B1875, in ring order, the first not repeated at the end

    // Net RA turned by one walk around the ring, in hours: 0 for an ordinary
    // outline, +-24 for one that encloses a celestial pole.
    long double Winding() const {
        long double sum = 0;
        for (std::size_t i = 0; i < vertices.size(); ++i)
            sum += HourDelta(vertices[(i + 1) % vertices.size()].ra - vertices[i].ra);
        return sum;
    }
    bool EnclosesNorthPole() const {
        if (std::fabs(Winding()) < 12.0L) return false;
        long double dec = 0;
        for (const auto& v : vertices) dec += v.dec;
        return dec > 0;
    }

    // Whether the 1875 point lies inside: a ray from the point to the north
    // pole crosses the outline an odd number of times, or an even number when
    // the outline itself encloses that pole. Each edge covers its RA span
    // half-open, from its western end, so a ray through a vertex counts once.
    bool Contains(Equatorial p) const { return Contains(p, EnclosesNorthPole()); }
    bool Contains(Equatorial p, bool enclosesNorthPole) const {
        bool inside = enclosesNorthPole;
        const std::size_t n = vertices.size();
        for (std::size_t i = 0; i < n; ++i) {
            const Equatorial* a = &vertices[i];
            const Equatorial* b = &vertices[(i + 1) % n];
            long double span = b->ra - a->ra;  // both in [0, 24)
            if (span > 12.0L)
                span -= 24.0L;
            else if (span <= -12.0L)
                span += 24.0L;
            if (span == 0) continue;  // a meridian: parallel to the ray
            if (span < 0) {
                std::swap(a, b);
                span = -span;
            }
            long double offset = p.ra - a->ra;
            if (offset < 0) offset += 24.0L;
            if (offset >= span) continue;
            const long double decAt = a->dec + (b->dec - a->dec) * (offset / span);
            if (decAt > p.dec) inside = !inside;
        }
        return inside;
    }
};

// Finds the outline containing a J2000 point, testing it at the 1875 equinox.
class ConstellationFinder {
public:
    explicit ConstellationFinder(std::vector<Outline> outlines) : outlines_(std::move(outlines)) {
        for (const auto& o : outlines_) northPole_.push_back(o.EnclosesNorthPole());
    }

    // The code of the first outline containing the point, or -1.
    int Find(Equatorial j2000) const {
        const Equatorial p = J2000ToB1875(j2000);
        for (std::size_t i = 0; i < outlines_.size(); ++i)
            if (outlines_[i].Contains(p, northPole_[i])) return outlines_[i].code;
        return -1;
    }
    // How many outlines contain the point (exactly one where the outlines tile the sky).
    int CountContaining(Equatorial j2000) const {
        const Equatorial p = J2000ToB1875(j2000);
        int count = 0;
        for (std::size_t i = 0; i < outlines_.size(); ++i) count += outlines_[i].Contains(p, northPole_[i]) ? 1 : 0;
        return count;
    }
    const std::vector<Outline>& outlines() const { return outlines_; }

private:
    std::vector<Outline> outlines_;
    std::vector<bool> northPole_;
};

}  // namespace skygeo
