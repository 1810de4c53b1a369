/*
 * Reads the window manager's client list from the root window, with a title and process id for
 * each window, and asks a window to close. Connect opens one display connection at the first call
 * that needs it, and Unavailable, List and RequestClose share it. Property reads and close
 * messages run under ErrorsIgnored, since another program's window can vanish at any moment and
 * Xlib's default error handler ends the program.
 */
#include "vcl/qt/X11DesktopWindows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace vclqt {

namespace {

// A window may go while it is looked at; the error that brings is no fault of the program's.
int IgnoreError(Display*, XErrorEvent*) {
    return 0;
}

/// Lets X errors pass for its lifetime; the requests made meanwhile are done when it ends.
class ErrorsIgnored {
public:
    // Xlib has one error handler for the whole process, so the one in force is kept here to be put
    // back.
    explicit ErrorsIgnored(Display* d) : display_(d), previous_(XSetErrorHandler(IgnoreError)) {}
    ~ErrorsIgnored() {
        // Errors arrive later than the requests that caused them; without this round trip they
        // would reach the restored handler.
        XSync(display_, False);
        XSetErrorHandler(previous_);
    }
    ErrorsIgnored(const ErrorsIgnored&) = delete;
    ErrorsIgnored& operator=(const ErrorsIgnored&) = delete;

private:
    Display* display_;
    int (*previous_)(Display*, XErrorEvent*);
};

/// A property's items (32-bit formats come as longs); empty when the window has none.
std::vector<unsigned long> Property32(Display* d, Window w, Atom name, Atom type) {
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0, rest = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> items;
    // The limit counts 32-bit units, so at most 65,536 items come back. A missing property or one
    // of another type gives no items, not an error.
    if (XGetWindowProperty(d, w, name, 0, 1 << 16, False, type, &actualType, &format, &count, &rest, &data) ==
            Success &&
        data != nullptr && format == 32) {
        const auto* longs = reinterpret_cast<const unsigned long*>(data);
        items.assign(longs, longs + count);
    }
    if (data != nullptr) XFree(data);
    return items;
}

std::string Utf8Property(Display* d, Window w, Atom name, Atom utf8) {
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0, rest = 0;
    unsigned char* data = nullptr;
    std::string text;
    // The limit of 4,096 units of four bytes lets through 16,384 bytes of title. Anything but
    // UTF-8 leaves the text empty, which sends List on to LegacyName.
    if (XGetWindowProperty(d, w, name, 0, 1 << 12, False, utf8, &actualType, &format, &count, &rest, &data) ==
            Success &&
        data != nullptr && format == 8 && actualType == utf8)
        text.assign(reinterpret_cast<const char*>(data), count);
    if (data != nullptr) XFree(data);
    return text;
}

/// WM_NAME in whatever encoding the window gave it, as UTF-8.
std::string LegacyName(Display* d, Window w) {
    XTextProperty property{};
    std::string text;
    if (XGetWMName(d, w, &property) == 0 || property.value == nullptr) return text;
    char** list = nullptr;
    int count = 0;
    // A positive result counts characters that could not be converted, and the text is still
    // usable; only negative results are failures.
    if (Xutf8TextPropertyToTextList(d, &property, &list, &count) >= Success && list != nullptr && count > 0)
        text = list[0];
    if (list != nullptr) XFreeStringList(list);
    XFree(property.value);
    return text;
}

} // namespace

// The atoms hold only for the server behind display. The struct does not close the display itself;
// the destructor of X11DesktopWindows does.
struct X11DesktopWindows::Connection {
    Display* display = nullptr;
    Atom clientList = 0, wmName = 0, wmPid = 0, utf8 = 0, supported = 0, closeWindow = 0, protocols = 0,
         deleteWindow = 0;
};

X11DesktopWindows::X11DesktopWindows(std::string platform) : platform_(std::move(platform)) {}

X11DesktopWindows::Connection* X11DesktopWindows::Connect() const {
    if (tried_ || platform_ != "xcb") return x_.get();
    // Set before the attempt, so a failed open is not repeated: later calls return the null x_ at
    // once.
    tried_ = true;
    Display* d = XOpenDisplay(nullptr);
    if (d == nullptr) return nullptr;
    x_ = std::make_unique<Connection>();
    x_->display = d;
    // One round trip for all the names; Xlib only reads them.
    const char* const names[8] = {"_NET_CLIENT_LIST", "_NET_WM_NAME",      "_NET_WM_PID",  "UTF8_STRING",
                                  "_NET_SUPPORTED",   "_NET_CLOSE_WINDOW", "WM_PROTOCOLS", "WM_DELETE_WINDOW"};
    Atom atoms[8] = {};
    // False has the server create names it does not know yet. The results come in the order of
    // names, which the assignments below rely on.
    XInternAtoms(d, const_cast<char**>(names), 8, False, atoms);
    x_->clientList = atoms[0];
    x_->wmName = atoms[1];
    x_->wmPid = atoms[2];
    x_->utf8 = atoms[3];
    x_->supported = atoms[4];
    x_->closeWindow = atoms[5];
    x_->protocols = atoms[6];
    x_->deleteWindow = atoms[7];
    return x_.get();
}

