// Default values of the system messages, routine calls, destinations, path and system
// settings, and the interface fields the page tree and older files need.
#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"

#include <cstddef>
#include <cstring>

namespace {

bool OptBit(const TCfgDocument& doc, std::uint32_t bit) {
    return (doc.CfgKunde.OptFlags & bit) != 0;
}

// One system event of the NSL records: its SIA key index, default codes and fixed number.
struct SysMeldEvent {
    // Index passed to ReadSiaCode. It is independent of the row position, which selects the entry
    // in Kwz and KwzRuhe.
    int siaIndex;
    const char* alarm;
    const char* restore;
    std::uint32_t fixed;
};

// The row order is the order of the Kwz entries, so rows must not be moved. Rows 6 and 7 share key
// index 7 and differ only in their fixed numbers, 82 and 83.
constexpr SysMeldEvent kSysMeldEvents[11] = {{0, "LT", "LR", 58}, {1, "LT", "L2", 59}, {2, "NT", "NR", 0},
                                             {3, "AT", "AR", 50}, {4, "YT", "YR", 51}, {5, "IA", "IR", 85},
                                             {7, "--", "YW", 82}, {7, "--", "YW", 83}, {8, "YX", "YZ", 99},
                                             {6, "TA", "TR", 35}, {9, "ET", "ER", 65}};

// The code text that ReadSiaCode returns is packed into a word, two characters at most; "--"
// becomes 0.
std::uint32_t SiaWord(const Global_Fkt& g, const std::string& key, int index, int part,
                      const char* fallback) {
    return static_cast<std::uint32_t>(Global_Fkt::CodeTextToWord(g.ReadSiaCode(key, index, part, fallback)));
}

// The connection time of IP mode 2 (60 minutes by default), a word no page names yet.
constexpr std::size_t kZielNslIpZeit = 1397;
// Ties the offset to the record layout, so that moving the fields before it breaks the build
// instead of sending the value to another field.
static_assert(offsetof(TCfgZielNsl, Res1393) + 4 == kZielNslIpZeit);

void SetWord(TCfgZielNsl& z, std::size_t offset, std::uint32_t value) {
    // The offset 1397 is not a multiple of four, so the word is copied bytewise rather than
    // written through a pointer to an integer. The offset is not checked here; the caller must
    // keep it inside the record.
    std::memcpy(reinterpret_cast<std::uint8_t*>(&z) + offset, &value, sizeof value);
}

// A template because the records of the four channels are separate types that share only the field
// name. Entries of Zeit other than 3 to 5 keep their values.
template <class Rec> void SetSysMeldTimes(Rec& r) {
    r.Zeit[3] = 60;
    r.Zeit[4] = 15;
    r.Zeit[5] = 5;
}

void SetSysMeldNsl(const Global_Fkt& g, TCfgSysMeldNsl& r) {
    SetSysMeldTimes(r);
    r.AlleZiele = OptBit(g.Doc, kCfgOptPrimAlter) ? 1 : 0;
    const bool sia = OptBit(g.Doc, kCfgOptSia);
    for (int e = 0; e < 11; ++e) {
        const SysMeldEvent& ev = kSysMeldEvents[e];
        if (!sia) {
            // Without the SIA option only Kwz gets the fixed number; KwzRuhe is left as it was.
            r.Kwz[e] = ev.fixed;
            continue;
        }
        r.Kwz[e] = SiaWord(g, "", ev.siaIndex, 0, ev.alarm);
        r.KwzRuhe[e] = SiaWord(g, "", ev.siaIndex, 1, ev.restore);
    }
}

template <class Row> void UpdateFernzugangRow(Row& row) {
    // Modes 1 and 2 are kept as chosen. Otherwise the mode follows from the fields: mode 0 with a
    // port entered becomes 3, and mode 3 with all three fields zero falls back to 0.
    if (row.Mode == 1 || row.Mode == 2) return;
    row.Mode = (row.Dtmf != 0 || row.RRuf != 0 || row.Port != 0) ? 3 : 0;
}

} // namespace

