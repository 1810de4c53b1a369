/*
 * Builds the group of summary-fault sources, a column of check boxes of which eleven have a delay
 * edit beside them, and moves their values between the controls and the configuration. One layout
 * list is expanded for two records: mode 1 binds the controls to the summary fault port, any other
 * mode to the block of the port given by the index. The constructor builds and captions the
 * controls first and then fits them to the configured device, since that step rewrites captions
 * already in place. After that LoadStore fills or saves the bound fields, while clearing, shifting
 * and correcting delays touch the controls alone. The document's FramesReady flag decides whether
 * loaded delays are corrected, and its StoreError carries the result of a store.
 */
#include "ui/ports/FrameSumStoerP.h"

#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/PortRules.h"
#include "core/ProgramContext.h"
#include "core/fields/Port.h"
#include "core/fields/SumStoerPort.h"
#include "ui/core/GlobalfktControls.h"
#include "ui/kit/Bindings.h"
#include "ui/kit/CfgPage.h"
#include "ui/kit/Layout.h"
#include "ui/kit/PageTexts.h"
#include "vcl/CheckBox.h"
#include "vcl/Edit.h"
#include "vcl/GroupBox.h"
#include "vcl/Label.h"
#include "vcl/StyledControls.h"

#include <string>

namespace {

using SumFrame = TFrameSumStoerP;
using kit::Into;
using kit::kCaption;
using kit::kHidden;
// Serves both as the group box's own name and as the parent name of the controls inside it, so the
// two uses cannot drift apart.
constexpr const char* kSumGroup = "GroupBoxPSumm";

// One table per record: the summary fault port, or the block of the port the frame belongs to
// (its port index is the record window). Boxes at left 8, delays at left 207.
#define ORVELL_SUM_LAYOUT(NS)                                                                                \
    {Into<&SumFrame::GroupBoxPSumm>, kSumGroup, {7, 0, 252, 282}, 0, -1, 0, "AdvGroupBox1"},                 \
        {Into<&SumFrame::LabelPSumDelay>, "LabelPSumDelay", {201, 9, 50, 13}, 0, -1, kCaption, kSumGroup},   \
        {Into<&SumFrame::ChBoxWeg1>, "ChBoxWeg1", {8, 20, 190, 17}, NS::Weg1, 0, kCaption, kSumGroup},       \
        {Into<&SumFrame::EditSumDelayWay1>,                                                                  \
         "EditSumDelayWay1",                                                                                 \
         {207, 23, 35, 17},                                                                                  \
         kit::Entry(NS::DelayWay1).Limited(4),                                                               \
         1,                                                                                                  \
         0,                                                                                                  \
         kSumGroup},                                                                                         \
        {Into<&SumFrame::ChBoxWeg2>, "ChBoxWeg2", {8, 37, 190, 17}, NS::Weg2, 2, kCaption, kSumGroup},       \
        {Into<&SumFrame::EditSumDelayWay2>,                                                                  \
         "EditSumDelayWay2",                                                                                 \
         {207, 40, 35, 17},                                                                                  \
         kit::Entry(NS::DelayWay2).Limited(4),                                                               \
         3,                                                                                                  \
         0,                                                                                                  \
         kSumGroup},                                                                                         \
        {Into<&SumFrame::ChBoxWeg1u2>, "ChBoxWeg1u2", {8, 54, 190, 17}, NS::Weg1u2, 4, kCaption, kSumGroup}, \
        {Into<&SumFrame::EditSumDelayWay1u2>,                                                                \
         "EditSumDelayWay1u2",                                                                               \
         {207, 57, 35, 17},                                                                                  \
         kit::Entry(NS::DelayWay1u2).Limited(4),                                                             \
         5,                                                                                                  \
         0,                                                                                                  \
         kSumGroup},                                                                                         \
        {Into<&SumFrame::ChBoxNetz>, "ChBoxNetz", {8, 71, 190, 17}, NS::Netz, 6, kCaption, kSumGroup},       \
        {Into<&SumFrame::EditSumDelayNetz>,                                                                  \
         "EditSumDelayNetz",                                                                                 \
         {207, 74, 35, 17},                                                                                  \
         kit::Entry(NS::DelayNetz).Limited(4),                                                               \
         7,                                                                                                  \
         0,                                                                                                  \
         kSumGroup},                                                                                         \
        {Into<&SumFrame::ChBoxBatt>, "ChBoxBatt", {8, 88, 190, 17}, NS::Batt, 8, kCaption, kSumGroup},       \
        {Into<&SumFrame::EditSumDelayBatt>,                                                                  \
         "EditSumDelayBatt",                                                                                 \
         {207, 91, 35, 17},                                                                                  \
         kit::Entry(NS::DelayBatt).Limited(4),                                                               \
         9,                                                                                                  \
         0,                                                                                                  \
         kSumGroup},                                                                                         \
        {Into<&SumFrame::ChBoxS1>, "ChBoxS1", {8, 105, 190, 17}, NS::S1, 10, kCaption, kSumGroup},           \
        {Into<&SumFrame::EditSumDelayS1>,                                                                    \
         "EditSumDelayS1",                                                                                   \
         {207, 108, 35, 17},                                                                                 \
         kit::Entry(NS::DelayS1).Limited(4),                                                                 \
         11,                                                                                                 \
         0,                                                                                                  \
         kSumGroup},                                                                                         \
        {Into<&SumFrame::CBoxZielRNrTest>,                                                                   \
         "CBoxZielRNrTest",                                                                                  \
         {8, 122, 190, 17},                                                                                  \
         NS::ZielRNrTest,                                                                                    \
         12,                                                                                                 \
         kCaption | kHidden,                                                                                 \
         kSumGroup},                                                                                         \
        {Into<&SumFrame::EditZielRNrTest>,                                                                   \
         "EditZielRNrTest",                                                                                  \
         {207, 125, 35, 17},                                                                                 \
         kit::Entry(NS::DelayZielRNrTest).Limited(4),                                                        \
         13,                                                                                                 \
         kHidden,                                                                                            \
         kSumGroup},                                                                                         \
        {Into<&SumFrame::ChBoxLan2>, "ChBoxLan2", {8, 139, 190, 17}, NS::Lan2, 14, kCaption, kSumGroup},     \
        {Into<&SumFrame::EditLan2>,                                                                          \
         "EditLan2",                                                                                         \
         {207, 142, 35, 17},                                                                                 \
         kit::Entry(NS::DelayLan2).Limited(4),                                                               \
         15,                                                                                                 \
         0,                                                                                                  \
         kSumGroup},                                                                                         \
        {Into<&SumFrame::ChBoxKey>, "ChBoxKey", {8, 156, 190, 17}, NS::Key, 16, kCaption, kSumGroup},        \
        {Into<&SumFrame::EditKey>,                                                                           \
         "EditKey",                                                                                          \
         {207, 159, 35, 17},                                                                                 \
         kit::Entry(NS::DelayKey).Limited(4),                                                                \
         17,                                                                                                 \
         0,                                                                                                  \
         kSumGroup},                                                                                         \
        {Into<&SumFrame::ChBoxKozDAll>,                                                                      \
         "ChBoxKozDAll",                                                                                     \
         {8, 173, 190, 17},                                                                                  \
         NS::KozDAll,                                                                                        \
         18,                                                                                                 \
         kCaption,                                                                                           \
         kSumGroup},                                                                                         \
        {Into<&SumFrame::EditKozDAll>,                                                                       \
         "EditKozDAll",                                                                                      \
         {207, 176, 35, 17},                                                                                 \
         kit::Entry(NS::DelayKozDAll).Limited(4),                                                            \
         19,                                                                                                 \
         0,                                                                                                  \
         kSumGroup},                                                                                         \
        {Into<&SumFrame::ChBoxTfr>, "ChBoxTfr", {8, 229, 190, 17}, NS::Tfr, 20, kCaption, kSumGroup},        \
        {Into<&SumFrame::ChBoxSabo>, "ChBoxSabo", {8, 246, 190, 17}, NS::Sabo, 21, kCaption, kSumGroup},     \
        {Into<&SumFrame::ChBoxSumRuheLiSt>,                                                                  \
         "ChBoxSumRuheLiSt",                                                                                 \
         {8, 263, 190, 18},                                                                                  \
         NS::SumRuheLiSt,                                                                                    \
         22,                                                                                                 \
         kCaption,                                                                                           \
         kSumGroup},                                                                                         \
        {Into<&SumFrame::ChBoxS1Dev>, "ChBoxS1Dev", {8, 190, 190, 17}, NS::S1Dev, 23, kCaption, kSumGroup},  \
        {Into<&SumFrame::EditS1Dev>,                                                                         \
         "EditS1Dev",                                                                                        \
         {207, 193, 35, 17},                                                                                 \
         kit::Entry(NS::DelayS1Dev).Limited(4),                                                              \
         24,                                                                                                 \
         0,                                                                                                  \
         kSumGroup},

// clang-format off
constexpr kit::TCtl<SumFrame> kSumPortLayout[] = {ORVELL_SUM_LAYOUT(fields::SumStoerPort)};
// The same list of controls expanded with the port's field names. Both namespaces must therefore
// offer each name the macro uses: a row added there needs its field in SumStoerPort and in Port,
// or one of the two tables no longer compiles.
constexpr kit::TCtl<SumFrame> kPortBlockLayout[] = {ORVELL_SUM_LAYOUT(fields::Port)};
// clang-format on
#undef ORVELL_SUM_LAYOUT

/// Per device type: which path word disables the path boxes, and which pairs are hidden.
enum TSumPathWord { kNever, kIsdn, kX31, kGsm, kIp, kIpAndLan, kPstn, kUmts };
// Single bits, so that a device row can join several with |. For example kHideKozDAll | kHideKey |
// kHideLan2 is 4 + 8 + 16 = 28, which hides those three pairs and leaves the Weg2 and Weg1u2 pairs
// visible.
enum TSumHide : unsigned { kHideWeg2 = 1, kHideWeg1u2 = 2, kHideKozDAll = 4, kHideKey = 8, kHideLan2 = 16 };
// The two path words only disable a box, which stays visible, whereas the bits in Hidden take the
// box and its delay edit off the page. The table rows are written without field names, so the
// order of the fields matters.
struct TSumDeviceRow {
    TSumPathWord Weg1;
    TSumPathWord Weg2;
    // A union of TSumHide bits; 0 hides nothing.
    unsigned Hidden;
};
// Indexed directly by DevTyp, so the position of a row is its meaning and rows must not be
// reordered. The size must match the bound tested in ApplyDevice. A row left out at the end would
// be zero-filled, which reads as kNever, kNever and nothing hidden.
constexpr TSumDeviceRow kSumDevices[13] = {
    {kIsdn, kX31, kHideKozDAll | kHideKey | kHideLan2},
    {kIsdn, kGsm, kHideKozDAll | kHideKey | kHideLan2},
    {kIsdn, kIpAndLan, 0},
    {kNever, kNever, 0},
    {kPstn, kGsm, kHideKozDAll | kHideKey | kHideLan2},
    {kPstn, kIp, 0},
    {kPstn, kNever, kHideWeg2 | kHideWeg1u2 | kHideKey | kHideKozDAll | kHideLan2},
    {kNever, kNever, 0},
    {kIsdn, kNever, kHideLan2},
    {kIp, kNever, kHideWeg2 | kHideWeg1u2},
    {kGsm, kNever, kHideWeg2 | kHideWeg1u2 | kHideLan2 | kHideKey | kHideKozDAll},
    {kUmts, kGsm, kHideLan2},
    {kUmts, kGsm, kHideLan2},
};

// Turns a table word into a yes or no by reading the current path settings of the configuration.
// ApplyDevice disables the matching check box when the answer is false.
bool SumPathInUse(const TCfgData& d, TSumPathWord w) {
    switch (w) {
    // The word means that the box is never disabled, hence true and not false.
    case kNever:
        return true;
    case kIsdn:
        return d.WegISDN.Protokoll != 0;
    case kX31:
        return d.WegX31.Aktiv != 0;
    case kGsm:
        return d.WegGSM.Aktiv != 0;
    case kIp:
        return d.WegIP.WanAktiv != 0;
    // Either setting is enough: with WanAktiv 0 and LanFunction 1 the path still counts as in use,
    // and only with both at 0 is the box disabled.
    case kIpAndLan:
        return d.WegIP.WanAktiv != 0 || d.WegIP.LanFunction != 0;
    case kPstn:
        return d.WegPSTN.Aktiv != 0;
    case kUmts:
        return d.WegUMTS.Aktiv != 0;
    }
    // Reached only with a value outside the enumeration; it then counts as in use, so the box
    // stays enabled.
    return true;
}

} // namespace

