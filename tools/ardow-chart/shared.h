#pragma once
// What ardow-chart's chart and worksheet modes share: where the files are
// found, and where the output goes.
#include <optional>
#include <string>

#include "formats/settings_records.h"

namespace ardow {

// The output path as given; a bare name becomes a file of the working directory.
std::string OutputPath(const std::string& value);
// The start of both modes once their arguments are read: an application off
// screen (text drawing needs the platform's fonts); the search path as the
// program sets it up (--data-dir, the user's folder, share/ardow); a check
// that `out` is none of the program's own files or the user's, and the
// removal of temporaries that killed runs left beside it; and
// the settings as the program reads them. A missing settings file leaves its
// record as it starts, all zero (every layer off, black on black), with a
// warning; option set 0 reads none. False, having said why, when nothing can
// be drawn.
bool StartTool(int argc, char** argv, const std::optional<std::string>& dataDir, const std::string& out,
               const char* what, int optionSet, OptionRecord& options, ColorRecord& colors);

}  // namespace ardow
