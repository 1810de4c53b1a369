/*
 * Edits one VPN tunnel's record, picked by a number from 0 to 7, and checks it before anything is
 * written. The constructor builds the controls, adds the IP entries, fills the path list, binds
 * controls to the record and then loads. Loading ends by clearing the page when the server address
 * is all zeros. Storing takes the opposite care: the shown texts are judged as a whole, then the
 * IP entries are written, and the remaining bindings follow once no entry has refused.
 * `StoreError` in the document carries a refusal between these steps, and code that sets controls
 * itself mostly does so under a fill guard.
 */
#include "ui/ipnet/FrameWegIpIntVpn.h"

#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "core/VpnChecks.h"
#include "core/fields/Vpn.h"
#include "rtl/Cp1252.h"
#include "rtl/Dialogs.h"
#include "ui/ipnet/IpNetFrames.h"
#include "ui/kit/Bindings.h"
#include "ui/kit/FieldBinding.h"
#include "ui/kit/FormNeutral.h"
#include "ui/kit/FrameIpAdr.h"
#include "ui/kit/Layout.h"
#include "ui/kit/PageFactories.h"
#include "ui/kit/PageTable.h"
#include "ui/kit/PageTexts.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/Label.h"
#include "vcl/PageControl.h"
#include "vcl/Panel.h"
#include "vcl/ScrollBox.h"
#include "vcl/StyledControls.h"

#include <algorithm>

