// Charts > Find... on tonight's sky: the Sun, the Moon and the planets among
// the names, the chart turned to face what is chosen with its ring and its
// panel, and what is below the horizon told when it rises.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "interact/find_panel.h"
#include "interact/tonight_facts.h"
#include "interact/tonight_fixture.h"
#include "support/pictures.h"
#include "ui/types.h"

namespace ardow::test {
namespace {

constexpr int16_t kLyra = 51;

class TonightFind : public TonightTest {
protected:
    // The lines the box lists for a typed text.
    std::vector<std::string> Listed(const std::string& typed) {
        form().ChartFind->Trigger();
        form().FindPanel->NameEdit->TypeText(typed);
        std::vector<std::string> lines = form().FindPanel->NameEdit->Choices();
        form().FindPanel->FindCanButton->Click();
        return lines;
    }
    // What the chart library draws for the view on screen, with the centring
    // panel's ring drawn here round chart pixel `at`.
    std::unique_ptr<ui::Picture> ExpectedWithRing(int16_t currentConst, Pixel at, int radius) {
        auto picture = Expected(currentConst);
        ui::Canvas& canvas = picture->canvas();
        canvas.SetPenColor(form().ColorSettings.MObjectColor.get());
        canvas.SetPenStyle(ui::PenStyle::Solid);
        canvas.SetBrushStyle(ui::BrushStyle::Clear);
        canvas.Ellipse(at.X - radius, at.Y - radius, at.X + radius, at.Y + radius);
        return picture;
    }
};

// On tonight's sky the box offers the Sun, the Moon and the planets; on the
// star chart they are no names, as before.
TEST_F(TonightFind, TheSunMoonAndPlanetsAreNamedOnTonightsSkyOnly) {
    Choose(Atlanta(), {2009, 9, 6, 22, 0, 0});
    MakeChartForm();
    OpenTonight();
    const struct {
        const char* typed;
        const char* first;
    } cases[] = {{"mar", "Mars (planet)"}, {"JUP", "Jupiter (planet)"}, {"sun", "Sun"},
                 {"nept", "Neptune (planet)"}, {"Moon", "Moon"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const auto lines = Listed(c.typed);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front(), c.first);
    }
    CentreOnConstellation(kOrion);
    FindByTyping("Mars");
    EXPECT_EQ(dialogs->LastText(), NoSuchNameMessage("Mars"));
    EXPECT_TRUE(form().FindPanel->Open());
    form().FindPanel->FindCanButton->Click();
    EXPECT_TRUE(form().Mode.StarChartShown);
}

// A star above the horizon: the chart faces it at the facing view's field,
// its constellation picked out, with the ring round it and its panel with its
// place in the sky; the keys then turn from there.
TEST_F(TonightFind, AStarAboveTheHorizonIsFacedRingedAndShown) {
    Choose(Atlanta(), {2009, 9, 6, 22, 0, 0});
    auto& f = MakeChartForm();
    OpenTonight();
    FindByTyping("vega");
    EXPECT_FALSE(f.FindPanel->Open());
    EXPECT_TRUE(dialogs->messages.empty()) << dialogs->LastText();
    EXPECT_TRUE(f.Mode.TonightShown);
    const auto stars = LoadCatalogue<NamedStarRecord>(kStarNameFile, kNamedStarCount);
    const NamedStarRecord& vega = stars[std::size_t(StarNumber("Vega") - 1)];
    const sky::Horizontal seen =
        f.TonightChart->Sky().Sky.Frame.SeeStar({double(vega.RA.get()), double(vega.Dec.get())}).Observed;
    const HorizonView& facing = f.TonightChart->Facing();
    EXPECT_DOUBLE_EQ(facing.AzDeg, seen.AzDeg);
    EXPECT_DOUBLE_EQ(facing.AltDeg, seen.AltDeg);
    EXPECT_EQ(facing.FieldDeg, kDefaultFacingField);
    const auto drawn = Plotted('S', StarNumber("Vega"));
    ASSERT_TRUE(drawn);
    EXPECT_LE(std::abs(drawn->X - f.Geometry.MidX), 1) << "at the centre";
    EXPECT_LE(std::abs(drawn->Y - f.Geometry.MidY), 1);
    EXPECT_TRUE(SamePicture(Chart(), *ExpectedWithRing(kLyra, {drawn->X, drawn->Y}, 5)));
    ASSERT_TRUE(f.InfoPanel->ObjInfoPanel->Visible());
    EXPECT_TRUE(f.Mode.InfoShown);
    EXPECT_EQ(InfoLine(1), "Star: Vega");
    EXPECT_EQ(SkyLine(1), AltitudeLine(seen));
    EXPECT_EQ(SkyLine(2), AzimuthLine(seen));
    f.InfoPanel->ObjInfoButton->Click();
    EXPECT_TRUE(MenusEnabled());

    // Zoomed in, a second find keeps the field the user chose.
    f.Window().PressKey(ui::VK_ADD);
    FindByTyping("Hercules Cluster");
    EXPECT_EQ(f.TonightChart->Facing().FieldDeg, 68);
    ASSERT_TRUE(f.InfoPanel->ObjInfoPanel->Visible());
    EXPECT_EQ(InfoLine(1), "M13, Globular cluster");
    EXPECT_EQ(f.InfoPanel->CommonNameLine->Caption(), "Name: Great Hercules Cluster");
    EXPECT_EQ(SkyLine(1).rfind("Alt: ", 0), 0u);
    const auto m13 = Plotted('M', 13);
    ASSERT_TRUE(m13);
    const auto messier = LoadCatalogue<MessierRecord>(kMessierFile, kMessierCount);
    EXPECT_TRUE(SamePicture(Chart(), *ExpectedWithRing(int16_t(messier[12].Con), {m13->X, m13->Y}, 5)));
    f.InfoPanel->ObjInfoButton->Click();
    f.Window().PressKey(ui::VK_HOME);
    EXPECT_TRUE(f.TonightChart->Facing().IsZenithView());
}

// Mars from JPL Horizons' site (29 N, 81 W) on 1997 June 1, 0h UT (Horizons,
// DE431, as the sky library's position tests quote it): azimuth 167.6823,
// elevation 64.1268 with refraction. The chart faces it there, within a
// minute of arc, with the ring round its disk and the planet's panel.
TEST_F(TonightFind, APlanetIsFacedWhereHorizonsPutsIt) {
    Choose(PlaceAt(29, -81).Value, {1997, 6, 1, 0, 0, 0});
    auto& f = MakeChartForm();
    OpenTonight();
    FindByTyping("Mars");
    EXPECT_TRUE(dialogs->messages.empty()) << dialogs->LastText();
    const HorizonView& facing = f.TonightChart->Facing();
    EXPECT_NEAR(facing.AzDeg, 167.6823, 1.0 / 60);
    EXPECT_NEAR(facing.AltDeg, 64.1268, 1.0 / 60);
    const Pixel mars = PixelOf(sky::Body::Mars);
    EXPECT_EQ(mars.X, f.Geometry.MidX);
    EXPECT_EQ(mars.Y, f.Geometry.MidY);
    EXPECT_TRUE(SamePicture(Chart(), *ExpectedWithRing(kNoConstellation, mars, 5)));
    ASSERT_TRUE(f.InfoPanel->ObjInfoPanel->Visible());
    EXPECT_EQ(InfoLine(1), "Planet: Mars");
    EXPECT_EQ(SkyLine(1), "Alt: 64\u00b0");
    EXPECT_EQ(SkyLine(2), "Az: 168\u00b0 SSE");
}

// Below the horizon: the user is told when it next rises, on the place's
// clocks, as USNO gives the Sun's and the Moon's rises for Atlanta on 2009
// September 6 (the fixture's source): the Sun at 07:15, the Moon at 20:44.
// A star south of the latitude's horizon (declination below -(90 - latitude):
// Canopus, -52.7, from Greenwich, 51.5 N) never rises. The chart stays as it was.
TEST_F(TonightFind, BelowTheHorizonItSaysWhenItRises) {
    TonightPlace greenwich = PlaceAt(51.4779, -0.0015).Value;
    greenwich.Name = "Greenwich";
    greenwich.Zone = "Europe/London";
    const struct {
        TonightPlace place;
        sky::CivilTime clock;
        const char* typed;
        const char* told;
    } cases[] = {
        {Atlanta(), {2009, 9, 6, 19, 0, 0}, "moon", "The Moon is below the horizon; it rises at 20:44."},
        // A minute before: the Moon's centre under a degree below the horizon.
        {Atlanta(), {2009, 9, 6, 20, 43, 0}, "moon", "The Moon is below the horizon; it rises at 20:44."},
        {Atlanta(), {2009, 9, 6, 5, 0, 0}, "sun", "The Sun is below the horizon; it rises at 07:15."},
        {Atlanta(), {2009, 9, 5, 22, 0, 0}, "Sun", "The Sun is below the horizon; it rises tomorrow at 07:15."},
        {greenwich, {2009, 9, 6, 22, 0, 0}, "canopus", "Canopus is below the horizon; it never rises here."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Choose(c.place, c.clock);
        auto& f = MakeChartForm();
        OpenTonight();
        ui::Picture before;
        before.CopyFrom(Chart());
        const std::size_t told = dialogs->messages.size();
        FindByTyping(c.typed);
        ASSERT_EQ(dialogs->messages.size(), told + 1);
        EXPECT_EQ(dialogs->messages.back().caption, "Find");
        EXPECT_EQ(dialogs->LastText(), c.told);
        EXPECT_FALSE(f.FindPanel->Open());
        EXPECT_TRUE(MenusEnabled());
        EXPECT_TRUE(f.TonightChart->Facing().IsZenithView());
        EXPECT_TRUE(SamePicture(Chart(), before));
        EXPECT_FALSE(f.InfoPanel->ObjInfoPanel->Visible());
    }
}

// A constellation is faced at its chart centre with its figure picked out, as
// its button centres the star chart: no ring, no panel. A lunar feature opens
// the Moon, as from the star chart.
TEST_F(TonightFind, AConstellationIsFacedAndALunarFeatureOpensTheMoon) {
    Choose(Atlanta(), {2009, 9, 6, 22, 0, 0});
    auto& f = MakeChartForm();
    OpenTonight();
    FindByTyping("Lyra");
    EXPECT_TRUE(dialogs->messages.empty()) << dialogs->LastText();
    ConstRecord lyra;
    ASSERT_TRUE(ReadConstRecord(kLyra, lyra));
    const sky::Horizontal seen =
        f.TonightChart->Sky().Sky.Frame.SeeStar({double(lyra.RA.get()), double(lyra.Dec.get())}).Observed;
    EXPECT_DOUBLE_EQ(f.TonightChart->Facing().AzDeg, seen.AzDeg);
    EXPECT_DOUBLE_EQ(f.TonightChart->Facing().AltDeg, seen.AltDeg);
    EXPECT_TRUE(SamePicture(Chart(), *Expected(kLyra)));
    EXPECT_FALSE(f.InfoPanel->ObjInfoPanel->Visible());

    FindByTyping("Copernicus");
    EXPECT_FALSE(f.Mode.TonightShown);
    EXPECT_TRUE(f.Image2->Visible());
}

}  // namespace
}  // namespace ardow::test
