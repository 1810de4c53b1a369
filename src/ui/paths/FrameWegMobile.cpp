/*
 * Drives one settings page in three uses, told apart by use_: the GSM or GPRS path, the UMTS path
 * and the external unit. The constructor builds the controls from a shared layout table, loads
 * them from the record and then applies the rules of the device type. After that the change
 * handlers keep switch, operator selection, operator code and provider choice in step; some of
 * them also run while the page fills itself, so UsersChange tells the user's input from the page's
 * own writes. Providers come from the settings file and from the device's report, and both meet in
 * the operator code. A store passes CheckStore before AfterStore writes the port record and the
 * embedded PPP page.
 */
#include "ui/paths/FrameWegMobile.h"

#include "core/CfgDocument.h"
#include "core/FieldCatalogue.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "record/CfgData.h"
#include "rtl/Cp1252.h"
#include "rtl/Timer.h"
#include "ui/core/FormErrorMsgTxt.h"
#include "ui/kit/Bindings.h"
#include "ui/kit/Checks.h"
#include "ui/kit/FieldBinding.h"
#include "ui/kit/PageFactories.h"
#include "ui/kit/PageHost.h"
#include "ui/kit/PageTable.h"
#include "ui/kit/PageTexts.h"
#include "ui/paths/FramePPP.h"
#include "ui/paths/FrameWegMobileLayout.h"
#include "ui/paths/SubFrameArgs.h"
#include "vcl/Button.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/Graphics.h"
#include "vcl/Label.h"
#include "vcl/ListBox.h"
#include "vcl/RichEdit.h"
#include "vcl/StyledControls.h"

#include <initializer_list>

namespace {

// Control name first, then the name its text is filed under. The UMTS switch label borrows the GSM
// caption this way, so one text section serves all uses.
constexpr kit::TAlias kAliases[] = {
    {"LabelWeg", "WegCfg"},        {"LabelUmtsActiv", "LabelGSMActiv"}, {"LabelWayAct", "LabelWay"},
    {"ButtonFixProv", "BFixProv"}, {"ButtonUeberneh", "BProvUebern"},   {"ListBoxProv1", "ListBoxProvOthers"},
};

// Height per entry of the two lists of reported providers, equal to the one-entry heights 18 and
// 16 in the layout table. Past kListMax a list stops growing.
constexpr int kUsableStep = 18;
constexpr int kOthersStep = 16;
constexpr int kListMax = 80;

// The device types on which the GSM use is a GPRS path. The access point name, the fixed operator
// selection and the storing of the embedded PPP page in that use all hang on this one test.
bool GprsDevice(std::uint32_t dev) {
    return dev == 7 || dev == 8 || dev == 12;
}

/// The GSM devices whose page tree shows a change of the way's activity (not types 10, 11).
bool GsmMarksPageTree(std::uint32_t dev) {
    return dev == 1 || dev == 3 || dev == 4 || GprsDevice(dev);
}

// Runs before the base class exists, as an argument of its constructor, and so takes the flag
// instead of asking use_.
const TPageInfo& InfoOf(bool extUnit) {
    return extUnit ? pages::Info(THostedPage::ExtUnit) : pages::Info(TPageSlot::WegUMTS);
}

} // namespace

