// The conversion center's link messages and supervision timers: every engine reports through
// a relay window of its own, so that the messages of an engine that has gone (a late word of
// its link) never reach the row that runs now; received bytes go to the engine's parser, the
// link's coming up starts the login, and the timers resend, give up or end a set-up that hangs.
#include "ui/convcenter/FormConversionCenter.h"

#include "convcenter/BatchRules.h"
#include "core/CfgDocument.h"
#include "core/ProgramContext.h"
#include "link/Cfgdatenfkt.h"
#include "rtl/Messages.h"
#include "rtl/Timer.h"
#include "ui/convcenter/ConvCenterHost.h"
#include "ui/transfer/ConnectionDisplay.h"
#include "ui/convcenter/ConvCenterRelay.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/Panel.h"
#include "vcl/StyledControls.h"

#include <cstdio>
#include <span>

namespace {

/// Terminal, history output and a kept helpdesk connection are quiet by nature.
bool LongRunning(const Cfg_Daten_Fkt& e) {
    return (e.ConnMode == Cfg_Daten_Fkt::HISTORY_AUSGABE && e.Connected != 0) ||
           (e.ConnMode == Cfg_Daten_Fkt::HELPDESK && e.KeepAliveState == 1) ||
           (e.ConnMode == Cfg_Daten_Fkt::TERMINAL && e.Connected != 0);
}

} // namespace

void TFormConversion_Center::RelayMessage(TEngineRelay& relay, TMessage& m) {
    // A relay whose engine is being made holds its messages until the engine stands; a
    // relay whose engine has gone drops them.
    if (relay.Engine == nullptr) {
        if (relay.Constructing && m.Msg != WM_LINK_DATA)
            rtl::PostMessage(relay.Handle(), m.Msg, m.WParam, m.LParam);
        return;
    }
    if (relay.Engine != CfgDaten_ISDN1 && relay.Engine != CfgDaten_KZV) return;
    const bool server = relay.Engine == CfgDaten_KZV;
    // An unattended run never waits at a box: what the engine would ask is logged.
    TUnattendedBoxes quiet(*this);
    switch (m.Msg) {
    case WM_LINK_DATA:
        CmGetData(server, static_cast<std::size_t>(m.WParam),
                  reinterpret_cast<const std::uint8_t*>(m.LParam));
        return;
    case WM_LINK_ABORT:
        // 99 is the link's own word that it broke.
        if (server && RemoteWay == 2 && m.WParam == 99 && CfgDaten_KZV->ServerDevConnected != 0) {
            ServerLinkLostWithDevice();
            return;
        }
        if (server && RemoteWay != 2 && m.WParam != 97) {
            // The server link went while a direct row runs: it only takes the server away.
            ServerLinkLost();
            return;
        }
        CmAbbruch(static_cast<int>(m.WParam));
        return;
    case WM_LINK_CONNECTED:
        OnLinkConnected(server);
        return;
    case WM_LINK_ERROR:
        OnLinkError(static_cast<int>(m.WParam));
        return;
    case WM_LINK_STATUS:
        OnLinkStatus(static_cast<std::size_t>(m.WParam), reinterpret_cast<const std::uint8_t*>(m.LParam));
        return;
    case WM_LINK_CALLBACK:
        CallBackMessage(static_cast<int>(m.WParam));
        return;
    default:
        return;
    }
}

void TFormConversion_Center::Dispatch(TMessage& m) {
    // The engines report to their relays; the dialog-closed word is the window's own.
    if (m.Msg == WM_DIALOG_CLOSED) {
        DialogClosed = 1;
        return;
    }
    TForm::Dispatch(m);
}

