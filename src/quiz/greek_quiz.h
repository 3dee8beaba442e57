#pragma once
// The Greek alphabet quiz: name the large letter.
#include "quiz/quiz.h"

namespace ardow {

// The design box of the Greek quiz's letter, by which the letter is centred.
constexpr int kGreekLabelWidth = 146;
constexpr int kGreekLabelHeight = 245;

class TGreekQuiz : public TQuiz {
public:
    TGreekQuiz(QuizHost& host, const QuizScene& scene) : TQuiz(QuizKind::Greek, host, scene) {}
    void Start() override;
    void Pick() override;
    void AnswerClick() override;
    void RunEnded() override { scene_.greekLabel.Hide(); }
};

}  // namespace ardow
