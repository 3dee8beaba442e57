// The five Help-menu reference lists. A click on any line closes the list
// again (the lists' click handlers live with the quizzes that also answer
// through them).
#include "app/ardo_main_form.h"

namespace ardow {

namespace {

// The list gets the keyboard, so the arrow keys scroll it rather than the chart under it.
void OpenHelpList(TArdoMainForm& form, ui::ListBox& list) {
    if (form.Mode.QuizActive) return;
    list.Show();
    list.SetFocus();
    form.DisableMenus();
}

}  // namespace

void TArdoMainForm::ConstList1Click() { OpenHelpList(*this, *ConHlp); }
void TArdoMainForm::StarList1Click() { OpenHelpList(*this, *StarHlp); }
void TArdoMainForm::MObjectTypes1Click() { OpenHelpList(*this, *MTypeHlp); }
void TArdoMainForm::LunarFeatures1Click() { OpenHelpList(*this, *LunarHlp); }
void TArdoMainForm::GreekAlphabet1Click() { OpenHelpList(*this, *GreekHlp); }

}  // namespace ardow
