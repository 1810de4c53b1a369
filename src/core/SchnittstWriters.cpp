/*
 * Turns the functions chosen for the serial slots into record contents: port records, derived
 * entries in the module slots, and zeroed remote-access words in the path rows. ClearModuleSlots
 * has to run before RegisterDerivedModules, which only fills empty slots and would otherwise add
 * second entries. The port index of a module and the decision to clear remote access come from
 * Global_Fkt, so they follow the functions it reports, not the slot array passed in.
 */
#include "core/SchnittstWriters.h"

#include "core/Globalfkt.h"
#include "record/CfgData.h"
#include "record/CfgKunde.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace schnittst {

namespace {

constexpr int kRates[] = {1200, 9600, 19200, 115200};
constexpr std::uint32_t kEven = 'e';
constexpr std::uint32_t kNone = 'n';

struct TDefaults {
    const char* Name;
    int Rate;
    std::uint32_t Parity;
};

// Returns false for 0, 8 to 10 and negative functions and then leaves `out` untouched; every
// number above 13 gets an empty name, 9600 and kNone.
bool DefaultsOf(int function, TDefaults& out) {
    switch (function) {
    case 1:
        out = {"QEV I/O", 9600, kEven};
        return true;
    case 2:
        out = {"remote", 19200, kNone};
        return true;
    case 3:
    case 4:
        out = {"GMA3216", 19200, kNone};
        return true;
    case 5:
    case 6:
    case 12:
        out = {"GMA2465", 19200, kEven};
        return true;
    case 13:
        out = {"GMA2465", 1200, kEven};
        return true;
    case 7:
        out = {"ESPA", 9600, kNone};
        return true;
    case 11:
        out = {"UMTS", 115200, kNone};
        return true;
    default:
        if (function > 13) {
            out = {"", 9600, kNone};
            return true;
        }
        return false;
    }
}

// The words are named by their place in a row: the path pages own their meaning.
template <class Row> void ZeroWord(Row& row, std::size_t offset) {
    static_assert(std::is_trivially_copyable_v<Row>);
    const std::uint32_t zero = 0;
    // Copied bytewise because offsets such as 91 are not multiples of four, so a direct 32-bit
    // store could be misaligned.
    std::memcpy(reinterpret_cast<unsigned char*>(&row) + offset, &zero, sizeof zero);
}

// The offsets are byte positions inside the row types and, for `ipItself`, inside WegIP as a
// whole; a changed record layout silently moves the word that gets zeroed.
void ClearRows(TCfgData& d, std::size_t isdn, std::size_t gsm, std::size_t ip, std::size_t pstn,
               std::size_t ipItself) {
    for (int r = 0; r < 8; ++r) {
        ZeroWord(d.WegISDN.Fernzugang[r], isdn);
        ZeroWord(d.WegGSM.Fernzugang[r], gsm);
        ZeroWord(d.WegIP.Fernzugang[r], ip);
        ZeroWord(d.WegPSTN.Fernzugang[r], pstn);
    }
    ZeroWord(d.WegIP, ipItself);
}

} // namespace

bool IsPanelFunction(int function) {
    return function == 3 || function == 4 || function == 5 || function == 6 || function == 12 ||
           function == 13;
}

void StoreSlotRecord(TCfgData& d, int record, int number, int function, const std::string& name,
                     int baudIndex, int parity) {
    if (record < 3 || record > 6) return;
    TCfgSchnittstPort& p = d.SchnittstPort[record];
    std::string typName = name;
    std::int64_t rate = baudIndex;
    std::uint32_t par = static_cast<std::uint32_t>(parity);
    TDefaults def{};
    if (DefaultsOf(function, def)) {
        if (typName.empty() || function > 13) typName = def.Name;
        rate = baudIndex >= 0 && baudIndex < 4 ? kRates[baudIndex] : def.Rate;
        if (parity == 255) par = def.Parity;
        // Function 11 and those above 13 override whatever the caller chose, so index 0 for
        // function 11 still stores 115200.
        if (function == 11 || function > 13) {
            rate = def.Rate;
            par = def.Parity;
        }
        p.DatenBits = 8;
        p.StopBits = 1;
    } else {
        // No serial device of this page: the fixed framing of an unused port.
        p.DatenBits = 8;
        p.StopBits = 1;
    }
    // Record 6 is stored as inactive whatever its function, and its number is 6 even if `number`
    // differs.
    p.Aktiv = record == 6 ? 0 : (function != 0 ? 1 : 0);
    p.SchnittstNr = static_cast<std::uint32_t>(record == 6 ? 6 : number);
    p.Funktion = static_cast<std::uint32_t>(function);
    p.Baudrate = static_cast<std::uint32_t>(rate);
    p.Paritaet = par;
    p.PortOption = 0;
    std::memset(p.TypName, 0, sizeof p.TypName);
    std::memcpy(p.TypName, typName.data(), std::min(typName.size(), sizeof p.TypName - 1));
}

int DerivedModulTyp(int function) {
    switch (function) {
    case 3:
    case 4:
        return 9;
    case 5:
    case 6:
    case 12:
    case 13:
        return 10;
    case 7:
        return 17;
    case 8:
        return 7;
    default:
        return 0;
    }
}

