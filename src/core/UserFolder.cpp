#include "core/UserFolder.h"

#include "rtl/Files.h"

#include <algorithm>

namespace {
/// The files a fresh user folder starts with.
constexpr const char* kSeedFiles[] = {"OrvellExtHlpDsk.txt", "OrvellExtHlpDsk.ini"};
constexpr const char* kSeedFolders[] = {"Daten", "Ansagen"};
} // namespace

std::string ShippedDataFolder(const std::string& programFolder) {
    return rtl::IncludeTrailingPathDelimiter(programFolder) + "data/";
}

bool SeedUserFolder(const std::string& userFolder, const std::string& shippedFolder) {
    if (!rtl::ForceDirectories(userFolder)) return false;
    const std::string target = rtl::IncludeTrailingPathDelimiter(userFolder);
    const std::string source = rtl::IncludeTrailingPathDelimiter(shippedFolder);
    for (const char* name : kSeedFiles) {
        if (rtl::FileExists(target + name) || !rtl::FileExists(source + name)) continue;
        rtl::CopyFile(source + name, target + name, true);
    }
    // The folders the program proposes for configurations and announcements: the save and
    // open dialogs start in them.
    for (const char* folder : kSeedFolders)
        rtl::ForceDirectories(target + folder);
    return true;
}

std::string ToProgramPath(const std::string& path) {
    std::string out = path;
    std::replace(out.begin(), out.end(), '/', '\\');
    return out;
}
