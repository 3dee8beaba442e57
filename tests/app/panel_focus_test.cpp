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

// The panels a user opens over the chart, from the menus.
TEST_F(PanelFocus, APanelOpenedOverTheChartHasTheKeyboard) {
    dir.CopyAllData();
    struct Row {
        const char* panel;
        std::function<void(TArdoMainForm&)> open;
        std::function<ui::Control&(TArdoMainForm&)> shown, focused;
    };
    const Row rows[] = {
        {"centring panel", [](TArdoMainForm& f) { f.ChartConst->Trigger(); },
         [](TArdoMainForm& f) -> ui::Control& { return *f.Navigation->ChartGroupBox; },
         [](TArdoMainForm& f) -> ui::Control& { return *f.Navigation->CanButton; }},
        {"options panel", [](TArdoMainForm& f) { f.Charts2->Trigger(); },
         [](TArdoMainForm& f) -> ui::Control& { return *f.OptionsPanel->ConfigGroupBox; },
         [](TArdoMainForm& f) -> ui::Control& { return *f.OptionsPanel->CfgFieldSizeEdit; }},
        {"colour editor", [](TArdoMainForm& f) { f.Colors->Trigger(); },
         [](TArdoMainForm& f) -> ui::Control& { return *f.ColorEditor->ColorGroupBox; },
         [](TArdoMainForm& f) -> ui::Control& { return *f.ColorEditor->BitBtn1; }},
        {"progress panel", [](TArdoMainForm& f) { f.Progress1->Trigger(); },
         [](TArdoMainForm& f) -> ui::Control& { return *f.ProgressPanel->ProgressGroup; },
         [](TArdoMainForm& f) -> ui::Control& { return *f.ProgressPanel->QuizList; }},
        {"constellation list", [](TArdoMainForm& f) { f.ConstList1->Trigger(); },
         [](TArdoMainForm& f) -> ui::Control& { return *f.Lists.ConHlp; },
         [](TArdoMainForm& f) -> ui::Control& { return *f.Lists.ConHlp; }},
        {"star list", [](TArdoMainForm& f) { f.StarList1->Trigger(); },
         [](TArdoMainForm& f) -> ui::Control& { return *f.Lists.StarHlp; },
         [](TArdoMainForm& f) -> ui::Control& { return *f.Lists.StarHlp; }},
        {"Messier type list", [](TArdoMainForm& f) { f.MObjectTypes1->Trigger(); },
         [](TArdoMainForm& f) -> ui::Control& { return *f.Lists.MTypeHlp; },
         [](TArdoMainForm& f) -> ui::Control& { return *f.Lists.MTypeHlp; }},
        {"lunar feature list", [](TArdoMainForm& f) { f.LunarFeatures1->Trigger(); },
         [](TArdoMainForm& f) -> ui::Control& { return *f.Lists.LunarHlp; },
         [](TArdoMainForm& f) -> ui::Control& { return *f.Lists.LunarHlp; }},
        {"Greek alphabet", [](TArdoMainForm& f) { f.GreekAlphabet1->Trigger(); },
         [](TArdoMainForm& f) -> ui::Control& { return *f.Lists.GreekHlp; },
         [](TArdoMainForm& f) -> ui::Control& { return *f.Lists.GreekHlp; }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.panel);
        auto& f = FormWithOrion();
        const ViewState shown = f.View;
        r.open(f);
        ui::ProcessEvents();
        ASSERT_TRUE(r.shown(f).Visible());
        EXPECT_TRUE(r.focused(f).Focused());
        for (int key : {ui::VK_LEFT, ui::VK_RIGHT, ui::VK_UP, ui::VK_DOWN, ui::VK_ADD, ui::VK_SUBTRACT}) {
            f.Window().PressKey(key);
            EXPECT_EQ(f.View.CenterRA, shown.CenterRA) << "a key panned the chart under the panel";
            EXPECT_EQ(f.View.CenterDec, shown.CenterDec) << "a key panned the chart under the panel";
            EXPECT_EQ(f.View.FieldSize, shown.FieldSize) << "a key zoomed the chart under the panel";
        }
        EXPECT_TRUE(r.shown(f).Visible());
    }
}

