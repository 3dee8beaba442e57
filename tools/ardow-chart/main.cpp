// ardow-chart: draws exactly the chart the program draws for a view into a PNG,
// from the catalogue and settings files the program itself would read.
#include <algorithm>
#include <cerrno>
#include <iterator>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <strings.h>

#include "app/command_line.h"
#include "app/file_locations.h"
#include "chart/catalogue.h"
#include "formats/real48.h"
#include "interact/navigation.h"
#include "chart/chart_page.h"
#include "chart/print_palette.h"
#include "chart/renderer.h"
#include "settings/settings_files.h"
#include "ui/canvas.h"
#include "ui/controls.h"
#include "ui/files.h"
#include "ui/print_document.h"
#include "arguments.h"
#include "shared.h"
#include "tonight.h"
#include "worksheet.h"

namespace ardow {

std::string OutputPath(const std::string& value) {
    // A bare name is a file of the working directory, not one of the program's
    // files looked up along its search path.
    return value.find('/') == std::string::npos ? "./" + value : value;
}

bool PrepareFiles(const std::optional<std::string>& dataDir) {
    const FileLocations locations = PrepareFileLocations(LocationRequestOfThisProgram(dataDir));
    if (!locations.note.empty()) std::fprintf(stderr, "ardow-chart: %s\n", locations.note.c_str());
    if (!locations.fatal.empty()) {
        std::fprintf(stderr, "ardow-chart: %s\n", locations.fatal.c_str());
        return false;
    }
    for (const std::string& warning : locations.warnings)
        std::fprintf(stderr, "ardow-chart: warning: %s\n", warning.c_str());
    return true;
}

KeyedSettings ReadKeyedSettings() {
    std::vector<std::string> problems;
    KeyedSettings settings = KeyedSettings::Load(problems);
    for (const std::string& problem : problems) std::fprintf(stderr, "ardow-chart: warning: %s\n", problem.c_str());
    return settings;
}

std::string Leaf(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

std::optional<ui::Paper> ParsePaper(std::string_view text) {
    if (text == "a4") return ui::Paper::A4;
    if (text == "letter") return ui::Paper::Letter;
    return std::nullopt;
}

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && strncasecmp(text.data() + text.size() - end.size(), end.data(), end.size()) == 0;
}

bool PrepareOutput(const std::string& out, const char* what) {
    if (const std::optional<std::string> own = ProgramFileAt(out)) {
        std::fprintf(stderr, "ardow-chart: refusing to write the %s over %s, one of the program's own files\n", what,
                     own->c_str());
        return false;
    }
    ui::RemoveStaleTemporaries(out);
    return true;
}

bool StartChart(int argc, char** argv, const std::optional<std::string>& dataDir, const std::string& out,
                const char* what) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ui::CreateApplication(argc, argv);
    return PrepareFiles(dataDir) && PrepareOutput(out, what);
}

void ReadChartSettings(int set, OptionRecord& options, ColorRecord& colors, KeyedSettings& keyed) {
    if (set > 0 && !ReadOptionRecord(set, options))
        std::fprintf(stderr, "ardow-chart: warning: config.dat has no option set %d\n", set);
    if (!ReadColorRecord(colors)) std::fprintf(stderr, "ardow-chart: warning: color.dat is missing or unreadable\n");
    keyed = ReadKeyedSettings();
}

}  // namespace ardow

