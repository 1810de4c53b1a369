/*
 * Builds and runs the page of the four central-server destinations, one row frame per record,
 * stacked in a scroll box. Loading goes from the page to the rows: each row loads its bindings and
 * then adds proposals such as the customer number as id. Storing takes two passes: CheckStore has
 * the rows checked first, and AfterStore then has each row write its bindings. The address entry
 * already runs its own store step during the checks, so a snapshot of the whole record area covers
 * that pass.
 */
#include "ui/dest/FrameKZV.h"

#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/IpOctets.h"
#include "core/ProgramContext.h"
#include "core/ServerAddress.h"
#include "core/fields/CentralServerZiel.h"
#include "ui/dest/ServerAddressEntry.h"
#include "ui/kit/Bindings.h"
#include "ui/kit/FrameIpAdr.h"
#include "ui/kit/Layout.h"
#include "ui/kit/PageFactories.h"
#include "ui/kit/PageTable.h"
#include "ui/kit/PageTexts.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/Label.h"
#include "vcl/ScrollBox.h"
#include "vcl/StyledControls.h"

#include <cstring>
#include <vector>

namespace {

namespace KF = fields::CentralServerZiel;
using kit::Entry;
using kit::Into;
using kit::kCaption;
using kit::kHidden;
using KzvRow = TFrameKZV_Ziel;
using KzvPage = TFrame_KZV;

constexpr const char* kKzvSection = "KZV";

// clang-format off
constexpr kit::TCtl<KzvRow> kRowLayout[] = {
    {Into<&KzvRow::LabelNr>, "LabelNr", {6, 26, 18, 13}},
    {Into<&KzvRow::LabelAllg>, "LabelAllg", {28, 4, 250, 13}},
    {Into<&KzvRow::EditName1>, "EditName1", {28, 22, 130, 21}, KF::Name, 0},
    {Into<&KzvRow::CoBoxVbDir1>, "CoBoxVbDir1", {164, 22, 70, 21}, KF::WayIdx, 1, kit::kDropDownList},
    {Into<&KzvRow::EditKZVAdr1>, "EditKZVAdr1", {240, 22, 170, 21}, 25, 2},
    {Into<&KzvRow::EditKZVPort1>, "EditKZVPort1", {416, 22, 45, 21}, 5, 3},
    {Into<&KzvRow::EditKZVId>, "EditKZVId", {467, 22, 100, 21}, KF::DevId, 4},
    {Into<&KzvRow::ChBoxOpt1>, "ChBoxOpt1", {340, 56, 110, 17}, KF::Fernz, 5, kCaption},
    {Into<&KzvRow::ChBoxOpt2>, "ChBoxOpt2", {455, 56, 110, 17}, KF::Opt2, 6, kCaption},
    {Into<&KzvRow::LabelReRouteTime>, "LabelReRouteTime", {28, 58, 100, 13}, KF::ReRouteTime, -1, kCaption | kHidden},
    {Into<&KzvRow::EditReRouteTime>, "EditReRouteTime", {134, 54, 40, 21}, Entry(KF::ReRouteTime).Limited(4), 7, kHidden},
    {Into<&KzvRow::LabelReRouteIVal>, "LabelReRouteIVal", {28, 80, 100, 13}, KF::ReRouteIVal, -1, kCaption | kHidden},
    {Into<&KzvRow::EditReRouteIVal>, "EditReRouteIVal", {134, 76, 40, 21}, Entry(KF::ReRouteIVal).Limited(4), -1, kHidden},
    {Into<&KzvRow::LabelValidTime>, "LabelValidTime", {184, 58, 100, 13}, KF::ValidTime, -1, kCaption | kHidden},
    {Into<&KzvRow::EditValidTime>, "EditValidTime", {290, 54, 40, 21}, Entry(KF::ValidTime).Limited(4), 8, kHidden},
};

// The headings stand above the columns of the rows, so a heading's left edge is the scroll box's
// 16 plus the edit's left edge within its row: 16 + 28 = 44 for the name, 16 + 240 = 256 for the
// address, 16 + 467 = 483 for the id. Whoever moves a column in kRowLayout has to move its heading
// here too. Four rows of 100 take 400 of the box's 473 in height.
constexpr kit::TCtl<KzvPage> kPageLayout[] = {
    {Into<&KzvPage::LabelKZV>, "LabelKZV", {16, 12, 400, 24}, 0, -1, kCaption | kit::kTitle},
    {Into<&KzvPage::LabelZielName>, "LabelZielName", {44, 50, 130, 13}, KF::Name, -1, kCaption},
    {Into<&KzvPage::LabelVbDir>, "LabelVbDir", {180, 50, 70, 13}, KF::WayIdx, -1, kCaption},
    {Into<&KzvPage::LabelAdr>, "LabelAdr", {256, 50, 170, 13}, KF::AdrPort, -1, kCaption},
    {Into<&KzvPage::LabelPort>, "LabelPort", {432, 50, 45, 13}, 0, -1, kCaption},
    {Into<&KzvPage::LabelID>, "LabelID", {483, 50, 100, 13}, KF::DevId, -1, kCaption},
    {Into<&KzvPage::ScrollBoxKZVZiel>, "ScrollBoxKZVZiel", {16, 66, 590, 473}},
};
// clang-format on

/// The working copy of the central-server area comes back when a store is refused, so that a
/// refused page leaves the record as it found it.
class TAreaGuard {
public:
    // Copies the records of all rows at once, so it has to be constructed before the first row is
    // checked.
    explicit TAreaGuard(TCfgDocument& doc) : doc_(doc) {
        std::memcpy(saved_, doc.CfgData.CentralServerZiel, sizeof saved_);
    }
    // StoreError decides, not the result of CheckStore: at 0 the changes made during the checks
    // stay for the store that follows.
    ~TAreaGuard() {
        if (doc_.StoreError != 0) std::memcpy(doc_.CfgData.CentralServerZiel, saved_, sizeof saved_);
    }
    TAreaGuard(const TAreaGuard&) = delete;
    TAreaGuard& operator=(const TAreaGuard&) = delete;

private:
    TCfgDocument& doc_;
    unsigned char saved_[sizeof(TCfgData::CentralServerZiel)];
};

// All or nothing: "12345" comes back whole, but "12-345" gives an empty string, not the digits
// that are left.
std::string KzvDigits(const std::string& text) {
    return text.find_first_not_of("0123456789") == std::string::npos ? text : std::string();
}

} // namespace

