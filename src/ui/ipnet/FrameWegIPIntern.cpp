/*
 * Runs the LAN interface of the IP path page: its function, addresses, switches, ping supervision
 * and the dialogs behind its buttons. A table lays out most controls and binds them to
 * configuration fields, while the address entries are made in code and load and store themselves,
 * so a load or store has to handle both groups. The chosen function drives the rest: its change
 * handler decides what is enabled, shown or cleared, then informs the path page. Combo box
 * positions are translated through a parallel list of values, which must be filled before loading.
 * Fill guards keep the program's own changes from counting as the user's edits.
 */
#include "ui/ipnet/FrameWegIPIntern.h"

#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/IpInterfaceRules.h"
#include "core/IpPathChecks.h"
#include "core/ProgramContext.h"
#include "core/fields/WegIP.h"
#include "rtl/Dialogs.h"
#include "ui/ipnet/FrameWegIP.h"
#include "ui/ipnet/IpNetFrames.h"
#include "ui/kit/Bindings.h"
#include "ui/kit/CfgPage.h"
#include "ui/kit/FieldBinding.h"
#include "ui/kit/FormNeutral.h"
#include "ui/kit/FrameIpAdr.h"
#include "ui/kit/Layout.h"
#include "ui/kit/PageHost.h"
#include "ui/kit/PageTexts.h"
#include "ui/paths/FramePPPRemote.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/Label.h"
#include "vcl/StyledControls.h"

#include <algorithm>
#include <initializer_list>

namespace {

namespace F = fields::WegIP;
using kit::Entry;
using kit::Into;
using kit::kCaption;
using kit::kDisabled;
using kit::kDropDownList;
using kit::kHidden;
using P = TFrameIpIntern;

// clang-format off
constexpr kit::TCtl<P> kLayout[] = {
    {Into<&P::LabelTCPActiv>, "LabelTCPActiv", {8, 10, 105, 13}, 0, -1, kCaption},
    {Into<&P::CBoxTCPActiv>, "CBoxTCPActiv", {117, 7, 150, 21}, F::LanFunction, 0, kDropDownList | kDisabled},
    {Into<&P::LabelLanMode>, "LabelLanMode", {8, 33, 105, 13}},
    {Into<&P::CBoxLanMode>, "CBoxLanMode", {117, 30, 150, 21}, F::LanMode, 1, kDropDownList},
    {Into<&P::ButtonStaticR>, "ButtonStaticR", {272, 6, 110, 23}, 0, -1, kCaption | kHidden},
    {Into<&P::LabelFireWall>, "LabelFireWall", {8, 117, 200, 13}, 0, -1, kCaption},
    {Into<&P::ChBoxFireWall>, "ChBoxFireWall", {221, 114, 17, 17}, F::LanFirewall, 4},
    {Into<&P::LabelPing>, "LabelPing", {8, 137, 200, 13}, 0, -1, kCaption},
    {Into<&P::ChBoxPing>, "ChBoxPing", {221, 134, 17, 17}, F::LanPing, 5},
    {Into<&P::LabelDHCP>, "LabelDHCP", {8, 163, 200, 13}, 0, -1, kCaption | kHidden},
    {Into<&P::ChBoxDhcp>, "ChBoxDhcp", {221, 160, 17, 17}, F::LanDhcp, 6, kHidden},
    {Into<&P::ButtonDHCP>, "ButtonDHCP", {237, 156, 110, 23}, 0, 7, kCaption | kHidden},
    {Into<&P::LabelPPPpasThrough>, "LabelPPPpasThrough", {8, 185, 200, 13}, 0, -1, kCaption | kHidden},
    {Into<&P::ChBoxPassThrough>, "ChBoxPassThrough", {221, 182, 17, 17}, F::LanPassThrough, 8, kHidden},
    {Into<&P::GroupBoxPing>, "GroupBoxPing", {7, 216, 260, 115}, 0, 10, kCaption},
    {Into<&P::LabelInt>, "LabelInt", {8, 20, 105, 13}, 0, -1, kCaption, "GroupBoxPing"},
    {Into<&P::EditIntMin>, "EditIntMin", {117, 17, 35, 21}, Entry(F::PingIntMin).Limited(3), 0, 0, "GroupBoxPing"},
    {Into<&P::LabelColon>, "LabelColon", {155, 20, 6, 13}, 0, -1, 0, "GroupBoxPing"},
    {Into<&P::EditIntSek>, "EditIntSek", {162, 17, 30, 21}, Entry(F::PingIntSek).Limited(2), 1, 0, "GroupBoxPing"},
    {Into<&P::LabelVersuche>, "LabelVersuche", {8, 44, 105, 13}, 0, -1, kCaption, "GroupBoxPing"},
    {Into<&P::EditRetrys2Trbl>, "EditRetrys2Trbl", {117, 41, 30, 21}, Entry(F::PingRetries).Limited(2), 2, 0, "GroupBoxPing"},
    {Into<&P::LabelPause>, "LabelPause", {8, 68, 105, 13}, 0, -1, kCaption, "GroupBoxPing"},
    {Into<&P::EditRetryDelay>, "EditRetryDelay", {117, 65, 30, 21}, Entry(F::PingRetryDelay).Limited(2), 3, 0, "GroupBoxPing"},
    {Into<&P::ButtonVPNManu>, "ButtonVPNManu", {8, 337, 110, 23}, 0, 12, kCaption | kHidden},
};
// clang-format on

constexpr kit::TAlias kAliases[] = {{"LabelFireWall", "ChBoxFireWall"},
                                    {"LabelPing", "ChBoxPing"},
                                    {"LabelDHCP", "ChBoxDhcp"},
                                    {"LabelPPPpasThrough", "ChBoxPPPpasThrough"}};

// Compares the text, not a number: only an empty string and the single character 0 match.
bool ZeroOrEmpty(const std::string& text) {
    return text.empty() || text == "0";
}

} // namespace

