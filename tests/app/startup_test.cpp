#include <string>

#include <QFontInfo>
#include <QFontMetrics>
#include <QWidget>
#include <gtest/gtest.h>

#include "formats/settings_records.h"
#include "support/form_fixture.h"
#include "ui/canvas.h"
#include "ui/platform.h"
#include "support/qt_access.h"

namespace ardow {
namespace {

using test::FormTest;

std::string Lines(int count, const std::string& prefix) {
    std::string text;
    for (int i = 0; i < count; ++i) text += prefix + std::to_string(i) + "\r\n";
    return text;
}

class Startup : public FormTest {
protected:
    void WriteSettings() {
        OptionRecord sets[4]{};
        for (int i = 0; i < 4; ++i) {
            sets[i].FieldSizeDeg.set(int16_t(40 + i));
            sets[i].SouthLimitDeg.set(int16_t(-10 * i));
            std::memcpy(&sets[i].GridFlag, "YAAYYYYY", 8);
        }
        dir.Write("config.dat", std::vector<uint8_t>(reinterpret_cast<uint8_t*>(sets),
                                                     reinterpret_cast<uint8_t*>(sets) + sizeof(sets)));
        ColorRecord colors{};
        colors.BackgroundColor.set(ui::Rgb(0, 0, 40));
        colors.StarsColor.set(ui::Rgb(255, 255, 255));
        dir.Write("color.dat", std::vector<uint8_t>(reinterpret_cast<uint8_t*>(&colors),
                                                    reinterpret_cast<uint8_t*>(&colors) + sizeof(colors)));
    }
    void WriteTitle(int w, int h) {
        ui::Picture title;
        title.Create(w, h, ui::Rgb(10, 20, 30));
        ASSERT_TRUE(title.SaveBmp((dir.path() / "title.bmp").string()));
    }
};

TEST_F(Startup, BuildsTheMaximisedWindowWithTitleSettingsAndLists) {
    WriteSettings();
    WriteTitle(64, 48);
    dir.WriteText("constlst.dat", Lines(90, " Const"));          // extra lines are ignored
    dir.WriteText("starlst.dat", Lines(10, "Star"));             // missing lines come in empty
    dir.WriteText("mtypelst.dat", Lines(6, "Type"));
    dir.WriteText("greeklst.dat", Lines(24, "Letter"));
    dir.WriteText("lunarlst.dat", " 87 154 Mare Crisium\n12345678\n1234567\n");

    auto& f = MakeForm();
    EXPECT_EQ(f.Window().Caption(), "Ardo Night Tutor");
    EXPECT_GT(f.Geometry.ClientW, 0);
    EXPECT_EQ(f.Geometry.MidX, f.Geometry.ClientW / 2);
    EXPECT_EQ(f.Geometry.MidY, f.Geometry.ClientH / 2);
    EXPECT_EQ(f.Geometry.ImageW, f.Image1->picture().Width());
    EXPECT_EQ(f.Image1->picture().Pixel(0, 0), ui::Rgb(0, 0, 40)) << "chart filled with the background";

    EXPECT_TRUE(f.Image2->Visible());
    EXPECT_EQ(f.Image2->picture().Width(), 64);
    EXPECT_EQ(f.Image2->picture().Pixel(5, 5), ui::Rgb(10, 20, 30));

    EXPECT_EQ(f.OptionSetNo, 4);
    EXPECT_EQ(f.ActiveOptions.FieldSizeDeg.get(), 43);
    EXPECT_EQ(f.View.FieldSize, 43);
    EXPECT_EQ(f.OptionsPanel->ConfigTitle->Caption(), "Const. Chart Options");
    EXPECT_FALSE(f.OptionsPanel->ConfigGroupBox->Visible());

    ASSERT_EQ(f.Lists.ConHlp->Count(), 88);
    EXPECT_EQ(f.Lists.ConHlp->Item(87), " Const87");
    ASSERT_EQ(f.Lists.StarHlp->Count(), 143);
    EXPECT_EQ(f.Lists.StarHlp->Item(9), "Star9");
    EXPECT_EQ(f.Lists.StarHlp->Item(10), "");
    EXPECT_EQ(f.Lists.MTypeHlp->Count(), 6);
    EXPECT_EQ(f.Lists.GreekHlp->Count(), 24);
    ASSERT_EQ(f.Lists.LunarHlp->Count(), 33);
    EXPECT_EQ(f.Lists.LunarHlp->Item(0), "Mare Crisium");
    EXPECT_EQ(f.Lists.LunarHlp->Item(1), "") << "a line of exactly 8 characters";
    EXPECT_EQ(f.Lists.LunarHlp->Item(2), "");
    EXPECT_EQ(f.Lists.LunarHlp->Item(32), "");

    const ModeFlags cleared{};
    EXPECT_EQ(std::memcmp(&f.Mode, &cleared, sizeof cleared), 0);
    EXPECT_TRUE(MenusEnabled());
    for (ui::Control* hidden : std::initializer_list<ui::Control*>{
             f.Lists.ConHlp.get(), f.Lists.StarHlp.get(), f.Lists.MTypeHlp.get(), f.Lists.GreekHlp.get(), f.Lists.LunarHlp.get(),
             f.Navigation->ChartGroupBox.get(), f.Navigation->NavGroupBox.get(), f.InfoPanel->ObjInfoPanel.get(), f.Quizzes->QRightWrongGroup.get(),
             f.GreekLabel.get()})
        EXPECT_FALSE(hidden->Visible());
}

TEST_F(Startup, LongLinesAreCutTo255Characters) {
    dir.WriteText("constlst.dat", std::string(300, 'x') + "\n" + "Second\r\n" + std::string(255, 'y') + "\nFourth\n");
    auto& f = MakeForm();
    EXPECT_EQ(f.Lists.ConHlp->Item(0), std::string(255, 'x'));
    EXPECT_EQ(f.Lists.ConHlp->Item(1), "Second") << "the rest of a long line is no line of its own";
    EXPECT_EQ(f.Lists.ConHlp->Item(2), std::string(255, 'y'));
    EXPECT_EQ(f.Lists.ConHlp->Item(3), "Fourth");
    EXPECT_EQ(f.Lists.ConHlp->Item(4), "");
}

TEST_F(Startup, MissingFilesLeaveEverythingEmptyAndStartUpGoesOn) {
    auto& f = MakeForm();
    EXPECT_TRUE(f.Image2->picture().Empty());
    EXPECT_TRUE(f.Image2->Visible());
    EXPECT_EQ(f.ActiveOptions.FieldSizeDeg.get(), 0);
    EXPECT_EQ(f.View.FieldSize, 0);
    EXPECT_EQ(f.ColorSettings.StarsColor.get(), 0u);
    EXPECT_EQ(f.Lists.ConHlp->Count(), 88);
    EXPECT_EQ(f.Lists.LunarHlp->Count(), 33);
    EXPECT_TRUE(dialogs->messages.empty()) << "nothing is reported";
}

TEST_F(Startup, TheReferenceListsAreFixedPitchSoTheirColumnsLineUp) {
    auto& f = MakeForm();
    for (ui::ListBox* list : {f.Lists.ConHlp.get(), f.Lists.StarHlp.get(), f.Lists.MTypeHlp.get(), f.Lists.GreekHlp.get(), f.Lists.LunarHlp.get()}) {
        const QFont font = ui::test::WidgetOf(*list)->font();
        EXPECT_TRUE(QFontInfo(font).fixedPitch()) << QFontInfo(font).family().toStdString();
        const QFontMetrics metrics(font);
        EXPECT_EQ(metrics.horizontalAdvance("iiii"), metrics.horizontalAdvance("MMMM"));
    }
}

TEST_F(Startup, MTypeListIsMade107High) {
    auto& f = MakeForm();
    EXPECT_EQ(f.SavedListHeights[2], f.Lists.MTypeHlp->Height());
    EXPECT_EQ(f.Lists.MTypeHlp->Height(), 107);
}

TEST_F(Startup, KeysAreIgnoredDuringAQuiz) {
    auto& f = MakeForm();
    f.Mode.StarChartShown = true;
    f.Mode.QuizActive = true;
    f.View.CenterRA = 5.0L;
    f.View.FieldSize = 60;
    f.FormKeyDown(ui::VK_LEFT);
    EXPECT_EQ(f.View.CenterRA, 5.0L);
}

// The window's resize event runs FormResize.
TEST_F(Startup, ResizeShrinksListsToTheClientAreaAndRestoresTheirSavedHeights) {
    auto& f = MakeForm();
    const auto saved = f.SavedListHeights;
    f.Window().SetBounds(0, 0, 640, 200);
    ui::ProcessEvents();
    const int clientH = f.Window().ClientHeight();
    ASSERT_LT(clientH, saved[0]);
    EXPECT_LE(f.Lists.ConHlp->Height(), clientH - 10);
    EXPECT_GT(f.Lists.ConHlp->Height(), clientH - 10 - 14) << "reduced to whole rows";
    EXPECT_LE(f.Lists.StarHlp->Height(), clientH - 5);
    f.Window().SetBounds(0, 0, 1200, 900);
    ui::ProcessEvents();
    EXPECT_EQ(f.Lists.ConHlp->Height(), saved[0]);
    EXPECT_EQ(f.Lists.StarHlp->Height(), saved[1]);
    EXPECT_EQ(f.Lists.MTypeHlp->Height(), saved[2]);
    EXPECT_EQ(f.Geometry.ClientW, f.Image1->picture().Width()) << "the chart keeps its start-up size";
}

TEST_F(Startup, TheMenuBarCarriesEveryCommandWithItsAccelerator) {
    auto& f = MakeForm();
    const std::pair<ui::Menu*, const char*> menus[] = {
        {f.File1, "&File"}, {f.Configure1, "&Options"}, {f.Quizes1, "&Quiz"}, {f.Charts1, "&Charts"}, {f.Help1, "&Help"}};
    for (const auto& [menu, caption] : menus) EXPECT_EQ(menu->Caption(), caption);
    const std::pair<ui::MenuItem*, const char*> items[] = {
        {f.ConQuiz2, "&Con. Quiz Config."},     {f.StarQuiz2, "&Star Quiz Config."},
        {f.MesQuiz2, "&Mes. Quiz Config."},     {f.Charts2, "C&harts Config."},
        {f.ResetConfig, "&Reset Quizzes/Charts"}, {f.Colors, "C&olors / Fonts Config."},
        {f.ResetColorsFonts1, "Reset Colors/&Fonts"}, {f.Exit1, "E&xit"},
        {f.ConQuiz1, "&Con. Quiz"},             {f.StarQuiz1, "&Star Quiz"},
        {f.MesQuiz1, "&Mes. Quiz"},             {f.LunarQuiz1, "&Lunar Quiz"},
        {f.GreekQuiz1, "&Greek Quiz"},          {f.Progress1, "&Progress..."},
        {f.ChartConst, "&Stars"},
        {f.ChartLunar, "&Lunar"},               {f.ConstList1, "&Const. List"},
        {f.StarList1, "&Star List"},            {f.MObjectTypes1, "&M. Object Types"},
        {f.LunarFeatures1, "&Lunar Features"},  {f.GreekAlphabet1, "&Greek Alphabet"},
        {f.About1, "&About"}};
    for (const auto& [item, caption] : items) EXPECT_EQ(item->Caption(), caption);

    // The lock greys the four top-level menus, and a command can then not be chosen.
    f.DisableMenus();
    EXPECT_TRUE(MenusDisabled());
    EXPECT_TRUE(f.Configure1->Enabled()) << "the items inside are left alone";
    f.ChartConst->Trigger();
    EXPECT_FALSE(f.Navigation->ChartGroupBox->Visible());
    f.EnableMenus();
    EXPECT_TRUE(MenusEnabled());
    f.ChartConst->Trigger();
    EXPECT_TRUE(f.Navigation->ChartGroupBox->Visible());
}

TEST_F(Startup, ExitClosesTheWindow) {
    auto& f = MakeForm();
    f.Exit1->Trigger();
    ui::ProcessEvents();
    EXPECT_FALSE(f.Window().Visible());
}

}  // namespace
}  // namespace ardow
