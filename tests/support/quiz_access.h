#pragma once
// The quizzes that own panels of their own, as a test reaches them.
#include "app/ardo_main_form.h"
#include "quiz/greek_quiz.h"
#include "quiz/messier_quiz.h"
#include "quiz/star_quiz.h"

namespace ardow {

inline TStarQuiz& StarQuizOf(TArdoMainForm& f) { return static_cast<TStarQuiz&>(f.QuizOf(QuizKind::Star)); }
inline TGreekQuiz& GreekQuizOf(TArdoMainForm& f) { return static_cast<TGreekQuiz&>(f.QuizOf(QuizKind::Greek)); }
inline TMessierQuiz& MessierQuizOf(TArdoMainForm& f) { return static_cast<TMessierQuiz&>(f.QuizOf(QuizKind::Mes)); }

}  // namespace ardow