// Control creation, path list, address entry and bindings come first, because the load at the end
// shows the record through them. The kit gets the address of `index_`, which selects the record.
TFrameKZV_Ziel::TFrameKZV_Ziel(TCfgPage& page, int index) : kit::TKitFrame(page, kKzvSection), index_(index) {
    // While this guard lives, EditName1Change returns at once, so a name set by the program does
    // not overwrite the id.
    const kit::TPageKit::TFillGuard fill(Kit());
    SetName("FrameKZVZ" + std::to_string(index + 1));
    SetBounds(0, 0, 580, kHeight);
    kit::Build(*this, this, kRowLayout, &Texts(), &index_);
    Texts().Apply(*this);
    LabelNr->SetCaption(std::to_string(index + 1));
    const bool primary = index == 0;
    LabelAllg->SetCaption(Kit().Text(primary ? "LabelPrim1" : "LabelAlter"));
    EditKZVId->SetHint(Kit().Text("HintEditID"));
    EditKZVId->ShowHint = true;
    for (TControl* c : {static_cast<TControl*>(LabelReRouteTime), static_cast<TControl*>(EditReRouteTime),
                        static_cast<TControl*>(LabelValidTime), static_cast<TControl*>(EditValidTime)})
        c->SetVisible(primary);
    for (TControl* c : {static_cast<TControl*>(EditKZVId), static_cast<TControl*>(ChBoxOpt1)})
        c->SetVisible(primary);
    // Three conditions have to hold together: the primary row, interface function 8 and a KZVGMA
    // other than 0.
    ChBoxOpt2->SetVisible(primary && Gf().HasSchnittstFunction(8) && Ctx().KZVGMA != 0);

    // The two paths of the device type; the type decides which one is used and whether the
    // user may choose.
    TStrings& items = CoBoxVbDir1->Items();
    // The order of the entries matters: way.Item is an index into this list, 0 for the first path
    // and 1 for the second. The list has to be filled before the index is set.
    items.Clear();
    items.Add(Gf().InsertWegTypNames("%1"));
    items.Add(Gf().InsertWegTypNames("%2"));
    const serveraddr::TWayChoice way = serveraddr::CentralServerWay(Doc().CfgData.Geraet.DevTyp);
    CoBoxVbDir1->SetItemIndex(way.Item);
    CoBoxVbDir1->SetEnabled(way.Enabled);

    TCfgCentralServerZiel& r = Record();
    // The entry works on this row's record directly: it gets the address text with its size, the
    // octets and the address of the port. The record therefore has to stay in place as long as the
    // row lives.
    address_ = std::make_unique<TServerAddressEntry>(
        *this, this, EditKZVAdr1, EditKZVPort1,
        TServerAddressEntry::TRecord{r.AdrPort, sizeof r.AdrPort, r.OwnAdr[0], &r.Port[0]});
    EditKZVPort1->OnKeyPress = [](TObject*, char& key) { Global_Fkt::KeyPressDigits(key); };
    for (TEdit* e : {EditReRouteTime, EditReRouteIVal, EditValidTime})
        e->OnKeyPress = [](TObject*, char& key) { Global_Fkt::KeyPressDigits(key); };
    kit::TBindings& b = Bindings();
    // The address and its port are one text of the record; the port edit is part of it.
    address_->Bind(b, [this] { return address_->HasAddress(); });
    Binding(EditReRouteTime).EmptyStores(0);
    Binding(EditReRouteIVal).EmptyStores(0);
    // Matches the load, which shows a stored 0 as 60: an emptied edit stores the same value that
    // the user would see proposed.
    Binding(EditValidTime).EmptyStores(60);
    // A store of a row without a name is a row emptied: nothing of its address and id is kept.
    Binding(EditName1).OnChange([this] { EditName1Change(); });
    // The form of address entry is settled before the record is shown in it; UpdateLayout of the
    // page keeps the same order.
    UpdateOwnAdrFrame();
    LoadStore(0);
}

