#include "app/program_icon.h"

#include <cmath>
#include <cstdio>
#include <algorithm>
#include <utility>

namespace ardow {

namespace {

// The design on a 16-unit grid, so that at 16 pixels every part lands on whole
// pixels and stays legible.
constexpr double kGrid = 16;
constexpr double kCornerRadius = 3;
constexpr ui::Color kTile = ui::Rgb(19, 35, 77);
constexpr ui::Color kSkyCircle = ui::Rgb(48, 78, 146);
constexpr ui::Color kFaintStar = ui::Rgb(160, 180, 222);
constexpr ui::Color kFigure = ui::Rgb(143, 176, 255);
constexpr ui::Color kStar = ui::Rgb(255, 255, 255);
constexpr ui::Color kBrightStar = ui::Rgb(255, 214, 94);

constexpr double kSkyCircleRadius = 6.5;

struct Star {
    double x, y, r;
    ui::Color colour;
};
// Caph, Schedar, Navi, Ruchbah, Segin: the W, its brightest star in gold.
constexpr Star kStars[] = {{2.5, 5.5, 1, kStar},
                           {5.5, 10.5, 1.25, kBrightStar},
                           {8, 7, 1, kStar},
                           {10.5, 10.5, 1, kStar},
                           {13.5, 5.5, 1, kStar}};
// A few fainter stars of the field around the figure.
constexpr Star kFieldStars[] = {{4.5, 13.5, 0.5, kFaintStar},
                                {11.5, 13.5, 0.5, kFaintStar},
                                {6.5, 3.5, 0.5, kFaintStar},
                                {10.5, 2.5, 0.5, kFaintStar}};

std::string Hex(ui::Color c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", unsigned(c & 0xFF), unsigned(c >> 8 & 0xFF),
                  unsigned(c >> 16 & 0xFF));
    return text;
}

}  // namespace

void DrawProgramIcon(ui::Canvas& c, int size) {
    const double unit = size / kGrid;
    const auto px = [unit](double v) { return int(std::lround(v * unit)); };
    const int lineWidth = std::max(1, px(0.75));

    // The tile: a rectangle with its corners cut round by four discs.
    c.SetBrushStyle(ui::BrushStyle::Solid);
    c.SetPenWidth(1);
    c.SetPenColor(kTile);
    c.SetBrushColor(kTile);
    const int r = px(kCornerRadius);
    c.FillRect(r, 0, size - r, size);
    c.FillRect(0, r, size, size - r);
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{size - 2 * r, 0}, std::pair{0, size - 2 * r},
                               std::pair{size - 2 * r, size - 2 * r}})
        c.Ellipse(x, y, x + 2 * r, y + 2 * r);

    c.SetBrushStyle(ui::BrushStyle::Clear);
    c.SetPenColor(kSkyCircle);
    c.SetPenWidth(std::max(1, px(0.5)));
    c.Ellipse(px(8 - kSkyCircleRadius), px(8 - kSkyCircleRadius), px(8 + kSkyCircleRadius),
              px(8 + kSkyCircleRadius));

    c.SetPenColor(kFigure);
    c.SetPenWidth(lineWidth);
    const auto centre = [unit](double v) { return int(std::floor(v * unit)); };
    c.MoveTo(centre(kStars[0].x), centre(kStars[0].y));
    for (const Star& s : kStars) c.LineTo(centre(s.x), centre(s.y));

    c.SetPenWidth(1);
    c.SetBrushStyle(ui::BrushStyle::Solid);
    for (const Star& s : kFieldStars) {
        c.SetPenColor(s.colour);
        c.SetBrushColor(s.colour);
        c.Ellipse(px(s.x - s.r), px(s.y - s.r), std::max(px(s.x + s.r), px(s.x - s.r) + 1),
                  std::max(px(s.y + s.r), px(s.y - s.r) + 1));
    }
    for (const Star& s : kStars) {
        c.SetPenColor(s.colour);
        c.SetBrushColor(s.colour);
        c.Ellipse(px(s.x - s.r), px(s.y - s.r), px(s.x + s.r), px(s.y + s.r));
    }
}

std::string ProgramIconSvg() {
    std::string svg =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 16 16\">\n";
    const auto num = [](double v) {
        char text[16];
        std::snprintf(text, sizeof text, "%g", v);
        return std::string(text);
    };
    svg += "  <rect width=\"16\" height=\"16\" rx=\"" + num(kCornerRadius) + "\" fill=\"" + Hex(kTile) + "\"/>\n";
    svg += "  <circle cx=\"8\" cy=\"8\" r=\"" + num(kSkyCircleRadius - 0.25) + "\" fill=\"none\" stroke=\"" +
           Hex(kSkyCircle) + "\" stroke-width=\"0.5\"/>\n";
    svg += "  <polyline fill=\"none\" stroke=\"" + Hex(kFigure) +
           "\" stroke-width=\"0.75\" stroke-linejoin=\"round\" points=\"";
    for (const Star& s : kStars) svg += num(s.x) + "," + num(s.y) + (&s == &kStars[4] ? "\"/>\n" : " ");
    const auto circles = [&](const auto& stars) {
        for (const Star& s : stars)
            svg += "  <circle cx=\"" + num(s.x) + "\" cy=\"" + num(s.y) + "\" r=\"" + num(s.r) + "\" fill=\"" +
                   Hex(s.colour) + "\"/>\n";
    };
    circles(kFieldStars);
    circles(kStars);
    return svg + "</svg>\n";
}

}  // namespace ardow
