// The Greek alphabet quiz: name the large letter.
#include "app/ardo_main_form.h"
#include "quiz/answers.h"
#include "quiz/quiz_start.h"
#include "ui/dialogs.h"
#include "ui/platform.h"

namespace ardow {

namespace {

constexpr const char* kCaption = "Greek Alphabet Quiz";
constexpr const char* kBackgroundPicture = kGreekPictureData.name;

}  // namespace

void TArdoMainForm::GreekQuiz1Click() {
    if (Mode.QuizActive) return;
    ui::Picture background;
    if (!background.LoadFromFile(kBackgroundPicture)) {
        ReportMissingQuizFile(kCaption, kBackgroundPicture);
        return;
    }
    if (!ListComplete(*GreekHlp)) {
        ReportMissingQuizFile(kCaption, kGreekListData.name);
        return;
    }
    HideChart();
    Image2->Hide();
    Window().SetBusyCursor(true);
    Image2->SetStretch(true);
    Image2->picture().TakeFrom(background);
    Image2->PictureChanged();
    Image2->Show();
    GreekLabel->SetFont({ColorSettings.GreekQuizColor.get(), "Symbol", 150, ui::Bold});  // 200 pixels high
    // Placed once per run by its design box: a wide letter and a narrow one
    // share the left edge, and each is drawn whole from there.
    GreekLabel->SetLeft(Image1->Width() / 2 - kGreekLabelWidth / 2);
    GreekLabel->SetTop(Image1->Height() / 2 - kGreekLabelHeight / 2);
    BeginQuizRun(&ModeFlags::GreekQuizActive, 0);
    Window().SetBusyCursor(false);
    ui::Dialogs().MessageBox("Click on chart to identify displayed letters.", kCaption, ui::Buttons::Ok,
                             ui::Icon::None);
    ui::Randomize();
    PickGreek();
    Window().SetBusyCursor(false);
}

void TArdoMainForm::PickGreek() {
    const auto pick = PickOrStop(kRowGreek, 0, std::vector<bool>(kGreekLetterCount, true), kCaption,
                                 "No Greek letter can be asked.");
    if (!pick) return;
    Quiz.QuizPick = *pick;
    GreekLabel->SetCaption(std::string(1, GreekLetters[*pick]));
    GreekLabel->Show();
}

void TArdoMainForm::GreekHlpClick() {
    GreekHlp->Hide();
    if (!Mode.GreekQuizActive) {
        EnableMenus();
        return;
    }
    ShowVerdict(kCaption, "Next Letter", GreekHlp->ItemIndex() == Quiz.QuizPick,
                "This letter is " + GreekHlp->Item(Quiz.QuizPick), {QuizKind::Greek, '-', Quiz.QuizPick},
                GreekHlp->Item(Quiz.QuizPick));
}

}  // namespace ardow
