#pragma once
// Plain value types of the platform layer, free of any Qt header.
#include <cstdint>
#include <string>

namespace ui {

// 32-bit colour: red in byte 0, green in byte 1, blue in byte 2, byte 3 zero.
using Color = uint32_t;
constexpr Color Rgb(uint8_t r, uint8_t g, uint8_t b) { return Color(r) | Color(g) << 8 | Color(b) << 16; }
constexpr uint8_t RedOf(Color c) { return uint8_t(c); }
constexpr uint8_t GreenOf(Color c) { return uint8_t(c >> 8); }
constexpr uint8_t BlueOf(Color c) { return uint8_t(c >> 16); }

enum class PenStyle { Solid, Dotted };
enum class PenMode { Copy };
enum class BrushStyle { Solid, Clear };

// Font style bits, as the settings files store them.
enum FontStyle : uint8_t { Bold = 1, Italic = 2, Underline = 4, StrikeOut = 8 };

struct Font {
    Color color = 0;
    std::string face;
    int points = 10;
    uint8_t style = 0;
    bool operator==(const Font&) const = default;
};

// Virtual-key codes delivered to key handlers.
enum Key : int {
    VK_RETURN = 13,
    VK_ESCAPE = 27,
    VK_SPACE = 32,
    VK_HOME = 36,
    VK_LEFT = 37,
    VK_UP = 38,
    VK_RIGHT = 39,
    VK_DOWN = 40,
    VK_ADD = 107,
    VK_SUBTRACT = 109,
};

}  // namespace ui
