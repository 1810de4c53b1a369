#include "convcenter/DeviceTableStore.h"

#include "convcenter/DeviceTable.h"
#include "rtl/Files.h"

#include <algorithm>
#include <cstdlib>

namespace convcenter {

std::string ChooseBasePath(const std::string& programPath, const std::string& userPath) {
    const std::string base = rtl::DirectoryExists(programPath + "dbf") ? programPath : userPath;
    rtl::ForceDirectories(base + "dbf");
    rtl::ForceDirectories(base + "Update");
    return base;
}

TDeviceTableStore::TDeviceTableStore(std::string basePath) : basePath_(std::move(basePath)) {}

TTableOpen TDeviceTableStore::Open(TDeviceTable& table) {
    refusal_ = TDbfRefusal::None;
    writable_ = false;
    table.SetRows({});
    table.SetActiveIndex(fStandort);
    const std::string path = TablePath();
    if (!rtl::FileExists(path)) {
        writable_ = true;
        return Save(table) ? TTableOpen::Created : TTableOpen::WriteFailed;
    }
    std::string bytes;
    if (!rtl::ReadFileBytes(path, bytes)) {
        refusal_ = TDbfRefusal::Short;
        return TTableOpen::Refused;
    }
    TDbfRead read = ReadDeviceTable(bytes);
    if (!read.Ok()) {
        refusal_ = read.Refusal;
        return TTableOpen::Refused;
    }
    table.SetRows(std::move(read.Rows));
    if (read.Layout == TDbfLayout::Current) {
        writable_ = true;
        return TTableOpen::Opened;
    }
    // The older layout: both files are kept in "dbf\Bak\" before the table is rewritten.
    const std::string bak = basePath_ + "dbf\\Bak\\";
    if (!rtl::ForceDirectories(bak) || !rtl::CopyFile(path, bak + "ConvCfg.dbf", false)) {
        table.SetRows({});
        return TTableOpen::WriteFailed;
    }
    const bool hasIndex = rtl::FileExists(IndexPath());
    if (hasIndex && !rtl::CopyFile(IndexPath(), bak + "ConvCfg.mdx", false)) {
        table.SetRows({});
        return TTableOpen::WriteFailed;
    }
    writable_ = true;
    if (!Save(table)) {
        table.SetRows({});
        writable_ = false;
        return TTableOpen::WriteFailed;
    }
    // The old index belongs to the old file, which its copy in "dbf\Bak\" keeps.
    if (hasIndex) rtl::DeleteFile(IndexPath());
    return TTableOpen::Upgraded;
}

bool TDeviceTableStore::Save(const TDeviceTable& table) const {
    if (!writable_) return false;
    const std::string bytes = WriteDeviceTable(table.Rows());
    return !bytes.empty() && rtl::WriteFileAtomic(TablePath(), bytes);
}

bool TDeviceTableStore::SaveHistory() const {
    const std::string folder = basePath_ + "dbf\\History\\";
    if (!rtl::ForceDirectories(folder)) return false;
    // The highest number, not the last one listed: the listing's order is the file system's,
    // and the next copy must never replace an older one.
    long n = 0;
    for (const std::string& name : rtl::FindFiles(folder, "*")) {
        if (name.find("ConvCfg.") == std::string::npos) continue;
        const std::size_t cut = name.find_last_of(".~");
        const std::string digits = cut == std::string::npos ? std::string() : name.substr(cut + 1);
        if (digits.empty() ||
            !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        n = std::max(n, std::strtol(digits.c_str(), nullptr, 10));
    }
    const std::string suffix = ".~" + std::to_string(n + 1);
    if (!rtl::CopyFile(TablePath(), folder + "ConvCfg.dbf" + suffix, false)) return false;
    if (rtl::FileExists(IndexPath()))
        return rtl::CopyFile(IndexPath(), folder + "ConvCfg.mdx" + suffix, false);
    return true;
}

} // namespace convcenter
