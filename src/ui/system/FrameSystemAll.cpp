/*
 * Runs the settings page for message channels, dial attempts, voice and DTMF parameters and the
 * tamper message code. The constructor builds the controls from a layout, connects the rules and
 * fills the boxes with LoadStore(0); a change of a channel later goes back through LoadStore(1).
 * Doc().FramesReady is 0 during construction and Reload, and PagesReady reads it so that the
 * channel rule does not refuse, store or clear anything meanwhile. UpdateLayout derives what is
 * enabled and visible from the option words in the record and ends in ArrangeGroups, which stacks
 * the groups.
 */
#include "ui/system/FrameSystemAll.h"

#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "rtl/Cp1252.h"
#include "rtl/Dialogs.h"
#include "rtl/Files.h"
#include "ui/core/GlobalfktControls.h"
#include "ui/kit/Bindings.h"
#include "ui/kit/PageFactories.h"
#include "ui/kit/PageTable.h"
#include "ui/kit/PageTexts.h"
#include "ui/system/FrameSystemAllLayout.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/GroupBox.h"
#include "vcl/Label.h"
#include "vcl/MaskEdit.h"
#include "vcl/Panel.h"
#include "vcl/StyledControls.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

constexpr TColor kGradientInactiveCaption = 0xFF00001C;
/// The delay edits: tenths of a second as "9,9" with the comma put in by the mask.
constexpr const char* kDelayMask = "90,0;0; ";
// Used for the DTMF group beside the voice parameters and again in the width of the options group,
// so that both line up.
constexpr int kDtmfWidth = 215;

constexpr kit::TAlias kAliases[] = {
    {"GroupBoxSysOpt", "ButtonOptionen"},
    {"LabelInSek1", "LabelInSek"},
    {"LabelInSek2", "LabelInSek"},
};

// A first byte of zero marks a target entry without a name, which counts as unused.
bool Named(const char* name) {
    return name[0] != 0;
}

// Takes the array by reference so that its length comes from the type and the whole table is
// searched.
template <class Ziel, std::size_t N> bool AnyNamed(const Ziel (&ziele)[N]) {
    return std::any_of(std::begin(ziele), std::end(ziele), [](const Ziel& z) { return Named(z.Name); });
}

// Strips spaces at both ends; spaces inside stay. A text of nothing but spaces gives an empty
// string, which is how a blank masked edit is recognised.
std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

} // namespace

const std::array<const char*, 16> TFrame_System_All::kAnsKeys = {
    "AnsIDX_M1_Fs",   "AnsIDX_Dev",   "AnsIDX_Ausl",    "AnsIDX_Rueck",   "AnsIDX_EvtAck", "AnsIDX_Code",
    "AnsIDX_CR",      "AnsIDX_Back",  "AnsIDX_Error",   "AnsIDX_Open",    "AnsIDX_Close",  "AnsIDX_FS_Schalt",
    "AnsIDX_FS_Port", "AnsIDX_FS_Nb", "AnsIDX_FS_PDis", "AnsIDX_FS_PSts",
};

