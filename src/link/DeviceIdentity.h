#pragma once
// The device's user string: the fixed binary record that tells who the device is (serial,
// boards, interface slots, firmware, configuration format), parsed into the engine's fields.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace devlink {

/// The identity fields of a user string. A field whose bytes were not received reads 0 ("").
struct DeviceIdentity {
    std::string DevSerial;              ///< bytes 1..: text up to the first zero, cut to 8 characters
    std::uint32_t IdentWord = 0;        ///< bytes 9-10, big-endian; not interpreted
    int SlotTypes[4] = {0, 0, 0, 0};    ///< bytes 11-14: IP type, interface codes (0-2 signed)
    std::uint32_t FwMajor = 0;          ///< byte 15
    std::uint32_t FwMinor = 0;          ///< byte 16
    std::uint32_t FwVersion = 0;        ///< FwMajor * 100 + FwMinor (7.11 is 711)
    std::uint32_t NoCfg = 0;            ///< byte 18: 1 when the device holds no configuration
    std::uint32_t CfgFormatVersion = 0; ///< bytes 19-20, little-endian
    std::uint8_t CfgFormatLow = 0;      ///< byte 19
    std::uint8_t CfgFormatHigh = 0;     ///< byte 20
    std::uint32_t FeatureFlags = 0;     ///< bytes 21-22: board variant bits
    std::uint32_t FeatureFlags2 = 0;    ///< bytes 23-24: bit 0 the device has F-RAM
    std::uint8_t IdentByte33 = 0;       ///< byte 33; not interpreted
    std::uint8_t InBootKernel = 0;      ///< byte 34: firmware kind (1: only the boot kernel runs)
    std::uint8_t BoardType = 0;         ///< byte 35: main board code
    int DevType = 0;                    ///< byte 36, signed: device type 0-12
    std::uint8_t IdentVariant = 0;      ///< byte 37, or byte 17 when that is not 0; 7 is current
    std::uint8_t IsCallback = 0;        ///< byte 40: the device will hang up and call back
    std::string DevTypeText;            ///< bytes 43..: up to the first zero, at most 19 characters
};

/// The record structure code of current devices.
inline constexpr std::uint8_t kCurrentIdentVariant = 7;
/// Byte count of the record the device sends (command byte 'a' included).
inline constexpr std::size_t kIdentityRecordSize = 63;

/// Parses a user string; `record[0]` is the command byte 'a'. Reads only the bytes received:
/// a short record leaves the later fields at 0.
DeviceIdentity ParseDeviceIdentity(std::span<const std::uint8_t> record);

/// Boards whose variant bits show a GSM module get interface code 3 in slot 1 (HAQ with bit
/// 0x08, JQL4 with bit 0x01 or 0x02); the connection applies this after storing a record.
void ApplyGsmSlotRule(DeviceIdentity& id);

/// The firmware version the device runs: FwVersion, or when that is 0 the number after the
/// "V" of DevTypeText ("V7.11" gives 711); 0 when neither tells.
std::uint32_t EffectiveFwVersion(const DeviceIdentity& id);

/// A version as text: first digit, a point, the next two digits (711 gives "7.11").
std::string VersionText(std::uint32_t version);

} // namespace devlink
