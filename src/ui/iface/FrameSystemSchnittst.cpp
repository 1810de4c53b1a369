/*
 * Assigns functions to the slots X1, X2, X3X5, X6 and X7 and edits the mains, group and ESPA
 * settings that go with them. A user's choice runs through SlotChange, which may ask to reset
 * lines and ports, clears conflicting slots, lays out the rows, stores the page and rebuilds the
 * tree. Loading fills the bindings first and then runs the same handlers with bySender false. The
 * constructor and Reload hold the document's FramesReady at 0 meanwhile, so that these runs
 * neither ask nor store. AfterStore adds the records derived from the controls: slots, bus frames,
 * status frame and modules.
 */
#include "ui/iface/FrameSystemSchnittst.h"

#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "core/SchnittstWriters.h"
#include "rtl/Dialogs.h"
#include "rtl/Files.h"
#include "rtl/IniFile.h"
#include "ui/iface/FrameGMASts.h"
#include "ui/iface/FrameSystemSchnittstErw.h"
#include "ui/iface/FrameSystemSchnittstLayout.h"
#include "ui/kit/Bindings.h"
#include "ui/kit/FieldBinding.h"
#include "ui/kit/FormNeutral.h"
#include "ui/kit/PageFactories.h"
#include "ui/kit/PageHost.h"
#include "ui/kit/PageRegistry.h"
#include "ui/kit/PageTable.h"
#include "ui/kit/PageTexts.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/GroupBox.h"
#include "vcl/Image.h"
#include "vcl/Label.h"
#include "vcl/Panel.h"
#include "vcl/StyledControls.h"

namespace {

using namespace schnittst;
using Erw = TFrame_System_Schnittst_Erw;
constexpr TColor kGradientInactiveCaption = 0xFF00001C;
constexpr TSlot kAll[] = {SlotX1, SlotX2, SlotX3X5, SlotX6};

} // namespace

TFrame_System_Schnittst::TFrame_System_Schnittst(TComponent* owner, const TPageArgs& args)
    : TCfgPage(owner, args, pages::Info(TPageSlot::System_Schnittst)) {
    // Until this is 1 again at the end, Filled() is false, and the handlers that run during the
    // build do not store a half-filled page.
    Doc().FramesReady = 0;
    SetName("Frame_System_Schnittst");
    SetBounds(0, 0, 751, 640);
    SetColor(kGradientInactiveCaption);
    ShowHint = true;
    OnResize = [this](TObject*) { AdjustLayout(); };
    AdvGroupBox1->SetBounds(0, 0, 747, 640);
    AdvGroupBox1->SetColor(kGradientInactiveCaption);
    kit::Build(*this, AdvGroupBox1, SystemSchnittstLayout(), &Texts());
    ApplyTexts();
    BuildTexts();
    FillLists();
    // The bus frames stand under their slots where the rate and panel rows would be; the
    // status frame under X2's panel type. All three sit on the content group itself.
    const int comLeft = GroupBoxCom->Left(), comTop = GroupBoxCom->Top();
    const int erwTop = comTop + LabelGmaTypX3X5->Top();
    erw_[0] = new Erw(*this, AdvGroupBox1, Erw::kBusX1, comLeft + LabelX1->Left(), erwTop, CoBoxX1->Width());
    erw_[1] =
        new Erw(*this, AdvGroupBox1, Erw::kBusX3X5, comLeft + LabelX3X5->Left(), erwTop, CoBoxX1->Width());
    FrameGMASts = new TFrameGMASts(*this, AdvGroupBox1, 0, comLeft + LabelX2->Left(),
                                   comTop + CoBoxGmaTypX2->Top() + CoBoxGmaTypX2->Height() + 15);
    FrameGMASts->SetVisible(false);
    // The rules capture the controls and the load below needs the sub-frames, so this comes after
    // both are built and before LoadStore.
    BindRules();
    GroupBoxWeg->SetVisible(Doc().CfgData.Geraet.DevTyp == 3);
    LoadStore(0);
    // Needs the loaded slots, because it works out from their functions whether a group can be
    // used at all.
    UpdateGroupControls();
    // Set last: the status frame's constructor puts the flag to 0 as well, and from here on a
    // change asks, stores and rebuilds the tree.
    Doc().FramesReady = 1;
    if (Doc().CfgKunde.ViewOnly == 1) EnableControls(false);
}

// The rows stand in the order of the TSlot values, since the slot is the index. The table is put
// together from the control pointers at each call, so it is of use only after kit::Build has set
// them.
TFrame_System_Schnittst::TSlotCtl TFrame_System_Schnittst::Ctl(TSlot slot) const {
    const std::array<TSlotCtl, kSlots> all{
        {{CoBoxX1, CoBoxBaudrX1, CoBoxGmaTypX1, LabelBaudRateX1, LabelGmaTypX1, LabelX1},
         {CoBoxX2, CoBoxBaudrX2, CoBoxGmaTypX2, LabelBaudRateX2, LabelGmaTypX2, LabelX2},
         {CoBoxX3X5, CoBoxBaudrX3X5, CoBoxGmaTypX3X5, LabelBaudRateX3X5, LabelGmaTypX3X5, LabelX3X5},
         {CoBoxX6, CoBoxBaudrX6, CoBoxGmaTypX6, LabelBaudRateX6, LabelGmaTypX6, LabelX6}}};
    return all[slot];
}