TFrameWegMobile::TFrameWegMobile(TComponent* owner, const TPageArgs& args, TMobileUse use,
                                 const TPageInfo& info)
    : TCfgPage(owner, args, info), use_(use) {
    // Stays 0 until the page is loaded and its rules have run, so that UsersChange is false for
    // everything the constructor triggers.
    Doc().FramesReady = 0;
    // The external unit's dialog names the page's row; its texts are the path pages'.
    Texts().SetSection("FrameWeg");
    // Section and aliases have to be in place before kit::Build, which is handed these texts.
    Texts().SetAliases(kAliases);
    SetName(use_ == TMobileUse::Gsm ? "Frame_WegGSM" : "Frame_WegUMTS");
    SetBounds(0, 0, 859, 635);
    AdvGroupBox1->SetBounds(0, 0, 859, 635);
    // use_ is already set by the initialiser list here; HasApn depends on it and on the device
    // type in the record.
    const std::vector<kit::TCtl<TFrameWegMobile>> layout = MobileLayout(use_, HasApn());
    kit::Build(*this, AdvGroupBox1, layout, &Texts());
    ApplyTexts();
    BindPin();
    FillProviders();
    // The modem types of the path's modem: automatic, and the one model it knows by name.
    const long long gsmModems[] = {3, 2}, umtsModems[] = {3, 4};
    if (use_ == TMobileUse::Gsm)
        kit::Offer(Binding(CBoxModemTyp), gsmModems);
    else
        kit::Offer(Binding(CBoxModemTyp), umtsModems);
    txtPinLen_ = Text("MsgPinLen");
    txtUmtsInfo_ = Text("MsgUmtsInfo");
    LabelCheck->SetColor(clRed);
    TFont red = LabelCheck->Font();
    red.Color = clRed;
    LabelCheck->SetFont(red);
    ButtonFixProv->SetHint(Text("HintButtonFixProv"));
    ListBoxProv->SetHint(Text("HintListBoxProv"));
    if (use_ == TMobileUse::ExtUnit) {
        // The unit is always on; its switch shows so.
        Texts().Items(CBoxActiv->Items(), {"2WegDisabled", "2WegEnabled"});
        // The layout gives this switch no record field in the external unit, so its items and its
        // selection are set by hand.
        CBoxActiv->SetItemIndex(1);
    }

    Binding(EditOpCode).Check(kit::Digits).OnChange([this] { SelectProviderByOpCode(); });
    // Leaving the field with a lone 0 blanks it, as a zero code means no operator. The guard keeps
    // this from counting as the user's change.
    EditOpCode->OnExit = [this](TObject*) {
        const TFillGuard fill(Kit());
        if (EditOpCode->Text() == "0") EditOpCode->SetText("");
    };
    Binding(CBoxPovIni).OnChange([this] { PovIniChange(); });
    Binding(CBoxOpMode).OnChange([this] { OpModeChange(); });
    // Looked up instead of demanded: in the external unit the switch is tied to no field and there
    // may be no binding to hook.
    if (kit::TBinding* b = Bindings().Find(CBoxActiv))
        b->OnChange([this] {
            ActivChange();
            if (pppList_ != nullptr) pppList_->EnableRows(Active());
        });
    // The same control has two meanings for the rules: on the GSM page a change re-applies the
    // operator selection, on the other two it may bring the warning about a fixed radio access.
    if (use_ == TMobileUse::Gsm)
        Binding(CBoxWayAct).OnChange([this] { OpModeChange(); });
    else
        Binding(CBoxWayAct).OnChange([this] { WayActChange(); });
    ButtonFixProv->OnClick = Bind(this, &TFrameWegMobile::ButtonFixProvClick);
    ButtonUeberneh->OnClick = Bind(this, &TFrameWegMobile::TakeOverClick);
    ListBoxProv->OnDblClick = Bind(this, &TFrameWegMobile::TakeOverClick);
    ListBoxProv1->OnExit = [this](TObject*) { ListBoxProv1->SetItemIndex(-1); };

    // The order matters: ApplyUse overrides the loaded operator selection where it is fixed and
    // sets the height of PanelMain, from which ShowPPPPanel derives its position.
    LoadStore(0);
    ApplyUse();
    if (use_ == TMobileUse::ExtUnit) ShowPPPPanel(ppp::TListKind::ExtUnit);
    Doc().FramesReady = 1;
    if (Doc().CfgKunde.ViewOnly == 1) EnableControls(false);
}

// Deletes the embedded page while the base part of this page still exists. Where no PPP panel was
// shown the pointer is null and nothing happens.
TFrameWegMobile::~TFrameWegMobile() {
    delete pppList_;
}

std::uint32_t TFrameWegMobile::DevTyp() const {
    return Doc().CfgData.Geraet.DevTyp;
}

bool TFrameWegMobile::HasApn() const {
    return use_ != TMobileUse::Gsm || GprsDevice(DevTyp());
}

// An index of -1 (nothing selected) counts as off, just like item 0.
bool TFrameWegMobile::Active() const {
    return use_ == TMobileUse::ExtUnit || CBoxActiv->ItemIndex() > 0;
}

// True only for input on the finished page: not while a fill guard is active, and not before the
// constructor has set FramesReady.
bool TFrameWegMobile::UsersChange() const {
    return !Filling() && Doc().FramesReady != 0;
}

// Hands out the record's own table of 8 by reference, so indices from SortReported fit it
// directly. The external unit shares the UMTS table, but its provider panel is hidden.
const TCfgGsmProvider (&TFrameWegMobile::Reported() const)[8] {
    return use_ == TMobileUse::Gsm ? Doc().CfgData.WegGSM.FixProvider : Doc().CfgData.WegUMTS.FixProvider;
}

