#pragma once
// The star name quiz: name the circled bright star.
#include <memory>
#include <vector>

#include "formats/records.h"
#include "quiz/quiz.h"

namespace ardow {

class TStarQuiz : public TQuiz {
public:
    TStarQuiz(QuizHost& host, const QuizScene& scene);
    void Start() override;
    bool PrepareRun() override;
    void Pick() override;
    void AnswerClick() override;
    // The star's name beside its ring.
    void ShowRightAnswer() override;
    std::vector<ui::Control*> InputPanels() const override { return {StarMagGroup.get()}; }
    void RunEnded() override { StarNameTable = {}; }

    void MagLimitEditExit();
    void MagOKButtonClick();

    // The start panel, where the run's magnitude limit is entered.
    std::unique_ptr<ui::GroupBox> StarMagGroup;
    std::unique_ptr<ui::Label> Label2;
    std::unique_ptr<ui::Label> Label3;
    std::unique_ptr<ui::Label> Label1;
    std::unique_ptr<ui::MaskEdit> MagLimitEdit;
    std::unique_ptr<ui::Label> MagLimitLabel;
    std::unique_ptr<ui::CheckBox> TonightCheck;  // Tonight only: kept from one run to the next
    std::unique_ptr<ui::Button> MagOKButton;

    // Held for the length of a run.
    std::vector<NamedStarRecord> StarNameTable;
    // The faintest magnitude asked, held as a Real48; kept from one run to the next.
    long double StarMagLimit = 0;

private:
    Pixel markedAt_;  // the star asked, on the chart
};

}  // namespace ardow
