#include "quiz/progress_panel.h"

#include <algorithm>
#include <cstdio>

#include "quiz/score_chart.h"
#include "ui/dialogs.h"

namespace ardow {

namespace {

constexpr const char* kCaption = "Progress";
const ui::Font kListFont{ui::Rgb(0, 0, 0), "Courier New", 9, 0};  // 12 pixels at 96 dpi
constexpr int kRowHeight = 16;
constexpr int kMissedRows = 10;
constexpr int kListWidth = 496;
constexpr int kChartHeight = 120;

std::unique_ptr<ui::Label> MakeLabel(ui::Container& parent, const std::string& caption, int left, int top,
                                     int width) {
    auto label = std::make_unique<ui::Label>(parent, caption);
    label->SetBounds(left, top, width, 17);
    return label;
}

constexpr int ListHeight(int rows) { return rows * kRowHeight + 4; }

std::unique_ptr<ui::ListBox> MakeList(ui::Container& parent, int left, int top, int width, int rows) {
    auto list = std::make_unique<ui::ListBox>(parent);
    list->SetFont(kListFont);
    list->SetFixedPitch();
    list->SetItemHeight(kRowHeight);
    list->SetBounds(left, top, width, ListHeight(rows));
    return list;
}

std::unique_ptr<ui::Button> MakeButton(ui::Container& parent, const std::string& caption, int left, int top,
                                       int width) {
    auto button = std::make_unique<ui::Button>(parent, caption);
    button->SetBounds(left, top, width, 25);
    return button;
}

}  // namespace

const char* const kQuizListHeadings = "Quiz                  Runs Last Best  Due Learnt  New Next review";

namespace {

std::string ReviewDayText(const std::optional<NextReview>& next, Day today) {
    if (!next) return "-";
    if (next->day <= today) return "today";
    if (next->day == today + 1) return "tomorrow";
    return DayText(next->day);
}

std::string Percent(int score) { return std::to_string(score) + "%"; }

}  // namespace

std::string QuizSummaryLine(const QuizKindInfo& quiz, const QuizRecord& record, const MemorySummary& memory,
                            Day today) {
    char line[128];
    const std::string last = record.runs > 0 ? Percent(record.lastScore) : "-";
    const std::string best = record.runs > 0 ? Percent(record.bestScore) : "-";
    std::snprintf(line, sizeof line, "%-20s %5d %4s %4s %4d %6d %4d %s", quiz.caption, record.runs, last.c_str(),
                  best.c_str(), memory.due, memory.learnt, memory.neverAsked, ReviewDayText(memory.next, today).c_str());
    return line;
}

std::string RunsLine(const QuizRecord& record, const std::vector<RunRecord>& runs) {
    const auto part = [&](RunKind kind, int count, const char* name) {
        std::string text = std::string(name) + ": ";
        if (count == 0) return text + "no run";
        text += std::to_string(count) + (count == 1 ? " run" : " runs");
        const auto newest = std::find_if(runs.rbegin(), runs.rend(), [kind](const RunRecord& r) { return r.kind == kind; });
        if (newest != runs.rend()) text += ", last " + Percent(ScorePercent(newest->right, newest->wrong));
        return text;
    };
    return part(RunKind::Practice, record.practiceRuns, "Practice") + ".  " +
           part(RunKind::Review, record.reviewRuns, "Review") + ".";
}

std::string MissedItemLine(const ItemRecord& record, bool toPractise) {
    char head[32];
    std::snprintf(head, sizeof head, "%4d %c ", record.missed, toPractise ? '*' : ' ');
    return head + record.answer;
}

TProgressPanel::TProgressPanel(ui::Container& parent, ProgressPanelHost& host, const ColorRecord& colors)
    : host_(host), colors_(colors) {
    ProgressGroup = std::make_unique<ui::GroupBox>(parent, kCaption);
    ProgressGroup->SetButtonFaceColor();
    ProgressGroup->Hide();
    ui::GroupBox& g = *ProgressGroup;
    // One row per quiz: what is below the quiz list moves down with it.
    const int quizRows = int(kQuizKinds.size());
    const int runsTop = 40 + ListHeight(quizRows) + 8;
    const int chartTop = runsTop + 20;
    const int missedTop = chartTop + kChartHeight + 8;
    const int buttonsTop = missedTop + 20 + ListHeight(kMissedRows) + 18;
    const int width = 12 + kListWidth + 12;
    ProgressGroup->SetBounds(8, 5, width, buttonsTop + 38);
    // The headings in the list's font, over its columns (the list's frame and margin: 3 pixels).
    QuizListTitle = MakeLabel(g, kQuizListHeadings, 15, 20, kListWidth);
    QuizListTitle->SetFont(kListFont);
    QuizList = MakeList(g, 12, 40, kListWidth, quizRows);
    RunsTitle = MakeLabel(g, "", 12, runsTop, kListWidth);
    ScoreChart = std::make_unique<ui::Image>(g);
    ScoreChart->SetBounds(12, chartTop, kListWidth, kChartHeight);
    MissedTitle = MakeLabel(g, "", 12, missedTop, kListWidth);
    MissedList = MakeList(g, 12, missedTop + 20, kListWidth, kMissedRows);
    PracticeButton = MakeButton(g, "&Practise Missed", 12, buttonsTop, 130);
    ForgetButton = MakeButton(g, "&Forget...", 156, buttonsTop, 100);
    CloseButton = MakeButton(g, "Close", width - 12 - 100, buttonsTop, 100);
    CloseButton->SetCancel(true);

    QuizList->OnClick = [this](int) { QuizListClick(); };
    PracticeButton->OnClick = [this] { PracticeButtonClick(); };
    ForgetButton->OnClick = [this] { ForgetButtonClick(); };
    CloseButton->OnClick = [this] { CloseButtonClick(); };
}

void TProgressPanel::Open() {
    LoadedProgress loaded = LoadProgress();
    if (!loaded.message.empty())
        ui::Dialogs().MessageBox(loaded.message, kCaption, ui::Buttons::Ok, ui::Icon::Warning);
    book_ = std::move(loaded.book);
    Refresh();
    ProgressGroup->Show();
    QuizList->SetFocus();
}

void TProgressPanel::Refresh() {
    const Day today = Today();
    QuizList->Clear();
    for (const auto& quiz : kQuizKinds)
        QuizList->AddItem(QuizSummaryLine(quiz, book_.Quiz(quiz.kind), book_.Memory(quiz.kind, today), today));
    QuizList->SetItemIndex(int(chosen_));
    const QuizKindInfo& chosen = KindInfo(chosen_);
    RunsTitle->SetCaption(RunsLine(book_.Quiz(chosen_), book_.Runs(chosen_)));
    ui::Picture& chart = ScoreChart->picture();
    chart.Create(kListWidth, kChartHeight, colors_.BackgroundColor.get());
    DrawScoreChart(chart.canvas(), kListWidth, kChartHeight, book_.Runs(chosen_), colors_);
    ScoreChart->PictureChanged();
    MissedTitle->SetCaption(std::string("Most missed, ") + chosen.caption + " (* to practise):");
    MissedList->Clear();
    for (const auto& [key, record] : book_.MostMissed(chosen_))
        MissedList->AddItem(MissedItemLine(record, book_.InPracticeSet(key)));
}

void TProgressPanel::QuizListClick() {
    const int line = QuizList->ItemIndex();
    if (line < 0 || line >= int(kQuizKinds.size())) return;
    chosen_ = kQuizKinds[std::size_t(line)].kind;
    Refresh();
}

void TProgressPanel::PracticeButtonClick() {
    if (book_.PracticeSetEmpty(chosen_)) {
        ui::Dialogs().MessageBox(std::string("There is nothing to practise in the ") + KindInfo(chosen_).caption +
                                     ": no item missed there is waiting for two right answers in a row.",
                                 kCaption, ui::Buttons::Ok, ui::Icon::Information);
        return;
    }
    ProgressGroup->Hide();
    host_.ProgressPanelClosed();
    host_.StartPractice(chosen_, book_);
}

void TProgressPanel::ForgetButtonClick() {
    const std::string quiz = KindInfo(chosen_).caption;
    if (ui::Dialogs().MessageBox("Forget all progress of the " + quiz + "?", kCaption, ui::Buttons::YesNo,
                                 ui::Icon::Question) != ui::Answer::Yes)
        return;
    // The file as it is now, with what other copies of the program have saved since the panel opened.
    const QuizKind chosen = chosen_;
    ProgressUpdate update = UpdateProgress([chosen](ProgressBook& book) { book.Forget(chosen); });
    if (!update.notice.empty()) ui::Dialogs().MessageBox(update.notice, kCaption, ui::Buttons::Ok, ui::Icon::Warning);
    if (!update.saved) {
        ui::Dialogs().MessageBox("The progress of the " + quiz + " is kept.  " + update.saved.message, kCaption,
                                 ui::Buttons::Ok, ui::Icon::Warning);
        return;
    }
    book_ = std::move(update.book);
    Refresh();
}

void TProgressPanel::CloseButtonClick() {
    ProgressGroup->Hide();
    host_.ProgressPanelClosed();
}

}  // namespace ardow
