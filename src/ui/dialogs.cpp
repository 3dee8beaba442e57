// The dialog service and its Qt implementation: real modal dialogs.
#include "ui/dialogs.h"

#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "ui/controls.h"
#include "ui/print_document.h"
#include "ui/qt_bridge.h"

namespace ui {

namespace {

// The active window, or else the program's main window, so a dialog always
// has an owner to sit over and to give the keyboard back to.
QWidget* DialogParent() {
    if (QWidget* w = QApplication::activeWindow()) return w;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(w) && w->isVisible()) return w;
    return nullptr;
}

// Runs a modal dialog as a user expects of one: afterwards the keyboard is back
// in the window that opened it, with the control that had the focus there. (The
// hourglass belongs to the main window alone, so a dialog shows the arrow.)
int RunDialog(QDialog& dlg) {
    QPointer<QWidget> owner = dlg.parentWidget() ? dlg.parentWidget()->window() : DialogParent();
    const int result = dlg.exec();
    if (owner && owner->isVisible() && !owner->isActiveWindow()) owner->activateWindow();
    return result;
}

QIcon Swatch(Color c) {
    QPixmap pm(16, 16);
    pm.fill(ToQColor(c));
    return QIcon(pm);
}

// The custom-colour part of Qt's colour dialog: its second colour well (the
// first holds the basic colours), the label naming it and the button that adds
// to it, which follows the well in its column.
std::vector<QWidget*> CustomColorPart(QColorDialog& dlg) {
    std::vector<QWidget*> wells;
    for (QWidget* w : dlg.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->inherits("QWellArray")) wells.push_back(w);
    if (wells.size() < 2) return {};  // not the layout we know: leave the dialog whole
    QWidget* custom = wells.back();
    std::vector<QWidget*> part{custom};
    for (QLabel* l : dlg.findChildren<QLabel*>())
        if (l->buddy() == custom) part.push_back(l);
    for (QLayout* column : dlg.findChildren<QLayout*>()) {
        const int at = column->indexOf(custom);
        if (at < 0) continue;
        for (int i = at + 1; i < column->count(); ++i)
            if (auto* button = qobject_cast<QPushButton*>(column->itemAt(i)->widget())) part.push_back(button);
    }
    return part;
}

bool RunColorDialog(Color& color, QWidget* parent) {
    QColorDialog dlg(ToQColor(color), parent);
    dlg.setWindowTitle("Color");
    dlg.setOptions(QColorDialog::DontUseNativeDialog);
    // No custom colours: the basic colours and the picker only.
    for (QWidget* w : CustomColorPart(dlg)) w->hide();
    if (RunDialog(dlg) != QDialog::Accepted) return false;
    color = FromQColor(dlg.selectedColor());
    return true;
}

// Adds `face` to the face list in alphabetical place unless it is there.
void AddFace(QComboBox* faces, const QString& face) {
    if (face.isEmpty() || faces->findText(face, Qt::MatchFixedString | Qt::MatchCaseSensitive) >= 0) return;
    int at = 0;
    while (at < faces->count() && QString::compare(faces->itemText(at), face, Qt::CaseInsensitive) < 0) ++at;
    faces->insertItem(at, face);
}

// Face, size, style, colour, underline and strike-out, with a sample.
class FontChooser : public QDialog {
public:
    explicit FontChooser(const Font& initial, QWidget* parent) : QDialog(parent), color_(initial.color) {
        setWindowTitle("Font");
        face_ = new QComboBox(this);
        face_->setObjectName("face");
        face_->setEditable(true);
        face_->setInsertPolicy(QComboBox::NoInsert);
        // A long face name neither widens the dialog nor is cut: the box scrolls.
        face_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        face_->setMinimumContentsLength(24);
        face_->addItems(QFontDatabase::families());
        AddFace(face_, kSymbolFace);  // drawn as Greek letters
        const QString current = ToQString(initial.face);
        AddFace(face_, current);
        if (const int at = face_->findText(current, Qt::MatchFixedString | Qt::MatchCaseSensitive); at >= 0)
            face_->setCurrentIndex(at);  // the list's own line, so no later match replaces it
        face_->setCurrentText(current);
        face_->installEventFilter(this);
        size_ = new QSpinBox(this);
        size_->setObjectName("size");
        size_->setRange(1, 32767);
        size_->setValue(initial.points > 0 ? initial.points : 10);
        bold_ = NewCheck("&Bold", "bold", initial.style & Bold);
        italic_ = NewCheck("&Italic", "italic", initial.style & Italic);
        underline_ = NewCheck("&Underline", "underline", initial.style & Underline);
        strike_ = NewCheck("Stri&keout", "strikeout", initial.style & StrikeOut);
        colorButton_ = new QPushButton("Choose...", this);
        colorButton_->setObjectName("color");
        colorButton_->setIcon(Swatch(color_));
        colorButton_->setAutoDefault(false);
        preview_ = new QLabel(this);
        preview_->setObjectName("preview");
        preview_->setFixedHeight(72);
        preview_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);  // a large size is clipped, not grown
        preview_->setAlignment(Qt::AlignCenter);
        preview_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        preview_->setAutoFillBackground(true);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);

