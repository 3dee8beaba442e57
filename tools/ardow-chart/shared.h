#pragma once
// What ardow-chart's chart and worksheet modes share: where the files are
// found, the keyed settings, and where the output goes.
#include <optional>
#include <string>
#include <string_view>

#include "ui/print_document.h"

#include "chart/renderer.h"
#include "chart/view.h"
#include "formats/settings_records.h"
#include "settings/keyed_settings.h"

namespace ardow {

// The output path as given; a bare name becomes a file of the working directory.
std::string OutputPath(const std::string& value);
// Sets up the search path as the program does (--data-dir, the user's folder,
// share/ardow); false, having said why, when the data files are nowhere.
bool PrepareFiles(const std::optional<std::string>& dataDir);
// settings.ini as the program reads it; what it reports goes to stderr as warnings.
KeyedSettings ReadKeyedSettings();
// The last part of a path, its file name.
std::string Leaf(const std::string& path);
// "a4" or "letter".
std::optional<ui::Paper> ParsePaper(std::string_view text);
// Whether `text` ends in `end`, without regard to case.
bool EndsWith(std::string_view text, std::string_view end);
// Whether `out` may be written: never over one of the program's own files or
// the user's (false, having said which). Temporaries that killed runs left
// beside it are removed, as the program removes its own.
bool PrepareOutput(const std::string& out, const char* what);
// Starts the platform off screen (text needs its fonts), finds the files and
// checks the output (`what` names it in a refusal): false, having said why,
// when the chart or sheet cannot be made. Every mode starts here.
bool StartChart(int argc, char** argv, const std::optional<std::string>& dataDir, const std::string& out,
                const char* what);
// Option set `set` (none for 0), the colours and settings.ini, as the program
// reads them: a missing settings file leaves a record as it starts, all zero
// (every layer off, black on black), with a warning.
void ReadChartSettings(int set, OptionRecord& options, ColorRecord& colors, KeyedSettings& keyed);

}  // namespace ardow
