// The colour and font editor driven through its buttons, with the scripted
// colour and font dialogs; then ColorSettings, the messages and "color.dat".
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "chart/fonts.h"
#include "formats/settings_fields.h"
#include "formats/settings_records.h"
#include "support/form_fixture.h"
#include "ui/canvas.h"

namespace ardow {
namespace {

using test::FormTest;

constexpr const char* kGreekMessage = "You must use the symbol font for Greek labels - resetting.";

FontSpec FontOf(ui::Color color, const char* face, int16_t size, uint8_t style) {
    FontSpec f{};
    f.FontColor.set(color);
    f.FontName.assign(face);
    f.FontSize.set(size);
    f.FontStyle = style;
    return f;
}

// Every field different, so a change of the wrong field shows.
ColorRecord SavedColors() {
    ColorRecord c{};
    uint8_t i = 0;
    for (const ColorField& field : kColorFields) {
        if (field.kind != ColorField::Colour) continue;
        ColourAt(c, field).set(ui::Rgb(uint8_t(10 + i), uint8_t(20 + i), uint8_t(30 + i)));
        ++i;
    }
    c.GridLabelFont = FontOf(ui::Rgb(1, 1, 1), "Arial", 8, 0);
    c.ConLabelFont = FontOf(ui::Rgb(2, 2, 2), "Times New Roman", 10, kItalic);
    c.StarLabelFont = FontOf(ui::Rgb(3, 3, 3), "Arial", 7, kBold);
    c.MLabelFont = FontOf(ui::Rgb(4, 4, 4), "Courier New", 9, 0);
    c.GreekLabelFont = FontOf(ui::Rgb(5, 5, 5), "Symbol", 10, 0);
    c.LunarLabelFont = FontOf(ui::Rgb(6, 6, 6), "Arial", 11, kUnderline);
    return c;
}

std::vector<uint8_t> Bytes(const ColorRecord& c) {
    const auto* p = reinterpret_cast<const uint8_t*>(&c);
    return std::vector<uint8_t>(p, p + sizeof c);
}

class ColorEditor : public FormTest {
protected:
    void SetUp() override {
        dir.Write("color.dat", Bytes(SavedColors()));
        MakeForm();
    }
    // Which bytes of ColorSettings differ from `before` (the saved record unless given).
    std::vector<std::size_t> ChangedBytes(const ColorRecord& was = SavedColors()) {
        const auto now = Bytes(form().ColorSettings), before = Bytes(was);
        std::vector<std::size_t> changed;
        for (std::size_t i = 0; i < now.size(); ++i)
            if (now[i] != before[i]) changed.push_back(i);
        return changed;
    }
    static bool Within(const std::vector<std::size_t>& offsets, std::size_t first, std::size_t width) {
        for (auto o : offsets)
            if (o < first || o >= first + width) return false;
        return !offsets.empty();
    }
};

TEST_F(ColorEditor, OpensOnTheSavedValuesWithItsFifteenButtons) {
    auto& f = form();
    f.ColorSettings.StarsColor.set(ui::Rgb(99, 99, 99));  // in memory only: the editor reloads the file
    f.Colors->Trigger();
    EXPECT_TRUE(f.ColorEditor->ColorGroupBox->Visible());
    EXPECT_EQ(f.ColorEditor->ColorGroupBox->Caption(), "Color / Font Editor");
    EXPECT_TRUE(MenusDisabled());
    EXPECT_EQ(Bytes(f.ColorSettings), Bytes(SavedColors()));

    struct Place {
        ui::Button* button;
        const char* caption;
        int left, top;
    };
    const Place places[] = {
        {f.ColorEditor->Button1.get(), "Background", 16, 16},    {f.ColorEditor->Button2.get(), "Stars", 16, 46},
        {f.ColorEditor->Button3.get(), "Coord. Grid", 16, 76},   {f.ColorEditor->Button4.get(), "Con. Line", 16, 106},
        {f.ColorEditor->Button14.get(), "Cur. Line", 16, 136},   {f.ColorEditor->Button5.get(), "Con. Bound.", 120, 16},
        {f.ColorEditor->Button15.get(), "Cur. Bound.", 120, 46}, {f.ColorEditor->Button6.get(), "M. Object", 120, 76},
        {f.ColorEditor->Button7.get(), "Star Label", 120, 106},  {f.ColorEditor->Button8.get(), "Grid Label", 120, 136},
        {f.ColorEditor->Button9.get(), "Con. Label", 224, 16},   {f.ColorEditor->Button10.get(), "M. Label", 224, 46},
        {f.ColorEditor->Button11.get(), "Greek Label", 224, 76}, {f.ColorEditor->Button12.get(), "Greek Quiz", 224, 106},
        {f.ColorEditor->Button13.get(), "Lunar Label", 224, 136}};
    for (const auto& p : places) {
        SCOPED_TRACE(p.caption);
        EXPECT_EQ(p.button->Caption(), p.caption);
        EXPECT_EQ(p.button->Left(), p.left);
        EXPECT_EQ(p.button->Top(), p.top);
        EXPECT_EQ(p.button->Width(), 97);
        EXPECT_EQ(p.button->Height(), 25);
    }
    EXPECT_EQ(f.ColorEditor->BitBtn1->Caption(), "OK");
    EXPECT_TRUE(f.ColorEditor->BitBtn1->IsDefault());
}

TEST_F(ColorEditor, EachColourButtonEditsItsOwnColour) {
    auto& f = form();
    struct Case {
        ui::Button* button;
        std::size_t offset;
    };
    const Case cases[] = {{f.ColorEditor->Button1.get(), offsetof(ColorRecord, BackgroundColor)},
                          {f.ColorEditor->Button2.get(), offsetof(ColorRecord, StarsColor)},
                          {f.ColorEditor->Button3.get(), offsetof(ColorRecord, GridColor)},
                          {f.ColorEditor->Button4.get(), offsetof(ColorRecord, ConLineColor)},
                          {f.ColorEditor->Button14.get(), offsetof(ColorRecord, CurLineColor)},
                          {f.ColorEditor->Button5.get(), offsetof(ColorRecord, ConBoundColor)},
                          {f.ColorEditor->Button15.get(), offsetof(ColorRecord, CurBoundColor)},
                          {f.ColorEditor->Button6.get(), offsetof(ColorRecord, MObjectColor)},
                          {f.ColorEditor->Button12.get(), offsetof(ColorRecord, GreekQuizColor)}};
    const auto saved = Bytes(SavedColors());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button->Caption());
        dir.Write("color.dat", saved);
        f.ColorEditor->Open();
        uint32_t before = 0;
        std::memcpy(&before, saved.data() + c.offset, 4);
        dialogs->colors.push_back(ui::Rgb(200, 100, 50));
        c.button->Click();
        EXPECT_EQ(dialogs->colorsOffered.back(), before) << "the dialog starts on the colour";
        EXPECT_TRUE(Within(ChangedBytes(), c.offset, 4));
        uint32_t now = 0;
        std::memcpy(&now, Bytes(f.ColorSettings).data() + c.offset, 4);
        EXPECT_EQ(now, ui::Rgb(200, 100, 50));
        f.ColorEditor->BitBtn1Click();
    }
    EXPECT_TRUE(dialogs->fontsOffered.empty());
}

