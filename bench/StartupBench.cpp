// From process start to the main window shown, on the offscreen platform: the program is
// started as a user starts it and told to quit as soon as its main window is up (exposed and
// painted); beside it a bare Qt main window started the same way, offscreen and on X11. The first
// start in a fresh user folder and the later starts in the same folder are measured apart.
// The figures are medians: the wall time, its ratio to the budget of 100 ms, and the
// program's processor time (user and system), which a machine busy with other work stretches
// far less than the wall time. Beside the bare window both take turns on one processor, and
// under callgrind their instructions are counted, the figure a loaded machine moves least.
#include "BenchMedian.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/resource.h>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr double kBudgetMs = 100;

std::string NewFolder() {
    std::string pattern = "/tmp/orvell-startup-XXXXXX";
    if (!::mkdtemp(pattern.data())) return std::string("/tmp");
    return pattern;
}

struct Start {
    double wallMs = 0;
    double cpuMs = 0;
};

double Ms(const timeval& t) {
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
}

/// Starts `program` with its user data in `folder` and the given variables besides the caller's
/// environment, and waits for it; nothing when it did not end with exit code 0. A `runner`
/// (valgrind and its options) starts the program under it.
std::optional<Start> RunOnce(const std::string& program, const std::string& folder,
                             const std::vector<std::string>& variables,
                             const std::vector<std::string>& runner = {}) {
    std::vector<std::string> env = {"ORVELL_QUIT_WHEN_SHOWN=1", "XDG_DATA_HOME=" + folder + "/data",
                                    "XDG_CONFIG_HOME=" + folder + "/config", "XDG_RUNTIME_DIR=" + folder};
    env.insert(env.end(), variables.begin(), variables.end());
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (entry.rfind("QT_QPA_PLATFORM=", 0) == 0 || entry.rfind("XDG_", 0) == 0 ||
            entry.rfind("DISPLAY=", 0) == 0)
            continue;
        env.push_back(entry);
    }
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> args = runner;
    args.push_back(program);
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto begin = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, args.front().c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return std::nullopt;
    int status = 0;
    rusage usage{};
    if (::wait4(pid, &status, 0, &usage) != pid) return std::nullopt;
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return Start{std::chrono::duration<double, std::milli>(end - begin).count(),
                 Ms(usage.ru_utime) + Ms(usage.ru_stime)};
}

std::optional<Start> RunProgramOnce(const std::string& folder) {
    return RunOnce(ORVELL_PROGRAM, folder, {"QT_QPA_PLATFORM=offscreen"});
}

