#include "quiz/answers.h"

#include "ui/platform.h"

namespace ardow {

std::string ConstellationAnswerText(const std::string& line) {
    const ConstellationName c = ConstellationFromLine(line);
    return "This constellation is " + c.Name + " (" + c.Abbreviation + ")";
}

std::string StarNameFromLine(const std::string& line) {
    std::string name = line.size() > 13 ? line.substr(13, 15) : std::string();
    while (!name.empty() && name.back() == ' ') name.pop_back();
    return name;
}

std::optional<long double> ReadMagnitude(const std::string& text) {
    long double whole = 0, fraction = 0, weight = 1;
    bool point = false;
    for (char c : text) {
        if (c == ' ') continue;
        if (c == '.' && !point) {
            point = true;
        } else if (c >= '0' && c <= '9') {
            if (point) {
                weight /= 10;
                fraction += (c - '0') * weight;
            } else {
                whole = whole * 10 + (c - '0');
            }
        } else {
            return std::nullopt;
        }
    }
    return whole + fraction;
}

std::string ScoreText(int16_t right, int16_t wrong) {
    const int judged = right + wrong;
    const long double score = judged > 0 ? (long double)right / judged * 100 : 0;
    return "You got " + std::to_string(right) + " correct and missed " + std::to_string(wrong) + ".  " +
           "Your score is " + ui::FormatFloat0(score) + "%.  ";
}

}  // namespace ardow
