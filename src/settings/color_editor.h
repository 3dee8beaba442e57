#pragma once
// The colour and font editor: fifteen buttons, each running the colour or font
// dialog on one field of the colour settings (its caption, kind and rule from
// the record's field table), and OK, which saves "color.dat".
#include <memory>

#include "settings/panel_host.h"
#include "formats/settings_fields.h"
#include "formats/settings_records.h"
#include "ui/controls.h"

namespace ardow {

class TColorEditor {
public:
    // The editor is made hidden, at its place in `parent`.
    TColorEditor(ui::Container& parent, PanelHost& host, ColorRecord& colors);

    // Options > Colors / Fonts Config.: opens on the saved values.
    void Open();
    bool Visible() const { return ColorGroupBox->Visible(); }

    // The click of Button n (1 to 15): the colour or font dialog on its field.
    void ButtonClick(int n);
    void BitBtn1Click();

    std::unique_ptr<ui::GroupBox> ColorGroupBox;
    std::unique_ptr<ui::Button> Button1;
    std::unique_ptr<ui::Button> Button2;
    std::unique_ptr<ui::Button> Button3;
    std::unique_ptr<ui::Button> Button4;
    std::unique_ptr<ui::Button> Button5;
    std::unique_ptr<ui::Button> Button6;
    std::unique_ptr<ui::Button> Button7;
    std::unique_ptr<ui::Button> Button8;
    std::unique_ptr<ui::Button> Button9;
    std::unique_ptr<ui::Button> Button10;
    std::unique_ptr<ui::Button> Button11;
    std::unique_ptr<ui::Button> Button12;
    std::unique_ptr<ui::Button> Button13;
    std::unique_ptr<ui::Button> Button14;
    std::unique_ptr<ui::Button> Button15;
    std::unique_ptr<ui::Button> BitBtn1;

private:
    void PickColor(UInt32LE& color);
    void PickFont(FontSpec& font);
    void PickField(const ColorField& field);

    PanelHost& host_;
    ColorRecord& colors_;
};

}  // namespace ardow
