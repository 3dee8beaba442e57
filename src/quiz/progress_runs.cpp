// Progress across runs: the Quiz menu's Progress panel, practice runs, and
// the record of every run's answers in the progress file.
#include "app/ardo_main_form.h"
#include <utility>

#include "ui/dialogs.h"

namespace ardow {

void TArdoMainForm::Progress1Click() {
    if (Mode.QuizActive) return;
    ProgressPanel->Open();
    DisableMenus();
}

void TArdoMainForm::ProgressPanelClosed() { EnableMenus(); }

void TArdoMainForm::StartPractice(QuizKind quiz, const ProgressBook& book) {
    Quiz.PracticeBook = book;
    practiceRequested_ = true;  // taken by the run's start, so a start that refuses leaves no practice behind
    switch (quiz) {
    case QuizKind::Con: ConQuiz1Click(); break;
    case QuizKind::Star: StarQuiz1Click(); break;
    case QuizKind::Mes: MesQuiz1Click(); break;
    case QuizKind::Lunar: LunarQuiz1Click(); break;
    case QuizKind::Greek: GreekQuiz1Click(); break;
    }
    practiceRequested_ = false;
}

void TArdoMainForm::RecordRunProgress() {
    const std::vector<AnsweredItem> answers = std::exchange(Quiz.RunAnswers, {});
    Quiz.Practice = false;
    if (answers.empty()) return;
    LoadedProgress loaded = LoadProgress();
    if (!loaded.message.empty())
        ui::Dialogs().MessageBox(loaded.message, "Progress", ui::Buttons::Ok, ui::Icon::Warning);
    if (!loaded.writable) return;
    loaded.book.RecordRun(Quiz.RunKind, answers, TodayText());
    if (const ui::WriteResult saved = SaveProgress(loaded.book); !saved)
        ui::Dialogs().MessageBox("The progress of this run could not be saved.  " + saved.message, "Progress",
                                 ui::Buttons::Ok, ui::Icon::Warning);
}

}  // namespace ardow
