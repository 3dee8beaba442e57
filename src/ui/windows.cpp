// The main window, its menus, and dialog windows.
#include "ui/controls.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include <QAbstractNativeEventFilter>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include "ui/dialogs.h"
#include "ui/qt_bridge.h"
#include "ui/widgets.h"

#include <xcb/xcb.h>  // after Qt: the icon name, which Qt does not give to X11 windows

namespace ui {

// ---- menus ----

// A user reaches an item only through enabled menus, by its shortcut too.
static bool Reachable(const QAction* a) {
    if (!a->isEnabled()) return false;
    for (auto* m = qobject_cast<QMenu*>(a->parent()); m; m = qobject_cast<QMenu*>(m->parentWidget()))
        if (!m->menuAction()->isEnabled()) return false;
    return true;
}

void MenuItem::Trigger() {
    if (Reachable(a_)) a_->trigger();
}

std::string MenuItem::Caption() const { return FromQString(a_->text()); }
void MenuItem::SetCaption(const std::string& caption) { a_->setText(ToQString(caption)); }
void MenuItem::SetShortcut(const std::string& keys) { a_->setShortcut(QKeySequence(ToQString(keys))); }
std::string MenuItem::Shortcut() const { return FromQString(a_->shortcut().toString()); }
void MenuItem::SetCheckable(bool checkable) { a_->setCheckable(checkable); }
void MenuItem::SetChecked(bool checked) { a_->setChecked(checked); }
bool MenuItem::Checked() const { return a_->isChecked(); }


Menu& Menu::AddSubmenu(const std::string& caption) {
    submenus_.push_back(std::unique_ptr<Menu>(new Menu(m_->addMenu(ToQString(caption)))));
    return *submenus_.back();
}

void Menu::AddSeparator() { m_->addSeparator(); }

MenuItem& Menu::AddItem(const std::string& caption, std::function<void()> handler) {
    QAction* a = m_->addAction(ToQString(caption));
    // A shortcut of an item in a disabled menu still reaches the action
    // itself, which has then turned its check mark already: it is turned back.
    QObject::connect(a, &QAction::triggered, a, [a, handler = std::move(handler)] {
        if (!Reachable(a)) {
            if (a->isCheckable()) a->setChecked(!a->isChecked());
            return;
        }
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
        const TypedKeyText typed(FromQString(e->text()));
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

namespace {

// How long a window manager that never maximises the window holds up the start.
constexpr int kMaximiseLimitMs = 3000;

xcb_atom_t InternAtom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// The 32-bit values of a property of `window` (atoms, cardinals, windows).
std::vector<uint32_t> Property32(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, xcb_atom_t type) {
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, type, 0, 64), nullptr);
    std::vector<uint32_t> values;
    if (reply && reply->format == 32) {
        const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(reply));
        values.assign(v, v + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return values;
}

// Tells when the window has the size the user will see, and ends the wait for it.
class SizeWatch {
public:
    virtual ~SizeWatch() = default;
    bool Final() const { return final_; }
    QEventLoop* waiting = nullptr;

protected:
    void Reached() {
        final_ = true;
        if (waiting) waiting->quit();
    }

private:
    bool final_ = false;
};

// Under X11 a window manager answers the request to maximise by writing the
// maximised state into the window's _NET_WM_STATE and then configuring the
// window to its maximised size: once that configure event has come, the
// client area is the one the user sees. Only what the window manager writes
// counts, so a state written before it has taken the window (reparented or
// mapped it) is the window's own request. A configure event that keeps the
// size the window asked for, while the window manager frames the window, only
// answers an earlier request: the maximised size is still to come.
class MaximiseWatch : public QAbstractNativeEventFilter, public SizeWatch {
public:
    MaximiseWatch(xcb_connection_t* c, xcb_window_t window)
        : c_(c), window_(window), state_(InternAtom(c, "_NET_WM_STATE")),
          vertical_(InternAtom(c, "_NET_WM_STATE_MAXIMIZED_VERT")),
          horizontal_(InternAtom(c, "_NET_WM_STATE_MAXIMIZED_HORZ")),
          extents_(InternAtom(c, "_NET_FRAME_EXTENTS")) {
        if (xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr)) {
            askedWidth_ = g->width;
            askedHeight_ = g->height;
            std::free(g);
        }
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~MaximiseWatch() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
    MaximiseWatch(const MaximiseWatch&) = delete;
    MaximiseWatch& operator=(const MaximiseWatch&) = delete;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t" || Final()) return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        switch (event->response_type & 0x7f) {
        case XCB_REPARENT_NOTIFY:
            if (reinterpret_cast<const xcb_reparent_notify_event_t*>(event)->window == window_) managed_ = true;
            break;
        case XCB_MAP_NOTIFY:
            if (reinterpret_cast<const xcb_map_notify_event_t*>(event)->window == window_) managed_ = true;
            break;
        case XCB_PROPERTY_NOTIFY: {
            const auto* p = reinterpret_cast<const xcb_property_notify_event_t*>(event);
            if (managed_ && p->window == window_ && p->atom == state_) maximised_ = StateSaysMaximised();
            break;
        }
        case XCB_CONFIGURE_NOTIFY: {
            const auto* c = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
            if (maximised_ && c->window == window_ &&
                (c->width != askedWidth_ || c->height != askedHeight_ || !Framed()))
                Reached();
            break;
        }
        }
        return false;  // Qt handles every event as before
    }

private:
    bool StateSaysMaximised() const {
        const std::vector<uint32_t> atoms = Property32(c_, window_, state_, XCB_ATOM_ATOM);
        return std::find(atoms.begin(), atoms.end(), vertical_) != atoms.end() &&
               std::find(atoms.begin(), atoms.end(), horizontal_) != atoms.end();
    }
    bool Framed() const {
        const std::vector<uint32_t> sides = Property32(c_, window_, extents_, XCB_ATOM_CARDINAL);
        return std::any_of(sides.begin(), sides.end(), [](uint32_t side) { return side != 0; });
    }

    xcb_connection_t* c_;
    xcb_window_t window_;
    xcb_atom_t state_, vertical_, horizontal_, extents_;
    int askedWidth_ = 0, askedHeight_ = 0;
    bool managed_ = false, maximised_ = false;
};

// Without a window manager the window keeps the size it asked for.
bool RunsWindowManager(xcb_connection_t* c) {
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    return !Property32(c, root, InternAtom(c, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW).empty();
}

// Elsewhere a window has its final size when it is first exposed.
class ExposeWatch : public QObject, public SizeWatch {
public:
    explicit ExposeWatch(QWindow* window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Expose && static_cast<QWindow*>(o)->isExposed()) Reached();
        return false;
    }
};

}  // namespace

struct MainWindow::Impl {
    std::vector<std::unique_ptr<Menu>> menus;
    bool busy = false;
    std::unique_ptr<SizeWatch> size;  // from showing the window until its final size is known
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
    const QPalette system = DayPalette();
    ChangePalette(mw->menuBar(), [&system](QPalette& menuPalette) {
        // Each colour group is set on its own, so disabled menus still look greyed.
        for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            for (auto role : {QPalette::Window, QPalette::WindowText, QPalette::Button, QPalette::ButtonText})
                menuPalette.setBrush(group, role, system.brush(group, role));  // set, so not inherited
    });
    QFont menuFont = QApplication::font();
    menuFont.setResolveMask(QFont::AllPropertiesResolved);
    mw->menuBar()->setFont(menuFont);
    // A bar whose menus are all locked does not keep the keyboard that Alt and
    // a letter gave it: it goes back to the control that had it, so Enter and
    // Escape still reach the window's panels.
    QMenuBar* bar = mw->menuBar();
    QObject::connect(qApp, &QApplication::focusChanged, bar, [bar, mw](QWidget* old, QWidget* now) {
        if (now != bar) return;
        const auto actions = bar->actions();
        if (std::any_of(actions.begin(), actions.end(), [](QAction* a) { return a->isEnabled(); })) return;
        (old && old->window() == mw ? old : static_cast<QWidget*>(mw))->setFocus(Qt::OtherFocusReason);
    });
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

int MainWindow::ClientWidth() const { return QtAccess::Client(*this)->width(); }
int MainWindow::ClientHeight() const { return QtAccess::Client(*this)->height(); }

// The connection to the X server, when the program runs under X11.
static xcb_connection_t* X11Connection() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// The name a window manager shows for the window while it is minimised. Qt keeps
// it without handing it to X11, so there it is set on the window directly.
static void SetIconName(QWidget* w, const QString& name) {
    w->setWindowIconText(name);
    xcb_connection_t* c = X11Connection();
    if (!c) return;
    const auto window = xcb_window_t(w->winId());
    const QByteArray latin1 = name.toLatin1(), utf8 = name.toUtf8();
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_ICON_NAME, XCB_ATOM_STRING, 8,
                        uint32_t(latin1.size()), latin1.constData());
    const xcb_atom_t netIconName = InternAtom(c, "_NET_WM_ICON_NAME"), utf8String = InternAtom(c, "UTF8_STRING");
    if (netIconName != XCB_ATOM_NONE && utf8String != XCB_ATOM_NONE)
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, netIconName, utf8String, 8, uint32_t(utf8.size()),
                            utf8.constData());
    xcb_flush(c);
}

