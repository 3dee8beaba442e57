#pragma once
// The quiz kinds: one row each in quiz_kinds.def, in the order of the Quiz
// menu. The menu, the framework, the picture clicks, Next, the end of a run,
// the progress file and the Progress panel all walk this table; a new quiz is
// a class of its own and one row.
#include <array>
#include <memory>

#include "settings/mode_flags.h"

namespace ui {
class ListBox;
}

namespace ardow {

class TQuiz;
class QuizHost;
class QuizRules;
struct QuizScene;
struct ReferenceLists;

enum class QuizKind : int {
#define QUIZ_KIND(name, ...) name,
#include "quiz/quiz_kinds.def"
#undef QUIZ_KIND
};
constexpr std::size_t kQuizKindCount = 0
#define QUIZ_KIND(...) +1
#include "quiz/quiz_kinds.def"
#undef QUIZ_KIND
    ;

// Where a quiz shows its question: a click there opens its answer input.
enum class QuizShownIn { Chart, Picture };  // Image1, Image2

struct QuizKindInfo {
    QuizKind kind;
    const char* id;        // its name in the progress file
    const char* caption;   // its name on the Progress panel and its messages' caption
    const char* menuItem;  // its item in the Quiz menu
    int first, last;       // the item numbers it asks
    int historyRow;        // its row of QuizState::PickHistory
    int optionSet;         // the option set its run loads (0: none)
    QuizShownIn shownIn;
    std::unique_ptr<ui::ListBox> ReferenceLists::*answers;  // the list its answers are chosen from
    const char* questions;  // the letters of the questions it asks of each item
    std::unique_ptr<TQuiz> (*make)(QuizHost& host, const QuizScene& scene);
    const QuizRules& (*rules)();  // its pool and its question's chart, without a window
};

// Each quiz's own file defines the specialisation for its kind.
template <QuizKind kind>
std::unique_ptr<TQuiz> MakeQuiz(QuizHost& host, const QuizScene& scene);
template <QuizKind kind>
const QuizRules& RulesOf();

extern const std::array<QuizKindInfo, kQuizKindCount> kQuizKinds;
const QuizKindInfo& KindInfo(QuizKind kind);

}  // namespace ardow
