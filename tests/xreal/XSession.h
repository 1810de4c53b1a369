#pragma once
// A real X server of the suite's own (Xvfb), with or without a window manager, started before
// Qt and ended after it.
#include <string>
#include <sys/types.h>

namespace xreal {

struct XSessionOptions {
    bool windowManager = false;
    int width = 1280;
    int height = 1024;
};

class XSession {
public:
    /// Starts the server and, when asked, the window manager; returns when both are ready.
    /// Throws std::runtime_error when either cannot start.
    explicit XSession(const XSessionOptions& options);
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    /// ":n"
    const std::string& Display() const { return display_; }
    bool HasWindowManager() const { return wm_ > 0; }

private:
    pid_t server_ = -1;
    pid_t wm_ = -1;
    std::string display_;
    std::string wmLog_; // the window manager's standard error, for a failed start
};

/// Starts the X server (and the window manager) of `options`, points Qt at it and runs the
/// tests under the widgetset, then ends the server; the tests' exit code, 1 when no server
/// started. The tests reach the session through Session() (RealWindow.h).
int RunTestsOnOwnXServer(int argc, char** argv, const XSessionOptions& options);

} // namespace xreal
