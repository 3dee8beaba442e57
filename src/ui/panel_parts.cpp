#include "ui/panel_parts.h"

namespace ui {

std::unique_ptr<GroupBox> MakeGroup(Container& parent, const std::string& caption, int left, int top, int width,
                                    int height) {
    auto group = std::make_unique<GroupBox>(parent, caption);
    group->SetButtonFaceColor();
    group->SetBounds(left, top, width, height);
    group->Hide();
    return group;
}

std::unique_ptr<Label> MakeLabel(Container& parent, const std::string& caption, int left, int top, int width,
                                 int height) {
    auto label = std::make_unique<Label>(parent, caption);
    label->SetBounds(left, top, width, height);
    return label;
}

std::unique_ptr<Button> MakeOkButton(Container& parent, int left, int top) {
    auto button = std::make_unique<Button>(parent, "OK", Glyph::Ok);
    button->SetBounds(left, top, 75, 25);
    return button;
}

}  // namespace ui
