#include "chart/print_palette.h"

#include <algorithm>

#include "chart/tonight.h"
#include "formats/settings_fields.h"

namespace ardow {

std::optional<PrintPalette> ParsePrintPalette(std::string_view text) {
    if (text == "colours") return PrintPalette::Colours;
    if (text == "black") return PrintPalette::Black;
    return std::nullopt;
}

ui::Color Ink(ui::Color c) {
    int r = ui::RedOf(c), g = ui::GreenOf(c), b = ui::BlueOf(c);
    const int shift = 255 - std::max({r, g, b}) - std::min({r, g, b});
    r += shift;
    g += shift;
    b += shift;
    constexpr double kDarkest = 110;  // the lightest luma that still reads as ink
    const double luma = 0.299 * r + 0.587 * g + 0.114 * b;
    if (luma > kDarkest) {
        const double k = kDarkest / luma;
        r = int(r * k);
        g = int(g * k);
        b = int(b * k);
    }
    return ui::Rgb(uint8_t(r), uint8_t(g), uint8_t(b));
}

ui::Color InkOnPaper(ui::Color c, const ColorRecord& screen, PrintPalette palette) {
    if (c == screen.BackgroundColor.get()) return ui::Rgb(255, 255, 255);
    // The ground of tonight's sky as a pale fill: as ink it would hide the
    // cardinal points and the place's lines drawn on it.
    if (c == kGroundColor) return PaleForPrint(c);
    return PrintInk(c, palette);
}

ui::Color PaleForPrint(ui::Color c) {
    constexpr int kDarkest = 170;
    const int luma = (299 * ui::RedOf(c) + 587 * ui::GreenOf(c) + 114 * ui::BlueOf(c)) / 1000;
    const auto grey = uint8_t(kDarkest + luma * (255 - kDarkest) / 255);
    return ui::Rgb(grey, grey, grey);
}

ui::Color PrintInk(ui::Color c, PrintPalette palette) {
    return palette == PrintPalette::Black ? ui::Rgb(0, 0, 0) : Ink(c);
}

ColorRecord PrintColors(ColorRecord c, PrintPalette palette) {
    for (const ColorField& f : kColorFields) {
        UInt32LE& colour = InkAt(c, f);
        colour.set(f.use == ColorField::Background ? ui::Rgb(255, 255, 255) : PrintInk(colour.get(), palette));
    }
    return c;
}

}  // namespace ardow
