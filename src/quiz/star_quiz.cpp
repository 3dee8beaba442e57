#include "quiz/star_quiz.h"

#include "chart/catalogue.h"
#include "formats/real48.h"
#include "quiz/answers.h"
#include "quiz/quiz_start.h"
#include "settings/option_text.h"
#include "ui/dialogs.h"
#include "ui/panel_parts.h"
#include "ui/platform.h"

namespace ardow {

namespace {

std::optional<long double> EnteredMagLimit(const ui::MaskEdit& edit) {
    const auto value = ReadMagnitude(WithoutBlanks(edit.Text(), 3));
    if (value && MagLimitInRange(*value)) return value;
    return std::nullopt;
}

// A star can be asked when it lies strictly north of the southern limit and
// is no fainter than the magnitude limit (and, Tonight only, is up).
QuizPool StarPool(const std::vector<NamedStarRecord>& stars, const PoolChoice& choice) {
    QuizPool pool;
    pool.first = 1;
    const int16_t south = choice.options.SouthLimitDeg.get();
    for (const NamedStarRecord& s : stars) {
        pool.askable.push_back(s.Dec.get() > south && s.Mag.get() <= choice.magLimit);
        pool.items.push_back({s.Name.str(), int16_t(s.Con), s.RA.get(), s.Dec.get(), {}});
    }
    KeepUpTonight(pool, choice);
    return pool;
}

class StarRules final : public QuizRules {
public:
    std::optional<QuizPool> ReadPool(const PoolChoice& choice, std::string& error) const override {
        return CataloguePool<NamedStarRecord>(kStarNameFile, kNamedStarCount, error,
                                              [&](const auto& stars) { return StarPool(stars, choice); });
    }
    Pixel DrawQuestion(const QuestionChart& chart, const QuizItem& item) const override {
        return DrawCircledQuestion(chart, item, chart.colors.StarLabelFont.FontColor.get());
    }
    QuizSheetLayout Sheet() const override { return {"Name the circled star."}; }
};

constexpr const char* kUpTonightItems = "named stars within the limits";

}  // namespace

TStarQuiz::TStarQuiz(QuizHost& host, const QuizScene& scene) : TQuiz(QuizKind::Star, host, scene) {
    StarMagGroup = ui::MakeGroup(scene_.window, "Bright Star Quiz", 30, 258, 393, 129);
    ui::GroupBox& star = *StarMagGroup;
    Label2 = ui::MakeLabel(star, "Enter star magnitude limit for quiz, then \"ok\".", 16, 22, 361, 17);
    Label3 = ui::MakeLabel(star, "Click on each chart to name the indicated star.", 16, 42, 361, 17);
    Label1 = ui::MakeLabel(star, "Mag. limit:", 16, 76, 81, 17);
    MagLimitEdit = std::make_unique<ui::MaskEdit>(star);
    MagLimitEdit->SetEditMask("9.9;1; ");
    MagLimitEdit->SetBounds(100, 72, 41, 22);  // room for the caret after the last digit
    MagLimitEdit->OnExit = [this] { MagLimitEditExit(); };
    MagLimitLabel = ui::MakeLabel(star, "(between 2.0 and 7.0)", 152, 76, 161, 17);
    // Below the limit, clear of the specified controls.
    TonightCheck = std::make_unique<ui::CheckBox>(star, kTonightOnlyCaption);
    TonightCheck->SetBounds(16, 102, 161, 17);
    MagOKButton = ui::MakeOkButton(star, 296, 94);
    MagOKButton->SetDefault(true);
    MagOKButton->OnClick = [this] { MagOKButtonClick(); };
}

bool TStarQuiz::PrepareRun() {
    auto table = LoadCatalogue<NamedStarRecord>(kStarNameFile, kNamedStarCount);
    if (table.size() < std::size_t(kNamedStarCount)) {
        ReportMissingQuizFile(Caption(), kStarNameFile);
        return false;
    }
    if (!ListComplete(AnswerList())) {
        ReportMissingQuizFile(Caption(), kStarListData.name);
        return false;
    }
    StarNameTable = std::move(table);
    return true;
}

void TStarQuiz::Start() {
    if (!PrepareRun()) return;
    host_.BeginQuizRun(kind_);
    MagLimitEdit->SetText("6.0");
    StarMagLimit = R48(kStartMagLimit);
    StarMagGroup->Show();
    MagLimitEdit->SetFocus();
}

void TStarQuiz::MagLimitEditExit() {
    if (const auto limit = EnteredMagLimit(*MagLimitEdit)) {
        StarMagLimit = R48(*limit);
        return;
    }
    ui::Dialogs().ShowMessage(kMagLimitError);
    MagLimitEdit->SetFocus();
}

void TStarQuiz::MagOKButtonClick() {
    // A refused limit keeps the panel open for a correction.
    if (!EnteredMagLimit(*MagLimitEdit)) return;
    host_.HideAndRepaint(*StarMagGroup);
    if (!TakeTonight(TonightCheck->Checked())) {
        host_.StopQuizRun(kind_, "");
        return;
    }
    Pick();
    scene_.window.SetBusyCursor(false);
}

void TStarQuiz::Pick() {
    QuizState& quiz = scene_.quiz;
    const int16_t southLimit = scene_.options.SouthLimitDeg.get();
    const QuizPool pool = StarPool(StarNameTable, Choice(StarMagLimit));
    const std::string whyNot =
        Tonight() ? TonightTooFewText(kUpTonightItems, CountAskable(pool.askable), *Tonight())
                  : "Fewer than six named stars are of magnitude " + ui::FormatFixed1(StarMagLimit) +
                        " or brighter and north of the southern declination limit of " + std::to_string(southLimit) +
                        " degrees, so the quiz cannot go on.  Raise the magnitude limit, or lower the "
                        "southern limit with File, Options, Star Quiz Config.";
    const auto pick = host_.PickOrStop(kind_, pool.askable, whyNot);
    if (!pick) return;
    quiz.QuizPick = *pick;
    markedAt_ = DrawQuestion(pool.items[std::size_t(*pick - pool.first)]);
    scene_.chart.PictureChanged();
}

void TStarQuiz::ShowRightAnswer() {
    const NamedStarRecord& star = StarNameTable[std::size_t(scene_.quiz.QuizPick - 1)];
    WriteOnPicture(scene_.chart, markedAt_.X + kBesideRing, markedAt_.Y, scene_.colors.StarLabelFont, star.Name.str());
}

void TStarQuiz::AnswerClick() {
    const ui::ListBox& list = AnswerList();
    const int16_t asked = scene_.quiz.QuizPick;
    const std::string name = StarNameTable[std::size_t(asked - 1)].Name.str();
    host_.ShowVerdict("Next Star", StarNameFromLine(list.Item(list.ItemIndex())) == name, "This star is " + name,
                      {kind_, '-', asked}, name);
}

template <>
std::unique_ptr<TQuiz> MakeQuiz<QuizKind::Star>(QuizHost& host, const QuizScene& scene) {
    return std::make_unique<TStarQuiz>(host, scene);
}

}  // namespace ardow

namespace ardow {

template <>
const QuizRules& RulesOf<QuizKind::Star>() {
    static const StarRules rules;
    return rules;
}

}  // namespace ardow
