/*
 * Runs the dialog for a configuration's extended options: it builds a table of check boxes, loads
 * them from the record, and on OK writes them back. Two copies of the record, taken before
 * anything changes, let every way out but OK put the old state back. While the boxes are being
 * filled, filling_ and the document's FramesReady keep Ready() false, so rules that ask it can
 * hold still. OK first works out what has changed, then clears data whose option was switched off,
 * stores the boxes and tells the host. That order matters, because the first two steps compare the
 * boxes with the old record.
 */
#include "ui/system/FormErwCfg.h"

#include "core/CfgDocument.h"
#include "core/FieldCatalogue.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "core/fields/Kunde.h"
#include "core/fields/SchnittstAllg.h"
#include "ui/kit/Bindings.h"
#include "ui/kit/CfgPage.h"
#include "ui/kit/Layout.h"
#include "ui/kit/PageKit.h"
#include "ui/kit/PageTexts.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/GroupBox.h"
#include "vcl/Label.h"
#include "vcl/Panel.h"
#include "vcl/StyledControls.h"

#include <cstddef>
#include <cstring>
#include <stdexcept>

namespace {

namespace OK = fields::Kunde;
namespace OA = fields::SchnittstAllg;
using kit::Entry;
using kit::Into;
using kit::IntoAt;
using kit::kCaption;
using kit::kHidden;
using kit::kPlain;
using ErwP = TFormErw_Cfg;

// Left the control's name, right the key its caption is read under: the control LMText0 takes the
// text Txt0. A control renamed in the layout table must be renamed here too.
constexpr kit::TAlias kErwAliases[] = {
    {"ButtonSystemOK", "ButtonOK"},
    {"ButtonSystemAbb", "ButtonAbb"},
    {"LMText0", "Txt0"},
    {"LMText1", "Txt1"},
    {"LMText2", "Txt2"},
    {"LMText3", "Txt3"},
    {"LMText4", "Txt4"},
    {"LMText5", "Txt5"},
    {"LMText6", "Txt6"},
    {"LMText7", "Txt7"},
    {"LMText8", "Txt8"},
    {"LMText9", "Txt9"},
};

// Two columns of groups, each a heading and its boxes 20 pixels apart.
constexpr kit::TCtl<ErwP> kErwLayout[] = {
    {Into<&ErwP::PanelSperre1>, "PanelSperre1", {0, 0, 441, 480}, 0, -1, 0},
    {IntoAt<&ErwP::PanelText, 0>, "PanelText0", {8, 8, 205, 110}, 0, -1, kPlain, "PanelSperre1"},
    {IntoAt<&ErwP::LMText, 0>, "LMText0", {4, 4, 197, 14}, 0, -1, kCaption, "PanelText0"},
    {Into<&ErwP::ChBoxPrimAlter>,
     "ChBoxPrimAlter",
     {4, 22, 197, 17},
     OK::OptPrimAlter,
     -1,
     kCaption,
     "PanelText0"},
    {Into<&ErwP::ChBoxPrimFirst>,
     "ChBoxPrimFirst",
     {4, 42, 197, 17},
     OK::OptPrimFirst,
     -1,
     kCaption,
     "PanelText0"},
    {Into<&ErwP::ChBoxSia>, "ChBoxSia", {4, 62, 197, 17}, OK::OptSia, -1, kCaption, "PanelText0"},
    {Into<&ErwP::ChBoxS1GerSeparat>,
     "ChBoxS1GerSeparat",
     {4, 82, 197, 17},
     OA::S1GerSeparat,
     -1,
     kCaption,
     "PanelText0"},
    {IntoAt<&ErwP::PanelText, 1>, "PanelText1", {8, 122, 205, 110}, 0, -1, kPlain, "PanelSperre1"},
    {IntoAt<&ErwP::LMText, 1>, "LMText1", {4, 4, 197, 14}, 0, -1, kCaption, "PanelText1"},
    {Into<&ErwP::ChBoxStoerR>, "ChBoxStoerR", {4, 22, 197, 17}, OK::OptStoerR, -1, kCaption, "PanelText1"},
    {Into<&ErwP::ChBoxStoerR_KOZD>,
     "ChBoxStoerR_KOZD",
     {4, 42, 197, 17},
     OK::OptStoerRKOZD,
     -1,
     kCaption,
     "PanelText1"},
    {Into<&ErwP::ChBoxLiNr>, "ChBoxLiNr", {4, 62, 197, 17}, OK::OptLiNr, -1, kCaption, "PanelText1"},
    {Into<&ErwP::ChBoxRoVorl>, "ChBoxRoVorl", {4, 82, 197, 17}, OK::OptRoVorl, -1, kCaption, "PanelText1"},
    {IntoAt<&ErwP::PanelText, 2>, "PanelText2", {8, 246, 205, 44}, 0, -1, kPlain, "PanelSperre1"},
    {IntoAt<&ErwP::LMText, 2>, "LMText2", {4, 4, 197, 14}, 0, -1, kCaption, "PanelText2"},
    {Into<&ErwP::ChWartHlpdsk>,
     "ChWartHlpdsk",
     {4, 22, 197, 17},
     OK::OptWartHlpdsk,
     -1,
     kCaption,
     "PanelText2"},
    {IntoAt<&ErwP::PanelText, 3>, "PanelText3", {8, 294, 205, 44}, 0, -1, kPlain | kHidden, "PanelSperre1"},
    {IntoAt<&ErwP::LMText, 3>, "LMText3", {4, 4, 197, 14}, 0, -1, kCaption, "PanelText3"},
    {Into<&ErwP::CBoxRRuf>, "CBoxRRuf", {4, 22, 197, 17}, OK::OptRRuf, -1, kCaption, "PanelText3"},
    {IntoAt<&ErwP::PanelText, 8>, "PanelText8", {8, 342, 205, 84}, 0, -1, kPlain, "PanelSperre1"},
    {IntoAt<&ErwP::LMText, 8>, "LMText8", {4, 4, 197, 14}, 0, -1, kCaption, "PanelText8"},
    {Into<&ErwP::ChBoxBlockSts>,
     "ChBoxBlockSts",
     {4, 22, 197, 17},
     OK::OptBlockSts,
     -1,
     kCaption,
     "PanelText8"},
    {Into<&ErwP::ChBoxDNSName>, "ChBoxDNSName", {4, 42, 197, 17}, OK::OptDNSName, -1, kCaption, "PanelText8"},
    {Into<&ErwP::ChBoxPollBeiIpVerb>,
     "ChBoxPollBeiIpVerb",
     {4, 62, 197, 17},
     OK::OptPollBeiIpVerb,
     -1,
     kCaption | kHidden,
     "PanelText8"},
    {IntoAt<&ErwP::PanelText, 4>, "PanelText4", {224, 8, 209, 186}, 0, -1, kPlain, "PanelSperre1"},
    {IntoAt<&ErwP::LMText, 4>, "LMText4", {4, 4, 201, 14}, 0, -1, kCaption, "PanelText4"},
    {Into<&ErwP::ChBoxVirtLi>, "ChBoxVirtLi", {4, 22, 201, 17}, OA::LiBuendel, -1, kCaption, "PanelText4"},
    {Into<&ErwP::ChBoxLiNr1>, "ChBoxLiNr1", {4, 42, 201, 17}, OK::OptLiNr1, -1, kCaption, "PanelText4"},
    {Into<&ErwP::ChBoxLiVerz>, "ChBoxLiVerz", {4, 62, 201, 17}, OK::OptLiVerz, -1, kCaption, "PanelText4"},
    {Into<&ErwP::ChBoxNakPort>, "ChBoxNakPort", {4, 82, 201, 17}, OK::OptNakPort, -1, kCaption, "PanelText4"},
    {Into<&ErwP::ChBoxBereich>,
     "ChBoxBereich",
     {4, 102, 201, 17},
     OK::OptBereich,
     -1,
     kCaption,
     "PanelText4"},
    {Into<&ErwP::ChBoxLiFkt>, "ChBoxLiFkt", {4, 122, 201, 17}, OK::OptLiFkt, -1, kCaption, "PanelText4"},
    {Into<&ErwP::ChBoxLiBlocken>,
     "ChBoxLiBlocken",
     {4, 142, 201, 17},
     OK::OptLiBlockenLines,
     -1,
     kCaption,
     "PanelText4"},
    {Into<&ErwP::ChBoxLiBlockenAll>,
     "ChBoxLiBlockenAll",
     {4, 162, 201, 17},
     OK::OptLiBlockenAll,
     -1,
     kCaption,
     "PanelText4"},
    {IntoAt<&ErwP::PanelText, 5>, "PanelText5", {224, 208, 209, 84}, 0, -1, kPlain, "PanelSperre1"},
    {IntoAt<&ErwP::LMText, 5>, "LMText5", {4, 4, 201, 14}, 0, -1, kCaption, "PanelText5"},
    {Into<&ErwP::ChBoxOptions>,
     "ChBoxOptions",
     {4, 22, 201, 17},
     OK::OptOptions,
     -1,
     kCaption | kHidden,
     "PanelText5"},
    {Into<&ErwP::ChBoxJAV>, "ChBoxJAV", {4, 42, 201, 17}, OK::OptJAV, -1, kCaption, "PanelText5"},
    {Into<&ErwP::ChBoxExtLed>,
     "ChBoxExtLed",
     {4, 62, 201, 17},
     OK::OptExtLed,
     -1,
     kCaption | kHidden,
     "PanelText5"},
    {IntoAt<&ErwP::PanelText, 6>, "PanelText6", {224, 296, 209, 44}, 0, -1, kPlain, "PanelSperre1"},
    {IntoAt<&ErwP::LMText, 6>, "LMText6", {4, 4, 201, 14}, 0, -1, kCaption, "PanelText6"},
    {Into<&ErwP::ChBoxX31Op>, "ChBoxX31Op", {4, 22, 201, 17}, OK::OptX31Op, -1, kCaption, "PanelText6"},
    {IntoAt<&ErwP::PanelText, 7>, "PanelText7", {224, 390, 209, 64}, 0, -1, kPlain, "PanelSperre1"},
    {IntoAt<&ErwP::LMText, 7>, "LMText7", {4, 4, 201, 14}, 0, -1, kCaption, "PanelText7"},
    {Into<&ErwP::ChBoxJUVRel>,
     "ChBoxJUVRel",
     {4, 22, 201, 17},
     OK::OptJUVRel,
     -1,
     kCaption | kHidden,
     "PanelText7"},
    {Into<&ErwP::ChBoxAlSim>,
     "ChBoxAlSim",
     {4, 42, 201, 17},
     OK::OptAlSim,
     -1,
     kCaption | kHidden,
     "PanelText7"},
    {IntoAt<&ErwP::PanelText, 9>, "PanelText9", {224, 340, 209, 44}, 0, -1, kPlain | kHidden, "PanelSperre1"},
    {IntoAt<&ErwP::LMText, 9>, "LMText9", {4, 4, 201, 14}, 0, -1, kCaption | kHidden, "PanelText9"},
    {Into<&ErwP::ChBoxQIJBBank>,
     "ChBoxQIJBBank",
     {4, 22, 201, 17},
     OK::OptQIJBBank,
     -1,
     kCaption | kHidden,
     "PanelText9"},
    {Into<&ErwP::ButtonSystemOK>, "ButtonSystemOK", {8, 496, 110, 25}, 0, 0, kCaption},
    {Into<&ErwP::ButtonSystemAbb>, "ButtonSystemAbb", {122, 496, 110, 25}, 0, 1, kCaption},
};

} // namespace

