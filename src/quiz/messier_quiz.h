#pragma once
// The Messier object quiz: the number, the type, or both, of the circled object.
#include <memory>
#include <vector>

#include "formats/records.h"
#include "quiz/quiz.h"

namespace ardow {

class TMessierQuiz : public TQuiz {
public:
    TMessierQuiz(QuizHost& host, const QuizScene& scene);
    void Start() override;
    bool PrepareRun() override;
    // 'N' its number, 'T' its type.
    void AskQuestion(char question) override;
    void Pick() override;
    // With both asked, the type of the same object follows its number.
    void Next() override;
    void OpenAnswer() override;
    void AnswerClick() override;  // the type list
    // The object's number beside its ring.
    void ShowRightAnswer() override { ShowNumber(); }
    std::string QuestionsAsked() const override;
    void RunEnded() override { MessierTable = {}; }
    std::vector<ui::Control*> InputPanels() const override { return {MQuizGroup.get(), MQNumGroup.get()}; }

    void MWhichDoneButtonClick();
    void MQNumEditExit();
    void MQNumOKButtonClick();

    // The start panel: numbers, types or both.
    std::unique_ptr<ui::GroupBox> MQuizGroup;
    std::unique_ptr<ui::Label> Label16;
    std::unique_ptr<ui::RadioButton> MNumRadio;
    std::unique_ptr<ui::RadioButton> MObjTypeRadio;
    std::unique_ptr<ui::RadioButton> MBothRadio;
    std::unique_ptr<ui::CheckBox> TonightCheck;  // Tonight only: kept from one run to the next
    std::unique_ptr<ui::Button> MWhichDoneButton;
    // The number entry.
    std::unique_ptr<ui::GroupBox> MQNumGroup;
    std::unique_ptr<ui::Label> Label17;
    std::unique_ptr<ui::MaskEdit> MQNumEdit;
    std::unique_ptr<ui::Button> MQNumOKButton;

    // Held for the length of a run.
    std::vector<MessierRecord> MessierTable;
    // 'N' numbers, 'T' types, 'B' both; 0 before the first choice. Kept, as
    // MNumDue is, from one run to the next.
    char MesQuizMode = 0;
    bool MNumDue = false;  // the next chart click asks for the number

private:
    // Writes the object's number beside its ring; written again, it is the same pixels.
    void ShowNumber();
    Pixel markedAt_;  // the object asked, on the chart
};

}  // namespace ardow
