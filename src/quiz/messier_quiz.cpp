/*
 * Asks for the number, the type or both of a Messier object circled on the chart. Start loads the
 * catalogue and shows the choice panel, whose OK button fixes MesQuizMode and draws the first
 * object. OpenAnswer then shows the number entry or the type list, the matching handler passes a
 * verdict to the host, and Next moves on. MNumDue records which half of a double question comes
 * next. MessierTable has to be filled by PrepareRun before Pick or AnswerClick runs, because both
 * take records from it by number.
 */
#include "quiz/messier_quiz.h"

#include "chart/catalogue.h"
#include "chart/fonts.h"
#include "chart/messier.h"
#include "quiz/answers.h"
#include "quiz/quiz_start.h"
#include "ui/dialogs.h"
#include "ui/panel_parts.h"
#include "ui/platform.h"

namespace ardow {

namespace {

// 'B' satisfies this test and AsksTypes alike, while 0, the mode before a first choice, satisfies
// neither.
bool AsksNumbers(char mode) { return mode == 'N' || mode == 'B'; }
bool AsksTypes(char mode) { return mode == 'T' || mode == 'B'; }

// Every object but M102 can be asked (Tonight only, when it is up).
QuizPool MessierPool(const std::vector<MessierRecord>& objects, const PoolChoice& choice) {
    QuizPool pool;
    pool.first = 1;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const MessierRecord& m = objects[i];
        const int n = int(i) + 1;
        // The excluded object is marked rather than skipped, so askable and items stay parallel
        // and first + i remains the Messier number: index 30 is M 31 before and after the gap.
        pool.askable.push_back(n != kNeverAskedMessier);
        pool.items.push_back({"M " + std::to_string(n) + ", " + MessierTypeName(m.ObjType.str()), int16_t(m.Con),
                              m.RA.get(), m.Dec.get(), {}});
    }
    KeepUpTonight(pool, choice);
    return pool;
}

class MessierRules final : public QuizRules {
public:
    // Builds its pool with the same MessierPool that Pick uses, so numbering and exclusions agree
    // between the two.
    std::optional<QuizPool> ReadPool(const PoolChoice& choice, std::string& error) const override {
        return CataloguePool<MessierRecord>(kMessierFile, kMessierCount, error,
                                            [&](const auto& objects) { return MessierPool(objects, choice); });
    }
    Pixel DrawQuestion(const QuestionChart& chart, const QuizItem& item) const override {
        return DrawCircledQuestion(chart, item, chart.colors.MObjectColor.get());
    }
    QuizSheetLayout Sheet() const override { return {"Give the Messier number and the type of the circled object."}; }
};

constexpr const char* kUpTonightItems = "Messier objects";

}  // namespace

// The handlers capture this, so the quiz must stay at one address while its controls live. The
// controls are owned by members and go when the quiz goes.
TMessierQuiz::TMessierQuiz(QuizHost& host, const QuizScene& scene) : TQuiz(QuizKind::Mes, host, scene) {
    MQuizGroup = ui::MakeGroup(scene_.window, "Messier Object Quiz", 16, 48, 321, 129);
    ui::GroupBox& mes = *MQuizGroup;
    Label16 = ui::MakeLabel(mes, "Quiz on M. numbers, object types or both?", 8, 22, 309, 19);
    Label16->SetFont(kBoldArial15);
    MNumRadio = std::make_unique<ui::RadioButton>(mes, "Messier Numbers");
    MNumRadio->SetBounds(32, 48, 161, 17);
    MObjTypeRadio = std::make_unique<ui::RadioButton>(mes, "Object Types");
    MObjTypeRadio->SetBounds(32, 70, 161, 17);
    MBothRadio = std::make_unique<ui::RadioButton>(mes, "Both");
    MBothRadio->SetBounds(32, 92, 161, 17);
    // Beside the choices, above OK.
    TonightCheck = std::make_unique<ui::CheckBox>(mes, kTonightOnlyCaption);
    TonightCheck->SetBounds(200, 48, 113, 17);
    MWhichDoneButton = ui::MakeOkButton(mes, 232, 92);
    MWhichDoneButton->SetDefault(true);
    MWhichDoneButton->OnClick = [this] { MWhichDoneButtonClick(); };

    MQNumGroup = ui::MakeGroup(scene_.window, "Messier Number Entry", 32, 24, 185, 89);
    ui::GroupBox& num = *MQNumGroup;
    Label17 = ui::MakeLabel(num, "Messier Number: ", 12, 30, 121, 17);
    MQNumEdit = std::make_unique<ui::MaskEdit>(num);
    MQNumEdit->SetEditMask("999;0; ");
    MQNumEdit->SetBounds(136, 26, 41, 22);
    MQNumEdit->OnExit = [this] { MQNumEditExit(); };
    MQNumOKButton = ui::MakeOkButton(num, 55, 56);
    MQNumOKButton->SetDefault(true);
    MQNumOKButton->OnClick = [this] { MQNumOKButtonClick(); };
}

