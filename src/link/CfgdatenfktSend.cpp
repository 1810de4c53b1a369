// Sending, acknowledgement and retries: every command leaves through SendCmd, which frames it,
// writes it to the link and keeps it for resending; the device's lone ACK or NAK advances the
// running exchange by one step or resends the kept frame.
#include "link/Cfgdatenfkt.h"

#include "link/Formrudoport.h"
#include "link/Formtcpport.h"
#include "link/Formusb.h"
#include "link/Seriellport.h"
#include "rtl/Dialogs.h"
#include "rtl/Messages.h"
#include "rtl/Timer.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {
// The connection modes that read the device's user string once the protocol is agreed; the
// terminal mode has a rule of its own.
using Engine = Cfg_Daten_Fkt;
constexpr std::array kUserStringModes{Engine::CFG_EMPF,          Engine::CFG_SENDEN,     Engine::PRG_UPLOAD,
                                      Engine::VOICE_SENDEN,      Engine::VOICE_EMPF,     Engine::HELPDESK,
                                      Engine::HISTORY_AUSGABE,   Engine::KEY_CHECK,      Engine::KEY_PROVIDER,
                                      Engine::GSM_PROVIDER,      Engine::HISTORY_HD,     Engine::HISTORY,
                                      Engine::JEZ_MESS_RUHE,     Engine::JEZ_MESS_ALARM, Engine::CFG_DELETE,
                                      Engine::PRG_UPLOAD_REMOTE, Engine::TERMINAL_REMOTE};

// The three module upload modes are not in the list, so the ACK to their protocol request makes
// AdvanceOnAck ask for nothing.
bool ReadsUserString(std::uint32_t mode) {
    return std::find(kUserStringModes.begin(), kUserStringModes.end(), mode) != kUserStringModes.end();
}
} // namespace

// The payload must already lie in PayloadBuf; `len` only says how much of it belongs to the
// command. Callers set ExpectedAnswer themselves, since AdvanceOnAck uses it to tell which command
// an ACK belongs to.
void Cfg_Daten_Fkt::SendCmd(std::uint8_t type, std::uint8_t cmd, std::uint16_t len, bool noWrap,
                            int /*reserved*/) {
    // While closing, a command passes only if an answer is pending. HandleAckNak relies on this:
    // it sends the stored command while AnswerPending is still 2.
    if (Closing && AnswerPending == 0) {
        host_.WriteLog("Im Abbau, kein senden");
        return;
    }
    const std::size_t payloadLen = std::min<std::size_t>(len, devlink::kMaxPayload);
    const std::span<const std::uint8_t> payload(PayloadBuf.data(), payloadLen);
    FrameBuf.fill(0);
    std::size_t frameLen = 0;
    // `noWrap` is set by callers that build the wrapping command 'N' themselves; without it their
    // frame would be wrapped twice.
    if (RemoteBlockMode && !noWrap) {
        host_.WriteLog("--> SendCmd(2xPack) BKMD_REM_BLKPROT");
        frameLen = devlink::BuildWrappedFrame(type, cmd, payload, FrameBuf);
    } else {
        frameLen = devlink::BuildFrame(type, cmd, payload, FrameBuf);
    }
    // In the remote terminal mode with block wrapping the timer is stopped below and stays
    // stopped, so no answer timeout runs for the command.
    const bool restartCfgTimer = !(ConnMode == TERMINAL_REMOTE && RemoteBlockMode);
    StopTimer(TimerCfgData); // a new command gets the whole interval
    if (restartCfgTimer) StartTimer(TimerCfgData);
    StopTimer(TimerCtrl);
    if (LinkType == 5) {
        host_.WriteLog("SendCmd DataLen:" + std::to_string(frameLen));
        if (restartCfgTimer) host_.WriteLog("Timer_Cfg_Data aktiviert");
        // The server message keeps the frame for resending and renews the retries.
        host_.RestartServerKeepAlive();
        host_.SetKZVState(3);
        ServerSend(static_cast<int>(frameLen));
        return;
    }
    // The device waits for the frame: it goes out before the log lines that tell of it (each
    // one written through to the file).
    WriteBytes(FrameBuf.data(), frameLen);
    host_.WriteLog("SendCmd DataLen:" + std::to_string(frameLen));
    if (restartCfgTimer) host_.WriteLog("Timer_Cfg_Data aktiviert");
    const int level = host_.TraceLevel();
    if (level == 2 || level == 9) host_.WriteLog("SendCmd: WriteData");
    // The copy is what ResendKept repeats after a NAK or a timeout, independent of what FrameBuf
    // holds by then.
    std::copy_n(FrameBuf.begin(), frameLen, KeptFrame.begin());
    KeptLen = static_cast<std::uint32_t>(frameLen);
    // The user string request on LinkType 1 has a retry count of its own. A count other than 0
    // marks the command as not yet acknowledged, and the ACK sets it back to 0.
    RetryCount = (LinkType == 1 && type == '1' && cmd == 'A') ? kUserRequestRetriesModem : kRetries;
}

