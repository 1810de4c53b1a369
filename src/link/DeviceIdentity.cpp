#include "link/DeviceIdentity.h"

namespace devlink {

namespace {

/// Bytes past the received record read 0.
struct RecordReader {
    std::span<const std::uint8_t> bytes;
    std::uint8_t At(std::size_t i) const { return i < bytes.size() ? bytes[i] : 0; }
    int Signed(std::size_t i) const { return static_cast<std::int8_t>(At(i)); }
    std::string Text(std::size_t first, std::size_t maxLen) const {
        std::string out;
        for (std::size_t i = first; i < bytes.size() && out.size() < maxLen && bytes[i] != 0; ++i)
            out.push_back(static_cast<char>(bytes[i]));
        return out;
    }
};

} // namespace

DeviceIdentity ParseDeviceIdentity(std::span<const std::uint8_t> record) {
    const RecordReader r{record};
    DeviceIdentity id;
    id.DevSerial = r.Text(1, 29).substr(0, 8);
    id.IdentWord = (static_cast<std::uint32_t>(r.At(9)) << 8) | r.At(10);
    id.SlotTypes[0] = r.Signed(11);
    id.SlotTypes[1] = r.Signed(12);
    id.SlotTypes[2] = r.Signed(13);
    id.SlotTypes[3] = r.At(14);
    id.FwMajor = r.At(15);
    id.FwMinor = r.At(16);
    id.FwVersion = id.FwMajor * 100 + id.FwMinor;
    id.NoCfg = r.At(18) != 0 ? 1 : 0;
    id.CfgFormatLow = r.At(19);
    id.CfgFormatHigh = r.At(20);
    id.CfgFormatVersion = id.CfgFormatLow | (static_cast<std::uint32_t>(id.CfgFormatHigh) << 8);
    id.FeatureFlags = r.At(21) | (static_cast<std::uint32_t>(r.At(22)) << 8);
    id.FeatureFlags2 = r.At(23) | (static_cast<std::uint32_t>(r.At(24)) << 8);
    id.IdentByte33 = r.At(33);
    id.InBootKernel = r.At(34);
    id.BoardType = r.At(35);
    id.DevType = r.Signed(36);
    id.IdentVariant = r.At(17) != 0 ? r.At(17) : r.At(37);
    id.IsCallback = r.At(40);
    id.DevTypeText = r.Text(43, 19);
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
    std::string part = t.substr(dot >= 2 ? dot - 2 : 0, 5);
    if (const std::size_t v = part.find('V'); v != std::string::npos) part.erase(0, v + 1);
    if (const std::size_t d = part.find('.'); d != std::string::npos) part.erase(d, 1);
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
