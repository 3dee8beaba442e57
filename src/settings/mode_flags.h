#pragma once
// What the user may do at any moment: the eight mode flags, and whether
// tonight's sky is the chart on screen.
namespace ardow {

struct ModeFlags {
    bool StarChartShown = false;
    bool QuizActive = false;
    bool ConQuizActive = false;
    bool StarQuizActive = false;
    bool MesQuizActive = false;
    bool GreekQuizActive = false;
    bool LunarQuizActive = false;
    bool InfoShown = false;
    // Charts > Tonight's Sky is on screen: its keys step it and a click
    // identifies on it. Cleared, as StarChartShown is, when a quiz starts or
    // Image1 is hidden for a picture, and when a star chart is centred.
    bool TonightShown = false;
};

}  // namespace ardow
