/*
 * Works out what the remote-access page shows from the device type and the interface functions,
 * and tests the stored rows. PathTable and ReleaseSource return plain descriptions made of text
 * keys, which the caller still has to look up, while ReleasingLines returns finished text.
 * CheckRows runs the same row check over three record areas, each with its own idea of a duplicate
 * and of an unnumbered row. ClearUnrequestedCallbacks is the one function that changes the
 * configuration. No state is kept between calls.
 */
#include "core/RemoteAccess.h"

#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "record/CfgData.h"

#include <cstring>

namespace remote {

namespace {

constexpr TText kIsdn{"MainForm", "JQTYP_ISDN"};
constexpr TText kIp{"MainForm", "JQTYP_IP"};
constexpr TText kGsm{"MainForm", "JQTYP_GSM"};
constexpr TText kPstn{"MainForm", "JQTYP_PSTN"};

// Marks the column as shown; a path that PathTable does not assign stays hidden with 0 rows
// through the defaults of TPathColumn.
TPathColumn Column(TPathKind kind, int rows, TText title) {
    return {true, kind, rows, title};
}

template <std::size_t N> bool Empty(const char (&text)[N]) {
    return text[0] == '\0';
}
// Bounded by the field size, so a text that fills its field without a terminator is still compared
// within the field.
template <std::size_t N> bool Same(const char (&a)[N], const char (&b)[N]) {
    return std::strncmp(a, b, N) == 0;
}

/// The rows' check of one area: `same(i, j)` a duplicate, `unnumbered(i)` a row without
/// number that has settings; the duplicate message comes before the unnumbered one.
template <class Same, class Unnumbered>
const char* CheckArea(Same same, Unnumbered unnumbered, const char* sameKey, const char* onlyKey) {
    // One unnumbered row with settings is tolerated; the second one is the fault. The duplicate
    // takes precedence only within the rows reached so far: with rows 0 and 1 unnumbered and rows
    // 3 and 4 alike, row 1 already ends the search with onlyKey.
    int count = 0;
    for (int i = 0; i < 8; ++i) {
        for (int j = 0; j < 8; ++j)
            if (j != i && same(i, j)) return sameKey;
        if (unnumbered(i) && ++count == 2) return onlyKey;
    }
    return nullptr;
}

} // namespace

TPathTable PathTable(unsigned devTyp, unsigned devSubTyp) {
    TPathTable t;
    switch (devTyp) {
    case 0:
    case 8:
        t.Path[0] = Column(TPathKind::Isdn, 8, kIsdn);
        break;
    case 1:
        t.Path[0] = Column(TPathKind::Isdn, 8, kIsdn);
        t.Path[1] = Column(TPathKind::Gsm, 8, kGsm);
        break;
    case 2:
        t.Path[0] = Column(TPathKind::Isdn, 8, kIsdn);
        // Subtype 4 is left with the ISDN path alone; no other device type looks at the subtype.
        if (devSubTyp != 4) t.Path[1] = Column(TPathKind::Ip, 8, kIp);
        t.NumberCaption[1] = "LabelAdr";
        t.PanelHintPath = 1;
        break;
    case 3:
        t.Path[0] = Column(TPathKind::Ip, 8, kIp);
        t.Path[1] = Column(TPathKind::Gsm, 8, kGsm);
        t.NumberCaption[0] = "LabelAdr";
        t.PanelHintPath = 0;
        break;
    case 4:
        t.Path[0] = Column(TPathKind::Pstn, 1, kPstn);
        t.Path[1] = Column(TPathKind::Gsm, 8, kGsm);
        t.NumberCaption[0] = "LabelRufNr";
        t.PstnHead = true;
        break;
    case 5:
        t.Path[0] = Column(TPathKind::Pstn, 1, kPstn);
        t.Path[1] = Column(TPathKind::Ip, 8, kIp);
        t.NumberCaption[0] = "LabelRufNr";
        t.NumberCaption[1] = "LabelAdr";
        t.PstnHead = true;
        t.PanelHintPath = 1;
        break;
    case 6:
        t.Path[0] = Column(TPathKind::Pstn, 1, kPstn);
        t.NumberCaption[0] = "LabelRufNr";
        t.PstnHead = true;
        break;
    case 7:
    case 9:
        t.Path[0] = Column(TPathKind::Ip, 8, kIp);
        t.NumberCaption[0] = "LabelAdr";
        // Only types 7 and 9, whose sole path is IP, hide the remote time.
        t.RemoteTimeHidden = true;
        t.PanelHintPath = 0;
        break;
    case 10:
    case 11:
    case 12:
        t.Path[0] = Column(TPathKind::Gsm, 8, kGsm);
        t.NumberCaption[0] = "LabelRufNr";
        break;
    // An unknown type gets a table with both paths hidden.
    default:
        break;
    }
    return t;
}

TReleaseSource ReleaseSource(const Global_Fkt& g) {
    TReleaseSource s;
    const auto has = [&g](int function) { return g.HasSchnittstFunction(function); };
    s.Editable = has(8) || has(3);
    s.PanelColumns = s.Editable;
    s.AbiWord = has(8);
    if (has(8))
        s.PanelCaption = "LabelABI";
    else if (has(6))
        s.PanelCaption = "LabelGMACM2031";
    else if (has(5))
        s.PanelCaption = "LabelGMA";
    else if (has(13))
        s.PanelCaption = "LabelGMASintony";
    else if (has(3))
        s.PanelCaption = "LabelGMADaitem";
    else if (has(4))
        s.PanelCaption = "LabelGMAHager";
    // Set ahead of the early return, because a device with function 4 but neither 8 nor 3 is not
    // editable and still needs this flag.
    s.AlwaysZero = !s.AbiWord && has(4);
    if (!s.Editable) return s;
    // Item 0 is the choice without a release. Since function 8 or 3 is present here, exactly one
    // panel item follows as item 1; function 8 goes first, then 5, then 3.
    s.Items.push_back({"", "--"});
    if (has(8))
        s.Items.push_back({"Fernzu", "FernZuAbi"});
    else if (has(5))
        s.Items.push_back({"Fernzu", "FernZuGma"});
    else if (has(3))
        s.Items.push_back({"GMATypen", "GMA_D24000"});
    else if (has(4))
        s.Items.push_back({"GMATypen", "GMA_HAGER_TP100"});
    else if (has(13))
        s.Items.push_back({"Fernzu", "FernZuSintony"});
    else if (has(6))
        s.Items.push_back({"Fernzu", "FernZuSeconet"});
    return s;
}

std::string ReleasingLines(const Global_Fkt& g) {
    const TCfgData& d = g.Doc.CfgData;
    const bool addresses = d.SchnittstAllg.Uebertragung == 0;
    std::string s;
    int listed = 0;
    for (int i = 0; i < 256; ++i) {
        if (d.Linie[i].LiFkt != 1) continue;
        const int line = i + 1;
        // With addresses on, the search ends at the first match; the number passed is the 1-based
        // one, not the index.
        if (addresses) return std::to_string(line) + " " + g.LinieAddressText(line);
        if (listed > 0) s += ",";
        s += std::to_string(line);
        // The dots follow the sixth number without looking for a seventh, as in "1,2,3,4,5,6....".
        if (++listed == 6) return s + "....";
    }
    return s;
}

const char* CheckRows(const TCfgData& d) {
    const auto& isdn = d.WegISDN.Fernzugang;
    const char* fault = CheckArea(
        [&](int i, int j) {
            // Number and MSN count as a pair: two rows may share a number if their MSNs differ.
            // Rows with both fields empty are not duplicates of each other, or every unused row
            // would be a fault.
            return Same(isdn[i].Nr, isdn[j].Nr) && Same(isdn[i].Msn, isdn[j].Msn) &&
                   !(Empty(isdn[i].Nr) && Empty(isdn[i].Msn));
        },
        [&](int i) {
            const TCfgFernzugangIsdn& r = isdn[i];
            return Empty(r.Nr) && Empty(r.Msn) &&
                   (r.Mode != 0 || r.Qev != 0 || r.Dtmf != 0 || r.Nsl != 0 || r.Gma != 0 || r.Serial != 0 ||
                    r.RRuf != 0 || r.Ppp != 0);
        },
        "MsgFernSameAtln", "MsgFernOnlyAtn");
    if (fault != nullptr) return fault;
    const auto& gsm = d.WegGSM.Fernzugang;
    // GSM rows have no MSN, so the number alone decides, and empty numbers are left out.
    fault = CheckArea([&](int i, int j) { return !Empty(gsm[i].Nr) && Same(gsm[i].Nr, gsm[j].Nr); },
                      [&](int i) {
                          const TCfgFernzugangGsm& r = gsm[i];
                          return Empty(r.Nr) && (r.Mode != 0 || r.Nsl != 0 || r.Dtmf != 0 || r.Qev != 0 ||
                                                 r.Gma != 0 || r.Serial != 0 || r.RRuf != 0);
                      },
                      "MsgFernSameGsmNr", "MsgFernOnlyGsmNr");
    if (fault != nullptr) return fault;
    const auto& ip = d.WegIP.Fernzugang;
    const auto none = [](const TCfgFernzugangIp& r) {
        return r.IpAdr[0] == 0 && r.IpAdr[1] == 0 && r.IpAdr[2] == 0 && r.IpAdr[3] == 0;
    };
    // Compares the four address bytes. For a row without an address only Qev, Gma and Serial count
    // as settings.
    return CheckArea(
        [&](int i, int j) { return !none(ip[i]) && std::memcmp(ip[i].IpAdr, ip[j].IpAdr, 4) == 0; },
        [&](int i) { return none(ip[i]) && (ip[i].Qev != 0 || ip[i].Gma != 0 || ip[i].Serial != 0); },
        "MsgFernSameTcpAdr", "MsgFernOnlyTcpAdr");
}

// Which rows count depends on the device type. Type 3, for example, looks at the GSM rows alone,
// so a callback flag left over in an ISDN row does not keep the routines' flags alive.
void ClearUnrequestedCallbacks(TCfgData& d) {
    const std::uint32_t dev = d.Geraet.DevTyp;
    bool requested = false;
    if (dev == 1 || dev == 3 || dev == 4 || dev == 10)
        for (const TCfgFernzugangGsm& r : d.WegGSM.Fernzugang)
            requested = requested || r.RRuf != 0;
    if (dev != 3) {
        for (const TCfgFernzugangIsdn& r : d.WegISDN.Fernzugang)
            requested = requested || r.RRuf != 0;
        for (const TCfgFernzugangPstn& r : d.WegPSTN.Fernzugang)
            requested = requested || r.RRuf != 0;
    }
    // A single request is enough to leave all routine flags as they are; nothing is switched on
    // here.
    if (requested) return;
    for (auto& r : d.RoutineNsl)
        r.RRuf = 0;
    for (auto& r : d.RoutineSms)
        r.RRuf = 0;
    for (auto& r : d.RoutineVoice)
        r.RRuf = 0;
}

} // namespace remote
