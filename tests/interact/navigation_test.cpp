#include "interact/navigation.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include <functional>

#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenuBar>

#include "formats/real48.h"
#include "interact/interact_fixture.h"
#include "quiz/answers.h"
#include "support/screen.h"
#include "ui/qt_bridge.h"
#include "ui/types.h"
#include "support/qt_access.h"

namespace ardow {
namespace {

using test::ChartFormTest;
using test::kOrion;

ViewState ViewAt(long double ra, long double dec, int16_t field) {
    ViewState v;
    v.CenterRA = ra;
    v.CenterDec = dec;
    v.FieldSize = field;
    return v;
}

// ---- the steps ----

TEST(StepView, ZoomRunsThroughTheFieldSizesAndStopsAtTheLimits) {
    const std::vector<int> out{15, 19, 24, 30, 38, 48, 60, 75, 94, 118, 148, 185, 231, 289, 360, 360};
    const std::vector<int> in{360, 270, 202, 152, 114, 86, 64, 48, 36, 27, 20, 15, 15};
    ViewState v = ViewAt(5, 10, 15);
    for (std::size_t i = 1; i < out.size(); ++i) {
        ASSERT_TRUE(StepView(v, ui::VK_SUBTRACT));
        EXPECT_EQ(v.FieldSize, out[i]) << "zoom out step " << i;
    }
    for (std::size_t i = 1; i < in.size(); ++i) {
        ASSERT_TRUE(StepView(v, ui::VK_ADD));
        EXPECT_EQ(v.FieldSize, in[i]) << "zoom in step " << i;
    }
    EXPECT_EQ(v.CenterRA, 5);
    EXPECT_EQ(v.CenterDec, 10);
}

TEST(StepView, PansByWholeStepsTakenFromTheFieldSize) {
    struct Case {
        int16_t field;
        int hours, degrees;
    };
    // 60/24 = 2.5 and 36/24 = 1.5 both round to the even 2.
    for (const Case c : {Case{15, 1, 5}, Case{36, 2, 11}, Case{60, 2, 18}, Case{84, 4, 25}, Case{90, 4, 27},
                         Case{180, 8, 55}, Case{360, 15, 109}}) {
        SCOPED_TRACE(c.field);
        ViewState v = ViewAt(6, -20, c.field);
        StepView(v, ui::VK_LEFT);
        EXPECT_EQ(v.CenterRA, 6 + c.hours);
        StepView(v, ui::VK_RIGHT);
        EXPECT_EQ(v.CenterRA, 6);
        StepView(v, ui::VK_UP);
        EXPECT_EQ(v.CenterDec, -20 + c.degrees);
        StepView(v, ui::VK_DOWN);
        EXPECT_EQ(v.CenterDec, -20);
        EXPECT_EQ(v.FieldSize, c.field);
    }
}

// A damaged config.dat's field of 0 or less is drawn as the smallest field;
// every step starts from that field too, so no key is dead.
TEST(StepView, AFieldOfZeroOrLessStepsFromTheSmallestField) {
    for (const int16_t field : {int16_t(0), int16_t(-1), int16_t(-200)}) {
        SCOPED_TRACE(field);
        ViewState v = ViewAt(6, -20, field);
        StepView(v, ui::VK_LEFT);
        EXPECT_EQ(v.CenterRA, 7) << "15 / 24 rounds to one hour";
        StepView(v, ui::VK_RIGHT);
        StepView(v, ui::VK_RIGHT);
        EXPECT_EQ(v.CenterRA, 5);
        StepView(v, ui::VK_UP);
        EXPECT_EQ(v.CenterDec, -15) << "15 / 3.3 rounds to five degrees";
        StepView(v, ui::VK_DOWN);
        StepView(v, ui::VK_DOWN);
        EXPECT_EQ(v.CenterDec, -25);
        ViewState in = v;
        StepView(in, ui::VK_ADD);
        EXPECT_EQ(in.FieldSize, 15);
        StepView(v, ui::VK_SUBTRACT);
        EXPECT_EQ(v.FieldSize, 19);
    }
}

TEST(StepView, WrapsAroundZeroHoursAndStopsShortOfThePoles) {
    ViewState v = ViewAt(23.0L, 88, 15);
    StepView(v, ui::VK_LEFT);
    EXPECT_EQ(v.CenterRA, 0.0L);
    v.CenterRA = 0.5L;
    StepView(v, ui::VK_RIGHT);
    EXPECT_EQ(v.CenterRA, 23.5L);

    StepView(v, ui::VK_UP);  // 93 is past the pole
    EXPECT_EQ(v.CenterDec, R48(89.99L));
    v.CenterDec = 85;
    StepView(v, ui::VK_UP);  // landing on the pole itself is kept
    EXPECT_EQ(v.CenterDec, 90);
    v.CenterDec = -88;
    StepView(v, ui::VK_DOWN);
    EXPECT_EQ(v.CenterDec, R48(-89.99L));
}

TEST(StepView, EveryLimitAtAndOnePastItsBoundary) {
    struct Case {
        const char* what;
        int key;
        long double ra, dec;
        int16_t field;
        long double raAfter, decAfter;
        int16_t fieldAfter;
    };
    const Case cases[] = {
        {"zoom in lands on 15", ui::VK_ADD, 5, 10, 20, 5, 10, 15},
        {"zoom in would give 14", ui::VK_ADD, 5, 10, 19, 5, 10, 15},
        {"zoom in at 15", ui::VK_ADD, 5, 10, 15, 5, 10, 15},
        {"zoom out lands on 360", ui::VK_SUBTRACT, 5, 10, 288, 5, 10, 360},
        {"zoom out would give 361", ui::VK_SUBTRACT, 5, 10, 289, 5, 10, 360},
        {"zoom out just below 360", ui::VK_SUBTRACT, 5, 10, 287, 5, 10, 359},
        {"zoom out at 360", ui::VK_SUBTRACT, 5, 10, 360, 5, 10, 360},
        {"left to just below 24 h", ui::VK_LEFT, 22.5L, 10, 15, 23.5L, 10, 15},
        {"left onto 24 h is 0 h", ui::VK_LEFT, 23, 10, 15, 0, 10, 15},
        {"left past 24 h", ui::VK_LEFT, 23.5L, 10, 15, 0.5L, 10, 15},
        {"right onto 0 h stays 0 h", ui::VK_RIGHT, 1, 10, 15, 0, 10, 15},
        {"right past 0 h", ui::VK_RIGHT, 0.5L, 10, 15, 23.5L, 10, 15},
        {"up to just below 90", ui::VK_UP, 5, 84.5L, 15, 5, 89.5L, 15},
        {"up onto 90 stays 90", ui::VK_UP, 5, 85, 15, 5, 90, 15},
        {"up past 90", ui::VK_UP, 5, 85.5L, 15, 5, R48(89.99L), 15},
        {"down to just above -90", ui::VK_DOWN, 5, -84.5L, 15, 5, -89.5L, 15},
        {"down onto -90 stays -90", ui::VK_DOWN, 5, -85, 15, 5, -90, 15},
        {"down past -90", ui::VK_DOWN, 5, -85.5L, 15, 5, R48(-89.99L), 15},
    };
    for (const Case& c : cases) {
        ViewState v = ViewAt(c.ra, c.dec, c.field);
        EXPECT_TRUE(StepView(v, c.key)) << c.what;
        EXPECT_EQ(v.CenterRA, c.raAfter) << c.what;
        EXPECT_EQ(v.CenterDec, c.decAfter) << c.what;
        EXPECT_EQ(v.FieldSize, c.fieldAfter) << c.what;
    }
}

TEST(StepView, HomeRestoresTheHomeViewAndOtherKeysChangeNothing) {
    ViewState v = ViewAt(3, 4, 94);
    v.HomeRA = 5.6L;
    v.HomeDec = -5.45L;
    v.HomeFieldSize = 60;
    EXPECT_FALSE(StepView(v, 'A'));
    EXPECT_FALSE(StepView(v, ui::VK_RETURN));
    EXPECT_EQ(v.CenterRA, 3);
    EXPECT_EQ(v.FieldSize, 94);
    EXPECT_TRUE(StepView(v, ui::VK_HOME));
    EXPECT_EQ(v.CenterRA, 5.6L);
    EXPECT_EQ(v.CenterDec, -5.45L);
    EXPECT_EQ(v.FieldSize, 60);
}

TEST(ReadMessierEntry, TakesTheFirstThreeCharactersWithoutBlanks) {
    struct Case {
        const char* text;
        MessierEntry::Kind kind;
        std::optional<int16_t> value;
    };
    for (const Case c : {Case{"007", MessierEntry::Accepted, 7}, Case{" 42", MessierEntry::Accepted, 42},
                         Case{"1 2", MessierEntry::Accepted, 12}, Case{"110", MessierEntry::Accepted, 110},
                         Case{"1104", MessierEntry::Accepted, 110}, Case{"0", MessierEntry::Refused, 0},
                         Case{"111", MessierEntry::Refused, 111}, Case{"abc", MessierEntry::Refused, std::nullopt},
                         Case{"   ", MessierEntry::Empty, std::nullopt}, Case{"", MessierEntry::Empty, std::nullopt}}) {
        SCOPED_TRACE(c.text);
        const MessierEntry e = ReadMessierEntry(c.text);
        EXPECT_EQ(e.kind, c.kind);
        EXPECT_EQ(e.value, c.value);
    }
}

// ---- the centring panel ----

class Centring : public ChartFormTest {};

TEST_F(Centring, OpensWithTheConstellationButtonsInCodeOrder) {
    auto& f = MakeChartForm();
    f.ChartConst->Trigger();
    EXPECT_TRUE(f.Navigation->ChartGroupBox->Visible());
    EXPECT_EQ(f.Navigation->ChartGroupBox->Caption(), "Center Chart on Constellation or M object:");
    EXPECT_TRUE(MenusDisabled());
    EXPECT_TRUE(f.Navigation->CanButton->Focused());
    EXPECT_EQ(f.Navigation->MNumEdit->EditMask(), "999;0; ");
    EXPECT_EQ(f.Navigation->MNumPrompt->Caption(), "Messier #:");

    const char* expected[88] = {
        "And", "Ant", "Aps", "Aqr", "Aql", "Ara", "Ari", "Aur", "Boo", "Cae", "Cam", "Cnc", "CVn", "CMa", "CMi",
        "Cap", "Car", "Cas", "Cen", "Cep", "Cet", "Cha", "Cir", "Col", "Com", "CrA", "CrB", "Crv", "Crt", "Cru",
        "Cyg", "Del", "Dor", "Dra", "Equ", "Eri", "For", "Gem", "Gru", "Her", "Hor", "Hya", "Hyi", "Ind", "Lac",
        "Leo", "LMi", "Lep", "Lib", "Lup", "Lyn", "Lyr", "Men", "Mic", "Mon", "Mus", "Nor", "Oct", "Oph", "Ori",
        "Pav", "Peg", "Per", "Phe", "Pic", "Psc", "PsA", "Pup", "Pyx", "Ret", "Sge", "Sgr", "Sco", "Scl", "Sct",
        "Ser", "Sex", "Tau", "Tel", "Tri", "TrA", "Tuc", "UMa", "UMi", "Vel", "Vir", "Vol", "Vul"};
    for (int k = 0; k < 88; ++k) {
        const auto& b = *f.Navigation->RadioButtons[std::size_t(k)];
        EXPECT_EQ(b.Caption(), expected[k]) << k;
        // Eight columns of eleven, filled column by column, inside the panel.
        const auto& first = *f.Navigation->RadioButtons[std::size_t(k / 11 * 11)];
        EXPECT_EQ(b.Left(), first.Left()) << k;
        if (k % 11) { EXPECT_GT(b.Top(), f.Navigation->RadioButtons[std::size_t(k - 1)]->Top()) << k; }
        if (k >= 11) { EXPECT_GT(b.Left(), f.Navigation->RadioButtons[std::size_t(k - 11)]->Left()) << k; }
        EXPECT_LE(b.Left() + b.Width(), f.Navigation->ChartGroupBox->Width());
        EXPECT_LE(b.Top() + b.Height(), f.Navigation->MNumEdit->Top());
    }
    EXPECT_TRUE(f.Navigation->RadioButtons[0]->Checked());
}

TEST_F(Centring, OkCentresOnTheCheckedConstellationAtTheChartsFieldSize) {
    auto& f = MakeChartForm();
    f.View.FieldSize = 140;  // a zoom from before is forgotten
    CentreOnConstellation(kOrion);

    ConstRecord orion;
    ASSERT_TRUE(ReadConstRecord(kOrion, orion));
    EXPECT_FALSE(f.Navigation->ChartGroupBox->Visible());
    EXPECT_TRUE(MenusEnabled());
    EXPECT_TRUE(f.Mode.StarChartShown);
    EXPECT_EQ(f.View.CurrentConst, kOrion);
    EXPECT_EQ(f.View.FieldSize, f.ActiveOptions.FieldSizeDeg.get());
    EXPECT_EQ(f.OptionSetNo, 4);
    EXPECT_EQ(f.View.CenterRA, orion.RA.get());
    EXPECT_EQ(f.View.CenterDec, orion.Dec.get());
    EXPECT_EQ(f.View.HomeRA, orion.RA.get());
    EXPECT_EQ(f.View.HomeDec, orion.Dec.get());
    EXPECT_EQ(f.View.HomeFieldSize, f.View.FieldSize);
    EXPECT_TRUE(f.Image1->Visible());
    EXPECT_FALSE(f.Image2->Visible());
    EXPECT_TRUE(Plotted('S', StarNumber("Betelgeuse"))) << "the chart of Orion was drawn";

    // The last choice stays checked for the next opening.
    f.ChartConst->Trigger();
    EXPECT_TRUE(f.Navigation->RadioButtons[kOrion]->Checked());
    EXPECT_FALSE(f.Navigation->RadioButtons[0]->Checked());
}

// Enter presses the button drawn with the default frame: Cancel, which has
// the focus when the panel opens, and OK once the user has chosen with a
// constellation's button or the number box.
TEST_F(Centring, EnterPressesTheButtonDrawnAsDefault) {
    dir.CopyAllData();
    struct Case {
        const char* what;
        std::function<void(TChartNavigation&)> choose;
        bool centres;  // OK framed and pressed; otherwise Cancel
        int16_t constellation;
    };
    const Case cases[] = {
        {"as the panel opens", [](TChartNavigation&) {}, false, 0},
        {"Orion's button clicked", [](TChartNavigation& n) { n.RadioButtons[kOrion]->Click(); }, true, kOrion},
        {"M42 typed", [](TChartNavigation& n) { n.MNumEdit->TypeText("42"); }, true, kOrion},
        {"Orion's button, then the focus back on Cancel",
         [](TChartNavigation& n) {
             n.RadioButtons[kOrion]->Click();
             n.CanButton->SetFocus();
         },
         false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& f = MakeForm();
        f.ChartConst->Trigger();
        c.choose(*f.Navigation);
        ui::ProcessEvents();
        EXPECT_EQ(test::DrawnAsDefault(*f.Navigation->ConOKButton), c.centres);
        EXPECT_EQ(test::DrawnAsDefault(*f.Navigation->CanButton), !c.centres);
        f.Window().PressKey(ui::VK_RETURN);
        EXPECT_FALSE(f.Navigation->ChartGroupBox->Visible());
        EXPECT_EQ(f.Mode.StarChartShown, c.centres);
        EXPECT_EQ(f.View.CurrentConst, c.constellation);
        EXPECT_TRUE(MenusEnabled());
    }
}

TEST_F(Centring, KeysPanZoomAndRestoreTheChart) {
    auto& f = MakeChartForm();
    CentreOnConstellation(kOrion);
    const ViewState home = f.View;
    ASSERT_EQ(home.FieldSize, 60);
    const int betelgeuse = StarNumber("Betelgeuse");
    const PlottedObject before = *Plotted('S', betelgeuse);

    f.Window().PressKey(ui::VK_LEFT);  // 60 / 24 = 2.5: two hours east
    EXPECT_EQ(f.View.CenterRA, R48(home.CenterRA + 2));
    EXPECT_EQ(f.View.CenterRARad, R48(f.View.CenterRA * RadPerHour));
    const auto moved = Plotted('S', betelgeuse);
    ASSERT_TRUE(moved) << "still on the chart two hours away";
    EXPECT_GT(moved->X, before.X) << "the chart was redrawn: the star moved west on screen";

    f.Window().PressKey(ui::VK_UP);  // 60 / 3.3 = 18.2 degrees north
    EXPECT_EQ(f.View.CenterDec, R48(home.CenterDec + 18));

    const std::vector<int> out{75, 94, 118, 148, 185, 231, 289, 360, 360};
    for (int size : out) {
        f.Window().PressKey(ui::VK_SUBTRACT);
        ASSERT_EQ(f.View.FieldSize, size);
        EXPECT_EQ(f.View.ChartScale, R48(f.Geometry.ClientW * 53.0L / size));
    }
    const std::vector<int> in{270, 202, 152, 114, 86, 64, 48, 36, 27, 20, 15, 15};
    for (int size : in) {
        f.Window().PressKey(ui::VK_ADD);
        ASSERT_EQ(f.View.FieldSize, size);
    }

    f.Window().PressKey(ui::VK_HOME);
    EXPECT_EQ(f.View.CenterRA, home.CenterRA);
    EXPECT_EQ(f.View.CenterDec, home.CenterDec);
    EXPECT_EQ(f.View.FieldSize, 60);
    EXPECT_EQ(Plotted('S', betelgeuse)->X, before.X);
    EXPECT_EQ(Plotted('S', betelgeuse)->Y, before.Y);
    EXPECT_TRUE(MenusEnabled());
}

// Each command from every key that gives it, as the keyboard sends it, with
// and without Shift: the arrows and Home, the keypad's keys with Num Lock off
// (Shift with it on), and zooming from the keypad and the main keyboard.
TEST_F(Centring, EveryKeyOfACommandWithAndWithoutShift) {
    auto& f = MakeChartForm();
    struct Row {
        const char* key;
        int qtKey;
        const char* text;
        Qt::KeyboardModifiers mods;
        int command;
    };
    const Qt::KeyboardModifiers none = Qt::NoModifier, shift = Qt::ShiftModifier, keypad = Qt::KeypadModifier;
    const Row rows[] = {
        {"Home", Qt::Key_Home, "", none, ui::VK_HOME},
        {"Shift+Home", Qt::Key_Home, "", shift, ui::VK_HOME},
        {"keypad 7", Qt::Key_Home, "", keypad, ui::VK_HOME},
        {"Left", Qt::Key_Left, "", none, ui::VK_LEFT},
        {"Shift+Left", Qt::Key_Left, "", shift, ui::VK_LEFT},
        {"keypad 4", Qt::Key_Left, "", keypad | shift, ui::VK_LEFT},
        {"Up", Qt::Key_Up, "", none, ui::VK_UP},
        {"Shift+Up", Qt::Key_Up, "", shift, ui::VK_UP},
        {"keypad 8", Qt::Key_Up, "", keypad, ui::VK_UP},
        {"Right", Qt::Key_Right, "", none, ui::VK_RIGHT},
        {"Shift+Right", Qt::Key_Right, "", shift, ui::VK_RIGHT},
        {"keypad 6", Qt::Key_Right, "", keypad | shift, ui::VK_RIGHT},
        {"Down", Qt::Key_Down, "", none, ui::VK_DOWN},
        {"Shift+Down", Qt::Key_Down, "", shift, ui::VK_DOWN},
        {"keypad 2", Qt::Key_Down, "", keypad, ui::VK_DOWN},
        {"keypad +", Qt::Key_Plus, "+", keypad, ui::VK_ADD},
        {"Shift+keypad +", Qt::Key_Plus, "+", keypad | shift, ui::VK_ADD},
        {"=", Qt::Key_Equal, "=", none, ui::VK_ADD},
        {"Shift+= (+)", Qt::Key_Plus, "+", shift, ui::VK_ADD},
        {"keypad -", Qt::Key_Minus, "-", keypad, ui::VK_SUBTRACT},
        {"Shift+keypad -", Qt::Key_Minus, "-", keypad | shift, ui::VK_SUBTRACT},
        {"-", Qt::Key_Minus, "-", none, ui::VK_SUBTRACT},
        {"Shift+- (_)", Qt::Key_Underscore, "_", shift, ui::VK_SUBTRACT},
    };
    CentreOnConstellation(kOrion);
    const ViewState home = f.View;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.key);
        // From a step away, so that Restore has something to do.
        f.Window().PressKey(ui::VK_UP);
        ViewState expected = f.View;
        ASSERT_TRUE(StepView(expected, r.command));
        QKeyEvent press(QEvent::KeyPress, r.qtKey, r.mods, QString(r.text));
        QApplication::sendEvent(ui::test::WidgetOf(f.Window()), &press);
        EXPECT_EQ(f.View.CenterRA, expected.CenterRA);
        EXPECT_EQ(f.View.CenterDec, expected.CenterDec);
        EXPECT_EQ(f.View.FieldSize, expected.FieldSize);
        f.Window().PressKey(ui::VK_HOME);
        ASSERT_EQ(f.View.FieldSize, home.FieldSize);
    }
}

TEST_F(Centring, KeysDoNothingWithoutACentredChart) {
    auto& f = MakeChartForm();
    const ViewState start = f.View;
    f.Window().PressKey(ui::VK_LEFT);
    f.Window().PressKey(ui::VK_ADD);
    EXPECT_EQ(f.View.CenterRA, start.CenterRA);
    EXPECT_EQ(f.View.FieldSize, start.FieldSize);
    EXPECT_TRUE(f.Image2->Visible()) << "the title picture stays";

    CentreOnConstellation(kOrion);
    f.ChartLunar->Trigger();
    const ViewState atMoon = f.View;
    f.Window().PressKey(ui::VK_LEFT);
    f.Window().PressKey(ui::VK_SUBTRACT);
    EXPECT_EQ(f.View.CenterRA, atMoon.CenterRA);
    EXPECT_EQ(f.View.FieldSize, atMoon.FieldSize);
    EXPECT_TRUE(f.Image2->Visible());
    EXPECT_FALSE(f.Image1->Visible());
}

TEST_F(Centring, CancelAndEscapeChangeNothing) {
    auto& f = MakeChartForm();
    CentreOnConstellation(kOrion);
    const ViewState shown = f.View;

    f.ChartConst->Trigger();
    f.Navigation->RadioButtons[0]->Click();
    f.Navigation->CanButton->Click();
    EXPECT_FALSE(f.Navigation->ChartGroupBox->Visible());
    EXPECT_TRUE(MenusEnabled());
    EXPECT_EQ(f.View.CurrentConst, kOrion);
    EXPECT_EQ(f.View.CenterRA, shown.CenterRA);
    EXPECT_TRUE(f.Mode.StarChartShown);

    f.ChartConst->Trigger();
    for (int key : {ui::VK_ADD, ui::VK_HOME, ui::VK_LEFT})
        f.Window().PressKey(key);  // meant for the panel's buttons: the chart under it stays
    EXPECT_EQ(f.View.FieldSize, shown.FieldSize);
    EXPECT_EQ(f.View.CenterRA, shown.CenterRA);
    f.Window().PressKey(ui::VK_ESCAPE);
    EXPECT_FALSE(f.Navigation->ChartGroupBox->Visible());
    EXPECT_TRUE(MenusEnabled());
    EXPECT_EQ(f.View.CenterRA, shown.CenterRA);
}

TEST_F(Centring, AMessierNumberWinsAndIsRinged) {
    auto& f = MakeChartForm();
    f.ChartConst->Trigger();
    f.Navigation->RadioButtons[0]->Click();
    f.Navigation->MNumEdit->TypeText("042");
    f.Navigation->ConOKButton->Click();

    const auto objects = LoadCatalogue<MessierRecord>(kMessierFile, kMessierCount);
    const MessierRecord& m42 = objects[41];
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_EQ(f.MessierNumber, 42);
    EXPECT_TRUE(f.Mode.StarChartShown);
    EXPECT_EQ(f.View.CenterRA, m42.RA.get());
    EXPECT_EQ(f.View.CenterDec, m42.Dec.get());
    EXPECT_EQ(f.View.HomeRA, m42.RA.get());
    EXPECT_EQ(f.View.HomeDec, m42.Dec.get());
    EXPECT_EQ(f.View.HomeFieldSize, f.View.FieldSize);
    EXPECT_EQ(f.View.CurrentConst, m42.Con) << "the object's constellation becomes the current one";

    // The ring of radius 5 about the centre, in the Messier colour.
    const ui::Picture& chart = f.Image1->picture();
    const ui::Color ring = f.ColorSettings.MObjectColor.get();
    const int x0 = f.Geometry.MidX, y0 = f.Geometry.MidY;
    int onRing = 0;
    for (int y = y0 - 7; y <= y0 + 7; ++y)
        for (int x = x0 - 7; x <= x0 + 7; ++x) {
            const double r = std::hypot(x - x0, y - y0);
            if (r >= 3.5 && r <= 5.5 && chart.Pixel(x, y) == ring) ++onRing;
            if (r > 6.5) { EXPECT_NE(chart.Pixel(x, y), ring) << x - x0 << "," << y - y0; }
        }
    EXPECT_GE(onRing, 20);
}

TEST_F(Centring, RefusedNumbersKeepThePanelOpenAndTheChartUnchanged) {
    auto& f = MakeChartForm();
    CentreOnConstellation(kOrion);
    const ViewState shown = f.View;
    for (const char* typed : {"0", "111", "000"}) {
        SCOPED_TRACE(typed);
        dialogs->messages.clear();
        f.ChartConst->Trigger();
        f.Navigation->MNumEdit->TypeText(typed);
        f.Navigation->ConOKButton->Click();  // the focus leaves the box: its check refuses
        ASSERT_EQ(dialogs->messages.size(), 1u);
        EXPECT_EQ(dialogs->messages[0].text, kMessierNumberError);
        EXPECT_EQ(dialogs->messages[0].caption, ui::ApplicationTitle());
        EXPECT_TRUE(f.Navigation->MNumEdit->Focused());
        EXPECT_TRUE(f.Navigation->ChartGroupBox->Visible());
        EXPECT_TRUE(MenusDisabled());
        EXPECT_EQ(f.View.CenterRA, shown.CenterRA);
        EXPECT_EQ(f.View.CurrentConst, kOrion);

        // Enter with the focus still in the box presses OK: refused the same way.
        dialogs->messages.clear();
        f.Window().PressKey(ui::VK_RETURN);
        EXPECT_EQ(dialogs->messages.size(), 1u);
        EXPECT_TRUE(f.Navigation->ChartGroupBox->Visible());
        EXPECT_EQ(f.View.CenterRA, shown.CenterRA);
        f.Navigation->CanButton->Click();
    }
}

TEST_F(Centring, EnterInTheBoxCentresOnAnAcceptedNumber) {
    auto& f = MakeChartForm();
    f.ChartConst->Trigger();
    f.Navigation->MNumEdit->TypeText("45\r");
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_FALSE(f.Navigation->ChartGroupBox->Visible());
    EXPECT_EQ(f.MessierNumber, 45);
    EXPECT_EQ(f.View.CenterRA, LoadCatalogue<MessierRecord>(kMessierFile, kMessierCount)[44].RA.get());
}

TEST_F(Centring, BlanksOrRefusedKeysLeaveTheConstellationChoice) {
    auto& f = MakeChartForm();
    for (const char* typed : {"   ", "abc"}) {
        SCOPED_TRACE(typed);
        f.ChartConst->Trigger();
        f.Navigation->RadioButtons[kOrion]->Click();
        f.Navigation->MNumEdit->TypeText(typed);  // letters are not taken by the box
        f.Navigation->ConOKButton->Click();
        EXPECT_TRUE(dialogs->messages.empty());
        EXPECT_FALSE(f.Navigation->ChartGroupBox->Visible());
        EXPECT_EQ(f.View.CurrentConst, kOrion);
        EXPECT_FALSE(f.Navigation->MNumEdit->Modified());
        f.View.CurrentConst = 0;
    }
}

TEST_F(Centring, MissingCatalogueRecordsLeaveViewAndDisplayAsTheyWere) {
    auto& f = MakeChartForm();
    dir.Write("MESSIER.DAT", std::vector<uint8_t>(34 * 41));  // ends before M42
    dir.Write("const.dat", std::vector<uint8_t>(13 * 50));    // ends before Orion
    const ViewState start = f.View;

    CentreOnMessier("42");
    EXPECT_FALSE(f.Navigation->ChartGroupBox->Visible());
    EXPECT_TRUE(MenusEnabled());
    EXPECT_FALSE(f.Mode.StarChartShown);
    EXPECT_TRUE(f.Image2->Visible()) << "the title picture stays";
    EXPECT_EQ(f.View.CenterRA, start.CenterRA);
    EXPECT_EQ(f.View.FieldSize, start.FieldSize);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_NE(dialogs->messages[0].text.find("MESSIER.DAT"), std::string::npos);

    CentreOnConstellation(kOrion);
    EXPECT_FALSE(f.Mode.StarChartShown);
    EXPECT_EQ(f.View.CurrentConst, start.CurrentConst);
    EXPECT_TRUE(f.Image2->Visible());
    ASSERT_EQ(dialogs->messages.size(), 2u);
    EXPECT_NE(dialogs->messages[1].text.find("const.dat"), std::string::npos);
}

// ---- the navigation pad ----

class Pad : public ChartFormTest {
protected:
    TArdoMainForm& FormWithOrion() {
        auto& f = MakeChartForm();
        CentreOnConstellation(kOrion);
        return f;
    }
    // A spot of the chart with nothing drawn near it.
    std::pair<int, int> EmptySpot() {
        const ui::Picture& chart = form().Image1->picture();
        const ui::Color bg = form().ColorSettings.BackgroundColor.get();
        for (int y = 20; y < chart.Height() - 20; y += 7)
            for (int x = 20; x < chart.Width() - 20; x += 7) {
                bool clear = true;
                for (int dy = -3; dy <= 3 && clear; ++dy)
                    for (int dx = -3; dx <= 3 && clear; ++dx) clear = chart.Pixel(x + dx, y + dy) == bg;
                if (clear) return {x, y};
            }
        ADD_FAILURE() << "no empty spot";
        return {0, 0};
    }
};

TEST_F(Pad, OpensAtTheMouseAndIsPulledInsideTheClientArea) {
    auto& f = FormWithOrion();
    const int w = f.Window().ClientWidth(), h = f.Window().ClientHeight();
    const int pw = f.Navigation->NavGroupBox->Width(), ph = f.Navigation->NavGroupBox->Height();
    ASSERT_EQ(pw, 169);
    ASSERT_EQ(ph, 249);
    struct Case {
        int x, y, left, top;
    };
    for (const Case c : {Case{100, 50, 100, 50}, Case{w - pw - 1, h - ph - 1, w - pw - 1, h - ph - 1},
                         Case{w - pw, 50, w - pw - 5, 50}, Case{100, h - ph, 100, h - ph - 5},
                         Case{w - 2, h - 2, w - pw - 5, h - ph - 5}}) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        f.Image1->DblClick(c.x, c.y);
        ASSERT_TRUE(f.Navigation->NavGroupBox->Visible());
        EXPECT_EQ(f.Navigation->NavGroupBox->Left(), c.left);
        EXPECT_EQ(f.Navigation->NavGroupBox->Top(), c.top);
        EXPECT_TRUE(MenusDisabled());
        f.Navigation->NavCanButton->Click();
        EXPECT_FALSE(f.Navigation->NavGroupBox->Visible());
        EXPECT_TRUE(MenusEnabled());
    }
}

