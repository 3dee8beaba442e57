#include "sky/ephemeris.h"

namespace sky {

Checked<Ephemeris> EphemerisAt(const Place& place, UtcInstant when) {
    Checked<SkyFrame> frame = SkyFrame::At(place, when);
    if (!frame.Ok()) return Failed<Ephemeris>(frame.Error);
    Ephemeris e;
    e.Frame = frame.Value;
    for (Body body : kBodies) e.Bodies[BodyIndex(body)] = Locate(e.Frame, body);
    e.Moon = MoonPhaseOf(e.Frame, e.Of(Body::Sun), e.Of(Body::Moon));
    return {e};
}

}  // namespace sky
