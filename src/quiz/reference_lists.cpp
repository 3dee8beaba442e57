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

void TArdoMainForm::ConnectReferenceLists() {
    struct ListUse {
        ui::ListBox* list;
        bool ModeFlags::*answering;  // the quiz that answers through it
        int nameColumn;              // the star list's first 13 columns are no name
    };
    const ListUse uses[] = {{ConHlp.get(), &ModeFlags::ConQuizActive, 0},
                            {StarHlp.get(), &ModeFlags::StarQuizActive, 13},
                            {MTypeHlp.get(), &ModeFlags::MesQuizActive, 0},
                            {GreekHlp.get(), &ModeFlags::GreekQuizActive, 0},
                            {LunarHlp.get(), &ModeFlags::LunarQuizActive, 0}};
    for (const ListUse& use : uses) {
        use.list->SetNameColumn(use.nameColumn);
        // Escape closes a Help list, choosing nothing; an answer list waits for its answer.
        use.list->OnEscape = [this, use] {
            if (Mode.*use.answering) return;
            use.list->Hide();
            EnableMenus();
        };
    }
}

void TArdoMainForm::ConstList1Click() { OpenHelpList(*this, *ConHlp); }
void TArdoMainForm::StarList1Click() { OpenHelpList(*this, *StarHlp); }
void TArdoMainForm::MObjectTypes1Click() { OpenHelpList(*this, *MTypeHlp); }
void TArdoMainForm::LunarFeatures1Click() { OpenHelpList(*this, *LunarHlp); }
void TArdoMainForm::GreekAlphabet1Click() { OpenHelpList(*this, *GreekHlp); }

}  // namespace ardow