TEST_F(Pad, ClosingShowsTheChartUnderItAtOnce) {
    auto& f = FormWithOrion();
    f.Image1->DblClick(300, 200);
    ui::ProcessEvents();
    const int left = f.Navigation->NavGroupBox->Left(), top = f.Navigation->NavGroupBox->Top();
    const int width = f.Navigation->NavGroupBox->Width(), height = f.Navigation->NavGroupBox->Height();
    ASSERT_NE(ui::FromQRgb(test::ClientScreen(f.Window()).pixel(left + width / 2, top + height / 2)),
              f.Image1->picture().Pixel(left + width / 2, top + height / 2));
    f.Navigation->NavCanButton->Click();
    // Before any later event: the place of the pad shows the chart again.
    const QImage screen = test::ClientScreen(f.Window());
    const ui::Picture& chart = f.Image1->picture();
    ASSERT_EQ(chart.Width(), screen.width());
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x)
            ASSERT_EQ(ui::FromQRgb(screen.pixel(x, y)), chart.Pixel(x, y)) << x << "," << y;
}

TEST_F(Pad, InAWindowSmallerThanThePadItsTopLeftCornerStaysInView) {
    auto& f = FormWithOrion();
    f.Window().SetBounds(0, 0, 150, 200);
    ui::ProcessEvents();
    ASSERT_LT(f.Window().ClientHeight(), f.Navigation->NavGroupBox->Height());
    ASSERT_LT(f.Window().ClientWidth(), f.Navigation->NavGroupBox->Width());
    f.Image1->DblClick(40, 30);
    ASSERT_TRUE(f.Navigation->NavGroupBox->Visible());
    EXPECT_EQ(f.Navigation->NavGroupBox->Left(), 0);
    EXPECT_EQ(f.Navigation->NavGroupBox->Top(), 0);
}

