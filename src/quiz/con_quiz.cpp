// The constellation quiz: name the constellation at the centre of the chart.
#include "app/ardo_main_form.h"
#include "chart/catalogue.h"
#include "quiz/answers.h"
#include "quiz/quiz_start.h"
#include "settings/settings_files.h"
#include "ui/dialogs.h"

namespace ardow {

namespace {

constexpr const char* kCaption = "Constellation Quiz";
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

void TArdoMainForm::ConQuiz1Click() {
    if (Mode.QuizActive) return;
    const auto records = ReadConstRecords();
    if (records.size() < std::size_t(kQuizConstellations)) {
        ReportMissingQuizFile(kCaption, kConstFile);
        return;
    }
    if (!ListComplete(*ConHlp)) {
        ReportMissingQuizFile(kCaption, kConstListData.name);
        return;
    }
    // The limit is checked before the option set is loaded, so a quiz that
    // cannot start leaves the chart options as they were.
    OptionRecord options = ActiveOptions;
    ReadOptionRecord(1, options);
    const int16_t southLimit = options.SouthLimitDeg.get();
    if (CountAskable(AskableConstellations(records, southLimit)) < kMinAskable) {
        ui::Dialogs().MessageBox(TooFewConstellationsText(southLimit), kCaption, ui::Buttons::Ok, ui::Icon::Warning);
        return;
    }
    BeginQuizRun(&ModeFlags::ConQuizActive, 1);
    ui::Dialogs().MessageBox("Click on each chart to name the centered constellation.", kCaption, ui::Buttons::Ok,
                             ui::Icon::None);
    PickConst();
    Window().SetBusyCursor(false);
}

void TArdoMainForm::PickConst() {
    // const.dat is read afresh for every question, so a file that went missing
    // during the run ends it instead of leaving the pick without a candidate.
    const auto records = ReadConstRecords();
    const int16_t southLimit = ActiveOptions.SouthLimitDeg.get();
    const std::string whyNot = records.size() < std::size_t(kQuizConstellations)
                                   ? MissingFileMessage(kConstFile)
                                   : TooFewConstellationsText(southLimit);
    const auto pick = PickOrStop(kRowConst, 0, AskableConstellations(records, southLimit), kCaption, whyNot);
    if (!pick) return;
    View.CurrentConst = *pick;
    CenterOnConstellation(View, Geometry);
    DrawChart();
}

void TArdoMainForm::ConHlpClick() {
    ConHlp->Hide();
    if (!Mode.ConQuizActive) {
        EnableMenus();
        return;
    }
    const ConstellationName right = ConstellationFromLine(ConHlp->Item(View.CurrentConst));
    ShowVerdict(kCaption, "Next Const.", ConHlp->ItemIndex() == View.CurrentConst,
                ConstellationAnswerText(ConHlp->Item(View.CurrentConst)), {QuizKind::Con, '-', View.CurrentConst},
                right.Name + " (" + right.Abbreviation + ")");
}

}  // namespace ardow