// Works in a fixed order: controls first, then the function list, then the handlers, and only then
// the load, which needs all of them. The read-only state comes last.
TFrameIpIntern::TFrameIpIntern(TCfgPage& page) : kit::TKitFrame(page, "FrameWegIpIntern") {
    // Held until the constructor ends, so that Mark() does not flag the configuration as modified
    // while the page is being filled.
    const kit::TPageKit::TFillGuard fill(Kit());
    SetName("FrameIpIntern");
    SetBounds(0, 0, 396, 520);
    PanelTCP = new TAdvGroupBox(this);
    PanelTCP->SetName("PanelTCP");
    PanelTCP->SetParent(this);
    PanelTCP->SetBounds(0, 0, 396, 520);
    PanelTCP->SetCaption("");
    Texts().SetAliases(kAliases);
    kit::Build(*this, PanelTCP, kLayout, &Texts());
    Texts().Apply(*this);
    // This label has no kCaption flag in kLayout; its text is shared from the FrameWeg section.
    LabelLanMode->SetCaption(Ctx().Text("FrameWeg", "LabelLanMode"));
    // The mode list shows its longest entry whole; nothing stands right of it on its line.
    CBoxLanMode->SetWidth(CBoxLanMode->WidthForEntries());
    LabelColon->SetCaption(":");
    for (TCheckBox* box : {ChBoxFireWall, ChBoxPing, ChBoxDhcp, ChBoxPassThrough})
        box->SetCaption("   ");
    adrHint_ = Texts().Text("AdrHint");
    staticRErrorText_ = Texts().Text("MsgStaticRError");

    const TCfgData& d = Doc().CfgData;
    // The address entries are not in kLayout. Their tab orders fill the gaps left there: 2 and 3
    // between the LAN mode (1) and the firewall box (4), 9 after pass-through (8), and 11 after
    // the ping group (10).
    FrameOwnAdr = ipnetui::MakeIpEntry(
        Page(), this, PanelTCP,
        {"FrameOwnAdr", "FrameWegIpIntern", "LabelTCPAdr", ipnetui::kAlt0000, "MsgIPAdrError"},
        ipnetui::FieldAt(Page(), F::LanAdr), 4, 54);
    FrameOwnAdr->TabOrder = 2;
    FrameSubAdr = ipnetui::MakeIpEntry(
        Page(), this, PanelTCP,
        {"FrameSubAdr", "FrameWegIpIntern", "LabelSubNetMask", ipnetui::kAltMask24, "MsgIPSubNError"},
        ipnetui::FieldAt(Page(), F::LanMask), 4, 78);
    FrameSubAdr->TabOrder = 3;
    // Only device type 2 with sub-type 4 gets the PPP target. On other devices there is no such
    // frame, so each use of FramePPPZiel tests it for null first.
    if (d.Geraet.DevTyp == 2 && d.Geraet.DevSubTyp == 4) {
        TFramePPPFernZuga::TSpec spec;
        spec.Direct = true;
        spec.Target = ipnetui::FieldAt(Page(), F::LanPppZiel);
        spec.Section = "FrameWegIpIntern";
        spec.Key = "LabelPPPZiel";
        spec.Direction = 0;
        FramePPPZiel = new TFramePPPFernZuga(this, std::move(spec), ipnetui::SubArgs(Page()));
        FramePPPZiel->SetName("FramePPPZiel");
        FramePPPZiel->SetParent(PanelTCP);
        FramePPPZiel->SetLeft(4);
        FramePPPZiel->SetTop(163);
        FramePPPZiel->TabOrder = 9;
    }
    // Placed from the ping group's position but put on PanelTCP: with the group at 7, 216 it lands
    // at 11, 306. Hiding or disabling the group therefore does not cover it, and the methods below
    // handle it separately.
    FrameCheckAdr = ipnetui::MakeIpEntry(
        Page(), this, PanelTCP,
        {"FrameCheckAdr", "FrameWegIpIntern", "LabelCheckAdr", ipnetui::kAlt0000, "MsgIPAdrError"},
        ipnetui::FieldAt(Page(), F::PingCheckAdr), GroupBoxPing->Left() + 4, GroupBoxPing->Top() + 90);
    FrameCheckAdr->TabOrder = 11;
    // Must precede LoadStore(0): FunctionValue() reads this list, and without it every selection
    // would come out as -1.
    OfferFunctions(ipnet::LanFunctionValues(d.Geraet.DevTyp, d.Geraet.DevSubTyp));
    // With WanAktiv at 0 the function is fixed, except on sub-type 4.
    CBoxTCPActiv->SetEnabled(d.WegIP.WanAktiv != 0 || d.Geraet.DevSubTyp == 4);

    Binding(CBoxTCPActiv).OnChange([this] { CBoxTCPActivChange(); });
    // The path page renews the function list when the user enters the box, so the choices match
    // the page's state at that moment. On a page of another class nothing happens.
    CBoxTCPActiv->OnEnter = [this](TObject*) {
        if (auto* path = dynamic_cast<TFrame_WegIP*>(&Page())) path->UpdateLanFunctionList();
    };
    Binding(ChBoxDhcp).OnChange([this] { ButtonDHCP->SetVisible(ChBoxDhcp->Checked()); });
    for (TEdit* e : {EditIntMin, EditIntSek, EditRetrys2Trbl, EditRetryDelay}) {
        Binding(e).EmptyStores(0);
        // One non-digit empties the whole entry: "1a" becomes "", not "1". Should the SetText call
        // this handler again, the empty text passes the test and the recursion ends. Only the two
        // interval fields decide whether the other ping controls are enabled.
        Binding(e).OnChange([this, e] {
            const std::string& t = e->Text();
            if (!t.empty() && !std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; }))
                e->SetText("");
            if (e == EditIntMin || e == EditIntSek) UpdatePingControls();
        });
        e->OnExit = [this, e](TObject*) { PingEditExit(e); };
    }
    ButtonDHCP->OnClick = Bind(this, &TFrameIpIntern::ButtonDHCPClick);
    ButtonVPNManu->OnClick = Bind(this, &TFrameIpIntern::ButtonVPNManuClick);
    ButtonStaticR->OnClick = Bind(this, &TFrameIpIntern::ButtonStaticRClick);

    LoadStore(0);
    // An alarm box fixes the function to the fourth item, hence the test for more than three
    // values. This follows the load, which would otherwise put the stored function back, and the
    // handler is called to bring the controls in line with the new item.
    if (Ctx().AlarmBox != 0 && FunctionValues.size() > 3) {
        CBoxTCPActiv->SetItemIndex(3);
        CBoxTCPActiv->SetEnabled(false);
        CBoxTCPActivChange();
    }
    // Has to stay last: CBoxTCPActivChange() enables controls according to the function and would
    // undo the read-only state.
    if (Doc().CfgKunde.ViewOnly == 1) EnableControls(false);
}

