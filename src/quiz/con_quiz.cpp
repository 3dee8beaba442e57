#include "quiz/con_quiz.h"

#include "chart/catalogue.h"
#include "chart/renderer.h"
#include "quiz/answers.h"
#include "quiz/quiz_start.h"
#include "settings/settings_files.h"
#include "ui/dialogs.h"

namespace ardow {

namespace {

constexpr int kHighlightWidth = 3;  // pixels: the constellation's lines after a miss
constexpr int kQuizConstellations = 88;  // Serpens' second part is no question of its own

// Constellation c can be asked when its centre lies strictly north of the limit.
std::vector<bool> AskableConstellations(const std::vector<ConstRecord>& records, int16_t southLimit) {
    std::vector<bool> askable(kQuizConstellations, false);
    if (records.size() < std::size_t(kQuizConstellations)) return askable;
    for (int c = 0; c < kQuizConstellations; ++c) askable[std::size_t(c)] = records[std::size_t(c)].Dec.get() > southLimit;
    return askable;
}

std::string TooFewConstellationsText(int16_t southLimit) {
    return "Fewer than six constellations have their centre north of the southern declination limit of " +
           std::to_string(southLimit) +
           " degrees, so the quiz cannot go on.  Lower the limit with File, Options, Con. Quiz Config.";
}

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
    if (CountAskable(AskableConstellations(records, southLimit)) < kMinAskable) {
        ui::Dialogs().MessageBox(TooFewConstellationsText(southLimit), Caption(), ui::Buttons::Ok, ui::Icon::Warning);
        return;
    }
    host_.BeginQuizRun(kind_);
    ui::Dialogs().MessageBox("Click on each chart to name the centered constellation.", Caption(), ui::Buttons::Ok,
                             ui::Icon::None);
    Pick();
    scene_.window.SetBusyCursor(false);
}

void TConQuiz::Pick() {
    // const.dat is read afresh for every question, so a file that went missing
    // during the run ends it instead of leaving the pick without a candidate.
    const auto records = ReadConstRecords();
    const int16_t southLimit = scene_.options.SouthLimitDeg.get();
    const std::string whyNot = records.size() < std::size_t(kQuizConstellations)
                                   ? MissingFileMessage(kConstFile)
                                   : TooFewConstellationsText(southLimit);
    const auto pick = host_.PickOrStop(kind_, AskableConstellations(records, southLimit), whyNot);
    if (!pick) return;
    scene_.view.CurrentConst = *pick;
    CenterOnConstellation(scene_.view, scene_.geometry);
    host_.DrawChart();
}

void TConQuiz::ShowRightAnswer() {
    ui::Picture& chart = scene_.chart.picture();
    PlottedTable plotted;  // the lines plot no object
    ChartLayers layers(chart.canvas(), scene_.view, scene_.geometry, scene_.options, scene_.colors, plotted);
    chart.canvas().SetPenWidth(kHighlightWidth);
    layers.DrawBounds(scene_.colors.CurBoundColor.get(), false);
    layers.DrawLines(scene_.colors.CurLineColor.get(), false);
    chart.canvas().SetPenWidth(1);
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

}  // namespace ardow
