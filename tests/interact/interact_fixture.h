#pragma once
// The main form over the shipped sky data, driven as a user drives it: centre
// through Charts > Stars, click and double-click the chart at a chart pixel.
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "app/ardo_main_form.h"
#include "chart/catalogue.h"
#include "formats/records.h"
#include "support/form_fixture.h"
#include "ui/canvas.h"
#include "ui/types.h"

namespace ardow::test {

constexpr int16_t kOrion = 59;

class ChartFormTest : public FormTest {
protected:
    TArdoMainForm& MakeChartForm() {
        dir.CopyAllData();
        return MakeForm();
    }

    // Charts > Stars, check the constellation's button, OK.
    void CentreOnConstellation(int code) {
        form().ChartConst->Trigger();
        form().Navigation->RadioButtons[std::size_t(code)]->Click();
        form().Navigation->ConOKButton->Click();
    }
    // Charts > Stars, type the number, OK.
    void CentreOnMessier(const std::string& number) {
        form().ChartConst->Trigger();
        form().Navigation->MNumEdit->TypeText(number);
        form().Navigation->ConOKButton->Click();
    }

    // The window position at which a chart pixel is shown.
    int WindowX(int chartX) {
        auto& f = form();
        return chartX + f.Image1->Left() + (f.Image1->Width() - f.Image1->picture().Width()) / 2;
    }
    int WindowY(int chartY) {
        auto& f = form();
        return chartY + f.Image1->Top() + (f.Image1->Height() - f.Image1->picture().Height()) / 2;
    }
    void ClickChart(int chartX, int chartY) { form().Image1->Click(WindowX(chartX), WindowY(chartY)); }
    // A drag with the left button from one chart pixel to another, by way of a
    // point between them, as a hand moves.
    void Drag(int x0, int y0, int x1, int y1) {
        ui::Image& image = *form().Image1;
        image.MouseDown(WindowX(x0), WindowY(y0));
        image.MouseMove(WindowX((x0 + x1) / 2), WindowY((y0 + y1) / 2));
        image.MouseMove(WindowX(x1), WindowY(y1));
        image.MouseUp(WindowX(x1), WindowY(y1));
    }
    void Wheel(int x, int y, int notches) { form().Image1->MouseWheel(WindowX(x), WindowY(y), notches); }
    // Charts > Find..., the text typed, then Enter.
    void FindByTyping(const std::string& typed) {
        form().ChartFind->Trigger();
        ASSERT_TRUE(form().FindPanel->Open());
        form().FindPanel->NameEdit->TypeText(typed);
        form().FindPanel->NameEdit->PressKey(ui::VK_RETURN);
    }

    // The drawn entry of an object, if the chart on screen holds it.
    std::optional<PlottedObject> Plotted(char kind, int number) {
        const PlottedTable& t = form().Plotted;
        for (int i = 0; i < t.PlottedCount; ++i)
            if (t.PlottedObjects[std::size_t(i)].Kind == kind && t.PlottedObjects[std::size_t(i)].Number == number)
                return t.PlottedObjects[std::size_t(i)];
        return std::nullopt;
    }

    static int StarNumber(const std::string& name) {
        const auto stars = LoadCatalogue<NamedStarRecord>(kStarNameFile, kNamedStarCount);
        for (std::size_t i = 0; i < stars.size(); ++i)
            if (stars[i].Name == name) return int(i) + 1;
        return 0;
    }

    std::string InfoLine(int n) { return form().InfoPanel->InfoLines[std::size_t(n - 1)]->Caption(); }
};

}  // namespace ardow::test
