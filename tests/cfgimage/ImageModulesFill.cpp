// The module and port fields of the shared round trip: fitted modules of several kinds with
// their lines, the ESPA interface, two panel interfaces, and module ports of every function
// that has a record, each with values apart from their defaults.
#include "cfgimage/ImageRoundTrip.h"

#include <cstdio>
#include <cstring>

namespace imagert {

void FillPortFunction(TCfgPort& p, std::uint32_t fkt) {
    p.Fkt = fkt;
    switch (fkt) {
    case 0:
        p.Nsl = p.Dtmf = p.HlpDsk = p.Sms = 1;
        p.Zeit1 = 7;
        break;
    case 3:
    case 4:
        p.Bereiche[0] = p.Bereiche[9] = p.Bereiche[15] = 1;
        break;
    case 6: {
        std::uint32_t words[25];
        for (int w = 0; w < 25; ++w)
            words[w] = w < 14 ? (w % 3 != 1) : 1000u + static_cast<std::uint32_t>(w);
        std::memcpy(&p.SumStoer, words, sizeof words);
        break;
    }
    case 7:
        p.Modus = 2;
        p.Zeit2 = 4321;
        p.Zeit1 = 9999;
        break;
    case 8:
        p.HlpDsk = p.Weg = 1;
        p.Verzoegerung = 999;
        p.Zeit1 = 25;
        p.LinkTmo2Reset = 60;
        p.LinkTmo2Retry = 180;
        break;
    case 10:
    case 14:
        p.HlpDsk = 1;
        p.Zeit1 = 3;
        break;
    case 11:
        p.HlpDsk = 1;
        p.Zeit1 = 2;
        p.Bereiche[3] = 1;
        break;
    default:
        break;
    }
}

namespace {

/// Port n of module slot `slot` at table position `pos` with function `fkt`.
void FillPort(TCfgData& d, int n, int slot, std::uint32_t typ, int pos, std::uint32_t fkt) {
    TCfgPort& p = d.Port[n];
    p.PortNr = static_cast<std::uint32_t>(n);
    p.Modul = static_cast<std::uint32_t>(slot);
    p.ModulTyp = typ;
    p.ModulPos = static_cast<std::uint32_t>(pos);
    std::snprintf(p.Bez, sizeof p.Bez, "Ausgang %d", n);
    p.Invers = 1;
    p.Belegt = 1;
    FillPortFunction(p, fkt);
}

/// Slot s with module type typ and its variant on interface `schnittst`; the slot's line and
/// port counts are those the reader takes from the image into Wert28 and Wert32, and Nummer the
/// image's fixed word 10.
TCfgModul& FillSlot(TCfgData& d, int s, std::uint32_t typ, std::uint32_t variant, std::uint32_t schnittst,
                    std::uint32_t lines, std::uint32_t ports) {
    TCfgModul& m = d.Modul[s];
    m.Typ = typ;
    m.Variante = variant;
    m.Nummer = 10;
    m.SchnittstNr = schnittst;
    m.Wert28 = lines;
    m.Wert32 = ports;
    return m;
}

/// Line n of module type typ with its slot word and table position; its number is its index
/// (without NSL routing the image carries the number only as the index).
TCfgLinie& FillLine(TCfgData& d, int n, std::uint32_t slotWord, std::uint32_t typ, std::uint32_t pos,
                    const char* text) {
    TCfgLinie& l = d.Linie[n];
    l.LiNr = static_cast<std::uint32_t>(n);
    l.ModulIdx = slotWord;
    l.ModulArt = typ;
    l.ModulAdr = pos;
    l.Sirene = 1; // a line with nothing to report is not written
    std::strcpy(l.Txt, text);
    return l;
}

} // namespace

void FillModules(TCfgDocument& f) {
    TCfgData& d = f.CfgData;
    f.CfgKunde.OptBereich = 1;
    // Slot 0: a JIV input module on bus X3X5, switched off, with one line.
    FillSlot(d, 0, 2, 0, 3, 15, 8).Abgeschaltet = 1;
    FillLine(d, 40, 0, 2, 3, "Eingang 4");
    // Slot 1: a JEZ measuring module on bus X1 with a measuring line and its port.
    FillSlot(d, 1, 5, 0, 5, 2, 4);
    TCfgLinie& m = FillLine(d, 60, 1, 5, 0, "Messung");
    m.ModulFkt = 1;
    m.WertAlarm = 24;
    m.WertRuhe = 200;
    m.Widerstand = 16;
    m.Pol = m.Puls = m.Option1 = 1;
    TCfgPort& mp = d.Port[100];
    mp.PortNr = 100;
    mp.Modul = 1;
    mp.ModulTyp = 5;
    mp.Fkt = 1;
    mp.Modus = 3;
    mp.Zeit2 = 0xBEEF;
    mp.Belegt = 1; // a port read from a module's table is in use
    // Slot 2: the ESPA interface.
    FillSlot(d, 2, 17, 0, 0, 0, 0);
    d.SysErw.EspaTyp = 0;
    d.SysErw.KOZDVerb = d.SysErw.SVCVerb = d.SysErw.BusPoll = d.SysErw.JQPoll = d.SysErw.EspaDelay = 1;
    // The two ESPA words are written as 2 whatever the record holds; the reader keeps them in
    // the extension's reserved bytes 12 and 16.
    const std::uint32_t two = 2;
    std::memcpy(d.SysErw.Res000 + 12, &two, 4);
    std::memcpy(d.SysErw.Res000 + 16, &two, 4);
    // Slot 3: a GMA3216 panel interface of the TP100 kind on interface 1, and slot 4 a GMA2465
    // of the 16-line kind on interface 2, each with one panel line and one port. A panel's
    // lines and ports are chosen by their index: the reader gives them the block of 16 lines
    // plus 1 as their slot word and their table position.
    FillSlot(d, 3, 9, 41, 1, 8, 4);
    FillLine(d, 2, 1, 9, 2, "Zentrale 3");
    FillPort(d, 3, 1, 9, 3, 0);
    FillSlot(d, 4, 10, 21, 2, 16, 8).DirektNr = 3; // its status block: the reader restores into slot - 1
    FillLine(d, 4, 1, 10, 4, "Zentrale 5");
    FillPort(d, 5, 1, 10, 5, 7);
    // The reader gives each panel's interface the function of the panel's kind.
    d.SchnittstPort[1].Funktion = 4;
    d.SchnittstPort[2].Funktion = 5;
    // The status flags of the panel in slot 4 (status blocks follow at a stride of 32 bytes).
    const std::uint32_t on = 1;
    auto* status = reinterpret_cast<std::uint8_t*>(&d.GmaStatus) + 32 * 3;
    for (int b : {0, 3, 6})
        std::memcpy(status + 4 * b, &on, 4);
}

void FillPorts(TCfgDocument& f) {
    // The JIV of slot 0 carries eight ports: one of each function with a record of its own.
    const std::uint32_t functions[8] = {0, 3, 6, 7, 8, 10, 11, 14};
    for (int k = 0; k < 8; ++k)
        FillPort(f.CfgData, 8 + k, 0, 2, k, functions[k]);
}

} // namespace imagert