bool Cfg_Daten_Fkt::HexTraced(int level) {
    return level == 4 || level == 7 || level == 9 || level == 11;
}

void Cfg_Daten_Fkt::HexTrace(const std::uint8_t* p, std::size_t n) {
    const std::span<const std::uint8_t> bytes(p, n);
    if (LinkType == 5) {
        // A server message: its sender told which bytes are secret (the device stream's
        // masker has seen its data already); without word from it, every byte is.
        if (HexTraced(host_.TraceLevel()))
            for (const std::string& line : devlink::HexDumpLines(bytes, serverTxMask_, "--> Hex:", ""))
                host_.WriteLog(line);
        // The mask belongs to this one message. Clearing it, even when nothing was traced, keeps
        // it from being applied to the next one.
        serverTxMask_.clear();
        return;
    }
    if (!HexTraced(host_.TraceLevel())) {
        txMasker_.Follow(bytes); // keeps the masker in step with the stream
        return;
    }
    for (const std::string& line : devlink::HexDumpLines(bytes, "--> Hex:", "", &txMasker_))
        host_.WriteLog(line);
}

// Traces the bytes, marks an answer as pending and only then writes, so the state is already right
// if the device replies at once.
void Cfg_Daten_Fkt::WriteBytes(const std::uint8_t* p, std::size_t n) {
    if (!p || n == 0) return;
    HexTrace(p, n);
    if (LinkType != 5) {
        // A write that starts with ACK expects no answer and must not block later commands. A
        // value of 2 is left alone, because it stands for a stored command.
        if (AnswerPending == 0 && p[0] != devlink::ACK) AnswerPending = 1;
    } else {
        // On the server way LoneAck, set by SendAckNak, replaces the test of the first byte. It is
        // used up by one write, so the next command counts as pending again.
        if (AnswerPending == 0 && !LoneAck) AnswerPending = 1;
        LoneAck = 0;
    }
    LinkWrite(p, n);
}

void Cfg_Daten_Fkt::LinkWrite(const std::uint8_t* p, std::size_t n) {
    if (LinkType > 5) {
        rtl::ShowMessage(host_.Text(devlink::kTextSection, "MsgNoWay"));
        return;
    }
    // An external link takes precedence over the ports, whichever LinkType up to 5 is set.
    if (external_) {
        external_->Write(std::span<const std::uint8_t>(p, n));
        return;
    }
    const auto count = static_cast<std::uint32_t>(n);
    switch (LinkType) {
    case 2:
        if (SerialPort) SerialPort->Write(p, count);
        break;
    case 3:
    case 5:
        if (TcpPort) TcpPort->Write(p, count);
        break;
    case 4:
        if (UsbPort) UsbPort->Write(p, count);
        break;
    // LinkTypes 0 and 1 end up here. As with the other ports, a missing object drops the bytes
    // without a message.
    default:
        if (RudoPort) RudoPort->WriteRudo(p, static_cast<int>(n));
        break;
    }
}

