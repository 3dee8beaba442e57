#pragma once
// The chart of a star or Messier question: centred on the object, which is then circled.
#include "chart/view.h"
#include "ui/canvas.h"

namespace ardow {

// The projection centre and scale on a catalogue position, by the formulas of
// ApplyView, leaving the centre and home view that navigation uses as they were.
void CentreProjectionOn(ViewState& view, const WindowGeometry& geometry, long double raHours, long double decDeg);

// An open circle of radius 6 pixels around the object's pixel.
void CircleObject(ui::Canvas& canvas, Pixel at, ui::Color color);

}  // namespace ardow