// The port index matters for the bindings only when mode is not 1. The initializer list sets both
// members before the body runs, which the table choice and the record window passed to Build rely
// on.
TFrameSumStoerP::TFrameSumStoerP(TCfgPage& page, int portIndex, int mode)
    : TKitFrame(page, "FrameSystem"), portIndex_(portIndex), mode_(mode) {
    // Held until the constructor returns, so the building, the captions and the unticking done in
    // ApplyDevice all happen under the guard.
    const kit::TPageKit::TFillGuard quiet(Kit());
    SetName("FrameSumStoerP");
    SetBounds(0, 0, 262, 282);
    AdvGroupBox1 = new TAdvGroupBox(this);
    AdvGroupBox1->SetName("AdvGroupBox1");
    AdvGroupBox1->SetParent(this);
    AdvGroupBox1->SetBounds(0, 0, 260, 282);
    AdvGroupBox1->SetCaption("");
    // The summary group inside draws the frame; a second one would run through its title.
    AdvGroupBox1->SetFrameless(true);
    // Only the port block needs a record window. The summary fault port is a single record, so its
    // table is built without an index.
    if (mode_ == 1)
        kit::Build(*this, AdvGroupBox1, kSumPortLayout, &Texts());
    else
        kit::Build(*this, AdvGroupBox1, kPortBlockLayout, &Texts(), &portIndex_);
    Texts().Apply(*this);
    // Set after the general texts so that this caption is the one that stays; its text section
    // depends on which record the frame edits.
    GroupBoxPSumm->SetCaption(Ctx().Text(mode_ == 1 ? "FrameSystem" : "Ports", "GroupBoxPSumm"));
    for (TEdit* e : Delays()) {
        // The edit pointer is captured by value, so each handler keeps its own edit after the loop
        // has moved on.
        Binding(e).Keys(Global_Fkt::KeyPressDigits).EmptyStores(0).OnChange([this, e] { DelayChange(e); });
    }
    // Has to come last: it needs the controls from Build and uses the captions just applied as the
    // input for its own replacements.
    ApplyDevice();
}

