#pragma once
// File and folder helpers with the platform's habits: the program builds Windows-style paths
// ("Daten\\Kunde.cfg"), opens names in another letter case than it wrote them, and expects a
// failed save to leave the old file whole. Every function accepts '\\' and '/' alike.
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace rtl {

/// '\\' becomes '/': the form the file system is asked in.
std::string ToFsPath(std::string_view path);

/// The path in file-system form with each component that does not exist as written replaced
/// by an existing entry of the same name in another letter case (the first in byte order
/// when several match). From the first component that has no match on, the rest stays as
/// written, so a new file in an existing folder of another case lands in that folder; a
/// path that exists as written comes back unchanged. The open, exists and read functions
/// here all go through this.
std::string ResolveCase(std::string_view path);

/// FileExists is true for anything that is not a folder (files, devices, links to them).
bool FileExists(std::string_view path);
bool DirectoryExists(std::string_view path);

/// As the platform's: with failIfExists false an existing target is overwritten. The copy
/// keeps the source's permissions and modification time and replaces the target atomically.
bool CopyFile(std::string_view src, std::string_view dst, bool failIfExists);
/// CopyFile over an existing target, unless the target holds the source's bytes already: then
/// nothing is written. True when the target holds the source's bytes afterwards.
bool CopyFileIfChanged(std::string_view src, std::string_view dst);
/// Fails when the new name exists already, except for a change of letter case only.
bool RenameFile(std::string_view oldPath, std::string_view newPath);
/// Files only; a folder is not deleted.
bool DeleteFile(std::string_view path);
/// Creates the folder and every missing parent; true when the folder exists afterwards.
bool ForceDirectories(std::string_view path);
/// Creates one folder; its parent must exist.
bool CreateDir(std::string_view path);

/// Size in bytes, or -1 when the file does not exist.
std::int64_t FileSize(std::string_view path);
/// Modification time in seconds since the epoch, or -1 when the file does not exist.
std::time_t FileAge(std::string_view path);

/// The whole file; false (and `bytes` empty) when it cannot be read.
bool ReadFileBytes(std::string_view path, std::vector<std::uint8_t>& bytes);
bool ReadFileBytes(std::string_view path, std::string& bytes);

/// Writes a temporary file in the same folder, flushes it to the disk and renames it over the
/// target, so readers see the old or the new file and never a part. On failure the old file
/// is left as it was and the temporary file is removed. An existing target keeps its
/// permissions; a symbolic link stays a link and its target is replaced.
bool WriteFileAtomic(std::string_view path, std::string_view bytes);
bool WriteFileAtomic(std::string_view path, const std::vector<std::uint8_t>& bytes);
/// WriteFileAtomic without the flush to the disk: for work files that are made again from
/// their sources when lost, where the flush would cost more than the file is worth.
bool ReplaceWorkFile(std::string_view path, const std::vector<std::uint8_t>& bytes);

/// True when the name matches a pattern of '*' (any run) and '?' (one character) without
/// regard to letter case; "*.*" matches every name, as on the platform.
bool MatchesWildcard(std::string_view name, std::string_view wildcard);

/// Names (without folder) of the files in the folder that match the wildcard; folders are
/// not listed. Sorted without regard to letter case, then by byte so the order is stable.
std::vector<std::string> FindFiles(std::string_view folder, std::string_view wildcard);

/// The folder part including its trailing delimiter ("C:\\a\\b.txt" -> "C:\\a\\"), "" when
/// there is none.
std::string ExtractFilePath(std::string_view path);
std::string ExtractFileName(std::string_view path);
/// The extension with its dot (".cfg"), "" when the name has none.
std::string ExtractFileExt(std::string_view path);
/// Replaces the extension or appends one; `ext` includes the dot, "" removes the extension.
std::string ChangeFileExt(std::string_view path, std::string_view ext);
/// Appends the delimiter the path already uses ('\\' when it has one, else '/'). An empty path
/// stays empty, so that a name appended to it stays relative instead of landing in the root.
std::string IncludeTrailingPathDelimiter(std::string_view path);
/// Removes one trailing delimiter, except from the root "/".
std::string ExcludeTrailingPathDelimiter(std::string_view path);

/// $XDG_DATA_HOME, or $HOME/.local/share when it is unset or not absolute.
std::string AppDataHome();
/// $XDG_CONFIG_HOME, or $HOME/.config when it is unset or not absolute.
std::string AppConfigHome();

/// The program's own subfolder in those; neither is created here.
inline constexpr std::string_view kAppFolderName = "OrvellExtHlpDsk";
std::string AppDataFolder();
std::string AppConfigFolder();

} // namespace rtl