TEST_F(ColorEditor, EachFontButtonEditsItsOwnFont) {
    auto& f = form();
    struct Case {
        ui::Button* button;
        FontSpec ColorRecord::*font;
    };
    const Case cases[] = {{f.ColorEditor->Button7.get(), &ColorRecord::StarLabelFont},
                          {f.ColorEditor->Button8.get(), &ColorRecord::GridLabelFont},
                          {f.ColorEditor->Button9.get(), &ColorRecord::ConLabelFont},
                          {f.ColorEditor->Button10.get(), &ColorRecord::MLabelFont},
                          {f.ColorEditor->Button13.get(), &ColorRecord::LunarLabelFont}};
    const ColorRecord saved = SavedColors();
    const ui::Font chosen{ui::Rgb(250, 0, 5), "Liberation Serif", 14, ui::Bold | ui::StrikeOut};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button->Caption());
        dir.Write("color.dat", Bytes(saved));
        f.ColorEditor->Open();
        dialogs->fonts.push_back(chosen);
        c.button->Click();
        EXPECT_EQ(dialogs->fontsOffered.back(), ToUiFont(saved.*c.font)) << "colour, face, size and style offered";
        const std::size_t offset = std::size_t(reinterpret_cast<const uint8_t*>(&(saved.*c.font)) -
                                               reinterpret_cast<const uint8_t*>(&saved));
        EXPECT_TRUE(Within(ChangedBytes(), offset, sizeof(FontSpec)));
        EXPECT_EQ(ToUiFont(f.ColorSettings.*c.font), chosen);
        f.ColorEditor->BitBtn1Click();
    }
    EXPECT_TRUE(dialogs->colorsOffered.empty());
    EXPECT_TRUE(dialogs->messages.empty());
}

