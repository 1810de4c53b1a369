// Writing and reading the configuration image of a fully populated record: every module slot
// fitted, every line, destination and password named, all four channels on.
#include <benchmark/benchmark.h>

#include "BenchMainForm.h"

#include "cfgimage/Dynaspeicherfkt.h"
#include "core/Globalfkt.h"
#include "rtl/Registry.h"
#include "ui/main/Main.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include <unistd.h>

namespace {

struct ImageBenchForm : BenchMainForm {
    ImageBenchForm() : BenchMainForm("imagebench") {
        Populate();
        file = folder + "/bench.kfg";
    }
    void Populate() {
        TCfgData& d = form->CfgData;
        TCfgKunde& k = form->CfgKunde;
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
BENCHMARK(BM_ImageRead)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
