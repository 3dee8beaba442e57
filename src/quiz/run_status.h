#pragma once
// Where a run stands, as the line under the answer panel says it, and how
// long a run is.
#include <optional>
#include <string>

namespace ardow {

// "Constellation Quiz — question 4, 3 right", and in a run of a chosen length
// "Constellation Quiz — question 4 of 10, 3 right": the question just answered
// counts; in the Messier quiz's runs of both kinds each answer is a question.
std::string RunStatusText(const std::string& caption, int answered, int right,
                          std::optional<int> length = std::nullopt);

// The line's place: just below the answer panel (150, 8, 427 x 105), as wide.
constexpr int kRunStatusLeft = 150, kRunStatusTop = 116, kRunStatusWidth = 427, kRunStatusHeight = 17;

// The lengths a run can be given before it starts: a run of 10 or 20 ends
// with the score after its last verdict; an unlimited one (0) goes on until
// End Quiz.
enum class RunLength { Unlimited = 0, Ten = 10, Twenty = 20 };
// The number of questions, or nullopt for no limit.
std::optional<int> QuestionLimit(RunLength length);

}  // namespace ardow
