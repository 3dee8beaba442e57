// The program's icon at 16 pixels, the size where every pixel counts: the W of
// Cassiopeia (gold Schedar), its figure lines, the sky circle, the field stars
// and the rounded corners of the tile, pixel for pixel.
#include <gtest/gtest.h>

#include "app/program_icon.h"
#include "ui/canvas.h"

namespace ardow {
namespace {

TEST(ProgramIcon, At16PixelsEveryPartLandsOnItsPixels) {
    const char* const expected[16] = {
        " .............. ", "................", "......oooo,.....", "....oo,....oo...",
        "...o.........o..", "..**.........**.", "..**...**...-**.", "..o-...**...-.o.",
        "..o.-..-.-.-..o.", "..o.YYY..-.-..o.", "..o.YYY...**..o.", "...oYYY...**.o..",
        "...o.........o..", "....,o.....,o...", "......ooooo.....", " .............. "};
    const struct {
        char key;
        ui::Color colour;
    } palette[] = {{' ', ui::Rgb(255, 0, 255)},    {'.', ui::Rgb(19, 35, 77)},    {'o', ui::Rgb(48, 78, 146)},
                   {'-', ui::Rgb(143, 176, 255)},  {'*', ui::Rgb(255, 255, 255)}, {'Y', ui::Rgb(255, 214, 94)},
                   {',', ui::Rgb(160, 180, 222)}};
    ui::Picture icon;
    icon.Create(16, 16, ui::Rgb(255, 0, 255));  // what the tile leaves shows through
    DrawProgramIcon(icon.canvas(), 16);
    for (int y = 0; y < 16; ++y) {
        std::string row;
        for (int x = 0; x < 16; ++x) {
            char key = '?';
            for (const auto& p : palette)
                if (icon.Pixel(x, y) == p.colour) key = p.key;
            row += key;
        }
        EXPECT_EQ(row, expected[y]) << "row " << y;
    }
}

}  // namespace
}  // namespace ardow
