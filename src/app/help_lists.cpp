// The five reference lists in the window: filled at start-up, opened from the
// Help menu, and a click on any line closes the list again; during a run of
// the quiz that answers through it, the click is the answer.
#include "app/ardo_main_form.h"
#include "ui/files.h"

namespace ardow {

void TArdoMainForm::FillReferenceLists() {
    for (const ReferenceListInfo& info : kReferenceLists) {
        ui::ListBox& list = *(Lists.*info.list);
        list.SetFixedPitch();
        for (const auto& line : ui::ReadTextLines(info.file.name, info.file.count))
            list.AddItem(info.shown ? info.shown(line) : line);
    }
}

void TArdoMainForm::ConnectReferenceLists() {
    for (const ReferenceListInfo& info : kReferenceLists) {
        ui::ListBox& list = *(Lists.*info.list);
        list.SetNameColumn(info.nameColumn);
        list.OnClick = [this, &list](int) { ReferenceListClick(list); };
        // Escape closes a Help list, choosing nothing; an answer list waits for
        // its answer, or ends the run if the user says so.
        list.OnEscape = [this, &list] {
            if (Quizzes->AnsweringQuiz(list)) {
                Quizzes->OfferEnd(list);
                return;
            }
            list.Hide();
            EnableMenus();
        };
    }
}

void TArdoMainForm::ReferenceListClick(ui::ListBox& list) {
    list.Hide();
    if (TQuiz* quiz = Quizzes->AnsweringQuiz(list))
        quiz->AnswerClick();
    else
        EnableMenus();
}

// The list gets the keyboard, so the arrow keys scroll it rather than the chart under it.
void TArdoMainForm::OpenHelpList(ui::ListBox& list) {
    if (Mode.QuizActive) return;
    list.Show();
    list.SetFocus();
    DisableMenus();
}

}  // namespace ardow
