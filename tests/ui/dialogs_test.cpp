// The Qt dialog service: real modal dialogs, answered by a timer as a user
// would answer them (the widgets are found as the user sees them).
#include <functional>
#include <string>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include <gtest/gtest.h>

#include "ui/controls.h"
#include "ui/dialogs.h"
#include "window_fixture.h"
#include "support/qt_access.h"

namespace {

using ardow::test::WindowTest;

// The Qt service in place of the scripted one for the test.
class RealDialogsTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        scripted_ = ui::SetDialogs(nullptr);  // Dialogs() now makes the Qt service
    }
    void TearDown() override {
        ui::SetDialogs(std::move(scripted_));
        WindowTest::TearDown();
    }

private:
    std::unique_ptr<ui::DialogService> scripted_;
};

// Runs `answer` on the next modal dialog of type T once it is shown and active. A dialog
// that `answer` leaves open is cancelled, so a failed check cannot hang the test.
template <typename T>
void WhenShown(std::function<void(T&)> answer) {
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, answer] {
        auto* dlg = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!dlg || !dlg->isVisible() || !dlg->isActiveWindow()) return;
        timer->stop();
        timer->deleteLater();
        answer(*dlg);
        if (dlg->isVisible()) dlg->reject();
    });
    timer->start();
}

void PressKey(QWidget* target, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
}

int VisibleWells(const QColorDialog& dlg) {
    int n = 0;
    for (QWidget* w : dlg.findChildren<QWidget*>())
        if (w->inherits("QWellArray") && w->isVisible()) ++n;
    return n;
}

TEST_F(RealDialogsTest, ColourDialogOffersBasicColoursAndPickerWithoutCustomColours) {
    ui::Color color = ui::Rgb(0, 0, 40);
    WhenShown<QColorDialog>([](QColorDialog& dlg) {
        EXPECT_EQ(dlg.currentColor(), QColor(0, 0, 40));
        EXPECT_EQ(VisibleWells(dlg), 1);  // the basic colours; the custom wells are gone
        for (QLabel* l : dlg.findChildren<QLabel*>())
            if (l->buddy()) {
                EXPECT_EQ(l->isVisible(), l->buddy()->isVisible()) << l->text().toStdString();
            }
        for (QPushButton* b : dlg.findChildren<QPushButton*>())
            EXPECT_FALSE(b->isVisible() && b->text().contains("Custom", Qt::CaseInsensitive)) << b->text().toStdString();
        dlg.setCurrentColor(QColor(10, 200, 30));
        dlg.accept();
    });
    EXPECT_TRUE(ui::Dialogs().ChooseColor(color));
    EXPECT_EQ(color, ui::Rgb(10, 200, 30));

    WhenShown<QColorDialog>([](QColorDialog& dlg) {
        dlg.setCurrentColor(QColor(255, 255, 255));
        dlg.reject();
    });
    EXPECT_FALSE(ui::Dialogs().ChooseColor(color));
    EXPECT_EQ(color, ui::Rgb(10, 200, 30));
}

template <typename T>
T& Child(QDialog& dlg, const char* name) {
    if (T* w = dlg.findChild<T*>(name)) return *w;
    ADD_FAILURE() << "no " << name;
    static T* missing = new T;  // so the test goes on to its next check
    return *missing;
}

