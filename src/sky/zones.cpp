#include "sky/zones.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <vector>

#include <erfa.h>

namespace sky {
namespace {

namespace fs = std::filesystem;

// A zone name as tzdata spells one ("America/Argentina/Buenos_Aires",
// "Etc/GMT+5"), never a path out of the zone directory.
bool IsZoneName(const std::string& zone) {
    if (zone.empty() || zone.front() == '/' || zone.find("..") != std::string::npos) return false;
    for (unsigned char c : zone)
        if (!std::isalnum(c) && c != '/' && c != '_' && c != '-' && c != '+') return false;
    return true;
}

bool ZoneExists(const std::string& zone) {
    if (!IsZoneName(zone)) return false;
    const std::string path = std::string(kZoneInfoDir) + "/" + zone;
    std::error_code error;
    if (!fs::is_regular_file(path, error)) return false;
    std::ifstream file(path, std::ios::binary);
    char magic[4] = {};
    return file.read(magic, 4) && std::string(magic, 4) == "TZif";
}

// The C library reads a zone only through TZ: it is set for the call and put
// back, under a lock, so the program's own local time is never changed.
std::mutex gTimeZoneLock;

std::optional<int> OffsetThroughTz(const std::string& zone, std::time_t seconds) {
    const std::lock_guard<std::mutex> hold(gTimeZoneLock);
    const char* before = std::getenv("TZ");
    const std::optional<std::string> saved = before ? std::optional<std::string>(before) : std::nullopt;
    setenv("TZ", (":" + zone).c_str(), 1);
    tzset();
    std::tm local{};
    const bool converted = localtime_r(&seconds, &local) != nullptr;
    if (saved)
        setenv("TZ", saved->c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
    if (!converted) return std::nullopt;
    return int(local.tm_gmtoff);
}

// The zone named by a path into the zone directory ("../usr/share/zoneinfo/Europe/Lisbon").
std::string ZoneOfPath(const std::string& path) {
    const std::string marker = "zoneinfo/";
    const std::size_t at = path.rfind(marker);
    return at == std::string::npos ? path : path.substr(at + marker.size());
}

std::vector<std::string> TabFields(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
        fields.push_back(line.substr(start, tab - start));
    fields.push_back(line.substr(start));
    return fields;
}

// tzdata.zi's link lines, "L America/New_York US/Eastern": the zone a link stands for.
std::optional<std::string> LinkTarget(const std::string& zone, const std::string& zoneInfoDir) {
    std::ifstream links(zoneInfoDir + "/tzdata.zi");
    std::string line;
    while (std::getline(links, line)) {
        if (line.rfind("L ", 0) != 0) continue;
        const std::size_t space = line.find(' ', 2);
        if (space != std::string::npos && line.substr(space + 1) == zone) return line.substr(2, space - 2);
    }
    return std::nullopt;
}

// One signed field of ISO 6709: degrees of degreeDigits digits, minutes, and
// seconds when given.
std::optional<double> Angle(std::string_view field, std::size_t degreeDigits, double limit) {
    const bool withSeconds = field.size() == 5 + degreeDigits;
    if ((field.size() != 3 + degreeDigits && !withSeconds) || (field[0] != '+' && field[0] != '-'))
        return std::nullopt;
    for (char c : field.substr(1))
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    const auto number = [&](std::size_t at, std::size_t digits) {
        return std::stoi(std::string(field.substr(at, digits)));
    };
    const int degrees = number(1, degreeDigits);
    const int minutes = number(1 + degreeDigits, 2);
    const int seconds = withSeconds ? number(3 + degreeDigits, 2) : 0;
    const double value = degrees + minutes / 60.0 + seconds / 3600.0;
    if (minutes > 59 || seconds > 59 || value > limit) return std::nullopt;
    return field[0] == '-' ? -value : value;
}

}  // namespace

Checked<int> UtcOffsetSeconds(const std::string& zone, UtcInstant t) {
    if (!ZoneExists(zone)) return Failed<int>(SkyError::UnknownTimeZone);
    if (!std::isfinite(t.UnixSeconds)) return Failed<int>(SkyError::ImpossibleDate);
    const std::optional<int> offset = OffsetThroughTz(zone, std::time_t(std::floor(t.UnixSeconds)));
    if (!offset) return Failed<int>(SkyError::UnknownTimeZone);
    return {*offset};
}

Checked<UtcInstant> UtcFromZoneTime(const CivilTime& clock, const std::string& zone) {
    const Checked<UtcInstant> asUtc = UtcFromCivil(clock, 0);
    if (!asUtc.Ok()) return asUtc;
    // The offsets a day before and a day after hold on either side of any
    // change near the time; each gives the instant if the zone agrees there.
    const Checked<int> before = UtcOffsetSeconds(zone, asUtc.Value - 86400.0);
    const Checked<int> after = UtcOffsetSeconds(zone, asUtc.Value + 86400.0);
    if (!before.Ok()) return Failed<UtcInstant>(before.Error);
    std::optional<UtcInstant> first;
    for (int offset : {before.Value, after.Value}) {
        const UtcInstant t = asUtc.Value - double(offset);
        const Checked<int> there = UtcOffsetSeconds(zone, t);
        if (there.Ok() && there.Value == offset && (!first || t < *first)) first = t;
    }
    const UtcInstant t = first ? *first : asUtc.Value - double(before.Value);
    if (!InEphemerisYears(t)) return Failed<UtcInstant>(SkyError::OutsideYears);
    return {t};
}

Checked<CivilTime> ZoneTimeFromUtc(UtcInstant t, const std::string& zone) {
    const Checked<int> offset = UtcOffsetSeconds(zone, t);
    if (!offset.Ok()) return Failed<CivilTime>(offset.Error);
    return {CivilFromUtc(t, offset.Value)};
}

Checked<Interval> LocalDay(int year, int month, int day, const std::string& zone) {
    const Checked<UtcInstant> start = UtcFromZoneTime({year, month, day, 0, 0, 0}, zone);
    if (!start.Ok()) return Failed<Interval>(start.Error);
    double djm0 = 0, mjd = 0, fraction = 0;
    eraCal2jd(year, month, day, &djm0, &mjd);
    CivilTime next;
    eraJd2cal(djm0, mjd + 1, &next.Year, &next.Month, &next.Day, &fraction);
    const Checked<UtcInstant> end = UtcFromZoneTime(next, zone);
    if (!end.Ok()) return Failed<Interval>(end.Error);
    return {Interval{start.Value, end.Value}};
}

Checked<std::string> SystemZoneName(const SystemZoneFiles& files) {
    if (const char* tz = std::getenv("TZ"); tz && *tz) {
        const std::string named = ZoneOfPath(tz[0] == ':' ? tz + 1 : tz);
        if (ZoneExists(named)) return {named};
    }
    std::error_code error;
    const fs::path link = fs::read_symlink(files.LocalTime, error);
    if (!error && ZoneExists(ZoneOfPath(link.string()))) return {ZoneOfPath(link.string())};
    std::ifstream timezone(files.TimeZone);
    std::string line;
    if (std::getline(timezone, line)) {
        line.erase(line.find_last_not_of(" \t\r") + 1);
        if (ZoneExists(line)) return {line};
    }
    return Failed<std::string>(SkyError::UnknownTimeZone);
}

Checked<ZoneCity> PrincipalCity(const std::string& zone, const std::string& zoneInfoDir) {
    std::ifstream file(zoneInfoDir + "/zone1970.tab");
    if (!file) return Failed<ZoneCity>(SkyError::NoZoneTable);
    std::vector<std::vector<std::string>> rows;
    for (std::string line; std::getline(file, line);)
        if (!line.empty() && line[0] != '#') rows.push_back(TabFields(line));
    const auto find = [&](const std::string& name) -> std::optional<ZoneCity> {
        for (const auto& row : rows) {
            if (row.size() < 3 || row[2] != name) continue;
            const auto coordinates = ParseZoneCoordinates(row[1]);
            if (!coordinates) return std::nullopt;
            std::string city = name.substr(name.rfind('/') + 1);
            for (char& c : city)
                if (c == '_') c = ' ';
            return ZoneCity{name, city, coordinates->first, coordinates->second};
        }
        return std::nullopt;
    };
    std::optional<ZoneCity> city = find(zone);
    if (!city)
        if (const std::optional<std::string> target = LinkTarget(zone, zoneInfoDir)) city = find(*target);
    if (!city) return Failed<ZoneCity>(SkyError::ZoneWithoutCity);
    return {*city};
}

std::optional<std::pair<double, double>> ParseZoneCoordinates(std::string_view text) {
    const std::size_t split = text.find_first_of("+-", 1);
    if (split == std::string_view::npos) return std::nullopt;
    const std::optional<double> latitude = Angle(text.substr(0, split), 2, 90);
    const std::optional<double> longitude = Angle(text.substr(split), 3, 180);
    if (!latitude || !longitude) return std::nullopt;
    return std::make_pair(*latitude, *longitude);
}

}  // namespace sky