void Cfg_Daten_Fkt::SendAckNak(std::uint8_t c) {
    StopTimer(TimerCtrl);
    StartTimer(TimerCtrl);
    if (RemoteBlockMode && WrapAckNak) {
        // Cleared while the wrapped answer is being sent and set again afterwards. The answer byte
        // overwrites PayloadBuf[0], so a payload prepared earlier does not survive this call.
        WrapAckNak = 0;
        host_.WriteLog("--> BKMD_REM_BLKPROT ACK/NAK");
        PayloadBuf[0] = c;
        SendCmd('2', 'N', 1, true);
        WrapAckNak = 1; // further inner frames of the same wrapped payload are answered wrapped
        return;
    }
    if (LinkType == 5) {
        LoneAck = 1;
        ServerSendRaw(&c, 1);
        return;
    }
    WriteBytes(&c, 1);
}

// Repeats the kept bytes without going through SendCmd. On the direct links RetryCount therefore
// keeps falling with each repeat instead of being renewed.
void Cfg_Daten_Fkt::ResendKept() {
    if (LinkType == 5) {
        ServerSendRaw(KeptFrame.data(), KeptLen);
        return;
    }
    WriteBytes(KeptFrame.data(), KeptLen);
}

void Cfg_Daten_Fkt::HandleAckNak(std::uint8_t c) {
    // In the wrapped mode an ACK or NAK counts only after EvalAck has been set, and each setting
    // is good for one evaluation. Others are logged and leave the exchange where it is.
    if (RemoteBlockMode && !EvalAck) {
        host_.WriteLog("<-- ACK ohne Auswertung");
        return;
    }
    if (RemoteBlockMode) EvalAck = 0;
    if (RetryCount != 0) StopTimer(TimerCfgData);

    if (c == devlink::NAK) {
        host_.WriteLog("<-- NAK");
        host_.WriteLog("Cnt:" + std::to_string(RetryCount));
        // Without a command awaiting its ACK there is nothing to repeat, so a stray NAK is
        // ignored.
        if (RetryCount == 0) return;
        --RetryCount;
        // On the central-server way a resend renews the retries; the count here ends a device
        // that refuses every frame all the same.
        const bool serverLoop = LinkType == 5 && ++ServerNakResends > kRetries;
        // With a RetryCount of 3 the first two NAKs resend the frame and the third brings the
        // count to 0 and ends the connection.
        if (RetryCount <= 0 || serverLoop) {
            ReportError();
            InfoBox(Texts[MsgNackError]);
            EndConnection();
            return;
        }
        ResendKept();
        // Starts the answer timer again, which was stopped on entry; ResendKept does not do so
        // itself on the direct links.
        StartTimer(TimerCfgData);
        return;
    }

    ServerNakResends = 0;
    // A user abort waits for the ACK, so it falls between two commands. The pending state is
    // cleared before the abort is posted.
    if (UserAbort) {
        host_.WriteLog("--> UserAbbruch nach ACK");
        AnswerPending = 0;
        RetryCount = 0;
        ReportError();
        PostAbort(99);
        return;
    }
    StartTimer(TimerCtrl);
    host_.WriteLog("<-- ACK ");
    // Marks the command as acknowledged; otherwise AnswerTimeout would send the kept frame once
    // more.
    RetryCount = 0;
    // The stored command goes out in place of the next step of the running exchange, so
    // AdvanceOnAck is not called for this ACK. Stored commands carry no payload, hence the length
    // 0.
    if (AnswerPending == 2) {
        host_.WriteLog("Sende Gespeichertes Cmd");
        ExpectedAnswer = StoredCmdAnswer;
        SendCmd(StoredCmdType, StoredCmd, 0);
        AnswerPending = 0;
        return;
    }
    // Cleared before the next step, because a command sent from there sets it to 1 again in
    // WriteBytes.
    AnswerPending = 0;
    AdvanceOnAck();
}

