#pragma once
// Facts of the Messier catalogue that the chart, the identification and the
// Messier quiz share: the numbers, the type codes and their names, and the
// objects' common names.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "formats/data_files.h"

namespace ardow {

// The Messier numbers the program knows, and the one object never asked
// (M102, whose identity is disputed).
constexpr int kLowestMessier = 1;
constexpr int kHighestMessier = 110;
constexpr int kNeverAskedMessier = 102;
constexpr const char* kMessierNumberError = "Invalid M number - must be between 1 and 110";

// What a Messier number box (the centring panel's, the Messier quiz's) holds:
// blanks only, a number 1..110, or text to refuse (out of range, or no whole
// number). `value` is the whole number the text reads as, when it reads as one.
struct MessierEntry {
    enum Kind { Empty, Accepted, Refused } kind = Empty;
    std::optional<int16_t> value;
    std::string digits;  // what was read: the first three characters without their blanks
};
// Reads at most the first three characters, without their blanks.
MessierEntry ReadMessierEntry(const std::string& text);

// Messier type codes in the order of the type list's lines.
extern const std::array<const char*, 6> MTypeCodes;

// The type name of a Messier type code ("GAL" gives "galaxy"), matched exactly;
// empty for a code not in the table.
std::string MessierTypeName(const std::string& code);

// mnames.dat holds the common names of the Messier objects. Line n is Mn:
// columns 1 to 3 hold n, right-aligned; from column 5 stand the object's
// names, the one most used first, separated by "; ". The line of an object
// without a common name ends after its number.
constexpr const char* kMessierNameFile = kMessierNameListData.name;
constexpr const char* kMessierNameSeparator = "; ";

// Mn's line of mnames.dat.
std::string MessierNameLine(int number, const std::vector<std::string>& names);
// The names on `line` when it is Mn's line; nullopt when it is not (another
// number, no number, an empty name).
std::optional<std::vector<std::string>> ParseMessierNameLine(const std::string& line, int number);
// The common names of M1 to M110 (index n - 1). Nullopt when the file is
// missing or any line is not its object's: a damaged file gives no names
// rather than one object's names to another.
std::optional<std::vector<std::vector<std::string>>> LoadMessierNames();

}  // namespace ardow
