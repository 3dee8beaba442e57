// Masked edit boxes: the classic mask rules, the refusal of an empty required
// position, Escape, and the exit event.
#include <string>

#include <gtest/gtest.h>

#include "ui/controls.h"
#include "window_fixture.h"

namespace {

using ardow::test::WindowTest;

constexpr const char* kRefusal = "Invalid input value.  Use escape key to abandon changes";

class MaskEditTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        group = std::make_unique<ui::GroupBox>(*window, "Options");
        group->SetBounds(10, 10, 300, 200);
        box = std::make_unique<ui::MaskEdit>(*group);
        box->SetBounds(10, 20, 60, 22);
        other = std::make_unique<ui::MaskEdit>(*group);
        other->SetBounds(10, 60, 60, 22);
        other->SetEditMask("999;1; ");
        box->OnExit = [this] { ++exits; };
        ui::ProcessEvents();
    }
    void TearDown() override {
        other.reset();
        box.reset();
        group.reset();
        WindowTest::TearDown();
    }

    std::unique_ptr<ui::GroupBox> group;
    std::unique_ptr<ui::MaskEdit> box;
    std::unique_ptr<ui::MaskEdit> other;
    int exits = 0;
};

TEST_F(MaskEditTest, TypedKeysFillPositionsAndBlanksReadAsSpaces) {
    struct Case {
        const char* mask;
        const char* keys;
        const char* text;
        int beeps;
    };
    const Case cases[] = {
        {"999;0; ", "5", "5  ", 0},     {"999;0; ", "123", "123", 0},  {"999;0; ", "1234", "123", 1},
        {"999;0; ", "a5", "5  ", 1},    {"999;0; ", "12\b", "1  ", 0}, {"999;0; ", "-", "   ", 1},
        {"999;1; ", "15", "15 ", 0},    {"###;1; ", "-30", "-30", 0},  {"###;1; ", "+5", "+5 ", 0},
        {"###;1; ", "5-", "5- ", 0},    {"###;1; ", "x", "   ", 1},    {"9.9;1; ", "6", "6. ", 0},
        {"9.9;1; ", "65", "6.5", 0},    {"9.9;1; ", "6.5", "6.5", 0},  {"9.9;1; ", "6x", "6. ", 1},
        {"9.9;1; ", "", " . ", 0},      {"9.9;1; ", ".5", " .5", 0},      {"C;1;_", "Y", "Y", 0},        {"C;1;_", "yN", "y", 1},
        {"C;1;_", "\b", " ", 0},        {"C;1;_", "1", "1", 0},
    };
    for (const Case& k : cases) {
        box->SetEditMask(k.mask);
        box->SetText("");
        const int beepsBefore = dialogs->beeps;
        box->TypeText(k.keys);
        EXPECT_EQ(box->Text(), k.text) << k.mask << " typed \"" << k.keys << "\"";
        EXPECT_EQ(dialogs->beeps - beepsBefore, k.beeps) << k.mask << " typed \"" << k.keys << "\"";
        EXPECT_EQ(box->Modified(), std::string(k.keys) != "") << k.mask;
        other->SetFocus();  // leave the box (a refusal of "C" leaves it focused)
        box->PressEscape();
        other->SetFocus();
    }
}

TEST_F(MaskEditTest, TypingReplacesTheTextTheBoxHadWhenFocused) {
    box->SetEditMask("999;1; ");
    box->SetText("120");
    EXPECT_FALSE(box->Modified());
    box->TypeText("7");
    EXPECT_EQ(box->Text(), "7  ");
    EXPECT_TRUE(box->Modified());
}

TEST_F(MaskEditTest, SetTextTakesOnlyWhatTheMaskAllows) {
    struct Case {
        const char* mask;
        const char* in;
        const char* text;
    };
    const Case cases[] = {
        {"999;1; ", "5", "5  "},   {"999;1; ", "", "   "},  {"999;1; ", "1a2", "1 2"}, {"999;1; ", "12345", "123"},
        {"###;1; ", "-30", "-30"}, {"9.9;1; ", "4.5", "4.5"}, {"9.9;1; ", "45", "4.5"}, {"9.9;1; ", "4", "4. "},
        {"C;1;_", "Y", "Y"},       {"C;1;_", "", " "},      {"999;0; ", " 7", " 7 "},
    };
    for (const Case& k : cases) {
        box->SetEditMask(k.mask);
        box->SetModified(true);
        box->SetText(k.in);
        EXPECT_EQ(box->Text(), k.text) << k.mask << " <- \"" << k.in << "\"";
        EXPECT_FALSE(box->Modified());
    }
    EXPECT_EQ(box->EditMask(), "999;0; ");
}