// ExpectedAnswer tells which command was acknowledged, ConnMode which exchange it belongs to. The
// protocol request and the logout on abort are handled before the mode switch, since they can
// occur in any mode. Combinations not listed do nothing and leave the next step to a device
// report.
void Cfg_Daten_Fkt::AdvanceOnAck() {
    if (ExpectedAnswer == 0x25) {
        // After the protocol the terminal mode asks on every link.
        if (ReadsUserString(ConnMode) || ConnMode == TERMINAL) RequestUserString();
        return;
    }
    if (ExpectedAnswer == 0x24) {
        host_.AddVerbInfo(Texts[MsgAbortUser]);
        host_.WriteLog("--> Abbruch nach ACK");
        ReportError();
        EndConnection();
        return;
    }
    auto end = [this] {
        ReportError();
        EndConnection();
    };
    switch (ConnMode) {
    case CFG_SENDEN:
        // Each acknowledged write triggers the next one while FwRemaining is above 0. After the
        // last block function 3 closes the transfer, and the verdict arrives in HandleCfgResult.
        if (ExpectedAnswer == 7) {
            host_.WriteLog("<-- State DKMD_DAFCT_WRITE");
            if (FwRemaining > 0) {
                SendDataFct(1, 7);
            } else {
                if (!host_.AutoUpdateActive()) host_.AddVerbInfo(Texts[MsgKonfGesendet]);
                SendDataFct(1, 3);
            }
        } else if (ExpectedAnswer == 14) {
            host_.WriteLog("<-- State SEND_CLOCK");
            host_.AddVerbInfo(Texts[MsgPruefeVoiceSp]);
            SendDataFct(1, 1);
        }
        break;
    case PRG_UPLOAD:
        FirmwareAck();
        break;
    case TERMINAL:
    case HISTORY_AUSGABE:
        if (ExpectedAnswer != 12) break;
        if (LinkType == 5) {
            // Only the device is let go: the server registration stays.
            host_.SetKZVState(4);
            ServerSend(0);
        } else {
            end();
        }
        break;
    case VOICE_SENDEN:
        if (ExpectedAnswer == 7) {
            host_.WriteLog("<-- State DKMD_DAFCT_WRITE");
            if (FwRemaining > 0)
                SendDataFct(2, 7);
            else
                NextAnnouncement();
        } else if (ExpectedAnswer == 14) {
            host_.WriteLog("<-- State SEND_CLOCK");
            host_.AddVerbInfo(Texts[MsgPruefeVoiceSp]);
            SendDataFct(2, 1);
        } else if (ExpectedAnswer == 68) {
            devlink::AnnouncementTables* tables = host_.Announcements();
            // The index is checked before the entry is touched. `headerWritten` is reset once the
            // data part starts, so a repeated ACK does not start it again.
            if (tables && AnnIndex < tables->local.size() && tables->local[AnnIndex].headerWritten) {
                devlink::LocalAnnouncement& e = tables->local[AnnIndex];
                if (!FwFile) OpenSendFile(host_.AnsagePath() + e.name + ".pcm", Texts[MsgKonfBinError], "");
                e.headerWritten = false;
                SendDataFct(2, 7, 64);
            }
        }
        break;
    case HELPDESK:
        // Here -1 is a marker and not a byte count. It is reset before the command is issued, so
        // the disconnect is requested only once.
        if (FwRemaining == -1) {
            host_.WriteLog("HELPDESK Trennen, Ack nach HDREQ_STATUS_INFO");
            FwRemaining = 0;
            host_.HlpDskCommand(14, 0, 0);
        }
        if (ExpectedAnswer == 27) {
            host_.WriteLog("--> History gelöscht");
            host_.AddVerbInfo(Texts[MsgErstAuslDel]);
        } else if (ExpectedAnswer == 14) {
            host_.WriteLog("Helpdesk Ack nach BCTRL_LOGOUT");
            end();
        }
        break;
    case HISTORY_HD:
    case HISTORY:
        if (ExpectedAnswer == 5) {
            // The mode the history was requested from is remembered first, because the next line
            // overwrites it. From then on an ACK is handled under HISTORY_AUSGABE.
            const bool fromHelpdesk = ConnMode == HISTORY_HD;
            ConnMode = HISTORY_AUSGABE;
            if (fromHelpdesk) host_.HlpDskCommand(21, 1, 0);
            host_.WriteLog("--> HDREQ_HISTORY:");
            // Three zeros mean that no request has been set up, and nothing is sent.
            if (HistoryReqCode != 0 || HistoryReqA != 0 || HistoryReqB != 0)
                SendHdReq(HistoryReqCode, HistoryReqA, static_cast<std::uint16_t>(HistoryReqB));
        }
        break;
    case JEZ_PRG_UPLOAD:
    case JEQ_PRG_UPLOAD:
    case JUQ_PRG_UPLOAD: {
        const std::uint32_t dataType = ConnMode == JEZ_PRG_UPLOAD ? 4 : (ConnMode == JEQ_PRG_UPLOAD ? 5 : 6);
        // Nothing is sent on this ACK: the device's size report goes to HandleSizeReport, which
        // starts the upload.
        if (ExpectedAnswer == 1) {
            host_.WriteLog("<-- State DKMD_DAFCT_WR_REQ");
        } else if (ExpectedAnswer == 5) {
            host_.WriteLog("<-- State HDREQ_STATUS_INFO");
            SendDataFct(dataType, 1);
        } else if (ExpectedAnswer == 7) {
            host_.WriteLog("<-- State DKMD_DAFCT_WRITE");
            if (FwRemaining > 0) {
                SendDataFct(dataType, 7);
            } else {
                host_.AddVerbInfo(Texts[MsgPrgUpGesendet]);
                SendDataFct(dataType, 3);
            }
        }
        break;
    }
    default:
        break;
    }
}

