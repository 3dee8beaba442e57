#pragma once
// One quiz as a class of its own, and what it needs of the window that runs
// it: the shared state and pictures (QuizScene) and the run's common steps
// (QuizHost). A quiz owns its start and entry panels; its answers come
// through its reference list.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "chart/tonight.h"
#include "chart/view.h"
#include "quiz/quiz_rules.h"
#include "quiz/quiz_state.h"
#include "quiz/quiz_table.h"
#include "quiz/reference_lists.h"
#include "formats/settings_records.h"
#include "settings/keyed_settings.h"
#include "settings/panel_host.h"
#include "ui/controls.h"

namespace ardow {

// The state a quiz reads and writes and the pictures it draws in; the form
// owns them all.
struct QuizScene {
    ui::MainWindow& window;
    ui::Image& chart;    // Image1: the star charts
    ui::Image& picture;  // Image2: the Moon, the Greek background
    ui::Label& greekLabel;
    ReferenceLists& lists;
    const ModeFlags& mode;
    ViewState& view;
    const WindowGeometry& geometry;
    QuizState& quiz;
    const OptionRecord& options;
    const ColorRecord& colors;
    int16_t& messierNumber;
    const KeyedSettings& keyed;  // settings.ini: the place and time of a Tonight only run
};

// The steps every run shares, carried out by the window that holds the quizzes.
class QuizHost {
public:
    virtual void DrawChart() = 0;
    // Draws a question's chart into Image1 through `draw`, as DrawChart draws the view.
    virtual void DrawChartWith(const ChartDrawing& draw) = 0;
    // Hides Image1 for a picture in Image2.
    virtual void HideChart() = 0;
    // Hides a panel and repaints at once what it covered.
    virtual void HideAndRepaint(ui::Control& panel) = 0;
    // Counters zeroed, the quiz's option set loaded, the flags set, the star
    // chart no longer browsable, the menus locked — in that order.
    virtual void BeginQuizRun(QuizKind quiz) = 0;
    // Picks from the quiz's history row among the askable items (from the
    // quiz's first item on); when no pick can succeed, ends the run with
    // `whyNot` and gives nullopt. A practice run picks only items still to
    // practise and ends once none is left.
    virtual std::optional<int16_t> PickOrStop(QuizKind quiz, std::vector<bool> askable,
                                              const std::string& whyNot) = 0;
    // Captions, count, verdict, answer, panel; the item asked and its right
    // answer are noted for the progress file.
    virtual void ShowVerdict(const std::string& nextCaption, bool right, const std::string& answer, ItemKey asked,
                             const std::string& rightAnswer) = 0;
    // Ends a run that cannot go on, without a score.
    virtual void StopQuizRun(QuizKind quiz, const std::string& whyNot) = 0;

protected:
    ~QuizHost() = default;
};

class TQuiz {
public:
    TQuiz(QuizKind kind, QuizHost& host, const QuizScene& scene) : kind_(kind), host_(host), scene_(scene) {}
    virtual ~TQuiz() = default;
    TQuiz(const TQuiz&) = delete;
    TQuiz& operator=(const TQuiz&) = delete;

    QuizKind Kind() const { return kind_; }
    // The list the answers are chosen from.
    ui::ListBox& AnswerList() const { return *(scene_.lists.*KindInfo(kind_).answers); }

    // The Quiz menu command, when no run is on: checks what the run needs,
    // changing nothing when it cannot start, then starts it.
    virtual void Start() = 0;
    // What every run of the quiz needs, checked and loaded (its table, its
    // picture on the screen); when something is missing the user is told and
    // nothing has changed. A review prepares each quiz it comes to this way.
    virtual bool PrepareRun() = 0;
    // A review's first question of this quiz: PrepareRun, and the charts of
    // its own runs, never the facing view of a Tonight only run before.
    bool PrepareReview() {
        TakeTonight(false);
        return PrepareRun();
    }
    // The question of the next Pick is `question`, one of the table's letters
    // for the quiz (a review asks an item's question, whatever was chosen last).
    virtual void AskQuestion(char question) { (void)question; }
    // Asks the next question.
    virtual void Pick() = 0;
    // Next on the answer panel.
    virtual void Next() { Pick(); }
    // A click on the picture the question is shown in, with no input open.
    virtual void OpenAnswer();
    // The answer list's click during the run.
    virtual void AnswerClick() = 0;
    // Its own panels that take the run's input (start and entry panels).
    virtual std::vector<ui::Control*> InputPanels() const { return {}; }
    // The run has ended: what it showed besides its panels is hidden.
    virtual void RunEnded() {}
    // After a miss: the right answer shown in place on the question's
    // picture, until the next question is drawn.
    virtual void ShowRightAnswer() {}
    // The letters of the questions this run asks of each item: the table's,
    // unless the quiz lets the user choose among them.
    virtual std::string QuestionsAsked() const { return KindInfo(kind_).questions; }

protected:
    const char* Caption() const { return KindInfo(kind_).caption; }
    const QuizRules& Rules() const { return KindInfo(kind_).rules(); }
    // The run's choices for its pool, Tonight only when it is.
    PoolChoice Choice(long double magLimit = kStartMagLimit) const {
        return {scene_.options, magLimit, Tonight()};
    }
    const TonightSky* Tonight() const { return tonight_ ? &*tonight_ : nullptr; }
    // At a run's start: Tonight only when `chosen`, with the sky of the stored
    // place and time; false (the user told why) when that sky cannot be had.
    bool TakeTonight(bool chosen);
    // Draws the question on `item` into Image1 by the quiz's rules; gives the
    // pixel of what it asks.
    Pixel DrawQuestion(const QuizItem& item);
    // Writes `text` on `image`'s picture with its top-left corner at (x, y), in `font`, and shows it.
    static void WriteOnPicture(ui::Image& image, int x, int y, const FontSpec& font, const std::string& text);
    // The place beside an object's ring where its name or number is written.
    static constexpr int kBesideRing = 7;

    QuizKind kind_;
    QuizHost& host_;
    QuizScene scene_;

private:
    std::optional<TonightSky> tonight_;  // a Tonight only run's sky
};

}  // namespace ardow