TEST_F(ColorEditor, CancelledDialogsChangeNothing) {
    auto& f = form();
    f.ColorEditor->Open();
    for (ui::Button* b : {f.ColorEditor->Button1.get(), f.ColorEditor->Button2.get(), f.ColorEditor->Button3.get(), f.ColorEditor->Button4.get(), f.ColorEditor->Button5.get(),
                          f.ColorEditor->Button6.get(), f.ColorEditor->Button7.get(), f.ColorEditor->Button8.get(), f.ColorEditor->Button9.get(), f.ColorEditor->Button10.get(),
                          f.ColorEditor->Button11.get(), f.ColorEditor->Button12.get(), f.ColorEditor->Button13.get(), f.ColorEditor->Button14.get(), f.ColorEditor->Button15.get()}) {
        dialogs->colors.push_back(std::nullopt);
        dialogs->fonts.push_back(std::nullopt);
        b->Click();
    }
    EXPECT_EQ(dialogs->colorsOffered.size(), 9u);
    EXPECT_EQ(dialogs->fontsOffered.size(), 6u);
    EXPECT_TRUE(ChangedBytes().empty());
    EXPECT_TRUE(dialogs->messages.empty()) << "the Greek face is already Symbol";
}

TEST_F(ColorEditor, GreekLabelsKeepTheSymbolFaceWithTheChosenColourSizeAndStyle) {
    auto& f = form();
    f.ColorEditor->Open();
    const ui::Font arial{ui::Rgb(0, 255, 0), "Arial", 16, ui::Italic | ui::Underline};
    dialogs->fonts.push_back(arial);
    f.ColorEditor->Button11->Click();
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, kGreekMessage);
    EXPECT_EQ(dialogs->messages[0].caption, "Greek Label Font");
    EXPECT_EQ(dialogs->messages[0].buttons, ui::Buttons::Ok);
    EXPECT_EQ(ToUiFont(f.ColorSettings.GreekLabelFont), (ui::Font{arial.color, "Symbol", 16, arial.style}));

    dialogs->fonts.push_back(ui::Font{ui::Rgb(1, 2, 3), "Symbol", 12, 0});
    f.ColorEditor->Button11->Click();  // Symbol chosen: no message
    EXPECT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(ToUiFont(f.ColorSettings.GreekLabelFont), (ui::Font{ui::Rgb(1, 2, 3), "Symbol", 12, 0}));

    f.ColorEditor->BitBtn1Click();
    ColorRecord saved{};
    const auto bytes = dir.Read("color.dat");
    ASSERT_EQ(bytes.size(), 270u);
    std::memcpy(&saved, bytes.data(), 270);
    EXPECT_TRUE(saved.GreekLabelFont.FontName == "Symbol");
}

