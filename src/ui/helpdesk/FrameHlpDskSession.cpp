// The helpdesk view's connection state: the connected and the not-connected state, the
// traffic indicator, the disconnect and reconnect button, the enabling of the command
// buttons, the configuration's options, and what the view keeps and shows of the device's
// reports.
#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/HelpdeskPages.h"
#include "core/HelpdeskReports.h"
#include "core/ProgramContext.h"
#include "rtl/Cp1252.h"
#include "rtl/Dialogs.h"
#include "rtl/Timer.h"
#include "rtl/Utf8.h"
#include "ui/helpdesk/FormClock.h"
#include "ui/helpdesk/FrameHlpDsk.h"
#include "ui/helpdesk/HelpdeskHost.h"
#include "ui/transfer/ConnectionState.h"
#include "vcl/Application.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/Image.h"
#include "vcl/ImageList.h"
#include "vcl/Label.h"
#include "vcl/Menus.h"
#include "vcl/PageControl.h"
#include "vcl/Panel.h"
#include "vcl/ProgressBar.h"
#include "vcl/RichEdit.h"
#include "vcl/TreeView.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace {} // namespace

// ---- The connected and the not-connected state --------------------------------------------

void TFrame_HlpDsk::ShowSessionConnected() {
    TimerHlpDskTraffic->SetInterval(500);
    TimerHlpDskTraffic->SetEnabled(true);
    TrafficBlink = 1;
    THelpdeskHost& m = host_;
    const THelpdeskPanel panel = m.TransferPanel();
    if (panel.Progress != nullptr) panel.Progress->SetVisible(false);
    if (panel.Traffic != nullptr) panel.Traffic->SetVisible(true);
    if (panel.Traffic2 != nullptr) panel.Traffic2->SetVisible(false);
    if (panel.Data != nullptr) panel.Data->SetVisible(true);
    ButtonTrennen->SetEnabled(true);
    ButtonAbbruch->SetEnabled(true);
    ButtonTrennen->SetCaption(TxtTrennen);
    SessionEndDue = 1;
    if (m.Gf() != nullptr) m.Gf()->UpdateServiceCenterMenu(true, true);
}

void TFrame_HlpDsk::ShowReconnectCaption() {
    ButtonTrennen->SetCaption(TxtVerb);
}

void TFrame_HlpDsk::ShowSessionEnded() {
    TimerHlpDskTraffic->SetEnabled(false);
    TimerBeep->SetEnabled(false);
    CloseConfirmDialog();
    // A check page open at the end of the connection shows no run going on.
    if (PanelInbetrieb->Visible()) {
        CheckAllInbTests(false);
        ResetActiveTestLed();
        TimerKeyChange->SetEnabled(false);
        EnableInbTestControls(true);
    }
    if (PanelSysCheck->Visible()) {
        CheckAllSystemTests(false);
        ResetActiveTestLed();
    }
    const THelpdeskPanel panel = host_.TransferPanel();
    SetLed(panel.Traffic, kLedNeutral);
    if (panel.ActionText != nullptr) panel.ActionText->SetCaption(host_.MsgText("MsgAktionTxt"));
    // The transfer dialog that tells the end is hidden behind the view: the view says it, once
    // per session.
    if (SessionEndDue != 0) {
        SessionEndDue = 0;
        RichEditHlpDsk->Lines().Add(host_.Ctx().Text("CfgDatenFkt", "MsgDisconnect"));
    }
    DisableSessionCommands();
}

bool TFrame_HlpDsk::SessionShown() const {
    return ButtonTrennen->Caption() == TxtTrennen;
}

