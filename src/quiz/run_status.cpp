#include "quiz/run_status.h"

namespace ardow {

std::string RunStatusText(const std::string& caption, int answered, int right, std::optional<int> length) {
    return caption + " \u2014 question " + std::to_string(answered) +
           (length ? " of " + std::to_string(*length) : std::string()) + ", " + std::to_string(right) + " right";
}

std::optional<int> QuestionLimit(RunLength length) {
    if (length == RunLength::Unlimited) return std::nullopt;
    return int(length);
}

}  // namespace ardow
