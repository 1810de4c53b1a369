/*
 * Edits the line parameters of the PSTN path as a set of 32-bit words, each tied to an edit field
 * by one table. LoadStore walks that table in both directions, and the Default button takes its
 * values from it. Changes stay in the fields until OK, which checks them, takes over a measured
 * level, writes the record, marks the configuration as modified and runs the opener's save. Cancel
 * therefore has nothing to undo.
 */
#include "ui/iface/FormLtgPara.h"

#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "record/CfgData.h"
#include "rtl/Dialogs.h"
#include "ui/iface/DialogLook.h"
#include "ui/iface/DialogNumbers.h"
#include "ui/kit/Layout.h"
#include "ui/kit/PageTexts.h"
#include "vcl/Button.h"
#include "vcl/Edit.h"
#include "vcl/Label.h"
#include "vcl/StyledControls.h"

#include <cstddef>
#include <cstring>

namespace {

using kit::Into;
using kit::kCaption;
using kit::kDisabled;
using kit::kHidden;
using LtgP = TFormLtgPara;

// One word, its field, its label, the digits the field takes and the Default button's value.
struct TLtgField {
    // A pointer to the member, not to a control: the table is constant and shared, and each form
    // applies it to itself with this->*.
    TEdit* LtgP::*Edit;
    // Byte position inside TCfgWegPSTN. LoadStore copies four bytes there, so every field listed
    // must be a 32-bit word; a narrower one would spill into its neighbour.
    std::size_t Offset;
    // The layout below gives each field the same digit limit, so the two must be changed together.
    int Digits;
    std::uint32_t Default;
};

// The order of the rows is free, because reading and writing use the same index for field and
// word. A new parameter needs a row here, a place in the layout and, if 0 is not allowed, an entry
// in the check order.
constexpr TLtgField kLtgFields[TFormLtgPara::kFields] = {
    {&LtgP::EditPegelOffen, offsetof(TCfgWegPSTN, PegelOffen), 5, 500},
    {&LtgP::EditRuheHigh, offsetof(TCfgWegPSTN, RuheHigh), 5, 2800},
    {&LtgP::EditRuheLow, offsetof(TCfgWegPSTN, RuheLow), 5, 0},
    {&LtgP::EditRingPulseCnt, offsetof(TCfgWegPSTN, RingPulseCnt), 3, 25},
    {&LtgP::EditRingPulsePause, offsetof(TCfgWegPSTN, RingPulsePause), 5, 1000},
    {&LtgP::EditTimeLtgBel, offsetof(TCfgWegPSTN, TimeLtgBel), 1, 1},
    {&LtgP::EditTimeLtgBelHTon, offsetof(TCfgWegPSTN, TimeLtgBelHTon), 1, 3},
    {&LtgP::EditTimeDialedHTon, offsetof(TCfgWegPSTN, TimeDialedHTon), 2, 15},
    {&LtgP::EditAmtHPause, offsetof(TCfgWegPSTN, AmtHPause), 2, 0},
    {&LtgP::EditHTonFreeTime, offsetof(TCfgWegPSTN, HTonFreeTime), 4, 5000},
    {&LtgP::EditHTonFreeToleranz, offsetof(TCfgWegPSTN, HTonFreeToleranz), 4, 300},
    {&LtgP::EditHTonFreeBelCnt, offsetof(TCfgWegPSTN, HTonFreeBelCnt), 1, 2},
    {&LtgP::EditHTonBusyTime, offsetof(TCfgWegPSTN, HTonBusyTime), 4, 600},
    {&LtgP::EditHTonBusyToleranz, offsetof(TCfgWegPSTN, HTonBusyToleranz), 4, 50},
    {&LtgP::EditHTonBusyCnt, offsetof(TCfgWegPSTN, HTonBusyCnt), 1, 4},
};

// The fields OK checks, in its order; only the exchange-line pause may hold 0.
constexpr TEdit* LtgP::*kCheckOrder[] = {
    &LtgP::EditRuheHigh,         &LtgP::EditPegelOffen,     &LtgP::EditTimeLtgBel,
    &LtgP::EditTimeLtgBelHTon,   &LtgP::EditTimeDialedHTon, &LtgP::EditHTonFreeTime,
    &LtgP::EditHTonFreeToleranz, &LtgP::EditHTonFreeBelCnt, &LtgP::EditHTonBusyTime,
    &LtgP::EditHTonBusyToleranz, &LtgP::EditHTonBusyCnt,    &LtgP::EditRuheLow,
    &LtgP::EditRingPulseCnt,     &LtgP::EditRingPulsePause,
};

// Left column: labels from 12 to 227, fields from 232 to 292. Right column: labels from 330 to
// 545, fields from 550 to 610. ButtonGet runs from 298 to 388 and so crosses into the right
// column, which works because that column starts further down, at 128.
constexpr int kLtgLx = 12, kLtgEx = 232, kLtgRx = 330, kLtgREx = 550, kLtgEw = 60, kLtgLw = 215, kLtgRw = 215;

// Two columns: measurement, ring pulses and waiting times on the left, the two tones on the
// right, the buttons along the bottom.
constexpr kit::TCtl<LtgP> kLtgLayout[] = {
    {Into<&LtgP::LabelSpgMessung>, "LabelSpgMessung", {kLtgLx, 12, 300, 16}, 0, -1, kCaption},
    {Into<&LtgP::LabelMesspegel>, "LabelMesspegel", {kLtgLx, 39, kLtgLw, 14}, 0, -1, kCaption},
    {Into<&LtgP::EditMess>, "EditMess", {kLtgEx, 36, kLtgEw, 21}, 5, 0},
    {Into<&LtgP::ButtonGet>, "ButtonGet", {kLtgEx + kLtgEw + 6, 35, 90, 23}, 0, 1, kCaption | kDisabled},
    {Into<&LtgP::LabelRuheHigh>, "LabelRuheHigh", {kLtgLx, 66, kLtgLw, 14}, 0, -1, kCaption},
    {Into<&LtgP::EditRuheHigh>, "EditRuheHigh", {kLtgEx, 63, kLtgEw, 21}, 5, -1, kDisabled},
    {Into<&LtgP::LabelPegelOffen>, "LabelPegelOffen", {kLtgLx, 93, kLtgLw, 14}, 0, -1, kCaption},
    {Into<&LtgP::EditPegelOffen>, "EditPegelOffen", {kLtgEx, 90, kLtgEw, 21}, 5, 2},
    {Into<&LtgP::LabelRuheLow>, "LabelRuheLow", {kLtgLx, 120, kLtgLw, 14}, 0, -1, kCaption | kHidden},
    {Into<&LtgP::EditRuheLow>, "EditRuheLow", {kLtgEx, 117, kLtgEw, 21}, 5, -1, kHidden},
    {Into<&LtgP::LabelAllg>, "LabelAllg", {kLtgLx, 128, 300, 16}, 0, -1, kCaption},
    {Into<&LtgP::LabelRingPulseCnt>, "LabelRingPulseCnt", {kLtgLx, 155, kLtgLw, 14}, 0, -1, kCaption},
    {Into<&LtgP::EditRingPulseCnt>, "EditRingPulseCnt", {kLtgEx, 152, kLtgEw, 21}, 3, 3},
    {Into<&LtgP::LabelRingPulsePause>, "LabelRingPulsePause", {kLtgLx, 182, kLtgLw, 14}, 0, -1, kCaption},
    {Into<&LtgP::EditRingPulsePause>, "EditRingPulsePause", {kLtgEx, 179, kLtgEw, 21}, 5, 4},
    {Into<&LtgP::LabelDelay>, "LabelDelay", {kLtgLx, 218, 300, 16}, 0, -1, kCaption},
    {Into<&LtgP::LabelTimeLtgBel>, "LabelTimeLtgBel", {kLtgLx, 245, kLtgLw, 14}, 0, -1, kCaption},
    {Into<&LtgP::EditTimeLtgBel>, "EditTimeLtgBel", {kLtgEx, 242, kLtgEw, 21}, 1, 5},
    {Into<&LtgP::LabelTimeLtgBelHTon>, "LabelTimeLtgBelHTon", {kLtgLx, 272, kLtgLw, 14}, 0, -1, kCaption},
    {Into<&LtgP::EditTimeLtgBelHTon>, "EditTimeLtgBelHTon", {kLtgEx, 269, kLtgEw, 21}, 1, 6},
    {Into<&LtgP::LabelTimeDialedHTon>, "LabelTimeDialedHTon", {kLtgLx, 299, kLtgLw, 14}, 0, -1, kCaption},
    {Into<&LtgP::EditTimeDialedHTon>, "EditTimeDialedHTon", {kLtgEx, 296, kLtgEw, 21}, 2, 7},
    {Into<&LtgP::LabelAmtHPause>, "LabelAmtHPause", {kLtgLx, 326, kLtgLw, 14}, 0, -1, kCaption},
    {Into<&LtgP::EditAmtHPause>, "EditAmtHPause", {kLtgEx, 323, kLtgEw, 21}, 2, 8},
    {Into<&LtgP::LabelRufzeichen>, "LabelRufzeichen", {kLtgRx, 128, 280, 16}, 0, -1, kCaption},
    {Into<&LtgP::LabelHTonFreeTime>, "LabelHTonFreeTime", {kLtgRx, 155, kLtgRw, 14}, 0, -1, kCaption},
    {Into<&LtgP::EditHTonFreeTime>, "EditHTonFreeTime", {kLtgREx, 152, kLtgEw, 21}, 4, 9},
    {Into<&LtgP::LabelHTonFreeToleranz>, "LabelHTonFreeToleranz", {kLtgRx, 182, kLtgRw, 14}, 0, -1, kCaption},
    {Into<&LtgP::EditHTonFreeToleranz>, "EditHTonFreeToleranz", {kLtgREx, 179, kLtgEw, 21}, 4, 10},
    {Into<&LtgP::LabelHTonFreeBelCnt>, "LabelHTonFreeBelCnt", {kLtgRx, 209, kLtgRw, 14}, 0, -1, kCaption},
    {Into<&LtgP::EditHTonFreeBelCnt>, "EditHTonFreeBelCnt", {kLtgREx, 206, kLtgEw, 21}, 1, 11},
    {Into<&LtgP::LabelBesetzt>, "LabelBesetzt", {kLtgRx, 245, 280, 16}, 0, -1, kCaption},
    {Into<&LtgP::LabelHTonBusyTime>, "LabelHTonBusyTime", {kLtgRx, 272, kLtgRw, 14}, 0, -1, kCaption},
    {Into<&LtgP::EditHTonBusyTime>, "EditHTonBusyTime", {kLtgREx, 269, kLtgEw, 21}, 4, 12},
    {Into<&LtgP::LabelHTonBusyToleranz>, "LabelHTonBusyToleranz", {kLtgRx, 299, kLtgRw, 14}, 0, -1, kCaption},
    {Into<&LtgP::EditHTonBusyToleranz>, "EditHTonBusyToleranz", {kLtgREx, 296, kLtgEw, 21}, 4, 13},
    {Into<&LtgP::LabelHTonBusyCnt>, "LabelHTonBusyCnt", {kLtgRx, 326, kLtgRw, 14}, 0, -1, kCaption},
    {Into<&LtgP::EditHTonBusyCnt>, "EditHTonBusyCnt", {kLtgREx, 323, kLtgEw, 21}, 1, 14},
    {Into<&LtgP::ButtonOK>, "ButtonOK", {kLtgLx, 370, 100, 25}, 0, 15, kCaption},
    {Into<&LtgP::ButtonAbb>, "ButtonAbb", {kLtgLx + 108, 370, 100, 25}, 0, 16, kCaption},
    {Into<&LtgP::ButtonDefault>, "ButtonDefault", {kLtgREx + kLtgEw - 100, 370, 100, 25}, 0, 17, kCaption},
};

} // namespace

