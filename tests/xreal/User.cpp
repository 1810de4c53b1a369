#include "User.h"

#include "rtl/EventLoop.h"
#include "vcl/Form.h"
#include "vcl/qt/QtPlatform.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QStyleHints>
#include <QScrollArea>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <mutex>
#include <thread>

// Last: Xlib's macros (None, Bool, Status) would clash with what comes before.
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace xreal {

namespace {
// A window that went meanwhile is an answer, not a reason to end the process.
int IgnoreXErrors(Display*, XErrorEvent*) {
    return 0;
}

/// A point of a widget by its top-level window: where that window stands on the screen only the
/// X server knows for sure. A window manager moves a window it maps (its frame goes where the
/// program asked, the window itself below the title bar) and tells the program afterwards; until
/// the program has read that, Qt's screen position of every widget in it is off by the frame.
struct Spot {
    XWindow window = 0;
    int x = -1, y = -1; // within the window
    bool Valid() const { return window != 0 && x >= 0 && y >= 0; }
};

/// The point (x, y) of `widget`, its middle when x is negative (asked on the UI thread); invalid
/// while the widget does not show.
Spot SpotOf(const QWidget& widget, int x, int y) {
    const QWidget* top = widget.window();
    if (!widget.isVisible() || !top->windowHandle()) return {};
    const QPoint in = widget.mapTo(top, x < 0 ? widget.rect().center() : QPoint(x, y));
    return {static_cast<XWindow>(top->winId()), in.x(), in.y()};
}

// What the user does between two looks: a person does not click faster than this either,
// and it keeps the polling from flooding the UI thread with questions.
constexpr auto kLookAgain = std::chrono::milliseconds(15);
} // namespace

User::User(const std::string& display, bool windowManager) : windowManager_(windowManager) {
    dpy_ = XOpenDisplay(display.c_str());
    if (!dpy_) throw std::runtime_error("cannot open " + display);
    XSetErrorHandler(IgnoreXErrors);
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(dpy_, &event, &error, &major, &minor))
        throw std::runtime_error("the X server has no XTest");
}

User::~User() {
    if (probe_) XDestroyWindow(dpy_, probe_);
    if (dpy_) XCloseDisplay(dpy_);
}

void User::Post(std::function<void()> work) {
    // Through Qt's queue, not the program's: posting to the program's loop would wake its
    // modal runs to look at their results, which a real user's look does not do.
    QMetaObject::invokeMethod(qApp, std::move(work), Qt::QueuedConnection);
}

void User::AskOnUiThread(const std::function<void()>& work) {
    // The call's state outlives a wait given up: the UI thread may take the question later and
    // must then find it abandoned, not run a question whose caller has gone.
    struct Call {
        std::mutex m;
        std::condition_variable cv;
        const std::function<void()>* work = nullptr;
        std::exception_ptr error;
        bool started = false, done = false, abandoned = false;
    };
    auto call = std::make_shared<Call>();
    call->work = &work;
    Post([call] {
        {
            std::lock_guard lock(call->m);
            if (call->abandoned) return;
            call->started = true;
        }
        std::exception_ptr error;
        try {
            (*call->work)();
        } catch (...) {
            error = std::current_exception();
        }
        std::lock_guard lock(call->m);
        call->error = error;
        call->done = true;
        call->cv.notify_all();
    });
    std::unique_lock lock(call->m);
    if (!call->cv.wait_for(lock, std::chrono::seconds(90), [&] { return call->done; })) {
        if (!call->started) {
            call->abandoned = true;
            throw std::runtime_error("the UI thread did not answer");
        }
        // The question runs and holds the caller's state: nothing can be given up safely.
        std::fprintf(stderr, "a question to the UI thread has not ended in 90 s\n");
        std::abort();
    }
    if (call->error) std::rethrow_exception(call->error);
}

bool User::WaitFor(const std::function<bool()>& condition, const std::string& what,
                   std::chrono::milliseconds bound) {
    return WaitUntil([&] { return Ask(condition); }, what, bound);
}

