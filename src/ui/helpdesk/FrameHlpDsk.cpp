// The helpdesk view's construction: texts, colours, the signal display and the state it starts
// in; and its end, which gives the owner its configuration view back.
#include "ui/helpdesk/FrameHlpDsk.h"

#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "rtl/IniFile.h"
#include "rtl/Timer.h"
#include "ui/helpdesk/HelpdeskHost.h"
#include "ui/transfer/FormHlpdskDbg.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/GroupBox.h"
#include "vcl/Image.h"
#include "vcl/ImageList.h"
#include "vcl/Label.h"
#include "vcl/PageControl.h"
#include "vcl/Panel.h"
#include "vcl/ProgressBar.h"
#include "vcl/RichEdit.h"
#include "vcl/StyledControls.h"
#include "vcl/TreeView.h"

#include <charconv>

namespace {

// The settings section that ApplyTexts and the constructor read this view's own texts from; texts
// shared with other views name their section at the call.
constexpr const char* kHlpDskSection = "HlpDsk";

/// A settings value as a number; the fallback when it is none.
int Number(const std::string& text, int fallback) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [at, ec] = std::from_chars(text.data(), end, value);
    // The whole text has to be one decimal number that fits an int: "40" gives 40, while "40%", "
    // 40", "+40", an empty text or an overflowing value give the fallback.
    return ec == std::errc() && at == end && !text.empty() ? value : fallback;
}

} // namespace

// The control pointers start out null, so BuildLayout has to run before the steps that dereference
// them. The host's picture, tree and Gf may be absent and are tested before use.
TFrame_HlpDsk::TFrame_HlpDsk(THelpdeskHost& host) : TFrame(&host.Window()), host_(host) {
    SetName("Frame_HlpDsk");
    LineName.resize(256);
    PortName.resize(152);
    SetBounds(0, 0, kViewWidth, kViewHeight);
    host_.SetHelpContext(11);
    if (host_.MainPicture() != nullptr) {
        // Remembered before the picture is hidden, because RestoreMainView needs the earlier state
        // to decide whether to show it again.
        MainPictureWasVisible = host_.MainPicture()->Visible();
        host_.MainPicture()->SetVisible(false);
    }
    BuildLayout();
    // Colours: the view takes the main window's, its groups the view's.
    SetColor(host_.Window().Color());
    for (TGroupBox* g : {GroupBoxPorts, GroupBoxLine, GroupBoxSystem, GroupBoxBereich})
        g->SetColor(Color());
    ApplyTexts();
    ApplySignalDisplay();
    PageControl1->SetActivePageIndex(0);
    TabSheet2->SetTabVisible(false);
    if (host_.HelpdeskTree() != nullptr) host_.HelpdeskTree()->Items().Clear();
    ResetStatusLeds(0);
    PaintLedLegend();
    if (host_.Ctx().SoAktiv != 0) {
        ButtonSaboRueck->SetVisible(false);
        Led("ImageSaboAktiv")->SetVisible(false);
        LabelSaboaktiv->SetVisible(false);
    }
    // The second argument is true while the view exists; RestoreMainView makes the same call with
    // false.
    if (host_.Gf() != nullptr) host_.Gf()->UpdateServiceCenterMenu(false, true);
    PanelHistButton->SetHeight(145);
    for (std::uint32_t& slot : AreaSlot)
        slot = 255;
    VirtBank = 1;
    BuildCheckParts();
    LabelHistAnz->SetCaption(host_.Ctx().Text(kHlpDskSection, "LabelHistAnz"));
    ShowRemoteCfgLed();
    // Runs last, so that no earlier construction step can show again what the reduced layout
    // hides.
    if (host_.Ctx().AlarmBox != 0) ApplyAlarmBoxLayout();
}

// Undoes the constructor's changes to the owner: help context 11 goes back to 1, and the tree and
// picture return. RestoreMainView dereferences the view's timers, so it needs them still alive.
// The status bar is placed last, once the trees have their height and visibility back.
TFrame_HlpDsk::~TFrame_HlpDsk() {
    delete DebugDialog;
    DebugDialog = nullptr;
    host_.ViewGone(*this);
    host_.SetHelpContext(1);
    RestoreMainView();
    host_.PlaceStatusBar();
}