void TFrame_System_Schnittst::BuildTexts() {
    const std::uint32_t kind = Doc().CfgKunde.DevKind;
    // Kinds 2 and 7 share their own set of captions and differ only in the one for X1.
    if (kind == 2 || kind == 7) {
        LabelX1->SetCaption(Text(kind == 7 ? "LabelX1JQL4" : "LabelX1JQL"));
        LabelX2->SetCaption(Text("LabelX2JQL"));
        LabelX3X5->SetCaption(Text("LabelX3X5JQL"));
        LabelX6->SetCaption(Text("LabelX6JQL"));
        LabelX7->SetCaption(Text("LabelX7JQL"));
        LabelGrpTyp->SetCaption(Text("LabelGrpTypJQL"));
    }
    for (TSlot s : kAll)
        Ctl(s).LabelGmaTyp->SetCaption(Text("LabelGmaTyp"));
    // The text key is "Hint" plus the control's name, so renaming a combo means renaming its text
    // as well.
    for (TComboBox* c : {CoBoxX1, CoBoxX2, CoBoxX3X5, CoBoxX6, CoBoxX7})
        c->SetHint(Global_Fkt::DollarToLineFeed(Text(std::string("Hint") + c->Name())));
    // The order matters: the item index of X6's panel type list picks the hint from abiHint_.
    const char* abiKeys[] = {"AbiHint1100_1200", "AbiHint1500", "AbiHint1500_15326"};
    for (std::size_t i = 0; i < 3; ++i)
        abiHint_[i] = Global_Fkt::DollarToLineFeed(Text(abiKeys[i]));
}

void TFrame_System_Schnittst::FillLists() {
    Texts().Items(CoBoxGrpWay->Items(), {"GrpIp1", "GrpIp2"});
    const std::uint32_t dev = Doc().CfgData.Geraet.DevTyp;
    for (TSlot s : kAll) {
        // codes_[s] translates a combo item into a function code, and the binding is offered the
        // same list. Both must come from one call, or the shown entry and the stored function
        // would drift apart.
        codes_[s] = OfferedFunctions(s, dev, Ctx().IsEspa != 0);
        kit::Offer(Binding(Ctl(s).Fkt), codes_[s]);
    }
    for (TComboBox* c :
         {CoBoxX1, CoBoxX2, CoBoxX3X5, CoBoxX6, CoBoxBaudrX1, CoBoxBaudrX2, CoBoxBaudrX3X5, CoBoxBaudrX6,
          CoBoxGrpWay, CoBoxGrpTyp, CoBoxNetzTyp, CoBoxAnschluss, CoBoxEspaTyp, CoBoxX7})
        c->SetItemIndex(0);
    CoBoxEspaTyp->SetEnabled(dev == 1 || dev == 3 || dev == 4 || dev == 10 || dev == 11);
    // LayoutSlot fills the panel type lists of the other three slots but only shows or hides that
    // of X6, so X6 gets its first list here.
    FillGmaTypList(SlotX6);
}

