/*
 * Turns paths written with either slash and in any letter case into file-system paths, and reads,
 * copies, renames and replaces files through them. A caller's path is first matched against the
 * real folder entries by ResolveCase, and the system call then runs on that result. Writers pass
 * through WriteTarget and ReplaceAtomically, so new content is built in a temporary file beside
 * the target and becomes visible in one rename. The path-splitting helpers work on the text alone
 * and do not look at the disk. Failed system calls come back as false, -1 or an empty result.
 */
#include "rtl/Files.h"

#include "rtl/Cp1252.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rtl {
namespace {

bool IsDelimiter(char c) {
    return c == '/' || c == '\\';
}

std::size_t LastDelimiter(std::string_view path) {
    // Counts one above the index, because an unsigned index that ran down past 0 would wrap
    // around.
    for (std::size_t i = path.size(); i > 0; --i)
        if (IsDelimiter(path[i - 1])) return i - 1;
    return std::string_view::npos;
}

// An empty folder gives the bare name, so a relative path stays relative instead of moving to the
// root.
std::string Join(const std::string& folder, std::string_view name) {
    if (folder.empty()) return std::string(name);
    std::string out = folder;
    if (out.back() != '/') out += '/';
    out += name;
    return out;
}

// Looks at the entry itself without following links, so a link whose target is gone still counts
// as an existing name.
bool Exists(const std::string& fsPath) {
    struct stat st;
    return ::lstat(fsPath.c_str(), &st) == 0;
}

// The entry of the folder whose name equals `name` in another letter case, "" when none.
std::string FindEntryIgnoringCase(const std::string& folder, std::string_view name) {
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return {};
    std::string best;
    while (const dirent* e = ::readdir(dir)) {
        const std::string_view entry = e->d_name;
        if (entry == "." || entry == "..") continue;
        // readdir returns entries in no fixed order, so the smallest name in byte order is kept:
        // of "kunde.cfg" and "KUNDE.CFG" it is "KUNDE.CFG" on each run.
        if (SameText(entry, name) && (best.empty() || entry < best)) best = entry;
    }
    ::closedir(dir);
    return best;
}

// Repeats an open that a signal interrupted. O_CLOEXEC keeps the descriptor from leaking into
// programs started later.
int OpenRetry(const char* path, int flags, mode_t mode = 0) {
    int fd;
    do {
        fd = ::open(path, flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// A write may take only part of the data, so the pointer and the remaining size move on by what
// was taken until nothing is left.
bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Shared by both ReadFileBytes overloads. A folder may open here, but reading it fails, so the
// result is false with an empty buffer.
template <class Buffer> bool ReadAll(std::string_view path, Buffer& bytes) {
    bytes.clear();
    const int fd = OpenRetry(ResolveCase(path).c_str(), O_RDONLY);
    if (fd < 0) return false;
    struct stat st;
    // The size only reserves memory. The loop below reads until the end, so a file that grows or
    // shrinks meanwhile is still read as far as it goes.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) bytes.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[64 * 1024];
    bool ok = true;
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        if (n <= 0) break;
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    ::close(fd);
    // Bytes read before an error are thrown away, so a caller cannot take part of a file for the
    // whole.
    if (!ok) bytes.clear();
    return ok;
}

// Where the bytes of `path` really go: a symbolic link is followed so that it stays a link.
std::string WriteTarget(std::string_view path) {
    std::string target = ResolveCase(path);
    struct stat st;
    if (::lstat(target.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        if (char* real = ::realpath(target.c_str(), nullptr)) {
            target = real;
            std::free(real);
        }
    }
    return target;
}

// Fills a fresh file beside the target through `fill` and renames it over the target; `mode`
// < 0 keeps the target's permissions (or the default for a new file).
template <class Fill> bool ReplaceAtomically(const std::string& target, int mode, Fill fill, bool flush = true) {
    if (target.empty()) return false;
    // Must be read before the rename, while the old file still stands under the target name.
    if (mode < 0) {
        struct stat st;
        if (::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode))
            mode = static_cast<int>(st.st_mode & 07777);
    }
    // The process id keeps names apart between processes, the counter between threads and calls of
    // this one: "a.cfg" may get "a.cfg.~4711-0.tmp". The temporary file has to be in the target's
    // folder, because a rename cannot cross file systems.
    static std::atomic<unsigned> counter{0};
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = target + ".~" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".tmp";
        // O_EXCL refuses a name that is already taken; the loop then tries the next number, up to
        // 100 times. Other errors give up at once.
        fd = OpenRetry(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
        if (fd < 0 && errno != EEXIST) return false;
    }
    if (fd < 0) return false;
    // The order matters: content, permissions and flush are finished before the rename shows the
    // file to readers. Once a step fails, the later ones are skipped, apart from closing and
    // removing the temporary file.
    bool ok = fill(fd);
    // Set explicitly because the mode given to open is reduced by the process's umask.
    if (ok && mode >= 0) ok = ::fchmod(fd, static_cast<mode_t>(mode)) == 0;
    if (ok && flush) ok = ::fsync(fd) == 0;
    // Closes after a failure too, and counts its own error, since some file systems report a
    // failed write only here.
    if (::close(fd) != 0) ok = false;
    if (ok) ok = ::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

// Falls back from HOME to the user database and then to /tmp, so the result is not empty merely
// because HOME is unset.
std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return "/tmp";
}

std::string XdgFolder(const char* variable, const char* fallback) {
    const char* value = std::getenv(variable);
    if (value && value[0] == '/') return ExcludeTrailingPathDelimiter(value);
    return HomeFolder() + fallback;
}

// Steps over one UTF-8 character (a lead byte and its continuation bytes).
std::size_t NextChar(std::string_view s, std::size_t i) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80)
        ++i;
    return i;
}

// The directory entry often tells the type without a further call. Links and unknown types need
// stat, which follows a link: a link to a file is listed, a link to a folder is not.
bool IsListedFile(const std::string& folder, const dirent& e) {
    if (e.d_type == DT_REG) return true;
    if (e.d_type != DT_LNK && e.d_type != DT_UNKNOWN) return false;
    struct stat st;
    return ::stat(Join(folder, e.d_name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

} // namespace

std::string ToFsPath(std::string_view path) {
    std::string out(path);
    std::replace(out.begin(), out.end(), '\\', '/');
    return out;
}

// Walks the path from the left, asking the disk about each component inside the folder resolved so
// far. With "daten/Kunde.cfg" on disk, "Daten\kunde.cfg" first becomes "daten" and then
// "daten/Kunde.cfg".
std::string ResolveCase(std::string_view path) {
    const std::string fs = ToFsPath(path);
    // The usual case costs one lookup and no folder scan.
    if (fs.empty() || Exists(fs)) return fs;
    std::string out = fs.front() == '/' ? "/" : "";
    bool resolving = true;
    for (std::size_t start = 0; start < fs.size();) {
        std::size_t end = fs.find('/', start);
        if (end == std::string::npos) end = fs.size();
        const std::string_view component = std::string_view(fs).substr(start, end - start);
        start = end + 1;
        // Leading and doubled slashes give empty components, which are dropped.
        if (component.empty()) continue;
        std::string next = Join(out, component);
        if (resolving && !Exists(next)) {
            const std::string entry = FindEntryIgnoringCase(out, component);
            if (entry.empty()) {
                // Nothing can exist below a missing component, so the rest is appended without
                // asking the disk again.
                resolving = false;
            } else {
                next = Join(out, entry);
            }
        }
        out = std::move(next);
    }
    // The walk loses a trailing slash, so it is put back.
    if (fs.back() == '/' && out.back() != '/') out += '/';
    return out;
}

bool FileExists(std::string_view path) {
    struct stat st;
    return ::stat(ResolveCase(path).c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool DirectoryExists(std::string_view path) {
    struct stat st;
    return ::stat(ResolveCase(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool CopyFile(std::string_view src, std::string_view dst, bool failIfExists) {
    const int in = OpenRetry(ResolveCase(src).c_str(), O_RDONLY);
    if (in < 0) return false;
    struct stat st;
    // Asks the open descriptor and not the path, so the permissions and times belong to the very
    // file being copied.
    if (::fstat(in, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(in);
        return false;
    }
    const std::string target = WriteTarget(dst);
    // The target has already been resolved, so an existing file in another letter case makes the
    // copy fail too.
    if (failIfExists && Exists(target)) {
        ::close(in);
        return false;
    }
    const bool ok = ReplaceAtomically(target, static_cast<int>(st.st_mode & 07777), [&](int out) {
        char buffer[64 * 1024];
        for (;;) {
            const ssize_t n = ::read(in, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return false;
            if (n == 0) break;
            if (!WriteAll(out, buffer, static_cast<std::size_t>(n))) return false;
        }
        // Set after the last write, because writing would change the modification time again.
        const timespec times[2] = {st.st_atim, st.st_mtim};
        return ::futimens(out, times) == 0;
    });
    ::close(in);
    return ok;
}

bool CopyFileIfChanged(std::string_view src, std::string_view dst) {
    std::string from, to;
    // Comparing sizes first avoids reading files that must differ. Two missing files both give -1,
    // but the read then fails and CopyFile reports the error.
    if (FileSize(src) == FileSize(dst) && ReadFileBytes(src, from) && ReadFileBytes(dst, to) && from == to)
        return true;
    return CopyFile(src, dst, false);
}

bool RenameFile(std::string_view oldPath, std::string_view newPath) {
    const std::string from = ResolveCase(oldPath);
    std::string to = ResolveCase(newPath);
    struct stat a;
    struct stat b;
    if (::lstat(from.c_str(), &a) != 0) return false;
    if (::lstat(to.c_str(), &b) == 0) {
        // Renaming "a.txt" to "A.txt" resolves the new name back to "a.txt", so both paths lead to
        // the same inode. Without this test the file would block its own rename.
        const bool sameEntry = a.st_dev == b.st_dev && a.st_ino == b.st_ino;
        if (!sameEntry) return false;
        // A change of letter case only: the new name as written, in the resolved folder.
        to = ExtractFilePath(to) + ExtractFileName(ToFsPath(newPath));
        if (to == from) return true;
    }
    // The kernel checks and renames in one step, so a file created at the new name in the meantime
    // is not overwritten.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without no-replace renames: check, then rename.
    return !Exists(to) && ::rename(from.c_str(), to.c_str()) == 0;
}

bool DeleteFile(std::string_view path) {
    const std::string fs = ResolveCase(path);
    struct stat st;
    // lstat sees a link as a link, so the link is removed and what it points to stays.
    if (::lstat(fs.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
    return ::unlink(fs.c_str()) == 0;
}

bool ForceDirectories(std::string_view path) {
    const std::string fs = ResolveCase(ExcludeTrailingPathDelimiter(path));
    if (fs.empty()) return false;
    // Starts at 1 to skip the root slash. Errors are ignored because parents usually exist
    // already; the check at the end decides.
    for (std::size_t pos = fs.find('/', 1); pos != std::string::npos; pos = fs.find('/', pos + 1))
        ::mkdir(fs.substr(0, pos).c_str(), 0777);
    ::mkdir(fs.c_str(), 0777);
    return DirectoryExists(fs);
}

bool CreateDir(std::string_view path) {
    const std::string fs = ResolveCase(ExcludeTrailingPathDelimiter(path));
    return !fs.empty() && ::mkdir(fs.c_str(), 0777) == 0;
}

std::int64_t FileSize(std::string_view path) {
    struct stat st;
    if (::stat(ResolveCase(path).c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return -1;
    return static_cast<std::int64_t>(st.st_size);
}

std::time_t FileAge(std::string_view path) {
    struct stat st;
    if (::stat(ResolveCase(path).c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return -1;
    return st.st_mtim.tv_sec;
}

bool ReadFileBytes(std::string_view path, std::vector<std::uint8_t>& bytes) {
    return ReadAll(path, bytes);
}
bool ReadFileBytes(std::string_view path, std::string& bytes) {
    return ReadAll(path, bytes);
}

bool WriteFileAtomic(std::string_view path, std::string_view bytes) {
    return ReplaceAtomically(WriteTarget(path), -1,
                             [&](int fd) { return WriteAll(fd, bytes.data(), bytes.size()); });
}

bool WriteFileAtomic(std::string_view path, const std::vector<std::uint8_t>& bytes) {
    return WriteFileAtomic(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

bool ReplaceWorkFile(std::string_view path, const std::vector<std::uint8_t>& bytes) {
    return ReplaceAtomically(
        WriteTarget(path), -1,
        [&](int fd) { return WriteAll(fd, reinterpret_cast<const char*>(bytes.data()), bytes.size()); }, false);
}

// Works on lower-cased copies. The "*.*" case comes first because as a plain pattern it would
// demand a dot and miss "readme".
bool MatchesWildcard(std::string_view name, std::string_view wildcard) {
    if (wildcard == "*.*") return true;
    const std::string s = LowerCase(name);
    const std::string p = LowerCase(wildcard);
    // Iterative matching with one backtrack point: the last '*' and where it stood in s.
    std::size_t i = 0;
    std::size_t j = 0;
    std::size_t star = std::string::npos;
    std::size_t starAt = 0;
    while (i < s.size()) {
        if (j < p.size() && p[j] == '*') {
            // The star first stands for nothing; the position is remembered so that it can take in
            // more later.
            star = ++j;
            starAt = i;
        } else if (j < p.size() && p[j] == '?') {
            i = NextChar(s, i);
            ++j;
        } else if (j < p.size() && p[j] == s[i]) {
            ++i, ++j;
        } else if (star != std::string::npos) {
            // On a mismatch the last star takes one more character and matching resumes behind it.
            // For "abcb" and "*b" the first "b" leaves "cb" over, so the star grows until it
            // covers "abc". Steps are whole UTF-8 characters, so a retry does not start inside
            // one.
            j = star;
            i = starAt = NextChar(s, starAt);
        } else {
            return false;
        }
    }
    // Stars left at the end match the empty rest.
    while (j < p.size() && p[j] == '*')
        ++j;
    return j == p.size();
}

std::vector<std::string> FindFiles(std::string_view folder, std::string_view wildcard) {
    std::vector<std::string> names;
    const std::string fs = ResolveCase(folder);
    DIR* dir = ::opendir(fs.empty() ? "." : fs.c_str());
    if (!dir) return names;
    while (const dirent* e = ::readdir(dir))
        if (MatchesWildcard(e->d_name, wildcard) && IsListedFile(fs, *e)) names.emplace_back(e->d_name);
    ::closedir(dir);
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const int c = CompareText(a, b);
        // Names equal but for letter case would otherwise have no fixed order.
        return c != 0 ? c < 0 : a < b;
    });
    return names;
}

std::string ExtractFilePath(std::string_view path) {
    const std::size_t d = LastDelimiter(path);
    return d == std::string_view::npos ? std::string() : std::string(path.substr(0, d + 1));
}

std::string ExtractFileName(std::string_view path) {
    const std::size_t d = LastDelimiter(path);
    return std::string(d == std::string_view::npos ? path : path.substr(d + 1));
}

// Only the last dot counts: "a.tar.gz" gives ".gz". It is looked for in the name alone, so a dot
// in a folder name is not taken.
std::string ExtractFileExt(std::string_view path) {
    const std::string name = ExtractFileName(path);
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

std::string ChangeFileExt(std::string_view path, std::string_view ext) {
    const std::size_t d = LastDelimiter(path);
    const std::size_t nameStart = d == std::string_view::npos ? 0 : d + 1;
    const std::size_t dot = path.rfind('.');
    // A dot before the name belongs to a folder: "v1.2/readme" with ".txt" becomes
    // "v1.2/readme.txt" and not "v1.txt".
    const std::size_t stem = (dot == std::string_view::npos || dot < nameStart) ? path.size() : dot;
    return std::string(path.substr(0, stem)) + std::string(ext);
}

std::string IncludeTrailingPathDelimiter(std::string_view path) {
    if (path.empty() || IsDelimiter(path.back())) return std::string(path);
    const char delimiter = path.find('\\') != std::string_view::npos ? '\\' : '/';
    return std::string(path) + delimiter;
}

std::string ExcludeTrailingPathDelimiter(std::string_view path) {
    if (path.size() > 1 && IsDelimiter(path.back())) path.remove_suffix(1);
    return std::string(path);
}

std::string AppDataHome() {
    return XdgFolder("XDG_DATA_HOME", "/.local/share");
}
std::string AppConfigHome() {
    return XdgFolder("XDG_CONFIG_HOME", "/.config");
}
std::string AppDataFolder() {
    return AppDataHome() + "/" + std::string(kAppFolderName);
}
std::string AppConfigFolder() {
    return AppConfigHome() + "/" + std::string(kAppFolderName);
}

} // namespace rtl