// Starts from freshly built controls and mostly narrows them. The device table and the subtype
// checks only disable or hide, and nothing here reverses that for an earlier device type; only the
// Lan2 box and the S1Dev pair are set in both directions. The steps build on each other, so their
// order matters.
void TFrameSumStoerP::ApplyDevice() {
    const TCfgData& d = Doc().CfgData;
    // The panel type names the S1 interface's fault.
    static constexpr struct {
        int Function;
        // Looked up in the text section SysMeld, not in the section used for the frame's other
        // captions.
        const char* Key;
    } kPanels[] = {{8, "Abi/S1Stoer"},       {3, "Daitem/S1Stoer"}, {4, "Hager/S1Stoer"},
                   {6, "GMACM2031/S1Stoer"}, {5, "GMA/S1Stoer"},    {13, "GMA/Sintony"}};
    // The first match wins, so the order of the list is a priority: with functions 8 and 3 both
    // present, the text for 8 is used. Without a match the box keeps the caption it got from the
    // page texts.
    for (const auto& p : kPanels)
        if (Gf().HasSchnittstFunction(p.Function)) {
            ChBoxS1->SetCaption(Ctx().Text("SysMeld", p.Key));
            break;
        }
    UpdateS1Dev();
    // Each caption is read back and passed through the replacement, so the text applied earlier
    // acts as the template.
    for (TCheckBox* b : {ChBoxWeg1, ChBoxWeg2, ChBoxWeg1u2})
        b->SetCaption(Gf().InsertWegTypNames(b->Caption()));
    const std::uint32_t devTyp = d.Geraet.DevTyp;
    // DevTyp is unsigned, so this one comparison keeps the index within the table. A type of 13 or
    // more skips the table, and none of its disabling or hiding applies.
    if (devTyp < 13) {
        const TSumDeviceRow& row = kSumDevices[devTyp];
        // Only the box is disabled here; its tick and the delay edit beside it are left as they
        // are.
        if (!SumPathInUse(d, row.Weg1)) ChBoxWeg1->SetEnabled(false);
        if (!SumPathInUse(d, row.Weg2)) ChBoxWeg2->SetEnabled(false);
        // Hides a box together with its delay edit when the row has the bit set. Visibility is all
        // that changes, the tick and the delay text remain. A row with kHideWeg2 | kHideWeg1u2 has
        // the value 3, so the first two calls below hide their pairs and the other three return at
        // once.
        const auto hide = [&](unsigned bit, TCheckBox* box, TEdit* edit) {
            if ((row.Hidden & bit) == 0) return;
            box->SetVisible(false);
            edit->SetVisible(false);
        };
        hide(kHideWeg2, ChBoxWeg2, EditSumDelayWay2);
        hide(kHideWeg1u2, ChBoxWeg1u2, EditSumDelayWay1u2);
        hide(kHideKozDAll, ChBoxKozDAll, EditKozDAll);
        hide(kHideKey, ChBoxKey, EditKey);
        hide(kHideLan2, ChBoxLan2, EditLan2);
    }
    // The mains and battery pairs are disabled as a whole, boxes and delays. The list type is
    // spelled out because check boxes and edits have different pointer types and need the common
    // base.
    if (d.SchnittstAllg.NetzTyp == 0)
        for (TWinControl* c :
             std::initializer_list<TWinControl*>{ChBoxNetz, ChBoxBatt, EditSumDelayNetz, EditSumDelayBatt})
            c->SetEnabled(false);
    // Applies on top of the table, so this subtype disables the second path even where the table
    // found it in use.
    if (d.Geraet.DevSubTyp == 4) ChBoxWeg2->SetEnabled(false);
    if (d.Geraet.DevSubTyp == 5) {
        // The caption is copied before it is overwritten, so both numbered names are formed from
        // the same text. Reading it again for the second box would start from the name already
        // numbered 1. The path names must have been inserted by then.
        const std::string c = ChBoxWeg1->Caption();
        ChBoxWeg1->SetCaption(Gf().NumberIpWegName(c, 1));
        ChBoxLan2->SetCaption(Gf().NumberIpWegName(c, 2));
    }
    const std::uint32_t lan = d.WegIP.LanFunction;
    // Set in both directions: LanFunction 0 and 5 disable the box, any other value, such as 1,
    // enables it.
    ChBoxLan2->SetEnabled(lan != 0 && lan != 5);
    // A box that cannot be operated is not left ticked, since the user would have no way to untick
    // it.
    if (!ChBoxLan2->Enabled()) ChBoxLan2->SetChecked(false);
}

