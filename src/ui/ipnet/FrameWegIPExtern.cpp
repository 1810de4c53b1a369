/*
 * Shows one WAN interface, and by its index decides which record fields the same set of controls
 * edits. Two tables create the controls, the address entries follow, then the port rows are placed
 * below them, and last the handlers are attached and the record is loaded. The function list
 * drives everything else: its change handler shows, hides, enables and moves controls, then runs
 * the DHCP handlers, which lock the entries DHCP supplies, and finally informs the path page. A
 * store checks the texts before it writes, puts the addresses into the record first and the bound
 * controls last, and reports a refusal through the document's error flag.
 */
#include "ui/ipnet/FrameWegIPExtern.h"

#include "core/CfgDocument.h"
#include "core/FieldCatalogue.h"
#include "core/Globalfkt.h"
#include "core/IpInterfaceRules.h"
#include "core/IpPathChecks.h"
#include "core/ProgramContext.h"
#include "core/fields/WegIP.h"
#include "rtl/Cp1252.h"
#include "rtl/Dialogs.h"
#include "ui/core/GlobalfktControls.h"
#include "ui/iface/FormDSLModem.h"
#include "ui/ipnet/FrameWegIP.h"
#include "ui/ipnet/IpNetFrames.h"
#include "ui/kit/Bindings.h"
#include "ui/kit/CfgPage.h"
#include "ui/kit/FormNeutral.h"
#include "ui/kit/FrameIpAdr.h"
#include "ui/kit/Layout.h"
#include "ui/kit/PageHost.h"
#include "ui/kit/PageTexts.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/Label.h"
#include "vcl/StyledControls.h"

#include <initializer_list>