TEST_F(Pad, EachButtonClosesThePadAndTakesOneStep) {
    auto& f = FormWithOrion();
    const ViewState home = f.View;
    struct Case {
        ui::Button* button;
        int key;
    };
    const Case cases[] = {{f.Navigation->NavLeftButton.get(), ui::VK_LEFT},   {f.Navigation->RightButton.get(), ui::VK_RIGHT},
                          {f.Navigation->NavUpButton.get(), ui::VK_UP},       {f.Navigation->Button16.get(), ui::VK_DOWN},
                          {f.Navigation->NavInButton.get(), ui::VK_ADD},      {f.Navigation->NavOutButton.get(), ui::VK_SUBTRACT},
                          {f.Navigation->NavRestoreButton.get(), ui::VK_HOME}};
    const char* captions[] = {"Left", "Right", "Up", "Down", "Zoom In", "Zoom Out", "Restore"};
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(captions[i]);
        EXPECT_EQ(c.button->Caption(), captions[i++]);
        f.Window().PressKey(ui::VK_SUBTRACT);  // away from home, so Restore shows
        ViewState expected = f.View;
        StepView(expected, c.key);
        f.Image1->DblClick(200, 200);
        ASSERT_TRUE(f.Navigation->NavGroupBox->Visible());
        c.button->Click();
        EXPECT_FALSE(f.Navigation->NavGroupBox->Visible());
        EXPECT_TRUE(MenusEnabled());
        EXPECT_EQ(f.View.CenterRA, expected.CenterRA);
        EXPECT_EQ(f.View.CenterDec, expected.CenterDec);
        EXPECT_EQ(f.View.FieldSize, expected.FieldSize);
        // Single-shot: the next button press has no pad to come from.
    }
    EXPECT_EQ(f.View.FieldSize, home.FieldSize);
    EXPECT_EQ(f.Navigation->NavCanButton->Caption(), "Cancel");
    EXPECT_EQ(f.Navigation->NavGroupBox->Caption(), "Chart Navigation");
}

