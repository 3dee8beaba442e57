#pragma once
// The Greek alphabet quiz: name the large letter.
#include <memory>

#include "quiz/quiz.h"

namespace ardow {

// The design box of the Greek quiz's letter, by which the letter is centred.
constexpr int kGreekLabelWidth = 146;
constexpr int kGreekLabelHeight = 245;
// The face of the letter's name shown after a miss; its colour is the letter's.
inline const ui::Font kGreekNameFont{0, "Arial", 24, ui::Bold};

class TGreekQuiz : public TQuiz {
public:
    TGreekQuiz(QuizHost& host, const QuizScene& scene);
    void Start() override;
    // The background shown and the letter placed.
    bool PrepareRun() override;
    void Pick() override;
    void AnswerClick() override;
    void RunEnded() override;
    // The letter's name under the letter.
    void ShowRightAnswer() override;

    // Under the letter's design box, as wide, hidden but after a miss.
    std::unique_ptr<ui::Label> GreekNameLabel;
};

}  // namespace ardow
