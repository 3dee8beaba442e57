#include "quiz/greek_quiz.h"

#include "quiz/answers.h"
#include "quiz/quiz_start.h"
#include "ui/dialogs.h"
#include "ui/platform.h"

namespace ardow {

namespace {

constexpr const char* kBackgroundPicture = kGreekPictureData.name;

// Every letter can be asked; the letter is a label over the picture, not drawn
// on it, and the quiz is not printed.
QuizPool GreekPool() {
    QuizPool pool;
    pool.askable.assign(kGreekLetterCount, true);
    pool.items.resize(kGreekLetterCount);
    return pool;
}

class GreekRules final : public QuizRules {
public:
    std::optional<QuizPool> ReadPool(const PoolChoice&, std::string&) const override { return GreekPool(); }
    Pixel DrawQuestion(const QuestionChart&, const QuizItem&) const override { return {}; }
};

}  // namespace

TGreekQuiz::TGreekQuiz(QuizHost& host, const QuizScene& scene) : TQuiz(QuizKind::Greek, host, scene) {
    GreekNameLabel = std::make_unique<ui::Label>(scene_.window, "");
    GreekNameLabel->SetTransparent(true);
    GreekNameLabel->SetAutoSize(true);
    GreekNameLabel->Hide();
}

bool TGreekQuiz::PrepareRun() {
    ui::Picture background;
    if (!background.LoadFromFile(kBackgroundPicture)) {
        ReportMissingQuizFile(Caption(), kBackgroundPicture);
        return false;
    }
    if (!ListComplete(AnswerList())) {
        ReportMissingQuizFile(Caption(), kGreekListData.name);
        return false;
    }
    ui::Image& picture = scene_.picture;
    ui::Label& letter = scene_.greekLabel;
    host_.HideChart();
    picture.Hide();
    scene_.window.SetBusyCursor(true);
    picture.SetStretch(true);
    picture.picture().TakeFrom(background);
    picture.PictureChanged();
    picture.Show();
    letter.SetFont({scene_.colors.GreekQuizColor.get(), "Symbol", 150, ui::Bold});  // 200 pixels high
    // Placed once per run by its design box: a wide letter and a narrow one
    // share the left edge, and each is drawn whole from there.
    letter.SetLeft(scene_.chart.Width() / 2 - kGreekLabelWidth / 2);
    letter.SetTop(scene_.chart.Height() / 2 - kGreekLabelHeight / 2);
    return true;
}

void TGreekQuiz::Start() {
    if (!PrepareRun()) return;
    host_.BeginQuizRun(kind_);
    scene_.window.SetBusyCursor(false);
    ui::Dialogs().MessageBox("Click on chart to identify displayed letters.", Caption(), ui::Buttons::Ok,
                             ui::Icon::None);
    ui::Randomize();
    Pick();
    scene_.window.SetBusyCursor(false);
}

void TGreekQuiz::Pick() {
    const auto pick = host_.PickOrStop(kind_, GreekPool().askable, "No Greek letter can be asked.");
    if (!pick) return;
    scene_.quiz.QuizPick = *pick;
    GreekNameLabel->Hide();
    scene_.greekLabel.SetCaption(std::string(1, GreekLetters[*pick]));
    scene_.greekLabel.Show();
}

void TGreekQuiz::RunEnded() {
    scene_.greekLabel.Hide();
    GreekNameLabel->Hide();
}

// In the letter's colour, centred under its design box.
void TGreekQuiz::ShowRightAnswer() {
    ui::Label& name = *GreekNameLabel;
    const ui::Label& letter = scene_.greekLabel;
    name.SetFont({scene_.colors.GreekQuizColor.get(), kGreekNameFont.face, kGreekNameFont.points, kGreekNameFont.style});
    name.SetCaption(AnswerList().Item(scene_.quiz.QuizPick));
    name.SetLeft(letter.Left() + kGreekLabelWidth / 2 - name.Width() / 2);
    name.SetTop(letter.Top() + kGreekLabelHeight);
    name.Show();
}

void TGreekQuiz::AnswerClick() {
    const ui::ListBox& list = AnswerList();
    const int16_t asked = scene_.quiz.QuizPick;
    host_.ShowVerdict("Next Letter", list.ItemIndex() == asked, "This letter is " + list.Item(asked),
                      {kind_, '-', asked}, list.Item(asked));
}

template <>
const QuizRules& RulesOf<QuizKind::Greek>() {
    static const GreekRules rules;
    return rules;
}

template <>
std::unique_ptr<TQuiz> MakeQuiz<QuizKind::Greek>(QuizHost& host, const QuizScene& scene) {
    return std::make_unique<TGreekQuiz>(host, scene);
}

}  // namespace ardow