namespace {

namespace F = fields::WegIP;
using kit::Entry;
using kit::Into;
using kit::kCaption;
using kit::kDropDownList;
using kit::kHidden;
using P = TFrameIpExtern;

// clang-format off
// What both interfaces show, bound to no field or bound below by interface.
constexpr kit::TCtl<P> kShared[] = {
    {Into<&P::LabelTcpFct>, "LabelTcpFct", {8, 10, 118, 13}, 0, -1, kCaption},
    {Into<&P::CBoxTcpFct>, "CBoxTcpFct", {130, 7, 137, 21}, 0, 0, kDropDownList},
    {Into<&P::LabelLanMode>, "LabelLanMode", {8, 32, 118, 13}, 0, -1, kCaption},
    {Into<&P::ButtonModem>, "ButtonModem", {272, 6, 110, 23}, 0, -1, kHidden},
    {Into<&P::LabelPPP>, "LabelPPP", {8, 55, 370, 13}, 0, -1, kCaption | kHidden},
    {Into<&P::LabelDHCPName>, "LabelDHCPName", {8, 99, 118, 13}, 0, -1, kCaption},
    {Into<&P::LabelFireWall>, "LabelFireWall", {8, 0, 200, 13}, 0, -1, kCaption},
    {Into<&P::LabelPing>, "LabelPing", {8, 0, 200, 13}, 0, -1, kCaption},
    {Into<&P::ButtonAlBox>, "ButtonAlBox", {272, 30, 110, 23}, 0, -1, kCaption | kHidden},
    {Into<&P::ChBoxALBox>, "ChBoxALBox", {250, 33, 17, 17}, 0, -1, kHidden},
    {Into<&P::LabelALBox>, "LabelALBox", {272, 56, 110, 13}, 0, -1, kCaption | kHidden},
    {Into<&P::ButtonPortForW>, "ButtonPortForW", {250, 0, 130, 23}, 0, -1, kCaption | kHidden},
};
// A top of 0 in these tables is no final position: PlacePortRows stacks those controls once the
// address entries exist. What is listed here and in neither of the other tables stays null on the
// second interface, so code that runs for both must test such a member or branch on WanIndex
// first.
constexpr kit::TCtl<P> kWan1[] = {
    {Into<&P::CBoxLanMode>, "CBoxLanMode", {130, 30, 137, 21}, F::WanLanMode, 1, kDropDownList},
    {Into<&P::ChBoxDhcpIP>, "ChBoxDhcpIP", {8, 73, 260, 17}, F::DhcpIP, 2},
    {Into<&P::EditDHCPName>, "EditDHCPName", {130, 96, 137, 21}, F::DHCPName, 3},
    {Into<&P::ChBoxDhcpDNS>, "ChBoxDhcpDNS", {8, 200, 260, 17}, F::DhcpDNS, 7},
    {Into<&P::ChBoxDhcpNTP>, "ChBoxDhcpNTP", {8, 275, 260, 17}, F::DhcpNTP, 10},
    {Into<&P::LabelNtpInterv>, "LabelNtpInterv", {8, 301, 118, 13}, 0, -1, kCaption},
    {Into<&P::EditNtp>, "EditNtp", {130, 297, 50, 21}, Entry(F::NtpInterv).Limited(4), 11},
    {Into<&P::LabelNtpServ>, "LabelNtpServ", {8, 326, 118, 13}, 0, -1, kCaption | kHidden},
    {Into<&P::EditNtpAdr>, "EditNtpAdr", {130, 323, 237, 21}, F::NtpServ, 12, kHidden},
    {Into<&P::LabelSourcePort>, "LabelSourcePort", {8, 0, 200, 13}, 0, -1, kCaption},
    {Into<&P::EditSourcePort>, "EditSourcePort", {221, 0, 50, 19}, Entry(F::SourcePort).Limited(5), 13},
    {Into<&P::LabelRemotePort>, "LabelRemotePort", {8, 0, 200, 13}, 0, -1, kCaption},
    {Into<&P::EditTcpRPort>, "EditTcpRPort", {221, 0, 50, 19}, Entry(F::TcpRPort).Limited(5), 14},
    {Into<&P::LabelRemotePGMA>, "LabelRemotePGMA", {8, 0, 200, 13}, 0, -1, kCaption | kHidden},
    {Into<&P::EditTcpGMARPort>, "EditTcpGMARPort", {221, 0, 50, 19}, Entry(F::TcpGMARPort).Limited(5), 15, kHidden},
    {Into<&P::LabelRemotePSerial>, "LabelRemotePSerial", {8, 0, 200, 13}, 0, -1, kCaption | kHidden},
    {Into<&P::EditTcpSerialRPort>, "EditTcpSerialRPort", {221, 0, 50, 19}, Entry(F::TcpSerialRPort).Limited(5), 16, kHidden},
    {Into<&P::ChBoxFireWall>, "ChBoxFireWall", {221, 0, 17, 17}, F::FireWall, 17},
    {Into<&P::ChBoxPing>, "ChBoxPing", {221, 0, 17, 17}, F::Ping, 18},
    {Into<&P::PanelsysCheck>, "PanelsysCheck", {8, 470, 370, 45}, 0, -1, kHidden},
    {Into<&P::LabelSysChkDelay>, "LabelSysChkDelay", {8, 18, 80, 13}, 0, -1, kCaption, "PanelsysCheck"},
    {Into<&P::EditSysChkDelay>, "EditSysChkDelay", {92, 15, 50, 21}, Entry(F::SysChkDelay).Limited(4), 19, 0, "PanelsysCheck"},
    {Into<&P::LabelSysChkInt>, "LabelSysChkInt", {180, 18, 80, 13}, 0, -1, kCaption, "PanelsysCheck"},
    {Into<&P::EditSysChkInt>, "EditSysChkInt", {264, 15, 50, 21}, Entry(F::SysChkInt).Limited(4), 20, 0, "PanelsysCheck"},
};
// The second WAN interface edits the bytes the LAN interface has on other devices.
constexpr kit::TCtl<P> kWan2[] = {
    {Into<&P::CBoxLanMode>, "CBoxLanMode", {130, 30, 137, 21}, F::LanMode, 1, kDropDownList},
    {Into<&P::ChBoxDhcpIP>, "ChBoxDhcpIP", {8, 73, 260, 17}, F::LanDhcp, 2},
    {Into<&P::EditDHCPName>, "EditDHCPName", {130, 96, 137, 21}, F::Wan2DHCPName, 3},
    {Into<&P::ChBoxFireWall>, "ChBoxFireWall", {221, 0, 17, 17}, F::LanFirewall, 17},
    {Into<&P::ChBoxPing>, "ChBoxPing", {221, 0, 17, 17}, F::LanPing, 18},
};
// clang-format on

constexpr kit::TAlias kAliases[] = {{"LabelTcpFct", "LabelTCPActiv"},  {"LabelFireWall", "ChBoxFireWall"},
                                    {"LabelPing", "ChBoxPing"},        {"LabelALBox", "LabelAlarmbox"},
                                    {"ButtonAlBox", "ButtonAlarmbox"}, {"LabelTcpFct", "LabelTCPActiv"}};

// One address entry and the field it edits on either interface. A Wan2 of {} is an invalid id,
// which means that WAN 2 has no such entry and its member stays null.
struct TEntryPlace {
    TFrameIP_Adr* TFrameIpExtern::*Member;
    const char* Name;
    const char* LabelKey;
    const std::uint32_t* Alt;
    const char* ErrorKey;
    fields::TFieldId Wan1;
    fields::TFieldId Wan2;
    int Top;
};
const TEntryPlace kEntries[] = {
    {&P::FrameOwnAdr, "FrameOwnAdr", "LabelTCPAdr", ipnetui::kAlt0000, "MsgIPAdrError", F::OwnAdr, F::LanAdr,
     120},
    {&P::FrameSubAdr, "FrameSubAdr", "LabelSubNetMask", ipnetui::kAltMask24, "MsgIPSubNError", F::SubAdr,
     F::LanMask, 145},
    {&P::FrameGate1Adr, "FrameGate1Adr", "LabelGateway1", ipnetui::kAlt0000, "MsgIPGatewError", F::Gate1Adr,
     F::Wan2Gate1Adr, 170},
    {&P::FrameDns1Adr, "FrameDns1Adr", "LabelDns1", ipnetui::kAlt0000, "MsgIPAdrError", F::Dns1Adr, {}, 220},
    {&P::FrameDns2Adr, "FrameDns2Adr", "LabelDns2", ipnetui::kAlt0000, "MsgIPAdrError", F::Dns2Adr, {}, 245},
    {&P::FrameNtpAdr,
     "FrameNtpAdr",
     "LabelNtpServ",
     ipnetui::kAlt0000,
     "MsgIPGatewError",
     F::NtpAdr,
     {},
     321},
};

/// The controls' column, right of labels as wide as "Time server interval".
constexpr int kEditLeft = 126;
/// The rows the PPP layout moves up.
constexpr int kPppShift = 200;
/// A port row: the edit 19 high, its label 3 px lower, the next row 22 px below.
constexpr int kRowStep = 22;

// Accepts digits only, so a sign, a blank or a decimal point makes the text no number. An empty
// text is none either; the callers decide for themselves whether empty is allowed.
bool IsNumber(const std::string& text) {
    if (text.empty()) return false;
    for (char ch : text)
        if (ch < '0' || ch > '9') return false;
    return true;
}

} // namespace

