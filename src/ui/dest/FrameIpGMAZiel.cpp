/*
 * Ties one row of controls to one destination record and to the status frame the row makes for
 * itself. The constructor builds the controls, attaches the address entry and the bindings to the
 * record, and then loads. Afterwards the name edit steers the row: it enables the delete button,
 * fills or blanks the poll value and helps decide whether the destination is in use. Check judges
 * what the controls show, and LoadStore(1) writes it without judging again, so Check has to pass
 * first.
 */
#include "ui/dest/FrameIpGMAZiel.h"

#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/GmaIpRules.h"
#include "core/ProgramContext.h"
#include "core/ServerAddress.h"
#include "core/fields/GmaIpZiel.h"
#include "rtl/Dialogs.h"
#include "ui/dest/ServerAddressEntry.h"
#include "ui/iface/FrameGMASts.h"
#include "ui/kit/Bindings.h"
#include "ui/kit/CfgPage.h"
#include "ui/kit/Checks.h"
#include "ui/kit/FrameIpAdr.h"
#include "ui/kit/Layout.h"
#include "ui/kit/PageTexts.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/GroupBox.h"
#include "vcl/Label.h"

#include <string>
#include <vector>

namespace {

namespace GmaF = fields::GmaIpZiel;
using kit::Into;
using kit::kCaption;
using GmaRow = TFrameIpGma_Ziel;

constexpr const char* kGmaSection = "GMA2465Ziel";
/// The poll value of a named destination whose poll edit is empty or 0.
constexpr const char* kGmaPollDefault = "8";

// clang-format off
constexpr kit::TCtl<GmaRow> kGmaRowLayout[] = {
    {Into<&GmaRow::LabelAllg>, "LabelAllg", {8, 4, 360, 13}},
    {Into<&GmaRow::LabelZielName>, "LabelZielName", {8, 24, 150, 13}, GmaF::Name, -1, kCaption},
    {Into<&GmaRow::EditName1>, "EditName1", {8, 40, 150, 21}, GmaF::Name, 0},
    {Into<&GmaRow::LabelAdr>, "LabelAdr", {164, 24, 150, 13}, GmaF::Adr, -1, kCaption},
    {Into<&GmaRow::EditAdr>, "EditAdr", {164, 40, 150, 21}, 25, 1},
    {Into<&GmaRow::LabelPort>, "LabelPort", {320, 24, 50, 13}, GmaF::Port, -1, kCaption},
    {Into<&GmaRow::EditPort>, "EditPort", {320, 40, 50, 21}, 5, 2},
    {Into<&GmaRow::LabelZielPoll>, "LabelZielPoll", {8, 70, 60, 13}, GmaF::Poll, -1, kCaption},
    {Into<&GmaRow::EditPoll>, "EditPoll", {8, 86, 25, 21}, GmaF::Poll, 3},
    {Into<&GmaRow::ChBoxKrypt>, "ChBoxKrypt", {164, 88, 150, 17}, GmaF::Krypt, 4, kCaption},
    {Into<&GmaRow::ChBoxFastReq>, "ChBoxFastReq", {164, 108, 150, 17}, GmaF::FastReq, 5, kCaption},
    // The panel group's path, written by the interface page: kept as 0 or 1, never shown.
    {Into<&GmaRow::ChBoxOpt1>, "ChBoxOpt1", {320, 88, 50, 17}, 0, -1, kCaption | kit::kHidden},
    {Into<&GmaRow::ButtonDel>, "ButtonDel", {8, 118, 100, 23}, 0, 7, kCaption},
};
// clang-format on

/// The mains mode the interface page shows now (it opened the dialog), else the stored one.
const TComboBox* InterfaceMainsChoice(const TComponent* from) {
    // The search climbs from the page through its owners. A component of that name but of another
    // class fails the cast, and the climb goes on.
    for (const TComponent* c = from; c != nullptr; c = c->Owner())
        if (auto* combo = dynamic_cast<const TComboBox*>(c->FindComponent("CoBoxNetzTyp"))) return combo;
    // Without a combo the constructor leaves the status frame's power checks as that frame set
    // them up.
    return nullptr;
}

} // namespace

