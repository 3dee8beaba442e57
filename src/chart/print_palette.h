#pragma once
// The colours of a chart on paper: dark ink on white, derived from the user's
// screen colours, or black only.
#include <optional>
#include <string_view>

#include "formats/settings_records.h"
#include "ui/types.h"

namespace ardow {

enum class PrintPalette { Colours, Black };

// "colours" or "black"; nothing for any other text.
std::optional<PrintPalette> ParsePrintPalette(std::string_view text);

// Dark ink on white paper from a colour meant for a dark screen: the lightness
// is turned over (hue and colourfulness kept), then the colour is darkened
// until it prints clearly on a plain office printer.
ui::Color Ink(ui::Color c);

// A colour of the screen as the palette prints it: its ink, or black.
ui::Color PrintInk(ui::Color c, PrintPalette palette);

// Every colour and font colour of `colors` in the palette, the background white.
ColorRecord PrintColors(ColorRecord colors, PrintPalette palette);

// A colour drawn with `screen` (the user's colours) in the palette: the
// background white, the ground of tonight's sky pale grey (PaleForPrint),
// every other colour as PrintColors gives it.
ui::Color InkOnPaper(ui::Color c, const ColorRecord& screen, PrintPalette palette);

// A pixel of a picture (the Moon) as a pale grey, light on toner and clear
// under black marks: the darkest black prints as grey 170 of 255.
ui::Color PaleForPrint(ui::Color c);

}  // namespace ardow
