#pragma once
// The quiz kinds: one row each, in the order of the Quiz menu. The framework,
// the picture clicks, Next, the end of a run and the Progress panel all walk
// this table; a new quiz is a class of its own and one row here.
#include <array>
#include <memory>

#include "settings/mode_flags.h"

namespace ui {
class ListBox;
}

namespace ardow {

class TQuiz;
class QuizHost;
struct QuizScene;
struct ReferenceLists;

enum class QuizKind { Con, Star, Mes, Lunar, Greek };
constexpr std::size_t kQuizKindCount = 5;

// Where a quiz shows its question: a click there opens its answer input.
enum class QuizShownIn { Chart, Picture };  // Image1, Image2

struct QuizKindInfo {
    QuizKind kind;
    const char* id;       // its name in the progress file
    const char* caption;  // its name on the Progress panel and its messages' caption
    int first, last;      // the item numbers it asks
    bool ModeFlags::*flag;  // set while it runs
    int historyRow;         // its row of QuizState::PickHistory
    int optionSet;          // the option set its run loads (0: none)
    QuizShownIn shownIn;
    std::unique_ptr<ui::ListBox> ReferenceLists::*answers;  // the list its answers are chosen from
    std::unique_ptr<TQuiz> (*make)(QuizHost& host, const QuizScene& scene);
};

extern const std::array<QuizKindInfo, kQuizKindCount> kQuizKinds;
const QuizKindInfo& KindInfo(QuizKind kind);

}  // namespace ardow
