// The whole plausibility check over a fully populated configuration: every module slot
// fitted, every line, destination and password named, every line, system message and routine
// call routed on all three channels, and only the first path on, so that the path-redundancy
// rule has to list every source.
#include <benchmark/benchmark.h>

#include "BenchMainForm.h"

#include "core/Globalfkt.h"
#include "rtl/Registry.h"
#include "ui/cfgimage/DataCheck.h"
#include "ui/main/Main.h"
#include "vcl/RichEdit.h"
#include "vcl/TreeView.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <unistd.h>

namespace {

// The slots lie unaligned in the packed record: they are written one by one, never bound.
#define ROUTE(ziel, count, seed)                                                                             \
    for (int s_ = 0; s_ < 12; ++s_)                                                                          \
    (ziel)[s_] = s_ < 4 ? static_cast<std::uint32_t>(((seed) + s_) % (count) + 1) : 0u

struct DataCheckBenchForm : BenchMainForm {
    DataCheckBenchForm() : BenchMainForm("datacheckbench") {
        Populate();
        form->TreeView->SetVisible(true);
        form->DataCheck = new TData_Check(form, form->DataCheckHost());
    }
    void Populate() {
        TCfgData& d = form->Doc().CfgData;
        TCfgKunde& k = form->Doc().CfgKunde;
        d.Geraet.DevTyp = 1; // ISDN first, GSM second
        k.UseNsl = k.UseSms = k.UseVoice = k.UseEMail = 1;
        std::strcpy(k.KndName, "Benchmark");
        std::strcpy(d.Kopf.CfgName, "Benchmark");
        for (int s = 0; s < 16; ++s)
            d.Modul[s].Typ = 1;
        form->GlobalFkt->BuildTreeView();
        d.WegISDN.Protokoll = 1;
        d.WegGSM.Aktiv = 0;
        for (int i = 0; i < 256; ++i) {
            std::snprintf(d.Linie[i].Txt, sizeof d.Linie[i].Txt, "Linie %03d Erdgeschoss Flur links", i + 1);
            d.Linie[i].LiNr = static_cast<std::uint32_t>(i + 1);
            d.LinieNsl[i].Code = 0x10;
            ROUTE(d.LinieNsl[i].Ziel, 8, i);
            ROUTE(d.LinieSms[i].Ziel, 32, i);
            std::snprintf(d.LinieSms[i].Txt, sizeof d.LinieSms[i].Txt, "Alarm Linie %d", i + 1);
            ROUTE(d.LinieVoice[i].Ziel, 32, i);
            std::snprintf(d.LinieVoice[i].Ansage, sizeof d.LinieVoice[i].Ansage, "G_Std%d", i % 16 + 1);
        }
        for (int i = 0; i < 8; ++i) {
            std::snprintf(d.ZielNsl[i].Name, sizeof d.ZielNsl[i].Name, "NSL %d", i + 1);
            d.ZielNsl[i].Weg = 1; // the second path, which is off
        }
        for (int i = 0; i < 32; ++i) {
            std::snprintf(d.ZielSms[i].Name, sizeof d.ZielSms[i].Name, "SMS %d", i + 1);
            std::snprintf(d.ZielVoice[i].Name, sizeof d.ZielVoice[i].Name, "Voice %d", i + 1);
            d.ZielVoice[i].Weg = 1;
            std::snprintf(d.ZielEMail[i].Name, sizeof d.ZielEMail[i].Name, "Mail %d", i + 1);
        }
        for (int r = 0; r < 4; ++r) {
            ROUTE(d.SysMeldNsl[r].Ziel, 8, r);
            ROUTE(d.SysMeldSms[r].Ziel, 32, r);
            ROUTE(d.SysMeldVoice[r].Ziel, 32, r);
            ROUTE(d.RoutineNsl[r].Ziel, 8, r);
            ROUTE(d.RoutineSms[r].Ziel, 32, r);
            ROUTE(d.RoutineVoice[r].Ziel, 32, r);
        }
        for (int n = 1; n < 10; ++n) {
            std::snprintf(d.Passwort[n].Pwd, sizeof d.Passwort[n].Pwd, "pw%d", n);
            d.Passwort[n].Valid = 1;
        }
    }
};

void BM_DataCheckFull(benchmark::State& state) {
    DataCheckBenchForm b;
    TData_Check& check = *b.form->DataCheck;
    for (auto _ : state) {
        check.CheckCfg();
        benchmark::DoNotOptimize(check.REditDataCh->Lines().Count());
    }
    state.counters["findings"] = check.REditDataCh->Lines().Count() / 2;
}

} // namespace

// Goal: a median at or below 2 ms.
BENCHMARK(BM_DataCheckFull)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
