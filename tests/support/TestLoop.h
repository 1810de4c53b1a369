#pragma once
// A test fixture with the manual event loop on a virtual clock and scripted dialogs, and a
// bounded wait for what another thread or process brings about.
#include "rtl/ManualLoop.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace testing_support {

class LoopTest : public ::testing::Test {
protected:
    LoopTest() {
        loop.SetStuckHandler([](const std::string& why) { ADD_FAILURE() << why; });
        loop.SetNestedRealBound(std::chrono::milliseconds(2000));
    }
    rtl::ManualLoop loop{rtl::ManualLoop::Clock::Virtual};
    ScriptedDialogs dialogs;
};

/// Waits until `done` holds, which another thread or process brings about; false when `bound`
/// passed first. The look comes again after a short pause that grows to a few milliseconds, so
/// a quick event costs little. Work of the UI thread needs its loop pumped instead
/// (ManualLoop::RunUntil).
template <class Pred> bool WaitUntil(Pred done, std::chrono::milliseconds bound = std::chrono::seconds(10)) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    auto pause = std::chrono::microseconds(50);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) return done();
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::microseconds(4000));
    }
    return true;
}

} // namespace testing_support
