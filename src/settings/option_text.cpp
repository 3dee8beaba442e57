#include "settings/option_text.h"

namespace ardow {

std::string WithoutBlanks(const std::string& text, std::size_t firstChars) {
    std::string out;
    for (char c : text.substr(0, firstChars))
        if (c != ' ') out += c;
    return out;
}

}  // namespace ardow
