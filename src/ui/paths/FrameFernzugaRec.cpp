/*
 * Shows and edits one caller or peer of a remote-access path: its number or address, how the call
 * is acknowledged and which rights it has. The path given to the constructor decides which record
 * fields the controls edit and which are visible. A change of a box goes through Clicked to its
 * handler, and the handlers switch other boxes with SetBox, which runs their handlers in turn.
 * AfterLoad replays the stored rights through the same rules, so a loaded row obeys them like an
 * edited one. Address entry and PPP picker exist on some rows only and are loaded and stored after
 * the row's own fields.
 */
#include "ui/paths/FrameFernzugaRec.h"

#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/PathRules.h"
#include "core/ProgramContext.h"
#include "core/fields/FernzugangGsm.h"
#include "core/fields/FernzugangIp.h"
#include "core/fields/FernzugangIsdn.h"
#include "core/fields/FernzugangPstn.h"
#include "record/CfgData.h"
#include "rtl/Cp1252.h"
#include "ui/kit/Bindings.h"
#include "ui/kit/Field.h"
#include "ui/kit/FrameIpAdr.h"
#include "ui/kit/Layout.h"
#include "ui/kit/PageTexts.h"
#include "ui/paths/FramePPPRemote.h"
#include "ui/paths/SubFrameArgs.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/Graphics.h"
#include "vcl/StyledControls.h"

#include <initializer_list>
#include <span>
#include <vector>

namespace {

using remote::TPathKind;
using P = TFrame_FernzugaRec;

constexpr TColor kSilver = 0x00C0C0C0;
// Written as the announcement name whenever the acknowledgement is not an announcement.
constexpr const char* kNoAnsage = "-----";
constexpr std::uint32_t kNoAddress[4] = {0, 0, 0, 0};

/// The catalogue rows a path's controls edit; an invalid id where the path has none.
struct TRowFields {
    // The order counts, as FieldsOf fills the ids by position.
    fields::TFieldId Msn, Nr, Nsl, Dtmf, Port, RRuf, Serial, Qev, Gma, RZiel;
};

// GSM and PSTN have a single number, which goes into the Msn place, so EditMsn edits Nr there and
// EditNr has no field. An IP row has only the three service rights, because its address is handled
// by IpAdrEntry.
TRowFields FieldsOf(TPathKind path) {
    switch (path) {
    case TPathKind::Isdn: {
        namespace F = fields::FernzugangIsdn;
        return {F::Msn, F::Nr, F::Nsl, F::Dtmf, F::Port, F::RRuf, F::Serial, F::Qev, F::Gma, F::RZiel};
    }
    case TPathKind::Gsm: {
        namespace F = fields::FernzugangGsm;
        return {F::Nr, {}, F::Nsl, F::Dtmf, F::Port, F::RRuf, F::Serial, F::Qev, F::Gma, {}};
    }
    case TPathKind::Pstn: {
        namespace F = fields::FernzugangPstn;
        return {F::Nr, {}, F::Nsl, F::Dtmf, F::Port, F::RRuf, F::Serial, F::Qev, F::Gma, F::RZiel};
    }
    case TPathKind::Ip: {
        namespace F = fields::FernzugangIp;
        return {{}, {}, {}, {}, {}, {}, F::Serial, F::Qev, F::Gma, {}};
    }
    case TPathKind::None:
        break;
    }
    return {};
}

/// A text edit's entry: its field, or a typing limit of 20 where the path has none.
kit::TEntry Text(fields::TFieldId id) {
    return id.Valid() ? kit::TEntry(id) : kit::TEntry(20);
}
// A box without a field gets an entry of 0 and so no record word behind it. It still exists, so
// the rules can address it on every path.
kit::TEntry Box(fields::TFieldId id) {
    return id.Valid() ? kit::TEntry(id) : kit::TEntry(0);
}

/// The row's controls on its panel, in the columns of the remote-access page; the fields are
/// the path's.
std::vector<kit::TCtl<P>> MakeLayout(TPathKind path) {
    using kit::Into;
    const TRowFields f = FieldsOf(path);
    // clang-format off
    return {
        {Into<&P::EditMsn>, "EditMsn", {3, 2, 100, 21}, Text(f.Msn), 0},
        {Into<&P::EditNr>, "EditNr", {105, 2, 98, 21}, Text(f.Nr), 1},
        {Into<&P::CBoxRufQuitt>, "CBoxRufQuitt", {205, 2, 150, 21}, 0, 2, kit::kDropDownList},
        {Into<&P::ChBoxNsl>, "ChBoxNsl", {355, 4, 17, 17}, Box(f.Nsl), 3},
        {Into<&P::ChBoxDtmf>, "ChBoxDtmf", {390, 4, 17, 17}, Box(f.Dtmf), 4},
        {Into<&P::ChBoxPort>, "ChBoxPort", {430, 4, 17, 17}, Box(f.Port), 5},
        {Into<&P::ChBoxRR>, "ChBoxRR", {483, 4, 17, 17}, Box(f.RRuf), 6},
        {Into<&P::ChBoxSerial>, "ChBoxSerial", {607, 4, 17, 17}, Box(f.Serial), 8, kit::kHidden},
        {Into<&P::ChBoxQev>, "ChBoxQev", {642, 4, 17, 17}, Box(f.Qev), 9},
        {Into<&P::ChBoxGma>, "ChBoxGma", {677, 4, 17, 17}, Box(f.Gma), 10, kit::kHidden},
        {Into<&P::RZiel>, "RZiel", {719, 2, 125, 21}, Text(f.RZiel), 11, kit::kDisabled},
    };
    // clang-format on
}

// The layouts are built on the first call and shared by all rows of a path. They are static
// because the span returned points into them. Their order in the array is private to this
// function: the switch maps each path, so the enum's values do not matter.
std::span<const kit::TCtl<P>> RowLayout(TPathKind path) {
    static const std::vector<kit::TCtl<P>> layouts[] = {
        MakeLayout(TPathKind::None), MakeLayout(TPathKind::Isdn), MakeLayout(TPathKind::Gsm),
        MakeLayout(TPathKind::Ip), MakeLayout(TPathKind::Pstn)};
    switch (path) {
    case TPathKind::Isdn:
        return layouts[1];
    case TPathKind::Gsm:
        return layouts[2];
    case TPathKind::Ip:
        return layouts[3];
    case TPathKind::Pstn:
        return layouts[4];
    case TPathKind::None:
        break;
    }
    return layouts[0];
}

/// The acknowledgement words of a row: its mode and announcement name.
struct TAck {
    // Refers straight into the record and owns nothing, so it is fetched anew for each use and not
    // kept. Size is that of the name's array and bounds both reading and writing.
    kit::TNumberRef Mode;
    char* Name;
    std::size_t Size;
};

} // namespace