TFrameIpExtern::TFrameIpExtern(TCfgPage& page, int wanIndex)
    : kit::TKitFrame(page, "FrameWeg"), WanIndex(wanIndex) {
    // In force for the whole constructor, including the alarm-box changes near its end, so Mark()
    // does not report the configuration as modified when a page is merely opened.
    const kit::TPageKit::TFillGuard fill(Kit());
    SetName(wanIndex == 0 ? "Frame1IpExtern" : "Frame2IpExtern");
    SetBounds(0, 0, 390, 520);
    PanelTCP = new TAdvGroupBox(this);
    PanelTCP->SetName("PanelTCP");
    PanelTCP->SetParent(this);
    PanelTCP->SetBounds(0, 0, 390, 520);
    PanelTCP->SetCaption("");
    Texts().SetAliases(kAliases);
    kit::Build(*this, PanelTCP, kShared, &Texts());
    if (WanIndex == 0)
        kit::Build(*this, PanelTCP, kWan1, &Texts());
    else
        kit::Build(*this, PanelTCP, kWan2, &Texts());
    Texts().Apply(*this);
    ChBoxDhcpIP->SetCaption(Texts().Text("ChBoxDhcpIP"));
    if (ChBoxDhcpDNS != nullptr) ChBoxDhcpDNS->SetCaption(Texts().Text("ChBoxDhcpDNS"));
    if (ChBoxDhcpNTP != nullptr) ChBoxDhcpNTP->SetCaption(Texts().Text("ChBoxDhcpNTP"));
    ChBoxFireWall->SetCaption("   ");
    ChBoxPing->SetCaption("   ");
    zoqCfgErrorText_ = Texts().Text("MsgZOQCfgError");
    // Ethernet mode right below the function.
    CBoxLanMode->SetTop(CBoxTcpFct->Top() + CBoxTcpFct->Height() + 2);
    LabelLanMode->SetTop(CBoxLanMode->Top() + 2);
    // The mode list shows its longest entry whole; the alarm box's button beside it keeps its
    // right edge and gives up what the list takes.
    if (const int grow = CBoxLanMode->WidthForEntries() - CBoxLanMode->Width(); grow > 0) {
        // If the longest entry needs 157 pixels, grow is 20: the list becomes 157 wide, and the
        // button moves from 272 to 292 and shrinks from 110 to 90, so its right edge stays at 382.
        CBoxLanMode->SetWidth(CBoxLanMode->Width() + grow);
        ButtonAlBox->SetBounds(ButtonAlBox->Left() + grow, ButtonAlBox->Top(), ButtonAlBox->Width() - grow,
                               ButtonAlBox->Height());
    }

    int tab = 4;
    for (const TEntryPlace& e : kEntries) {
        const fields::TFieldId id = WanIndex == 0 ? e.Wan1 : e.Wan2;
        // Leaves out the DNS and NTP entries on WAN 2; the tab number counts only the entries that
        // are really made.
        if (!id.Valid()) continue;
        TFrameIP_Adr* entry =
            ipnetui::MakeIpEntry(Page(), this, PanelTCP, {e.Name, "FrameWeg", e.LabelKey, e.Alt, e.ErrorKey, false, kEditLeft},
                                 ipnetui::FieldAt(Page(), id), 4, e.Top);
        entry->TabOrder = tab++;
        this->*(e.Member) = entry;
    }
    // Needs the address entries from the loop above, as the port rows are stacked below the last
    // of them. It runs for both interfaces, although WAN 2 only gets its rows placed.
    BuildWan1();
    BindFunction();

    Binding(EditDHCPName).Keys(Global_Fkt::KeyPressHostName);
    EditDHCPName->OnExit = [this](TObject*) {
        if (Kit().Filling()) return;
        // Whether the pointer rests on the host's back button is passed on to the name check; a
        // page without a host counts as not leaving.
        const bool onBack = Page().Host() != nullptr && Page().Host()->PointerOnBack();
        GlobalFktControls::CheckDhcpNameFirstChar(Gf(), EditDHCPName, onBack);
    };
    Binding(ChBoxDhcpIP).OnChange([this] { ChBoxDhcpIPClick(); });
    if (ChBoxDhcpNTP != nullptr) Binding(ChBoxDhcpNTP).OnChange([this] { ChBoxDhcpNTPClick(); });
    if (ChBoxDhcpDNS != nullptr) Binding(ChBoxDhcpDNS).OnChange([this] { ChBoxDhcpDNSClick(); });
    ChBoxALBox->OnClick = [this](TObject*) { ChBoxALBoxClick(true); };
    ButtonModem->OnClick = Bind(this, &TFrameIpExtern::ButtonModemClick);
    ButtonPortForW->OnClick = Bind(this, &TFrameIpExtern::ButtonPortForWClick);
    ButtonAlBox->OnClick = Bind(this, &TFrameIpExtern::ButtonAlBoxClick);

    // Loading comes after the handlers and the function binding exist, because it ends in the
    // function's change handler, which brings the whole layout into line with the record.
    LoadStore(0);
    if (Ctx().AlarmBox != 0) {
        // The alarm-box variant: Ethernet fixed, no remote-access port, the box's port set.
        TCfgWegIP& ip = Doc().CfgData.WegIP;
        CBoxTcpFct->SetItemIndex(1);
        // Only WAN 1 writes these two fields. The second interface has its function in another
        // field, which the store further down fills from the list.
        if (WanIndex == 0) {
            ip.WanAktiv = 1;
            ip.TcpFct = 0;
        }
        CBoxTcpFct->SetEnabled(false);
        CBoxTcpFctChange();
        // A port already in the record wins; the context's default fills in only for 0.
        if (ip.AlarmBox.Port == 0) ip.AlarmBox.Port = static_cast<std::uint32_t>(Ctx().AlarmBoxPort);
        ChBoxALBox->SetChecked(true);
        ChBoxALBox->SetEnabled(false);
        if (EditTcpRPort != nullptr) {
            EditTcpRPort->SetText("0");
            ipnetui::ShowAll({EditTcpRPort, LabelRemotePort}, false);
        }
        ChBoxALBoxClick();
        // The forced choices go into the record at once, so it agrees with the locked controls
        // even if the user never stores the page. With ViewOnly set the record stays as it is.
        if (Doc().CfgKunde.ViewOnly == 0) LoadStore(1);
    }
    UpdateLayout();
    if (Doc().CfgKunde.ViewOnly == 1) EnableControls(false);
}

TFrameIpExtern::~TFrameIpExtern() = default;

