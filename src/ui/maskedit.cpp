// The masked edit box with the classic edit-mask rules. The box keeps its own
// position-by-position model of the text (Qt's input masks differ and drop the
// blanks), draws it into a QLineEdit, and edits it from the key events itself.
//
// Mask "<positions>;<keep literals>;<blank>": '0' digit, '9' optional digit,
// '#' optional digit or sign, 'L'/'l' letter, 'A'/'a' letter or digit, 'C'/'c'
// any character (upper case: required), '>' and '<' force the case of what
// follows ("<>" ends that), '\' makes the next character a literal, '!' is
// ignored, every other character is a literal that is shown and kept in the text.
//
// Keys: a character goes into the next editable position at the cursor
// (literals are skipped, and typing a literal steps past it; a character the
// position does not take beeps and is not entered); typing over a selection
// first empties it; a blank empties a
// position; Backspace empties the position before the cursor, Delete the one
// at it. Escape, when the text differs from the text the box had when it got
// the focus, restores that text and is used up; otherwise it goes on to the
// window (the cancel button). Enter goes on to the window (the default button).
//
// Leaving the box (focus to another control of the window) checks that every
// required position is filled; if one is empty the box beeps, shows "Invalid
// input value.  Use escape key to abandon changes", takes the focus back and
// the exit handler does not run. Otherwise the exit handler runs. Switching to
// another window, opening a menu or the box being hidden is not leaving it.
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLineEdit>

#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/qt_bridge.h"
#include "ui/widgets.h"

namespace ui {

namespace {

constexpr const char* kRefusalMessage = "Invalid input value.  Use escape key to abandon changes";

struct Position {
    char code = 0;  // mask character, or 0 for a literal
    char literal = ' ';
    char caseRule = 0;  // '>' upper, '<' lower, 0 as typed
};

bool IsLetter(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c != 0xD7 && c != 0xF7);
}
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

bool Accepts(char code, unsigned char c) {
    switch (code) {
    case '0':
    case '9': return IsDigit(c);
    case '#': return IsDigit(c) || c == '+' || c == '-';
    case 'L':
    case 'l': return IsLetter(c);
    case 'A':
    case 'a': return IsLetter(c) || IsDigit(c);
    case 'C':
    case 'c': return c >= 0x20 && c != 0x7f && c != ' ';
    default: return false;
    }
}
bool Required(char code) { return code == '0' || code == 'L' || code == 'A' || code == 'C'; }

char ApplyCase(char rule, char c) {
    const auto u = static_cast<unsigned char>(c);
    if (rule == '>' && u < 0x80) return char(std::toupper(u));
    if (rule == '<' && u < 0x80) return char(std::tolower(u));
    return c;
}

class MaskWidget : public QLineEdit {
public:
    MaskWidget(MaskEdit* owner, QWidget* parent) : QLineEdit(parent), owner_(owner) {
        setContextMenuPolicy(Qt::NoContextMenu);
        setAcceptDrops(false);
        setAttribute(Qt::WA_InputMethodEnabled, false);
        QObject::connect(this, &QLineEdit::textEdited, this, [this] { modified = true; });  // unmasked boxes
    }

    void SetMask(const std::string& m) {
        const std::string old = Text();
        maskText = m;
        positions.clear();
        blank = '_';
        std::string body = m;
        const auto last = m.rfind(';');
        if (last != std::string::npos) {
            blank = last + 1 < m.size() ? m[last + 1] : ' ';
            body = m.substr(0, last);
            // The middle field says whether literals are saved with the text;
            // the text always holds them, so it is skipped.
            const auto second = body.rfind(';');
            if (second != std::string::npos) body = body.substr(0, second);
        }
        char caseRule = 0;
        for (std::size_t i = 0; i < body.size(); ++i) {
            const char c = body[i];
            if (c == '\\' && i + 1 < body.size()) {
                positions.push_back({0, body[++i], 0});
            } else if (c == '>') {
                caseRule = (i + 1 < body.size() && body[i + 1] == '<') ? (++i, char(0)) : '>';
            } else if (c == '<') {
                caseRule = '<';
            } else if (c == '!') {
            } else if (std::string("09#LlAaCc").find(c) != std::string::npos) {
                positions.push_back({c, ' ', caseRule});
            } else {
                positions.push_back({0, c == '_' ? ' ' : c, 0});
            }
        }
        setMaxLength(positions.empty() ? 32767 : int(positions.size()));
        SetText(old);
    }

    bool Masked() const { return !positions.empty(); }

    std::string Text() const {
        if (!Masked()) return FromLatin1(text());
        std::string out;
        for (std::size_t i = 0; i < positions.size(); ++i) out += positions[i].code ? (cells[i] ? cells[i] : ' ') : positions[i].literal;
        return out;
    }