void TFormConversion_Center::CmGetData(bool server, std::size_t count, const std::uint8_t* bytes) {
    WriteLog("GetData RemoteWay:" + std::to_string(RemoteWay), true);
    if (bytes == nullptr || count == 0) return;
    if (!TimerDisconnet->Enabled()) {
        if (server && CfgDaten_KZV != nullptr) CfgDaten_KZV->Connected = 1;
        if (!server && CfgDaten_ISDN1 != nullptr) {
            CfgDaten_ISDN1->Connected = 1;
            SetState(1);
        }
    }
    if (server) {
        if (CfgDaten_KZV != nullptr && conn_.KZVState != 0)
            CfgDaten_KZV->ServerFeed(std::span<const std::uint8_t>(bytes, count));
        return;
    }
    // The device's text outside frames is the terminal's, and the helpdesk view's.
    const bool terminal = VerbAktion == Cfg_Daten_Fkt::HELPDESK ||
                          VerbAktion == Cfg_Daten_Fkt::HISTORY_AUSGABE || RadioButtonTerminal->Checked();
    for (std::size_t i = 0; i < count; ++i) {
        // The engine may end the row inside; bytes after that are dropped.
        Cfg_Daten_Fkt* e = CfgDaten_ISDN1;
        if (e == nullptr) return;
        if (e->ReceiveByte(bytes[i])) continue;
        if (RadioButtonUpdate->Checked() && e->ExpectedAnswer == 65 && BootScanArmed)
            e->ScanBootBanner(bytes[i], static_cast<int>(count));
        if (terminal) host_.Display().TermReceiveChar(bytes[i], i, count);
    }
}

void TFormConversion_Center::StopTimer() {
    WriteLog("Stop Timer()", true);
    for (TTimer* t : {TimerCfgData, TimerCtrl, TimerDisconnet})
        t->SetEnabled(false);
    const bool deviceUp = (CfgDaten_KZV != nullptr && CfgDaten_KZV->ServerDevConnected != 0) ||
                          (CfgDaten_ISDN1 != nullptr && CfgDaten_ISDN1->Connected != 0);
    if (!deviceUp) TimerKeepAlive->SetEnabled(false);
    TimerUserRequest->SetEnabled(false);
    TimerKZVKeepAlive->SetEnabled(false);
}

void TFormConversion_Center::SetState(int sts) {
    if (SetStateBusy) return;
    SetStateBusy = true;
    WriteLog("SetState Sts:" + std::to_string(sts), true);
    const int record = RunRow();
    if (record >= 0 && !table_.Row(record)[convcenter::fDateiname].empty() && !ReadMode()) {
        TCfgDocument& doc = host_.Doc();
        if (sts == 1) {
            // The grid shows only the row of the running connection.
            if (!table_.Filtered()) {
                table_.SetFilter(convcenter::RowFilter(table_.Row(record)));
                RefreshGrid();
                GotoRecord(record);
            }
            host_.EnableNewButton(false);
        } else {
            doc.FramesReady = 0;
            table_.ClearFilter();
            RefreshGrid();
            GotoRecord(record);
            host_.EnableNewButton(true);
            doc.FramesReady = 1;
        }
    }
    if (ReadMode()) ButtonAnwahl->SetEnabled(sts == 0);
    ButtonTrennen->SetEnabled(sts == 1);
    if (CfgDaten_KZV != nullptr && CfgDaten_KZV->ServerDevConnected != 0) DBNavigator->SetEnabled(sts == 0);
    for (TControl* c :
         std::initializer_list<TControl*>{ButtonDatenScan, ButtonLoadFile, ButtonExpFile, ChBoxReadModus})
        c->SetEnabled(sts == 0 && store_->Writable());
    if (sts == 0) {
        TimerAufbau->SetEnabled(false);
        VerbAufbau = false;
        host_.Display().ShowStatusText(3, "");
    } else {
        host_.Display().ShowStatusText(3, MsgVerbTxt[14]);
    }
    SetStateBusy = false;
}

void TFormConversion_Center::OnLinkConnected(bool server) {
    WriteLog(RadioButtonEmpf->Checked() ? "CONNECT (Konfig) erhalten" : "CONNECT erhalten", true);
    if (server) {
        // The link to the central server stands: the registration begins.
        if (CfgDaten_KZV != nullptr && conn_.KZVState != 0) CfgDaten_KZV->ServerStart();
        return;
    }
    VerbAufbau = false;
    TimerAufbau->SetEnabled(false);
    const bool again = WayIdx == -1;
    WayIdx = -1;
    if (CfgDaten_ISDN1 == nullptr) return;
    // The helpdesk and the terminal last as long as the link: the step names them.
    ShowProgress(VerbAktion == Cfg_Daten_Fkt::HELPDESK   ? MsgVerbTxt[10]
                 : VerbAktion == Cfg_Daten_Fkt::TERMINAL ? RadioButtonTerminal->Caption()
                                                         : Text("TxtStepLogin"));
    // The link came back after it broke (the service-centre mode's one reconnect): the device
    // begins a new session, and so does the engine, so that its login takes the action up
    // from the start instead of talking on to a device that has forgotten it.
    if (again) CfgDaten_ISDN1->ResetDeviceSession();
    CfgDaten_ISDN1->Connected = 1;
    Device().StoreError = 0;
    SetState(1);
    CfgDaten_ISDN1->Connect();
}

