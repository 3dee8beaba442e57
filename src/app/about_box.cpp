#include "app/about_box.h"

#include <cstdint>

#include "app/program_icon.h"
#include "ui/dialogs.h"

namespace ardow {

namespace {

// A length byte stored plain, then 63 characters each stored as its bitwise
// complement, so the message does not show in the program file.
const uint8_t kHiddenMessage[] = {
    63,
    0xBC, 0x93, 0x9A, 0x9E, 0x8D, 0xDF, 0x8C, 0x94, 0x96, 0x9A, 0x8C, 0xDF, 0x9E, 0x91, 0x9B, 0xDF,
    0x8C, 0x8B, 0x9A, 0x9E, 0x9B, 0x86, 0xDF, 0x8C, 0x9A, 0x9A, 0x96, 0x91, 0x98, 0xDF, 0x8B, 0x90,
    0xDF, 0x86, 0x90, 0x8A, 0xDF, 0x99, 0x8D, 0x90, 0x92, 0xDF, 0x8B, 0x97, 0x9A, 0xDF, 0xBE, 0x8D,
    0x9B, 0x90, 0xDF, 0xB1, 0x96, 0x98, 0x97, 0x8B, 0xDF, 0xAB, 0x8A, 0x8B, 0x90, 0x8D, 0xDE};

// The button face the icon's rounded corners show.
constexpr ui::Color kButtonFace = ui::Rgb(192, 192, 192);
constexpr int kIconSize = 32;

}  // namespace

TAboutBox::TAboutBox() {
    Form.SetCaption("About ARDOW");
    Form.SetClientSize(298, 218);
    // The old "System" face of height 13 (10 points); DejaVu Sans stands in for it.
    Form.SetFont({ui::Rgb(0, 0, 0), "DejaVu Sans", 10, 0});

    Panel1 = std::make_unique<ui::Panel>(Form, true);
    Panel1->SetBounds(8, 8, 281, 161);
    ProgramIcon = std::make_unique<ui::Image>(*Panel1);
    ProgramIcon->SetBounds(16, 8, 57, 49);
    // The desktop icons are drawn from the same design (tools/ardow-icon).
    ProgramIcon->picture().Create(kIconSize, kIconSize, kButtonFace);
    DrawProgramIcon(ProgramIcon->picture().canvas(), kIconSize);
    ProgramIcon->PictureChanged();
    ProductName = std::make_unique<ui::Label>(*Panel1, "The Ardo Night Tutor");
    // Bold, a size above the box's text. The stand-in face is wider than the
    // old one: the label is as wide as the panel leaves room for, and at 11
    // points (15 pixels) the whole name fits in it with room to spare (at 16
    // pixels it filled the label to its last pixel, and a face hinted a little
    // wider was cut at the panel's edge).
    ProductName->SetBounds(88, 16, 190, 20);
    ProductName->SetFont({ui::Rgb(0, 0, 0), "DejaVu Sans", 11, ui::Bold});
    Version = std::make_unique<ui::Label>(*Panel1, "Version 1.0");
    Version->SetBounds(88, 40, 158, 16);
    Comments = std::make_unique<ui::Label>(*Panel1, "A star chart and sky quiz trainer for amateur astronomers.");
    Comments->SetBounds(16, 80, 249, 32);
    Comments->SetWordWrap(true);
    Copyright = std::make_unique<ui::Label>(*Panel1, "2026 The Ardo Night Tutor authors");
    Copyright->SetBounds(32, 120, 225, 16);
    // 0xE3 is the copyright sign in the Symbol face.
    CopyrightSymbol = std::make_unique<ui::Label>(*Panel1, std::string(1, char(0xE3)));
    CopyrightSymbol->SetBounds(9, 112, 15, 23);
    CopyrightSymbol->SetFont({ui::Rgb(0, 0, 0), "Symbol", 14, 0});
    CopyrightSymbol->OnClick = [this] { CopyrightSymbolClick(); };

    OKButton = std::make_unique<ui::Button>(Form, "OK", ui::Glyph::Ok);
    OKButton->SetBounds(120, 178, 65, 33);
    OKButton->SetDefault(true);
    OKButton->OnClick = [this] { Form.Accept(); };
}

void TAboutBox::ShowModal() {
    OKButton->SetFocus();
    Form.ShowModal();
}

std::string TAboutBox::HiddenMessage() {
    // A copy of at most 80 characters is turned back; the stored text never changes.
    const std::size_t length = kHiddenMessage[0] < 80 ? kHiddenMessage[0] : 80;
    std::string text(reinterpret_cast<const char*>(kHiddenMessage + 1), length);
    for (char& c : text) c = char(~static_cast<unsigned char>(c));
    return text;
}

void TAboutBox::CopyrightSymbolClick() { ui::Dialogs().ShowMessage(HiddenMessage()); }

}  // namespace ardow