void TFrameIpExtern::BuildWan1() {
    if (WanIndex != 0) {
        // The second interface has none of the controls handled below, so it leaves here after
        // placing its rows.
        PlacePortRows();
        return;
    }
    ChBoxDhcpDNS->SetTop(200);
    ChBoxDhcpNTP->SetTop(275);
    EditNtp->SetTop(297);
    LabelNtpInterv->SetTop(301);
    // The panel port's caption by the panel interface the device has.
    if (Gf().HasSchnittstFunction(8))
        LabelRemotePGMA->SetCaption(Texts().Text("LabelRemotePAbi"));
    else if (Gf().HasSchnittstFunction(5) || Gf().HasSchnittstFunction(6) || Gf().HasSchnittstFunction(13))
        LabelRemotePGMA->SetCaption(Texts().Text("LabelRemotePGMA"));
    else if (Gf().HasSchnittstFunction(3))
        LabelRemotePGMA->SetCaption(Texts().Text("LabelRemotePGMADaitem"));
    else if (Gf().HasSchnittstFunction(4))
        LabelRemotePGMA->SetCaption(Texts().Text("LabelRemotePGMAHager"));
    // The text is the NTP server only where host names are allowed; else the address is.
    Binding(EditNtpAdr).When([this] { return HostNames(); });
    for (TEdit* e : {EditNtp, EditSourcePort, EditTcpRPort, EditTcpGMARPort, EditTcpSerialRPort}) {
        // An empty port or interval is a valid entry and stores 0. The change handler below
        // therefore lets an empty text stand, so the user can clear the edit before typing a new
        // number.
        Binding(e).EmptyStores(0);
        // A pasted text that is no number empties the edit; it stores 0.
        Binding(e).OnChange([e] {
            if (!e->Text().empty() && !IsNumber(e->Text())) e->SetText("");
        });
    }
    for (TEdit* e : {EditSysChkDelay, EditSysChkInt}) {
        Binding(e).EmptyStores(0);
        Binding(e).OnChange([e] {
            // Unlike the edits above, these never stay empty: clearing one puts "0" back
            // immediately.
            if (!IsNumber(e->Text())) e->SetText("0");
        });
    }
    ipnetui::ShowAll({ButtonAlBox, LabelALBox}, Ctx().AlarmBox != 0);
    const TCfgData& d = Doc().CfgData;
    const std::uint32_t t = d.Geraet.DevTyp;
    if (t == 3 || t == 9 || t == 7) {
        // Device type 7 takes its name from PPP record 1, types 3 and 9 from record 0. Without a
        // name the caption ends in dashes.
        const std::string name = rtl::FromRecordText(d.PppZiel[t == 7 ? 1 : 0].Name);
        LabelPPP->SetCaption(LabelPPP->Caption() + (name.empty() ? " ----" : " " + name));
    }
    PlacePortRows();
}

void TFrameIpExtern::PlacePortRows() {
    // Stacks the port rows from the lowest address entry down, so a missing row leaves no gap. On
    // WAN 1 the NTP entry at 321 gives 367 for the source port and 389 for the remote port;
    // without further rows the firewall box is at 411, ping at 431 and the port-forwarding button
    // at 456. On WAN 2 the gateway at 170 puts the firewall box at 195.
    int top = WanIndex == 0 ? FrameNtpAdr->Top() + 21 + 25 : FrameGate1Adr->Top() + 25;
    auto row = [&top](TLabel* label, TEdit* edit) {
        edit->SetTop(top);
        label->SetTop(top + 3);
        top += kRowStep;
    };
    if (WanIndex == 0) {
        row(LabelSourcePort, EditSourcePort);
        row(LabelRemotePort, EditTcpRPort);
        const bool abi = Gf().HasSchnittstFunction(8);
        const bool daitem = Gf().HasSchnittstFunction(3);
        if (abi || daitem) {
            if (abi) LabelRemotePGMA->SetCaption(Texts().Text("LabelRemotePAbi"));
            ipnetui::ShowAll({LabelRemotePGMA, EditTcpGMARPort}, true);
            // With both the row takes the second place and the first stays empty.
            if (abi && daitem) top += kRowStep;
            row(LabelRemotePGMA, EditTcpGMARPort);
        }
        if (Gf().HasSchnittstFunction(2)) {
            ipnetui::ShowAll({LabelRemotePSerial, EditTcpSerialRPort}, true);
            row(LabelRemotePSerial, EditTcpSerialRPort);
        }
    }
    ChBoxFireWall->SetTop(top);
    LabelFireWall->SetTop(top + 2);
    ChBoxPing->SetTop(top + 20);
    LabelPing->SetTop(top + 22);
    ButtonPortForW->SetTop(top + 45);
    if (WanIndex != 0) return;
    // Takes a snapshot of the normal positions for MoveHomeRows. It must run after the last row is
    // placed, and a control added to the rows has to be listed here too, or it stays behind when
    // the PPP layout moves up.
    homeCount_ = 0;
    for (TControl* c : std::initializer_list<TControl*>{
             LabelNtpInterv, EditNtp, FrameNtpAdr, LabelSourcePort, EditSourcePort, LabelRemotePort,
             EditTcpRPort, LabelRemotePGMA, EditTcpGMARPort, LabelRemotePSerial, EditTcpSerialRPort,
             LabelFireWall, LabelPing, ChBoxFireWall, ChBoxPing, ButtonPortForW}) {
        homeControls_[homeCount_] = c;
        homeTop_[homeCount_++] = c->Top();
    }
}

void TFrameIpExtern::BindFunction() {
    const TCfgData& d = Doc().CfgData;
    const int count = ipnet::WanItemCount(d.Geraet.DevTyp, d.Geraet.DevSubTyp, Ctx().AlarmBox != 0);
    CBoxTcpFct->Items().Add(Ctx().Text("FrameWegIpIntern", "WegDisabled"));
    static constexpr const char* kItems[] = {"FctEth", "FctPPPoE", "FctExtZOQ"};
    // Item 0 is "off" on both interfaces. WAN 1 offers count - 1 functions behind it, so a count
    // of 4 gives all three texts; WAN 2 offers just the first.
    for (int i = 1; i < (WanIndex == 0 ? count : 2); ++i)
        CBoxTcpFct->Items().Add(Texts().Text(kItems[i - 1]));
    if (WanIndex == 0) {
        // One list stands for two record fields, the switch and the function, so a plain value
        // binding does not fit. Loading leaves the selection alone when WanItemOf finds no item,
        // and storing leaves both fields alone when nothing is selected.
        Bindings()
            .Custom(
                CBoxTcpFct,
                [this, count] {
                    const TCfgWegIP& ip = Doc().CfgData.WegIP;
                    const int item = ipnet::WanItemOf(ip.WanAktiv, ip.TcpFct, count);
                    if (item >= 0) CBoxTcpFct->SetItemIndex(item);
                },
                [this](std::string&) {
                    TCfgWegIP& ip = Doc().CfgData.WegIP;
                    const int item = CBoxTcpFct->ItemIndex();
                    // A function the list does not offer stays as it is.
                    if (item < 0) return true;
                    // Item 0 stores 0 in both fields. Item 2 stores 1 as the switch and
                    // kWanFctValue[2] as the function.
                    ip.WanAktiv = item > 0 ? 1 : 0;
                    ip.TcpFct = item > 0 ? ipnet::kWanFctValue[item] : 0;
                    return true;
                })
            .SetField(&fields::Field(F::TcpFct));
    } else {
        // The second interface needs one field only: item 0 stands for 0 and item 1 for 4 in
        // LanFunction.
        Bindings()
            .Values(CBoxTcpFct, KIT_FIELD(Doc().CfgData.WegIP.LanFunction), {0, 4})
            .SetField(&fields::Field(F::LanFunction));
    }
    Binding(CBoxTcpFct).OnChange([this] { CBoxTcpFctChange(true); });
    // The selection before the record is loaded. WAN 1 of a device with DevSubTyp 5 starts without
    // one, and it stays that way if the record matches no item.
    CBoxTcpFct->SetItemIndex(d.Geraet.DevSubTyp == 5 ? (WanIndex == 1 ? 0 : -1) : 1);
}