    void SetText(const std::string& t) {
        if (!Masked()) {
            setText(ToQString(t));
            modified = false;
            return;
        }
        cells.assign(positions.size(), 0);
        std::size_t k = 0;
        for (std::size_t i = 0; i < positions.size() && k < t.size(); ++i) {
            const Position& p = positions[i];
            if (!p.code) {
                if (t[k] == p.literal) ++k;  // the literal given in the text; otherwise it is supplied
                continue;
            }
            const char c = t[k++];
            if (Accepts(p.code, static_cast<unsigned char>(c))) cells[i] = ApplyCase(p.caseRule, c);
        }
        modified = false;
        Sync(0);
    }

    bool RequiredMissing() const {
        for (std::size_t i = 0; i < positions.size(); ++i)
            if (Required(positions[i].code) && !cells[i]) return true;
        return false;
    }

    std::string maskText;
    std::vector<Position> positions;
    std::vector<char> cells;  // one per position; 0 is an empty editable position
    char blank = '_';
    bool modified = false;

protected:
    void keyPressEvent(QKeyEvent* e) override {
        if (!Masked()) {
            if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Escape) {
                e->ignore();
                return;
            }
            QLineEdit::keyPressEvent(e);
            return;
        }
        const int key = e->key();
        switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter: e->ignore(); return;
        case Qt::Key_Escape:
            if (cellsAtFocus_.size() != cells.size() || cells == cellsAtFocus_) {
                e->ignore();
                return;
            }
            cells = cellsAtFocus_;
            modified = modifiedAtFocus_;
            Sync(0);
            return;
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Home:
        case Qt::Key_End: QLineEdit::keyPressEvent(e); return;
        case Qt::Key_Backspace: Erase(true); return;
        case Qt::Key_Delete: Erase(false); return;
        default: break;
        }
        if (e->matches(QKeySequence::Copy) || e->matches(QKeySequence::SelectAll)) {
            QLineEdit::keyPressEvent(e);
            return;
        }
        const QString text = e->text();
        if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier) || text.isEmpty() ||
            text.at(0).unicode() < 0x20) {
            e->accept();  // the box keeps every other key to itself
            return;
        }
        for (QChar ch : text) Type(ch);
    }

    void focusInEvent(QFocusEvent* e) override {
        QLineEdit::focusInEvent(e);
        // Entering the box takes the text that Escape brings back; coming back
        // after its own refusal, or with its window, is not entering it.
        const bool entered = !refocusing_ && e->reason() != Qt::ActiveWindowFocusReason &&
                             e->reason() != Qt::PopupFocusReason;
        if (entered) {
            cellsAtFocus_ = cells;
            modifiedAtFocus_ = modified;
        }
        if (e->reason() != Qt::MouseFocusReason) selectAll();
    }

    void focusOutEvent(QFocusEvent* e) override {
        QLineEdit::focusOutEvent(e);
        if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason) return;
        if (!isVisibleTo(window())) return;  // hidden by the program: the user did not leave it
        if (RequiredMissing()) {
            NoteFocusRefusal();
            Dialogs().Beep();
            Dialogs().ShowMessage(kRefusalMessage);
            refocusing_ = true;
            setFocus(Qt::OtherFocusReason);
            if (!window()->isActiveWindow() && !QApplication::activeModalWidget()) window()->activateWindow();
            refocusing_ = false;
            return;
        }
        if (owner_->OnExit) {
            auto handler = owner_->OnExit;
            handler();
            // An exit handler that put the focus back refused the move, as the
            // box's own check does: the click that took the focus is dropped.
            if (hasFocus()) NoteFocusRefusal();
        }
    }

    void mousePressEvent(QMouseEvent* e) override {
        QLineEdit::mousePressEvent(e);
        // A click beyond what was typed puts the cursor right after it, so digits
        // typed into an empty box fill it from its first position.
        if (!Masked() || hasSelectedText()) return;
        int end = 0;
        for (int i = 0; i < int(cells.size()); ++i)
            if (positions[std::size_t(i)].code && cells[std::size_t(i)]) end = i + 1;
        if (cursorPosition() > end) setCursorPosition(end);
    }

