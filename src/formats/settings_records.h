#pragma once
// The settings file layouts: "config.dat" holds four 12-byte option sets,
// "color.dat" one 270-byte record of colours and fonts.
#include <cstdint>
#include <string>

#include "formats/fields.h"
#include "ui/types.h"

namespace ardow {

struct OptionRecord {
    Int16LE FieldSizeDeg;
    Int16LE SouthLimitDeg;
    char GridFlag;
    char BoundsMode;
    char LinesMode;
    char ConLabelsFlag;
    char StarLabelsFlag;
    char GreekLabelsFlag;
    char MObjectsFlag;
    char MLabelsFlag;
};

// A stored font's style byte holds the platform's style bits, ui::FontStyle;
// these are its names where the record is read.
constexpr uint8_t kBold = ui::Bold, kItalic = ui::Italic, kUnderline = ui::Underline, kStrikeOut = ui::StrikeOut;

struct FontSpec {
    UInt32LE FontColor;
    ShortString<31> FontName;
    Int16LE FontSize;
    uint8_t FontStyle;
};

struct ColorRecord {
    UInt32LE BackgroundColor;
    UInt32LE StarsColor;
    UInt32LE GridColor;
    UInt32LE ConLineColor;
    UInt32LE CurLineColor;
    UInt32LE ConBoundColor;
    UInt32LE CurBoundColor;
    UInt32LE MObjectColor;
    UInt32LE GreekQuizColor;
    FontSpec GridLabelFont;
    FontSpec ConLabelFont;
    FontSpec StarLabelFont;
    FontSpec MLabelFont;
    FontSpec GreekLabelFont;
    FontSpec LunarLabelFont;
};

static_assert(sizeof(OptionRecord) == 12);
static_assert(sizeof(FontSpec) == 39);
static_assert(sizeof(ColorRecord) == 270);

// A layer switch is on only for the exact upper-case code.
inline bool FlagOn(char flag) { return flag == 'Y'; }
inline bool ModeAll(char mode) { return mode == 'A'; }
inline bool ModeOn(char mode) { return mode == 'A' || mode == '1'; }

constexpr int kOptionSets = 4;

}  // namespace ardow
