#pragma once
// The firmware file of the automatic update, apart from any window: which of the folder's
// "*.bin" files is made for the device.
#include <cstdint>
#include <string>
#include <vector>

namespace transfer {

/// The device-type names by device type 0 to 12 ("Isdn", "Isdn/Gsm", ... "Umts/Gprs").
const char* DevTypeName(int devType);

/// What the first 100 bytes of a firmware file say: the type name of its description (the
/// word after the family code, before the version), its version number and its hardware code.
struct FirmwareInfo {
    std::string typeName;
    int version = 0;
    std::int8_t hwCode = 0;
};
/// Missing bytes count as 0.
FirmwareInfo ReadFirmwareInfo(const std::vector<std::uint8_t>& head);

/// The oldest firmware the automatic update loads.
inline constexpr int kMinAutoUpdateVersion = 711;

/// A file fits when its type name is the device type's whole name (letter case aside: "Ip"
/// never takes an "Isdn/Ip" firmware), its hardware code is the reported one and its version
/// is at least 711.
bool FirmwareFits(const FirmwareInfo& info, int devType, int hwCode);

struct FirmwareCandidate {
    std::string path;
    FirmwareInfo info;
};
/// Of the fitting files the one with the highest version, and of equal versions the first in
/// the order given; -1 when none fits.
int ChooseFirmware(const std::vector<FirmwareCandidate>& files, int devType, int hwCode);

} // namespace transfer
