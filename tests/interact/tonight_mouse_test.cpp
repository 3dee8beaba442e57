// The mouse on tonight's sky: a drag turns the facing view as the keys do and
// turns the zenith view about the zenith, the wheel zooms about the pointer,
// a short drag is still a click.
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "interact/tonight_facts.h"
#include "interact/tonight_fixture.h"
#include "support/pictures.h"
#include "ui/types.h"

namespace ardow::test {
namespace {

// Where a facing view shows an altitude and azimuth, unrounded: the oblique
// stereographic projection (Snyder, Map Projections - A Working Manual, USGS
// 1987, equations 21-2 to 21-4, with latitude and longitude read as altitude
// and azimuth), the view's top towards the zenith, west to the right when
// facing south, at the star chart's scale for the field.
std::pair<double, double> FacingPointOf(const HorizonView& view, const WindowGeometry& g, double altDeg,
                                        double azDeg) {
    const double h0 = view.AltDeg * M_PI / 180, h = altDeg * M_PI / 180;
    const double da = (azDeg - view.AzDeg) * M_PI / 180;
    const double k = 2 / (1 + std::sin(h0) * std::sin(h) + std::cos(h0) * std::cos(h) * std::cos(da));
    const double x = k * std::cos(h) * std::sin(da);
    const double y = k * (std::cos(h0) * std::sin(h) - std::sin(h0) * std::cos(h) * std::cos(da));
    const double scale = g.ClientW * 53.0 / view.FieldDeg;
    return {g.MidX + scale * x, g.MidY - scale * y};
}

class TonightMouse : public TonightTest {
protected:
    // Tonight's sky at Atlanta an hour after dark.
    TArdoMainForm& FormWithTonight() {
        Choose(Atlanta(), {2009, 9, 6, 22, 0, 0});
        auto& f = MakeChartForm();
        OpenTonight();
        return f;
    }
    void Press(const std::vector<int>& keys) {
        for (const int key : keys) form().Window().PressKey(key);
    }
    void Keep(ui::Picture& picture) { picture.CopyFrom(Chart()); }
    const HorizonView& Facing() { return form().TonightChart->Facing(); }
    void ExpectFacing(const HorizonView& view) {
        EXPECT_EQ(Facing().AzDeg, view.AzDeg);
        EXPECT_EQ(Facing().AltDeg, view.AltDeg);
        EXPECT_EQ(Facing().FieldDeg, view.FieldDeg);
    }
};

// From facing views the keys reach: dragging the point where a key's turn puts
// the centre into the middle gives exactly that key's chart.
TEST_F(TonightMouse, ADragOfAKeysTurnIsThatKeysChart) {
    auto& f = FormWithTonight();
    const int mx = f.Geometry.MidX, my = f.Geometry.MidY;
    const std::vector<std::vector<int>> starts = {
        {ui::VK_DOWN},                                  // south, 30 degrees up, field 90
        {ui::VK_LEFT, ui::VK_LEFT, ui::VK_UP},          // 68 degrees, 52 up
        {ui::VK_DOWN, ui::VK_ADD, ui::VK_ADD},          // field 51
        {ui::VK_UP, ui::VK_DOWN, ui::VK_SUBTRACT},      // north on the horizon, field 112
    };
    for (const auto& start : starts) {
        Press({ui::VK_HOME});
        Press(start);
        const HorizonView from = Facing();
        SCOPED_TRACE(::testing::Message() << "from " << from.AzDeg << ", " << from.AltDeg << ", " << from.FieldDeg);
        for (const int key : {ui::VK_LEFT, ui::VK_RIGHT, ui::VK_UP, ui::VK_DOWN}) {
            SCOPED_TRACE(key);
            Press({key});
            const HorizonView stepped = Facing();
            ui::Picture byKey;
            Keep(byKey);
            Press({ui::VK_HOME});
            Press(start);
            const auto [x, y] = FacingPointOf(from, f.Geometry, stepped.AltDeg, stepped.AzDeg);
            Drag(int(std::lround(x)), int(std::lround(y)), mx, my);
            ExpectFacing(stepped);
            EXPECT_TRUE(SamePicture(Chart(), byKey));
            EXPECT_FALSE(f.InfoPanel->ObjInfoPanel->Visible()) << "a drag is no click";
            Press({ui::VK_HOME});
            Press(start);
        }
    }
}

// The sky follows the pointer: the star pressed stays under it, to within the
// pixel the view is kept to; back where it began, the very chart it began on.
TEST_F(TonightMouse, TheSkyFollowsThePointerAndComesBackWhole) {
    auto& f = FormWithTonight();
    Press({ui::VK_LEFT, ui::VK_UP});  // east, 52 degrees up
    const HorizonView start = Facing();
    ui::Picture began;
    Keep(began);
    // The named star nearest the centre.
    const PlottedTable& table = f.Plotted;
    std::optional<PlottedObject> pressed;
    const auto distance = [&f](const PlottedObject& o) {
        return std::hypot(o.X - f.Geometry.MidX, o.Y - f.Geometry.MidY);
    };
    for (int i = 0; i < table.PlottedCount; ++i)
        if (const PlottedObject& o = table.PlottedObjects[std::size_t(i)];
            o.Kind == 'S' && (!pressed || distance(o) < distance(*pressed)))
            pressed = o;
    ASSERT_TRUE(pressed);
    const int star = pressed->Number;
    ui::Image& image = *f.Image1;
    image.MouseDown(WindowX(pressed->X), WindowY(pressed->Y));
    for (const auto& [dx, dy] : {std::pair{60, 0}, std::pair{-120, 45}, std::pair{150, -90}, std::pair{-40, 160}}) {
        SCOPED_TRACE(::testing::Message() << dx << ", " << dy);
        image.MouseMove(WindowX(pressed->X + dx), WindowY(pressed->Y + dy));
        const auto now = Plotted('S', star);
        ASSERT_TRUE(now);
        EXPECT_LE(std::abs(now->X - (pressed->X + dx)), 2);
        EXPECT_LE(std::abs(now->Y - (pressed->Y + dy)), 2);
        EXPECT_EQ(Facing().FieldDeg, start.FieldDeg);
        EXPECT_TRUE(SamePicture(Chart(), *Expected())) << "drawn as the chart library draws the view";
    }
    image.MouseMove(WindowX(pressed->X), WindowY(pressed->Y));
    image.MouseUp(WindowX(pressed->X), WindowY(pressed->Y));
    ExpectFacing(start);
    EXPECT_TRUE(SamePicture(Chart(), began));
    EXPECT_FALSE(f.InfoPanel->ObjInfoPanel->Visible()) << "the drag ended where it began, and was no click";
}

// A drag on the zenith view turns it about the zenith, as one turns a
// planisphere: what stood at the right (west) is brought to the bottom, and
// the keys then face from the edges the chart shows. Near the zenith no way is
// pointed at and nothing turns; Home turns north back to the top.
TEST_F(TonightMouse, ADragTurnsTheZenithViewAboutTheZenith) {
    auto& f = FormWithTonight();
    const int mx = f.Geometry.MidX, my = f.Geometry.MidY;
    ui::Picture northUp;
    Keep(northUp);
    Drag(mx + 200, my, mx, my + 200);
    ExpectFacing({270, 90, 0});
    EXPECT_TRUE(SamePicture(Chart(), *Expected()));
    // The cardinal point W now stands on the ground below the horizon's lowest point.
    const HorizonProjection turned(f.TonightChart->Sky().Sky.Frame, Facing(), f.Geometry);
    const Pixel west = turned.ProjectObserved({0, 270});
    EXPECT_EQ(west.X, mx);
    EXPECT_GT(west.Y, my);

    const struct {
        int key;
        HorizonView faced;
    } edges[] = {{ui::VK_DOWN, {270, 30, 90}}, {ui::VK_UP, {90, 30, 90}}, {ui::VK_LEFT, {180, 30, 90}},
                 {ui::VK_RIGHT, {0, 30, 90}}, {ui::VK_ADD, {270, 90, 180}}};
    for (const auto& edge : edges) {
        SCOPED_TRACE(edge.key);
        Press({edge.key});
        ExpectFacing(edge.faced);
        Press({ui::VK_HOME});
        ExpectFacing({180, 90, 0});
        Drag(mx + 200, my, mx, my + 200);
    }

    // Pressed at the zenith, or ending there: no way is pointed at.
    const HorizonView before = Facing();
    Drag(mx + 1, my, mx + 150, my + 150);
    ExpectFacing(before);
    ui::Image& image = *f.Image1;
    image.MouseDown(WindowX(mx + 150), WindowY(my));
    image.MouseMove(WindowX(mx + 2), WindowY(my - 2));
    image.MouseUp(WindowX(mx + 2), WindowY(my - 2));
    ExpectFacing(before);

    Press({ui::VK_HOME});
    ExpectFacing({180, 90, 0});
    EXPECT_TRUE(SamePicture(Chart(), northUp));
}

// A notch of the wheel at the centre is the keypad's plus or minus, from the
// zenith view as from a facing view; out on the zenith view does nothing.
TEST_F(TonightMouse, AWheelNotchAtTheCentreIsTheKeysZoom) {
    auto& f = FormWithTonight();
    const int mx = f.Geometry.MidX, my = f.Geometry.MidY;
    struct Case {
        std::vector<int> start;
        int notches;
        std::vector<int> keys;
    };
    const Case cases[] = {
        {{}, 1, {ui::VK_ADD}},
        {{}, -1, {}},
        {{ui::VK_DOWN}, 1, {ui::VK_ADD}},
        {{ui::VK_DOWN}, -1, {ui::VK_SUBTRACT}},
        {{ui::VK_LEFT, ui::VK_UP}, 2, {ui::VK_ADD, ui::VK_ADD}},
        {{ui::VK_LEFT, ui::VK_UP}, -3, {ui::VK_SUBTRACT, ui::VK_SUBTRACT, ui::VK_SUBTRACT}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.start.size() << " keys, " << c.notches << " notches");
        Press({ui::VK_HOME});
        Press(c.start);
        Press(c.keys);
        const HorizonView byKeys = Facing();
        ui::Picture zoomed;
        Keep(zoomed);
        Press({ui::VK_HOME});
        Press(c.start);
        Wheel(mx, my, c.notches);
        ExpectFacing(byKeys);
        EXPECT_TRUE(SamePicture(Chart(), zoomed));
    }
}

// Off the centre the wheel zooms about the pointer: the star under it stays
// there, from the zenith view into the facing view and on.
TEST_F(TonightMouse, TheWheelZoomsAboutThePointer) {
    FormWithTonight();
    const int vega = StarNumber("Vega");
    const auto before = Plotted('S', vega);
    ASSERT_TRUE(before);
    for (const int notches : {1, 1, -1, 2, -3}) {
        SCOPED_TRACE(notches);
        const HorizonView was = Facing();
        Wheel(before->X, before->Y, notches);
        if (notches > 0)
            EXPECT_LT(Facing().FieldDeg == 0 ? 360 : Facing().FieldDeg, was.FieldDeg == 0 ? 360 : was.FieldDeg);
        else
            EXPECT_GT(Facing().FieldDeg, was.FieldDeg);
        const auto after = Plotted('S', vega);
        ASSERT_TRUE(after);
        EXPECT_LE(std::abs(after->X - before->X), 2);
        EXPECT_LE(std::abs(after->Y - before->Y), 2);
        EXPECT_TRUE(SamePicture(Chart(), *Expected()));
    }
}

// A press that moves less than 4 pixels is still a click that identifies, on
// the zenith view as on a facing view; from 4 pixels on it is a drag.
TEST_F(TonightMouse, AShortDragStillIdentifies) {
    auto& f = FormWithTonight();
    for (const std::vector<int>& keys : {std::vector<int>{}, std::vector<int>{ui::VK_UP}}) {
        SCOPED_TRACE(keys.size());
        Press({ui::VK_HOME});
        Press(keys);
        const HorizonView shown = Facing();
        // The brightest named star drawn.
        const auto stars = LoadCatalogue<NamedStarRecord>(kStarNameFile, kNamedStarCount);
        std::optional<PlottedObject> star;
        for (int i = 0; i < f.Plotted.PlottedCount; ++i)
            if (const PlottedObject& o = f.Plotted.PlottedObjects[std::size_t(i)];
                o.Kind == 'S' && (!star || stars[std::size_t(o.Number - 1)].Mag.get() <
                                               stars[std::size_t(star->Number - 1)].Mag.get()))
                star = o;
        ASSERT_TRUE(star);
        const std::string name = stars[std::size_t(star->Number - 1)].Name.str();
        // The hand wavers by up to 3 pixels and comes back to let go.
        ui::Image& image = *f.Image1;
        image.MouseDown(WindowX(star->X), WindowY(star->Y));
        image.MouseMove(WindowX(star->X + 3), WindowY(star->Y));
        image.MouseMove(WindowX(star->X + 2), WindowY(star->Y - 2));
        image.MouseUp(WindowX(star->X), WindowY(star->Y));
        ASSERT_TRUE(f.InfoPanel->ObjInfoPanel->Visible()) << name;
        EXPECT_EQ(InfoLine(1), "Star: " + name);
        EXPECT_EQ(SkyLine(1).rfind("Alt: ", 0), 0u);
        ExpectFacing(shown);
        f.InfoPanel->ObjInfoButton->Click();

        Drag(star->X, star->Y, star->X + 4, star->Y);
        EXPECT_FALSE(f.InfoPanel->ObjInfoPanel->Visible());
        EXPECT_NE(Facing().AzDeg, shown.AzDeg);
    }
}

// The mouse turns only tonight's sky on screen, and none under a panel that
// waits for a choice; the star chart's mouse is the star chart's again.
TEST_F(TonightMouse, OnlyTheChartOnScreenTurns) {
    auto& f = FormWithTonight();
    const int mx = f.Geometry.MidX, my = f.Geometry.MidY;
    Press({ui::VK_DOWN});
    const HorizonView shown = Facing();
    f.WhatsUp1->Trigger();
    ASSERT_TRUE(f.TonightChart->WhatsUpOpen());
    Drag(mx, my, mx + 50, my);
    Wheel(mx + 30, my, 1);
    ExpectFacing(shown);
    f.TonightChart->WhatsUpCloseButton->Click();

    CentreOnConstellation(kOrion);
    const ViewState centred = f.View;
    Drag(mx, my, mx + 50, my);
    EXPECT_NE(f.View.CenterRA, centred.CenterRA) << "the star chart pans";
    ExpectFacing(shown);
    Wheel(mx, my, 1);
    ExpectFacing(shown);
}

}  // namespace
}  // namespace ardow::test