TEST_F(Pad, AnyOtherKeyClosesItWithoutRedrawing) {
    auto& f = FormWithOrion();
    const ViewState shown = f.View;
    f.Image1->picture().canvas().SetPixel(3, 3, ui::Rgb(1, 2, 3));  // a redraw would wipe it
    f.Image1->DblClick(300, 200);
    f.Window().PressKey('A');
    EXPECT_FALSE(f.Navigation->NavGroupBox->Visible());
    EXPECT_TRUE(MenusEnabled());
    EXPECT_EQ(f.View.CenterRA, shown.CenterRA);
    EXPECT_EQ(f.Image1->picture().Pixel(3, 3), ui::Rgb(1, 2, 3));

    f.Image1->DblClick(300, 200);
    f.Window().PressKey(ui::VK_DOWN);
    EXPECT_FALSE(f.Navigation->NavGroupBox->Visible());
    EXPECT_EQ(f.View.CenterDec, R48(shown.CenterDec - 18));
    EXPECT_NE(f.Image1->picture().Pixel(3, 3), ui::Rgb(1, 2, 3));
}

TEST_F(Pad, StaysClosedWhereItCouldNotMoveTheChart) {
    auto& f = MakeChartForm();
    f.Image1->DblClick(100, 100);  // no chart centred yet
    EXPECT_FALSE(f.Navigation->NavGroupBox->Visible());

    CentreOnConstellation(kOrion);
    f.Mode.QuizActive = true;
    f.Image1->DblClick(100, 100);
    EXPECT_FALSE(f.Navigation->NavGroupBox->Visible());
    f.Mode.QuizActive = false;

    f.ConstList1->Trigger();  // a list waits for its click
    f.Image1->DblClick(100, 100);
    EXPECT_FALSE(f.Navigation->NavGroupBox->Visible());
    f.Lists.ConHlp->ClickItem(0);
    EXPECT_TRUE(MenusEnabled());

    // The information panel is up: a double-click on an empty spot does nothing.
    const auto betelgeuse = Plotted('S', StarNumber("Betelgeuse"));
    ASSERT_TRUE(betelgeuse);
    ClickChart(betelgeuse->X, betelgeuse->Y);
    ASSERT_TRUE(f.Mode.InfoShown);
    const auto [x, y] = EmptySpot();
    f.Image1->DblClick(WindowX(x), WindowY(y));
    EXPECT_FALSE(f.Navigation->NavGroupBox->Visible());
}

