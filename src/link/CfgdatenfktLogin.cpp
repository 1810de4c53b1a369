// Control frames of the device: the user string up to the login, the re-login request, and the
// dispatch of the step acknowledgement and the refusals.
#include "link/Cfgdatenfkt.h"

#include "link/Formrudoport.h"

#include "link/AcceptanceCheck.h"
#include "link/DeviceIdentity.h"
#include "rtl/SystemError.h"
#include "rtl/Timer.h"

#include <algorithm>
#include <cstdio>

namespace {

std::string ReplaceFirstIn(std::string text, const std::string& placeholder, const std::string& value) {
    const auto at = text.find(placeholder);
    if (at != std::string::npos) text.replace(at, placeholder.size(), value);
    return text;
}

} // namespace

void Cfg_Daten_Fkt::HandleCtrlMsg(const std::uint8_t* data, std::uint16_t len) {
    if (!data || len == 0) return;
    switch (data[0]) {
    case 'a':
        HandleUserString(data, len);
        break;
    case 'b':
        HandleStatAck();
        break;
    case 'c':
        HandleNak(false);
        break;
    case 'd':
        HandleNak(true);
        break;
    case 'i':
        host_.WriteLog("--> BCTRL_REQUSER");
        SendCmd('1', 'A', 0);
        break;
    default:
        host_.WriteLog("default: Zweig kein gültiges Kommando" + std::to_string(data[0]));
        break;
    }
}

