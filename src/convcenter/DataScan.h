#pragma once
// Which files of the customer data folder the customer data scan takes up.
#include <optional>
#include <string>

namespace convcenter {

class TDeviceTable;

/// The base name of a configuration file that has no row yet: the name split at its first
/// ".", the extension exactly "GSM", "IP" or one of the 13 device-type texts, and no row
/// whose `Dateiname` is the base name. Nothing otherwise.
std::optional<std::string> ScanCandidate(const std::string& fileName, const std::string (&typText)[13],
                                         const TDeviceTable& table);

} // namespace convcenter