TFrameKZV_Ziel::~TFrameKZV_Ziel() = default;

TCfgCentralServerZiel& TFrameKZV_Ziel::Record() const {
    return Doc().CfgData.CentralServerZiel[index_];
}

void TFrameKZV_Ziel::UpdateOwnAdrFrame() {
    address_->Update();
}

// Two rules decide whether the id is replaced. With SoAktiv set, a named row takes the customer
// number even over a stored id; otherwise only a record without an id takes it, so a stored "4711"
// stays. At most 12 digits are used: "1234567890123" becomes "123456789012".
void TFrameKZV_Ziel::TakeCustomerNumber() {
    if (Doc().CfgKunde.ViewOnly != 0) return;
    // The length is bounded by the field's size, so a number that fills the field without a
    // closing zero is not read past its end.
    const std::string customer(Doc().CfgKunde.KndNr,
                               strnlen(Doc().CfgKunde.KndNr, sizeof Doc().CfgKunde.KndNr));
    const TCfgCentralServerZiel& r = Record();
    const std::string stored(r.DevId, strnlen(r.DevId, sizeof r.DevId));
    const bool wanted = Ctx().SoAktiv != 0 ? !EditName1->Text().empty() : stored.empty();
    if (!wanted || customer.empty()) return;
    // The id edit takes digits only, as the record's id is.
    EditKZVId->SetText(KzvDigits(customer).substr(0, 12));
}

// A locked view still loads but never stores; values of `dir` other than 0 and 1 do nothing.
void TFrameKZV_Ziel::LoadStore(int dir) {
    if (dir == 0) {
        const kit::TPageKit::TFillGuard fill(Kit());
        Bindings().Load();
        // Has to follow the load, which would otherwise put the 0 back into the edit.
        if (Record().ValidTime == 0) EditValidTime->SetText("60");
        // Proposed, as the page shows it: the store after the user's next change takes it.
        TakeCustomerNumber();
        // Comes last, so that the 60 and the proposed id count as part of the filled state and not
        // as a change by the user.
        Kit().MarkFilled();
        return;
    }
    if (dir != 1 || Doc().CfgKunde.ViewOnly != 0) return;
    Bindings().Store();
}

