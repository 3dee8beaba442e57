// The plain edit box, over QLineEdit.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "ui/controls.h"
#include "ui/qt_bridge.h"

namespace ui {

namespace {

class EditWidget : public QLineEdit {
public:
    explicit EditWidget(QWidget* parent) : QLineEdit(parent) { setContextMenuPolicy(Qt::NoContextMenu); }

protected:
    // QLineEdit takes Escape for its own undo: here it is the window's, as Enter is.
    void keyPressEvent(QKeyEvent* e) override {
        if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            e->ignore();
            return;
        }
        QLineEdit::keyPressEvent(e);
    }
};

}  // namespace

Edit::Edit(Container& parent) : Control(new EditWidget(QtAccess::Client(parent))) {}

std::string Edit::Text() const { return FromQString(static_cast<QLineEdit*>(w_)->text()); }

void Edit::SetText(const std::string& text) { static_cast<QLineEdit*>(w_)->setText(ToQString(text)); }

void Edit::TypeText(const std::string& text) {
    SetFocus();
    auto* edit = static_cast<QLineEdit*>(w_);
    edit->end(false);
    for (const QChar c : ToQString(text)) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &release);
    }
}

}  // namespace ui