TFrame_System_All::TFrame_System_All(TComponent* owner, const TPageArgs& args)
    : TCfgPage(owner, args, pages::Info(TPageSlot::System_All)) {
    // Must come first: the channel rule changes the record only while PagesReady holds, and the
    // controls do not show the record until LoadStore(0) has run.
    Doc().FramesReady = 0;
    SetName("Frame_System_All");
    SetBounds(0, 0, 1140, 620);
    SetColor(kGradientInactiveCaption);
    ShowHint = true;
    AdvGroupBox1->SetBounds(0, 0, 1140, 620);
    AdvGroupBox1->SetColor(kGradientInactiveCaption);
    kit::Build(*this, AdvGroupBox1, SystemAllLayout(), &Texts());
    // The aliases have to be known before ApplyTexts looks the texts up.
    Texts().SetAliases(kAliases);
    if (Doc().CfgKunde.ViewOnly == 1) EnableControls(false);

    ApplyTexts();
    GroupBoxSysOpt->SetHeight(140);
    const std::string hintAnwahl = Text("HintAnwahlVersuche");
    for (TEdit* e : {EditAnwahlNsl, EditAnwahlSms, EditAnwahlVoice, EditAnwahlEMail})
        e->SetHint(hintAnwahl);
    for (TMaskEdit* e : {MaskEditDelayStart, MaskEditDelayRetry, MaskEditDelayEinzel})
        e->SetEditMask(kDelayMask);

    const bool ppp = HasPppPath();
    ChBoxTrennenPPP->SetVisible(ppp);
    // The message group is taller when it has the PPP row. The groups below take their top from
    // this height, so it is set before they are placed.
    GroupBoxMeldung->SetHeight(ppp ? 145 : 128);
    GroupBoxVoPara->SetTop(GroupBoxMeldung->Top() + GroupBoxMeldung->Height() + 10);
    PanelDtmfOptionen->SetTop(GroupBoxVoPara->Top());
    GroupBoxVoDefault->SetTop(GroupBoxVoPara->Top());

    FillAnsCombos();
    // VdsCodeList and the combo box grow together, so an index in one is the same entry in the
    // other; the code lookup and ShowVdsCodeOfType depend on that. An entry "12 Text" gives the
    // code "12" and the item "Text". One too short to have a text still adds an empty item, which
    // keeps the two in step.
    for (int i = 0; i < 100; ++i) {
        const std::string& entry = Ctx().VdsTypText[i];
        if (entry.empty() || entry == "**") continue;
        VdsCodeList.push_back(entry.substr(0, 2));
        ComboBoxMeldgart->Items().Add(entry.size() > 3 ? entry.substr(3) : std::string());
    }
    CoBoxFctNslEvtAnwahlen->SetHint(Global_Fkt::DollarToLineFeed(Text("HintEvTxt")));
    ChBoxEvtZielPrioOff->SetHint(Global_Fkt::DollarToLineFeed(Text("HintEvTxtohneFolge")));

    ApplyDeviceType();
    // Connected before the first fill; FramesReady is still 0, so a channel rule set off by the
    // fill cannot wipe message data.
    WireRules();
    LoadStore(0);

    if (Ctx().AlarmBox)
        for (TControl* c : std::initializer_list<TControl*>{
                 LabelMeldung, CBoxMeldungNSL, CBoxMeldungSMS, CBoxMeldungVoice, CBoxMeldungEMail,
                 LabelFctNslEvtTransmission, CoBoxFctNslEvtAnwahlen, LabelUeberTragung, ChBoxEvtZielPrioOff,
                 ComboBoxUbertragung, LabelMeldgSabo, ComboBoxMeldgart, LabelVdsCode, EditVdsCode,
                 GroupBoxAutoFkt})
            c->SetVisible(false);
    const std::uint32_t grp = Doc().CfgData.Geraet.GrpTyp;
    if (grp == 1 || grp == 3) CBoxMeldungSMS->SetEnabled(false);
    // Sets the visibility of PanelDtmfOptionen, which ArrangeGroups reads when it stacks the
    // groups. It therefore has to run before UpdateLayout.
    DefaultAnnouncementFolder();
    GroupBoxMeldung->SetVisible(true);

    UpdateLayout();
    // From here on a channel click acts on the record.
    Doc().FramesReady = 1;
    ShowAnsDetails(false);
}

TFrame_System_All::~TFrame_System_All() = default;

std::uint32_t TFrame_System_All::DevTyp() const {
    return Doc().CfgData.Geraet.DevTyp;
}

bool TFrame_System_All::PagesReady() const {
    return Doc().FramesReady == 1 && !Filling();
}

// False for device subtype 5 and for device types 0, 1, 4, 6 and 10. Type 2 with subtype 1 has the
// path; type 2 with subtype 5 does not.
bool TFrame_System_All::HasPppPath() const {
    const std::uint32_t t = DevTyp();
    return !(Doc().CfgData.Geraet.DevSubTyp == 5 || t == 0 || t == 1 || t == 4 || t == 6 || t == 10);
}

