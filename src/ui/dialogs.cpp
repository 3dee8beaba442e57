// The dialog service and its Qt implementation: real modal dialogs.
#include "ui/dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "ui/controls.h"
#include "ui/qt_bridge.h"

namespace ui {

namespace {

QWidget* DialogParent() { return QApplication::activeWindow(); }

QIcon Swatch(Color c) {
    QPixmap pm(16, 16);
    pm.fill(ToQColor(c));
    return QIcon(pm);
}

bool RunColorDialog(Color& color, QWidget* parent) {
    QColorDialog dlg(ToQColor(color), parent);
    dlg.setWindowTitle("Color");
    dlg.setOptions(QColorDialog::DontUseNativeDialog);
    // No defining of custom colours: the basic colours and the picker only.
    for (QPushButton* b : dlg.findChildren<QPushButton*>())
        if (b->text().contains("Custom", Qt::CaseInsensitive)) b->hide();
    if (dlg.exec() != QDialog::Accepted) return false;
    color = FromQColor(dlg.selectedColor());
    return true;
}

// Face, size, style, colour, underline and strike-out, with a preview.
class FontChooser : public QDialog {
public:
    explicit FontChooser(const Font& initial, QWidget* parent) : QDialog(parent), color_(initial.color) {
        setWindowTitle("Font");
        face_ = new QComboBox(this);
        face_->setEditable(true);
        face_->addItems(QFontDatabase::families());
        const QString current = ToQString(initial.face);
        if (!current.isEmpty() && face_->findText(current) < 0) face_->insertItem(0, current);
        if (face_->findText(kSymbolFace) < 0) face_->addItem(kSymbolFace);  // drawn as Greek letters
        face_->setCurrentText(current);
        size_ = new QSpinBox(this);
        size_->setRange(1, 32767);
        size_->setValue(initial.points > 0 ? initial.points : 10);
        bold_ = new QCheckBox("&Bold", this);
        italic_ = new QCheckBox("&Italic", this);
        underline_ = new QCheckBox("&Underline", this);
        strike_ = new QCheckBox("Stri&keout", this);
        bold_->setChecked(initial.style & Bold);
        italic_->setChecked(initial.style & Italic);
        underline_->setChecked(initial.style & Underline);
        strike_->setChecked(initial.style & StrikeOut);
        colorButton_ = new QPushButton("&Color...", this);
        colorButton_->setIcon(Swatch(color_));
        preview_ = new QLabel(this);
        preview_->setMinimumSize(240, 60);
        preview_->setAlignment(Qt::AlignCenter);
        preview_->setFrameStyle(QFrame::Box | QFrame::Sunken);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);

        auto* form = new QFormLayout;
        form->addRow("&Font:", face_);
        form->addRow("&Size:", size_);
        auto* layout = new QVBoxLayout(this);
        layout->addLayout(form);
        for (QWidget* w : {static_cast<QWidget*>(bold_), static_cast<QWidget*>(italic_),
                           static_cast<QWidget*>(underline_), static_cast<QWidget*>(strike_),
                           static_cast<QWidget*>(colorButton_), static_cast<QWidget*>(preview_)})
            layout->addWidget(w);
        layout->addWidget(buttons);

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

private:
    void UpdatePreview() {
        const Font f = Chosen();
        preview_->setFont(ToQFont(f));
        QPalette pal = preview_->palette();
        pal.setColor(QPalette::WindowText, ToQColor(f.color));
        preview_->setPalette(pal);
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
        box.exec();
    }

    Answer MessageBox(const std::string& text, const std::string& caption, Buttons buttons, Icon icon) override {
        QMessageBox::Icon qicon = QMessageBox::NoIcon;
        switch (icon) {
        case Icon::None: break;
        case Icon::Information: qicon = QMessageBox::Information; break;
        case Icon::Warning: qicon = QMessageBox::Warning; break;
        case Icon::Error: qicon = QMessageBox::Critical; break;
        case Icon::Question: qicon = QMessageBox::Question; break;
        }
        const auto qbuttons = buttons == Buttons::YesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok;
        QMessageBox box(qicon, ToQString(caption), ToQString(text), qbuttons, DialogParent());
        const int r = box.exec();
        if (buttons == Buttons::Ok) return Answer::Ok;
        return r == QMessageBox::Yes ? Answer::Yes : Answer::No;  // closing the box answers No
    }

    bool ChooseColor(Color& color) override { return RunColorDialog(color, DialogParent()); }

    bool ChooseFont(Font& font) override {
        FontChooser dlg(font, DialogParent());
        if (dlg.exec() != QDialog::Accepted) return false;
        font = dlg.Chosen();
        return true;
    }

    void RunModal(DialogWindow& window) override {
        if (auto* dlg = dynamic_cast<QDialog*>(window.widget())) dlg->exec();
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