void TFrameWegMobile::BindPin() {
    // The SIM PIN is a secret: the catalogue never binds it, and it is shown masked.
    char* pin = use_ == TMobileUse::Gsm    ? Doc().CfgData.WegGSM.Pin
                : use_ == TMobileUse::Umts ? Doc().CfgData.WegUMTS.Pin
                                           : Doc().CfgData.ExtUnit.Pin;
    const fields::TFieldId id = fields::Find(use_ == TMobileUse::Gsm    ? "WegGSM"
                                             : use_ == TMobileUse::Umts ? "WegUMTS"
                                                                        : "ExtUnit",
                                             "Pin");
    // One length, that of the GSM record, serves all three uses; the Pin arrays of the other two
    // records must not be shorter.
    Bindings()
        .Text(EditPin, pin, sizeof(TCfgWegGSM::Pin))
        .Keys(Global_Fkt::KeyPressDigits)
        .Check(kit::Digits)
        .SetField(&fields::Field(id));
    EditPin->PasswordChar = '*';
}

// Fills the box in the order of providers_, so a box index is also an index into the vector.
// PovIniChange and SelectProviderByOpCode rely on that; sorting the box alone would pair names
// with foreign codes.
void TFrameWegMobile::FillProviders() {
    providers_ = mobile::ReadProviders(Ctx().SettingsFileName());
    CBoxPovIni->Items().BeginUpdate();
    for (const mobile::TProvider& p : providers_)
        CBoxPovIni->Items().Add(p.Name);
    CBoxPovIni->Items().EndUpdate();
    CBoxPovIni->SetItemIndex(0);
}

void TFrameWegMobile::ApplyUse() {
    const std::uint32_t dev = DevTyp();
    const auto forceManual = [this] {
        // A packet-data path and the UMTS modem choose their operator by hand.
        CBoxOpMode->SetItemIndex(1);
        CBoxOpMode->SetEnabled(false);
    };
    switch (use_) {
    case TMobileUse::Gsm:
        // Device types in neither branch keep the captions and visibility of the layout table.
        if (dev == 1 || dev == 3 || dev == 4 || dev == 10 || dev == 11) {
            LabelWeg->SetCaption(Ctx().Text("MainForm", "JQTYP_GSM"));
            LabelWayAct->SetVisible(false);
            CBoxWayAct->SetVisible(false);
        } else if (GprsDevice(dev)) {
            LabelWeg->SetCaption(Ctx().Text("MainForm", "JQTYP_GPRS"));
            // Makes room for the access point panel, which ends at 214 + 50 = 264 and would not
            // fit into the 220 of the layout table.
            PanelMain->SetHeight(270);
            PanelApn->SetVisible(true);
            forceManual();
            // The radio access can be chosen only when both device type and device kind are 7.
            const bool way = dev == 7 && Doc().CfgKunde.DevKind == 7;
            LabelWayAct->SetVisible(way);
            CBoxWayAct->SetVisible(way);
        }
        break;
    case TMobileUse::Umts:
        if (dev == 11 || dev == 12) LabelWeg->SetCaption(Ctx().Text("TreeView", "12_UMTS"));
        PanelMain->SetHeight(270);
        PanelApn->SetVisible(true);
        forceManual();
        break;
    case TMobileUse::ExtUnit: {
        LabelWeg->SetCaption(Ctx().Text("FormZOQ", "LabelAllg"));
        TFont title = LabelWeg->Font();
        title.Size = 14;
        LabelWeg->SetFont(title);
        PanelMain->SetHeight(270);
        PanelApn->SetVisible(true);
        forceManual();
        for (TControl* c : {static_cast<TControl*>(PanelFixProv), static_cast<TControl*>(CBoxModemTyp),
                            static_cast<TControl*>(LabelModemTyp), static_cast<TControl*>(CBoxActiv)})
            c->SetVisible(false);
        // With its switch hidden, the label is reused as the heading of the provider settings.
        LabelActiv->SetCaption(Ctx().Text("FormZOQ", "LabelProv"));
        TFont bold = LabelActiv->Font();
        bold.Bold = true;
        bold.Size = 10;
        LabelActiv->SetFont(bold);
        LabelActiv->SetLeft(LabelActiv->Left() - 1);
        break;
    }
    }
    // ActivChange comes first because it respects the switch. OpModeChange looks at the operator
    // selection alone and would enable the operator code of a switched-off path, hence the
    // condition.
    ActivChange();
    if (Active()) OpModeChange();
}

