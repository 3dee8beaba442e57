// What the five quizzes share: their panels, the picture clicks that open the
// answer inputs, the answer panel with Next and End, and the score.
#include <algorithm>
#include <utility>

#include "app/ardo_main_form.h"
#include "quiz/answers.h"
#include "quiz/quiz_start.h"
#include "ui/dialogs.h"
#include "ui/platform.h"

namespace ardow {

namespace {

const ui::Font kBoldArial15{ui::Rgb(0, 0, 0), "Arial", 11, ui::Bold};  // 15 pixels at 96 dpi

std::unique_ptr<ui::Label> MakeLabel(ui::Container& parent, const std::string& caption, int left, int top,
                                     int width, int height) {
    auto label = std::make_unique<ui::Label>(parent, caption);
    label->SetBounds(left, top, width, height);
    return label;
}

std::unique_ptr<ui::Button> MakeOkButton(ui::Container& parent, int left, int top) {
    auto button = std::make_unique<ui::Button>(parent, "OK", ui::Glyph::Ok);
    button->SetBounds(left, top, 75, 25);
    return button;
}

template <class... Controls>
bool AnyVisible(const Controls&... controls) {
    return (controls->Visible() || ...);
}

template <class... Controls>
void HideAll(Controls&... controls) {
    (controls->Hide(), ...);
}

}  // namespace

void ReportMissingQuizFile(const std::string& caption, const std::string& file) {
    ui::Dialogs().MessageBox(MissingFileMessage(file, "the quiz cannot start"), caption, ui::Buttons::Ok, ui::Icon::Warning);
}

void OpenAnswerList(ui::ListBox& list) {
    list.ClearSelection();  // a line chosen in an earlier question or Help list is no answer
    list.Show();
    list.SetFocus();
}

void TArdoMainForm::CreateQuizPanels() {
    ui::GroupBox& answer = *QRightWrongGroup;
    RightWrongLabel = MakeLabel(answer, "", 16, 20, 395, 19);
    RightWrongLabel->SetFont(kBoldArial15);
    AnswerIsLabel = MakeLabel(answer, "", 16, 44, 395, 19);
    AnswerIsLabel->SetFont(kBoldArial15);
    NextQButton = std::make_unique<ui::Button>(answer, "");
    NextQButton->SetBounds(104, 70, 97, 25);
    NextQButton->SetDefault(true);
    NextQButton->OnClick = [this] { NextQButtonClick(); };
    EndQButton = std::make_unique<ui::Button>(answer, "End Quiz");
    EndQButton->SetBounds(224, 70, 97, 25);
    EndQButton->SetCancel(true);
    EndQButton->OnClick = [this] { EndQButtonClick(); };

    ui::GroupBox& star = *StarMagGroup;
    Label2 = MakeLabel(star, "Enter star magnitude limit for quiz, then \"ok\".", 16, 22, 361, 17);
    Label3 = MakeLabel(star, "Click on each chart to name the indicated star.", 16, 42, 361, 17);
    Label1 = MakeLabel(star, "Mag. limit:", 16, 76, 81, 17);
    MagLimitEdit = std::make_unique<ui::MaskEdit>(star);
    MagLimitEdit->SetEditMask("9.9;1; ");
    MagLimitEdit->SetBounds(100, 72, 41, 22);  // room for the caret after the last digit
    MagLimitEdit->OnExit = [this] { MagLimitEditExit(); };
    MagLimitLabel = MakeLabel(star, "(between 2.0 and 7.0)", 152, 76, 161, 17);
    MagOKButton = MakeOkButton(star, 296, 94);
    MagOKButton->SetDefault(true);
    MagOKButton->OnClick = [this] { MagOKButtonClick(); };

    ui::GroupBox& mes = *MQuizGroup;
    Label16 = MakeLabel(mes, "Quiz on M. numbers, object types or both?", 8, 22, 309, 19);
    Label16->SetFont(kBoldArial15);
    MNumRadio = std::make_unique<ui::RadioButton>(mes, "Messier Numbers");
    MNumRadio->SetBounds(32, 48, 161, 17);
    MObjTypeRadio = std::make_unique<ui::RadioButton>(mes, "Object Types");
    MObjTypeRadio->SetBounds(32, 70, 161, 17);
    MBothRadio = std::make_unique<ui::RadioButton>(mes, "Both");
    MBothRadio->SetBounds(32, 92, 161, 17);
    MWhichDoneButton = MakeOkButton(mes, 232, 92);
    MWhichDoneButton->SetDefault(true);
    MWhichDoneButton->OnClick = [this] { MWhichDoneButtonClick(); };

    ui::GroupBox& num = *MQNumGroup;
    Label17 = MakeLabel(num, "Messier Number: ", 12, 30, 121, 17);
    MQNumEdit = std::make_unique<ui::MaskEdit>(num);
    MQNumEdit->SetEditMask("999;0; ");
    MQNumEdit->SetBounds(136, 26, 41, 22);
    MQNumEdit->OnExit = [this] { MQNumEditExit(); };
    MQNumOKButton = MakeOkButton(num, 55, 56);
    MQNumOKButton->SetDefault(true);
    MQNumOKButton->OnClick = [this] { MQNumOKButtonClick(); };

    // The Greek letter stands on the picture, and users click the letter
    // itself: that is a click on the picture.
    GreekLabel->OnClick = [this] { Image2Click(); };
}

void TArdoMainForm::Image1Click(int x, int y) {
    // No question is on screen yet, or an answer input is already open.
    if (AnyVisible(MQNumGroup, MTypeHlp, StarMagGroup, MQuizGroup, ConHlp, StarHlp, GreekHlp, LunarHlp)) return;
    if (Mode.StarChartShown) IdentifyObject(x, y);
    if (QRightWrongGroup->Visible()) return;
    if (Mode.ConQuizActive) OpenAnswerList(*ConHlp);
    if (Mode.StarQuizActive) OpenAnswerList(*StarHlp);
    if (Mode.MesQuizActive) OpenMessierInput();
}

void TArdoMainForm::Image2Click() {
    // An open answer list keeps the line the user has moved to.
    if (AnyVisible(QRightWrongGroup, GreekHlp, LunarHlp)) return;
    if (Mode.GreekQuizActive) OpenAnswerList(*GreekHlp);
    if (Mode.LunarQuizActive) OpenAnswerList(*LunarHlp);
}

void TArdoMainForm::ShowVerdict(const std::string& quizCaption, const std::string& nextCaption, bool right,
                                const std::string& answer, ItemKey asked, const std::string& rightAnswer) {
    Quiz.RunAnswers.push_back({asked, right, rightAnswer});
    if (Quiz.Practice) Quiz.PracticeBook.RecordAnswer(Quiz.RunAnswers.back(), TodayText());
    QRightWrongGroup->SetCaption(quizCaption);
    NextQButton->SetCaption(nextCaption);
    if (right) {
        ++Quiz.RightCount;
        RightWrongLabel->SetCaption(kRightText);
    } else {
        ++Quiz.WrongCount;
        RightWrongLabel->SetCaption(kWrongText);
    }
    AnswerIsLabel->SetCaption(answer);
    QRightWrongGroup->Show();
    // Enter then asks the next question, wherever the focus was before.
    NextQButton->SetFocus();
}

void TArdoMainForm::NextQButtonClick() {
    HideAndRepaint(*QRightWrongGroup);
    if (Mode.ConQuizActive) PickConst();
    if (Mode.StarQuizActive) PickStar();
    if (Mode.GreekQuizActive) PickGreek();
    if (Mode.LunarQuizActive) PickLunar();
    if (Mode.MesQuizActive) {
        if (Quiz.MNumDue || Quiz.MesQuizMode == 'T') {
            PickMessier();
        } else {
            // The type of the same object, without another chart click.
            Quiz.MNumDue = true;
            OpenAnswerList(*MTypeHlp);
        }
    }
}

void TArdoMainForm::EndQButtonClick() {
    HideAll(QRightWrongGroup, GreekHlp, GreekLabel, LunarHlp);
    FinishQuiz();
}

namespace {

void ReleaseRunTables(QuizState& quiz) {
    quiz.StarNameTable = {};
    quiz.MessierTable = {};
    quiz.LunarPositions = {};
}

void ClearQuizFlags(ModeFlags& mode) {
    mode.QuizActive = false;
    mode.ConQuizActive = mode.StarQuizActive = mode.MesQuizActive = false;
    mode.GreekQuizActive = mode.LunarQuizActive = false;
}

}  // namespace

void TArdoMainForm::BeginQuizRun(bool ModeFlags::*quizFlag, int optionSet) {
    const std::pair<bool ModeFlags::*, QuizKind> kinds[] = {{&ModeFlags::ConQuizActive, QuizKind::Con},
                                                            {&ModeFlags::StarQuizActive, QuizKind::Star},
                                                            {&ModeFlags::MesQuizActive, QuizKind::Mes},
                                                            {&ModeFlags::LunarQuizActive, QuizKind::Lunar},
                                                            {&ModeFlags::GreekQuizActive, QuizKind::Greek}};
    for (const auto& [flag, kind] : kinds)
        if (flag == quizFlag) Quiz.RunKind = kind;
    Quiz.RunAnswers.clear();
    Quiz.Practice = std::exchange(practiceRequested_, false);
    Quiz.RightCount = 0;
    Quiz.WrongCount = 0;
    if (optionSet > 0) LoadOptions(optionSet);
    Mode.QuizActive = true;
    Mode.*quizFlag = true;
    Mode.StarChartShown = false;
    DisableMenus();
}

void TArdoMainForm::FinishQuiz() {
    ReleaseRunTables(Quiz);
    ClearQuizFlags(Mode);
    EnableMenus();
    ui::Dialogs().MessageBox(ScoreText(Quiz.RightCount, Quiz.WrongCount), "Your Score", ui::Buttons::Ok,
                             ui::Icon::None);
    RecordRunProgress();
}

void TArdoMainForm::StopQuizRun(const std::string& caption, const std::string& whyNot) {
    HideAll(QRightWrongGroup, StarMagGroup, MQuizGroup, MQNumGroup, MTypeHlp, ConHlp, StarHlp, GreekHlp, LunarHlp,
            GreekLabel);
    ReleaseRunTables(Quiz);
    ClearQuizFlags(Mode);
    EnableMenus();
    Window().SetBusyCursor(false);
    ui::Dialogs().MessageBox(whyNot, caption, ui::Buttons::Ok, ui::Icon::Warning);
    RecordRunProgress();
}

std::optional<int16_t> TArdoMainForm::PickOrStop(PickRow row, int first, std::vector<bool> askable,
                                                 const std::string& caption, const std::string& whyNot) {
    if (!Quiz.Practice) {
        auto pick = PickQuestion(Quiz.PickHistory[row], first, askable, ui::Random);
        if (!pick) StopQuizRun(caption, whyNot);
        return pick;
    }
    // Only items still to practise; the history keeps apart as many of them as it can.
    const char* questions = Quiz.RunKind != QuizKind::Mes ? "-"
                            : Quiz.MesQuizMode == 'T'     ? "T"
                            : Quiz.MesQuizMode == 'B'     ? "NT"
                                                          : "N";
    for (std::size_t i = 0; i < askable.size(); ++i) {
        bool toPractise = false;
        for (const char* q = questions; *q; ++q)
            toPractise |= Quiz.PracticeBook.InPracticeSet({Quiz.RunKind, *q, first + int(i)});
        askable[i] = askable[i] && toPractise;
    }
    const int count = CountAskable(askable);
    if (count == 0) {
        if (Quiz.RunAnswers.empty()) {
            StopQuizRun(caption,
                        "Nothing left to practise can be asked with the questions chosen and this quiz's present options.");
        } else {
            ui::Dialogs().MessageBox("Every item to practise has now been answered right twice in a row.", caption,
                                     ui::Buttons::Ok, ui::Icon::Information);
            EndQButtonClick();
        }
        return std::nullopt;
    }
    return PickQuestion(Quiz.PickHistory[row], first, askable, ui::Random, std::min(kMinAskable - 1, count - 1));
}

}  // namespace ardow