int TFrameIpExtern::FctValueSelected() const {
    const int item = CBoxTcpFct->ItemIndex();
    // The bounds keep the index within items 1 to 3; no selection and "off" both give 0. A caller
    // that must tell "off" from a function therefore also asks SwitchedOn().
    return item > 0 && item < 4 ? static_cast<int>(ipnet::kWanFctValue[item]) : 0;
}

bool TFrameIpExtern::SwitchedOn() const {
    return CBoxTcpFct->ItemIndex() > 0;
}

bool TFrameIpExtern::HostNames() const {
    // This option decides which of two controls holds the NTP server: the text edit when host
    // names are allowed, the address entry otherwise. Load, store and layout all branch on it and
    // must agree.
    return (Doc().CfgKunde.OptFlags & kCfgOptDNSName) != 0;
}

void TFrameIpExtern::Mark() const {
    // The handlers also run while a record is being shown, and then nothing may be marked as
    // modified.
    if (!Kit().Filling()) Gf().SetCfgModified();
}

void TFrameIpExtern::SetBox(TCheckBox* box, bool checked) {
    // For boxes set by a rule and not by the user: the guard keeps the change from counting as an
    // edit. The callers run the matching click handler themselves where its effects are needed.
    const kit::TPageKit::TFillGuard quiet(Kit());
    box->SetChecked(checked);
}

void TFrameIpExtern::LoadStore(int dir) {
    if (dir == 0) {
        const kit::TPageKit::TFillGuard fill(Kit());
        TCfgWegIP& ip = Doc().CfgData.WegIP;
        // NtpServ leads; the address follows it where no host names are allowed.
        if (WanIndex == 0 && !HostNames()) ipnet::NtpAddressOf(rtl::FromRecordText(ip.NtpServ), ip.NtpAdr);
        // The address derived from NtpServ must be in the record before this point, since the
        // entries below show what the record holds.
        Bindings().Load();
        for (TFrameIP_Adr* e :
             {FrameOwnAdr, FrameSubAdr, FrameGate1Adr, FrameDns1Adr, FrameDns2Adr, FrameNtpAdr})
            if (e != nullptr) e->LoadStore(0);
        // Called directly so that the layout follows the loaded item. If the item is the same as
        // at the last call it returns at once, and the controls keep their state.
        CBoxTcpFctChange();
        ChBoxALBoxClick();
        return;
    }
    if (StoreLocked()) return;
    // Clears an earlier refusal, so a caller that stores several pages has to look at the flag
    // between them.
    Doc().StoreError = 0;
    if (WanIndex == 0)
        StoreWan1();
    else
        StoreWan2();
}

bool TFrameIpExtern::StoreLocked() const {
    return Doc().CfgKunde.ViewOnly != 0;
}

// Works in three stages: questions and checks on the texts, then the address entries, then the
// bindings. Up to the end of the checks only edits are changed and not the record. Most checks
// apply only while the interface is on, but its values are stored in either case.
bool TFrameIpExtern::StoreWan1() {
    TCfgDocument& doc = Doc();
    const bool on = SwitchedOn();
    auto refuse = [this](const std::string& message) {
        Kit().Refuse(message);
        return false;
    };
    if (!HostNames()) {
        const ipnet::TOctetTexts ntp = ipnetui::OctetTexts(*FrameNtpAdr);
        if (on && FrameNtpAdr->Visible() && ipnet::AllEmpty(ntp))
            ipnetui::SetOctetTexts(*FrameNtpAdr, {"0", "0", "0", "0"});
        const bool given = !ipnet::AllZero(ipnetui::OctetTexts(*FrameNtpAdr)) || ChBoxDhcpNTP->Checked();
        if (given && on && ipnet::NumberOr0(EditNtp->Text()) == 0) {
            if (rtl::MsgBox(Ctx().MsgAllgText("MsgNtpIntvError"), "", rtl::MB_YESNO | rtl::MB_ICONQUESTION) !=
                rtl::IDYES) {
                doc.StoreError = 1;
                return false;
            }
            EditNtp->SetText("1440");
        }
    }
    const std::array<TEdit*, 4> ports = {EditSourcePort, EditTcpRPort, EditTcpGMARPort, EditTcpSerialRPort};
    std::array<ipnet::TPortEdit, 4> edits;
    // Visibility goes along with the text, so that the check can tell a port the device shows from
    // one it does not.
    for (std::size_t i = 0; i < 4; ++i)
        edits[i] = {ports[i]->Text(), ports[i]->Visible()};
    const ipnet::TWanPortsVerdict verdict = ipnet::CheckWanPorts(edits, Ctx());
    {
        // The texts from the check go back into the edits even when the result is a refusal or the
        // interface is off. The guard keeps this rewriting from counting as an edit.
        const kit::TPageKit::TFillGuard quiet(Kit());
        for (std::size_t i = 0; i < 4; ++i)
            ports[i]->SetText(verdict.Texts[i]);
    }
    if (on && !verdict.Message.empty()) return refuse(verdict.Message);
    if (on) {
        if (auto refusal = ipnet::CheckInterfaceAddresses(
                ipnetui::OctetTexts(*FrameOwnAdr), ipnetui::OctetTexts(*FrameSubAdr),
                ipnetui::OctetTexts(*FrameGate1Adr), FrameSubAdr->Visible(), FrameGate1Adr->Visible(), Ctx()))
            return refuse(*refusal);
    }
    // Function 2 relies on the external unit's own settings, so it is refused until those have
    // been made.
    if (FctValueSelected() == 2 && on && !ipnet::ExtUnitConfigured(doc.CfgData.ExtUnit))
        return refuse(zoqCfgErrorText_);
    // Hidden entries are left out, so the addresses in the record survive a phase with PPPoE.
    // After the first refusal the remaining entries are skipped.
    for (TFrameIP_Adr* e : {FrameOwnAdr, FrameSubAdr, FrameGate1Adr})
        if (e->Visible() && doc.StoreError == 0) e->LoadStore(1);
    TCfgWegIP& ip = doc.CfgData.WegIP;
    if (doc.StoreError == 0 && !HostNames() && FrameNtpAdr->Visible()) {
        FrameNtpAdr->LoadStore(1);
        // Loading derives the address from NtpServ when host names are not allowed. Without this
        // copy the next load would bring back the old server over the one just stored.
        if (doc.StoreError == 0) rtl::ToRecordText(ip.NtpServ, ipnet::Dotted(ip.NtpAdr));
    }
    for (TFrameIP_Adr* e : {FrameDns1Adr, FrameDns2Adr})
        if (e->Visible() && doc.StoreError == 0) e->LoadStore(1);
    if (doc.StoreError != 0) return false;
    // The bindings come last, so the function and the ports reach the record only after the
    // addresses were accepted.
    return Bindings().Store();
}

