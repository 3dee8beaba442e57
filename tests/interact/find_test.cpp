// Charts > Find...: typing a name, choosing a match, landing on the object.
#include "interact/find_panel.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/qt_access.h"

#include "chart/renderer.h"
#include "interact/interact_fixture.h"
#include "support/pictures.h"
#include "ui/types.h"

namespace ardow {
namespace {

using test::ChartFormTest;
using test::SamePicture;

class Find : public ChartFormTest {
protected:
    // The chart the renderer draws centred on the place at the charts' field
    // size, with the ring of radius 5 in the Messier colour drawn here.
    void ExpectChartCentredOn(long double ra, long double dec, int16_t con) {
        auto& f = form();
        ViewState view = f.View;
        view.CenterRA = ra;
        view.CenterDec = dec;
        view.CurrentConst = con;
        ApplyView(view, f.Geometry);
        ui::Picture expected;
        expected.Create(f.Image1->picture().Width(), f.Image1->picture().Height());
        PlottedTable plotted;
        DrawChart(expected.canvas(), view, f.Geometry, f.ActiveOptions, f.ColorSettings, plotted);
        const Pixel c = ProjectPoint(view, f.Geometry, ra, dec);
        ui::Canvas& canvas = expected.canvas();
        canvas.SetPenColor(f.ColorSettings.MObjectColor.get());
        canvas.SetBrushStyle(ui::BrushStyle::Clear);
        canvas.Ellipse(c.X - 5, c.Y - 5, c.X + 5, c.Y + 5);
        EXPECT_TRUE(SamePicture(f.Image1->picture(), expected));
        EXPECT_EQ(f.View.CenterRA, ra);
        EXPECT_EQ(f.View.CenterDec, dec);
        EXPECT_EQ(f.View.HomeRA, ra) << "Home comes back here";
        EXPECT_EQ(f.View.HomeDec, dec);
        EXPECT_EQ(f.View.CurrentConst, con);
    }
};

// Names as users type them, each landing on its star with the star's panel.
TEST_F(Find, AStarsNamesAndDesignationsCentreOnItWithItsPanel) {
    struct Case {
        const char* typed;
        const char* star;
        const char* firstLine;
    };
    const Case cases[] = {
        {"vega", "Vega", "Star: Vega"},           {"VEGA", "Vega", "Star: Vega"},
        {"alpha Lyr", "Vega", "Star: Vega"},      {"\xCE\xB1 Lyr", "Vega", "Star: Vega"},  // α typed as a letter
        {"Alp  Lyr", "Vega", "Star: Vega"},       {"betelg", "Betelgeuse", "Star: Betelgeuse"},
        {"  Rigel ", "Rigel", "Star: Rigel"},
    };
    auto& f = MakeChartForm();
    const auto stars = LoadCatalogue<NamedStarRecord>(kStarNameFile, kNamedStarCount);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        FindByTyping(c.typed);
        EXPECT_FALSE(f.FindPanel->Open());
        EXPECT_TRUE(dialogs->messages.empty()) << dialogs->LastText();
        const int number = StarNumber(c.star);
        ASSERT_GT(number, 0);
        const NamedStarRecord& star = stars[std::size_t(number - 1)];
        ExpectChartCentredOn(star.RA.get(), star.Dec.get(), star.Con);
        EXPECT_TRUE(f.Mode.StarChartShown) << "the keys move it";
        EXPECT_TRUE(f.InfoPanel->ObjInfoPanel->Visible());
        EXPECT_TRUE(f.Mode.InfoShown);
        EXPECT_EQ(InfoLine(1), c.firstLine);
        EXPECT_FALSE(f.InfoPanel->CommonNameLine->Visible());
        EXPECT_EQ(f.InfoPanel->ObjInfoPanel->Height(), 225);
        EXPECT_EQ(f.InfoPanel->ObjInfoPanel->Left(), 5) << "at the centre: the left side";
        f.InfoPanel->ObjInfoButton->Click();
        EXPECT_TRUE(MenusEnabled());
    }
}

// A Messier object by number or common name lands where the centring panel's
// number lands, ring and all; its panel has its common name below the seven lines.
TEST_F(Find, AMessierObjectLandsAsTheCentringPanelsNumberDoes) {
    struct Case {
        const char* typed;
        const char* number;
        const char* nameLine;  // "" for none
    };
    const Case cases[] = {{"M42", "42", "Name: Orion Nebula"},   {"m 42", "42", "Name: Orion Nebula"},
                          {"orion neb", "42", "Name: Orion Nebula"}, {"Pleiades", "45", "Name: Pleiades"},
                          {"seven sisters", "45", "Name: Pleiades"}, {"Crab", "1", "Name: Crab Nebula"},
                          {"NGC 1976", "42", "Name: Orion Nebula"},  {"M2", "2", ""}};
    auto& f = MakeChartForm();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        CentreOnMessier(c.number);
        ui::Picture centred;
        centred.CopyFrom(f.Image1->picture());
        CentreOnConstellation(0);
        FindByTyping(c.typed);
        EXPECT_TRUE(dialogs->messages.empty()) << dialogs->LastText();
        EXPECT_TRUE(SamePicture(f.Image1->picture(), centred));
        ASSERT_TRUE(f.InfoPanel->ObjInfoPanel->Visible());
        EXPECT_EQ(InfoLine(1).substr(0, 1 + std::string(c.number).size() + 1), "M" + std::string(c.number) + ",");
        EXPECT_EQ(f.InfoPanel->CommonNameLine->Caption(), c.nameLine);
        const bool named = *c.nameLine != '\0';
        EXPECT_EQ(f.InfoPanel->CommonNameLine->Visible(), named);
        // The Part's panel, one line taller for the name, its OK button below it.
        EXPECT_EQ(f.InfoPanel->ObjInfoPanel->Height(), named ? 249 : 225);
        EXPECT_EQ(f.InfoPanel->ObjInfoButton->Top(), named ? 212 : 188);
        EXPECT_EQ(f.InfoPanel->InfoLines[6]->Top(), 12 + 6 * 24) << "the seven lines stay where they are";
        f.InfoPanel->ObjInfoButton->Click();
    }
}