// The one list behind the change handlers, the correction after loading and Clear. A new delay
// edit has to be added here and the array size raised, or it gets none of the three. The pointers
// are filled by Build, so the list is usable only after that.
std::array<TEdit*, 11> TFrameSumStoerP::Delays() const {
    return {EditSumDelayWay1, EditSumDelayWay2, EditSumDelayWay1u2, EditSumDelayNetz,
            EditSumDelayBatt, EditSumDelayS1,   EditZielRNrTest,    EditLan2,
            EditKey,          EditKozDAll,      EditS1Dev};
}

// Shows the S1Dev pair only while S1GerSeparat is set. When it hides the pair it also removes the
// tick, so that no unseen source stays selected; the delay text is kept.
void TFrameSumStoerP::UpdateS1Dev() {
    const bool shown = Doc().CfgData.SchnittstAllg.S1GerSeparat != 0;
    ChBoxS1Dev->SetVisible(shown);
    EditS1Dev->SetVisible(shown);
    if (!shown) ChBoxS1Dev->SetChecked(false);
}

// Direction 0 loads the controls and 1 stores them; any other value does nothing.
void TFrameSumStoerP::LoadStore(int dir) {
    if (dir == 0) {
        // Taken before the load, so the decision to correct the delays rests on the state the page
        // had on entry.
        const bool shown = Doc().FramesReady != 0;
        {
            // The inner block ends the guard right after the load, so the corrected texts are set
            // outside it.
            const kit::TPageKit::TFillGuard fill(Kit());
            Bindings().Load();
        }
        // A value beyond the delays' range loaded into a page on show is brought into it.
        if (shown)
            for (TEdit* e : Delays())
                e->SetText(ports::CorrectSumDelay(e->Text(), true));
        return;
    }
    // In a read-only configuration it leaves before StoreError is touched, so the flag then still
    // holds the result of an earlier store.
    if (dir != 1 || Doc().CfgKunde.ViewOnly != 0) return;
    // Reset first so that the flag speaks for this store alone; it becomes 1 when the bindings
    // report a failure.
    Doc().StoreError = 0;
    if (!Bindings().Store()) Doc().StoreError = 1;
}