// Ties the controls to the record and to their handlers. Handlers attached here pass bySender true
// where they take that flag; the load calls the same methods with false. That flag keeps conflict
// clearing and the tree rebuild for a group type to real user changes.
void TFrame_System_Schnittst::BindRules() {
    kit::TBindings& b = Bindings();
    const bool espa = Ctx().IsEspa != 0;
    for (TSlot s : kAll) {
        TComboBox* fkt = Ctl(s).Fkt;
        Binding(fkt).OnChange([this, s] { SlotChange(s, true); });
        // Remembers the entry before the user picks another, so that SlotChange can compare with
        // it and put it back. The picture handler called here is assigned further down, which
        // works because it is looked up only when the combo is entered.
        fkt->OnEnter = [this, s, fkt](TObject*) {
            prevIndex_[s] = fkt->ItemIndex();
            fkt->OnMouseEnter(fkt);
        };
        // The panel type is the variant of the slot's derived module: filled once the slots are
        // laid out, written with the derived entries.
        TComboBox* typ = Ctl(s).GmaTyp;
        b.Custom(
             typ,
             [this, s, typ] {
                 // The refill selects entry 0, so the stored variant has to be selected after it.
                 FillGmaTypList(s);
                 typ->SetItemIndex(PanelTypeItem(s, SlotFunction(s), Gf().GetFirstModulVariant()));
                 prevGmaTyp_[s] = typ->ItemIndex();
             },
             [](std::string&) { return true; })
            .When([] { return false; })
            .OnChange([this, s] { GmaTypChange(s); });
        typ->OnEnter = [this, s, typ](TObject*) { prevGmaTyp_[s] = typ->ItemIndex(); };
    }
    // The IP way lives with the group's destinations.
    b.Custom(
        CoBoxGrpWay,
        [this] {
            // Without a value for the way the combo keeps the entry it has.
            if (const auto item = GroupWayItem(Doc().CfgData)) CoBoxGrpWay->SetItemIndex(*item);
        },
        [this](std::string&) { return StoreGroupWay(Doc().CfgData, CoBoxGrpWay->ItemIndex()), true; });
    // The ESPA words are exchanged with the switch; shown or not, the panel decides the store.
    const auto espaShown = [this, espa] { return espa && EspaShown(); };
    Binding(CoBoxEspaTyp)
        .When([this, espa] { return espa && CoBoxEspaTyp->Enabled(); }, espaShown)
        .OnChange([this] { ShowEspaDetails(CoBoxEspaTyp->ItemIndex()); });
    for (TCheckBox* c : {ChBoxKOZDVerb, ChBoxSVCVerb, ChBoxBusPoll})
        Binding(c).When([espa] { return espa; }, espaShown);
    for (TCheckBox* c : {ChBoxJQPoll, ChBoxEspaDelay})
        Binding(c).When([espa] { return espa; }, [espaShown, c] { return espaShown() && c->Visible(); });
    Binding(ChBoxAbiStoe).When([] { return true; }, [this] { return CoBoxX6->ItemIndex() != 0; });
    Binding(CoBoxX7).OnChange([this] { X7Change(); });
    Binding(EditSigDelay)
        .When([] { return true; }, [this] { return CoBoxX7->ItemIndex() > 0; })
        .OnChange([this] { SigDelayChange(); });
    Binding(CoBoxNetzTyp).OnChange([this] { NetzTypChange(true); });
    // The handler writes the group type at once; a combo the slots lock shows no group.
    Binding(CoBoxGrpTyp)
        .When([] { return true; }, [this] { return CoBoxGrpTyp->Enabled(); })
        .OnChange([this] { GrpTypChange(true); });

    // The pictures of device kind 4 follow the pointer.
    const std::pair<TComboBox*, const char*> slotPictures[] = {{CoBoxX1, "Bild_X1"},
                                                               {CoBoxX2, "Bild_X2"},
                                                               {CoBoxX3X5, "Bild_X3X5"},
                                                               {CoBoxX6, "Bild_X6"},
                                                               {CoBoxX7, "Bild_X7"}};
    for (const auto& [combo, picture] : slotPictures)
        combo->OnMouseEnter = [this, name = std::string(picture)](TObject*) { ShowSlotPicture(name); };
    CoBoxX7->OnEnter = [this](TObject*) {
        prevIndexX7_ = CoBoxX7->ItemIndex();
        ShowSlotPicture("Bild_X7");
    };
    // The slot combos have no leave handler: the pointer moving over the empty part of the slot
    // box shows the default. A box's own moves count, not its entry: a pointer that comes back
    // from a combo never enters the box again.
    GroupBoxCom->OnMouseMove = [this](TObject*, TShiftState, int, int) { ShowSlotPicture("jqw_default"); };
    for (TControl* c : std::initializer_list<TControl*>{CoBoxNetzTyp, CoBoxAnschluss})
        c->OnMouseEnter = [this](TObject*) { NetzPicture(); };
    GroupBoxAllg->OnMouseMove = [this](TObject*, TShiftState, int, int) { NetzPicture(); };
    CoBoxNetzTyp->OnEnter = [this](TObject*) { NetzPicture(); };
    CoBoxAnschluss->OnEnter = [this](TObject*) { NetzPicture(); };
    for (TControl* c : std::initializer_list<TControl*>{AdvGroupBox1, LabelBaudRateX2})
        c->OnMouseMove = [this](TObject*, TShiftState, int, int) { ShowNetzPicture("Bild_sv_default"); };
    CoBoxGrpWay->OnMouseEnter = [this](TObject*) { IpPicture(); };
    GroupBoxWeg->OnMouseMove = [this](TObject*, TShiftState, int, int) { IpPicture(); };
    CoBoxGrpWay->OnEnter = [this](TObject*) { IpPicture(); };
    ButtonCfg->OnClick = [this](TObject*) { ButtonCfgClick(); };
}

// Gives the function code behind the selected entry, not the entry's index: with the codes 0, 2, 7
// in the list, entry 2 means function 7. No selection or an index past the list counts as 0, the
// same as a slot without a function.
int TFrame_System_Schnittst::SlotFunction(TSlot slot) const {
    const int item = Ctl(slot).Fkt->ItemIndex();
    return item >= 0 && item < static_cast<int>(codes_[slot].size())
               ? static_cast<int>(codes_[slot][static_cast<std::size_t>(item)])
               : 0;
}

TFunctions TFrame_System_Schnittst::Functions() const {
    return {SlotFunction(SlotX1), SlotFunction(SlotX2), SlotFunction(SlotX3X5), SlotFunction(SlotX6)};
}

// The choices depend on the slot's function, so the function combo must already show the new one.
// The selection falls back to the first entry; a caller that wants the stored type has to select
// it afterwards.
void TFrame_System_Schnittst::FillGmaTypList(TSlot slot) {
    TComboBox* c = Ctl(slot).GmaTyp;
    c->Items().Clear();
    for (std::string_view k : PanelTypeKeys(slot, SlotFunction(slot)))
        c->Items().Add(Text(k));
    c->SetItemIndex(0);
    // A single entry is no choice: shown, not offered.
    c->SetEnabled(c->Items().Count() != 1);
}

// Tells a user's change from one made while the page is being filled. The flag sits in the
// document, so other frames on the same document change it too.
bool TFrame_System_Schnittst::Filled() const {
    return Doc().FramesReady != 0;
}