TEST_F(Find, AConstellationLandsAsTheCentringPanelsButtonDoes) {
    auto& f = MakeChartForm();
    for (const char* typed : {"Orion", "ori", "Ori"}) {
        SCOPED_TRACE(typed);
        CentreOnConstellation(test::kOrion);
        ui::Picture centred;
        centred.CopyFrom(f.Image1->picture());
        const ViewState shown = f.View;
        CentreOnConstellation(0);
        FindByTyping(typed);
        EXPECT_TRUE(SamePicture(f.Image1->picture(), centred));
        EXPECT_EQ(f.View.HomeRA, shown.HomeRA);
        EXPECT_EQ(f.View.CurrentConst, test::kOrion);
        EXPECT_FALSE(f.InfoPanel->ObjInfoPanel->Visible()) << "a constellation has no panel";
        EXPECT_TRUE(MenusEnabled());
    }
}

TEST_F(Find, ALunarFeatureOpensTheLunarChart) {
    auto& f = MakeChartForm();
    CentreOnConstellation(test::kOrion);
    FindByTyping("Copernicus");
    EXPECT_TRUE(dialogs->messages.empty()) << dialogs->LastText();
    EXPECT_TRUE(f.Image2->Visible());
    EXPECT_FALSE(f.Image1->Visible());
    EXPECT_FALSE(f.Mode.StarChartShown);
    EXPECT_TRUE(MenusEnabled());
}

// The list under the box follows the typing; Down and Up move in it, Enter
// takes the line moved to, a click takes its line.
TEST_F(Find, TheListFollowsTheTypingAndTheArrowsChoose) {
    auto& f = MakeChartForm();
    f.ChartFind->Trigger();
    ui::CompletionEdit& box = *f.FindPanel->NameEdit;
    EXPECT_TRUE(box.Focused());
    EXPECT_TRUE(MenusDisabled());
    box.TypeText("veg");
    ASSERT_FALSE(box.Choices().empty());
    EXPECT_EQ(box.Choices().front(), "Vega (\xCE\xB1 Lyr)");
    box.TypeText("a");
    EXPECT_EQ(box.Choices().front(), "Vega (\xCE\xB1 Lyr)");
    box.SetText("");
    EXPECT_TRUE(box.Choices().empty());
    box.TypeText("M4");
    const std::vector<std::string> lines = box.Choices();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "M4");
    EXPECT_EQ(box.ChoiceIndex(), -1);
    box.PressKey(ui::VK_DOWN);
    box.PressKey(ui::VK_DOWN);
    box.PressKey(ui::VK_DOWN);
    box.PressKey(ui::VK_UP);
    EXPECT_EQ(box.ChoiceIndex(), 1);
    const std::string second = lines[1];  // "M40 (Winnecke 4)", the next shortest
    EXPECT_EQ(second.substr(0, 3), "M40");
    box.PressKey(ui::VK_RETURN);
    EXPECT_FALSE(f.FindPanel->Open());
    EXPECT_EQ(InfoLine(1).substr(0, 4), "M40,");
    f.InfoPanel->ObjInfoButton->Click();

    f.ChartFind->Trigger();
    box.TypeText("Deneb");
    ASSERT_GE(box.Choices().size(), 2u) << "Deneb and the Denebs of other stars";
    const std::string line = box.Choices()[1];
    box.ClickChoice(1);
    EXPECT_FALSE(f.FindPanel->Open());
    EXPECT_EQ(InfoLine(1), "Star: " + line.substr(0, line.find(" (")));
}