TEST_F(RealDialogsTest, FontDialogEditsFaceSizeStyleColourAndEffects) {
    const ui::Font initial{ui::Rgb(200, 220, 255), "Liberation Sans", 8, ui::Italic};
    const std::string longFace = "A Face Name Much Longer Than Thirty-One Characters";
    ui::Font font = initial;
    WhenShown<QDialog>([&](QDialog& dlg) {
        auto& face = Child<QComboBox>(dlg, "face");
        EXPECT_EQ(face.currentText(), "Liberation Sans");
        EXPECT_GE(face.findText("Symbol", Qt::MatchFixedString | Qt::MatchCaseSensitive), 0);
        EXPECT_EQ(Child<QSpinBox>(dlg, "size").value(), 8);
        EXPECT_TRUE(Child<QCheckBox>(dlg, "italic").isChecked());
        EXPECT_FALSE(Child<QCheckBox>(dlg, "bold").isChecked());

        Child<QSpinBox>(dlg, "size").setValue(14);
        Child<QCheckBox>(dlg, "bold").setChecked(true);
        Child<QCheckBox>(dlg, "italic").setChecked(false);
        Child<QCheckBox>(dlg, "underline").setChecked(true);
        Child<QCheckBox>(dlg, "strikeout").setChecked(true);
        WhenShown<QColorDialog>([](QColorDialog& colors) {
            EXPECT_EQ(colors.currentColor(), QColor(200, 220, 255));
            colors.setCurrentColor(QColor(255, 0, 0));
            colors.accept();
        });
        Child<QPushButton>(dlg, "color").click();
        ui::ProcessEvents();
        face.setFocus();
        face.lineEdit()->setText(QString::fromStdString(longFace));
        ASSERT_EQ(QApplication::focusWidget(), &face);  // back in the font dialog after the colour dialog
        PressKey(&face, Qt::Key_Return);  // Enter in the face box confirms the face as typed
        EXPECT_FALSE(dlg.isVisible());
    });
    ASSERT_TRUE(ui::Dialogs().ChooseFont(font));
    EXPECT_EQ(font, (ui::Font{ui::Rgb(255, 0, 0), longFace, 14, ui::Bold | ui::Underline | ui::StrikeOut}));

    // Escape in the face box cancels, whatever was changed.
    const ui::Font before = font;
    WhenShown<QDialog>([&](QDialog& dlg) {
        auto& face = Child<QComboBox>(dlg, "face");
        EXPECT_EQ(face.currentText().toStdString(), longFace);
        face.lineEdit()->setText("Liberation Mono");
        Child<QSpinBox>(dlg, "size").setValue(30);
        PressKey(&face, Qt::Key_Escape);
        EXPECT_FALSE(dlg.isVisible());
    });
    EXPECT_FALSE(ui::Dialogs().ChooseFont(font));
    EXPECT_EQ(font, before);
}

TEST_F(RealDialogsTest, FontSampleShowsTheSymbolFaceAsGreek) {
    ui::Font font{ui::Rgb(255, 255, 255), "Symbol", 12, 0};
    WhenShown<QDialog>([](QDialog& dlg) {
        auto& sample = Child<QLabel>(dlg, "preview");
        EXPECT_EQ(sample.text(), QString::fromUtf8("ΑαΒβΨψΖζ"));
        EXPECT_EQ(sample.font().family(), "DejaVu Sans");
        // A white sample is shown on a dark ground, so it can be read.
        EXPECT_LT(sample.palette().color(QPalette::Window).lightness(), 64);
        auto& face = Child<QComboBox>(dlg, "face");
        face.setCurrentIndex(face.findText("Liberation Serif"));  // picked from the list
        EXPECT_EQ(sample.text(), "AaBbYyZz");
        dlg.accept();
    });
    ASSERT_TRUE(ui::Dialogs().ChooseFont(font));
    EXPECT_EQ(font.face, "Liberation Serif");
}

TEST_F(RealDialogsTest, EnterAndEscapeInTheFaceBoxAnswerTheFontDialog) {
    for (const int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        ui::Font font{ui::Rgb(1, 2, 3), "Liberation Serif", 9, 0};
        WhenShown<QDialog>([key](QDialog& dlg) {
            QWidget* focus = QApplication::focusWidget();
            ASSERT_EQ(focus, &Child<QComboBox>(dlg, "face"));  // the dialog opens in its face box
            Child<QSpinBox>(dlg, "size").setValue(11);
            PressKey(focus, key);
            EXPECT_FALSE(dlg.isVisible()) << key;
        });
        const bool confirmed = ui::Dialogs().ChooseFont(font);
        EXPECT_EQ(confirmed, key != Qt::Key_Escape);
        EXPECT_EQ(font, (ui::Font{ui::Rgb(1, 2, 3), "Liberation Serif", confirmed ? 11 : 9, 0}));
    }
}

