#pragma once
// The constellation quiz: name the constellation at the centre of the chart.
#include "quiz/quiz.h"

namespace ardow {

class TConQuiz : public TQuiz {
public:
    TConQuiz(QuizHost& host, const QuizScene& scene) : TQuiz(QuizKind::Con, host, scene) {}
    void Start() override;
    bool PrepareRun() override;
    void Pick() override;
    void AnswerClick() override;
    // The constellation's boundary and figure drawn again, broad, in the
    // current constellation's colours.
    void ShowRightAnswer() override;

private:
    bool tonightChosen_ = false;  // the start message's check box, kept from one run to the next
    QuizItem asked_;
};

}  // namespace ardow
