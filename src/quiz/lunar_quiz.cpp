#include "quiz/lunar_quiz.h"

#include "chart/moon.h"
#include "quiz/answers.h"
#include "quiz/quiz_start.h"
#include "ui/dialogs.h"

namespace ardow {

namespace {

constexpr ui::Color kMarkColor = ui::Rgb(255, 0, 0);
constexpr int kNameRightOfDot = 6, kNameAboveDot = 6;

}  // namespace

bool TLunarQuiz::PrepareRun() {
    ui::Picture moon;
    if (!LoadMoonToFit(moon, scene_.window.ClientWidth(), scene_.window.ClientHeight())) {
        ReportMissingQuizFile(Caption(), kMoonPicture);
        return false;
    }
    if (!LunarListComplete(AnswerList())) {
        ReportMissingQuizFile(Caption(), kLunarListFile);
        return false;
    }
    // A malformed position has been reported by the reading itself.
    if (!LoadLunarPositions(LunarPositions) || LunarPositions.size() < std::size_t(kLunarFeatureCount)) {
        LunarPositions = {};
        return false;
    }

    ui::Image& picture = scene_.picture;
    host_.HideChart();
    picture.Hide();
    picture.SetStretch(false);
    scene_.window.SetBusyCursor(true);
    picture.picture().TakeFrom(moon);
    picture.PictureChanged();
    picture.Show();
    return true;
}

void TLunarQuiz::Start() {
    if (!PrepareRun()) return;
    host_.BeginQuizRun(kind_);
    scene_.window.SetBusyCursor(false);
    ui::Dialogs().MessageBox("Click on chart to identify indicated features.", "Lunar Quiz", ui::Buttons::Ok,
                             ui::Icon::None);
    Pick();
    scene_.window.SetBusyCursor(false);
}

void TLunarQuiz::Pick() {
    const auto pick =
        host_.PickOrStop(kind_, std::vector<bool>(kLunarFeatureCount, true), "No lunar feature can be asked.");
    if (!pick) return;
    scene_.quiz.QuizPick = *pick;
    // A fresh picture, so the mark of the previous question is gone.
    ui::Picture& picture = scene_.picture.picture();
    const auto fit = LoadMoonToFit(picture, scene_.window.ClientWidth(), scene_.window.ClientHeight());
    if (!fit) {
        host_.StopQuizRun(kind_, std::string("The file \"") + kMoonPicture + "\" is missing, so the quiz cannot go on.");
        return;
    }
    const LunarPosition at = fit->Shown(LunarPositions[std::size_t(*pick - 1)]);
    markedAt_ = at;
    ui::Canvas& canvas = picture.canvas();
    canvas.SetPenColor(kMarkColor);
    canvas.SetBrushColor(kMarkColor);
    canvas.SetPenStyle(ui::PenStyle::Solid);
    canvas.SetBrushStyle(ui::BrushStyle::Solid);
    canvas.Ellipse(at.X - 3, at.Y - 3, at.X + 3, at.Y + 3);
    scene_.picture.PictureChanged();
}

// Right of the dot, the dot at about the middle of the name's height.
void TLunarQuiz::ShowRightAnswer() {
    WriteOnPicture(scene_.picture, markedAt_.X + kNameRightOfDot, markedAt_.Y - kNameAboveDot,
                   scene_.colors.LunarLabelFont, AnswerList().Item(scene_.quiz.QuizPick - 1));
}

void TLunarQuiz::AnswerClick() {
    const ui::ListBox& list = AnswerList();
    const int16_t asked = scene_.quiz.QuizPick;
    host_.ShowVerdict("Next Item", list.ItemIndex() + 1 == asked, "This feature is " + list.Item(asked - 1),
                      {kind_, '-', asked}, list.Item(asked - 1));
}

template <>
std::unique_ptr<TQuiz> MakeQuiz<QuizKind::Lunar>(QuizHost& host, const QuizScene& scene) {
    return std::make_unique<TLunarQuiz>(host, scene);
}

}  // namespace ardow