std::array<TButton*, 22> TFrame_HlpDsk::CommandButtons() const {
    return {ButtonWarteSDel,  ButtonHistorie,    ButtonTerminal,  ButtonNetzSpgStoer, ButtonBattSpgStoer,
            ButtonClockSet,   ButtonIsdnStoer,   Button2WegStoer, ButtonWart,         ButtonWarteschl,
            ButtonAsInBTest,  ButtonASKeyChange, ButtonSim,       ButtonSysCheck,     ButtonErstAuslDel,
            ButtonSaboRueck,  ButtonSigTest,     ButtonDebug,     ButtonWartTest,     ButtonDetailsSystem,
            ButtonModemInfos, ButtonVPNSts};
}

void TFrame_HlpDsk::DisableSessionCommands() {
    for (TButton* b : CommandButtons())
        b->SetEnabled(false);
    for (TButton* b : {ButtonUmtsSigTest, ButtonDetails1Weg, ButtonDetails2Weg, ButtonJEZUpload, ButtonBL16})
        b->SetEnabled(false);
    for (TButton* b : PortButton)
        b->SetEnabled(false);
    for (TButton* b : LineBlockButton)
        b->SetEnabled(false);
    for (TButton* b : AreaButton)
        b->SetEnabled(false);
    for (TButton* b : AreaUnblockButton)
        b->SetEnabled(false);
    PanelHistButton->SetVisible(false);
}

void TFrame_HlpDsk::HoldCommandsWithoutSession() {
    if (!SessionShown()) DisableSessionCommands();
}

void TFrame_HlpDsk::TimerHlpDskTrafficTimer(TObject*) {
    TImage* traffic = host_.TransferPanel().Traffic;
    if (traffic == nullptr) return;
    if (TrafficBlink == 1) {
        SetLed(traffic, LabelWartungAktiv->Visible() ? 11 : 8);
        TrafficBlink = 0;
    } else {
        SetLed(traffic, kLedNeutral);
        TrafficBlink = 1;
    }
}

void TFrame_HlpDsk::TimerWartungTimer(TObject*) {
    // The first tick after a report only shows the time; every later one counts a minute.
    if (WartRestMin > 0 && TimerWartung->Interval() == 60000) --WartRestMin;
    TimerWartung->SetInterval(60000);
    if (ButtonWart->Caption() == TxtWartAus) {
        LabelWartungAktiv->SetVisible(true);
        LabelWartungAktiv->SetCaption(Global_Fkt::ReplacePlaceholder(
            host_.Ctx().Text("HlpDsk", WartRestMin == 1 ? "WartungAktivTxtOne" : "WartungAktivTxt"), "%1", std::to_string(WartRestMin)));
        LabelWartungAktiv->SetLeft(CheckBox1->Left() + CheckBox1->Width() + 5);
        AskMaintenanceExtension();
    } else {
        TimerWartung->SetEnabled(false);
        LabelWartungAktiv->SetVisible(false);
    }
    if (WartRestMin <= 0) TimerWartung->SetEnabled(false);
}

void TFrame_HlpDsk::TimerHlpDskTermTimer(TObject*) {
    TimerHlpDskTerm->SetInterval(0);
    // The end of a chunk: the terminal hands its kept text to the view.
    if (host_.HelpdeskTree() != nullptr && host_.HelpdeskTree()->Visible()) host_.TermReceiveChar(0, 1, 2);
}

void TFrame_HlpDsk::ButtonTrennenClick(TObject*) {
    SessionPassword.clear();
    SessionPasswordOk = 0;
    WartOfferShown = 0;
    TimerWartung->SetInterval(1000);
    if (ButtonTrennen->Caption() == TxtVerb) {
        // Reconnect: the view is entered again and the unattended run starts the connection
        // with the command line's fields.
        host_.Command(16);
        host_.OpenHelpdesk();
        GerStatusSeen = 0;
        PanelDetailWeg->SetVisible(false);
        host_.ContinueAutoRun(3);
        return;
    }
    ShowReconnectCaption();
    EnableCommandButtons(false);
    host_.Command(6);
}

