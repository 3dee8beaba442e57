#include "sky/rise_set.h"

#include <algorithm>

#include "sky/daylight.h"

namespace sky {
namespace {

// Samples ten minutes apart: nothing rises and sets again within that,
// short of a grazing Moon at the poles. Each crossing is then narrowed to a second.
constexpr double kStepSeconds = 600;
constexpr double kPrecisionSeconds = 1;

struct Sample {
    double Height;     // airless altitude above the target's horizon, degrees
    double HourAngle;  // degrees, -180..180
};

double StandardHorizonDeg(Body body, const BodyPlace& p) {
    switch (body) {
        case Body::Sun: return kSunriseAltitudeDeg;
        case Body::Moon: return kStarRiseAltitudeDeg - p.SemiDiameterDeg;
        default: return kStarRiseAltitudeDeg;
    }
}

class Tracker {
public:
    Tracker(const Target& target, const Place& place, std::optional<double> horizon)
        : target_(target), place_(place), horizon_(horizon) {}

    // Only called within the checked stretch, where the frame always exists.
    Sample At(UtcInstant t) const {
        const SkyFrame frame = SkyFrame::At(place_, t).Value;
        if (const Body* body = std::get_if<Body>(&target_)) {
            const BodyPlace p = Locate(frame, *body);
            return {p.Seen.Airless.AltDeg - horizon_.value_or(StandardHorizonDeg(*body, p)), p.Seen.HourAngleDeg};
        }
        const Sighting s = frame.SeeStar(std::get<Equatorial>(target_));
        return {s.Airless.AltDeg - horizon_.value_or(kStarRiseAltitudeDeg), s.HourAngleDeg};
    }

private:
    Target target_;
    Place place_;
    std::optional<double> horizon_;
};

// The instant within [a, b] where value(t) changes sign, to kPrecisionSeconds.
template <class Value>
UtcInstant SignChange(UtcInstant a, UtcInstant b, Value value) {
    const bool negativeAtA = value(a) < 0;
    while (b - a > kPrecisionSeconds) {
        const UtcInstant middle = a + (b - a) / 2;
        if ((value(middle) < 0) == negativeAtA)
            a = middle;
        else
            b = middle;
    }
    return a + (b - a) / 2;
}

Checked<RiseSet> Crossings(const Target& target, const Place& place, const Interval& during,
                           std::optional<double> horizon) {
    const UtcInstant last = during.End - 0.001;
    if (!InEphemerisYears(during.Start) || !InEphemerisYears(last) || last < during.Start)
        return Failed<RiseSet>(SkyError::OutsideYears);
    const Tracker tracker(target, place, horizon);
    const auto height = [&](UtcInstant t) { return tracker.At(t).Height; };
    const auto hourAngle = [&](UtcInstant t) { return tracker.At(t).HourAngle; };

    RiseSet r;
    UtcInstant before = during.Start;
    Sample was = tracker.At(before);
    const bool upAtStart = was.Height >= 0;
    while (before < last) {
        const UtcInstant after = std::min(before + kStepSeconds, last);
        const Sample is = tracker.At(after);
        if ((was.Height < 0) != (is.Height < 0)) {
            std::optional<UtcInstant>& event = is.Height >= 0 ? r.Rise : r.Set;
            if (!event) event = SignChange(before, after, height);
        }
        // Westward through the meridian (the hour angle grows), never a wrap through 180.
        if (!r.Transit && was.HourAngle < 0 && is.HourAngle >= 0 && is.HourAngle - was.HourAngle < 90)
            r.Transit = SignChange(before, after, hourAngle);
        before = after;
        was = is;
    }
    if (!r.Rise && !r.Set) r.Seen = upAtStart ? Visibility::AlwaysUp : Visibility::NeverRises;
    return {r};
}

}  // namespace

Checked<RiseSet> RiseTransitSet(const Target& target, const Place& place, const Interval& during) {
    return Crossings(target, place, during, std::nullopt);
}

Checked<RiseSet> AltitudeCrossings(const Target& target, const Place& place, const Interval& during,
                                   double altitudeDeg) {
    return Crossings(target, place, during, altitudeDeg);
}

}  // namespace sky
