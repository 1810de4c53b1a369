/*
 * Makes a small X window that other programs can find by title and process id, and watches it for
 * a close request on a thread of its own. Open does all the set-up before the thread starts; after
 * that only the thread uses the display, until the destructor wakes it through a pipe, joins it
 * and closes the connection. The close flag is held by reference and must outlive the window.
 */
#include "SimDialWindow.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <poll.h>
#include <thread>
#include <unistd.h>

namespace simtool {

struct DialWindow::State {
    Display* display = nullptr;
    Window window = 0;
    Atom deleteWindow = 0;
    int wake[2] = {-1, -1};
    std::thread events;
};

DialWindow::DialWindow() : s_(std::make_unique<State>()) {}

DialWindow::~DialWindow() {
    if (s_->events.joinable()) {
        const char stop = 1;
        (void)::write(s_->wake[1], &stop, 1);
        s_->events.join();
    }
    // Closed only after the join, as the thread polls the read end and the display's socket.
    for (int fd : s_->wake)
        if (fd >= 0) ::close(fd);
    if (s_->display != nullptr) XCloseDisplay(s_->display);
}

bool DialWindow::Open(const std::string& title, bool shown, std::atomic<bool>& closed, std::string* error) {
    Display* d = XOpenDisplay(nullptr);
    if (d == nullptr) {
        if (error != nullptr) *error = "no X display";
        return false;
    }
    s_->display = d;
    const Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 40, 40, 320, 120, 1, BlackPixel(d, DefaultScreen(d)),
                                         WhitePixel(d, DefaultScreen(d)));
    s_->window = w;
    XStoreName(d, w, title.c_str());
    const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    XChangeProperty(d, w, XInternAtom(d, "_NET_WM_NAME", False), utf8, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(title.data()), static_cast<int>(title.size()));
    // Xlib takes 32-bit property items as an array of long, even where long has 64 bits, so the id
    // is widened first.
    const long pid = ::getpid();
    XChangeProperty(d, w, XInternAtom(d, "_NET_WM_PID", False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&pid), 1);
    s_->deleteWindow = XInternAtom(d, "WM_DELETE_WINDOW", False);
    // Asks the window manager to send a message on closing; without it the manager would cut the
    // whole X connection.
    XSetWMProtocols(d, w, &s_->deleteWindow, 1);
    if (shown) XMapWindow(d, w);
    XFlush(d);
    if (::pipe(s_->wake) != 0) return false;
    s_->events = std::thread([this, &closed] {
        pollfd fds[2] = {{ConnectionNumber(s_->display), POLLIN, 0}, {s_->wake[0], POLLIN, 0}};
        for (;;) {
            // Xlib may already have read events into its own queue, where poll on the socket would
            // not see them, so the queue is emptied before each wait.
            while (XPending(s_->display) > 0) {
                XEvent e;
                XNextEvent(s_->display, &e);
                if (e.type == ClientMessage && static_cast<Atom>(e.xclient.data.l[0]) == s_->deleteWindow) {
                    closed = true;
                    return;
                }
            }
            if (::poll(fds, 2, -1) < 0) return;
            if (fds[1].revents != 0) return;
        }
    });
    return true;
}

} // namespace simtool
