// The five Help-menu reference lists. A click on any line closes the list
// again; during a run of the quiz that answers through it, the click is the
// answer.
#include "quiz/reference_lists.h"

#include "app/ardo_main_form.h"
#include "interact/lunar_list.h"
#include "quiz/quiz.h"
#include "ui/files.h"

namespace ardow {

const std::array<ReferenceListInfo, 5> kReferenceLists{{
    {&ReferenceLists::ConHlp, "constlst.dat", 88, 0, 10, nullptr},
    {&ReferenceLists::StarHlp, "starlst.dat", 143, 13, 5, nullptr},
    {&ReferenceLists::MTypeHlp, "mtypelst.dat", 6, 0, 5, nullptr},
    {&ReferenceLists::GreekHlp, "greeklst.dat", 24, 0, 5, nullptr},
    {&ReferenceLists::LunarHlp, kLunarListFile, kLunarFeatureCount, 0, 5, LunarFeatureName},
}};

void TArdoMainForm::FillReferenceLists() {
    for (const ReferenceListInfo& info : kReferenceLists) {
        ui::ListBox& list = *(Lists.*info.list);
        list.SetFixedPitch();
        for (const auto& line : ui::ReadTextLines(info.file, info.lines))
            list.AddItem(info.shown ? info.shown(line) : line);
    }
}

void TArdoMainForm::ConnectReferenceLists() {
    for (const ReferenceListInfo& info : kReferenceLists) {
        ui::ListBox& list = *(Lists.*info.list);
        list.SetNameColumn(info.nameColumn);
        list.OnClick = [this, &list](int) { ReferenceListClick(list); };
        // Escape closes a Help list, choosing nothing; an answer list waits for its answer.
        list.OnEscape = [this, &list] {
            if (Quizzes->AnsweringQuiz(list)) return;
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