namespace {

using namespace ardow;

constexpr const char* kUsage =
    "usage: ardow-chart --set N (--const ABBR | --messier N | --ra HOURS --dec DEGREES) [--field DEGREES] "
    "[--size WIDTHxHEIGHT] [--paper a4|letter] [--palette colours|black] [--list-plotted] [--data-dir DIR] "
    "--out FILE.png|FILE.svg|FILE.pdf";

// What --out's ending asks for: the chart on paper (.svg, .pdf), or the screen's pixels.
enum class OutputKind { Png, Svg, Pdf };

struct Request {
    int set = 0;
    int constCode = -1;
    int messier = 0;
    std::optional<long double> ra, dec;
    std::optional<int16_t> field;
    int width = 1280, height = 800;
    bool listPlotted = false;
    std::string out;
    OutputKind kind = OutputKind::Png;
    ui::Paper paper = ui::Paper::A4;
    std::optional<PrintPalette> palette;  // settings.ini's when not given
    std::optional<std::string> dataDir;
};

std::optional<long double> ParseReal(const char* text, long double lo, long double hi) {
    errno = 0;
    char* end = nullptr;
    const long double v = std::strtold(text, &end);
    if (errno != 0 || end == text || *end != '\0' || !std::isfinite(v) || v < lo || v > hi) return std::nullopt;
    return v;
}

// Centring takes the 88 constellations; the abbreviation is matched exactly
// first, then without regard to case ("ori" is Ori, "Ser" is code 75).
int ConstCode(std::string_view abbr) {
    for (int c = 0; c < kConstCount; ++c)
        if (abbr == ConstAbbrev[c]) return c;
    for (int c = 0; c < kConstCount; ++c)
        if (abbr.size() == 3 && strncasecmp(abbr.data(), ConstAbbrev[c], 3) == 0) return c;
    return -1;
}

// The chart's options, taken into `r`; `centrings` counts the centres asked for.
Options ChartOptions(Request& r, int& centrings) {
    const auto real = [](std::optional<long double>& into, long double lo, long double hi, bool upToHi) {
        return [&into, lo, hi, upToHi](const char* v, std::string&) {
            into = ParseReal(v, lo, hi);
            return into && (upToHi || *into < hi);
        };
    };
    return {
        SetOption(r.set, "the option set, 1 to 4 (constellation quiz, star quiz, Messier quiz, charts)"),
        {"--const", "ABBR", "centre on a constellation, by its abbreviation in any case",
         [&](const char* v, std::string&) {
             r.constCode = ConstCode(v);
             ++centrings;
             return r.constCode >= 0;
         }},
        {"--messier", "N", "centre on Messier object N (1 to 110) and ring it",
         [&](const char* v, std::string&) {
             const auto n = ParseWhole(v, 1, kMessierCount);
             r.messier = n ? int(*n) : 0;
             ++centrings;
             return n.has_value();
         }},
        {"--ra", "HOURS", "with --dec, centre on a point of the sky: 0 to 24 hours of right ascension",
         real(r.ra, 0.0L, 24.0L, false)},
        {"--dec", "DEGREES", "with --ra: -90 to 90 degrees of declination", real(r.dec, -90.0L, 90.0L, true)},
        // The fields the program's zoom shows; the drawing would take 0 or
        // less as the smallest without a word.
        {"--field", "DEGREES",
         "the field, " + std::to_string(kSmallestFieldSize) + " to " + std::to_string(kLargestFieldSize) +
             " whole degrees; by default the option set's",
         [&](const char* v, std::string&) {
             const auto n = ParseWhole(v, kSmallestFieldSize, kLargestFieldSize);
             if (n) r.field = int16_t(*n);
             return n.has_value();
         }},
        SizeOption(r.width, r.height),
        PaperOption(r.paper),
        PaletteOption(r.palette),
        Switch("--list-plotted", "also print each star and Messier object plotted: kind, number, x, y", r.listPlotted),
        DataDirOption(r.dataDir),
        OutOption(r.out, "the chart: a PNG of the screen's pixels, or by its ending an SVG or PDF page"),
    };
}

// The request, or a one-line reason why the arguments are wrong.
std::optional<Request> Parse(int argc, char** argv, std::string& error) {
    Request r;
    int centrings = 0;
    error = ReadOptions(argc, argv, ChartOptions(r, centrings));
    if (!error.empty()) return std::nullopt;
    // Any other name is a PNG, as it always was.
    r.kind = EndsWith(r.out, ".svg") ? OutputKind::Svg : EndsWith(r.out, ".pdf") ? OutputKind::Pdf : OutputKind::Png;
    if (r.ra.has_value() != r.dec.has_value()) {
        error = "--ra and --dec go together";
        return std::nullopt;
    }
    if (r.ra) ++centrings;
    if (r.set == 0) error = "--set is required";
    else if (centrings != 1) error = "give one of --const, --messier or --ra with --dec";
    else if (r.out.empty()) error = "--out is required";
    if (!error.empty()) return std::nullopt;
    return r;
}

constexpr const char* kExamples =
    "A chart ending in .png holds the screen's pixels; .svg and .pdf hold the chart on paper,\n"
    "in the print palette (--palette, else settings.ini's print.palette: the user's colours as\n"
    "dark ink on white, or black only).\n"
    "A worksheet has 1 to 40 questions (a lunar one 1 to 33) and is always a PDF.\n\n"
    "examples:\n"
    "  ardow-chart --set 4 --const Ori --out orion.png\n"
    "  ardow-chart --set 4 --const Ori --palette black --paper letter --out orion.pdf\n"
    "  ardow-chart --set 4 --messier 31 --field 20 --out m31.svg\n"
    "  ardow-chart --worksheet star --count 40 --seed 7 --out stars.pdf\n"
    "  ardow-chart --worksheet lunar --count 33 --seed 1 --paper letter --out moon.pdf\n";

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            Request r;
            int centrings = 0;
            std::printf("%s\n   or: %s\n   or: %s\n\n%s\n%s\n%s\n%s", kUsage, kTonightUsage, kWorksheetUsage,
                        OptionsHelp("options of a chart", ChartOptions(r, centrings)).c_str(), TonightOptionsHelp().c_str(),
                        WorksheetOptionsHelp().c_str(), kExamples);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("ardow-chart %s\n", kProgramVersion);
            return 0;
        }
    }
    if (IsWorksheetRequest(argc, argv)) return WorksheetMain(argc, argv);
    if (IsTonightRequest(argc, argv)) return TonightMain(argc, argv);
    std::string error;
    const std::optional<Request> request = Parse(argc, argv, error);
    if (!request) {
        std::fprintf(stderr, "ardow-chart: %s; %s\n", error.c_str(), kUsage);
        return 2;
    }
    if (!StartChart(argc, argv, request->dataDir, request->out, "chart")) return 1;
    OptionRecord options{};
    ColorRecord colors{};
    KeyedSettings keyed;
    ReadChartSettings(request->set, options, colors, keyed);
    const WindowGeometry geometry = ChartGeometry(request->width, request->height);

    ViewState view;
    view.FieldSize = request->field ? *request->field : options.FieldSizeDeg.get();

    std::optional<MessierRecord> ringed;
    if (request->constCode >= 0) {
        view.CurrentConst = int16_t(request->constCode);
        if (!CenterOnConstellation(view, geometry))
            std::fprintf(stderr, "ardow-chart: warning: const.dat has no record %d; the view is not centred\n",
                         request->constCode);
    } else if (request->messier > 0) {
        const auto objects = LoadCatalogue<MessierRecord>(kMessierFile, kMessierCount);
        if (request->messier <= int(objects.size())) {
            ringed = objects[std::size_t(request->messier - 1)];
            CenterOnMessier(view, geometry, *ringed);
        } else {
            std::fprintf(stderr, "ardow-chart: warning: MESSIER.DAT has no record %d; the view is not centred\n",
                         request->messier);
        }
    } else {
        CenterAndMakeHome(view, geometry, R48(*request->ra), R48(*request->dec));
    }

    PlottedTable plotted;
    ui::WriteResult saved;
    if (request->kind == OutputKind::Png) {
        ui::Picture picture;
        picture.Create(geometry.ImageW, geometry.ImageH);
        DrawChart(picture.canvas(), view, geometry, options, colors, plotted, ChartExtrasFrom(keyed));
        if (ringed) DrawMessierRing(picture.canvas(), view, geometry, colors, *ringed);
        saved = picture.SavePng(request->out);
    } else {
        // On paper: landscape for a chart wider than it is tall.
        const PrintPalette palette = request->palette.value_or(PrintPaletteOf(keyed));
        ui::PrintDocument document(request->kind == OutputKind::Pdf ? ui::DocumentFormat::Pdf : ui::DocumentFormat::Svg,
                                   "Ardo Night Tutor chart", request->paper, geometry.ImageW >= geometry.ImageH);
        DrawChartPage(document, view, geometry, options, PrintColors(colors, palette), plotted,
                      ringed ? &*ringed : nullptr, ChartExtrasFrom(OnPaper(keyed, palette)));
        saved = ui::WriteFileAtomic(request->out, document.Finish());
    }
    if (!saved) {
        std::fprintf(stderr, "ardow-chart: %s\n", saved.message.c_str());
        return 1;
    }
    if (request->listPlotted) {
        for (int i = 0; i < plotted.PlottedCount; ++i) {
            const PlottedObject& o = plotted.PlottedObjects[std::size_t(i)];
            std::printf("%c %d %d %d\n", o.Kind, o.Number, o.X, o.Y);
        }
    }
    return 0;
}
