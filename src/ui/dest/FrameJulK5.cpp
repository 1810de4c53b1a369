/*
 * Shows and stores the single IP receiver record through a page that holds one row. The page's
 * LoadStore clears the store-error flag and hands over to the row, which checks its controls,
 * writes them through its bindings and, on any refusal, puts the record back and raises the flag.
 * Address and port go through the address entry, while the other fields have bindings of their
 * own. The flag in the document is how a caller learns the outcome, as neither LoadStore returns a
 * value.
 */
#include "ui/dest/FrameJulK5.h"

#include "core/CfgDocument.h"
#include "core/ProgramContext.h"
#include "core/ServerAddress.h"
#include "core/fields/IpReceiver.h"
#include "ui/dest/ServerAddressEntry.h"
#include "ui/kit/Bindings.h"
#include "ui/kit/Layout.h"
#include "ui/kit/PageFactories.h"
#include "ui/kit/PageTable.h"
#include "ui/kit/PageTexts.h"
#include "vcl/CheckBox.h"
#include "vcl/Edit.h"
#include "vcl/Label.h"
#include "vcl/ScrollBox.h"
#include "vcl/StyledControls.h"

#include <cstring>
#include <vector>

namespace {

namespace JF = fields::IpReceiver;
using kit::Into;
using kit::kCaption;
using JRow = TFrameJulK5_Ziel;
using JPage = TFrame_JulK5;

constexpr const char* kJulK5Section = "JulK5";
/// The port the receiver listens on unless the record names another.
constexpr const char* kUsualPort = "11113";

// clang-format off
constexpr kit::TCtl<JRow> kJulK5Row[] = {
    {Into<&JRow::LabelNr1>, "LabelNr1", {6, 28, 18, 13}},
    {Into<&JRow::LabelAllg>, "LabelAllg", {28, 4, 250, 13}},
    {Into<&JRow::LabelZielName>, "LabelZielName", {28, 8 + 18, 150, 13}, JF::Name, -1, kCaption},
    {Into<&JRow::EditName1>, "EditName1", {28, 42, 150, 21}, JF::Name, 0},
    {Into<&JRow::LabelAdr>, "LabelAdr", {184, 26, 200, 13}, JF::Adr, -1, kCaption},
    {Into<&JRow::EditAdr>, "EditAdr", {184, 42, 230, 21}, 25, 1},
    {Into<&JRow::LabelPort>, "LabelPort", {420, 26, 50, 13}, JF::Port, -1, kCaption},
    {Into<&JRow::EditPort>, "EditPort", {420, 42, 50, 21}, 5, 2, kit::kDisabled},
    {Into<&JRow::ChBoxOpt1>, "ChBoxOpt1", {476, 6, 100, 17}, 0, 3, kit::kHidden},
    {Into<&JRow::LabelZielBen>, "LabelZielBen", {476, 26, 130, 13}, JF::User, -1, kCaption},
    {Into<&JRow::EditBen>, "EditBen", {476, 42, 130, 21}, JF::User, 4},
    {Into<&JRow::LabelZielPass>, "LabelZielPass", {612, 26, 124, 13}, JF::Pwd, -1, kCaption},
    {Into<&JRow::EditPass>, "EditPass", {612, 42, 124, 21}, JF::Pwd, 5},
};

constexpr kit::TCtl<JPage> kJulK5Page[] = {
    {Into<&JPage::LabelAllg>, "LabelAllg", {12, 8, 400, 24}, 0, -1, kCaption | kit::kTitle},
    {Into<&JPage::ScrollBoxJulK5Ziel>, "ScrollBoxJulK5Ziel", {8, 36, 745, 80}},
};
// clang-format on

} // namespace

// The index goes into the row's name, its number and its messages. It does not choose a record:
// the row edits the one IpReceiver record whatever the index is.
TFrameJulK5_Ziel::TFrameJulK5_Ziel(TCfgPage& page, int index)
    : kit::TKitFrame(page, kJulK5Section), index_(index) {
    const kit::TPageKit::TFillGuard fill(Kit());
    SetName("FrameJulK5Z" + std::to_string(index + 1));
    SetBounds(0, 0, 740, 70);
    kit::Build(*this, this, kJulK5Row, &Texts());
    Texts().Apply(*this);
    LabelNr1->SetCaption(std::to_string(index + 1));
    LabelAllg->SetCaption(Kit().Text("LabelZiel"));
    EditPass->PasswordChar = '*';
    if (Doc().CfgKunde.ViewOnly == 1) SetEnabled(false);
    // The bindings and the address entry go on using this record after the constructor ends. It
    // may be overwritten in place, as LoadStore does on a refusal, but must not move while the row
    // lives.
    TCfgIpReceiver& r = Doc().CfgData.IpReceiver;
    address_ = std::make_unique<TServerAddressEntry>(
        *this, this, EditAdr, EditPort,
        TServerAddressEntry::TRecord{r.Adr, sizeof r.Adr, r.AdrOctets, &r.Port});
    kit::TBindings& b = Bindings();
    // The password is a secret of the record: shown masked, stored as typed.
    b.Text(EditPass, r.Pwd);
    // A stored value other than 0 ticks the hidden box and is written back as 1.
    b.Custom(
        ChBoxOpt1, [this, &r] { ChBoxOpt1->SetChecked(r.Opt1 != 0); },
        [this, &r](std::string&) {
            r.Opt1 = ChBoxOpt1->Checked() ? 1 : 0;
            return true;
        });
    // The address and its port share this one binding. The usual port is filled in after the load,
    // because the load sets the port edit; it stays a matter of the display until the row is
    // stored.
    b.Custom(
        EditAdr,
        [this] {
            address_->Load();
            if (EditPort->Text().empty()) EditPort->SetText(kUsualPort);
        },
        [this](std::string&) {
            address_->Store();
            return true;
        });
    UpdateAddressEntry();
    LoadStore(0);
}

