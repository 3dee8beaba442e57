// The edit box with its list of completions.
#include <algorithm>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QResizeEvent>

#include "ui/controls.h"
#include "ui/qt_bridge.h"
#include "ui/widgets.h"

namespace ui {

namespace {

class CompletionWidget : public QWidget {
public:
    CompletionWidget(CompletionEdit* owner, QWidget* parent) : QWidget(parent), owner_(owner) {
        edit = new QLineEdit(this);
        list = new QListWidget(this);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setFocusPolicy(Qt::NoFocus);  // the keys stay in the box
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        edit->installEventFilter(this);
        setFocusProxy(edit);
        QObject::connect(edit, &QLineEdit::textChanged, this, [this] { Report(owner_->OnChange); });
        QObject::connect(list, &QListWidget::clicked, this, [this](const QModelIndex& index) {
            if (index.isValid()) Choose(index.row());
        });
    }
    void Choose(int row) {
        list->setCurrentRow(row);
        if (!owner_->OnChoose) return;
        auto handler = owner_->OnChoose;
        handler(row);
    }
    QLineEdit* edit;
    QListWidget* list;

protected:
    void resizeEvent(QResizeEvent*) override {
        const int boxHeight = edit->sizeHint().height();
        edit->setGeometry(0, 0, width(), boxHeight);
        list->setGeometry(0, boxHeight + 2, width(), std::max(0, height() - boxHeight - 2));
    }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o != edit || e->type() != QEvent::KeyPress) return false;
        switch (static_cast<QKeyEvent*>(e)->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down: {
            const bool down = static_cast<QKeyEvent*>(e)->key() == Qt::Key_Down;
            const int row = list->currentRow() + (down ? 1 : -1);
            if (list->count() > 0) list->setCurrentRow(std::clamp(row, 0, list->count() - 1));
            return true;
        }
        case Qt::Key_Return:
        case Qt::Key_Enter: Choose(list->currentRow()); return true;
        case Qt::Key_Escape: Report(owner_->OnEscape); return true;
        default: return false;
        }
    }

private:
    static void Report(const std::function<void()>& report) {
        if (!report) return;
        auto handler = report;
        handler();
    }
    CompletionEdit* owner_;
};

CompletionWidget* Widget(QWidget* w) { return static_cast<CompletionWidget*>(w); }

}  // namespace

CompletionEdit::CompletionEdit(Container& parent) : Control(new CompletionWidget(this, QtAccess::Client(parent))) {}

std::string CompletionEdit::Text() const { return FromQString(Widget(w_)->edit->text()); }
void CompletionEdit::SetText(const std::string& text) { Widget(w_)->edit->setText(ToQString(text)); }
void CompletionEdit::SetMaxLength(int characters) { Widget(w_)->edit->setMaxLength(characters); }

void CompletionEdit::SetChoices(const std::vector<std::string>& lines) {
    QListWidget* list = Widget(w_)->list;
    list->clear();
    for (const std::string& line : lines) list->addItem(ToQString(line));
    list->setCurrentRow(-1);
}

std::vector<std::string> CompletionEdit::Choices() const {
    std::vector<std::string> lines;
    const QListWidget* list = Widget(w_)->list;
    for (int row = 0; row < list->count(); ++row) lines.push_back(FromQString(list->item(row)->text()));
    return lines;
}

int CompletionEdit::ChoiceIndex() const { return Widget(w_)->list->currentRow(); }
void CompletionEdit::SetChoiceIndex(int index) { Widget(w_)->list->setCurrentRow(index); }

void CompletionEdit::TypeText(const std::string& text) {
    QLineEdit* edit = Widget(w_)->edit;
    if (!TakeFocusForClick(edit)) return;
    for (const QChar c : ToQString(text)) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &press);
    }
}

void CompletionEdit::PressKey(int key) {
    QKeyEvent press = MakeKeyEvent(QEvent::KeyPress, key);
    QApplication::sendEvent(Widget(w_)->edit, &press);
}

void CompletionEdit::ClickChoice(int index) {
    if (index >= 0 && index < Widget(w_)->list->count()) Widget(w_)->Choose(index);
}

}  // namespace ui