bool User::WaitUntil(const std::function<bool()>& condition, const std::string& what,
                     std::chrono::milliseconds bound) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    for (;;) {
        if (condition()) return true;
        if (std::chrono::steady_clock::now() >= deadline) {
            ADD_FAILURE() << "waited in vain for: " << what;
            // What the screen showed then, beside the other pictures of the run.
            if (const char* dir = std::getenv("ORVELL_XREAL_SHOTS"); dir && *dir) {
                std::filesystem::create_directories(dir);
                static int failures = 0;
                Screenshot(std::string(dir) + "/waited-in-vain-" + std::to_string(++failures) + ".png");
            }
            return false;
        }
        std::this_thread::sleep_for(kLookAgain);
    }
}

void User::Sync() {
    XSync(dpy_, False);
}

bool User::SettleWindowManager() {
    if (!windowManager_) return true;
    const Window root = DefaultRootWindow(dpy_);
    const Atom extents = XInternAtom(dpy_, "_NET_FRAME_EXTENTS", False);
    if (!probe_) {
        probe_ = XCreateSimpleWindow(dpy_, root, -20, -20, 1, 1, 0, 0, 0);
        XSelectInput(dpy_, probe_, PropertyChangeMask);
    }
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = probe_;
    request.xclient.message_type = XInternAtom(dpy_, "_NET_REQUEST_FRAME_EXTENTS", False);
    request.xclient.format = 32;
    XSendEvent(dpy_, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &request);
    Sync();
    return WaitUntil(
        [&] {
            XEvent e;
            while (XCheckTypedWindowEvent(dpy_, probe_, PropertyNotify, &e))
                if (e.xproperty.atom == extents && e.xproperty.state == PropertyNewValue) return true;
            return false;
        },
        "the window manager's answer to a frame-extents request");
}

void User::WatchFocus(const std::vector<XWindow>& windows) {
    watched_ = windows;
    lastFocusIn_ = 0;
    for (XWindow w : windows)
        XSelectInput(dpy_, w, FocusChangeMask);
    Sync();
}

bool User::FocusSettlesOn(XWindow window) {
    auto take = [this] {
        XEvent e;
        while (XCheckTypedEvent(dpy_, FocusOut, &e)) {
        }
        while (XCheckTypedEvent(dpy_, FocusIn, &e)) {
            // The focus itself, not the pointer's window nor a window inside.
            if (e.xfocus.detail == NotifyPointer || e.xfocus.detail == NotifyInferior) continue;
            if (std::find(watched_.begin(), watched_.end(), e.xfocus.window) != watched_.end())
                lastFocusIn_ = e.xfocus.window;
        }
    };
    Sync();
    take();
    if (lastFocusIn_ == 0 || lastFocusIn_ == window) return true;
    return WaitUntil(
        [&] {
            Sync();
            take();
            return lastFocusIn_ == window;
        },
        "the focus back on its window");
}

std::chrono::milliseconds User::DoubleClickTime() {
    if (doubleClickTime_.count() == 0)
        doubleClickTime_ = std::chrono::milliseconds(
            Ask([] { return QGuiApplication::styleHints()->mouseDoubleClickInterval(); }) + 1);
    return doubleClickTime_;
}

void User::ClickAt(int x, int y, const std::vector<std::string>& modifiers) {
    ButtonAt(x, y, 1, modifiers);
}

void ScrollIntoView(QWidget& widget) {
    // The whole widget: Qt's own ensureWidgetVisible makes only an edit's cursor visible, and
    // a click into the middle of the edit would then miss it.
    for (QWidget* p = widget.parentWidget(); p; p = p->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(p); area != nullptr && area->widget() != nullptr &&
                                                        area->widget()->isAncestorOf(&widget)) {
            const QPoint centre = widget.mapTo(area->widget(), widget.rect().center());
            area->ensureVisible(centre.x(), centre.y(), widget.width() / 2 + 8, widget.height() / 2 + 8);
        }
}