void MainWindow::ShowMaximized() {
    // Sized to the screen first, so the window fills it even where no window
    // manager maximises it; the X11 window is made at that size.
    if (QScreen* s = w_->screen()) w_->resize(s->availableGeometry().size());
    SetIconName(w_, w_->windowIconText());
    // The size the user finally sees is known once the window manager has
    // maximised the window.
    const QString platform = QGuiApplication::platformName();
    if (platform == "xcb") {
        if (xcb_connection_t* c = X11Connection(); c && RunsWindowManager(c))
            d_->size = std::make_unique<MaximiseWatch>(c, xcb_window_t(w_->winId()));
    } else if (platform != "offscreen" && platform != "minimal") {
        d_->size = std::make_unique<ExposeWatch>(w_->windowHandle());
    }
    w_->showMaximized();
    w_->activateWindow();
}

void MainWindow::WaitForMaximized() {
    // A window manager that never maximises the window holds up the caller no
    // longer than the limit. Meanwhile no key or click is taken: what the
    // menus and the window's handlers reach is ready only once the caller's
    // creation step has run, so what the user typed waits for the event loop
    // after it.
    if (d_->size && !d_->size->Final()) {
        QEventLoop waiting;
        QTimer limit;
        limit.setSingleShot(true);
        QObject::connect(&limit, &QTimer::timeout, &waiting, &QEventLoop::quit);
        limit.start(kMaximiseLimitMs);
        d_->size->waiting = &waiting;
        waiting.exec(QEventLoop::ExcludeUserInputEvents);
    }
    d_->size.reset();
    // The final size reaches the widgets.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QCoreApplication::sendPostedEvents();
}