TFrameIpIntern::~TFrameIpIntern() = default;

// Keeps the selected position, not the selected value. The index is read before the new list is
// offered and set again only if it still fits: item 2 survives a change from four to three
// entries, item 3 is not restored.
void TFrameIpIntern::OfferFunctions(const std::vector<long long>& values) {
    FunctionValues = values;
    const int item = CBoxTCPActiv->ItemIndex();
    kit::Offer(Binding(CBoxTCPActiv), FunctionValues);
    if (item >= 0 && item < static_cast<int>(FunctionValues.size())) CBoxTCPActiv->SetItemIndex(item);
}

// Translates the combo box position into the function's value; -1 stands for no selection or a
// position beyond the list. Callers that only ask whether the LAN is on use the position instead,
// where 0 is off.
long long TFrameIpIntern::FunctionValue() const {
    const int item = CBoxTCPActiv->ItemIndex();
    return item >= 0 && item < static_cast<int>(FunctionValues.size())
               ? FunctionValues[static_cast<std::size_t>(item)]
               : -1;
}

void TFrameIpIntern::Mark() const {
    if (!Kit().Filling()) Gf().SetCfgModified();
}

// Changes a box on the program's behalf; the guard keeps Mark() from taking it for an edit by the
// user.
void TFrameIpIntern::SetBox(TCheckBox* box, bool checked) {
    const kit::TPageKit::TFillGuard quiet(Kit());
    box->SetChecked(checked);
}

