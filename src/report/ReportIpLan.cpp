// The internal IP network: the LAN interface with its ping supervision and, in VPN mode, the VPN
// tunnels; then port forwarding and the DHCP server, the external UMTS unit and the IP
// destinations of the panel interface, each under its own condition.
#include "core/FieldCatalogue.h"
#include "core/Globalfkt.h"
#include "core/fields/ExtUnit.h"
#include "core/fields/Vpn.h"
#include "core/fields/WegIP.h"
#include "record/CfgData.h"
#include "report/Report.h"
#include "report/ReportBlocks.h"
#include "report/ReportFields.h"

namespace report {

namespace {

constexpr const char* kLanSection = "FrameWegIpIntern";
constexpr std::uint32_t kVpnMode = 3;
// Stored in LanPppZiel when no destination is chosen; printed as "----".
constexpr std::uint32_t kNoPppZiel = 255;

/// The mask that stands for a stored key, PIN or password: never the secret itself.
std::string Masked(const std::string& secret) {
    // The mask has five characters whatever the length of the secret, so it does not give the
    // length away. An empty secret stays empty, which lets the reader see that none is stored.
    return secret.empty() ? std::string() : std::string("*****");
}

/// The four activation cells of a dynamic tunnel, each yes/no negated when asked.
std::string ActivationText(TReport& r, int i, bool negated) {
    using namespace fields::Vpn;
    std::string text;
    for (const fields::TFieldId id : {Line, KZV, HlpDsk, Freig}) {
        const std::uint32_t word = Word(r, id, i);
        // Negated, a word of 0 becomes 1 and any other word becomes 0; otherwise the stored word
        // is passed on as it is. Each cell is 12 wide so that the four line up.
        text += Cell(Label(r, id) + ":" + r.Out.JaNeinText(negated ? (word == 0 ? 1 : 0) : word), 12);
    }
    return text;
}

// Prints one tunnel record; WriteLan calls it for each record of the area while the LAN block is
// still open.
void Tunnel(TReport& r, int i) {
    using namespace fields::Vpn;
    const std::string endPoint = Dotted(r, ServAdr, i);
    // An end point of all zeros marks an unused record. The test stands before the first output,
    // so such a record leaves not even an empty line.
    if (endPoint == "0.0.0.0") return;
    r.Out.AddEmptyLines(1);
    r.Out.AddLine(Label(r, VPNBez) + std::to_string(i), Chars(r, VPNBez, i), 1);
    const std::uint32_t weg = Word(r, Weg, i), typ = Word(r, Typ, i);
    const std::string path =
        (weg < 2 ? r.Out.WegTypName[weg] : std::string()) + " / " + ChoiceText(r, Typ, i) + "   ";
    for (const bool negated : {false, true})
        ValueLine(r, Typ, path + (typ == 2 ? ActivationText(r, i, negated) : std::string()), i);
    ValueLine(r, ServAdr, endPoint + ":" + IntToStr(Word(r, ServerPort, i)), i);
    ValueLine(r, DevID, Chars(r, DevID, i), i);
    ValueLine(r, ServerName, Chars(r, ServerName, i), i);
    ValueLine(r, ClientPort, IntToStr(Word(r, ClientPort, i)), i);
    ValueLine(r, Ident, Chars(r, Ident, i), i);
    ValueLine(r, AuthKey, Masked(Chars(r, AuthKey, i)), i);
    ValueLine(r, VPNKey, Masked(Chars(r, VPNKey, i)), i);
    ValueLine(r, KeyLen, ChoiceText(r, KeyLen, i), i);
    struct TNet {
        fields::TFieldId Name, Adr, Mask;
    };
    for (const TNet& net : {TNet{NetName1, Net1Adr, Net1Mask}, TNet{NetName2, Net2Adr, Net2Mask}}) {
        if (const std::string name = Chars(r, net.Name, i); !name.empty()) ValueLine(r, net.Name, name, i);
        // All octets 255 is no network.
        for (const fields::TFieldId id : {net.Adr, net.Mask})
            if (Octets(r, id, i) != std::array<std::uint8_t, 4>{255, 255, 255, 255})
                ValueLine(r, id, Dotted(r, id, i), i);
    }
}

void WriteLan(TReport& r) {
    using namespace fields::WegIP;
    const std::uint32_t dev = r.Data.Geraet.DevTyp, ipTyp = r.Data.Geraet.DevSubTyp;
    // Subtype 4 gets past the next test on every device type, yet on types 10 to 12 this stays
    // false, and the firewall, ping and pass-through rows are then left out.
    const bool lan = ipTyp != 5 && dev != 10 && dev != 11 && dev != 12;
    if (ipTyp != 4 && !lan) return;
    const std::uint32_t mode = Word(r, LanFunction);
    // Set after the early return above, so that each path which widens the labels also reaches the
    // reset at the end.
    r.Out.LabelWidthAdd = 8;
    r.Out.AddLine(r.Text(kLanSection, "WegCfg"), "", 0);
    ValueLine(r, LanFunction,
              ChoiceText(r, LanFunction) + (mode != 0 ? "    " + ChoiceText(r, LanMode) : ""));
    // With mode 0 the block is just its heading and the function line. An alarm box also skips the
    // address and ping details, but not the tunnels, which are tested separately below.
    if (!r.Source.AlarmBox && mode != 0) {
        ValueLine(r, LanAdr, Dotted(r, LanAdr));
        ValueLine(r, LanMask, Dotted(r, LanMask));
        if (lan)
            for (const fields::TFieldId id : {LanFirewall, LanPing, LanPassThrough})
                ValueLine(r, id, YesNo(r, id));
        if (ipTyp == 4) {
            // A record number the page never stores names no destination.
            const std::uint32_t ziel = Word(r, LanPppZiel);
            // The value 255 is tested first, as it would otherwise be taken for an index. A
            // smaller number picks a name from PppZielName, which must be filled before this block
            // is written.
            ValueLine(r, LanPppZiel,
                      ziel == kNoPppZiel                ? std::string("----")
                      : ziel < std::size(r.PppZielName) ? r.PppZielName[ziel]
                                                        : std::string());
        }
        r.Out.AddEmptyLines(1);
        r.Out.AddLine(r.Text(kLanSection, "GroupBoxPing"), "", 1);
        // Two words share one line and one label: 1 and 30 print as "1:30".
        ValueLine(r, PingIntMin, IntToStr(Word(r, PingIntMin)) + ":" + IntToStr(Word(r, PingIntSek)));
        ValueLine(r, PingRetries, IntToStr(Word(r, PingRetries)));
        ValueLine(r, PingRetryDelay, IntToStr(Word(r, PingRetryDelay)));
        ValueLine(r, PingCheckAdr, Dotted(r, PingCheckAdr));
    }
    if (mode == kVpnMode)
        for (int i = 0; i < fields::Area(fields::TAreaId::Vpn).Count; ++i)
            Tunnel(r, i);
    r.BlockEnd();
    r.Out.LabelWidthAdd = 0;
}

// Writes the external unit under the general transmission-path heading, whose value names the
// unit. The PIN goes through Masked like the tunnel keys.
void WriteExtUnit(TReport& r) {
    using namespace fields::ExtUnit;
    r.Out.AddLine(r.Text("FrameWeg", "WegCfg"),
                  r.Text("FrameWeg", "FctExtZOQ") + "  " + r.Text("MainForm", "JQTYP_UMTS") + "/" +
                      r.Text("MainForm", "JQTYP_GPRS"),
                  0);
    ValueLine(r, Pin, Masked(Chars(r, Pin)));
    ValueLine(r, ModemTyp, ChoiceText(r, ModemTyp));
    r.Out.AddLine(r.Text("FrameWeg", "LabelModemPort"), "", 1);
    ValueLine(r, Apn, Chars(r, Apn));
    ValueLine(r, OpMode, ChoiceText(r, OpMode));
    ValueLine(r, OpCode, IntToStr(Word(r, OpCode)));
    r.BlockEnd();
}

} // namespace

// Runs the blocks in their printed order. Each block opens and closes itself, so one that does not
// apply can drop out without touching its neighbours.
void WriteIpInt(TReport& r) {
    using namespace fields::WegIP;
    WriteLan(r);
    // The word is read again here because WriteLan may have returned without output; port
    // forwarding and DHCP depend on the LAN function, not on whether the LAN block was printed.
    if (Word(r, LanFunction) != 0) {
        WritePortForwarding(r);
        WriteDhcpServer(r);
    }
    if (Word(r, TcpFct) == 2) WriteExtUnit(r);
    const std::uint32_t grpTyp = r.Data.Geraet.GrpTyp;
    // The group type picks at most one of the two destination blocks: 1 and 3 the receiver, 2 the
    // panel destinations. The block after them depends on the slot function instead and can follow
    // either.
    if (grpTyp == 1 || grpTyp == 3) WriteJulK5Ziel(r);
    if (grpTyp == 2) WriteGmaIpZiele(r);
    if (r.Source.Gf.HasSchnittstFunction(13)) WriteTranspZiele(r);
}

} // namespace report