TEST_F(MaskEditTest, EmptyRequiredPositionIsRefusedOnLeaving) {
    box->SetEditMask("C;1;_");
    box->SetText("Y");
    box->TypeText("\b");
    EXPECT_EQ(box->Text(), " ");

    ui::Button ok(*group, "OK");
    int clicks = 0;
    ok.OnClick = [&] { ++clicks; };
    ok.Click();  // moving the focus to the button is refused, so the click does nothing
    ui::ProcessEvents();

    EXPECT_EQ(dialogs->beeps, 1);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, kRefusal);
    EXPECT_EQ(dialogs->messages[0].caption, "A.R.D.W.");
    EXPECT_TRUE(box->Focused());
    EXPECT_EQ(exits, 0);
    EXPECT_EQ(clicks, 0);

    other->SetFocus();  // refused again
    ui::ProcessEvents();
    EXPECT_EQ(dialogs->messages.size(), 2u);
    EXPECT_TRUE(box->Focused());

    // Escape brings back the text from before editing, and then the box can be left.
    box->PressEscape();
    EXPECT_EQ(box->Text(), "Y");
    EXPECT_FALSE(box->Modified());
    ok.Click();
    ui::ProcessEvents();
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(ok.Focused());
    EXPECT_EQ(dialogs->messages.size(), 2u);
}

TEST_F(MaskEditTest, OptionalPositionsMayStayEmpty) {
    box->SetEditMask("999;0; ");
    box->TypeText("\b");
    other->SetFocus();
    ui::ProcessEvents();
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_TRUE(other->Focused());
}

TEST_F(MaskEditTest, ExitHandlerCanKeepTheFocus) {
    box->SetEditMask("999;0; ");
    box->OnExit = [this] {
        ++exits;
        if (box->Text() != "50 ") box->SetFocus();  // as the range checks do
    };
    box->TypeText("9");
    other->SetFocus();
    ui::ProcessEvents();
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(box->Focused());
    EXPECT_FALSE(other->Focused());

    box->TypeText("50");
    other->SetFocus();
    ui::ProcessEvents();
    EXPECT_EQ(exits, 2);
    EXPECT_TRUE(other->Focused());
}

TEST_F(MaskEditTest, EscapeGoesToTheCancelButtonOnlyWhenNothingWasChanged) {
    ui::Button cancel(*group, "Cancel", ui::Glyph::Cancel);
    cancel.SetCancel(true);
    int cancels = 0;
    cancel.OnClick = [&] { ++cancels; };
    box->SetEditMask("999;0; ");
    box->SetText("12");
    box->TypeText("3");
    EXPECT_EQ(box->Text(), "3  ");

    window->PressKey(ui::VK_ESCAPE);  // restores, and is used up
    EXPECT_EQ(box->Text(), "12 ");
    EXPECT_EQ(cancels, 0);
    EXPECT_TRUE(box->Focused());

    window->PressKey(ui::VK_ESCAPE);  // nothing to restore: the window's cancel button
    EXPECT_EQ(cancels, 1);
}

TEST_F(MaskEditTest, EnterPressesTheDefaultButtonAfterTheExitCheck) {
    ui::Button ok(*group, "OK", ui::Glyph::Ok);
    ok.SetDefault(true);
    int clicks = 0;
    ok.OnClick = [&] { ++clicks; };
    box->SetEditMask("C;1;_");
    box->SetText("N");
    box->TypeText("\b\r");  // emptied, then Enter: refused, OK does not run
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(dialogs->LastText(), kRefusal);
    box->TypeText("Y\r");
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(box->Text(), "Y");
}

TEST_F(MaskEditTest, TabMovesOnAndRunsTheExit) {
    box->SetEditMask("999;1; ");
    box->TypeText("42\t");
    ui::ProcessEvents();
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(box->Focused());
    EXPECT_EQ(box->Text(), "42 ");
}

}  // namespace
