#include "worksheet.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chart/catalogue.h"
#include "chart/renderer.h"
#include "chart/messier.h"
#include "chart/moon.h"
#include "formats/settings_fields.h"
#include "quiz/answers.h"
#include "quiz/pick.h"
#include "quiz/quiz_chart.h"
#include "quiz/quiz_state.h"
#include "settings/settings_files.h"
#include "ui/canvas.h"
#include "ui/controls.h"
#include "ui/files.h"
#include "ui/pdf.h"
#include "ui/platform.h"
#include "shared.h"

namespace ardow {

const char* const kWorksheetUsage =
    "ardow-chart --worksheet con|star|mes|lunar --count N --seed S [--data-dir DIR] --out FILE.pdf "
    "[--list-questions]";

namespace {

constexpr int kMostQuestions = 40;
constexpr int kChartsPerPage = 2;
// The chart as the program draws it in a window this size; printed 170 mm wide.
constexpr int kChartW = 1000, kChartH = 580;
constexpr double kMargin = 20, kChartWidthMm = 170, kChartHeightMm = kChartWidthMm * kChartH / kChartW;

struct Question {
    std::string answer;
    long double ra = 0, dec = 0;  // star and Messier questions: the circled object
    int constellation = -1;       // constellation questions: the chart's centre
    int16_t current = 0;          // the constellation drawn in the current colours
    bool circled = false;
    int moonX = 0, moonY = 0;     // lunar questions: the feature on moon.bmp
};

struct QuizSheet {
    const char* id;
    const char* title;
    const char* instruction;
    int optionSet;
    bool ringInMessierColour;
    bool moon;  // one Moon picture with every feature asked numbered on it
};

const QuizSheet kSheets[] = {
    {"con", "Constellation Quiz", "Name the constellation at the centre of the chart.", 1, false, false},
    {"star", "Star Name Quiz", "Name the circled star.", 2, false, false},
    {"mes", "Messier Object Quiz", "Give the Messier number and the type of the circled object.", 3, true, false},
    {"lunar", "Lunar Features Quiz", "Name the features of the Moon marked with their numbers.", 0, false, true},
};

struct Request {
    const QuizSheet* sheet = nullptr;
    int count = 0;
    uint32_t seed = 0;
    std::string out;
    std::optional<std::string> dataDir;
    bool listQuestions = false;
};

std::optional<unsigned long> ParseCount(const char* text, unsigned long lo, unsigned long hi) {
    errno = 0;
    char* end = nullptr;
    if (*text == '-' || *text == '\0') return std::nullopt;
    const unsigned long v = std::strtoul(text, &end, 10);
    if (errno != 0 || *end != '\0' || v < lo || v > hi) return std::nullopt;
    return v;
}

std::optional<Request> Parse(int argc, char** argv, std::string& error) {
    Request r;
    bool seeded = false;
    // Each option with a value, and what it takes from it; false when it refuses the value.
    const std::pair<std::string_view, std::function<bool(const char*)>> options[] = {
        {"--worksheet",
         [&](const char* v) {
             for (const QuizSheet& s : kSheets)
                 if (std::strcmp(v, s.id) == 0) r.sheet = &s;
             return r.sheet != nullptr;
         }},
        {"--count",
         [&](const char* v) {
             const auto n = ParseCount(v, 1, kMostQuestions);
             r.count = n ? int(*n) : 0;
             return n.has_value();
         }},
        {"--seed",
         [&](const char* v) {
             const auto n = ParseCount(v, 0, UINT32_MAX);
             r.seed = n ? uint32_t(*n) : 0;
             return seeded = n.has_value();
         }},
        {"--out",
         [&](const char* v) {
             r.out = OutputPath(v);
             return *v != '\0';
         }},
        {"--data-dir",
         [&](const char* v) {
             r.dataDir = v;
             return *v != '\0';
         }},
    };
    for (int i = 1; i < argc && error.empty(); ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--list-questions") {
            r.listQuestions = true;
            continue;
        }
        const auto option = std::find_if(std::begin(options), std::end(options),
                                         [&](const auto& o) { return o.first == arg; });
        if (option == std::end(options))
            error = (arg.size() > 1 && arg[0] == '-' ? "unknown option " : "unexpected argument ") + std::string(arg);
        else if (i + 1 >= argc) error = "missing value after " + std::string(arg);
        else if (!option->second(argv[++i])) error = "bad value '" + std::string(argv[i]) + "' for " + std::string(arg);
    }
    if (!error.empty()) return std::nullopt;
    if (r.count == 0) error = "--count is required";
    else if (!seeded) error = "--seed is required";
    else if (r.out.empty()) error = "--out is required";
    if (!error.empty()) return std::nullopt;
    return r;
}

// What the quiz can ask, by its own rules, with the question of each item.
struct Pool {
    int first = 0;
    std::vector<bool> askable;
    std::vector<Question> questions;  // item first + i
};

std::optional<Pool> ReadPool(const QuizSheet& sheet, const OptionRecord& options, std::string& error) {
    Pool pool;
    const int16_t south = options.SouthLimitDeg.get();
    if (std::strcmp(sheet.id, "con") == 0) {
        const auto records = ReadConstRecords();
        const auto lines = ui::ReadTextLines(kConstListData.name, kConstListData.count);
        if (records.size() < std::size_t(kConstCount) || lines.back().empty()) {
            error = "const.dat or constlst.dat is missing or incomplete";
            return std::nullopt;
        }
        for (int c = 0; c < kConstCount; ++c) {
            const ConstellationName name = ConstellationFromLine(lines[std::size_t(c)]);
            pool.askable.push_back(records[std::size_t(c)].Dec.get() > south);
            Question q;
            q.answer = name.Name + " (" + name.Abbreviation + ")";
            q.constellation = q.current = int16_t(c);
            pool.questions.push_back(q);
        }
    } else if (std::strcmp(sheet.id, "star") == 0) {
        const auto stars = LoadCatalogue<NamedStarRecord>(kStarNameFile, kNamedStarCount);
        if (stars.size() < std::size_t(kNamedStarCount)) {
            error = std::string(kStarNameFile) + " is missing or incomplete";
            return std::nullopt;
        }
        pool.first = 1;
        for (const NamedStarRecord& s : stars) {
            pool.askable.push_back(s.Dec.get() > south && s.Mag.get() <= kStartMagLimit);
            pool.questions.push_back({s.Name.str(), s.RA.get(), s.Dec.get(), -1, s.Con, true});
        }
    } else if (sheet.moon) {
        pool.first = 1;
        for (const std::string& line : ui::ReadTextLines(kLunarListFile, kLunarFeatureCount)) {
            const auto x = ui::StrToInt(LunarPositionField(line, 1)), y = ui::StrToInt(LunarPositionField(line, 5));
            if (!x || !y || LunarFeatureName(line).empty()) {
                error = std::string(kLunarListFile) + " is missing, incomplete or malformed";
                return std::nullopt;
            }
            pool.askable.push_back(true);
            Question q;
            q.answer = LunarFeatureName(line);
            q.moonX = int(*x);
            q.moonY = int(*y);
            pool.questions.push_back(q);
        }
    } else {
        const auto objects = LoadCatalogue<MessierRecord>(kMessierFile, kMessierCount);
        if (objects.size() < std::size_t(kMessierCount)) {
            error = std::string(kMessierFile) + " is missing or incomplete";
            return std::nullopt;
        }
        pool.first = 1;
        for (int n = 1; n <= kMessierCount; ++n) {
            const MessierRecord& m = objects[std::size_t(n - 1)];
            pool.askable.push_back(n != kNeverAskedMessier);
            pool.questions.push_back({"M " + std::to_string(n) + ", " + MessierTypeName(m.ObjType.str()), m.RA.get(),
                                      m.Dec.get(), -1, m.Con, true});
        }
    }
    return pool;
}

// Dark ink on white paper from a colour meant for a dark screen: the lightness
// is turned over (hue and colourfulness kept), then the colour is darkened
// until it prints clearly on a plain office printer.
ui::Color Ink(ui::Color c) {
    int r = ui::RedOf(c), g = ui::GreenOf(c), b = ui::BlueOf(c);
    const int shift = 255 - std::max({r, g, b}) - std::min({r, g, b});
    r += shift;
    g += shift;
    b += shift;
    constexpr double kDarkest = 110;  // the lightest luma that still reads as ink
    const double luma = 0.299 * r + 0.587 * g + 0.114 * b;
    if (luma > kDarkest) {
        const double k = kDarkest / luma;
        r = int(r * k);
        g = int(g * k);
        b = int(b * k);
    }
    return ui::Rgb(uint8_t(r), uint8_t(g), uint8_t(b));
}

// What a worksheet's charts are drawn in: the background becomes the paper,
// every other colour of the record and of the keyed settings its ink, or
// black ink for the black print palette.
struct PaperColours {
    ColorRecord colors;
    ChartExtras extras;
};

PaperColours PrintColors(ColorRecord c, KeyedSettings keyed) {
    const bool black = keyed.Text("print.palette") == "black";
    const auto ink = [black](ui::Color colour) { return black ? ui::Rgb(0, 0, 0) : Ink(colour); };
    for (const ColorField& f : kColorFields) {
        UInt32LE& colour = InkAt(c, f);
        colour.set(f.use == ColorField::Background ? ui::Rgb(255, 255, 255) : ink(colour.get()));
    }
    for (std::size_t i = 0; i < kSettingKeyCount; ++i)
        if (kSettingKeys[i].kind == SettingKey::Colour)
            keyed.SetColour(SettingId::At(i), ink(keyed.Colour(SettingId::At(i))));
    return {c, ChartExtrasFrom(keyed)};
}

void DrawQuestionChart(ui::Picture& chart, const Question& q, const QuizSheet& sheet, const OptionRecord& options,
                       const PaperColours& paper) {
    const ColorRecord& colors = paper.colors;
    WindowGeometry geometry;
    geometry.ClientW = geometry.ImageW = kChartW;
    geometry.ClientH = geometry.ImageH = kChartH;
    geometry.MidX = kChartW / 2;
    geometry.MidY = kChartH / 2;
    ViewState view;
    view.FieldSize = options.FieldSizeDeg.get();
    view.CurrentConst = q.current;
    if (q.constellation >= 0)
        CenterOnConstellation(view, geometry);
    else
        CentreProjectionOn(view, geometry, q.ra, q.dec);
    chart.Create(kChartW, kChartH);
    PlottedTable plotted;
    DrawChart(chart.canvas(), view, geometry, options, colors, plotted, paper.extras);
    if (q.circled)
        CircleObject(chart.canvas(), ProjectPoint(view, geometry, q.ra, q.dec),
                     sheet.ringInMessierColour ? colors.MObjectColor.get() : colors.StarLabelFont.FontColor.get());
}

const ui::Font kTitleFont{ui::Rgb(0, 0, 0), "Liberation Sans", 14, ui::Bold};
const ui::Font kTextFont{ui::Rgb(0, 0, 0), "Liberation Sans", 11, 0};
const ui::Font kSmallFont{ui::Rgb(0, 0, 0), "Liberation Sans", 9, 0};
constexpr ui::Color kInk = ui::Rgb(0, 0, 0);

// The answer key has no blanks for the pupil's name.
void PageHeading(ui::PdfDocument& pdf, const QuizSheet& sheet, bool key, int page, int pages) {
    pdf.Text(kMargin, kMargin, std::string("Ardo Night Tutor worksheet: ") + sheet.title + (key ? ", answer key" : ""),
             kTitleFont);
    if (!key) pdf.Text(kMargin, kMargin + 8, "Name: ______________________    Date: ____________", kTextFont);
    const std::string pageText = "Page " + std::to_string(page) + " of " + std::to_string(pages);
    pdf.Text(ui::PdfDocument::kPageWidthMm - kMargin - 22, ui::PdfDocument::kPageHeightMm - 12, pageText,
             kSmallFont);
}

// The Moon as the quiz shows it, every feature asked marked with the quiz's
// red dot and numbered; below it a blank for each number.
void MoonPage(ui::PdfDocument& pdf, const Request& r, const std::vector<Question>& asked, ui::Picture& moon) {
    ui::Canvas& canvas = moon.canvas();
    canvas.SetFont({ui::Rgb(255, 255, 255), "Liberation Sans", 10, ui::Bold});
    for (std::size_t i = 0; i < asked.size(); ++i) {
        const Question& q = asked[i];
        canvas.SetPenColor(ui::Rgb(255, 0, 0));
        canvas.SetBrushColor(ui::Rgb(255, 0, 0));
        canvas.SetPenStyle(ui::PenStyle::Solid);
        canvas.SetBrushStyle(ui::BrushStyle::Solid);
        canvas.Ellipse(q.moonX - 3, q.moonY - 3, q.moonX + 3, q.moonY + 3);
        canvas.TextOut(q.moonX + 5, q.moonY - 8, std::to_string(i + 1));
    }
    PageHeading(pdf, *r.sheet, false, 1, 2);
    const double top = kMargin + 15;
    pdf.Text(kMargin, top, r.sheet->instruction, kTextFont);
    const double height = kChartWidthMm * moon.Height() / moon.Width();
    pdf.DrawPicture(moon, kMargin, top + 7, kChartWidthMm, height);
    constexpr int kRows = 11;
    const double columnWidth = kChartWidthMm / 3;
    for (std::size_t i = 0; i < asked.size(); ++i) {
        const double x = kMargin + double(i / kRows) * columnWidth, y = top + 7 + height + 6 + double(i % kRows) * 7;
        pdf.Text(x, y, std::to_string(i + 1) + ".", kTextFont);
        pdf.Line(x + 8, y + 5, x + columnWidth - 4, y + 5, 0.3, kInk);
    }
}

std::vector<uint8_t> BuildSheet(const Request& r, const std::vector<Question>& asked, const OptionRecord& options,
                                const PaperColours& paper, ui::Picture& moon) {
    ui::PdfDocument pdf(std::string("Ardo Night Tutor worksheet: ") + r.sheet->title);
    const int questionPages = r.sheet->moon ? 1 : (int(asked.size()) + kChartsPerPage - 1) / kChartsPerPage;
    const int pages = questionPages + 1;
    if (r.sheet->moon) MoonPage(pdf, r, asked, moon);
    ui::Picture chart;
    for (std::size_t i = 0; i < asked.size() && !r.sheet->moon; ++i) {
        const int slot = int(i) % kChartsPerPage;
        if (slot == 0) {
            if (i > 0) pdf.NewPage();
            PageHeading(pdf, *r.sheet, false, int(i) / kChartsPerPage + 1, pages);
        }
        const double top = kMargin + 15 + slot * (kChartHeightMm + 22);
        pdf.Text(kMargin, top, "Question " + std::to_string(i + 1) + ".  " + r.sheet->instruction, kTextFont);
        DrawQuestionChart(chart, asked[i], *r.sheet, options, paper);
        const double chartTop = top + 7;
        pdf.DrawPicture(chart, kMargin, chartTop, kChartWidthMm, kChartHeightMm);
        pdf.Frame(kMargin, chartTop, kChartWidthMm, kChartHeightMm, 0.3, kInk);
        const double answerTop = chartTop + kChartHeightMm + 4;
        pdf.Text(kMargin, answerTop, "Answer " + std::to_string(i + 1) + ":", kTextFont);
        pdf.Line(kMargin + 22, answerTop + 5, kMargin + kChartWidthMm, answerTop + 5, 0.3, kInk);
    }
    pdf.NewPage();
    PageHeading(pdf, *r.sheet, true, pages, pages);
    const double lineHeight = pdf.LineHeight(kTextFont) + 1;
    // One column: the most questions a sheet holds fit on the page.
    for (std::size_t i = 0; i < asked.size(); ++i)
        pdf.Text(kMargin, kMargin + 15 + double(i) * lineHeight, std::to_string(i + 1) + ".  " + asked[i].answer,
                 kTextFont);
    return pdf.Finish();
}

}  // namespace