void TFrameWegMobile::AfterLoad() {
    // A modem type without an entry (0 of a fresh record) is the automatic one.
    if (CBoxModemTyp->ItemIndex() < 0) CBoxModemTyp->SetItemIndex(0);
    if (use_ == TMobileUse::ExtUnit) {
        // The unit's operator is chosen by hand, whatever the record says.
        CBoxOpMode->SetItemIndex(1);
        if (StoredProvider()[0] == '\0') CBoxPovIni->SetItemIndex(0);
    } else if (StoredProvider()[0] == '\0') {
        // Without a stored provider name the choice is derived from the loaded operator code.
        SelectProviderByOpCode();
    }
    if (pppList_ != nullptr) pppList_->LoadStore(0);
    ActivChange();
}

const char* TFrameWegMobile::StoredProvider() const {
    const TCfgData& d = Doc().CfgData;
    return use_ == TMobileUse::Gsm    ? d.WegGSM.ProvIni
           : use_ == TMobileUse::Umts ? d.WegUMTS.ProvIni
                                      : d.ExtUnit.ProvIni;
}

// Only the first reported entry is tested: a code of 0 there is taken as an empty table.
void TFrameWegMobile::Reload() {
    LoadStore(0);
    if (Reported()[0].OpCode == 0) EmptyProviderLists();
}

// The embedded destination depends on the tree node as well as on the use. On the UMTS node,
// device type 12 gets its own kind of list and the others the one the GPRS node uses.
void TFrameWegMobile::AfterCreate(int node) {
    if (use_ == TMobileUse::Gsm && node == 11) ShowPPPPanel(ppp::TListKind::PathPage);
    if (use_ == TMobileUse::Umts && node == 12)
        ShowPPPPanel(DevTyp() == 12 ? ppp::TListKind::UmtsPage : ppp::TListKind::PathPage);
}

// Switches whole panels, so the enabled state the rules gave each single control is kept for when
// the panels come back on.
void TFrameWegMobile::EnableControls(bool enable) {
    PanelMain->SetEnabled(enable);
    PanelPPP->SetEnabled(enable);
}

// Places the panel 10 below PanelMain: with a top of 44 and a height of 270 that is 324. Call it
// after ApplyUse has set the height. A further call moves and refreshes the panel, but its kind is
// ignored because the list already exists.
void TFrameWegMobile::ShowPPPPanel(ppp::TListKind kind) {
    PanelPPP->SetBounds(PanelMain->Left(), PanelMain->Top() + PanelMain->Height() + 10, PanelMain->Width(),
                        150);
    if (pppList_ == nullptr) {
        pppList_ = new TFrame_PPP(this, kind, SubFrameArgs(*this));
        pppList_->SetParent(PanelPPP);
        pppList_->SetBounds(0, 0, PanelPPP->Width() - 3, PanelPPP->Height() - 3);
        pppList_->AdvGroupBox1->SetBounds(0, 0, PanelPPP->Width() - 3, PanelPPP->Height() - 3);
        pppList_->SetCompactLayout(2);
        pppList_->SetVisible(true);
    }
    pppList_->EnableRows(Active());
    PanelPPP->SetVisible(true);
}

void TFrameWegMobile::ActivChange() {
    const bool a = Active();
    const int m = CBoxOpMode->ItemIndex();
    if (use_ == TMobileUse::Gsm && GsmMarksPageTree(DevTyp())) Gf().SetTreeViewFontRed();
    for (TControl* c : std::initializer_list<TControl*>{EditPin, LabelPin, LabelModemTyp, CBoxWayAct,
                                                        LabelWayAct, LabelOpMode, LabelTxtApn, EditTxtApn})
        c->SetEnabled(a);
    // With the path on and the selection automatic these three are left alone, since OpModeChange
    // has disabled them. Otherwise they follow the switch: on and manual enables them, off
    // disables them.
    if (!(a && m == 0))
        for (TControl* c :
             std::initializer_list<TControl*>{ButtonFixProv, LabelAktuellProv, LabelWeitereProv})
            c->SetEnabled(a);
    // Where ApplyUse forces manual selection the box stays locked even when the path is switched
    // on again.
    const bool fixedMode = use_ != TMobileUse::Gsm || GprsDevice(DevTyp());
    CBoxOpMode->SetEnabled(!fixedMode && a);
    for (TControl* c : std::initializer_list<TControl*>{LabelProvIni, CBoxPovIni, LabelOpCode, EditOpCode})
        c->SetEnabled(a && m != 0);
}