void TFormConversion_Center::OnLinkError(int reason) {
    WriteLog("Timer Stopp:", true);
    StopTimer();
    if (reason != 98) return;
    // The device answered a send with its result; a refusal ends the connection right after
    // this message, so the row is written only when that end did not come.
    sendResultPending_ = true;
    PostToSelf([this] {
        if (!sendResultPending_) return;
        sendResultPending_ = false;
        WriteRowResults("", 2);
        RowLine(Text("TxtRowSent"), false);
        if (ReadMode()) {
            EndRowConnection();
            return;
        }
        ButtonTrennenClick(nullptr);
    });
}

void TFormConversion_Center::OnLinkStatus(std::size_t count, const std::uint8_t* text) {
    if (text == nullptr) return;
    WriteLog(std::string(reinterpret_cast<const char*>(text), count), true);
}

void TFormConversion_Center::CallBackMessage(int way) {
    WriteLog("CallBackMessage", false);
    RemoteWay = static_cast<std::uint32_t>(way);
    conn_.CallbackPending = false;
    if (RemoteWay != 0 && CfgDaten_ISDN1 != nullptr) {
        CfgDaten_ISDN1->ExpectedAnswer = 21;
        CfgDaten_ISDN1->SendCmd('1', 'A', 0);
        CfgDaten_ISDN1->Connected = 1;
        SetState(1);
    }
    host_.Display().ShowStatusText(3, MsgVerbTxt[14]);
    if (!Visible()) Show();
}

void TFormConversion_Center::TimerCfgDataTimer(TObject*) {
    TUnattendedBoxes quiet(*this);
    WriteLog("TimerCfgData", false);
    Cfg_Daten_Fkt* e = RemoteWay == 2 ? CfgDaten_KZV : RemoteWay == 1 ? CfgDaten_ISDN1 : nullptr;
    if (e != nullptr && LongRunning(*e)) {
        if (e == CfgDaten_KZV) TimerCfgData->SetEnabled(false);
        return;
    }
    WriteLog("CfgDataTimer", false);
    // The engine resends while its retries last (on TCP and the server it only counts down).
    if (e != nullptr) {
        const Cfg_Daten_Fkt::TimeoutStep step = e->AnswerTimeout();
        if (step == Cfg_Daten_Fkt::TimeoutStep::Resent || step == Cfg_Daten_Fkt::TimeoutStep::NotRepeated)
            return;
    }
    StopTimer();
    WriteLog("Timer: Gerät antwortet nicht", false);
    if (CfgDaten_ISDN1 != nullptr) {
        CfgDaten_ISDN1->Connected = 0;
        if (WayIdx == -1) WayIdx = 0;
    }
    SetState(0);
    if (host_.HelpdeskViewShown()) host_.CloseHelpdeskView();
    for (Cfg_Daten_Fkt* engine : {CfgDaten_ISDN1, CfgDaten_KZV})
        if (engine != nullptr && engine->FwFile != nullptr) {
            std::fclose(engine->FwFile);
            engine->FwFile = nullptr;
        }
    RowProblem = MsgVerbTxt[1];
    if (ReadMode()) {
        // The row is given up and the run goes on with the next one.
        GoOn(false);
        return;
    }
    AddInfoLine(MsgVerbTxt[1]);
    Notice(MsgVerbTxt[1]);
    // The device is not left connected to a connection nobody watches.
    ButtonTrennenClick(nullptr);
}

void TFormConversion_Center::TimerKeepAliveTimer(TObject*) {
    WriteLog("Timer KeepAlive", false);
    if (CfgDaten_KZV != nullptr && CfgDaten_KZV->Connected != 0) {
        CfgDaten_KZV->SendKeepAlive();
        return;
    }
    if (CfgDaten_ISDN1 != nullptr && CfgDaten_ISDN1->Connected != 0) CfgDaten_ISDN1->SendKeepAlive();
}

void TFormConversion_Center::KeepAliveCommand(bool on) {
    TimerKeepAlive->SetInterval(9000);
    TimerKeepAlive->SetEnabled(on);
}

Cfg_Daten_Fkt* TFormConversion_Center::CommandEngine() const {
    // Only an engine the window still holds: one it deleted is never taken, even where a new
    // one came to the same place.
    Cfg_Daten_Fkt* active = host_.ActiveCfgDaten();
    for (Cfg_Daten_Fkt* own : {CfgDaten_KZV, CfgDaten_ISDN1})
        if (own != nullptr && own == active) return own;
    return nullptr;
}

