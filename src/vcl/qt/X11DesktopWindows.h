#pragma once
// The desktop's windows on an X server, as the window manager lists them (the extended window
// manager hints: the client list, each window's UTF-8 name and process id). Another desktop
// (Wayland) lets no program list or close the windows of others.
#include "vcl/DesktopWindows.h"

#include <memory>
#include <string>

namespace vclqt {

class X11DesktopWindows : public DesktopWindowsService {
public:
    /// `platform`: the Qt platform the program runs on ("xcb" on an X server).
    explicit X11DesktopWindows(std::string platform);
    ~X11DesktopWindows() override;
    X11DesktopWindows(const X11DesktopWindows&) = delete;
    X11DesktopWindows& operator=(const X11DesktopWindows&) = delete;

    std::string Unavailable() const override;
    std::vector<TDesktopWindow> List() override;
    bool RequestClose(std::uint64_t id, unsigned timeoutMs) override;

private:
    struct Connection;
    /// The connection, made on first use: a start that lists no window opens none.
    Connection* Connect() const;
    std::string platform_;
    mutable bool tried_ = false;
    mutable std::unique_ptr<Connection> x_;
};

} // namespace vclqt
