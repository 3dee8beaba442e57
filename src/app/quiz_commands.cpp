// The Quiz menu's commands beside the quizzes: Review Due (its command is in
// review_commands.cpp), Progress..., and the length of the runs.
#include "app/ardo_main_form.h"
#include "quiz/review.h"
#include "ui/dialogs.h"

namespace ardow {

namespace {

struct RunLengthItem {
    RunLength length;
    const char* caption;
    const char* setting;  // as settings.ini's quiz.length writes it
};
constexpr RunLengthItem kRunLengths[] = {
    {RunLength::Ten, "&10 Questions", "10"},
    {RunLength::Twenty, "&20 Questions", "20"},
    {RunLength::Unlimited, "&Unlimited", "unlimited"},
};

}  // namespace

void TArdoMainForm::CreateQuizCommands() {
    ReviewDue1 = &Quizes1->AddItem(ReviewMenuCaption(0), [this] { ReviewDueClick(); });
    Progress1 = &Quizes1->AddItem("&Progress...", [this] { Progress1Click(); });
    RunLength1 = &Quizes1->AddSubmenu("Run Le&ngth");
    for (std::size_t i = 0; i < std::size(kRunLengths); ++i) {
        ui::MenuItem& item = RunLength1->AddItem(kRunLengths[i].caption,
                                                 [this, length = kRunLengths[i].length] { RunLengthClick(length); });
        item.SetCheckable(true);
        RunLengthItems[i] = &item;
    }
}

void TArdoMainForm::StartRunLength() {
    for (const RunLengthItem& item : kRunLengths)
        if (Keyed.Text("quiz.length") == item.setting) {
            Quizzes->SetRunLength(item.length);
            break;
        }
    for (std::size_t i = 0; i < std::size(kRunLengths); ++i)
        RunLengthItems[i]->SetChecked(kRunLengths[i].length == Quizzes->ChosenRunLength());
}

// Kept in settings.ini at once, so the next run of the program starts with it.
void TArdoMainForm::RunLengthClick(RunLength length) {
    Quizzes->SetRunLength(length);
    // One length is checked, the one chosen, also when it was chosen again.
    for (std::size_t i = 0; i < std::size(kRunLengths); ++i) {
        RunLengthItems[i]->SetChecked(kRunLengths[i].length == length);
        if (kRunLengths[i].length == length) Keyed.Set("quiz.length", kRunLengths[i].setting);
    }
    if (const ui::WriteResult saved = SaveKeyedSettings(Keyed); !saved)
        ui::Dialogs().MessageBox(saved.message, "Run Length", ui::Buttons::Ok, ui::Icon::Warning);
}

void TArdoMainForm::Progress1Click() {
    if (Mode.QuizActive) return;
    ProgressPanel->Open();
    DisableMenus();
}

}  // namespace ardow