void User::Drag(int fromX, int fromY, int toX, int toY) {
    XTestFakeMotionEvent(dpy_, -1, fromX, fromY, CurrentTime);
    Sync();
    XTestFakeButtonEvent(dpy_, 1, True, CurrentTime);
    Sync();
    constexpr int kSteps = 10;
    for (int i = 1; i <= kSteps; ++i) {
        XTestFakeMotionEvent(dpy_, -1, fromX + (toX - fromX) * i / kSteps, fromY + (toY - fromY) * i / kSteps,
                             CurrentTime);
        Sync();
        (void)Ask([] { return true; }); // the program has followed the pointer so far
    }
    XTestFakeButtonEvent(dpy_, 1, False, CurrentTime);
    Sync();
}

void User::ButtonAt(int x, int y, int button, const std::vector<std::string>& modifiers) {
    std::vector<KeyCode> held;
    for (const std::string& m : modifiers) {
        const KeySym sym = XStringToKeysym(m.c_str());
        const KeyCode c = sym == NoSymbol ? KeyCode(0) : XKeysymToKeycode(dpy_, sym);
        if (c == 0)
            ADD_FAILURE() << "no key " << m;
        else
            held.push_back(c);
    }
    // A press where the last one went, within the double-click time of the X server's clock,
    // is the second half of a double click to the program (a pointer moved away and back in
    // between need not count: it may reach the program as one motion). A second click there
    // waits that time out from the moment the last press had surely reached the server.
    if (std::abs(x - lastPressX_) <= 8 && std::abs(y - lastPressY_) <= 8) {
        const std::chrono::milliseconds time = DoubleClickTime();
        (void)WaitUntil([&] { return std::chrono::steady_clock::now() - lastPressAt_ > time; },
                        "the double-click time since the last press");
    }
    XTestFakeMotionEvent(dpy_, -1, x, y, CurrentTime);
    Sync();
    for (KeyCode c : held)
        XTestFakeKeyEvent(dpy_, c, True, CurrentTime);
    XTestFakeButtonEvent(dpy_, static_cast<unsigned>(button), True, CurrentTime);
    XTestFakeButtonEvent(dpy_, static_cast<unsigned>(button), False, CurrentTime);
    for (auto it = held.rbegin(); it != held.rend(); ++it)
        XTestFakeKeyEvent(dpy_, *it, False, CurrentTime);
    Sync();
    lastPressX_ = x;
    lastPressY_ = y;
    lastPressAt_ = std::chrono::steady_clock::now();
    // A window manager holds a click on a window back until it has looked at it, while the
    // keys go on: a key sent before it let the click pass would overtake it.
    (void)SettleWindowManager();
}

std::pair<int, int> User::OnScreen(XWindow window, int x, int y) {
    int sx = 0, sy = 0;
    Window child = 0;
    if (window == 0 || x < 0 || y < 0 ||
        !XTranslateCoordinates(dpy_, window, DefaultRootWindow(dpy_), x, y, &sx, &sy, &child))
        return {-1, -1};
    return {sx, sy};
}

bool User::PointerIn(XWindow window) {
    // Down the windows under the pointer, from the root to the innermost one.
    Window current = DefaultRootWindow(dpy_);
    for (int depth = 0; current != 0 && depth < 16; ++depth) {
        if (current == window) return true;
        Window root = 0, child = 0;
        int rx = 0, ry = 0, wx = 0, wy = 0;
        unsigned int mask = 0;
        if (!XQueryPointer(dpy_, current, &root, &child, &rx, &ry, &wx, &wy, &mask)) return false;
        current = child;
    }
    return false;
}

void User::ClickOn(const std::function<QWidget*()>& which, int x, int y, int button) {
    const std::pair<int, int> at = PointOnto(which, x, y);
    if (at.first >= 0) ButtonAt(at.first, at.second, button);
}

bool User::PointAt(const std::function<QWidget*()>& which, int x, int y) {
    return PointOnto(which, x, y).first >= 0;
}

