#pragma once
// Private to the platform layer: the Qt widgets behind the controls and the
// keyboard rules shared by the main window and dialog windows.
#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

#include "ui/controls.h"

namespace ui {

// Counts refusals by masked edits of a focus change. A click whose focus change
// was refused (the box kept the focus) does not run its handler, as on the old
// platform, where the click never reached a control that did not get the focus.
int FocusRefusals();
void NoteFocusRefusal();
// For a user's click on a control that takes the focus when clicked: false
// when the focus did not arrive (a masked edit refused to give it up).
inline bool ClickGotFocus(const QWidget* w) { return !(w->focusPolicy() & Qt::ClickFocus) || w->hasFocus(); }
// A user's click reaches only a visible, enabled control, and first moves the
// focus to it; a masked edit that refuses to give up the focus stops the click.
bool TakeFocusForClick(QWidget* w);

// The property of a container whose keys go on to its window.
constexpr const char* kPassesKeys = "ardowPassesKeys";

// A widget whose height the control adjusts (whole rows of a list box), or whose
// alignment to its parent ends when it is given bounds of its own (an image).
class GeometryRules {
public:
    virtual ~GeometryRules() = default;
    virtual int AdjustHeight(int h) { return h; }
    virtual void ExplicitGeometry() {}
};

class ButtonWidget : public QPushButton {
public:
    explicit ButtonWidget(Button* owner, QWidget* parent) : QPushButton(parent), owner_(owner) {}
    Button* owner() const { return owner_; }
    Glyph glyph = Glyph::None;
    bool isDefaultButton = false;
    bool isCancelButton = false;

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    Button* owner_;
};

// The glyph of a bitmap button, in night colours while night vision is on.
QIcon GlyphIcon(Glyph glyph);

// Enter presses the window's focused button, or else its visible, enabled
// default button; Escape its cancel button. True when the key was used.
bool HandleDialogKey(QWidget* window, QKeyEvent* e);
// Draws the default frame on the one button of the window that Enter presses,
// as desktop dialogs do, and on no other.
void MarkEnterButton(QWidget* window);

// Virtual-key code of a Qt key event, 0 for keys without one.
int VirtualKeyOf(const QKeyEvent* e);
// A key event for a virtual-key code (used to press keys as a user would),
// with Shift held or not: a shifted bracket key types a brace.
QKeyEvent MakeKeyEvent(QEvent::Type type, int vk, bool shift = false);

// What KeyText() answers while a key handler runs.
class TypedKeyText {
public:
    explicit TypedKeyText(std::string text);
    ~TypedKeyText();
    TypedKeyText(const TypedKeyText&) = delete;
    TypedKeyText& operator=(const TypedKeyText&) = delete;

private:
    std::string previous_;
};

}  // namespace ui
