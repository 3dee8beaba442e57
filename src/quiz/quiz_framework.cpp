// What the five quizzes share: their panels, the picture clicks that open the
// answer inputs, the answer panel with Next and End, and the score.
#include <algorithm>
#include <utility>

#include "app/ardo_main_form.h"
#include "quiz/answers.h"
#include "quiz/quiz_start.h"
#include "ui/dialogs.h"
#include "ui/panel_parts.h"
#include "ui/platform.h"

namespace ardow {

bool ListComplete(const ui::ListBox& list) { return list.Count() > 0 && !list.Item(list.Count() - 1).empty(); }

void ReportMissingQuizFile(const std::string& caption, const std::string& file) {
    ui::Dialogs().MessageBox("The file \"" + file + "\" is missing or incomplete, so the quiz cannot start.",
                             caption, ui::Buttons::Ok, ui::Icon::Warning);
}

void OpenAnswerList(ui::ListBox& list) {
    list.ClearSelection();  // a line chosen in an earlier question or Help list is no answer
    list.Show();
    list.SetFocus();
}

void TQuiz::OpenAnswer() { OpenAnswerList(AnswerList()); }

TQuiz* TArdoMainForm::RunningQuiz() const {
    for (const auto& quiz : quizzes_)
        if (Mode.*KindInfo(quiz->Kind()).flag) return quiz.get();
    return nullptr;
}

bool TArdoMainForm::QuizInputOpen() const {
    for (const auto& quiz : quizzes_) {
        if (quiz->AnswerList().Visible()) return true;
        for (const ui::Control* panel : quiz->InputPanels())
            if (panel->Visible()) return true;
    }
    return false;
}

void TArdoMainForm::StartQuiz(QuizKind kind) {
    if (!Mode.QuizActive) quizzes_[std::size_t(kind)]->Start();
}

void TArdoMainForm::CreateQuizPanels() {
    const QuizScene scene{window_,      *Image1,        *Image2, *GreekLabel, Lists,        Mode,
                          View,         Geometry,       Quiz,    ActiveOptions, ColorSettings, MessierNumber};
    for (const QuizKindInfo& kind : kQuizKinds) quizzes_.push_back(kind.make(*this, scene));

    ui::GroupBox& answer = *QRightWrongGroup;
    RightWrongLabel = ui::MakeLabel(answer, "", 16, 20, 395, 19);
    RightWrongLabel->SetFont(kBoldArial15);
    AnswerIsLabel = ui::MakeLabel(answer, "", 16, 44, 395, 19);
    AnswerIsLabel->SetFont(kBoldArial15);
    NextQButton = std::make_unique<ui::Button>(answer, "");
    NextQButton->SetBounds(104, 70, 97, 25);
    NextQButton->SetDefault(true);
    NextQButton->OnClick = [this] { NextQButtonClick(); };
    EndQButton = std::make_unique<ui::Button>(answer, "End Quiz");
    EndQButton->SetBounds(224, 70, 97, 25);
    EndQButton->SetCancel(true);
    EndQButton->OnClick = [this] { EndQButtonClick(); };

    // The Greek letter stands on the picture, and users click the letter
    // itself: that is a click on the picture.
    GreekLabel->OnClick = [this] { Image2Click(); };
}

void TArdoMainForm::Image1Click(int x, int y) {
    // No question is on screen yet, or an answer input is already open.
    if (QuizInputOpen()) return;
    if (Mode.StarChartShown) InfoPanel->IdentifyObject(x, y);
    if (QRightWrongGroup->Visible()) return;
    TQuiz* quiz = RunningQuiz();
    if (quiz && KindInfo(quiz->Kind()).shownIn == QuizShownIn::Chart) quiz->OpenAnswer();
}

void TArdoMainForm::Image2Click() {
    // An open answer list keeps the line the user has moved to.
    if (QRightWrongGroup->Visible() || QuizInputOpen()) return;
    TQuiz* quiz = RunningQuiz();
    if (quiz && KindInfo(quiz->Kind()).shownIn == QuizShownIn::Picture) quiz->OpenAnswer();
}

void TArdoMainForm::ShowVerdict(const std::string& nextCaption, bool right, const std::string& answer,
                                ItemKey asked, const std::string& rightAnswer) {
    Quiz.RunAnswers.push_back({asked, right, rightAnswer});
    if (Quiz.Practice) Quiz.PracticeBook.RecordAnswer(Quiz.RunAnswers.back(), TodayText());
    QRightWrongGroup->SetCaption(KindInfo(asked.quiz).caption);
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
    if (TQuiz* quiz = RunningQuiz()) quiz->Next();
}

void TArdoMainForm::EndQButtonClick() {
    CloseRunPanels();
    FinishQuiz();
}

void TArdoMainForm::CloseRunPanels() {
    QRightWrongGroup->Hide();
    for (const auto& quiz : quizzes_) {
        for (ui::Control* panel : quiz->InputPanels()) panel->Hide();
        quiz->AnswerList().Hide();
        quiz->RunEnded();
    }
}

namespace {

void ReleaseRunTables(QuizState& quiz) {
    quiz.StarNameTable = {};
    quiz.MessierTable = {};
    quiz.LunarPositions = {};
}

void ClearQuizFlags(ModeFlags& mode) {
    mode.QuizActive = false;
    for (const QuizKindInfo& kind : kQuizKinds) mode.*kind.flag = false;
}

}  // namespace

void TArdoMainForm::BeginQuizRun(QuizKind kind) {
    Quiz.RunKind = kind;
    Quiz.RunAnswers.clear();
    Quiz.Practice = std::exchange(practiceRequested_, false);
    Quiz.RightCount = 0;
    Quiz.WrongCount = 0;
    if (KindInfo(kind).optionSet > 0) LoadOptions(KindInfo(kind).optionSet);
    Mode.QuizActive = true;
    Mode.*KindInfo(kind).flag = true;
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

void TArdoMainForm::StopQuizRun(QuizKind kind, const std::string& whyNot) {
    const char* caption = KindInfo(kind).caption;
    CloseRunPanels();
    ReleaseRunTables(Quiz);
    ClearQuizFlags(Mode);
    EnableMenus();
    Window().SetBusyCursor(false);
    ui::Dialogs().MessageBox(whyNot, caption, ui::Buttons::Ok, ui::Icon::Warning);
    RecordRunProgress();
}

std::optional<int16_t> TArdoMainForm::PickOrStop(QuizKind kind, std::vector<bool> askable,
                                                 const std::string& whyNot) {
    const QuizKindInfo& info = KindInfo(kind);
    PickHistoryRow& history = Quiz.PickHistory[std::size_t(info.historyRow)];
    const int first = info.first;
    if (!Quiz.Practice) {
        auto pick = PickQuestion(history, first, askable, ui::Random);
        if (!pick) StopQuizRun(kind, whyNot);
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
            StopQuizRun(kind,
                        "Nothing left to practise can be asked with the questions chosen and this quiz's present options.");
        } else {
            ui::Dialogs().MessageBox("Every item to practise has now been answered right twice in a row.", info.caption,
                                     ui::Buttons::Ok, ui::Icon::Information);
            EndQButtonClick();
        }
        return std::nullopt;
    }
    return PickQuestion(history, first, askable, ui::Random, std::min(kMinAskable - 1, count - 1));
}

}  // namespace ardow