void TFrame_HlpDsk::ButtonAbbruchClick(TObject* Sender) {
    THelpdeskHost& m = host_;
    if (m.LeaveForServiceCenter()) return;
    // A command line's run ends the whole program with its view, which the button's caption
    // does not tell: the user's click is asked first; the program's own calls go on. Without a
    // command line leaving goes back to the editor and needs no question.
    if (Sender == ButtonAbbruch && m.CommandLineRun() &&
        Application->MessageBox(m.Ctx().Text("HlpDsk", "MsgLeaveEndsProgram"), m.Ctx().ProgramTitle,
                                rtl::MB_OKCANCEL | rtl::MB_ICONQUESTION) != rtl::IDOK)
        return;
    RestoreMainView();
    if (m.MainPicture() != nullptr) m.MainPicture()->SetVisible(MainPictureWasVisible);
    if (m.Doc().CfgHlpDskSave.Data.Kopf.CfgName[0] != 0) {
        // The user's configuration comes back in place of the device's.
        m.Doc().CfgData = m.Doc().CfgHlpDskSave.Data;
        m.Doc().CfgKunde = m.Doc().CfgHlpDskSave.Kunde;
        m.Doc().CfgHlpDskSave = {};
        m.ShowDocumentAgain();
    } else {
        m.CloseDocument();
    }
    TimerHlpDskTerm->SetInterval(0);
    m.EnableMainControls(true);
    m.Command(14);
    SetVisible(false);
    m.ShowActiveFrame(true);
    if (m.Gf() != nullptr) m.Gf()->UpdateServiceCenterMenu(false, false);
    // The view goes once its messages are closed.
    m.ScheduleViewClose();
    if (!m.CommandLineRun()) {
        // No command line started the run, so nobody waits for its end: the user is back at
        // the configuration editor, which no other way reaches from the start's helpdesk run.
        m.EndHelpdeskRun();
        return;
    }
    // The command line's helpdesk run ends with the view: the unattended run closes the
    // program.
    m.Window().SetVisible(false);
    m.ContinueAutoRun(2);
}

void TFrame_HlpDsk::ButtonClockSetClick(TObject*) {
    TForm_Clock dialog(this, host_.Ctx(), host_.Gf());
    dialog.ShowModal();
}

void TFrame_HlpDsk::ButtonTerminalClick(TObject*) {
    host_.Command(1);
}

void TFrame_HlpDsk::ButtonHistorieClick(TObject*) {
    LabelHistAktion->SetCaption(ButtonHistorie->Caption());
    PanelHistButton->SetVisible(!PanelHistButton->Visible());
}

void TFrame_HlpDsk::ButtonWarteschlClick(TObject*) {
    host_.Command(13);
}

void TFrame_HlpDsk::ButtonPortClick(TObject* Sender) {
    for (int i = 0; i < 10; ++i)
        if (Sender == PortButton[i]) {
            // The device answers with the port's new state in its next report.
            const auto port = static_cast<std::size_t>(FirstPort + i);
            host_.SendSwitchOrClock(static_cast<std::uint8_t>(port), Io.portState[port], 0, "");
            return;
        }
}