// Sends at once when the line is free and stores the command behind one that is still pending.
// With AnswerPending at 2 the single storage place is taken, so nothing is added.
void Cfg_Daten_Fkt::SendKeepAlive() {
    KeepAliveState = 2;
    if (!Connected) return;
    if (AnswerPending == 0) {
        host_.WriteLog("--> BKMD_REM_KEEPALIVE");
        SendCmd('2', 'Z', 0);
        ExpectedAnswer = 22;
    } else if (AnswerPending == 1) {
        host_.WriteLog("Store BKMD_REM_KEEPALIVE");
        StoredCmdType = '2';
        StoredCmd = 'Z';
        StoredCmdAnswer = 22;
        AnswerPending = 2;
    }
}

void Cfg_Daten_Fkt::SendLogoutAbort() {
    if (!Connected) return;
    if (AnswerPending == 0) {
        host_.WriteLog("--> BCTRL_LOGOUT (Abort)");
        ExpectedAnswer = 0x24;
        SendCmd('1', 'H', 0);
        // Set only after the send: with no answer pending, SendCmd would otherwise drop the logout
        // itself. If the command is stored instead, Closing is left unchanged.
        Closing = 1;
    } else if (AnswerPending == 1) {
        host_.WriteLog("Store BCTRL_LOGOUT (Abort)");
        StoredCmdType = '1';
        StoredCmd = 'H';
        StoredCmdAnswer = 0x24;
        AnswerPending = 2;
    }
}

void Cfg_Daten_Fkt::SendProtokollReq() {
    // The ACK to this command is recognised by 0x25 in AdvanceOnAck, which then asks for the user
    // string.
    ExpectedAnswer = 0x25;
    host_.WriteLog("--> CMD_PROTOKOLL");
    PayloadBuf[0] = 0;
    SendCmd('0', '%', 1);
}

