#include "tonight.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "chart/tonight.h"
#include "settings/settings_files.h"
#include "settings/sky_setting.h"
#include "arguments.h"
#include "shared.h"
#include "sky/zones.h"
#include "ui/canvas.h"
#include "ui/controls.h"

namespace ardow {

const char* const kTonightUsage =
    "ardow-chart --tonight [--place NAME | --lat DEGREES --lon DEGREES] [--time YYYY-MM-DDTHH:MM] "
    "[--facing AZIMUTH [--alt DEGREES] [--field DEGREES]] [--set N] [--size WIDTHxHEIGHT] [--list-plotted] "
    "[--data-dir DIR] --out FILE.png";

namespace {

struct TonightRequest {
    std::optional<std::string> place;
    std::optional<double> lat, lon;
    std::optional<sky::CivilTime> time;
    std::optional<double> facing, alt;
    std::optional<int> field;
    int set = 4;
    int width = 1280, height = 800;
    bool listPlotted = false;
    std::string out;
    std::optional<std::string> dataDir;
};

std::optional<double> Number(const char* text) {
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(text, &end);
    if (errno != 0 || end == text || *end != '\0' || !std::isfinite(v)) return std::nullopt;
    return v;
}

// The options of tonight's sky, taken into `r`.
Options TonightOptions(TonightRequest& r) {
    // A number within [lo, hi] (whole when asked), else refused with `why`.
    const auto number = [](auto& into, double lo, double hi, bool whole, std::string why) {
        return [&into, lo, hi, whole, why](const char* v, std::string& reason) {
            const auto n = Number(v);
            if (!n || *n < lo || *n > hi || (whole && *n != std::trunc(*n))) {
                reason = why;
                return false;
            }
            into = static_cast<typename std::decay_t<decltype(into)>::value_type>(*n);
            return true;
        };
    };
    // A latitude or longitude, refused as the Location panel refuses it.
    const auto degrees = [](std::optional<double>& into, bool latitude) {
        return [&into, latitude](const char* v, std::string& why) {
            const auto n = Number(v);
            if (!n) return false;
            const auto checked = latitude ? sky::MakePlace(*n, 0) : sky::MakePlace(0, *n);
            if (!checked.Ok()) {
                why = sky::SkyErrorText(checked.Error);
                return false;
            }
            into = *n;
            return true;
        };
    };
    const std::string fields = std::to_string(kSmallestHorizonField) + " to " + std::to_string(kLargestHorizonField);
    return {
        {"--tonight", "", "draw tonight's sky (always a PNG picture)", [](const char*, std::string&) { return true; }},
        {"--place", "NAME", "the first city of that name in the list of world cities, on its own clocks",
         [&r](const char* v, std::string&) {
             r.place = v;
             return *v != '\0';
         }},
        {"--lat", "DEGREES", "with --lon, a place by its latitude, -90 to 90, north positive (UTC clocks)",
         degrees(r.lat, true)},
        {"--lon", "DEGREES", "with --lat: the longitude, -180 to 180, east positive", degrees(r.lon, false)},
        {"--time", "YYYY-MM-DDTHH:MM", "the time on the place's clocks, in the years 1900 to 2100",
         [&r](const char* v, std::string& why) {
             r.time = ReadClockTime(v);
             if (!r.time) why = "the time is written YYYY-MM-DDTHH:MM";
             return r.time.has_value();
         }},
        {"--facing", "AZIMUTH", "a view facing that azimuth, 0 to 360 from north through east, not the zenith",
         number(r.facing, 0, 360, false, "the azimuth is 0 to 360 degrees")},
        {"--alt", "DEGREES", "the height the view faces, -90 to 90; 30 by default",
         number(r.alt, -90, 90, false, "the altitude is -90 to 90 degrees")},
        {"--field", "DEGREES",
         "the view's field, " + fields + " whole degrees; " + std::to_string(kDefaultFacingField) + " by default",
         number(r.field, kSmallestHorizonField, kLargestHorizonField, true,
                "the field is " + fields + " whole degrees")},
        SetOption(r.set, "the option set of the layers, 1 to 4; 4 (charts) by default"),
        SizeOption(r.width, r.height),
        Switch("--list-plotted", "also print each object drawn: name, altitude, azimuth, x, y, tab-separated",
               r.listPlotted),
        DataDirOption(r.dataDir),
        OutOption(r.out, "the chart, a PNG picture"),
    };
}

std::optional<TonightRequest> Parse(int argc, char** argv, std::string& error) {
    TonightRequest r;
    error = ReadOptions(argc, argv, TonightOptions(r));
    if (!error.empty()) return std::nullopt;
    if (r.lat.has_value() != r.lon.has_value()) error = "--lat and --lon go together";
    else if (r.lat && r.place) error = "give --place or --lat with --lon, not both";
    else if ((r.alt || r.field) && !r.facing) error = "--alt and --field go with --facing";
    else if (r.out.empty()) error = "--out is required";
    if (!error.empty()) return std::nullopt;
    return r;
}

int Refuse(const std::string& message) {
    std::fprintf(stderr, "ardow-chart: %s\n", message.c_str());
    return 2;
}

}  // namespace

std::string TonightOptionsHelp() {
    TonightRequest r;
    return OptionsHelp("options of tonight's sky (--tonight)", TonightOptions(r));
}

bool IsTonightRequest(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--tonight") == 0) return true;
    return false;
}

int TonightMain(int argc, char** argv) {
    std::string error;
    const std::optional<TonightRequest> request = Parse(argc, argv, error);
    if (!request) {
        std::fprintf(stderr, "ardow-chart: %s; usage: %s\n", error.c_str(), kTonightUsage);
        return 2;
    }
    if (!StartChart(argc, argv, request->dataDir, request->out, "chart")) return 1;
    OptionRecord options{};
    ColorRecord colors{};
    KeyedSettings keyed;
    ReadChartSettings(request->set, options, colors, keyed);
    // The place and time of settings.ini, as the program shows them, unless
    // the command line gives its own.
    std::vector<std::string> problems;
    SkySetting setting = SkySettingOf(keyed, problems);
    if (request->place || request->lat) {
        const sky::Checked<TonightPlace> given =
            request->place ? PlaceOfCity(*request->place) : PlaceAt(*request->lat, *request->lon);
        if (!given.Ok())
            return Refuse((request->place ? "'" + *request->place + "': " : "") + sky::SkyErrorText(given.Error));
        setting.Place = given.Value;
    }
    const TonightPlace place = PlaceShown(
        setting, "give --place or --lat with --lon, or choose a place in File > Options > Location...", problems);
    sky::UtcInstant when;
    if (request->time) {
        const auto at = sky::UtcFromZoneTime(*request->time, place.Zone);
        if (!at.Ok()) return Refuse(sky::SkyErrorText(at.Error));
        when = at.Value;
    } else {
        when = InstantShown(setting, place, problems);
    }
    for (const std::string& problem : problems) std::fprintf(stderr, "ardow-chart: warning: %s\n", problem.c_str());
    const sky::Checked<TonightSky> tonight = TonightSkyAt(place, when);
    if (!tonight.Ok()) return Refuse(sky::SkyErrorText(tonight.Error));

    const WindowGeometry geometry = ChartGeometry(request->width, request->height);
    HorizonView facing;
    if (request->facing) {
        facing.AzDeg = *request->facing;
        facing.AltDeg = request->alt.value_or(30);
        facing.FieldDeg = request->field.value_or(kDefaultFacingField);
    }
    ViewState view;
    view.CurrentConst = kNoConstellation;
    ui::Picture picture;
    picture.Create(geometry.ImageW, geometry.ImageH);
    PlottedTable plotted;
    const std::vector<TonightObject> drawn =
        DrawTonightChart(picture.canvas(), tonight.Value, facing, view, geometry, options, colors, plotted, ChartExtrasFrom(keyed));
    if (const ui::WriteResult saved = picture.SavePng(request->out); !saved) {
        std::fprintf(stderr, "ardow-chart: %s\n", saved.message.c_str());
        return 1;
    }
    if (request->listPlotted) {
        std::vector<TonightObject> listed = ListPlotted(tonight.Value, facing, geometry, plotted);
        listed.insert(listed.end(), drawn.begin(), drawn.end());
        for (const TonightObject& o : listed)
            std::printf("%s\t%.2f\t%.2f\t%d\t%d\n", o.Name.c_str(), o.Seen.AltDeg, o.Seen.AzDeg, o.At.X, o.At.Y);
    }
    return 0;
}

}  // namespace ardow
