/*
 * Runs a private Xvfb, and openbox on it when asked, as child processes that live as long as one
 * object. The constructor learns the display number from a pipe the server writes to, then starts
 * the window manager and polls the root window until the manager has announced itself. The order
 * matters, since the manager needs a display that already accepts clients. Each failure on the way
 * stops what was started and throws. The destructor ends both in reverse order and removes the
 * manager's log.
 */
#include "XSession.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <thread>
#include <vector>

// POSIX leaves this declaration to the program; Spawn copies it for the child.
extern char** environ;

namespace xreal {

namespace {

// errPath: where the program's standard error goes (empty: nowhere).
pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv,
            const std::string& errPath = {}) {
    // The pointers borrow the strings in `args`, which outlive the call. The cast is needed
    // because posix_spawnp takes non-const pointers.
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> envStore;
    for (char** e = environ; *e; ++e)
        envStore.emplace_back(*e);
    for (const std::string& e : extraEnv)
        envStore.push_back(e);
    // Gathered only after envStore is complete: a later push_back could move the strings and leave
    // these pointers dangling.
    std::vector<char*> envp;
    for (std::string& e : envStore)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Their chatter stays out of the test's output.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    // A log is truncated at each start, so it holds the output of the latest attempt only.
    if (errPath.empty())
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    else
        posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = -1;
    // Looks the program up in PATH and returns the error number itself instead of setting errno,
    // which is why `rc` goes to strerror. Success means the child was started, not that it is
    // ready.
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) throw std::runtime_error("cannot start " + args[0] + ": " + std::strerror(rc));
    return pid;
}

void Stop(pid_t pid) {
    // To kill, 0 means the whole process group and -1 every process it may signal, so an unset pid
    // must not get that far.
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);
    int status = 0;
    // Up to 200 waits of 10 ms, about two seconds to end politely, before it is killed. The
    // waitpid calls also collect the child, so no zombie stays behind.
    for (int i = 0; i < 200; ++i) {
        if (::waitpid(pid, &status, WNOHANG) == pid) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
}

bool WindowManagerRunning(::Display* dpy) {
    const Atom check = XInternAtom(dpy, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const int rc = XGetWindowProperty(dpy, DefaultRootWindow(dpy), check, 0, 1, False, XA_WINDOW, &type,
                                      &format, &count, &after, &data);
    // A missing property still returns Success, but with type None and a count of 0, so all three
    // have to be tested.
    const bool found = rc == Success && type == XA_WINDOW && count == 1;
    if (data) XFree(data);
    return found;
}

// Gives the last 1500 bytes at most: of 2000 bytes, those from 500 on. A file that cannot be
// opened, the empty path included, gives an empty text.
std::string Tail(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return {};
    std::string text;
    char buf[4096];
    std::size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        text.append(buf, n);
    std::fclose(f);
    constexpr std::size_t kKeep = 1500;
    return text.size() > kKeep ? text.substr(text.size() - kKeep) : text;
}

// One try: the window manager is up once it names its check window on the root; a manager
// that ends before that has failed at once, and its exit status says so.
bool WaitForWindowManager(::Display* dpy, pid_t wm, std::chrono::seconds limit, std::string& why) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        if (WindowManagerRunning(dpy)) return true;
        int status = 0;
        // WNOHANG makes this a look and not a wait: 0 means the manager still runs and the polling
        // goes on.
        if (::waitpid(wm, &status, WNOHANG) == wm) {
            why = WIFEXITED(status) ? "it ended with status " + std::to_string(WEXITSTATUS(status))
                                    : "it ended on signal " + std::to_string(WTERMSIG(status));
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    why = "it ran " + std::to_string(limit.count()) + " s without taking the display";
    return false;
}

} // namespace

// A constructor that throws gets no destructor call, so each failure path below has to stop the
// children itself.
XSession::XSession(const XSessionOptions& options) {
    int fds[2];
    if (::pipe(fds) != 0) throw std::runtime_error("pipe failed");
    // Xvfb names a free display on the pipe once it accepts clients.
    const std::string screen = std::to_string(options.width) + "x" + std::to_string(options.height) + "x24";
    // The child inherits the pipe's write end under the same number. Closing the parent's copy
    // afterwards lets the read see the end of the pipe if the server dies. With -noreset the
    // server does not reset when its last client leaves.
    server_ = Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", screen, "-nolisten", "tcp",
                     "-noreset"},
                    {});
    ::close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // The number arrives byte by byte and is complete only with its newline: "12\n" becomes ":12".
    // All reads share one limit of 30 seconds; a timeout, an error or a closed pipe ends the loop
    // and is caught below.
    while (number.empty() || number.back() != '\n') {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
        char c = 0;
        if (::read(fds[0], &c, 1) != 1) break;
        number += c;
    }
    ::close(fds[0]);
    if (number.empty() || number.back() != '\n') {
        Stop(server_);
        throw std::runtime_error("Xvfb did not start");
    }
    number.pop_back();
    display_ = ":" + number;
    if (!options.windowManager) return;

    ::Display* dpy = XOpenDisplay(display_.c_str());
    if (!dpy) {
        Stop(server_);
        throw std::runtime_error("cannot open " + display_);
    }
    char errTemplate[] = "/tmp/xreal-wm-XXXXXX";
    const int errFd = ::mkstemp(errTemplate);
    // Only the name is kept, as the manager opens the file itself. Without a file wmLog_ stays
    // empty and the manager's output is discarded.
    if (errFd >= 0) {
        ::close(errFd);
        wmLog_ = errTemplate;
    }
    // A manager that fails to take a fresh display is started once more, and what it said is
    // shown either way: a failed set-up must say why, and it is not the test that failed.
    std::string why;
    for (int attempt = 1; attempt <= 2; ++attempt) {
        wm_ = Spawn({"openbox", "--sm-disable"}, {"DISPLAY=" + display_}, wmLog_);
        if (WaitForWindowManager(dpy, wm_, std::chrono::seconds(45), why)) break;
        Stop(wm_);
        // Marks the attempt as failed; after the loop a pid above 0 means that a manager is
        // running.
        wm_ = -1;
        std::fprintf(stderr, "xreal: the window manager on %s did not start (%s); its output:\n%s\n",
                     display_.c_str(), why.c_str(), Tail(wmLog_).c_str());
    }
    XCloseDisplay(dpy);
    if (wm_ <= 0) {
        Stop(server_);
        if (!wmLog_.empty()) ::unlink(wmLog_.c_str());
        throw std::runtime_error("the window manager did not start: " + why);
    }
}

// The manager goes first, being a client of the server. Without one wm_ is -1, and Stop does
// nothing.
XSession::~XSession() {
    Stop(wm_);
    Stop(server_);
    if (!wmLog_.empty()) ::unlink(wmLog_.c_str());
}

} // namespace xreal
