/*
 * Builds one PPP destination as a row of controls and moves its values between those controls and
 * the row's record in the document. The constructor makes the controls, binds them to record
 * fields, hooks up the rules and only then loads, because loading needs the bindings. The rule
 * handlers serve both the user and the load: with `user` true they may also empty or replace
 * values, with false they only set states and positions. A store first runs CheckStore, which may
 * correct the row or refuse it, and ends in AfterStore. The document's StoreError and the member
 * flagged_ carry an error across a store that still goes through.
 */
#include "ui/paths/FramePPPZiel.h"

#include "core/CfgDocument.h"
#include "core/FieldCatalogue.h"
#include "core/Globalfkt.h"
#include "core/PppUsage.h"
#include "core/ProgramContext.h"
#include "core/fields/PppZiel.h"
#include "record/CfgData.h"
#include "rtl/Cp1252.h"
#include "ui/core/GlobalfktControls.h"
#include "ui/kit/Bindings.h"
#include "ui/kit/Checks.h"
#include "ui/kit/FieldBinding.h"
#include "ui/kit/Layout.h"
#include "ui/kit/PageTexts.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/Graphics.h"
#include "vcl/Label.h"
#include "vcl/StyledControls.h"

#include <algorithm>
#include <charconv>
#include <initializer_list>
#include <vector>

