#include "settings/color_editor.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "chart/fonts.h"
#include "settings/settings_files.h"
#include "ui/dialogs.h"
#include "ui/panel_parts.h"

namespace ardow {

namespace {

constexpr uint8_t kStoredStyleBits = kBold | kItalic | kUnderline | kStrikeOut;
constexpr std::size_t kFaceNameLength = 31;  // the capacity of FontSpec::FontName

// A face name cut to what the record holds; the cut never splits a character
// that the dialog gave in more than one byte.
std::string StoredFaceName(const std::string& face) {
    std::size_t n = std::min(face.size(), kFaceNameLength);
    while (n > 0 && n < face.size() && (uint8_t(face[n]) & 0xC0) == 0x80) --n;
    return face.substr(0, n);
}

// The fifteen buttons by number, each on its field of the colour record.
struct EditorButton {
    int number;
    std::unique_ptr<ui::Button> TColorEditor::*button;
    const ColorField& field;
    int left, top;
};

constexpr const ColorField& Field(std::size_t offset) { return FieldRow(kColorFields, offset); }

const EditorButton kEditorButtons[] = {
    {1, &TColorEditor::Button1, Field(offsetof(ColorRecord, BackgroundColor)), 16, 16},
    {2, &TColorEditor::Button2, Field(offsetof(ColorRecord, StarsColor)), 16, 46},
    {3, &TColorEditor::Button3, Field(offsetof(ColorRecord, GridColor)), 16, 76},
    {4, &TColorEditor::Button4, Field(offsetof(ColorRecord, ConLineColor)), 16, 106},
    {14, &TColorEditor::Button14, Field(offsetof(ColorRecord, CurLineColor)), 16, 136},
    {5, &TColorEditor::Button5, Field(offsetof(ColorRecord, ConBoundColor)), 120, 16},
    {15, &TColorEditor::Button15, Field(offsetof(ColorRecord, CurBoundColor)), 120, 46},
    {6, &TColorEditor::Button6, Field(offsetof(ColorRecord, MObjectColor)), 120, 76},
    {7, &TColorEditor::Button7, Field(offsetof(ColorRecord, StarLabelFont)), 120, 106},
    {8, &TColorEditor::Button8, Field(offsetof(ColorRecord, GridLabelFont)), 120, 136},
    {9, &TColorEditor::Button9, Field(offsetof(ColorRecord, ConLabelFont)), 224, 16},
    {10, &TColorEditor::Button10, Field(offsetof(ColorRecord, MLabelFont)), 224, 46},
    {11, &TColorEditor::Button11, Field(offsetof(ColorRecord, GreekLabelFont)), 224, 76},
    {12, &TColorEditor::Button12, Field(offsetof(ColorRecord, GreekQuizColor)), 224, 106},
    {13, &TColorEditor::Button13, Field(offsetof(ColorRecord, LunarLabelFont)), 224, 136},
};
static_assert(std::size(kEditorButtons) == std::size(kColorFields), "one button for each field");

}  // namespace

TColorEditor::TColorEditor(ui::Container& parent, PanelHost& host, ColorRecord& colors)
    : host_(host), colors_(colors) {
    ColorGroupBox = ui::MakeGroup(parent, "Color / Font Editor", 238, 104, 337, 201);
    for (const EditorButton& b : kEditorButtons) {
        auto& button = this->*b.button;
        button = std::make_unique<ui::Button>(*ColorGroupBox, b.field.caption);
        button->SetBounds(b.left, b.top, 97, 25);
        button->OnClick = [this, n = b.number] { ButtonClick(n); };
    }
    BitBtn1 = std::make_unique<ui::Button>(*ColorGroupBox, "OK", ui::Glyph::Ok);
    BitBtn1->SetBounds(136, 168, 65, 25);
    BitBtn1->SetDefault(true);
    BitBtn1->OnClick = [this] { BitBtn1Click(); };
}

void TColorEditor::Open() {
    host_.DisableMenus();
    // The editor always starts from the saved values (a missing file keeps these).
    ReadColorRecord(colors_);
    ColorGroupBox->Show();
    // The panel has the keyboard, so no key reaches the chart under it; Enter
    // presses OK, the panel's default button.
    BitBtn1->SetFocus();
}

void TColorEditor::PickColor(UInt32LE& color) {
    ui::Color chosen = color.get();
    if (ui::Dialogs().ChooseColor(chosen)) color.set(chosen);
}

void TColorEditor::PickFont(FontSpec& font) {
    ui::Font chosen = ToUiFont(font);
    if (!ui::Dialogs().ChooseFont(chosen)) return;
    font.FontColor.set(chosen.color);
    font.FontName.assign(StoredFaceName(chosen.face));
    font.FontSize.set(int16_t(std::clamp(chosen.points, int(INT16_MIN), int(INT16_MAX))));
    font.FontStyle = chosen.style & kStoredStyleBits;
}

void TColorEditor::ButtonClick(int n) {
    for (const EditorButton& b : kEditorButtons)
        if (b.number == n) PickField(b.field);
}

// Greek letter labels are single characters that only the Symbol face shows as
// Greek letters, so for them any other face is replaced, chosen or kept.
void TColorEditor::PickField(const ColorField& field) {
    if (field.kind == ColorField::Colour) {
        PickColor(ColourAt(colors_, field));
        return;
    }
    FontSpec& font = FontAt(colors_, field);
    PickFont(font);
    if (field.rule != ColorField::SymbolFace || font.FontName == "Symbol") return;
    ui::Dialogs().MessageBox("You must use the symbol font for Greek labels - resetting.", "Greek Label Font",
                             ui::Buttons::Ok, ui::Icon::None);
    font.FontName.assign("Symbol");
}

// A save that fails keeps the editor open on the user's choices, so that
// nothing looks saved that is not.
void TColorEditor::BitBtn1Click() {
    const ui::WriteResult written = WriteColorRecord(colors_);
    if (!written) {
        ui::Dialogs().ShowMessage(written.message);
        return;
    }
    ColorGroupBox->Hide();
    host_.EnableMenus();
}

}  // namespace ardow
