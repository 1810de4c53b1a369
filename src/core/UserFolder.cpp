#include "core/UserFolder.h"

#include "rtl/Files.h"
#include "rtl/IniFile.h"

#include <algorithm>

namespace {
/// The files a fresh user folder starts with.
constexpr const char* kSeedFiles[] = {"OrvellExtHlpDsk.txt", "OrvellExtHlpDsk.ini"};
constexpr const char* kSeedFolders[] = {"Daten", "Ansagen"};
/// The shipped language files and the names they get in the folder "Sprachen": the names
/// carry the language, which the language switch takes from the chosen file's path.
constexpr const char* kLanguageFiles[][2] = {{"OrvellExtHlpDsk.txt", "OrvellExtHlpDsk_English.txt"},
                                             {"OrvellExtHlpDsk_German.txt", "OrvellExtHlpDsk_German.txt"}};

std::string LanguageOf(const std::string& file) {
    if (!rtl::FileExists(file)) return "";
    // One key of a file of some thousand lines, read once at the start: no shared copy of it.
    return rtl::TIniFile::ReadOneString(rtl::ToFsPath(file), "Version", "Sprache", "");
}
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
    const std::string languages = target + "Sprachen/";
    rtl::ForceDirectories(languages);
    for (const auto& file : kLanguageFiles) {
        if (rtl::FileExists(languages + file[1]) || !rtl::FileExists(source + file[0])) continue;
        rtl::CopyFile(source + file[0], languages + file[1], true);
    }
    return true;
}

std::string LanguageRefreshSource(const std::string& languageFile, const std::string& copy) {
    if (!rtl::FileExists(languageFile)) return copy;
    const std::string language = LanguageOf(languageFile);
    if (language == LanguageOf(copy)) return copy;
    if (language.empty()) return "";
    const std::string source = rtl::IncludeTrailingPathDelimiter(rtl::ExtractFilePath(copy));
    for (const auto& file : kLanguageFiles)
        if (LanguageOf(source + file[0]) == language) return source + file[0];
    return "";
}

std::string ToProgramPath(const std::string& path) {
    std::string out = path;
    std::replace(out.begin(), out.end(), '/', '\\');
    return out;
}
