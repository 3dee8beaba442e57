#include "quiz/quiz_table.h"

#include <string_view>

#include "quiz/reference_lists.h"

namespace ardow {

#define QUIZ_KIND(name, ...) \
    template <>              \
    std::unique_ptr<TQuiz> MakeQuiz<QuizKind::name>(QuizHost & host, const QuizScene & scene); \
    template <>              \
    const QuizRules& RulesOf<QuizKind::name>();
#include "quiz/quiz_kinds.def"
#undef QUIZ_KIND

constexpr std::array<QuizKindInfo, kQuizKindCount> kQuizKinds{{
#define QUIZ_KIND(name, id, caption, menuItem, first, last, historyRow, optionSet, shownIn, answers, questions) \
    {QuizKind::name, id,        caption,   menuItem, first, last, historyRow, optionSet, QuizShownIn::shownIn,        \
     &ReferenceLists::answers, questions, MakeQuiz<QuizKind::name>, RulesOf<QuizKind::name>},
#include "quiz/quiz_kinds.def"
#undef QUIZ_KIND
}};

namespace {

constexpr bool InKindOrder() {
    for (std::size_t i = 0; i < kQuizKinds.size(); ++i)
        if (kQuizKinds[i].kind != QuizKind(i)) return false;
    return true;
}

// Each kind has a history row of its own, and the rows are the table's.
constexpr bool HistoryRowsUnique() {
    for (std::size_t i = 0; i < kQuizKinds.size(); ++i) {
        if (kQuizKinds[i].historyRow < 0 || kQuizKinds[i].historyRow >= int(kQuizKindCount)) return false;
        for (std::size_t j = 0; j < i; ++j)
            if (kQuizKinds[i].historyRow == kQuizKinds[j].historyRow) return false;
    }
    return true;
}

// A quiz asks at least one question of each item, each letter once; the
// progress file's '-' stands only alone.
constexpr bool QuestionsWellFormed() {
    for (const QuizKindInfo& k : kQuizKinds) {
        const std::string_view q = k.questions;
        if (q.empty() || (q.size() > 1 && q.find('-') != q.npos)) return false;
        for (std::size_t i = 0; i < q.size(); ++i)
            if (q.find(q[i]) != i) return false;
    }
    return true;
}

// Ids are the progress file's words: unique.
constexpr bool IdsUnique() {
    for (std::size_t i = 0; i < kQuizKinds.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (std::string_view(kQuizKinds[i].id) == kQuizKinds[j].id) return false;
    return true;
}

static_assert(InKindOrder(), "the table's rows are in the order of QuizKind");
static_assert(HistoryRowsUnique(), "each quiz kind has a history row of its own");
static_assert(QuestionsWellFormed(), "each quiz asks one or more distinct questions of an item");
static_assert(IdsUnique(), "each quiz kind has an id of its own in the progress file");

}  // namespace

const QuizKindInfo& KindInfo(QuizKind kind) { return kQuizKinds[std::size_t(kind)]; }

}  // namespace ardow