        auto* grid = new QGridLayout;
        grid->setColumnStretch(2, 1);
        AddCaption(grid, 0, "&Font:", face_);
        grid->addWidget(face_, 0, 1, 1, 2);
        AddCaption(grid, 1, "&Size:", size_);
        grid->addWidget(size_, 1, 1);
        AddCaption(grid, 2, "Style:", nullptr);
        grid->addWidget(bold_, 2, 1);
        grid->addWidget(italic_, 2, 2);
        AddCaption(grid, 3, "Effects:", nullptr);
        grid->addWidget(underline_, 3, 1);
        grid->addWidget(strike_, 3, 2);
        AddCaption(grid, 4, "&Color:", colorButton_);
        grid->addWidget(colorButton_, 4, 1);
        auto* sample = new QGroupBox("Sample", this);
        auto* sampleLayout = new QVBoxLayout(sample);
        sampleLayout->addWidget(preview_);
        auto* layout = new QVBoxLayout(this);
        layout->addLayout(grid);
        layout->addWidget(sample);
        layout->addWidget(buttons);
        layout->setSizeConstraint(QLayout::SetFixedSize);

        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        connect(colorButton_, &QPushButton::clicked, this, [this] {
            if (RunColorDialog(color_, this)) colorButton_->setIcon(Swatch(color_));
            UpdatePreview();
        });
        connect(face_, &QComboBox::currentTextChanged, this, [this] { UpdatePreview(); });
        connect(size_, &QSpinBox::valueChanged, this, [this] { UpdatePreview(); });
        for (QCheckBox* c : {bold_, italic_, underline_, strike_})
            connect(c, &QCheckBox::toggled, this, [this] { UpdatePreview(); });
        UpdatePreview();
        face_->setFocus();
    }

    Font Chosen() const {
        Font f;
        f.color = color_;
        f.face = FromQString(face_->currentText());
        f.points = size_->value();
        f.style = uint8_t((bold_->isChecked() ? Bold : 0) | (italic_->isChecked() ? Italic : 0) |
                          (underline_->isChecked() ? Underline : 0) | (strike_->isChecked() ? StrikeOut : 0));
        return f;
    }

protected:
    // Enter and Escape in the face box answer the dialog, as in every other
    // box of it, with the face as typed (an editable combo box would keep both keys).
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == face_ && e->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(e)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                accept();
                return true;
            }
            if (key == Qt::Key_Escape) {
                reject();
                return true;
            }
        }
        return QDialog::eventFilter(o, e);
    }

private:
    QCheckBox* NewCheck(const char* caption, const char* name, bool checked) {
        auto* c = new QCheckBox(caption, this);
        c->setObjectName(name);
        c->setChecked(checked);
        return c;
    }

    void AddCaption(QGridLayout* grid, int row, const char* caption, QWidget* buddy) {
        auto* label = new QLabel(caption, this);
        if (buddy) label->setBuddy(buddy);
        grid->addWidget(label, row, 0);
    }

    void UpdatePreview() {
        const Font f = Chosen();
        preview_->setFont(ToQFont(f));
        // The sample in its colour on a ground it can be read on: the light
        // chart colours on black, dark ones on white.
        const QColor text = ToQColor(f.color);
        const bool light = 299 * text.red() + 587 * text.green() + 114 * text.blue() > 128 * 1000;
        ChangePalette(preview_, [&](QPalette& pal) {
            pal.setColor(QPalette::WindowText, text);
            pal.setColor(QPalette::Window, light ? Qt::black : Qt::white);
        });
        preview_->setText(TextForFace("AaBbYyZz", f.face));
    }

    Color color_;
    QComboBox* face_;
    QSpinBox* size_;
    QCheckBox *bold_, *italic_, *underline_, *strike_;
    QPushButton* colorButton_;
    QLabel* preview_;
};

