// The record of every run's answers in the progress file.
#include <utility>

#include "quiz/quiz_framework.h"

#include "ui/dialogs.h"

namespace ardow {

void TQuizFramework::RecordRunProgress() {
    const std::vector<AnsweredItem> answers = std::exchange(scene_.quiz.RunAnswers, {});
    scene_.quiz.Practice = false;
    if (answers.empty()) return;
    LoadedProgress loaded = LoadProgress();
    if (!loaded.message.empty())
        ui::Dialogs().MessageBox(loaded.message, "Progress", ui::Buttons::Ok, ui::Icon::Warning);
    if (!loaded.writable) return;
    loaded.book.RecordRun(scene_.quiz.RunKind, answers, TodayText());
    if (const ui::WriteResult saved = SaveProgress(loaded.book); !saved)
        ui::Dialogs().MessageBox("The progress of this run could not be saved.  " + saved.message, "Progress",
                                 ui::Buttons::Ok, ui::Icon::Warning);
}

}  // namespace ardow
