#pragma once
// What the user may do at any moment: the eight mode flags.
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
};

}  // namespace ardow
