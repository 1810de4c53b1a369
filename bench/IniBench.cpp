// Reading a settings file the size of the program's largest: 2,000 keys in 40 sections.
#include "rtl/IniFile.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

struct Key {
    std::string section;
    std::string key;
};

// Owns the generated file and its temporary folder from construction to destruction, and keeps the
// list of keys written so that the benchmarks can look up each one.
class SettingsFile {
public:
    SettingsFile() {
        std::string pattern = "/tmp/rtl-bench-XXXXXX";
        if (::mkdtemp(pattern.data())) folder_ = pattern;
        path_ = folder_ + "/settings.ini";
        std::ofstream out(path_, std::ios::binary);
        out << "; generated for the benchmark\r\n";
        for (int s = 0; s < 40; ++s) {
            const std::string section = "Section" + std::to_string(s);
            out << "\r\n[" << section << "]\r\n";
            for (int k = 0; k < 50; ++k) {
                // The file spells the umlaut as the single byte 0xFC, while keys_ gets the
                // spelling of this source file. A lookup therefore succeeds only if the reader
                // converts between the two, which makes that conversion part of what is measured.
                const std::string key = "Schl\xFCssel" + std::to_string(k);
                out << key << "=Wert " << s * 50 + k << " f\xFCr die Zentrale\r\n";
                keys_.push_back({section, "Schlüssel" + std::to_string(k)});
            }
        }
    }
    ~SettingsFile() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    const std::string& Path() const { return path_; }
    const std::vector<Key>& Keys() const { return keys_; }

    // A new modification time makes every cached copy read the file again.
    void Touch() {
        // The access time is left as it is; the modification time moves on by a whole second per
        // call, so two calls never set the same time, however quickly they follow each other.
        const timespec times[2] = {{0, UTIME_OMIT}, {++stamp_, 0}};
        ::utimensat(AT_FDCWD, path_.c_str(), times, 0);
    }

private:
    std::string folder_;
    std::string path_;
    std::vector<Key> keys_;
    time_t stamp_ = 1000000000;
};

// Built on the first call and shared by the three benchmarks, then removed at program exit.
SettingsFile& File() {
    static SettingsFile file;
    return file;
}

void ReadAll(const rtl::TIniFile& ini, benchmark::State& state) {
    for (const Key& k : File().Keys()) {
        std::string v = ini.ReadString(k.section, k.key, "");
        // Every value written begins with "Wert", so an empty string can only be the default
        // passed above and means the key was missing.
        if (v.empty()) state.SkipWithError("key not found");
        benchmark::DoNotOptimize(v);
    }
}

// The file changed on disk since the last read: open, parse, read every key.
void BM_IniOpenChangedFileAndReadAll(benchmark::State& state) {
    for (auto _ : state) {
        // Setting the file time is kept out of the measurement; opening, parsing and the lookups
        // are in it.
        state.PauseTiming();
        File().Touch();
        state.ResumeTiming();
        rtl::TIniFile ini(File().Path());
        ReadAll(ini, state);
    }
    // Items are keys: 40 * 50 = 2,000 per iteration.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(File().Keys().size()));
}
BENCHMARK(BM_IniOpenChangedFileAndReadAll)->Unit(benchmark::kMicrosecond);

// The usual pattern of the program: a new object per use on an unchanged file.
void BM_IniOpenAndReadAll(benchmark::State& state) {
    for (auto _ : state) {
        rtl::TIniFile ini(File().Path());
        ReadAll(ini, state);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(File().Keys().size()));
}
BENCHMARK(BM_IniOpenAndReadAll)->Unit(benchmark::kMicrosecond);

// The object is built before the loop, so only the 2,000 lookups are timed, without the cost of
// opening.
void BM_IniReadAllOnOpenFile(benchmark::State& state) {
    const rtl::TIniFile ini(File().Path());
    for (auto _ : state)
        ReadAll(ini, state);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(File().Keys().size()));
}
BENCHMARK(BM_IniReadAllOnOpenFile)->Unit(benchmark::kMicrosecond);

} // namespace