// Channel 0 is NSL, 1 SMS, 2 voice, 3 e-mail, and 5 sets all four. Other numbers change nothing.
void Global_Fkt::SetSysMeldDefaults(int channel) {
    const bool all = channel == 5;
    TCfgData& d = Doc.CfgData;
    for (int r = 0; r < 4; ++r) {
        if (all || channel == 0) SetSysMeldNsl(*this, d.SysMeldNsl[r]);
        if (all || channel == 1) {
            SetSysMeldTimes(d.SysMeldSms[r]);
            d.SysMeldSms[r].AlleZiele = 0;
        }
        if (all || channel == 2) {
            SetSysMeldTimes(d.SysMeldVoice[r]);
            d.SysMeldVoice[r].AlleZiele = 0;
        }
        if (all || channel == 3) {
            SetSysMeldTimes(d.SysMeldEMail[r]);
            d.SysMeldEMail[r].AlleZiele = 0;
        }
    }
}

void Global_Fkt::SetRoutineNslDefaults() {
    TCfgData& d = Doc.CfgData;
    const bool prim = OptBit(Doc, kCfgOptPrimAlter);
    // Read once before the loop, since each routine record gets the same code; it is 0 without the
    // SIA option.
    const std::uint32_t code = OptBit(Doc, kCfgOptSia) ? SiaWord(*this, "RoutineMeld", 0, 0, "RX") : 0;
    for (TCfgRoutineNsl& r : d.RoutineNsl) {
        if (prim) {
            r.Eine = 1;
            // This flag is only switched on here. Without the option it keeps its value, while
            // Eine of the routine records is reset to 0.
            d.Stoerruf2Weg.Eine = 1;
        } else {
            r.Eine = 0;
        }
        for (int day = 0; day < 7; ++day)
            r.WTag[day] = 1;
        r.SiaCode = code;
    }
}

// Sets the flags whatever the options say, unlike SetSysMeldDefaults and SetRoutineNslDefaults,
// which take them from kCfgOptPrimAlter.
void Global_Fkt::SetNslEnableDefaults() {
    TCfgData& d = Doc.CfgData;
    for (TCfgLinieNsl& n : d.LinieNsl)
        n.NslOne = 1;
    for (TCfgSysMeldNsl& s : d.SysMeldNsl)
        s.AlleZiele = 1;
    for (TCfgRoutineNsl& r : d.RoutineNsl) {
        r.Eine = 1;
        r.Altern = 0;
    }
    d.Stoerruf2Weg.Eine = 1;
}

// 4095 sets the lowest twelve bits of the mask. Only records whose flag is already on are touched,
// so the flags must be set before this call.
void Global_Fkt::SetVoiceMaskDefaults() {
    TCfgData& d = Doc.CfgData;
    for (TCfgSysMeldVoice& s : d.SysMeldVoice)
        if (s.AlleZiele != 0) s.QuittMask = 4095;
    for (TCfgRoutineVoice& r : d.RoutineVoice)
        if (r.Eine != 0) r.QuittMask = 4095;
    for (TCfgLinieVoice& v : d.LinieVoice)
        if (v.One != 0) v.QuittMaske = 4095;
}

void Global_Fkt::SetZielDefaults() {
    TCfgData& d = Doc.CfgData;
    for (TCfgZielNsl& z : d.ZielNsl) {
        z.Pollfre = 8;
        z.Toleranz = 20;
        z.RouteTime = 0;
        z.RouteInt = 0;
        z.MaxVbTime = 64800;
        z.Pollfre2 = 15;
        SetWord(z, kZielNslIpZeit, 60);
        z.WegArt = 255;
        for (TCfgZielNslAutoS& row : z.AutoS) {
            row.TryTime = 10;
            row.TryDelay = 15;
        }
        z.Kozd = Doc.CfgKunde.DevKind == 3 ? 0 : 1;
    }
    // Must come after the loop above, which would otherwise overwrite these values: for the first
    // destination Pollfre goes from 8 to 6 and Toleranz from 20 to 12, for the second Pollfre2
    // goes from 15 to 3.
    if (d.Geraet.DevSubTyp == 3) {
        d.ZielNsl[0].Typ = 3;
        d.ZielNsl[1].Typ = 3;
        d.ZielNsl[0].Pollfre = 6;
        d.ZielNsl[0].Toleranz = 12;
        d.ZielNsl[1].Pollfre2 = 3;
    }
    for (TCfgZielVoice& z : d.ZielVoice) {
        z.VbTry = 0;
        z.VbDelay = 0;
        z.Rufzeit = 30;
        z.Quitt = 1;
    }
}

