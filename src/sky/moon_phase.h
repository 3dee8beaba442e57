#pragma once
// The Moon's phase: how much of it is lit, whether it waxes or wanes, and the
// name of the phase ("Moon, waxing gibbous, 88 % lit").
#include <string>

#include "sky/bodies.h"

namespace sky {

// In the order the Moon goes through them, each 45 degrees of elongation on.
enum class LunarPhase {
    New,
    WaxingCrescent,
    FirstQuarter,
    WaxingGibbous,
    Full,
    WaningGibbous,
    LastQuarter,
    WaningCrescent
};

struct MoonPhase {
    double LitFraction = 0;    // of the disk, seen from the Earth's centre
    double ElongationDeg = 0;  // apparent ecliptic longitude of the Moon less the Sun's, 0..360
    bool Waxing = true;
    LunarPhase Phase = LunarPhase::New;
};

// New, first quarter, full and last quarter are instants (elongation 0, 90,
// 180, 270 degrees, as almanacs define them); the name holds for half a day
// either side, the day a calendar marks, and the phases between fill the rest.
constexpr double kMeanElongationPerDayDeg = 360 / 29.530589;  // the synodic month
constexpr double kPrincipalPhaseHalfWidthDeg = kMeanElongationPerDayDeg / 2;

// From the Sun's and the Moon's places at one instant.
MoonPhase MoonPhaseOf(const SkyFrame& frame, const BodyPlace& sun, const BodyPlace& moon);

// "new", "waxing crescent", "first quarter", "waxing gibbous", "full",
// "waning gibbous", "last quarter", "waning crescent".
const char* LunarPhaseName(LunarPhase phase);

// "Moon, waxing gibbous, 88 % lit".
std::string MoonLabel(const MoonPhase& phase);

// The instant nearest `around` (within half a month) at which the elongation
// is that of `phase` (0 for new, 45 for a waxing crescent, ... 270 for last
// quarter): the time of a new or full Moon as almanacs list it.
Checked<UtcInstant> MoonPhaseTime(UtcInstant around, LunarPhase phase);

}  // namespace sky
