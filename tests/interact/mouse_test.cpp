// The mouse on the browsable chart: a drag pans it, the wheel zooms it, a
// short drag is still a click.
#include <cmath>
#include <utility>

#include <gtest/gtest.h>

#include "formats/real48.h"
#include "interact/interact_fixture.h"
#include "interact/navigation.h"
#include "support/pictures.h"
#include "ui/types.h"

namespace ardow {
namespace {

using test::ChartFormTest;
using test::kOrion;
using test::SamePicture;

// Where a sky position lies on the chart of `view`, unrounded: the oblique
// stereographic projection (Snyder, Map Projections - A Working Manual, USGS
// 1987, equations 21-2 to 21-4) at the chart's scale, east to the left, with
// the program's hours-to-radians factor.
std::pair<double, double> ChartPointOf(const ViewState& view, const WindowGeometry& g, double raHours, double decDeg) {
    const double dec0 = double(view.CenterDecRad), dec = decDeg * M_PI / 180;
    const double dra = raHours * double(RadPerHour) - double(view.CenterRARad);
    const double k = 2 / (1 + std::sin(dec0) * std::sin(dec) + std::cos(dec0) * std::cos(dec) * std::cos(dra));
    const double x = k * std::cos(dec) * std::sin(dra);
    const double y = k * (std::cos(dec0) * std::sin(dec) - std::sin(dec0) * std::cos(dec) * std::cos(dra));
    return {g.MidX - double(view.ChartScale) * x, g.MidY - double(view.ChartScale) * y};
}

class Mouse : public ChartFormTest {
protected:
    TArdoMainForm& FormWithOrion() {
        auto& f = MakeChartForm();
        CentreOnConstellation(kOrion);
        return f;
    }
    // The chart as it is now.
    void Keep(ui::Picture& picture) { picture.CopyFrom(form().Image1->picture()); }
};

// Dragging the point where a key step puts the centre into the middle gives
// exactly the chart of that key.
TEST_F(Mouse, ADragOfAKeyStepIsThatKeysChart) {
    auto& f = FormWithOrion();
    const ViewState home = f.View;
    const int mx = f.Geometry.MidX, my = f.Geometry.MidY;
    for (const int key : {ui::VK_LEFT, ui::VK_RIGHT, ui::VK_UP, ui::VK_DOWN}) {
        SCOPED_TRACE(key);
        f.Window().PressKey(key);
        const ViewState stepped = f.View;
        ui::Picture byKey;
        Keep(byKey);
        f.Window().PressKey(ui::VK_HOME);
        const auto [x, y] = ChartPointOf(home, f.Geometry, double(stepped.CenterRA), double(stepped.CenterDec));
        Drag(int(std::lround(x)), int(std::lround(y)), mx, my);
        EXPECT_EQ(f.View.CenterRA, stepped.CenterRA);
        EXPECT_EQ(f.View.CenterDec, stepped.CenterDec);
        EXPECT_EQ(f.View.FieldSize, home.FieldSize);
        EXPECT_TRUE(SamePicture(f.Image1->picture(), byKey));
        EXPECT_FALSE(f.InfoPanel->ObjInfoPanel->Visible()) << "a drag is no click";
        // Home, as after the key.
        f.Window().PressKey(ui::VK_HOME);
        EXPECT_EQ(f.View.CenterRA, home.CenterRA);
    }
}

// The chart follows the pointer: what was under the press stays under the
// pointer, to within the pixel the centre is kept to; back where it began,
// the very chart it began on.
TEST_F(Mouse, TheChartFollowsThePointerAndComesBackWhole) {
    auto& f = FormWithOrion();
    ui::Picture centred;
    Keep(centred);
    const ViewState home = f.View;
    const auto betelgeuse = Plotted('S', StarNumber("Betelgeuse"));
    ASSERT_TRUE(betelgeuse);
    ui::Image& image = *f.Image1;
    image.MouseDown(WindowX(betelgeuse->X), WindowY(betelgeuse->Y));
    for (const auto& [dx, dy] : {std::pair{40, 0}, std::pair{-90, 35}, std::pair{150, -120}}) {
        SCOPED_TRACE(::testing::Message() << dx << ", " << dy);
        image.MouseMove(WindowX(betelgeuse->X + dx), WindowY(betelgeuse->Y + dy));
        const auto now = Plotted('S', StarNumber("Betelgeuse"));
        ASSERT_TRUE(now);
        EXPECT_LE(std::abs(now->X - (betelgeuse->X + dx)), 2);
        EXPECT_LE(std::abs(now->Y - (betelgeuse->Y + dy)), 2);
        EXPECT_EQ(f.View.HomeRA, home.HomeRA) << "Home stays the centring's";
    }
    image.MouseMove(WindowX(betelgeuse->X), WindowY(betelgeuse->Y));
    image.MouseUp(WindowX(betelgeuse->X), WindowY(betelgeuse->Y));
    EXPECT_EQ(f.View.CenterRA, home.CenterRA);
    EXPECT_EQ(f.View.CenterDec, home.CenterDec);
    EXPECT_TRUE(SamePicture(f.Image1->picture(), centred));
    EXPECT_FALSE(f.InfoPanel->ObjInfoPanel->Visible()) << "the drag ended where it began, and was no click";
}

// A notch of the wheel at the centre is the keypad's plus or minus.
TEST_F(Mouse, AWheelNotchAtTheCentreIsTheKeysZoom) {
    auto& f = FormWithOrion();
    const int mx = f.Geometry.MidX, my = f.Geometry.MidY;
    struct Case {
        int notches;
        std::vector<int> keys;
    };
    for (const Case& c : {Case{1, {ui::VK_ADD}}, Case{-1, {ui::VK_SUBTRACT}}, Case{2, {ui::VK_ADD, ui::VK_ADD}},
                          Case{-3, {ui::VK_SUBTRACT, ui::VK_SUBTRACT, ui::VK_SUBTRACT}}}) {
        SCOPED_TRACE(c.notches);
        for (const int key : c.keys) f.Window().PressKey(key);
        const ViewState byKeys = f.View;
        ui::Picture zoomed;
        Keep(zoomed);
        f.Window().PressKey(ui::VK_HOME);
        Wheel(mx, my, c.notches);
        EXPECT_EQ(f.View.FieldSize, byKeys.FieldSize);
        EXPECT_EQ(f.View.CenterRA, byKeys.CenterRA);
        EXPECT_EQ(f.View.CenterDec, byKeys.CenterDec);
        EXPECT_TRUE(SamePicture(f.Image1->picture(), zoomed));
        f.Window().PressKey(ui::VK_HOME);
    }
}

// Off the centre the wheel zooms about the pointer: the star under it stays there.
TEST_F(Mouse, TheWheelZoomsAboutThePointer) {
    auto& f = FormWithOrion();
    const int rigel = StarNumber("Rigel");
    const auto before = Plotted('S', rigel);
    ASSERT_TRUE(before);
    for (const int notches : {1, 1, -1, -2, 3}) {
        SCOPED_TRACE(notches);
        const int field = f.View.FieldSize;
        Wheel(before->X, before->Y, notches);
        EXPECT_EQ(f.View.FieldSize < field, notches > 0);
        const auto after = Plotted('S', rigel);
        ASSERT_TRUE(after);
        EXPECT_LE(std::abs(after->X - before->X), 2);
        EXPECT_LE(std::abs(after->Y - before->Y), 2);
    }
}

// A press that moves less than 4 pixels is still a click that identifies;
// from 4 pixels on it is a drag.
TEST_F(Mouse, AShortDragStillIdentifies) {
    auto& f = FormWithOrion();
    const ViewState centred = f.View;
    const auto rigel = Plotted('S', StarNumber("Rigel"));
    ASSERT_TRUE(rigel);
    Drag(rigel->X, rigel->Y, rigel->X + 2, rigel->Y - 2);  // 2.8 pixels
    EXPECT_TRUE(f.InfoPanel->ObjInfoPanel->Visible());
    EXPECT_EQ(InfoLine(1), "Star: Rigel");
    EXPECT_EQ(f.View.CenterRA, centred.CenterRA);
    f.InfoPanel->ObjInfoButton->Click();

    Drag(rigel->X, rigel->Y, rigel->X + 4, rigel->Y);
    EXPECT_FALSE(f.InfoPanel->ObjInfoPanel->Visible());
    EXPECT_NE(f.View.CenterRA, centred.CenterRA);
}

// The mouse moves only the chart the keys move, and none under a panel that
// waits for typing; a drag closes the pad as a key does.
TEST_F(Mouse, OnlyTheBrowsableChartMoves) {
    auto& f = FormWithOrion();
    const int mx = f.Geometry.MidX, my = f.Geometry.MidY;
    const ViewState centred = f.View;
    f.ChartConst->Trigger();
    Drag(mx, my, mx + 50, my);
    Wheel(mx + 30, my, 1);
    EXPECT_EQ(f.View.CenterRA, centred.CenterRA);
    EXPECT_EQ(f.View.FieldSize, centred.FieldSize);
    f.Navigation->CanButton->Click();

    f.Image1->DblClick(WindowX(mx), WindowY(my));
    ASSERT_TRUE(f.Navigation->PadOpen());
    Drag(mx, my, mx + 50, my);
    EXPECT_FALSE(f.Navigation->PadOpen());
    EXPECT_TRUE(MenusEnabled());
    EXPECT_NE(f.View.CenterRA, centred.CenterRA);

    f.ChartLunar->Trigger();
    const ViewState lunar = f.View;
    Drag(mx, my, mx + 50, my);
    Wheel(mx, my, 1);
    EXPECT_EQ(f.View.CenterRA, lunar.CenterRA);
    EXPECT_EQ(f.View.FieldSize, lunar.FieldSize);
}

// The pure steps: a drag along the equator by the pixels of a key's hours,
// from views of several field sizes.
TEST(DraggedView, AlongTheEquatorByAKeysPixelsIsTheKeysStep) {
    WindowGeometry g;
    g.ClientW = g.ImageW = 1920;
    g.ClientH = g.ImageH = 1080;
    g.MidX = 960;
    g.MidY = 540;
    for (const int16_t field : {int16_t(15), int16_t(36), int16_t(60), int16_t(148), int16_t(360)}) {
        SCOPED_TRACE(field);
        ViewState v;
        v.CenterRA = v.HomeRA = R48(5.5886L);
        v.CenterDec = v.HomeDec = 0;
        v.FieldSize = v.HomeFieldSize = field;
        ApplyView(v, g);
        ViewState byKey = v;
        StepView(byKey, ui::VK_LEFT);
        const auto [x, y] = ChartPointOf(v, g, double(byKey.CenterRA), 0);
        const Pixel from{int16_t(std::lround(x)), int16_t(std::lround(y))};
        const ViewState dragged = DraggedView(v, g, from, Pixel{g.MidX, g.MidY});
        EXPECT_EQ(dragged.CenterRA, byKey.CenterRA);
        EXPECT_EQ(dragged.CenterDec, byKey.CenterDec);
    }
}

}  // namespace
}  // namespace ardow
