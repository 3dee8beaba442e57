#pragma once
// The star name quiz: name the circled bright star.
#include <memory>

#include "quiz/quiz.h"

namespace ardow {

class TStarQuiz : public TQuiz {
public:
    TStarQuiz(QuizHost& host, const QuizScene& scene);
    void Start() override;
    void Pick() override;
    void AnswerClick() override;
    // The star's name beside its ring.
    void ShowRightAnswer() override;
    std::vector<ui::Control*> InputPanels() const override { return {StarMagGroup.get()}; }

    void MagLimitEditExit();
    void MagOKButtonClick();

    // The start panel, where the run's magnitude limit is entered.
    std::unique_ptr<ui::GroupBox> StarMagGroup;
    std::unique_ptr<ui::Label> Label2;
    std::unique_ptr<ui::Label> Label3;
    std::unique_ptr<ui::Label> Label1;
    std::unique_ptr<ui::MaskEdit> MagLimitEdit;
    std::unique_ptr<ui::Label> MagLimitLabel;
    std::unique_ptr<ui::Button> MagOKButton;

private:
    Pixel markedAt_;  // the star asked, on the chart
};

}  // namespace ardow
