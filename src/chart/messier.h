#pragma once
// Facts of the Messier catalogue that the chart, the identification and the
// Messier quiz share: the numbers, the type codes and their names.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace ardow {

// The Messier numbers the program knows, and the one object never asked
// (M102, whose identity is disputed).
constexpr int kLowestMessier = 1;
constexpr int kHighestMessier = 110;
constexpr int kNeverAskedMessier = 102;
constexpr const char* kMessierNumberError = "Invalid M number - must be between 1 and 110";

// What a Messier number box (the centring panel's, the Messier quiz's) holds: blanks only, a number 1..110, or text to
// refuse (out of range, or no whole number). `value` is the whole number the
// text reads as, when it reads as one.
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

}  // namespace ardow