void TFrame_HlpDsk::EnableCommandButtons(bool enable) {
    for (TButton* b : CommandButtons())
        b->SetEnabled(enable);
    for (TButton* b : PortButton)
        b->SetEnabled(enable);
    for (TButton* b : LineBlockButton)
        b->SetEnabled(enable);
    if (host_.Gf() != nullptr) {
        const Global_Fkt& gf = *host_.Gf();
        if (gf.HasSchnittstFunction(3) || gf.HasSchnittstFunction(5) || gf.HasSchnittstFunction(6) ||
            gf.HasSchnittstFunction(13))
            ButtonBL16->SetEnabled(enable);
    }
    for (TButton* b : AreaUnblockButton)
        b->SetEnabled(enable);
    if (WayType[0] == 3 || WayType[0] == 7) ButtonDetails1Weg->SetEnabled(enable);
    if (WayType[1] == 3 || WayType[0] == 7) ButtonDetails2Weg->SetEnabled(enable);
    ButtonErstAuslDel->SetEnabled(enable && FwVersionNumber() >= 400);
    // The sabotage reset is offered only over a serial or USB link.
    LocalLink = host_.Connection().LocalLink ? 1 : 0;
    ButtonSaboRueck->SetEnabled(enable && LocalLink == 1);
    AnyPwdRight2 = 0;
    for (const TCfgPasswort& pwd : host_.Doc().CfgData.Passwort)
        if (pwd.Sp[1] != 0) AnyPwdRight2 = 1;
    ButtonDetailsSystem->SetEnabled(enable && AnyPwdRight2 == 1);
    ButtonModemInfos->SetEnabled(enable && AnyPwdRight2 == 1);
    ArrangeTestButtons(enable);
    LoadConsoleRight();
    ButtonJEZUpload->SetEnabled(enable);
    if (host_.Ctx().ServiceCenterMode != 0) {
        ButtonTrennen->SetEnabled(false);
        ButtonAbbruch->SetEnabled(true);
    } else {
        ButtonTrennen->SetEnabled(true);
        ButtonAbbruch->SetEnabled(!enable);
    }
    PanelHistButton->SetVisible(false);
    // The buttons the rules above leave as they were (a path's details, the sixteenth block
    // button) and those the reports and pages enable go off with the session too.
    if (!enable) DisableSessionCommands();
    if (WartFrame != nullptr) ShowWartTestPage(false);
}

// ---- The configuration's options ---------------------------------------------------------

void TFrame_HlpDsk::ApplyCfgOptions() {
    const TCfgKunde& k = host_.Doc().CfgKunde;
    const bool areas = k.OptBereich != 0;
    TabSheet2->SetTabVisible(areas);
    if (host_.Doc().CfgData.Geraet.GrpTyp != 2) {
        LabelBerH->SetVisible(areas);
        for (TLabel* l : LineAreaLabel)
            l->SetVisible(areas);
    }
    LiFktOption = k.OptLiFkt;
    if (LineVariant == 0 || LineVariant == 1 || LineVariant == 3) {
        const bool alt = LiFktOption != 0;
        std::copy_n(alt ? ModLineCountAlt : ModLineCountStd, 19, ModLineCount);
        std::copy_n(alt ? ModPortCountAlt : ModPortCountStd, 19, ModPortCount);
    }
    bool show = false;
    if ((k.OptLiBlocken & 1) != 0) {
        show = true;
        BlockSingleLines = (k.OptLiBlocken & 0xC) == 0 ? 1 : 0;
        BlockAllVariant8 = (k.OptLiBlocken & 8) != 0 ? 1 : 0;
    }
    ShowAreaBlockRows(show && BlockSingleLines == 1);
    for (TButton* b : LineBlockButton)
        b->SetVisible(show);
    LabelBlocken->SetVisible(show);
    ButtonBL16->SetVisible(show);
    for (TPanel* p : {PanelLineBu9_15, PanelLineBu3_8, PanelLineBu1_2})
        p->SetWidth(show ? 33 : 1);
    bool cyclic = false;
    if ((k.OptLiBlocken & 2) != 0) {
        for (const auto& z : host_.Doc().CfgData.ZielNsl) {
            std::uint32_t a = 0, b = 0;
            const auto* raw = reinterpret_cast<const std::uint8_t*>(&z);
            std::memcpy(&a, raw + 1549, 4);
            std::memcpy(&b, raw + 1557, 4);
            if (a != 0 || b != 0) cyclic = true;
        }
    }
    UseChannel[0] = k.UseNsl != 0 ? 1 : 0;
    UseChannel[1] = k.UseSms != 0 ? 1 : 0;
    UseChannel[2] = k.UseVoice != 0 ? 1 : 0;
    UseChannel[3] = k.UseEMail != 0 ? 1 : 0;
    LabelStsVbCheck->SetVisible(cyclic);
    Led("ImageStsVbCheck")->SetVisible(cyclic);
}