bool TFrameIpExtern::StoreWan2() {
    TCfgDocument& doc = Doc();
    if (auto refusal = ipnet::CheckInterfaceAddresses(
            ipnetui::OctetTexts(*FrameOwnAdr), ipnetui::OctetTexts(*FrameSubAdr),
            ipnetui::OctetTexts(*FrameGate1Adr), FrameSubAdr->Visible(), FrameGate1Adr->Visible(), Ctx())) {
        Kit().Refuse(*refusal);
        return false;
    }
    // These go to the LAN address, the LAN mask and the second gateway of the record, as the Wan2
    // column of kEntries says.
    for (TFrameIP_Adr* e : {FrameOwnAdr, FrameSubAdr, FrameGate1Adr})
        if (e->Visible() && doc.StoreError == 0) e->LoadStore(1);
    if (doc.StoreError != 0) return false;
    return Bindings().Store();
}

void TFrameIpExtern::EnableControls(bool enable) {
    // Both buttons are enabled whatever the argument says, because they open dialogs of their own
    // instead of editing a value here.
    ButtonPortForW->SetEnabled(true);
    ButtonAlBox->SetEnabled(true);
    ipnetui::EnableAll({ChBoxFireWall, ChBoxPing, ChBoxDhcpIP, EditDHCPName, ChBoxDhcpNTP, ChBoxDhcpDNS,
                        EditTcpGMARPort, EditTcpSerialRPort, EditTcpRPort, EditSourcePort, EditSysChkDelay,
                        EditSysChkInt, EditNtp, CBoxTcpFct, CBoxLanMode},
                       enable);
    for (TFrameIP_Adr* e : {FrameOwnAdr, FrameSubAdr, FrameGate1Adr, FrameDns1Adr, FrameDns2Adr, FrameNtpAdr})
        if (e != nullptr) e->AdvGroupBox1->SetEnabled(enable);
}

void TFrameIpExtern::MoveHomeRows(int dy) {
    // Counts from the saved position and not from the current one, so repeated calls do not add
    // up. The interval edit with home 297 goes to 97 for a shift of 200 and back to 297 for 0.
    for (int i = 0; i < homeCount_; ++i)
        homeControls_[i]->SetTop(homeTop_[i] - dy);
}