TEST_F(ColorEditor, AStoredFaceOtherThanSymbolIsReplacedEvenWhenTheDialogIsCancelled) {
    ColorRecord damaged = SavedColors();
    damaged.GreekLabelFont.FontName.assign("symbol");  // the comparison is exact
    dir.Write("color.dat", Bytes(damaged));
    auto& f = form();
    f.ColorEditor->Open();
    dialogs->fonts.push_back(std::nullopt);
    f.ColorEditor->Button11->Click();
    EXPECT_EQ(dialogs->LastText(), kGreekMessage);
    EXPECT_EQ(Bytes(f.ColorSettings), Bytes(SavedColors()));
}

TEST_F(ColorEditor, FaceNamesAreCutToWhatTheRecordHolds) {
    auto& f = form();
    f.ColorEditor->Open();
    const std::string longFace = "A Face Name Of Forty Characters Or More!!";
    dialogs->fonts.push_back(ui::Font{0, longFace, 9, 0});
    f.ColorEditor->Button8->Click();
    EXPECT_EQ(f.ColorSettings.GridLabelFont.FontName.len, 31);
    EXPECT_EQ(f.ColorSettings.GridLabelFont.FontName.str(), longFace.substr(0, 31));
    EXPECT_TRUE(Within(ChangedBytes(), offsetof(ColorRecord, GridLabelFont), sizeof(FontSpec)))
        << "the rest of the record is untouched";

    // A character of two bytes across the cut is left out whole.
    const std::string accented = std::string(30, 'x') + "\xC3\xA9" + "tail";
    dialogs->fonts.push_back(ui::Font{0, accented, 9, 0});
    f.ColorEditor->Button8->Click();
    EXPECT_EQ(f.ColorSettings.GridLabelFont.FontName.str(), std::string(30, 'x'));
}

TEST_F(ColorEditor, OkSavesExactly270BytesWhateverTheFileWasAndUnlocksTheMenus) {
    const std::vector<std::vector<uint8_t>> before = {{}, std::vector<uint8_t>(10, 3), Bytes(SavedColors()),
                                                      std::vector<uint8_t>(1000, 7)};
    auto& f = form();
    for (const auto& old : before) {
        SCOPED_TRACE(old.size());
        dir.Write("color.dat", old);
        f.ColorEditor->Open();
        dialogs->colors.push_back(ui::Rgb(1, 2, 3));
        f.ColorEditor->Button2->Click();
        f.ColorEditor->BitBtn1->Click();
        EXPECT_FALSE(f.ColorEditor->ColorGroupBox->Visible());
        EXPECT_TRUE(MenusEnabled());
        EXPECT_EQ(dir.Read("color.dat"), Bytes(f.ColorSettings));
        EXPECT_EQ(f.ColorSettings.StarsColor.get(), ui::Rgb(1, 2, 3));
    }
}

TEST_F(ColorEditor, ANewBackgroundShowsAtTheNextDrawingOnly) {
    auto& f = form();
    f.DrawChart();
    const ui::Color old = SavedColors().BackgroundColor.get();
    ASSERT_EQ(f.Image1->picture().Pixel(0, 0), old);
    f.Colors->Trigger();
    dialogs->colors.push_back(ui::Rgb(0, 0, 90));
    f.ColorEditor->Button1->Click();
    f.ColorEditor->BitBtn1->Click();
    EXPECT_EQ(f.Image1->picture().Pixel(0, 0), old) << "nothing is redrawn";
    f.DrawChart();
    EXPECT_EQ(f.Image1->picture().Pixel(0, 0), ui::Rgb(0, 0, 90));
}

}  // namespace
}  // namespace ardow
