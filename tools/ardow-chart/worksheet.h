#pragma once
#include <string>
// Printable worksheets: numbered quiz charts with blanks for the answers, two
// to an A4 page, and a last page with the answer key.

namespace ardow {

extern const char* const kWorksheetUsage;
// Its options, one a line, for --help.
std::string WorksheetOptionsHelp();

// The arguments ask for a worksheet (--worksheet among them).
bool IsWorksheetRequest(int argc, char** argv);
// Reads the arguments, draws the sheet and writes it; the exit status. The
// sheet is never written over one of the program's own files.
int WorksheetMain(int argc, char** argv);

}  // namespace ardow