// Types 0, 1, 4, 6 and 10 lose the e-mail channel; types 7, 9 and 12 lose SMS and voice.
void TFrame_System_All::ApplyDeviceType() {
    const std::uint32_t t = DevTyp();
    if (t == 0 || t == 1 || t == 4 || t == 6 || t == 10) CBoxMeldungEMail->SetVisible(false);
    if (t == 7 || t == 9 || t == 12) {
        CBoxMeldungSMS->SetVisible(false);
        CBoxMeldungVoice->SetVisible(false);
        // The e-mail row takes the SMS row's place.
        CBoxMeldungEMail->SetTop(CBoxMeldungSMS->Top());
        EditAnwahlEMail->SetTop(EditAnwahlSms->Top());
    }
    if (t == 1) ChBoxUseGsm->SetCaption(Text("ChBoxUseGsm"));
    if (t == 4) ChBoxUseGsm->SetCaption(Text("ChBoxUsePSTNGsm"));
    // The edits follow the visibility settled above, so these lines must stay behind the type
    // rules.
    LabelAnzAnW->SetVisible(CBoxMeldungNSL->Visible());
    EditAnwahlNsl->SetVisible(CBoxMeldungNSL->Visible());
    EditAnwahlEMail->SetVisible(CBoxMeldungEMail->Visible());
}

void TFrame_System_All::WireRules() {
    // The rules after a user's change of a bound control; the layout bound them all.
    Binding(CBoxRetryCnt).OnChange([this] { CBoxRetryCntChange(CBoxRetryCnt); });
    for (TCheckBox* channel : {CBoxMeldungNSL, CBoxMeldungSMS, CBoxMeldungEMail})
        Binding(channel).OnChange([this] { CBoxMeldungNSLClick(nullptr); });
    // Voice has its own handler, which runs the common channel rule and then lays the groups out
    // again.
    Binding(CBoxMeldungVoice).OnChange([this] { CBoxMeldungVoiceClick(CBoxMeldungVoice); });
    // The edit is captured by value, since the loop variable is gone when the change arrives. The
    // handler needs it to choose the right default.
    for (TEdit* e : {EditDtmfEingabePause, EditDtmfWaitOut, EditDtmfWaitIn})
        Binding(e).OnChange([this, e] { DtmfEditChange(e); });
    for (TComboBox* combo : AnsCombo)
        Binding(combo).OnChange([this, combo] { CbAnsIDX_M1_FsChange(combo); });
    Binding(EditVdsCode).OnChange([this] { EditVdsCodeChange(EditVdsCode); });
    for (TEdit* e : {EditAnwahlNsl, EditAnwahlEMail}) {
        Binding(e).OnChange([this, e] { AnwahlEditChange(e); });
        e->OnKeyPress = Bind(this, &TFrame_System_All::AnwahlEditKeyPress);
    }
    for (TMaskEdit* e : {MaskEditDelayStart, MaskEditDelayRetry, MaskEditDelayEinzel})
        e->OnExit = Bind(this, &TFrame_System_All::MaskEditDelayExit);
    EditVdsCode->OnExit = Bind(this, &TFrame_System_All::EditVdsCodeExit);
    ComboBoxMeldgart->OnChange = Bind(this, &TFrame_System_All::ComboBoxMeldgartChange);
    CBoxMeldungVoice->OnExit = Bind(this, &TFrame_System_All::CBoxMeldungVoiceExit);
    ButtonVoStandard->OnClick = Bind(this, &TFrame_System_All::ButtonVoStandardClick);
    ButtonDetails->OnClick = Bind(this, &TFrame_System_All::ButtonDetailsClick);
    ButtonAnsLaden->OnClick = Bind(this, &TFrame_System_All::ButtonAnsLadenClick);
    ButtonAnsSpeichern->OnClick = Bind(this, &TFrame_System_All::ButtonAnsSpeichernClick);
    for (TComboBox* combo : AnsCombo)
        combo->OnEnter = Bind(this, &TFrame_System_All::CbAnsIDX_M1_FsEnter);
}

