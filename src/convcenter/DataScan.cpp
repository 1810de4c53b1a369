#include "convcenter/DataScan.h"

#include "convcenter/DeviceTable.h"

#include <algorithm>

namespace convcenter {

std::optional<std::string> ScanCandidate(const std::string& fileName, const std::string (&typText)[13],
                                         const TDeviceTable& table) {
    if (fileName.empty()) return std::nullopt;
    const std::size_t dot = fileName.find('.');
    const std::string base = fileName.substr(0, dot);
    const std::string ext = dot == std::string::npos ? std::string() : fileName.substr(dot + 1);
    const bool accepted = ext == "GSM" || ext == "IP" ||
                          std::find(std::begin(typText), std::end(typText), ext) != std::end(typText);
    if (!accepted || ext.empty()) return std::nullopt;
    const auto& rows = table.Rows();
    if (std::any_of(rows.begin(), rows.end(),
                    [&base](const TDeviceRow& row) { return row[fDateiname] == base; }))
        return std::nullopt;
    return base;
}

} // namespace convcenter
