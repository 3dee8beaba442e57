#pragma once
// The lunar features quiz: name the feature marked on the Moon.
#include <vector>

#include "chart/moon.h"
#include "quiz/quiz.h"

namespace ardow {

class TLunarQuiz : public TQuiz {
public:
    TLunarQuiz(QuizHost& host, const QuizScene& scene) : TQuiz(QuizKind::Lunar, host, scene) {}
    void Start() override;
    // The positions loaded and the Moon shown.
    bool PrepareRun() override;
    void Pick() override;
    void AnswerClick() override;
    // The feature's name beside its dot.
    void ShowRightAnswer() override;

    void RunEnded() override { LunarPositions = {}; }

    // Held for the length of a run.
    std::vector<LunarPosition> LunarPositions;

private:
    LunarPosition markedAt_;  // the feature asked, on the picture as shown
};

}  // namespace ardow