bool TFrame_System_Schnittst::EspaShown() const {
    return PanelEspaDetail->Visible();
}

void TFrame_System_Schnittst::StoreAndRebuild() {
    LoadStore(1);
    Gf().BuildTreeView();
}

bool TFrame_System_Schnittst::LinesOrPortsUsed() const {
    // The namespace is needed, because the member of the same name hides the free function.
    return schnittst::LinesOrPortsUsed(Doc().CfgData, Gf());
}

// True means that the user agreed and the reset is done; on false nothing was changed, and the
// caller must put its combo back.
bool TFrame_System_Schnittst::AskResetLinesPorts() {
    if (rtl::MsgBox(Ctx().Text("Allg", "MsgLineDel"), "", rtl::MB_YESNO) != rtl::IDYES) return false;
    Gf().ResetLinienFrom(0, 0);
    Doc().CfgData.Geraet.FernzuFreigabe = 0;
    return true;
}

// Handles a new function in one slot, from the user or from the load. An unchanged entry returns
// at once, which also ends the chain when ClearSlot hits a slot that is already empty. The order
// counts: ask first, then clear conflicts, then lay out, and store only when the controls agree
// with each other.
void TFrame_System_Schnittst::SlotChange(TSlot slot, bool bySender) {
    const int item = Ctl(slot).Fkt->ItemIndex();
    const int prev = prevIndex_[slot];
    if (item == prev) return;
    const int f = SlotFunction(slot);
    const int p = prev >= 0 && prev < static_cast<int>(codes_[slot].size())
                      ? static_cast<int>(codes_[slot][static_cast<std::size_t>(prev)])
                      : -1;
    const bool busModule = (slot == SlotX1 && erw_[0]->HasModuleSelected()) ||
                           (slot == SlotX3X5 && erw_[1]->HasModuleSelected());
    if (Filled() && AsksReset(slot, f, p, item, busModule) && LinesOrPortsUsed() && !AskResetLinesPorts()) {
        // A refusal puts back each slot with a known earlier entry, not just the changed one, and
        // leaves before anything is marked as modified.
        for (TSlot s : kAll)
            if (prevIndex_[s] >= 0) Ctl(s).Fkt->SetItemIndex(prevIndex_[s]);
        return;
    }
    Gf().SetCfgModified();
    // Only a user's change clears other slots. Those are cleared with bySender false, so clearing
    // one does not start another round of conflicts.
    if (bySender) ResolveSlotConflicts(slot, f);
    if (slot == SlotX6) prevIndex_[slot] = item;
    LayoutSlot(slot, f, prev != -1);
    prevIndex_[slot] = item;
    if (Filled()) StoreAndRebuild();
}

// Shows the rows that belong to function f: the bus frame for 1, the status frame for 5, 6 and 12,
// the ESPA panel for 7 when ESPA is on, and the rate for functions that have one. A code not
// handled here leaves the slot's rows as they are.
void TFrame_System_Schnittst::LayoutSlot(TSlot slot, int f, bool preset) {
    const TSlotCtl c = Ctl(slot);
    if (slot == SlotX6) {
        if (f != 0 && f != 8) return;
        c.LabelBaud->SetVisible(false);
        c.Baud->SetVisible(false);
        for (TControl* x : std::initializer_list<TControl*>{c.LabelGmaTyp, c.GmaTyp, ChBoxAbiStoe})
            x->SetVisible(f == 8);
        return;
    }
    const bool panel = IsPanelFunction(f);
    if (!(f == 0 || f == 1 || f == 2 || panel || f == 7 || f == 11)) return;
    // There is one ESPA panel for all slots, and its left edge tells whose it is. A slot that
    // gives up ESPA hides the panel only when it stands under that slot; otherwise it would take
    // it from the slot that now uses it.
    const bool espaHere = PanelEspaDetail->Left() == c.Fkt->Left();
    if (slot == SlotX1 || slot == SlotX3X5) {
        Erw* bus = erw_[slot == SlotX1 ? 0 : 1];
        // The rows are hidden and their lists refilled before the frame is shown, so it does not
        // appear with rows of an earlier choice.
        if (f == 1) {
            bus->ShowRows(Erw::kRows, false);
            bus->FillTypeLists(Erw::kRows - 1);
        }
        bus->SetShown(f == 1);
    }
    ShowStatusFrame(slot, f == 5 || f == 6 || f == 12);
    const bool rate = f == 2 || panel || f == 7 || f == 11;
    c.LabelBaud->SetVisible(rate);
    c.Baud->SetVisible(rate);
    c.LabelGmaTyp->SetVisible(panel);
    c.GmaTyp->SetVisible(panel);
    // Functions 6 and 11 show their rate but do not let the user change it.
    c.Baud->SetEnabled(f != 6 && f != 11);
    // The first fill keeps the loaded rate; UMTS always runs at 115200.
    if (const int preset_ = PresetRate(f); preset_ >= 0 && (preset || f == 11)) c.Baud->SetItemIndex(preset_);
    // This resets the panel type to its first entry; while loading, LayOutAfterLoad brings the
    // stored type back at its end.
    if (panel) FillGmaTypList(slot);
    if (f == 7 && Ctx().IsEspa != 0) {
        PanelEspaDetail->SetLeft(c.Fkt->Left());
        PanelEspaDetail->SetWidth(c.Fkt->Width() * 2);
        CoBoxEspaTyp->SetWidth(c.Fkt->Width());
        PanelEspaDetail->SetVisible(true);
    } else if (espaHere) {
        PanelEspaDetail->SetVisible(false);
    }
}

