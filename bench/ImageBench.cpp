// Writing and reading the configuration image of a fully populated record: every module slot
// fitted, every line, destination and password named, all four channels on.
#include <benchmark/benchmark.h>

#include "BenchMainForm.h"
#include "BenchMedian.h"
#include "BenchWav.h"

#include "cfgimage/Dynaspeicherfkt.h"
#include "core/Globalfkt.h"
#include "rtl/Files.h"
#include "rtl/Registry.h"
#include "ui/main/Main.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

struct ImageBenchForm : BenchMainForm {
    ImageBenchForm() : BenchMainForm("imagebench") {
        Populate();
        file = folder + "/bench.kfg";
    }
    void Populate() {
        TCfgData& d = form->Doc().CfgData;
        TCfgKunde& k = form->Doc().CfgKunde;
        d.Geraet.DevTyp = 5;
        d.Geraet.DevSubTyp = 1;
        k.UseNsl = k.UseSms = k.UseVoice = k.UseEMail = 1;
        k.OptStoerR = 1;
        k.OptFlags = kCfgOptStoerRKOZD;
        std::strcpy(k.KndName, "Benchmark");
        std::strcpy(d.Kopf.CfgName, "Benchmark");
        for (int s = 0; s < 16; ++s)
            d.Modul[s].Typ = 1;
        form->GlobalFkt->BuildTreeView();
        for (int i = 0; i < 256; ++i) {
            std::snprintf(d.Linie[i].Txt, sizeof d.Linie[i].Txt, "Linie %03d Erdgeschoss Flur links", i + 1);
            d.Linie[i].LiNr = static_cast<std::uint32_t>(i + 1);
        }
        for (int i = 0; i < 8; ++i)
            std::snprintf(d.ZielNsl[i].Name, sizeof d.ZielNsl[i].Name, "NSL %d", i + 1);
        for (int i = 0; i < 32; ++i) {
            std::snprintf(d.ZielSms[i].Name, sizeof d.ZielSms[i].Name, "SMS %d", i + 1);
            std::snprintf(d.ZielVoice[i].Name, sizeof d.ZielVoice[i].Name, "Voice %d", i + 1);
            std::snprintf(d.ZielEMail[i].Name, sizeof d.ZielEMail[i].Name, "Mail %d", i + 1);
        }
        for (int n = 1; n < 10; ++n) {
            std::snprintf(d.Passwort[n].Pwd, sizeof d.Passwort[n].Pwd, "pw%d", n);
            d.Passwort[n].Valid = 1;
        }
    }
    std::string file;
};

void BM_ImageWrite(benchmark::State& state) {
    ImageBenchForm b;
    for (auto _ : state)
        if (!Dyna_Speicher_Fkt::WriteCfgImage(*b.form->GlobalFkt, 0, b.file).Ok())
            state.SkipWithError("the image was not written");
}

// The same into memory-backed files: what building the image costs without the disk's flush.
void BM_ImageWriteToMemoryFolder(benchmark::State& state) {
    ImageBenchForm b;
    std::string folder = "/dev/shm/orvell-imagebench-XXXXXX";
    if (!::mkdtemp(folder.data())) {
        state.SkipWithError("no memory-backed folder");
        return;
    }
    const std::string file = folder + "/bench.kfg";
    for (auto _ : state)
        if (!Dyna_Speicher_Fkt::WriteCfgImage(*b.form->GlobalFkt, 0, file).Ok())
            state.SkipWithError("the image was not written");
    std::remove(file.c_str());
    ::rmdir(folder.c_str());
}

