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

}  // namespace

TColorEditor::TColorEditor(ui::Container& parent, PanelHost& host, ColorRecord& colors)
    : host_(host), colors_(colors) {
    ColorGroupBox = ui::MakeGroup(parent, "Color / Font Editor", 238, 104, 337, 201);
    struct EditorButton {
        std::unique_ptr<ui::Button> TColorEditor::*button;
        const char* caption;
        int left, top;
        void (TColorEditor::*click)();
    };
    const EditorButton buttons[] = {
        {&TColorEditor::Button1, "Background", 16, 16, &TColorEditor::Button1Click},
        {&TColorEditor::Button2, "Stars", 16, 46, &TColorEditor::Button2Click},
        {&TColorEditor::Button3, "Coord. Grid", 16, 76, &TColorEditor::Button3Click},
        {&TColorEditor::Button4, "Con. Line", 16, 106, &TColorEditor::Button4Click},
        {&TColorEditor::Button14, "Cur. Line", 16, 136, &TColorEditor::Button14Click},
        {&TColorEditor::Button5, "Con. Bound.", 120, 16, &TColorEditor::Button5Click},
        {&TColorEditor::Button15, "Cur. Bound.", 120, 46, &TColorEditor::Button15Click},
        {&TColorEditor::Button6, "M. Object", 120, 76, &TColorEditor::Button6Click},
        {&TColorEditor::Button7, "Star Label", 120, 106, &TColorEditor::Button7Click},
        {&TColorEditor::Button8, "Grid Label", 120, 136, &TColorEditor::Button8Click},
        {&TColorEditor::Button9, "Con. Label", 224, 16, &TColorEditor::Button9Click},
        {&TColorEditor::Button10, "M. Label", 224, 46, &TColorEditor::Button10Click},
        {&TColorEditor::Button11, "Greek Label", 224, 76, &TColorEditor::Button11Click},
        {&TColorEditor::Button12, "Greek Quiz", 224, 106, &TColorEditor::Button12Click},
        {&TColorEditor::Button13, "Lunar Label", 224, 136, &TColorEditor::Button13Click},
    };
    for (const auto& b : buttons) {
        auto& button = this->*b.button;
        button = std::make_unique<ui::Button>(*ColorGroupBox, b.caption);
        button->SetBounds(b.left, b.top, 97, 25);
        button->OnClick = [this, click = b.click] { (this->*click)(); };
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

void TColorEditor::Button1Click() { PickColor(colors_.BackgroundColor); }
void TColorEditor::Button2Click() { PickColor(colors_.StarsColor); }
void TColorEditor::Button3Click() { PickColor(colors_.GridColor); }
void TColorEditor::Button4Click() { PickColor(colors_.ConLineColor); }
void TColorEditor::Button5Click() { PickColor(colors_.ConBoundColor); }
void TColorEditor::Button6Click() { PickColor(colors_.MObjectColor); }
void TColorEditor::Button7Click() { PickFont(colors_.StarLabelFont); }
void TColorEditor::Button8Click() { PickFont(colors_.GridLabelFont); }
void TColorEditor::Button9Click() { PickFont(colors_.ConLabelFont); }
void TColorEditor::Button10Click() { PickFont(colors_.MLabelFont); }

// Greek letter labels are single characters that only the Symbol face shows as
// Greek letters, so any other face is replaced, chosen or kept.
void TColorEditor::Button11Click() {
    FontSpec& font = colors_.GreekLabelFont;
    PickFont(font);
    if (font.FontName == "Symbol") return;
    ui::Dialogs().MessageBox("You must use the symbol font for Greek labels - resetting.", "Greek Label Font",
                             ui::Buttons::Ok, ui::Icon::None);
    font.FontName.assign("Symbol");
}

void TColorEditor::Button12Click() { PickColor(colors_.GreekQuizColor); }
void TColorEditor::Button13Click() { PickFont(colors_.LunarLabelFont); }
void TColorEditor::Button14Click() { PickColor(colors_.CurLineColor); }
void TColorEditor::Button15Click() { PickColor(colors_.CurBoundColor); }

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
