// The options panel and the colour and font editor as laid out on the screen:
// each group box, and every control in it at its place (and, where it has a
// fixed one, its size) in design pixels inside the box, each label's caption
// shown whole, no control outside its box and no two controls overlapping.
// The places are written down here as the panels were designed, not taken
// from the program's own tables.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLabel>
#include <QRect>
#include <QWidget>

#include "support/form_fixture.h"
#include "support/qt_access.h"

namespace ardow {
namespace {

using test::FormTest;

// A control's place inside its group box, and its size where it has a fixed
// one (0 where a label is as large as its caption).
struct Place {
    std::string what;
    QWidget* widget;
    int left, top, width = 0, height = 0;
};

// The label of the group box that shows `caption`: there must be exactly one.
QWidget* LabelShowing(const ui::GroupBox& group, const std::string& caption) {
    QWidget* found = nullptr;
    for (QLabel* label : ui::test::WidgetOf(group)->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (label->text().toStdString() != caption) continue;
        EXPECT_EQ(found, nullptr) << "two labels \"" << caption << '"';
        found = label;
    }
    EXPECT_NE(found, nullptr) << "no label \"" << caption << '"';
    return found;
}

std::string Describe(const QRect& r) {
    return std::to_string(r.x()) + ", " + std::to_string(r.y()) + ", " + std::to_string(r.width()) + " x " +
           std::to_string(r.height());
}

// The group box at its place in the window's client area, every control of
// it at its own place, and nothing else in the group.
void ExpectLayout(const ui::MainWindow& window, const ui::GroupBox& group, const QRect& groupPlace,
                  const std::vector<Place>& places) {
    const QWidget* box = ui::test::WidgetOf(group);
    EXPECT_EQ(box->parentWidget(), ui::test::ClientOf(window)) << "the group box is not in the client area";
    EXPECT_EQ(Describe(box->geometry()), Describe(groupPlace)) << "the group box";
    for (const Place& p : places) {
        SCOPED_TRACE(p.what);
        ASSERT_NE(p.widget, nullptr);
        ASSERT_EQ(p.widget->parentWidget(), box) << "not a control of this group box";
        EXPECT_TRUE(p.widget->isVisibleTo(box->window()));
        const QRect r = p.widget->geometry();
        EXPECT_EQ(r.x(), p.left);
        EXPECT_EQ(r.y(), p.top);
        if (p.width) { EXPECT_EQ(r.width(), p.width); }
        if (p.height) { EXPECT_EQ(r.height(), p.height); }
        if (const auto* label = qobject_cast<const QLabel*>(p.widget)) {
            const QFontMetrics metrics(label->font());
            EXPECT_LE(metrics.horizontalAdvance(label->text()), r.width()) << "caption cut: " << Describe(r);
            EXPECT_LE(metrics.height(), r.height()) << "caption cut: " << Describe(r);
        }
        EXPECT_TRUE(box->rect().contains(r)) << Describe(r) << " is not inside the group box";
    }

    // The group holds these controls and no others, and none covers another.
    const auto children = box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    EXPECT_EQ(children.size(), qsizetype(places.size()));
    for (std::size_t i = 0; i < places.size(); ++i)
        for (std::size_t j = i + 1; j < places.size(); ++j)
            EXPECT_FALSE(places[i].widget->geometry().intersects(places[j].widget->geometry()))
                << places[i].what << " at " << Describe(places[i].widget->geometry()) << " overlaps "
                << places[j].what << " at " << Describe(places[j].widget->geometry());
}

class PanelLayout : public FormTest {
protected:
    void SetUp() override {
        dir.CopyData({"config.dat", "color.dat"});
        MakeForm();
    }
};

TEST_F(PanelLayout, OptionsPanel) {
    auto& f = form();
    auto& p = *f.OptionsPanel;
    const ui::GroupBox& g = *p.ConfigGroupBox;
    const std::vector<Place> places = {
        {"ConfigTitle", ui::test::WidgetOf(*p.ConfigTitle), 48, 24, 0, 19},
        {"Label4", LabelShowing(g, "Field size (degrees):"), 16, 56},
        {"Label14", LabelShowing(g, "(15 - 180)"), 96, 72},
        {"CfgFieldSizeEdit", ui::test::WidgetOf(*p.CfgFieldSizeEdit), 192, 56, 33, 22},
        {"Label5", LabelShowing(g, "Southern dec. limit:"), 24, 96},
        {"Label15", LabelShowing(g, "(-90 - 45)"), 88, 112},
        {"CfgSLimitEdit", ui::test::WidgetOf(*p.CfgSLimitEdit), 192, 96, 33, 22},
        {"Label6", LabelShowing(g, "Coordinate Grid (Y/N):"), 16, 136},
        {"CfgGridEdit", ui::test::WidgetOf(*p.CfgGridEdit), 200, 128, 17, 22},
        {"Label7", LabelShowing(g, "Const. Bounds (A/1/N):"), 16, 160},
        {"CfgBoundsEdit", ui::test::WidgetOf(*p.CfgBoundsEdit), 200, 152, 17, 22},
        {"Label8", LabelShowing(g, "Const Lines (A/1/N):"), 32, 184},
        {"CfgLinesEdit", ui::test::WidgetOf(*p.CfgLinesEdit), 200, 176, 17, 22},
        {"Label9", LabelShowing(g, "Const. Labels (Y/N):"), 32, 208},
        {"CfgConLabelsEdit", ui::test::WidgetOf(*p.CfgConLabelsEdit), 200, 200, 17, 22},
        {"Label10", LabelShowing(g, "Star Labels (Y/N):"), 48, 232},
        {"CfgStarLabelsEdit", ui::test::WidgetOf(*p.CfgStarLabelsEdit), 200, 224, 17, 22},
        {"Label11", LabelShowing(g, "Greek Labels (Y/N):"), 40, 256},
        {"CfgGreekLabelsEdit", ui::test::WidgetOf(*p.CfgGreekLabelsEdit), 200, 248, 17, 22},
        {"Label12", LabelShowing(g, "Messier Objects (Y/N):"), 16, 280},
        {"CfgMObjectsEdit", ui::test::WidgetOf(*p.CfgMObjectsEdit), 200, 272, 17, 22},
        {"Label13", LabelShowing(g, "Messier Labels (Y/N):"), 24, 304},
        {"CfgMLabelsEdit", ui::test::WidgetOf(*p.CfgMLabelsEdit), 200, 296, 17, 22},
        {"ConfigOkButton", ui::test::WidgetOf(*p.ConfigOkButton), 168, 328, 65, 25},
    };
    // The title is the widest caption the panel shows: each set's in turn.
    for (ui::MenuItem* item : {f.ConQuiz2, f.StarQuiz2, f.MesQuiz2, f.Charts2}) {
        item->Trigger();
        SCOPED_TRACE(p.ConfigTitle->Caption());
        ExpectLayout(f.Window(), g, QRect(2, -23, 249, 368), places);
        p.ConfigOkButton->Click();
    }
}

TEST_F(PanelLayout, ColourAndFontEditor) {
    auto& f = form();
    auto& e = *f.ColorEditor;
    f.Colors->Trigger();
    const std::vector<Place> places = {
        {"Button1", ui::test::WidgetOf(*e.Button1), 16, 16, 97, 25},     {"Button2", ui::test::WidgetOf(*e.Button2), 16, 46, 97, 25},
        {"Button3", ui::test::WidgetOf(*e.Button3), 16, 76, 97, 25},     {"Button4", ui::test::WidgetOf(*e.Button4), 16, 106, 97, 25},
        {"Button14", ui::test::WidgetOf(*e.Button14), 16, 136, 97, 25},  {"Button5", ui::test::WidgetOf(*e.Button5), 120, 16, 97, 25},
        {"Button15", ui::test::WidgetOf(*e.Button15), 120, 46, 97, 25},  {"Button6", ui::test::WidgetOf(*e.Button6), 120, 76, 97, 25},
        {"Button7", ui::test::WidgetOf(*e.Button7), 120, 106, 97, 25},   {"Button8", ui::test::WidgetOf(*e.Button8), 120, 136, 97, 25},
        {"Button9", ui::test::WidgetOf(*e.Button9), 224, 16, 97, 25},    {"Button10", ui::test::WidgetOf(*e.Button10), 224, 46, 97, 25},
        {"Button11", ui::test::WidgetOf(*e.Button11), 224, 76, 97, 25},  {"Button12", ui::test::WidgetOf(*e.Button12), 224, 106, 97, 25},
        {"Button13", ui::test::WidgetOf(*e.Button13), 224, 136, 97, 25}, {"BitBtn1", ui::test::WidgetOf(*e.BitBtn1), 136, 168, 65, 25},
    };
    ExpectLayout(f.Window(), *e.ColorGroupBox, QRect(238, 104, 337, 201), places);
}

}  // namespace
}  // namespace ardow
