#include <gtest/gtest.h>

#include "interact/interact_fixture.h"

namespace ardow {
namespace {

using test::ChartFormTest;

struct HelpList {
    const char* caption;
    ui::MenuItem* TArdoMainForm::*item;
    std::unique_ptr<ui::ListBox> ReferenceLists::*list;
    int lines;
};

const HelpList kLists[] = {{"&Const. List", &TArdoMainForm::ConstList1, &ReferenceLists::ConHlp, 88},
                           {"&Star List", &TArdoMainForm::StarList1, &ReferenceLists::StarHlp, 143},
                           {"&M. Object Types", &TArdoMainForm::MObjectTypes1, &ReferenceLists::MTypeHlp, 6},
                           {"&Lunar Features", &TArdoMainForm::LunarFeatures1, &ReferenceLists::LunarHlp, 33},
                           {"&Greek Alphabet", &TArdoMainForm::GreekAlphabet1, &ReferenceLists::GreekHlp, 24}};

class HelpLists : public ChartFormTest {};

TEST_F(HelpLists, EachListLocksTheMenusUntilALineIsClicked) {
    auto& f = MakeChartForm();
    test::ChartFormTest::CentreOnConstellation(test::kOrion);
    const ViewState shown = f.View;
    for (const HelpList& h : kLists) {
        SCOPED_TRACE(h.caption);
        ui::ListBox& list = *(f.Lists.*h.list);
        EXPECT_EQ((f.*h.item)->Caption(), h.caption);
        (f.*h.item)->Trigger();
        ASSERT_TRUE(list.Visible());
        EXPECT_EQ(list.Count(), h.lines);
        EXPECT_TRUE(MenusDisabled());
        f.Window().PressKey(ui::VK_LEFT);  // the keys go to the list, not to the chart under it
        EXPECT_EQ(f.View.CenterRA, shown.CenterRA);

        list.ClickItem(h.lines - 1);
        EXPECT_FALSE(list.Visible());
        EXPECT_TRUE(MenusEnabled());
        EXPECT_EQ(list.ItemIndex(), h.lines - 1) << "the clicked line stays selected";
        EXPECT_EQ(f.Quiz.RightCount + f.Quiz.WrongCount, 0) << "nothing is judged";
        EXPECT_TRUE(dialogs->messages.empty());
    }
}

TEST_F(HelpLists, IgnoredDuringAQuiz) {
    auto& f = MakeChartForm();
    f.Mode.QuizActive = true;
    for (const HelpList& h : kLists) {
        SCOPED_TRACE(h.caption);
        (f.*h.item)->Trigger();
        EXPECT_FALSE((f.Lists.*h.list)->Visible());
        EXPECT_TRUE(MenusEnabled());
    }
}

}  // namespace
}  // namespace ardow