// The list of acknowledgements is filled from the announcement directory as it stands now, so the
// page scans the folder before it creates rows. The row does not load itself; the page calls
// LoadStore on it afterwards.
TFrame_FernzugaRec::TFrame_FernzugaRec(TComponent* owner, int row, TPathKind path, const TPageArgs& args)
    : TCfgPage(owner, args), row_(row), path_(path), window_(row) {
    Texts().SetSection("Fernzu");
    SetBounds(0, 0, 847, 25);
    AdvGroupBox1->SetName("PanelRec");
    AdvGroupBox1->SetBounds(0, 0, 847, 25);
    // The layout is the same for each row of a path; window_ adds the row number.
    kit::Build(*this, AdvGroupBox1, RowLayout(path_), &Texts(), &window_);

    // The order fixes the meaning of the index used throughout this class: 0 is no
    // acknowledgement, 1 the tone, and from 2 on come the announcements.
    txtOhneQuitt_ = Text("OhneQuitt");
    txtTonQuitt_ = Text("TonQuitt");
    CBoxRufQuitt->Items().BeginUpdate();
    CBoxRufQuitt->Items().Add(txtOhneQuitt_);
    CBoxRufQuitt->Items().Add(txtTonQuitt_);
    for (const TAnsageEntry& e : Gf().AnsageDir.Entry) {
        // An empty name ends the directory, so the entries behind it are not offered.
        if (e.Name[0] == '\0') break;
        CBoxRufQuitt->Items().Add(rtl::FromRecordText(e.Name));
    }
    CBoxRufQuitt->Items().EndUpdate();
    CBoxRufQuitt->SetItemIndex(0);
    RZiel->SetColor(kSilver);

    const bool exchanged = path_ != TPathKind::None;
    // Only these three paths have a mode and an announcement name in their records. On the others
    // the combo box stays unbound, which also keeps AckOf from being asked for them.
    if (path_ == TPathKind::Isdn || path_ == TPathKind::Gsm || path_ == TPathKind::Pstn) {
        Bindings()
            .Custom(
                CBoxRufQuitt, [this] { LoadAcknowledgement(); },
                [this](std::string&) { return StoreAcknowledgement(); })
            .OnChange([this] { CBoxRufQuittChange(); });
        CBoxRufQuitt->OnEnter = Bind(this, &TFrame_FernzugaRec::CBoxRufQuittEnter);
    }
    // Boxes for which no binding is found are skipped, and a row without a path reacts to none of
    // its boxes.
    if (exchanged)
        for (TCheckBox* box : {ChBoxNsl, ChBoxDtmf, ChBoxPort, ChBoxRR, ChBoxSerial, ChBoxQev, ChBoxGma})
            if (kit::TBinding* b = Bindings().Find(box)) b->OnChange([this, box] { Clicked(box); });

    if (path_ == TPathKind::Ip) {
        TFrameIP_Adr::TSpec spec;
        spec.Addr = kit::TFieldAt{Doc().CfgData.WegIP.Fernzugang[row_].IpAdr};
        spec.AltAddr = kNoAddress;
        spec.ErrorText = Ctx().MsgAllgText("MsgIPAdrError");
        IpAdrEntry = new TFrameIP_Adr(this, spec, SubFrameArgs(*this));
        IpAdrEntry->SetName("OwnAdr" + std::to_string(row_ + 1));
        IpAdrEntry->SetParent(AdvGroupBox1);
        IpAdrEntry->SetLeft(3);
        IpAdrEntry->SetTop(3);
        IpAdrEntry->SetVisible(ModeOn());
    }
    // Comes after the IP entry, which it shows or hides, and before the picker exists; the picker
    // first follows the mode when the page applies it.
    SetPathLayout();
    if (path_ == TPathKind::Isdn && paths::HasPacketPath(Doc().CfgData) &&
        Doc().CfgData.Geraet.DevSubTyp == 4) {
        // The condition matches the page's PppCondition, which places the header over this column.
        TFramePPPFernZuga::TSpec spec;
        spec.Row = row_;
        spec.Direction = 1;
        // The argument is true when no destination is chosen, and then the panel and serial rights
        // become available. PppLock works the other way round, so a row has either a PPP
        // destination or one of these two rights.
        spec.OnChoice = [this](bool none) { EnableGmaSerial(none); };
        Picker = new TFramePPPFernZuga(this, spec, SubFrameArgs(*this));
        Picker->SetName("FramePPPZ" + std::to_string(row_ + 1));
        Picker->SetParent(AdvGroupBox1);
        Picker->SetBounds(505, 2, Picker->Width() - 32, Picker->Height());
        Picker->CoBoxZiel->SetWidth(Picker->CoBoxZiel->Width() - 30);
    }
}