// Both copies are taken in the initialiser list, before the body can write to the record. The
// steps then build on each other: controls, texts, locks, rules, load, and last the positions.
// Read-only disables PanelSperre1 alone; the OK and cancel buttons are not on that panel, so the
// window can still be closed with them.
TFormErw_Cfg::TFormErw_Cfg(TComponent* owner, TCfgDocument& doc, TProgramContext& ctx, Global_Fkt& gf,
                           TErwCfgHost host)
    : TForm(owner), doc_(doc), ctx_(ctx), gf_(gf), host_(std::move(host)),
      kit_(std::make_unique<kit::TPageKit>(doc, ctx, gf, "FormErwCfg")),
      dataAtOpen_(std::make_unique<TCfgData>(doc.CfgData)),
      kundeAtOpen_(std::make_unique<TCfgKunde>(doc.CfgKunde)) {
    // 1. The box changes that follow mark nothing modified; OK does.
    doc_.FramesReady = 0;
    kit_->MarksModified = false;
    // Ready() answers false until the last step, whatever the load and the rules do in between.
    filling_ = true;
    SetName("FormErw_Cfg");
    BorderStyle = TFormBorderStyle::bsDialog;
    Position = TPosition::poMainFormCenter;
    HelpContext = 17;
    SetClientSize(441, 537);
    BuildControls();
    Changed = false;
    ApplyStyle();
    // 2.
    if (doc_.CfgKunde.ViewOnly == 1) PanelSperre1->SetEnabled(false);
    // 3.
    ReadTexts();
    // The layout table creates this box hidden; from here on it shows for every device type.
    ChBoxOptions->SetVisible(true);
    // 4. SIA codes change the NSL routing: not while an NSL destination exists.
    bool siaFree = true;
    // One destination with a non-empty name is enough to lock the SIA box; entries whose name
    // starts with a zero byte count as unused.
    for (const TCfgZielNsl& z : doc_.CfgData.ZielNsl)
        if (z.Name[0] != 0) siaFree = false;
    // For device types 0 to 12 the next call decides again with the same flag; for a type beyond
    // the table this line is the one that counts.
    if (!siaFree) ChBoxSia->SetEnabled(false);
    // 5. to 7.
    AdaptToDeviceType(siaFree);
    ChBoxSia->SetVisible(ctx_.IsSia != 0);
    if (ctx_.SoAktiv) {
        // Set in the record before the load, so that the locked box shows it. The copies are older
        // than this write, so leaving without OK takes it back.
        doc_.CfgKunde.OptExtLed = 1;
        ChBoxExtLed->SetEnabled(false);
    }
    // The rules are wired before the load because loading a box is meant to run its rule; wired
    // later, dependent boxes would miss the record's state.
    WireRules();
    // 8. and 9.
    LoadStore(0);
    if (doc_.CfgData.SchnittstAllg.VdsCode != 255) ChBoxVirtLi->SetEnabled(false);
    // Run once by hand, so that the rule has been applied even if loading left the box as it was.
    ChBoxLiBlockenClick(ChBoxLiBlocken);
    // 10. and 11.
    for (int i : {1, 3, 4, 6, 7, 8})
        PanelText[i]->SetTop(PanelText[i]->Top() + 10);
    // Device subtype 3 gets group 9, which the layout hides along with its heading and box; all
    // three have to be shown.
    if (doc_.CfgData.Geraet.DevSubTyp == 3) {
        for (TControl* c : std::initializer_list<TControl*>{PanelText[9], LMText[9], ChBoxQIJBBank})
            c->SetVisible(true);
        PanelText[9]->SetLeft(PanelText[7]->Left());
        // Worked from the layout: group 7 starts at 390, the loop above moves it to 400, so group
        // 9 lands at 385. Group 6 ends at 306 + 44 = 350, which leaves the place free. This must
        // follow the loop, or the result is 10 pixels off.
        PanelText[9]->SetTop(PanelText[7]->Top() - 15);
    }
    // Hidden in the layout table, shown here for every device.
    PanelText[3]->SetVisible(true);
    // X.31 belongs to device type 0 alone, so the other types lose the whole group.
    if (doc_.CfgData.Geraet.DevTyp != 0) PanelText[6]->SetVisible(false);
    // Group 7 shows on no device, and group 9 may stand in its place. Its two boxes are still
    // loaded from the record, so they need their bindings although nobody sees them.
    for (TControl* c : std::initializer_list<TControl*>{PanelText[7], LMText[7], ChBoxJUVRel, ChBoxAlSim})
        c->SetVisible(false);
    ArrangeLineGroup();
    // 12.
    filling_ = false;
    // Last step: only now can Ready() become true, since it wants this flag as well as filling_
    // cleared.
    doc_.FramesReady = 1;
}

