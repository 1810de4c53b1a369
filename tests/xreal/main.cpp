// The real-window suite: the release widgetset on an X server of its own (Xvfb), with or
// without a window manager (--wm), on a screen of the size given (--screen=1024x768).
#include "XSession.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    xreal::XSessionOptions options;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--wm") == 0) options.windowManager = true;
        if (std::sscanf(argv[i], "--screen=%dx%d", &options.width, &options.height) == 2) continue;
    }
    return xreal::RunTestsOnOwnXServer(argc, argv, options);
}
