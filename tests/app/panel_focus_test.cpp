// Every panel that waits for input has the keyboard as it opens: its keys go
// to the control the user is to use first, never to the chart under it.
#include <functional>

#include <gtest/gtest.h>

#include "app/ardo_main_form.h"
#include "support/form_fixture.h"
#include "support/quiz_access.h"
#include "ui/types.h"

namespace ardow {
namespace {

using test::FormTest;

// A panel as it opens, and the control that is to have the keyboard.
struct Opened {
    ui::Control* panel;
    ui::Control* focused;
};
struct Row {
    const char* panel;
    std::function<Opened(TArdoMainForm&)> open;
};

class PanelFocus : public FormTest {
protected:
    // A fresh form over the shipped data with Orion's chart on screen, which an
    // arrow key that reached it would pan.
    TArdoMainForm& FormWithOrion() {
        auto& f = MakeForm();
        f.ChartConst->Trigger();
        f.Navigation->RadioButtons[59]->Click();
        f.Navigation->ConOKButton->Click();
        return f;
    }
    void ClickChart() { form().Image1->Click(form().Geometry.MidX, form().Geometry.MidY); }
    void ClickPicture() { form().Image2->Click(form().Geometry.MidX, form().Geometry.MidY); }
};

// A list that is its own panel.
Opened List(const std::unique_ptr<ui::ListBox>& list) { return {list.get(), list.get()}; }

// The panels a user opens over the chart, from the menus.
TEST_F(PanelFocus, APanelOpenedOverTheChartHasTheKeyboard) {
    dir.CopyAllData();
    const Row rows[] = {
        {"centring panel", [](TArdoMainForm& f) {
             f.ChartConst->Trigger();
             return Opened{f.Navigation->ChartGroupBox.get(), f.Navigation->CanButton.get()};
         }},
        {"options panel", [](TArdoMainForm& f) {
             f.Charts2->Trigger();
             return Opened{f.OptionsPanel->ConfigGroupBox.get(), f.OptionsPanel->CfgFieldSizeEdit.get()};
         }},
        {"colour editor", [](TArdoMainForm& f) {
             f.Colors->Trigger();
             return Opened{f.ColorEditor->ColorGroupBox.get(), f.ColorEditor->BitBtn1.get()};
         }},
        {"progress panel", [](TArdoMainForm& f) {
             f.Progress1->Trigger();
             return Opened{f.ProgressPanel->ProgressGroup.get(), f.ProgressPanel->QuizList.get()};
         }},
        {"constellation list", [](TArdoMainForm& f) { f.ConstList1->Trigger(); return List(f.Lists.ConHlp); }},
        {"star list", [](TArdoMainForm& f) { f.StarList1->Trigger(); return List(f.Lists.StarHlp); }},
        {"Messier type list", [](TArdoMainForm& f) { f.MObjectTypes1->Trigger(); return List(f.Lists.MTypeHlp); }},
        {"lunar feature list", [](TArdoMainForm& f) { f.LunarFeatures1->Trigger(); return List(f.Lists.LunarHlp); }},
        {"Greek alphabet", [](TArdoMainForm& f) { f.GreekAlphabet1->Trigger(); return List(f.Lists.GreekHlp); }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.panel);
        auto& f = FormWithOrion();
        const ViewState shown = f.View;
        const Opened opened = r.open(f);
        ui::ProcessEvents();
        ASSERT_TRUE(opened.panel->Visible());
        EXPECT_TRUE(opened.focused->Focused());
        for (int key : {ui::VK_LEFT, ui::VK_RIGHT, ui::VK_UP, ui::VK_DOWN, ui::VK_ADD, ui::VK_SUBTRACT}) {
            f.Window().PressKey(key);
            EXPECT_EQ(f.View.CenterRA, shown.CenterRA) << "a key panned the chart under the panel";
            EXPECT_EQ(f.View.CenterDec, shown.CenterDec) << "a key panned the chart under the panel";
            EXPECT_EQ(f.View.FieldSize, shown.FieldSize) << "a key zoomed the chart under the panel";
        }
        EXPECT_TRUE(opened.panel->Visible());
    }
}

// The panels of a quiz run: its start panels, its answer inputs and the verdict.
TEST_F(PanelFocus, APanelOfAQuizRunHasTheKeyboard) {
    dir.CopyAllData();
    const Row rows[] = {
        {"constellation answers", [this](TArdoMainForm& f) {
             f.ConQuiz1->Trigger();
             ClickChart();
             return List(f.Lists.ConHlp);
         }},
        {"the verdict", [this](TArdoMainForm& f) {
             f.ConQuiz1->Trigger();
             ClickChart();
             f.Lists.ConHlp->ClickItem(0);
             return Opened{f.Quizzes->QRightWrongGroup.get(), f.Quizzes->NextQButton.get()};
         }},
        {"star quiz start", [](TArdoMainForm& f) {
             f.StarQuiz1->Trigger();
             return Opened{StarQuizOf(f).StarMagGroup.get(), StarQuizOf(f).MagLimitEdit.get()};
         }},
        {"star answers", [this](TArdoMainForm& f) {
             f.StarQuiz1->Trigger();
             StarQuizOf(f).MagOKButton->Click();
             ClickChart();
             return List(f.Lists.StarHlp);
         }},
        {"Messier quiz start", [](TArdoMainForm& f) {
             f.MesQuiz1->Trigger();
             return Opened{MessierQuizOf(f).MQuizGroup.get(), MessierQuizOf(f).MNumRadio.get()};
         }},
        {"Messier number", [this](TArdoMainForm& f) {
             f.MesQuiz1->Trigger();
             MessierQuizOf(f).MWhichDoneButton->Click();
             ClickChart();
             return Opened{MessierQuizOf(f).MQNumGroup.get(), MessierQuizOf(f).MQNumEdit.get()};
         }},
        {"Messier types", [this](TArdoMainForm& f) {
             f.MesQuiz1->Trigger();
             MessierQuizOf(f).MObjTypeRadio->Click();
             MessierQuizOf(f).MWhichDoneButton->Click();
             ClickChart();
             return List(f.Lists.MTypeHlp);
         }},
        {"lunar answers", [this](TArdoMainForm& f) {
             f.LunarQuiz1->Trigger();
             ClickPicture();
             return List(f.Lists.LunarHlp);
         }},
        {"Greek answers", [this](TArdoMainForm& f) {
             f.GreekQuiz1->Trigger();
             ClickPicture();
             return List(f.Lists.GreekHlp);
         }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.panel);
        auto& f = MakeForm();
        const Opened opened = r.open(f);
        ui::ProcessEvents();
        ASSERT_TRUE(opened.panel->Visible());
        EXPECT_TRUE(opened.focused->Focused());
    }
}

}  // namespace
}  // namespace ardow
