#pragma once
// A settings font as the drawing surface takes it: colour, face, size, style.
#include "settings/settings_records.h"
#include "ui/types.h"

namespace ardow {

inline ui::Font ToUiFont(const FontSpec& spec) {
    return ui::Font{spec.FontColor.get(), spec.FontName.str(), spec.FontSize.get(), spec.FontStyle};
}

}  // namespace ardow