TFormErw_Cfg::~TFormErw_Cfg() = default;

void TFormErw_Cfg::BuildControls() {
    AdvSmoothPanel1 = new TAdvSmoothPanel(this);
    AdvSmoothPanel1->SetName("AdvSmoothPanel1");
    AdvSmoothPanel1->SetParent(this);
    AdvFormStyler1 = new TAdvFormStyler(this);
    kit::Build(*this, AdvSmoothPanel1, kErwLayout, &kit_->Texts());
    // The order counts: LoadStore loads the first 13 by index and the last four, from
    // ChBoxLiBlocken on, by name at their own point in the sequence. Moving a box across that
    // border loads it twice or not at all.
    TCheckBox* boxes[17] = {CBoxRRuf,    ChBoxStoerR,  ChBoxVirtLi,  ChWartHlpdsk,   ChBoxLiVerz,
                            ChBoxLiNr,   ChBoxNakPort, ChBoxBereich, ChBoxExtLed,    ChBoxX31Op,
                            ChBoxLiFkt,  ChBoxJUVRel,  ChBoxLiNr1,   ChBoxLiBlocken, ChBoxPrimAlter,
                            ChBoxRoVorl, ChBoxJAV};
    std::copy(std::begin(boxes), std::end(boxes), OptionBoxes);
    ButtonSystemOK->OnClick = Bind(this, &TFormErw_Cfg::ButtonSystemOKClick);
    ButtonSystemAbb->OnClick = Bind(this, &TFormErw_Cfg::ButtonSystemAbbClick);
    OnClose = Bind(this, &TFormErw_Cfg::FormClose);
    OnResize = [this](TObject*) { ApplyStyle(); };
}