TFrame_FernzugaRec::~TFrame_FernzugaRec() = default;

bool TFrame_FernzugaRec::ModeOn() const {
    return Doc().CfgKunde.FernzuOn != 0;
}

bool TFrame_FernzugaRec::OptionOn() const {
    return Doc().CfgKunde.OptRRuf != 0;
}

// Also false while SetBox or CheckStore changes a box under a fill guard. Messages and the
// emptying of the destination depend on this, so opening a page neither warns nor loses anything.
bool TFrame_FernzugaRec::UsersChange() const {
    // The page fills its rows with change tracking off.
    return !Filling() && Doc().FramesReady != 0;
}

bool TFrame_FernzugaRec::GsmOrPstn() const {
    return path_ == TPathKind::Gsm || path_ == TPathKind::Pstn;
}

// ---- Acknowledgement ----------------------------------------------------------------------

namespace {

// The default case takes the PSTN record. That is sufficient because the acknowledgement is bound
// only on ISDN, GSM and PSTN rows.
TAck AckOf(TCfgData& d, TPathKind path, int row) {
    switch (path) {
    case TPathKind::Isdn: {
        TCfgFernzugangIsdn& r = d.WegISDN.Fernzugang[row];
        return {KIT_FIELD(r.Mode), r.Ansage, sizeof r.Ansage};
    }
    case TPathKind::Gsm: {
        TCfgFernzugangGsm& r = d.WegGSM.Fernzugang[row];
        return {KIT_FIELD(r.Mode), r.Ansage, sizeof r.Ansage};
    }
    default: {
        TCfgFernzugangPstn& r = d.WegPSTN.Fernzugang[row];
        return {KIT_FIELD(r.Mode), r.Ansage, sizeof r.Ansage};
    }
    }
}

} // namespace

