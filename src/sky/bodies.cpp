#include "sky/bodies.h"

#include <cmath>

#include <erfam.h>

#include "sky/magnitude.h"

namespace sky {
namespace {

struct BodyFacts {
    const char* Name;
    int Plan94Number;  // eraPlan94's planet number, 0 for the Sun and the Moon
    double RadiusKm;   // equatorial (IAU 2015 nominal solar radius; IAU WGCCRE 2009 for the others)
};

constexpr std::array<BodyFacts, kBodies.size()> kFacts = {{
    {"Sun", 0, 695700},
    {"Moon", 0, 1737.4},
    {"Mercury", 1, 2440.53},
    {"Venus", 2, 6051.8},
    {"Mars", 4, 3396.19},
    {"Jupiter", 5, 71492},
    {"Saturn", 6, 60268},
    {"Uranus", 7, 25559},
    {"Neptune", 8, 24764},
}};

const BodyFacts& Facts(Body body) { return kFacts[BodyIndex(body)]; }

// The Sun's barycentric position when light left it `daysAgo` before the frame's instant.
Vec3 SunAt(const SkyFrame& frame, double daysAgo) {
    return Minus(frame.SunPosition(), Scaled(frame.SunVelocity(), daysAgo));
}

// The body's barycentric position (au) `daysAgo` before the frame's instant.
Vec3 BarycentricAt(const SkyFrame& frame, Body body, double daysAgo) {
    const TimeScales& s = frame.Scales();
    double pv[2][3];
    switch (body) {
        case Body::Sun:
            return SunAt(frame, daysAgo);
        case Body::Moon: {
            eraMoon98(s.Tt1, s.Tt2 - daysAgo, pv);
            const Vec3 earth = Minus(frame.EarthPosition(), Scaled(frame.EarthVelocity(), daysAgo));
            return Plus(earth, PvRow(pv, 0));
        }
        default:
            // Inside 1000..3000 eraPlan94 never fails for a valid planet number.
            eraPlan94(s.Tt1, s.Tt2 - daysAgo, Facts(body).Plan94Number, pv);
            return Plus(SunAt(frame, daysAgo), PvRow(pv, 0));
    }
}

double JulianYear(const TimeScales& s) { return 2000 + ((s.Tt1 - ERFA_DJ00) + s.Tt2) / 365.25; }

}  // namespace

const char* BodyName(Body body) { return Facts(body).Name; }

bool IsPlanet(Body body) { return Facts(body).Plan94Number != 0; }

BodyPlace Locate(const SkyFrame& frame, Body body) {
    const Vec3 observer = frame.ObserverPosition();
    // Where the body was when the light now arriving left it: three rounds
    // bring the light time to well under a millisecond.
    double lightDays = 0;
    Vec3 position{}, fromPlace{};
    for (int round = 0; round < 3; ++round) {
        position = BarycentricAt(frame, body, lightDays);
        fromPlace = Minus(position, observer);
        lightDays = Length(fromPlace) * ERFA_AULT / ERFA_DAYSEC;
    }
    const Vec3 fromEarth = Minus(position, frame.EarthPosition());

    BodyPlace p;
    double ra = 0, dec = 0;
    eraC2s(fromPlace.data(), &ra, &dec);
    p.Astrometric = {ToDegrees(eraAnp(ra)) / 15, ToDegrees(dec)};
    p.Apparent = frame.ApparentOfDate(fromEarth);
    p.Seen = frame.See(fromPlace);
    p.DistanceAu = Length(fromPlace);
    p.GeocentricDistanceAu = Length(Minus(BarycentricAt(frame, body, 0), frame.EarthPosition()));
    p.SemiDiameterDeg = ToDegrees(std::asin(Facts(body).RadiusKm * 1000 / ERFA_DAU / p.DistanceAu));
    if (body != Body::Sun) {
        const Vec3 toSun = Minus(SunAt(frame, lightDays), position);
        const Vec3 toPlace = Minus(observer, position);
        p.SunDistanceAu = Length(toSun);
        p.PhaseAngleDeg = AngleDeg(toSun, toPlace);
        if (IsPlanet(body)) {
            p.Magnitude = PlanetMagnitude(body, {p.SunDistanceAu, p.DistanceAu, p.PhaseAngleDeg,
                                                 SubLatitudeDeg(body, toPlace), SubLatitudeDeg(body, toSun),
                                                 JulianYear(frame.Scales())});
        }
    }
    return p;
}

}  // namespace sky
