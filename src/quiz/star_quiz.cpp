// The star name quiz: name the circled bright star.
#include "app/ardo_main_form.h"
#include "chart/catalogue.h"
#include "formats/real48.h"
#include "quiz/answers.h"
#include "quiz/quiz_chart.h"
#include "quiz/quiz_start.h"
#include "settings/option_text.h"
#include "ui/dialogs.h"
#include "ui/platform.h"

namespace ardow {

namespace {

constexpr const char* kCaption = "Star Name Quiz";

std::optional<long double> EnteredMagLimit(const ui::MaskEdit& edit) {
    const auto value = ReadMagnitude(WithoutBlanks(edit.Text(), 3));
    if (value && MagLimitInRange(*value)) return value;
    return std::nullopt;
}

}  // namespace

void TArdoMainForm::StarQuiz1Click() {
    if (Mode.QuizActive) return;
    auto table = LoadCatalogue<NamedStarRecord>(kStarNameFile, kNamedStarCount);
    if (table.size() < std::size_t(kNamedStarCount)) {
        ReportMissingQuizFile(kCaption, kStarNameFile);
        return;
    }
    if (!ListComplete(*StarHlp)) {
        ReportMissingQuizFile(kCaption, kStarListData.name);
        return;
    }
    Quiz.StarNameTable = std::move(table);
    BeginQuizRun(&ModeFlags::StarQuizActive, 2);
    MagLimitEdit->SetText("6.0");
    Quiz.StarMagLimit = R48(kStartMagLimit);
    StarMagGroup->Show();
    MagLimitEdit->SetFocus();
}

void TArdoMainForm::MagLimitEditExit() {
    if (const auto limit = EnteredMagLimit(*MagLimitEdit)) {
        Quiz.StarMagLimit = R48(*limit);
        return;
    }
    ui::Dialogs().ShowMessage(kMagLimitError);
    MagLimitEdit->SetFocus();
}

void TArdoMainForm::MagOKButtonClick() {
    // A refused limit keeps the panel open for a correction.
    if (!EnteredMagLimit(*MagLimitEdit)) return;
    HideAndRepaint(*StarMagGroup);
    PickStar();
    Window().SetBusyCursor(false);
}

void TArdoMainForm::PickStar() {
    const int16_t southLimit = ActiveOptions.SouthLimitDeg.get();
    std::vector<bool> askable(Quiz.StarNameTable.size());
    for (std::size_t i = 0; i < askable.size(); ++i) {
        const NamedStarRecord& r = Quiz.StarNameTable[i];
        askable[i] = r.Dec.get() > southLimit && r.Mag.get() <= Quiz.StarMagLimit;
    }
    const std::string whyNot = "Fewer than six named stars are of magnitude " + ui::FormatFixed1(Quiz.StarMagLimit) +
                               " or brighter and north of the southern declination limit of " +
                               std::to_string(southLimit) +
                               " degrees, so the quiz cannot go on.  Raise the magnitude limit, or lower the "
                               "southern limit with File, Options, Star Quiz Config.";
    const auto pick = PickOrStop(kRowStar, 1, askable, kCaption, whyNot);
    if (!pick) return;
    Quiz.QuizPick = *pick;
    const NamedStarRecord& star = Quiz.StarNameTable[std::size_t(*pick - 1)];
    View.CurrentConst = star.Con;
    CentreProjectionOn(View, Geometry, star.RA.get(), star.Dec.get());
    DrawChart();

    CircleObject(Image1->picture().canvas(), ProjectPoint(View, Geometry, star.RA.get(), star.Dec.get()),
                 ColorSettings.StarLabelFont.FontColor.get());
    Image1->PictureChanged();
}

void TArdoMainForm::StarHlpClick() {
    StarHlp->Hide();
    if (!Mode.StarQuizActive) {
        EnableMenus();
        return;
    }
    const std::string name = Quiz.StarNameTable[std::size_t(Quiz.QuizPick - 1)].Name.str();
    ShowVerdict(kCaption, "Next Star", StarNameFromLine(StarHlp->Item(StarHlp->ItemIndex())) == name,
                "This star is " + name, {QuizKind::Star, '-', Quiz.QuizPick}, name);
}

}  // namespace ardow