void TFrameIpExtern::CBoxTcpFctChange(bool byUser) {
    const int item = CBoxTcpFct->ItemIndex();
    // Nothing happens without a real change of item. This also ends a chain in which the path
    // page's rules set the list and call this handler again.
    if (item == LastFctIndex) return;
    LastFctIndex = item;
    Mark();
    const bool on = item > 0;
    const TCfgData& d = Doc().CfgData;
    ipnetui::ShowAll({LabelFireWall, LabelPing, ChBoxFireWall, ChBoxPing}, true);
    if (WanIndex != 0) {
        LabelPPP->SetVisible(false);
        for (TFrameIP_Adr* e : {FrameOwnAdr, FrameSubAdr, FrameGate1Adr}) {
            e->EnableControls(on ? 1 : 0);
            e->LabelAdr->SetEnabled(on);
        }
        ipnetui::EnableAll({LabelDHCPName, EditDHCPName, CBoxLanMode, LabelLanMode, ChBoxDhcpIP,
                            ChBoxFireWall, ChBoxPing, LabelFireWall, LabelPing},
                           on);
    } else {
        ipnetui::ShowAll({LabelSourcePort, EditSourcePort, LabelRemotePort, EditTcpRPort}, true);
        // Has to follow the line above, which shows the remote port together with the source port;
        // the alarm-box variant hides it again.
        if (Ctx().AlarmBox != 0) ipnetui::ShowAll({LabelRemotePort, EditTcpRPort}, false);
        const int fct = FctValueSelected();
        // Devices with DevSubTyp 4 use this layout for each state of the list, others only while
        // function 1 is selected.
        const bool pppLayout = d.Geraet.DevSubTyp == 4 || (on && fct == 1);
        if (pppLayout) {
            LabelPPP->SetVisible(on);
            ipnetui::EnableAll({CBoxLanMode, LabelLanMode}, false);
            CBoxLanMode->SetItemIndex(0);
            ipnetui::ShowAll({ButtonAlBox, ChBoxALBox, LabelALBox}, false);
            // PPP supplies the addresses, so these controls are hidden while the interface is on.
            // When it is off they are visible again.
            ipnetui::ShowAll({ChBoxDhcpIP, FrameOwnAdr, FrameSubAdr, FrameGate1Adr, ChBoxDhcpNTP,
                              ChBoxDhcpDNS, LabelDHCPName, EditDHCPName},
                             !on);
            ipnetui::EnableAll({ChBoxFireWall, ChBoxPing, LabelRemotePort, EditTcpRPort, LabelRemotePGMA,
                                EditTcpGMARPort, LabelRemotePSerial, EditTcpSerialRPort, EditNtp,
                                LabelNtpInterv, LabelFireWall, LabelPing, EditSourcePort, LabelSourcePort,
                                FrameNtpAdr->LabelAdr, FrameDns1Adr->LabelAdr, FrameDns2Adr->LabelAdr},
                               on);
            if (on && fct == 1) {
                // All three boxes are cleared quietly, since DHCP plays no part in PPPoE. With the
                // DNS entries hidden as well, the space above the time-server rows is free and the
                // rows move up into it.
                SetBox(ChBoxDhcpIP, false);
                SetBox(ChBoxDhcpNTP, false);
                SetBox(ChBoxDhcpDNS, false);
                ipnetui::ShowAll({FrameDns1Adr, FrameDns2Adr}, false);
                MoveHomeRows(kPppShift);
                // With a modem type set the firewall choice is locked here, in line with what
                // ButtonModemClick does after its dialog.
                ChBoxFireWall->SetEnabled(d.DslModem.Typ == 0);
                LabelPPP->SetVisible(false);
                ButtonModem->SetCaption(Texts().Text("ButtonDSLModem"));
                ButtonModem->SetVisible(true);
            }
        } else {
            // Takes back the shift that an earlier PPPoE choice may have left.
            MoveHomeRows(0);
            ipnetui::ShowAll({ChBoxDhcpIP, FrameOwnAdr, FrameSubAdr, FrameGate1Adr, ChBoxDhcpNTP,
                              ChBoxDhcpDNS, LabelDHCPName, EditDHCPName, FrameDns1Adr, FrameDns2Adr},
                             true);
            // Both conditions protect stored settings: a load calls this handler without byUser,
            // and while the page is being built the ready flag is 0. Otherwise showing a record
            // with fixed addresses would turn DHCP on.
            if (byUser && Doc().FramesReady != 0) {
                // A newly chosen function starts with address, DNS and NTP from DHCP.
                SetBox(ChBoxDhcpIP, true);
                SetBox(ChBoxDhcpNTP, true);
                SetBox(ChBoxDhcpDNS, true);
                ChBoxDhcpIPClick();
                ChBoxDhcpDNSClick();
                ChBoxDhcpNTPClick();
            }
            ipnetui::EnableAll({CBoxLanMode, LabelLanMode}, on);
            ipnetui::ShowAll({ButtonAlBox, LabelALBox}, Ctx().AlarmBox != 0);
            LabelALBox->SetEnabled(on);
            ButtonAlBox->SetEnabled(on && d.WegIP.AlarmBox.Port != 0);
            LabelPPP->SetVisible(false);
            if (on && fct == 2) {
                ButtonModem->SetCaption(Texts().Text("ButtonZOQ_Bg"));
                ButtonModem->SetVisible(true);
                // Function 2 always works with a DHCP address, so the box is set and locked.
                SetBox(ChBoxDhcpIP, true);
                ChBoxDhcpIP->SetEnabled(false);
                ipnetui::ShowAll({LabelFireWall, LabelPing, ChBoxFireWall, ChBoxPing, LabelSourcePort,
                                  EditSourcePort, LabelRemotePort, EditTcpRPort},
                                 false);
                // The external unit speaks 10 Mbit half duplex, unless the settings let the
                // installer choose.
                if (Ctx().Change_ZOQ_Ip_Betriebsart == 0) {
                    CBoxLanMode->SetItemIndex(1);
                    ipnetui::EnableAll({CBoxLanMode}, false);
                }
            } else {
                ButtonModem->SetVisible(false);
                ChBoxDhcpIP->SetEnabled(on);
            }
            for (TFrameIP_Adr* e :
                 {FrameOwnAdr, FrameSubAdr, FrameGate1Adr, FrameNtpAdr, FrameDns1Adr, FrameDns2Adr}) {
                e->EnableControls(on ? 1 : 0);
                e->LabelAdr->SetEnabled(on);
            }
            ipnetui::EnableAll({ChBoxDhcpNTP,       EditNtpAdr,      LabelNtpServ,    LabelDHCPName,
                                EditDHCPName,       ChBoxFireWall,   ChBoxPing,       ChBoxDhcpDNS,
                                LabelRemotePort,    EditTcpGMARPort, LabelRemotePGMA, LabelRemotePSerial,
                                EditTcpSerialRPort, EditTcpRPort,    EditNtp,         LabelFireWall,
                                LabelPing,          LabelNtpInterv,  EditSourcePort,  LabelSourcePort},
                               on);
        }
    }
    if (ipnet::HasIpPath(d.Geraet.DevTyp)) Gf().SetTreeViewFontRed();
    // The blocks above enable entries by the interface's state alone. The DHCP handlers must come
    // afterwards to lock those whose values DHCP supplies; for an interface that is off they are
    // not needed.
    if (on) {
        ChBoxDhcpIPClick();
        if (WanIndex == 0) {
            ChBoxDhcpDNSClick();
            ChBoxDhcpNTPClick();
        }
    }
    // The page may be of another class, in which case there is nothing to couple. The LAN side is
    // adapted before its list is rebuilt, and while the path page is under construction these
    // calls have no effect.
    if (auto* path = dynamic_cast<TFrame_WegIP*>(&Page())) {
        path->UpdatePortForwardButton();
        if (d.Geraet.DevSubTyp != 5) path->ApplyWanFunctionToLan();
        path->UpdateLanFunctionList();
    }
}

