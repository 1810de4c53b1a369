/*
 * Keeps one process-wide table from window handles to live targets and routes messages through it.
 * Constructing a target enters it in the table, destroying it takes it out. Posting and sending
 * both end in DispatchNow, which looks the handle up at the moment the message is run; a send from
 * another thread also waits for the answer. A single mutex guards the table and is released before
 * a handler runs.
 */
#include "rtl/Messages.h"

#include "rtl/EventLoop.h"

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>

namespace rtl {

namespace {
struct Registry {
    std::mutex mutex;
    std::map<HWND, TWndTarget*> windows;
    HWND next = 0x1000;
};
Registry& Windows() {
    static Registry* registry = new Registry; // windows may outlive static destruction order
    return *registry;
}
TWndTarget* Lookup(HWND window) {
    // The lock ends with this function, so a handler may itself create, delete or look up windows
    // without blocking on the table's mutex.
    auto& reg = Windows();
    std::lock_guard lock(reg.mutex);
    auto it = reg.windows.find(window);
    return it == reg.windows.end() ? nullptr : it->second;
}
// Handlers run on the UI thread only, where targets are created and deleted, so the target
// found here cannot vanish before Dispatch is entered.
LRESULT DispatchNow(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    TWndTarget* target = Lookup(window);
    if (!target) return 0;
    TMessage message{msg, wParam, lParam, 0};
    target->Dispatch(message);
    return message.Result;
}
} // namespace

TWndTarget::TWndTarget() {
    auto& reg = Windows();
    std::lock_guard lock(reg.mutex);
    // Handles count 0x1000, 0x1004, 0x1008; a deleted window's number is not handed out again, so
    // an old handle does not reach a newer window.
    handle_ = reg.next;
    reg.next += 4;
    reg.windows[handle_] = this;
}

TWndTarget::~TWndTarget() {
    auto& reg = Windows();
    std::lock_guard lock(reg.mutex);
    reg.windows.erase(handle_);
}

void TWndTarget::Dispatch(TMessage&) {}

bool IsWindow(HWND window) {
    return window != 0 && Lookup(window) != nullptr;
}

bool PostMessage(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!IsWindow(window)) return false;
    // Captures the handle, not the target: a window deleted before its turn is simply not found.
    EventLoop::Get().Post([=] { DispatchNow(window, msg, wParam, lParam); });
    return true;
}

LRESULT SendMessage(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto& loop = EventLoop::Get();
    // Waiting here on the UI thread would block the very thread that has to run the handler.
    if (loop.IsUiThread()) return DispatchNow(window, msg, wParam, lParam);
    if (!IsWindow(window)) return 0;

    struct Reply {
        std::mutex mutex;
        std::condition_variable cv;
        bool done = false;
        LRESULT result = 0;
    };
    // Shared with both callables, so the mutex and condition outlive a sender that wakes and
    // returns while notify_all is still running.
    auto reply = std::make_shared<Reply>();
    auto finish = [reply](LRESULT result) {
        {
            std::lock_guard lock(reply->mutex);
            reply->result = result;
            reply->done = true;
        }
        reply->cv.notify_all();
    };
    // The second callable answers 0 without dispatching; the sender wakes once either of them has
    // run.
    loop.Post([=] { finish(DispatchNow(window, msg, wParam, lParam)); }, [=] { finish(0); });
    std::unique_lock lock(reply->mutex);
    reply->cv.wait(lock, [&] { return reply->done; });
    return reply->result;
}

HWND FindWindowByTitle(const std::string& title) {
    auto& reg = Windows();
    // WindowTitle() is called with the table locked, so an override must not call back into
    // functions that take this mutex.
    std::lock_guard lock(reg.mutex);
    for (const auto& [handle, target] : reg.windows)
        if (target->WindowTitle() == title) return handle;
    return 0;
}

std::vector<HWND> EnumWindows() {
    auto& reg = Windows();
    std::lock_guard lock(reg.mutex);
    std::vector<HWND> out;
    for (const auto& [handle, target] : reg.windows)
        out.push_back(handle);
    return out;
}

} // namespace rtl
