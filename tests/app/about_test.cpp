#include "app/about_box.h"

#include <cstdlib>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

#include "app/ardo_main_form.h"
#include "support/form_fixture.h"
#include "ui/canvas.h"
#include "support/qt_access.h"

namespace ardow {
namespace {

using test::FormTest;

class About : public FormTest {};

TEST_F(About, HelpAboutShowsTheBoxModallyAndChangesNothingElse) {
    dir.CopyAllData();
    auto& f = MakeForm();
    f.ChartConst->Trigger();
    f.Navigation->RadioButtons[59]->Click();
    f.Navigation->ConOKButton->Click();
    const ViewState shown = f.View;
    const ui::Color centre = f.Image1->picture().Pixel(f.Geometry.MidX, f.Geometry.MidY);

    f.About1->Trigger();
    ASSERT_EQ(dialogs->modalWindows.size(), 1u);
    EXPECT_EQ(dialogs->modalWindows[0], "About ARDOW");
    EXPECT_TRUE(MenusEnabled());
    EXPECT_TRUE(f.Mode.StarChartShown);
    EXPECT_EQ(f.View.CenterRA, shown.CenterRA);
    EXPECT_TRUE(f.Image1->Visible());
    EXPECT_EQ(f.Image1->picture().Pixel(f.Geometry.MidX, f.Geometry.MidY), centre);

    f.About1->Trigger();
    EXPECT_EQ(dialogs->modalWindows.size(), 2u) << "as often as asked";
}

TEST_F(About, ShowsTheProgramsNameVersionCreditsAndIcon) {
    auto& f = MakeForm();
    TAboutBox& box = f.AboutBox();
    EXPECT_EQ(box.Form.Caption(), "About ARDOW");
    EXPECT_EQ(box.ProductName->Caption(), "The Ardo Night Tutor");
    EXPECT_EQ(box.Version->Caption(), "Version 1.0");
    EXPECT_FALSE(box.Comments->Caption().empty());
    EXPECT_FALSE(box.Copyright->Caption().empty());
    EXPECT_EQ(box.CopyrightSymbol->Caption(), std::string(1, char(0xE3))) << "the copyright sign of the Symbol face";
    EXPECT_TRUE(box.OKButton->IsDefault());
    EXPECT_EQ(box.OKButton->Caption(), "OK");
    // The 32 x 32 icon in 16 colours.
    const ui::Picture& icon = box.ProgramIcon->picture();
    ASSERT_EQ(icon.Width(), 32);
    ASSERT_EQ(icon.Height(), 32);
    std::vector<ui::Color> colours;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (std::find(colours.begin(), colours.end(), icon.Pixel(x, y)) == colours.end())
                colours.push_back(icon.Pixel(x, y));
    EXPECT_GE(colours.size(), 3u);
    EXPECT_LE(colours.size(), 16u);
    // Everything on the panel lies inside it.
    for (const ui::Control* c : {static_cast<const ui::Control*>(box.ProgramIcon.get()),
                                 static_cast<const ui::Control*>(box.ProductName.get()),
                                 static_cast<const ui::Control*>(box.Version.get()),
                                 static_cast<const ui::Control*>(box.Comments.get()),
                                 static_cast<const ui::Control*>(box.Copyright.get()),
                                 static_cast<const ui::Control*>(box.CopyrightSymbol.get())}) {
        EXPECT_LE(c->Left() + c->Width(), box.Panel1->Width());
        EXPECT_LE(c->Top() + c->Height(), box.Panel1->Height());
    }
}

// The name is drawn whole, pixel for pixel as the same text with nothing
// around it, and stands clear of the panel's edge: text that touches a frame
// reads as cut.
TEST_F(About, TheProductNameIsShownWholeClearOfThePanelsEdge) {
    auto& f = MakeForm();
    TAboutBox& box = f.AboutBox();
    QWidget* form = ui::test::WidgetOf(box.Form);
    const QImage shown = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QWidget* name = ui::test::WidgetOf(*box.ProductName);
    const QWidget* panel = ui::test::WidgetOf(*box.Panel1);
    const QRect label(name->mapTo(form, QPoint(0, 0)), name->size());
    const QRect inside(panel->mapTo(form, panel->contentsRect().topLeft()), panel->contentsRect().size());
    const QRgb face = shown.pixel(label.left() - 1, label.top());

    QImage whole(shown.size(), QImage::Format_RGB32);
    whole.fill(face);
    QPainter p(&whole);
    p.setFont(name->font());
    p.setPen(name->palette().color(QPalette::WindowText));
    p.drawText(QRect(label.topLeft(), QSize(1000, 1000)), Qt::AlignLeft | Qt::AlignTop, "The Ardo Night Tutor");
    p.end();

    // From the label's left edge to the panel's inside right edge, over the label's rows.
    int differ = 0, ink = 0, right = -1;
    for (int y = label.top(); y <= label.bottom(); ++y)
        for (int x = label.left(); x <= inside.right(); ++x) {
            differ += shown.pixel(x, y) != whole.pixel(x, y);
            if (whole.pixel(x, y) != face) {
                ++ink;
                right = std::max(right, x);
            }
        }
    EXPECT_GT(ink, 300) << "no name drawn";
    EXPECT_EQ(differ, 0) << "the name is not drawn whole";
    EXPECT_LE(right, inside.right() - 8) << "the name runs to the panel's edge at " << inside.right();
}

// Help > About puts the box in the middle of the screen (no window manager
// here, so no frame: the end-to-end test checks the box with its frame).
TEST_F(About, TheBoxIsCentredOnTheScreen) {
    auto& f = MakeForm();
    f.About1->Trigger();
    const QWidget* form = ui::test::WidgetOf(f.AboutBox().Form);
    const QRect area = form->screen()->availableGeometry();
    const QRect at = form->geometry();
    EXPECT_EQ(at.size(), QSize(298, 218));
    EXPECT_LE(std::abs(2 * (at.left() - area.left()) + at.width() - area.width()), 1) << at.left() << " in " << area.width();
    EXPECT_LE(std::abs(2 * (at.top() - area.top()) + at.height() - area.height()), 1) << at.top() << " in " << area.height();
}

TEST_F(About, TheCopyrightSignShowsTheSameHiddenMessageEveryTime) {
    auto& f = MakeForm();
    f.AboutBox().CopyrightSymbol->Click();
    f.AboutBox().CopyrightSymbol->Click();
    ASSERT_EQ(dialogs->messages.size(), 2u);
    EXPECT_EQ(dialogs->messages[0].text, dialogs->messages[1].text);
    EXPECT_EQ(dialogs->messages[0].text.size(), 63u);
    EXPECT_EQ(dialogs->messages[0].caption, ui::ApplicationTitle()) << "a plain message";
    for (char c : dialogs->messages[0].text) EXPECT_TRUE(c >= ' ' && c <= '~') << "readable text, not the stored form";
    EXPECT_EQ(TAboutBox::HiddenMessage(), dialogs->messages[0].text);
}

}  // namespace
}  // namespace ardow