void TFrame_HlpDsk::SetVisible(bool visible) {
    // The base class switches first, so that Visible() already gives the new state when the host
    // places its status bar.
    TFrame::SetVisible(visible);
    host_.PlaceStatusBar();
}

void TFrame_HlpDsk::ApplyTexts() {
    const TProgramContext& ctx = host_.Ctx();
    auto text = [&ctx](const char* key) { return ctx.Text(kHlpDskSection, key); };
    // Labels and buttons named after their keys.
    static constexpr const char* kOwnKey[] = {
        "LabelHlpDsk",       "LabelRuhe",           "Labelausgel",
        "LabelOffen",        "LabelGeschlossen",    "LabelOk",
        "LabelStoerung",     "LabelInaktiv",        "LabelNetzSpg",
        "LabelBattSpg",      "LabelClock",          "LabelALWarte",
        "LabelHw",           "LabelDeviceType",     "LabelKunde",
        "LabelKonfiguriert", "LabelSerialNr",       "LabelTime",
        "LabelSim",          "LabelGsmSig",         "LabelUmtsSig",
        "LabelBerH",         "LabelBlocken",        "LabelSaboaktiv",
        "LabelWartung",      "LabelStsVbCheck",     "LabelRemoteCfg",
        "ButtonWarteSDel",   "ButtonHistorie",      "ButtonTerminal",
        "ButtonAbbruch",     "ButtonHistError",     "ButtonHistServ",
        "ButtonHistSystem",  "ButtonWarteschl",     "ButtonAsInBTest",
        "ButtonASKeyChange", "ButtonClockSet",      "ButtonSysCheck",
        "ButtonErstAuslDel", "ButtonSaboRueck",     "ButtonSigTest",
        "ButtonDebug",       "ButtonWartTest",      "ButtonDetails1Weg",
        "ButtonDetails2Weg", "ButtonDetailsSystem", "ButtonModemInfos",
        "ButtonJEZUpload",
    };
    // A key without a control of that name, or whose component is not a TControl, is passed over
    // silently. A control renamed without its key therefore just keeps its old caption.
    for (const char* key : kOwnKey)
        if (auto* c = dynamic_cast<TControl*>(FindComponent(key))) c->SetCaption(text(key));
    struct TShared {
        TControl* control;
        const char* key;
    };
    // Controls whose text key differs from their name or depends on the variant. ButtonTrennen
    // starts with the connect text, since the disconnect caption is what marks a running session.
    // The pointers are used untested, so they must exist by now.
    const TShared shared[] = {
        {ButtonTrennen, "ButtonVerb"},
        {ButtonWart, "ButtonTxtWartEin"},
        {ButtonSim, "ButtonSimEin"},
        {ButtonHistAll, "ButtonAll"},
        {ButtonVPNSts, "ButtonVPNEin"},
        {ButtonUmtsSigTest, "ButtonSigTest"},
        {GroupBoxLine, host_.Ctx().AlarmBox != 0 ? "LabelGrpAlarmBox" : "GroupBoxLine"},
        {GroupBoxPorts, "GroupBoxPorts"},
        {TabSheet1, "GroupBoxSystem"},
        {TabSheet2, "GroupBoxBereich"},
    };
    for (const TShared& s : shared)
        s.control->SetCaption(text(s.key));
    GroupBoxSystem->SetCaption(text("GroupBoxSystem"));
    GroupBoxBereich->SetCaption(text("GroupBoxBereich"));
    CheckBox1->SetCaption(ctx.Text("FormTerm", "StopRefresh"));
    for (TLabel* l : {LabelSts, LabelProv, LabelUmtsSts, LabelUmtsProv})
        l->SetCaption("");
    for (TButton* b : AreaUnblockButton)
        b->SetCaption(text("BBlockAufheben"));
    for (TLabel* l : PortInvLabel)
        l->SetCaption(text("LabelInvert"));
    for (TButton* b : {ButtonNetzSpgStoer, ButtonBattSpgStoer, ButtonIsdnStoer, Button2WegStoer})
        b->SetCaption(text("ButtonTxtStoe"));
    ButtonSigTest->SetHint(Global_Fkt::DollarToLineFeed(text("HintSigTest")));
    ButtonUmtsSigTest->SetHint(ButtonSigTest->Hint());
    // Both captions are kept because ButtonTrennen changes between them with the session.
    TxtTrennen = text("ButtonTrennen");
    TxtVerb = text("ButtonVerb");
    TxtAlleEin = text("ButtonTxtAlleEin");
    TxtAlleAus = text("ButtonTxtAlleAus");
    TxtTreeRoot = text("StrTreeKnoten0");
    // The kCfgOptQIJBBank bit of the customer options picks which section supplies the two port
    // LED texts.
    const bool bankTexts = (host_.Doc().CfgKunde.OptFlags & kCfgOptQIJBBank) != 0;
    PortLedText[0] = bankTexts ? ctx.Text("Ports", "DefautLedRotTxt") : text("PSPEC_NAK");
    PortLedText[1] = bankTexts ? ctx.Text("Ports", "DefautLedGrünTxt") : text("PSPEC_SUM");
    static constexpr const char* kWayKeys[8] = {"JQTYP_NO", "JQTYP_ISDN", "JQTYP_X31",  "JQTYP_GSM",
                                                "JQTYP_IP", "JQTYP_PSTN", "JQTYP_GPRS", "JQTYP_UMTS"};
    // The order of kWayKeys fixes the index: WayTypeName[3] is the JQTYP_GSM text. Moving a key
    // changes the name shown for that number.
    for (int i = 0; i < 8; ++i)
        WayTypeName[i] = ctx.Text("MainForm", kWayKeys[i]);
    LabelWeg1->SetCaption("---");
    LabelWeg2->SetCaption("---");
    for (int i = 0; i < 6; ++i)
        StatusText[i] = text(("Stat" + std::to_string(i)).c_str());
    static constexpr const char* kErrorKeys[11] = {
        "MsgNoError",       "MsgErrorCnt",      "MsgErrorZiel",   "MsgKeyError",  "MsgVerbdeaktiv",
        "MsgCheckStopUser", "MsgWartTestAktiv", "MsgNoRemotePWD", "MsgNoWartPWD", "MsgNoDisConnectPosible",
        "MsgCfgVersError"};
    // Fills places 0 to 10 in key order, so a message's number is its position in kErrorKeys; this
    // loop leaves the array's remaining places alone.
    for (int i = 0; i < 11; ++i)
        ErrorText[i] = text(kErrorKeys[i]);
    ApplyStatusTexts();
}