// Empties the controls only. The record keeps its old values until LoadStore(1) runs. Hidden and
// disabled boxes are unticked as well, and the delays get "0" instead of an empty text.
void TFrameSumStoerP::Clear() {
    const kit::TPageKit::TFillGuard quiet(Kit());
    for (TCheckBox* b :
         {ChBoxWeg1, ChBoxWeg2, ChBoxWeg1u2, ChBoxNetz, ChBoxBatt, ChBoxS1, CBoxZielRNrTest, ChBoxLan2,
          ChBoxKey, ChBoxKozDAll, ChBoxS1Dev, ChBoxTfr, ChBoxSabo, ChBoxSumRuheLiSt})
        b->SetChecked(false);
    for (TEdit* e : Delays())
        e->SetText("0");
}

// Frees a strip of 100 at the top of the group by moving its controls down. All three nested boxes
// must grow by the same amount: the lowest box ends at 263 + 18 = 281 of 282, and afterwards at
// 381 of 382. The shift adds up, so a second call moves everything by another 100.
void TFrameSumStoerP::ShiftDown() {
    constexpr int kShift = 100;
    SetHeight(Height() + kShift);
    AdvGroupBox1->SetHeight(AdvGroupBox1->Height() + kShift);
    GroupBoxPSumm->SetHeight(GroupBoxPSumm->Height() + kShift);
    for (int i = 0; i < GroupBoxPSumm->ControlCount(); ++i) {
        TControl* c = GroupBoxPSumm->Controls(i);
        c->SetTop(c->Top() + kShift);
    }
}

// The numeric check runs first and the text is read only after it, so the range correction works
// on whatever that check left in the edit.
void TFrameSumStoerP::DelayChange(TEdit* edit) {
    GlobalFktControls::CheckNumericEdit(Gf(), edit);
    const std::string fixed = ports::CorrectSumDelay(edit->Text(), Doc().FramesReady != 0);
    // An unchanged text ends the handler here, leaving cursor and selection alone while the user
    // types. It also stops the repetition should the SetText below raise the change event again,
    // once the corrected text passes unaltered.
    if (fixed == edit->Text()) return;
    edit->SetText(fixed);
    // An edit that cannot take the focus is still corrected, just without moving to it. Otherwise
    // the whole value is selected, so the next digit typed replaces it.
    if (edit->CanFocus()) {
        edit->SetFocus();
        edit->SelectAll();
    }
}
