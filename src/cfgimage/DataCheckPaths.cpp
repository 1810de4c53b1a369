// Rules of the plausibility check about the transmission paths, the IP network settings, the
// PPP destinations and the IP receiver interface.
#include "cfgimage/DataCheckRun.h"

#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "record/CfgData.h"
#include "record/CfgKunde.h"

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>

namespace {

// RuleVideoPppDest reads this LanPppZiel value as no destination chosen; RulePppConnection passes
// it over together with every other index above 7.
constexpr std::uint32_t kNoPppZiel = 255;

// Only the first byte decides, so a field that starts with a zero counts as empty even when older
// characters still follow it.
template <std::size_t N> bool TextEmpty(const char (&text)[N]) {
    return text[0] == '\0';
}
/// A text field up to its zero, never past its end.
template <std::size_t N> std::string FieldString(const char (&text)[N]) {
    return std::string(text, strnlen(text, N));
}

// Decimal without leading zeros (5 gives "5", not "005"); the text comparison in RuleNslOwnAddress
// depends on that form.
std::string OctetText(std::uint8_t octet) {
    return std::to_string(static_cast<unsigned>(octet));
}
// RuleIpWan takes four zero octets as an own address or gateway that was not entered.
bool AllZero(const std::uint8_t (&octets)[4]) {
    return octets[0] == 0 && octets[1] == 0 && octets[2] == 0 && octets[3] == 0;
}

bool DevTypIn(std::uint32_t devTyp, std::initializer_list<std::uint32_t> types) {
    for (const std::uint32_t t : types)
        if (t == devTyp) return true;
    return false;
}

/// The IP path is the first path of device types 3, 7 and 9 and the second of 2 and 5.
bool IpIsFirstPath(std::uint32_t devTyp) {
    return DevTypIn(devTyp, {3, 7, 9});
}
bool IpIsSecondPath(std::uint32_t devTyp) {
    return DevTypIn(devTyp, {2, 5});
}

/// The value of an NSL destination's path word that names the IP path; none without one.
bool UsesIpPath(std::uint32_t devTyp, std::uint32_t weg) {
    // Device type 3 gives true for path word 0 and false for 1; a type in neither list gives false
    // for both.
    return (IpIsFirstPath(devTyp) && weg == 0) || (IpIsSecondPath(devTyp) && weg == 1);
}

/// An operator selection that needs a chosen operator (manual, or manual then automatic).
bool OperatorMissing(std::uint32_t mode, std::uint32_t op) {
    return (mode == 1 || mode == 2) && op == 0;
}

/// Cuts the front of `rest` up to the first `sep`; the piece is empty when there is none.
std::string TakePiece(std::string& rest, char sep) {
    const std::size_t p = rest.find(sep);
    // Without a separator `rest` stays as it is. From "12.34" the first call with '.' returns "12"
    // and leaves "34"; a second one returns an empty piece and still leaves "34".
    if (p == std::string::npos) return {};
    std::string piece = rest.substr(0, p);
    rest.erase(0, p + 1);
    return piece;
}

} // namespace

void datacheck::TRun::RuleNslOwnAddress() {
    const TCfgData& d = Doc.CfgData;
    // With DHCP the device has no fixed own address that a destination could be compared with.
    if (d.WegIP.DhcpIP != 0) return;
    // Built in the form of a destination number, octets with dots and then a colon and the port,
    // because the match below is on the whole text. A number that lacks the port or carries an
    // extra blank does not match.
    const std::string own = OctetText(d.WegIP.OwnAdr[0]) + "." + OctetText(d.WegIP.OwnAdr[1]) + "." +
                            OctetText(d.WegIP.OwnAdr[2]) + "." + OctetText(d.WegIP.OwnAdr[3]) + ":" +
                            std::to_string(std::uint32_t{d.WegIP.SourcePort});
    for (const TCfgZielNsl& z : d.ZielNsl)
        for (const auto& rufNr : z.RufNr)
            if (FieldString(rufNr) == own) {
                // One finding is enough for the whole record, however many destinations repeat the
                // address.
                AddError(Texts.AreaText[AreaZiele], AllgText(TText::MsgIpSourcePortZielError));
                return;
            }
}

