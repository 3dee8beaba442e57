// The record of every run's answers in the progress file.
#include "quiz/quiz_framework.h"

#include "ui/dialogs.h"

namespace ardow {

void TQuizFramework::ReportProgress(const ProgressUpdate& update) {
    if (!update.notice.empty())
        ui::Dialogs().MessageBox(update.notice, "Progress", ui::Buttons::Ok, ui::Icon::Warning);
    if (!update.saved && !progressFailing_)
        ui::Dialogs().MessageBox("The progress of this run could not be saved.  " + update.saved.message, "Progress",
                                 ui::Buttons::Ok, ui::Icon::Warning);
    progressFailing_ = !update.saved;
}

void TQuizFramework::EndRunProgress() {
    scene_.quiz.Practice = false;
    review_.reset();
    ReportProgress(recorder_.SaveUnsaved());
    if (OnRunEnded) OnRunEnded();
}

}  // namespace ardow