// Setting the entry is not relied on to run the handler, so SlotChange is called directly to hide
// the rows of the function that went away.
void TFrame_System_Schnittst::ClearSlot(TSlot slot) {
    Ctl(slot).Fkt->SetItemIndex(0);
    SlotChange(slot, false);
}

void TFrame_System_Schnittst::ResolveSlotConflicts(TSlot slot, int f) {
    // ABI on X6 takes the mains fault to its first mode.
    if (slot == SlotX6 && f == 8) {
        CoBoxNetzTyp->SetItemIndex(0);
        NetzTypChange(false);
    }
    // One bit per slot, by its TSlot value: a mask of 5 has bits 0 and 2 set and clears X1 and
    // X3X5. It is worked out once, before the first slot is cleared.
    const unsigned clear = SlotsToClear(slot, f, Functions(), Ctx().IsEspa != 0);
    for (TSlot s : kAll)
        if ((clear & (1u << s)) != 0) ClearSlot(s);
    UpdateGroupControls();
}

// Has to follow any change of the slots' functions. With no usable group the type combo goes to
// entry 0, and the picture is refreshed because it depends on whether the way combo is enabled.
void TFrame_System_Schnittst::UpdateGroupControls() {
    const bool enable = GroupUsable(Functions());
    CoBoxGrpWay->SetEnabled(enable);
    CoBoxGrpTyp->SetEnabled(enable);
    if (!enable) CoBoxGrpTyp->SetItemIndex(0);
    IpPicture();
}

// The connection can be chosen only with entry 3; the other modes lock it on entry 1. Going from
// mode 1 to 3 finds the combo locked and starts it at entry 0, while a combo that is already open
// keeps its entry.
void TFrame_System_Schnittst::NetzTypChange(bool bySender) {
    Gf().SetCfgModified();
    if (CoBoxNetzTyp->ItemIndex() != 3) {
        CoBoxAnschluss->SetEnabled(false);
        CoBoxAnschluss->SetItemIndex(1);
    } else {
        if (!CoBoxAnschluss->Enabled()) CoBoxAnschluss->SetItemIndex(0);
        CoBoxAnschluss->SetEnabled(true);
    }
    // The status frame's mains and battery boxes follow the mode at once, before any store.
    if (FrameGMASts != nullptr) FrameGMASts->EnablePowerChecks(bySender, CoBoxNetzTyp->ItemIndex());
}

void TFrame_System_Schnittst::GrpTypChange(bool bySender) {
    TCfgData& d = Doc().CfgData;
    if (Filled()) {
        if (const int line = LineAgainstGroup(d); line >= 0) {
            rtl::ShowMessage(Ctx().Text("Allg", "MsgGMANotKonfig") + " " + std::to_string(line + 1));
            CoBoxGrpTyp->SetItemIndex(1);
            return;
        }
        Gf().SetCfgModified();
    }
    const int item = CoBoxGrpTyp->ItemIndex();
    // A group type the list does not offer (2 or 4 from a file) is the record's, not the
    // combo's: loading the page keeps it.
    if (item >= 0 && (bySender || GroupTypeOffered(d.Geraet.GrpTyp))) d.Geraet.GrpTyp = GroupTypeOfItem(item);
    EnableButtonCfg();
    if (bySender) Gf().BuildTreeView();
    const std::uint32_t kind = Doc().CfgKunde.DevKind;
    const bool usable = kind == 2 || kind == 4 || kind == 7;
    // Kinds other than 2, 4 and 7 have no selectable slots here, so their slots are emptied before
    // they are locked. Kind 2 keeps its slots except that X1 stays locked.
    if (!usable)
        for (TSlot s : kAll)
            ClearSlot(s);
    for (TSlot s : kAll) {
        const bool on = usable && (s != SlotX1 || kind != 2);
        Ctl(s).Fkt->SetEnabled(on);
        Ctl(s).Label->SetEnabled(on);
    }
    // The module limit applies only with a group type, so choosing one can make the modules
    // already selected too many.
    CheckModulCount();
}

void TFrame_System_Schnittst::X7Change() {
    const int item = CoBoxX7->ItemIndex();
    if (item == prevIndexX7_) return;
    prevIndexX7_ = item;
    Gf().SetCfgModified();
    LabelX7Option->SetVisible(item > 0);
    EditSigDelay->SetVisible(item > 0);
}

void TFrame_System_Schnittst::SigDelayChange() {
    // inChange_ stops the SetText below from entering this handler again.
    if (!Filled() || inChange_) return;
    std::string text = EditSigDelay->Text();
    if (!text.empty() && !DelayDigits(text)) {
        // Pasted text that is no number: said once, then the default as for an empty field.
        rtl::ShowMessage(Ctx().Text("Allg", "MsgNumericValue"));
        text.clear();
    }
    // An empty field or "0" becomes 20; a text such as "35" is left alone. The default is selected
    // afterwards, so that the next key typed replaces it.
    if (!text.empty() && text != "0") return;
    inChange_ = true;
    EditSigDelay->SetText("20");
    inChange_ = false;
    if (!EditSigDelay->Visible()) return;
    EditSigDelay->SetFocus();
    EditSigDelay->SelectAll();
}

