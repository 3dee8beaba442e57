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
#include "chart/print_palette.h"
#include "chart/renderer.h"
#include "chart/messier.h"
#include "chart/moon.h"
#include "quiz/answers.h"
#include "quiz/pick.h"
#include "quiz/quiz_rules.h"
#include "quiz/quiz_state.h"
#include "quiz/quiz_table.h"
#include "settings/settings_files.h"
#include "ui/canvas.h"
#include "ui/controls.h"
#include "ui/files.h"
#include "ui/print_document.h"
#include "ui/platform.h"
#include "arguments.h"
#include "shared.h"

namespace ardow {

namespace {

// The quizzes that print: those whose rules give a sheet, in the quiz table's order.
std::vector<QuizKind> PrintedQuizzes() {
    std::vector<QuizKind> printed;
    for (const QuizKindInfo& k : kQuizKinds)
        if (k.rules().Sheet().instruction) printed.push_back(k.kind);
    return printed;
}

std::string PrintedIds() {
    std::string ids;
    for (const QuizKind kind : PrintedQuizzes()) ids += (ids.empty() ? "" : "|") + std::string(KindInfo(kind).id);
    return ids;
}

const std::string kUsageText = "ardow-chart --worksheet " + PrintedIds() +
                               " --count N --seed S [--paper a4|letter] [--palette colours|black] "
                               "[--data-dir DIR] --out FILE.pdf [--list-questions]";

}  // namespace

const char* const kWorksheetUsage = kUsageText.c_str();

namespace {

constexpr int kMostQuestions = 40;
constexpr int kChartsPerPage = 2;
// The chart as the program draws it in a window of a screen's size at 96 dots
// per inch, 170 mm wide, in the proportions of a 1000 x 580 window: the labels'
// offsets and the quiz's circle keep their screen proportions to the text.
constexpr int kChartW = 640, kChartH = 371;
constexpr double kMargin = 20, kChartWidthMm = 170, kChartHeightMm = kChartWidthMm * kChartH / kChartW;

using Question = QuizItem;

// A quiz that can be printed: its id, title and option set are its row of the
// quiz table, its instruction and layout its rules' sheet.
struct QuizSheet {
    QuizKind kind;
    const QuizRules& rules() const { return KindInfo(kind).rules(); }
    const char* id() const { return KindInfo(kind).id; }
    const char* title() const { return KindInfo(kind).caption; }
    int optionSet() const { return KindInfo(kind).optionSet; }
    const char* instruction() const { return rules().Sheet().instruction; }
    bool moon() const { return rules().Sheet().moon; }
};

struct Request {
    std::optional<QuizSheet> sheet;
    int count = 0;
    uint32_t seed = 0;
    std::string out;
    std::optional<std::string> dataDir;
    bool listQuestions = false;
    ui::Paper paper = ui::Paper::A4;
    std::optional<PrintPalette> palette;  // settings.ini's when not given
};

// The options of a worksheet, taken into `r`; `seeded` says whether --seed was given.
Options WorksheetOptions(Request& r, bool& seeded) {
    const auto whole = [](auto& into, long lo, long hi, bool* given) {
        return [&into, lo, hi, given](const char* v, std::string&) {
            const auto n = ParseWhole(v, lo, hi);
            into = n ? std::decay_t<decltype(into)>(*n) : 0;
            if (given) *given = n.has_value();
            return n.has_value();
        };
    };
    return {
        {"--worksheet", PrintedIds(), "a worksheet of that quiz",
         [&r](const char* v, std::string&) {
             for (const QuizKind kind : PrintedQuizzes())
                 if (std::strcmp(v, KindInfo(kind).id) == 0) r.sheet = QuizSheet{kind};
             return r.sheet.has_value();
         }},
        {"--count", "N", "the number of questions, 1 to " + std::to_string(kMostQuestions) + " (lunar 1 to " +
                             std::to_string(kLunarFeatureCount) + ")",
         whole(r.count, 1, kMostQuestions, nullptr)},
        {"--seed", "S", "the seed of the questions' choice, 0 to 4294967295: the same seed, the same sheet",
         whole(r.seed, 0, UINT32_MAX, &seeded)},
        PaperOption(r.paper),
        PaletteOption(r.palette),
        DataDirOption(r.dataDir),
        OutOption(r.out, "the worksheet, a PDF: the name must end in .pdf"),
        Switch("--list-questions", "also print each question's number and answer", r.listQuestions),
    };
}

std::optional<Request> Parse(int argc, char** argv, std::string& error) {
    Request r;
    bool seeded = false;
    error = ReadOptions(argc, argv, WorksheetOptions(r, seeded));
    if (!error.empty()) return std::nullopt;
    if (r.count == 0) error = "--count is required";
    else if (!seeded) error = "--seed is required";
    else if (r.out.empty()) error = "--out is required";
    if (!error.empty()) return std::nullopt;
    return r;
}

void DrawQuestionChart(ui::Canvas& chart, const Question& q, const QuizSheet& sheet, const OptionRecord& options,
                       const ColorRecord& colors, const ChartExtras& extras) {
    const WindowGeometry geometry = ChartGeometry(kChartW, kChartH);
    ViewState view;
    view.FieldSize = options.FieldSizeDeg.get();
    PlottedTable plotted;
    sheet.rules().DrawQuestion({chart, view, geometry, options, colors, plotted, extras}, q);
}

const ui::Font kTitleFont{ui::Rgb(0, 0, 0), "Liberation Sans", 14, ui::Bold};
const ui::Font kTextFont{ui::Rgb(0, 0, 0), "Liberation Sans", 11, 0};
const ui::Font kSmallFont{ui::Rgb(0, 0, 0), "Liberation Sans", 9, 0};
constexpr ui::Color kInk = ui::Rgb(0, 0, 0);
const ui::Font kMoonNumberFont{kInk, "Liberation Sans", 9, ui::Bold};

// The answer key has no blanks for the pupil's name.
void PageHeading(ui::PrintDocument& pdf, const QuizSheet& sheet, bool key, int page, int pages) {
    pdf.Text(kMargin, kMargin, std::string("Ardo Night Tutor worksheet: ") + sheet.title() + (key ? ", answer key" : ""),
             kTitleFont);
    if (!key) pdf.Text(kMargin, kMargin + 8, "Name: ______________________    Date: ____________", kTextFont);
    const std::string pageText = "Page " + std::to_string(page) + " of " + std::to_string(pages);
    pdf.Text(pdf.PageWidthMm() - kMargin - 22, pdf.PageHeightMm() - 12, pageText,
             kSmallFont);
}

// The Moon lightened to pale greys, light on toner and clear under black marks.
void LightenForPrint(ui::Picture& moon) {
    ui::PixelCanvas& canvas = moon.canvas();
    for (int y = 0; y < moon.Height(); ++y)
        for (int x = 0; x < moon.Width(); ++x) canvas.SetPixel(x, y, PaleForPrint(moon.Pixel(x, y)));
}

// The Moon as the quiz shows it, lightened, every feature asked marked with a
// black circle and numbered; below it a blank for each number.
void MoonPage(ui::PrintDocument& pdf, const Request& r, const std::vector<Question>& asked, ui::Picture& moon) {
    PageHeading(pdf, *r.sheet, false, 1, 2);
    const double top = kMargin + 15;
    pdf.Text(kMargin, top, r.sheet->instruction(), kTextFont);
    const double height = kChartWidthMm * moon.Height() / moon.Width();
    LightenForPrint(moon);
    pdf.DrawPicture(moon, kMargin, top + 7, kChartWidthMm, height);
    {
        const auto canvas = pdf.Area(kMargin, top + 7, kChartWidthMm, height, moon.Width(), moon.Height());
        canvas->SetFont(kMoonNumberFont);
        canvas->SetPenColor(kInk);
        canvas->SetPaperLine({0.8, ui::PaperStroke::Solid});
        canvas->SetBrushStyle(ui::BrushStyle::Clear);
        for (std::size_t i = 0; i < asked.size(); ++i) {
            const Question& q = asked[i];
            const LunarPosition at = q.onMoon;
            canvas->Ellipse(at.X - 4, at.Y - 4, at.X + 5, at.Y + 5);
            canvas->TextOut(at.X + 6, at.Y - 12, std::to_string(i + 1));
        }
    }
    constexpr int kRows = 11;
    const double columnWidth = kChartWidthMm / 3;
    for (std::size_t i = 0; i < asked.size(); ++i) {
        const double x = kMargin + double(i / kRows) * columnWidth, y = top + 7 + height + 6 + double(i % kRows) * 7;
        pdf.Text(x, y, std::to_string(i + 1) + ".", kTextFont);
        pdf.Line(x + 8, y + 5, x + columnWidth - 4, y + 5, 0.3, kInk);
    }
}

std::vector<uint8_t> BuildSheet(const Request& r, const std::vector<Question>& asked, const OptionRecord& options,
                                const ColorRecord& colors, const ChartExtras& extras, ui::Picture& moon) {
    ui::PrintDocument pdf(ui::DocumentFormat::Pdf, std::string("Ardo Night Tutor worksheet: ") + r.sheet->title(),
                          r.paper);
    const int questionPages = r.sheet->moon() ? 1 : (int(asked.size()) + kChartsPerPage - 1) / kChartsPerPage;
    const int pages = questionPages + 1;
    if (r.sheet->moon()) MoonPage(pdf, r, asked, moon);
    for (std::size_t i = 0; i < asked.size() && !r.sheet->moon(); ++i) {
        const int slot = int(i) % kChartsPerPage;
        if (slot == 0) {
            if (i > 0) pdf.NewPage();
            PageHeading(pdf, *r.sheet, false, int(i) / kChartsPerPage + 1, pages);
        }
        const double top = kMargin + 15 + slot * (kChartHeightMm + 22);
        pdf.Text(kMargin, top, "Question " + std::to_string(i + 1) + ".  " + r.sheet->instruction(), kTextFont);
        const double chartTop = top + 7;
        DrawQuestionChart(*pdf.Area(kMargin, chartTop, kChartWidthMm, kChartHeightMm, kChartW, kChartH), asked[i],
                          *r.sheet, options, colors, extras);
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

std::string WorksheetOptionsHelp() {
    Request r;
    bool seeded = false;
    return OptionsHelp("options of a worksheet (--worksheet)", WorksheetOptions(r, seeded));
}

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
    if (!StartChart(argc, argv, request->dataDir, request->out, "worksheet")) return 1;
    // After the refusal of the program's own files, which says more.
    if (!EndsWith(request->out, ".pdf")) {
        std::fprintf(stderr, "ardow-chart: a worksheet is a PDF: --out must end in .pdf, not '%s'\n",
                     Leaf(request->out).c_str());
        return 2;
    }

    OptionRecord options{};
    ColorRecord colors{};
    KeyedSettings keyed;
    ReadChartSettings(request->sheet->optionSet(), options, colors, keyed);
    const PrintPalette palette = request->palette.value_or(PrintPaletteOf(keyed));

    ui::Picture moon;
    if (request->sheet->moon() && !moon.LoadFromFile("moon.bmp")) {
        std::fprintf(stderr, "ardow-chart: moon.bmp is missing\n");
        return 1;
    }
    auto pool = request->sheet->rules().ReadPool({options}, error);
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
        asked.push_back(pool->items[index]);
    }

    const std::vector<uint8_t> pdf = BuildSheet(*request, asked, options, PrintColors(colors, palette),
                                                ChartExtrasFrom(OnPaper(keyed, palette)), moon);
    if (const ui::WriteResult saved = ui::WriteFileAtomic(request->out, pdf); !saved) {
        std::fprintf(stderr, "ardow-chart: %s\n", saved.message.c_str());
        return 1;
    }
    if (request->listQuestions)
        for (std::size_t i = 0; i < asked.size(); ++i) std::printf("%zu %s\n", i + 1, asked[i].answer.c_str());
    return 0;
}

}  // namespace ardow