TFormLtgPara::TFormLtgPara(TComponent* owner, TCfgDocument& doc, TProgramContext& ctx, Global_Fkt& gf,
                           TLtgParaHost host)
    : TForm(owner), doc_(doc), ctx_(ctx), gf_(gf), host_(std::move(host)),
      texts_(std::make_unique<kit::TPageTexts>(ctx.Texts(), "FormLtgPara")) {
    doc_.FramesReady = 0;
    SetName("FormLtgPara");
    BorderStyle = TFormBorderStyle::bsDialog;
    Position = TPosition::poMainFormCenter;
    HelpContext = 21;
    // The width is the right edge of the right-hand fields plus the left margin: 550 + 60 + 12 =
    // 622.
    SetClientSize(kLtgREx + kLtgEw + 12, 407);
    BuildControls();
    ApplyStyle();
    // The opener's help topic is switched for as long as the form exists; the destructor sets it
    // to 1. The function is optional.
    if (host_.SetHelpContext) host_.SetHelpContext(21);
    SetCaption(texts_->Text("LtgParaName"));
    ErrorText = texts_->Text("ErrorStr");
    texts_->Apply(*this);
    LoadStore(0);
    // The dial tone setting decides which waiting times apply. With HTon at 0 EditTimeLtgBel is
    // open and the two dial tone times are locked; otherwise it is the reverse. Locked fields are
    // still checked and stored by OK.
    const bool dialTone = doc_.CfgData.WegPSTN.HTon != 0;
    LabelTimeLtgBel->SetEnabled(!dialTone);
    EditTimeLtgBel->SetEnabled(!dialTone);
    for (TControl* c : std::initializer_list<TControl*>{LabelTimeLtgBelHTon, EditTimeLtgBelHTon,
                                                        LabelTimeDialedHTon, EditTimeDialedHTon})
        c->SetEnabled(dialTone);
    // FirstRefused passes over hidden fields. EditRuheLow has 0 as its default, which OK would
    // refuse if the field were visible.
    LabelRuheLow->SetVisible(false);
    EditRuheLow->SetVisible(false);
    doc_.FramesReady = 1;
}

