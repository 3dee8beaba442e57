// The list box.
#include "ui/controls.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QStyledItemDelegate>

#include "ui/qt_bridge.h"
#include "ui/widgets.h"

namespace ui {

// ---- list box ----

namespace {

// Selects the line and runs the list's click handler.
void RunListClick(ListBox* owner, QListWidget* list, int row) {
    list->setCurrentRow(row);
    if (owner->OnClick) {
        auto handler = owner->OnClick;
        handler(row);
    }
}

class RowHeightDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    int rowHeight = 0;  // 0: the font's
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        if (rowHeight > 0) s.setHeight(rowHeight);
        return s;
    }
};

class ListWidget : public QListWidget, public GeometryRules {
public:
    ListWidget(ListBox* owner, QWidget* parent) : QListWidget(parent), owner_(owner) {
        delegate = new RowHeightDelegate(this);
        setItemDelegate(delegate);
        setUniformItemSizes(true);
        setSelectionMode(QAbstractItemView::SingleSelection);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        QObject::connect(this, &QListWidget::clicked, this, [this](const QModelIndex& index) {
            if (!ClickGotFocus(this) || !index.isValid()) return;
            RunListClick(owner_, this, index.row());
        });
    }
    int RowHeight() const {
        return delegate->rowHeight > 0 ? delegate->rowHeight : std::max(1, sizeHintForRow(0) > 0 ? sizeHintForRow(0) : fontMetrics().height());
    }
    int AdjustHeight(int h) override {
        requestedHeight = h;
        if (!integral) return h;
        const int frame = 2 * frameWidth();
        const int rows = std::max(0, (h - frame) / RowHeight());
        return frame + rows * RowHeight();
    }
    void Reapply() {
        if (requestedHeight >= 0) resize(width(), AdjustHeight(requestedHeight));
    }
    RowHeightDelegate* delegate;
    bool integral = false;
    int requestedHeight = -1;
    int nameColumn = 0;

protected:
    // Enter or Space chooses the current line, as a click on it would; a
    // Space right after typed letters belongs to the name typed ("Canis M").
    void keyPressEvent(QKeyEvent* e) override {
        const int k = e->key();
        if (k == Qt::Key_Space && Typing()) {
            keyboardSearch(" ");
            return;
        }
        if ((k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Space) && currentRow() >= 0) {
            RunListClick(owner_, this, currentRow());
            return;
        }
        if (k == Qt::Key_Escape && owner_->OnEscape) {
            auto handler = owner_->OnEscape;
            handler();
            return;
        }
        QListWidget::keyPressEvent(e);
    }
    // Letters typed within the keyboard interval add up to one prefix; a prefix
    // no line has starts again from the last letter.
    void keyboardSearch(const QString& typed) override {
        if (typed.isEmpty() || !typed.at(0).isPrint()) return;
        const bool goOn = Typing();
        typedTimer_.start();
        typed_ = goOn ? typed_ + typed : typed;
        int row = FirstRowNamed(typed_);
        if (row < 0 && goOn) {
            typed_ = typed;
            row = FirstRowNamed(typed_);
        }
        if (row >= 0) setCurrentRow(row);
    }
    // Qt makes the first line current when a list without one gets the focus;
    // a list left with no line stays so, and the first arrow key goes to line 1.
    void focusInEvent(QFocusEvent* e) override {
        const bool noLine = currentRow() < 0;
        QListWidget::focusInEvent(e);
        if (noLine) setCurrentRow(-1);
    }

private:
    bool Typing() const {
        return !typed_.isEmpty() && typedTimer_.isValid() && typedTimer_.elapsed() < QApplication::keyboardInputInterval();
    }
    int FirstRowNamed(const QString& prefix) const {
        for (int row = 0; row < count(); ++row) {
            const QString name = item(row)->text().mid(nameColumn).trimmed();
            if (name.startsWith(prefix, Qt::CaseInsensitive)) return row;
        }
        return -1;
    }
    ListBox* owner_;
    QString typed_;
    QElapsedTimer typedTimer_;
};

}  // namespace

struct ListBox::Impl {
    std::vector<std::string> items;  // as given, so Item() returns exactly what was added
};

ListBox::ListBox(Container& parent) : Control(new ListWidget(this, QtAccess::Client(parent))), d_(std::make_unique<Impl>()) {}

ListBox::~ListBox() {
    QWidget* w = w_;
    w_ = nullptr;
    delete w;
}

void ListBox::AddItem(const std::string& item) {
    d_->items.push_back(item);
    static_cast<QListWidget*>(w_)->addItem(ToQString(item));
}
void ListBox::Clear() {
    d_->items.clear();
    static_cast<QListWidget*>(w_)->clear();
}
int ListBox::Count() const { return int(d_->items.size()); }
std::string ListBox::Item(int index) const {
    return index >= 0 && index < Count() ? d_->items[std::size_t(index)] : std::string();
}

bool ListComplete(const ListBox& list) { return list.Count() > 0 && !list.Item(list.Count() - 1).empty(); }

int ListBox::ItemIndex() const {
    auto* l = static_cast<QListWidget*>(w_);
    QListWidgetItem* item = l->currentItem();
    return item && item->isSelected() ? l->row(item) : -1;
}
void ListBox::SetItemIndex(int index) {
    if (index < 0 || index >= Count()) {
        ClearSelection();
        return;
    }
    static_cast<QListWidget*>(w_)->setCurrentRow(index);
}
void ListBox::ClearSelection() {
    auto* l = static_cast<QListWidget*>(w_);
    l->clearSelection();
    l->setCurrentRow(-1);
}
void ListBox::SetFixedPitch() {
    QFont f = w_->font();
    f.setFamily("Liberation Mono");
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    w_->setFont(f);
    static_cast<ListWidget*>(w_)->Reapply();
}
void ListBox::SetItemHeight(int h) {
    auto* l = static_cast<ListWidget*>(w_);
    l->delegate->rowHeight = std::max(h, 0);
    l->doItemsLayout();
    l->Reapply();
}
int ListBox::ItemHeight() const { return static_cast<ListWidget*>(w_)->RowHeight(); }
void ListBox::SetIntegralHeight(bool on) {
    auto* l = static_cast<ListWidget*>(w_);
    l->integral = on;
    if (l->requestedHeight < 0) l->requestedHeight = l->height();
    l->Reapply();
}
void ListBox::SetNameColumn(int column) { static_cast<ListWidget*>(w_)->nameColumn = std::max(column, 0); }
void ListBox::ClickItem(int index) {
    if (index < 0 || index >= Count()) return;
    if (!TakeFocusForClick(w_)) return;
    RunListClick(this, static_cast<QListWidget*>(w_), index);
}

}  // namespace ui
