// The colour and font editor: fifteen buttons, each running the colour or font
// dialog on one entry of ColorSettings, and OK, which saves "color.dat".
#include <algorithm>
#include <cstdint>
#include <string>

#include "app/ardo_main_form.h"
#include "chart/fonts.h"
#include "settings/settings_files.h"
#include "ui/dialogs.h"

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

void TArdoMainForm::CreateColorPanel() {
    struct EditorButton {
        std::unique_ptr<ui::Button> TArdoMainForm::*button;
        const char* caption;
        int left, top;
        void (TArdoMainForm::*click)();
    };
    const EditorButton buttons[] = {
        {&TArdoMainForm::Button1, "Background", 16, 16, &TArdoMainForm::Button1Click},
        {&TArdoMainForm::Button2, "Stars", 16, 46, &TArdoMainForm::Button2Click},
        {&TArdoMainForm::Button3, "Coord. Grid", 16, 76, &TArdoMainForm::Button3Click},
        {&TArdoMainForm::Button4, "Con. Line", 16, 106, &TArdoMainForm::Button4Click},
        {&TArdoMainForm::Button14, "Cur. Line", 16, 136, &TArdoMainForm::Button14Click},
        {&TArdoMainForm::Button5, "Con. Bound.", 120, 16, &TArdoMainForm::Button5Click},
        {&TArdoMainForm::Button15, "Cur. Bound.", 120, 46, &TArdoMainForm::Button15Click},
        {&TArdoMainForm::Button6, "M. Object", 120, 76, &TArdoMainForm::Button6Click},
        {&TArdoMainForm::Button7, "Star Label", 120, 106, &TArdoMainForm::Button7Click},
        {&TArdoMainForm::Button8, "Grid Label", 120, 136, &TArdoMainForm::Button8Click},
        {&TArdoMainForm::Button9, "Con. Label", 224, 16, &TArdoMainForm::Button9Click},
        {&TArdoMainForm::Button10, "M. Label", 224, 46, &TArdoMainForm::Button10Click},
        {&TArdoMainForm::Button11, "Greek Label", 224, 76, &TArdoMainForm::Button11Click},
        {&TArdoMainForm::Button12, "Greek Quiz", 224, 106, &TArdoMainForm::Button12Click},
        {&TArdoMainForm::Button13, "Lunar Label", 224, 136, &TArdoMainForm::Button13Click},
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

void TArdoMainForm::ColorsClick() {
    DisableMenus();
    // The editor always starts from the saved values (a missing file keeps these).
    ReadColorRecord(ColorSettings);
    ColorGroupBox->Show();
}

void TArdoMainForm::PickColor(UInt32LE& color) {
    ui::Color chosen = color.get();
    if (ui::Dialogs().ChooseColor(chosen)) color.set(chosen);
}

void TArdoMainForm::PickFont(FontSpec& font) {
    ui::Font chosen = ToUiFont(font);
    if (!ui::Dialogs().ChooseFont(chosen)) return;
    font.FontColor.set(chosen.color);
    font.FontName.assign(StoredFaceName(chosen.face));
    font.FontSize.set(int16_t(std::clamp(chosen.points, int(INT16_MIN), int(INT16_MAX))));
    font.FontStyle = chosen.style & kStoredStyleBits;
}

void TArdoMainForm::Button1Click() { PickColor(ColorSettings.BackgroundColor); }
void TArdoMainForm::Button2Click() { PickColor(ColorSettings.StarsColor); }
void TArdoMainForm::Button3Click() { PickColor(ColorSettings.GridColor); }
void TArdoMainForm::Button4Click() { PickColor(ColorSettings.ConLineColor); }
void TArdoMainForm::Button5Click() { PickColor(ColorSettings.ConBoundColor); }
void TArdoMainForm::Button6Click() { PickColor(ColorSettings.MObjectColor); }
void TArdoMainForm::Button7Click() { PickFont(ColorSettings.StarLabelFont); }
void TArdoMainForm::Button8Click() { PickFont(ColorSettings.GridLabelFont); }
void TArdoMainForm::Button9Click() { PickFont(ColorSettings.ConLabelFont); }
void TArdoMainForm::Button10Click() { PickFont(ColorSettings.MLabelFont); }

// Greek letter labels are single characters that only the Symbol face shows as
// Greek letters, so any other face is replaced, chosen or kept.
void TArdoMainForm::Button11Click() {
    FontSpec& font = ColorSettings.GreekLabelFont;
    PickFont(font);
    if (font.FontName == "Symbol") return;
    ui::Dialogs().MessageBox("You must use the symbol font for Greek labels - resetting.", "Greek Label Font",
                             ui::Buttons::Ok, ui::Icon::None);
    font.FontName.assign("Symbol");
}

void TArdoMainForm::Button12Click() { PickColor(ColorSettings.GreekQuizColor); }
void TArdoMainForm::Button13Click() { PickFont(ColorSettings.LunarLabelFont); }
void TArdoMainForm::Button14Click() { PickColor(ColorSettings.CurLineColor); }
void TArdoMainForm::Button15Click() { PickColor(ColorSettings.CurBoundColor); }

// A save that fails keeps the editor open on the user's choices, so that
// nothing looks saved that is not.
void TArdoMainForm::BitBtn1Click() {
    const ui::WriteResult written = WriteColorRecord(ColorSettings);
    if (!written) {
        ui::Dialogs().ShowMessage(written.message);
        return;
    }
    ColorGroupBox->Hide();
    EnableMenus();
}

}  // namespace ardow
