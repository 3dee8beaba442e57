#pragma once
// The Progress panel: for each quiz the ordinary runs played with the last
// and best score and what the memory of its items says (due today, learnt,
// never asked, the next review); for the chosen quiz its practice and review
// runs, a chart of the score of each run and the items missed most often with
// their right answers; a practice run of what was missed, and forgetting one
// quiz's progress.
#include <array>
#include <memory>

#include "formats/settings_records.h"
#include "quiz/progress.h"
#include "ui/controls.h"

namespace ardow {

// What the panel needs of the window that holds it.
class ProgressPanelHost {
public:
    // Starts a run of the quiz limited to the book's practice set.
    virtual void StartPractice(QuizKind quiz, const ProgressBook& book) = 0;
    // The panel has closed; the menus come back.
    virtual void ProgressPanelClosed() = 0;

protected:
    ~ProgressPanelHost() = default;
};

class TProgressPanel {
public:
    // The chart is drawn in the chart colours and grid font of `colors`.
    TProgressPanel(ui::Container& parent, ProgressPanelHost& host, const ColorRecord& colors);

    // Reads the progress file (a damaged one is set aside, with a message) and shows the panel.
    void Open();
    bool Visible() const { return ProgressGroup->Visible(); }

    void QuizListClick();
    void PracticeButtonClick();
    void ForgetButtonClick();
    void CloseButtonClick();

    std::unique_ptr<ui::GroupBox> ProgressGroup;
    std::unique_ptr<ui::Label> QuizListTitle;  // the headings of the quiz list's columns
    std::unique_ptr<ui::ListBox> QuizList;     // one line per quiz: QuizSummaryLine
    std::unique_ptr<ui::Label> RunsTitle;      // the chosen quiz's practice and review runs
    std::unique_ptr<ui::Image> ScoreChart;     // the score of each of its runs
    std::unique_ptr<ui::Label> MissedTitle;
    std::unique_ptr<ui::ListBox> MissedList;  // the chosen quiz's items, most often missed first
    std::unique_ptr<ui::Button> PracticeButton;
    std::unique_ptr<ui::Button> ForgetButton;
    std::unique_ptr<ui::Button> CloseButton;

private:
    void Refresh();

    ProgressPanelHost& host_;
    const ColorRecord& colors_;
    ProgressBook book_;
    QuizKind chosen_ = QuizKind::Con;
};

// The headings over QuizSummaryLine's columns.
extern const char* const kQuizListHeadings;
// "Star Name Quiz          4  67% 100%    3     12  128 today": the ordinary
// runs with the last and best score, the items due on `today`, learnt and
// never asked, and the day of the next review ("today", "tomorrow", the date,
// "-" for none).
std::string QuizSummaryLine(const QuizKindInfo& quiz, const QuizRecord& record, const MemorySummary& memory,
                            Day today);
// "Practice: 2 runs, last 100%.  Review: 1 run, last 50%.": a quiz's runs
// recorded apart, the last score of each kind from its newest run kept.
std::string RunsLine(const QuizRecord& record, const std::vector<RunRecord>& runs);
// "  3 * Achernar": times missed, whether still to practise, the right answer.
std::string MissedItemLine(const ItemRecord& record, bool toPractise);

}  // namespace ardow