// Gives the index of an announcement in the combo box, or -1 if it is not offered.
int TFrame_FernzugaRec::AnnouncementEntry(const std::string& name) const {
    const int position = Gf().FindAnsageIndex(rtl::Utf8ToCp1252(name));
    // The two fixed entries shift the list: position 1 becomes item 2. With two announcements the
    // list has four items, so position 2 gives item 3, while position 3 would give 4 and is turned
    // down. A position of 0 or less counts as not found.
    return position > 0 && position + 1 < CBoxRufQuitt->Items().Count() ? position + 1 : -1;
}

// A mode outside 0 to 3 leaves the selection as it is.
void TFrame_FernzugaRec::LoadAcknowledgement() {
    const TAck a = AckOf(Doc().CfgData, path_, row_);
    switch (a.Mode.Get()) {
    // Mode 3 is also shown as no acknowledgement; StoreAcknowledgement derives it from the DTMF
    // and callback boxes, so it needs no entry of its own.
    case 0:
    case 3:
        CBoxRufQuitt->SetItemIndex(0);
        break;
    case 1:
        CBoxRufQuitt->SetItemIndex(1);
        break;
    case 2: {
        // An announcement no longer in the folder is played as the tone.
        const int entry = AnnouncementEntry(rtl::FromRecordText(a.Name, a.Size));
        CBoxRufQuitt->SetItemIndex(entry >= 0 ? entry : 1);
        break;
    }
    default:
        break;
    }
}

bool TFrame_FernzugaRec::StoreAcknowledgement() {
    const TAck a = AckOf(Doc().CfgData, path_, row_);
    const int item = CBoxRufQuitt->ItemIndex();
    // Without a selection the stored mode and name both stay.
    if (item < 0) return true;
    std::string name = kNoAnsage;
    // No acknowledgement is stored as 3 if DTMF or callback is ticked and as 0 otherwise. The
    // boxes are read here, so the mode is right only if they hold their final state.
    if (item == 0)
        a.Mode.Set(ChBoxDtmf->Checked() || ChBoxRR->Checked() ? 3 : 0);
    else if (item == 1)
        a.Mode.Set(1);
    else {
        a.Mode.Set(2);
        name = CBoxRufQuitt->Text();
    }
    // Written for each mode, so a name from an earlier announcement does not remain beside mode 0,
    // 1 or 3.
    rtl::ToRecordText(a.Name, a.Size, name);
    return true;
}

// Goes by the stored name and ignores the stored mode. It ends on an announcement or on the tone,
// never on item 0, which is what a ticked callback needs.
void TFrame_FernzugaRec::SelectStoredAcknowledgement() {
    const TAck a = AckOf(Doc().CfgData, path_, row_);
    const int entry = AnnouncementEntry(rtl::FromRecordText(a.Name, a.Size));
    CBoxRufQuitt->SetItemIndex(entry >= 0 ? entry : 1);
}

