#pragma once
// Identifying a clicked star or Messier object: the pixel probe, the table
// search and the seven lines of the information panel. Plain functions, so the
// Messier quiz and the tests use them without a window.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "chart/messier.h"
#include "chart/plotted.h"
#include "formats/records.h"
#include "chart/view.h"
#include "ui/canvas.h"

namespace ardow {

// The pixel under the mouse, then left, right, up, down, then the diagonals.
constexpr std::array<Pixel, 9> ProbeOffsets{
    {{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}}};

// The first probed pixel of the picture around (cx, cy) whose red component is
// one of the two given; pixels outside the picture are not probed.
std::optional<Pixel> FindObjectPixel(const ui::Picture& chart, int cx, int cy, uint8_t starRed, uint8_t objectRed);
// The index (from 0) of the first entry within 2 pixels of p on both axes.
std::optional<int> FindPlottedObject(const PlottedTable& table, Pixel p);

// "RA:  5h 35m": whole hours, minutes rounded (halves to even); a minute
// rounded up to 60 carries into the hour ("5h 60m" is "6h 0m", 24h is 0h).
std::string RightAscensionLine(long double raHours);
// "Dec: -5d 23'": whole degrees toward zero, minutes as above and carried into
// the degree; the sign is the position's, so -0.82 is "-0d 49'".
std::string DeclinationLine(long double decDeg);

// The seven lines of the panel. `constLine` is the object's line of the
// constellation list.
using InfoText = std::array<std::string, 7>;
InfoText NamedStarInfo(const NamedStarRecord& star, const std::string& constLine);
InfoText MessierInfo(int number, const MessierRecord& object, const std::string& constLine);
// The line below those for Messier object `number`: "Name: " and its common
// name, the one most used; empty when it has none or the names are missing.
std::string CommonNameInfo(int number, const std::optional<std::vector<std::vector<std::string>>>& commonNames);

}  // namespace ardow
