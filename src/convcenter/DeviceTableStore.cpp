#include "convcenter/DeviceTableStore.h"

#include "convcenter/DeviceTable.h"
#include "convcenter/ProductionIndex.h"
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
    indexRebuilt_ = false;
    indexFailed_ = false;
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
    if (read.Layout == TDbfLayout::Current) {
        table.SetRows(std::move(read.Rows));
        writable_ = true;
        // The index is never trusted: one that is not the table's is made again.
        std::string index;
        if (!rtl::FileExists(IndexPath()) || !rtl::ReadFileBytes(IndexPath(), index) ||
            !IndexInStep(index, table.Rows())) {
            indexRebuilt_ = SaveIndex(table);
            indexFailed_ = !indexRebuilt_;
        }
        return TTableOpen::Opened;
    }
    // The older table's rows come over in the order of its site index.
    std::stable_sort(read.Rows.begin(), read.Rows.end(), [](const TDeviceRow& a, const TDeviceRow& b) {
        return CompareKeys(a[fStandort], b[fStandort]) < 0;
    });
    table.SetRows(std::move(read.Rows));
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
    // The old index, which belonged to the old file, was replaced by the new table's; its copy
    // in "dbf\Bak\" stays.
    return TTableOpen::Upgraded;
}

bool TDeviceTableStore::Save(const TDeviceTable& table) const {
    if (!writable_) return false;
    const std::string bytes = WriteDeviceTable(table.Rows());
    return !bytes.empty() && rtl::WriteFileAtomic(TablePath(), bytes) && SaveIndex(table);
}

bool TDeviceTableStore::SaveIndex(const TDeviceTable& table) const {
    return rtl::WriteFileAtomic(IndexPath(), WriteProductionIndex(table.Rows()));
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