// The order of the steps counts: the layout table fills the control pointers that the status frame
// and the address entry need, and the address entry must exist before UpdateAddressEntry and
// LoadStore use it.
TFrameIpGma_Ziel::TFrameIpGma_Ziel(TCfgPage& page, int index, std::uint32_t groupType)
    : kit::TKitFrame(page, kGmaSection), index_(index), groupType_(groupType) {
    const kit::TPageKit::TFillGuard fill(Kit());
    SetName("FrameIpGmaZ" + std::to_string(index + 1));
    SetBounds(0, 0, kWidth, kHeight);
    kit::Build(*this, this, kGmaRowLayout, &Texts(), &index_);
    Texts().Apply(*this);
    LabelAllg->SetCaption(std::to_string(index + 1) + ". " + Kit().Text("LabelZiel"));

    // Placed relative to the port label, at left 320 + 60 = 380 and top 4. Its tab order of 6
    // fills the gap the layout table leaves between the fast-request box (5) and the delete button
    // (7).
    Status = new TFrameGMASts(page, this, index, LabelPort->Left() + 60, LabelAllg->Top());
    Status->SetName("FrameGMAStatus" + std::to_string(index));
    Status->TabOrder = 6;
    if (const TComboBox* mains = InterfaceMainsChoice(&page))
        Status->EnablePowerChecks(true, mains->ItemIndex());

    // The address entry is given pointers into this record, so the record must stay at its place
    // in memory while the row lives.
    TCfgGmaIpZiel& r = Record();
    // A text of one character is no address: the octets and the port become those of none.
    address_ = std::make_unique<TServerAddressEntry>(
        *this, this, EditAdr, EditPort,
        TServerAddressEntry::TRecord{r.Adr, sizeof r.Adr, r.AdrOctets, &r.Port}, 2);
    kit::TBindings& b = Bindings();
    address_->Bind(b, [this] { return InUse(); });
    // Loading ticks the box for anything but 0 and storing writes 0 or 1, so a stored 5 comes back
    // as 1.
    b.Custom(
        ChBoxOpt1, [this] { ChBoxOpt1->SetChecked(Record().Opt1 != 0); },
        [this](std::string&) {
            Record().Opt1 = ChBoxOpt1->Checked() ? 1 : 0;
            return true;
        });
    // The same number as kGmaPollDefault; the two must change together. NameChanged blanks the
    // edit of an unnamed row, and this value then stands in for the blank.
    Binding(EditPoll).EmptyStores(8);
    Binding(EditName1).OnChange([this] { NameChanged(); });
    // A named row cannot keep an empty or zero poll value: erasing a 5 brings up 8. The new text
    // is selected, so the next digit typed replaces it.
    Binding(EditPoll).OnChange([this] {
        if (EditName1->Text().empty()) return;
        const std::string& t = EditPoll->Text();
        if (!t.empty() && t != "0") return;
        EditPoll->SetText(kGmaPollDefault);
        if (EditPoll->Visible()) {
            EditPoll->SetFocus();
            EditPoll->SelectAll();
        }
    });
    // An emptied port turns into a selected 0, again so that the next digit replaces it.
    Binding(EditPort).Keys(Global_Fkt::KeyPressDigitsW).Check(kit::Digits).OnChange([this] {
        if (!EditPort->Text().empty()) return;
        EditPort->SetText("0");
        if (EditPort->Visible()) {
            EditPort->SetFocus();
            EditPort->SelectAll();
        }
    });
    ButtonDel->OnClick = [this](TObject*) { ButtonDelClick(); };
    UpdateAddressEntry();
    LoadStore(0);
}

TFrameIpGma_Ziel::~TFrameIpGma_Ziel() {
    // Only the status frame this row made: the interface page keeps its own.
    delete Status;
    Status = nullptr;
}

TCfgGmaIpZiel& TFrameIpGma_Ziel::Record() const {
    return Doc().CfgData.GmaIpZiel[index_];
}

void TFrameIpGma_Ziel::UpdateAddressEntry() {
    address_->Update();
}

// Runs on a change of the name and after each load. A named row with poll 0 shows 8, one with 15
// keeps 15, and an unnamed row shows a blank.
void TFrameIpGma_Ziel::NameChanged() {
    const bool named = !EditName1->Text().empty();
    ButtonDel->SetEnabled(named);
    if (!named) {
        EditPoll->SetText("");
        return;
    }
    if (EditPoll->Text().empty() || EditPoll->Text() == "0") EditPoll->SetText(kGmaPollDefault);
}