void TFrameIpIntern::ClearSwitches() {
    for (TCheckBox* box : {ChBoxFireWall, ChBoxPing, ChBoxDhcp, ChBoxPassThrough})
        SetBox(box, false);
    // Hidden here directly, so the result does not depend on the change handler of ChBoxDhcp
    // running for a change made under the guard.
    ButtonDHCP->SetVisible(false);
    // Only the user's change clears the event switches: filling the page writes nothing.
    if (!Kit().Filling()) ipnet::ClearLanEventSwitches(Doc().CfgData);
}

// Direction 0 fills the page from the configuration; any other value stores. A store can stop
// early, and the caller learns of a failed address entry through the document's StoreError.
void TFrameIpIntern::LoadStore(int dir) {
    if (dir == 0) {
        const kit::TPageKit::TFillGuard fill(Kit());
        for (TFrameIP_Adr* e : {FrameOwnAdr, FrameSubAdr, FrameCheckAdr})
            e->LoadStore(0);
        if (FramePPPZiel != nullptr) FramePPPZiel->LoadStore(0);
        Bindings().Load();
        ButtonDHCP->SetVisible(ChBoxDhcp->Checked());
        // Called while the guard is still active: the controls follow the loaded function, but
        // nothing is marked as modified and the event switches in the configuration stay as they
        // are.
        CBoxTCPActivChange();
        return;
    }
    TCfgDocument& doc = Doc();
    if (doc.CfgKunde.ViewOnly != 0) return;
    // Cleared first, because the steps below take any value other than 0 as a failure of this
    // store.
    doc.StoreError = 0;
    // Both parts must be zero or empty: 0 min 30 s is still an interval and keeps its settings.
    if (ZeroOrEmpty(EditIntSek->Text()) && ZeroOrEmpty(EditIntMin->Text())) {
        // No supervision: its settings go back to their defaults.
        const kit::TPageKit::TFillGuard quiet(Kit());
        EditRetrys2Trbl->SetText("3");
        EditRetryDelay->SetText("60");
        FrameCheckAdr->EnableEntry(0);
    }
    // Seconds are capped as in PingEditExit(), so 75 becomes 59 even if the store comes before the
    // field is left.
    if (ipnet::NumberOr0(EditIntSek->Text()) > 59) {
        const kit::TPageKit::TFillGuard quiet(Kit());
        EditIntSek->SetText("59");
    }
    const int item = CBoxTCPActiv->ItemIndex();
    const long long value = FunctionValue();
    // Checks the texts as they stand in the entries, before any address is stored, so a refusal
    // here leaves the configuration's addresses untouched.
    if (auto refusal =
            ipnet::CheckLanFunction(item, static_cast<int>(value), ipnetui::OctetTexts(*FrameOwnAdr),
                                    ipnetui::OctetTexts(*FrameSubAdr), Ctx())) {
        Kit().Refuse(*refusal);
        return;
    }
    // A switch has no address of its own.
    if (value == ipnet::kLanSwitch) FrameOwnAdr->ShowAltAdr();
    // The entries are stored one after another, and the first to set StoreError ends the chain.
    // The bound controls, among them the function itself, are then not stored either.
    FrameOwnAdr->LoadStore(1);
    if (doc.StoreError == 0) FrameSubAdr->LoadStore(1);
    if (doc.StoreError == 0 && FramePPPZiel != nullptr) FramePPPZiel->LoadStore(1);
    if (doc.StoreError == 0) FrameCheckAdr->LoadStore(1);
    if (doc.StoreError != 0) return;
    // The VPN function needs a server in the configuration. The test comes before
    // Bindings().Store(), so a refused function is not written.
    if (value == ipnet::kLanVpn && !ipnet::VpnServerGiven(doc.CfgData.Vpn)) {
        Kit().Refuse(Ctx().MsgAllgText("MsgVPNError"));
        return;
    }
    Bindings().Store();
}