bool TFormConversion_Center::TransferActionChosen() const {
    return RadioButtonEmpf->Checked() || RadioButtonSenden->Checked() || RadioButtonUpdate->Checked();
}

void TFormConversion_Center::HlpDskCommand(int cmd, std::uint8_t a, std::uint8_t b, const std::string& s1,
                                           const std::string& s2, const std::string& s3, const std::string& s4) {
    RunHlpDskCommand(host_.HelpdeskWindows(), this, cmd, a, b, s1, s2, s3, s4);
}

void TFormConversion_Center::TimerCtrlTimer(TObject*) {
    WriteLog("TimerCtrl", false);
}

void TFormConversion_Center::TimerUserRequestTimer(TObject*) {
    TUnattendedBoxes quiet(*this);
    WriteLog("TimerUserRequest", false);
    TimerUserRequest->SetEnabled(false);
    Cfg_Daten_Fkt* e = RemoteWay == 2 ? CfgDaten_KZV : RemoteWay == 0 ? nullptr : CfgDaten_ISDN1;
    if (RadioButtonUpdate->Checked()) {
        // A device in its boot loader answers the key with its banner.
        BootScanArmed = true;
        if (e != nullptr) e->SendTermChar('l');
        return;
    }
    if (RadioButtonTerminal->Checked()) {
        // A console without a login answer is the terminal's all the same.
        HlpDskCommand(1);
        return;
    }
    host_.DeleteHelpdeskView();
    StopTimer();
    RowProblem = MsgVerbTxt[1];
    if (e != nullptr) {
        const std::string text = e->Texts[Cfg_Daten_Fkt::MsgOnlyBootKernel];
        AddInfoLine(text);
        WriteLog(text, false);
        Notice(text);
    }
    // No answer to the login: as a connection that was lost, so that the second way or the
    // next row follows.
    CmAbbruch(99);
}

void TFormConversion_Center::TimerAufbauTimer(TObject*) {
    TUnattendedBoxes quiet(*this);
    WriteLog("TimerAufbau", false);
    TimerAufbau->SetEnabled(false);
    if (ReadMode()) {
        // A set-up that hangs ends the attempt: the second way or the next row follows.
        RowProblem = MsgTxt[19];
        if (CfgDaten_ISDN1 != nullptr) CfgDaten_ISDN1->Disconnect();
        CmAbbruch(99);
        return;
    }
    AddInfoLine(MsgTxt[19]);
    ButtonTrennenClick(nullptr);
}

void TFormConversion_Center::TimerDisconnetTimer(TObject*) {
    TUnattendedBoxes quiet(*this);
    if (DisconnectTicks > 0) --DisconnectTicks;
    if (DisconnectTicks > 0) {
        // The server's device was asked to go by CloseConnection; its registration stays.
        if (CfgDaten_ISDN1 != nullptr && CfgDaten_ISDN1->Connected != 0) {
            WriteLog("Way1 DeviceTrennen", false);
            CfgDaten_ISDN1->Disconnect();
        }
        return;
    }
    WriteLog("TimerDisconnet", false);
    TimerDisconnet->SetEnabled(false);
    disconnecting_ = false;
    SetState(0);
    host_.PrepareProgressPanel(4);
    host_.Display().HideTransferPanel();
    if (ChBoxReadModus->Checked()) ChBoxReadModus->SetChecked(false);
    WriteLog("ConvTool: ChBoxReadModus false", true);
    if (CfgDaten_ISDN1 != nullptr) {
        WriteLog("DisconnectTimer()-> delete CfgDaten_ISDN1", false);
        DeleteEngine(CfgDaten_ISDN1);
    }
    // The operator's row has no step any more; a run's summary stays.
    if (stepShown_) {
        stepShown_ = false;
        progress_.clear();
        LabelRunState->SetCaption("");
    }
    AddInfoLine(MsgVerbTxt[15]);
}

void TFormConversion_Center::TimerStoppImportTimer(TObject*) {
    WriteLog("Timer StoppImport", false);
    TimerStoppImport->SetEnabled(false);
}

void TFormConversion_Center::RestartAnswerTimer() {
    TimerCfgData->SetEnabled(false);
    TimerCfgData->SetEnabled(true);
}
