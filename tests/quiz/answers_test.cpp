#include <gtest/gtest.h>

#include "quiz/answers.h"

namespace ardow {
namespace {

TEST(ScoreText, CountsAndRoundedPercentage) {
    struct Case {
        int16_t right, wrong;
        const char* text;
    };
    const Case cases[] = {
        {1, 0, "You got 1 correct and missed 0.  Your score is 100%.  "},
        {2, 1, "You got 2 correct and missed 1.  Your score is 67%.  "},
        {1, 7, "You got 1 correct and missed 7.  Your score is 13%.  "},  // 12.5 rounds away from zero
        {0, 1, "You got 0 correct and missed 1.  Your score is 0%.  "},
        {1, 2, "You got 1 correct and missed 2.  Your score is 33%.  "},
        {7, 1, "You got 7 correct and missed 1.  Your score is 88%.  "},  // 87.5
    };
    for (const auto& c : cases) EXPECT_EQ(ScoreText(c.right, c.wrong), c.text) << c.right << "/" << c.wrong;
}

TEST(ConstellationAnswer, NameAndAbbreviationFromTheListLine) {
    struct Case {
        const char* line;
        const char* answer;
    };
    const Case cases[] = {
        {" Andromeda          And", "This constellation is Andromeda (And)"},
        {" Canis Major        CMa", "This constellation is Canis Major (CMa)"},  // the inner blank stays
        {" ABCDEFGHIJKLMNOPQRSXyz", "This constellation is ABCDEFGHIJKLMNOPQRS (Xyz)"},  // a full name field
        {"*Leo                Leo   ", "This constellation is LeoLeo (   )"},  // blanks after the abbreviation
        {" Lyra  Lyr", "This constellation is Lyra   (Lyr)"},  // too short to reach the name field's end
        {" Ab", "This constellation is  (Ab)"},
        {"", "This constellation is  ()"},
    };
    for (const auto& c : cases) EXPECT_EQ(ConstellationAnswerText(c.line), c.answer) << '"' << c.line << '"';
    const ConstellationName cut =
        ConstellationFromLine(std::string(" Orion") + std::string(14, ' ') + "Ori" + std::string(30, 'x'));
    EXPECT_EQ(cut.Name, "OrionOri" + std::string(14, 'x')) << "only the first 40 characters count";
    EXPECT_EQ(cut.Abbreviation, "xxx");
}

TEST(StarListName, ColumnsFourteenToTwentyEightWithoutTrailingBlanks) {
    EXPECT_EQ(StarNameFromLine("Alp Ori  0.5 Betelgeuse     "), "Betelgeuse");
    EXPECT_EQ(StarNameFromLine("Alp Ori  0.5 Betelgeuse"), "Betelgeuse");
    EXPECT_EQ(StarNameFromLine("Alp Cen -0.3 Rigil Kentaurus  extra"), "Rigil Kentaurus");
    EXPECT_EQ(StarNameFromLine("Alp CMa -1.5 Sirius    "), "Sirius");
    EXPECT_EQ(StarNameFromLine("short"), "");
}

TEST(MagnitudeLimit, EntryTextsAsTheyRead) {
    struct Case {
        const char* text;
        long double value;
        bool accepted;
    };
    const Case cases[] = {{"6.0", 6.0L, true}, {"6.", 6.0L, true},  {".5", 0.5L, false}, {".", 0.0L, false},
                          {"1.9", 1.9L, false}, {"7.1", 7.1L, false}, {"2.0", 2.0L, true}, {"7.0", 7.0L, true},
                          {"", 0.0L, false}};
    for (const auto& c : cases) {
        const auto v = ReadMagnitude(c.text);
        ASSERT_TRUE(v.has_value()) << c.text;
        EXPECT_DOUBLE_EQ(double(*v), double(c.value)) << c.text;
        EXPECT_EQ(MagLimitInRange(*v), c.accepted) << c.text;
    }
    EXPECT_FALSE(ReadMagnitude("6.x").has_value());
    EXPECT_FALSE(ReadMagnitude("1.2.3").has_value());
}

}  // namespace
}  // namespace ardow
