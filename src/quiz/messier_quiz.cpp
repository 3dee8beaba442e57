// The Messier object quiz: the number, the type, or both, of the circled object.
#include "app/ardo_main_form.h"
#include "chart/catalogue.h"
#include "chart/fonts.h"
#include "chart/messier.h"
#include "quiz/answers.h"
#include "quiz/quiz_chart.h"
#include "quiz/quiz_start.h"
#include "settings/option_text.h"
#include "ui/dialogs.h"
#include "ui/platform.h"

namespace ardow {

namespace {

constexpr const char* kCaption = "Messier Object Quiz";

bool AsksNumbers(char mode) { return mode == 'N' || mode == 'B'; }
bool AsksTypes(char mode) { return mode == 'T' || mode == 'B'; }

std::string EnteredNumberText(const ui::MaskEdit& edit) { return WithoutBlanks(edit.Text(), 3); }

bool MessierNumberInRange(long n) { return n >= kLowestMessier && n <= kHighestMessier; }

}  // namespace

void TArdoMainForm::MesQuiz1Click() {
    if (Mode.QuizActive) return;
    auto table = LoadCatalogue<MessierRecord>(kMessierFile, kMessierCount);
    if (table.size() < std::size_t(kMessierCount)) {
        ReportMissingQuizFile(kCaption, kMessierFile);
        return;
    }
    if (!ListComplete(*MTypeHlp)) {
        ReportMissingQuizFile(kCaption, kMTypeListData.name);
        return;
    }
    Quiz.MessierTable = std::move(table);
    BeginQuizRun(&ModeFlags::MesQuizActive, 3);
    ui::Dialogs().MessageBox("Click on each chart to name the centered Messier Object.", kCaption, ui::Buttons::Ok,
                             ui::Icon::None);
    MQuizGroup->Show();
    MNumRadio->SetChecked(true);
    MNumRadio->SetFocus();
}

void TArdoMainForm::MWhichDoneButtonClick() {
    HideAndRepaint(*MQuizGroup);
    Quiz.MesQuizMode = MObjTypeRadio->Checked() ? 'T' : MBothRadio->Checked() ? 'B' : 'N';
    Quiz.MNumDue = AsksNumbers(Quiz.MesQuizMode);
    PickMessier();
    Window().SetBusyCursor(false);
}

void TArdoMainForm::PickMessier() {
    std::vector<bool> askable(Quiz.MessierTable.size(), true);
    askable[kNeverAskedMessier - 1] = false;
    const auto pick = PickOrStop(kRowMessier, 1, askable, kCaption, "No Messier object can be asked.");
    if (!pick) return;
    Quiz.QuizPick = *pick;
    const MessierRecord& object = Quiz.MessierTable[std::size_t(*pick - 1)];
    View.CurrentConst = object.Con;
    CentreProjectionOn(View, Geometry, object.RA.get(), object.Dec.get());
    DrawChart();

    const Pixel at = ProjectPoint(View, Geometry, object.RA.get(), object.Dec.get());
    ui::Canvas& canvas = Image1->picture().canvas();
    CircleObject(canvas, at, ColorSettings.MObjectColor.get());
    // With type questions only, the number is given.
    if (Quiz.MesQuizMode == 'T') {
        canvas.SetFont(ToUiFont(ColorSettings.MLabelFont));
        canvas.TextOut(at.X + 7, at.Y, std::to_string(*pick));
    }
    Image1->PictureChanged();
}

void TArdoMainForm::OpenMessierInput() {
    if (Quiz.MNumDue) {
        MQNumEdit->SetText("");
        MQNumGroup->Show();
        MQNumEdit->SetFocus();
        if (AsksTypes(Quiz.MesQuizMode)) Quiz.MNumDue = false;
    } else {
        if (AsksNumbers(Quiz.MesQuizMode)) Quiz.MNumDue = true;
        OpenAnswerList(*MTypeHlp);
    }
}

void TArdoMainForm::MQNumEditExit() {
    const std::string text = EnteredNumberText(*MQNumEdit);
    if (text.empty()) {
        MQNumEdit->SetModified(false);
        return;
    }
    const auto number = ui::StrToIntReported(text);
    if (!number) {
        MQNumEdit->SetFocus();
        return;
    }
    MessierNumber = int16_t(*number);
    if (!MessierNumberInRange(*number)) {
        ui::Dialogs().ShowMessage(kMessierNumberError);
        MQNumEdit->SetFocus();
    }
}

void TArdoMainForm::MQNumOKButtonClick() {
    // A refused number keeps the entry open for a correction.
    const std::string text = EnteredNumberText(*MQNumEdit);
    if (!text.empty()) {
        const auto number = ui::StrToInt(text);
        if (!number || !MessierNumberInRange(*number)) return;
    }
    MQNumGroup->Hide();
    if (!Mode.MesQuizActive) return;
    // An empty entry is a wrong answer, never one typed earlier.
    ShowVerdict(kCaption, "Continue...", !text.empty() && MessierNumber == Quiz.QuizPick,
                "This object is M " + std::to_string(Quiz.QuizPick), {QuizKind::Mes, 'N', Quiz.QuizPick},
                "M " + std::to_string(Quiz.QuizPick));
}

void TArdoMainForm::MTypeHlpClick() {
    MTypeHlp->Hide();
    if (!Mode.MesQuizActive) {
        EnableMenus();
        return;
    }
    const int line = MTypeHlp->ItemIndex();
    const std::string chosen = line >= 0 && line < int(MTypeCodes.size()) ? MTypeCodes[std::size_t(line)] : "";
    const ShortString<3>& type = Quiz.MessierTable[std::size_t(Quiz.QuizPick - 1)].ObjType;
    const std::string typeName = MessierTypeName(type.str());
    ShowVerdict(kCaption, "Next Object", type == chosen, "This object is a " + typeName,
                {QuizKind::Mes, 'T', Quiz.QuizPick}, "M " + std::to_string(Quiz.QuizPick) + ": " + typeName);
}

}  // namespace ardow
