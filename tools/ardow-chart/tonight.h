#pragma once
// The chart of tonight's sky from a place, as the program draws it.

namespace ardow {

extern const char* const kTonightUsage;

// The arguments ask for tonight's sky (--tonight among them).
bool IsTonightRequest(int argc, char** argv);
// Reads the arguments, works out the sky, draws and writes the chart; the
// exit status (2 for arguments, a place or a time that cannot be).
int TonightMain(int argc, char** argv);

}  // namespace ardow
