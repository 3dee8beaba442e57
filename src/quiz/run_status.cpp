#include "quiz/run_status.h"

namespace ardow {

std::string RunStatusText(const std::string& caption, int answered, int right) {
    return caption + " \u2014 question " + std::to_string(answered) + ", " + std::to_string(right) + " right";
}

}  // namespace ardow
