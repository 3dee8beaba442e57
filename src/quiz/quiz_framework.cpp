#include <algorithm>
#include <utility>

#include "quiz/quiz_framework.h"

#include "chart/fonts.h"
#include "quiz/answers.h"
#include "quiz/quiz_chart.h"
#include "quiz/quiz_start.h"
#include "quiz/review.h"
#include "quiz/run_status.h"
#include "settings/sky_setting.h"
#include "ui/dialogs.h"
#include "ui/panel_parts.h"
#include "ui/platform.h"

namespace ardow {

void ReportMissingQuizFile(const std::string& caption, const std::string& file) {
    ui::Dialogs().MessageBox(MissingFileMessage(file, "the quiz cannot start"), caption, ui::Buttons::Ok, ui::Icon::Warning);
}

void OpenAnswerList(ui::ListBox& list) {
    list.ClearSelection();  // a line chosen in an earlier question or Help list is no answer
    list.Show();
    list.SetFocus();
}

void TQuiz::OpenAnswer() { OpenAnswerList(AnswerList()); }

void TQuiz::WriteOnPicture(ui::Image& image, int x, int y, const FontSpec& font, const std::string& text) {
    ui::Canvas& canvas = image.picture().canvas();
    canvas.SetFont(ToUiFont(font));
    canvas.TextOut(x, y, text);
    image.PictureChanged();
}

bool TQuiz::TakeTonight(bool chosen) {
    tonight_.reset();
    if (!chosen) return true;
    std::vector<std::string> problems;
    const auto sky = StoredSky(scene_.keyed, problems);
    if (!sky.Ok()) problems.push_back(sky::SkyErrorText(sky.Error));
    std::string told;
    for (const std::string& p : problems) told += (told.empty() ? "" : "\n") + p;
    if (!told.empty()) ui::Dialogs().MessageBox(told, Caption(), ui::Buttons::Ok, ui::Icon::Warning);
    if (!sky.Ok()) return false;
    tonight_ = sky.Value;
    return true;
}

Pixel TQuiz::DrawQuestion(const QuizItem& item) {
    Pixel at;
    host_.DrawChartWith([&](ui::Canvas& canvas, PlottedTable& plotted, const ChartExtras& extras) {
        at = Rules().DrawQuestion(
            {canvas, scene_.view, scene_.geometry, scene_.options, scene_.colors, plotted, extras, Tonight()}, item);
    });
    return at;
}

TQuizFramework::TQuizFramework(PanelHost& host, ModeFlags& mode, const QuizScene& scene)
    : host_(host), mode_(mode), scene_(scene) {
    QRightWrongGroup = ui::MakeGroup(scene_.window, "", 150, 8, 427, 105);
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
    // Where the run stands, on a strip of its own just below the panel: the
    // panel keeps its size, and the strip is as far from the chart's middle,
    // where the question is, as the panel.
    RunStatusLabel = ui::MakeLabel(scene_.window, "", kRunStatusLeft, kRunStatusTop, kRunStatusWidth, kRunStatusHeight);
    RunStatusLabel->SetFont(kRunStatusFont);
    RunStatusLabel->SetButtonFaceColor();
    RunStatusLabel->Hide();

    for (const QuizKindInfo& kind : kQuizKinds) quizzes_.push_back(kind.make(*this, scene_));
}

TQuiz* TQuizFramework::RunningQuiz() const {
    return mode_.RunningQuiz ? quizzes_[std::size_t(*mode_.RunningQuiz)].get() : nullptr;
}

TQuiz* TQuizFramework::AnsweringQuiz(const ui::ListBox& list) const {
    TQuiz* quiz = RunningQuiz();
    return quiz && &quiz->AnswerList() == &list ? quiz : nullptr;
}

void TQuizFramework::PictureClick(QuizShownIn where) {
    TQuiz* quiz = RunningQuiz();
    if (quiz && KindInfo(quiz->Kind()).shownIn == where) quiz->OpenAnswer();
}

void TQuizFramework::OpenAnswerOfQuestion() {
    if (TQuiz* quiz = RunningQuiz()) quiz->OpenAnswer();
}

void TQuizFramework::OfferEnd(ui::ListBox& list) {
    TQuiz* quiz = RunningQuiz();
    if (!quiz) return;
    if (ui::Dialogs().MessageBox(kOfferEndText, KindInfo(quiz->Kind()).caption, ui::Buttons::YesNo,
                                 ui::Icon::Question) != ui::Answer::Yes) {
        list.SetFocus();
        return;
    }
    list.Hide();
    // With no answer judged there is no score to give.
    if (Answered() == 0)
        EndWithout(quiz->Kind(), "");
    else
        EndQButtonClick();
}

void TQuizFramework::StartQuiz(QuizKind kind) {
    if (!mode_.QuizActive) QuizOf(kind).Start();
}

void TQuizFramework::StartPractice(QuizKind kind, const ProgressBook& book) {
    scene_.quiz.PracticeBook = book;
    practiceRequested_ = true;  // taken by the run's start, so a start that refuses leaves no practice behind
    StartQuiz(kind);
    practiceRequested_ = false;
}

void TQuizFramework::StartReview(std::vector<ItemKey> items, std::function<std::string()> afterScore) {
    if (mode_.QuizActive || items.empty()) return;
    const std::size_t count = items.size();
    review_ = Review{std::move(items), 0, std::move(afterScore)};
    scene_.quiz.Practice = false;
    runLength_ = RunLength::Unlimited;  // a review asks what is due, all of it
    BeginAnyRun(RunKind::Review, std::nullopt);
    ui::Dialogs().MessageBox(std::to_string(count) + (count == 1 ? " item is" : " items are") +
                                 " due for review, the most overdue first.  Click on each chart or picture to answer.",
                             kReviewCaption, ui::Buttons::Ok, ui::Icon::None);
    AskReviewItem();
}

void TQuizFramework::AskReviewItem() {
    const ItemKey key = review_->items[review_->next];
    TQuiz& quiz = QuizOf(key.quiz);
    TQuiz* before = RunningQuiz();
    if (before != &quiz) {
        // What the last quiz showed besides its panels goes, and its tables.
        if (before) before->RunEnded();
        if (!quiz.PrepareReview()) {
            // The quiz has said what is missing.
            if (Answered() > 0)
                EndQButtonClick();
            else
                EndWithout(key.quiz, "");
            return;
        }
        mode_.RunningQuiz = key.quiz;
        if (KindInfo(key.quiz).optionSet > 0) host_.LoadOptions(KindInfo(key.quiz).optionSet);
    }
    quiz.AskQuestion(key.question);
    quiz.Pick();
    scene_.window.SetBusyCursor(false);
}

void TQuizFramework::ShowVerdict(const std::string& nextCaption, bool right, const std::string& answer,
                                ItemKey asked, const std::string& rightAnswer) {
    const AnsweredItem given{asked, right, rightAnswer};
    const std::string today = TodayText();
    if (scene_.quiz.Practice) scene_.quiz.PracticeBook.RecordAnswer(given, today);
    QRightWrongGroup->SetCaption(KindInfo(asked.quiz).caption);
    NextQButton->SetCaption(nextCaption);
    if (right) {
        ++scene_.quiz.RightCount;
        RightWrongLabel->SetCaption(kRightText);
    } else {
        ++scene_.quiz.WrongCount;
        RightWrongLabel->SetCaption(kWrongText);
    }
    AnswerIsLabel->SetCaption(answer);
    if (!right)
        if (TQuiz* quiz = RunningQuiz()) {
            // What is drawn now is the answer: an exported chart leaves it out.
            scene_.chart.picture().BeginAnswer();
            scene_.picture.picture().BeginAnswer();
            quiz->ShowRightAnswer();
        }
    if (review_)
        RunStatusLabel->SetCaption(
            RunStatusText(kReviewCaption, Answered(), scene_.quiz.RightCount, int(review_->items.size())));
    else
        RunStatusLabel->SetCaption(RunStatusText(KindInfo(asked.quiz).caption, Answered(), scene_.quiz.RightCount,
                                                 QuestionLimit(runLength_)));
    QRightWrongGroup->Show();
    RunStatusLabel->Show();
    // Enter then asks the next question, wherever the focus was before.
    NextQButton->SetFocus();
    ReportProgress(recorder_.Answer(given, today));
}

void TQuizFramework::NextQButtonClick() {
    if (review_) {
        if (++review_->next == review_->items.size()) {
            EndQButtonClick();
            return;
        }
        HideAnswerPanel();
        AskReviewItem();
        return;
    }
    // The run's last question has had its verdict: Next ends it as End Quiz does.
    if (const auto limit = QuestionLimit(runLength_); limit && Answered() >= *limit) {
        EndQButtonClick();
        return;
    }
    HideAnswerPanel();
    if (TQuiz* quiz = RunningQuiz()) quiz->Next();
}

void TQuizFramework::HideAnswerPanel() {
    host_.HideAndRepaint(*QRightWrongGroup);
    host_.HideAndRepaint(*RunStatusLabel);
}

void TQuizFramework::EndQButtonClick() {
    CloseRunPanels();
    FinishQuiz();
}

void TQuizFramework::CloseRunPanels() {
    QRightWrongGroup->Hide();
    RunStatusLabel->Hide();
    for (const auto& quiz : quizzes_) {
        for (ui::Control* panel : quiz->InputPanels()) panel->Hide();
        quiz->AnswerList().Hide();
        quiz->RunEnded();
    }
}

namespace {

void ClearQuizFlags(ModeFlags& mode) {
    mode.QuizActive = false;
    mode.RunningQuiz.reset();
}

}  // namespace

void TQuizFramework::BeginQuizRun(QuizKind kind) {
    review_.reset();
    scene_.quiz.Practice = std::exchange(practiceRequested_, false);
    runLength_ = chosenLength_;
    BeginAnyRun(scene_.quiz.Practice ? RunKind::Practice : RunKind::Ordinary, kind);
}

void TQuizFramework::BeginAnyRun(RunKind run, std::optional<QuizKind> quiz) {
    progressFailing_ = false;
    recorder_.Begin(run);
    scene_.quiz.RightCount = 0;
    scene_.quiz.WrongCount = 0;
    if (quiz) {
        if (KindInfo(*quiz).optionSet > 0) host_.LoadOptions(KindInfo(*quiz).optionSet);
        mode_.RunningQuiz = *quiz;
    }
    mode_.QuizActive = true;
    mode_.StarChartShown = false;
    mode_.TonightShown = false;
    host_.DisableMenus();
}

void TQuizFramework::FinishQuiz() {
    ClearQuizFlags(mode_);
    host_.EnableMenus();
    std::string score = ScoreText(scene_.quiz.RightCount, scene_.quiz.WrongCount);
    if (review_) {
        // The schedule after this review: every answer saved first.
        ReportProgress(recorder_.SaveUnsaved());
        score += "\n" + review_->afterScore();
    }
    ui::Dialogs().MessageBox(score, "Your Score", ui::Buttons::Ok, ui::Icon::None);
    EndRunProgress();
}

void TQuizFramework::StopQuizRun(QuizKind kind, const std::string& whyNot) { EndWithout(kind, whyNot); }

void TQuizFramework::EndWithout(QuizKind kind, const std::string& whyNot) {
    const char* caption = KindInfo(kind).caption;
    CloseRunPanels();
    ClearQuizFlags(mode_);
    host_.EnableMenus();
    scene_.window.SetBusyCursor(false);
    if (!whyNot.empty()) ui::Dialogs().MessageBox(whyNot, caption, ui::Buttons::Ok, ui::Icon::Warning);
    EndRunProgress();
}

std::optional<int16_t> TQuizFramework::PickOrStop(QuizKind kind, std::vector<bool> askable,
                                                 const std::string& whyNot) {
    const QuizKindInfo& info = KindInfo(kind);
    PickHistoryRow& history = scene_.quiz.PickHistory[std::size_t(info.historyRow)];
    const int first = info.first;
    if (review_) {
        // The item due, whatever the quiz's present options would ask.
        const int16_t item = int16_t(review_->items[review_->next].number);
        PushPickHistory(history, item);
        return item;
    }
    if (!scene_.quiz.Practice) {
        auto pick = PickQuestion(history, first, askable, ui::Random);
        if (!pick) StopQuizRun(kind, whyNot);
        return pick;
    }
    // Only items still to practise; the history keeps apart as many of them as it can.
    const std::string questions = QuizOf(kind).QuestionsAsked();
    for (std::size_t i = 0; i < askable.size(); ++i) {
        bool toPractise = false;
        for (const char q : questions) toPractise |= scene_.quiz.PracticeBook.InPracticeSet({kind, q, first + int(i)});
        askable[i] = askable[i] && toPractise;
    }
    const int count = CountAskable(askable);
    if (count == 0) {
        if (Answered() == 0) {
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