// Switches the page as a whole and ignores the chosen function, so a later CBoxTCPActivChange()
// overrides it for the controls they share.
void TFrameIpIntern::EnableControls(bool enable) {
    ipnetui::EnableAll({CBoxTCPActiv, CBoxLanMode, ChBoxFireWall, ChBoxPing, ChBoxDhcp, ChBoxPassThrough,
                        GroupBoxPing, FrameOwnAdr->AdvGroupBox1, FrameSubAdr->AdvGroupBox1},
                       enable);
    if (FramePPPZiel != nullptr) FramePPPZiel->AdvGroupBox1->SetEnabled(enable);
    // The dialog pages stay reachable in a read-only view.
    ipnetui::EnableAll({ButtonDHCP, ButtonVPNManu}, true);
}

// Applies the chosen function to the page; runs for the user's change and also after a load. The
// order matters: general enabling first, then the ping fields, then the alarm box and switch case,
// and finally the controls that belong to single functions.
void TFrameIpIntern::CBoxTCPActivChange() {
    Mark();
    const int item = CBoxTCPActiv->ItemIndex();
    const long long value = FunctionValue();
    const bool on = item > 0;
    // Only the off item clears the switches. Without a selection (-1) the controls are disabled
    // too, but their ticks remain.
    if (item == 0) ClearSwitches();
    ipnetui::EnableAll({ChBoxFireWall, ChBoxPing, ChBoxDhcp, ChBoxPassThrough, LabelFireWall, LabelPing,
                        LabelDHCP, LabelPPPpasThrough, CBoxLanMode, LabelLanMode, ButtonVPNManu, GroupBoxPing,
                        LabelInt, LabelVersuche, LabelPause, FrameCheckAdr->LabelAdr, FrameOwnAdr->LabelAdr,
                        FrameSubAdr->LabelAdr},
                       on);
    FrameOwnAdr->EnableControls(on ? 1 : 0);
    FrameSubAdr->EnableControls(on ? 1 : 0);
    if (FramePPPZiel != nullptr) FramePPPZiel->EnableControls(on);
    UpdatePingControls();
    // With an alarm box or as a plain switch, the interface has no addresses or services to set.
    // The boxes are cleared before they are hidden, so no invisible one stays ticked. The LAN mode
    // is not in the list and remains visible.
    if (Ctx().AlarmBox != 0 || value == ipnet::kLanSwitch) {
        ClearSwitches();
        FrameOwnAdr->EnableControls(0);
        FrameSubAdr->EnableControls(0);
        ipnetui::ShowAll({ChBoxFireWall, ChBoxPing, ChBoxDhcp, ChBoxPassThrough, LabelFireWall, LabelPing,
                          LabelDHCP, LabelPPPpasThrough, ButtonVPNManu, FrameOwnAdr, FrameSubAdr,
                          GroupBoxPing, FrameCheckAdr},
                         false);
    } else {
        // Shows the whole common set, including the VPN button and pass-through; the lines after
        // the branches then hide those two again where the function does not have them.
        ipnetui::ShowAll({ChBoxFireWall, ChBoxPing, LabelFireWall, LabelPing, CBoxLanMode, LabelLanMode,
                          ChBoxPassThrough, ButtonVPNManu, FrameOwnAdr, FrameSubAdr, GroupBoxPing,
                          FrameCheckAdr},
                         true);
        ipnetui::ShowAll({ChBoxDhcp, LabelDHCP}, false);
    }
    // From here the function alone decides, so these calls must follow both branches: the VPN
    // button for VPN, the address hint and pass-through for the IP router, static routes for
    // either.
    ButtonVPNManu->SetVisible(value == ipnet::kLanVpn);
    const bool router = value == ipnet::kLanIpRouter;
    FrameOwnAdr->SetHint(router ? adrHint_ : std::string(), router ? 1 : 0);
    ipnetui::ShowAll({ChBoxPassThrough, LabelPPPpasThrough}, router);
    ButtonStaticR->SetVisible(router || value == ipnet::kLanVpn);
    // The WAN side and the port forwarding button depend on the LAN function, so the path page
    // updates them after each change.
    if (auto* path = dynamic_cast<TFrame_WegIP*>(&Page())) {
        path->UpdatePortForwardButton();
        path->ApplyLanFunctionToWan();
    }
    if (ipnet::HasIpPath(Doc().CfgData.Geraet.DevTyp)) Gf().SetTreeViewFontRed();
}

