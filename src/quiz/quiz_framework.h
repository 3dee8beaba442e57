#pragma once
// What the quizzes share: the quizzes themselves (one per row of kQuizKinds),
// the run's start and end, the answer panel with Next and End, the score and
// the record of the run's answers in the progress file.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "quiz/quiz.h"
#include "quiz/run_status.h"
#include "settings/panel_host.h"

namespace ardow {

// Final: its host's destructor is not virtual, so it is deleted only as itself.
class TQuizFramework final : public QuizHost {
public:
    // The answer panel is made hidden in the scene's window, then every quiz
    // with its own panels.
    TQuizFramework(PanelHost& host, ModeFlags& mode, const QuizScene& scene);

    // The Quiz menu's commands: the quiz of that kind starts unless a run is on.
    void StartQuiz(QuizKind kind);
    // A run of the quiz limited to the book's practice set.
    void StartPractice(QuizKind kind, const ProgressBook& book);
    // A review: `items` asked in this order, each once and in its own quiz's
    // way (its chart or picture, its mark, its answer input, its judging),
    // its start panel left out. It ends after the last verdict, or at End,
    // with the score and `afterScore`'s line below it.
    void StartReview(std::vector<ItemKey> items, std::function<std::string()> afterScore);
    bool ReviewRuns() const { return review_.has_value(); }
    // After every run, scored or not, once its progress is saved.
    std::function<void()> OnRunEnded;

    TQuiz& QuizOf(QuizKind kind) { return *quizzes_[std::size_t(kind)]; }
    // The quiz now running, if any.
    TQuiz* RunningQuiz() const;
    // The quiz that answers through `list` now, if any.
    TQuiz* AnsweringQuiz(const ui::ListBox& list) const;
    // A click on Image1 (Chart) or Image2 (Picture) with no input open: the
    // running quiz shown there opens its answer input.
    void PictureClick(QuizShownIn where);
    bool VerdictShown() const { return QRightWrongGroup->Visible(); }
    // Enter or Space while a question is up: its answer input opens, as a
    // click on the picture it is shown in would open it.
    void OpenAnswerOfQuestion();
    // Escape in `list` while it waits for an answer: asks whether to end the
    // run; yes ends it as End Quiz does, no leaves the list waiting.
    void OfferEnd(ui::ListBox& list);

    // The length of the runs started from now on; a run keeps the length it started with.
    void SetRunLength(RunLength length) { chosenLength_ = length; }
    RunLength ChosenRunLength() const { return chosenLength_; }

    void NextQButtonClick();
    void EndQButtonClick();
    void FinishQuiz();

    void DrawChart() override { host_.DrawChart(); }
    void DrawChartWith(const ChartDrawing& draw) override { host_.DrawChartWith(draw); }
    void HideChart() override { host_.HideChart(); }
    void HideAndRepaint(ui::Control& panel) override { host_.HideAndRepaint(panel); }
    void BeginQuizRun(QuizKind kind) override;
    std::optional<int16_t> PickOrStop(QuizKind kind, std::vector<bool> askable, const std::string& whyNot) override;
    void ShowVerdict(const std::string& nextCaption, bool right, const std::string& answer, ItemKey asked,
                     const std::string& rightAnswer) override;
    void StopQuizRun(QuizKind kind, const std::string& whyNot) override;

    // The answer panel.
    std::unique_ptr<ui::GroupBox> QRightWrongGroup;
    std::unique_ptr<ui::Label> RightWrongLabel;
    std::unique_ptr<ui::Label> AnswerIsLabel;
    std::unique_ptr<ui::Button> NextQButton;
    std::unique_ptr<ui::Button> EndQButton;
    // Where the run stands, on a line of its own just below the panel, shown with it.
    std::unique_ptr<ui::Label> RunStatusLabel;

private:
    int Answered() const { return scene_.quiz.RightCount + scene_.quiz.WrongCount; }
    // What starts every run: its record begun, the counters zeroed, the
    // quiz's option set loaded and its flag set (a review does both at each
    // item), the star chart no longer browsable, the menus locked.
    void BeginAnyRun(RunKind run, std::optional<QuizKind> quiz);
    // The review's next item on the screen in its quiz's way.
    void AskReviewItem();
    // The panel and its status line hidden, and what they covered repainted at once.
    void HideAnswerPanel();
    // Ends the run without a score, saying `whyNot` unless it is empty.
    void EndWithout(QuizKind kind, const std::string& whyNot);
    // Hides the answer panel and every quiz's inputs at the end of a run.
    void CloseRunPanels();
    // Tells the user what saving an answer's progress met: a damaged file set
    // aside, and a failure once, when saving begins to fail. Never stops the run.
    void ReportProgress(const ProgressUpdate& update);
    // At the end of a run: answers left unsaved are tried once more.
    void EndRunProgress();

    PanelHost& host_;
    ModeFlags& mode_;
    QuizScene scene_;
    std::vector<std::unique_ptr<TQuiz>> quizzes_;  // in the order of kQuizKinds
    bool practiceRequested_ = false;              // the next run started is a practice run
    RunRecorder recorder_;                        // the answers of the run, saved as they come
    bool progressFailing_ = false;                // the run's last save of progress failed, and said so
    RunLength chosenLength_ = RunLength::Unlimited;
    RunLength runLength_ = RunLength::Unlimited;  // of the run on
    struct Review {
        std::vector<ItemKey> items;
        std::size_t next = 0;  // the item asked now
        std::function<std::string()> afterScore;
    };
    std::optional<Review> review_;  // while a review runs
};

}  // namespace ardow
