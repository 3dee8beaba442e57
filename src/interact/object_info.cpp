// Identifying a clicked star or Messier object: the lines and the hit test.
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "interact/identify.h"
#include "formats/real48.h"
#include "ui/platform.h"

namespace ardow {

// ---- the lines ----

// A damaged catalogue may hold any number at all: outside the sky's ranges a
// position is not shown rather than shown as nonsense.
std::string RightAscensionLine(long double raHours) {
    if (!(raHours >= 0 && raHours < 24)) return "RA:  ";
    long hours = long(std::trunc(raHours));
    long minutes = RoundHalfEven((raHours - hours) * 60);
    // A minute rounded up to 60 is the next hour, and 24 h is 0 h.
    if (minutes == 60) {
        minutes = 0;
        hours = (hours + 1) % 24;
    }
    return "RA:  " + std::to_string(hours) + "h " + std::to_string(minutes) + "m";
}

std::string DeclinationLine(long double decDeg) {
    if (!(decDeg >= -90 && decDeg <= 90)) return "Dec: ";
    long degrees = std::labs(long(std::trunc(decDeg)));
    long minutes = RoundHalfEven((std::fabs(decDeg) - degrees) * 60);
    if (minutes == 60) {
        minutes = 0;
        ++degrees;
    }
    // The sign belongs to the whole position: -0.82 is "-0d 49'". Only what
    // rounds to nothing at all has none.
    const bool south = decDeg < 0 && (degrees != 0 || minutes != 0);
    return "Dec: " + std::string(south ? "-" : "") + std::to_string(degrees) + "d " + std::to_string(minutes) + "'";
}

namespace {

// Columns 2 to 23 of a constellation list line: the name field and the whole
// abbreviation.
std::string ConstLine(const std::string& constLine) {
    return "Const:" + (constLine.size() > 1 ? constLine.substr(1, 22) : std::string());
}

std::string Capitalised(std::string text) {
    if (!text.empty()) text[0] = char(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

}  // namespace

InfoText NamedStarInfo(const NamedStarRecord& star, const std::string& constLine) {
    return {"Star: " + star.Name.str(),
            ConstLine(constLine),
            RightAscensionLine(star.RA.get()),
            DeclinationLine(star.Dec.get()),
            "Mag: " + ui::FormatFixed1(star.Mag.get()),
            "Greek ID: " + star.GreekId.str(),
            ""};
}

InfoText MessierInfo(int number, const MessierRecord& object, const std::string& constLine) {
    // A bare catalogue number is an NGC number.
    const std::size_t idLength = object.OtherId.size();
    const char* ngc = idLength >= 1 && idLength <= 4 ? "NGC " : "";
    return {"M" + std::to_string(number) + ", " + Capitalised(MessierTypeName(object.ObjType.str())),
            ConstLine(constLine),
            RightAscensionLine(object.RA.get()),
            DeclinationLine(object.Dec.get()),
            "Mag: " + ui::FormatFixed1(object.MagTenths / 10.0L),
            "Size: " + object.Size.str(),
            "Other ID: " + std::string(ngc) + object.OtherId.str()};
}

std::string CommonNameInfo(int number, const std::optional<std::vector<std::vector<std::string>>>& commonNames) {
    if (!commonNames || number < 1 || std::size_t(number) > commonNames->size()) return {};
    const std::vector<std::string>& names = (*commonNames)[std::size_t(number - 1)];
    return names.empty() ? std::string() : "Name: " + names.front();
}

// ---- the hit test ----

std::optional<Pixel> FindObjectPixel(const ui::Picture& chart, int cx, int cy, uint8_t starRed, uint8_t objectRed) {
    for (const Pixel& d : ProbeOffsets) {
        const int x = cx + d.X, y = cy + d.Y;
        if (x < 0 || y < 0 || x >= chart.Width() || y >= chart.Height()) continue;
        const uint8_t red = ui::RedOf(chart.Pixel(x, y));
        if (red == starRed || red == objectRed) return Pixel{int16_t(x), int16_t(y)};
    }
    return std::nullopt;
}

std::optional<int> FindPlottedObject(const PlottedTable& table, Pixel p) {
    for (int i = 0; i < table.PlottedCount; ++i) {
        const PlottedObject& o = table.PlottedObjects[std::size_t(i)];
        if (std::abs(o.X - p.X) <= 2 && std::abs(o.Y - p.Y) <= 2) return i;
    }
    return std::nullopt;
}

}  // namespace ardow