void TFrame_HlpDsk::ApplySignalDisplay() {
    const rtl::TIniFile ini(host_.SettingsFileName());
    static constexpr const char* kLimitKeys[3] = {"Rot", "Gelb", "Grün "};
    static constexpr const char* kLimitDefaults[3] = {"20", "40", "100"};
    static constexpr int kLimitFallback[3] = {20, 40, 100};
    static constexpr const char* kBackKeys[3] = {"RotHinterg", "GelbHinterg", "GrünHinterg"};
    // TColor holds blue, green, red from the high byte down, so 0x000080 is dark red and 0x008080
    // dark yellow.
    static constexpr TColor kBack[3] = {0x000080, 0x008080, 0x008000};
    TProgressBar* const bars[3][2] = {
        {PanelRed, PanelUmtsRed}, {PanelYellow, PanelUmtsYellow}, {PanelGreen, PanelUmtsGreen}};
    for (int c = 0; c < 3; ++c) {
        // There are two defaults: the text one serves when the key is missing, the numeric one
        // when the stored text is not a number.
        SignalLimit[c] = Number(ini.ReadString("GSM", kLimitKeys[c], kLimitDefaults[c]), kLimitFallback[c]);
        SignalBackMode[c] = Number(ini.ReadString("GSM", kBackKeys[c], "0"), 0);
        // Mode 0 gives the background the bar's own colour, 1 a grey, and any other value a
        // near-white. The bar colour itself does not depend on the mode.
        const TColor colour = SignalBackMode[c] == 0   ? kBack[c]
                              : SignalBackMode[c] == 1 ? 0x808080
                                                       : 0xF0FBFF;
        // The GSM and UMTS bars of a colour share one limit. The default limits 20, 40 and 100
        // give widths of 30, 60 and 150; an odd limit rounds down, 25 to 37. With a common left
        // edge, each width measures from zero and not from the previous colour's end.
        for (TProgressBar* bar : bars[c]) {
            bar->SetColor(colour);
            bar->SetBarColor(kBack[c]);
            // 1.5 pixels per percent, from the left edge of the red bar.
            bar->SetWidth(SignalLimit[c] * 3 / 2);
            bar->SetLeft(PanelRed->Left());
        }
    }
}

