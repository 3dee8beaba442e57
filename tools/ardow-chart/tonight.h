#pragma once
// The chart of tonight's sky from a place, as the program draws it.

#include <string>

namespace ardow {

extern const char* const kTonightUsage;
// Its options, one a line, for --help.
std::string TonightOptionsHelp();

// The arguments ask for tonight's sky (--tonight among them).
bool IsTonightRequest(int argc, char** argv);
// Reads the arguments, works out the sky, draws and writes the chart; the
// exit status (2 for arguments, a place or a time that cannot be).
int TonightMain(int argc, char** argv);

}  // namespace ardow
