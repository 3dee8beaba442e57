// Keys: virtual-key codes, Enter and Escape in windows, the focus refusals of masked edits.
#include "ui/controls.h"

#include <QApplication>
#include <QMouseEvent>

#include <string>
#include <utility>

#include "ui/qt_bridge.h"
#include "ui/widgets.h"

namespace ui {

// ---- focus refusals, keys ----

static int g_focusRefusals = 0;
int FocusRefusals() { return g_focusRefusals; }
void NoteFocusRefusal() { ++g_focusRefusals; }

int VirtualKeyOf(const QKeyEvent* e) {
    const int k = e->key();
    const bool keypad = e->modifiers() & Qt::KeypadModifier;
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return k;  // 'A'..'Z'
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return keypad ? 96 + (k - Qt::Key_0) : k;
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12) return 112 + (k - Qt::Key_F1);
    switch (k) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 9;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Clear: return 12;  // the keypad's 5 with Num Lock off
    case Qt::Key_Asterisk: return keypad ? 106 : '8';
    // Plus and minus zoom from the main keyboard too, for keyboards without a
    // keypad ('=' is the unshifted plus key, '_' the shifted minus key).
    case Qt::Key_Plus:
    case Qt::Key_Equal: return VK_ADD;
    case Qt::Key_Minus:
    case Qt::Key_Underscore: return VK_SUBTRACT;
    case Qt::Key_Slash: return keypad ? 111 : 191;
    case Qt::Key_Question: return 191;
    case Qt::Key_Comma:
    case Qt::Key_Less: return 188;
    case Qt::Key_Period: return keypad ? 110 : 190;
    case Qt::Key_Greater: return 190;
    // The other punctuation keys of a US keyboard, shifted or not, by the code
    // of their key.
    case Qt::Key_Semicolon:
    case Qt::Key_Colon: return 186;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde: return 192;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft: return 219;
    case Qt::Key_Backslash:
    case Qt::Key_Bar: return 220;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight: return 221;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl: return 222;
    // Shifted digits are their digit's key.
    case Qt::Key_Exclam: return '1';
    case Qt::Key_At: return '2';
    case Qt::Key_NumberSign: return '3';
    case Qt::Key_Dollar: return '4';
    case Qt::Key_Percent: return '5';
    case Qt::Key_AsciiCircum: return '6';
    case Qt::Key_Ampersand: return '7';
    case Qt::Key_ParenLeft: return '9';
    case Qt::Key_ParenRight: return '0';
    // Any other key that types something (a letter of another alphabet) is
    // still a key: the code of the keyboard's miscellaneous key.
    default: return e->text().isEmpty() || e->text().at(0).unicode() < 0x20 ? 0 : 223;
    }
}

static std::string g_keyText;

TypedKeyText::TypedKeyText(std::string text) : previous_(std::exchange(g_keyText, std::move(text))) {}
TypedKeyText::~TypedKeyText() { g_keyText = std::move(previous_); }
std::string KeyText() { return g_keyText; }

