#pragma once
// One table for each settings record, field by field: where the field lies,
// what kind it is, what it accepts, what it is called on screen and what the
// factory settings hold. The plausibility checks, the options panel, the
// colour editor, the worksheet's print palette and the data generator all walk
// these tables; nothing else lists the fields.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "formats/settings_records.h"
#include "ui/types.h"

namespace ardow {

// ---- OptionRecord ----

struct OptionField {
    enum Kind { Number, Letter };
    std::size_t offset;
    Kind kind;
    const char* caption;  // the options panel's label of its box
    // A number: the range the panel accepts, and the largest value a record the
    // program could have written holds (a field size may be the whole circle).
    int lowest, highest, largestKept;
    // A letter: the codes accepted, in the order the message names them.
    std::string_view letters;
    const char* message;  // the panel's refusal of anything else
    // The factory values of the four sets, set 1 first (a letter as its code).
    int16_t defaults[kOptionSets];
};

constexpr const char* kYesNoMessage = "Invalid value - must be \"Y\",\"N\"";
constexpr const char* kModeMessage = "Invalid value - must be \"A\",\"1\",\"N\"";

// Factory sets: quizzes keep to the sky a mid-northern observer sees well
// (south of -35 degrees nothing is asked), and no quiz chart shows what it
// asks: the constellation quiz draws no constellation names, the star quiz no
// star names and no constellation names either (a constellation with one named
// star would give that star away by its name in the star list), the Messier
// quiz no Messier numbers. The chart set draws every layer.
inline constexpr OptionField kOptionFields[] = {
    {offsetof(OptionRecord, FieldSizeDeg), OptionField::Number, "Field size (degrees):", 15, 180, 360, {},
     "Invalid value - must be between 15 and 180", {60, 50, 40, 60}},
    {offsetof(OptionRecord, SouthLimitDeg), OptionField::Number, "Southern dec. limit:", -90, 45, 45, {},
     "Invalid value - must be between -90 and 45", {-35, -35, -35, -35}},
    {offsetof(OptionRecord, GridFlag), OptionField::Letter, "Coordinate Grid (Y/N):", 0, 0, 0, "YN", kYesNoMessage,
     {'N', 'N', 'N', 'Y'}},
    {offsetof(OptionRecord, BoundsMode), OptionField::Letter, "Const. Bounds (A/1/N):", 0, 0, 0, "A1N", kModeMessage,
     {'A', '1', '1', 'A'}},
    {offsetof(OptionRecord, LinesMode), OptionField::Letter, "Const Lines (A/1/N):", 0, 0, 0, "A1N", kModeMessage,
     {'A', 'A', 'A', 'A'}},
    {offsetof(OptionRecord, ConLabelsFlag), OptionField::Letter, "Const. Labels (Y/N):", 0, 0, 0, "YN", kYesNoMessage,
     {'N', 'N', 'Y', 'Y'}},
    {offsetof(OptionRecord, StarLabelsFlag), OptionField::Letter, "Star Labels (Y/N):", 0, 0, 0, "YN", kYesNoMessage,
     {'N', 'N', 'Y', 'Y'}},
    {offsetof(OptionRecord, GreekLabelsFlag), OptionField::Letter, "Greek Labels (Y/N):", 0, 0, 0, "YN",
     kYesNoMessage, {'N', 'N', 'N', 'Y'}},
    {offsetof(OptionRecord, MObjectsFlag), OptionField::Letter, "Messier Objects (Y/N):", 0, 0, 0, "YN",
     kYesNoMessage, {'N', 'N', 'Y', 'Y'}},
    {offsetof(OptionRecord, MLabelsFlag), OptionField::Letter, "Messier Labels (Y/N):", 0, 0, 0, "YN",
     kYesNoMessage, {'N', 'N', 'N', 'Y'}},
};

constexpr std::size_t FieldWidth(OptionField::Kind kind) { return kind == OptionField::Number ? 2 : 1; }

// A field of a record (const or not) found by its offset: every field is a
// run of bytes, so the offset alone finds it.
template <class Field, class Record>
auto& FieldAt(Record& r, std::size_t offset) {
    using Byte = std::conditional_t<std::is_const_v<Record>, const uint8_t, uint8_t>;
    using Found = std::conditional_t<std::is_const_v<Record>, const Field, Field>;
    return *reinterpret_cast<Found*>(reinterpret_cast<Byte*>(&r) + offset);
}
template <class Record>
auto& NumberAt(Record& r, const OptionField& f) { return FieldAt<Int16LE>(r, f.offset); }
template <class Record>
auto& LetterAt(Record& r, const OptionField& f) { return FieldAt<char>(r, f.offset); }

// Factory set n (1..4).
inline OptionRecord DefaultOptionRecord(int n) {
    OptionRecord r{};
    for (const OptionField& f : kOptionFields) {
        if (f.kind == OptionField::Number) NumberAt(r, f).set(f.defaults[n - 1]);
        else LetterAt(r, f) = char(f.defaults[n - 1]);
    }
    return r;
}

// ---- ColorRecord ----

struct ColorField {
    enum Kind { Colour, Font };
    // Where the colour shows: the chart's background; a star chart element;
    // a star chart element that identification finds by its red byte; a
    // picture other than the star chart.
    enum Use { Background, Chart, Identified, Picture };
    enum Rule { AnyFace, SymbolFace };  // a font whose face must stay "Symbol"
    std::size_t offset;
    Kind kind;
    Use use;
    Rule rule;
    const char* caption;  // the colour editor's button
    // The factory value: the colour, or a font's colour, face, points, style.
    ui::Color colour;
    const char* face;
    int16_t points;
    uint8_t style;
};

// A dark sky, white stars, figures and boundaries that stay in the background,
// the current constellation bright. Identification reads only the red byte of
// a pixel, so the stars (255) and the Messier symbols (230) have red bytes that
// no other colour of the chart uses.
inline constexpr ColorField kColorFields[] = {
    {offsetof(ColorRecord, BackgroundColor), ColorField::Colour, ColorField::Background, ColorField::AnyFace,
     "Background", ui::Rgb(0, 0, 40), "", 0, 0},
    {offsetof(ColorRecord, StarsColor), ColorField::Colour, ColorField::Identified, ColorField::AnyFace, "Stars",
     ui::Rgb(255, 255, 255), "", 0, 0},
    {offsetof(ColorRecord, GridColor), ColorField::Colour, ColorField::Chart, ColorField::AnyFace, "Coord. Grid",
     ui::Rgb(40, 64, 110), "", 0, 0},
    {offsetof(ColorRecord, ConLineColor), ColorField::Colour, ColorField::Chart, ColorField::AnyFace, "Con. Line",
     ui::Rgb(46, 104, 120), "", 0, 0},
    {offsetof(ColorRecord, CurLineColor), ColorField::Colour, ColorField::Chart, ColorField::AnyFace, "Cur. Line",
     ui::Rgb(250, 210, 60), "", 0, 0},
    {offsetof(ColorRecord, ConBoundColor), ColorField::Colour, ColorField::Chart, ColorField::AnyFace, "Con. Bound.",
     ui::Rgb(100, 62, 110), "", 0, 0},
    {offsetof(ColorRecord, CurBoundColor), ColorField::Colour, ColorField::Chart, ColorField::AnyFace, "Cur. Bound.",
     ui::Rgb(235, 120, 235), "", 0, 0},
    {offsetof(ColorRecord, MObjectColor), ColorField::Colour, ColorField::Identified, ColorField::AnyFace,
     "M. Object", ui::Rgb(230, 90, 90), "", 0, 0},
    {offsetof(ColorRecord, GreekQuizColor), ColorField::Colour, ColorField::Picture, ColorField::AnyFace,
     "Greek Quiz", ui::Rgb(252, 236, 150), "", 0, 0},
    {offsetof(ColorRecord, GridLabelFont), ColorField::Font, ColorField::Chart, ColorField::AnyFace, "Grid Label",
     ui::Rgb(90, 122, 170), "Arial", 8, 0},
    {offsetof(ColorRecord, ConLabelFont), ColorField::Font, ColorField::Chart, ColorField::AnyFace, "Con. Label",
     ui::Rgb(210, 180, 90), "Arial", 10, ui::Bold},
    {offsetof(ColorRecord, StarLabelFont), ColorField::Font, ColorField::Chart, ColorField::AnyFace, "Star Label",
     ui::Rgb(170, 200, 255), "Arial", 8, 0},
    {offsetof(ColorRecord, MLabelFont), ColorField::Font, ColorField::Chart, ColorField::AnyFace, "M. Label",
     ui::Rgb(215, 110, 110), "Arial", 8, 0},
    {offsetof(ColorRecord, GreekLabelFont), ColorField::Font, ColorField::Chart, ColorField::SymbolFace,
     "Greek Label", ui::Rgb(150, 170, 220), "Symbol", 9, 0},
    {offsetof(ColorRecord, LunarLabelFont), ColorField::Font, ColorField::Picture, ColorField::AnyFace,
     "Lunar Label", ui::Rgb(245, 235, 60), "Arial", 9, ui::Bold},
};

constexpr std::size_t FieldWidth(ColorField::Kind kind) { return kind == ColorField::Colour ? 4 : sizeof(FontSpec); }

template <class Record>
auto& ColourAt(Record& r, const ColorField& f) { return FieldAt<UInt32LE>(r, f.offset); }
template <class Record>
auto& FontAt(Record& r, const ColorField& f) { return FieldAt<FontSpec>(r, f.offset); }
// The colour a field draws in: its own, or its font's.
template <class Record>
auto& InkAt(Record& r, const ColorField& f) {
    return f.kind == ColorField::Colour ? ColourAt(r, f) : FontAt(r, f).FontColor;
}

// The factory colours and fonts.
inline ColorRecord DefaultColorRecord() {
    ColorRecord r{};
    for (const ColorField& f : kColorFields) {
        InkAt(r, f).set(f.colour);
        if (f.kind != ColorField::Font) continue;
        FontSpec& font = FontAt(r, f);
        font.FontName.assign(f.face);
        font.FontSize.set(f.points);
        font.FontStyle = f.style;
    }
    return r;
}

// The row of a table for the field at `offset` (offsetof(Record, Field)).
template <class Field, std::size_t N>
constexpr const Field& FieldRow(const Field (&table)[N], std::size_t offset) {
    for (const Field& f : table)
        if (f.offset == offset) return f;
    throw "no field of the record starts there";
}

// Each table covers its record: fields in order, end to end, every byte once.
template <class Table>
constexpr bool CoversRecord(const Table& table, std::size_t recordSize) {
    std::size_t at = 0;
    for (const auto& f : table) {
        if (f.offset != at) return false;
        at += FieldWidth(f.kind);
    }
    return at == recordSize;
}
static_assert(CoversRecord(kOptionFields, sizeof(OptionRecord)));
static_assert(CoversRecord(kColorFields, sizeof(ColorRecord)));

}  // namespace ardow