// Entry 0 shows the first three controls; the other boxes depend on switches in the settings file,
// where a missing key means hidden. This is more than looks: the bindings and AfterStore use the
// visibility of some of these boxes to decide what is stored.
void TFrame_System_Schnittst::ShowEspaDetails(int espaTyp) {
    for (TControl* c : std::initializer_list<TControl*>{LabelEspaAllg, ChBoxKOZDVerb, ChBoxSVCVerb})
        c->SetVisible(espaTyp == 0);
    const rtl::TIniFile ini(Ctx().SettingsFileName());
    const auto on = [&ini](const char* key) { return ini.ReadBool("Sonderfunktion", key, false); };
    ChBoxBusPoll->SetVisible(on("IsEspaPollBusM"));
    ChBoxJQPoll->SetVisible(on("IsEspaPollJQ"));
    ChBoxEspaDelay->SetVisible(on("IsEspaDelay"));
}

// A new panel type can invalidate lines and ports just as a new function does, so it asks the same
// question and puts the old type back on a refusal.
void TFrame_System_Schnittst::GmaTypChange(TSlot slot) {
    TComboBox* c = Ctl(slot).GmaTyp;
    if (Filled() && LinesOrPortsUsed() && !AskResetLinesPorts()) {
        c->SetItemIndex(prevGmaTyp_[slot]);
        return;
    }
    prevGmaTyp_[slot] = c->ItemIndex();
    if (Filled()) StoreAndRebuild();
    if (slot != SlotX6) return;
    if (const int item = c->ItemIndex(); item >= 0 && item < 3)
        c->SetHint(abiHint_[static_cast<std::size_t>(item)]);
    c->ShowHint = true;
}

void TFrame_System_Schnittst::LoadStore(int dir) {
    if (dir == 0) {
        {
            const TFillGuard fill(Kit());
            Bindings().Load();
            LayOutAfterLoad();
        }
        Kit().MarkFilled();
    } else if (dir == 1) {
        TCfgPage::LoadStore(1);
    }
}

// Runs the handlers that a user's choice would run, now that the combos hold the record's values.
// Slots come first, because the group type, the bus frames and the panel types build on them.
// GrpTypChange may still empty slots, so the sub-frames are loaded only after it.
void TFrame_System_Schnittst::LayOutAfterLoad() {
    for (TSlot s : kAll)
        SlotChange(s, false);
    NetzTypChange(false);
    IpPicture();
    if (CoBoxX7->ItemIndex() == 0) EditSigDelay->SetText("20");
    X7Change();
    GrpTypChange(false);
    for (Erw* bus : erw_)
        bus->LoadStore(0);
    if (FrameGMASts->Visible()) FrameGMASts->LoadStore(0);
    // Both buses must be loaded before this, since each selected module is reported to the same
    // row of the other bus.
    for (Erw* bus : erw_)
        for (int r = 0; r < Erw::kRows; ++r)
            if (bus->CBoxType[r]->Visible() && bus->CBoxType[r]->ItemIndex() > 0)
                SyncPartnerRow(r, bus->CBoxType[r]->ItemIndex(), bus->Bus());
    // Last of the slot steps, because laying out a slot refills its type list and selects the
    // first entry.
    for (TSlot s : kAll)
        Binding(Ctl(s).GmaTyp).Load();
    const int abi = CoBoxGmaTypX6->ItemIndex();
    if (abi >= 0 && abi < 3) CoBoxGmaTypX6->SetHint(abiHint_[static_cast<std::size_t>(abi)]);
    ShowEspaDetails(CoBoxEspaTyp->ItemIndex());
}

bool TFrame_System_Schnittst::CheckStore() {
    // Every check first: a refused store leaves the record as it was.
    if (CoBoxX7->ItemIndex() <= 0) return true;
    // A text without a value counts as 0, and 0 is refused while X7 has a function. With X7 off
    // the field is not checked at all.
    if (DelayDigits(EditSigDelay->Text()).value_or(0) != 0) return true;
    Refuse(Ctx().Text("Allg", "MsgNumericValue"));
    if (EditSigDelay->Visible()) EditSigDelay->SetFocus();
    return false;
}

