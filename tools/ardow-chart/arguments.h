#pragma once
// The command line of every mode of ardow-chart: each mode lists its options
// in a table (name, value, help, what it takes), and one reader walks the
// arguments by it, so every mode refuses a wrong word in the same words.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "chart/print_palette.h"
#include "ui/print_document.h"

namespace ardow {

struct Option {
    std::string name;   // "--set"
    std::string value;  // what the value is, as the usage writes it ("N"); empty for a switch
    std::string help;   // what it does, for --help
    // Takes the value (nullptr for a switch); false refuses it, and `why`, when
    // set, says what the option takes.
    std::function<bool(const char* value, std::string& why)> take;
};
using Options = std::vector<Option>;

// Reads argv[1..] by the table, stopping at the first wrong word: "unknown
// option --x", "unexpected argument x", "missing value after --x", "bad value
// 'v' for --x" (then ": " and why, when the option says). Empty when all are read.
std::string ReadOptions(int argc, char** argv, const Options& options);

// The table as --help lists it: a heading, then an option a line.
std::string OptionsHelp(const std::string& heading, const Options& options);

// A whole number from lo to hi, written in decimal (no sign below zero when lo is not).
std::optional<long> ParseWhole(const char* text, long lo, long hi);

// The rows that more than one mode has.
Option Switch(const std::string& name, const std::string& help, bool& on);
Option OutOption(std::string& out, const std::string& help);
Option DataDirOption(std::optional<std::string>& dataDir);
Option SetOption(int& set, const std::string& help);
Option SizeOption(int& width, int& height);
Option PaperOption(ui::Paper& paper);
Option PaletteOption(std::optional<PrintPalette>& palette);

}  // namespace ardow
