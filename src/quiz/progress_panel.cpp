#include "quiz/progress_panel.h"

#include <cstdio>

#include "ui/dialogs.h"

namespace ardow {

namespace {

constexpr const char* kCaption = "Progress";
const ui::Font kListFont{ui::Rgb(0, 0, 0), "Courier New", 9, 0};  // 12 pixels at 96 dpi
constexpr int kRowHeight = 16;

std::unique_ptr<ui::Label> MakeLabel(ui::Container& parent, const std::string& caption, int left, int top,
                                     int width) {
    auto label = std::make_unique<ui::Label>(parent, caption);
    label->SetBounds(left, top, width, 17);
    return label;
}

std::unique_ptr<ui::ListBox> MakeList(ui::Container& parent, int left, int top, int width, int rows) {
    auto list = std::make_unique<ui::ListBox>(parent);
    list->SetFont(kListFont);
    list->SetFixedPitch();
    list->SetItemHeight(kRowHeight);
    list->SetBounds(left, top, width, rows * kRowHeight + 4);
    return list;
}

std::unique_ptr<ui::Button> MakeButton(ui::Container& parent, const std::string& caption, int left, int top,
                                       int width) {
    auto button = std::make_unique<ui::Button>(parent, caption);
    button->SetBounds(left, top, width, 25);
    return button;
}

}  // namespace

std::string QuizSummaryLine(const QuizKindInfo& quiz, const QuizRecord& record) {
    char line[96];
    if (record.runs == 0)
        std::snprintf(line, sizeof line, "%-21s not played yet", quiz.caption);
    else
        std::snprintf(line, sizeof line, "%-21s %4d run%s  last %3d%%  best %3d%%", quiz.caption, record.runs,
                      record.runs == 1 ? " " : "s", record.lastScore, record.bestScore);
    return line;
}

std::string MissedItemLine(const ItemRecord& record, bool toPractise) {
    char head[32];
    std::snprintf(head, sizeof head, "%4d %c ", record.missed, toPractise ? '*' : ' ');
    return head + record.answer;
}

TProgressPanel::TProgressPanel(ui::Container& parent, ProgressPanelHost& host) : host_(host) {
    ProgressGroup = std::make_unique<ui::GroupBox>(parent, kCaption);
    ProgressGroup->SetButtonFaceColor();
    ProgressGroup->SetBounds(8, 5, 460, 372);
    ProgressGroup->Hide();
    ui::GroupBox& g = *ProgressGroup;
    QuizListTitle = MakeLabel(g, "Quizzes played (click one to see what was missed):", 12, 20, 436);
    QuizList = MakeList(g, 12, 40, 436, int(kQuizKinds.size()));
    MissedTitle = MakeLabel(g, "", 12, 132, 436);
    MissedList = MakeList(g, 12, 152, 436, 10);
    PracticeButton = MakeButton(g, "&Practise Missed", 12, 334, 130);
    ForgetButton = MakeButton(g, "&Forget...", 156, 334, 100);
    CloseButton = MakeButton(g, "Close", 348, 334, 100);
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
    QuizList->Clear();
    for (const auto& quiz : kQuizKinds) QuizList->AddItem(QuizSummaryLine(quiz, book_.Quiz(quiz.kind)));
    QuizList->SetItemIndex(int(chosen_));
    MissedTitle->SetCaption(std::string("Most missed, ") + KindInfo(chosen_).caption + " (* to practise):");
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
