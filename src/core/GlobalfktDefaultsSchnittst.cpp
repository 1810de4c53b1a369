// The interface records built from the serial settings and module codes of older files.
#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "rtl/Cp1252.h"

namespace {

// Sets up interface records 2 to 6 and module slot 1 from a mode, two module codes and four baud
// and function pairs. The pairs are first brought into table range, then the records are decided
// one after another, each from the pairs and codes that apply to it. Modul[1] is shared by several
// branches, so a later branch overwrites what an earlier one stored there and the order of the
// blocks matters.
constexpr std::uint32_t kBaud[4] = {1200, 9600, 19200, 115200};
constexpr std::uint32_t kFunktion[10] = {0, 1, 1, 9, 2, 0, 3, 5, 11, 7};

// One serial setting of an older file, its index and code already brought into range.
struct Pair {
    int baud;
    int fkt;
    // A baud index of 0 with a function of 0 counts as no setting. Index 0 is also the entry for
    // 1200 baud, so such a pair needs a nonzero function to count.
    bool Set() const { return baud != 0 || fkt != 0; }
    bool BothSet() const { return baud != 0 && fkt != 0; }
};

// Out-of-range values fall back to baud index 1 (9600) and function 0, which keeps the table
// lookups in bounds. Since the fallback baud is nonzero, Normalize(7, 12) gives {1, 0}: Set() is
// true, BothSet() false.
Pair Normalize(int baud, int fkt) {
    return {baud >= 0 && baud <= 3 ? baud : 1, fkt >= 0 && fkt <= 9 ? fkt : 0};
}

// Writes three fields only; the others keep what the record held before.
void Unfilled(TCfgSchnittstPort& r) {
    r.Aktiv = 0;
    r.Funktion = 0;
    r.Baudrate = 9600;
}

// Leaves Paritaet alone, so each caller sets it after this call.
void Filled(TCfgSchnittstPort& r, std::uint32_t portNr, const Pair& from) {
    r.Aktiv = 1;
    r.SchnittstNr = portNr;
    r.DatenBits = 8;
    r.StopBits = 1;
    r.PortOption = 0;
    r.Funktion = kFunktion[from.fkt];
    r.Baudrate = kBaud[from.baud];
}

std::uint32_t Parity(bool even) {
    return even ? 'e' : 'n';
}

// The panel module behind interface record `rec`: slot 1 gets the variant and the record.
void UsePanel(TCfgData& d, TCfgSchnittstPort& r, int type, int code, std::uint32_t schnittst) {
    TCfgModul& slot1 = d.Modul[1];
    slot1.Variante = static_cast<std::uint32_t>(Global_Fkt::FileCodeToModulVariant(type, code));
    r.Funktion = static_cast<std::uint32_t>(Global_Fkt::ModulVariantToLegacyType(type, code));
    slot1.SchnittstNr = schnittst;
}

} // namespace

