#pragma once
// Tick counts and Sleep on the loop's clock, so that tests run them on virtual time.
#include <cstdint>
#include <functional>

namespace rtl {

/// Milliseconds since the loop's clock started, wrapping at 2^32 as the platform's does.
std::uint32_t GetTickCount();
std::uint64_t GetTickCount64();

/// Blocks the calling thread. On the UI thread the loop's backend does it (virtual time in
/// tests); a hook set by SetSleepHook takes every call instead.
void Sleep(std::uint32_t ms);
void SetSleepHook(std::function<void(std::uint32_t)> hook);

} // namespace rtl