private:
    static std::string FromLatin1(const QString& s) {
        std::string out;
        for (QChar c : s) out += c.unicode() < 0x100 ? char(c.unicode()) : '?';
        return out;
    }

    void Sync(int cursor) {
        QString shown;
        for (std::size_t i = 0; i < positions.size(); ++i) {
            const char c = positions[i].code ? (cells[i] ? cells[i] : blank) : positions[i].literal;
            shown += QChar(char16_t(static_cast<unsigned char>(c)));
        }
        setText(shown);
        setCursorPosition(cursor);
    }

    int NextEditable(int from) const {
        for (int i = std::max(from, 0); i < int(positions.size()); ++i)
            if (positions[std::size_t(i)].code) return i;
        return -1;
    }

    // Empties the selected positions; true when there was a selection.
    bool EraseSelection(int& cursor) {
        if (!hasSelectedText()) return false;
        const int start = selectionStart(), end = start + int(selectedText().size());
        for (int i = start; i < end && i < int(positions.size()); ++i)
            if (positions[std::size_t(i)].code) cells[std::size_t(i)] = 0;
        cursor = start;
        return true;
    }

    void Erase(bool backwards) {
        int cursor = cursorPosition();
        if (!EraseSelection(cursor)) {
            int q = -1;
            if (backwards) {
                for (int i = cursor - 1; i >= 0 && q < 0; --i)
                    if (positions[std::size_t(i)].code) q = i;
                if (q >= 0) cursor = q;
            } else {
                q = NextEditable(cursor);
            }
            if (q < 0) return;
            cells[std::size_t(q)] = 0;
        }
        modified = true;
        Sync(cursor);
    }

    void Type(QChar ch) {
        if (ch.unicode() > 0xFF) {
            Dialogs().Beep();
            return;
        }
        const char c = char(ch.unicode());
        int cursor = cursorPosition();
        const bool hadSelection = EraseSelection(cursor);
        const int n = int(positions.size());
        // Typing a literal steps to just past it (the one just stepped over counts too).
        if (!hadSelection && cursor > 0 && !positions[std::size_t(cursor - 1)].code &&
            positions[std::size_t(cursor - 1)].literal == c)
            return;
        for (int i = cursor; i < n; ++i) {
            if (positions[std::size_t(i)].code || positions[std::size_t(i)].literal != c) continue;
            if (hadSelection) modified = true;
            Sync(i + 1);
            return;
        }
        const int q = NextEditable(cursor);
        const bool ok = q >= 0 && (c == ' ' || Accepts(positions[std::size_t(q)].code, static_cast<unsigned char>(c)));
        if (!ok) {
            Dialogs().Beep();
            if (hadSelection) {
                modified = true;
                Sync(cursor);
            }
            return;
        }
        cells[std::size_t(q)] = c == ' ' ? 0 : ApplyCase(positions[std::size_t(q)].caseRule, c);
        int next = q + 1;
        while (next < n && !positions[std::size_t(next)].code) ++next;
        modified = true;
        Sync(next);
    }

    MaskEdit* owner_;
    std::vector<char> cellsAtFocus_;
    bool modifiedAtFocus_ = false;
    bool refocusing_ = false;
};

MaskWidget* W(QWidget* w) { return static_cast<MaskWidget*>(w); }

}  // namespace

MaskEdit::MaskEdit(Container& parent) : Control(new MaskWidget(this, QtAccess::Client(parent))) {}

MaskEdit::~MaskEdit() {
    QWidget* w = w_;
    w_ = nullptr;
    delete w;
}

void MaskEdit::SetEditMask(const std::string& mask) { W(w_)->SetMask(mask); }
std::string MaskEdit::EditMask() const { return W(w_)->maskText; }
std::string MaskEdit::Text() const { return W(w_)->Text(); }
void MaskEdit::SetText(const std::string& text) { W(w_)->SetText(text); }
bool MaskEdit::Modified() const { return W(w_)->modified; }
void MaskEdit::SetModified(bool m) { W(w_)->modified = m; }

static QKeyEvent KeyEventForChar(QEvent::Type type, char c) {
    switch (c) {
    case '\b': return QKeyEvent(type, Qt::Key_Backspace, Qt::NoModifier, "\b");
    case '\x7f': return QKeyEvent(type, Qt::Key_Delete, Qt::NoModifier, QString(QChar(char16_t(127))));
    case '\x1b': return QKeyEvent(type, Qt::Key_Escape, Qt::NoModifier, QString(QChar(char16_t(27))));
    case '\r':
    case '\n': return QKeyEvent(type, Qt::Key_Return, Qt::NoModifier, "\r");
    case '\t': return QKeyEvent(type, Qt::Key_Tab, Qt::NoModifier, "\t");
    default: break;
    }
    const auto u = static_cast<unsigned char>(c);
    int key = Qt::Key_unknown;
    if (u < 0x80 && std::isalnum(u)) key = std::toupper(u);
    else if (c == ' ') key = Qt::Key_Space;
    else if (c == '+') key = Qt::Key_Plus;
    else if (c == '-') key = Qt::Key_Minus;
    else if (c == '.') key = Qt::Key_Period;
    return QKeyEvent(type, key, Qt::NoModifier, QString(QChar(char16_t(u))));
}

void MaskEdit::TypeText(const std::string& keys) {
    SetFocus();
    for (char c : keys) {
        QWidget* target = QApplication::focusWidget();
        if (!target || target->window() != w_->window()) target = w_;  // the window is not active: type into the box
        QKeyEvent press = KeyEventForChar(QEvent::KeyPress, c);
        QApplication::sendEvent(target, &press);
        QKeyEvent release = KeyEventForChar(QEvent::KeyRelease, c);
        QApplication::sendEvent(target, &release);
    }
}

void MaskEdit::PressEscape() {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString(QChar(char16_t(27))));
    QApplication::sendEvent(w_, &press);
}

}  // namespace ui