// The name decides: a row without one is emptied and passes. A named row goes through the octet
// entry, then the missing parts, then the format of the address, and stops at the first of these
// steps that fails.
bool TFrameKZV_Ziel::Check() {
    TCfgDocument& doc = Doc();
    if (EditName1->Text().empty()) {
        // An emptied row is stored empty, without checks.
        const kit::TPageKit::TFillGuard quiet(Kit());
        EditKZVPort1->SetText("");
        EditKZVAdr1->SetText("");
        if (TFrameIP_Adr* f = address_->OctetFrame())
            for (TEdit* e : f->EditAdr)
                e->SetText("");
        if (index_ == 0) EditKZVId->SetText("");
        ChBoxOpt1->SetChecked(false);
        ChBoxOpt2->SetChecked(false);
        address_->StoreOctets();
        return true;
    }
    // Runs before HasAddress, so that the test for an address sees what the user typed into the
    // octets.
    if (!address_->StoreOctets()) return false;
    const bool hasAddress = address_->HasAddress();
    // Missing parts are collected for one message. The port is asked for only once there is an
    // address, so a second row with just a name reports the address alone, under "(KZV 2)".
    std::vector<std::string> missing;
    if (!hasAddress) missing.push_back(Kit().Text("MsgErrorAdr"));
    if (hasAddress && EditKZVPort1->Text().empty()) missing.push_back(Kit().Text("MsgErrorPort"));
    if (index_ == 0 && EditKZVId->Text().empty()) missing.push_back(Kit().Text("MsgErrorId"));
    if (!missing.empty()) {
        Page().Refuse("(KZV " + std::to_string(index_ + 1) + ") " +
                      serveraddr::ErrorList(missing, Kit().Text("MsgErrorAllg")));
        return false;
    }
    // A null key means that the address and port are accepted; otherwise it names the text to
    // show.
    if (const char* key = serveraddr::AddressRefusal(EditKZVAdr1->Text(), EditKZVPort1->Text())) {
        Page().Refuse(Ctx().MsgAllgText(key));
        return false;
    }
    return doc.StoreError == 0;
}

// Only a change by the user with SoAktiv set gets through. Unlike TakeCustomerNumber, this does
// not look at the id already stored.
void TFrameKZV_Ziel::EditName1Change() {
    if (Kit().Filling() || Ctx().SoAktiv == 0) return;
    const std::string customer(Doc().CfgKunde.KndNr,
                               strnlen(Doc().CfgKunde.KndNr, sizeof Doc().CfgKunde.KndNr));
    if (EditName1->Text().empty() || customer.empty()) return;
    EditKZVId->SetText(KzvDigits(customer).substr(0, 12));
}

TFrame_KZV::TFrame_KZV(TComponent* owner, const TPageArgs& args)
    : TCfgPage(owner, args, pages::Info(TPageSlot::KZV)) {
    const TFillGuard fill(Kit());
    SetName("FrameKZV");
    SetBounds(0, 0, 849, 578);
    AdvGroupBox1->SetBounds(0, 0, 849, 578);
    kit::Build(*this, AdvGroupBox1, kPageLayout, &Texts());
    ApplyTexts();
    // Row i sits at i * 100, so the tops are 0, 100, 200 and 300. Each row has already loaded its
    // record when its constructor returns.
    for (int i = 0; i < kRows; ++i) {
        auto* row = new TFrameKZV_Ziel(*this, i);
        row->SetParent(ScrollBoxKZVZiel);
        row->SetLeft(0);
        row->SetTop(i * TFrameKZV_Ziel::kHeight);
        row->TabOrder = i;
        Rows[i] = row;
    }
    if (Doc().CfgKunde.ViewOnly == 1) AdvGroupBox1->SetEnabled(false);
    LoadStore(0);
}

void TFrame_KZV::AfterLoad() {
    for (TFrameKZV_Ziel* row : Rows)
        row->LoadStore(0);
}

// Alternatives need a primary: with only row 3 named, `named` is 1 and the page is refused. With
// no row named it is 0, and all four rows pass as emptied ones.
bool TFrame_KZV::CheckStore() {
    int named = 0;
    for (const TFrameKZV_Ziel* row : Rows)
        if (!row->EditName1->Text().empty()) ++named;
    if (Rows[0]->EditName1->Text().empty() && named > 0) {
        Refuse(Text("MsgNoPrimKZVZiel"));
        return false;
    }
    // Taken after the test above, which only reads edits, and before the rows' checks, which may
    // change the records.
    const TAreaGuard guard(Doc());
    for (TFrameKZV_Ziel* row : Rows)
        if (!row->Check()) return false;
    return true;
}

void TFrame_KZV::AfterStore() {
    for (TFrameKZV_Ziel* row : Rows)
        row->LoadStore(1);
}

// Showing the records again replaces whatever was typed into the rows and not yet stored.
void TFrame_KZV::UpdateLayout() {
    for (TFrameKZV_Ziel* row : Rows) {
        row->UpdateOwnAdrFrame();
        row->LoadStore(0);
    }
}

void TFrame_KZV::EnableControls(bool enable) {
    AdvGroupBox1->SetEnabled(enable);
    // A row has no octet frame while the free address edit is in use, hence the test for null.
    for (TFrameKZV_Ziel* row : Rows)
        if (TFrameIP_Adr* f = row->Address().OctetFrame()) f->EnableControls(enable ? 1 : 0);
}

TCfgPage* MakeKZVPage(TComponent* owner, const TPageArgs& args) {
    return new TFrame_KZV(owner, args);
}
