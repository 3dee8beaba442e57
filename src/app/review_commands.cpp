// Quiz > Review Due: a review of what is due today across the quizzes.
#include "app/ardo_main_form.h"
#include "quiz/review.h"
#include "ui/dialogs.h"

namespace ardow {

void TArdoMainForm::ReviewDueClick() {
    if (Mode.QuizActive) return;
    const Day today = Today();
    const LoadedProgress loaded = LoadProgress();
    if (!loaded.message.empty())
        ui::Dialogs().MessageBox(loaded.message, "Progress", ui::Buttons::Ok, ui::Icon::Warning);
    const ProgressBook& book = loaded.book;
    std::vector<ItemKey> due = book.DueItems(today);
    if (due.empty()) {
        ui::Dialogs().MessageBox(NothingDueText(book.NextDue(today), today), kReviewCaption, ui::Buttons::Ok,
                                 ui::Icon::Information);
        return;
    }
    Quizzes->StartReview(std::move(due), [] {
        // The schedule as the review's answers left it, on the day it ends;
        // the run has told of the file already.
        const Day end = Today();
        return NextReviewLine(PeekProgress().NextDue(end), end);
    });
}

void TArdoMainForm::UpdateReviewDue() {
    ReviewDue1->SetCaption(ReviewMenuCaption(PeekProgress().DueCount(Today())));
}

}  // namespace ardow