// The steps build on each other: an announcement that is turned down ends on item 0, and only then
// comes the callback check, so that this case is caught as well.
void TFrame_FernzugaRec::CBoxRufQuittChange() {
    if (CBoxRufQuitt->ItemIndex() < 0) {
        CBoxRufQuitt->SetItemIndex(0);
        return;
    }
    if (CBoxRufQuitt->ItemIndex() >= 2) {
        CBoxRufQuittEnter(CBoxRufQuitt);
        // An announcement the device cannot be given falls back to no acknowledgement.
        if (!Gf().OfferAnsage(rtl::Utf8ToCp1252(CBoxRufQuitt->Text()))) CBoxRufQuitt->SetItemIndex(0);
    }
    // A callback without acknowledgement is not allowed. Here the callback stays and the selection
    // gives way, whereas in ChBoxRRClick the box just ticked gives way.
    if (CBoxRufQuitt->ItemIndex() == 0 && ChBoxRR->Checked()) {
        Tell(Ctx().MsgAllgText("MsgRRufFlagDel"));
        SelectStoredAcknowledgement();
    }
    // A null sender stands for the combo box itself.
    if (GsmOrPstn()) Exclusions(nullptr);
}

void TFrame_FernzugaRec::CBoxRufQuittEnter(TObject*) {
    if (CBoxRufQuitt->ItemIndex() >= 2) Gf().ShowAnsagePlayer(rtl::Utf8ToCp1252(CBoxRufQuitt->Text()));
}

// ---- Rights -------------------------------------------------------------------------------

void TFrame_FernzugaRec::Tell(const std::string& message) {
    // A message about the rule, not about a stored value: no store error.
    if (Kit().ShowRefusal) Kit().ShowRefusal(message);
}

// Changes a box on behalf of a rule. The fill guard covers only the change, and Clicked runs after
// it has ended, so the handler is called from here and still sees whether a user's action is
// behind it.
void TFrame_FernzugaRec::SetBox(TCheckBox* box, bool checked) {
    // This ends the recursion: rules that switch each other off stop as soon as a box already has
    // the wanted state.
    if (box->Checked() == checked) return;
    {
        const TFillGuard fill(Kit());
        box->SetChecked(checked);
    }
    Clicked(box);
}

// Panel and QEV boxes have handlers of their own because they also affect the destination; both
// end up in ChBoxNslClick too, which holds the shared rules.
void TFrame_FernzugaRec::Clicked(TCheckBox* box) {
    if (box == ChBoxNsl || box == ChBoxSerial)
        ChBoxNslClick(box);
    else if (box == ChBoxDtmf)
        ChBoxDtmfClick();
    else if (box == ChBoxRR)
        ChBoxRRClick();
    else if (box == ChBoxPort)
        ChBoxPortClick();
    else if (box == ChBoxQev)
        ChBoxQevClick(box);
    else if (box == ChBoxGma)
        ChBoxGmaClick(box);
}

// Applies the stricter exclusions of GSM and PSTN rows, and the callers check the path for it.
// Ticking ChBoxNsl, for instance, clears DTMF, callback, panel, serial and port, leaves QEV alone,
// and sets the acknowledgement to none and locks it.
void TFrame_FernzugaRec::Exclusions(TCheckBox* sender) {
    struct TRule {
        // Null marks the rule for the combo box.
        TCheckBox* P::*sender;
        // Whether the right rules out an acknowledgement. It is false for the callback, which
        // requires one.
        bool quittNone;
        std::initializer_list<TCheckBox * P::*> off;
    };
    static const TRule kRules[] = {
        {&P::ChBoxNsl, true, {&P::ChBoxDtmf, &P::ChBoxRR, &P::ChBoxGma, &P::ChBoxSerial, &P::ChBoxPort}},
        {&P::ChBoxDtmf, false, {&P::ChBoxNsl, &P::ChBoxQev, &P::ChBoxGma, &P::ChBoxSerial, &P::ChBoxPort}},
        {&P::ChBoxRR, false, {&P::ChBoxNsl, &P::ChBoxQev, &P::ChBoxGma, &P::ChBoxSerial, &P::ChBoxPort}},
        {&P::ChBoxQev, true, {&P::ChBoxDtmf, &P::ChBoxRR, &P::ChBoxPort}},
        {&P::ChBoxGma, true, {&P::ChBoxNsl, &P::ChBoxDtmf, &P::ChBoxRR, &P::ChBoxSerial, &P::ChBoxPort}},
        {&P::ChBoxSerial, true, {&P::ChBoxNsl, &P::ChBoxDtmf, &P::ChBoxRR, &P::ChBoxGma, &P::ChBoxPort}},
        {&P::ChBoxPort,
         false,
         {&P::ChBoxNsl, &P::ChBoxDtmf, &P::ChBoxRR, &P::ChBoxQev, &P::ChBoxGma, &P::ChBoxSerial}},
        {nullptr, false, {&P::ChBoxNsl, &P::ChBoxQev, &P::ChBoxGma, &P::ChBoxSerial}},
    };
    // The combo box counts as on from item 1, the tone, upwards. A sender that was switched off
    // clears nothing and only reaches the release at the end.
    const bool on = sender != nullptr ? sender->Checked() : CBoxRufQuitt->ItemIndex() > 0;
    if (on)
        for (const TRule& rule : kRules) {
            if ((rule.sender == nullptr ? nullptr : this->*rule.sender) != sender) continue;
            if (rule.quittNone) {
                CBoxRufQuitt->SetItemIndex(0);
                CBoxRufQuitt->SetEnabled(false);
            }
            for (TCheckBox* P::*box : rule.off)
                SetBox(this->*box, false);
            break;
        }
    // Runs for a switched-off sender too: the lock on the acknowledgement goes when the last of
    // these four rights is gone. Clearing one of them while another stays leaves it locked.
    if (!ChBoxNsl->Checked() && !ChBoxQev->Checked() && !ChBoxGma->Checked() && !ChBoxSerial->Checked())
        CBoxRufQuitt->SetEnabled(true);
}