TEST_F(RealDialogsTest, MessagesHaveTheirCaptionButtonsAndIcon) {
    struct Case {
        std::function<ui::Answer()> show;
        const char* caption;
        QMessageBox::Icon icon;
        int key;  // the key the user presses
        ui::Answer answer;
    };
    const std::vector<Case> cases = {
        {[] { ui::Dialogs().ShowMessage("Invalid value"); return ui::Answer::Ok; }, "A.R.D.W.", QMessageBox::NoIcon,
         Qt::Key_Return, ui::Answer::Ok},
        {[] { return ui::Dialogs().MessageBox("Well done.", "Your Score", ui::Buttons::Ok, ui::Icon::None); },
         "Your Score", QMessageBox::NoIcon, Qt::Key_Escape, ui::Answer::Ok},
        {[] { return ui::Dialogs().MessageBox("Too few", "Constellation Quiz", ui::Buttons::Ok, ui::Icon::Warning); },
         "Constellation Quiz", QMessageBox::Warning, Qt::Key_Return, ui::Answer::Ok},
        {[] { return ui::Dialogs().MessageBox("Reset?", "Reset Configuration", ui::Buttons::YesNo, ui::Icon::Question); },
         "Reset Configuration", QMessageBox::Question, Qt::Key_Return, ui::Answer::Yes},
        {[] { return ui::Dialogs().MessageBox("Reset?", "Reset Configuration", ui::Buttons::YesNo, ui::Icon::Question); },
         "Reset Configuration", QMessageBox::Question, Qt::Key_Escape, ui::Answer::No},
    };
    for (const Case& c : cases) {
        std::string caption;
        QMessageBox::Icon icon = QMessageBox::Critical;
        int buttons = 0;
        WhenShown<QMessageBox>([&](QMessageBox& box) {
            caption = box.windowTitle().toStdString();
            icon = box.icon();
            buttons = int(box.buttons().size());
            PressKey(&box, c.key);
        });
        EXPECT_EQ(c.show(), c.answer) << c.caption;
        EXPECT_EQ(caption, c.caption);
        EXPECT_EQ(icon, c.icon) << c.caption;
        EXPECT_EQ(buttons, c.answer == ui::Answer::Ok ? 1 : 2) << c.caption;
    }
}

// The check box under a message's text starts as given and reports what the user left.
TEST_F(RealDialogsTest, AMessageWithACheckBoxGivesBackItsState) {
    for (const bool before : {false, true}) {
        for (const bool click : {false, true}) {
            SCOPED_TRACE(std::string(before ? "checked" : "clear") + (click ? ", clicked" : ""));
            std::string text, caption, check;
            bool shown = !before;
            int buttons = 0;
            WhenShown<QMessageBox>([&](QMessageBox& box) {
                text = box.text().toStdString();
                caption = box.windowTitle().toStdString();
                buttons = int(box.buttons().size());
                ASSERT_NE(box.checkBox(), nullptr);
                check = box.checkBox()->text().toStdString();
                shown = box.checkBox()->isChecked();
                if (click) box.checkBox()->click();
                PressKey(&box, Qt::Key_Return);
            });
            bool checked = before;
            ui::Dialogs().MessageBoxWithCheck("Click on each chart.", "Constellation Quiz", ui::Icon::None,
                                              "Tonight only", checked);
            EXPECT_EQ(text, "Click on each chart.");
            EXPECT_EQ(caption, "Constellation Quiz");
            EXPECT_EQ(buttons, 1);
            EXPECT_EQ(check, "Tonight only");
            EXPECT_EQ(shown, before);
            EXPECT_EQ(checked, before != click);
        }
    }
}

TEST_F(RealDialogsTest, AClosedMessageGivesBackTheKeyboardAndTheHourglass) {
    ui::Button button(*window, "OK");
    button.SetFocus();
    window->SetBusyCursor(true);
    Qt::CursorShape overMessage = Qt::WaitCursor;
    WhenShown<QMessageBox>([&](QMessageBox& box) {
        overMessage = box.cursor().shape();
        box.accept();
    });
    ui::Dialogs().ShowMessage("Invalid M number - must be between 1 and 110");
    ui::ProcessEvents();
    EXPECT_EQ(overMessage, Qt::ArrowCursor);  // a message waiting for the user shows the arrow
    EXPECT_EQ(ui::test::WidgetOf(*window)->cursor().shape(), Qt::WaitCursor);
    EXPECT_EQ(ui::test::WidgetOf(button)->cursor().shape(), Qt::WaitCursor);  // over the window's controls too
    window->SetBusyCursor(false);
    EXPECT_EQ(ui::test::WidgetOf(*window)->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(ui::test::WidgetOf(button)->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(QApplication::activeWindow(), ui::test::WidgetOf(*window));
    EXPECT_TRUE(button.Focused());
}

}  // namespace