void datacheck::TRun::RuleIsdnSmsServer() {
    const TCfgData& d = Doc.CfgData;
    // Types 4, 5 and 6 belong to RulePstnSmsServer, which uses the same message; type 3 is asked
    // by neither rule.
    if (DevTypIn(d.Geraet.DevTyp, {3, 4, 5, 6})) return;
    if (Doc.CfgKunde.UseSms != 0 && d.WegISDN.Protokoll != 0 && TextEmpty(d.WegISDN.SMSServAbs))
        AddError(Texts.AreaText[AreaWege], AllgText(TText::MsgSmsServError));
}

void datacheck::TRun::RulePstnSmsServer() {
    const TCfgData& d = Doc.CfgData;
    if (!DevTypIn(d.Geraet.DevTyp, {4, 5, 6})) return;
    if (Doc.CfgKunde.UseSms != 0 && d.WegPSTN.Aktiv != 0 && TextEmpty(d.WegPSTN.SMSServAbs))
        AddError(Texts.AreaText[AreaWege], AllgText(TText::MsgSmsServError));
}

void datacheck::TRun::RuleUmtsInterface() {
    // The interface function is looked up only while the UMTS path is on, so a configured function
    // without the path is no finding.
    if (Doc.CfgData.WegUMTS.Aktiv != 0 && !G.HasSchnittstFunction(11))
        AddWarning(Texts.AreaText[AreaSchnittst], Text(TText::MsgUmtsError, Texts.MsgUmtsError));
}

void datacheck::TRun::RuleX31Destination() {
    const TCfgData& d = Doc.CfgData;
    if (d.WegX31.Aktiv == 0) return;
    // Names are not looked at: a path word left on the X.31 selector counts.
    for (const TCfgZielNsl& z : d.ZielNsl)
        if (z.Weg == Result.X31Selector) return;
    // Reached only when no destination's path word equals Result.X31Selector, which must therefore
    // be settled before this rule runs.
    AddError(Texts.AreaText[AreaZiele], AllgText(TText::MsgNoX31Dest));
}

// The three checks are independent, and one run can add up to three warnings with the same
// message; the suffix of the heading tells the user which PIN is meant.
void datacheck::TRun::RuleSimPin() {
    if (Ctx.SoAktiv != 0) return;
    const TCfgData& d = Doc.CfgData;
    const std::uint32_t dev = d.Geraet.DevTyp;
    const std::string& wege = Texts.AreaText[AreaWege];
    if (TextEmpty(d.WegGSM.Pin) && d.WegGSM.Aktiv != 0 && DevTypIn(dev, {1, 3, 4, 7, 8, 10, 11, 12}))
        AddWarning(wege + (dev == 7 || dev == 8 ? " (GPRS)" : " (GSM)"), AllgText(TText::MsgGSMPin));
    // Types 11 and 12 are also in the GSM list above, so both PINs are asked for when both paths
    // are on.
    if (TextEmpty(d.WegUMTS.Pin) && d.WegUMTS.Aktiv != 0 && (dev == 11 || dev == 12))
        AddWarning(wege + " (UMTS)", AllgText(TText::MsgGSMPin));
    // The external unit counts only while the IP path is set to TcpFct 2, the same condition
    // RuleExtUnitProvider uses.
    if (d.ExtUnit.Aktiv != 0 && d.WegIP.TcpFct == 2 && TextEmpty(d.ExtUnit.Pin))
        AddWarning(wege + " IP (UMTS/GPRS)", AllgText(TText::MsgGSMPin));
}

