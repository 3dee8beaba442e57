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

bool AsksNumbers(char mode) { return mode == 'N' || mode == 'B'; }
bool AsksTypes(char mode) { return mode == 'T' || mode == 'B'; }

}  // namespace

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

void TMessierQuiz::Start() {
    auto table = LoadCatalogue<MessierRecord>(kMessierFile, kMessierCount);
    if (table.size() < std::size_t(kMessierCount)) {
        ReportMissingQuizFile(Caption(), kMessierFile);
        return;
    }
    if (!ListComplete(AnswerList())) {
        ReportMissingQuizFile(Caption(), kMTypeListData.name);
        return;
    }
    scene_.quiz.MessierTable = std::move(table);
    host_.BeginQuizRun(kind_);
    ui::Dialogs().MessageBox("Click on each chart to name the centered Messier Object.", Caption(), ui::Buttons::Ok,
                             ui::Icon::None);
    MQuizGroup->Show();
    MNumRadio->SetChecked(true);
    MNumRadio->SetFocus();
}

void TMessierQuiz::MWhichDoneButtonClick() {
    QuizState& quiz = scene_.quiz;
    host_.HideAndRepaint(*MQuizGroup);
    quiz.MesQuizMode = MObjTypeRadio->Checked() ? 'T' : MBothRadio->Checked() ? 'B' : 'N';
    quiz.MNumDue = AsksNumbers(quiz.MesQuizMode);
    Pick();
    scene_.window.SetBusyCursor(false);
}

void TMessierQuiz::Pick() {
    QuizState& quiz = scene_.quiz;
    std::vector<bool> askable(quiz.MessierTable.size(), true);
    askable[kNeverAskedMessier - 1] = false;
    const auto pick = host_.PickOrStop(kind_, askable, "No Messier object can be asked.");
    if (!pick) return;
    quiz.QuizPick = *pick;
    const MessierRecord& object = quiz.MessierTable[std::size_t(*pick - 1)];
    markedAt_ = ChartCircled(object.Con, object.RA.get(), object.Dec.get(), scene_.colors.MObjectColor.get());
    // With type questions only, the number is given.
    if (quiz.MesQuizMode == 'T') ShowNumber();
    scene_.chart.PictureChanged();
}

void TMessierQuiz::ShowNumber() {
    WriteOnPicture(scene_.chart, markedAt_.X + kBesideRing, markedAt_.Y, scene_.colors.MLabelFont,
                   std::to_string(scene_.quiz.QuizPick));
}

void TMessierQuiz::Next() {
    QuizState& quiz = scene_.quiz;
    if (quiz.MNumDue || quiz.MesQuizMode == 'T') {
        Pick();
    } else {
        // The type of the same object, without another chart click.
        quiz.MNumDue = true;
        OpenAnswerList(AnswerList());
    }
}

void TMessierQuiz::OpenAnswer() {
    QuizState& quiz = scene_.quiz;
    if (quiz.MNumDue) {
        MQNumEdit->SetText("");
        MQNumGroup->Show();
        MQNumEdit->SetFocus();
        if (AsksTypes(quiz.MesQuizMode)) quiz.MNumDue = false;
    } else {
        if (AsksNumbers(quiz.MesQuizMode)) quiz.MNumDue = true;
        OpenAnswerList(AnswerList());
    }
}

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
    if (!(scene_.mode.*KindInfo(kind_).flag)) return;
    // An empty entry is a wrong answer, never one typed earlier.
    const int16_t asked = scene_.quiz.QuizPick;
    host_.ShowVerdict("Continue...", entry.kind == MessierEntry::Accepted && scene_.messierNumber == asked,
                      "This object is M " + std::to_string(asked), {kind_, 'N', asked}, "M " + std::to_string(asked));
}

void TMessierQuiz::AnswerClick() {
    const int line = AnswerList().ItemIndex();
    const std::string chosen = line >= 0 && line < int(MTypeCodes.size()) ? MTypeCodes[std::size_t(line)] : "";
    const int16_t asked = scene_.quiz.QuizPick;
    const ShortString<3>& type = scene_.quiz.MessierTable[std::size_t(asked - 1)].ObjType;
    const std::string typeName = MessierTypeName(type.str());
    host_.ShowVerdict("Next Object", type == chosen, "This object is a " + typeName, {kind_, 'T', asked},
                      "M " + std::to_string(asked) + ": " + typeName);
}

}  // namespace ardow