std::pair<int, int> User::PointOnto(const std::function<QWidget*()>& which, int x, int y) {
    // Where the widget is in its window, and that nothing of the window lies over it there.
    struct Target {
        Spot spot;
        bool uncovered = false;
    };
    auto aim = [&] {
        return Ask([&] {
            Target t;
            QWidget* w = which();
            if (w == nullptr) return t;
            t.spot = SpotOf(*w, x, y);
            if (!t.spot.Valid()) return t;
            const QWidget* hit = w->window()->childAt(t.spot.x, t.spot.y);
            t.uncovered = hit == nullptr ? w == w->window() : hit == w || w->isAncestorOf(hit);
            return t;
        });
    };
    Target target = aim();
    std::pair<int, int> at = OnScreen(target.spot.window, target.spot.x, target.spot.y);
    if (at.first < 0) {
        ADD_FAILURE() << "no window shows the widget to click";
        return {-1, -1};
    }
    EXPECT_TRUE(target.uncovered) << "another widget of its window lies over the widget to click";
    XTestFakeMotionEvent(dpy_, -1, at.first, at.second, CurrentTime);
    Sync();
    // The X server delivers the press to the window under the pointer: that must be the
    // widget's, not one over it, nor the place the window had before a window manager moved it.
    const bool there = WaitUntil(
        [&] {
            if (PointerIn(target.spot.window)) return true;
            target = aim();
            const std::pair<int, int> now = OnScreen(target.spot.window, target.spot.x, target.spot.y);
            if (now.first >= 0 && now != at) {
                at = now;
                XTestFakeMotionEvent(dpy_, -1, at.first, at.second, CurrentTime);
                Sync();
            }
            return false;
        },
        "the pointer on the window of the widget to click");
    return there ? at : std::pair<int, int>(-1, -1);
}

void User::Click(const TControl& control) {
    const bool shows = Ask([&control] {
        QWidget* w = vclqt::WidgetOf(control);
        if (w) ScrollIntoView(*w);
        return w != nullptr && w->isVisible();
    });
    if (!shows) {
        ADD_FAILURE() << "no window shows " << control.Name();
        return;
    }
    ClickOn([&control] { return vclqt::WidgetOf(control); });
}

void User::Key(const std::string& name, const std::vector<std::string>& modifiers) {
    auto code = [this](const std::string& n) {
        const KeySym sym = XStringToKeysym(n.c_str());
        return sym == NoSymbol ? KeyCode(0) : XKeysymToKeycode(dpy_, sym);
    };
    const KeyCode key = code(name);
    if (key == 0) {
        ADD_FAILURE() << "no key " << name;
        return;
    }
    std::vector<KeyCode> held;
    for (const std::string& m : modifiers)
        if (KeyCode c = code(m)) held.push_back(c);
    for (KeyCode c : held)
        XTestFakeKeyEvent(dpy_, c, True, CurrentTime);
    XTestFakeKeyEvent(dpy_, key, True, CurrentTime);
    XTestFakeKeyEvent(dpy_, key, False, CurrentTime);
    for (auto it = held.rbegin(); it != held.rend(); ++it)
        XTestFakeKeyEvent(dpy_, *it, False, CurrentTime);
    Sync();
}

void User::Type(const std::string& text) {
    for (char c : text) {
        // Latin-1 keysyms are the characters' codes.
        const KeySym sym = static_cast<unsigned char>(c);
        const KeyCode code = XKeysymToKeycode(dpy_, sym);
        if (code == 0 || c < ' ' || c > '~') {
            ADD_FAILURE() << "no key types " << c;
            continue;
        }
        const bool shift = XkbKeycodeToKeysym(dpy_, code, 0, 0) != sym;
        const KeyCode shiftKey = XKeysymToKeycode(dpy_, XK_Shift_L);
        if (shift) XTestFakeKeyEvent(dpy_, shiftKey, True, CurrentTime);
        XTestFakeKeyEvent(dpy_, code, True, CurrentTime);
        XTestFakeKeyEvent(dpy_, code, False, CurrentTime);
        if (shift) XTestFakeKeyEvent(dpy_, shiftKey, False, CurrentTime);
        Sync();
    }
}

XWindow User::WindowOf(const TCustomForm& form) {
    return Ask([&form]() -> XWindow {
        QWidget* w = vclqt::WidgetOf(form);
        return w ? static_cast<XWindow>(w->winId()) : 0;
    });
}