void TFrame_System_All::EnableControls(bool enable) {
    for (TControl* c : std::initializer_list<TControl*>{GroupBoxMeldung, GroupBoxSysOpt, GroupBoxVoPara,
                                                        GroupBoxAutoFkt, GroupBoxDtmf, AdvGroupBox1})
        c->SetEnabled(enable);
    // Enabled whatever the argument is, after the groups have been switched, so the call in a
    // view-only configuration does not turn this button off.
    ButtonDetails->SetEnabled(true);
}

// Fills the controls from the record with FramesReady at 0, so the channel rule takes the fill for
// no user change. The old state comes back afterwards: a page still under construction stays not
// ready, and a nonzero value becomes 1.
void TFrame_System_All::Reload() {
    const std::uint8_t ready = Doc().FramesReady;
    Doc().FramesReady = 0;
    LoadStore(0);
    Doc().FramesReady = ready != 0 ? 1 : 0;
}

// Brings the combo box in line with the loaded code, then runs the channel rule for the enabled
// states. Both handlers ignore their sender, so nullptr will do.
void TFrame_System_All::AfterLoad() {
    EditVdsCodeExit(nullptr);
    CBoxMeldungNSLClick(nullptr);
}

// Applies the corrections an edit normally gets when the focus leaves it, for a caller that cannot
// wait for that. MaskEditDelayExit needs the edit itself as sender; with nullptr it would do
// nothing.
void TFrame_System_All::RunExitChecks() {
    for (TMaskEdit* e : {MaskEditDelayStart, MaskEditDelayRetry, MaskEditDelayEinzel})
        MaskEditDelayExit(e);
    EditVdsCodeExit(EditVdsCode);
}

// ---- Layout ----------------------------------------------------------------------------------

void TFrame_System_All::UpdateLayout() {
    const TCfgKunde& k = Doc().CfgKunde;
    const bool wartung = k.OptWartHlpdsk != 0;
    ChBoxWLokal->SetEnabled(wartung);
    ChBoxWRemote->SetEnabled(wartung);
    // Without the maintenance option both boxes are cleared as well as greyed, so no check remains
    // that the user could not remove.
    if (!wartung) {
        ChBoxWLokal->SetChecked(false);
        ChBoxWRemote->SetChecked(false);
    }
    if (k.OptLiNr1 != 0) {
        const auto mode = static_cast<int>(Doc().CfgData.SchnittstAllg.Uebertragung);
        // With OptLiNr1 the mode comes from the record and the combo box is locked below. A mode
        // outside the list selects nothing: with three items, mode 3 gives -1.
        ComboBoxUbertragung->SetItemIndex(mode < ComboBoxUbertragung->Items().Count() ? mode : -1);
    }
    ComboBoxUbertragung->SetEnabled(k.OptLiNr1 == 0);
    // With bundled lines the tamper code stays readable but cannot be changed; the SIA option
    // hides it altogether.
    const bool bundled = Doc().CfgData.SchnittstAllg.LiBuendel != 0;
    ComboBoxMeldgart->SetEnabled(!bundled);
    EditVdsCode->SetEnabled(!bundled);
    const bool sia = (k.OptFlags & kCfgOptSia) != 0;
    for (TControl* c :
         std::initializer_list<TControl*>{ComboBoxMeldgart, EditVdsCode, LabelMeldgSabo, LabelVdsCode})
        c->SetVisible(!sia && !Ctx().AlarmBox);
    const bool blockSts = (k.OptFlags & kCfgOptBlockSts) != 0;
    // The DTMF group's width beside the voice parameters: without voice it spans the message
    // group, which would make the options group wider than the page.
    GroupBoxSysOpt->SetWidth(blockSts ? kDtmfWidth + GroupBoxVoPara->Width() + 9 : GroupBoxAutoFkt->Width());
    for (TControl* c : std::initializer_list<TControl*>{LabelFctNslEvtTransmission, ChBoxEvtZielPrioOff,
                                                        CoBoxFctNslEvtAnwahlen, LabelFctNslEvtAnz})
        c->SetVisible(blockSts);
    // Last, because the stacking and the widths depend on the sizes set before.
    ArrangeGroups();
}

