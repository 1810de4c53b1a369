#pragma once
// What the simulated device tells about itself in its user string, and the user string's bytes.
#include <cstdint>
#include <string>
#include <vector>

namespace sim {

/// Fields at their places in the user string (byte 0 is the command byte 'a').
struct DeviceIdentity {
    std::string serial = "12345678";  ///< bytes 1-8, cut to 8 characters, zero-padded
    std::uint16_t identWord = 0x0102; ///< bytes 9-10, big-endian
    std::uint8_t ipType = 0;          ///< byte 11
    std::uint8_t slot1 = 0;           ///< byte 12, first interface code
    std::uint8_t slot2 = 0;           ///< byte 13
    std::uint8_t slot3 = 0;           ///< byte 14
    std::uint8_t fwMajor = 7;         ///< byte 15
    std::uint8_t fwMinor = 11;        ///< byte 16
    std::uint8_t variantOverride = 0; ///< byte 17: when not 0 it stands for byte 37
    bool noCfg = false;               ///< byte 18
    std::uint16_t cfgFormat = 0x0757; ///< bytes 19-20, little-endian (low byte first)
    std::uint16_t featureFlags = 0;   ///< bytes 21-22
    std::uint16_t featureFlags2 = 0;  ///< bytes 23-24, bit 0: F-RAM
    std::uint8_t byte33 = 0;          ///< byte 33
    std::uint8_t fwKind = 0;          ///< byte 34: 1 = only the boot kernel runs
    std::uint8_t boardType = 0xB0;    ///< byte 35
    std::uint8_t devType = 0;         ///< byte 36
    std::uint8_t identVariant = 7;    ///< byte 37, record structure code
    bool callback = false;            ///< byte 40: the device will hang up and call back
    /// Bytes 43 on: family code byte, type text and "V" with the firmware version; at most 19.
    std::string devTypeText = "\x01ISDN V7.11";
};

/// Payload bytes of the user string (everything after the command byte).
inline constexpr std::size_t kUserStringPayloadSize = 62;

std::vector<std::uint8_t> UserStringPayload(const DeviceIdentity& id);

} // namespace sim
