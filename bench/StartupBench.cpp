// From process start to the main window shown, on the offscreen platform: the program is
// started as a user starts it and told to quit as soon as its main window is up. The first
// start in a fresh user folder and the later starts in the same folder are measured apart.
// The figures are medians: the wall time, its ratio to the budget of 100 ms, and the
// program's processor time (user and system), which a machine busy with other work stretches
// far less than the wall time.
#include "BenchMedian.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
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

/// Starts the program with its user data in `folder` and waits for it; nothing when it did
/// not end with exit code 0.
std::optional<Start> RunProgramOnce(const std::string& folder) {
    std::vector<std::string> env = {"QT_QPA_PLATFORM=offscreen", "ORVELL_QUIT_WHEN_SHOWN=1",
                                    "XDG_DATA_HOME=" + folder + "/data",
                                    "XDG_CONFIG_HOME=" + folder + "/config", "XDG_RUNTIME_DIR=" + folder};
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (entry.rfind("QT_QPA_PLATFORM=", 0) == 0 || entry.rfind("XDG_", 0) == 0) continue;
        env.push_back(entry);
    }
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string program = ORVELL_PROGRAM;
    char* argv[] = {program.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto begin = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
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

} // namespace