// ---- the keyboard after panels, menus and dialogs ----

class KeysReachTheChart : public Pad {
protected:
    // One step left of the view at hand, as the key gives it.
    void ExpectLeftPans(const char* after) {
        SCOPED_TRACE(after);
        auto& f = form();
        ViewState expected = f.View;
        StepView(expected, ui::VK_LEFT);
        f.Window().PressKey(ui::VK_LEFT);
        EXPECT_EQ(f.View.CenterRA, expected.CenterRA) << "the key did not reach the chart";
    }
    ui::Control* Focused() {
        auto& f = form();
        for (ui::Control* c : {static_cast<ui::Control*>(f.InfoPanel->ObjInfoButton.get()), static_cast<ui::Control*>(f.Navigation->NavLeftButton.get()),
                               static_cast<ui::Control*>(f.Navigation->RightButton.get())})
            if (c->Focused()) return c;
        return nullptr;
    }
};

// Choosing a menu command with the keyboard leaves the focus in the menu bar;
// with no menu open there, keys belong to the chart.
TEST_F(KeysReachTheChart, AfterTheMenuBarWasUsedWithTheKeyboard) {
    auto& f = FormWithOrion();
    auto* bar = static_cast<QMainWindow*>(ui::test::WidgetOf(f.Window()))->menuBar();
    bar->setFocus(Qt::MenuBarFocusReason);
    ASSERT_TRUE(bar->hasFocus());
    ExpectLeftPans("focus in the menu bar");
    f.Window().PressKey(ui::VK_ADD);
    EXPECT_EQ(f.View.FieldSize, 45) << "60 less a quarter";
    f.Window().PressKey(ui::VK_HOME);
    EXPECT_EQ(f.View.FieldSize, 60);
}