X11DesktopWindows::~X11DesktopWindows() {
    if (x_ != nullptr) XCloseDisplay(x_->display);
}

std::string X11DesktopWindows::Unavailable() const {
    if (platform_ != "xcb") return "the " + platform_ + " desktop does not let a program list other programs' windows";
    if (Connect() == nullptr) return "no connection to the X server";
    Display* d = x_->display;
    const ErrorsIgnored quiet(d);
    const std::vector<unsigned long> supported = Property32(d, DefaultRootWindow(d), x_->supported, XA_ATOM);
    if (std::find(supported.begin(), supported.end(), x_->clientList) == supported.end())
        return "no window manager lists the windows";
    return {};
}

std::vector<TDesktopWindow> X11DesktopWindows::List() {
    std::vector<TDesktopWindow> windows;
    if (Connect() == nullptr) return windows;
    Display* d = x_->display;
    const ErrorsIgnored quiet(d);
    // A window destroyed since the list was read still gets an entry, with an empty title and pid
    // 0, as its property reads fail.
    for (unsigned long w : Property32(d, DefaultRootWindow(d), x_->clientList, XA_WINDOW)) {
        TDesktopWindow entry;
        entry.id = w;
        entry.title = Utf8Property(d, w, x_->wmName, x_->utf8);
        if (entry.title.empty()) entry.title = LegacyName(d, w);
        const std::vector<unsigned long> pid = Property32(d, w, x_->wmPid, XA_CARDINAL);
        entry.pid = pid.empty() ? 0 : static_cast<int>(pid.front());
        windows.push_back(std::move(entry));
    }
    return windows;
}

bool X11DesktopWindows::RequestClose(std::uint64_t id, unsigned timeoutMs) {
    if (Connect() == nullptr) return false;
    Display* d = x_->display;
    const Window root = DefaultRootWindow(d);
    {
        // This scope ends before the wait: its closing XSync sends the buffered message to the
        // server.
        const ErrorsIgnored quiet(d);
        const std::vector<unsigned long> supported = Property32(d, root, x_->supported, XA_ATOM);
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.format = 32;
        if (std::find(supported.begin(), supported.end(), x_->closeWindow) != supported.end()) {
            // The window manager closes it as its own close box would (2: asked by a tool).
            e.xclient.window = static_cast<Window>(id);
            e.xclient.message_type = x_->closeWindow;
            e.xclient.data.l[0] = CurrentTime;
            e.xclient.data.l[1] = 2;
            // Sent to the root with these masks, the event reaches the window manager; the window
            // to close is named only inside it.
            XSendEvent(d, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
        } else {
            Atom* protocols = nullptr;
            int count = 0;
            bool deletes = false;
            if (XGetWMProtocols(d, static_cast<Window>(id), &protocols, &count) != 0) {
                deletes = std::find(protocols, protocols + count, x_->deleteWindow) != protocols + count;
                XFree(protocols);
            }
            // A window that takes no close request is left alone.
            if (!deletes) return false;
            e.xclient.window = static_cast<Window>(id);
            e.xclient.message_type = x_->protocols;
            e.xclient.data.l[0] = static_cast<long>(x_->deleteWindow);
            e.xclient.data.l[1] = CurrentTime;
            // With an empty mask the event goes to the client that created the window, whatever
            // events it selected.
            XSendEvent(d, static_cast<Window>(id), False, NoEventMask, &e);
        }
    }
    // The close is waited for, as a sent close message is handled before the sender goes on.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // The list is read before the clock, so a timeout of 0 still checks once. With 50 ms the
    // checks fall at about 0, 20, 40 and 60 ms, and the last one gives up if the window is still
    // listed.
    for (;;) {
        bool listed = false;
        {
            const ErrorsIgnored quiet(d);
            for (unsigned long w : Property32(d, root, x_->clientList, XA_WINDOW))
                listed = listed || w == id;
        }
        if (!listed) return true;
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

} // namespace vclqt