QKeyEvent MakeKeyEvent(QEvent::Type type, int vk, bool shift) {
    int key = 0;
    QString text;
    Qt::KeyboardModifiers mods = Qt::NoModifier;
    if (vk >= 'A' && vk <= 'Z') {
        key = vk;
        text = QChar(char16_t(shift ? vk : vk - 'A' + 'a'));
    } else if (vk >= '0' && vk <= '9') {
        key = vk;
        text = QChar(char16_t(vk));
    } else if (vk >= 96 && vk <= 105) {
        key = Qt::Key_0 + (vk - 96);
        text = QChar(char16_t('0' + vk - 96));
        mods = Qt::KeypadModifier;
    } else if (vk >= 112 && vk <= 123) {
        key = Qt::Key_F1 + (vk - 112);
    } else {
        switch (vk) {
        case VK_RETURN: key = Qt::Key_Return; text = "\r"; break;
        case VK_ESCAPE: key = Qt::Key_Escape; text = QChar(char16_t(27)); break;
        case 8: key = Qt::Key_Backspace; text = "\b"; break;
        case 9: key = Qt::Key_Tab; text = "\t"; break;
        case 32: key = Qt::Key_Space; text = " "; break;
        case 33: key = Qt::Key_PageUp; break;
        case 34: key = Qt::Key_PageDown; break;
        case 35: key = Qt::Key_End; break;
        case VK_HOME: key = Qt::Key_Home; break;
        case VK_LEFT: key = Qt::Key_Left; break;
        case VK_UP: key = Qt::Key_Up; break;
        case VK_RIGHT: key = Qt::Key_Right; break;
        case VK_DOWN: key = Qt::Key_Down; break;
        case 45: key = Qt::Key_Insert; break;
        case 46: key = Qt::Key_Delete; text = QChar(char16_t(127)); break;
        case VK_ADD: key = Qt::Key_Plus; text = "+"; mods = Qt::KeypadModifier; break;
        case VK_SUBTRACT: key = Qt::Key_Minus; text = "-"; mods = Qt::KeypadModifier; break;
        case 187: key = Qt::Key_Plus; text = "+"; break;
        case 189: key = Qt::Key_Minus; text = "-"; break;
        case 186: key = Qt::Key_Semicolon; text = ";"; break;
        case 192: key = Qt::Key_QuoteLeft; text = "`"; break;
        case 219: key = Qt::Key_BracketLeft; text = "["; break;
        case 220: key = Qt::Key_Backslash; text = "\\"; break;
        case 221: key = Qt::Key_BracketRight; text = "]"; break;
        case 222: key = Qt::Key_Apostrophe; text = "'"; break;
        default: key = Qt::Key_unknown; break;
        }
    }
    if (shift) {
        mods |= Qt::ShiftModifier;
        if (key == Qt::Key_BracketLeft) key = Qt::Key_BraceLeft, text = "{";
        if (key == Qt::Key_BracketRight) key = Qt::Key_BraceRight, text = "}";
    }
    return QKeyEvent(type, key, mods, text);
}

static ButtonWidget* FindButton(QWidget* window, bool wantDefault) {
    for (QPushButton* pb : window->findChildren<QPushButton*>()) {
        auto* b = dynamic_cast<ButtonWidget*>(pb);
        if (!b || !(wantDefault ? b->isDefaultButton : b->isCancelButton)) continue;
        if (b->window() == window && b->isVisibleTo(window) && b->isEnabled()) return b;
    }
    return nullptr;
}

// The button Enter presses in a window: the focused button, or else the
// window's visible, enabled default button.
static ButtonWidget* EnterButton(QWidget* window) {
    auto* focused = dynamic_cast<ButtonWidget*>(window->focusWidget());
    if (focused && focused->isVisibleTo(window) && focused->isEnabled()) return focused;
    return FindButton(window, true);
}

void MarkEnterButton(QWidget* window) {
    const ButtonWidget* enter = EnterButton(window);
    for (QPushButton* pb : window->findChildren<QPushButton*>())
        if (auto* b = dynamic_cast<ButtonWidget*>(pb)) b->setDefault(b == enter);
}

bool HandleDialogKey(QWidget* window, QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        ButtonWidget* b = EnterButton(window);
        if (!b) return false;
        b->owner()->Click();
        return true;
    }
    if (e->key() == Qt::Key_Escape) {
        ButtonWidget* b = FindButton(window, false);
        if (!b) return false;
        b->owner()->Click();
        return true;
    }
    return false;
}

void ButtonWidget::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        owner_->Click();  // Enter presses the focused button
        return;
    }
    QPushButton::keyPressEvent(e);
}

// Which button Enter presses changes with the focus and with the buttons
// shown, hidden, enabled and disabled.
bool ButtonWidget::event(QEvent* e) {
    const bool result = QPushButton::event(e);
    switch (e->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::EnabledChange: MarkEnterButton(window()); break;
    default: break;
    }
    return result;
}

// The press whose focus change a masked edit refused is not taken: its message
// box has had the release, so a button drawn pressed now would stay so.
void ButtonWidget::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && !ClickGotFocus(this)) {
        e->accept();
        return;
    }
    QPushButton::mousePressEvent(e);
}

}  // namespace ui