void TFrame_System_All::ArrangeGroups() {
    // Hidden while its groups move and shown again at the very end. A return added in between
    // would leave the page blank.
    AdvGroupBox1->SetVisible(false);
    const TCfgKunde& k = Doc().CfgKunde;
    const bool options = (k.OptFlags & kCfgOptOptions) != 0;
    GroupBoxSysOpt->SetVisible(options);
    // Sets the width of GroupBoxMeldung, which the DTMF group takes over below when there is no
    // voice, so it has to run first.
    ShowTrennenOptions(options);

    const bool voice = CBoxMeldungVoice->Checked();
    GroupBoxVoPara->SetVisible(voice);
    // With voice the DTMF panel stands in a second column beside the voice parameters. Without
    // voice it moves to their place and takes the width of the message group.
    if (voice) {
        PanelDtmfOptionen->SetTop(GroupBoxVoPara->Top());
        GroupBoxVoDefault->SetTop(GroupBoxVoPara->Top());
        PanelDtmfOptionen->SetLeft(271);
        PanelDtmfOptionen->SetWidth(217);
        GroupBoxDtmf->SetWidth(kDtmfWidth);
    } else {
        PanelDtmfOptionen->SetLeft(GroupBoxVoPara->Left());
        PanelDtmfOptionen->SetTop(GroupBoxVoPara->Top());
        GroupBoxDtmf->SetWidth(GroupBoxMeldung->Width());
        PanelDtmfOptionen->SetWidth(GroupBoxMeldung->Width() + 2);
    }
    // Right-aligned with the DTMF group and therefore placed after that group has its width.
    ButtonVoStandard->SetLeft(GroupBoxDtmf->Left() + GroupBoxDtmf->Width() - ButtonVoStandard->Width());
    GroupBoxVoDefault->SetLeft(PanelDtmfOptionen->Left() + PanelDtmfOptionen->Width() + 5);

    const std::uint32_t t = DevTyp();
    if (t == 1 || t == 4) ChBoxUseGsm->SetVisible(true);
    // The button sits below ChBoxUseGsm when that box is shown, and takes its place otherwise.
    ButtonVoStandard->SetTop(ChBoxUseGsm->Visible() ? 140 : ChBoxUseGsm->Top());

    // The top for whatever follows the voice and DTMF row. With that row at 200 and 150 high,
    // below is 360; an options group 140 high then puts GroupBoxAutoFkt at 360 + 140 + 10 = 510.
    const int below = GroupBoxVoPara->Top() + GroupBoxVoPara->Height() + 10;
    // With neither voice nor DTMF shown, the groups move up into the empty row. The top advances
    // only past a visible options group.
    if (!GroupBoxVoPara->Visible() && !PanelDtmfOptionen->Visible()) {
        int top = GroupBoxVoPara->Top();
        if (GroupBoxSysOpt->Visible()) {
            GroupBoxSysOpt->SetTop(top);
            top += GroupBoxSysOpt->Height() + 10;
        }
        GroupBoxAutoFkt->SetTop(top);
    } else if (GroupBoxSysOpt->Visible()) {
        GroupBoxSysOpt->SetTop(below);
        GroupBoxAutoFkt->SetTop(below + GroupBoxSysOpt->Height() + 10);
    } else {
        GroupBoxAutoFkt->SetTop(below);
    }
    GroupBoxAutoFkt->SetVisible(k.OptWartHlpdsk != 0);
    AdvGroupBox1->SetVisible(true);
}

