// Windows and controls over Qt widgets, and the application object.
#include "ui/controls.h"

#include <cstdlib>
#include <cstring>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QRadioButton>
#include <QScreen>
#include <QPixmap>
#include <QStyledItemDelegate>
#include <QThread>
#include <QWindow>

#include "ui/dialogs.h"
#include "ui/qt_bridge.h"
#include "ui/widgets.h"

#include <xcb/xcb.h>  // after Qt: the icon name, which Qt does not give to X11 windows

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
    case Qt::Key_Asterisk: return keypad ? 106 : 0;
    // Plus and minus zoom from the main keyboard too, for keyboards without a
    // keypad ('=' is the unshifted plus key).
    case Qt::Key_Plus:
    case Qt::Key_Equal: return VK_ADD;
    case Qt::Key_Minus: return VK_SUBTRACT;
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
    case Qt::Key_Underscore: return 189;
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

QKeyEvent MakeKeyEvent(QEvent::Type type, int vk) {
    int key = 0;
    QString text;
    Qt::KeyboardModifiers mods = Qt::NoModifier;
    if (vk >= 'A' && vk <= 'Z') {
        key = vk;
        text = QChar(char16_t(vk - 'A' + 'a'));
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

bool HandleDialogKey(QWidget* window, QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        ButtonWidget* b = dynamic_cast<ButtonWidget*>(QApplication::focusWidget());
        if (!b || b->window() != window) b = FindButton(window, true);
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

// The press whose focus change a masked edit refused is not taken: its message
// box has had the release, so a button drawn pressed now would stay so.
void ButtonWidget::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && !ClickGotFocus(this)) {
        e->accept();
        return;
    }
    QPushButton::mousePressEvent(e);
}

// ---- Control ----

namespace {

// Labels and images are drawn on their parent: panels, group boxes and list
// boxes always stay above them, whatever is brought to the front.
bool IsGraphicControl(const QWidget* w);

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
void Control::SetWidth(int width) {
    if (w_) SetBounds(w_->x(), w_->y(), width, w_->height());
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

void Control::BringToFront() {
    if (!w_) return;
    w_->raise();
    if (!IsGraphicControl(w_) || !w_->parentWidget()) return;
    const QObjectList siblings = w_->parentWidget()->children();
    for (QObject* o : siblings)
        if (auto* s = qobject_cast<QWidget*>(o); s && !s->isWindow() && !IsGraphicControl(s)) s->raise();
}

void Control::SetFont(const Font& f) {
    if (!w_) return;
    w_->setFont(ToQFont(f));
    QPalette pal = w_->palette();
    const QColor c = ToQColor(f.color);
    pal.setColor(QPalette::WindowText, c);
    pal.setColor(QPalette::Text, c);
    pal.setColor(QPalette::ButtonText, c);
    w_->setPalette(pal);
    if (auto* label = dynamic_cast<LabelWidget*>(w_)) {
        label->face = f.face;
        label->Refresh();
    }
}

// The background of a list or edit box is its base; of anything else its
// window colour. Only that role is set, so a window's colour does not spread
// into the list and edit boxes on it.
static void SetBackground(QWidget* w, const QColor& c) {
    QPalette pal = w->palette();
    const bool boxed = dynamic_cast<QAbstractScrollArea*>(w) || dynamic_cast<QLineEdit*>(w);
    pal.setColor(boxed ? QPalette::Base : QPalette::Window, c);
    w->setPalette(pal);
    if (!boxed) w->setAutoFillBackground(true);
}

void Control::SetColor(Color c) {
    if (!w_) return;
    SetBackground(w_, ToQColor(c));
    if (auto* container = dynamic_cast<Container*>(this); container && container->client() != w_)
        SetBackground(container->client(), ToQColor(c));
}

void Control::SetButtonFaceColor() {
    if (!w_) return;
    QPalette pal = w_->palette();
    pal.setColor(QPalette::Window, QApplication::palette().color(QPalette::Button));
    // A list paints its lines on the base colour; the old lists were grey there too.
    if (qobject_cast<QAbstractItemView*>(w_)) pal.setColor(QPalette::Base, QApplication::palette().color(QPalette::Button));
    w_->setPalette(pal);
    w_->setAutoFillBackground(true);
}

void Control::Repaint() {
    if (w_) w_->repaint();
}

// ---- menus ----

void MenuItem::Trigger() {
    if (!a_->isEnabled()) return;
    // A user reaches the item only through enabled menus.
    for (auto* m = qobject_cast<QMenu*>(a_->parent()); m; m = qobject_cast<QMenu*>(m->parentWidget()))
        if (!m->menuAction()->isEnabled()) return;
    a_->trigger();
}

std::string MenuItem::Caption() const { return FromQString(a_->text()); }

Menu& Menu::AddSubmenu(const std::string& caption) {
    submenus_.push_back(std::unique_ptr<Menu>(new Menu(m_->addMenu(ToQString(caption)))));
    return *submenus_.back();
}

void Menu::AddSeparator() { m_->addSeparator(); }

MenuItem& Menu::AddItem(const std::string& caption, std::function<void()> handler) {
    QAction* a = m_->addAction(ToQString(caption));
    QObject::connect(a, &QAction::triggered, a, [handler = std::move(handler)] {
        if (handler) handler();
    });
    items_.push_back(std::unique_ptr<MenuItem>(new MenuItem(a)));
    return *items_.back();
}

void Menu::SetEnabled(bool e) { m_->menuAction()->setEnabled(e); }
bool Menu::Enabled() const { return m_->menuAction()->isEnabled(); }
std::string Menu::Caption() const { return FromQString(m_->title()); }

// ---- main window ----

namespace {

constexpr const char* kPassesKeys = "ardowPassesKeys";

class MainWidget : public QMainWindow {
public:
    MainWindow* owner = nullptr;

    // A key for a control that waits for no typed input (a button of a panel
    // that passes keys, the menu bar once no menu is chosen) goes to the
    // window's key handler, as it does when no control holds the focus.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::KeyPress || !o->isWidgetType()) return false;
        auto* target = static_cast<QWidget*>(o);
        auto* key = static_cast<QKeyEvent*>(e);
        if (target == this || target->window() != this || IsModifier(key->key()) || !PassesKeys(target)) return false;
        if (!HandleDialogKey(this, key)) ToKeyHandler(key);
        return true;
    }

protected:
    void keyPressEvent(QKeyEvent* e) override {
        if (HandleDialogKey(this, e)) return;
        // Otherwise the window does not preview keys: one meant for the focused
        // control of a panel that waits for input (a list, an edit box, a button
        // of the centring panel) never reaches its key handler, even when that
        // control leaves it unused.
        if (QWidget* focus = QApplication::focusWidget();
            focus && focus != this && isAncestorOf(focus) && focus->isVisible() && !PassesKeys(focus)) {
            QMainWindow::keyPressEvent(e);
            return;
        }
        if (!ToKeyHandler(e)) QMainWindow::keyPressEvent(e);
    }

private:
    static bool IsModifier(int key) {
        return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta ||
               key == Qt::Key_AltGr;
    }
    bool PassesKeys(QWidget* w) const {
        if (auto* bar = qobject_cast<QMenuBar*>(w)) return bar->activeAction() == nullptr;
        for (; w && w != this; w = w->parentWidget())
            if (w->property(kPassesKeys).toBool()) return true;
        return false;
    }
    bool ToKeyHandler(QKeyEvent* e) {
        const int vk = VirtualKeyOf(e);
        if (!vk || !owner || !owner->OnKeyDown) return false;
        auto handler = owner->OnKeyDown;
        handler(vk);
        return true;
    }
    void resizeEvent(QResizeEvent* e) override {
        QMainWindow::resizeEvent(e);
        if (owner && owner->OnResize) {
            auto handler = owner->OnResize;
            handler();
        }
    }
};

MainWidget* NewMainWidget() {
    auto* w = new MainWidget;
    w->setCentralWidget(new QWidget(w));
    return w;
}

}  // namespace

struct MainWindow::Impl {
    std::vector<std::unique_ptr<Menu>> menus;
    bool busy = false;
};

MainWindow::MainWindow() : Container(NewMainWidget()), d_(std::make_unique<Impl>()) {
    auto* mw = static_cast<MainWidget*>(w_);
    mw->owner = this;
    // The application title names the window where it is shown minimised.
    mw->setWindowIconText(ToQString(ApplicationTitle()));
    QApplication::instance()->installEventFilter(mw);
    client_ = mw->centralWidget();
    client_->setFocusPolicy(Qt::NoFocus);
    // The menu bar keeps the system's colours and font: the window's own (black
    // on black) would hide its captions.
    QPalette menuPalette = QApplication::palette();
    // Each colour group is set on its own, so disabled menus still look greyed.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (auto role : {QPalette::Window, QPalette::WindowText, QPalette::Button, QPalette::ButtonText})
            menuPalette.setBrush(group, role, menuPalette.brush(group, role));  // set, so not inherited
    mw->menuBar()->setPalette(menuPalette);
    QFont menuFont = QApplication::font();
    menuFont.setResolveMask(QFont::AllPropertiesResolved);
    mw->menuBar()->setFont(menuFont);
}

MainWindow::~MainWindow() {
    SetBusyCursor(false);
    if (w_) static_cast<MainWidget*>(w_)->owner = nullptr;
    d_->menus.clear();  // the menus go with the window
    QWidget* w = w_;
    w_ = nullptr;
    delete w;
}

void MainWindow::SetCaption(const std::string& caption) { w_->setWindowTitle(ToQString(caption)); }
std::string MainWindow::Caption() const { return FromQString(w_->windowTitle()); }

Menu& MainWindow::AddMenu(const std::string& caption) {
    QMenu* m = static_cast<QMainWindow*>(w_)->menuBar()->addMenu(ToQString(caption));
    d_->menus.push_back(std::unique_ptr<Menu>(new Menu(m)));
    return *d_->menus.back();
}

int MainWindow::ClientWidth() const { return client()->width(); }
int MainWindow::ClientHeight() const { return client()->height(); }

// A window manager maps the window first and maximises it a moment later
// (adding its title bar), so the size the user finally sees is known only once
// the window is on screen and its geometry has stayed put for a while. A window
// manager that never settles cannot hold up the start beyond the limit.
static void WaitForSettledGeometry(QWidget* w) {
    const QString platform = QGuiApplication::platformName();
    if (platform == "offscreen" || platform == "minimal") return;  // no window manager: final at once
    constexpr int kQuietMs = 300, kLimitMs = 3000;
    QElapsedTimer total, quiet;
    total.start();
    quiet.start();
    QRect last = w->geometry();
    while (total.elapsed() < kLimitMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
        const bool shown = w->windowHandle() && w->windowHandle()->isExposed();
        if (w->geometry() != last || !shown) {
            last = w->geometry();
            quiet.restart();
        } else if (quiet.elapsed() >= kQuietMs) {
            break;
        }
    }
    ProcessEvents();
}

// The name a window manager shows for the window while it is minimised. Qt keeps
// it without handing it to X11, so there it is set on the window directly.
static void SetIconName(QWidget* w, const QString& name) {
    w->setWindowIconText(name);
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection()) return;
    xcb_connection_t* c = x11->connection();
    const auto window = xcb_window_t(w->winId());
    const QByteArray latin1 = name.toLatin1(), utf8 = name.toUtf8();
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_ICON_NAME, XCB_ATOM_STRING, 8,
                        uint32_t(latin1.size()), latin1.constData());
    const auto atom = [c](const char* atomName) {
        xcb_intern_atom_reply_t* reply =
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(atomName)), atomName), nullptr);
        const xcb_atom_t a = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return a;
    };
    const xcb_atom_t netIconName = atom("_NET_WM_ICON_NAME"), utf8String = atom("UTF8_STRING");
    if (netIconName != XCB_ATOM_NONE && utf8String != XCB_ATOM_NONE)
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, netIconName, utf8String, 8, uint32_t(utf8.size()),
                            utf8.constData());
    xcb_flush(c);
}

