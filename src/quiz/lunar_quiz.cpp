// The lunar features quiz: name the feature marked on the Moon.
#include "app/ardo_main_form.h"
#include "chart/moon.h"
#include "quiz/answers.h"
#include "quiz/quiz_start.h"
#include "ui/dialogs.h"
#include "ui/files.h"

namespace ardow {

namespace {

constexpr const char* kCaption = "Lunar Features Quiz";
constexpr ui::Color kMarkColor = ui::Rgb(255, 0, 0);

}  // namespace

void TArdoMainForm::LunarQuiz1Click() {
    if (Mode.QuizActive) return;
    ui::Picture moon;
    if (!LoadMoonToFit(moon, Window().ClientWidth(), Window().ClientHeight())) {
        ReportMissingQuizFile(kCaption, kMoonPicture);
        return;
    }
    if (!ListComplete(*LunarHlp) || ui::ReadTextLines(kLunarListFile, kLunarFeatureCount).back().empty()) {
        ReportMissingQuizFile(kCaption, kLunarListFile);
        return;
    }
    // A malformed position has been reported by the reading itself.
    if (!LoadLunarPositions() || Quiz.LunarPositions.size() < std::size_t(kLunarFeatureCount)) {
        Quiz.LunarPositions = {};
        return;
    }

    HideChart();
    Image2->Hide();
    Image2->SetStretch(false);
    Window().SetBusyCursor(true);
    Image2->picture().TakeFrom(moon);
    Image2->PictureChanged();
    Image2->Show();
    BeginQuizRun(&ModeFlags::LunarQuizActive, 0);
    Window().SetBusyCursor(false);
    ui::Dialogs().MessageBox("Click on chart to identify indicated features.", "Lunar Quiz", ui::Buttons::Ok,
                             ui::Icon::None);
    PickLunar();
    Window().SetBusyCursor(false);
}

void TArdoMainForm::PickLunar() {
    const auto pick = PickOrStop(kRowLunar, 1, std::vector<bool>(kLunarFeatureCount, true), kCaption,
                                 "No lunar feature can be asked.");
    if (!pick) return;
    Quiz.QuizPick = *pick;
    // A fresh picture, so the mark of the previous question is gone.
    ui::Picture& picture = Image2->picture();
    const auto fit = LoadMoonToFit(picture, Window().ClientWidth(), Window().ClientHeight());
    if (!fit) {
        StopQuizRun(kCaption, std::string("The file \"") + kMoonPicture + "\" is missing, so the quiz cannot go on.");
        return;
    }
    const LunarPosition at = fit->Shown(Quiz.LunarPositions[std::size_t(*pick - 1)]);
    ui::Canvas& canvas = picture.canvas();
    canvas.SetPenColor(kMarkColor);
    canvas.SetBrushColor(kMarkColor);
    canvas.SetPenStyle(ui::PenStyle::Solid);
    canvas.SetBrushStyle(ui::BrushStyle::Solid);
    canvas.Ellipse(at.X - 3, at.Y - 3, at.X + 3, at.Y + 3);
    Image2->PictureChanged();
}

void TArdoMainForm::LunarHlpClick() {
    LunarHlp->Hide();
    if (!Mode.LunarQuizActive) {
        EnableMenus();
        return;
    }
    ShowVerdict(kCaption, "Next Item", LunarHlp->ItemIndex() + 1 == Quiz.QuizPick,
                "This feature is " + LunarHlp->Item(Quiz.QuizPick - 1), {QuizKind::Lunar, '-', Quiz.QuizPick},
                LunarHlp->Item(Quiz.QuizPick - 1));
}

}  // namespace ardow
