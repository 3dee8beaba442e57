#pragma once
// Windows and controls of the platform layer. Each wraps one Qt widget; the Qt
// types stay behind forward declarations so callers need no Qt header.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/canvas.h"
#include "ui/types.h"

class QWidget;
class QMenu;
class QAction;

namespace ui {

class Container;

// A press of the left button that moves this many pixels or more before its
// release is a drag, not a click.
constexpr int kDragDistance = 4;

class Control {
public:
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    void Show();
    void Hide();
    virtual void SetVisible(bool v);
    virtual bool Visible() const;  // the control's own visibility flag, as set by Show/Hide
    void SetBounds(int left, int top, int width, int height);
    void SetLeft(int left);
    void SetTop(int top);
    void SetHeight(int height);
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void SetEnabled(bool e);
    bool Enabled() const;
    void SetFocus();
    bool Focused() const;
    void SetFont(const Font& f);
    void SetColor(Color c);        // background colour
    void SetButtonFaceColor();     // the system's button face colour
    void Repaint();                // paint now, not later

protected:
    explicit Control(QWidget* w);
    friend struct QtAccess;  // the widget behind the control, for the platform layer
    QWidget* w_;
};

// A control that holds other controls (window client area, group box, panel).
class Container : public Control {
public:
    // Paints now what lies in this rectangle of the client area, and only that.
    void RepaintArea(int left, int top, int width, int height);
    // The panel waits for no typed input (its buttons are commands): a key
    // pressed while one of its controls holds the focus goes to the window's
    // key handler.
    void PassKeysToWindow();

protected:
    explicit Container(QWidget* w, QWidget* client = nullptr) : Control(w), client_(client) {}
    friend struct QtAccess;
    QWidget* client_;
};

class MenuItem {
public:
    void Trigger();  // as a user's choice: runs the handler when the item and its menu are enabled
    std::string Caption() const;
    void SetCaption(const std::string& caption);  // '&' before the accelerator letter
    // A key that chooses the item from anywhere in its window ("Ctrl+F"), as
    // the menu shows beside the caption; it too does nothing while a menu
    // holding the item is disabled.
    void SetShortcut(const std::string& keys);
    std::string Shortcut() const;
    // A check item: each choice turns its mark on or off before the handler runs.
    void SetCheckable(bool checkable);
    void SetChecked(bool checked);
    bool Checked() const;

private:
    friend class Menu;
    friend struct QtAccess;
    explicit MenuItem(QAction* a) : a_(a) {}
    QAction* a_;
};

class Menu {
public:
    // Captions use '&' before the accelerator letter.
    Menu& AddSubmenu(const std::string& caption);
    MenuItem& AddItem(const std::string& caption, std::function<void()> handler);
    void AddSeparator();
    void SetEnabled(bool e);
    bool Enabled() const;
    std::string Caption() const;
private:
    friend class MainWindow;
    friend struct QtAccess;
    explicit Menu(QMenu* m) : m_(m) {}
    QMenu* m_;
    std::vector<std::unique_ptr<Menu>> submenus_;
    std::vector<std::unique_ptr<MenuItem>> items_;
};

class Button;

// While OnKeyDown runs: the text its key types ("[" or "{" for the one bracket
// key, as the keyboard's layout and Shift make it); empty otherwise.
std::string KeyText();

// The program's main window: menu bar, client area, key events, the cursor.
// Enter presses the visible default button and Escape the visible cancel button.
class MainWindow : public Container {
public:
    MainWindow();
    ~MainWindow() override;
    void SetCaption(const std::string& caption);
    std::string Caption() const;
    Menu& AddMenu(const std::string& caption);
    int ClientWidth() const;
    int ClientHeight() const;
    // Asks for the window to be shown maximised and returns at once, so the
    // caller can build its controls while the window manager works.
    void ShowMaximized();
    // Returns once the window manager has maximised the window (or after a
    // short limit), with the client area at its final size. Keys and clicks
    // given since ShowMaximized are not delivered before the next event loop.
    void WaitForMaximized();
    void Close();
    void SetBusyCursor(bool busy);  // hourglass or default
    bool BusyCursor() const;
    // Key press that reached the window itself, with its virtual-key code.
    std::function<void(int key)> OnKeyDown;
    std::function<void()> OnResize;
    // Test and tool hooks: deliver a key as if pressed (with Shift held or not),
    // process pending events.
    void PressKey(int key, bool shift = false);

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

// An image control filling its parent's client area; its picture is shown
// centred (or stretched), and clicks report the mouse position in the client
// coordinates of the parent.
class Image : public Control {
public:
    explicit Image(Container& parent);
    ~Image() override;
    Picture& picture();
    const Picture& picture() const;
    void SetStretch(bool stretch);
    void PictureChanged();  // show what was drawn into the picture
    std::function<void(int x, int y)> OnClick;
    std::function<void(int x, int y)> OnDblClick;
    // The left button: pressed, the pointer moved with it held once the press
    // has become a drag (moved kDragDistance pixels or more from where it was
    // pressed; a drag gives no click), released. Positions as for clicks.
    std::function<void(int x, int y)> OnMouseDown;
    std::function<void(int x, int y)> OnMouseMove;
    std::function<void(int x, int y)> OnMouseUp;
    // The wheel turned by whole notches at (x, y): positive away from the user.
    std::function<void(int x, int y, int notches)> OnMouseWheel;
    void Click(int x, int y);  // as a user's click at (x, y)
    // As a user's mouse: the events themselves, so a press, moves and a
    // release make a click or a drag exactly as the mouse's would.
    void MouseDown(int x, int y);
    void MouseMove(int x, int y);
    void MouseUp(int x, int y);
    void MouseWheel(int x, int y, int notches);
    // The double-click event alone. A user's real double-click delivers the
    // click of its first press and then the double-click, never a second click.
    void DblClick(int x, int y);
    // Shown at once; hidden from the screen before anything is next painted
    // (at the next turn of the event loop, or at a paint asked for now). An
    // image hidden and shown again within one event, as a redraw does, thus
    // costs nothing: each real change makes the toolkit look up the mouse
    // pointer (under X a round trip to the server) and send enter and leave
    // events. Visible() answers as asked.
    void SetVisible(bool v) override;
    bool Visible() const override;
    // Takes every image hidden since off the screen now.
    static void ApplyPendingVisibility();

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

class Label : public Control {
public:
    Label(Container& parent, const std::string& caption = "");
    void SetCaption(const std::string& caption);
    std::string Caption() const;
    void SetTransparent(bool t);
    // On: the label is sized to its caption at every change of caption or font,
    // its top-left corner staying where it is. Given bounds turn it off.
    void SetAutoSize(bool on);
    void SetWordWrap(bool w);
    std::function<void()> OnClick;
    void Click();
};

class GroupBox : public Container {
public:
    GroupBox(Container& parent, const std::string& caption);
    void SetCaption(const std::string& caption);
    std::string Caption() const;
};

class Panel : public Container {
public:
    explicit Panel(Container& parent, bool loweredBevel = false);
};

class Bevel : public Control {
public:
    explicit Bevel(Container& parent);
};

enum class Glyph { None, Ok, Cancel };

class Button : public Control {
public:
    Button(Container& parent, const std::string& caption, Glyph glyph = Glyph::None);
    void SetCaption(const std::string& caption);
    std::string Caption() const;
    void SetDefault(bool d);  // Enter anywhere in the window presses it while visible
    void SetCancel(bool c);   // Escape presses it while visible
    bool IsDefault() const;
    bool IsCancel() const;
    std::function<void()> OnClick;
    void Click();  // as a user's click: focus moves to the button first, then the handler runs
};

class RadioButton : public Control {
public:
    RadioButton(Container& parent, const std::string& caption);
    std::string Caption() const;
    void SetChecked(bool c);
    bool Checked() const;
    void Click();  // as a user's click: checks it
};

class CheckBox : public Control {
public:
    CheckBox(Container& parent, const std::string& caption);
    std::string Caption() const;
    void SetChecked(bool c);
    bool Checked() const;
    void Click();  // as a user's click: turns it over
};

class ListBox : public Control {
public:
    explicit ListBox(Container& parent);
    ~ListBox() override;
    void AddItem(const std::string& item);
    void Clear();
    int Count() const;
    std::string Item(int index) const;
    int ItemIndex() const;
    void SetItemIndex(int index);  // selects that line (-1: none)
    // No line selected and none current, so Enter chooses nothing until the
    // user moves to a line.
    void ClearSelection();
    void SetFixedPitch();          // the font's pitch becomes fixed
    void SetItemHeight(int h);
    int ItemHeight() const;
    // Whole-row height: a set height is reduced to a whole number of rows.
    void SetIntegralHeight(bool on);
    // Typing letters moves the selection to the first line whose name starts
    // with them, without regard to case; the name is the line from this column
    // (from 0) on, leading blanks skipped. Arrow keys move the selection, Enter
    // chooses the selected line as a click would.
    void SetNameColumn(int column);
    std::function<void(int index)> OnClick;
    // Escape pressed in the list; without a handler the key goes on to the window.
    std::function<void()> OnEscape;
    void ClickItem(int index);  // as a user's click on that line

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

// An edit box with a list of choices under it, which its owner fills as the
// text changes (completion as one types). Up and Down move in the list, Enter
// chooses, a click on a line chooses it, Escape is passed to its handler.
class CompletionEdit : public Control {
public:
    explicit CompletionEdit(Container& parent);
    std::string Text() const;
    void SetText(const std::string& text);
    // Characters typed beyond this many are refused, as the keyboard's are.
    void SetMaxLength(int characters);
    void SetChoices(const std::vector<std::string>& lines);
    std::vector<std::string> Choices() const;
    int ChoiceIndex() const;  // -1: no line selected
    void SetChoiceIndex(int index);
    std::function<void()> OnChange;
    // Enter (with the selected line, -1 for none) or a click on a line.
    std::function<void(int index)> OnChoose;
    std::function<void()> OnEscape;
    // As a user would: focus the box, type, press a key (virtual-key code), click a line.
    void TypeText(const std::string& text);
    void PressKey(int key);
    void ClickChoice(int index);
};

// A picture shown on the screen with every colour turned dim red on black,
// for eyes adapted to the dark; the picture itself keeps its colours.
Color NightColor(Color c);
// Every picture, window, panel, menu and dialog of the program shown in dim red
// on black, or as before: their own colours are not changed, so turning it off
// shows every colour exactly as it was.
void SetNightVision(bool on);
bool NightVision();

// A list filled at start-up from a file is complete when its last line came
// from the file: lines missing from a short or absent file come in empty.
bool ListComplete(const ListBox& list);

// An edit box with a classic edit mask ("999;0; ", "9.9;1; ", "###;1; ",
// "C;1;_"): mask characters per position, whether literals are kept, and the
// blank character. The text is kept position by position with its blanks.
class MaskEdit : public Control {
public:
    explicit MaskEdit(Container& parent);
    ~MaskEdit() override;
    void SetEditMask(const std::string& mask);
    std::string EditMask() const;
    // The text of every position, literals included, with blanks in empty
    // positions (the mask's blank character shown on screen reads back as a blank).
    std::string Text() const;
    void SetText(const std::string& text);
    bool Modified() const;
    void SetModified(bool m);
    // Runs when the focus leaves the box, after the box's own check of required
    // positions has passed.
    std::function<void()> OnExit;
    // As a user would: focus the box, then type (characters the mask refuses
    // are dropped, as the keyboard would not take them).
    void TypeText(const std::string& keys);
    // The Escape key in the box: restores the text from before editing; with
    // nothing to restore the key goes on to the window (its cancel button).
    void PressEscape();
};

// A plain edit box: any text a keyboard types, UTF-8 in and out. Enter and
// Escape go on to the window (its default and cancel buttons).
class Edit : public Control {
public:
    explicit Edit(Container& parent);
    std::string Text() const;
    void SetText(const std::string& text);
    // As a user would: focus the box, put the cursor at its end and type.
    void TypeText(const std::string& text);
};

// A separate modal dialog window (the About box).
class DialogWindow : public Container {
public:
    DialogWindow();
    ~DialogWindow() override;
    void SetCaption(const std::string& caption);
    std::string Caption() const;
    void SetClientSize(int width, int height);
    void ShowModal();  // centred on the screen, frame and all; through the dialog service
    void Accept();     // close with the result OK
};

// The application: its title (caption of plain messages) and event processing.
// CreateApplication makes the one application object before any window.
void CreateApplication(int& argc, char** argv);
void SetApplicationTitle(const std::string& title);
// The desktop entry's name without ".desktop": the shell takes the window's
// icon and name from that entry.
void SetDesktopFileName(const std::string& id);
std::string ApplicationTitle();
void ProcessEvents();
int RunEventLoop();

}  // namespace ui
