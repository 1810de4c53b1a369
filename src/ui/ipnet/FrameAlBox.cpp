/*
 * Builds the alarm box's settings page and moves its values between the controls and the
 * configuration record. A load fills port and duration through their bindings and the address
 * entries through AfterLoad. On a store, CheckStore turns the raw control texts into one verdict,
 * kept in verdict_; the port and duration writers and AfterStore copy from that verdict instead of
 * reading the controls again. CheckStore therefore has to succeed before any of them runs.
 */
#include "ui/ipnet/FrameAlBox.h"

#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "core/fields/AlarmBox.h"
#include "rtl/Dialogs.h"
#include "ui/ipnet/IpNetFrames.h"
#include "ui/kit/FrameIpAdr.h"
#include "ui/kit/Layout.h"
#include "ui/kit/PageFactories.h"
#include "ui/kit/PageTable.h"
#include "ui/kit/PageTexts.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/GroupBox.h"
#include "vcl/Label.h"
#include "vcl/Panel.h"
#include "vcl/StyledControls.h"

#include <cstring>

namespace {

namespace A = fields::AlarmBox;
using kit::Into;
using kit::kCaption;
using kit::kDropDownList;
using kit::kHidden;
using kit::kPlain;
using kit::kTitle;
using P = TFrameAlBox;

// clang-format off
constexpr kit::TCtl<P> kLayout[] = {
    {Into<&P::PanelTCP>, "PanelTCP", {3, 3, 531, 377}, 0, -1, kPlain},
    {Into<&P::LabelAllg>, "LabelAllg", {16, -3, 300, 24}, 0, -1, kCaption | kTitle | kHidden, "PanelTCP"},
    {Into<&P::LabelPort>, "LabelPort", {16, 18, 170, 13}, A::Port, -1, kCaption, "PanelTCP"},
    {Into<&P::EditALBoxPort>, "EditALBoxPort", {192, 15, 47, 21}, 5, 0, 0, "PanelTCP"},
    {Into<&P::LabelMaxVbDauer>, "LabelMaxVbDauer", {16, 44, 170, 13}, A::MaxVbDauer, -1, kCaption, "PanelTCP"},
    {Into<&P::CoBALBoxMaxVbDauer>, "CoBALBoxMaxVbDauer", {192, 42, 47, 21}, 0, 1, kDropDownList, "PanelTCP"},
    {Into<&P::GroupBox>, "GroupBox", {7, 83, 518, 294}, 0, 2, 0, "PanelTCP"},
};
// clang-format on

// The networks' rows, inside the group box.
constexpr int kNetTop = 37;
// Ten rows fit: the last one starts at 37 + 25 * 9 = 262, inside the group box's height of 294.
constexpr int kNetStep = 25;
constexpr int kNetLabelLeft = 9;
constexpr int kNetEntryLeft = 143;
constexpr int kMaskEntryLeft = 283;

} // namespace

TFrameAlBox::TFrameAlBox(TComponent* owner, const TPageArgs& args)
    : TCfgPage(owner, args, pages::Info(THostedPage::AlarmBox)) {
    const TFillGuard fill(Kit());
    SetName("FrameAlBox");
    // A few pixels narrower than designed, so that the page fits its dialog's panel.
    SetBounds(0, 0, 537, 380);
    AdvGroupBox1->SetBounds(0, 0, 537, 380);
    // Disabling the page itself also blocks its child controls, even those that EnableEntries
    // switches on later.
    if (Doc().CfgKunde.ViewOnly == 1) SetEnabled(false);
    kit::Build(*this, AdvGroupBox1, kLayout, &Texts());
    // k counts from 0 and the component names from 1: k = 0 creates LabelNetzAdr1, FrameNetzAdr1
    // and FrameSubAdr1.
    for (int k = 0; k < ipnet::kAlarmBoxNets; ++k) {
        const int top = kNetTop + kNetStep * k;
        const std::string n = std::to_string(k + 1);
        const std::string adrName = "FrameNetzAdr" + n, maskName = "FrameSubAdr" + n;
        // The numbered label stands before the entry, which has none of its own.
        auto* label = new TLabel(this);
        label->SetName("LabelNetzAdr" + n);
        label->SetParent(GroupBox);
        label->SetBounds(kNetLabelLeft, top + 4, kNetEntryLeft - kNetLabelLeft - 4, 13);
        label->SetCaption(ipnet::AlarmBoxNetLabel(k, Ctx()));
        LabelNetzAdr[k] = label;
        FrameNetzAdr[k] = ipnetui::MakeIpEntry(
            *this, this, GroupBox, {adrName.c_str(), "FrameALBox", "", ipnetui::kAlt0000, "MsgIPAdrError"},
            ipnetui::FieldAt(*this, A::NetzAdr, 0, k), kNetEntryLeft, top);
        // Address and mask alternate in the tab order: the third network (k = 2) gets 4 and 5.
        FrameNetzAdr[k]->TabOrder = 2 * k;
        FrameSubAdr[k] = ipnetui::MakeIpEntry(
            *this, this, GroupBox,
            {maskName.c_str(), "FrameALBox", "LabelSubNetMask", ipnetui::kAltMask24, "MsgIPSubNError"},
            ipnetui::FieldAt(*this, A::SubAdr, 0, k), kMaskEntryLeft, top);
        FrameSubAdr[k]->TabOrder = 2 * k + 1;
    }
    ApplyTexts();
    // Set separately because the text's key differs from the control's name.
    GroupBox->SetCaption(Text("LabelGroupBox"));
    EditALBoxPort->ShowHint = true;
    CoBALBoxMaxVbDauer->ShowHint = true;
    // An item's index plus 2 is its duration. The duration binding below relies on this, so the
    // list and its arithmetic have to change together.
    for (const char* item : {"2", "3", "4", "5", "6", "7", "8"})
        CoBALBoxMaxVbDauer->Items().Add(item);
    CoBALBoxMaxVbDauer->SetItemIndex(0);

    // The port: a record port of 0 (the alarm box off) shows the settings' default port.
    TCfgAlarmBox& box = Doc().CfgData.WegIP.AlarmBox;
    // Both bindings keep a reference into the document, so the alarm box record must stay in place
    // as long as they are used.
    Bindings()
        .Custom(
            EditALBoxPort,
            [this, &box] {
                const std::uint32_t port = box.Port;
                EditALBoxPort->SetText(
                    std::to_string(port == 0 ? static_cast<std::uint32_t>(Ctx().AlarmBoxPort) : port));
            },
            [this, &box](std::string&) {
                // The text is not parsed here: CheckStore has already put the port into verdict_,
                // which is why this writer cannot refuse.
                box.Port = verdict_.Port;
                return true;
            })
        .Keys(Global_Fkt::KeyPressDigits)
        .OnChange([this] { EditALBoxPortChange(); });
    Bindings().Custom(
        CoBALBoxMaxVbDauer,
        [this, &box] {
            // Duration 5 selects index 3. A value outside 2 to 8 selects nothing (-1) instead of
            // passing for a valid choice.
            const std::uint32_t minutes = box.MaxVbDauer;
            CoBALBoxMaxVbDauer->SetItemIndex(minutes >= 2 && minutes <= 8 ? static_cast<int>(minutes) - 2
                                                                          : -1);
        },
        [this, &box](std::string&) {
            box.MaxVbDauer = verdict_.MaxVbDauer;
            return true;
        });
    // Has to come last: the load ends up in AfterLoad, which uses every address and mask entry
    // without a null check.
    LoadStore(0);
}

