#include "quiz/quiz_table.h"

#include "quiz/con_quiz.h"
#include "quiz/greek_quiz.h"
#include "quiz/lunar_quiz.h"
#include "quiz/messier_quiz.h"
#include "quiz/star_quiz.h"

namespace ardow {

namespace {

template <class Quiz>
std::unique_ptr<TQuiz> Make(QuizHost& host, const QuizScene& scene) {
    return std::make_unique<Quiz>(host, scene);
}

}  // namespace

// The history rows were numbered before the menu had its present order.
const std::array<QuizKindInfo, kQuizKindCount> kQuizKinds{{
    {QuizKind::Con, "con", "Constellation Quiz", 0, 87, &ModeFlags::ConQuizActive, 0, 1, QuizShownIn::Chart,
     &ReferenceLists::ConHlp, Make<TConQuiz>},
    {QuizKind::Star, "star", "Star Name Quiz", 1, 143, &ModeFlags::StarQuizActive, 2, 2, QuizShownIn::Chart,
     &ReferenceLists::StarHlp, Make<TStarQuiz>},
    {QuizKind::Mes, "mes", "Messier Object Quiz", 1, 110, &ModeFlags::MesQuizActive, 1, 3, QuizShownIn::Chart,
     &ReferenceLists::MTypeHlp, Make<TMessierQuiz>},
    {QuizKind::Lunar, "lunar", "Lunar Features Quiz", 1, 33, &ModeFlags::LunarQuizActive, 4, 0, QuizShownIn::Picture,
     &ReferenceLists::LunarHlp, Make<TLunarQuiz>},
    {QuizKind::Greek, "greek", "Greek Alphabet Quiz", 0, 23, &ModeFlags::GreekQuizActive, 3, 0, QuizShownIn::Picture,
     &ReferenceLists::GreekHlp, Make<TGreekQuiz>},
}};

const QuizKindInfo& KindInfo(QuizKind kind) { return kQuizKinds[std::size_t(kind)]; }

}  // namespace ardow
