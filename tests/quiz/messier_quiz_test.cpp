#include <set>

#include <gtest/gtest.h>

#include "quiz/quiz_fixture.h"

namespace ardow {
namespace {

using test::QuizTest;

const char* const kTypeNames[6] = {"galaxy",       "planetary nebula", "diffuse nebula",
                                   "open cluster", "globular cluster", "double star"};

class MesQuiz : public QuizTest {
protected:
    void SetUp() override {
        QuizTest::SetUp();
        WriteAll();
    }
    void Start(std::unique_ptr<ui::RadioButton> TMessierQuiz::*choice) {
        auto& f = Form();
        f.MesQuiz1->Trigger();
        ASSERT_TRUE(MessierQuizOf(f).MQuizGroup->Visible());
        if (choice) (MessierQuizOf(f).*choice)->Click();
        MessierQuizOf(f).MWhichDoneButton->Click();
        ASSERT_FALSE(MessierQuizOf(f).MQuizGroup->Visible());
    }
    void AnswerNumber(const std::string& keys) {
        auto& f = Form();
        ClickChart();
        ASSERT_TRUE(MessierQuizOf(f).MQNumGroup->Visible());
        EXPECT_EQ(MessierQuizOf(f).MQNumEdit->Text(), "   ") << "the entry starts empty";
        EXPECT_TRUE(MessierQuizOf(f).MQNumEdit->Focused());
        if (!keys.empty()) MessierQuizOf(f).MQNumEdit->TypeText(keys);
        MessierQuizOf(f).MQNumOKButton->Click();
    }
    int TypeLine(int n) const { return n % 6; }  // the fixture's type of Mn is MTypeCodes[n % 6]
    // The chart is centred on the object asked (the fixture's Mn lies at RA
    // n * 0.2 h, Dec n - 50), circled in the Messier colour and, with type
    // questions only, numbered with its own number.
    void ExpectCircledObject(bool numberShown) {
        auto& f = Form();
        const int n = f.Quiz.QuizPick;
        EXPECT_EQ(f.View.CenterRARad, R48(R48(n * 0.2L) * RadPerHour));
        EXPECT_EQ(f.View.CenterDecRad, R48(R48(n - 50.0L) * DegToRad));
        ExpectQuizChart(test::kMObject, numberShown ? std::to_string(n) : "");
        EXPECT_EQ(f.View.CurrentConst, n % 88);
    }
};

std::string ObjectIs(int n) { return "This object is M " + std::to_string(n); }

TEST_F(MesQuiz, NumbersFromTheMenuToTheScore) {
    auto& f = Form();
    f.MesQuiz1->Trigger();
    ASSERT_EQ(Seen().size(), 1u);
    EXPECT_EQ(LastSeen().text, "Click on each chart to name the centered Messier Object.");
    EXPECT_EQ(LastSeen().caption, "Messier Object Quiz");
    EXPECT_FALSE(LastSeen().menusEnabled);
    EXPECT_TRUE(MessierQuizOf(f).MQuizGroup->Visible());
    EXPECT_EQ(MessierQuizOf(f).Label16->Caption(), "Quiz on M. numbers, object types or both?");
    EXPECT_TRUE(MessierQuizOf(f).MNumRadio->Checked());
    EXPECT_TRUE(MessierQuizOf(f).MNumRadio->Focused());
    EXPECT_EQ(f.OptionSetNo, 3);
    ClickChart();
    EXPECT_FALSE(MessierQuizOf(f).MQNumGroup->Visible() || f.Lists.MTypeHlp->Visible()) << "no question yet";
    MessierQuizOf(f).MWhichDoneButton->Click();
    EXPECT_EQ(MessierQuizOf(f).MesQuizMode, 'N');

    // Right, wrong, and an empty entry while the number last typed is the right one.
    const std::vector<std::string> entries = {"right", "wrong", "empty"};
    for (const auto& entry : entries) {
        const int n = f.Quiz.QuizPick;
        SCOPED_TRACE(entry + " M" + std::to_string(n));
        ExpectCircledObject(false);
        EXPECT_TRUE(MenusDisabled());
        if (entry == "empty") f.MessierNumber = int16_t(n);
        AnswerNumber(entry == "right" ? std::to_string(n) : entry == "wrong" ? std::to_string(n % 110 + 1) : "");
        EXPECT_FALSE(MessierQuizOf(f).MQNumGroup->Visible());
        ExpectVerdict("Messier Object Quiz", "Continue...", entry == "right", ObjectIs(n));
        PressEnter();
        EXPECT_NE(f.Quiz.QuizPick, n) << "Next asks about a new object";
        EXPECT_FALSE(f.Lists.MTypeHlp->Visible());
    }
    ClickChart();
    MessierQuizOf(f).MQNumEdit->TypeText(std::to_string(f.Quiz.QuizPick));
    PressEnter();  // the entry's OK
    ExpectVerdict("Messier Object Quiz", "Continue...", true, ObjectIs(f.Quiz.QuizPick));
    ExpectScoreAfterEnd("You got 2 correct and missed 2.  Your score is 50%.  ");
}

TEST_F(MesQuiz, TypesCarryTheNumberLabel) {
    auto& f = Form();
    Start(&TMessierQuiz::MObjTypeRadio);
    EXPECT_EQ(MessierQuizOf(f).MesQuizMode, 'T');
    for (int q = 0; q < 3; ++q) {
        const int n = f.Quiz.QuizPick;
        SCOPED_TRACE("M" + std::to_string(n));
        ExpectCircledObject(true);
        ClickChart();
        EXPECT_FALSE(MessierQuizOf(f).MQNumGroup->Visible());
        ASSERT_TRUE(f.Lists.MTypeHlp->Visible());
        const bool right = q != 1;
        f.Lists.MTypeHlp->ClickItem(right ? TypeLine(n) : (TypeLine(n) + 1) % 6);
        EXPECT_FALSE(f.Lists.MTypeHlp->Visible());
        ExpectVerdict("Messier Object Quiz", "Next Object", right,
                      std::string("This object is a ") + kTypeNames[TypeLine(n)]);
        PressEnter();
        EXPECT_NE(f.Quiz.QuizPick, n);
    }
    ClickChart();
    f.Lists.MTypeHlp->ClickItem(TypeLine(f.Quiz.QuizPick));
    ExpectScoreAfterEnd("You got 3 correct and missed 1.  Your score is 75%.  ");
}

TEST_F(MesQuiz, BothAsksNumberThenTypeOfTheSameObjectAndCountsTwice) {
    auto& f = Form();
    Start(&TMessierQuiz::MBothRadio);
    EXPECT_EQ(MessierQuizOf(f).MesQuizMode, 'B');
    for (int object = 0; object < 2; ++object) {
        const int n = f.Quiz.QuizPick;
        SCOPED_TRACE("M" + std::to_string(n));
        ExpectCircledObject(false);
        AnswerNumber(std::to_string(n));
        ExpectVerdict("Messier Object Quiz", "Continue...", true, ObjectIs(n));
        PressEnter();
        EXPECT_EQ(f.Quiz.QuizPick, n) << "the same object";
        ASSERT_TRUE(f.Lists.MTypeHlp->Visible()) << "the type list comes at once";
        EXPECT_FALSE(f.Quizzes->QRightWrongGroup->Visible());
        f.Lists.MTypeHlp->ClickItem((TypeLine(n) + 3) % 6);
        ExpectVerdict("Messier Object Quiz", "Next Object", false, std::string("This object is a ") + kTypeNames[TypeLine(n)]);
        PressEnter();
        EXPECT_NE(f.Quiz.QuizPick, n);
    }
    EXPECT_EQ(f.Quiz.RightCount + f.Quiz.WrongCount, 4) << "two answers per object";
    ClickChart();
    EXPECT_TRUE(MessierQuizOf(f).MQNumGroup->Visible()) << "the third object starts with its number";
    MessierQuizOf(f).MQNumEdit->TypeText(std::to_string(f.Quiz.QuizPick));
    MessierQuizOf(f).MQNumOKButton->Click();
    ExpectScoreAfterEnd("You got 3 correct and missed 2.  Your score is 60%.  ");
}

TEST_F(MesQuiz, NumberEntries) {
    struct Case {
        const char* keys;
        int16_t number;
        bool accepted;
    };
    const Case cases[] = {{"0", 0, false},  {"111", 111, false}, {"300", 300, false},
                          {"007", 7, true}, {"1", 1, true},      {"110", 110, true}};
    auto& f = Form();
    Start(&TMessierQuiz::MNumRadio);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        const std::size_t before = Seen().size();
        ClickChart();
        MessierQuizOf(f).MQNumEdit->TypeText(c.keys);
        MessierQuizOf(f).MQNumOKButton->Click();
        EXPECT_EQ(f.MessierNumber, c.number);
        if (c.accepted) {
            EXPECT_EQ(Seen().size(), before);
            EXPECT_EQ(f.Quizzes->RightWrongLabel->Caption(), c.number == f.Quiz.QuizPick ? kRightText : kWrongText);
        } else {
            ASSERT_EQ(Seen().size(), before + 1);
            EXPECT_EQ(LastSeen().text, "Invalid M number - must be between 1 and 110");
            EXPECT_EQ(LastSeen().caption, ui::ApplicationTitle());
            EXPECT_TRUE(MessierQuizOf(f).MQNumGroup->Visible()) << "the entry stays for a correction";
            EXPECT_TRUE(MessierQuizOf(f).MQNumEdit->Focused());
            EXPECT_FALSE(f.Quizzes->QRightWrongGroup->Visible());
            MessierQuizOf(f).MQNumEdit->SetText("");
            MessierQuizOf(f).MQNumEdit->TypeText(std::to_string(f.Quiz.QuizPick));
            MessierQuizOf(f).MQNumOKButton->Click();
            EXPECT_EQ(f.Quizzes->RightWrongLabel->Caption(), kRightText);
        }
        PressEnter();
    }
}

TEST_F(MesQuiz, M102IsNeverAsked) {
    auto& f = Form();
    Start(&TMessierQuiz::MObjTypeRadio);
    std::set<int> asked;
    for (int q = 0; q < 500; ++q) {
        asked.insert(f.Quiz.QuizPick);
        ClickChart();
        f.Lists.MTypeHlp->ClickItem(0);
        PressEnter();
    }
    EXPECT_EQ(asked.count(102), 0u);
    EXPECT_GE(asked.size(), 105u);
    EXPECT_GE(*asked.begin(), 1);
    EXPECT_LE(*asked.rbegin(), 110);
}

TEST_F(MesQuiz, MissingOrShortFilesAreNamed) {
    for (const char* file : {"MESSIER.DAT", "mtypelst.dat"}) {
        SCOPED_TRACE(file);
        WriteMessier();
        auto bytes = dir.Read(file);
        bytes.resize(bytes.size() / 2);
        dir.Write(file, bytes);
        TArdoMainForm form;
        form.MesQuiz1->Trigger();
        ASSERT_FALSE(Seen().empty());
        EXPECT_EQ(LastSeen().text, std::string("The file \"") + file + "\" is missing or incomplete, so the quiz cannot start.");
        EXPECT_FALSE(form.Mode.QuizActive);
        EXPECT_FALSE(MessierQuizOf(form).MQuizGroup->Visible());
        EXPECT_TRUE(form.Quizes1->Enabled());
    }
}

}  // namespace
}  // namespace ardow
