// The device's step acknowledgement BSTAT_ACK: by connection mode and the request that was
// acknowledged (ExpectedAnswer), the next request of the connection.
#include "link/Cfgdatenfkt.h"

#include "rtl/Messages.h"
#include "rtl/Timer.h"

// Moves a connection on by one step each time the device acknowledges. HandleStatAck stops the
// user request timer and picks a handler by ConnMode: StatAckTransfer for configuration and voice
// data, StatAckService for the other modes. The handlers compare ExpectedAnswer, which the request
// senders set to the code they last sent, and send the request that follows. Where a request does
// not set it, the step is kept in a flag of its own or set by hand. ConnMode may change on the
// way, so that one connection runs voice first and configuration after it.
void Cfg_Daten_Fkt::HandleStatAck() {
    StopTimer(TimerUserRequest);
    host_.WriteLog("<-- BSTAT_ACK");
    switch (ConnMode) {
    case CFG_EMPF:
    case CFG_SENDEN:
    case VOICE_SENDEN:
    case VOICE_EMPF:
    case WEITERLEITEN:
        StatAckTransfer();
        break;
    // In mode 99 an acknowledgement only reports the error; no further request goes out from here.
    case 99:
        ReportError();
        break;
    default:
        StatAckService();
        break;
    }
}

// SendClock does not touch ExpectedAnswer, so the step is set here, before the command goes out.
// 0x0E keeps it apart from the data function codes 1, 3 and 5 that the sending modes test for.
void Cfg_Daten_Fkt::SendClockStep() {
    host_.WriteLog("Uhrzeit senden");
    ExpectedAnswer = 0x0E;
    SendClock();
}

// The numbers tested are the function codes SendDataFct stored: 1 write request, 2 read request, 3
// stop, 5 delete. The first argument of SendDataFct is the data type, 1 for configuration and 2
// for voice. An acknowledgement that matches no step falls into the last else, which starts the
// sequence.
void Cfg_Daten_Fkt::StatAckTransfer() {
    switch (ConnMode) {
    case CFG_EMPF:
        if (ExpectedAnswer == 2) {
            host_.WriteLog("<-- CFG_EMPF State DKMD_DAFCT_RD_REQ");
            SendDataFct(1, 4);
        } else if (ExpectedAnswer == 3) {
            ReportError();
            host_.WriteLog("<-- CFG_EMPF State DKMD_DAFCT_STOP");
            // An automatic update still needs the connection, so it stays open and the owner
            // window is told that the configuration has arrived. Otherwise the transfer ends here.
            if (host_.AutoUpdateActive()) {
                host_.WriteLog("Verbindung wird nicht getrennt wegen autom. Update");
                SetCurConn();
                rtl::SendMessage(OwnerWnd, WM_CFG_RECEIVED, 0, 0);
            } else {
                EndConnection();
            }
        } else {
            SendDataFct(1, 2);
        }
        break;
    case CFG_SENDEN:
        if (ExpectedAnswer == 1) {
            host_.WriteLog("<-- CFG_SENDEN State DKMD_DAFCT_WR_REQ");
            SendDataFct(1, 4);
        } else if (ExpectedAnswer == 5) {
            // Sending the delete request raised this interval to 30000; with the deletion
            // acknowledged it goes back to 6000.
            SetInterval(TimerCfgData, 6000);
            host_.WriteLog("<-- CFG_SENDEN State DKMD_DAFCT_DELETE");
            // A file that is already open is used as it stands. FwFile is tested again afterwards
            // because OpenSendFile reports failure only by leaving it null and storing the error
            // text.
            if (!FwFile)
                OpenSendFile(host_.UserPath() + "Konfig.bin", Texts[MsgKonfBinError], Texts[MsgKonfStart]);
            if (!FwFile) {
                // Without the image nothing would be written but zeros: the send ends here.
                CheckPendingError();
                return;
            }
            // SendDataFct adds to this offset with each block, so it has to start at 0 before the
            // first one.
            FwBlockOffset = 0;
            sendUnder_ = SendUnder::Config;
            SendDataFct(1, 7);
        } else {
            SendClockStep();
        }
        break;
    case VOICE_SENDEN: {
        // True means that the connection has already been ended, so nothing more may be sent.
        if (CheckPendingError()) return;
        devlink::AnnouncementTables* tables = host_.Announcements();
        if (ExpectedAnswer == 1) {
            host_.WriteLog("<-- VOICE_SENDEN State DKMD_DAFCT_WR_REQ");
            SendDataFct(2, 4);
        } else if (ExpectedAnswer == 5) {
            host_.WriteLog("<-- VOICE_SENDEN State DKMD_DAFCT_DELETE");
            SetInterval(TimerCfgData, 6000);
            host_.SetAutoUpdateStep(0);
            // Without tables or local announcements there is nothing to write, and the stop
            // request goes out at once. Its acknowledgement then leads on to the configuration.
            if (!tables || tables->localCount == 0)
                SendDataFct(2, 3);
            else
                SendVoiceHeader(AnnIndex);
        } else if (ExpectedAnswer == 3) {
            host_.WriteLog("<-- VOICE_SENDEN State DKMD_DAFCT_STOP");
            // The mode changes before the request is sent, so the next acknowledgement, with
            // ExpectedAnswer 1, is handled by the CFG_SENDEN branch.
            ConnMode = CFG_SENDEN;
            SendDataFct(1, 1);
        } else {
            SendClockStep();
        }
        break;
    }
    case VOICE_EMPF:
        if (CheckPendingError()) return;
        if (ExpectedAnswer == 2) {
            host_.WriteLog("<-- VOICE_EMPF State DKMD_DAFCT_RD_REQ");
            SendDataFct(2, 4);
        } else if (ExpectedAnswer == 3) {
            host_.WriteLog("<-- VOICE_EMPF State DKMD_DAFCT_STOP");
            // Same handover as when sending: the voice part is finished and the configuration is
            // read over the same connection.
            ConnMode = CFG_EMPF;
            SendDataFct(1, 2);
        } else {
            SendDataFct(2, 2);
        }
        break;
    case WEITERLEITEN:
        host_.WriteLog("--> BCTRL_WEITERLEITEN");
        SendCmd('1', 'I', 0);
        break;
    default:
        break;
    }
}