void MainWindow::Close() { w_->close(); }

// The hourglass is the main window's own cursor, shown over its controls too;
// dialogs keep their arrow. (An application-wide override cursor, set and
// restored around each chart drawing, added about 0.4 ms to every redraw
// under X.)
void MainWindow::SetBusyCursor(bool busy) {
    if (busy == d_->busy) return;
    d_->busy = busy;
    if (busy)
        w_->setCursor(Qt::WaitCursor);
    else
        w_->unsetCursor();
}
bool MainWindow::BusyCursor() const { return d_->busy; }

void MainWindow::PressKey(int key, bool shift) {
    QWidget* target = QApplication::focusWidget();
    if (!target || target->window() != w_) target = w_;
    QKeyEvent press = MakeKeyEvent(QEvent::KeyPress, key, shift);
    QApplication::sendEvent(target, &press);
    QKeyEvent release = MakeKeyEvent(QEvent::KeyRelease, key, shift);
    QWidget* focus = QApplication::focusWidget();
    QApplication::sendEvent(focus && focus->window() == w_ ? focus : w_, &release);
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

// The frame the window manager will put around the window `w`, in screen
// pixels, before the window is mapped: asked for, the manager sets its
// estimate as the window's frame extents. None where no manager offers that.
static QMargins ExpectedFrame(QWidget* w) {
    xcb_connection_t* c = X11Connection();
    if (!c) return {};
    const auto window = xcb_window_t(w->winId());
    const xcb_atom_t request = InternAtom(c, "_NET_REQUEST_FRAME_EXTENTS"), extents = InternAtom(c, "_NET_FRAME_EXTENTS");
    const xcb_atom_t supported = InternAtom(c, "_NET_SUPPORTED");
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr);
    if (!tree) return {};
    const xcb_window_t root = tree->root;
    std::free(tree);
    // Up to `count` 32-bit values of a property.
    const auto property = [c](xcb_window_t of, xcb_atom_t name, xcb_atom_t type, uint32_t count) {
        std::vector<uint32_t> values;
        if (xcb_get_property_reply_t* reply =
                xcb_get_property_reply(c, xcb_get_property(c, 0, of, name, type, 0, count), nullptr)) {
            if (reply->format == 32) {
                const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply));
                values.assign(data, data + xcb_get_property_value_length(reply) / 4);
            }
            std::free(reply);
        }
        return values;
    };
    const std::vector<uint32_t> offered = property(root, supported, XCB_ATOM_ATOM, 1024);
    if (request == XCB_ATOM_NONE || std::find(offered.begin(), offered.end(), request) == offered.end()) return {};

    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = request;
    xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(c);
    // A manager that does not answer cannot hold the dialog up.
    QElapsedTimer waited;
    waited.start();
    do {
        if (const std::vector<uint32_t> v = property(window, extents, XCB_ATOM_CARDINAL, 4); v.size() == 4)
            return QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
        QThread::msleep(5);
    } while (waited.elapsed() < 500);
    return {};
}