void TFrame_HlpDsk::ShowAreaBlockRows(bool show) {
    for (int i = 0; i < 16; ++i) {
        AreaLineLabel[i]->SetVisible(show);
        AreaUnblockButton[i]->SetVisible(show);
        AreaAddrLabel[i]->SetVisible(show);
    }
}

// ---- What the device reports --------------------------------------------------------------

void TFrame_HlpDsk::ShowSystemInfo(const std::uint8_t* report, std::size_t len, int typeCode,
                                   const std::string& identityText, const std::string& versionNumber,
                                   int identityByte) {
    // A short or damaged first report is refused whole: nothing of an earlier device stays
    // half replaced.
    const std::optional<hdreport::SystemInfo> info = hdreport::DecodeSystemInfo(report, len);
    if (!info) {
        RefuseReport(len > 0 && report != nullptr ? report[0] : -1, len);
        return;
    }
    HdDevTyp = static_cast<std::uint32_t>(typeCode);
    FwVersion = versionNumber;
    DevVariant = identityByte;
    ModulOffBits = info->moduleOff;
    const bool maintenance = info->maintenance;
    Led("ImageLedWartung")->SetVisible(maintenance);
    if (auto* label = dynamic_cast<TLabel*>(FindComponent("LabelWartung"))) label->SetVisible(maintenance);
    // The maintenance switch, where no interface function holds the maintenance key.
    if (maintenance && host_.Doc().CfgData.SchnittstAllg.WLokal == 0 &&
        host_.Doc().CfgData.SchnittstAllg.WRemote == 0)
        ButtonWart->SetVisible(true);
    SetLed(Led("ImageLedCfg"), info->granted ? 2 : 3);
    LabelDeviceTypeWert->SetCaption(Global_Fkt::FormatDevTypText(identityText));
    LabelSerialNrWert->SetCaption(host_.Doc().CfgKunde.SerNo);
    LineVariant = host_.Doc().CfgData.Geraet.GrpTyp;
    VirtNodeAdded = 0;
    Global_Fkt* gf = host_.Gf();
    const auto has = [gf](int f) { return gf != nullptr && gf->HasSchnittstFunction(f); };
    bool panel = false;
    for (int f : {3, 4, 8, 6, 5, 13})
        panel = panel || has(f);
    if (panel && gf != nullptr)
        GmaVariant = gf->GetFirstModulVariant();
    else if (host_.Doc().CfgData.Geraet.GrpTyp != 0)
        GmaVariant = static_cast<std::int32_t>(host_.Doc().CfgData.Geraet.GrpTyp);

    // A customer name breaks into rows of 20 characters.
    std::string name = rtl::FromRecordText(host_.Doc().CfgKunde.KndName);
    for (std::size_t at : {19u, 39u, 59u})
        if (rtl::Utf8Length(name) > at + 1) name.insert(rtl::Utf8Offset(name, at), " ");
    LabelKundeWert->SetCaption(name);
    // The user's name field holds the name (20 characters) and behind it the time text.
    const char* user = host_.Doc().CfgData.Kopf.UserName;
    LabelKonfiguriertWert->SetCaption(rtl::FromRecordText(user, 20));
    const std::string time(user + 21, strnlen(user + 21, 24));
    LabelTimeWert->SetCaption(
        time.find(':') != std::string::npos
            ? time
            : Global_Fkt::DeviceTimeToText(static_cast<std::uint32_t>(hdreport::VersionNumber(time))));
    if (FwVersionNumber() >= 400) {
        TabSheet2->SetTabVisible(true);
        for (TButton* b : LineBlockButton)
            b->SetVisible(true);
        ButtonBL16->SetVisible(true);
        ButtonErstAuslDel->SetEnabled(true);
    }
    // The key controls of the devices that hold keys.
    const bool keys = HdDevTyp != 0 && HdDevTyp != 1 && HdDevTyp != 4 && HdDevTyp != 6 && HdDevTyp != 10;
    Led("ImageLedKey")->SetVisible(keys);
    LabelKey->SetVisible(keys);
    for (TControl* c : std::initializer_list<TControl*>{ChBoxKey, ButtonAsKey, Led("ImageLedKey1"), LabelKey1,
                                                        LabelKeyAvail})
        c->SetVisible(keys);
    LoadWartTestRight();
    LoadGmaLabel();
    ArrangeTestButtons(true);

    std::uint32_t typeWords[16];
    for (int i = 0; i < 16; ++i)
        typeWords[i] = host_.Doc().CfgData.Modul[i].Typ;
    const hdpage::ModuleCounts counts{host_.Ctx().ModulLineCountStd, host_.Ctx().ModulPortCountStd,
                                      host_.Ctx().ModulLineCountAlt, host_.Ctx().ModulPortCountAlt};
    Modules = hdpage::BuildModuleTree(typeWords, host_.Doc().CfgData.Modul[1].Variante, GmaVariant, has,
                                      host_.Doc().CfgData.Geraet.GrpTyp, counts);
    std::copy_n(Modules.lines, 19, ModLineCount);
    std::copy_n(Modules.ports, 19, ModPortCount);
    std::copy_n(Modules.linesStd, 19, ModLineCountStd);
    std::copy_n(Modules.portsStd, 19, ModPortCountStd);
    std::copy_n(Modules.linesAlt, 19, ModLineCountAlt);
    std::copy_n(Modules.portsAlt, 19, ModPortCountAlt);
    Io.lineKonfig.fill(0);
    Io.portKonfig.fill(0);
    BuildHelpdeskTree();
}

