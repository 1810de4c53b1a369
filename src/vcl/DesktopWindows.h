#pragma once
// The other programs' main windows on the desktop: listed with their titles and processes, and
// asked to close as their close box does. Without a widgetset (and on a desktop that does not
// list its windows) the list is not available and says why.
#include <cstdint>
#include <string>
#include <vector>

struct TDesktopWindow {
    std::uint64_t id = 0;
    std::string title; ///< UTF-8
    int pid = 0;       ///< the process that shows it; 0 when the window does not say
};

class DesktopWindowsService {
public:
    virtual ~DesktopWindowsService() = default;
    /// Empty when the windows can be listed; else why not, for the log.
    virtual std::string Unavailable() const = 0;
    /// The top-level windows the window manager manages.
    virtual std::vector<TDesktopWindow> List() = 0;
    /// Asks the window to close (the window manager's close, else the window's own close
    /// request) and waits up to `timeoutMs` until it has gone; true when it has.
    virtual bool RequestClose(std::uint64_t id, unsigned timeoutMs) = 0;
};

/// The desktop in use: the installed one, else one that lists nothing.
DesktopWindowsService& DesktopWindows();
/// Installs the desktop's windows (nullptr returns to none); the caller keeps it alive.
void SetDesktopWindowsService(DesktopWindowsService* service);