TFormLtgPara::~TFormLtgPara() {
    if (host_.SetHelpContext) host_.SetHelpContext(1);
}

void TFormLtgPara::BuildControls() {
    AdvSmoothPanel1 = new TAdvSmoothPanel(this);
    AdvSmoothPanel1->SetName("AdvSmoothPanel1");
    AdvSmoothPanel1->SetParent(this);
    AdvFormStyler1 = new TAdvFormStyler(this);
    kit::Build(*this, AdvSmoothPanel1, kLtgLayout, texts_.get());
    iface::Headings({LabelSpgMessung, LabelAllg, LabelDelay, LabelRufzeichen, LabelBesetzt});
    // The filter sees typed keys but not pasted text, so the values are parsed again before they
    // are stored.
    for (const TLtgField& f : kLtgFields)
        (this->*f.Edit)->OnKeyPress = [](TObject*, char& key) { Global_Fkt::KeyPressDigits(key); };
    EditMess->OnKeyPress = [](TObject*, char& key) { Global_Fkt::KeyPressDigits(key); };
    EditMess->OnChange = Bind(this, &TFormLtgPara::EditMessChange);
    EditRingPulseCnt->OnExit = Bind(this, &TFormLtgPara::EditRingPulseCntExit);
    ButtonGet->OnClick = Bind(this, &TFormLtgPara::ButtonGetClick);
    ButtonOK->OnClick = Bind(this, &TFormLtgPara::ButtonOKClick);
    // Enter presses OK without moving the focus, so the exit rule of EditRingPulseCnt may not have
    // run by then. That is why LoadStore applies the limit of 255 itself.
    ButtonOK->Default = true;
    ButtonAbb->OnClick = Bind(this, &TFormLtgPara::ButtonAbbClick);
    ButtonAbb->Cancel = true;
    ButtonDefault->OnClick = Bind(this, &TFormLtgPara::ButtonDefaultClick);
    OnResize = [this](TObject*) { ApplyStyle(); };
}

