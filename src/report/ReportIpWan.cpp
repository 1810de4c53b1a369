// The IP path's WAN interfaces and the DSL modem: the first WAN and the DSL modem as groups of
// the transmission-path block, the second WAN of IP type 5 as a block of its own.
#include "core/Globalfkt.h"
#include "core/fields/DslModem.h"
#include "core/fields/WegIP.h"
#include "record/CfgData.h"
#include "report/Report.h"
#include "report/ReportBlocks.h"
#include "report/ReportFields.h"

namespace report {

namespace {

constexpr const char* kWanSection = "FrameWeg";

// The device types with a WAN of their own. Both WAN blocks ask this first and then the subtype: 4
// prints neither block, 5 prints both, and any other prints the first alone.
bool HasIpWan(const TReport& r) {
    switch (r.Data.Geraet.DevTyp) {
    case 2:
    case 3:
    case 5:
    case 7:
    case 9:
        return true;
    default:
        return false;
    }
}

// Label and value come from separate rows, so that WriteIp2Ext can print LAN addresses under WAN
// labels. WriteIpWan1 passes the same row twice.
void WanAddressLine(TReport& r, fields::TFieldId label, fields::TFieldId value) {
    r.Out.AddLine(Label(r, label), Dotted(r, value), 1);
}

} // namespace

void WriteIpWan1(TReport& r) {
    using namespace fields::WegIP;
    if (!HasIpWan(r) || r.Data.Geraet.DevSubTyp == 4) return;
    const Global_Fkt& gf = r.Source.Gf;
    r.Out.LabelWidthAdd = 15;
    // The number is added just for subtype 5, where a second block headed "2" exists to be told
    // apart from this one.
    r.Out.AddLine(r.Text(kWanSection, "WegCfg"),
                  r.Text("MainForm", "JQTYP_IP") + (r.Data.Geraet.DevSubTyp == 5 ? "1" : ""), 0);
    // An inactive WAN borrows the text for value 0 from the list of LanFunction; the stored
    // LanFunction plays no part in it.
    ValueLine(r, TcpFct,
              Word(r, WanAktiv) == 0 ? ItemText(r, LanFunction, 0)
                                     : ChoiceText(r, TcpFct) + "    " + ChoiceText(r, WanLanMode));
    ValueLine(r, DhcpIP, YesNo(r, DhcpIP));
    // Exactly 1 means the address is assigned, and the name is printed. Any other word prints the
    // three fixed addresses. The DNS and time server rows below follow the same rule, each by its
    // own switch.
    if (Word(r, DhcpIP) == 1) {
        ValueLine(r, DHCPName, Chars(r, DHCPName));
    } else {
        for (const fields::TFieldId id : {OwnAdr, SubAdr, Gate1Adr})
            WanAddressLine(r, id, id);
    }
    ValueLine(r, DhcpDNS, YesNo(r, DhcpDNS));
    if (Word(r, DhcpDNS) != 1) {
        WanAddressLine(r, Dns1Adr, Dns1Adr);
        WanAddressLine(r, Dns2Adr, Dns2Adr);
    }
    ValueLine(r, SourcePort, ULongToStr(Word(r, SourcePort)));
    ValueLine(r, TcpRPort, ULongToStr(Word(r, TcpRPort)));
    // The panel interface's port, by what carries the panel.
    const std::string panelPort = ULongToStr(Word(r, TcpGMARPort));
    // The three tests are independent of each other. With function 8 and module variant 10 both
    // present, the same port is printed twice, under two labels.
    if (gf.HasSchnittstFunction(8)) r.Out.AddLine(r.Text(kWanSection, "LabelRemotePAbi"), panelPort, 1);
    if (gf.HasModulVariant(10)) ValueLine(r, TcpGMARPort, panelPort);
    if (gf.HasModulVariant(9)) ValueLine(r, TcpSerialRPort, ULongToStr(Word(r, TcpSerialRPort)));
    ValueLine(r, FireWall, YesNo(r, FireWall));
    ValueLine(r, Ping, YesNo(r, Ping));
    ValueLine(r, DhcpNTP, YesNo(r, DhcpNTP));
    if (Word(r, DhcpNTP) != 1) ValueLine(r, NtpServ, Chars(r, NtpServ));
    ValueLine(r, NtpInterv, ULongToStr(Word(r, NtpInterv)));
    r.BlockEnd();
    r.Out.LabelWidthAdd = 0;
}

// Writes the modem as a group of its own. Type 0 stands for no modem and returns before the label
// width is changed, so nothing has to be put back.
void WriteDslModem(TReport& r) {
    using namespace fields::DslModem;
    const std::uint32_t typ = Word(r, Typ);
    if (typ == 0) return;
    r.Out.LabelWidthAdd = 15;
    r.Out.AddLine(r.Text("FormDSLModem", "FormName"), "", 0);
    ValueLine(r, Typ, ChoiceText(r, Typ));
    // The line parameters belong to type 1; for the other types the block ends after the type
    // line.
    if (typ == 1) {
        ValueLine(r, Vci, ULongToStr(Word(r, Vci)));
        ValueLine(r, Vpi, ULongToStr(Word(r, Vpi)));
        for (const fields::TFieldId id : {ModeProtEncap, Annex, AtmEncap})
            ValueLine(r, id, ChoiceText(r, id));
    }
    r.BlockEnd();
    r.Out.LabelWidthAdd = 0;
}

// Mirrors the address part of WriteIpWan1, but reads the LAN rows. Whoever changes a label or the
// order there should look here as well, or the two blocks will no longer match.
void WriteIp2Ext(TReport& r) {
    using namespace fields::WegIP;
    if (!HasIpWan(r) || r.Data.Geraet.DevSubTyp != 5) return;
    // The second WAN is the LAN interface's bytes under the first WAN's labels.
    r.Out.LabelWidthAdd = 15;
    r.Out.AddLine(r.Text(kWanSection, "WegCfg"), r.Text("MainForm", "JQTYP_IP") + "2", 0);
    const std::uint32_t mode = Word(r, LanFunction);
    ValueLine(r, LanFunction,
              ChoiceText(r, LanFunction) + (mode != 0 ? "    " + ChoiceText(r, LanMode) : ""));
    // Here and in the lines below, the first id gives the label and the second the value: the
    // caption of DhcpIP stands beside the word of LanDhcp.
    r.Out.AddLine(Label(r, DhcpIP), YesNo(r, LanDhcp), 1);
    if (Word(r, LanDhcp) == 1) {
        ValueLine(r, Wan2DHCPName, Chars(r, Wan2DHCPName));
    } else {
        WanAddressLine(r, OwnAdr, LanAdr);
        WanAddressLine(r, SubAdr, LanMask);
        // The gateway has a row of its own for the second WAN, unlike the address and the mask,
        // which are the LAN's.
        WanAddressLine(r, Gate1Adr, Wan2Gate1Adr);
    }
    r.Out.AddLine(Label(r, FireWall), YesNo(r, LanFirewall), 1);
    r.Out.AddLine(Label(r, Ping), YesNo(r, LanPing), 1);
    r.BlockEnd();
    r.Out.LabelWidthAdd = 0;
}

} // namespace report
