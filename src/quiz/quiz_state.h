#pragma once
// The state of a quiz run and the pick history that outlives runs.
#include <array>
#include <cstdint>
#include <vector>

#include "chart/moon.h"
#include "formats/records.h"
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
    // Tables held for the length of a run.
    std::vector<NamedStarRecord> StarNameTable;
    std::vector<MessierRecord> MessierTable;
    std::vector<LunarPosition> LunarPositions;
    // Star quiz: the faintest magnitude asked, held as a Real48.
    long double StarMagLimit = 0;
    // Messier quiz: 'N' numbers, 'T' types, 'B' both; 0 before the first choice.
    // Both keep their values from one run to the next.
    char MesQuizMode = 0;
    bool MNumDue = false;  // the next chart click asks for the number
    // The run's quiz.
    QuizKind RunKind = QuizKind::Con;
    // A practice run asks only items of PracticeBook's practice set; its
    // answers are added to the book as they come, so an item leaves the set
    // during the run once it has been answered right twice in a row.
    bool Practice = false;
    ProgressBook PracticeBook;
};

}  // namespace ardow
