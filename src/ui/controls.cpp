// Controls over Qt widgets (labels, buttons, panels, images), and the application object.
#include "ui/controls.h"

#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include <QAbstractItemView>
#include <QApplication>
#include <QGuiApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QPainter>
#include <QCheckBox>
#include <QRadioButton>
#include <QPixmap>

#include "ui/qt_bridge.h"
#include "ui/vector_canvas.h"
#include "ui/widgets.h"

namespace ui {

// ---- Control ----

namespace {

class LabelWidget : public QLabel, public GeometryRules {
public:
    LabelWidget(Label* owner, QWidget* parent) : QLabel(parent), owner_(owner) {
        setTextFormat(Qt::PlainText);
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    void SetCaption(const std::string& c) {
        caption = c;
        Refresh();
    }
    void Refresh() {
        setText(TextForFace(caption, face));
        if (autoSize) adjustSize();
    }
    void ExplicitGeometry() override { autoSize = false; }
    std::string caption;
    std::string face;
    bool autoSize = true;

protected:
    void mousePressEvent(QMouseEvent* e) override { pressed_ = e->button() == Qt::LeftButton; }
    void mouseReleaseEvent(QMouseEvent* e) override {
        const bool click = pressed_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
        pressed_ = false;
        if (click) owner_->Click();
    }

private:
    Label* owner_;
    bool pressed_ = false;
};

}  // namespace

Control::Control(QWidget* w) : w_(w) {
    QObject::connect(w, &QObject::destroyed, [this] { w_ = nullptr; });
    if (w->parentWidget()) w->show();  // controls are visible unless hidden
}

Control::~Control() {
    if (w_) {
        QWidget* w = w_;
        w_ = nullptr;
        delete w;
    }
}

void Control::Show() { SetVisible(true); }
void Control::Hide() { SetVisible(false); }
void Control::SetVisible(bool v) {
    if (!w_) return;
    QWidget* focus = QApplication::focusWidget();
    const bool heldFocus = !v && focus && (focus == w_ || w_->isAncestorOf(focus));
    w_->setVisible(v);
    // A control hidden with the focus gives the keyboard back to its window,
    // not to whichever control Qt moves the focus on to (a button of another
    // panel would then take the keys meant for the window).
    if (!heldFocus) return;
    if (QWidget* now = QApplication::focusWidget(); now && now->window() == w_->window()) now->clearFocus();
}
bool Control::Visible() const { return w_ && !w_->isHidden(); }

void Control::SetBounds(int left, int top, int width, int height) {
    if (!w_) return;
    if (auto* rules = dynamic_cast<GeometryRules*>(w_)) {
        rules->ExplicitGeometry();
        height = rules->AdjustHeight(height);
    }
    w_->setGeometry(left, top, std::max(width, 0), std::max(height, 0));
}
void Control::SetLeft(int left) {
    if (!w_) return;
    if (auto* rules = dynamic_cast<GeometryRules*>(w_); rules && !dynamic_cast<LabelWidget*>(w_))
        rules->ExplicitGeometry();
    w_->move(left, w_->y());
}
void Control::SetTop(int top) {
    if (!w_) return;
    if (auto* rules = dynamic_cast<GeometryRules*>(w_); rules && !dynamic_cast<LabelWidget*>(w_))
        rules->ExplicitGeometry();
    w_->move(w_->x(), top);
}
void Control::SetHeight(int height) {
    if (w_) SetBounds(w_->x(), w_->y(), w_->width(), height);
}
int Control::Left() const { return w_ ? w_->x() : 0; }
int Control::Top() const { return w_ ? w_->y() : 0; }
int Control::Width() const { return w_ ? w_->width() : 0; }
int Control::Height() const { return w_ ? w_->height() : 0; }

void Control::SetEnabled(bool e) {
    if (w_) w_->setEnabled(e);
}
bool Control::Enabled() const { return w_ && !w_->testAttribute(Qt::WA_ForceDisabled); }

void Control::SetFocus() {
    // A hidden or disabled control cannot take the focus (keys would go nowhere).
    if (!w_ || !w_->isEnabled() || !w_->isVisibleTo(w_->window())) return;
    w_->setFocus(Qt::OtherFocusReason);
    // Its window comes back to the front when a message has just been closed,
    // even where no window manager would bring it back.
    QWidget* window = w_->window();
    if (window->isVisible() && !window->isActiveWindow() && !QApplication::activeModalWidget())
        window->activateWindow();
}
bool Control::Focused() const { return w_ && w_->hasFocus(); }

void Control::SetFont(const Font& f) {
    if (!w_) return;
    w_->setFont(ToQFont(f));
    const QColor c = ToQColor(f.color);
    ChangePalette(w_, [&c](QPalette& pal) {
        pal.setColor(QPalette::WindowText, c);
        pal.setColor(QPalette::Text, c);
        pal.setColor(QPalette::ButtonText, c);
    });
    if (auto* label = dynamic_cast<LabelWidget*>(w_)) {
        label->face = f.face;
        label->Refresh();
    }
}

// The background of a list or edit box is its base; of anything else its
// window colour. Only that role is set, so a window's colour does not spread
// into the list and edit boxes on it.
static void SetBackground(QWidget* w, const QColor& c) {
    const bool boxed = dynamic_cast<QAbstractScrollArea*>(w) || dynamic_cast<QLineEdit*>(w);
    ChangePalette(w, [&](QPalette& pal) { pal.setColor(boxed ? QPalette::Base : QPalette::Window, c); });
    if (!boxed) w->setAutoFillBackground(true);
}

void Control::SetColor(Color c) {
    if (!w_) return;
    SetBackground(w_, ToQColor(c));
    if (auto* container = dynamic_cast<Container*>(this); container && QtAccess::Client(*container) != w_)
        SetBackground(QtAccess::Client(*container), ToQColor(c));
}

void Control::SetButtonFaceColor() {
    if (!w_) return;
    const QColor face = DayPalette().color(QPalette::Button);
    const bool list = qobject_cast<QAbstractItemView*>(w_);
    ChangePalette(w_, [&](QPalette& pal) {
        pal.setColor(QPalette::Window, face);
        // A list paints its lines on the base colour; the old lists were grey there too.
        if (list) pal.setColor(QPalette::Base, face);
    });
    w_->setAutoFillBackground(true);
}

void Control::Repaint() {
    Image::ApplyPendingVisibility();
    if (w_) w_->repaint();
}

void Container::RepaintArea(int left, int top, int width, int height) {
    Image::ApplyPendingVisibility();
    if (w_ && width > 0 && height > 0) QtAccess::Client(*this)->repaint(left, top, width, height);
}

// ---- image ----

namespace {

class ImageWidget : public QWidget, public GeometryRules {
public:
    ImageWidget(Image* owner, QWidget* parent) : QWidget(parent), owner_(owner) {
        setFocusPolicy(Qt::NoFocus);
        setGeometry(parent->rect());
        parent->installEventFilter(this);
    }
    void ExplicitGeometry() override { aligned_ = false; }
    bool stretch = false;
    // A picture that covers the whole control is painted alone: nothing beneath
    // it (the window's background, a lower image) is painted first only to be
    // covered. Where it leaves margins, what lies beneath shows there as before.
    void UpdateOpacity() {
        const bool covers = picture && !picture->Empty() &&
                            (stretch || (picture->Width() >= width() && picture->Height() >= height()));
        setAttribute(Qt::WA_OpaquePaintEvent, covers);
    }
    const Picture* picture = nullptr;  // the image's own, once the image is made

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (aligned_ && o == parentWidget() && e->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
        return false;
    }
    void resizeEvent(QResizeEvent*) override { UpdateOpacity(); }
    void paintEvent(QPaintEvent*) override {
        if (!picture || picture->Empty()) return;
        const QRect target = stretch ? rect()
                                     : QRect((width() - picture->Width()) / 2, (height() - picture->Height()) / 2,
                                             picture->Width(), picture->Height());
        QPainter p(this);
        const Picture::Impl& pixels = picture->impl();
        if (pixels.Blank()) {
            const Color blank = FromQRgb(pixels.blankColor);
            p.fillRect(target, ToQColor(NightVision() ? NightColor(blank) : blank));
            return;
        }
        const QImage& drawn =
            devicePixelRatioF() > 1 && picture->HasMarks() ? Sharp(devicePixelRatioF()) : pixels.image;
        const QImage& shown = NightVision() ? NightImage(drawn) : drawn;
        if (stretch)
            p.drawImage(target, shown);
        else
            p.drawImage(target.topLeft(), shown);
    }
    // A click is a press and release of the left button on the image that
    // has not become a drag. A double-click delivers, as on the old platform,
    // the click of its first press and then the double-click event; its second
    // press gives no click.
    void mousePressEvent(QMouseEvent* e) override {
        pressed_ = e->button() == Qt::LeftButton;
        if (!pressed_) return;
        pressedAt_ = e->position().toPoint();
        dragging_ = false;
        Report(owner_->OnMouseDown, pressedAt_);
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (!pressed_ || !(e->buttons() & Qt::LeftButton)) return;
        const QPoint pos = e->position().toPoint(), moved = pos - pressedAt_;
        if (!dragging_ && moved.x() * moved.x() + moved.y() * moved.y() < kDragDistance * kDragDistance) return;
        dragging_ = true;
        Report(owner_->OnMouseMove, pos);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        const QPoint pos = e->position().toPoint();
        const bool released = pressed_ && e->button() == Qt::LeftButton;
        const bool click = released && !dragging_ && rect().contains(pos);
        pressed_ = false;
        dragging_ = false;
        if (released) Report(owner_->OnMouseUp, pos);
        if (click && owner_->Visible()) {
            const QPoint at = mapToParent(pos);
            owner_->Click(at.x(), at.y());
        }
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        pressed_ = false;
        if (e->button() != Qt::LeftButton || !owner_->Visible()) return;
        const QPoint at = mapToParent(e->position().toPoint());
        owner_->DblClick(at.x(), at.y());
    }
    // Whole notches: a wheel of finer steps adds its steps up to one.
    void wheelEvent(QWheelEvent* e) override {
        wheelTurn_ += e->angleDelta().y();
        const int notches = wheelTurn_ / QWheelEvent::DefaultDeltasPerStep;
        wheelTurn_ -= notches * QWheelEvent::DefaultDeltasPerStep;
        e->accept();
        if (notches == 0 || !owner_->OnMouseWheel || !owner_->Visible()) return;
        const QPoint at = mapToParent(e->position().toPoint());
        auto handler = owner_->OnMouseWheel;
        handler(at.x(), at.y(), notches);
    }

private:
    void Report(const std::function<void(int, int)>& report, QPoint pos) {
        if (!report || !owner_->Visible()) return;
        const QPoint at = mapToParent(pos);
        auto handler = report;
        handler(at.x(), at.y());
    }
    // The picture in night colours, made again only when the picture has changed.
    const QImage& NightImage(const QImage& image) {
        if (night_.isNull() || nightOf_ != image.cacheKey() || night_.size() != image.size()) {
            night_ = image.convertToFormat(QImage::Format_RGB32);
            for (int y = 0; y < night_.height(); ++y) {
                auto* row = reinterpret_cast<QRgb*>(night_.scanLine(y));
                for (int x = 0; x < night_.width(); ++x) row[x] = ToQRgb(NightColor(FromQRgb(row[x])));
            }
            nightOf_ = image.cacheKey();
        }
        return night_;
    }
    // On a screen of finer pixels than the picture's (a scale factor above 1),
    // what was drawn into it drawn again at the device's resolution: lines,
    // discs and text as sharp as the screen allows, where each mark was.
    const QImage& Sharp(double ratio) {
        if (sharpVersion_ != picture->Version() || sharp_.devicePixelRatio() != ratio || sharp_.isNull()) {
            const int w = picture->Width(), h = picture->Height();
            sharp_ = QImage(int(std::ceil(w * ratio)), int(std::ceil(h * ratio)), QImage::Format_RGB32);
            sharp_.setDevicePixelRatio(ratio);
            sharp_.fill(Qt::black);
            QPainter p(&sharp_);
            picture->Redraw(*MakeVectorCanvas(p, sharp_, QRectF(0, 0, w, h), w, h, Medium::Screen), {}, {});
            sharpVersion_ = picture->Version();
        }
        return sharp_;
    }

