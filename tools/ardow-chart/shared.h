#pragma once
// What ardow-chart's chart and worksheet modes share: where the files are
// found, and where the output goes.
#include <optional>
#include <string>

namespace ardow {

// The output path as given; a bare name becomes a file of the working directory.
std::string OutputPath(const std::string& value);
// Sets up the search path as the program does (--data-dir, the user's folder,
// share/ardow); false, having said why, when the data files are nowhere.
bool PrepareFiles(const std::optional<std::string>& dataDir);
// The program's own file that writing `out` would replace, if any.
const char* OwnFileAt(const std::string& out);

}  // namespace ardow