// The argument is a wish: a device type outside the list turns it to false. The group's width
// follows the stored option rather than the argument.
void TFrame_System_All::ShowTrennenOptions(bool show) {
    const std::uint32_t t = DevTyp();
    const bool fixedLine = t == 0 || t == 1 || t == 2 || t == 4 || t == 5 || t == 6 || t == 8;
    if (!fixedLine) show = false;
    const bool options = (Doc().CfgKunde.OptFlags & kCfgOptOptions) != 0;
    GroupBoxMeldung->SetWidth(fixedLine && options ? 862 : 250);
    LabelTrennen->SetVisible(show);
    for (TCheckBox* box :
         {CBoxTrennenL_NSL, CBoxTrennenL_SMS, CBoxTrennenL_Voice, CBoxTrennenS_NSL, CBoxTrennenS_SMS,
          CBoxTrennenS_Voice, CBoxTrennenR_NSL, CBoxTrennenR_SMS, CBoxTrennenR_Voice})
        box->SetVisible(show);
    // Of the types accepted above, 2, 5 and 8 can have the PPP path, and then just without subtype
    // 5.
    ChBoxTrennenPPP->SetVisible(show && HasPppPath());
    // The e-mail boxes stay hidden whatever is asked for; the channel rule still keeps their
    // state.
    for (TCheckBox* box : {CBoxTrennenL_EMail, CBoxTrennenS_EMail, CBoxTrennenR_EMail})
        box->SetVisible(false);
}

// ---- The channel rule ----------------------------------------------------------------------

void TFrame_System_All::CBoxMeldungNSLClick(TObject*) {
    // The rule sets channel boxes itself, and such a change can call it again. The nested call
    // ends here.
    if (inChannelRule_) return;
    // Clears the flag on leaving, also on the early return after a refusal. Otherwise one refusal
    // would switch the rule off for good.
    const struct TRuleGuard {
        bool& flag;
        explicit TRuleGuard(bool& f) : flag(f) { flag = true; }
        ~TRuleGuard() { flag = false; }
    } guard(inChannelRule_);

    Gf().SetCfgModified();
    TCfgData& d = Doc().CfgData;
    // Read before LoadStore(1) writes the boxes to the record, so that a change of this channel
    // can still be seen below.
    const bool usedNsl = Doc().CfgKunde.UseNsl != 0;
    TCheckBox* channel[4] = {CBoxMeldungNSL, CBoxMeldungSMS, CBoxMeldungVoice, CBoxMeldungEMail};
    // A channel with a named target cannot be switched off: the box is checked again and the rule
    // ends before anything is stored or cleared.
    if (PagesReady()) {
        const bool named[4] = {AnyNamed(d.ZielNsl), AnyNamed(d.ZielSms), AnyNamed(d.ZielVoice),
                               AnyNamed(d.ZielEMail)};
        static constexpr std::string_view kUsed[4] = {"MsgSystemNslUsed", "MsgSystemSmsUsed",
                                                      "MsgSystemVoiceUsed", "MsgSystemEMailUsed"};
        for (int c = 0; c < 4; ++c)
            if (!channel[c]->Checked() && named[c]) {
                channel[c]->SetChecked(true);
                rtl::MsgBox(Ctx().MsgAllgText(kUsed[c]), "", rtl::MB_OK | rtl::MB_ICONINFORMATION);
                return;
            }
        LoadStore(1);
        // The tree is rebuilt after the store, so that it is built with the new channels in the
        // record.
        Gf().BuildTreeView();
    }

    TCheckBox* rows[3][4] = {{CBoxTrennenL_NSL, CBoxTrennenL_SMS, CBoxTrennenL_Voice, CBoxTrennenL_EMail},
                             {CBoxTrennenS_NSL, CBoxTrennenS_SMS, CBoxTrennenS_Voice, CBoxTrennenS_EMail},
                             {CBoxTrennenR_NSL, CBoxTrennenR_SMS, CBoxTrennenR_Voice, CBoxTrennenR_EMail}};
    for (auto& row : rows) {
        for (int c = 0; c < 4; ++c)
            row[c]->SetEnabled(channel[c]->Checked());
        // When this channel has just changed, its box in the three rows is checked as a starting
        // value. If the channel was switched off, the loop below clears it again, since the box is
        // disabled by then.
        if (CBoxMeldungNSL->Checked() != usedNsl) row[0]->SetChecked(true);
        if (PagesReady())
            for (TCheckBox* box : row)
                if (!box->Enabled()) box->SetChecked(false);
    }

    // Clears the system messages of the channels that are off, then sets their defaults. This
    // covers every unchecked channel, not just the clicked one. The index follows the order of
    // channel[]: NSL, SMS, voice, e-mail.
    if (PagesReady()) {
        for (int c = 0; c < 4; ++c) {
            if (channel[c]->Checked()) continue;
            switch (c) {
            case 0:
                std::memset(d.SysMeldNsl, 0, sizeof d.SysMeldNsl);
                break;
            case 1:
                std::memset(d.SysMeldSms, 0, sizeof d.SysMeldSms);
                break;
            case 2:
                std::memset(d.SysMeldVoice, 0, sizeof d.SysMeldVoice);
                break;
            default:
                std::memset(d.SysMeldEMail, 0, sizeof d.SysMeldEMail);
                break;
            }
            Gf().SetSysMeldDefaults(c);
        }
    }

    // An edit is emptied along with its channel, so no number of attempts stays behind for a
    // channel that is off.
    EditAnwahlNsl->SetEnabled(CBoxMeldungNSL->Checked());
    if (!EditAnwahlNsl->Enabled()) EditAnwahlNsl->SetText("");
    EditAnwahlEMail->SetEnabled(CBoxMeldungEMail->Checked());
    if (!EditAnwahlEMail->Enabled()) EditAnwahlEMail->SetText("");
}

