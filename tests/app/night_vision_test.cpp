// Charts > Night Vision: everything shown in dim red on black, and every
// colour back exactly when it is turned off.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>
#include <QApplication>
#include <QImage>
#include <QMenuBar>
#include <QPalette>
#include <QPixmap>
#include <QWidget>

#include <gtest/gtest.h>

#include "support/qt_access.h"

#include "interact/interact_fixture.h"
#include "ui/controls.h"
#include "ui/qt_bridge.h"

namespace ardow {
namespace {

using test::ChartFormTest;

QImage Shown(const ui::Control& control) {
    return ui::test::WidgetOf(control)->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Pixels with any green or blue in them; and whether any pixel is lit at all.
int NotRedOnly(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGreen(image.pixel(x, y)) != 0 || qBlue(image.pixel(x, y)) != 0) ++count;
    return count;
}
bool AnyLit(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qRed(image.pixel(x, y)) > 100) return true;
    return false;
}

// Each pixel shown is the night colour of the picture's pixel under it.
::testing::AssertionResult ShownInNightColours(const QImage& shown, const ui::Picture& picture) {
    if (shown.width() != picture.Width() || shown.height() != picture.Height())
        return ::testing::AssertionFailure() << "the picture does not fill its image";
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (ui::FromQRgb(shown.pixel(x, y)) != ui::NightColor(picture.Pixel(x, y)))
                return ::testing::AssertionFailure() << "(" << x << "," << y << ") shows " << std::hex
                                                     << ui::FromQRgb(shown.pixel(x, y)) << " for "
                                                     << picture.Pixel(x, y);
    return ::testing::AssertionSuccess();
}

bool RedOnly(const QColor& c) { return c.green() == 0 && c.blue() == 0; }

class NightVision : public ChartFormTest {
protected:
    void TearDown() override { ui::SetNightVision(false); }
};

TEST(NightColor, IsTheBrightnessInDimRed) {
    struct Case {
        ui::Color day;
        ui::Color night;
    };
    // Brightness by the ITU-R BT.601 weights (0.299, 0.587, 0.114), white at 200.
    for (const Case c : {Case{ui::Rgb(255, 255, 255), ui::Rgb(200, 0, 0)}, Case{ui::Rgb(0, 0, 0), ui::Rgb(0, 0, 0)},
                         Case{ui::Rgb(255, 0, 0), ui::Rgb(60, 0, 0)}, Case{ui::Rgb(0, 255, 0), ui::Rgb(117, 0, 0)},
                         Case{ui::Rgb(0, 0, 255), ui::Rgb(23, 0, 0)}, Case{ui::Rgb(0, 0, 128), ui::Rgb(11, 0, 0)}}) {
        SCOPED_TRACE(c.day);
        EXPECT_EQ(ui::NightColor(c.day), c.night);
    }
}

// The chart on screen turns red, pixel by pixel from the user's colours, and
// comes back exactly; color.dat is not touched.
TEST_F(NightVision, TheChartTurnsRedAndBackExactly) {
    auto& f = MakeChartForm();
    CentreOnConstellation(test::kOrion);
    const std::vector<uint8_t> colorFile = dir.Read("color.dat");
    const QImage day = Shown(*f.Image1);
    EXPECT_GT(NotRedOnly(day), 1000) << "the day chart has colours";

    f.NightVision1->Trigger();
    EXPECT_TRUE(f.NightVision1->Checked());
    EXPECT_TRUE(ui::NightVision());
    const QImage night = Shown(*f.Image1);
    EXPECT_EQ(NotRedOnly(night), 0);
    EXPECT_TRUE(AnyLit(night)) << "the stars still show";
    EXPECT_TRUE(ShownInNightColours(night, f.Image1->picture()));
    // Navigation draws in the user's colours and shows them red.
    f.Window().PressKey(ui::VK_LEFT);
    EXPECT_TRUE(ShownInNightColours(Shown(*f.Image1), f.Image1->picture()));
    f.Window().PressKey(ui::VK_HOME);

    f.NightVision1->Trigger();
    EXPECT_FALSE(f.NightVision1->Checked());
    EXPECT_EQ(Shown(*f.Image1), day);
    EXPECT_EQ(dir.Read("color.dat"), colorFile);
}

// The identification still finds stars by the user's colours on a red chart.
TEST_F(NightVision, AClickStillIdentifies) {
    auto& f = MakeChartForm();
    CentreOnConstellation(test::kOrion);
    f.NightVision1->Trigger();
    const auto rigel = Plotted('S', StarNumber("Rigel"));
    ASSERT_TRUE(rigel);
    ClickChart(rigel->X, rigel->Y);
    EXPECT_EQ(InfoLine(1), "Star: Rigel");
}

// Panels, buttons, menus and what dialogs take their colours from turn dim
// red on black; each control's own colours come back as they were.
TEST_F(NightVision, PanelsMenusAndDialogsTurnRedAndBack) {
    auto& f = MakeChartForm();
    CentreOnConstellation(test::kOrion);
    const auto rigel = Plotted('S', StarNumber("Rigel"));
    ASSERT_TRUE(rigel);
    ClickChart(rigel->X, rigel->Y);
    ASSERT_TRUE(f.InfoPanel->ObjInfoPanel->Visible());
    QWidget* const widgets[] = {ui::test::WidgetOf(*f.InfoPanel->ObjInfoPanel), ui::test::WidgetOf(*f.InfoPanel->InfoLines[0]),
                                ui::test::WidgetOf(*f.InfoPanel->ObjInfoButton), ui::test::WidgetOf(*f.Lists.ConHlp),
                                static_cast<QWidget*>(ui::test::WidgetOf(f.Window())->findChild<QMenuBar*>())};
    std::vector<QPalette> day;
    for (QWidget* w : widgets) day.push_back(w->palette());
    const QPalette application = QApplication::palette();
    const QImage panelByDay = Shown(*f.InfoPanel->ObjInfoPanel);
    // The panel locks the menus: it is closed for each turn of Night Vision.
    const auto turn = [&] {
        f.InfoPanel->ObjInfoButton->Click();
        f.NightVision1->Trigger();
        ClickChart(rigel->X, rigel->Y);
        ASSERT_TRUE(f.InfoPanel->ObjInfoPanel->Visible());
    };

    turn();
    ASSERT_TRUE(ui::NightVision());
    for (QWidget* w : widgets) {
        SCOPED_TRACE(w->metaObject()->className());
        const QPalette p = w->palette();
        for (auto role : {QPalette::Window, QPalette::WindowText, QPalette::Base, QPalette::Text, QPalette::Button,
                          QPalette::ButtonText, QPalette::Highlight, QPalette::HighlightedText}) {
            EXPECT_TRUE(RedOnly(p.color(QPalette::Active, role))) << role;
            EXPECT_TRUE(RedOnly(p.color(QPalette::Disabled, role))) << role;
        }
        EXPECT_LE(p.color(QPalette::Window).red(), 40) << "on black";
        EXPECT_GE(p.color(QPalette::WindowText).red(), 150) << "text that can be read";
    }
    for (auto role : {QPalette::Window, QPalette::WindowText, QPalette::Button, QPalette::ButtonText})
        EXPECT_TRUE(RedOnly(QApplication::palette().color(role))) << "a message box's colours, role " << role;
    // Every pixel of the panel is red only, but for the button, whose face the
    // style shades with a little white.
    const QImage panel = Shown(*f.InfoPanel->ObjInfoPanel);
    const QRect button = ui::test::WidgetOf(*f.InfoPanel->ObjInfoButton)->geometry();
    for (int y = 0; y < panel.height(); ++y)
        for (int x = 0; x < panel.width(); ++x) {
            const QRgb p = panel.pixel(x, y);
            const int most = button.contains(x, y) ? 48 : 0;
            ASSERT_LE(std::max(qGreen(p), qBlue(p)), most) << x << "," << y;
        }

    turn();
    ASSERT_FALSE(ui::NightVision());
    for (std::size_t i = 0; i < std::size(widgets); ++i) EXPECT_EQ(widgets[i]->palette(), day[i]) << i;
    EXPECT_EQ(QApplication::palette(), application);
    EXPECT_EQ(Shown(*f.InfoPanel->ObjInfoPanel), panelByDay);
}

// Colours a control is given while night vision is on show once it is off.
TEST_F(NightVision, ColoursGivenAtNightShowByDay) {
    auto& f = MakeChartForm();
    f.NightVision1->Trigger();
    f.GreekLabel->SetFont({ui::Rgb(0, 200, 255), "Symbol", 150, ui::Bold});
    EXPECT_TRUE(RedOnly(ui::test::WidgetOf(*f.GreekLabel)->palette().color(QPalette::WindowText)));
    // Locked, as every menu command is while a panel waits.
    f.ChartConst->Trigger();
    f.NightVision1->Trigger();
    EXPECT_TRUE(ui::NightVision());
    EXPECT_TRUE(f.NightVision1->Checked());
    ui::test::ActionOf(*f.NightVision1)->trigger();  // as Ctrl+N would
    EXPECT_TRUE(ui::NightVision());
    EXPECT_TRUE(f.NightVision1->Checked()) << "the mark follows what is shown";
    f.Navigation->CanButton->Click();
    f.NightVision1->Trigger();
    EXPECT_EQ(ui::test::WidgetOf(*f.GreekLabel)->palette().color(QPalette::WindowText), QColor(0, 200, 255));
}

std::string TextOf(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// The choice is kept in settings.ini: the next run starts in it, and every
// other setting of the file stays as the user left it.
TEST_F(NightVision, KeptAcrossRuns) {
    dir.CopyAllData();
    dir.WriteText("settings.ini", "# my place\nplace.name = Tromso\n");
    MakeForm();
    EXPECT_FALSE(ui::NightVision());
    EXPECT_FALSE(form().NightVision1->Checked());
    form().NightVision1->Trigger();
    EXPECT_EQ(TextOf(dir.Read("settings.ini")), "# my place\nplace.name = Tromso\nnight.vision = true\n");

    auto& again = MakeForm();
    EXPECT_TRUE(ui::NightVision());
    EXPECT_TRUE(again.NightVision1->Checked());
    EXPECT_EQ(NotRedOnly(Shown(*again.Image2)), 0) << "the title in red from the start";
    again.NightVision1->Trigger();
    EXPECT_FALSE(ui::NightVision());
    EXPECT_EQ(TextOf(dir.Read("settings.ini")), "# my place\nplace.name = Tromso\nnight.vision = false\n");
    MakeForm();
    EXPECT_FALSE(ui::NightVision());
    EXPECT_TRUE(dialogs->messages.empty()) << dialogs->LastText();
}

// A value the key does not take is reported and the run starts by day; a
// save that fails says so and night vision still turns on.
TEST_F(NightVision, ABadValueOrAFailedSaveIsTold) {
    dir.CopyAllData();
    dir.WriteText("settings.ini", "night.vision = dim\n");
    auto& f = MakeForm();
    EXPECT_FALSE(ui::NightVision());
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_NE(dialogs->LastText().find("night.vision"), std::string::npos) << dialogs->LastText();
    dir.Remove("settings.ini");
    std::filesystem::create_directory(dir.path() / "settings.ini");
    f.NightVision1->Trigger();
    EXPECT_TRUE(ui::NightVision());
    ASSERT_EQ(dialogs->messages.size(), 2u);
    EXPECT_EQ(dialogs->messages.back().caption, "Night Vision");
    EXPECT_NE(dialogs->LastText().find("settings.ini"), std::string::npos) << dialogs->LastText();
}

// The Moon and the title picture are shown red too.
TEST_F(NightVision, PicturesTurnRed) {
    auto& f = MakeChartForm();
    const QImage title = Shown(*f.Image2);
    f.NightVision1->Trigger();
    EXPECT_EQ(NotRedOnly(Shown(*f.Image2)), 0) << "the title";
    f.NightVision1->Trigger();
    EXPECT_EQ(Shown(*f.Image2), title);
    f.NightVision1->Trigger();
    f.ChartLunar->Trigger();
    ASSERT_TRUE(f.Image2->Visible());
    const QImage moon = Shown(*f.Image2);
    EXPECT_EQ(NotRedOnly(moon), 0);
    EXPECT_TRUE(AnyLit(moon));
    f.NightVision1->Trigger();
    EXPECT_GT(NotRedOnly(Shown(*f.Image2)), 1000) << "the Moon in its own colours again";
}

}  // namespace
}  // namespace ardow
