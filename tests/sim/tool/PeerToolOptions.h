#pragma once
// The command line shared by the stand-in peer programs: their own options first, then "--" and
// the simulated device's options (those of orvell_simdevice, without its link).
#include "SimOptions.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace simtool {

struct PeerArgs {
    std::map<std::string, std::string> values; ///< "--port" -> "4712"
    std::vector<std::string> flags;
    sim::SimSettings device;
};

/// Splits and reads the arguments; `valued` and `flagged` name the peer's own options. False
/// with a message for an unknown option or a missing value.
inline bool ParsePeerArgs(int argc, char** argv, const std::vector<std::string>& valued,
                          const std::vector<std::string>& flagged, PeerArgs& out, std::string& error) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::size_t i = 0;
    for (; i < args.size() && args[i] != "--"; ++i) {
        const std::string& a = args[i];
        if (std::find(flagged.begin(), flagged.end(), a) != flagged.end()) {
            out.flags.push_back(a);
            continue;
        }
        if (std::find(valued.begin(), valued.end(), a) == valued.end()) {
            error = "unknown option: " + a;
            return false;
        }
        if (i + 1 >= args.size()) {
            error = "missing value for " + a;
            return false;
        }
        out.values[a] = args[++i];
    }
    // The device's link is this peer: the device parser wants one named, and it goes unused.
    std::vector<std::string> deviceArgs{"--tcp", "0"};
    if (i < args.size())
        deviceArgs.insert(deviceArgs.end(), args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
    sim::SimOptions o;
    if (!sim::ParseSimOptions(deviceArgs, o, error)) return false;
    out.device = o.settings;
    return true;
}

inline bool Has(const PeerArgs& a, const std::string& flag) {
    return std::find(a.flags.begin(), a.flags.end(), flag) != a.flags.end();
}

/// The number of option `name`, or `fallback` when it is not given; false for a bad number.
inline bool Number(const PeerArgs& a, const std::string& name, long fallback, long lo, long hi, long& out) {
    auto it = a.values.find(name);
    if (it == a.values.end()) {
        out = fallback;
        return true;
    }
    try {
        std::size_t used = 0;
        out = std::stol(it->second, &used);
        return used == it->second.size() && out >= lo && out <= hi;
    } catch (...) {
        return false;
    }
}

inline std::string Text(const PeerArgs& a, const std::string& name, const std::string& fallback) {
    auto it = a.values.find(name);
    return it == a.values.end() ? fallback : it->second;
}

} // namespace simtool