void TFrameWegMobile::EmptyProviderLists() {
    ListBoxProv->Clear();
    ListBoxProv1->Clear();
    ButtonUeberneh->SetEnabled(false);
}

// Item 0 is automatic; any other index, even -1, is treated as manual, which matches the test in
// ActivChange.
void TFrameWegMobile::OpModeChange() {
    const bool manual = CBoxOpMode->ItemIndex() != 0;
    LabelOpCode->SetEnabled(manual);
    EditOpCode->SetEnabled(manual);
    if (!manual && UsersChange()) {
        // Automatic: no operator code, and so no provider.
        {
            // The guard ends with this block, before the provider is selected again for the now
            // empty code.
            const TFillGuard fill(Kit());
            EditOpCode->SetText("");
        }
        SelectProviderByOpCode();
    }
    for (TControl* c : std::initializer_list<TControl*>{ButtonFixProv, ListBoxProv, ListBoxProv1,
                                                        LabelAktuellProv, LabelWeitereProv, LabelProvIni})
        c->SetEnabled(manual);
    if (!manual) EmptyProviderLists();
    if (CBoxPovIni->ItemIndex() >= 0) CBoxPovIni->SetEnabled(manual);
}

void TFrameWegMobile::PovIniChange() {
    const int i = CBoxPovIni->ItemIndex();
    // The box may have no selection; the bounds test protects the access to providers_.
    if (i < 0 || static_cast<std::size_t>(i) >= providers_.size()) return;
    const mobile::TProvider& p = providers_[static_cast<std::size_t>(i)];
    const TFillGuard fill(Kit());
    EditOpCode->SetText(p.OpCode);
    // The settings file's "**" is not a name: it is shown as an empty field.
    EditTxtApn->SetText(p.Apn == "**" ? std::string() : p.Apn);
}

void TFrameWegMobile::SelectProviderByOpCode() {
    const int i = mobile::ProviderOfCode(providers_, EditOpCode->Text());
    CBoxPovIni->SetItemIndex(i);
    // The user's code of a listed provider brings its access point name where the provider
    // gives it; any other code leaves the name the user typed.
    if (!UsersChange() || i == 0) return;
    const std::uint32_t dev = DevTyp();
    // Types 7 and 8 on the GPRS path and type 11 on the UMTS path. On type 12 and in the external
    // unit a typed code selects the provider but leaves the access point name alone.
    const bool takesApn =
        (use_ == TMobileUse::Gsm && (dev == 7 || dev == 8)) || (use_ == TMobileUse::Umts && dev == 11);
    if (!takesApn) return;
    const TFillGuard fill(Kit());
    EditTxtApn->SetText(providers_[static_cast<std::size_t>(i)].Apn);
}

void TFrameWegMobile::WayActChange() {
    const int item = CBoxWayAct->ItemIndex();
    if (item != 1 && item != 2) return;
    TFormErrorMsgTxt info(Host() != nullptr ? Host()->DialogOwner() : nullptr, 0, Ctx());
    info.RichEditMsg->Lines().Add(txtUmtsInfo_);
    info.Button1->SetEnabled(false);
    info.TimerSperre->SetEnabled(true);
    info.ShowModal();
}

void TFrameWegMobile::ButtonFixProvClick(TObject*) {
    // With service centre mode and SoAktiv both set, no query is opened and the lists are just
    // emptied.
    if (!(Ctx().ServiceCenterMode != 0 && Ctx().SoAktiv != 0)) {
        // A query that cannot start (a connection runs) leaves the lists as they are.
        if (Host() == nullptr || !Host()->OpenProviderQuery()) return;
    }
    EmptyProviderLists();
}

void TFrameWegMobile::ShowProviderList() {
    EmptyProviderLists();
    const TCfgGsmProvider(&table)[8] = Reported();
    const mobile::TReportedProviders sorted = mobile::SortReported(table);
    int counter = 1;
    for (int i : sorted.Usable) {
        ButtonUeberneh->SetEnabled(true);
        // One entry gives 18, four give 72, and five would give 90 but are cut to 80. The button
        // follows the list: 64 + 18 + 10 = 92 for one entry, its place in the layout table.
        ListBoxProv->SetHeight(std::min(kUsableStep * counter++, kListMax));
        ListBoxProv->Items().Add(rtl::FromRecordText(table[i].Name));
        ButtonUeberneh->SetTop(ListBoxProv->Top() + ListBoxProv->Height() + 10);
    }
    counter = 1;
    for (int i : sorted.Others) {
        ListBoxProv1->SetHeight(std::min(kOthersStep * counter++, kListMax));
        ListBoxProv1->Items().Add(rtl::FromRecordText(table[i].Name));
    }
}