/// A virtual X server of the benchmark's own, without a window manager, on a free display.
class XServer {
public:
    XServer() {
        int fds[2];
        if (::pipe(fds) != 0) return;
        const std::string fd = std::to_string(fds[1]);
        std::string program = "Xvfb";
        std::vector<std::string> args = {program, "-displayfd", fd, "-screen", "0", "1920x1080x24", "-nolisten", "tcp"};
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        if (posix_spawnp(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        std::string number;
        char c = 0;
        // The server writes its display number once it takes connections.
        while (pid_ > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        ::close(fds[0]);
        if (!number.empty()) display_ = ":" + number;
    }
    ~XServer() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;
    /// ":n", or "" when the server did not start.
    const std::string& Display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

/// Runs the starts the state asks for, each in the folder `folderFor` gives, and reports.
template <class FolderFor> void MeasureStarts(benchmark::State& state, FolderFor folderFor) {
    std::vector<double> wall, cpu;
    for (auto _ : state) {
        const std::optional<Start> s = RunProgramOnce(folderFor());
        if (!s) {
            state.SkipWithError("the program did not start and end with exit code 0");
            return;
        }
        wall.push_back(s->wallMs);
        cpu.push_back(s->cpuMs);
    }
    state.counters["wall_ms"] = benchstats::Median(wall);
    state.counters["cpu_ms"] = benchstats::Median(cpu);
    state.counters["wall_per_budget"] = benchstats::Median(wall) / kBudgetMs;
}

void BM_StartupToMainWindow(benchmark::State& state) {
    // The user folder exists: the first start made it.
    static const std::string folder = NewFolder();
    if (!RunProgramOnce(folder)) {
        state.SkipWithError("the program did not start and end with exit code 0");
        return;
    }
    MeasureStarts(state, [] { return folder; });
}
BENCHMARK(BM_StartupToMainWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(21);

void BM_FirstStartToMainWindow(benchmark::State& state) {
    std::vector<std::string> folders;
    MeasureStarts(state, [&folders] { return folders.emplace_back(NewFolder()); });
    for (const std::string& f : folders) {
        std::error_code ec;
        std::filesystem::remove_all(f, ec);
    }
}
BENCHMARK(BM_FirstStartToMainWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(9);

/// Holds the benchmark, and so every process it starts from now on, on one processor
/// (ORVELL_BENCH_CPU, else the one it runs on), so that the program and the bare window meet
/// the same processor, caches and neighbours; the former set comes back at the end.
class PinnedToOneCpu {
public:
    PinnedToOneCpu() {
        if (::sched_getaffinity(0, sizeof former_, &former_) != 0) return;
        const char* chosen = std::getenv("ORVELL_BENCH_CPU");
        cpu_ = chosen && *chosen ? std::atoi(chosen) : ::sched_getcpu();
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(cpu_, &one);
        if (::sched_setaffinity(0, sizeof one, &one) != 0) cpu_ = -1;
    }
    ~PinnedToOneCpu() {
        if (cpu_ >= 0) ::sched_setaffinity(0, sizeof former_, &former_);
    }
    PinnedToOneCpu(const PinnedToOneCpu&) = delete;
    PinnedToOneCpu& operator=(const PinnedToOneCpu&) = delete;
    int Cpu() const { return cpu_; }

private:
    cpu_set_t former_{};
    int cpu_ = -1;
};

/// The platform's variables the state's argument asks for, offscreen (0) or on the benchmark's
/// own X server (1), which it starts; empty, and the benchmark skipped, when the server did not
/// start.
std::vector<std::string> PlatformFor(benchmark::State& state, std::optional<XServer>& server) {
    if (state.range(0) != 1) return {"QT_QPA_PLATFORM=offscreen"};
    server.emplace();
    if (server->Display().empty()) {
        state.SkipWithError("no virtual X server (Xvfb)");
        return {};
    }
    return {"QT_QPA_PLATFORM=xcb", "DISPLAY=" + server->Display()};
}

/// The program's start against a bare Qt main window's, both whole processes started in turn
/// on one processor and the same platform: offscreen (0) or a virtual X server (1), which runs
/// on any processor as a desktop's does. Each pair starts with the side the last one started
/// second, so that neither always finds the caches as the other left them; the ratios are per pair, so
/// a machine whose speed drifts moves both sides of each.
void BM_StartupBesideBareQtWindow(benchmark::State& state) {
    std::optional<XServer> server;
    const std::vector<std::string> platform = PlatformFor(state, server);
    if (platform.empty()) return;
    const PinnedToOneCpu pinned;
    static const std::string folder = NewFolder();
    // Warm: the user folder made, the libraries in the page cache.
    if (!RunOnce(ORVELL_PROGRAM, folder, platform) || !RunOnce(ORVELL_BARE_QT_WINDOW, folder, platform)) {
        state.SkipWithError("a program did not start and end with exit code 0");
        return;
    }
    std::vector<double> wall, cpu, bareWall, bareCpu, wallRatio, cpuRatio;
    bool programFirst = true;
    for (auto _ : state) {
        std::optional<Start> a, b;
        if (programFirst) {
            a = RunOnce(ORVELL_PROGRAM, folder, platform);
            b = RunOnce(ORVELL_BARE_QT_WINDOW, folder, platform);
        } else {
            b = RunOnce(ORVELL_BARE_QT_WINDOW, folder, platform);
            a = RunOnce(ORVELL_PROGRAM, folder, platform);
        }
        programFirst = !programFirst;
        if (!a || !b) {
            state.SkipWithError("a program did not start and end with exit code 0");
            return;
        }
        wall.push_back(a->wallMs);
        cpu.push_back(a->cpuMs);
        bareWall.push_back(b->wallMs);
        bareCpu.push_back(b->cpuMs);
        wallRatio.push_back(a->wallMs / b->wallMs);
        cpuRatio.push_back(a->cpuMs / b->cpuMs);
    }
    state.counters["pinned_cpu"] = pinned.Cpu();
    state.counters["wall_ms"] = benchstats::Median(wall);
    state.counters["cpu_ms"] = benchstats::Median(cpu);
    state.counters["bare_wall_ms"] = benchstats::Median(bareWall);
    state.counters["bare_cpu_ms"] = benchstats::Median(bareCpu);
    state.counters["wall_per_bare"] = benchstats::Median(wallRatio);
    state.counters["cpu_per_bare"] = benchstats::Median(cpuRatio);
    // The middle half of the pairs' processor-time ratios.
    state.counters["cpu_per_bare_p25"] = benchstats::Quantile(cpuRatio, 0.25);
    state.counters["cpu_per_bare_p75"] = benchstats::Quantile(cpuRatio, 0.75);
}
BENCHMARK(BM_StartupBesideBareQtWindow)
    ->ArgName("x11")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(31);

/// The instructions one start to the shown window carries out, the dynamic loader's included,
/// counted by callgrind; nothing when it did not run or wrote no total. The helpdesk view the
/// program opens half a second after its start would come before the window under callgrind,
/// which slows the start some fifty times: told to quit when shown, the program leaves it out.
std::optional<double> InstructionsOfOneStart(const std::string& program, const std::string& folder,
                                             const std::vector<std::string>& platform) {
    const std::string out = folder + "/callgrind.out";
    std::error_code ec;
    std::filesystem::remove(out, ec);
    if (!RunOnce(program, folder, platform, {"valgrind", "--tool=callgrind", "--callgrind-out-file=" + out}))
        return std::nullopt;
    std::ifstream in(out);
    for (std::string line; std::getline(in, line);) {
        // The total of the events collected, Ir (instructions) first.
        if (line.rfind("summary:", 0) == 0 || line.rfind("totals:", 0) == 0)
            return std::strtod(line.c_str() + line.find(':') + 1, nullptr);
    }
    return std::nullopt;
}

/// The program's start against the bare Qt main window's in instructions, offscreen (0) and on
/// X11 (1): the program's own work, which neither the machine's load nor its clock moves; and
/// against the bare window that shows a menu bar and a status text. A start under callgrind
/// takes some seconds, so three of each.
void BM_StartupInstructionsBesideBareQtWindow(benchmark::State& state) {
    std::optional<XServer> server;
    const std::vector<std::string> platform = PlatformFor(state, server);
    if (platform.empty()) return;
    static const std::string folder = NewFolder();
    if (!RunOnce(ORVELL_PROGRAM, folder, platform)) {
        state.SkipWithError("the program did not start and end with exit code 0");
        return;
    }
    std::vector<std::string> withText = platform;
    withText.push_back("ORVELL_BARE_WITH_TEXT=1");
    std::vector<double> program, bare, ratio, bareText, ratioText;
    for (auto _ : state) {
        const std::optional<double> a = InstructionsOfOneStart(ORVELL_PROGRAM, folder, platform);
        const std::optional<double> b = InstructionsOfOneStart(ORVELL_BARE_QT_WINDOW, folder, platform);
        const std::optional<double> c = InstructionsOfOneStart(ORVELL_BARE_QT_WINDOW, folder, withText);
        if (!a || !b || *b <= 0 || !c || *c <= 0) {
            state.SkipWithError("no instruction count (valgrind missing, or a start failed under it)");
            return;
        }
        program.push_back(*a);
        bare.push_back(*b);
        ratio.push_back(*a / *b);
        bareText.push_back(*c);
        ratioText.push_back(*a / *c);
    }
    state.counters["instructions_M"] = benchstats::Median(program) / 1e6;
    state.counters["bare_instructions_M"] = benchstats::Median(bare) / 1e6;
    state.counters["instructions_per_bare"] = benchstats::Median(ratio);
    // Beside the bare window with a menu bar and a status text: what the program spends beyond
    // the font database and the first font, which any window that shows text pays.
    state.counters["bare_text_instructions_M"] = benchstats::Median(bareText) / 1e6;
    state.counters["instructions_per_bare_text"] = benchstats::Median(ratioText);
}
BENCHMARK(BM_StartupInstructionsBesideBareQtWindow)
    ->ArgName("x11")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

} // namespace