void Cfg_Daten_Fkt::Connect() {
    // Must come first, since a value left over from the last logout would make SendCmd drop the
    // opening commands.
    Closing = 0;
    host_.WriteLog("Connect Schnittstelle");
    SetCurConn();
    host_.ShowConnectionPanels(static_cast<int>(ConnMode));
    SetInterval(TimerCfgData, 6000);
    StartTimer(TimerCfgData);
    if ((LinkType == 2 || LinkType == 4) && ConnMode != TERMINAL_REMOTE) {
        SendTermChar(0x03);
        SendTermChar('l');
    }
    Pause(200);
    // The protocol is agreed first, and the user string then follows from its ACK. Once
    // ProtokollDone is set, the request is made directly from here.
    if (!ProtokollDone) {
        SendProtokollReq();
        return;
    }
    // Here the terminal mode asks on every link but the serial port.
    if (ReadsUserString(ConnMode) || (ConnMode == TERMINAL && LinkType != 2)) RequestUserString();
}

void Cfg_Daten_Fkt::RequestUserString() {
    host_.WriteLog("--> BCTRL_REQUSER");
    ExpectedAnswer = 65;
    // This request has a timer of its own, started before the send, in addition to the answer
    // timer that SendCmd handles.
    StartTimer(TimerUserRequest);
    SendCmd('1', 'A', 0);
}

// Connected is cleared before the link is taken down, so SendKeepAlive and SendLogoutAbort return
// at once during the pauses, and a second call here does nothing. The serial link has no steps of
// its own.
void Cfg_Daten_Fkt::Disconnect() {
    if (!Connected) return;
    switch (LinkType) {
    case 0:
    case 1:
        Connected = 0;
        HangUp();
        break;
    case 3:
    case 5:
        Connected = 0;
        host_.WriteLog("-->TCP ServerSocket trennen");
        if (TcpPort) TcpPort->DisconnectSockets();
        break;
    case 4:
        Connected = 0;
        host_.WriteLog("-->Device Trennen");
        Pause(1000);
        if (UsbPort) UsbPort->Unregister();
        Pause(500);
        host_.WriteLog("-->USB abgemeldet");
        break;
    default:
        break;
    }
}

// Sends one character without a frame, except in the wrapped mode, where it travels as the payload
// of command 'N'. A zero character is skipped only on the direct links.
void Cfg_Daten_Fkt::SendTermChar(std::uint8_t c) {
    PayloadBuf.fill(0);
    PayloadBuf[0] = c;
    if (RemoteBlockMode) {
        host_.WriteLog("--> BKMD_REM_BLKPROT Term Char");
        SendCmd('2', 'N', 1, true);
        return;
    }
    if (LinkType == 5) {
        ServerSendRaw(PayloadBuf.data(), 1);
        return;
    }
    if (c == 0) return;
    WriteBytes(PayloadBuf.data(), 1);
}

// Text longer than PayloadBuf is cut. The bytes go out without a frame and are not kept for
// resending.
void Cfg_Daten_Fkt::SendTermString(const std::string& s) {
    const std::size_t n = std::min(s.size(), PayloadBuf.size());
    std::memcpy(PayloadBuf.data(), s.data(), n);
    if (LinkType == 5) {
        ServerSendRaw(PayloadBuf.data(), n);
        return;
    }
    WriteBytes(PayloadBuf.data(), n);
}

