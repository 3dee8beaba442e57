// Windows and controls: keys, default and cancel buttons, menus, list boxes,
// images, labels, radio buttons and modal windows.
#include <string>
#include <utility>
#include <vector>

#include <QApplication>
#include <QFontInfo>
#include <QKeyEvent>
#include <QFontMetrics>
#include <QWidget>
#include <gtest/gtest.h>

#include "support/screen.h"
#include "ui/controls.h"
#include "window_fixture.h"
#include "support/qt_access.h"

namespace {

using ardow::test::WindowTest;

class ControlsTest : public WindowTest {};

TEST_F(ControlsTest, KeysThatReachTheWindowGetVirtualKeyCodes) {
    std::vector<int> keys;
    window->OnKeyDown = [&](int k) { keys.push_back(k); };
    for (int k : std::vector<int>{ui::VK_HOME, ui::VK_LEFT, ui::VK_UP, ui::VK_RIGHT, ui::VK_DOWN, ui::VK_ADD, ui::VK_SUBTRACT,
                  int('A'), int('7'), ui::VK_RETURN, ui::VK_ESCAPE})
        window->PressKey(k);
    EXPECT_EQ(keys, (std::vector<int>{36, 37, 38, 39, 40, 107, 109, 65, 55, 13, 27}));

    // The main keyboard's plus and minus keys zoom like the keypad's.
    keys.clear();
    window->PressKey(187);
    window->PressKey(189);
    EXPECT_EQ(keys, (std::vector<int>{107, 109}));
}

// Every key as a US keyboard under X delivers it, without and with Shift, and
// the code the window's key handler gets (0: the handler is not called). A
// key keeps its code when shifted, as the old platform's keys did; on the
// keypad with Num Lock on, Shift gives the key's other meaning.
TEST_F(ControlsTest, TheKeyTable) {
    struct Event {
        int key;
        const char* text;
        bool keypad = false;
    };
    struct Row {
        const char* name;
        Event plain, shifted;
        int code, shiftedCode;
    };
    std::vector<Row> table = {
        {"Return", {Qt::Key_Return, "\r"}, {Qt::Key_Return, "\r"}, 13, 13},
        {"keypad Enter", {Qt::Key_Enter, "\r", true}, {Qt::Key_Enter, "\r", true}, 13, 13},
        {"Escape", {Qt::Key_Escape, "\x1b"}, {Qt::Key_Escape, "\x1b"}, 27, 27},
        {"Backspace", {Qt::Key_Backspace, "\b"}, {Qt::Key_Backspace, "\b"}, 8, 8},
        {"Tab", {Qt::Key_Tab, "\t"}, {Qt::Key_Backtab, ""}, 9, 9},
        {"Space", {Qt::Key_Space, " "}, {Qt::Key_Space, " "}, 32, 32},
        {"Page Up", {Qt::Key_PageUp, ""}, {Qt::Key_PageUp, ""}, 33, 33},
        {"Page Down", {Qt::Key_PageDown, ""}, {Qt::Key_PageDown, ""}, 34, 34},
        {"End", {Qt::Key_End, ""}, {Qt::Key_End, ""}, 35, 35},
        {"Home", {Qt::Key_Home, ""}, {Qt::Key_Home, ""}, 36, 36},
        {"Left", {Qt::Key_Left, ""}, {Qt::Key_Left, ""}, 37, 37},
        {"Up", {Qt::Key_Up, ""}, {Qt::Key_Up, ""}, 38, 38},
        {"Right", {Qt::Key_Right, ""}, {Qt::Key_Right, ""}, 39, 39},
        {"Down", {Qt::Key_Down, ""}, {Qt::Key_Down, ""}, 40, 40},
        {"Insert", {Qt::Key_Insert, ""}, {Qt::Key_Insert, ""}, 45, 45},
        {"Delete", {Qt::Key_Delete, "\x7f"}, {Qt::Key_Delete, "\x7f"}, 46, 46},
        {"Shift", {Qt::Key_Shift, ""}, {Qt::Key_Shift, ""}, 16, 16},
        {"Control", {Qt::Key_Control, ""}, {Qt::Key_Control, ""}, 17, 17},
        {"Alt", {Qt::Key_Alt, ""}, {Qt::Key_Alt, ""}, 18, 18},
        {"keypad *", {Qt::Key_Asterisk, "*", true}, {Qt::Key_Asterisk, "*", true}, 106, 106},
        {"keypad +", {Qt::Key_Plus, "+", true}, {Qt::Key_Plus, "+", true}, 107, 107},
        {"keypad -", {Qt::Key_Minus, "-", true}, {Qt::Key_Minus, "-", true}, 109, 109},
        {"keypad /", {Qt::Key_Slash, "/", true}, {Qt::Key_Slash, "/", true}, 111, 111},
        {"keypad .", {Qt::Key_Period, ".", true}, {Qt::Key_Delete, "", true}, 110, 46},
        // The main keyboard's = and - keys zoom like the keypad's + and -.
        {"= +", {Qt::Key_Equal, "="}, {Qt::Key_Plus, "+"}, 107, 107},
        {"- _", {Qt::Key_Minus, "-"}, {Qt::Key_Underscore, "_"}, 109, 109},
        {", <", {Qt::Key_Comma, ","}, {Qt::Key_Less, "<"}, 188, 188},
        {". >", {Qt::Key_Period, "."}, {Qt::Key_Greater, ">"}, 190, 190},
        {"/ ?", {Qt::Key_Slash, "/"}, {Qt::Key_Question, "?"}, 191, 191},
        {"; :", {Qt::Key_Semicolon, ";"}, {Qt::Key_Colon, ":"}, 186, 186},
        {"` ~", {Qt::Key_QuoteLeft, "`"}, {Qt::Key_AsciiTilde, "~"}, 192, 192},
        {"[ {", {Qt::Key_BracketLeft, "["}, {Qt::Key_BraceLeft, "{"}, 219, 219},
        {"\\ |", {Qt::Key_Backslash, "\\"}, {Qt::Key_Bar, "|"}, 220, 220},
        {"] }", {Qt::Key_BracketRight, "]"}, {Qt::Key_BraceRight, "}"}, 221, 221},
        {"' \"", {Qt::Key_Apostrophe, "'"}, {Qt::Key_QuoteDbl, "\""}, 222, 222},
        {"a letter of another alphabet", {Qt::Key_Eacute, "\xc3\xa9"}, {Qt::Key_Eacute, "\xc3\x89"}, 223, 223},
        {"Caps Lock", {Qt::Key_CapsLock, ""}, {Qt::Key_CapsLock, ""}, 0, 0},
        {"Num Lock", {Qt::Key_NumLock, ""}, {Qt::Key_NumLock, ""}, 0, 0},
    };
    static const char* const letters[26][2] = {
        {"a", "A"}, {"b", "B"}, {"c", "C"}, {"d", "D"}, {"e", "E"}, {"f", "F"}, {"g", "G"}, {"h", "H"}, {"i", "I"},
        {"j", "J"}, {"k", "K"}, {"l", "L"}, {"m", "M"}, {"n", "N"}, {"o", "O"}, {"p", "P"}, {"q", "Q"}, {"r", "R"},
        {"s", "S"}, {"t", "T"}, {"u", "U"}, {"v", "V"}, {"w", "W"}, {"x", "X"}, {"y", "Y"}, {"z", "Z"}};
    for (int i = 0; i < 26; ++i)
        table.push_back({letters[i][1], {Qt::Key_A + i, letters[i][0]}, {Qt::Key_A + i, letters[i][1]}, 'A' + i, 'A' + i});
    // The digits' shifted signs, and the keypad's keys with Num Lock off.
    static const char* const digits[10] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    const Event signs[10] = {{Qt::Key_ParenRight, ")"}, {Qt::Key_Exclam, "!"},     {Qt::Key_At, "@"},
                             {Qt::Key_NumberSign, "#"}, {Qt::Key_Dollar, "$"},     {Qt::Key_Percent, "%"},
                             {Qt::Key_AsciiCircum, "^"}, {Qt::Key_Ampersand, "&"}, {Qt::Key_Asterisk, "*"},
                             {Qt::Key_ParenLeft, "("}};
    const int keypadKeys[10] = {Qt::Key_Insert, Qt::Key_End,   Qt::Key_Down, Qt::Key_PageDown, Qt::Key_Left,
                                Qt::Key_Clear,  Qt::Key_Right, Qt::Key_Home, Qt::Key_Up,       Qt::Key_PageUp};
    const int keypadCodes[10] = {45, 35, 40, 34, 37, 12, 39, 36, 38, 33};
    for (int d = 0; d < 10; ++d) {
        table.push_back({digits[d], {Qt::Key_0 + d, digits[d]}, signs[d], '0' + d, '0' + d});
        table.push_back({"keypad digit", {Qt::Key_0 + d, digits[d], true}, {keypadKeys[d], "", true}, 96 + d, keypadCodes[d]});
    }
    for (int n = 0; n < 12; ++n) table.push_back({"function key", {Qt::Key_F1 + n, ""}, {Qt::Key_F1 + n, ""}, 112 + n, 112 + n});

    std::vector<int> codes;
    window->OnKeyDown = [&](int k) { codes.push_back(k); };
    const auto press = [&](const Event& e, Qt::KeyboardModifiers mods) {
        if (e.keypad) mods |= Qt::KeypadModifier;
        QKeyEvent event(QEvent::KeyPress, e.key, mods, QString::fromUtf8(e.text));
        QWidget* focus = QApplication::focusWidget();
        QApplication::sendEvent(focus && focus->window() == ui::test::WidgetOf(*window) ? focus : ui::test::WidgetOf(*window), &event);
        const std::vector<int> got = std::exchange(codes, {});
        return got.empty() ? 0 : got.size() == 1 ? got[0] : -1;
    };
    for (const Row& r : table) {
        SCOPED_TRACE(std::string(r.name) + " " + r.plain.text);
        EXPECT_EQ(press(r.plain, Qt::NoModifier), r.code);
        EXPECT_EQ(press(r.shifted, Qt::ShiftModifier), r.shiftedCode) << "with Shift";
    }
}

TEST_F(ControlsTest, AFocusedListKeepsItsKeys) {
    int keys = 0;
    window->OnKeyDown = [&](int) { ++keys; };
    ui::ListBox list(*window);
    list.SetBounds(5, 5, 100, 100);
    for (const char* s : {"one", "two", "three"}) list.AddItem(s);
    list.SetFocus();
    ui::ProcessEvents();
    ASSERT_TRUE(list.Focused());
    window->PressKey(ui::VK_DOWN);
    window->PressKey(ui::VK_UP);
    EXPECT_EQ(keys, 0);
    list.Hide();  // the focus leaves with it; keys reach the window again
    ui::ProcessEvents();
    window->PressKey(ui::VK_DOWN);
    EXPECT_EQ(keys, 1);
}

TEST_F(ControlsTest, EnterAndEscapePressTheVisibleDefaultAndCancelButtons) {
    std::vector<int> keys;
    window->OnKeyDown = [&](int k) { keys.push_back(k); };
    ui::GroupBox panel(*window, "Panel");
    panel.SetBounds(10, 10, 200, 100);
    ui::Button ok(panel, "OK", ui::Glyph::Ok);
    ui::Button cancel(panel, "Cancel", ui::Glyph::Cancel);
    ok.SetBounds(10, 20, 65, 25);
    cancel.SetBounds(90, 20, 65, 25);
    ok.SetDefault(true);
    cancel.SetCancel(true);
    EXPECT_TRUE(ok.IsDefault());
    EXPECT_TRUE(cancel.IsCancel());
    EXPECT_FALSE(ok.IsCancel());
    std::string pressed;
    ok.OnClick = [&] { pressed += "ok "; };
    cancel.OnClick = [&] { pressed += "cancel "; };

    // The button Enter presses, and it alone, is drawn with the default frame
    // (a disabled button looks the same either way).
    const auto expectFramed = [&](const ui::Button& framed, const char* when) {
        ui::ProcessEvents();
        for (const ui::Button* b : {&ok, &cancel})
            if (b->Enabled()) {
                EXPECT_EQ(ardow::test::DrawnAsDefault(*b), b == &framed) << b->Caption() << " " << when;
            }
    };
    expectFramed(ok, "with no button focused");
    window->PressKey(ui::VK_RETURN);
    window->PressKey(ui::VK_ESCAPE);
    EXPECT_EQ(pressed, "ok cancel ");
    EXPECT_TRUE(keys.empty());

    // Enter on a focused button presses that one.
    cancel.SetFocus();
    expectFramed(cancel, "with the focus on Cancel");
    window->PressKey(ui::VK_RETURN);
    EXPECT_EQ(pressed, "ok cancel cancel ");
    ok.SetFocus();
    expectFramed(ok, "with the focus on OK");
    cancel.SetFocus();

    ok.SetEnabled(false);
    expectFramed(cancel, "with OK disabled");
    window->PressKey(ui::VK_RETURN);
    EXPECT_EQ(pressed, "ok cancel cancel cancel ");  // the focused cancel button again
    cancel.SetEnabled(false);  // the focus leaves it, and no button is left for Enter
    ok.SetEnabled(true);
    expectFramed(ok, "with OK enabled again and Cancel disabled");
    window->PressKey(ui::VK_RETURN);
    EXPECT_EQ(pressed, "ok cancel cancel cancel ok ");
    cancel.SetEnabled(true);
    panel.Hide();
    ui::ProcessEvents();
    window->PressKey(ui::VK_RETURN);
    window->PressKey(ui::VK_ESCAPE);
    EXPECT_EQ(pressed, "ok cancel cancel cancel ok ");
    EXPECT_EQ(keys, (std::vector<int>{13, 27}));
    panel.Show();
    expectFramed(ok, "with the panel shown again");
}

TEST_F(ControlsTest, DisabledMenusBlockTheirItems) {
    ui::Menu& file = window->AddMenu("&File");
    ui::Menu& options = file.AddSubmenu("&Options");
    std::string ran;
    ui::MenuItem& exit = file.AddItem("E&xit", [&] { ran += "exit "; });
    ui::MenuItem& colors = options.AddItem("&Colors", [&] { ran += "colors "; });
    EXPECT_EQ(exit.Caption(), "E&xit");
    EXPECT_EQ(file.Caption(), "&File");

    exit.Trigger();
    colors.Trigger();
    EXPECT_EQ(ran, "exit colors ");

    file.SetEnabled(false);
    EXPECT_FALSE(file.Enabled());
    exit.Trigger();
    colors.Trigger();  // its parent menu is disabled too
    EXPECT_EQ(ran, "exit colors ");

    file.SetEnabled(true);
    options.SetEnabled(false);
    exit.Trigger();
    colors.Trigger();
    EXPECT_EQ(ran, "exit colors exit ");
}

TEST_F(ControlsTest, VisibilityIsTheControlsOwnFlag) {
    ui::MainWindow hidden;  // never shown
    ui::Label label(hidden, "x");
    EXPECT_TRUE(label.Visible());
    label.Hide();
    EXPECT_FALSE(label.Visible());
    label.SetVisible(true);
    EXPECT_TRUE(label.Visible());

    ui::GroupBox group(*window, "g");
    ui::Button inside(group, "b");
    group.Hide();
    EXPECT_TRUE(inside.Visible());
    EXPECT_FALSE(group.Visible());
    inside.SetEnabled(false);
    EXPECT_FALSE(inside.Enabled());
    group.SetEnabled(false);
    inside.SetEnabled(true);
    EXPECT_TRUE(inside.Enabled());
}

TEST_F(ControlsTest, GroupBoxChildrenUseDesignPixels) {
    ui::GroupBox group(*window, "Chart Navigation");
    group.SetBounds(408, 152, 169, 249);
    ui::Button b(group, "Up");
    b.SetBounds(56, 24, 57, 25);
    EXPECT_EQ(b.Left(), 56);
    EXPECT_EQ(b.Top(), 24);
    EXPECT_EQ(b.Width(), 57);
    EXPECT_EQ(b.Height(), 25);
    group.SetLeft(100);
    group.SetTop(7);
    EXPECT_EQ(group.Left(), 100);
    EXPECT_EQ(group.Top(), 7);
    EXPECT_EQ(b.Left(), 56);
    EXPECT_EQ(group.Caption(), "Chart Navigation");
}

TEST_F(ControlsTest, ListBoxKeepsItemsAndWholeRows) {
    ui::ListBox list(*window);
    list.SetBounds(8, 24, 169, 32);
    list.SetItemHeight(15);
    EXPECT_EQ(list.ItemHeight(), 15);
    list.SetHeight(107);
    EXPECT_EQ(list.Height(), 107);  // whole-row height is off

    list.SetIntegralHeight(true);
    const int h = list.Height();
    EXPECT_LE(h, 107);
    EXPECT_GT(h, 107 - 15);
    list.SetHeight(107 + 15);
    EXPECT_EQ(list.Height(), h + 15);
    list.SetHeight(h);
    EXPECT_EQ(list.Height(), h);
    list.SetHeight(h + 14);
    EXPECT_EQ(list.Height(), h);
    list.SetItemHeight(17);  // the height is measured again in rows of 17
    EXPECT_LE(list.Height(), h + 14);
    EXPECT_GT(list.Height(), h + 14 - 17);

    const std::vector<std::string> items = {"Andromeda   And", "", "caf\xE9", "Ω UTF-8"};
    for (const auto& s : items) list.AddItem(s);
    ASSERT_EQ(list.Count(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(list.Item(i), items[std::size_t(i)]);
    EXPECT_EQ(list.Item(4), "");
    EXPECT_EQ(list.ItemIndex(), -1);

    std::vector<int> clicks;
    list.OnClick = [&](int i) { clicks.push_back(i); };
    list.ClickItem(2);
    list.ClickItem(9);
    list.ClickItem(-1);
    EXPECT_EQ(clicks, std::vector<int>{2});
    EXPECT_EQ(list.ItemIndex(), 2);
    EXPECT_TRUE(list.Focused());

    window->PressKey(ui::VK_DOWN);
    window->PressKey(ui::VK_RETURN);  // Enter chooses the current line
    EXPECT_EQ(clicks, (std::vector<int>{2, 3}));

    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

// The reference lists line their columns up: every character of a fixed-pitch
// list takes the same width, at the size the list was given.
TEST_F(ControlsTest, ListBoxFixedPitchGivesEveryCharacterOneWidth) {
    ui::ListBox list(*window);
    list.SetFont({0, "Liberation Sans", 11, 0});
    const auto width = [&](const char* text) { return QFontMetrics(ui::test::WidgetOf(list)->font()).horizontalAdvance(text); };
    ASSERT_NE(width("iiii"), width("MMMM")) << "a proportional face to start from";
    const int pointSize = ui::test::WidgetOf(list)->font().pointSize();

    list.SetFixedPitch();
    EXPECT_EQ(width("iiii"), width("MMMM"));
    EXPECT_EQ(width(" Andromeda          And"), width(" Canis Major        CMa"));
    EXPECT_TRUE(QFontInfo(ui::test::WidgetOf(list)->font()).fixedPitch());
    EXPECT_EQ(ui::test::WidgetOf(list)->font().pointSize(), pointSize);
}

TEST_F(ControlsTest, ImageFillsItsParentAndReportsClicks) {
    ui::MainWindow w;
    w.SetBounds(0, 0, 400, 300);
    w.Show();
    ui::Image image(w);
    ui::ProcessEvents();
    EXPECT_EQ(image.Width(), w.ClientWidth());
    EXPECT_EQ(image.Height(), w.ClientHeight());
    w.SetBounds(0, 0, 500, 350);
    ui::ProcessEvents();
    EXPECT_EQ(image.Width(), w.ClientWidth());
    EXPECT_EQ(image.Height(), w.ClientHeight());
    EXPECT_GT(w.ClientWidth(), 400);

    image.picture().Create(100, 80, ui::Rgb(1, 2, 3));
    image.picture().canvas().SetPixel(5, 5, ui::Rgb(255, 255, 255));
    image.PictureChanged();
    image.Repaint();

    std::vector<std::string> events;
    image.OnClick = [&](int x, int y) { events.push_back("click " + std::to_string(x) + "," + std::to_string(y)); };
    image.OnDblClick = [&](int x, int y) { events.push_back("dbl " + std::to_string(x) + "," + std::to_string(y)); };
    image.Click(10, 20);
    image.DblClick(11, 21);
    EXPECT_EQ(events, (std::vector<std::string>{"click 10,20", "dbl 11,21"}));

    // Given bounds of its own (an icon on a panel) it stays where it is put.
    ui::Panel panel(w, true);
    panel.SetBounds(8, 8, 281, 161);
    ui::Image icon(panel);
    icon.SetBounds(16, 8, 57, 49);
    panel.SetBounds(8, 8, 300, 170);
    ui::ProcessEvents();
    EXPECT_EQ(icon.Width(), 57);
    EXPECT_EQ(icon.Left(), 16);
}

TEST_F(ControlsTest, LabelsKeepTheirCaptionAndClick) {
    ui::Label label(*window, "\xE3");
    label.SetFont(ui::Font{0, "Symbol", 14, 0});
    EXPECT_EQ(label.Caption(), "\xE3");
    label.SetCaption("A");
    EXPECT_EQ(label.Caption(), "A");
    EXPECT_GT(label.Width(), 0);
    int clicks = 0;
    label.OnClick = [&] { ++clicks; };
    label.Click();
    EXPECT_EQ(clicks, 1);
    label.SetTransparent(true);
    label.SetWordWrap(true);
    label.SetBounds(9, 112, 15, 23);
    label.SetCaption("longer caption");
    EXPECT_EQ(label.Width(), 15);  // a fixed size stays fixed
}

TEST_F(ControlsTest, RadioButtonsAreExclusiveWithinTheirParent) {
    ui::GroupBox a(*window, "a");
    ui::GroupBox b(*window, "b");
    ui::RadioButton r1(a, "And"), r2(a, "Ant"), r3(b, "Aps");
    r1.SetChecked(true);
    r3.SetChecked(true);
    r2.Click();
    EXPECT_FALSE(r1.Checked());
    EXPECT_TRUE(r2.Checked());
    EXPECT_TRUE(r3.Checked());  // another parent, another group
    r2.SetChecked(false);
    EXPECT_FALSE(r2.Checked());
    EXPECT_EQ(r3.Caption(), "Aps");
}

TEST_F(ControlsTest, ButtonClickRunsOnlyWhenItCanBeClicked) {
    ui::Button b(*window, "&Next");
    int clicks = 0;
    b.OnClick = [&] { ++clicks; };
    b.Click();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(b.Focused());
    b.SetEnabled(false);
    b.Click();
    b.SetEnabled(true);
    b.Hide();
    b.Click();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(b.Caption(), "&Next");
}

TEST_F(ControlsTest, ModalWindowsGoThroughTheDialogService) {
    ui::DialogWindow about;
    about.SetCaption("About ARDOW");
    about.SetClientSize(298, 218);
    about.ShowModal();
    EXPECT_EQ(dialogs->modalWindows, std::vector<std::string>{"About ARDOW"});
    EXPECT_EQ(about.Width(), 298);
    about.Accept();
}

TEST_F(ControlsTest, BusyCursorAndCaption) {
    window->SetCaption("Ardo Night Tutor");
    EXPECT_EQ(window->Caption(), "Ardo Night Tutor");
    window->SetBusyCursor(true);
    EXPECT_TRUE(window->BusyCursor());
    window->SetBusyCursor(true);
    window->SetBusyCursor(false);
    EXPECT_FALSE(window->BusyCursor());
    EXPECT_GT(window->ClientWidth(), 0);
    EXPECT_GT(window->ClientHeight(), 0);
    EXPECT_EQ(ui::ApplicationTitle(), "A.R.D.W.");
}

}  // namespace