void TFrame_System_Schnittst::AfterStore() {
    TCfgData& d = Doc().CfgData;
    // When all four slot combos are locked, as GrpTypChange does for some device kinds, the
    // existing module slots are left alone.
    if (CoBoxX3X5->Enabled() || CoBoxX2->Enabled() || CoBoxX1->Enabled() || CoBoxX6->Enabled())
        ClearModuleSlots(d);
    // Each slot's record with its function's defaults; a slot whose function its list lacks is
    // kept as it was read.
    for (TSlot s : {SlotX3X5, SlotX2, SlotX1, SlotX6}) {
        const TSlotCtl c = Ctl(s);
        if (c.Fkt->ItemIndex() < 0) continue;
        // A hidden rate row passes -1 in place of a rate entry, so an old choice in the hidden
        // combo is not stored.
        StoreSlotRecord(d, kSlotRecord[s], kSlotRecord[s], SlotFunction(s), "",
                        c.Baud->Visible() ? c.Baud->ItemIndex() : -1, 255);
    }
    StoreEspaWords(d, Ctx().IsEspa != 0 && EspaShown(), ChBoxJQPoll->Visible());
    TCfgSchnittstAllg& a = d.SchnittstAllg;
    // With X6 or X7 empty the bindings skip these values, so the defaults are written here;
    // otherwise the record would keep those of the earlier function.
    if (CoBoxX6->ItemIndex() == 0) a.AbiStoeAus = 0;
    if (CoBoxX7->ItemIndex() <= 0) a.X7SigDelay = 20;
    // A bus frame that is not shown belongs to a slot without the bus function, so its rows are
    // cleared instead of stored.
    for (Erw* bus : erw_) {
        if (bus->Shown())
            bus->LoadStore(1);
        else
            bus->ClearAllRows();
    }
    if (FrameGMASts->Visible()) FrameGMASts->LoadStore(1);
    std::array<int, kSlots> types{};
    for (TSlot s : kAll)
        types[s] = Ctl(s).GmaTyp->ItemIndex();
    RegisterDerivedModules(d, Doc().CfgKunde, Gf(), Functions(), types);
    ClearUnusedRemoteAccess(d, Gf());
    d.Geraet.TextMode = 0;
}

// Gives the key of the page for the group's destinations; an empty key means there is nothing to
// configure. Entry 0, no group, gives the empty key without a look at the record.
std::string TFrame_System_Schnittst::GroupDestinationsKind() const {
    const int item = CoBoxGrpTyp->ItemIndex();
    // A group type the list does not offer (the panel IP destinations of a file) shows no entry;
    // its destinations are the record's group type's.
    const std::uint32_t type = item < 0 ? Doc().CfgData.Geraet.GrpTyp : GroupTypeOfItem(item);
    return item == 0 ? std::string() : std::string(schnittst::GroupDestinationsKind(type));
}

void TFrame_System_Schnittst::EnableButtonCfg() {
    // Also in a locked view: the dialog shows the destinations, and its Store is disabled there.
    // A group type whose page the program does not have yet offers nothing to open.
    const std::string kind = GroupDestinationsKind();
    ButtonCfg->SetEnabled(!kind.empty() && static_cast<bool>(pages::HostedPageFactory(kind)));
}

void TFrame_System_Schnittst::ButtonCfgClick() {
    const std::string kind = GroupDestinationsKind();
    if (kind.empty() || !pages::HostedPageFactory(kind)) return;
    TPageArgs args;
    args.Doc = &Doc();
    args.Ctx = &Ctx();
    args.GlobalFkt = &Gf();
    args.Host = Host();
    // The panel destinations' dialog shows status record 0 too: it starts from what this page
    // shows, and this page shows what the dialog stored.
    const bool status = FrameGMASts->Visible() && Doc().CfgKunde.ViewOnly == 0;
    // Stored before the dialog opens, or boxes changed but not yet stored would be missing there
    // and then be overwritten by the reload.
    if (status) FrameGMASts->LoadStore(1);
    {
        TFormNeutral dialog(this, kind, args);
        dialog.ShowModal();
    }
    if (!status) return;
    const kit::TPageKit::TFillGuard fill(FrameGMASts->Kit());
    FrameGMASts->LoadStore(0);
}

// The configure button is set on its own and stands outside the lock, so the destinations can
// still be looked at in a read-only view.
void TFrame_System_Schnittst::EnableControls(bool enable) {
    EnableButtonCfg();
    GroupBoxAllg->SetEnabled(enable);
    GroupBoxCom->SetEnabled(enable);
    PanelWeg->SetEnabled(enable);
    for (Erw* bus : erw_)
        if (bus->Shown()) bus->PanelErw->SetEnabled(enable);
    if (FrameGMASts->Visible()) FrameGMASts->SetEnabled(enable);
}

// Fills the page again from a changed record. With FramesReady at 0 the slot changes of the load
// neither ask about lines nor write back, and the flag's earlier state is restored before the tree
// is rebuilt.
void TFrame_System_Schnittst::Reload() {
    const int ready = Doc().FramesReady;
    Doc().FramesReady = 0;
    for (Erw* bus : erw_)
        bus->ResetRowsForReload();
    LoadStore(0);
    UpdateGroupControls();
    Doc().FramesReady = ready != 0 ? 1 : 0;
    Gf().BuildTreeView();
}

// Hands the page's place to the content group, shrinks the page itself to nothing and moves the
// group onto the host's panel. A page still at top 0, as the constructor leaves it, is not
// touched.
void TFrame_System_Schnittst::AdjustLayout() {
    if (Top() == 0) return;
    // After the first run the page's own height is 0; without this test the next run would
    // collapse the group.
    if (Height() != 0) AdvGroupBox1->SetHeight(Height());
    const int left = Left();
    const int top = Top();
    SetBounds(left, top, 0, 0);
    AdvGroupBox1->SetBounds(left, top, AdvGroupBox1->Width(), AdvGroupBox1->Height());
    if (Host() != nullptr && Host()->PagePanel() != nullptr) AdvGroupBox1->SetParent(Host()->PagePanel());
}

