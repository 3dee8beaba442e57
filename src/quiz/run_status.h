#pragma once
// Where a run stands, as the answer panel's last line says it.
#include <string>

namespace ardow {

// "Constellation Quiz — question 4, 3 right": the question just answered
// counts; in the Messier quiz's runs of both kinds each answer is a question.
std::string RunStatusText(const std::string& caption, int answered, int right);

}  // namespace ardow