void TFrame_HlpDsk::BuildHelpdeskTree() {
    TTreeView* tree = host_.HelpdeskTree();
    if (tree == nullptr) return;
    std::string text;
    if (host_.Doc().CfgData.Geraet.GrpTyp == 2) {
        // The line/port layout: the configuration tree's line groups, with their halves.
        text = host_.Ctx().Text("HlpDsk", "StrTreeKnoten0LiPo") + "\r\n";
        bool copy = false;
        if (host_.PageTree() != nullptr)
            for (int i = 0; i < host_.PageTree()->Items().Count(); ++i) {
                const std::string& t = host_.PageTree()->Items()[i]->Text();
                if (t == host_.Ctx().TreeNodeText[24]) copy = false;
                if (copy) {
                    text += "\t" + t;
                    for (int g = 0; g < 4; ++g)
                        if (t == hdpage::LineGroupText(g)) text += " (" + hdpage::LineGroupText(16 + g) + ")";
                    text += "\r\n";
                }
                if (t == host_.Ctx().TreeNodeText[23]) copy = true;
            }
    } else {
        text = TxtTreeRoot + "\r\n";
        for (int n = 0; n < Modules.nodeCount; ++n) {
            const auto& node = Modules.nodes[n];
            const std::uint8_t type = Modules.types[node.slot];
            const std::string name = node.entry >= 0         ? host_.Ctx().TreeNodeText[node.entry]
                                     : node.entry == -1      ? host_.Ctx().Text("HlpDsk", "LabelSysGMA1")
                                     : host_.Gf() != nullptr ? host_.Gf()->GetZusatzBgName(type)
                                                             : std::string("**");
            text += "\t(" + std::to_string(node.slot) + ") " + name + "\r\n";
        }
    }
    tree->LoadFromText(text);
    tree->SetImages(ImageListLEDTree);
    tree->SetVisible(true);
    // The first module's page shows at once.
    if (tree->Items().Count() >= 2) tree->Items()[1]->SetSelected(true);
}