TFrame_System_Schnittst::~TFrame_System_Schnittst() {
    // The sub-frames go first, while the content group they sit on is whole.
    delete erw_[1];
    delete erw_[0];
    delete FrameGMASts;
}

Erw* TFrame_System_Schnittst::FrameErw(int bus) const {
    return erw_[bus == Erw::kBusX1 ? 0 : 1];
}

// The same row of the other bus has to follow: a choice on X1 goes to X3X5 and the other way
// round.
void TFrame_System_Schnittst::SyncPartnerRow(int row, int item, int bus) {
    FrameErw(bus == Erw::kBusX1 ? Erw::kBusX3X5 : Erw::kBusX1)->EnableRow(row, item);
}

// Counts the modules of both buses together; with a group type set the sum must stay below
// Erw::kRows. True means the limit was reached and rows were taken back, so the caller must not go
// on with its change as made.
bool TFrame_System_Schnittst::CheckModulCount(Erw* changed, int row) {
    const auto count = [this] { return erw_[0]->ModulesSelected() + erw_[1]->ModulesSelected(); };
    if (count() < Erw::kRows || Doc().CfgData.Geraet.GrpTyp == 0) return false;
    rtl::ShowMessage(Ctx().Text("FrameSystem", "MsgDev_GMA_AdrError"));
    Doc().StoreError = 1;
    // The change that went over the limit is not taken; what is still too many loses the
    // last row of both buses.
    if (changed != nullptr && row >= 0) changed->Restore(row);
    if (count() >= Erw::kRows)
        for (Erw* bus : erw_)
            bus->ResetRow(Erw::kRows - 1);
    return true;
}

void TFrame_System_Schnittst::ModulesChanged() {
    if (Filled()) StoreAndRebuild();
}

void TFrame_System_Schnittst::RefreshErwFrames() {
    for (Erw* bus : erw_)
        if (bus->Shown()) {
            bus->FillTypeLists(Erw::kRows - 1);
            bus->UpdateSuMLBoxes();
        }
}

// The slots share one status frame, told apart by its left edge. Clearing X1 while the frame
// stands under X2 therefore leaves it visible.
void TFrame_System_Schnittst::ShowStatusFrame(TSlot slot, bool show) {
    if (slot != SlotX2 && slot != SlotX3X5 && slot != SlotX1) return;
    const int left = GroupBoxCom->Left() + Ctl(slot).Label->Left();
    if (show) {
        FrameGMASts->SetLeft(left);
        FrameGMASts->SetVisible(true);
    } else if (FrameGMASts->Left() == left) {
        FrameGMASts->SetVisible(false);
    }
}

// Each image comes with its own `shown` string, which holds the last path tried. Mouse moves call
// this again and again, and the comparison keeps them from reading the file each time. A file that
// is missing or fails to load hides the image.
void TFrame_System_Schnittst::ShowPicture(TImage* image, std::string& shown, const std::string& name) {
    if (Doc().CfgKunde.DevKind != 4) return;
    const std::string relative = "Image\\" + name + ".png";
    // A picture that was missing is not looked for again until another one was shown.
    if (relative == shown) return;
    shown = relative;
    const std::string path = Ctx().ProgramPath + relative;
    image->SetVisible(rtl::FileExists(path) && image->Picture().LoadFromFile(rtl::ToFsPath(path)));
    if (!image->Transparent()) image->SetTransparent(true);
}

void TFrame_System_Schnittst::ShowSlotPicture(const std::string& name) {
    ShowPicture(ImageXSt, slotPicture_, name);
}

void TFrame_System_Schnittst::ShowNetzPicture(const std::string& name) {
    ShowPicture(ImageNetz, netzPicture_, name);
}

void TFrame_System_Schnittst::ShowIpPicture(const std::string& name) {
    ShowPicture(ImageIp, ipPicture_, name);
}

// Mode 1 locks the connection on entry 1 and so shows "Bild_svno"; a fresh switch to mode 3 starts
// at entry 0 and shows "Bild_psu".
void TFrame_System_Schnittst::NetzPicture() {
    if (CoBoxNetzTyp->ItemIndex() == 0)
        ShowNetzPicture("Bild_sv_default");
    else
        ShowNetzPicture(CoBoxAnschluss->ItemIndex() != 0 ? "Bild_svno" : "Bild_psu");
}

void TFrame_System_Schnittst::IpPicture() {
    if (!CoBoxGrpWay->Enabled())
        ShowIpPicture("Bild_ip");
    else
        ShowIpPicture(CoBoxGrpWay->ItemIndex() != 0 ? "Bild_ip_int" : "Bild_ip_ext");
}

// Sets the first two pictures only; the one for the IP way was already chosen by
// UpdateGroupControls in the constructor.
void TFrame_System_Schnittst::AfterCreate(int) {
    ShowNetzPicture("Bild_sv_default");
    ShowSlotPicture("jqw_default");
}

TCfgPage* MakeSystem_SchnittstPage(TComponent* owner, const TPageArgs& args) {
    return new TFrame_System_Schnittst(owner, args);
}
