#pragma once
// Window handles and the messages sent and posted to them. A handle stays valid only while
// its target lives; a message to a handle that is gone is dropped.
#include "rtl/WinTypes.h"

#include <string>
#include <vector>

namespace rtl {

/// Anything that has a window handle and handles messages on the UI thread.
class TWndTarget {
public:
    TWndTarget();
    virtual ~TWndTarget();
    TWndTarget(const TWndTarget&) = delete;
    TWndTarget& operator=(const TWndTarget&) = delete;

    HWND Handle() const { return handle_; }
    /// The message map; the default leaves Result at 0.
    virtual void Dispatch(TMessage& message);
    /// What "find the window titled X" compares with.
    virtual std::string WindowTitle() const { return {}; }

private:
    HWND handle_;
};

/// Queues the message for the target's UI-thread handler; false when the handle is gone.
bool PostMessage(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
/// Runs the handler and returns its Result. From the UI thread it runs at once; from another
/// thread the call blocks until the UI thread has handled it, in order with everything else
/// queued for the UI thread, so buffers passed by address stay valid meanwhile.
LRESULT SendMessage(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
bool IsWindow(HWND window);
/// The first live window whose title is `title` (the program's own windows only).
HWND FindWindowByTitle(const std::string& title);
std::vector<HWND> EnumWindows();

} // namespace rtl