// Locks the picker while the serial or panel right is given. Other senders do not affect it and
// return at once.
void TFrame_FernzugaRec::PppLock(TCheckBox* sender) {
    if (Picker == nullptr || (sender != ChBoxSerial && sender != ChBoxGma)) return;
    Picker->CoBoxZiel->SetEnabled(!ChBoxSerial->Checked() && !ChBoxGma->Checked());
}

// Shared by four boxes: NSL and serial come directly, panel and QEV through their own handlers.
// For QEV neither block below applies, which leaves only the exclusions.
void TFrame_FernzugaRec::ChBoxNslClick(TCheckBox* sender) {
    if (GsmOrPstn()) Exclusions(sender);
    if (sender == ChBoxNsl) {
        if (ChBoxNsl->Checked()) {
            SetBox(ChBoxGma, false);
            SetBox(ChBoxSerial, false);
            // Has to follow the two SetBox calls. Clearing a ticked panel or serial box runs the
            // block below for it, and that enables the other boxes again.
            ChBoxGma->SetEnabled(false);
            ChBoxSerial->SetEnabled(false);
            if (path_ == TPathKind::Gsm) {
                SetBox(ChBoxDtmf, false);
                SetBox(ChBoxRR, false);
                CBoxRufQuitt->SetItemIndex(0);
                CBoxRufQuitt->SetEnabled(false);
            }
        } else {
            // A chosen PPP destination keeps the panel and serial rights locked, even when NSL no
            // longer does.
            if (Picker == nullptr || !Picker->Chosen()) {
                ChBoxGma->SetEnabled(true);
                ChBoxSerial->SetEnabled(true);
            }
            CBoxRufQuitt->SetEnabled(true);
        }
    }
    // A panel or serial right excludes the other two.
    for (TCheckBox* right : {ChBoxGma, ChBoxSerial}) {
        if (sender != right) continue;
        TCheckBox* other = right == ChBoxGma ? ChBoxSerial : ChBoxGma;
        if (right->Checked()) {
            SetBox(ChBoxNsl, false);
            SetBox(other, false);
        }
        // Set after the clearing, for the same reason as above: taking NSL away enables both
        // rights again, and the other one is locked only now. Unticking the right releases both
        // boxes.
        ChBoxNsl->SetEnabled(!right->Checked());
        other->SetEnabled(!right->Checked());
    }
    PppLock(sender);
}

void TFrame_FernzugaRec::ChBoxDtmfClick() {
    if (path_ == TPathKind::Gsm && ChBoxDtmf->Checked()) SetBox(ChBoxNsl, false);
    if (GsmOrPstn()) Exclusions(ChBoxDtmf);
}

