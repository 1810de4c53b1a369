#pragma once
// A test fixture with the manual event loop on a virtual clock and scripted dialogs.
#include "rtl/ManualLoop.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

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

} // namespace testing_support