void TFormErw_Cfg::ReadTexts() {
    // The aliases have to be in place before Apply, which looks the captions up by control name.
    kit_->Texts().SetAliases(kErwAliases);
    SetCaption(kit_->Text("FormName"));
    kit_->Texts().Apply(*this);
}

std::string TFormErw_Cfg::Msg(const char* key) const {
    return kit_->Text(key);
}

// Throws instead of returning null, so an option box that has lost its field in the layout table
// shows up as soon as the window loads, not as a setting silently dropped.
kit::TBinding& TFormErw_Cfg::Binding(const TCheckBox* box) const {
    kit::TBinding* binding = kit_->Bindings().Find(box);
    if (binding == nullptr) throw std::logic_error("an option box without its field");
    return *binding;
}

void TFormErw_Cfg::ApplyStyle() {
    AdvFormStyler1->SetStyle(static_cast<int>(ctx_.StyleIndex));
    AdvSmoothPanel1->SetBounds(0, 0, ClientWidth(), ClientHeight());
    AdvSmoothPanel1->SetVisible(true);
}

// Locks the boxes a device type has no use for and sets IpWegIdx, where 255 means no IP path.
// Apart from the SIA box it only ever disables, so it relies on freshly built controls. Example:
// type 9 locks CBoxRRuf, ChBoxStoerR and ChBoxSia, leaves ChBoxStoerR_KOZD and ChBoxDNSName free,
// shows the polling box and sets the path to 0.
void TFormErw_Cfg::AdaptToDeviceType(bool siaFree) {
    IpWegIdx = 255;
    struct TRow {
        bool rruf, stoerR, kozd, dns, sia, poll;
        std::uint32_t ipWeg;
    };
    // Which boxes a device type disables, whether it shows polling over IP, its IP path.
    static constexpr TRow kRows[13] = {
        {false, false, false, true, false, false, 255}, // 0 ISDN/X.31: SIA free
        {false, true, true, true, true, false, 255},    // 1 ISDN/GSM
        {false, false, false, false, true, true, 1},    // 2 ISDN/IP
        {true, false, false, false, true, true, 0},     // 3 IP/GSM
        {true, true, true, true, true, false, 255},     // 4 PSTN/GSM
        {true, false, false, false, true, true, 255},   // 5 PSTN/IP
        {true, true, true, true, false, false, 255},    // 6 PSTN: SIA free
        {true, false, false, false, true, true, 2},     // 7 IP/GPRS
        {false, false, false, false, true, true, 1},    // 8 ISDN/GPRS
        {true, true, false, false, true, true, 0},      // 9 IP
        {true, true, true, true, true, false, 255},     // 10 GSM
        {true, false, false, false, true, true, 0},     // 11 UMTS/GSM
        {true, false, false, false, true, true, 0},     // 12 UMTS/GPRS
    };
    const std::uint32_t t = doc_.CfgData.Geraet.DevTyp;
    // The table has 13 rows; a higher type would read past its end. Such a device keeps every box
    // as it stands and IpWegIdx at 255.
    if (t >= 13) return;
    const TRow& r = kRows[t];
    if (r.rruf) CBoxRRuf->SetEnabled(false);
    if (r.stoerR) ChBoxStoerR->SetEnabled(false);
    if (r.kozd) ChBoxStoerR_KOZD->SetEnabled(false);
    if (r.dns) ChBoxDNSName->SetEnabled(false);
    // Types 0 and 6 alone leave SIA open, and even there a named NSL destination keeps it locked.
    if (r.sia)
        ChBoxSia->SetEnabled(false);
    else
        ChBoxSia->SetEnabled(siaFree);
    ChBoxPollBeiIpVerb->SetVisible(r.poll);
    IpWegIdx = r.ipWeg;
}