// The panels of a quiz run: its start panels, its answer inputs and the verdict.
TEST_F(PanelFocus, APanelOfAQuizRunHasTheKeyboard) {
    dir.CopyAllData();
    struct Row {
        const char* panel;
        std::function<void(TArdoMainForm&)> open;
        std::function<ui::Control&(TArdoMainForm&)> shown, focused;
    };
    const Row rows[] = {
        {"constellation answers",
         [this](TArdoMainForm& f) {
             f.ConQuiz1->Trigger();
             ClickChart();
         },
         [](TArdoMainForm& f) -> ui::Control& { return *f.Lists.ConHlp; },
         [](TArdoMainForm& f) -> ui::Control& { return *f.Lists.ConHlp; }},
        {"the verdict",
         [this](TArdoMainForm& f) {
             f.ConQuiz1->Trigger();
             ClickChart();
             f.Lists.ConHlp->ClickItem(0);
         },
         [](TArdoMainForm& f) -> ui::Control& { return *f.Quizzes->QRightWrongGroup; },
         [](TArdoMainForm& f) -> ui::Control& { return *f.Quizzes->NextQButton; }},
        {"star quiz start", [](TArdoMainForm& f) { f.StarQuiz1->Trigger(); },
         [](TArdoMainForm& f) -> ui::Control& { return *StarQuizOf(f).StarMagGroup; },
         [](TArdoMainForm& f) -> ui::Control& { return *StarQuizOf(f).MagLimitEdit; }},
        {"star answers",
         [this](TArdoMainForm& f) {
             f.StarQuiz1->Trigger();
             StarQuizOf(f).MagOKButton->Click();
             ClickChart();
         },
         [](TArdoMainForm& f) -> ui::Control& { return *f.Lists.StarHlp; },
         [](TArdoMainForm& f) -> ui::Control& { return *f.Lists.StarHlp; }},
        {"Messier quiz start", [](TArdoMainForm& f) { f.MesQuiz1->Trigger(); },
         [](TArdoMainForm& f) -> ui::Control& { return *MessierQuizOf(f).MQuizGroup; },
         [](TArdoMainForm& f) -> ui::Control& { return *MessierQuizOf(f).MNumRadio; }},
        {"Messier number",
         [this](TArdoMainForm& f) {
             f.MesQuiz1->Trigger();
             MessierQuizOf(f).MWhichDoneButton->Click();
             ClickChart();
         },
         [](TArdoMainForm& f) -> ui::Control& { return *MessierQuizOf(f).MQNumGroup; },
         [](TArdoMainForm& f) -> ui::Control& { return *MessierQuizOf(f).MQNumEdit; }},
        {"Messier types",
         [this](TArdoMainForm& f) {
             f.MesQuiz1->Trigger();
             MessierQuizOf(f).MObjTypeRadio->Click();
             MessierQuizOf(f).MWhichDoneButton->Click();
             ClickChart();
         },
         [](TArdoMainForm& f) -> ui::Control& { return *f.Lists.MTypeHlp; },
         [](TArdoMainForm& f) -> ui::Control& { return *f.Lists.MTypeHlp; }},
        {"lunar answers",
         [this](TArdoMainForm& f) {
             f.LunarQuiz1->Trigger();
             ClickPicture();
         },
         [](TArdoMainForm& f) -> ui::Control& { return *f.Lists.LunarHlp; },
         [](TArdoMainForm& f) -> ui::Control& { return *f.Lists.LunarHlp; }},
        {"Greek answers",
         [this](TArdoMainForm& f) {
             f.GreekQuiz1->Trigger();
             ClickPicture();
         },
         [](TArdoMainForm& f) -> ui::Control& { return *f.Lists.GreekHlp; },
         [](TArdoMainForm& f) -> ui::Control& { return *f.Lists.GreekHlp; }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.panel);
        auto& f = MakeForm();
        r.open(f);
        ui::ProcessEvents();
        ASSERT_TRUE(r.shown(f).Visible());
        EXPECT_TRUE(r.focused(f).Focused());
    }
}

}  // namespace
}  // namespace ardow
