/*
 * Runs the gtest suite inside an X session made for it: the session starts first, the environment
 * then points Qt at its display, and only then is the Qt platform built. If the session cannot
 * start, no test runs and the result is 1. Session() may be called only during the run.
 */
#include "RealWindow.h"
#include "XSession.h"

#include "vcl/qt/QtPlatform.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace xreal {

namespace {
const XSession* session = nullptr;
}

const XSession& Session() {
    return *session;
}

int RunTestsOnOwnXServer(int argc, char** argv, const XSessionOptions& options) {
    std::unique_ptr<XSession> x;
    try {
        x = std::make_unique<XSession>(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "no X session: %s\n", e.what());
        return 1;
    }
    session = x.get();
    ::setenv("DISPLAY", x->Display().c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    ::unsetenv("WAYLAND_DISPLAY");
    int code = 0;
    {
        // The block ends the platform while the X session still exists.
        vclqt::QtPlatform platform(argc, argv);
        code = RUN_ALL_TESTS();
    }
    session = nullptr;
    return code;
}

} // namespace xreal
