#pragma once
// Platform helpers that need no window: random numbers, text-to-number
// conversion with the platform's message, number formatting, trimming.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ui {

// Random(n): a uniform whole number 0..n-1 (0 when n <= 0) from a small
// deterministic generator of our own.
void Randomize();  // seed from the clock
void SetRandSeed(uint32_t seed);
int Random(int n);

// Text to integer as the platform converts it: optional leading blanks, an
// optional sign, then decimal digits only, within 32 bits.
std::optional<long> StrToInt(const std::string& text);
// "'%s' is not a valid integer value" with the text in place of %s.
std::string InvalidIntegerMessage(const std::string& text);
// StrToInt that shows the platform's message through the dialog service on failure.
std::optional<long> StrToIntReported(const std::string& text);

// The pattern "##0": rounded to a whole number, halves away from zero.
std::string FormatFloat0(long double v);
// One decimal in fixed notation with a point ("-1.5", "6.0").
std::string FormatFixed1(long double v);

// The text without the blanks at either end.
std::string TrimBlanks(std::string_view text);

}  // namespace ui
