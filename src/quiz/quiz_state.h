#pragma once
// The state of a quiz run and the pick history that outlives runs.
#include <array>
#include <cstdint>
#include <vector>

#include "quiz/pick.h"
#include "quiz/progress.h"

namespace ardow {

struct QuizState {
    int16_t RightCount = 0;
    int16_t WrongCount = 0;
    int16_t QuizPick = 0;
    // A row of five slots per quiz kind (its historyRow), newest in slot 0;
    // zero at start, never reset.
    std::array<PickHistoryRow, kQuizKindCount> PickHistory{};
    // A practice run asks only items of PracticeBook's practice set; its
    // answers are added to the book as they come, so an item leaves the set
    // during the run once it has been answered right twice in a row.
    bool Practice = false;
    ProgressBook PracticeBook;
};

}  // namespace ardow
