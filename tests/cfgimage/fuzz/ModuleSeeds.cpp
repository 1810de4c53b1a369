// Seed images with occupied module slots: the round-trip images carry only a few module kinds,
// and random changes to an image almost never build a valid slot table, so without these most
// module, panel and port readers would go unfuzzed.
#include "ModuleSeeds.h"

#include "cfgimage/Dynaspeicherfkt.h"
#include "core/CfgDocument.h"
#include "core/ProgramContext.h"
#include "record/CfgRecord.h"

#include <cstring>
#include <initializer_list>
#include <string>

namespace {

struct Slot {
    std::uint32_t typ;
    std::uint32_t variante;
};

struct Setup {
    int devTyp;
    std::uint32_t grpTyp;
    std::initializer_list<Slot> slots;
};

// Every slot reader: measuring (5, 14), bus masks (2, 6), JOQ (11, 12), panels (7, 9, 10 with
// their variants), ESPA (17) and JUL-K5 (18), under the group types that change how they read.
const Setup kSetups[] = {
    {2, 3, {{5, 0}, {17, 0}, {18, 0}, {1, 0}}},
    {9, 0, {{2, 0}, {6, 0}, {14, 0}, {11, 0}}},
    {5, 2, {{12, 0}, {7, 0}, {9, 41}, {10, 21}}},
    {0, 4, {{10, 24}, {9, 42}, {10, 26}, {5, 0}, {10, 22}}},
};

// Two lines and two ports per slot, each pointing back at its slot.
void FillSetup(TCfgDocument& f, const Setup& setup) {
    TCfgData& d = f.CfgData;
    record::ClearWorkingBlocks(d, f.CfgKunde);
    d.Geraet.DevTyp = static_cast<std::uint32_t>(setup.devTyp);
    d.Geraet.DevSubTyp = 1;
    d.Geraet.GrpTyp = setup.grpTyp;
    f.CfgKunde.UseNsl = f.CfgKunde.UseSms = f.CfgKunde.UseVoice = f.CfgKunde.UseEMail = 1;
    f.CfgKunde.OptBereich = 1;
    d.SysErw.KOZDVerb = d.SysErw.BusPoll = d.SysErw.EspaDelay = 1;
    std::strcpy(d.GmaIpZiel[0].Name, "Zentrale");
    std::strcpy(d.IpReceiverEvt[0].Name, "Gruppe");
    d.IpReceiverEvt[0].State[0] = 1;
    d.IpReceiverEvt[0].Ziel[0] = 1;
    int s = 0;
    for (const Slot& slot : setup.slots) {
        TCfgModul& m = d.Modul[s];
        m.Typ = slot.typ;
        m.Variante = slot.variante;
        m.SchnittstNr = 3;
        m.Anbindung = slot.typ == 7 ? 2 : 0;
        const int firstLine = 2 * s;
        const int firstPort = 2 * s;
        f.ModulRange[s] = {
            slot.typ, static_cast<std::uint32_t>(firstLine + 1), static_cast<std::uint32_t>(firstLine + 2),
            static_cast<std::uint32_t>(firstPort + 1), static_cast<std::uint32_t>(firstPort + 2)};
        for (int k = 0; k < 2; ++k) {
            TCfgLinie& li = d.Linie[firstLine + k];
            li.LiNr = static_cast<std::uint32_t>(firstLine + k);
            li.ModulIdx = static_cast<std::uint32_t>(s);
            li.ModulArt = slot.typ;
            li.ModulAdr = static_cast<std::uint32_t>(k);
            li.ModulFkt = 1 + static_cast<std::uint32_t>(k);
            li.WertAlarm = 24;
            li.WertRuhe = 200;
            li.Sirene = 1; // a line with nothing to report is not written
            TCfgPort& p = d.Port[firstPort + k];
            p.PortNr = static_cast<std::uint32_t>(firstPort + k);
            p.Modul = static_cast<std::uint32_t>(s);
            p.ModulTyp = slot.typ;
            p.ModulPos = static_cast<std::uint32_t>(k);
            p.Fkt = 1;
            p.Modus = 3;
        }
        ++s;
    }
}

} // namespace

int WriteModuleSeeds(TCfgDocument& doc, TProgramContext& ctx, const std::string& folder) {
    int written = 0;
    for (const Setup& setup : kSetups) {
        FillSetup(doc, setup);
        const std::string name = folder + "/modules" + std::to_string(written) + ".kfg";
        if (!Dyna_Speicher_Fkt::WriteCfgImage(doc, ctx, 0, name).Ok()) return -1;
        ++written;
    }
    return written;
}