class QtDialogs : public DialogService {
public:
    void ShowMessage(const std::string& text) override {
        QMessageBox box(QMessageBox::NoIcon, ToQString(ApplicationTitle()), ToQString(text), QMessageBox::Ok,
                        DialogParent());
        RunDialog(box);
    }

    static QMessageBox::Icon BoxIcon(Icon icon) {
        switch (icon) {
        case Icon::None: break;
        case Icon::Information: return QMessageBox::Information;
        case Icon::Warning: return QMessageBox::Warning;
        case Icon::Error: return QMessageBox::Critical;
        case Icon::Question: return QMessageBox::Question;
        }
        return QMessageBox::NoIcon;
    }

    Answer MessageBox(const std::string& text, const std::string& caption, Buttons buttons, Icon icon) override {
        const QMessageBox::Icon qicon = BoxIcon(icon);
        if (buttons == Buttons::Ok) {
            QMessageBox box(qicon, ToQString(caption), ToQString(text), QMessageBox::Ok, DialogParent());
            RunDialog(box);
            return Answer::Ok;
        }
        // Enter answers Yes, Escape (or closing the box) No.
        QMessageBox box(qicon, ToQString(caption), ToQString(text), QMessageBox::Yes | QMessageBox::No,
                        DialogParent());
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::No);
        RunDialog(box);
        return box.clickedButton() == box.button(QMessageBox::Yes) ? Answer::Yes : Answer::No;
    }

    void MessageBoxWithCheck(const std::string& text, const std::string& caption, Icon icon, const std::string& check,
                             bool& checked) override {
        QMessageBox box(BoxIcon(icon), ToQString(caption), ToQString(text), QMessageBox::Ok, DialogParent());
        auto* box_check = new QCheckBox(ToQString(check));  // the box owns it
        box_check->setChecked(checked);
        box.setCheckBox(box_check);
        RunDialog(box);
        checked = box_check->isChecked();
    }

    bool ChooseColor(Color& color) override { return RunColorDialog(color, DialogParent()); }

    bool ChooseFont(Font& font) override {
        FontChooser dlg(font, DialogParent());
        if (RunDialog(dlg) != QDialog::Accepted) return false;
        font = dlg.Chosen();
        return true;
    }

    std::optional<std::string> AskSaveFile(const std::string& caption, const std::string& suggested,
                                           const std::vector<FileType>& types) override {
        QFileDialog dlg(DialogParent(), ToQString(caption), ToQString(suggested));
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        dlg.setFileMode(QFileDialog::AnyFile);
        QStringList filters;
        for (const FileType& t : types)
            filters << ToQString(t.description) + " (*." + ToQString(t.extension) + ")";
        dlg.setNameFilters(filters);
        // A name typed without an ending takes the ending of the type chosen in the list.
        if (!types.empty()) dlg.setDefaultSuffix(ToQString(types.front().extension));
        QObject::connect(&dlg, &QFileDialog::filterSelected, &dlg, [&dlg, filters, types](const QString& filter) {
            const qsizetype at = filters.indexOf(filter);
            if (at >= 0) dlg.setDefaultSuffix(ToQString(types[std::size_t(at)].extension));
        });
        if (RunDialog(dlg) != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return std::nullopt;
        return std::string(dlg.selectedFiles().front().toLocal8Bit().constData());
    }

    bool Print(const std::string& title, bool landscape, const std::function<void(PrintDocument&)>& print) override {
        QPrinter printer(QPrinter::HighResolution);
        printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
        printer.setDocName(ToQString(title));
        QPrintDialog dlg(&printer, DialogParent());
        if (RunDialog(dlg) != QDialog::Accepted) return false;
        PrintDocument document(printer, title);
        print(document);
        document.Finish();
        return true;
    }

    void RunModal(DialogWindow& window) override {
        if (auto* dlg = dynamic_cast<QDialog*>(QtAccess::Widget(window))) RunDialog(*dlg);
    }

    void Beep() override { QApplication::beep(); }
};

std::unique_ptr<DialogService>& Service() {
    static std::unique_ptr<DialogService> service;
    return service;
}

}  // namespace

DialogService& Dialogs() {
    auto& s = Service();
    if (!s) s = std::make_unique<QtDialogs>();
    return *s;
}

std::unique_ptr<DialogService> SetDialogs(std::unique_ptr<DialogService> service) {
    std::swap(Service(), service);
    return service;
}

}  // namespace ui