void TFrame_System_All::CBoxMeldungVoiceClick(TObject*) {
    // This may check the voice box again when voice targets exist, so the layout and the test
    // below come after it.
    CBoxMeldungNSLClick(CBoxMeldungVoice);
    ArrangeGroups();
    // Voice is on but no announcement device is chosen yet: the announcements are read in, and a
    // second fill brings them into the controls.
    if (CBoxMeldungVoice->Checked() && AnsDevUnselected()) {
        Gf().ReadAnsagenIni();
        LoadStore(0);
    }
}

void TFrame_System_All::CBoxMeldungVoiceExit(TObject*) {
    DefaultAnnouncementFolder();
}

// Shows the DTMF panel and the voice defaults when the record uses voice or Gf() reports a
// remote-access announcement. It reads the record, not the box, so a change has to be stored
// first.
void TFrame_System_All::DefaultAnnouncementFolder() {
    const bool show = Doc().CfgKunde.UseVoice == 1 || Gf().HasFernzugangAnsage();
    GroupBoxVoDefault->SetVisible(show);
    PanelDtmfOptionen->SetVisible(show);
}

bool TFrame_System_All::AnsDevUnselected() const {
    // An index below 0 means that nothing is selected.
    return AnsCombo[1]->ItemIndex() < 0;
}

// ---- Voice parameters, DTMF, dial attempts ---------------------------------------------------

void TFrame_System_All::CBoxRetryCntChange(TObject*) {
    // The first entry of the retry list leaves no delay to enter, so the edit is greyed.
    MaskEditDelayRetry->SetEnabled(CBoxRetryCnt->ItemIndex() != 0);
}

// The text holds tenths without the comma: "020" is 2.0 s. A blank edit gets "010" for
// MaskEditDelayEinzel and "020" for the other two, the same values as ButtonVoStandardClick. "300"
// becomes "255". A text with a gap such as "0 2" is left as it is, because the number is converted
// only if it consists of digits.
void TFrame_System_All::MaskEditDelayExit(TObject* Sender) {
    auto* edit = dynamic_cast<TMaskEdit*>(Sender);
    if (edit == nullptr) return;
    const std::string text = Trimmed(edit->Text());
    if (text.empty()) {
        edit->SetText(edit == MaskEditDelayEinzel ? "010" : "020");
        return;
    }
    // A delay longer than 25.5 s does not fit the device's byte.
    if (text.find_first_not_of("0123456789") == std::string::npos && std::stol(text) > 255)
        edit->SetText("255");
}

