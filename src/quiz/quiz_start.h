#pragma once
// Small steps the quizzes share: the checks every quiz start makes before it
// changes anything, and opening an answer list.
#include <string>

#include "ui/controls.h"

namespace ardow {

// The bold face of the quiz panels' headings and verdicts: 15 pixels at 96 dpi.
inline const ui::Font kBoldArial15{ui::Rgb(0, 0, 0), "Arial", 11, ui::Bold};
// The answer panel's line of where the run stands, in plain Arial of 10 points.
inline const ui::Font kRunStatusFont{ui::Rgb(0, 0, 0), "Arial", 10, 0};

// Tells the user that the quiz does not start because `file` is missing or
// shorter than the quiz needs.
void ReportMissingQuizFile(const std::string& caption, const std::string& file);

// Shows an answer list with nothing selected and the keyboard in it: the
// arrow keys move through the lines and Enter chooses one, as a click would.
void OpenAnswerList(ui::ListBox& list);

}  // namespace ardow
