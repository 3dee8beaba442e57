#pragma once
// Help > About: the program's name, version, credits and a hidden message
// behind the copyright sign.
#include <memory>
#include <string>

#include "ui/controls.h"

namespace ardow {

class TAboutBox {
public:
    TAboutBox();
    void ShowModal();
    void CopyrightSymbolClick();
    // The hidden message as shown: the stored complemented text turned back.
    static std::string HiddenMessage();

    ui::DialogWindow Form;
    std::unique_ptr<ui::Panel> Panel1;
    std::unique_ptr<ui::Image> ProgramIcon;
    std::unique_ptr<ui::Label> ProductName;
    std::unique_ptr<ui::Label> Version;
    std::unique_ptr<ui::Label> Comments;
    std::unique_ptr<ui::Label> Copyright;
    std::unique_ptr<ui::Label> CopyrightSymbol;
    std::unique_ptr<ui::Button> OKButton;
};

}  // namespace ardow
