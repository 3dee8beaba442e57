#include "quiz/con_quiz.h"

#include "chart/catalogue.h"
#include "chart/renderer.h"
#include "quiz/answers.h"
#include "quiz/quiz_start.h"
#include "settings/settings_files.h"
#include "ui/dialogs.h"
#include "ui/files.h"

namespace ardow {

namespace {

constexpr int kHighlightWidth = 3;  // pixels: the constellation's lines after a miss
constexpr int kQuizConstellations = 88;  // Serpens' second part is no question of its own

// Constellation c can be asked when its centre lies strictly north of the
// limit (and, Tonight only, is up); its answer is the line of `lines` (the
// constellation list's), where given.
QuizPool ConPool(const std::vector<ConstRecord>& records, const std::vector<std::string>& lines,
                 const PoolChoice& choice) {
    QuizPool pool;
    pool.askable.assign(kQuizConstellations, false);
    pool.items.resize(kQuizConstellations);
    if (records.size() < std::size_t(kQuizConstellations)) return pool;
    const int16_t south = choice.options.SouthLimitDeg.get();
    for (int c = 0; c < kQuizConstellations; ++c) {
        const ConstRecord& r = records[std::size_t(c)];
        QuizItem& item = pool.items[std::size_t(c)];
        pool.askable[std::size_t(c)] = r.Dec.get() > south;
        if (std::size_t(c) < lines.size()) {
            const ConstellationName name = ConstellationFromLine(lines[std::size_t(c)]);
            item.answer = name.Name + " (" + name.Abbreviation + ")";
        }
        item.constellation = int16_t(c);
        item.ra = r.RA.get();
        item.dec = r.Dec.get();
    }
    KeepUpTonight(pool, choice);
    return pool;
}

// Tonight only, a constellation is up when the centre const.dat gives it is.
class ConRules final : public QuizRules {
public:
    std::optional<QuizPool> ReadPool(const PoolChoice& choice, std::string& error) const override {
        const auto records = ReadConstRecords();
        const auto lines = ui::ReadTextLines(kConstListData.name, kConstListData.count);
        if (records.size() < std::size_t(kConstCount) || lines.back().empty()) {
            error = "const.dat or constlst.dat is missing or incomplete";
            return std::nullopt;
        }
        return ConPool(records, lines, choice);
    }
    // The constellation's own home view; Tonight only, the facing view of its centre.
    Pixel DrawQuestion(const QuestionChart& chart, const QuizItem& item) const override {
        chart.view.CurrentConst = item.constellation;
        if (chart.tonight) return DrawChartCentredOn(chart, item.ra, item.dec);
        CenterOnConstellation(chart.view, chart.geometry);
        DrawChart(chart.canvas, chart.view, chart.geometry, chart.options, chart.colors, chart.plotted, chart.extras);
        return ProjectPoint(chart.view, chart.geometry, item.ra, item.dec);
    }
    QuizSheetLayout Sheet() const override { return {"Name the constellation at the centre of the chart."}; }
};

std::string TooFewConstellationsText(int16_t southLimit) {
    return "Fewer than six constellations have their centre north of the southern declination limit of " +
           std::to_string(southLimit) +
           " degrees, so the quiz cannot go on.  Lower the limit with File, Options, Con. Quiz Config.";
}

constexpr const char* kUpTonightItems = "constellations (by their centres)";

}  // namespace

bool TConQuiz::PrepareRun() {
    if (ReadConstRecords().size() < std::size_t(kQuizConstellations)) {
        ReportMissingQuizFile(Caption(), kConstFile);
        return false;
    }
    if (!ListComplete(AnswerList())) {
        ReportMissingQuizFile(Caption(), kConstListData.name);
        return false;
    }
    return true;
}

void TConQuiz::Start() {
    if (!PrepareRun()) return;
    const auto records = ReadConstRecords();
    // The limit is checked before the option set is loaded, so a quiz that
    // cannot start leaves the chart options as they were.
    OptionRecord options = scene_.options;
    ReadOptionRecord(1, options);
    const int16_t southLimit = options.SouthLimitDeg.get();
    if (CountAskable(ConPool(records, {}, {options}).askable) < kMinAskable) {
        ui::Dialogs().MessageBox(TooFewConstellationsText(southLimit), Caption(), ui::Buttons::Ok, ui::Icon::Warning);
        return;
    }
    host_.BeginQuizRun(kind_);
    ui::Dialogs().MessageBoxWithCheck("Click on each chart to name the centered constellation.", Caption(),
                                      ui::Icon::None, kTonightOnlyCaption, tonightChosen_);
    if (!TakeTonight(tonightChosen_)) {
        host_.StopQuizRun(kind_, "");
        return;
    }
    Pick();
    scene_.window.SetBusyCursor(false);
}

void TConQuiz::Pick() {
    // const.dat is read afresh for every question, so a file that went missing
    // during the run ends it instead of leaving the pick without a candidate.
    const auto records = ReadConstRecords();
    const int16_t southLimit = scene_.options.SouthLimitDeg.get();
    std::string whyNot = records.size() < std::size_t(kQuizConstellations) ? MissingFileMessage(kConstFile)
                                                                             : TooFewConstellationsText(southLimit);
    const QuizPool pool = ConPool(records, {}, Choice());
    if (Tonight() && records.size() >= std::size_t(kQuizConstellations))
        whyNot = TonightTooFewText(kUpTonightItems, CountAskable(pool.askable), *Tonight());
    const auto pick = host_.PickOrStop(kind_, pool.askable, whyNot);
    if (!pick) return;
    asked_ = pool.items[std::size_t(*pick)];
    DrawQuestion(asked_);
}

void TConQuiz::ShowRightAnswer() {
    ui::Picture& chart = scene_.chart.picture();
    PlottedTable plotted;  // the lines plot no object
    ui::Canvas& canvas = chart.canvas();
    const auto highlight = [&](ChartLayers layers) {
        canvas.SetPenWidth(kHighlightWidth);
        layers.DrawBounds(scene_.colors.CurBoundColor.get(), false);
        layers.DrawLines(scene_.colors.CurLineColor.get(), false);
        canvas.SetPenWidth(1);
    };
    if (const TonightSky* tonight = Tonight()) {
        const HorizonView facing =
            FacingViewOf(*tonight, asked_.ra, asked_.dec, scene_.options.FieldSizeDeg.get());
        const HorizonProjection projection(tonight->Sky.Frame, facing, scene_.geometry);
        highlight(ChartLayers(canvas, scene_.view, scene_.geometry, scene_.options, scene_.colors, plotted, projection));
    } else {
        highlight(ChartLayers(canvas, scene_.view, scene_.geometry, scene_.options, scene_.colors, plotted));
    }
    scene_.chart.PictureChanged();
}

void TConQuiz::AnswerClick() {
    const ui::ListBox& list = AnswerList();
    const int16_t asked = scene_.view.CurrentConst;
    const ConstellationName right = ConstellationFromLine(list.Item(asked));
    host_.ShowVerdict("Next Const.", list.ItemIndex() == asked, ConstellationAnswerText(list.Item(asked)),
                      {kind_, '-', asked}, right.Name + " (" + right.Abbreviation + ")");
}

template <>
std::unique_ptr<TQuiz> MakeQuiz<QuizKind::Con>(QuizHost& host, const QuizScene& scene) {
    return std::make_unique<TConQuiz>(host, scene);
}

template <>
const QuizRules& RulesOf<QuizKind::Con>() {
    static const ConRules rules;
    return rules;
}

}  // namespace ardow
