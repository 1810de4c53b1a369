/*
 * Reads time from the event loop and sends each sleep to the hook, the loop's backend or the
 * system, in that order of preference.
 */
#include "rtl/Clock.h"

#include "rtl/EventLoop.h"

#include <chrono>
#include <mutex>
#include <thread>

namespace rtl {

namespace {
std::mutex hookMutex;
std::function<void(std::uint32_t)>& Hook() {
    static std::function<void(std::uint32_t)> hook;
    return hook;
}
} // namespace

std::uint64_t GetTickCount64() {
    return EventLoop::Get().NowMs();
}
std::uint32_t GetTickCount() {
    return static_cast<std::uint32_t>(GetTickCount64());
}

void SetSleepHook(std::function<void(std::uint32_t)> hook) {
    std::lock_guard lock(hookMutex);
    Hook() = std::move(hook);
}

void Sleep(std::uint32_t ms) {
    std::function<void(std::uint32_t)> hook;
    {
        // Only the copy is made under the lock, so a long sleep does not hold up SetSleepHook and
        // the hook may call it too.
        std::lock_guard lock(hookMutex);
        hook = Hook();
    }
    if (hook) return hook(ms);
    auto& loop = EventLoop::Get();
    if (loop.IsUiThread()) return loop.Backend().SleepUi(ms);
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

} // namespace rtl