void TFrame_FernzugaRec::ChBoxRRClick() {
    // Checked for the user's change only, so loading a stored callback brings no message.
    if (UsersChange() && ChBoxRR->Checked() && CBoxRufQuitt->ItemIndex() == 0) {
        // A callback needs the caller to be acknowledged.
        Tell(Ctx().MsgAllgText("MsgRRufError"));
        SetBox(ChBoxRR, false);
        return;
    }
    if (GsmOrPstn()) Exclusions(ChBoxRR);
}

void TFrame_FernzugaRec::ChBoxPortClick() {
    if (GsmOrPstn()) Exclusions(ChBoxPort);
}

// Also called for the panel box when the callback option is on. The sender is passed on unchanged,
// so the exclusions follow the box that really changed.
void TFrame_FernzugaRec::ChBoxQevClick(TCheckBox* sender) {
    ChBoxNslClick(sender);
    if (sender == ChBoxQev || sender == ChBoxGma) {
        const bool q = ChBoxQev->Checked(), g = ChBoxGma->Checked();
        // The destination is open with exactly one of the two rights, or with both if the option
        // is off. With the option on, QEV alone opens it, and ticking the panel right as well
        // closes it again.
        const bool destination = (q != g) || (q && g && !OptionOn());
        RZiel->SetEnabled(destination);
        RZiel->SetColor(destination ? clWindow : kSilver);
        // Filling shows a stored destination as it is; the user's change empties it.
        if (!destination && UsersChange()) RZiel->SetText("");
    }
    if (GsmOrPstn()) {
        // QEV clears the port right but does not lock it; ticking the port afterwards clears QEV
        // through the exclusions.
        if (ChBoxQev->Checked())
            SetBox(ChBoxPort, false);
        else
            ChBoxPort->SetEnabled(true);
        Exclusions(sender);
    }
    PppLock(sender);
}

void TFrame_FernzugaRec::ChBoxGmaClick(TCheckBox* sender) {
    ChBoxNslClick(sender);
    // With the option on the shared rules run a second time. That is harmless, as the boxes
    // already have their state and SetBox then does nothing.
    if (OptionOn()) ChBoxQevClick(sender);
}

// While NSL is ticked its own lock on both boxes stands, whatever the picker reports.
void TFrame_FernzugaRec::EnableGmaSerial(bool enable) {
    if (ChBoxNsl->Checked()) return;
    ChBoxSerial->SetEnabled(enable);
    ChBoxGma->SetEnabled(enable);
}

// ---- Layout -------------------------------------------------------------------------------

void TFrame_FernzugaRec::SetPathLayout() {
    // Called by the constructor and again whenever the page applies the mode, so it may only set
    // states that can be derived anew each time.
    const bool mode = ModeOn();
    const bool option = OptionOn();
    // Without these functions the box keeps the hidden state from the layout. The serial box below
    // is treated alike, depending on the function of ports 3 to 5.
    if (Gf().HasSchnittstFunction(8) || Gf().HasSchnittstFunction(3)) ChBoxGma->SetVisible(mode);
    const TCfgSchnittstPort* ports = Doc().CfgData.SchnittstPort;
    if (ports[3].Funktion == 2 || ports[4].Funktion == 2 || ports[5].Funktion == 2)
        ChBoxSerial->SetVisible(mode);
    if (path_ != TPathKind::None) {
        const bool ip = path_ == TPathKind::Ip;
        EditMsn->SetVisible(!ip);
        // Even when hidden, EditNr supplies the right edge for the wide number field on GSM and
        // PSTN: 105 + 98 - 3 gives a width of 200.
        EditNr->SetVisible(path_ == TPathKind::Isdn);
        // The one number over both number columns.
        if (path_ == TPathKind::Gsm || path_ == TPathKind::Pstn)
            EditMsn->SetWidth(EditNr->Left() + EditNr->Width() - EditMsn->Left());
        if (path_ == TPathKind::Pstn) {
            EditMsn->SetColor(kSilver);
            EditMsn->SetEnabled(false);
        }
        for (TControl* c :
             std::initializer_list<TControl*>{CBoxRufQuitt, ChBoxNsl, ChBoxDtmf, ChBoxRR, ChBoxPort})
            c->SetVisible(!ip);
        RZiel->SetVisible((path_ == TPathKind::Isdn || path_ == TPathKind::Pstn) && mode && option);
        ChBoxQev->SetVisible(mode);
        if (Picker != nullptr) Picker->SetVisible(mode);
        if (IpAdrEntry != nullptr) IpAdrEntry->SetVisible(mode);
        if (ip) {
            // A right without a remote-access port on the IP path cannot be given.
            const TCfgWegIP& w = Doc().CfgData.WegIP;
            const struct {
                TCheckBox* box;
                std::uint32_t port;
            } pairs[] = {{ChBoxQev, w.TcpRPort}, {ChBoxGma, w.TcpGMARPort}, {ChBoxSerial, w.TcpSerialRPort}};
            // A right that is already ticked stays enabled although its port is 0, so the user can
            // still take it away.
            for (const auto& p : pairs)
                if (p.port == 0 && !p.box->Checked()) p.box->SetEnabled(false);
        }
    }
    // The boxes are cleared through SetBox and not merely hidden, so the locks these rights had
    // set on other controls are released with them.
    if (!mode)
        for (TCheckBox* box : {ChBoxQev, ChBoxGma, ChBoxSerial})
            SetBox(box, false);
}

