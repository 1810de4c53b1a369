// The soak run: the program's real windows on an X server of their own (Xvfb) with a window
// manager, worked for a long while by a synthetic user in a sequence of what users do, drawn
// from a seed. Under the test build's sanitizers any report ends the run.
//   soak_tests [--seed=N] [--steps=N] [--minutes=M] [--nowm] [--screen=WxH]
// The run ends after `steps` steps or `minutes` minutes, whichever comes first (0: no bound of
// that kind; 60 steps when neither is given).
#include "Soak.h"

#include "xreal/XSession.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

namespace soak {
namespace {
SoakOptions options;
}
const SoakOptions& Options() {
    return options;
}
} // namespace soak

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    xreal::XSessionOptions x;
    x.windowManager = true;
    for (int i = 1; i < argc; ++i) {
        unsigned long long seed = 0;
        if (std::sscanf(argv[i], "--seed=%llu", &seed) == 1) soak::options.seed = seed;
        std::sscanf(argv[i], "--steps=%d", &soak::options.steps);
        std::sscanf(argv[i], "--minutes=%d", &soak::options.minutes);
        std::sscanf(argv[i], "--screen=%dx%d", &x.width, &x.height);
        if (std::strcmp(argv[i], "--nowm") == 0) x.windowManager = false;
    }
    if (soak::options.steps == 0 && soak::options.minutes == 0) soak::options.steps = 60;
    return xreal::RunTestsOnOwnXServer(argc, argv, x);
}