// With the pad and the information panel up together, their buttons hold no
// typed input: after clicking either, the keys still move the chart.
TEST_F(KeysReachTheChart, WithThePadAndTheInformationPanelUpTogether) {
    auto& f = FormWithOrion();
    const auto betelgeuse = Plotted('S', StarNumber("Betelgeuse"));
    ASSERT_TRUE(betelgeuse);
    // The pad first, then a star clicked: both panels are up.
    const auto bothUp = [&] {
        f.Image1->DblClick(300, 300);
        ASSERT_TRUE(f.Navigation->NavGroupBox->Visible());
        ClickChart(betelgeuse->X, betelgeuse->Y);
        ASSERT_TRUE(f.InfoPanel->ObjInfoPanel->Visible());
    };
    bothUp();
    f.Navigation->RightButton->Click();
    EXPECT_FALSE(f.Navigation->NavGroupBox->Visible());
    EXPECT_EQ(Focused(), nullptr) << "the focus went on to another panel's button";
    ExpectLeftPans("a pad button clicked");
    f.InfoPanel->ObjInfoButton->SetFocus();  // as a Tab or an earlier click leaves it
    ExpectLeftPans("the focus on the panel's OK");
    EXPECT_TRUE(f.InfoPanel->ObjInfoPanel->Visible());
    f.InfoPanel->ObjInfoButton->Click();

    CentreOnConstellation(kOrion);
    bothUp();
    f.Navigation->NavCanButton->Click();
    ExpectLeftPans("the pad's Cancel clicked");
    f.InfoPanel->ObjInfoButton->Click();

    CentreOnConstellation(kOrion);
    bothUp();
    f.InfoPanel->ObjInfoButton->Click();
    EXPECT_FALSE(f.InfoPanel->ObjInfoPanel->Visible());
    EXPECT_TRUE(f.Navigation->NavGroupBox->Visible());
    EXPECT_EQ(Focused(), nullptr);
    f.Navigation->NavLeftButton->SetFocus();
    ExpectLeftPans("the panel's OK clicked, the focus in the pad");
    EXPECT_FALSE(f.Navigation->NavGroupBox->Visible()) << "the key closes the pad as it steps";
    EXPECT_TRUE(MenusEnabled());
}