// An empty or "0" edit gets its default at once, during typing: 5, 30 or 60. Setting the text may
// call this again, but the default is neither empty nor "0", so the second run ends at the test.
void TFrame_System_All::DtmfEditChange(TObject* Sender) {
    auto* edit = dynamic_cast<TEdit*>(Sender);
    if (edit == nullptr) return;
    GlobalFktControls::CheckNumericEdit(Gf(), edit);
    const std::string text = edit->Text();
    if (!text.empty() && text != "0") return;
    edit->SetText(edit == EditDtmfEingabePause ? "5" : edit == EditDtmfWaitOut ? "30" : "60");
}

void TFrame_System_All::AnwahlEditKeyPress(TObject* Sender, char& Key) {
    auto* edit = dynamic_cast<TEdit*>(Sender);
    // Setting Key to 0 swallows the character. A zero is refused as the first one only, so "10"
    // can still be typed.
    if (edit != nullptr && Key == '0' && edit->Text().empty()) Key = 0;
}

void TFrame_System_All::AnwahlEditChange(TObject* Sender) {
    auto* edit = dynamic_cast<TEdit*>(Sender);
    if (edit == nullptr) return;
    // Catches a "0" that did not come through a key press, such as a pasted one.
    if (edit->Text() == "0") edit->SetText("");
    GlobalFktControls::CheckNumericEdit(Gf(), edit);
}

void TFrame_System_All::ButtonVoStandardClick(TObject*) {
    if (!(CBoxZielWWCnt->ItemIndex() == 2 && CBoxRetryCnt->ItemIndex() == 1)) Gf().SetCfgModified();
    CBoxZielWWCnt->SetItemIndex(2);
    CBoxRetryCnt->SetItemIndex(1);
    EditDtmfEingabePause->SetText("5");
    EditDtmfWaitOut->SetText("30");
    EditDtmfWaitIn->SetText("60");
    MaskEditDelayStart->SetText("020");
    MaskEditDelayRetry->SetText("020");
    MaskEditDelayEinzel->SetText("010");
    // Entry 1 of the retry list uses the delay, so the edit must be open even if it was greyed
    // before.
    MaskEditDelayRetry->SetEnabled(true);
}

// ---- The tamper message code -----------------------------------------------------------------

void TFrame_System_All::EditVdsCodeChange(TObject*) {
    // A complete code of two characters is looked up at once; a shorter one waits until the edit
    // is left.
    if (EditVdsCode->Text().size() == 2) EditVdsCodeExit(EditVdsCode);
}

// Looks for the exact code first, then for its group. If "17" is not listed but "10" is, the item
// of "10" is selected and "17" stays in the edit. An empty text, or one without a match, becomes
// "FF" with the first item selected, or none if the list is empty.
void TFrame_System_All::EditVdsCodeExit(TObject*) {
    auto select = [this](const std::string& code) {
        const auto at = std::find(VdsCodeList.begin(), VdsCodeList.end(), code);
        if (at == VdsCodeList.end()) return false;
        ComboBoxMeldgart->SetItemIndex(static_cast<int>(at - VdsCodeList.begin()));
        return true;
    };
    const std::string text = EditVdsCode->Text();
    if (!text.empty()) {
        if (select(text)) return;
        // The group code: the first digit followed by "0"; the typed code stays.
        if (select(text.substr(0, 1) + "0")) return;
    }
    EditVdsCode->SetText("FF");
    ComboBoxMeldgart->SetItemIndex(VdsCodeList.empty() ? -1 : 0);
}

void TFrame_System_All::ComboBoxMeldgartChange(TObject*) {
    Gf().SetCfgModified();
    ShowVdsCodeOfType();
}

void TFrame_System_All::ShowVdsCodeOfType() {
    const int index = ComboBoxMeldgart->ItemIndex();
    // No selection, or an index beyond the code list, leaves the edit as it is.
    if (index < 0 || index >= static_cast<int>(VdsCodeList.size())) return;
    std::string code = VdsCodeList[static_cast<std::size_t>(index)];
    // Pads a single character to two, "5" to "05", because the edit's own rule reacts to two
    // characters.
    if (code.size() == 1) code.insert(0, "0");
    EditVdsCode->SetText(code);
}

TCfgPage* MakeSystem_AllPage(TComponent* owner, const TPageArgs& args) {
    return new TFrame_System_All(owner, args);
}
