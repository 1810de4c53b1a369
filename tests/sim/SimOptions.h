#pragma once
// The command line of the simulated-device program, read into settings.
#include "SimSettings.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sim {

struct SimOptions {
    enum class Link { None, Pty, Tcp } link = Link::None;
    std::uint16_t tcpPort = 0;
    std::string bindAddress = "127.0.0.1";
    bool pace = false;
    bool verbose = false;
    bool help = false;
    std::string imageIn;  ///< stored image to start with
    std::string configIn; ///< saved configuration the device is made to match and holds
    std::string imageOut; ///< where each accepted image is saved
    SimSettings settings;
};

/// Reads the arguments (without the program name). False with a message in `error` for an
/// unknown option, a missing or bad value, or no link chosen.
bool ParseSimOptions(const std::vector<std::string>& args, SimOptions& out, std::string& error);

/// The usage text.
std::string SimUsage();

} // namespace sim