void datacheck::TRun::RuleFixedNetSmsServer() {
    for (const TCfgZielSms& z : Doc.CfgData.ZielSms) {
        // A row without a name is not in use, and a server code left in it must not raise the
        // warning.
        if (TextEmpty(z.Name)) continue;
        const std::uint32_t way = z.ServerCode;
        if (way == 2 || way == 3 || way == 5) {
            AddWarning(Texts.AreaText[AreaZiele],
                       Text(TText::MsgFestNetzServerError, Texts.MsgFestNetzServerError));
            return;
        }
    }
}

void datacheck::TRun::RuleIpWan() {
    const TCfgData& d = Doc.CfgData;
    const TCfgWegIP& ip = d.WegIP;
    const std::uint32_t dev = d.Geraet.DevTyp;
    // Which activation word belongs to the IP path depends on the device type. Result must already
    // hold both words, since their default of 0 reads as a path that is off, and the rule would
    // then end here without a finding.
    const bool ipActive =
        (IpIsFirstPath(dev) && Result.WegWord1 != 0) || (IpIsSecondPath(dev) && Result.WegWord2 != 0);
    if (!ipActive) return;

    // Without an own address the port and gateway checks below say nothing useful, so this error
    // ends the rule. DHCP and PPPoE are exempt because the address is then assigned from outside.
    if (AllZero(ip.OwnAdr) && ip.DhcpIP == 0 && ip.TcpFct != 1) {
        AddError(Texts.AreaText[AreaWege], AllgText(TText::MsgIpNichtAbschaltbar));
        return;
    }
    if (ip.TcpFct == 1) return; // PPPoE: the provider gives address and routing

    // Each flag tells whether at least one remote-access row allows that service; only the value 1
    // counts as allowed.
    bool q = false, g = false, s = false;
    for (const TCfgFernzugangIp& row : ip.Fernzugang) {
        q = q || row.Qev == 1;
        g = g || row.Gma == 1;
        s = s || row.Serial == 1;
    }
    const std::uint32_t pq = ip.TcpRPort, pg = ip.TcpGMARPort, ps = ip.TcpSerialRPort;
    // A service that some row allows needs its own port. Several missing ports still make one
    // finding, and this one does not keep the next check from adding another.
    if ((pq == 0 && q) || (pg == 0 && g) || (ps == 0 && s))
        AddError(Texts.AreaText[AreaWege], AllgText(TText::MsgRemPortError));
    // Ports of 0 are unused and never clash with each other: 0, 0 and 5000 pass, while 5000, 5000
    // and 0 are an error.
    if ((pq != 0 && pq == pg) || (pq != 0 && pq == ps) || (ps != 0 && ps == pg))
        AddError(Texts.AreaText[AreaWege], AllgText(TText::MsgPortError));

    // A numeric destination outside the own subnet can only be reached through a gateway.
    if (ip.DhcpIP != 0 || !AllZero(ip.Gate1Adr)) return;
    const std::string a[4] = {OctetText(ip.OwnAdr[0]), OctetText(ip.OwnAdr[1]), OctetText(ip.OwnAdr[2]),
                              OctetText(ip.OwnAdr[3])};
    const std::string m[4] = {OctetText(ip.SubAdr[0]), OctetText(ip.SubAdr[1]), OctetText(ip.SubAdr[2]),
                              OctetText(ip.SubAdr[3])};
    for (const TCfgZielNsl& z : d.ZielNsl) {
        // Only the path word selects the destinations here; a row without a name is examined too.
        if (!UsesIpPath(dev, z.Weg)) continue;
        for (const auto& rufNr : z.RufNr) {
            std::string rest = FieldString(rufNr);
            // Host names and other non-numeric entries cannot be held against the subnet mask, so
            // they are passed over.
            if (!Global_Fkt::IsNumericIpPortText(rest)) continue;
            const std::string b1 = TakePiece(rest, '.');
            const std::string b2 = TakePiece(rest, '.');
            const std::string b3 = TakePiece(rest, '.');
            const std::string b4 = TakePiece(rest, ':');
            // The fourth piece is cut at the colon, so a number without a port leaves it empty and
            // is skipped instead of being compared with a missing octet.
            if (b1.empty() || b2.empty() || b3.empty() || b4.empty()) continue;
            if (!Global_Fkt::IsSameSubnet(a[0], a[1], a[2], a[3], m[0], m[1], m[2], m[3], b1, b2, b3, b4)) {
                AddError(Texts.AreaText[AreaZiele], AllgText(TText::MsgZieleIpGateError));
                // Leaves only the loop over this destination's numbers: each destination gives at
                // most one finding, and the next one is still examined.
                break;
            }
        }
    }
}