// Loads into a local table and moves it into MessierTable after both checks pass, so a failure
// leaves the member as it was.
bool TMessierQuiz::PrepareRun() {
    auto table = LoadCatalogue<MessierRecord>(kMessierFile, kMessierCount);
    // A short table counts as a missing file, since later code indexes it by any number up to the
    // full count.
    if (table.size() < std::size_t(kMessierCount)) {
        ReportMissingQuizFile(Caption(), kMessierFile);
        return false;
    }
    if (!ListComplete(AnswerList())) {
        ReportMissingQuizFile(Caption(), kMTypeListData.name);
        return false;
    }
    MessierTable = std::move(table);
    return true;
}

void TMessierQuiz::AskQuestion(char question) {
    // A type question gives the number on the chart, as a run of types does.
    MesQuizMode = question == 'T' ? 'T' : 'N';
    // OpenAnswer clears this flag only in a mode that also asks types, so with 'N' each opening
    // asks for the number again.
    MNumDue = MesQuizMode == 'N';
}

void TMessierQuiz::Start() {
    // Comes before BeginQuizRun, so that missing data leaves no run begun.
    if (!PrepareRun()) return;
    host_.BeginQuizRun(kind_);
    ui::Dialogs().MessageBox("Click on each chart to name the centered Messier Object.", Caption(), ui::Buttons::Ok,
                             ui::Icon::None);
    MQuizGroup->Show();
    MNumRadio->SetChecked(true);
    MNumRadio->SetFocus();
}

void TMessierQuiz::MWhichDoneButtonClick() {
    host_.HideAndRepaint(*MQuizGroup);
    // With neither of the other two buttons checked the mode falls back to numbers.
    MesQuizMode = MObjTypeRadio->Checked() ? 'T' : MBothRadio->Checked() ? 'B' : 'N';
    MNumDue = AsksNumbers(MesQuizMode);
    // Has to precede Pick, which builds its pool from Choice() and words its failure text from
    // Tonight().
    if (!TakeTonight(TonightCheck->Checked())) {
        host_.StopQuizRun(kind_, "");
        return;
    }
    Pick();
    scene_.window.SetBusyCursor(false);
}

void TMessierQuiz::Pick() {
    QuizState& quiz = scene_.quiz;
    const QuizPool pool = MessierPool(MessierTable, Choice());
    const std::string whyNot = Tonight() ? TonightTooFewText(kUpTonightItems, CountAskable(pool.askable), *Tonight())
                                         : "No Messier object can be asked.";
    const auto pick = host_.PickOrStop(kind_, pool.askable, whyNot);
    // Without a pick, QuizPick, markedAt_ and the chart keep what they had.
    if (!pick) return;
    quiz.QuizPick = *pick;
    // QuizPick holds a Messier number, so the pool index is the pick less first: M 31 is item 30.
    // ShowNumber reads both QuizPick and markedAt_, hence they are set before it is called.
    markedAt_ = DrawQuestion(pool.items[std::size_t(*pick - pool.first)]);
    // With type questions only, the number is given.
    if (MesQuizMode == 'T') ShowNumber();
    scene_.chart.PictureChanged();
}

void TMessierQuiz::ShowNumber() {
    WriteOnPicture(scene_.chart, markedAt_.X + kBesideRing, markedAt_.Y, scene_.colors.MLabelFont,
                   std::to_string(scene_.quiz.QuizPick));
}

