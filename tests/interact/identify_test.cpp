#include "interact/identify.h"

#include <cmath>
#include <limits>

#include <QFontMetrics>
#include <QWidget>
#include <gtest/gtest.h>

#include "interact/interact_fixture.h"
#include "support/screen.h"
#include "ui/qt_bridge.h"
#include "formats/settings_records.h"
#include "support/option_sets.h"
#include "ui/types.h"
#include "support/qt_access.h"

namespace ardow {
namespace {

using test::ChartFormTest;
using test::kOrion;

// ---- the lines ----

TEST(InfoLines, PositionsInWholeUnitsAndRoundedMinutes) {
    struct Case {
        long double value;
        const char* line;
    };
    // A minute rounded up to 60 is carried: 5h 59.994m is 6h 0m, and 23h 59.7m
    // is the next day's 0h 0m.
    for (const Case c : {Case{5.5886L, "RA:  5h 35m"}, Case{5.9999L, "RA:  6h 0m"}, Case{0.0L, "RA:  0h 0m"},
                         Case{23.99L, "RA:  23h 59m"}, Case{23.995L, "RA:  0h 0m"}, Case{19.9935L, "RA:  20h 0m"},
                         Case{5.9915L, "RA:  5h 59m"}, Case{0.9999L, "RA:  1h 0m"}})
        EXPECT_EQ(RightAscensionLine(c.value), c.line) << double(c.value);
    // The sign is the position's, also below one degree; what rounds to no
    // minute at all has none.
    for (const Case c : {Case{-5.39L, "Dec: -5d 23'"}, Case{-0.82L, "Dec: -0d 49'"}, Case{0.82L, "Dec: 0d 49'"},
                         Case{-0.3L, "Dec: -0d 18'"}, Case{-0.02L, "Dec: -0d 1'"}, Case{-0.008L, "Dec: 0d 0'"},
                         Case{0.0L, "Dec: 0d 0'"}, Case{10.999L, "Dec: 11d 0'"}, Case{45.9995L, "Dec: 46d 0'"},
                         Case{-0.9999L, "Dec: -1d 0'"}, Case{-10.999L, "Dec: -11d 0'"}, Case{89.9999L, "Dec: 90d 0'"},
                         Case{-89.99L, "Dec: -89d 59'"}, Case{41.2667L, "Dec: 41d 16'"}})
        EXPECT_EQ(DeclinationLine(c.value), c.line) << double(c.value);
}

// A damaged catalogue can hold any number: one outside the sky is not shown, and
// nothing is converted that does not fit (the sanitizer build checks that).
TEST(InfoLines, PositionsOutsideTheSkyAreNotShown) {
    const long double huge = std::ldexp(1.0L, 63) + std::ldexp(1.0L, 24);
    const long double nan = std::numeric_limits<long double>::quiet_NaN();
    const long double inf = std::numeric_limits<long double>::infinity();
    for (long double ra : {huge, -huge, 24.0L, -0.01L, 1e30L, nan, inf, -inf})
        EXPECT_EQ(RightAscensionLine(ra), "RA:  ") << double(ra);
    for (long double dec : {huge, -huge, 90.01L, -90.01L, 1e30L, nan, inf, -inf})
        EXPECT_EQ(DeclinationLine(dec), "Dec: ") << double(dec);
    EXPECT_EQ(RightAscensionLine(23.999L), "RA:  0h 0m");
    EXPECT_EQ(DeclinationLine(90.0L), "Dec: 90d 0'");
    EXPECT_EQ(DeclinationLine(-90.0L), "Dec: -90d 0'");
}

TEST(InfoLines, MessierTypeNamesMatchExactly) {
    struct Case {
        const char* code;
        const char* name;
    };
    for (const Case c : {Case{"GAL", "galaxy"}, Case{"PLN", "planetary nebula"}, Case{"DFN", "diffuse nebula"},
                         Case{"OCL", "open cluster"}, Case{"GCL", "globular cluster"}, Case{"DBL", "double star"},
                         Case{"gal", ""}, Case{"GA", ""}, Case{"", ""}, Case{"XYZ", ""}})
        EXPECT_EQ(MessierTypeName(c.code), c.name) << c.code;
}

MessierRecord MessierOf(const char* type, const char* otherId, uint8_t magTenths, const char* size) {
    MessierRecord m{};
    m.RA.set(0.7117L);
    m.Dec.set(41.2667L);
    m.Con = 0;
    m.ObjType.assign(type);
    m.OtherId.assign(otherId);
    m.MagTenths = magTenths;
    m.Size.assign(size);
    return m;
}

TEST(InfoLines, MessierObjectLines) {
    const std::string andromeda = " Andromeda          And";
    const InfoText lines = MessierInfo(31, MessierOf("GAL", "224", 34, "190'x60'"), andromeda);
    const InfoText expected = {"M31, Galaxy", "Const:Andromeda          And", "RA:  0h 43m", "Dec: 41d 16'",
                               "Mag: 3.4",    "Size: 190'x60'",             "Other ID: NGC 224"};
    EXPECT_EQ(lines, expected);

    // Only a bare catalogue number of 1 to 4 characters is an NGC number.
    struct Case {
        const char* id;
        const char* line;
    };
    for (const Case c : {Case{"1976", "Other ID: NGC 1976"}, Case{"Mel 22", "Other ID: Mel 22"},
                         Case{"WNC 4", "Other ID: WNC 4"}, Case{"", "Other ID: "}, Case{"5", "Other ID: NGC 5"}})
        EXPECT_EQ(MessierInfo(1, MessierOf("GAL", c.id, 0, ""), andromeda)[6], c.line);

    const InfoText odd = MessierInfo(102, MessierOf("ZZZ", "", 0, ""), "");
    EXPECT_EQ(odd[0], "M102, ") << "an unknown type gives an empty name";
    EXPECT_EQ(odd[1], "Const:") << "an empty list line";
    EXPECT_EQ(odd[4], "Mag: 0.0");
    EXPECT_EQ(MessierInfo(1, MessierOf("DFN", "", 84, ""), " Ab")[1], "Const:Ab") << "a short line gives what it has";
}

TEST(InfoLines, NamedStarLines) {
    NamedStarRecord s{};
    s.RA.set(6.7525L);
    s.Dec.set(-16.7161L);
    s.Mag.set(-1.46L);
    s.Con = 13;
    s.Name.assign("Sirius");
    s.GreekId.assign("Alp");
    const InfoText expected = {"Star: Sirius", "Const:Canis Major        CMa", "RA:  6h 45m", "Dec: -16d 43'",
                               "Mag: -1.5",    "Greek ID: Alp",               ""};
    EXPECT_EQ(NamedStarInfo(s, " Canis Major        CMa"), expected);

    // The stored value is rounded as it stands, halves away from zero: a
    // catalogue 0.45 is held as 0.449999999999818 and shows 0.4, while 1.25 is
    // held exactly and shows 1.3.
    struct Case {
        long double mag;
        const char* line;
    };
    for (const Case c : {Case{0.45L, "Mag: 0.4"}, Case{1.25L, "Mag: 1.3"}, Case{1.85L, "Mag: 1.9"},
                         Case{-0.05L, "Mag: -0.1"}, Case{0.0L, "Mag: 0.0"}, Case{5.96L, "Mag: 6.0"}}) {
        s.Mag.set(c.mag);
        EXPECT_EQ(NamedStarInfo(s, "")[4], c.line) << double(c.mag);
    }
}

// ---- the hit test ----

TEST(HitTest, ProbesNinePixelsInOrderComparingOnlyRed) {
    ui::Picture chart;
    chart.Create(20, 20, ui::Rgb(0, 0, 40));
    const uint8_t star = 255, object = 230;
    EXPECT_FALSE(FindObjectPixel(chart, 10, 10, star, object));

    chart.canvas().SetPixel(11, 11, ui::Rgb(230, 1, 2));  // diagonal, Messier red
    EXPECT_EQ(FindObjectPixel(chart, 10, 10, star, object), (Pixel{11, 11}));
    chart.canvas().SetPixel(10, 11, ui::Rgb(255, 0, 0));  // below: another colour with the star's red
    EXPECT_EQ(FindObjectPixel(chart, 10, 10, star, object), (Pixel{10, 11}));
    chart.canvas().SetPixel(9, 10, ui::Rgb(255, 255, 255));  // left comes before below
    EXPECT_EQ(FindObjectPixel(chart, 10, 10, star, object), (Pixel{9, 10}));
    chart.canvas().SetPixel(10, 10, ui::Rgb(255, 255, 255));
    EXPECT_EQ(FindObjectPixel(chart, 10, 10, star, object), (Pixel{10, 10}));
    EXPECT_FALSE(FindObjectPixel(chart, 13, 10, star, object)) << "3 pixels away";

    // Outside the picture nothing is probed, even when its colour is black.
    ui::Picture black;
    black.Create(5, 5, ui::Rgb(9, 9, 9));
    EXPECT_FALSE(FindObjectPixel(black, 0, 0, 0, 0));
    EXPECT_FALSE(FindObjectPixel(black, -1, 2, 0, 0));
}

TEST(HitTest, TheFirstEntryWithinTwoPixelsWins) {
    PlottedTable t;
    EXPECT_FALSE(FindPlottedObject(t, {10, 10}));
    t.Append('S', 5, 13, 10);  // 3 away
    t.Append('M', 42, 12, 8);
    t.Append('S', 7, 10, 10);
    EXPECT_EQ(FindPlottedObject(t, {10, 10}), 1);
    EXPECT_EQ(FindPlottedObject(t, {11, 10}), 0);
    EXPECT_FALSE(FindPlottedObject(t, {16, 10}));
    EXPECT_FALSE(FindPlottedObject(t, {10, 13}));
}

// ---- clicking the chart ----

class Identify : public ChartFormTest {
protected:
    // A chart pixel drawn in the Messier colour next to the object's entry.
    std::optional<Pixel> MessierPixel(const PlottedObject& o) {
        const ui::Picture& chart = form().Image1->picture();
        const uint8_t red = ui::RedOf(form().ColorSettings.MObjectColor.get());
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (ui::RedOf(chart.Pixel(o.X + dx, o.Y + dy)) == red) return Pixel{int16_t(o.X + dx), int16_t(o.Y + dy)};
        return std::nullopt;
    }
    void SetChartMessierSymbols(char flag) {
        auto config = dir.Read("config.dat");
        config[3 * sizeof(OptionRecord) + offsetof(OptionRecord, MObjectsFlag)] = uint8_t(flag);
        dir.Write("config.dat", config);
    }
};

// The panel over small files of known records: a named star and a Messier
// object of two constellations near the middle of a chart of Orion.
class InfoPanel : public Identify {
protected:
    void SetUp() override {
        std::vector<OptionRecord> options(4, test::Option(30, -90, "NNNNNNYN"));  // Messier symbols only
        dir.Write(kConfigFile, test::RecordBytes(options));
        ColorRecord colors{};
        colors.StarsColor.set(ui::Rgb(255, 255, 255));
        colors.MObjectColor.set(ui::Rgb(230, 0, 230));
        for (FontSpec* f : {&colors.GridLabelFont, &colors.ConLabelFont, &colors.StarLabelFont, &colors.MLabelFont,
                            &colors.GreekLabelFont, &colors.LunarLabelFont}) {
            f->FontName.assign("Liberation Sans");
            f->FontSize.set(8);
        }
        dir.Write(kColorFile, test::RecordBytes(std::vector<ColorRecord>{colors}));

        std::vector<ConstRecord> consts(88);
        std::string list;
        for (int c = 0; c < 88; ++c) {
            consts[std::size_t(c)].Con = uint8_t(c);
            consts[std::size_t(c)].RA.set(c == kOrion ? 5.5L : 17);
            consts[std::size_t(c)].Dec.set(c == kOrion ? 0 : -60);
            std::string name = c == kOrion ? "Orion" : c == 60 ? "Pavo" : "Con" + std::to_string(c);
            name.resize(19, ' ');
            list += " " + name + ConstAbbrev[c] + "\r\n";
        }
        dir.Write(kConstFile, test::RecordBytes(consts));
        dir.WriteText("constlst.dat", list);

        NamedStarRecord star{};
        star.RA.set(5.5886L);
        star.Dec.set(-5.39L);
        star.Mag.set(-1.46L);
        star.Con = kOrion;
        star.Name.assign("Rigelish");
        star.GreekId.assign("Bet");
        NamedStarRecord far = star;
        far.RA.set(17);
        far.Dec.set(-60);
        dir.Write("starname.dat", test::RecordBytes(std::vector<NamedStarRecord>{far, star}));
        StarRecord dot{};
        dot.RA = star.RA;
        dot.Dec = star.Dec;
        dot.Mag = star.Mag;
        dir.Write("stars.dat", test::RecordBytes(std::vector<StarRecord>{dot}));

        std::vector<MessierRecord> messier(kMessierCount);
        for (MessierRecord& m : messier) {
            m.RA.set(17);
            m.Dec.set(-60);
        }
        MessierRecord& m42 = messier[41];
        m42.RA.set(5.4L);
        m42.Dec.set(4.2L);
        m42.Con = 60;
        m42.ObjType.assign("DFN");
        m42.OtherId.assign("1976");
        m42.MagTenths = 40;
        m42.Size.assign("66'x60'");
        dir.Write("MESSIER.DAT", test::RecordBytes(messier));
        MakeForm();
        CentreOnConstellation(kOrion);
    }
    void ExpectLines(const std::vector<std::string>& expected) {
        ASSERT_TRUE(form().InfoPanel->ObjInfoPanel->Visible());
        for (int i = 1; i <= 7; ++i) {
            EXPECT_EQ(InfoLine(i), expected[std::size_t(i - 1)]) << "line " << i;
            // Each line is shown whole in its label.
            const QWidget* label = ui::test::WidgetOf(*form().InfoPanel->InfoLines[std::size_t(i - 1)]);
            EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(label->property("text").toString()), label->width())
                << "line " << i;
        }
        // "Const:" and columns 2 to 23 of the list line: the name field and the abbreviation.
        EXPECT_EQ(InfoLine(2).size(), 6u + 22u);
    }
};

TEST_F(InfoPanel, ANamedStarsSevenLines) {
    const auto star = Plotted('S', 2);
    ASSERT_TRUE(star);
    ClickChart(star->X, star->Y);
    ExpectLines({"Star: Rigelish", "Const:Orion              Ori", "RA:  5h 35m", "Dec: -5d 23'", "Mag: -1.5",
                 "Greek ID: Bet", ""});
}

TEST_F(InfoPanel, AMessierObjectsSevenLines) {
    const auto m42 = Plotted('M', 42);
    ASSERT_TRUE(m42);
    const auto pixel = MessierPixel(*m42);
    ASSERT_TRUE(pixel);
    ClickChart(pixel->X, pixel->Y);
    ExpectLines({"M42, Diffuse nebula", "Const:Pavo               Pav", "RA:  5h 24m", "Dec: 4d 12'", "Mag: 4.0",
                 "Size: 66'x60'", "Other ID: NGC 1976"});
}

// After the window was made smaller the chart keeps its size and is shown
// centred in what is left: a click where the user sees the star or the
// Messier ring (found on the screen, not computed) identifies it, and the
// panel stands inside the smaller window, away from the click.
TEST_F(InfoPanel, ClicksAfterTheWindowWasMadeSmaller) {
    auto& f = form();
    const int startW = f.Window().ClientWidth(), startH = f.Window().ClientHeight();
    f.Window().SetBounds(0, 0, f.Window().Width() - 223, f.Window().Height() - 151);
    ui::ProcessEvents();
    f.Window().Repaint();
    const int clientW = f.Window().ClientWidth(), clientH = f.Window().ClientHeight();
    ASSERT_LT(clientW, startW - 200);
    ASSERT_LT(clientH, startH - 100);
    ASSERT_EQ(f.Image1->picture().Width(), startW) << "the chart keeps its start-up size";
    const QImage screen = test::ClientScreen(f.Window());
    // The middle of the pixels shown in a colour.
    const auto shownAt = [&](ui::Color colour) -> std::optional<QPoint> {
        QRect where;
        for (int y = 0; y < screen.height(); ++y)
            for (int x = 0; x < screen.width(); ++x)
                if (ui::FromQRgb(screen.pixel(x, y)) == colour) where |= QRect(x, y, 1, 1);
        if (where.isEmpty()) return std::nullopt;
        return where.center();
    };
    const auto star = shownAt(ui::Rgb(255, 255, 255));
    const auto ring = shownAt(ui::Rgb(230, 0, 230));
    ASSERT_TRUE(star && ring);
    ASSERT_LT(star->x(), clientW / 2) << "the star is east of the centre, on the left";
    ASSERT_GT(ring->x(), clientW / 2);

    f.Image1->Click(star->x(), star->y());
    ASSERT_TRUE(f.InfoPanel->ObjInfoPanel->Visible()) << "the star was not found where it is shown";
    EXPECT_EQ(InfoLine(1), "Star: Rigelish");
    EXPECT_EQ(f.InfoPanel->ObjInfoPanel->Left(), clientW - (249 + 5)) << "5 pixels from the smaller window's right edge";
    EXPECT_EQ(f.InfoPanel->ObjInfoPanel->Top(), 10);

    // On the ring's edge, left of its middle: the pixel there is drawn in the Messier colour.
    int x = ring->x();
    while (x > 0 && ui::FromQRgb(screen.pixel(x, ring->y())) != ui::Rgb(230, 0, 230)) --x;
    f.Image1->Click(x, ring->y());
    EXPECT_EQ(InfoLine(1), "M42, Diffuse nebula") << "the ring was not found where it is shown";
    EXPECT_EQ(f.InfoPanel->ObjInfoPanel->Left(), 5);

    f.Image1->Click(star->x() + 4, star->y() + 4);  // beside the star: no change
    EXPECT_EQ(InfoLine(1), "M42, Diffuse nebula");
}

TEST_F(Identify, AStarShowsItsPanelOnTheFarSide) {
    auto& f = MakeChartForm();
    CentreOnConstellation(kOrion);
    const auto betelgeuse = Plotted('S', StarNumber("Betelgeuse"));
    const auto rigel = Plotted('S', StarNumber("Rigel"));
    ASSERT_TRUE(betelgeuse && rigel);
    ASSERT_LT(betelgeuse->X, f.Geometry.MidX);
    ASSERT_GT(rigel->X, f.Geometry.MidX);

    ClickChart(betelgeuse->X, betelgeuse->Y);
    ASSERT_TRUE(f.InfoPanel->ObjInfoPanel->Visible());
    EXPECT_TRUE(f.Mode.InfoShown);
    EXPECT_TRUE(MenusDisabled());
    EXPECT_EQ(InfoLine(1), "Star: Betelgeuse");
    EXPECT_EQ(InfoLine(2), "Const:Orion              Ori");
    EXPECT_EQ(InfoLine(3), "RA:  5h 55m");
    EXPECT_EQ(InfoLine(4), "Dec: 7d 24'");
    EXPECT_EQ(InfoLine(6), "Greek ID: Alp");
    EXPECT_EQ(InfoLine(7), "");
    EXPECT_EQ(f.InfoPanel->ObjInfoPanel->Left(), f.Window().ClientWidth() - (249 + 5)) << "clicked left: panel at the right";
    EXPECT_EQ(f.InfoPanel->ObjInfoPanel->Top(), 10);

    // A hit while the panel shows refills it and moves it away from the click;
    // one pixel off the star still hits.
    ClickChart(rigel->X + 1, rigel->Y);
    EXPECT_EQ(InfoLine(1), "Star: Rigel");
    EXPECT_EQ(InfoLine(3), "RA:  5h 15m");
    EXPECT_EQ(InfoLine(4), "Dec: -8d 12'");
    EXPECT_EQ(InfoLine(5), "Mag: 0.2");
    EXPECT_EQ(f.InfoPanel->ObjInfoPanel->Left(), 5);

    f.InfoPanel->ObjInfoButton->Click();
    EXPECT_FALSE(f.InfoPanel->ObjInfoPanel->Visible());
    EXPECT_FALSE(f.Mode.InfoShown);
    EXPECT_TRUE(MenusEnabled());
}

TEST_F(Identify, AMessierObjectShowsItsCatalogueLines) {
    auto& f = MakeChartForm();
    CentreOnMessier("42");
    const auto m42 = Plotted('M', 42);
    ASSERT_TRUE(m42);
    const auto pixel = MessierPixel(*m42);
    ASSERT_TRUE(pixel);
    ClickChart(pixel->X, pixel->Y);
    ASSERT_TRUE(f.InfoPanel->ObjInfoPanel->Visible());
    const std::string expected[7] = {"M42, Diffuse nebula", "Const:Orion              Ori",
                                     "RA:  5h 35m",         "Dec: -5d 27'",
                                     "Mag: 4.0",            "Size: 66'x60'",
                                     "Other ID: NGC 1976"};
    for (int i = 1; i <= 7; ++i) EXPECT_EQ(InfoLine(i), expected[i - 1]);
}

// The objects whose lines users found wrong, clicked on the shipped charts,
// with their J2000 places from SIMBAD: Mintaka 05h 32m 00.4s -00 17' 57";
// M2 21h 33m 27.0s -00 49' 24"; Capella 05h 16m 41.4s +45 59' 53";
// Menkalinan 05h 59m 31.7s +44 56' 51"; M27 19h 59m 36.3s +22 43' 16".
TEST_F(Identify, ShippedObjectsNearAWholeDegreeOrHour) {
    MakeChartForm();
    constexpr int kAuriga = 7;
    // A star is clicked on the chart of its constellation, a Messier object
    // on the chart centred on it.
    struct Case {
        const char* star;
        int messier;
        int16_t constellation;
        const char* lines[4];
    };
    const Case cases[] = {
        {"Mintaka", 0, kOrion, {"Star: Mintaka", "Const:Orion              Ori", "RA:  5h 32m", "Dec: -0d 18'"}},
        {"", 2, 0, {"M2, Globular cluster", "Const:Aquarius           Aqr", "RA:  21h 33m", "Dec: -0d 49'"}},
        {"Capella", 0, kAuriga, {"Star: Capella", "Const:Auriga             Aur", "RA:  5h 17m", "Dec: 46d 0'"}},
        {"Menkalinan", 0, kAuriga, {"Star: Menkalinan", "Const:Auriga             Aur", "RA:  6h 0m", "Dec: 44d 57'"}},
        {"", 27, 0, {"M27, Planetary nebula", "Const:Vulpecula          Vul", "RA:  20h 0m", "Dec: 22d 43'"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines[0]);
        std::optional<Pixel> at;
        if (c.messier) {
            CentreOnMessier(std::to_string(c.messier));
            const auto object = Plotted('M', c.messier);
            ASSERT_TRUE(object);
            at = MessierPixel(*object);
        } else {
            CentreOnConstellation(c.constellation);
            const auto star = Plotted('S', StarNumber(c.star));
            ASSERT_TRUE(star);
            at = Pixel{star->X, star->Y};
        }
        ASSERT_TRUE(at);
        ClickChart(at->X, at->Y);
        ASSERT_TRUE(form().InfoPanel->ObjInfoPanel->Visible());
        for (int i = 1; i <= 4; ++i) EXPECT_EQ(InfoLine(i), c.lines[i - 1]) << "line " << i;
        form().InfoPanel->ObjInfoButton->Click();
    }
}

TEST_F(Identify, AMissChangesNothing) {
    auto& f = MakeChartForm();
    CentreOnConstellation(kOrion);
    const auto betelgeuse = Plotted('S', StarNumber("Betelgeuse"));
    ASSERT_TRUE(betelgeuse);
    ClickChart(betelgeuse->X + 4, betelgeuse->Y + 4);  // a bright star's pattern is 3 pixels wide at most
    ClickChart(2, 2);
    EXPECT_FALSE(f.InfoPanel->ObjInfoPanel->Visible());
    EXPECT_FALSE(f.Mode.InfoShown);
    EXPECT_TRUE(MenusEnabled());

    // A miss while the panel shows leaves it as it was.
    ClickChart(betelgeuse->X, betelgeuse->Y);
    ClickChart(2, 2);
    EXPECT_TRUE(f.InfoPanel->ObjInfoPanel->Visible());
    EXPECT_EQ(InfoLine(1), "Star: Betelgeuse");
}

TEST_F(Identify, AnObjectThatLeftNoPixelCannotBeClicked) {
    dir.CopyAllData();
    SetChartMessierSymbols('N');
    auto& f = MakeForm();
    CentreOnMessier("13");  // Hercules' globular cluster, clear of bright stars
    const auto m13 = Plotted('M', 13);
    ASSERT_TRUE(m13) << "the entry is made even when the symbol is not drawn";
    for (int dx = -2; dx <= 2; ++dx) ClickChart(m13->X + dx, m13->Y);
    EXPECT_FALSE(f.InfoPanel->ObjInfoPanel->Visible());

    SetChartMessierSymbols('Y');
    CentreOnMessier("13");
    const auto pixel = MessierPixel(*Plotted('M', 13));
    ASSERT_TRUE(pixel);
    ClickChart(pixel->X, pixel->Y);
    EXPECT_EQ(InfoLine(1), "M13, Globular cluster");
}

TEST_F(Identify, NoPanelWhenTheRecordCannotBeRead) {
    auto& f = MakeChartForm();
    CentreOnConstellation(kOrion);
    const auto betelgeuse = Plotted('S', StarNumber("Betelgeuse"));
    ASSERT_TRUE(betelgeuse);
    dir.Write("starname.dat", std::vector<uint8_t>(39 * 5));  // shorter than the drawing's file
    ClickChart(betelgeuse->X, betelgeuse->Y);
    EXPECT_FALSE(f.InfoPanel->ObjInfoPanel->Visible());
    EXPECT_FALSE(f.Mode.InfoShown);
    EXPECT_TRUE(MenusEnabled());
}

TEST_F(Identify, OnlyTheBrowsableChartUnderNoOtherPanelIsIdentified) {
    auto& f = MakeChartForm();
    CentreOnConstellation(kOrion);
    const auto betelgeuse = Plotted('S', StarNumber("Betelgeuse"));
    ASSERT_TRUE(betelgeuse);

    f.ChartConst->Trigger();  // the centring panel waits for input
    ClickChart(betelgeuse->X, betelgeuse->Y);
    EXPECT_FALSE(f.InfoPanel->ObjInfoPanel->Visible());
    f.Navigation->CanButton->Click();

    f.ChartLunar->Trigger();
    ClickChart(betelgeuse->X, betelgeuse->Y);
    EXPECT_FALSE(f.InfoPanel->ObjInfoPanel->Visible());
    EXPECT_TRUE(MenusEnabled());
}

TEST_F(Identify, ThePadAndThePanelEachKeepTheMenusLockedForTheOther) {
    auto& f = MakeChartForm();
    CentreOnConstellation(kOrion);
    f.Image1->DblClick(300, 300);
    ASSERT_TRUE(f.Navigation->NavGroupBox->Visible());
    const auto betelgeuse = Plotted('S', StarNumber("Betelgeuse"));
    ClickChart(betelgeuse->X, betelgeuse->Y);
    ASSERT_TRUE(f.InfoPanel->ObjInfoPanel->Visible());

    f.Window().PressKey(ui::VK_RIGHT);  // closes the pad; the panel stays with its contents
    EXPECT_FALSE(f.Navigation->NavGroupBox->Visible());
    EXPECT_TRUE(f.InfoPanel->ObjInfoPanel->Visible());
    EXPECT_EQ(InfoLine(1), "Star: Betelgeuse");
    EXPECT_TRUE(MenusDisabled());
    f.InfoPanel->ObjInfoButton->Click();
    EXPECT_TRUE(MenusEnabled());
}

}  // namespace
}  // namespace ardow
