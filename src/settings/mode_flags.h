#pragma once
// What the user may do at any moment: the mode flags. Which quiz runs is one
// value; each quiz's own flag (ConQuizActive, StarQuizActive, ...) is
// Runs(its kind). Whether tonight's sky is the chart on screen is a flag too.
#include <optional>

namespace ardow {

enum class QuizKind : int;  // the quiz table's kinds (quiz/quiz_table.h)

struct ModeFlags {
    bool StarChartShown = false;
    bool QuizActive = false;
    std::optional<QuizKind> RunningQuiz;  // set exactly while QuizActive is
    bool InfoShown = false;
    // Charts > Tonight's Sky is on screen: its keys step it and a click
    // identifies on it. Cleared, as StarChartShown is, when a quiz starts or
    // Image1 is hidden for a picture, and when a star chart is centred.
    bool TonightShown = false;

    bool Runs(QuizKind quiz) const { return RunningQuiz == quiz; }
    bool operator==(const ModeFlags&) const = default;
};

}  // namespace ardow
