#include "quiz/lunar_quiz.h"

#include "chart/moon.h"
#include "quiz/answers.h"
#include "quiz/quiz_start.h"
#include "ui/dialogs.h"
#include "ui/files.h"
#include "ui/platform.h"

namespace ardow {

namespace {

constexpr ui::Color kMarkColor = ui::Rgb(255, 0, 0);
constexpr int kNameRightOfDot = 6, kNameAboveDot = 6;

// Every feature can be asked; named from `names` (the feature list's), where given.
QuizPool LunarPool(const std::vector<LunarPosition>& positions, const std::vector<std::string>& names) {
    QuizPool pool;
    pool.first = 1;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        pool.askable.push_back(true);
        QuizItem item;
        if (i < names.size()) item.answer = names[i];
        item.onMoon = positions[i];
        pool.items.push_back(item);
    }
    return pool;
}

class LunarRules final : public QuizRules {
public:
    std::optional<QuizPool> ReadPool(const PoolChoice&, std::string& error) const override {
        std::vector<LunarPosition> positions;
        std::vector<std::string> names;
        for (const std::string& line : ui::ReadTextLines(kLunarListFile, kLunarFeatureCount)) {
            const auto x = ui::StrToInt(LunarPositionField(line, 1)), y = ui::StrToInt(LunarPositionField(line, 5));
            if (!x || !y || LunarFeatureName(line).empty()) {
                error = std::string(kLunarListFile) + " is missing, incomplete or malformed";
                return std::nullopt;
            }
            positions.push_back({int16_t(*x), int16_t(*y)});
            names.push_back(LunarFeatureName(line));
        }
        return LunarPool(positions, names);
    }
    // A red dot on the Moon's picture, at the feature as the picture shows it.
    Pixel DrawQuestion(const QuestionChart& chart, const QuizItem& item) const override {
        const LunarPosition at = item.onMoon;
        ui::Canvas& canvas = chart.canvas;
        canvas.SetPenColor(kMarkColor);
        canvas.SetBrushColor(kMarkColor);
        canvas.SetPenStyle(ui::PenStyle::Solid);
        canvas.SetBrushStyle(ui::BrushStyle::Solid);
        canvas.Ellipse(at.X - 3, at.Y - 3, at.X + 3, at.Y + 3);
        return {at.X, at.Y};
    }
    QuizSheetLayout Sheet() const override { return {"Name the features of the Moon marked with their numbers.", true}; }
};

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
    QuizPool pool = LunarPool(LunarPositions, {});
    const auto pick = host_.PickOrStop(kind_, pool.askable, "No lunar feature can be asked.");
    if (!pick) return;
    scene_.quiz.QuizPick = *pick;
    // A fresh picture, so the mark of the previous question is gone.
    ui::Picture& picture = scene_.picture.picture();
    const auto fit = LoadMoonToFit(picture, scene_.window.ClientWidth(), scene_.window.ClientHeight());
    if (!fit) {
        host_.StopQuizRun(kind_, std::string("The file \"") + kMoonPicture + "\" is missing, so the quiz cannot go on.");
        return;
    }
    QuizItem& item = pool.items[std::size_t(*pick - pool.first)];
    item.onMoon = fit->Shown(item.onMoon);
    markedAt_ = item.onMoon;
    PlottedTable plotted;  // the Moon plots no object
    Rules().DrawQuestion({picture.canvas(), scene_.view, scene_.geometry, scene_.options, scene_.colors, plotted, {}},
                         item);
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
const QuizRules& RulesOf<QuizKind::Lunar>() {
    static const LunarRules rules;
    return rules;
}

template <>
std::unique_ptr<TQuiz> MakeQuiz<QuizKind::Lunar>(QuizHost& host, const QuizScene& scene) {
    return std::make_unique<TLunarQuiz>(host, scene);
}

}  // namespace ardow