// Retries, delay and check address make sense only with an interval: 0 min 30 s enables them, 0
// min 0 s disables them. With the function off, the interval fields are disabled as well. While
// the pointer is on the Back button everything keeps its present state.
void TFrameIpIntern::UpdatePingControls() {
    if (Page().Host() != nullptr && Page().Host()->PointerOnBack()) return;
    const bool on = CBoxTCPActiv->ItemIndex() > 0;
    ipnetui::EnableAll({EditIntMin, EditIntSek}, on);
    const bool interval =
        ipnet::NumberOr0(EditIntMin->Text()) != 0 || ipnet::NumberOr0(EditIntSek->Text()) != 0;
    ipnetui::EnableAll({EditRetrys2Trbl, EditRetryDelay}, on && interval);
    FrameCheckAdr->EnableControls(on && interval ? 1 : 0);
}

// Replaces what the digit filter may have left empty: 0 for minutes and seconds, 3 for retries, 60
// for the delay. The last branch takes every field not named before, so another edit wired to this
// handler would also get 60.
void TFrameIpIntern::PingEditExit(TEdit* edit) {
    if (edit == EditIntSek) {
        if (ipnet::NumberOr0(edit->Text()) > 59) edit->SetText("59");
        if (edit->Text().empty()) edit->SetText("0");
        UpdatePingControls();
    } else if (edit == EditIntMin) {
        if (edit->Text().empty()) edit->SetText("0");
        UpdatePingControls();
    } else if (edit == EditRetrys2Trbl) {
        if (edit->Text().empty()) edit->SetText("3");
    } else if (edit->Text().empty()) {
        edit->SetText("60");
    }
}

// Stores just the own address and the mask, without the function check of LoadStore(). They stay
// in the configuration even if the page itself is not stored afterwards.
bool TFrameIpIntern::StoreAddresses() {
    Doc().StoreError = 0;
    FrameOwnAdr->LoadStore(1);
    if (Doc().StoreError == 0) FrameSubAdr->LoadStore(1);
    return Doc().StoreError == 0;
}

// The kind selects the dialog's content. The host supplies the owner where there is one, otherwise
// the page does. The dialog is a local object, so it exists only until ShowModal() returns.
void TFrameIpIntern::OpenHosted(const char* kind) {
    TComponent* owner = Page().Host() != nullptr ? Page().Host()->DialogOwner() : &Page();
    TFormNeutral dialog(owner, kind, ipnetui::SubArgs(Page()));
    dialog.ShowModal();
}

// The addresses are stored before the dialog opens, so it finds the page's current entries in the
// configuration; a refused address keeps it closed.
void TFrameIpIntern::ButtonDHCPClick(TObject*) {
    if (StoreAddresses()) OpenHosted("0");
}

// Stores no addresses, unlike the other two dialogs; it only clears an earlier error, so that none
// is carried into the dialog.
void TFrameIpIntern::ButtonVPNManuClick(TObject*) {
    Doc().StoreError = 0;
    OpenHosted("2");
}

void TFrameIpIntern::ButtonStaticRClick(TObject*) {
    if (ipnet::AllZero(ipnetui::OctetTexts(*FrameOwnAdr))) {
        rtl::MsgBox(staticRErrorText_, "", rtl::MB_OK | rtl::MB_ICONWARNING);
        return;
    }
    if (StoreAddresses()) OpenHosted("6");
}