// Ends a module upload and returns to the helpdesk session. FwFile is set to null after closing,
// since other methods close it whenever it is not null. ConnMode must be HELPDESK before
// SendHdReq, so that the acknowledgement of this status request is handled as a helpdesk one. The
// 0 passed as third argument leaves FwRemaining alone.
void Cfg_Daten_Fkt::BackToHelpdesk(const char* stopLine) {
    if (FwFile) std::fclose(FwFile);
    FwFile = nullptr;
    ConnMode = HELPDESK;
    host_.WriteLog(stopLine);
    host_.WriteLog("--> HD_TEXT;HDREQ_STATUS_INFO;Start = 1,Abbruch = 0, AlertTrace = 1");
    host_.ProgressVisible(false);
    SendHdReq(5, 1, 0, "1");
    host_.HlpDskCommand(9, 1, 0);
    if (devlink::HelpdeskView* view = host_.Helpdesk()) view->EnableModuleUpload(true);
}

void Cfg_Daten_Fkt::StatAckService() {
    switch (ConnMode) {
    case PRG_UPLOAD:
        // SendSoftwareReq sets no ExpectedAnswer, so this flag tells the two acknowledgements
        // apart: the first sends the software request, the second enters boot mode and clears the
        // flag for the next upload.
        if (!SoftwareReqSent) {
            SoftwareReqSent = 1;
            SendSoftwareReq();
        } else {
            host_.WriteLog("--> CMD_ENTER_BM");
            SendEnterBootMode('0', 0x20);
            SoftwareReqSent = 0;
        }
        break;
    case TERMINAL:
        host_.HlpDskCommand(1, 0, 0);
        break;
    case HELPDESK:
        // System information is requested only while KeepAliveState is 0 and the acknowledged
        // request was not 6, the simulation. Otherwise the state becomes 1, and later
        // acknowledgements in this mode send nothing from here.
        if (KeepAliveState == 0 && ExpectedAnswer != 6) {
            host_.WriteLog("--> HDREQ_SYSTEM_INFO");
            SendHdReq(3, 0, 0);
        } else {
            KeepAliveState = 1;
        }
        break;
    case KEY_CHECK:
    case KEY_PROVIDER:
        // 2 is the code SendKeyReq(2, 1) leaves behind, so the key has been saved and the
        // connection can end.
        if (ExpectedAnswer == 2) {
            host_.AddVerbInfo(Texts[MsgKeyStore]);
            ReportError();
            EndConnection(1);
        } else if (ConnMode == KEY_CHECK) {
            host_.WriteLog("--> FCT_CHECK_KEY");
            SendKeyReq(1, 0);
        } else {
            host_.WriteLog("--> FCT_SAVE_KEY");
            SendKeyReq(2, 1);
        }
        break;
    case GSM_PROVIDER: {
        const int devTyp = host_.CfgDevType();
        std::uint16_t len = 0;
        // Only device types 11 and 12 get the two payload bytes, the first being 0 while the UMTS
        // page is open and 1 otherwise. Other types get the command with length 0.
        if (devTyp == 11 || devTyp == 12) {
            PayloadBuf[0] = host_.UmtsPageOpen() ? 0 : 1;
            PayloadBuf[1] = 0;
            len = 2;
        }
        host_.WriteLog("--> BKMD_GSM_PROVIDER_REQ");
        SendCmd('2', 'T', len);
        host_.AddVerbInfo(Texts[MsgLoadProv]);
        break;
    }
    case HISTORY_HD:
    case HISTORY:
        host_.WriteLog("--> History Ausgeben");
        host_.HlpDskCommand(3, static_cast<std::uint8_t>(BoardIndex), 0, ServerId);
        break;
    case JEZ_PRG_UPLOAD:
        if (ExpectedAnswer == 1) {
            host_.WriteLog("<-- JEZ_PRG_UPLOAD State DKMD_DAFCT_WR_REQ");
            SendDataFct(4, 4);
        } else if (ExpectedAnswer == 3) {
            BackToHelpdesk("<-- JEZ_PRG_UPLOAD DKMD_DAFCT_STOP");
        }
        break;
    case JEZ_MESS_RUHE:
    case JEZ_MESS_ALARM: {
        const bool rest = ConnMode == JEZ_MESS_RUHE;
        // SendHdReq(12, ...) below sets ExpectedAnswer to 12. The first acknowledgement therefore
        // starts the measurement and the second records its kind, 1 for rest and 2 for alarm.
        if (ExpectedAnswer == 12) {
            host_.WriteLog(rest ? "--> BStatAck nach Ruhe Messung Starten"
                                : "--> BStatAck nach Alarm Messung Starten");
            host_.SetMeasurementKind(rest ? 1 : 2);
            host_.HlpDskCommand(4, 0, 0);
        } else {
            host_.WriteLog(rest ? "--> JEZ Ruhe Messung Starten" : "--> JEZ Alarm Messung Starten");
            SendHdReq(12, static_cast<std::uint8_t>(host_.MeasurementLine()), rest ? 0 : 1);
        }
        break;
    }
    case JEQ_PRG_UPLOAD:
    case JUQ_PRG_UPLOAD:
        if (ExpectedAnswer == 1) {
            host_.WriteLog("<-- JEQ_PRG_UPLOAD State DKMD_DAFCT_WR_REQ");
            SendDataFct(ConnMode == JEQ_PRG_UPLOAD ? 5 : 6, 4);
        } else if (ExpectedAnswer == 3) {
            BackToHelpdesk(ConnMode == JEQ_PRG_UPLOAD ? "<-- JEQ_PRG_UPLOAD DKMD_DAFCT_STOP"
                                                      : "<-- JUQ_PRG_UPLOAD DKMD_DAFCT_STOP");
        }
        break;
    case CFG_DELETE:
        // ExpectedAnswer must not be 2 when this mode begins, or the first acknowledgement would
        // count as the confirmation and no delete command would go out.
        if (ExpectedAnswer == 2) {
            host_.WriteLog("--> Konfig/History gelöscht");
            host_.AddVerbInfo(Texts[MsgCFGDelete]);
            ReportError();
            EndConnection();
        } else {
            host_.WriteLog("--> Konfig löschen");
            host_.AddVerbInfo(Texts[MsgWerksEinstellung]);
            SendCmd('2', 'Y', 0);
            // The device confirms the deletion with its next acknowledgement.
            ExpectedAnswer = 2;
        }
        break;
    case PRG_UPLOAD_REMOTE:
    case TERMINAL_REMOTE:
        // The first acknowledgement sends the remote request, the second only resets the toggle,
        // so the request does not repeat endlessly.
        if (!RemoteReqToggle) {
            RemoteReqToggle = 1;
            SendHdReq(13, 1, 1);
        } else {
            RemoteReqToggle = 0;
        }
        break;
    default:
        break;
    }
}