void TFrame_FernzugaRec::UpdateLayout() {
    // The call changes no box by itself; it serves to work out again whether the destination is
    // open, which depends on the option.
    ChBoxQevClick(ChBoxQev);
    // The remote destination is the option's: without it the column is not shown. The record
    // keeps its value (a hidden destination is stored empty, by the store alone).
    if (path_ == TPathKind::Isdn) RZiel->SetVisible(ModeOn() && OptionOn());
}

// ---- Exchange -----------------------------------------------------------------------------

void TFrame_FernzugaRec::AfterLoad() {
    // The rights as the stored words give them, the rules applied in the order of the words,
    // starting from a row without rights.
    TCheckBox* const order[] = {ChBoxDtmf, ChBoxNsl, ChBoxRR, ChBoxQev, ChBoxGma, ChBoxSerial, ChBoxPort};
    // The state is saved before anything is applied, because each rule can clear boxes that have
    // not had their turn yet.
    bool stored[7];
    // Boxes are cleared directly, without their handlers, and enabled, so no lock from an earlier
    // load remains.
    for (int i = 0; i < 7; ++i) {
        stored[i] = order[i]->Checked();
        order[i]->SetChecked(false);
        order[i]->SetEnabled(true);
    }
    CBoxRufQuitt->SetEnabled(true);
    // Where two stored rights exclude each other the later one in the order wins. On a GSM row
    // with DTMF and NSL stored, DTMF is ticked first and NSL then clears it.
    for (int i = 0; i < 7; ++i)
        if (stored[i]) SetBox(order[i], true);
    // The picker comes after the rights: its choice can lock the panel and serial boxes, and a
    // visible one of these that is ticked locks the picker in turn.
    if (Picker != nullptr) {
        Picker->LoadStore(0);
        if (Picker->Chosen()) EnableGmaSerial(false);
        for (TCheckBox* box : {ChBoxSerial, ChBoxGma})
            if (box->Visible()) PppLock(box);
    }
    if (IpAdrEntry != nullptr) IpAdrEntry->LoadStore(0);
    UpdateLayout();
}

// Brings hidden controls into line with what may be stored: a right that is not shown is stored as
// not given. It never refuses.
bool TFrame_FernzugaRec::CheckStore() {
    // Under the guard the changes do not count as the user's.
    const TFillGuard fill(Kit());
    for (TCheckBox* box : {ChBoxQev, ChBoxGma, ChBoxSerial})
        if (!box->Visible()) box->SetChecked(false);
    if (!RZiel->Visible()) RZiel->SetText("");
    return true;
}

// The address goes first because it can be refused, and the page then stops at this row.
void TFrame_FernzugaRec::AfterStore() {
    if (IpAdrEntry != nullptr) IpAdrEntry->LoadStore(1);
    // A picker created earlier is not stored if the device has no packet path any more.
    if (Picker != nullptr && Doc().StoreError == 0 && paths::HasPacketPath(Doc().CfgData))
        Picker->LoadStore(1);
}