// Must run only once: a second call would move the boxes up another place.
void TFormErw_Cfg::ArrangeLineGroup() {
    ChBoxVirtLi->SetVisible(ctx_.Linienbuendelung != 0);
    if (ctx_.Linienbuendelung != 0) return;
    // Without line bundling each box of the line group moves up into the place above it.
    TCheckBox* order[] = {ChBoxVirtLi,  ChBoxLiNr1, ChBoxLiVerz,    ChBoxNakPort,
                          ChBoxBereich, ChBoxLiFkt, ChBoxLiBlocken, ChBoxLiBlockenAll};
    // From the last box to the first, so each takes its neighbour's place before the neighbour
    // moves: ChBoxLiBlockenAll goes from 162 to 142, and so on up to ChBoxLiNr1 from 42 to 22. Run
    // forwards, all of them would end at 22.
    for (std::size_t i = std::size(order) - 1; i > 0; --i)
        order[i]->SetTop(order[i - 1]->Top());
}

// FramesReady belongs to the document, not to this window, so both flags have to agree before a
// change counts as the user's.
bool TFormErw_Cfg::Ready() const {
    return !filling_ && doc_.FramesReady == 1;
}

// 0 loads the boxes from the record; any other value stores them, unless the configuration is
// read-only. Storing also resets data that depends on an option, so it does more than copy fields.
void TFormErw_Cfg::LoadStore(int dir) {
    TCfgKunde& k = doc_.CfgKunde;
    if (dir == 0) {
        // Box by box in the order of the options: a box checked or unchecked from the record
        // runs its rule as a click does, and the rules that must not act now see the filling.
        const bool wasFilling = filling_;
        // The former value is put back at the end rather than false, because the constructor calls
        // this while its own filling is still going on.
        filling_ = true;
        const auto load = [this](std::initializer_list<TCheckBox*> boxes) {
            for (TCheckBox* box : boxes)
                Binding(box).Load();
        };
        for (int i = 0; i < 13; ++i)
            load({OptionBoxes[i]});
        load({ChBoxLiBlocken, ChBoxLiBlockenAll, ChBoxPrimAlter});
        // Called before ChBoxPrimFirst is loaded, so the record's value for that box comes after
        // the rule and not before it.
        ChBoxPrimAlterClick(ChBoxPrimAlter);
        load({ChBoxPrimFirst, ChBoxRoVorl, ChBoxStoerR_KOZD, ChBoxJAV, ChBoxAlSim});
        // Has to wait until both ChBoxLiFkt and ChBoxJAV hold the record's state.
        UncheckJavWithoutLiFkt();
        load({ChBoxBlockSts, ChBoxDNSName, ChBoxOptions, ChBoxPollBeiIpVerb, ChBoxSia});
        // Kept for the store, which resets lines and messages only if the box then differs from
        // this.
        SiaAtLoad = ChBoxSia->Checked();
        load({ChBoxQIJBBank, ChBoxS1GerSeparat});
        filling_ = wasFilling;
        return;
    }
    if (k.ViewOnly == 1) return;
    kit_->Bindings().Store();
    // The flag word keeps the options' bits alone, and the block-all option sets the one bit
    // the settings choose.
    std::uint32_t listed = 0;
    // Collects the masks of all bound bit fields that lie in OptFlags. An option added to that
    // word without a box bound to it is therefore cleared by the next OK.
    kit_->Bindings().ForEach([&listed](const kit::TBinding& b) {
        const fields::TField* f = b.Field();
        if (f != nullptr && f->Kind() == fields::TFieldKind::Bits &&
            f->Offset == offsetof(TCfgKunde, OptFlags))
            listed |= f->Type.Mask;
    });
    // Example: with bound masks 1 and 4, listed is 5, and a word of hex 1D becomes 5.
    k.OptFlags = k.OptFlags & listed;
    // Replaces the whole word after Store, so this has the last say. Both boxes ticked give 1 + 4
    // = 5, or 1 + 8 = 9 when DB_All_Blocken is set; neither gives 0.
    k.OptLiBlocken = (ChBoxLiBlocken->Checked() ? 1u : 0u) |
                     (ChBoxLiBlockenAll->Checked() ? (ctx_.DB_All_Blocken == 0 ? 4u : 8u) : 0u);
    TCfgData& d = doc_.CfgData;
    if (!ChBoxRoVorl->Checked()) {
        // Without lead times the routine calls keep none; e-mail routines have none.
        for (auto& r : d.RoutineNsl)
            r.Vorl = 0;
        for (auto& r : d.RoutineSms)
            r.Vorl = 0;
        for (auto& r : d.RoutineVoice)
            r.Vorl = 0;
    }
    // Runs after Store, so the record already holds the new choice when the defaults are set.
    // Ticking the box and unticking it again resets nothing.
    if (ChBoxSia->Checked() != SiaAtLoad) {
        // SIA and VdS codes differ for every line and system message: all start again.
        gf_.ResetLinienFrom(0, 152);
        gf_.SetSysMeldDefaults(5);
        gf_.SetRoutineNslDefaults();
    }
    if (d.Geraet.DevSubTyp == 3) gf_.SetLedPortDefaults(0);
    // Tells FormClose to keep the record. The read-only return above leaves it unset.
    stored_ = true;
}

