// The facts of tonight's chart: positions in words, rise and set lines, the
// bodies' lines, what is up, and the steps of the view and the time.
#include "interact/tonight_facts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "formats/real48.h"
#include "sky/zones.h"
#include "ui/platform.h"
#include "ui/types.h"

namespace ardow {

namespace {

long WholeDegrees(double deg) { return RoundHalfEven(deg); }

std::string ClockLine(const char* what, const std::optional<sky::UtcInstant>& t, const std::string& zone) {
    if (!t) return std::string(what) + ": none this day";
    // To the nearest minute, as almanacs print them.
    const auto clock = sky::ZoneTimeFromUtc(*t + 30.0, zone);
    if (!clock.Ok()) return std::string(what) + ":";
    char text[40];
    std::snprintf(text, sizeof text, "%s: %02d:%02d", what, clock.Value.Hour, clock.Value.Minute);
    return text;
}

// "Where it is": the compass point and the height, "SE, 42° up".
std::string Whereabouts(const sky::Horizontal& seen) {
    return std::string(CompassPoint(seen.AzDeg)) + ", " + std::to_string(WholeDegrees(seen.AltDeg)) + "\u00b0 up";
}

void HighestFirst(std::vector<WhatsUpEntry>& entries, std::size_t from) {
    std::stable_sort(entries.begin() + std::ptrdiff_t(from), entries.end(),
                     [](const WhatsUpEntry& a, const WhatsUpEntry& b) { return a.Seen.AltDeg > b.Seen.AltDeg; });
}

}  // namespace

const char* CompassPoint(double azDeg) {
    static constexpr const char* kPoints[16] = {"N", "NNE", "NE", "ENE", "E", "ESE", "SE", "SSE",
                                                "S", "SSW", "SW", "WSW", "W", "WNW", "NW", "NNW"};
    const long step = RoundHalfEven(azDeg / 22.5);
    return kPoints[((step % 16) + 16) % 16];
}

std::string AltitudeLine(const sky::Horizontal& seen) {
    return "Alt: " + std::to_string(WholeDegrees(seen.AltDeg)) + "\u00b0";
}

std::string AzimuthLine(const sky::Horizontal& seen) {
    const long az = ((WholeDegrees(seen.AzDeg) % 360) + 360) % 360;
    return "Az: " + std::to_string(az) + "\u00b0 " + CompassPoint(seen.AzDeg);
}

std::array<std::string, 3> RiseSetLines(const sky::RiseSet& times, const std::string& zone) {
    const std::string transit = ClockLine("Transit", times.Transit, zone);
    switch (times.Seen) {
        case sky::Visibility::AlwaysUp: return {"Always up", transit, ""};
        case sky::Visibility::NeverRises: return {"Never rises", transit, ""};
        case sky::Visibility::RisesOrSets: break;
    }
    return {ClockLine("Rise", times.Rise, zone), transit, ClockLine("Set", times.Set, zone)};
}

SkyText SkyLines(const sky::Target& target, const sky::Horizontal& seen, const TonightSky& sky) {
    SkyText lines{AltitudeLine(seen), AzimuthLine(seen), "", "", ""};
    const std::string& zone = sky.Place.Zone;
    const auto clock = sky::ZoneTimeFromUtc(sky.Sky.Frame.When(), zone);
    if (!clock.Ok()) return lines;
    const auto day = sky::LocalDay(clock.Value.Year, clock.Value.Month, clock.Value.Day, zone);
    if (!day.Ok()) return lines;
    const auto times = sky::RiseTransitSet(target, sky.Place.Where, day.Value);
    if (!times.Ok()) return lines;
    const auto rts = RiseSetLines(times.Value, zone);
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
        phase[0] = char(std::toupper(static_cast<unsigned char>(phase[0])));
        lines[1] = phase;
    } else {
        std::snprintf(text, sizeof text, "Distance: %.3f au", p.DistanceAu);
        lines[1] = text;
    }
    lines[2] = RightAscensionLine(p.Astrometric.RaHours);
    lines[3] = DeclinationLine(p.Astrometric.DecDeg);
    if (p.Magnitude) lines[4] = "Mag: " + ui::FormatFixed1(*p.Magnitude);
    const double diameterDeg = 2 * p.SemiDiameterDeg;
    if (sky::IsPlanet(body))
        std::snprintf(text, sizeof text, "Size: %ld\"", std::lround(diameterDeg * 3600));
    else
        std::snprintf(text, sizeof text, "Size: %.1f'", diameterDeg * 60);
    lines[5] = text;
    return lines;
}

bool StepFacing(HorizonView& view, int key) {
    if (view.IsZenithView()) {
        // Each edge of the zenith view is the horizon in that direction.
        double az = 0;
        switch (key) {
            case ui::VK_UP: az = 0; break;
            case ui::VK_LEFT: az = 90; break;
            case ui::VK_DOWN: az = 180; break;
            case ui::VK_RIGHT: az = 270; break;
            case ui::VK_ADD: view = {180, 90, kLargestHorizonField}; return true;
            case ui::VK_HOME: return true;
            default: return false;
        }
        view = {az, kFacingAltitudeDeg, kDefaultFacingField};
        return true;
    }
    const int field = view.FieldDeg;
    const long turn = RoundHalfEven(field * 0.25L);
    switch (key) {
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
    return {std::fmod(seen.AzDeg + 360, 360), std::clamp(seen.AltDeg, 0.0, 90.0), kDefaultFacingField};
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
        case TimeStep::HourBack: next = t - kHour; break;
        case TimeStep::HourOn: next = t + kHour; break;
        case TimeStep::DayBack:
        case TimeStep::DayOn: {
            next = step == TimeStep::DayOn ? t + kDay : t - kDay;
            // The same clock time: a day that the clocks change on is an hour longer or shorter.
            const auto before = sky::UtcOffsetSeconds(zone, t), after = sky::UtcOffsetSeconds(zone, next);
            if (before.Ok() && after.Ok()) next = next + double(before.Value - after.Value);
            break;
        }
    }
    if (!sky::InEphemerisYears(next)) return sky::Failed<sky::UtcInstant>(sky::SkyError::OutsideYears);
    return {next};
}

std::vector<WhatsUpEntry> WhatsUp(const sky::Ephemeris& sky, const std::vector<ConstRecord>& constellations,
                                  const std::vector<std::string>& constNames,
                                  const std::vector<MessierRecord>& messier) {
    std::vector<WhatsUpEntry> entries;
    const sky::Horizontal moon = sky.Of(sky::Body::Moon).Seen.Observed;
    if (moon.AltDeg > 0) entries.push_back({"Moon, " + Whereabouts(moon), moon, kNoConstellation, sky::Body::Moon});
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
        if (seen.AltDeg > kWellPlacedAltitudeDeg)
            entries.push_back({name + ", " + Whereabouts(seen), seen, int16_t(code), std::nullopt});
    };
    for (std::size_t code = 0; code < constellations.size() && code < constNames.size(); ++code)
        add(constNames[code], constellations[code].RA, constellations[code].Dec, int(code));
    for (std::size_t i = 0; i < messier.size(); ++i)
        add("M" + std::to_string(i + 1), messier[i].RA, messier[i].Dec, kNoConstellation);
    HighestFirst(entries, placed);
    return entries;
}

}  // namespace ardow
