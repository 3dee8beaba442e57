// The facts of tonight's chart: positions in words, rise and set lines, the
// bodies' lines, what is up, and the steps of the view and the time.
#include "interact/tonight_facts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <variant>

#include "formats/real48.h"
#include "interact/navigation.h"
#include "sky/zones.h"
#include "ui/controls.h"
#include "ui/platform.h"
#include "ui/types.h"

namespace ardow {

namespace {

// Halves go to the even degree, so 42.5 reads 42 and 43.5 reads 44. The panel's lines and the
// What's Up list both round here, so they agree on an object's height.
long WholeDegrees(double deg) { return RoundHalfEven(deg); }

// The zone's clock time to the nearest minute, as almanacs print them.
std::optional<sky::CivilTime> MinuteOf(sky::UtcInstant t, const std::string& zone) {
    // The half minute is added before the zone conversion, so a round-up carries into the hour and
    // the date: 21:13:40 reads 21:14, and 23:59:45 becomes 00:00 of the next day. Callers print
    // the hour and minute and drop the seconds.
    const auto clock = sky::ZoneTimeFromUtc(t + 30.0, zone);
    if (!clock.Ok()) return std::nullopt;
    return clock.Value;
}

std::string ClockLine(const char* what, const std::optional<sky::UtcInstant>& t, const std::string& zone) {
    if (!t) return std::string(what) + ": none this day";
    const auto clock = MinuteOf(*t, zone);
    // A time that the zone cannot turn into a clock time leaves the bare label, which keeps it
    // apart from an event that does not happen.
    if (!clock) return std::string(what) + ":";
    char text[40];
    std::snprintf(text, sizeof text, "%s: %02d:%02d", what, clock->Hour, clock->Minute);
    return text;
}

// "Where it is": the compass point and the height, "SE, 42° up".
std::string Whereabouts(const sky::Horizontal& seen) {
    return std::string(CompassPoint(seen.AzDeg)) + ", " + std::to_string(WholeDegrees(seen.AltDeg)) + "\u00b0 up";
}

// Sorts from index `from` to the end and leaves the groups before it in place. The sort is stable,
// so entries of equal altitude keep the order they were added in.
void HighestFirst(std::vector<WhatsUpEntry>& entries, std::size_t from) {
    std::stable_sort(entries.begin() + std::ptrdiff_t(from), entries.end(),
                     [](const WhatsUpEntry& a, const WhatsUpEntry& b) { return a.Seen.AltDeg > b.Seen.AltDeg; });
}

}  // namespace

const char* CompassPoint(double azDeg) {
    static constexpr const char* kPoints[16] = {"N", "NNE", "NE", "ENE", "E", "ESE", "SE", "SSE",
                                                "S", "SSW", "SW", "WSW", "W", "WNW", "NW", "NNW"};
    // Each point covers 22.5 degrees centred on its direction. 350 / 22.5 is 15.6, which rounds to
    // 16 and wraps to 0, "N"; the second modulo brings a negative step into range, so -30 gives
    // -1, then 15, "NNW".
    const long step = RoundHalfEven(azDeg / 22.5);
    return kPoints[((step % 16) + 16) % 16];
}

std::string AltitudeLine(const sky::Horizontal& seen) {
    return "Alt: " + std::to_string(WholeDegrees(seen.AltDeg)) + "\u00b0";
}

std::string AzimuthLine(const sky::Horizontal& seen) {
    // The wrap comes after the rounding, as 359.7 rounds to 360 and must read 0. The compass point
    // is worked out from the unrounded azimuth.
    const long az = ((WholeDegrees(seen.AzDeg) % 360) + 360) % 360;
    return "Az: " + std::to_string(az) + "\u00b0 " + CompassPoint(seen.AzDeg);
}

std::array<std::string, 3> RiseSetLines(const sky::RiseSet& times, const std::string& zone) {
    // The transit is worked out before the cases split because an object that stays up, or stays
    // down, still crosses the meridian.
    const std::string transit = ClockLine("Transit", times.Transit, zone);
    switch (times.Seen) {
        case sky::Visibility::AlwaysUp: return {"Always up", transit, ""};
        case sky::Visibility::NeverRises: return {"Never rises", transit, ""};
        case sky::Visibility::RisesOrSets: break;
    }
    return {ClockLine("Rise", times.Rise, zone), transit, ClockLine("Set", times.Set, zone)};
}

SkyText SkyLines(const sky::Target& target, const sky::Horizontal& seen, const TonightSky& sky) {
    // Altitude and azimuth go in first, so every early return below still gives a usable panel
    // with the last three lines empty.
    SkyText lines{AltitudeLine(seen), AzimuthLine(seen), "", "", ""};
    const std::string& zone = sky.Place.Zone;
    const auto clock = sky::ZoneTimeFromUtc(sky.Sky.Frame.When(), zone);
    if (!clock.Ok()) return lines;
    // The day is the place's calendar date, not the UTC one: at 03:00 UTC in a zone five hours
    // behind, the rise and set are those of the date before.
    const auto day = sky::LocalDay(clock.Value.Year, clock.Value.Month, clock.Value.Day, zone);
    if (!day.Ok()) return lines;
    const auto times = sky::RiseTransitSet(target, sky.Place.Where, day.Value);
    if (!times.Ok()) return lines;
    const auto rts = RiseSetLines(times.Value, zone);
    // The offset of 2 skips the altitude and azimuth, and the three lines fill the rest of the
    // five.
    std::copy(rts.begin(), rts.end(), lines.begin() + 2);
    return lines;
}

InfoText BodyInfo(sky::Body body, const sky::Ephemeris& sky) {
    const sky::BodyPlace& p = sky.Of(body);
    InfoText lines;
    lines[0] = sky::IsPlanet(body) ? std::string("Planet: ") + sky::BodyName(body) : sky::BodyName(body);
    char text[64];
    if (body == sky::Body::Moon) {
        std::snprintf(text, sizeof text, "%s, %ld %% lit", sky::LunarPhaseName(sky.Moon.Phase),
                      std::lround(sky.Moon.LitFraction * 100));
        std::string phase = text;
        // The cast to unsigned char is needed because toupper is undefined for negative values.
        // The format's own comma keeps the text from being empty, so index 0 exists.
        phase[0] = char(std::toupper(static_cast<unsigned char>(phase[0])));
        lines[1] = phase;
    } else {
        std::snprintf(text, sizeof text, "Distance: %.3f au", p.DistanceAu);
        lines[1] = text;
    }
    lines[2] = RightAscensionLine(p.Astrometric.RaHours);
    lines[3] = DeclinationLine(p.Astrometric.DecDeg);
    if (p.Magnitude) lines[4] = "Mag: " + ui::FormatFixed1(*p.Magnitude);
    // The diameter is in degrees: a planet's is printed in whole arcseconds (0.0125 gives 45"),
    // the Sun's and the Moon's in arcminutes (0.52 gives 31.2').
    const double diameterDeg = 2 * p.SemiDiameterDeg;
    if (sky::IsPlanet(body))
        std::snprintf(text, sizeof text, "Size: %ld\"", std::lround(diameterDeg * 3600));
    else
        std::snprintf(text, sizeof text, "Size: %.1f'", diameterDeg * 60);
    lines[5] = text;
    return lines;
}

// Changes the view in place. A key pressed at a limit of altitude or field still returns true
// although nothing moves, so true means the key belongs to the view, not that the view changed.
bool StepFacing(HorizonView& view, int key) {
    if (view.IsZenithView()) {
        // Each edge of the zenith view is the horizon in that direction: the
        // lower edge the way the view faces, the others a quarter turn apart.
        double turn = 0;
        switch (key) {
            case ui::VK_DOWN: turn = 0; break;
            case ui::VK_RIGHT: turn = 90; break;
            case ui::VK_UP: turn = 180; break;
            case ui::VK_LEFT: turn = 270; break;
            case ui::VK_ADD: view = {view.AzDeg, 90, kLargestHorizonField}; return true;
            case ui::VK_HOME: view = HorizonView{}; return true;
            default: return false;
        }
        // The turn counts from the way the view already faces: with south at the lower edge (180),
        // Left gives 180 + 270 = 450, which wraps to 90, east.
        view = {std::fmod(view.AzDeg + turn, 360), kFacingAltitudeDeg, kDefaultFacingField};
        return true;
    }
    const int field = view.FieldDeg;
    // The same quarter serves the turn and the zoom: a field of 90 gives 22.5, rounded to 22. It
    // is taken from the current field, so zooming in and out need not cancel: 60 goes in to 45,
    // then out by 11 to 56, limits permitting.
    const long turn = RoundHalfEven(field * 0.25L);
    switch (key) {
        // fmod keeps the sign of its argument, so 360 is added first: 10 - 15 becomes 355 rather
        // than -5.
        case ui::VK_LEFT: view.AzDeg = std::fmod(view.AzDeg - turn + 360, 360); break;
        case ui::VK_RIGHT: view.AzDeg = std::fmod(view.AzDeg + turn, 360); break;
        case ui::VK_UP: view.AltDeg = std::min(view.AltDeg + turn, 90.0); break;
        case ui::VK_DOWN: view.AltDeg = std::max(view.AltDeg - turn, 0.0); break;
        case ui::VK_ADD: view.FieldDeg = std::max(int(field - turn), kSmallestHorizonField); break;
        case ui::VK_SUBTRACT: view.FieldDeg = std::min(int(field + turn), kLargestHorizonField); break;
        case ui::VK_HOME: view = HorizonView{}; break;
        default: return false;
    }
    return true;
}

HorizonView FacingOn(const sky::Horizontal& seen) {
    // A direction below the horizon is faced at altitude 0, so the object itself may then lie
    // below the chart's centre.
    return {std::fmod(seen.AzDeg + 360, 360), std::clamp(seen.AltDeg, 0.0, 90.0), kDefaultFacingField};
}

// ---- the mouse ----

namespace {

constexpr double kArcsecPerRadian = 180 / std::numbers::pi * 3600;
// Above this the azimuth's grid is as it is here: looking up near the zenith,
// a turn in azimuth swings the window's edges far more than its centre.
constexpr double kGridTopAltitudeDeg = 60;

// The inner fmod cuts off whole turns and the outer one lifts a negative rest, so -730 becomes -10
// and then 350.
double Turned(double azDeg) { return std::fmod(std::fmod(azDeg, 360) + 360, 360); }

// The views tried by the solver and put on the grid pass through here, which keeps the altitude
// within 0..90 and the azimuth wrapped whatever step is asked for.
HorizonView Centred(HorizonView view, double altDeg, double azDeg) {
    view.AltDeg = std::clamp(altDeg, 0.0, 90.0);
    view.AzDeg = Turned(azDeg);
    return view;
}

// How far from chart point `at` the view shows `held`, in pixels; none for
// a direction behind the view.
std::optional<std::array<double, 2>> Miss(const HorizonView& view, const sky::SkyFrame& frame,
                                          const WindowGeometry& geometry, const LocalVector& held, ChartPoint at) {
    const auto p = HorizonProjection(frame, view, geometry).ChartPointOf(held);
    if (!p) return std::nullopt;
    return std::array<double, 2>{double(p->x - at.x), double(p->y - at.y)};
}

ChartPoint PointOf(Pixel p) { return {static_cast<long double>(p.X), static_cast<long double>(p.Y)}; }

double Length(const std::array<double, 2>& miss) { return std::hypot(miss[0], miss[1]); }

// The view of `view`'s field that shows `held` at `at`, or the nearest to it:
// Newton's method on the altitude and azimuth, each round's step halved until
// it brings the direction nearer.
HorizonView Showing(HorizonView view, const sky::SkyFrame& frame, const WindowGeometry& geometry,
                    const LocalVector& held, ChartPoint at) {
    constexpr double kNudgeDeg = 1e-4;
    auto miss = Miss(view, frame, geometry, held, at);
    // Stops after twelve rounds, or once the direction is within a thousandth of a pixel. A
    // direction behind the view gives no miss to work from, and the view is returned as it came.
    for (int round = 0; round < 12 && miss && Length(*miss) > 1e-3; ++round) {
        // Near 90 an upward nudge would be clamped away and the slope come out as zero, so it goes
        // downward. Dividing by the signed nudge keeps the slope's sign right.
        const double dAlt = view.AltDeg + kNudgeDeg > 90 ? -kNudgeDeg : kNudgeDeg;
        const auto byAlt = Miss(Centred(view, view.AltDeg + dAlt, view.AzDeg), frame, geometry, held, at);
        const auto byAz = Miss(Centred(view, view.AltDeg, view.AzDeg + kNudgeDeg), frame, geometry, held, at);
        if (!byAlt || !byAz) break;
        // a and c are the pixels that x and y move per degree of altitude; b and d below are the
        // same per degree of azimuth.
        const double a = ((*byAlt)[0] - (*miss)[0]) / dAlt, c = ((*byAlt)[1] - (*miss)[1]) / dAlt;
        const double b = ((*byAz)[0] - (*miss)[0]) / kNudgeDeg, d = ((*byAz)[1] - (*miss)[1]) / kNudgeDeg;
        const double det = a * d - b * c;
        // When the two angles move the point along nearly the same line, the equations have no
        // usable solution. The test is written negated so that a NaN also ends the search.
        if (!(std::fabs(det) > 1e-9)) break;
        // Cramer's rule for a * stepAlt + b * stepAz = -miss x and c * stepAlt + d * stepAz =
        // -miss y.
        const double stepAlt = (-(*miss)[0] * d + b * (*miss)[1]) / det;
        const double stepAz = (-a * (*miss)[1] + c * (*miss)[0]) / det;
        bool nearer = false;
        // Tries the full step, then a half, a quarter and so on down to 1/512. Only a strictly
        // shorter miss is accepted, so the result is never worse than the view passed in, even
        // where the altitude limit blocks the way.
        for (double part = 1; part > 1e-3 && !nearer; part /= 2) {
            const HorizonView tried = Centred(view, view.AltDeg + part * stepAlt, view.AzDeg + part * stepAz);
            const auto now = Miss(tried, frame, geometry, held, at);
            if (now && Length(*now) < Length(*miss)) {
                view = tried;
                miss = now;
                nearer = true;
            }
        }
        if (!nearer) break;
    }
    return view;
}

// The facing view's angles on the mouse's grid counted from `origin`: steps
// of a pixel and a half at the chart's centre.
HorizonView OnMouseGrid(const HorizonView& origin, HorizonView view, double scale) {
    // The grid step is in arcseconds while the angles are in degrees. At a scale of 1000 pixels
    // per radian it is 1.5 / 1000 * 206265, about 309 arcseconds.
    const double pixel = 1.5 / scale * kArcsecPerRadian;
    constexpr double kRadPerDeg = std::numbers::pi / 180;
    // A degree of azimuth spans less sky the higher the view looks, so its step is divided by the
    // cosine of the altitude. The floor at 60 degrees limits the step to twice the altitude's and
    // keeps the division away from zero at the zenith.
    const double cosAlt = std::max(std::cos(view.AltDeg * kRadPerDeg), std::cos(kGridTopAltitudeDeg * kRadPerDeg));
    // Counts the azimuth within half a turn of the origin, so the grid runs unbroken across north:
    // from 350, a view at 10 is counted as 370 and wrapped again afterwards.
    const double az = origin.AzDeg + std::remainder(view.AzDeg - origin.AzDeg, 360.0);
    return Centred(view, double(OnPixelGrid(view.AltDeg, origin.AltDeg, pixel)),
                   double(OnPixelGrid(az, origin.AzDeg, pixel / cosAlt)));
}

}  // namespace

std::optional<HorizonView> DraggedFacing(const HorizonView& start, const sky::SkyFrame& frame,
                                         const WindowGeometry& geometry, Pixel from, Pixel to) {
    if (from == to) return start;
    const HorizonProjection projection(frame, start, geometry);
    // The direction held comes from the view at the press, not from the last move, so rounding
    // does not build up during a long drag.
    const LocalVector held = projection.LocalAt(from.X, from.Y);
    if (!start.IsZenithView())
        return OnMouseGrid(start, Showing(start, frame, geometry, held, PointOf(to)), projection.Scale());
    const auto nearZenith = [&geometry](Pixel p) {
        return std::hypot(p.X - geometry.MidX, p.Y - geometry.MidY) < ui::kDragDistance;
    };
    if (nearZenith(from) || nearZenith(to)) return std::nullopt;
    // Turned about the zenith by the azimuths between the press and the
    // pointer, on a grid of a pixel and a half along the horizon.
    const double turn = HorizontalOf(held).AzDeg - HorizontalOf(projection.LocalAt(to.X, to.Y)).AzDeg;
    // The horizon's circle is taken as 2 * Scale() pixels in radius, so a pixel and a half along
    // it is half the angle it would be at the centre. A scale of 300 gives about 516 arcseconds.
    const double pixel = 1.5 / (2 * projection.Scale()) * kArcsecPerRadian;
    HorizonView view = start;
    // The remainder takes the short way round: pressed at azimuth 10 and dragged to 350, the
    // difference of -340 becomes a turn of 20.
    view.AzDeg = Turned(double(OnPixelGrid(start.AzDeg + std::remainder(turn, 360.0), start.AzDeg, pixel)));
    return view;
}

bool WheelFacing(HorizonView& view, const sky::SkyFrame& frame, const WindowGeometry& geometry, Pixel at,
                 int notches) {
    // Must be read before the zoom, while the chart point still belongs to the old field.
    const LocalVector held = HorizonProjection(frame, view, geometry).LocalAt(at.X, at.Y);
    HorizonView zoomed = view;
    bool stepped = false;
    // The keys act on a copy. From the zenith view the first notch in looks at the zenith with the
    // largest field and further notches narrow it; zero notches leave `stepped` false.
    for (int i = 0; i < std::abs(notches); ++i)
        stepped = StepFacing(zoomed, notches > 0 ? ui::VK_ADD : ui::VK_SUBTRACT) || stepped;
    if (!stepped) return false;
    if (at != Pixel{geometry.MidX, geometry.MidY}) {
        // Where the keys' view cannot keep it there with the zenith at its top
        // (beyond the zenith: the upper half of the zenith view), the view
        // that faces its way can: one then faces it as one would outside.
        HorizonView kept = Showing(zoomed, frame, geometry, held, PointOf(at));
        // The solver returns its best view even when it falls short, so the result is measured
        // again; more than half a pixel off counts as not kept.
        const auto miss = Miss(kept, frame, geometry, held, PointOf(at));
        if (!miss || Length(*miss) > 0.5) {
            // The search depends on where it starts. This second one begins facing the direction
            // itself, with the zoomed field, and is used only if it ends nearer than the first.
            HorizonView facingIt = FacingOn(HorizontalOf(held));
            facingIt.FieldDeg = zoomed.FieldDeg;
            facingIt = Showing(facingIt, frame, geometry, held, PointOf(at));
            const auto other = Miss(facingIt, frame, geometry, held, PointOf(at));
            if (other && (!miss || Length(*other) < Length(*miss))) kept = facingIt;
        }
        // The grid counts from the keys' view, so a correction too small for one step falls back
        // to exactly that view.
        zoomed = OnMouseGrid(zoomed, kept, HorizonProjection(frame, zoomed, geometry).Scale());
    }
    view = zoomed;
    return true;
}

std::string BelowHorizonText(const std::string& name, const sky::Target& target, const TonightSky& sky) {
    const std::string below = name + " is below the horizon";
    const sky::UtcInstant now = sky.Sky.Frame.When();
    constexpr double kDay = 86400;
    // The stretch is the 24 hours from the time shown, not the local day, so a rise after midnight
    // is found too.
    const auto next = sky::RiseTransitSet(target, sky.Place.Where, {now, now + kDay});
    if (!next.Ok()) return below + ".";
    const std::string& zone = sky.Place.Zone;
    if (next.Value.Rise) {
        const auto rise = MinuteOf(*next.Value.Rise, zone), today = MinuteOf(now, zone);
        if (!rise || !today) return below + ".";
        // The dates are compared after rounding to the minute: seen from 18:00, a rise at 23:59:40
        // is told as tomorrow at 00:00, matching the clock time printed.
        const bool sameDay = rise->Year == today->Year && rise->Month == today->Month && rise->Day == today->Day;
        char text[48];
        std::snprintf(text, sizeof text, "; it rises %sat %02d:%02d.", sameDay ? "" : "tomorrow ", rise->Hour,
                      rise->Minute);
        return below + text;
    }
    switch (next.Value.Seen) {
        case sky::Visibility::NeverRises:
            // A fixed catalogue place keeps its daily path, so one day without a rise settles it.
            // The moving bodies leave the switch for the last line, which speaks of this day
            // alone.
            if (std::holds_alternative<sky::Equatorial>(target)) return below + "; it never rises here.";
            break;
        case sky::Visibility::AlwaysUp: return below + ".";  // it grazes the horizon, above the almanacs' own
        case sky::Visibility::RisesOrSets: break;
    }
    return below + "; it does not rise within a day.";
}

std::optional<TimeStep> TimeStepOf(const std::string& keyText) {
    if (keyText == "[") return TimeStep::HourBack;
    if (keyText == "]") return TimeStep::HourOn;
    if (keyText == "{") return TimeStep::DayBack;
    if (keyText == "}") return TimeStep::DayOn;
    return std::nullopt;
}

sky::Checked<sky::UtcInstant> Stepped(sky::UtcInstant t, TimeStep step, const std::string& zone) {
    constexpr double kHour = 3600, kDay = 86400;
    sky::UtcInstant next = t;
    switch (step) {
        // Hours are elapsed time with no clock correction, so across a clock change the clock may
        // show a jump of two hours or none.
        case TimeStep::HourBack: next = t - kHour; break;
        case TimeStep::HourOn: next = t + kHour; break;
        case TimeStep::DayBack:
        case TimeStep::DayOn: {
            next = step == TimeStep::DayOn ? t + kDay : t - kDay;
            // The same clock time: a day that the clocks change on is an hour longer or shorter.
            const auto before = sky::UtcOffsetSeconds(zone, t), after = sky::UtcOffsetSeconds(zone, next);
            // If the offset goes from 3600 to 7200 seconds overnight, the correction is -3600:
            // 09:00 plus 24 hours would read 10:00, and 23 hours brings back 09:00. When either
            // offset is unknown the step stays at 24 hours.
            if (before.Ok() && after.Ok()) next = next + double(before.Value - after.Value);
            break;
        }
    }
    // Checked after the clock correction, so the instant tested is the one returned.
    if (!sky::InEphemerisYears(next)) return sky::Failed<sky::UtcInstant>(sky::SkyError::OutsideYears);
    return {next};
}

std::vector<WhatsUpEntry> WhatsUp(const sky::Ephemeris& sky, const std::vector<ConstRecord>& constellations,
                                  const std::vector<std::string>& constNames,
                                  const std::vector<MessierRecord>& messier) {
    std::vector<WhatsUpEntry> entries;
    const sky::Horizontal moon = sky.Of(sky::Body::Moon).Seen.Observed;
    if (moon.AltDeg > 0) entries.push_back({"Moon, " + Whereabouts(moon), moon, kNoConstellation, sky::Body::Moon});
    // Marks where the planets begin, which keeps the Moon first whatever its altitude.
    const std::size_t planets = entries.size();
    for (const sky::Body body : sky::kBodies) {
        const sky::Horizontal seen = sky.Of(body).Seen.Observed;
        if (sky::IsPlanet(body) && seen.AltDeg > 0)
            entries.push_back({std::string(sky::BodyName(body)) + ", " + Whereabouts(seen), seen, kNoConstellation, body});
    }
    HighestFirst(entries, planets);

    const std::size_t placed = entries.size();
    const auto add = [&](const std::string& name, const Real48Field& ra, const Real48Field& dec, int code) {
        const sky::Horizontal seen = sky.Frame.SeeStar({double(ra.get()), double(dec.get())}).Observed;
        // Strictly above the limit, so an object at exactly 20 degrees is left out.
        if (seen.AltDeg > kWellPlacedAltitudeDeg)
            entries.push_back({name + ", " + Whereabouts(seen), seen, int16_t(code), std::nullopt});
    };
    // Stops at the shorter of the two tables, so a record without a name is not read. The index is
    // stored as the entry's constellation code.
    for (std::size_t code = 0; code < constellations.size() && code < constNames.size(); ++code)
        add(constNames[code], constellations[code].RA, constellations[code].Dec, int(code));
    // Messier numbers count from 1, so record 0 is M1.
    for (std::size_t i = 0; i < messier.size(); ++i)
        add("M" + std::to_string(i + 1), messier[i].RA, messier[i].Dec, kNoConstellation);
    // Constellations and Messier objects are sorted together, so M42 can stand between two
    // constellations.
    HighestFirst(entries, placed);
    return entries;
}

}  // namespace ardow
