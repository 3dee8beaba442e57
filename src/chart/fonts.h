#pragma once
// A settings font as the drawing surface takes it: colour, face, size, style.
#include "formats/settings_records.h"
#include "ui/types.h"

namespace ardow {

inline ui::Font ToUiFont(const FontSpec& font) {
    return ui::Font{font.FontColor.get(), font.FontName.str(), font.FontSize.get(), font.FontStyle};
}

}  // namespace ardow