// Keys without a command close the pad, the punctuation keys among them, and
// keys our codes do not name (a letter of another alphabet, a shifted digit).
TEST_F(KeysReachTheChart, PunctuationKeysCloseThePad) {
    auto& f = FormWithOrion();
    const auto closesThePad = [&](const std::function<void()>& press) {
        f.Image1->DblClick(300, 300);
        ASSERT_TRUE(f.Navigation->NavGroupBox->Visible());
        f.Navigation->NavUpButton->SetFocus();
        press();
        EXPECT_FALSE(f.Navigation->NavGroupBox->Visible());
        EXPECT_TRUE(MenusEnabled());
    };
    for (const int key : {186, 222, 219, 221, 220, 192}) {
        SCOPED_TRACE(key);
        closesThePad([&] { f.Window().PressKey(key); });
    }
    for (const auto& [key, text] : {std::pair{int(Qt::Key_Exclam), QString("!")}, {int(Qt::Key_unknown), QString("é")}}) {
        SCOPED_TRACE(text.toStdString());
        closesThePad([&, key = key, text = text] {  // clang 14 captures no structured binding itself
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
            QApplication::sendEvent(ui::test::WidgetOf(*f.Navigation->NavUpButton), &press);  // the key goes to the focused button
        });
    }
}

// Panels that wait for typed input keep their keys.
TEST_F(KeysReachTheChart, ButNotWhileTheCentringPanelIsUp) {
    auto& f = FormWithOrion();
    const ViewState shown = f.View;
    f.ChartConst->Trigger();
    f.Navigation->RadioButtons[3]->Click();
    f.Window().PressKey(ui::VK_DOWN);
    EXPECT_TRUE(f.Navigation->RadioButtons[4]->Checked()) << "the arrow moves between the panel's buttons";
    f.Window().PressKey(ui::VK_LEFT);
    EXPECT_EQ(f.View.CenterRA, shown.CenterRA);
    f.Navigation->CanButton->Click();
    ExpectLeftPans("the panel closed");
}

}  // namespace
}  // namespace ardow