void MainWindow::ShowMaximized() {
    SetIconName(w_, w_->windowIconText());
    // Sized to the screen first, so the window fills it even where no window
    // manager maximises it.
    if (QScreen* s = w_->screen()) w_->resize(s->availableGeometry().size());
    w_->showMaximized();
    w_->activateWindow();
    ProcessEvents();
    WaitForSettledGeometry(w_);
}

void MainWindow::Close() { w_->close(); }

void MainWindow::SetBusyCursor(bool busy) {
    if (busy == d_->busy) return;
    d_->busy = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}
bool MainWindow::BusyCursor() const { return d_->busy; }

void MainWindow::PressKey(int key) {
    QWidget* target = QApplication::focusWidget();
    if (!target || target->window() != w_) target = w_;
    QKeyEvent press = MakeKeyEvent(QEvent::KeyPress, key);
    QApplication::sendEvent(target, &press);
    QKeyEvent release = MakeKeyEvent(QEvent::KeyRelease, key);
    QWidget* focus = QApplication::focusWidget();
    QApplication::sendEvent(focus && focus->window() == w_ ? focus : w_, &release);
}

void MainWindow::RegisterDefaultButton(Button* b) { b->SetDefault(true); }
void MainWindow::RegisterCancelButton(Button* b) { b->SetCancel(true); }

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

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (aligned_ && o == parentWidget() && e->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
        return false;
    }
    void paintEvent(QPaintEvent*) override {
        const QImage& img = owner_->picture().impl().image;
        if (img.isNull()) return;
        QPainter p(this);
        if (stretch)
            p.drawImage(rect(), img);
        else
            p.drawImage(QPoint((width() - img.width()) / 2, (height() - img.height()) / 2), img);
    }
    // A click is a press and release of the left button on the image. A
    // double-click delivers, as on the old platform, the click of its first
    // press and then the double-click event; its second press gives no click.
    void mousePressEvent(QMouseEvent* e) override { pressed_ = e->button() == Qt::LeftButton; }
    void mouseReleaseEvent(QMouseEvent* e) override {
        const QPoint pos = e->position().toPoint();
        const bool click = pressed_ && e->button() == Qt::LeftButton && rect().contains(pos);
        pressed_ = false;
        if (click) {
            const QPoint at = mapToParent(pos);
            owner_->Click(at.x(), at.y());
        }
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        pressed_ = false;
        if (e->button() != Qt::LeftButton) return;
        const QPoint at = mapToParent(e->position().toPoint());
        owner_->DblClick(at.x(), at.y());
    }