// The address entries are not part of the page's two bindings, so they are loaded one by one here.
void TFrameAlBox::AfterLoad() {
    for (int k = 0; k < ipnet::kAlarmBoxNets; ++k) {
        FrameNetzAdr[k]->LoadStore(0);
        FrameSubAdr[k]->LoadStore(0);
    }
    if (!ipnet::AlarmBoxPortValid(EditALBoxPort->Text())) rtl::ShowMessage(Text("MsgPortError"));
    EnableEntries(EditALBoxPort->Text() != "0");
}

// Only the duration and the first network follow the switch; the other networks keep their state.
// The first mask is left alone while a store error is pending.
void TFrameAlBox::EnableEntries(bool on) {
    CoBALBoxMaxVbDauer->SetEnabled(on);
    FrameNetzAdr[0]->EnableControls(on ? 1 : 0);
    if (Doc().StoreError == 0) FrameSubAdr[0]->EnableEntry(on ? 1 : 0);
}

// Only reports: the text stays as typed, and it is CheckStore that refuses a bad port.
void TFrameAlBox::EditALBoxPortChange() {
    if (!ipnet::AlarmBoxPortValid(EditALBoxPort->Text())) rtl::ShowMessage(Text("MsgPortError"));
}

ipnet::TAlarmBoxTexts TFrameAlBox::PageTexts() const {
    ipnet::TAlarmBoxTexts t;
    t.Port = EditALBoxPort->Text();
    // This is the list index, not the duration: 0 stands for the item "2".
    t.DurationItem = CoBALBoxMaxVbDauer->ItemIndex();
    for (int k = 0; k < ipnet::kAlarmBoxNets; ++k) {
        t.Adr[static_cast<std::size_t>(k)] = ipnetui::OctetTexts(*FrameNetzAdr[k]);
        t.Mask[static_cast<std::size_t>(k)] = ipnetui::OctetTexts(*FrameSubAdr[k]);
    }
    return t;
}

// Goes to the first octet, and does nothing if that cannot take the focus, as when the first
// network is switched off.
void TFrameAlBox::Focus(TFrameIP_Adr* entry) {
    if (entry->EditAdr[0]->CanFocus()) entry->EditAdr[0]->SetFocus();
}

// The verdict is replaced on every attempt, also on a refused one, so its values may be written
// only after this returned true.
bool TFrameAlBox::CheckStore() {
    verdict_ = ipnet::CheckAlarmBox(PageTexts(), Ctx());
    if (!verdict_.Refused()) return true;
    Refuse(verdict_.Message);
    // A negative Net means that the refusal concerns no network; then no address entry is focused.
    if (verdict_.Net >= 0) Focus(verdict_.FocusMask ? FrameSubAdr[verdict_.Net] : FrameNetzAdr[verdict_.Net]);
    return false;
}

// Copies the octets that CheckStore parsed, four bytes for each address and mask, for all networks
// including the unused ones.
void TFrameAlBox::AfterStore() {
    TCfgDocument& doc = Doc();
    doc.CfgKunde.SoFunktion = 8;
    for (int k = 0; k < ipnet::kAlarmBoxNets; ++k) {
        TCfgAlarmBoxNetz& net = doc.CfgData.WegIP.AlarmBox.Netz[k];
        std::memcpy(net.NetzAdr, verdict_.NetAdr[static_cast<std::size_t>(k)].data(), 4);
        std::memcpy(net.SubAdr, verdict_.NetMask[static_cast<std::size_t>(k)].data(), 4);
    }
}

TCfgPage* MakeAlarmBoxPage(TComponent* owner, const TPageArgs& args) {
    return new TFrameAlBox(owner, args);
}