void Global_Fkt::SetCentralServerZielDefaults(int devTyp) {
    // Uses the type passed in, not the one in the record. All sixteen entries get the same value.
    const std::uint32_t v = (devTyp == 2 || devTyp == 5 || devTyp == 8) ? 1 : 0;
    for (int r = 0; r < 4; ++r) {
        TCfgCentralServerZiel& z = Doc.CfgData.CentralServerZiel[r];
        for (int c = 0; c < 4; ++c)
            z.WayIdx[c] = v;
    }
}

void Global_Fkt::SetSysAllgDefaults() {
    TCfgSysAllg& s = Doc.CfgData.SysAllg;
    s.RetryCnt = 1;
    s.DelayStart = 20;
    s.DelayRetry = 20;
    s.DelayEinzel = 10;
    s.DtmfEingabePause = 5;
    s.DtmfWaitOut = 30;
    s.DtmfWaitIn = 60;
    s.ZielWWCnt = 2;
}

// Sets just the three DTMF times, leaving the retry and delay values of the record alone. The
// numbers repeat those in SetSysAllgDefaults, so a change belongs in both.
void Global_Fkt::UpdateSysAllgDefaults() {
    TCfgSysAllg& s = Doc.CfgData.SysAllg;
    s.DtmfEingabePause = 5;
    s.DtmfWaitIn = 60;
    s.DtmfWaitOut = 30;
}

// Writes only the line and tone values. The Fernzugang rows of the same record stay as they are;
// UpdateFernzugangModes handles them.
void Global_Fkt::SetWegPSTNDefaults() {
    TCfgWegPSTN& w = Doc.CfgData.WegPSTN;
    w.PegelOffen = 500;
    w.RuheHigh = 2800;
    w.RuheLow = 0;
    w.HTon = 1;
    w.RingCnt = 2;
    w.RingPulseCnt = 25;
    w.RingPulsePause = 1000;
    w.TimeLtgBel = 1;
    w.TimeLtgBelHTon = 3;
    w.TimeDialedHTon = 15;
    w.AmtHPause = 0;
    w.HTonFreeTime = 5000;
    w.HTonFreeToleranz = 300;
    w.HTonFreeBelCnt = 2;
    w.HTonBusyTime = 600;
    w.HTonBusyToleranz = 50;
    w.HTonBusyCnt = 4;
}

// The result depends only on the row itself, so calling this again changes nothing more.
void Global_Fkt::UpdateFernzugangModes() {
    TCfgData& d = Doc.CfgData;
    for (auto& row : d.WegISDN.Fernzugang)
        UpdateFernzugangRow(row);
    for (auto& row : d.WegPSTN.Fernzugang)
        UpdateFernzugangRow(row);
    for (auto& row : d.WegGSM.Fernzugang)
        UpdateFernzugangRow(row);
}

void Global_Fkt::SetSchnittstOfModul() {
    TCfgData& d = Doc.CfgData;
    for (const TCfgSchnittstPort& sp : d.SchnittstPort) {
        // If several ports have function 1, the last one in record order wins, because each pass
        // overwrites the number in the modules. Slot 0 and slots without a module type are left
        // out.
        if (sp.Funktion != 1) continue;
        for (int s = 1; s < 16; ++s)
            if (d.Modul[s].Typ != 0) d.Modul[s].SchnittstNr = sp.SchnittstNr;
    }
}

void Global_Fkt::ClearSysMeldExtFlag() {
    Doc.CfgData.SchnittstAllg.S1GerSeparat = 0;
}

// The arguments have no influence; each call clears the one flag that the channels share.
void Global_Fkt::ClearSysMeldExtFlagSms(int, std::uint32_t, const std::string&) {
    ClearSysMeldExtFlag();
}

void Global_Fkt::ClearSysMeldExtFlagVoice(int, std::uint32_t, const std::string&) {
    ClearSysMeldExtFlag();
}