// The window and its frame stand in the middle of the screen's free area. The
// place given is that of the window inside the frame, so the frame need not be
// known to the toolkit. The frame is counted in screen pixels and the toolkit's
// places in scaled ones: the middle is found in screen pixels and rounded once.
static void CentreOnScreen(QWidget* w) {
    // The screen the user works on: that of the window the box is opened from.
    const QWidget* from = QApplication::activeWindow();
    QScreen* screen = from && from != w ? from->screen() : w->screen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    const QMargins frame = ExpectedFrame(w);
    const qreal scale = w->devicePixelRatioF();
    const auto centred = [scale](int start, int length, int size, int before, int after) {
        const qreal inside = (length * scale - (size * scale + before + after)) / 2 + before;
        return start + int(std::lround(inside / scale));
    };
    w->setGeometry(QRect(centred(area.left(), area.width(), w->width(), frame.left(), frame.right()),
                         centred(area.top(), area.height(), w->height(), frame.top(), frame.bottom()), w->width(),
                         w->height()));
}

DialogWindow::DialogWindow() : Container(new DialogWidget) {}
DialogWindow::~DialogWindow() = default;
void DialogWindow::SetCaption(const std::string& caption) { w_->setWindowTitle(ToQString(caption)); }
std::string DialogWindow::Caption() const { return FromQString(w_->windowTitle()); }
void DialogWindow::SetClientSize(int width, int height) { w_->setFixedSize(width, height); }
void DialogWindow::ShowModal() {
    CentreOnScreen(w_);
    Dialogs().RunModal(*this);
}
void DialogWindow::Accept() { static_cast<QDialog*>(w_)->accept(); }

}  // namespace ui