// Needs the record's old flags to see what was switched, so it must run before LoadStore(1).
void TFormErw_Cfg::ClearSwitchedOffData() {
    TCfgData& d = doc_.CfgData;
    const TCfgKunde& k = doc_.CfgKunde;
    if (!ChBoxBereich->Checked()) {
        for (auto& line : d.Linie)
            line.Bereich = 0;
        for (auto& port : d.Port) {
            // Without areas each port belongs to the first one only: 1 followed by fifteen zeros.
            for (int i = 0; i < 16; ++i)
                port.Bereiche[i] = i == 0 ? 1 : 0;
        }
    }
    // Acts only when the option was switched. Either way the destinations at index 6 and 7 are
    // emptied; the single-destination settings are written only when it goes on.
    if (ChBoxPrimAlter->Checked() != ((k.OptFlags & kCfgOptPrimAlter) != 0)) {
        const bool on = ChBoxPrimAlter->Checked();
        // Writes 32 bits at a byte offset from the start of the given record. The offsets 4, 144
        // and 148 below hang on the layout of Stoerruf2Weg, and the compiler will not notice if
        // that layout changes.
        auto word = [](void* record, std::size_t offset, std::uint32_t value) {
            std::memcpy(static_cast<char*>(record) + offset, &value, sizeof value);
        };
        if (on) d.EinzelMelder.NslOne = 1;
        d.EinzelMelder.Ziel[6] = d.EinzelMelder.Ziel[7] = 0;
        for (auto& l : d.LinieNsl) {
            if (on) l.NslOne = 1;
            l.Ziel[6] = l.Ziel[7] = 0;
        }
        for (auto& m : d.SysMeldNsl) {
            if (on) m.AlleZiele = 1;
            m.Ziel[6] = m.Ziel[7] = 0;
        }
        for (auto& r : d.RoutineNsl) {
            if (on) {
                r.Eine = 1;
                r.Altern = 0;
            }
            r.Ziel[6] = r.Ziel[7] = 0;
        }
        if (on) {
            // Reaches the host as Refill when OK calls ApplyOptions.
            Changed = true;
            word(&d.Stoerruf2Weg, 4, 1);
        }
        word(&d.Stoerruf2Weg, 144, 0);
        word(&d.Stoerruf2Weg, 148, 0);
    }
}