void TFrame_HlpDsk::LoadLinePortNames() {
    for (std::size_t i = 0; i < LineName.size(); ++i)
        LineName[i] = rtl::FromRecordText(host_.Doc().CfgData.Linie[i].Txt);
    for (std::size_t i = 0; i < PortName.size(); ++i)
        PortName[i] = rtl::FromRecordText(host_.Doc().CfgData.Port[i].Bez);
    // The configuration's view of the lines and ports until the device reports its own.
    for (std::size_t i = 0; i < Io.lineKonfig.size(); ++i)
        Io.lineKonfig[i] = LineName[i].empty() ? 0 : 1;
    for (std::size_t i = 0; i < Io.portKonfig.size(); ++i)
        Io.portKonfig[i] = PortName[i].empty() ? 0 : 1;
    ShowLinePortStates();
}

void TFrame_HlpDsk::ShowReport(int subCode, const std::uint8_t* payload, std::size_t len) {
    if (payload == nullptr) return;
    switch (subCode) {
    case hdreport::kStatusSystem:
        ShowStatusSystem(payload, len);
        return;
    case hdreport::kStatusGer:
    case hdreport::kKonfigIo:
    case hdreport::kKonfigIoBer:
        ShowStatusGer(payload, len);
        return;
    case hdreport::kStatusIpDev:
        ShowStatusIpDev(payload, len);
        return;
    case hdreport::kKonfigZiele:
        ShowKonfigZiele(payload, len);
        return;
    case hdreport::kSysChkResp:
        ShowSystemTestResult(payload, len);
        return;
    case hdreport::kInbChkResp:
        // While the maintenance test page is open its test mode answers; the commissioning
        // test's otherwise.
        if (WartFrame != nullptr)
            ShowWartTestReport(payload, len);
        else
            ShowInbTestResult(payload, len);
        return;
    default:
        return;
    }
}

void TFrame_HlpDsk::RefuseReport(int code, std::size_t len) {
    host_.WriteLog("HD report " + std::to_string(code) + " refused: " + std::to_string(len) + " bytes");
}

void TFrame_HlpDsk::ShowStatusGer(const std::uint8_t* report, std::size_t len) {
    // Before the system information has built the tree there is nothing to show it on.
    if (host_.HelpdeskTree() == nullptr || host_.HelpdeskTree()->Items().Count() <= 1) return;
    hdreport::IoOptions o;
    o.version = FwVersionNumber();
    o.blockMapVersion = BlockMapVersion;
    o.areaFromLines = BlockSingleLines != 0;
    o.blockAllLines = BlockAllVariant8 != 0;
    if (hdreport::ApplyIoReport(Io, report, len, o) != hdreport::Applied::Ok) {
        RefuseReport(len > 0 ? report[0] : -1, len);
        return;
    }
    if (Io.statusSeen) GerStatusSeen = 1;
    TTreeNodes& nodes = host_.HelpdeskTree()->Items();
    if (Io.virtPresent && VirtNodeAdded == 0) {
        // The virtual lines get their node once, at the top of the root's children.
        nodes.AddChildFirst(nodes.GetFirstNode(), host_.Ctx().TreeNodeText[hdpage::kKindVirtual]);
        VirtNodeAdded = 1;
    }
    if (report[0] == hdreport::kStatusGer) {
        if (Io.devOutAInv != 0) PortInvLabel[3]->SetVisible(true);
        if (Io.devOutBInv != 0) PortInvLabel[2]->SetVisible(true);
        TImage* sabo = Led("ImageSaboAktiv");
        if (Io.saboState == 0) {
            SetLed(sabo, hdreport::kLedGrey);
            ButtonSaboRueck->SetEnabled(false);
        } else {
            SetLed(sabo, hdreport::kLedRed);
            if (LocalLink != 0) ButtonSaboRueck->SetEnabled(true);
        }
    }
    ShowLinePortStates();
    HoldCommandsWithoutSession();
}

void TFrame_HlpDsk::ShowLinePortStates() {
    ShowTreeNodeStates(3);
    // The selected node's page again, with the new states.
    host_.HelpdeskTreeChanged();
}
