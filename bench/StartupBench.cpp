// From process start to the main window shown, on the offscreen platform: the program is
// started as a user starts it (in a fresh user folder the first time, the same folder
// after) and told to quit as soon as its main window is up.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

std::string BenchFolder() {
    static const std::string folder = [] {
        std::string pattern = "/tmp/orvell-startup-XXXXXX";
        if (!::mkdtemp(pattern.data())) return std::string("/tmp");
        return pattern;
    }();
    return folder;
}

/// Starts the program and waits for it; false when it did not end with exit code 0.
bool RunProgramOnce() {
    const std::string folder = BenchFolder();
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
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return false;
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_StartupToMainWindow(benchmark::State& state) {
    for (auto _ : state) {
        if (!RunProgramOnce()) {
            state.SkipWithError("the program did not start and end with exit code 0");
            break;
        }
    }
}
BENCHMARK(BM_StartupToMainWindow)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

} // namespace