void datacheck::TRun::RulePppConnection() {
    const TCfgData& d = Doc.CfgData;
    const std::uint32_t index = d.WegIP.LanPppZiel;
    // Guards the array access below; the value for no destination, 255, ends here as well.
    if (index > 7) return;
    const TCfgPppZiel& p = d.PppZiel[index];
    // One value other than zero is enough to pass. The message counts from 1, so index 0 is
    // reported as destination 1.
    if (p.Perma == 0 && p.VBTime == 0 && p.IdelTime == 0)
        AddWarning(Texts.AreaText[AreaPPP],
                   AllgText(TText::MsgPPPVerbindungError) + std::to_string(index + 1));
}

void datacheck::TRun::RuleGsmProvider() {
    const TCfgData& d = Doc.CfgData;
    // Unlike RuleSimPin, this rule does not limit the device types; the type only chooses the
    // suffix of the heading.
    if (d.WegGSM.Aktiv == 0 || !OperatorMissing(d.WegGSM.OpMode, d.WegGSM.OpCode)) return;
    const std::uint32_t dev = d.Geraet.DevTyp;
    AddError(Texts.AreaText[AreaWege] + (dev == 7 || dev == 8 ? " (GPRS)" : " (GSM)"),
             AllgText(TText::MsgNoGsmProvider));
}

void datacheck::TRun::RuleUmtsProvider() {
    const TCfgData& d = Doc.CfgData;
    if (d.WegUMTS.Aktiv != 0 && OperatorMissing(d.WegUMTS.OpMode, d.WegUMTS.OpCode))
        AddError(Texts.AreaText[AreaWege] + " (UMTS)", AllgText(TText::MsgNoGsmProvider));
}

void datacheck::TRun::RuleExtUnitProvider() {
    const TCfgData& d = Doc.CfgData;
    // An operator left over in a unit that is off, or while TcpFct is not 2, is not asked about.
    if (d.ExtUnit.Aktiv != 0 && d.WegIP.TcpFct == 2 && OperatorMissing(d.ExtUnit.OpMode, d.ExtUnit.OpCode))
        AddError(Texts.AreaText[AreaWege] + " (UMTS/GPRS)", AllgText(TText::MsgNoGsmProvider));
}

void datacheck::TRun::RulePollBelowPppIdle() {
    const TCfgData& d = Doc.CfgData;
    // Shortest poll interval per path word, 0 while none is known. Destinations without a name,
    // with an interval of 0 or with a path word above 1 do not take part.
    std::uint32_t p[2] = {0, 0};
    for (const TCfgZielNsl& z : d.ZielNsl) {
        if (TextEmpty(z.Name) || z.Weg > 1) continue;
        const std::uint32_t interval = z.PollReqIntv;
        std::uint32_t& shortest = p[z.Weg];
        // The test for 0 lets the first interval in; after that only a smaller one replaces it.
        // Intervals of 120, 0 and 60 on one path leave 60.
        if (interval != 0 && (shortest == 0 || interval < shortest)) shortest = interval;
    }
    const std::uint32_t idle1 = d.PppZiel[0].IdelTime, idle2 = d.PppZiel[1].IdelTime;
    std::uint32_t t1 = 0, t2 = 0;
    // The device type decides which path is held against which PPP idle time. A time left at 0
    // switches off the comparison for that path, as it does for the types not listed.
    switch (d.Geraet.DevTyp) {
    case 2:
    case 8:
        t2 = idle2;
        break;
    case 3:
    case 9:
        t1 = idle1;
        break;
    case 7:
    case 12:
        t1 = idle1;
        t2 = idle2;
        break;
    default:
        break;
    }
    // Equal values already warn: a shortest interval of 60 against an idle time of 60 is reported,
    // 59 is not. Both paths share one warning.
    if ((p[0] != 0 && t1 != 0 && p[0] >= t1) || (p[1] != 0 && t2 != 0 && p[1] >= t2))
        AddWarning(Texts.AreaText[AreaWege] + "/" + Texts.AreaText[AreaZiele],
                   Text(TText::MsgZieleWegePPPVerbindungError, Texts.MsgZieleWegePPPVerbindungError));
}