TEST_F(Find, ANameThatMatchesNothingIsToldAndThePanelStays) {
    auto& f = MakeChartForm();
    CentreOnConstellation(test::kOrion);
    const ViewState shown = f.View;
    FindByTyping("xyzzy");
    EXPECT_EQ(dialogs->LastText(), "No object is called \"xyzzy\".");
    EXPECT_EQ(dialogs->messages.back().caption, ui::ApplicationTitle());
    EXPECT_TRUE(f.FindPanel->Open());
    EXPECT_TRUE(f.FindPanel->NameEdit->Focused());
    EXPECT_TRUE(MenusDisabled());
    EXPECT_EQ(f.View.CenterRA, shown.CenterRA);
    // Blanks only name nothing at all: nothing is said.
    dialogs->messages.clear();
    f.FindPanel->NameEdit->SetText("   ");
    f.FindPanel->NameEdit->PressKey(ui::VK_RETURN);
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_TRUE(f.FindPanel->Open());
    // Escape closes it, and the menus come back.
    f.FindPanel->NameEdit->PressKey(ui::VK_ESCAPE);
    EXPECT_FALSE(f.FindPanel->Open());
    EXPECT_TRUE(MenusEnabled());
    EXPECT_EQ(f.View.CenterRA, shown.CenterRA);
}

// Typing beyond the longest name a user could mean is refused key by key, as
// a full box refuses; nothing is said until Enter.
TEST_F(Find, AHugeTypedTextIsRefusedQuietly) {
    auto& f = MakeChartForm();
    f.ChartFind->Trigger();
    f.FindPanel->NameEdit->TypeText(std::string(5000, 'm'));
    EXPECT_EQ(f.FindPanel->NameEdit->Text(), std::string(kTypedNameLimit, 'm'));
    EXPECT_TRUE(f.FindPanel->NameEdit->Choices().empty());
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_TRUE(f.FindPanel->Open());
}

// The Find panel waits for typing: it locks the menus, and no other panel's
// lock lets Charts > Find... through.
TEST_F(Find, TheMenuLockHoldsFindAsEveryCommand) {
    auto& f = MakeChartForm();
    f.ChartConst->Trigger();
    ui::test::ActionOf(*f.ChartFind)->trigger();  // as its shortcut would
    EXPECT_FALSE(f.FindPanel->Open());
    f.Navigation->CanButton->Click();
    ui::test::ActionOf(*f.ChartFind)->trigger();
    EXPECT_TRUE(f.FindPanel->Open());
    EXPECT_EQ(f.ChartFind->Shortcut(), "Ctrl+F");
    ui::test::ActionOf(*f.ChartConst)->trigger();
    EXPECT_FALSE(f.Navigation->ChartGroupBox->Visible());
    // The chart under the panel takes no click.
    f.FindPanel->FindCanButton->Click();
    EXPECT_FALSE(f.FindPanel->Open());
    EXPECT_TRUE(MenusEnabled());
}

// Without mnames.dat the user is told once what is missing, and every other
// name is still found.
TEST_F(Find, WithoutTheCommonNamesEveryOtherNameIsFound) {
    dir.CopyAllData();
    dir.Remove("mnames.dat");
    auto& f = MakeForm();
    f.ChartFind->Trigger();
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_NE(dialogs->LastText().find("mnames.dat"), std::string::npos) << dialogs->LastText();
    EXPECT_NE(dialogs->LastText().find("Nothing else is lost"), std::string::npos) << dialogs->LastText();
    EXPECT_TRUE(f.FindPanel->NameEdit->Focused());
    f.FindPanel->NameEdit->TypeText("Orion Nebula");
    f.FindPanel->NameEdit->PressKey(ui::VK_RETURN);
    EXPECT_EQ(dialogs->LastText(), "No object is called \"Orion Nebula\".");
    f.FindPanel->NameEdit->SetText("M42");
    f.FindPanel->NameEdit->PressKey(ui::VK_RETURN);
    EXPECT_FALSE(f.FindPanel->Open());
    EXPECT_EQ(InfoLine(1).substr(0, 4), "M42,");
    EXPECT_FALSE(f.InfoPanel->CommonNameLine->Visible());
    f.InfoPanel->ObjInfoButton->Click();
    const std::size_t told = dialogs->messages.size();
    f.ChartFind->Trigger();
    EXPECT_EQ(dialogs->messages.size(), told) << "told once a run";
}

}  // namespace
}  // namespace ardow
