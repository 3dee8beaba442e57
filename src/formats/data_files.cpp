#include "formats/data_files.h"

namespace ardow {

std::string MissingFileMessage(std::string_view file, std::string_view consequence) {
    std::string text = "The file \"" + std::string(file) + "\" is missing or incomplete";
    if (!consequence.empty()) text += ", so " + std::string(consequence);
    return text + ".";
}

}  // namespace ardow