void Global_Fkt::ConvertLegacySchnittst(int mode, int code2, int code3, int baud1, int fkt1, int baud2,
                                        int fkt2, int baud3, int fkt3, int baud4, int fkt4) {
    TCfgData& d = Doc.CfgData;
    const std::uint32_t k = Doc.CfgKunde.DevKind;
    const Pair p1 = Normalize(baud1, fkt1);
    const Pair p2 = Normalize(baud2, fkt2);
    const Pair p3 = Normalize(baud3, fkt3);
    const Pair p4 = Normalize(baud4, fkt4);
    const int m = mode == 1 ? 2 : mode == 2 ? 3 : mode == 3 ? 5 : 0;
    const bool kind42 = k == 4 || k == 2;
    const bool fkt2Panel = p2.fkt == 4 || p2.fkt == 7;

    TCfgSchnittstPort& r2 = d.SchnittstPort[2];
    if ((p1.baud != 0 && p1.fkt == 3) || (p2.baud != 0 && p2.fkt == 3)) {
        const std::uint32_t dev = d.Geraet.DevTyp;
        const bool gprs = dev == 7 || dev == 8 || dev == 12;
        // Funktion and Baudrate from p1 are replaced just below, so it does not matter whether p1
        // or p2 carried function 3.
        Filled(r2, 2, p1);
        r2.Funktion = gprs ? 10 : 9;
        r2.Baudrate = gprs ? 19200 : 9600;
        rtl::ToRecordText(r2.TypName, gprs ? "GPRS" : "GSM");
        r2.Paritaet = Parity(false);
    } else {
        Unfilled(r2);
    }

    TCfgSchnittstPort& r3 = d.SchnittstPort[3];
    const bool first = p1.BothSet() && k == 0;
    if (first || (p2.Set() && p2.fkt != 3 && (kind42 || (!fkt2Panel && code2 != 1)))) {
        Filled(r3, 3, k != 0 ? p2 : p1);
        // Taken before UsePanel overwrites Funktion. A source function of 7 maps to 5 in kFunktion
        // and so counts here.
        const bool panelFkt = r3.Funktion == 5 || r3.Funktion == 6;
        r3.Paritaet = Parity(p2.fkt == 1 || p2.fkt == 2 || first || (mode != 0 && panelFkt));
        if (mode != 0 && panelFkt) {
            UsePanel(d, r3, 10, m, 3);
            // Runs after the mode's panel, so with both present code2 decides the variant and
            // Funktion.
            if (code2 != 0) UsePanel(d, r3, 9, code2, 3);
        }
    } else {
        Unfilled(r3);
    }

    TCfgSchnittstPort& r4 = d.SchnittstPort[4];
    if ((p3.Set() && kind42) || ((p3.Set() || code2 == 1 || fkt2Panel) && !kind42)) {
        Filled(r4, 4, fkt2Panel && k != 4 ? p2 : p3);
        r4.Paritaet = Parity(p3.fkt == 1 || p3.fkt == 2 || mode != 0);
        // With function 0 in p3 the baud rate comes from p2, with 6 or 7 from p3. If mode and
        // code2 are both set and p3.fkt is 0, the mode branch further down runs later and wins.
        if (code2 != 0 && p3.fkt == 0) {
            UsePanel(d, r4, 9, code2, 4);
            r4.Baudrate = kBaud[p2.baud];
        }
        if (code2 != 0 && p3.fkt == 6) {
            UsePanel(d, r4, 9, code2, 4);
            r4.Baudrate = kBaud[p3.baud];
        }
        if (mode != 0 && p3.fkt == 0) {
            UsePanel(d, r4, 10, m, 4);
            r4.Baudrate = kBaud[p2.baud];
        }
        if (mode != 0 && p3.fkt == 7) {
            UsePanel(d, r4, 10, m, 4);
            r4.Baudrate = kBaud[p3.baud];
        }
    } else {
        Unfilled(r4);
    }

    TCfgSchnittstPort& r5 = d.SchnittstPort[5];
    if (p4.Set()) {
        Filled(r5, 5, p4);
        r5.Paritaet = Parity(p4.fkt == 1 || p4.fkt == 2 || p4.fkt == 7);
    } else {
        Unfilled(r5);
    }

    TCfgSchnittstPort& r6 = d.SchnittstPort[6];
    if (code3 != 0) {
        r6.Aktiv = 0;
        r6.SchnittstNr = 6;
        r6.Funktion = 8;
        r6.DatenBits = 8;
        r6.StopBits = 1;
        r6.Paritaet = Parity(false);
        r6.PortOption = 0;
        // Comes after records 3 and 4, so this variant replaces one that a panel left in the slot.
        d.Modul[1].Variante = static_cast<std::uint32_t>(FileCodeToModulVariant(7, code3));
        d.Modul[1].Anbindung = 2;
    } else {
        Unfilled(r6);
    }
}
