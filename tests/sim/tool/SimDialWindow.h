#pragma once
// The stand-in dial program's main window on an X server, titled as the dial program's: shown
// or hidden as the program that starts it says, and a close request to it ends the stand-in.
#include <atomic>
#include <memory>
#include <string>

namespace simtool {

class DialWindow {
public:
    /// No window (and false from Open) without an X server.
    DialWindow();
    ~DialWindow();
    DialWindow(const DialWindow&) = delete;
    DialWindow& operator=(const DialWindow&) = delete;
    /// Creates the window with `title`, maps it when `shown`, and sets `closed` once a close
    /// request came (the window manager's or the window's own).
    bool Open(const std::string& title, bool shown, std::atomic<bool>& closed, std::string* error);

private:
    struct State;
    std::unique_ptr<State> s_;
};

} // namespace simtool
