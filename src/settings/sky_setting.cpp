#include "settings/sky_setting.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "sky/zones.h"

namespace ardow {

namespace {

constexpr const char* kUtc = "UTC";

// The shortest text that reads back as the same number.
std::string NumberText(double value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

SkySetting SkySettingOf(const KeyedSettings& keyed, std::vector<std::string>& problems) {
    SkySetting setting;
    if (keyed.Given("place.lat") && keyed.Given("place.lon")) {
        const auto where = sky::MakePlace(keyed.Number("place.lat"), keyed.Number("place.lon"));
        if (where.Ok()) {
            TonightPlace place;
            place.Name = keyed.Given("place.name") ? keyed.Text("place.name") : "";
            place.Where = where.Value;
            place.Zone = keyed.Given("place.zone") ? keyed.Text("place.zone") : kUtc;
            if (!sky::UtcOffsetSeconds(place.Zone, sky::UtcNow()).Ok()) {
                problems.push_back(std::string(kKeyedSettingsFile) + ": place.zone \"" + place.Zone +
                                   "\" is not a time zone of this computer; the clocks of UTC are used.");
                place.Zone = kUtc;
            }
            setting.Place = place;
        }
    }
    if (const std::string& fixed = keyed.Text("time.fixed"); !fixed.empty()) setting.FixedTime = ReadClockTime(fixed);
    return setting;
}

TonightPlace PlaceShown(const SkySetting& setting, const std::string& howToChoose, std::vector<std::string>& problems) {
    if (setting.Place) return *setting.Place;
    const auto system = PlaceOfSystemZone();
    if (system.Ok()) return system.Value;
    TonightPlace greenwich = PlaceAt(51.4779, -0.0015).Value;
    greenwich.Name = "Greenwich";
    greenwich.Zone = "Europe/London";
    problems.push_back("No place is chosen, and the system time zone gives none: " + sky::SkyErrorText(system.Error) +
                       " The sky is shown from " + greenwich.Name + ": " + howToChoose);
    return greenwich;
}

sky::UtcInstant InstantShown(const SkySetting& setting, const TonightPlace& place, std::vector<std::string>& problems) {
    if (setting.FixedTime) {
        const auto at = sky::UtcFromZoneTime(*setting.FixedTime, place.Zone);
        if (at.Ok()) return at.Value;
        problems.push_back("The date and time chosen cannot be shown: " + sky::SkyErrorText(at.Error) +
                           " The sky is shown for now.");
    }
    return sky::UtcNow();
}

ui::WriteResult StoreSkySetting(KeyedSettings& keyed, const SkySetting& setting) {
    KeyedSettings changed = keyed;
    if (setting.Place) {
        changed.Set("place.name", setting.Place->Name);
        changed.Set("place.lat", NumberText(setting.Place->Where.LatitudeDeg));
        changed.Set("place.lon", NumberText(setting.Place->Where.LongitudeDeg));
        changed.Set("place.zone", setting.Place->Zone);
    }
    changed.Set("time.fixed", setting.FixedTime ? ClockTimeText(*setting.FixedTime) : "");
    ui::WriteResult written = SaveKeyedSettings(changed);
    if (written) keyed = changed;
    return written;
}

sky::Checked<TonightSky> StoredSky(const KeyedSettings& keyed, std::vector<std::string>& problems) {
    const SkySetting setting = SkySettingOf(keyed, problems);
    const TonightPlace place = PlaceShown(setting, "choose your place in File > Options > Location...", problems);
    return TonightSkyAt(place, InstantShown(setting, place, problems));
}

std::optional<sky::CivilTime> ReadClockTime(const std::string& text) {
    const std::string s = Trimmed(text);
    if (s.size() != 16 || s[4] != '-' || s[7] != '-' || (s[10] != ' ' && s[10] != 'T') || s[13] != ':')
        return std::nullopt;
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15})
        if (!std::isdigit(static_cast<unsigned char>(s[std::size_t(i)]))) return std::nullopt;
    const auto number = [&s](std::size_t at, std::size_t digits) { return std::atoi(s.substr(at, digits).c_str()); };
    return sky::CivilTime{number(0, 4), number(5, 2), number(8, 2), number(11, 2), number(14, 2), 0};
}

std::string ClockTimeText(const sky::CivilTime& t) {
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", t.Year, t.Month, t.Day, t.Hour, t.Minute);
    return text;
}

}  // namespace ardow