namespace {

namespace F = fields::PppZiel;
using kit::Into;
using kit::kCaption;
using kit::kDisabled;
using kit::kDropDownList;
using kit::kHidden;
using P = TFramePPP_Ziel;

// A checkbox beside a caption sits this much higher than the caption, so that their texts line up:
// a label at top 31 puts the box at 27.
constexpr int kTopOffset = 4;
// Left offsets of the octet edits from their background edit. Each octet is 22 wide, so the last
// ends at 95 + 22 = 117, inside the background's 121.
constexpr int kOctetLeft[4] = {4, 33, 64, 95};
// The blanks place the three dots in the gaps between the octets, so this text and kOctetLeft have
// to change together.
constexpr const char* kDots = "        .         .         .";

// clang-format off
constexpr kit::TCtl<P> kRow[] = {
    {Into<&P::LabelNr1>, "LabelNr1", {1, 7, 8, 13}},
    {Into<&P::EditName1>, "EditName1", {9, 4, 120, 21}, F::Name, 0},
    {Into<&P::CoBoxVbDir1>, "CoBoxVbDir1", {132, 4, 70, 21}, F::VbDir, 1, kDropDownList},
    {Into<&P::CoBoxPrtk1>, "CoBoxPrtk1", {207, 4, 167, 21}, F::Protokoll, 2, kDropDownList},
    {Into<&P::LabelBen>, "LabelBen", {207, 31, 60, 13}, 0, -1, kCaption},
    {Into<&P::EditUser1>, "EditUser1", {270, 28, 104, 21}, F::User, 3, kDisabled},
    {Into<&P::LabelPas>, "LabelPas", {207, 54, 60, 13}, 0, -1, kCaption},
    {Into<&P::EditPwd1>, "EditPwd1", {270, 51, 104, 21}, F::Pwd, 4, kDisabled},
    {Into<&P::ChBoxPerma>, "ChBoxPerma", {390, 6, 90, 17}, F::Perma, 5, kCaption},
    {Into<&P::LabelMax>, "LabelMax", {390, 31, 30, 13}, 0, -1, kCaption},
    {Into<&P::EditVBTime1>, "EditVBTime1", {425, 28, 40, 21}, kit::Entry(F::VBTime).Limited(4), 6},
    {Into<&P::Label1>, "Label1", {468, 31, 25, 13}, 0, -1, kCaption},
    {Into<&P::LabeloDat>, "LabeloDat", {390, 54, 30, 13}, 0, -1, kCaption},
    {Into<&P::EditIdelTime1>, "EditIdelTime1", {425, 51, 40, 21}, kit::Entry(F::IdelTime).Limited(4), 7},
    {Into<&P::Label2>, "Label2", {468, 54, 25, 13}, 0, -1, kCaption},
    {Into<&P::ChBoxFirewall>, "ChBoxFirewall", {393, 73, 105, 17}, F::Firewall, 8, kCaption},
    {Into<&P::ChBoxPing>, "ChBoxPing", {501, 74, 80, 17}, F::Ping, 9, kCaption},
    {Into<&P::EditEinwKnoten>, "EditEinwKnoten", {484, 4, 110, 21}, F::EinwKnoten, 10},
    {Into<&P::CoBoxDNSTyp>, "CoBoxDNSTyp", {582, 4, 130, 21}, F::DNSTyp, 11, kDropDownList | kHidden},
    {Into<&P::LabelDns>, "LabelDns", {582, 31, 8, 13}, 0, -1, kHidden},
    {Into<&P::LabelDns1>, "LabelDns1", {582, 54, 8, 13}, 0, -1, kHidden},
    {Into<&P::LabelLoc>, "LabelLoc", {716, 7, 15, 13}, 0, -1, kCaption},
    {Into<&P::LabelRem>, "LabelRem", {716, 31, 15, 13}, 0, -1, kCaption},
};
// clang-format on

constexpr kit::TAlias kAliases[] = {
    {"Label1", "LabelMin"}, {"Label2", "LabelSek"}, {"EditEinwKnoten", "EinwKnoten"}};

/// The decimal value of an edit; `fallback` when it holds no number.
long long NumberOf(const std::string& text, long long fallback) {
    // The whole text must be a number: "12" gives 12, while "", "12a", " 12" and a value too large
    // for long long all give the fallback.
    long long v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    return ec == std::errc() && end == text.data() + text.size() ? v : fallback;
}

// An empty text counts as not numeric, which is how CheckAddress notices an address with an octet
// left out.
bool AllDigits(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

void Colour(TControl* c, TColor colour) {
    c->SetColor(colour);
}

} // namespace

// window_ is initialised from the member spec_, not from the moved parameter, so spec_ has to stay
// declared before window_ in the class.
TFramePPP_Ziel::TFramePPP_Ziel(TComponent* owner, TSpec spec, const TPageArgs& args)
    : TCfgPage(owner, args), spec_(std::move(spec)), window_(spec_.Row) {
    // Stays 0 while the row is being built and filled; the last line of the constructor sets it to
    // 1.
    Doc().FramesReady = 0;
    Texts().SetSection("PPP");
    Texts().SetAliases(kAliases);
    // The row number keeps the names of several rows apart: row 0 becomes FramePPPZ1.
    SetName("FramePPPZ" + std::to_string(spec_.Row + 1));
    SetBounds(0, 0, 860, 99);
    AdvGroupBox1->SetBounds(0, 0, 860, 99);
    // Only a background: a frame of its own would run through the row's fields.
    AdvGroupBox1->SetFrameless(true);
    AdvSmoothPanel1 = new TAdvSmoothPanel(this);
    AdvSmoothPanel1->SetName("AdvSmoothPanel1");
    AdvSmoothPanel1->SetParent(this);
    AdvSmoothPanel1->SetBounds(0, 0, 860, 99);
    // Device type 2 of variant 4 draws its rows on the styled panel, every other on the group.
    const bool panel = DevTyp() == 2 && Doc().CfgData.Geraet.DevSubTyp == 4;
    TWinControl* on = panel ? static_cast<TWinControl*>(AdvSmoothPanel1) : AdvGroupBox1;
    // Exactly one of the two backgrounds is visible. This must be settled before the MakeAddress
    // calls, which choose their parent by the panel's visibility.
    AdvSmoothPanel1->SetVisible(panel);
    AdvGroupBox1->SetVisible(!panel);
    if (Doc().CfgKunde.ViewOnly == 1) SetEnabled(false);

    // Creates the controls of kRow and fills the member pointers, so nothing above this line may
    // use them. window_ is passed by address and tells the field rows which record they belong to.
    kit::Build(*this, on, kRow, &Texts(), &window_);
    EditDns1Adr = MakeAddress("EditDns1Adr", 589, 28, Text("HintDNS"));
    EditDns2Adr = MakeAddress("EditDns2Adr", 589, 51, Text("HintDNS"));
    EditIp1Adr = MakeAddress("EditIp1Adr", 731, 4, Text("HintIPOwn"));
    EditIp2Adr = MakeAddress("EditIp2Adr", 731, 28, Text("HintIPRemote"));
    // The DNS fields start hidden, like their combo box and labels in kRow. ShowDnsControls
    // reveals them; on variant 4 of device type 2 it is not reached and they stay hidden.
    for (TControl* c : {EditDns1Adr.Back, EditDns2Adr.Back})
        c->SetVisible(false);
    for (TAddress* a : {&EditDns1Adr, &EditDns2Adr})
        for (TEdit* e : a->Octet)
            e->SetVisible(false);
    LabelNr1->SetCaption(std::to_string(spec_.Row + 1));
    LabelDns->SetCaption("1");
    LabelDns1->SetCaption("2");
    ApplyTexts();
    EditPwd1->PasswordChar = '*';
    EditVBTime1->SetText("0");
    EditIdelTime1->SetText("30");
    Colour(EditUser1, clBtnFace);
    Colour(EditPwd1, clBtnFace);

    kit::TBindings& b = Bindings();
    // The password is a secret: the catalogue never binds it.
    b.Text(EditPwd1, kit::TFieldAt{Record().Pwd}, sizeof Record().Pwd).SetField(&fields::Field(F::Pwd));
    BindAddress(EditIp1Adr, &TCfgPppZiel::Ip1Adr, F::Ip1Adr);
    BindAddress(EditIp2Adr, &TCfgPppZiel::Ip2Adr, F::Ip2Adr);
    BindAddress(EditDns1Adr, &TCfgPppZiel::Dns1Adr, F::Dns1Adr);
    BindAddress(EditDns2Adr, &TCfgPppZiel::Dns2Adr, F::Dns2Adr);
    // The choice is narrowed before the first load, so that the load already selects from the
    // final list.
    if (ppp::ThreeProtocols(DevTyp(), spec_.Row)) {
        const long long protocols[] = {0, 1, 2};
        kit::Offer(Binding(CoBoxPrtk1), protocols);
    }
    // These hooks pass true because the user made the change; AfterLoad calls the same methods
    // with false.
    Binding(CoBoxPrtk1).OnChange([this] { CoBoxPrtk1Change(true); });
    Binding(CoBoxVbDir1).OnChange([this] { CoBoxVbDir1Change(true); });
    Binding(CoBoxDNSTyp).OnChange([this] { CoBoxDNSTypChange(true); });
    Binding(ChBoxPerma).OnChange([this] { ChBoxPermaClick(true); });
    Binding(EditVBTime1).OnChange([this] { TimeChanged(EditVBTime1); });
    Binding(EditIdelTime1).OnChange([this] { TimeChanged(EditIdelTime1); });
    // The name is judged on leaving the edit, not on each keystroke, so the user can empty it and
    // type another one without the row being cleared in between.
    EditName1->OnExit = Bind(this, &TFramePPP_Ziel::EditName1Exit);
    // Has to follow the bindings and hooks, since OfferDnsModes and the load both work through
    // them.
    LoadStore(0);
    Doc().FramesReady = 1;
}

// Gives a reference into the document itself, so writing through it changes the configuration at
// once. The row must be a valid index of PppZiel.
TCfgPppZiel& TFramePPP_Ziel::Record() const {
    return Doc().CfgData.PppZiel[spec_.Row];
}

std::uint32_t TFramePPP_Ziel::DevTyp() const {
    return Doc().CfgData.Geraet.DevTyp;
}

// Messages count rows from 1, as LabelNr1 does: row 0 gives "1: ".
std::string TFramePPP_Ziel::RowText() const {
    return std::to_string(spec_.Row + 1) + ": ";
}

// The background is made before the octets so that they lie on top of it. It is read-only,
// disabled and no tab stop, which leaves the four octets as the only places to type. The octets
// take the name plus 0 to 3, for example EditIp1Adr0.
TFramePPP_Ziel::TAddress TFramePPP_Ziel::MakeAddress(const char* name, int left, int top,
                                                     const std::string& hint) {
    TWinControl* on = AdvSmoothPanel1->Visible() ? static_cast<TWinControl*>(AdvSmoothPanel1) : AdvGroupBox1;
    TAddress a;
    a.Back = new TEdit(this);
    a.Back->SetName(name);
    a.Back->SetParent(on);
    a.Back->SetBounds(left, top, 121, 21);
    a.Back->SetText(kDots);
    a.Back->SetReadOnly(true);
    a.Back->SetEnabled(false);
    a.Back->TabStop = false;
    for (int i = 0; i < 4; ++i) {
        auto* e = new TEdit(this);
        e->SetName(std::string(name) + std::to_string(i));
        e->SetParent(on);
        e->SetBounds(left + kOctetLeft[i], top + 3, 22, 15);
        e->SetBorderStyle(TBorderStyle::bsNone);
        e->MaxLength = 3;
        e->SetHint(hint);
        e->ShowHint = true;
        a.Octet[i] = e;
    }
    return a;
}

// The load and store functions keep the address of `a`, so it must be one of the row's members and
// not a local copy.
void TFramePPP_Ziel::BindAddress(TAddress& a, std::uint8_t (TCfgPppZiel::*field)[4], fields::TFieldId id) {
    // The address is one binding on its first octet; 0.0.0.0 shows as four empty octets and
    // four empty octets store 0.0.0.0. The store check ran before (CheckStore).
    TAddress* at = &a;
    Bindings()
        .Custom(
            a.Octet[0],
            [this, at, field] {
                const std::uint8_t* bytes = Record().*field;
                const bool none = bytes[0] == 0 && bytes[1] == 0 && bytes[2] == 0 && bytes[3] == 0;
                for (int i = 0; i < 4; ++i)
                    at->Octet[i]->SetText(none ? std::string() : std::to_string(bytes[i]));
            },
            [this, at, field](std::string&) {
                // An empty octet counts as 0. The mask only narrows the number to a byte: 255
                // stays 255 but 300 would become 44, so the range has to be settled in
                // CheckAddress before this runs.
                std::uint8_t* bytes = Record().*field;
                for (int i = 0; i < 4; ++i)
                    bytes[i] = static_cast<std::uint8_t>(NumberOf(at->Octet[i]->Text(), 0) & 0xFF);
                return true;
            })
        .Keys(Global_Fkt::KeyPressDigits)
        .SetField(&fields::Field(id));
    for (int i = 0; i < 4; ++i) {
        // The first octet already has its binding, which loads and stores all four. The others get
        // one without load and store functions, just to carry the key filter and the check.
        kit::TBinding& octet = i == 0 ? Binding(a.Octet[0]) : Bindings().Custom(a.Octet[i], {}, {});
        octet.Keys(Global_Fkt::KeyPressDigits);
        // A pasted character that is no digit empties the octet.
        TEdit* e = a.Octet[i];
        octet.Check([e](kit::TPageKit&, TControl&) { GlobalFktControls::CheckNumericEditDefault(e, ""); });
    }
}

// Direction 0 is the load. The modes are offered before the base class loads, so that a stored
// mode 1 or 2 finds its entry in the list.
void TFramePPP_Ziel::LoadStore(int dir) {
    if (dir == 0) OfferDnsModes();
    TCfgPage::LoadStore(dir);
}

// The list depends on the record: a stored 2 gives 0, 2, 3, while a stored 0 or 3 gives 0, 3. An
// entry's position is therefore not its mode; CoBoxDNSTypChange relies only on position 0 being
// mode 0.
void TFramePPP_Ziel::OfferDnsModes() {
    const std::uint32_t mode = Record().DNSTyp;
    std::vector<long long> offered{0};
    if (mode == 1 || mode == 2) offered.push_back(mode);
    offered.push_back(3);
    kit::Offer(Binding(CoBoxDNSTyp), offered);
}

void TFramePPP_Ziel::AfterLoad() {
    // Filling applies the rules' states; the values stay as the record holds them.
    CoBoxPrtk1Change(false);
    CoBoxVbDir1Change(false);
    ChBoxPermaClick(false);
    CoBoxDNSTypChange(false);
    // Such devices know no other direction than item 0, so it is shown and locked after the
    // direction rule has run, whatever the record holds.
    if (ppp::OutgoingOnly(DevTyp())) {
        CoBoxVbDir1->SetItemIndex(0);
        CoBoxVbDir1->SetEnabled(false);
    }
}

// Does nothing when the edit already has text or the default is empty, so a name from the record
// or the user is kept. The record itself is not touched here.
void TFramePPP_Ziel::SetDefaultName(const std::string& name) {
    if (!EditName1->Text().empty() || name.empty()) return;
    const TFillGuard fill(Kit());
    EditName1->SetText(name);
}

void TFramePPP_Ziel::ClearRow() {
    const TFillGuard fill(Kit());
    for (TEdit* e : {EditName1, EditUser1, EditPwd1, EditEinwKnoten})
        e->SetText("");
    for (TAddress* a : {&EditIp1Adr, &EditIp2Adr, &EditDns1Adr, &EditDns2Adr})
        for (TEdit* e : a->Octet)
            e->SetText("");
    // The protocol's states are set by hand below, since CoBoxPrtk1Change is not called: item 0
    // means no authentication, hence grey and disabled user and password.
    CoBoxPrtk1->SetItemIndex(0);
    CoBoxVbDir1->SetItemIndex(0);
    Colour(EditUser1, clBtnFace);
    Colour(EditPwd1, clBtnFace);
    EditUser1->SetEnabled(false);
    EditPwd1->SetEnabled(false);
    // The times become 0 and 30, not 0 and 0, because CheckStore objects to a named row without
    // permanence whose times are both 0.
    EditVBTime1->SetText("0");
    EditIdelTime1->SetText("30");
    ChBoxPerma->SetChecked(false);
    // Runs after the box is unchecked and so enables both time edits again; with false it leaves
    // the two values just set.
    ChBoxPermaClick(false);
}

// Acts only when the edit is empty but the record still has a name, that is, when the user has
// removed it. Also called by CheckStore, because a store can come without the edit having been
// left.
void TFramePPP_Ziel::EditName1Exit(TObject*) {
    if (!EditName1->Text().empty() || Record().Name[0] == '\0') return;
    const ppp::TPppUse use = ppp::PppUse(Doc().CfgData, spec_.Row);
    if (use == ppp::TPppUse::None) {
        ClearRow();
        return;
    }
    {
        const TFillGuard fill(Kit());
        // The record still holds the old name, since the edit reaches it only at a store; that is
        // what makes the way back possible.
        EditName1->SetText(rtl::FromRecordText(Record().Name));
    }
    Refuse(RowText() + Text(ppp::NameInUseKey(use)));
}

// Item 0 is no authentication. A user's switch to it also empties user and password so that no
// unused login is stored; a load greys the edits but leaves their texts.
void TFramePPP_Ziel::CoBoxPrtk1Change(bool user) {
    const bool on = CoBoxPrtk1->ItemIndex() > 0;
    EditUser1->SetEnabled(on);
    EditPwd1->SetEnabled(on);
    Colour(EditUser1, on ? clWindow : clBtnFace);
    Colour(EditPwd1, on ? clWindow : clBtnFace);
    if (!on && user) {
        const TFillGuard fill(Kit());
        EditUser1->SetText("");
        EditPwd1->SetText("");
    }
}

void TFramePPP_Ziel::CoBoxVbDir1Change(bool user) {
    const int item = CoBoxVbDir1->ItemIndex();
    // Usage matters only for a named row whose direction now differs from the record. Choosing the
    // stored direction again passes without a check, and so does a load.
    if (user && !EditName1->Text().empty() && item != static_cast<int>(Record().VbDir)) {
        const ppp::TPppUse use = ppp::PppUse(Doc().CfgData, spec_.Row);
        if (use != ppp::TPppUse::None) {
            CoBoxVbDir1->SetItemIndex(static_cast<int>(Record().VbDir));
            // Set here and not left to Refuse, because some uses have no message key and Refuse is
            // then skipped. The return keeps the node and the columns as they were for the old
            // direction.
            Doc().StoreError = 1;
            const std::string key = ppp::DirectionInUseKey(use);
            if (!key.empty()) Refuse(RowText() + Text(key));
            return;
        }
    }
    const std::uint32_t dev = DevTyp();
    // The rule is asked with the item shown in the combo box, not with the record's direction, so
    // the node follows a choice that has not been stored yet.
    switch (ppp::DialInNodeRule(dev, spec_.Row, static_cast<std::uint32_t>(item))) {
    case ppp::TNodeRule::Editable:
        EditEinwKnoten->SetEnabled(true);
        Colour(EditEinwKnoten, clWindow);
        break;
    case ppp::TNodeRule::Locked:
        if (user) {
            // Filling leaves a stored node as it is (the GPRS APN of the packet destination).
            const TFillGuard fill(Kit());
            EditEinwKnoten->SetText("");
        }
        EditEinwKnoten->SetEnabled(false);
        Colour(EditEinwKnoten, clBtnFace);
        break;
    // No rule for this combination: text, colour and enabled state of the node stay as they are.
    case ppp::TNodeRule::Free:
        break;
    }
    if (dev == 2 && Doc().CfgData.Geraet.DevSubTyp == 4) {
        // The wide node of variant 4: firewall and ping under it, no DNS columns.
        EditEinwKnoten->SetWidth(200);
        // The widened node ends at 484 + 200 = 684, so the two address captions move from 716 to
        // 693, between the node and the addresses at 731.
        LabelLoc->SetLeft(693);
        LabelRem->SetLeft(693);
        ChBoxFirewall->SetLeft(EditEinwKnoten->Left());
        ChBoxPing->SetLeft(EditEinwKnoten->Left());
        // With the captions at 31 and 54 the boxes land at 27 and 50, below the node, which ends
        // at 25.
        ChBoxFirewall->SetTop(Label1->Top() - kTopOffset);
        ChBoxPing->SetTop(Label2->Top() - kTopOffset);
        return;
    }
    if (dev == 2) EditEinwKnoten->SetWidth(110);
    ShowDnsControls();
}

// Positions come from the combo box and the user and password edits as they stand now, not from
// fixed numbers, so a call after SetCompactLayout keeps the moved column together. In the wide
// layout the combo is at 582: the backgrounds go to 589 and the first octets to 593.
void TFramePPP_Ziel::ShowDnsControls() {
    CoBoxDNSTyp->SetVisible(true);
    const int left = CoBoxDNSTyp->Left();
    LabelDns->SetBounds(left, EditUser1->Top() + 3, LabelDns->Width(), LabelDns->Height());
    LabelDns1->SetBounds(left, EditPwd1->Top() + 3, LabelDns1->Width(), LabelDns1->Height());
    LabelDns->SetVisible(true);
    LabelDns1->SetVisible(true);
    // The first server shares the line of the user edit, the second that of the password edit.
    const struct {
        TAddress* a;
        int top;
    } places[] = {{&EditDns1Adr, EditUser1->Top()}, {&EditDns2Adr, EditPwd1->Top()}};
    for (const auto& p : places) {
        p.a->Back->SetBounds(left + 7, p.top, p.a->Back->Width(), p.a->Back->Height());
        p.a->Back->SetVisible(true);
        for (int i = 0; i < 4; ++i) {
            p.a->Octet[i]->SetBounds(left + 7 + kOctetLeft[i], p.top + 3, p.a->Octet[i]->Width(),
                                     p.a->Octet[i]->Height());
            p.a->Octet[i]->SetVisible(true);
        }
    }
}

// A tick by the user sets both times to 0. Taking the tick away turns 0 and 0 into an idle time of
// 30, because a row neither permanent nor limited is objected to in CheckStore; other times are
// kept.
void TFramePPP_Ziel::ChBoxPermaClick(bool user) {
    const bool permanent = ChBoxPerma->Checked();
    if (user) {
        const TFillGuard fill(Kit());
        if (permanent) {
            EditVBTime1->SetText("0");
            EditIdelTime1->SetText("0");
        } else if (EditVBTime1->Text() == "0" && EditIdelTime1->Text() == "0") {
            EditIdelTime1->SetText("30");
            EditVBTime1->SetText("0");
        }
    }
    EditVBTime1->SetEnabled(!permanent);
    EditIdelTime1->SetEnabled(!permanent);
}

void TFramePPP_Ziel::TimeChanged(TEdit* edit) {
    const long long fallback = edit == EditIdelTime1 ? 30 : 0;
    const std::string shown = std::to_string(NumberOf(edit->Text(), fallback));
    // Text already in its normal form is left alone, so ordinary typing is not rewritten. "007"
    // becomes "7", and an emptied idle time turns into "30" at once.
    if (shown == edit->Text()) return;
    const TFillGuard fill(Kit());
    edit->SetText(shown);
}

void TFramePPP_Ziel::CoBoxDNSTypChange(bool user) {
    const int item = CoBoxDNSTyp->ItemIndex();
    const bool servers = item > 0;
    for (TAddress* a : {&EditDns1Adr, &EditDns2Adr}) {
        for (TEdit* e : a->Octet) {
            e->SetEnabled(servers);
            Colour(e, servers ? clWindow : clBtnFace);
            if (!servers && user) {
                const TFillGuard fill(Kit());
                e->SetText("");
            }
        }
        Colour(a->Back, servers ? clWindow : clBtnFace);
    }
}

bool TFramePPP_Ziel::CheckAddress(const TAddress& a, const std::string& caption) {
    bool typed = false;
    for (const TEdit* e : a.Octet)
        typed = typed || !e->Text().empty();
    // Four empty octets are a valid answer and are stored as 0.0.0.0.
    if (!typed) return true;
    bool digits = true;
    std::string text;
    for (int i = 0; i < 4; ++i) {
        digits = digits && AllDigits(a.Octet[i]->Text());
        text += (i > 0 ? "." : "") + a.Octet[i]->Text();
    }
    if (digits && Global_Fkt::CheckIpPortText(text + ":0", true)) return true;
    // Only the tree page shows several rows, so only there does the message need the row number.
    const std::string place = spec_.Kind == ppp::TListKind::TreePage ? RowText() : std::string();
    Refuse(place + caption + ", " + Ctx().MsgAllgText("MsgIPAdrError"));
    return false;
}

bool TFramePPP_Ziel::CheckStore() {
    flagged_ = false;
    // Comes first because it may give the name back or clear the row; `named` below must see the
    // result.
    EditName1Exit(nullptr);
    // Remembers a store error that stands now, including one just raised for a name still in use.
    // The store goes on, and AfterStore sets the error again at its end.
    flagged_ = Doc().StoreError != 0;
    const bool named = !EditName1->Text().empty();
    if (named && !ChBoxPerma->Checked() && EditIdelTime1->Text() == "0" && EditVBTime1->Text() == "0") {
        Refuse(Text("MsgVbDauer"));
        // Unlike the refusals below, this does not return false: the row is stored all the same
        // and only the error remains.
        flagged_ = true;
    }
    // An unnamed row is emptied before the checks, so a half-typed address or a protocol without
    // password left in it cannot block the store.
    if (!named) ClearRow();
    if (!CheckAddress(EditIp1Adr, spec_.IpCaption) || !CheckAddress(EditIp2Adr, spec_.IpCaption) ||
        !CheckAddress(EditDns1Adr, spec_.DnsCaption) || !CheckAddress(EditDns2Adr, spec_.DnsCaption))
        return false;
    if (ppp::NeedsDialInNode(Doc().CfgData, spec_.Row) && named && EditEinwKnoten->Text().empty() &&
        CoBoxVbDir1->ItemIndex() == 0) {
        Refuse(RowText() + Ctx().MsgAllgText("MsgPPPEinwKnotenError"));
        return false;
    }
    if (CoBoxPrtk1->ItemIndex() > 0 && (EditUser1->Text().empty() || EditPwd1->Text().empty())) {
        Refuse(RowText() + Ctx().MsgAllgText("MsgPPPUserPwdError"));
        return false;
    }
    // A hidden node is stored empty.
    if (!EditEinwKnoten->Visible()) {
        const TFillGuard fill(Kit());
        EditEinwKnoten->SetText("");
    }
    return true;
}

void TFramePPP_Ziel::AfterStore() {
    // Worked out after the store, so that it rests on the values just written. Without a result
    // the record keeps its path word.
    if (const std::optional<std::uint32_t> weg = ppp::PathWord(Doc().CfgData, spec_.Row)) Record().Weg = *weg;
    if (flagged_) Doc().StoreError = 1;
}

void TFramePPP_Ziel::EnableControls(bool enable) {
    for (TControl* c : std::initializer_list<TControl*>{
             LabelNr1,  EditEinwKnoten,  CoBoxVbDir1,    EditName1, CoBoxPrtk1, LabelBen,
             LabelPas,  ChBoxPerma,      Label1,         Label2,    LabelMax,   LabeloDat,
             LabelLoc,  LabelRem,        CoBoxDNSTyp,    LabelDns,  LabelDns1,  ChBoxFirewall,
             ChBoxPing, EditIp1Adr.Back, EditIp2Adr.Back})
        c->SetEnabled(enable);
    for (TAddress* a : {&EditIp1Adr, &EditIp2Adr})
        for (TEdit* e : a->Octet)
            e->SetEnabled(enable);
    // Here `enable` is joined with each field's own rule. Enabling the row must not open user and
    // password without a protocol, the times of a permanent connection, or the DNS octets at
    // position 0.
    const bool protocol = CoBoxPrtk1->ItemIndex() > 0;
    EditUser1->SetEnabled(enable && protocol);
    EditPwd1->SetEnabled(enable && protocol);
    EditVBTime1->SetEnabled(enable && !ChBoxPerma->Checked());
    EditIdelTime1->SetEnabled(enable && !ChBoxPerma->Checked());
    for (TAddress* a : {&EditDns1Adr, &EditDns2Adr})
        for (TEdit* e : a->Octet)
            e->SetEnabled(enable && CoBoxDNSTyp->ItemIndex() > 0);
}

// A positive `dx` moves to the left. Background and octets move by the same amount, which keeps
// the octets between the dots.
void TFramePPP_Ziel::MoveAddress(TAddress& a, int dx) {
    a.Back->SetLeft(a.Back->Left() - dx);
    for (TEdit* e : a.Octet)
        e->SetLeft(e->Left() - dx);
}

// Most positions are changed relative to the current ones, so this is meant to be called once for
// a row; a second call would shift the columns again.
void TFramePPP_Ziel::SetCompactLayout(int shift, int mode) {
    for (TControl* c : {static_cast<TControl*>(LabelNr1), static_cast<TControl*>(CoBoxVbDir1),
                        static_cast<TControl*>(EditName1)})
        c->SetVisible(false);
    const bool ipPage = mode == 3;
    EditEinwKnoten->SetVisible(ipPage);
    if (ipPage) EditEinwKnoten->SetWidth(100);
    // The columns move by different amounts because the hidden or narrowed node frees different
    // room. With a shift of 200, the DNS column moves 155 and the addresses 115 in mode 3,
    // otherwise 170 and 129.
    const int dnsShift = ipPage ? shift - 45 : shift - 30;
    const int addressShift = ipPage ? shift - 85 : shift - 71;
    for (TControl* c : std::initializer_list<TControl*>{CoBoxPrtk1, LabelBen, LabelPas, EditUser1, EditPwd1})
        c->SetLeft(c->Left() - shift);
    for (TControl* c : std::initializer_list<TControl*>{ChBoxPerma, LabelMax, LabeloDat, Label1, Label2,
                                                        EditVBTime1, EditIdelTime1})
        c->SetLeft(c->Left() - (shift - 15));
    ChBoxFirewall->SetTop(Label1->Top() - kTopOffset);
    ChBoxPing->SetTop(Label2->Top() - kTopOffset);
    // With a shift of 200 the node goes from 484 to 314 and the boxes stand under it. Without the
    // node they stand right of the time units: Label1 is then at 283 and the boxes at 318.
    if (ipPage) {
        EditEinwKnoten->SetLeft(EditEinwKnoten->Left() - (shift - 30));
        ChBoxFirewall->SetLeft(EditEinwKnoten->Left());
        ChBoxPing->SetLeft(EditEinwKnoten->Left());
    } else {
        ChBoxFirewall->SetLeft(Label1->Left() + 35);
        ChBoxPing->SetLeft(Label1->Left() + 35);
    }
    // Their captions are short; the DNS column starts close right of them.
    ChBoxFirewall->SetWidth(90);
    ChBoxPing->SetWidth(90);
    for (TControl* c : {static_cast<TControl*>(LabelDns), static_cast<TControl*>(LabelDns1),
                        static_cast<TControl*>(CoBoxDNSTyp)})
        c->SetLeft(c->Left() - dnsShift);
    // The room the shifts leave before the address column shows the longest DNS choice whole.
    CoBoxDNSTyp->SetWidth(140);
    MoveAddress(EditDns1Adr, dnsShift);
    MoveAddress(EditDns2Adr, dnsShift);
    MoveAddress(EditIp1Adr, addressShift);
    MoveAddress(EditIp2Adr, addressShift);
    // The captions move 28 farther than the addresses they belong to, which widens the gap between
    // them.
    LabelLoc->SetLeft(LabelLoc->Left() - (addressShift + 28));
    LabelRem->SetLeft(LabelRem->Left() - (addressShift + 28));
    // The row as large as what it still shows, so that it fits the path page's box.
    TWinControl* on = AdvGroupBox1->Visible() ? static_cast<TWinControl*>(AdvGroupBox1) : AdvSmoothPanel1;
    int right = 0;
    int bottom = 0;
    // Measures only after all moves, and only visible controls, so that the hidden name, number
    // and direction add nothing to the size.
    for (int i = 0; i < on->ControlCount(); ++i) {
        const TControl* c = on->Controls(i);
        if (!c->Visible()) continue;
        right = std::max(right, c->Left() + c->Width());
        bottom = std::max(bottom, c->Top() + c->Height());
    }
    const int width = right + 4;
    const int height = bottom + 4;
    SetBounds(Left(), Top(), width, height);
    // Both backgrounds take the new size, whichever of them is showing.
    AdvGroupBox1->SetBounds(0, 0, width, height);
    AdvSmoothPanel1->SetBounds(0, 0, width, height);
}
