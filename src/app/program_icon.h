#pragma once
// The program's icon: Cassiopeia's W of five stars joined by its figure lines,
// inside a circle of the sky, on a night-blue tile. One design, drawn at any
// size for the About box and the desktop icons, and written as SVG.
#include <string>

#include "ui/canvas.h"

namespace ardow {

// Draws the icon filling a `size` x `size` square from the top-left corner of
// the canvas; the tile's rounded corners leave the canvas as it was.
void DrawProgramIcon(ui::Canvas& canvas, int size);
// The same design as a scalable SVG document.
std::string ProgramIconSvg();

}  // namespace ardow
