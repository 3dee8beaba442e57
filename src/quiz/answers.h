#pragma once
// What the quizzes read from the answer lists and entry boxes, how they judge,
// and the texts of the verdict and the score.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "chart/messier.h"
#include "formats/records.h"

namespace ardow {

constexpr const char* kRightText = "Correct!";
constexpr const char* kWrongText = "Sorry - that is incorrect.";
// Asked when Escape is pressed in a list that waits for an answer.
constexpr const char* kOfferEndText = "End the quiz now?";

// "This constellation is Orion (Ori)".
std::string ConstellationAnswerText(const std::string& line);

// The proper name in columns 14 to 28 of a star list line, without the blanks after it.
std::string StarNameFromLine(const std::string& line);

// The star quiz's magnitude limit: the entry without blanks read as a decimal
// number, a missing digit on either side of the point counting as nothing
// ("6." is 6, ".5" is 0.5, "." is 0). Nullopt for a text that is no such number.
std::optional<long double> ReadMagnitude(const std::string& text);
constexpr long double kLowestMagLimit = 2.0L;
constexpr long double kHighestMagLimit = 7.0L;
constexpr long double kStartMagLimit = 6.0L;
inline bool MagLimitInRange(long double v) { return v >= kLowestMagLimit && v <= kHighestMagLimit; }
constexpr const char* kMagLimitError = "Invalid Magnitude - must be between 2.0 and 7.0";

// The Greek letters alpha to omega in the Symbol font's coding.
constexpr const char* GreekLetters = "abgdezhJiklmnxoprstujcyw";
constexpr int kGreekLetterCount = 24;

// "You got 2 correct and missed 1.  Your score is 67%.  "
std::string ScoreText(int16_t right, int16_t wrong);

}  // namespace ardow