private:
    Image* owner_;
    bool pressed_ = false;
    bool aligned_ = true;
};

bool IsGraphicControl(const QWidget* w) {
    return dynamic_cast<const ImageWidget*>(w) || dynamic_cast<const LabelWidget*>(w);
}

}  // namespace

struct Image::Impl {
    Picture picture;
};

Image::Image(Container& parent) : Control(new ImageWidget(this, parent.client())), d_(std::make_unique<Impl>()) {}

Image::~Image() {
    QWidget* w = w_;
    w_ = nullptr;
    delete w;
}

Picture& Image::picture() { return d_->picture; }
void Image::SetStretch(bool stretch) {
    static_cast<ImageWidget*>(w_)->stretch = stretch;
    w_->update();
}
void Image::PictureChanged() {
    if (w_) w_->update();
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

// ---- label, group box, panel, bevel ----

Label::Label(Container& parent, const std::string& caption) : Control(new LabelWidget(this, parent.client())) {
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
void Label::SetCentered(bool c) {
    static_cast<QLabel*>(w_)->setAlignment(c ? Qt::AlignHCenter | Qt::AlignTop : Qt::AlignLeft | Qt::AlignTop);
}
void Label::Click() {
    if (OnClick) {
        auto handler = OnClick;
        handler();
    }
}

GroupBox::GroupBox(Container& parent, const std::string& caption)
    : Container(new QGroupBox(ToQString(caption), parent.client())) {}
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
    : Container(NewFrame(parent.client(), QFrame::Panel | (loweredBevel ? QFrame::Sunken : QFrame::Raised))) {}

Bevel::Bevel(Container& parent) : Control(NewFrame(parent.client(), QFrame::Box | QFrame::Sunken)) {
    w_->setAttribute(Qt::WA_TransparentForMouseEvents);
}

// ---- buttons ----

// The glyphs of the OK and Cancel bitmap buttons: a green check mark and a red cross.
static QIcon GlyphIcon(Glyph glyph) {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    if (glyph == Glyph::Ok) {
        p.setPen(QPen(QColor(0, 128, 0), 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(2.5, 8.5), QPointF(6.5, 12.5), QPointF(13.5, 3.5)}));
    } else {
        p.setPen(QPen(QColor(192, 0, 0), 2.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
        p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
    }
    return QIcon(pm);
}

Button::Button(Container& parent, const std::string& caption, Glyph glyph)
    : Control(new ButtonWidget(this, parent.client())) {
    auto* b = static_cast<ButtonWidget*>(w_);
    b->setText(ToQString(caption));
    b->setAutoDefault(false);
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
    b->setDefault(d);
}
void Button::SetCancel(bool c) { static_cast<ButtonWidget*>(w_)->isCancelButton = c; }
bool Button::IsDefault() const { return static_cast<ButtonWidget*>(w_)->isDefaultButton; }
bool Button::IsCancel() const { return static_cast<ButtonWidget*>(w_)->isCancelButton; }

// A user's click reaches only a visible, enabled control, and first moves the
// focus to it; a masked edit that refuses to give up the focus stops the click.
static bool TakeFocusForClick(QWidget* w) {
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
    : Control(new RadioWidget(ToQString(caption), parent.client())) {}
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

ListBox::ListBox(Container& parent) : Control(new ListWidget(this, parent.client())), d_(std::make_unique<Impl>()) {}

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

// ---- dialog window ----

namespace {

class DialogWidget : public QDialog {
protected:
    void keyPressEvent(QKeyEvent* e) override {
        if (HandleDialogKey(this, e)) return;
        QDialog::keyPressEvent(e);  // Escape without a cancel button closes the dialog
    }
};

}  // namespace

DialogWindow::DialogWindow() : Container(new DialogWidget) {}
DialogWindow::~DialogWindow() = default;
void DialogWindow::SetCaption(const std::string& caption) { w_->setWindowTitle(ToQString(caption)); }
std::string DialogWindow::Caption() const { return FromQString(w_->windowTitle()); }
void DialogWindow::SetClientSize(int width, int height) { w_->setFixedSize(width, height); }
void DialogWindow::ShowModal() { Dialogs().RunModal(*this); }
void DialogWindow::Accept() { static_cast<QDialog*>(w_)->accept(); }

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
