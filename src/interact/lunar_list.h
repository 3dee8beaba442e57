#pragma once
// The layout of a lunarlst.dat line: the feature's x in columns 1 to 3 and
// its y in columns 5 to 7, in pixels on moon.bmp, its name from column 9 on.
#include <cstddef>
#include <string>

namespace ardow {

constexpr const char* kLunarListFile = "lunarlst.dat";

// The three characters from `column` (counting from 1); empty past the line's end.
inline std::string LunarPositionField(const std::string& line, std::size_t column) {
    return line.size() >= column ? line.substr(column - 1, 3) : std::string();
}
inline std::string LunarFeatureName(const std::string& line) { return line.size() > 8 ? line.substr(8) : std::string(); }

}  // namespace ardow
