// The real-window suite: the release widgetset on an X server of its own (Xvfb), with or
// without a window manager (--wm), on a screen of the size given (--screen=1024x768).
#include "RealWindow.h"
#include "XSession.h"

#include "vcl/qt/QtPlatform.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace xreal {
namespace {
const XSession* session = nullptr;
}
const XSession& Session() {
    return *session;
}
} // namespace xreal

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    xreal::XSessionOptions options;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--wm") == 0) options.windowManager = true;
        if (std::sscanf(argv[i], "--screen=%dx%d", &options.width, &options.height) == 2) continue;
    }
    std::unique_ptr<xreal::XSession> x;
    try {
        x = std::make_unique<xreal::XSession>(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "no X session: %s\n", e.what());
        return 1;
    }
    xreal::session = x.get();
    ::setenv("DISPLAY", x->Display().c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    ::unsetenv("WAYLAND_DISPLAY");
    int code = 0;
    {
        vclqt::QtPlatform platform(argc, argv);
        code = RUN_ALL_TESTS();
    }
    return code;
}