void Cfg_Daten_Fkt::HandleUserString(const std::uint8_t* data, std::uint16_t len) {
    host_.WriteLog("<-- BSTAT_USERSTR");
    if (!host_.ServiceCenterMode()) ExpectedAnswer = 0;
    StopTimer(TimerUserRequest);

    // Only the bytes received are read; a short record leaves the later fields at 0.
    devlink::DeviceIdentity id = devlink::ParseDeviceIdentity(std::span<const std::uint8_t>(data, len));
    devlink::ApplyGsmSlotRule(id);
    DevSerial = id.DevSerial;
    host_.SetDeviceSerial(DevSerial);
    DevTypeText = id.DevTypeText;
    IdentWord = id.IdentWord;
    IdentVariant = id.IdentVariant;
    IdentByte33 = id.IdentByte33;
    InBootKernel = id.InBootKernel;
    BoardType = id.BoardType;
    DevType = static_cast<std::int8_t>(id.DevType);
    for (int i = 0; i < 4; ++i)
        SlotTypes[i] = static_cast<std::int8_t>(id.SlotTypes[i]);
    FwMajor = id.FwMajor;
    FwMinor = id.FwMinor;
    FwVersion = 0; // known only once the boot-kernel cases are past
    CfgFormatVersion = id.CfgFormatVersion;
    CfgFormatHigh = id.CfgFormatHigh;
    CfgFormatLow = id.CfgFormatLow;
    NoCfg = id.NoCfg;
    FeatureFlags = id.FeatureFlags;
    FeatureFlags2 = id.FeatureFlags2;
    IsCallback = 0;

    if (ConnMode == GSM_PROVIDER) {
        host_.AddVerbInfo(host_.FormatDevTypText(DevTypeText));
        static constexpr int kGsmTypes[] = {1, 3, 4, 7, 8, 10, 11, 12};
        if (std::find(std::begin(kGsmTypes), std::end(kGsmTypes), DevType) == std::end(kGsmTypes)) {
            ErrorExit(Texts[MsgNoGSMDevice]);
            return;
        }
        if (NoCfg == 1) {
            ErrorExit(Texts[MsgKeineCfg]);
            return;
        }
    }

    if (InBootKernel == 1) {
        if (ConnMode == PRG_UPLOAD) {
            host_.WriteLog("--> CMD_ENTER_BM");
            SendEnterBootMode('0', 0x20);
            return;
        }
        if (ConnMode == TERMINAL || ConnMode == TERMINAL_REMOTE) {
            host_.HlpDskCommand(1, 0, 0);
            return;
        }
        const bool sendMode = ConnMode == CFG_SENDEN || ConnMode == VOICE_SENDEN;
        if (!sendMode || LinkType != 4) {
            ReportError();
            host_.AddVerbInfo(Texts[MsgOnlyBootKernel]);
            InfoBox(Texts[MsgOnlyBootKernel]);
            EndConnection();
            return;
        }
        ReportError();
        host_.AddVerbInfo(Texts[MsgOnlyBootKernel]);
        if (!host_.AutoUpdateActive()) {
            host_.StoreAutoUpdateValues(BoardType, std::to_string(FwVersion), static_cast<int>(NoCfg));
            // Only the boot kernel runs: the update loads the firmware on this connection first
            // and sends the configuration on the next.
            host_.SetAutoUpdateFirmwareFirst(true);
            const std::string question =
                Texts[MsgUpdateStarten] + "\n" + Texts[MsgUpdateStep3] + "\n" + Texts[MsgUpdateStep2];
            if (AskYesNo(question))
                host_.BeginAutoUpdate(BoardType, std::to_string(FwVersion), static_cast<int>(NoCfg));
            else
                host_.SetAutoUpdateFirmwareFirst(false); // a later offer starts its own run
            return;
        }
    }

    if (BoardIndex == 1 && LinkType == 2 && (ConnMode == PRG_UPLOAD || ConnMode == TERMINAL)) {
        if (ConnMode == PRG_UPLOAD) {
            SoftwareReqSent = 1;
            SendSoftwareReq();
        }
        return;
    }

    IdentVariant = id.IdentVariant; // byte 17 already stands in for byte 37 when set
    FwVersion = FwMajor * 100 + FwMinor;
    IsCallback = id.IsCallback;

    if (!RunIdentityCheck()) return;

    if (ConnMode == CFG_SENDEN || ConnMode == VOICE_SENDEN) {
        if (CfgFormatVersion > 0x0757) {
            char digits[16];
            std::snprintf(digits, sizeof digits, "%X.%02X", static_cast<unsigned>(CfgFormatHigh),
                          static_cast<unsigned>(CfgFormatLow));
            ErrorExit(Texts[VersSysMin] + " " + digits);
            return;
        }
        const std::string cfgSerial = host_.CfgSerialNumber();
        if (cfgSerial != DevSerial && cfgSerial != "----") {
            StopTimer(TimerCfgData);
            StopTimer(TimerCtrl);
            const std::string question =
                ReplaceFirstIn(ReplaceFirstIn(Texts[MsgSerienNo], "%1", cfgSerial), "%2", DevSerial);
            if (!AskYesNo(question)) {
                ReportError();
                EndConnection();
                return;
            }
            StartTimer(TimerCfgData);
            StartTimer(TimerCtrl);
        }
    }

    if (ExpectedAnswer == 21) {
        host_.AddVerbInfo(DevTypeText);
        host_.AddVerbInfo(DevSerial.substr(0, 8));
        return;
    }

    if (IsCallback) {
        host_.SetCallbackPending(true);
        CallbackSerial = DevSerial;
        host_.AddVerbInfo(Texts[MsgCallback]);
        host_.WriteLog("Callback:Überwachungstimer aufziehen");
        if (RudoPort) {
            RudoPort->TimerCallBack.SetEnabled(false); // the whole wait from now on
            RudoPort->TimerCallBack.SetEnabled(true);
        }
        ProtokollDone = 0;
        Connected = 0;
        return;
    }

    if (host_.ServiceCenterMode()) host_.ShowDeviceInStatusBar(DevSerial.substr(0, 8));

    if (ConnMode == HELPDESK || ConnMode == HISTORY_AUSGABE) {
        if (devlink::HelpdeskView* view = host_.Helpdesk()) {
            view->EnableCommandButtons(true);
            view->ShowSessionConnected();
        }
        host_.HlpDskCommand(4, 0, 0);
    }

    host_.WriteLog("--> BCTRL_LOGIN");
    const std::size_t n = std::min(Password.size(), PayloadBuf.size());
    std::copy_n(Password.begin(), n, PayloadBuf.begin());
    ExpectedAnswer = 0x42;
    LastErrText = PwdTexts[MsgPwd];
    SendCmd('1', 'B', static_cast<std::uint16_t>(n));
}

