#pragma once
// The few shapes every panel is built from: a hidden group box in the button
// face colour, a label at its place, the OK button with its glyph.
#include <memory>
#include <string>

#include "ui/controls.h"

namespace ui {

std::unique_ptr<GroupBox> MakeGroup(Container& parent, const std::string& caption, int left, int top, int width,
                                    int height);
std::unique_ptr<Label> MakeLabel(Container& parent, const std::string& caption, int left, int top, int width,
                                 int height);
std::unique_ptr<Button> MakeOkButton(Container& parent, int left, int top);

}  // namespace ui
