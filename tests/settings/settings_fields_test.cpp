// The settings records' field tables against the records as the files lay
// them out: every field where the file has it, of its width and kind, with the
// caption the options panel or the colour editor shows for it.
#include <cstddef>
#include <string>

#include <gtest/gtest.h>

#include "formats/settings_fields.h"

namespace ardow {
namespace {

TEST(OptionFields, AreTheTwelveBytesOfAnOptionSet) {
    const struct {
        std::size_t offset;
        OptionField::Kind kind;
        const char* caption;
        int lowest, highest;
        const char* letters;
    } fields[] = {
        {0, OptionField::Number, "Field size (degrees):", 15, 180, ""},
        {2, OptionField::Number, "Southern dec. limit:", -90, 45, ""},
        {4, OptionField::Letter, "Coordinate Grid (Y/N):", 0, 0, "YN"},
        {5, OptionField::Letter, "Const. Bounds (A/1/N):", 0, 0, "A1N"},
        {6, OptionField::Letter, "Const Lines (A/1/N):", 0, 0, "A1N"},
        {7, OptionField::Letter, "Const. Labels (Y/N):", 0, 0, "YN"},
        {8, OptionField::Letter, "Star Labels (Y/N):", 0, 0, "YN"},
        {9, OptionField::Letter, "Greek Labels (Y/N):", 0, 0, "YN"},
        {10, OptionField::Letter, "Messier Objects (Y/N):", 0, 0, "YN"},
        {11, OptionField::Letter, "Messier Labels (Y/N):", 0, 0, "YN"},
    };
    ASSERT_EQ(std::size(kOptionFields), std::size(fields));
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        const OptionField& f = kOptionFields[i];
        SCOPED_TRACE(fields[i].caption);
        EXPECT_EQ(f.offset, fields[i].offset);
        EXPECT_EQ(f.kind, fields[i].kind);
        EXPECT_STREQ(f.caption, fields[i].caption);
        if (f.kind == OptionField::Number) {
            EXPECT_EQ(f.lowest, fields[i].lowest);
            EXPECT_EQ(f.highest, fields[i].highest);
        } else {
            EXPECT_EQ(f.letters, fields[i].letters);
        }
    }
}

TEST(ColorFields, AreThe270BytesOfTheColourRecord) {
    const struct {
        std::size_t offset;
        ColorField::Kind kind;
        const char* caption;
    } fields[] = {
        {0, ColorField::Colour, "Background"},    {4, ColorField::Colour, "Stars"},
        {8, ColorField::Colour, "Coord. Grid"},   {12, ColorField::Colour, "Con. Line"},
        {16, ColorField::Colour, "Cur. Line"},    {20, ColorField::Colour, "Con. Bound."},
        {24, ColorField::Colour, "Cur. Bound."},  {28, ColorField::Colour, "M. Object"},
        {32, ColorField::Colour, "Greek Quiz"},   {36, ColorField::Font, "Grid Label"},
        {75, ColorField::Font, "Con. Label"},     {114, ColorField::Font, "Star Label"},
        {153, ColorField::Font, "M. Label"},      {192, ColorField::Font, "Greek Label"},
        {231, ColorField::Font, "Lunar Label"},
    };
    ASSERT_EQ(std::size(kColorFields), std::size(fields));
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        const ColorField& f = kColorFields[i];
        SCOPED_TRACE(fields[i].caption);
        EXPECT_EQ(f.offset, fields[i].offset);
        EXPECT_EQ(f.kind, fields[i].kind);
        EXPECT_STREQ(f.caption, fields[i].caption);
        // Only the Greek letter labels must be drawn in the Symbol face.
        EXPECT_EQ(f.rule == ColorField::SymbolFace, f.offset == 192);
    }
}

// The field a row names is the field of the record at that place.
TEST(SettingsFields, ReachTheRecordsFields) {
    OptionRecord o{};
    NumberAt(o, kOptionFields[1]).set(-42);
    LetterAt(o, kOptionFields[9]) = 'Y';
    EXPECT_EQ(o.SouthLimitDeg.get(), -42);
    EXPECT_EQ(o.MLabelsFlag, 'Y');
    EXPECT_EQ(o.FieldSizeDeg.get(), 0);

    ColorRecord c{};
    ColourAt(c, kColorFields[4]).set(0x123456);
    InkAt(c, kColorFields[14]).set(0x654321);
    FontAt(c, kColorFields[13]).FontName.assign("Symbol");
    EXPECT_EQ(c.CurLineColor.get(), 0x123456u);
    EXPECT_EQ(c.LunarLabelFont.FontColor.get(), 0x654321u);
    EXPECT_EQ(c.GreekLabelFont.FontName.str(), "Symbol");
    EXPECT_EQ(c.StarsColor.get(), 0u);
}

}  // namespace
}  // namespace ardow