void TFormLtgPara::ApplyStyle() {
    AdvFormStyler1->SetStyle(static_cast<int>(ctx_.StyleIndex));
    AdvSmoothPanel1->SetBounds(0, -1, ClientWidth(), ClientHeight() + 1);
    AdvSmoothPanel1->SetVisible(true);
}

// Gives the address of a word as bytes, for use with memcpy. The index is not checked and must be
// below kFields.
unsigned char* TFormLtgPara::Word(int field) const {
    return reinterpret_cast<unsigned char*>(&doc_.CfgData.WegPSTN) + kLtgFields[field].Offset;
}

// Returns false in one case: a field to be stored does not hold a number. The caller shows the
// message.
bool TFormLtgPara::LoadStore(int dir) {
    if (dir == 0) {
        for (int i = 0; i < kFields; ++i) {
            std::uint32_t v;
            std::memcpy(&v, Word(i), sizeof v);
            (this->*kLtgFields[i].Edit)->SetText(iface::Decimal(v));
        }
        return true;
    }
    // View-only counts as success although nothing is written, so OK can still close the form.
    if (doc_.CfgKunde.ViewOnly == 1) return true;
    // Every field is read before the first word is written: a text that is no number (a
    // pasted "**") leaves the whole record as it was.
    std::uint32_t values[kFields];
    for (int i = 0; i < kFields; ++i) {
        // Hidden and locked fields are parsed as well, since every word of the table is written.
        const auto v = iface::ParseDecimal((this->*kLtgFields[i].Edit)->Text());
        if (!v) return false;
        // The ring-pulse count is a byte of the device; its exit rule caps it the same way.
        values[i] = (kLtgFields[i].Edit == &LtgP::EditRingPulseCnt && *v > 255) ? 255 : *v;
    }
    // Reached when all fields have been parsed, so this loop has nothing left that could stop it
    // halfway.
    for (int i = 0; i < kFields; ++i)
        std::memcpy(Word(i), &values[i], sizeof values[i]);
    return true;
}