bool IsWorksheetRequest(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--worksheet") == 0) return true;
    return false;
}

int WorksheetMain(int argc, char** argv) {
    std::string error;
    const std::optional<Request> request = Parse(argc, argv, error);
    if (!request) {
        std::fprintf(stderr, "ardow-chart: %s; usage: %s\n", error.c_str(), kWorksheetUsage);
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ui::CreateApplication(argc, argv);
    if (!PrepareFiles(request->dataDir)) return 1;
    if (!PrepareOutput(request->out, "worksheet")) return 1;

    OptionRecord options{};
    ColorRecord colors{};
    if (request->sheet->optionSet > 0 && !ReadOptionRecord(request->sheet->optionSet, options))
        std::fprintf(stderr, "ardow-chart: warning: config.dat has no option set %d\n", request->sheet->optionSet);
    if (!ReadColorRecord(colors)) std::fprintf(stderr, "ardow-chart: warning: color.dat is missing\n");
    const PaperColours paper = PrintColors(colors, ReadKeyedSettings());

    ui::Picture moon;
    if (request->sheet->moon && !moon.LoadFromFile("moon.bmp")) {
        std::fprintf(stderr, "ardow-chart: moon.bmp is missing\n");
        return 1;
    }
    auto pool = ReadPool(*request->sheet, options, error);
    if (!pool) {
        std::fprintf(stderr, "ardow-chart: %s\n", error.c_str());
        return 1;
    }
    const int askable = CountAskable(pool->askable);
    if (askable < request->count) {
        std::fprintf(stderr, "ardow-chart: only %d questions of this quiz can be asked with its options\n", askable);
        return 1;
    }
    // The quiz's own pick, each item at most once on a sheet; the seed makes it repeatable.
    ui::SetRandSeed(request->seed);
    PickHistoryRow history{};
    std::vector<Question> asked;
    for (int i = 0; i < request->count; ++i) {
        const auto pick = PickQuestion(history, pool->first, pool->askable, ui::Random, 0);
        const std::size_t index = std::size_t(*pick - pool->first);
        pool->askable[index] = false;
        asked.push_back(pool->questions[index]);
    }

    const std::vector<uint8_t> pdf = BuildSheet(*request, asked, options, paper, moon);
    if (const ui::WriteResult saved = ui::WriteFileAtomic(request->out, pdf); !saved) {
        std::fprintf(stderr, "ardow-chart: %s\n", saved.message.c_str());
        return 1;
    }
    if (request->listQuestions)
        for (std::size_t i = 0; i < asked.size(); ++i) std::printf("%zu %s\n", i + 1, asked[i].answer.c_str());
    return 0;
}

}  // namespace ardow
