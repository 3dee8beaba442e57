#include "tonight.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "chart/tonight.h"
#include "settings/settings_files.h"
#include "settings/sky_setting.h"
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

std::optional<TonightRequest> Parse(int argc, char** argv, std::string& error) {
    TonightRequest r;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--tonight") continue;
        if (arg == "--list-plotted") {
            r.listPlotted = true;
            continue;
        }
        static constexpr std::string_view kValued[] = {"--place", "--lat",  "--lon",  "--time", "--facing", "--alt",
                                                        "--field", "--set", "--size", "--out",  "--data-dir"};
        bool known = false;
        for (std::string_view v : kValued) known = known || v == arg;
        if (!known) {
            error = (arg.size() > 1 && arg[0] == '-' ? "unknown option " : "unexpected argument ") + std::string(arg);
            return std::nullopt;
        }
        if (i + 1 >= argc) {
            error = "missing value after " + std::string(arg);
            return std::nullopt;
        }
        const char* value = argv[++i];
        const auto bad = [&](const std::string& why = "") {
            error = "bad value '" + std::string(value) + "' for " + std::string(arg) + (why.empty() ? "" : ": " + why);
            return std::nullopt;
        };
        if (arg == "--place") {
            if (!*value) return bad();
            r.place = value;
        } else if (arg == "--lat" || arg == "--lon") {
            const auto v = Number(value);
            if (!v) return bad();
            const auto checked = arg == "--lat" ? sky::MakePlace(*v, 0) : sky::MakePlace(0, *v);
            if (!checked.Ok()) return bad(sky::SkyErrorText(checked.Error));
            (arg == "--lat" ? r.lat : r.lon) = *v;
        } else if (arg == "--time") {
            r.time = ReadClockTime(value);
            if (!r.time) return bad("the time is written YYYY-MM-DDTHH:MM");
        } else if (arg == "--facing") {
            const auto v = Number(value);
            if (!v || *v < 0 || *v > 360) return bad("the azimuth is 0 to 360 degrees");
            r.facing = *v;
        } else if (arg == "--alt") {
            const auto v = Number(value);
            if (!v || *v < -90 || *v > 90) return bad("the altitude is -90 to 90 degrees");
            r.alt = *v;
        } else if (arg == "--field") {
            const auto v = Number(value);
            if (!v || *v != std::trunc(*v) || *v < kSmallestHorizonField || *v > kLargestHorizonField)
                return bad("the field is " + std::to_string(kSmallestHorizonField) + " to " +
                           std::to_string(kLargestHorizonField) + " whole degrees");
            r.field = int(*v);
        } else if (arg == "--set") {
            const auto v = Number(value);
            if (!v || *v != std::trunc(*v) || *v < 1 || *v > kOptionSets) return bad();
            r.set = int(*v);
        } else if (arg == "--size") {
            int w = 0, h = 0, used = -1;
            if (std::sscanf(value, "%dx%d%n", &w, &h, &used) != 2 || used != int(std::strlen(value)) || w < 1 ||
                h < 1 || w > 16384 || h > 16384)
                return bad();
            r.width = w;
            r.height = h;
        } else if (arg == "--out") {
            if (!*value) return bad();
            r.out = OutputPath(value);
        } else if (arg == "--data-dir") {
            if (!*value) return bad();
            r.dataDir = value;
        }
    }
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
    const sky::Checked<TonightPlace> place = request->place ? PlaceOfCity(*request->place)
                                             : request->lat ? PlaceAt(*request->lat, *request->lon)
                                                            : PlaceOfSystemZone();
    if (!place.Ok()) {
        const std::string what = request->place ? "'" + *request->place + "': " : "";
        return Refuse(what + sky::SkyErrorText(place.Error));
    }
    sky::UtcInstant when = sky::UtcNow();
    if (request->time) {
        const auto at = sky::UtcFromZoneTime(*request->time, place.Value.Zone);
        if (!at.Ok()) return Refuse(sky::SkyErrorText(at.Error));
        when = at.Value;
    }
    const sky::Checked<TonightSky> tonight = TonightSkyAt(place.Value, when);
    if (!tonight.Ok()) return Refuse(sky::SkyErrorText(tonight.Error));

    if (!StartChart(argc, argv, request->dataDir, request->out, "chart")) return 1;
    OptionRecord options{};
    ColorRecord colors{};
    KeyedSettings keyed;
    ReadChartSettings(request->set, options, colors, keyed);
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
    if (request->listPlotted)
        for (const TonightObject& o : drawn)
            std::printf("%s\t%.2f\t%.2f\t%d\t%d\n", o.Name.c_str(), o.Seen.AltDeg, o.Seen.AzDeg, o.At.X, o.At.Y);
    return 0;
}

}  // namespace ardow