// Either part is enough, so that a half-filled row counts as in use and Check can name what is
// missing.
bool TFrameIpGma_Ziel::InUse() const {
    return !EditName1->Text().empty() || address_->HasAddress();
}

// Without an octet frame the free edit is the address. With one, four blank fields give three
// dots, so an empty result is no test for a missing address; HasAddress is.
std::string TFrameIpGma_Ziel::AddressText() const {
    const TFrameIP_Adr* octets = address_->OctetFrame();
    if (octets == nullptr) return EditAdr->Text();
    std::string text;
    for (int k = 0; k < 4; ++k)
        text += (k == 0 ? "" : ".") + octets->EditAdr[k]->Text();
    return text;
}

void TFrameIpGma_Ziel::LoadStore(int dir) {
    if (dir == 0) {
        const kit::TPageKit::TFillGuard fill(Kit());
        Bindings().Load();
        Status->LoadStore(0);
        // Needs the name and poll value that the bindings have just loaded.
        NameChanged();
        Kit().MarkFilled();
        return;
    }
    // A direction other than 0 or 1 does nothing.
    if (dir != 1 || Doc().CfgKunde.ViewOnly != 0) return;
    Status->LoadStore(1);
    Bindings().Store();
    // Set for an empty row as well; whether the row has a name goes to the module slot in the next
    // call.
    Record().StoreMark = 1;
    gmaip::StoreModuleSlot(Doc().CfgData, index_, !EditName1->Text().empty(), groupType_);
}

// The octets are stored before the row is known to be in use, so even a call that returns true may
// have changed the record. The page keeps a copy for the refusals.
bool TFrameIpGma_Ziel::Check() {
    if (!address_->StoreOctets()) return false;
    if (!InUse()) return true;
    // Missing parts are collected first, so one message names them together: a row with only an
    // address and a port lacks just the name.
    std::vector<std::string> missing;
    if (EditName1->Text().empty()) missing.push_back(Kit().Text("MsgErrorBez"));
    if (!address_->HasAddress()) missing.push_back(Kit().Text("MsgErrorAdr"));
    if (EditPort->Text().empty()) missing.push_back(Kit().Text("MsgErrorPort"));
    if (!missing.empty()) {
        Page().Refuse(LabelAllg->Caption() + ":   " +
                      serveraddr::ErrorList(missing, Kit().Text("MsgErrorAllg")));
        return false;
    }
    // A null key means there is no objection; otherwise the key selects the message text.
    if (const char* key = serveraddr::AddressRefusal(EditAdr->Text(), EditPort->Text())) {
        Page().Refuse(Ctx().MsgAllgText(key));
        return false;
    }
    return true;
}

// Clears the controls and leaves the record alone until the next store. Use by a line is looked up
// before use by a port; both searches count from 0 and give a negative number for no use, so index
// 2 is reported as 3.
void TFrameIpGma_Ziel::ButtonDelClick() {
    const TCfgData& d = Doc().CfgData;
    if (const int line = gmaip::FirstLineUsing(d, index_); line >= 0) {
        rtl::ShowMessage(Ctx().Text("Allg", "MsgGMAinUsed") + " " + std::to_string(line + 1));
        return;
    }
    if (const int port = gmaip::FirstPortUsing(d, index_); port >= 0) {
        rtl::ShowMessage(Ctx().Text("Allg", "MsgGMAinUsedPo") + " " + std::to_string(port + 1));
        return;
    }
    if (rtl::MsgBox(Kit().Text("MsgDelete"), LabelAllg->Caption(), rtl::MB_YESNO | rtl::MB_ICONQUESTION) !=
        rtl::IDYES)
        return;
    Gf().SetCfgModified();
    EditName1->SetText("");
    EditPort->SetText("");
    EditPoll->SetText("");
    // A deleted destination keeps no address either, or its next store would refuse it as a
    // destination in use without a name.
    EditAdr->SetText("");
    ChBoxKrypt->SetChecked(false);
    ChBoxFastReq->SetChecked(false);
    if (TFrameIP_Adr* octets = address_->OctetFrame()) octets->ShowAltAdr();
    Status->ClearChecks();
}