void TFrame_HlpDsk::RestoreMainView() {
    THelpdeskHost& m = host_;
    const THelpdeskPanel panel = m.TransferPanel();
    if (m.SwitchButton() != nullptr) m.SwitchButton()->SetVisible(false);
    // A configuration counts as loaded when its name is not empty. This has to precede the
    // picture's step, which tests whether the tree is visible.
    if (m.PageTree() != nullptr && m.Doc().CfgData.Kopf.CfgName[0] != 0) m.PageTree()->SetVisible(true);
    // The picture returns only while the page tree stays hidden: if it was visible before the view
    // opened, or if no configuration is loaded, whatever its earlier state.
    if (m.MainPicture() != nullptr && m.PageTree() != nullptr && !m.PageTree()->Visible())
        m.MainPicture()->SetVisible(MainPictureWasVisible || m.Doc().CfgData.Kopf.CfgName[0] == 0);
    for (TTreeView* t : {m.PageTree(), m.HelpdeskTree()})
        if (t != nullptr) t->SetHeight(static_cast<int>(m.TreeHeight()));
    for (TTimer* t : {TimerHlpDskTraffic, TimerWartung, TimerKeyChange, TimerLedFremd, TimerBeep})
        t->SetEnabled(false);
    if (m.Gf() != nullptr) m.Gf()->UpdateServiceCenterMenu(false, false);
    // The element type is spelled out so that pointers to different control classes convert to
    // TControl*.
    for (TControl* c :
         std::initializer_list<TControl*>{panel.Data, m.HelpdeskTree(), panel.Traffic, panel.Traffic2})
        if (c != nullptr) c->SetVisible(false);
    if (panel.ActionText != nullptr) panel.ActionText->SetCaption(m.MsgText("MsgAktionTxt"));
}

TImage* TFrame_HlpDsk::Led(const std::string& name) const {
    // Unfilled places in the table are skipped. The result is null when neither search finds an
    // image of that name.
    for (TImage* led : StatusLed)
        if (led != nullptr && led->Name() == name) return led;
    // The LEDs outside the reset list (central server, VPN, fault calls, second interface).
    return dynamic_cast<TImage*>(FindComponent(name));
}

void TFrame_HlpDsk::SetLed(TImage* led, int index) const {
    // A null LED is ignored, so ResetStatusLeds can pass unfilled places of its table.
    if (led != nullptr) ImageListLed->GetBitmap(index, led);
}

void TFrame_HlpDsk::ResetStatusLeds(int count) {
    // Zero, a negative count or one above 98 means the whole table, which also keeps the loop
    // within it; 5 resets places 0 to 4.
    const int n = count <= 0 || count > kStatusLeds ? kStatusLeds : count;
    for (int i = 0; i < n; ++i)
        SetLed(StatusLed[i], kLedNeutral);
}

int TFrame_HlpDsk::FwVersionNumber() const {
    // Only a plain number counts: "431" gives 431, but "4.31" gives 0 because the dot stops the
    // conversion.
    return Number(FwVersion, 0);
}