    Image* owner_;
    bool pressed_ = false;
    bool dragging_ = false;
    QPoint pressedAt_;
    int wheelTurn_ = 0;
    bool aligned_ = true;
    QImage night_;
    qint64 nightOf_ = 0;
    QImage sharp_;
    uint64_t sharpVersion_ = 0;
};

}  // namespace

struct Image::Impl {
    Picture picture;
    bool hidePending = false;  // hidden, and not yet taken off the screen
};

namespace {
// The images hidden and not yet taken off the screen, in the order they were hidden.
std::vector<Image*>& PendingImages() {
    static std::vector<Image*> images;
    return images;
}
}  // namespace

Image::Image(Container& parent) : Control(new ImageWidget(this, QtAccess::Client(parent))), d_(std::make_unique<Impl>()) {
    static_cast<ImageWidget*>(w_)->picture = &d_->picture;
}

Image::~Image() {
    std::erase(PendingImages(), this);
    QWidget* w = w_;
    w_ = nullptr;
    delete w;
}

Picture& Image::picture() { return d_->picture; }
const Picture& Image::picture() const { return d_->picture; }
void Image::SetStretch(bool stretch) {
    auto* w = static_cast<ImageWidget*>(w_);
    w->stretch = stretch;
    w->UpdateOpacity();
    w->update();
}
void Image::PictureChanged() {
    if (!w_) return;
    static_cast<ImageWidget*>(w_)->UpdateOpacity();
    w_->update();
}
void Image::SetVisible(bool v) {
    if (!w_) return;
    std::vector<Image*>& pending = PendingImages();
    if (d_->hidePending) {
        if (v) {  // shown again before the hide reached the screen: nothing changes
            d_->hidePending = false;
            std::erase(pending, this);
        }
        return;
    }
    if (v || !Control::Visible()) {
        Control::SetVisible(v);
        return;
    }
    // Posted at normal priority, so it runs before the paint requests, which
    // the toolkit posts at low priority.
    if (pending.empty()) QMetaObject::invokeMethod(qApp, [] { ApplyPendingVisibility(); }, Qt::QueuedConnection);
    pending.push_back(this);
    d_->hidePending = true;
}
bool Image::Visible() const { return !d_->hidePending && Control::Visible(); }
void Image::ApplyPendingVisibility() {
    for (Image* image : std::exchange(PendingImages(), {})) {
        image->d_->hidePending = false;
        image->Control::SetVisible(false);
    }
}
void Image::Click(int x, int y) {
    if (OnClick) {
        auto handler = OnClick;
        handler(x, y);
    }
}
void Image::DblClick(int x, int y) {
    if (OnDblClick) {
        auto handler = OnDblClick;
        handler(x, y);
    }
}

static void SendMouse(QWidget* w, QEvent::Type type, int x, int y, Qt::MouseButtons held) {
    const QPointF at = w->mapFromParent(QPoint(x, y));
    QMouseEvent e(type, at, w->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}
void Image::MouseDown(int x, int y) { SendMouse(w_, QEvent::MouseButtonPress, x, y, Qt::LeftButton); }
void Image::MouseMove(int x, int y) { SendMouse(w_, QEvent::MouseMove, x, y, Qt::LeftButton); }
void Image::MouseUp(int x, int y) { SendMouse(w_, QEvent::MouseButtonRelease, x, y, Qt::NoButton); }
void Image::MouseWheel(int x, int y, int notches) {
    const QPointF at = w_->mapFromParent(QPoint(x, y));
    QWheelEvent e(at, w_->mapToGlobal(at), QPoint(), QPoint(0, notches * QWheelEvent::DefaultDeltasPerStep),
                  Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w_, &e);
}

// ---- label, group box, panel, bevel ----

Label::Label(Container& parent, const std::string& caption) : Control(new LabelWidget(this, QtAccess::Client(parent))) {
    static_cast<LabelWidget*>(w_)->SetCaption(caption);
}
void Label::SetCaption(const std::string& caption) { static_cast<LabelWidget*>(w_)->SetCaption(caption); }
std::string Label::Caption() const { return static_cast<LabelWidget*>(w_)->caption; }
void Label::SetTransparent(bool t) { w_->setAutoFillBackground(!t); }
void Label::SetAutoSize(bool on) {
    auto* l = static_cast<LabelWidget*>(w_);
    l->autoSize = on;
    l->Refresh();
}
void Label::SetWordWrap(bool w) {
    auto* l = static_cast<LabelWidget*>(w_);
    l->setWordWrap(w);
    if (w) l->autoSize = false;
}
void Label::Click() {
    if (OnClick) {
        auto handler = OnClick;
        handler();
    }
}

GroupBox::GroupBox(Container& parent, const std::string& caption)
    : Container(new QGroupBox(ToQString(caption), QtAccess::Client(parent))) {}
void GroupBox::SetCaption(const std::string& caption) { static_cast<QGroupBox*>(w_)->setTitle(ToQString(caption)); }
std::string GroupBox::Caption() const { return FromQString(static_cast<QGroupBox*>(w_)->title()); }

static QFrame* NewFrame(QWidget* parent, int style) {
    auto* f = new QFrame(parent);
    f->setFrameStyle(style);
    return f;
}

void Container::PassKeysToWindow() {
    if (w_) w_->setProperty(kPassesKeys, true);
}

Panel::Panel(Container& parent, bool loweredBevel)
    : Container(NewFrame(QtAccess::Client(parent), QFrame::Panel | (loweredBevel ? QFrame::Sunken : QFrame::Raised))) {}

Bevel::Bevel(Container& parent) : Control(NewFrame(QtAccess::Client(parent), QFrame::Box | QFrame::Sunken)) {
    w_->setAttribute(Qt::WA_TransparentForMouseEvents);
}

// ---- buttons ----

// The glyphs of the OK and Cancel bitmap buttons: a green check mark and a red cross.
QIcon GlyphIcon(Glyph glyph) {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const auto ink = [](Color c) { return ToQColor(NightVision() ? NightColor(c) : c); };
    if (glyph == Glyph::Ok) {
        p.setPen(QPen(ink(Rgb(0, 128, 0)), 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(2.5, 8.5), QPointF(6.5, 12.5), QPointF(13.5, 3.5)}));
    } else {
        p.setPen(QPen(ink(Rgb(192, 0, 0)), 2.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
        p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
    }
    return QIcon(pm);
}

Button::Button(Container& parent, const std::string& caption, Glyph glyph)
    : Control(new ButtonWidget(this, QtAccess::Client(parent))) {
    auto* b = static_cast<ButtonWidget*>(w_);
    b->setText(ToQString(caption));
    b->setAutoDefault(false);
    b->glyph = glyph;
    if (glyph != Glyph::None) b->setIcon(GlyphIcon(glyph));
    QObject::connect(b, &QPushButton::clicked, b, [this, b] {
        if (!ClickGotFocus(b)) return;  // the focus change was refused
        if (OnClick) {
            auto handler = OnClick;
            handler();
        }
    });
}
void Button::SetCaption(const std::string& caption) { static_cast<QPushButton*>(w_)->setText(ToQString(caption)); }
std::string Button::Caption() const { return FromQString(static_cast<QPushButton*>(w_)->text()); }
void Button::SetDefault(bool d) {
    auto* b = static_cast<ButtonWidget*>(w_);
    b->isDefaultButton = d;
    MarkEnterButton(b->window());
}
void Button::SetCancel(bool c) { static_cast<ButtonWidget*>(w_)->isCancelButton = c; }
bool Button::IsDefault() const { return static_cast<ButtonWidget*>(w_)->isDefaultButton; }
bool Button::IsCancel() const { return static_cast<ButtonWidget*>(w_)->isCancelButton; }

bool TakeFocusForClick(QWidget* w) {
    if (!w->isEnabled() || !w->isVisibleTo(w->window())) return false;
    const int before = FocusRefusals();
    w->setFocus(Qt::MouseFocusReason);
    return FocusRefusals() == before;
}

void Button::Click() {
    if (!TakeFocusForClick(w_)) return;
    if (OnClick) {
        auto handler = OnClick;
        handler();
    }
}

namespace {

class RadioWidget : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    // An arrow key moving between the buttons of one group checks the next
    // button before the focus reaches it; a click checks only once the
    // focus has moved (a refusing edit box keeps it).
    void nextCheckState() override {
        const QWidget* focus = QApplication::focusWidget();
        const bool fromSibling = focus && focus != this && focus->parentWidget() == parentWidget() &&
                                 qobject_cast<const QRadioButton*>(focus);
        if (fromSibling || ClickGotFocus(this)) QRadioButton::nextCheckState();
    }
};

}  // namespace

RadioButton::RadioButton(Container& parent, const std::string& caption)
    : Control(new RadioWidget(ToQString(caption), QtAccess::Client(parent))) {}
std::string RadioButton::Caption() const { return FromQString(static_cast<QRadioButton*>(w_)->text()); }
void RadioButton::SetChecked(bool c) {
    auto* r = static_cast<QRadioButton*>(w_);
    if (c || !r->isChecked()) {
        r->setChecked(c);
        return;
    }
    // An auto-exclusive button does not uncheck itself; the program may.
    r->setAutoExclusive(false);
    r->setChecked(false);
    r->setAutoExclusive(true);
}
bool RadioButton::Checked() const { return static_cast<QRadioButton*>(w_)->isChecked(); }
void RadioButton::Click() {
    if (TakeFocusForClick(w_)) static_cast<QRadioButton*>(w_)->setChecked(true);
}

namespace {

// A click turns it over only once the focus has moved to it, as a radio button.
class CheckWidget : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    void nextCheckState() override {
        if (ClickGotFocus(this)) QCheckBox::nextCheckState();
    }
};

}  // namespace

CheckBox::CheckBox(Container& parent, const std::string& caption)
    : Control(new CheckWidget(ToQString(caption), QtAccess::Client(parent))) {}
std::string CheckBox::Caption() const { return FromQString(static_cast<QCheckBox*>(w_)->text()); }
void CheckBox::SetChecked(bool c) { static_cast<QCheckBox*>(w_)->setChecked(c); }
bool CheckBox::Checked() const { return static_cast<QCheckBox*>(w_)->isChecked(); }
void CheckBox::Click() {
    if (TakeFocusForClick(w_)) static_cast<QCheckBox*>(w_)->toggle();
}

// ---- application ----

static std::string g_title;

// Qt warns when the session gives no runtime directory (XDG_RUNTIME_DIR unset,
// as under su or a plain X server) and then uses one of its own, which serves.
// A user takes the warning for an error, so that one line is not printed.
static QtMessageHandler g_defaultMessages = nullptr;
static void QuietMessages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtWarningMsg && text.startsWith("QStandardPaths: XDG_RUNTIME_DIR not set")) return;
    if (g_defaultMessages) g_defaultMessages(type, context, text);
}

void CreateApplication(int& argc, char** argv) {
    if (QApplication::instance()) return;
    g_defaultMessages = qInstallMessageHandler(QuietMessages);
    static QApplication* app = new QApplication(argc, argv);
    QApplication::setStyle("Fusion");  // the same look and metrics everywhere
    (void)app;
}

void SetApplicationTitle(const std::string& title) { g_title = title; }
void SetDesktopFileName(const std::string& id) { QGuiApplication::setDesktopFileName(QString::fromStdString(id)); }
std::string ApplicationTitle() { return g_title; }

void ProcessEvents() {
    // Twice: events posted while handling the first round (a focus given back
    // from an exit handler, a repaint) are delivered too.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

int RunEventLoop() { return QApplication::exec(); }

}  // namespace ui
