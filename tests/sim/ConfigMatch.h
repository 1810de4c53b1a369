#pragma once
// A simulated device made to match a saved configuration file: the board, device type and IP
// type its header names, the path modules its device type needs in the slots, every interface
// feature, and the configuration itself as the stored image. So a configuration made with New
// and saved is taken by the device as it is, and the device gives it back on a receive.
#include "DeviceIdentity.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sim {

/// Reads a configuration file (a customer file or a device image) into `id` and `image` (the
/// image proper with its two closing zero bytes, without a customer file's announcement
/// names). False, with the reason in `error` and nothing changed, for a file that is no
/// configuration of a known board and device type or whose checksum is wrong.
bool MatchConfiguration(const std::vector<std::uint8_t>& file, DeviceIdentity& id,
                        std::vector<std::uint8_t>& image, std::string& error);

} // namespace sim