bool User::Viewable(XWindow window) {
    XWindowAttributes a{};
    if (!window || !XGetWindowAttributes(dpy_, window, &a)) return false;
    return a.map_state == IsViewable;
}

std::string User::Title(XWindow window) {
    if (!window) return {};
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, rest = 0;
    unsigned char* data = nullptr;
    std::string title;
    const Atom name = XInternAtom(dpy_, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(dpy_, "UTF8_STRING", False);
    if (XGetWindowProperty(dpy_, window, name, 0, 1024, False, utf8, &type, &format, &count, &rest, &data) ==
            Success &&
        data != nullptr && type == utf8 && format == 8)
        title.assign(reinterpret_cast<const char*>(data), count);
    if (data != nullptr) XFree(data);
    if (!title.empty()) return title;
    char* plain = nullptr;
    if (XFetchName(dpy_, window, &plain) && plain != nullptr) {
        title = plain;
        XFree(plain);
    }
    return title;
}

XWindow User::Toplevel(XWindow window) {
    // The window manager's frame, or the window itself without one: the ancestor just below
    // the root.
    const Window root = DefaultRootWindow(dpy_);
    Window current = window;
    for (;;) {
        Window rootReturn = 0, parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(dpy_, current, &rootReturn, &parent, &children, &count)) return current;
        if (children) XFree(children);
        if (parent == root || parent == 0) return current;
        current = parent;
    }
}

XWindow User::FocusWindow() {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(dpy_, &focus, &revert);
    return focus;
}

bool User::IsAbove(XWindow upper, XWindow lower) {
    const Window root = DefaultRootWindow(dpy_);
    const Window up = Toplevel(upper), low = Toplevel(lower);
    Window rootReturn = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(dpy_, root, &rootReturn, &parent, &children, &count)) return false;
    // Bottom to top.
    int upAt = -1, lowAt = -1;
    for (unsigned int i = 0; i < count; ++i) {
        if (children[i] == up) upAt = static_cast<int>(i);
        if (children[i] == low) lowAt = static_cast<int>(i);
    }
    if (children) XFree(children);
    return upAt >= 0 && lowAt >= 0 && upAt > lowAt;
}

bool User::TransientFor(XWindow window, XWindow owner) {
    Window named = 0;
    return XGetTransientForHint(dpy_, window, &named) && named == owner;
}

void User::CloseBox(const TCustomForm& form) {
    const XWindow window = WindowOf(form);
    if (!window) {
        ADD_FAILURE() << "no window for " << form.Name();
        return;
    }
    if (!windowManager_) {
        // What a window manager sends when its close box is pressed.
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = window;
        e.xclient.message_type = XInternAtom(dpy_, "WM_PROTOCOLS", False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = static_cast<long>(XInternAtom(dpy_, "WM_DELETE_WINDOW", False));
        e.xclient.data.l[1] = CurrentTime;
        XSendEvent(dpy_, window, False, NoEventMask, &e);
        Sync();
        return;
    }
    // The close box is the last button at the right end of the frame's title bar.
    const Window frame = Toplevel(window);
    XWindowAttributes a{};
    XGetWindowAttributes(dpy_, frame, &a);
    int titleHeight = 20;
    Atom type = None;
    int format = 0;
    unsigned long n = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(dpy_, window, XInternAtom(dpy_, "_NET_FRAME_EXTENTS", False), 0, 4, False,
                           XA_CARDINAL, &type, &format, &n, &after, &data) == Success &&
        n == 4) {
        titleHeight = static_cast<int>(reinterpret_cast<long*>(data)[2]);
    }
    if (data) XFree(data);
    ClickAt(a.x + a.width - 9, a.y + titleHeight / 2);
}

bool User::Screenshot(const std::string& path) {
    Sync();
    return Ask([&path] {
        QScreen* screen = QGuiApplication::primaryScreen();
        return screen && screen->grabWindow(0).save(QString::fromStdString(path), "PNG");
    });
}

} // namespace xreal
