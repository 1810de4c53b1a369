/*
 * Starts child processes through posix_spawn, watches and ends them by process id, and reads the
 * program's own path and the system's name from the kernel. StartProgram and OpenDocument prepare
 * a path and share Spawn, which builds the argument and environment arrays. Each child has to be
 * reaped by someone: OpenDocument leaves that to a background thread, while a child of
 * StartProgram is reaped when IsProcessRunning or CloseProgram finds it ended.
 */
#include "rtl/Process.h"

#include "rtl/Files.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <thread>

#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace rtl {
namespace {

// Spawns with an empty signal mask and default signal handling, whatever this thread had.
pid_t Spawn(const std::string& exe, bool searchPath, const std::vector<std::string>& args,
            const std::string& workingDir, const std::vector<std::string>& extraEnv = {}) {
    // The program's own environment, with the extra entries in place of those of their names.
    std::vector<char*> env;
    // Copies only the pointers of entries that are kept; the strings stay in the program's own
    // environment, which must not change until the spawn call returns.
    for (char** e = environ; e != nullptr && *e != nullptr; ++e) {
        const std::string_view entry(*e);
        const bool replaced = std::any_of(extraEnv.begin(), extraEnv.end(), [&entry](const std::string& x) {
            // The comparison includes the '=', so an extra "PATH=/x" replaces "PATH=/usr/bin" but
            // leaves "PATHEXT=a" alone. An extra entry without '=' replaces nothing and is still
            // appended.
            const std::size_t eq = x.find('=');
            return eq != std::string::npos && entry.substr(0, eq + 1) == std::string_view(x).substr(0, eq + 1);
        });
        if (!replaced) env.push_back(*e);
    }
    for (const std::string& x : extraEnv)
        env.push_back(const_cast<char*>(x.c_str()));
    env.push_back(nullptr);
    std::vector<char*> argv;
    // By convention the first argument is the program itself, so the caller's arguments begin at
    // index 1.
    argv.push_back(const_cast<char*>(exe.c_str()));
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attr;
    if (::posix_spawn_file_actions_init(&actions) != 0) return -1;
    if (::posix_spawnattr_init(&attr) != 0) {
        ::posix_spawn_file_actions_destroy(&actions);
        return -1;
    }
    // The folder change is carried out in the child, so this process and its other threads keep
    // their current folder.
    bool ok = workingDir.empty() || ::posix_spawn_file_actions_addchdir_np(&actions, workingDir.c_str()) == 0;
    sigset_t none;
    sigset_t all;
    sigemptyset(&none);
    sigfillset(&all);
    // The two signal sets take effect only with their flags; without them the child would inherit
    // this thread's mask and the signals this program ignores.
    ok = ok && ::posix_spawnattr_setsigmask(&attr, &none) == 0 &&
         ::posix_spawnattr_setsigdefault(&attr, &all) == 0 &&
         ::posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF) == 0;
    pid_t pid = -1;
    if (ok) {
        const int rc = searchPath ? ::posix_spawnp(&pid, exe.c_str(), &actions, &attr, argv.data(), env.data())
                                  : ::posix_spawn(&pid, exe.c_str(), &actions, &attr, argv.data(), env.data());
        if (rc != 0) pid = -1;
    }
    ::posix_spawnattr_destroy(&attr);
    ::posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// "http:", "mailto:" and the like, but not a one-letter drive.
bool IsUrl(std::string_view s) {
    // "C:\a" has its colon at index 1 and is a path; "mailto:x" has it at index 6 and passes. A
    // scheme must begin with a letter; digits, '+', '-' and '.' may only follow.
    const std::size_t colon = s.find(':');
    if (colon == std::string_view::npos || colon < 2) return false;
    for (std::size_t i = 0; i < colon; ++i) {
        const char c = s[i];
        const bool alpha = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool other = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
        if (!alpha && !(i > 0 && other)) return false;
    }
    return true;
}

} // namespace

pid_t StartProgram(std::string_view path, const std::vector<std::string>& args, std::string_view workingDir,
                   const std::vector<std::string>& extraEnv) {
    std::string exe = ResolveCase(path);
    if (exe.empty()) return -1;
    // "tool" has no slash and is searched for in PATH; "bin/tool" has one and is used as a path.
    const bool bare = exe.find('/') == std::string::npos;
    // Relative to our folder, as the platform takes it, not to the child's new one.
    if (!bare && exe.front() != '/') {
        char cwd[4096];
        if (::getcwd(cwd, sizeof cwd)) exe = std::string(cwd) + "/" + exe;
    }
    return Spawn(exe, bare, args, workingDir.empty() ? std::string() : ResolveCase(workingDir), extraEnv);
}

bool OpenDocument(std::string_view path) {
    if (path.empty()) return false;
    std::string arg = IsUrl(path) ? std::string(path) : ResolveCase(path);
    // Would be read as an option otherwise.
    if (arg.front() == '-') arg = "./" + arg;
    const pid_t pid = Spawn("xdg-open", true, {arg}, {});
    if (pid < 0) return false;
    // The thread holds only the process id, so it depends on nothing the caller owns. A wait
    // interrupted by a signal is repeated, or the ended handler would stay a zombie.
    std::thread([pid] {
        int status;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

bool IsProcessRunning(pid_t pid) {
    // For waitpid and kill, 0 and negative numbers mean groups of processes, so they must not get
    // past here.
    if (pid <= 0) return false;
    int status;
    // With WNOHANG the call returns the id for a child that has just ended, 0 for one still
    // running and -1 when it is not our child or was reaped before. The exit status is dropped, so
    // no later call can fetch it. In the last case signal 0 only probes, and EPERM means that the
    // process exists but belongs to someone else.
    const pid_t r = ::waitpid(pid, &status, WNOHANG);
    if (r == pid) return false;
    if (r == 0) return true;
    // Not our child: ask whether it is there at all.
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

bool CloseProgram(pid_t pid, unsigned timeoutMs) {
    if (pid <= 0) return false;
    // ESRCH means that the process is already gone, which the first check in the loop then reports
    // as success.
    if (::kill(pid, SIGTERM) != 0 && errno != ESRCH) return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // Pauses grow 1, 2, 4, 8, 16 and then stay at 20 ms, so a quick exit is noticed early and a
    // slow one costs little polling. The check precedes the deadline test, so a timeout of 0 still
    // looks once.
    auto pause = std::chrono::milliseconds(1);
    for (;;) {
        if (!IsProcessRunning(pid)) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::milliseconds(20));
    }
}

std::string ProgramPath() {
    std::string buffer(256, '\0');
    for (;;) {
        const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0) return {};
        // readlink cuts a long path without an error and adds no terminator. A completely filled
        // buffer therefore counts as cut, and the read is repeated with 512 bytes, then 1024 and
        // so on.
        if (static_cast<std::size_t>(n) < buffer.size()) {
            buffer.resize(static_cast<std::size_t>(n));
            return buffer;
        }
        buffer.resize(buffer.size() * 2);
    }
}

std::string ProgramFolder() {
    return ExtractFilePath(ProgramPath());
}

std::string SystemName() {
    utsname u{};
    if (uname(&u) != 0) return "unknown system";
    return std::string(u.sysname) + " " + u.release + " " + u.machine;
}

} // namespace rtl
