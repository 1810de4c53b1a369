#pragma once
// The one-byte password scramble: each byte XOR the shared mask; the same call unscrambles.
#include "DeviceCommands.h"

#include <string>
#include <string_view>

namespace sim {

inline std::string ScramblePassword(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(static_cast<unsigned char>(c) ^ kPasswordMask);
    return out;
}

} // namespace sim
