#pragma once
// The steps of chart navigation and the Messier number of the centring panel,
// as plain functions over the view, so they are tested without a window.
#include <cstdint>
#include <optional>
#include <string>

#include "chart/view.h"

namespace ardow {

constexpr int16_t kLargestFieldSize = 360;  // zoom keeps the field within 15..360
constexpr long double kNearPoleDec = 89.99L;  // where a step past a pole stops

// Carries out one navigation command on the view's centre and field size:
// Left/Right by Round(F / 24) hours, Up/Down by Round(F / 3.3) degrees, zoom by
// Round(F * 0.25), Home back to the home view (F the field size before the
// step, taken as the smallest field when it is 0 or less as the drawing takes
// it; halves rounded to even). False, with the view untouched, for a key
// that is no command. The derived values are left for ApplyView.
bool StepView(ViewState& view, int key);

// What the Messier number box holds: blanks only, a number 1..110, or text to
// refuse (out of range, or no whole number). `value` is the whole number the
// text reads as, when it reads as one.
struct MessierEntry {
    enum Kind { Empty, Accepted, Refused } kind = Empty;
    std::optional<int16_t> value;
};
// Reads at most the first three characters, without their blanks.
MessierEntry ReadMessierEntry(const std::string& text);

}  // namespace ardow