void datacheck::TRun::RuleVideoPppDest() {
    const TCfgData& d = Doc.CfgData;
    // Only the value for no destination counts; an index that points to an unnamed PPP destination
    // raises nothing here.
    if (d.Geraet.DevSubTyp == 4 && d.WegIP.LanFunction != 0 && d.WegIP.LanPppZiel == kNoPppZiel)
        AddWarning(Texts.AreaText[AreaWege], AllgText(TText::MsgNoPPPZielVideo));
}

void datacheck::TRun::RuleJulK5Dest() {
    const TCfgData& d = Doc.CfgData;
    const std::uint32_t grp = d.Geraet.GrpTyp;
    if ((grp == 1 || grp == 3) && TextEmpty(d.IpReceiver.Name))
        AddError(Texts.AreaText[AreaSchnittst], Text(TText::MsgJulK5Error, Texts.MsgJulK5Error));
}

void datacheck::TRun::RuleIpReceiverSide() {
    const TCfgData& d = Doc.CfgData;
    const std::uint32_t grp = d.Geraet.GrpTyp;
    // Selects the IP side the receiver uses: 0 is held against WanAktiv, for group types 1 and 3
    // only, and 1 against LanFunction. Other values give no finding.
    const std::uint32_t side = d.IpReceiver.Opt1;
    if (((grp == 1 || grp == 3) && d.WegIP.WanAktiv == 0 && side == 0) ||
        (d.WegIP.LanFunction == 0 && side == 1))
        AddError(Texts.AreaText[AreaSchnittst], Text(TText::MsgJulK5IPNotAktiv, Texts.MsgJulK5IPNotAktiv));
}

void datacheck::TRun::RulePppoeDest() {
    const TCfgData& d = Doc.CfgData;
    // PPP destinations are needed on the WAN side only when it runs PPPoE, which is TcpFct 1.
    if (d.WegIP.TcpFct != 1) return;
    bool need[2] = {false, false};
    // Marks which of the first two PPP destinations the device type needs: types 3 and 11 the
    // first, 7 the second, 12 both. Other types have nothing to check.
    switch (d.Geraet.DevTyp) {
    case 3:
    case 11:
        need[0] = true;
        break;
    case 7:
        need[1] = true;
        break;
    case 12:
        need[0] = need[1] = true;
        break;
    default:
        return;
    }
    const bool missing =
        (need[0] && TextEmpty(d.PppZiel[0].Name)) || (need[1] && TextEmpty(d.PppZiel[1].Name));
    if (!missing) return;
    for (const TCfgZielNsl& z : d.ZielNsl) {
        // A missing PPP destination matters only once a named NSL destination uses a path other
        // than the one X31Selector names. The first such row gives the single error; without one
        // the rule stays quiet.
        if (TextEmpty(z.Name) || z.Weg == Result.X31Selector) continue;
        AddError(Texts.AreaText[AreaPPP], AllgText(TText::MsgNoPPPZiel));
        return;
    }
}