void TMessierQuiz::Next() {
    // With 'B', OpenAnswer has cleared MNumDue on showing the number entry, so the first Next goes
    // to the type list and sets it again, and the second Next picks a new object. With 'T' the
    // flag stays false, which is why the mode is tested too.
    if (MNumDue || MesQuizMode == 'T') {
        Pick();
    } else {
        // The type of the same object, without another chart click.
        MNumDue = true;
        OpenAnswerList(AnswerList());
    }
}

void TMessierQuiz::OpenAnswer() {
    if (MNumDue) {
        MQNumEdit->SetText("");
        MQNumGroup->Show();
        MQNumEdit->SetFocus();
        if (AsksTypes(MesQuizMode)) MNumDue = false;
    } else {
        // Only 'B' rearms the flag here; a run of types leaves it false and so always comes to
        // this branch.
        if (AsksNumbers(MesQuizMode)) MNumDue = true;
        OpenAnswerList(AnswerList());
    }
}

// Stores the typed number in scene_.messierNumber, the value MQNumOKButtonClick compares, so this
// must run before that click is handled. An empty entry stores nothing and leaves the earlier
// number there.
void TMessierQuiz::MQNumEditExit() {
    const MessierEntry entry = ReadMessierEntry(MQNumEdit->Text());
    if (entry.kind == MessierEntry::Empty) {
        MQNumEdit->SetModified(false);
        return;
    }
    if (!entry.value) {
        ui::Dialogs().ShowMessage(ui::InvalidIntegerMessage(entry.digits));
        MQNumEdit->SetFocus();
        return;
    }
    scene_.messierNumber = *entry.value;
    if (entry.kind == MessierEntry::Refused) {
        ui::Dialogs().ShowMessage(kMessierNumberError);
        MQNumEdit->SetFocus();
    }
}

void TMessierQuiz::MQNumOKButtonClick() {
    // A refused number keeps the entry open for a correction.
    const MessierEntry entry = ReadMessierEntry(MQNumEdit->Text());
    if (entry.kind == MessierEntry::Refused) return;
    MQNumGroup->Hide();
    // Once the run has ended the panel is just closed, and no verdict is given.
    if (!scene_.mode.Runs(kind_)) return;
    // An empty entry is a wrong answer, never one typed earlier.
    const int16_t asked = scene_.quiz.QuizPick;
    host_.ShowVerdict("Continue...", entry.kind == MessierEntry::Accepted && scene_.messierNumber == asked,
                      "This object is M " + std::to_string(asked), {kind_, 'N', asked}, "M " + std::to_string(asked));
}

std::string TMessierQuiz::QuestionsAsked() const {
    const char mode = MesQuizMode;
    // Mode 0 gives "N", 'T' gives "T" and 'B' gives "NT".
    return std::string(AsksNumbers(mode) || !AsksTypes(mode) ? "N" : "") + (AsksTypes(mode) ? "T" : "");
}

void TMessierQuiz::AnswerClick() {
    const int line = AnswerList().ItemIndex();
    // List lines run parallel to MTypeCodes. With no line selected the index is negative, and the
    // bounds test keeps it from reaching the array.
    const std::string chosen = line >= 0 && line < int(MTypeCodes.size()) ? MTypeCodes[std::size_t(line)] : "";
    const int16_t asked = scene_.quiz.QuizPick;
    const ShortString<3>& type = MessierTable[std::size_t(asked - 1)].ObjType;
    const std::string typeName = MessierTypeName(type.str());
    // The comparison is between type codes; the readable name serves only the texts.
    host_.ShowVerdict("Next Object", type == chosen, "This object is a " + typeName, {kind_, 'T', asked},
                      "M " + std::to_string(asked) + ": " + typeName);
}

template <>
const QuizRules& RulesOf<QuizKind::Mes>() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const MessierRules rules;
    return rules;
}

template <>
std::unique_ptr<TQuiz> MakeQuiz<QuizKind::Mes>(QuizHost& host, const QuizScene& scene) {
    return std::make_unique<TMessierQuiz>(host, scene);
}

}  // namespace ardow