void AddInterfaceModule(TCfgData& d, int function, int variant, int direct, int portIndex) {
    for (const TCfgModul& m : d.Modul)
        if (m.Typ == 18) return;
    for (TCfgModul& m : d.Modul) {
        if (m.Typ != 0) continue;
        // With `direct` 1 the `function` argument already is a module type: 10 stays 10, whereas
        // function 5 without it is mapped to 10.
        m.Typ = static_cast<std::uint32_t>(direct == 1 ? function : DerivedModulTyp(function));
        m.Variante = static_cast<std::uint32_t>(variant);
        if (function == 8) {
            m.Anbindung = 2;
            m.DirektNr = 0;
            m.SchnittstNr = 0;
        } else if (direct == 1) {
            m.Anbindung = 1;
            m.DirektNr = 0;
        } else {
            m.Anbindung = 0;
            m.SchnittstNr = static_cast<std::uint32_t>(portIndex);
        }
        return;
    }
}

bool IsDerivedTyp(std::uint32_t typ) {
    return typ == 7 || typ == 9 || typ == 10 || typ == 17 || typ == 18;
}

void ClearModuleSlots(TCfgData& d) {
    for (int s = 0; s < 16; ++s) {
        TCfgModul& m = d.Modul[s];
        const bool derived = IsDerivedTyp(m.Typ) || (m.Typ != 0 && m.Anbindung != 0);
        // Slot 0 keeps an entry such as type 5 with Anbindung 0, but type 9 there is derived and
        // goes.
        if (s == 0 && !derived) continue;
        m.Typ = 0;
        m.Variante = 0;
        m.Abgeschaltet = 0;
        m.SuML = 0;
    }
}

void RegisterDerivedModules(TCfgData& d, TCfgKunde& k, const Global_Fkt& gf, const TFunctions& f,
                            const std::array<int, kSlots>& panelTypes) {
    const auto add = [&](int function, int variant, int direct) {
        AddInterfaceModule(d, function, variant, direct, gf.GetSchnittstIndex(function));
    };
    if (f[SlotX1] == 13) add(13, 26, 0);
    // X3X5 comes first, so its panel takes the lower empty slot when both slots have one.
    for (const TSlot s : {SlotX3X5, SlotX2}) {
        switch (f[s]) {
        case 3:
            add(3, 42, 0);
            break;
        case 4:
            if (s == SlotX2) add(4, 41, 0);
            break;
        case 5:
            add(5, panelTypes[s] == 1 ? 22 : 21, 0);
            break;
        case 6:
            add(6, 23, 0);
            break;
        case 13:
            add(13, 26, 0);
            break;
        default:
            break;
        }
    }
    // A list without a selection (-1) counts as item 0 and gives variant 11; item 2 gives 13.
    if (f[SlotX6] == 8) add(8, 11 + std::max(0, panelTypes[SlotX6]), 0);
    if (gf.HasSchnittstFunction(7)) add(7, 0, 0);
    // The group entry has to follow the panels and ESPA, since a type 18 entry added earlier would
    // make their calls return without effect.
    const std::uint32_t grp = d.Geraet.GrpTyp;
    if (grp == 1 || grp == 3) {
        k.UseSms = 1;
        add(18, 0, 1);
    } else if (grp == 4) {
        add(10, 27, 1);
    }
}

// Each offset lies four bytes after its counterpart in ClearPanelRemoteAccess, so the two words
// are neighbours and both lists must change together.
void ClearFzsRemoteAccess(TCfgData& d) {
    ClearRows(d, 116, 91, 12, 91, 102);
}

void ClearPanelRemoteAccess(TCfgData& d) {
    ClearRows(d, 112, 87, 8, 87, 98);
}

void ClearUnusedRemoteAccess(TCfgData& d, const Global_Fkt& gf) {
    if (!gf.HasSchnittstFunction(2)) ClearFzsRemoteAccess(d);
    bool anyPanel = false;
    // Function 8 counts as a panel here although IsPanelFunction leaves it out.
    for (int f : {3, 4, 8, 6, 5, 13, 12})
        anyPanel = anyPanel || gf.HasSchnittstFunction(f);
    if (!anyPanel) ClearPanelRemoteAccess(d);
}

void StoreEspaWords(TCfgData& d, bool espaShown, bool jqPollShown) {
    TCfgSysErw& e = d.SysErw;
    // Hidden ESPA wins over the poll rule: with both arguments false JQPoll ends as 0, not 1.
    if (!espaShown)
        e.KOZDVerb = e.SVCVerb = e.BusPoll = e.JQPoll = e.EspaTyp = e.EspaDelay = 0;
    else if (!jqPollShown)
        e.JQPoll = 1;
}

std::optional<int> GroupWayItem(const TCfgData& d) {
    const std::uint32_t grp = d.Geraet.GrpTyp;
    if (grp == 1 || grp == 3) return d.IpReceiver.Opt1 < 2 ? static_cast<int>(d.IpReceiver.Opt1) : -1;
    // One destination with way 1 is enough to show 1, even if the others differ; storing that item
    // then sets all of them to 1.
    if (grp == 2)
        return std::any_of(std::begin(d.GmaIpZiel), std::end(d.GmaIpZiel),
                           [](const TCfgGmaIpZiel& z) { return z.Opt1 == 1; })
                   ? 1
                   : 0;
    return std::nullopt;
}

void StoreGroupWay(TCfgData& d, int item) {
    // Lets the -1 of GroupWayItem pass through a store without overwriting a way the list cannot
    // show.
    if (item < 0) return;
    const std::uint32_t grp = d.Geraet.GrpTyp, way = static_cast<std::uint32_t>(item);
    if (grp == 1 || grp == 3) d.IpReceiver.Opt1 = way;
    if (grp == 2)
        for (TCfgGmaIpZiel& z : d.GmaIpZiel)
            z.Opt1 = way;
}

} // namespace schnittst