namespace {

namespace V = fields::Vpn;
using kit::Entry;
using kit::Into;
using kit::kCaption;
using kit::kDisabled;
using kit::kDropDownList;
using kit::kHidden;
using kit::kPlain;
using P = TFrameWegIPInt_Vpn;

// Three columns: type, activation and server; the server's and the device's fields; the nets.
// clang-format off
constexpr kit::TCtl<P> kLayout[] = {
    {Into<&P::AdvSmoothPanel1>, "AdvSmoothPanel1", {0, 0, 863, 184}, 0, -1, kPlain},
    {Into<&P::LabelAusw>, "LabelAusw", {8, 6, 200, 13}, 0, -1, 0, "AdvSmoothPanel1"},
    {Into<&P::LabelVPNTyp>, "LabelVPNTyp", {8, 32, 90, 13}, 0, -1, kCaption, "AdvSmoothPanel1"},
    {Into<&P::CBoxVPNWeg>, "CBoxVPNWeg", {100, 28, 95, 21}, 0, 0, kDropDownList, "AdvSmoothPanel1"},
    {Into<&P::CBoxVPNFKT>, "CBoxVPNFKT", {200, 28, 95, 21}, V::Typ, 1, kDropDownList, "AdvSmoothPanel1"},
    {Into<&P::LabelVPNBez>, "LabelVPNBez", {8, 6, 90, 13}, 0, -1, kCaption | kHidden, "AdvSmoothPanel1"},
    {Into<&P::EditVPNBez>, "EditVPNBez", {100, 2, 120, 21}, 20, -1, kHidden | kDisabled, "AdvSmoothPanel1"},
    {Into<&P::PanelActivator>, "PanelActivator", {8, 54, 290, 60}, 0, 2, kPlain | kHidden, "AdvSmoothPanel1"},
    {Into<&P::LabelActiv>, "LabelActiv", {4, 2, 200, 13}, 0, -1, kCaption, "PanelActivator"},
    {Into<&P::ChBoxLine>, "ChBoxLine", {4, 18, 68, 17}, V::Line, 0, kCaption, "PanelActivator"},
    {Into<&P::ChBoxKZV>, "ChBoxKZV", {74, 18, 68, 17}, V::KZV, 1, kCaption, "PanelActivator"},
    {Into<&P::ChBoxHlpDsk>, "ChBoxHlpDsk", {144, 18, 68, 17}, V::HlpDsk, 2, kCaption, "PanelActivator"},
    {Into<&P::ChBoxFreig>, "ChBoxFreig", {214, 18, 72, 17}, 0, -1, kCaption | kDisabled, "PanelActivator"},
    {Into<&P::ChBoxLine1>, "ChBoxLine1", {4, 38, 68, 17}, V::Line1, 3, kCaption, "PanelActivator"},
    {Into<&P::ChBoxKZV1>, "ChBoxKZV1", {74, 38, 68, 17}, V::KZV1, 4, kCaption, "PanelActivator"},
    {Into<&P::ChBoxHlpDsk1>, "ChBoxHlpDsk1", {144, 38, 68, 17}, V::HlpDsk1, 5, kCaption, "PanelActivator"},
    {Into<&P::ChBoxFreig1>, "ChBoxFreig1", {214, 38, 72, 17}, 0, -1, kCaption | kDisabled, "PanelActivator"},
    {Into<&P::LabelServAdr>, "LabelServAdr", {8, 125, 90, 13}, 0, -1, kCaption, "AdvSmoothPanel1"},
    {Into<&P::LabelServerPort>, "LabelServerPort", {8, 152, 90, 13}, 0, -1, kCaption, "AdvSmoothPanel1"},
    {Into<&P::EditServerPort>, "EditServerPort", {184, 148, 50, 21}, 5, 4, 0, "AdvSmoothPanel1"},
    {Into<&P::LabelServerName>, "LabelServerName", {310, 10, 105, 13}, 0, -1, kCaption, "AdvSmoothPanel1"},
    {Into<&P::EditServerName>, "EditServerName", {420, 6, 150, 21}, V::ServerName, 5, 0, "AdvSmoothPanel1"},
    {Into<&P::LabelClientPort>, "LabelClientPort", {310, 34, 105, 13}, 0, -1, kCaption, "AdvSmoothPanel1"},
    {Into<&P::EditClientPort>, "EditClientPort", {420, 30, 50, 21}, 5, 6, 0, "AdvSmoothPanel1"},
    {Into<&P::LabelDevID>, "LabelDevID", {310, 58, 105, 13}, 0, -1, kCaption, "AdvSmoothPanel1"},
    {Into<&P::EditDevID>, "EditDevID", {420, 54, 100, 21}, V::DevID, 7, 0, "AdvSmoothPanel1"},
    {Into<&P::LabelVPNIndent>, "LabelVPNIndent", {310, 82, 105, 13}, 0, -1, kCaption, "AdvSmoothPanel1"},
    {Into<&P::EditIdent>, "EditIdent", {420, 78, 150, 21}, V::Ident, 8, 0, "AdvSmoothPanel1"},
    {Into<&P::LabelVPNAuthKey>, "LabelVPNAuthKey", {310, 106, 105, 13}, 0, -1, kCaption, "AdvSmoothPanel1"},
    {Into<&P::EditAuthKey>, "EditAuthKey", {420, 102, 150, 21}, V::AuthKey, 9, 0, "AdvSmoothPanel1"},
    {Into<&P::LabelVPNKey>, "LabelVPNKey", {310, 130, 105, 13}, 0, -1, kCaption, "AdvSmoothPanel1"},
    {Into<&P::EditVPNKey>, "EditVPNKey", {420, 126, 150, 21}, V::VPNKey, 10, 0, "AdvSmoothPanel1"},
    {Into<&P::LabelKeyLen>, "LabelKeyLen", {310, 154, 105, 13}, 0, -1, kCaption, "AdvSmoothPanel1"},
    {Into<&P::CBoxKeyLen>, "CBoxKeyLen", {420, 150, 95, 21}, V::KeyLen, 11, kDropDownList, "AdvSmoothPanel1"},
    {Into<&P::PageControlVPN>, "PageControlVPN", {582, 78, 272, 102}, 0, 12, 0, "AdvSmoothPanel1"},
    {Into<&P::TabSheetVPN1>, "TabSheetVPN1", {0, 0, 264, 74}, 0, -1, 0, "PageControlVPN"},
    {Into<&P::LabelServerName1>, "LabelServerName1", {4, 6, 105, 13}, 0, -1, kCaption, "TabSheetVPN1"},
    {Into<&P::EditNetName1>, "EditNetName1", {113, 2, 115, 21}, V::NetName1, 0, 0, "TabSheetVPN1"},
    {Into<&P::TabSheetVPN2>, "TabSheetVPN2", {0, 0, 264, 74}, 0, -1, 0, "PageControlVPN"},
    {Into<&P::LabelServerName2>, "LabelServerName2", {4, 6, 105, 13}, 0, -1, kCaption, "TabSheetVPN2"},
    {Into<&P::EditNetName2>, "EditNetName2", {113, 2, 115, 21}, V::NetName2, 0, 0, "TabSheetVPN2"},
};
// clang-format on

constexpr kit::TAlias kAliases[] = {
    {"LabelServAdr", "LabelVPNZielAdr"},
    {"LabelServerName1", "LabelNetzName"},
    {"LabelServerName2", "LabelNetzName"},
};

/// The line function that switches a VPN tunnel.
constexpr std::uint32_t kLineSwitchesVpn = 11;
/// The PPP destination a tunnel on the GPRS path uses; none.
constexpr std::uint32_t kFirstPpp = 0;
// Stands for no PPP destination: with device type 7, path index 0 stores 255 in `PppZielNr` and
// index 1 stores 0.
constexpr std::uint32_t kNoPpp = 255;

// Drops trailing blanks, so that a colon can follow a caption directly; leading blanks stay. The
// emptiness test must come first, because `back()` on an empty string is undefined.
std::string Trimmed(std::string text) {
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

} // namespace

// Out-of-range tunnel numbers are clamped, -1 to 0 and 9 to 7, because `TunnelNr` indexes
// `CfgData.Vpn` everywhere below. The order of the steps matters: the IP entries take positions
// and parents from the layout, and the first load needs the filled lists and the bindings.
TFrameWegIPInt_Vpn::TFrameWegIPInt_Vpn(TComponent* owner, const TPageArgs& args)
    : TCfgPage(owner, args, pages::Info(THostedPage::Vpn)), TunnelNr(std::clamp(args.Module, 0, 7)) {
    // The guard lives to the end of the constructor, so it covers the first load too.
    const TFillGuard fill(Kit());
    SetName("FrameWegIPInt_Vpn");
    SetBounds(0, 0, 863, 184);
    AdvGroupBox1->SetBounds(0, 0, 863, 184);
    if (Doc().CfgKunde.ViewOnly == 1) SetEnabled(false);
    Texts().SetAliases(kAliases);
    // The fields of the layout edit the tunnel's own record.
    kit::Build(*this, AdvGroupBox1, kLayout, &Texts(), &TunnelNr);
    // Must follow `Build`: the entries are placed relative to `LabelServAdr` and `CBoxVPNFKT` and
    // put on the tab sheets made there.
    MakeEntries();
    PageControlVPN->SetActivePage(TabSheetVPN1);
    ApplyTexts();
    EditDevID->SetHint(Ctx().Text("KZV", "HintEditID"));
    EditClientPort->SetHint(Text("ClientPortHint"));
    EditDevID->ShowHint = true;
    EditClientPort->ShowHint = true;
    // The number is shown zero-based, as it is used for indexing: a text "Tunnel " on the fourth
    // tunnel gives "Tunnel: 3".
    LabelAusw->SetCaption(Trimmed(Text("LabelAusw")) + ": " + std::to_string(TunnelNr));
    TabSheetVPN1->SetCaption(Text("LabelVPNNetze") + " 1");
    TabSheetVPN2->SetCaption(Text("LabelVPNNetze") + " 2");
    // The type list offers off, static and dynamic.
    const long long types[] = {0, 1, 2};
    // Value and list position coincide here. `TypeOff`, `ShownTexts` and the tests for index 2
    // depend on it, so reordering or leaving out a type means changing them as well.
    kit::Offer(Binding(CBoxVPNFKT), types);
    // Has to run before the load, because the path's binding asks whether the list is enabled and
    // how many entries it has.
    FillPathCombo();
    Bind();
    PageControlVPN->OnChanging = [this](TObject* sender, bool& allow) {
        PageControlVPNChanging(sender, allow);
    };
    OnClick = [this](TObject* sender) { FrameClick(sender); };
    // The panel covers the whole frame, so a click on empty space lands on the panel and needs the
    // same handler.
    AdvSmoothPanel1->OnClick = OnClick;
    LoadStore(0);
}

// Creates the server address entry and the four net entries, tied to this tunnel's fields. The net
// entries' error texts start with the tunnel, such as "VPN3 ", so a message tells which tunnel it
// concerns.
void TFrameWegIPInt_Vpn::MakeEntries() {
    const std::string n = std::to_string(TunnelNr);
    const std::string adrError = "VPN" + n + " " + Ctx().MsgAllgText("MsgIPAdrError");
    const std::string maskError = "VPN" + n + " " + Ctx().MsgAllgText("MsgIpSubError");
    const char* section = "FrameWegIpIntern";
    // The server's entry has no label; its right edge lies on the type list's.
    ServAdr =
        ipnetui::MakeIpEntry(*this, this, AdvSmoothPanel1,
                             {"FrameWegIPInt_Vpn", section, "", ipnetui::kAlt0000, "MsgIpErrorDatF", true},
                             ipnetui::FieldAt(*this, V::ServAdr, TunnelNr), 0, LabelServAdr->Top() - 3);
    // By the layout's numbers the type list ends at 200 + 95 = 295, so an entry 120 wide would
    // start at 175.
    ServAdr->SetLeft(CBoxVPNFKT->Left() + CBoxVPNFKT->Width() - ServAdr->Width());
    ServAdr->TabOrder = 3;
    // A row for the address and the mask of both nets. The member pointers let one loop create an
    // entry on the right sheet and keep it in the right member.
    const struct {
        TFrameIP_Adr* P::*Member;
        const char* Name;
        TTabSheet* P::*Sheet;
        const char* Label;
        fields::TFieldId Field;
        int Top;
        const std::string* Error;
    } nets[] = {
        {&P::Net1Adr, "FrameVPNSub1Adr", &P::TabSheetVPN1, "LabelVPNSub1Adr", V::Net1Adr, 27, &adrError},
        {&P::Net1Mask, "FrameVPNSub2Adr", &P::TabSheetVPN1, "LabelVPNSub1Mask", V::Net1Mask, 51, &maskError},
        {&P::Net2Adr, "FrameVPNSub3Adr", &P::TabSheetVPN2, "LabelVPNSub2Adr", V::Net2Adr, 27, &adrError},
        {&P::Net2Mask, "FrameVPNSub4Adr", &P::TabSheetVPN2, "LabelVPNSub2Mask", V::Net2Mask, 51, &maskError},
    };
    for (const auto& e : nets) {
        TFrameIP_Adr* entry = ipnetui::MakeIpEntry(
            *this, this, this->*(e.Sheet), {e.Name, section, e.Label, ipnetui::kAltNone, "", true},
            ipnetui::FieldAt(*this, e.Field, TunnelNr), 0, e.Top, *e.Error);
        // The top decides the tab order: 27 is an address and gets 1, 51 is a mask and gets 2,
        // both after the net name's 0. Moving the address row means changing this test too.
        entry->TabOrder = e.Top == 27 ? 1 : 2;
        this->*(e.Member) = entry;
    }
}

// Fills the path list by device type. Where the list is enabled, its index is the stored `Weg`, so
// the order of the entries is part of the record's meaning. Unlisted device types leave the list
// empty.
void TFrameWegIPInt_Vpn::FillPathCombo() {
    const TCfgData& d = Doc().CfgData;
    const std::uint32_t devTyp = d.Geraet.DevTyp;
    auto items = [this](std::initializer_list<std::string> texts, int selected, bool enabled) {
        for (const std::string& t : texts)
            CBoxVPNWeg->Items().Add(t);
        CBoxVPNWeg->SetItemIndex(selected);
        CBoxVPNWeg->SetEnabled(enabled);
    };
    const std::string ip = Ctx().Text("MainForm", "JQTYP_IP");
    switch (devTyp) {
    case 2:
    case 5:
    case 9:
        items({"---", ip}, 1, false);
        break;
    case 3:
        items({ip, Ctx().Text("MainForm", "JQTYP_GSM")}, 0, false);
        break;
    case 7:
        // The second path can be chosen when PPP destination 0 has a name, the same destination
        // that `kFirstPpp` stores. Without a name the list stays fixed on IP.
        items({ip, Ctx().Text("MainForm", "JQTYP_GPRS")}, 0, d.PppZiel[0].Name[0] != '\0');
        break;
    default:
        break;
    }
}

// Connects the controls with the record. The lambdas hold a reference to the record inside the
// document, so it must stay in place for as long as the bindings are used.
void TFrameWegIPInt_Vpn::Bind() {
    kit::TBindings& b = Bindings();
    TCfgVpn& r = Doc().CfgData.Vpn[TunnelNr];
    // The path: exchanged only while the list can be changed; the device types of one IP path
    // name it in the record themselves.
    b.Custom(
         CBoxVPNWeg,
         [this, &r] {
             // A stored path beyond the list leaves the selection from `FillPathCombo`: `Weg` 5
             // with two entries keeps index 0.
             const std::uint32_t weg = r.Weg;
             if (CBoxVPNWeg->Enabled() && weg < static_cast<std::uint32_t>(CBoxVPNWeg->Items().Count()))
                 CBoxVPNWeg->SetItemIndex(static_cast<int>(weg));
         },
         [this, &r](std::string&) {
             const std::uint32_t devTyp = Doc().CfgData.Geraet.DevTyp;
             if (CBoxVPNWeg->Enabled() && CBoxVPNWeg->ItemIndex() >= 0)
                 r.Weg = static_cast<std::uint32_t>(CBoxVPNWeg->ItemIndex());
             // The fixed values come after the list's, so they win. Type 9 stores 0 although its
             // disabled list shows index 1, and type 3 leaves `Weg` as it was.
             if (devTyp == 2 || devTyp == 5) r.Weg = 1;
             if (devTyp == 9) r.Weg = 0;
             // This also runs with the list disabled: it then sits on index 0, and 255 is stored.
             if (devTyp == 7) r.PppZielNr = CBoxVPNWeg->ItemIndex() == 0 ? kNoPpp : kFirstPpp;
             return true;
         })
        .OnChange([this] { EditServerNameChange(); });
    // The designation: "VPN:" and the number while none is given.
    b.Custom(
        EditVPNBez,
        [this, &r] {
            // The substitute is ordinary text to the store below: an unnamed tunnel 3 gets "VPN:3"
            // in its record, unless `ClearPage` has emptied the edit.
            const std::string bez = rtl::FromRecordText(r.VPNBez);
            EditVPNBez->SetText(bez.empty() ? "VPN:" + std::to_string(TunnelNr) : bez);
        },
        [this, &r](std::string&) {
            rtl::ToRecordText(r.VPNBez, EditVPNBez->Text());
            return true;
        });
    // The two marks: the first row's is never set, the second row's always.
    b.Custom(
        ChBoxFreig, [this] { ChBoxFreig->SetChecked(false); },
        [&r](std::string&) {
            r.Freig = 0;
            return true;
        });
    b.Custom(
        ChBoxFreig1, [this] { ChBoxFreig1->SetChecked(true); },
        [&r](std::string&) {
            r.Freig1 = 1;
            return true;
        });
    // The ports: a text that is no number stores 0; a tunnel that is off keeps what was typed.
    for (const auto& port :
         {std::pair{EditServerPort, &TCfgVpn::ServerPort}, std::pair{EditClientPort, &TCfgVpn::ClientPort}}) {
        // Both are copied out of the pair so that the lambdas can capture them by value; the list
        // of pairs is gone after the loop.
        TEdit* edit = port.first;
        std::uint32_t TCfgVpn::*field = port.second;
        b.Custom(
             edit, [edit, field, &r] { edit->SetText(std::to_string(r.*field)); },
             [edit, field, &r](std::string&) {
                 r.*field = static_cast<std::uint32_t>(ipnet::NumberOr0(edit->Text()));
                 return true;
             })
            .Keys(Global_Fkt::KeyPressDigits);
        // An edit left empty shows "0", the same text that loading gives for a port of 0.
        edit->OnExit = [edit](TObject*) {
            if (edit->Text().empty()) edit->SetText("0");
        };
    }
    // Relies on the loop above, which made this binding.
    b.Find(EditClientPort)->OnChange([this] { EditServerNameChange(); });
    // The keys are shown as typed; the catalogue keeps them from the report and the update files.
    b.Text(EditAuthKey, r.AuthKey).OnChange([this] { EditServerNameChange(); });
    b.Text(EditVPNKey, r.VPNKey).OnChange([this] { EditServerNameChange(); });
    // These share one handler because the type decides whether the activation panel is visible and
    // whether the customer number may replace the device ID.
    for (TControl* c : std::initializer_list<TControl*>{CBoxVPNFKT, CBoxKeyLen, EditServerName, EditIdent,
                                                        EditNetName1, EditNetName2})
        Binding(c).OnChange([this] { EditServerNameChange(); });
    for (TCheckBox* box : {ChBoxLine, ChBoxKZV, ChBoxHlpDsk, ChBoxLine1, ChBoxKZV1, ChBoxHlpDsk1})
        Binding(box).OnChange([this, box] { ActivationClicked(box); });
}

// No selection, index -1, does not count as off; `ShownTexts` turns it into type 1.
bool TFrameWegIPInt_Vpn::TypeOff() const {
    return CBoxVPNFKT->ItemIndex() == 0;
}

// Gives the number when it consists of digits throughout: "12345" comes back unchanged, "12A45"
// gives an empty string, as does an empty number. Callers can therefore treat empty as "nothing to
// fill in".
std::string TFrameWegIPInt_Vpn::CustomerNumber() const {
    const std::string knd = rtl::FromRecordText(Doc().CfgKunde.KndNr);
    return knd.find_first_not_of("0123456789") == std::string::npos ? knd : std::string();
}

// With `SoAktiv` set, the customer number replaces any ID while the tunnel is on; otherwise it
// fills an empty one. For customer "12345" and a current ID of "777" the first case shows "12345",
// the second keeps "777". Without a usable number the current ID stays in both cases.
void TFrameWegIPInt_Vpn::FillDevID(const std::string& current) {
    const std::string knd = CustomerNumber();
    std::string shown = current;
    if (Ctx().SoAktiv != 0) {
        if (!TypeOff() && !knd.empty()) shown = knd;
    } else if (current.empty()) {
        shown = knd;
    }
    // Leaves the edit untouched when nothing changes, which matters because this runs on every
    // change of the bound fields.
    if (EditDevID->Text() == shown) return;
    const TFillGuard fill(Kit());
    EditDevID->SetText(shown);
}

// Brings in what depends on several values: the IP entries, the device ID and the activation
// panel. The device ID starts from the record and not from the edit.
void TFrameWegIPInt_Vpn::AfterLoad() {
    for (TFrameIP_Adr* e : {ServAdr, Net1Adr, Net1Mask, Net2Adr, Net2Mask})
        e->LoadStore(0);
    if (EditServerPort->Text().empty()) EditServerPort->SetText("0");
    FillDevID(rtl::FromRecordText(Doc().CfgData.Vpn[TunnelNr].DevID));
    PanelActivator->SetVisible(CBoxVPNFKT->ItemIndex() == 2);
    if (ipnet::AllZero(ipnetui::OctetTexts(*ServAdr))) ClearPage();
}

// Resets controls and leaves the record alone until the next store. The path, the server port and
// the device ID keep what they show.
void TFrameWegIPInt_Vpn::ClearPage() {
    const TFillGuard fill(Kit());
    for (TFrameIP_Adr* e : {ServAdr, Net1Adr, Net1Mask, Net2Adr, Net2Mask})
        e->ShowAltAdr();
    CBoxVPNFKT->SetItemIndex(0);
    EditClientPort->SetText("0");
    for (TEdit* e :
         {EditServerName, EditVPNKey, EditAuthKey, EditIdent, EditNetName1, EditNetName2, EditVPNBez})
        e->SetText("");
    CBoxKeyLen->SetItemIndex(0);
    // Hidden before the boxes are cleared, because `ActivationClicked` returns at once for a
    // hidden panel; clearing a line tick then cannot bring up the message about a tunnel in use.
    PanelActivator->SetVisible(false);
    for (TCheckBox* box : {ChBoxLine, ChBoxHlpDsk, ChBoxKZV, ChBoxLine1, ChBoxHlpDsk1, ChBoxKZV1})
        box->SetChecked(false);
}

// Follows a change of type with the panel's visibility and passes the shown device ID back in, so
// a typed ID survives unless `FillDevID` has reason to replace it.
void TFrameWegIPInt_Vpn::EditServerNameChange() {
    PanelActivator->SetVisible(CBoxVPNFKT->ItemIndex() == 2);
    FillDevID(EditDevID->Text());
}

// Returns the line's number counted from 1, so index 4 gives 5, and 0 when no line switches this
// tunnel.
int TFrameWegIPInt_Vpn::FindActivationLine() const {
    const TCfgData& d = Doc().CfgData;
    for (int i = 0; i < 256; ++i)
        if (d.Linie[i].LiFkt == kLineSwitchesVpn && d.Linie[i].Vpn == static_cast<std::uint32_t>(TunnelNr))
            return i + 1;
    return 0;
}

// Keeps a tunnel's line activation while a line still depends on it, and keeps the two rows
// exclusive. It returns early when the partner box is being cleared from here, or when the type is
// not dynamic and the panel is hidden.
void TFrameWegIPInt_Vpn::ActivationClicked(TCheckBox* box) {
    if (quiet_ || !PanelActivator->Visible()) return;
    const TCfgVpn& r = Doc().CfgData.Vpn[TunnelNr];
    if (box == ChBoxLine || box == ChBoxLine1) {
        const bool stored = r.Line != 0 || r.Line1 != 0;
        // Compares with the record, not with the state before the click. Moving the tick from one
        // row to the other passes, since the newly ticked box counts.
        if (stored && !ChBoxLine->Checked() && !ChBoxLine1->Checked()) {
            if (const int line = FindActivationLine(); line > 0) {
                rtl::ShowMessage(
                    Global_Fkt::ReplacePlaceholder(Text("MsgVPNinUsed"), "%1", std::to_string(line)));
                const TFillGuard fill(Kit());
                // Both boxes return to the stored state. If the record has the first row set and
                // the user moved the tick to the second before removing it, the first row is
                // ticked again.
                ChBoxLine->SetChecked(r.Line != 0);
                ChBoxLine1->SetChecked(r.Line1 != 0);
                return;
            }
        }
    }
    // A channel is ticked in one row at most.
    const std::pair<TCheckBox*, TCheckBox*> partners[] = {
        {ChBoxLine, ChBoxLine1}, {ChBoxKZV, ChBoxKZV1}, {ChBoxHlpDsk, ChBoxHlpDsk1}};
    for (auto [a, b] : partners) {
        // The other box of the pair, or null when the clicked box belongs to a different pair.
        TCheckBox* partner = box == a ? b : box == b ? a : nullptr;
        if (partner == nullptr || !box->Checked() || !partner->Checked()) continue;
        // Clearing the partner can call this method again; the flag makes that call return.
        // Ticking `ChBoxKZV1` while `ChBoxKZV` is ticked thus ends with just `ChBoxKZV1` set.
        quiet_ = true;
        partner->SetChecked(false);
        quiet_ = false;
    }
}

// Collects what the controls show, so the checks judge the typed texts before anything reaches the
// record.
ipnet::TVpnTunnelTexts TFrameWegIPInt_Vpn::ShownTexts() const {
    ipnet::TVpnTunnelTexts t;
    t.Tunnel = TunnelNr;
    // Index 0 gives 0, 1 and 2 stay, and a missing selection becomes max(-1, 1) = 1, so the tunnel
    // is checked as one that is on.
    t.Typ = TypeOff() ? 0 : std::max(CBoxVPNFKT->ItemIndex(), 1);
    t.ClientPort = EditClientPort->Text();
    t.ServerPort = EditServerPort->Text();
    t.Server = ipnetui::OctetTexts(*ServAdr);
    t.Net1Adr = ipnetui::OctetTexts(*Net1Adr);
    t.Net1Mask = ipnetui::OctetTexts(*Net1Mask);
    t.Net2Adr = ipnetui::OctetTexts(*Net2Adr);
    t.Net2Mask = ipnetui::OctetTexts(*Net2Mask);
    t.DevID = EditDevID->Text();
    t.Ident = EditIdent->Text();
    t.AuthKey = EditAuthKey->Text();
    t.VPNKey = EditVPNKey->Text();
    return t;
}

void TFrameWegIPInt_Vpn::LoadStore(int dir) {
    if (dir == 0) {
        TCfgPage::LoadStore(0);
        return;
    }
    // Values other than 0 and 1 do nothing, and a locked store leaves both the record and
    // `StoreError` as they are.
    if (dir != 1 || StoreLocked()) return;
    TCfgDocument& doc = Doc();
    doc.StoreError = 0;
    // Set up before the first write and kept to the end, because the entries write one after
    // another and a later one may still refuse.
    const ipnetui::TStoreGuard guard(doc, doc.CfgData.Vpn[TunnelNr]);
    const ipnet::TVpnVerdict verdict = ipnet::CheckVpnTunnel(ShownTexts(), Ctx());
    {
        const TFillGuard fill(Kit());
        // The verdict's corrections go into the controls before the refusal test, so the user sees
        // them either way, and an accepted store writes the corrected port and masks.
        EditClientPort->SetText(verdict.ClientPort);
        if (verdict.ClearNet1Mask) ipnetui::SetOctetTexts(*Net1Mask, {});
        if (verdict.ClearNet2Mask) ipnetui::SetOctetTexts(*Net2Mask, {});
    }
    if (verdict.Refused()) {
        for (const std::string& message : verdict.Messages)
            Refuse(message);
        return;
    }
    // After the first refusal the remaining entries are skipped, and the return below keeps the
    // bindings from writing.
    for (TFrameIP_Adr* e : {ServAdr, Net1Adr, Net1Mask, Net2Adr, Net2Mask})
        if (doc.StoreError == 0) e->LoadStore(1);
    if (doc.StoreError != 0) return;
    Bindings().Store();
}

// Holds the user on the current net sheet while an address or mask is not acceptable.
// `AllowChange` is set to false on a refusal and otherwise left as it came in.
void TFrameWegIPInt_Vpn::PageControlVPNChanging(TObject*, bool& AllowChange) {
    TCfgDocument& doc = Doc();
    doc.StoreError = 0;
    {
        // The entries are tried as a store would; the tunnel stays as it is until stored.
        const ipnetui::TStoreGuard keep(doc, doc.CfgData.Vpn[TunnelNr], true);
        for (TFrameIP_Adr* e : {ServAdr, Net1Adr, Net1Mask, Net2Adr, Net2Mask})
            if (doc.StoreError == 0) e->LoadStore(1);
    }
    // The masks are compared after the entries have passed one by one. This works outside the
    // guard's block because `ShownTexts` reads the controls, not the record. `Refuse` has to set
    // `StoreError` for the test below to stop the change.
    if (doc.StoreError == 0)
        if (auto mask = ipnet::CheckVpnNetMasks(ShownTexts(), Ctx())) Refuse(*mask);
    if (doc.StoreError != 0) AllowChange = false;
}

// A click on empty space takes the focus out of the current edit, which lets its exit handler run.
// With an owner other than `TFormNeutral`, or a scroll box that cannot take the focus, nothing
// happens.
void TFrameWegIPInt_Vpn::FrameClick(TObject*) {
    if (auto* dialog = dynamic_cast<TFormNeutral*>(Owner());
        dialog != nullptr && dialog->ScrollBox->CanFocus())
        dialog->ScrollBox->SetFocus();
}

// Factory for the page; the tunnel number travels in `args.Module`, and the constructor limits it.
TCfgPage* MakeVpnPage(TComponent* owner, const TPageArgs& args) {
    return new TFrameWegIPInt_Vpn(owner, args);
}