void TFormErw_Cfg::ButtonSystemOKClick(TObject*) {
    SetVisible(false);
    const TCfgKunde& k = doc_.CfgKunde;
    if (k.ViewOnly == 1) {
        ButtonSystemAbbClick(ButtonSystemAbb);
        return;
    }
    // These comparisons have to come before the store; afterwards box and record agree and every
    // one would be false. Switching ChBoxVirtLi sets tree and layout, switching ChBoxLiNr1 alone
    // sets only layout, and then the tree is not rebuilt.
    const bool tree = ChBoxVirtLi->Checked() != (doc_.CfgData.SchnittstAllg.LiBuendel != 0);
    const bool layout = tree || ChBoxLiNr1->Checked() != (k.OptLiNr1 != 0);
    const bool lineFunctions =
        ChBoxLiFkt->Checked() != (k.OptLiFkt != 0) || ChWartHlpdsk->Checked() != (k.OptWartHlpdsk != 0);
    const bool faultCall = ChBoxStoerR_KOZD->Checked() != ((k.OptFlags & kCfgOptStoerRKOZD) != 0);
    ClearSwitchedOffData();
    LoadStore(1);
    // Reads the flag word just stored, so the ports follow the new state of the option.
    if ((doc_.CfgKunde.OptFlags & kCfgOptAlSim) == 0)
        for (auto& port : doc_.CfgData.Port)
            port.AlSim = 0;
    if (host_.ApplyOptions) {
        TOptionsChange change;
        change.Layout = layout;
        change.LineFunctions = lineFunctions;
        change.Refill = Changed;
        host_.ApplyOptions(change);
    }
    if (tree || lineFunctions || faultCall) gf_.BuildTreeView();
    gf_.SetCfgModified();
    if (host_.Save) host_.Save();
    // Result 5 is the cancelled save. By now the record has the new options, so the copies go back
    // in and the host is told; the window still closes with mrOk.
    if (host_.SaveResult && host_.SaveResult() == 5) {
        // The save was cancelled: the configuration stays as it was before the dialog.
        RestoreRecord();
        if (host_.Back) host_.Back();
        doc_.ClearBackState();
    }
    Changed = false;
    SetModalResult(mrOk);
}

// Also the way out for OK on a read-only configuration.
void TFormErw_Cfg::ButtonSystemAbbClick(TObject*) {
    RestoreRecord();
    stored_ = true; // nothing left to put back when the form closes
    Changed = false;
    SetModalResult(mrCancel);
}

void TFormErw_Cfg::FormClose(TObject*, TCloseAction&) {
    // Every way out but OK leaves the record as the dialog found it.
    if (!stored_) RestoreRecord();
    Changed = false;
}

// Copies both records back whole, which also undoes what the constructor wrote. The pages are
// refilled afterwards, so that they show the restored values; like the other host calls, this one
// may be left empty.
void TFormErw_Cfg::RestoreRecord() {
    doc_.CfgData = *dataAtOpen_;
    doc_.CfgKunde = *kundeAtOpen_;
    if (host_.RefillPages) host_.RefillPages();
}