// Returns the first field OK must refuse, so that the focus can go to it, or null when all may be
// stored. It changes nothing.
TEdit* TFormLtgPara::FirstRefused() const {
    for (TEdit* LtgP::*member : kCheckOrder) {
        TEdit* e = this->*member;
        // A fault in a hidden field could not be seen or corrected by the user.
        if (!e->Visible()) continue;
        const std::string t = e->Text();
        if (t.empty() || t == "0" || !iface::ParseDecimal(t)) return e;
    }
    const std::string pause = EditAmtHPause->Text();
    // Checked apart from the others because 0 is a valid pause, and its default.
    if (!iface::ParseDecimal(pause)) return EditAmtHPause;
    // A measured level that is no number would be taken over as the idle level.
    const std::string mess = EditMess->Text();
    // Empty and 0 both mean that no level was measured, and ButtonOKClick then leaves the idle
    // level alone.
    if (!mess.empty() && mess != "0" && !iface::ParseDecimal(mess)) return EditMess;
    return nullptr;
}

void TFormLtgPara::ButtonOKClick(TObject*) {
    if (TEdit* refused = FirstRefused()) {
        rtl::ShowMessage(ErrorText);
        // The refused field may be locked, as EditRuheHigh is, and a locked field cannot take the
        // focus.
        if (refused->CanFocus()) refused->SetFocus();
        return;
    }
    const std::string mess = EditMess->Text();
    // A measured level replaces the idle level even if ButtonGet was not pressed: with 2750
    // measured and 2800 shown, 2750 is stored. It must happen before LoadStore, which reads
    // EditRuheHigh.
    if (!mess.empty() && mess != "0") EditRuheHigh->SetText(mess);
    if (!LoadStore(1)) {
        rtl::ShowMessage(ErrorText);
        return;
    }
    gf_.SetCfgModified();
    // Runs after the record is written, so the opener saves the new values.
    if (host_.Save) host_.Save();
    // Remains unset on every other way out, which lets the opener tell a stored change from a
    // cancelled one.
    Stored = true;
    SetModalResult(mrOk);
    Close();
}

void TFormLtgPara::ButtonAbbClick(TObject*) {
    SetModalResult(mrCancel);
    Close();
}

// Fills the fields and leaves the record alone, so the defaults count once OK is pressed.
void TFormLtgPara::ButtonDefaultClick(TObject*) {
    for (const TLtgField& f : kLtgFields)
        (this->*f.Edit)->SetText(iface::Decimal(f.Default));
    // A measured level left standing would replace the default idle level of 2800 when OK is
    // pressed.
    EditMess->SetText("");
}

// Copies without a check, because EditMessChange enables the button for numbers other than 0.
void TFormLtgPara::ButtonGetClick(TObject*) {
    EditRuheHigh->SetText(EditMess->Text());
}

void TFormLtgPara::EditMessChange(TObject*) {
    const auto v = iface::ParseDecimal(EditMess->Text());
    // The value is looked at when parsing succeeded; text that is not a number disables the
    // button.
    ButtonGet->SetEnabled(v && *v != 0);
}

void TFormLtgPara::EditRingPulseCntExit(TObject*) {
    const std::string t = EditRingPulseCnt->Text();
    // Empty or non-numeric text is left as it is, for OK to refuse with its message.
    if (t.empty() || t.find_first_not_of("0123456789") != std::string::npos) return;
    // The length is tested first, so stoul never gets a number too long to convert. 256 and 1000
    // become 255, 200 stays.
    if (t.size() > 3 || std::stoul(t) > 255) EditRingPulseCnt->SetText("255");
}