// The same image but for the save's time stamp ("dd.mm.yyyy hh:mm:ss") and the file's sum in
// its first two bytes, which covers the stamp.
bool SameButTheTime(const std::string& a, const std::string& b) {
    if (a.size() != b.size() || a.size() < 2) return false;
    const auto first = std::mismatch(a.begin() + 2, a.end(), b.begin() + 2).first - a.begin();
    const auto last = std::mismatch(a.rbegin(), a.rend(), b.rbegin()).first - a.rbegin();
    return static_cast<std::size_t>(first) == a.size() ||
           a.size() - static_cast<std::size_t>(last) - static_cast<std::size_t>(first) <= 19;
}

// A save of the same record with three announcements in use (8 s recordings at 22,050 Hz)
// against the save without them, in turns in one run: `with_per_without` is the median ratio
// of the pairs. The recordings are unchanged from save to save, as when a user saves a
// configuration again, and each save ends as the save button's does, with the .pcm work files
// deleted; the first save of the run converted them, and every later save must write the same
// image but for its time.
void BM_ImageWriteWithAnnouncements(benchmark::State& state) {
    ImageBenchForm b;
    const std::string with = b.folder + "/with.kfg";
    TCfgData& d = b.form->Doc().CfgData;
    const std::string folder = b.form->Ctx().AnsagePath;
    rtl::ForceDirectories(folder);
    for (int i = 0; i < 3; ++i) {
        const std::string name = "Bench" + std::to_string(i + 1);
        if (!benchwav::WriteRecording(rtl::ToFsPath(folder + name + ".wav"), 22050, 1, 8)) {
            state.SkipWithError("no recording");
            return;
        }
        std::snprintf(d.AnsageName[i].Name, sizeof d.AnsageName[i].Name, "%s", name.c_str());
    }
    auto save = [&](const std::string& file, bool announcements) {
        for (int i = 0; i < 3; ++i)
            if (!announcements) d.AnsageName[i].Name[0] = 0;
            else std::snprintf(d.AnsageName[i].Name, sizeof d.AnsageName[i].Name, "Bench%d", i + 1);
        const auto start = std::chrono::steady_clock::now();
        const bool ok = Dyna_Speicher_Fkt::WriteCfgImage(*b.form->GlobalFkt, 0, file).Ok();
        // As the save button does: the converted files are work files.
        b.form->GlobalFkt->DeletePcmFiles();
        return ok ? std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() : -1.0;
    };
    std::string converted, again;
    if (save(with, true) < 0 || !rtl::ReadFileBytes(with, converted)) {
        state.SkipWithError("the image was not written");
        return;
    }
    std::vector<double> withMs, withoutMs, ratios;
    for (auto _ : state) {
        const double a = save(with, true);
        const double n = save(b.file, false);
        if (a < 0 || n < 0) {
            state.SkipWithError("the image was not written");
            return;
        }
        // What a save of unchanged recordings writes is what the save that converted them wrote.
        if (!rtl::ReadFileBytes(with, again) || !SameButTheTime(again, converted)) {
            state.SkipWithError("the image differs from the first one");
            return;
        }
        withMs.push_back(a);
        withoutMs.push_back(n);
        ratios.push_back(a / n);
    }
    state.counters["with_ms"] = benchstats::Median(withMs);
    state.counters["without_ms"] = benchstats::Median(withoutMs);
    state.counters["with_per_without"] = benchstats::Median(ratios);
}

void BM_ImageRead(benchmark::State& state) {
    ImageBenchForm b;
    if (!Dyna_Speicher_Fkt::WriteCfgImage(*b.form->GlobalFkt, 0, b.file).Ok())
        state.SkipWithError("the image was not written");
    for (auto _ : state) {
        auto image = std::make_unique<Dyna_Speicher_Fkt>(*b.form->GlobalFkt);
        if (image->ReadCfgFile(b.file, 0).Value != 1) state.SkipWithError("the image was not read");
    }
}

} // namespace

BENCHMARK(BM_ImageWrite)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ImageWriteToMemoryFolder)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ImageWriteWithAnnouncements)->Unit(benchmark::kMillisecond)->Iterations(21);
BENCHMARK(BM_ImageRead)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
