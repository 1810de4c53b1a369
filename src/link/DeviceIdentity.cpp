/*
 * Turns the raw user string of a device into typed fields and derives the values that need more
 * than one byte or a rule. The record is first copied into a zero-filled buffer, so the field
 * reads need no length checks of their own. Slot correction and the fallback version work on the
 * finished struct: ParseDeviceIdentity runs neither, so that is left to its caller.
 */
#include "link/DeviceIdentity.h"

#include "rtl/ByteCursor.h"

#include <algorithm>

namespace devlink {

namespace {

/// The fields lie in the record's first 63 bytes.
constexpr std::size_t kIdentityBytes = 64;

// Reads the byte as two's complement: 0xFF gives -1, where U8At alone would give 255.
int Signed(const bytes::TByteCursor& r, std::size_t at) {
    return static_cast<std::int8_t>(r.U8At(at));
}

} // namespace

DeviceIdentity ParseDeviceIdentity(std::span<const std::uint8_t> record) {
    // Bytes past the received record read 0: an older device sends a shorter one.
    std::uint8_t padded[kIdentityBytes] = {};
    // The smaller length guards both sides: a short record leaves zeros behind it, a longer one is
    // cut at 64 bytes.
    bytes::TByteCursor(record).CopyAt(0, padded, std::min(record.size(), kIdentityBytes));
    const bytes::TByteCursor r(padded);
    DeviceIdentity id;
    id.DevSerial = r.TextAt(1, 29).substr(0, 8);
    id.IdentWord = r.U16BEAt(9);
    id.SlotTypes[0] = Signed(r, 11);
    id.SlotTypes[1] = Signed(r, 12);
    id.SlotTypes[2] = Signed(r, 13);
    id.SlotTypes[3] = r.U8At(14);
    id.FwMajor = r.U8At(15);
    id.FwMinor = r.U8At(16);
    id.FwVersion = id.FwMajor * 100 + id.FwMinor;
    id.NoCfg = r.U8At(18) != 0 ? 1 : 0;
    id.CfgFormatLow = r.U8At(19);
    id.CfgFormatHigh = r.U8At(20);
    id.CfgFormatVersion = r.U16At(19);
    id.FeatureFlags = r.U16At(21);
    id.FeatureFlags2 = r.U16At(23);
    id.IdentByte33 = r.U8At(33);
    id.InBootKernel = r.U8At(34);
    id.BoardType = r.U8At(35);
    id.DevType = Signed(r, 36);
    id.IdentVariant = r.U8At(17) != 0 ? r.U8At(17) : r.U8At(37);
    id.IsCallback = r.U8At(40);
    id.DevTypeText = r.TextAt(43, 19);
    return id;
}

void ApplyGsmSlotRule(DeviceIdentity& id) {
    if ((id.BoardType == 0xB3 && (id.FeatureFlags & 0x08) != 0) ||
        (id.BoardType == 0xBB && (id.FeatureFlags & 0x03) != 0))
        id.SlotTypes[1] = 3;
}

std::uint32_t EffectiveFwVersion(const DeviceIdentity& id) {
    if (id.FwVersion != 0) return id.FwVersion;
    const std::string& t = id.DevTypeText;
    const std::size_t dot = t.find('.');
    if (dot == std::string::npos) return 0;
    // Takes up to two characters before the point and two after it: "V7.11" stays whole, then
    // loses its V and its point and gives 711; "V10.05" is cut to "10.05" and gives 1005.
    std::string part = t.substr(dot >= 2 ? dot - 2 : 0, 5);
    if (const std::size_t v = part.find('V'); v != std::string::npos) part.erase(0, v + 1);
    if (const std::size_t d = part.find('.'); d != std::string::npos) part.erase(d, 1);
    // Nine digits at most keep the value within 32 bits.
    if (part.empty() || part.size() > 9) return 0;
    std::uint32_t value = 0;
    for (const char c : part) {
        if (c < '0' || c > '9') return 0;
        value = value * 10 + static_cast<std::uint32_t>(c - '0');
    }
    return value;
}

std::string VersionText(std::uint32_t version) {
    const std::string digits = std::to_string(version);
    return digits.substr(0, 1) + "." + digits.substr(1, 2);
}

} // namespace devlink