bool Cfg_Daten_Fkt::RunIdentityCheck() {
    devlink::DeviceIdentity id;
    id.DevSerial = DevSerial;
    id.IdentWord = IdentWord;
    for (int i = 0; i < 4; ++i)
        id.SlotTypes[i] = SlotTypes[i];
    id.FwMajor = FwMajor;
    id.FwMinor = FwMinor;
    id.FwVersion = FwVersion;
    id.NoCfg = NoCfg;
    id.CfgFormatVersion = CfgFormatVersion;
    id.CfgFormatLow = static_cast<std::uint8_t>(CfgFormatLow);
    id.CfgFormatHigh = static_cast<std::uint8_t>(CfgFormatHigh);
    id.FeatureFlags = FeatureFlags;
    id.FeatureFlags2 = FeatureFlags2;
    id.IdentByte33 = IdentByte33;
    id.InBootKernel = InBootKernel;
    id.BoardType = BoardType;
    id.DevType = DevType;
    id.IdentVariant = IdentVariant;
    id.IsCallback = IsCallback;
    id.DevTypeText = DevTypeText;

    devlink::AcceptanceInput in;
    in.mode = static_cast<int>(ConnMode);
    in.linkType = static_cast<int>(LinkType);
    in.noCheck = host_.NoCheck();
    in.serviceCenterMode = host_.ServiceCenterMode();
    in.callbackPending = host_.CallbackPending();
    in.autoUpdateActive = host_.AutoUpdateActive();
    in.cfgDevType = host_.CfgDevType();
    in.callbackSerial = CallbackSerial;
    in.boardIndex = BoardIndex;
    host_.FillAcceptanceInput(in);

    const devlink::TextLookup text = [this](std::string_view section, std::string_view key) {
        return host_.Text(section, key);
    };
    const bool jqw = BoardType == 0xB6;
    const devlink::AcceptanceResult result =
        jqw ? devlink::CheckIdentityJqw(id, in, text) : devlink::CheckIdentity(id, in, text);

    for (const devlink::AcceptStep& step : result.steps) {
        switch (step.kind) {
        case devlink::AcceptStep::LinkError:
            ReportError();
            break;
        case devlink::AcceptStep::LinkAbort:
            EndConnection(static_cast<WPARAM>(step.value));
            break;
        case devlink::AcceptStep::Show:
            host_.AddVerbInfo(step.text);
            break;
        case devlink::AcceptStep::Box:
            InfoBox(step.text);
            break;
        case devlink::AcceptStep::Log:
            host_.WriteLog(step.text);
            break;
        case devlink::AcceptStep::Warning: {
            const bool cfgOn = TimerCfgData && TimerCfgData->Enabled();
            const bool ctrlOn = TimerCtrl && TimerCtrl->Enabled();
            StopTimer(TimerCfgData);
            StopTimer(TimerCtrl);
            InfoBox(step.text);
            if (cfgOn) StartTimer(TimerCfgData);
            if (ctrlOn) StartTimer(TimerCtrl);
            break;
        }
        case devlink::AcceptStep::ScramblePassword:
            Password = host_.ScrambleText(Password);
            break;
        case devlink::AcceptStep::SetMinFwVersion:
            host_.SetMinFwVersion(step.value);
            break;
        case devlink::AcceptStep::StoreAutoUpdate:
            host_.StoreAutoUpdateValues(BoardType, std::to_string(FwVersion), static_cast<int>(NoCfg));
            break;
        case devlink::AcceptStep::AskAutoUpdate:
            if (AskYesNo(step.text))
                host_.BeginAutoUpdate(BoardType, std::to_string(FwVersion), static_cast<int>(NoCfg));
            return false;
        case devlink::AcceptStep::FirmwareFile: {
            int error = 0;
            const auto header = devlink::ReadFirmwareHeader(FileName, &error);
            if (!header) {
                // A firmware file that cannot be read ends the connection with its name and why;
                // the device is never left waiting for a transfer that does not come.
                host_.SetPendingFileError(rtl::WithSystemError(
                    Texts[MsgKonfBinError] + " :" + FileName, error,
                    [this](std::string_view section, std::string_view key) { return host_.Text(section, key); }));
                CheckPendingError();
                return false;
            }
            const devlink::DevTextFormatter format = [this](const std::string& s) {
                return host_.FormatDevTypText(s);
            };
            const devlink::FirmwareFileDecision d =
                jqw ? devlink::DecideJqwFirmwareFile(id, *header, in, text, format)
                    : devlink::DecideFirmwareFile(id, *header, in, text, format);
            if (d.boardCheck && !CheckBoardMatch(BoardType, d.fileBoard)) return false;
            if (d.framError) {
                host_.WriteLog(std::string(devlink::kFramErrorLog));
                ReportError();
                EndConnection();
                InfoBox(Texts[MsgBgFRAMError]);
                return false;
            }
            if (!d.problem.empty()) {
                ErrorExit(d.problem);
                return false;
            }
            StopTimer(TimerCtrl);
            if (d.stopCfgDataTimer) StopTimer(TimerCfgData);
            if (d.ask && !AskYesNo(d.question)) {
                ReportError();
                EndConnection(static_cast<WPARAM>(d.abortReasonOnNo));
                return false;
            }
            if (!Connected) return false;
            StartTimer(TimerCfgData);
            StartTimer(TimerCtrl);
            if (d.scramblePassword) Password = host_.ScrambleText(Password);
            break;
        }
        }
    }
    return result.Accepted();
}