void TFrameIpExtern::ChBoxDhcpIPClick() {
    Mark();
    const bool t = ChBoxDhcpIP->Checked();
    // An interface that is off keeps its entries as they show the record: showing the
    // alternative addresses there would write them over the record at the next store.
    if (SwitchedOn())
        for (TFrameIP_Adr* e : {FrameOwnAdr, FrameSubAdr, FrameGate1Adr})
            if (e->Visible() || WanIndex != 0) e->EnableEntry(t ? 0 : 1);
    if (WanIndex == 0) {
        // DNS and NTP by DHCP depend on the address coming from DHCP. Clearing the address box
        // clears both and opens their entries through their own handlers; setting it again only
        // makes the boxes available and does not tick them.
        if (!t && ChBoxDhcpNTP->Checked()) {
            SetBox(ChBoxDhcpNTP, false);
            ChBoxDhcpNTPClick();
        }
        // A time server entered by hand stays editable beside a DHCP address.
        if (t && !ChBoxDhcpNTP->Checked() && SwitchedOn()) {
            FrameNtpAdr->EnableEntry(1);
            ipnetui::EnableAll({EditNtpAdr, LabelNtpServ}, true);
        }
        ChBoxDhcpNTP->SetEnabled(t && SwitchedOn());
        if (!t && ChBoxDhcpDNS->Checked()) {
            SetBox(ChBoxDhcpDNS, false);
            ChBoxDhcpDNSClick();
        }
        if (t && !ChBoxDhcpDNS->Checked() && SwitchedOn()) {
            FrameDns1Adr->EnableEntry(1);
            FrameDns2Adr->EnableEntry(1);
        }
        ChBoxDhcpDNS->SetEnabled(t && SwitchedOn());
    }
    // A DHCP host name only makes sense with DHCP.
    ipnetui::EnableAll({LabelDHCPName, EditDHCPName}, t && SwitchedOn());
}

void TFrameIpExtern::ChBoxDhcpNTPClick() {
    Mark();
    if (WanIndex != 0 || !SwitchedOn()) return;
    const bool n = ChBoxDhcpNTP->Checked();
    FrameNtpAdr->EnableEntry(n ? 0 : 1);
    if (HostNames()) {
        EditNtpAdr->SetEnabled(!n);
        // The text edit shows the same "not set" value as the address entry while DHCP supplies
        // the server.
        if (n) EditNtpAdr->SetText("0.0.0.0");
    }
}

void TFrameIpExtern::ChBoxDhcpDNSClick() {
    Mark();
    if (WanIndex != 0 || !SwitchedOn()) return;
    const bool dns = ChBoxDhcpDNS->Checked();
    FrameDns1Adr->EnableEntry(dns ? 0 : 1);
    FrameDns2Adr->EnableEntry(dns ? 0 : 1);
}

void TFrameIpExtern::UpdateLayout() {
    if (WanIndex != 0) return;
    TCfgWegIP& ip = Doc().CfgData.WegIP;
    // Tells two situations apart. Once the page is ready, the control about to be hidden may hold
    // newer input, which is carried over to the other one; before that, the record is the source.
    const bool tracking = Doc().FramesReady != 0;
    if (HostNames()) {
        FrameNtpAdr->SetVisible(false);
        EditNtpAdr->SetTop(EditNtp->Top() + 27);
        LabelNtpServ->SetTop(LabelNtpInterv->Top() + 25);
        ipnetui::ShowAll({EditNtpAdr, LabelNtpServ}, true);
        if (tracking) {
            const ipnet::TOctetTexts t = ipnetui::OctetTexts(*FrameNtpAdr);
            EditNtpAdr->SetText(t[0] + "." + t[1] + "." + t[2] + "." + t[3]);
        }
        // The DHCP handlers lock and unlock the address entry even while it is hidden, so its
        // first octet tells whether the text edit may be used.
        EditNtpAdr->SetEnabled(FrameNtpAdr->EditAdr[0]->Enabled());
        if (!tracking) {
            const kit::TPageKit::TFillGuard fill(Kit());
            EditNtpAdr->SetText(rtl::FromRecordText(ip.NtpServ));
        }
    } else {
        FrameNtpAdr->SetVisible(true);
        ipnetui::ShowAll({EditNtpAdr, LabelNtpServ}, false);
        if (tracking) {
            const std::string text = EditNtpAdr->Text().empty() ? "0.0.0.0" : EditNtpAdr->Text();
            // A host name that is no address leaves the address as it was.
            ipnet::NtpAddressOf(text, ip.NtpAdr);
        }
        // Shows NtpAdr as just derived from the text; before the page is ready it shows the loaded
        // address.
        FrameNtpAdr->LoadStore(0);
    }
}

void TFrameIpExtern::ChBoxALBoxClick(bool byUser) {
    if (byUser) {
        // A click before the page is ready must not replace the stored port. Calls without byUser
        // only bring the button into line with the box.
        if (Doc().FramesReady == 0) return;
        Doc().CfgData.WegIP.AlarmBox.Port =
            ChBoxALBox->Checked() ? static_cast<std::uint32_t>(Ctx().AlarmBoxPort) : 0;
    }
    ButtonAlBox->SetEnabled(ChBoxALBox->Checked());
    Mark();
}

void TFrameIpExtern::OpenHosted(const char* kind) {
    TComponent* owner = Page().Host() != nullptr ? Page().Host()->DialogOwner() : &Page();
    TFormNeutral dialog(owner, kind, ipnetui::SubArgs(Page()));
    // The dialog lives on the stack, so the pointer is valid only while ShowModal runs and is
    // cleared right after it. Code reached from inside the dialog can find it here.
    HostedDialog = &dialog;
    dialog.ShowModal();
    HostedDialog = nullptr;
}

void TFrameIpExtern::ButtonPortForWClick(TObject*) {
    OpenHosted("1");
}

void TFrameIpExtern::ButtonAlBoxClick(TObject*) {
    OpenHosted("3");
}

void TFrameIpExtern::ButtonModemClick(TObject*) {
    const int fct = FctValueSelected();
    if (fct == 1) {
        TComponent* owner = Page().Host() != nullptr ? Page().Host()->DialogOwner() : &Page();
        TFormDSLModem dialog(owner, Doc(), Ctx(), Gf());
        dialog.ShowModal();
        // A DSL modem brings its own firewall.
        const bool modem = dialog.SelectedType() != 0;
        // The box is read from the dialog's result: choosing a modem ticks and locks it, choosing
        // none unlocks it and leaves the tick as it was.
        ChBoxFireWall->SetEnabled(!modem);
        if (modem) ChBoxFireWall->SetChecked(true);
    } else if (fct == 2) {
        OpenHosted("ZOQ");
    }
}