void TFrameWegMobile::TakeOverClick(TObject*) {
    const int r = ListBoxProv->ItemIndex();
    // Sorts the table again to turn the list row into a table index. This holds as long as
    // ShowProviderList added the rows in the same order from the same table.
    const mobile::TReportedProviders sorted = mobile::SortReported(Reported());
    if (r < 0 || static_cast<std::size_t>(r) >= sorted.Usable.size()) return;
    // As typed: the configuration is changed, and the settings file's provider of the code
    // is chosen.
    EditOpCode->SetText(std::to_string(Reported()[sorted.Usable[static_cast<std::size_t>(r)]].OpCode));
}

// An empty PIN passes, one to three digits do not. Only one fault is reported, and the order
// differs: with PIN "123" and no access point name, the external unit complains about the PIN, the
// UMTS path about the name. A switched-off path is not checked.
bool TFrameWegMobile::CheckStore() {
    if (!Active()) return true;
    const std::string pin = EditPin->Text();
    const bool pinShort = !pin.empty() && pin.size() < 4;
    const bool apnMissing = HasApn() && EditTxtApn->Text().empty() && !pin.empty();
    std::string fault;
    if (use_ == TMobileUse::ExtUnit) {
        if (pinShort)
            fault = txtPinLen_;
        else if (apnMissing)
            fault = Ctx().MsgAllgText("MsgGPRS_APNError");
        else if (EditOpCode->Text().empty() && !pin.empty())
            fault = Ctx().MsgAllgText("MsgNoGsmProvider");
    } else if (apnMissing) {
        fault = Ctx().MsgAllgText("MsgGPRS_APNError");
    } else if (pinShort) {
        fault = txtPinLen_;
    }
    if (fault.empty()) return true;
    Refuse(fault);
    return false;
}

void TFrameWegMobile::AfterStore() {
    TCfgData& d = Doc().CfgData;
    const std::uint32_t kind = Doc().CfgKunde.DevKind;
    switch (use_) {
    case TMobileUse::Gsm:
        // Written for every GSM device type and whether the path is on or off; the rest of this
        // case concerns GPRS only.
        mobile::WriteGsmModemPort(d, kind);
        if (!GprsDevice(DevTyp())) return;
        if (pppList_ != nullptr) pppList_->LoadStore(1);
        // The access point name goes to the packet-data destination, after its own store and
        // only when nothing was refused.
        if (Doc().StoreError == 0) mobile::CopyGprsApn(d, EditTxtApn->Text());
        return;
    case TMobileUse::Umts:
        // A switched-off UMTS path leaves the port record untouched, yet its embedded PPP page is
        // still stored below.
        if (d.WegUMTS.Aktiv != 0) mobile::WriteUmtsModemPort(d, true, kind);
        break;
    case TMobileUse::ExtUnit:
        // No control is bound to this flag, so it is set here on each store.
        d.ExtUnit.Aktiv = 1;
        mobile::WriteUmtsModemPort(d, false, kind);
        break;
    }
    if (pppList_ != nullptr) pppList_->LoadStore(1);
}

TFrame_WegGSM::TFrame_WegGSM(TComponent* owner, const TPageArgs& args)
    : TFrameWegMobile(owner, args, TMobileUse::Gsm, pages::Info(TPageSlot::WegGSM)) {}

// One class serves two pages; extUnit picks both the use and the page information, which have to
// agree.
TFrame_WegUMTS::TFrame_WegUMTS(TComponent* owner, const TPageArgs& args, bool extUnit)
    : TFrameWegMobile(owner, args, extUnit ? TMobileUse::ExtUnit : TMobileUse::Umts, InfoOf(extUnit)) {}

TCfgPage* MakeWegGSMPage(TComponent* owner, const TPageArgs& args) {
    return new TFrame_WegGSM(owner, args);
}

TCfgPage* MakeWegUMTSPage(TComponent* owner, const TPageArgs& args) {
    return new TFrame_WegUMTS(owner, args);
}

TCfgPage* MakeExtUnitPage(TComponent* owner, const TPageArgs& args) {
    return new TFrame_WegUMTS(owner, args, true);
}
