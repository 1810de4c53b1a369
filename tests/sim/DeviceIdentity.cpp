/*
 * Lays the identity's fields out at fixed places in a zero-filled payload, so bytes without a
 * field go out as 0. Text is cut to its field's width, and 16-bit values are split by hand because
 * their byte orders differ.
 */
#include "DeviceIdentity.h"

#include <algorithm>

namespace sim {

std::vector<std::uint8_t> UserStringPayload(const DeviceIdentity& id) {
    // The command byte is not part of the payload, hence the shift by one; at(0) would fall
    // outside the vector.
    std::vector<std::uint8_t> p(kUserStringPayloadSize, 0);
    // Byte n of the user string is p[n - 1].
    auto at = [&p](std::size_t byte) -> std::uint8_t& { return p[byte - 1]; };
    for (std::size_t i = 0; i < std::min<std::size_t>(id.serial.size(), 8); ++i)
        at(1 + i) = static_cast<std::uint8_t>(id.serial[i]);
    // High byte first, unlike the words below: 0x0102 goes out as 01 02, but a cfgFormat of 0x0757
    // as 57 07.
    at(9) = static_cast<std::uint8_t>(id.identWord >> 8);
    at(10) = static_cast<std::uint8_t>(id.identWord & 0xFF);
    at(11) = id.ipType;
    at(12) = id.slot1;
    at(13) = id.slot2;
    at(14) = id.slot3;
    at(15) = id.fwMajor;
    at(16) = id.fwMinor;
    at(17) = id.variantOverride;
    at(18) = id.noCfg ? 1 : 0;
    at(19) = static_cast<std::uint8_t>(id.cfgFormat & 0xFF);
    at(20) = static_cast<std::uint8_t>(id.cfgFormat >> 8);
    at(21) = static_cast<std::uint8_t>(id.featureFlags & 0xFF);
    at(22) = static_cast<std::uint8_t>(id.featureFlags >> 8);
    at(23) = static_cast<std::uint8_t>(id.featureFlags2 & 0xFF);
    at(24) = static_cast<std::uint8_t>(id.featureFlags2 >> 8);
    at(33) = id.byte33;
    at(34) = id.fwKind;
    at(35) = id.boardType;
    at(36) = id.devType;
    at(37) = id.identVariant;
    at(40) = id.callback ? 1 : 0;
    // The 19th character lands on byte 61, so byte 62, the last one, stays zero.
    for (std::size_t i = 0; i < std::min<std::size_t>(id.devTypeText.size(), 19); ++i)
        at(43 + i) = static_cast<std::uint8_t>(id.devTypeText[i]);
    return p;
}

} // namespace sim
