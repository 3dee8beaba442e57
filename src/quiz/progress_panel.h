#pragma once
// The Progress panel: for each quiz the runs played with the last and best
// score, the items missed most often with their right answers, a practice run
// of what was missed, and forgetting one quiz's progress.
#include <array>
#include <memory>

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
    TProgressPanel(ui::Container& parent, ProgressPanelHost& host);

    // Reads the progress file (a damaged one is set aside, with a message) and shows the panel.
    void Open();
    bool Visible() const { return ProgressGroup->Visible(); }

    void QuizListClick();
    void PracticeButtonClick();
    void ForgetButtonClick();
    void CloseButtonClick();

    std::unique_ptr<ui::GroupBox> ProgressGroup;
    std::unique_ptr<ui::Label> QuizListTitle;
    std::unique_ptr<ui::ListBox> QuizList;  // one line per quiz: runs, last and best score
    std::unique_ptr<ui::Label> MissedTitle;
    std::unique_ptr<ui::ListBox> MissedList;  // the chosen quiz's items, most often missed first
    std::unique_ptr<ui::Button> PracticeButton;
    std::unique_ptr<ui::Button> ForgetButton;
    std::unique_ptr<ui::Button> CloseButton;

private:
    void Refresh();

    ProgressPanelHost& host_;
    ProgressBook book_;
    QuizKind chosen_ = QuizKind::Con;
};

// "Star Name Quiz        4 runs   last  67%   best 100%"
std::string QuizSummaryLine(const QuizKindInfo& quiz, const QuizRecord& record);
// "  3 * Achernar": times missed, whether still to practise, the right answer.
std::string MissedItemLine(const ItemRecord& record, bool toPractise);

}  // namespace ardow