// Defined here, where TServerAddressEntry is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete it.
TFrameJulK5_Ziel::~TFrameJulK5_Ziel() = default;

void TFrameJulK5_Ziel::UpdateAddressEntry() {
    address_->Update();
}

// Reads the controls, but StoreOctets may already write to the record, so the caller must be able
// to take that back. The checks run from missing parts over the form of the address to its length,
// and the first refusal ends them with a single message.
bool TFrameJulK5_Ziel::Check() {
    if (!address_->StoreOctets()) return false;
    const bool named = !EditName1->Text().empty();
    // A name without an address, or an address without a name, counts as in use and is refused
    // below with the missing part named.
    const bool hasAddress = address_->HasAddress();
    if (!named && !hasAddress) return true; // not in use: stored without checks
    std::vector<std::string> missing;
    if (!named) missing.push_back(Kit().Text("MsgErrorBez"));
    if (!hasAddress) missing.push_back(Kit().Text("MsgErrorAdr"));
    if (EditPort->Text().empty()) missing.push_back(Kit().Text("MsgErrorPort"));
    if (!missing.empty()) {
        // The number counts from 1, so index 0 gives "(JulK5 1) " before the list of missing
        // parts.
        Page().Refuse("(JulK5 " + std::to_string(index_ + 1) + ") " +
                      serveraddr::ErrorList(missing, Kit().Text("MsgErrorAllg")));
        return false;
    }
    if (const char* key = serveraddr::AddressRefusal(EditAdr->Text(), EditPort->Text())) {
        Page().Refuse(Ctx().MsgAllgText(key));
        return false;
    }
    // The record's text has room for 20 characters; a longer one would run into the user name.
    if (!address_->Fits()) {
        Page().Refuse(Kit().Text("MsgErrorAdrLen"));
        return false;
    }
    return true;
}

void TFrameJulK5_Ziel::LoadStore(int dir) {
    if (dir == 0) {
        const kit::TPageKit::TFillGuard fill(Kit());
        Bindings().Load();
        return;
    }
    // A read-only view leaves the record and the error flag untouched.
    if (dir != 1 || Doc().CfgKunde.ViewOnly != 0) return;
    TCfgDocument& doc = Doc();
    // The copy has to be taken before Check, which may write the octets.
    TCfgIpReceiver saved;
    std::memcpy(&saved, &doc.CfgData.IpReceiver, sizeof saved);
    // The bindings store only after Check has passed. If one of them refuses, those before it may
    // have written, and the same copy undoes that too.
    if (!Check() || !Bindings().Store()) {
        // The octet entry may have written before a later check refused.
        std::memcpy(&doc.CfgData.IpReceiver, &saved, sizeof saved);
        doc.StoreError = 1;
    }
}

TFrame_JulK5::TFrame_JulK5(TComponent* owner, const TPageArgs& args)
    : TCfgPage(owner, args, pages::Info(THostedPage::JulK5)) {
    const TFillGuard fill(Kit());
    SetName("FrameJulK5");
    SetBounds(0, 0, 780, 160);
    AdvGroupBox1->SetBounds(0, 0, 780, 160);
    kit::Build(*this, AdvGroupBox1, kJulK5Page, &Texts());
    ApplyTexts();
    Row = new TFrameJulK5_Ziel(*this, 0);
    Row->SetParent(ScrollBoxJulK5Ziel);
    Row->SetLeft(0);
    Row->SetTop(0);
    // Room for the box's frame, so that the row needs no scroll bars.
    ScrollBoxJulK5Ziel->SetHeight(Row->Height() + 4);
    // Row and margin give 740 + 4 = 744 wide and 70 + 4 = 74 high, in place of the 745 by 80 of
    // the layout table.
    ScrollBoxJulK5Ziel->SetWidth(Row->Width() + 4);
    if (Doc().CfgKunde.ViewOnly == 1) AdvGroupBox1->SetEnabled(false);
    LoadStore(0);
}

// The row does not mark the page as filled, so the page does it once the row has loaded.
void TFrame_JulK5::LoadStore(int dir) {
    if (dir == 0) {
        Row->LoadStore(0);
        Kit().MarkFilled();
        return;
    }
    if (dir != 1 || StoreLocked()) return;
    // The row only ever raises the flag. Without this reset an earlier refusal would still show
    // after a store that succeeded.
    Doc().StoreError = 0;
    Row->LoadStore(1);
}

// The entry changes its form first, then the load fills the controls now in use from the record.
void TFrame_JulK5::UpdateLayout() {
    Row->UpdateAddressEntry();
    Row->LoadStore(0);
}

TCfgPage* MakeJulK5Page(TComponent* owner, const TPageArgs& args) {
    return new TFrame_JulK5(owner, args);
}