void Cfg_Daten_Fkt::SendTermLogin(const std::string& s) {
    // The console echoes the password it is typed: the echo shows masked wherever it goes.
    const std::size_t cr = s.find('\r');
    // The first character is the terminal command and not part of the password. In "lABCD\r" the
    // carriage return is at 5, so substr(1, 4) yields "ABCD".
    const std::string password =
        s.size() > 1 ? s.substr(1, (cr == std::string::npos ? s.size() : cr) - 1) : "";
    // Every receiver that could show the echo learns the password before anything is sent, because
    // the echo may return immediately.
    termEcho_.Expect(password);
    serverRxMasker_.ExpectEcho(password);
    if (TcpPort) TcpPort->ExpectEcho(password);
    if (RudoPort) RudoPort->ExpectEcho(password);
    if (SerialPort) SerialPort->ExpectEcho(password);
    if (UsbPort) UsbPort->ExpectEcho(password);
    if (LinkType == 5) {
        // The server's sender masks every byte it is not told about.
        SendTermString(s);
        return;
    }
    const std::size_t n = std::min(s.size(), PayloadBuf.size());
    std::memcpy(PayloadBuf.data(), s.data(), n);
    const std::span<const std::uint8_t> bytes(PayloadBuf.data(), n);
    // Without a carriage return find gives npos, and the minimum then marks everything up to the
    // end of the sent bytes as secret.
    const std::size_t end = std::min(s.find('\r'), n);
    if (HexTraced(host_.TraceLevel())) {
        std::vector<bool> secret(n, false);
        // For "lABCD\r" positions 1 to 4 are masked, while the command letter and the carriage
        // return stay readable in the trace.
        for (std::size_t i = 1; i < end; ++i)
            secret[i] = true;
        for (const std::string& line : devlink::HexDumpLines(bytes, secret, "--> Hex:", ""))
            host_.WriteLog(line);
    }
    txMasker_.Follow(bytes);
    // WriteBytes is bypassed because the trace has already been written with its own mask, so its
    // pending mark has to be set here as well.
    if (AnswerPending == 0 && n > 0 && bytes[0] != devlink::ACK) AnswerPending = 1;
    LinkWrite(bytes.data(), n);
}

void Cfg_Daten_Fkt::HangUp() {
    if (!RudoPort) return;
    if (RudoPort->TimerWdhl.Enabled()) RudoPort->WdhlCnt = 0;
    host_.WriteLog("-->Rudo Verbindung trennen");
    // Set before the write, because it applies to the text that follows.
    RudoPort->NextWriteToCmd = true;
    static const char kAth[] = "ATH\n";
    static const char kEscapeAth[] = "+++ATH\n";
    // "+++" is the usual modem escape from data to command mode, after which ATH hangs up. With
    // ServerClientUp set, ATH is sent without it.
    const char* text = RudoPort->ServerClientUp ? kAth : kEscapeAth;
    RudoPort->WriteRudo(reinterpret_cast<const std::uint8_t*>(text), static_cast<int>(std::strlen(text)));
    RudoPort->HungUp();
}

// Uses up one retry per timeout. With a RetryCount of 3 three timeouts return Resent and the
// fourth returns Exhausted. After an ACK the count is 0, so a timeout while waiting for the report
// itself is Exhausted at once.
Cfg_Daten_Fkt::TimeoutStep Cfg_Daten_Fkt::AnswerTimeout() {
    host_.WriteLog("CfgDataTimer");
    if (RetryCount != 0 && Connected) {
        host_.WriteLog("Timer: Gerät antwortet nicht Cnt:" + std::to_string(RetryCount));
        --RetryCount;
        // On the TCP links the count still falls, but the frame is not sent again and the caller
        // is told so by NotRepeated.
        if (LinkType == 3 || LinkType == 5) {
            host_.WriteLog("IP Verbindung das CMD wird nicht wiederholt");
            return TimeoutStep::NotRepeated;
        }
        ResendKept();
        return TimeoutStep::Resent;
    }
    host_.WriteLog("Versuche abgelaufen: Gerät antwortet nicht");
    Connected = 0;
    return TimeoutStep::Exhausted;
}

// Reads and clears the state in one go, so the message for a cut-off transfer is handed out once
// and a second call returns an empty text.
std::string Cfg_Daten_Fkt::TakeCutOffText() {
    const SendUnder was = sendUnder_;
    sendUnder_ = SendUnder::None;
    switch (was) {
    case SendUnder::Config:
        return host_.Text(devlink::kTextSection, "MsgKonfUnvollstaendig");
    case SendUnder::Voice:
        return host_.Text(devlink::kTextSection, "MsgAnsUnvollstaendig");
    default:
        return {};
    }
}
