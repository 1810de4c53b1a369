// The device's refusals BSTAT_NAK and BSTAT_NAK_PWD: by connection mode and refused request,
// the connection ends with its reason, or a helpdesk connection tells the reason and goes on.
#include "link/Cfgdatenfkt.h"

#include "rtl/Timer.h"

void Cfg_Daten_Fkt::HandleNak(bool pwdVariant) {
    if (!pwdVariant) {
        StopTimer(TimerUserRequest);
        host_.WriteLog("<-- BSTAT_NAK");
    } else {
        host_.WriteLog("<-- BSTAT_NAK_PWD");
    }
    switch (ConnMode) {
    case HELPDESK:
    case HISTORY_AUSGABE:
        ConnMode = HELPDESK;
        HelpdeskRefusal(pwdVariant);
        return;
    case KEY_CHECK:
    case KEY_PROVIDER:
        KeyRefusal(pwdVariant);
        return;
    default:
        break;
    }
    // Once the login went through, the password was right: a later refusal is the device's
    // refusal of that request (a missing right), never a wrong password.
    const bool loggedIn = ExpectedAnswer != 0x42;
    if (pwdVariant) {
        host_.WriteLog("default (HELPDESK): Zweig kein gültiges Kommando" + std::to_string('d'));
        const std::string text = loggedIn && LastErrText == PwdTexts[MsgPwd] ? PwdTexts[MsgUnb] : LastErrText;
        host_.AddVerbInfo(text);
        ReportError();
        InfoBox(text);
        EndConnection();
        return;
    }
    switch (ConnMode) {
    case CFG_EMPF:
    case CFG_SENDEN:
    case VOICE_SENDEN:
    case VOICE_EMPF: {
        ReportError();
        host_.WriteLog(loggedIn ? "<-- BSTAT_NAK Anfrage abgelehnt" : "Falsches Passwort beim senden");
        // A device that told in its user string that it holds no configuration refuses a
        // receive for that reason: the user learns it rather than a bare refusal.
        const bool nothingToSend = NoCfg != 0 && (ConnMode == CFG_EMPF || ConnMode == VOICE_EMPF);
        const std::string text = !loggedIn     ? Texts[MsgDeviceError] + " --> " + PwdTexts[MsgPwd]
                                 : nothingToSend ? Texts[MsgDeviceError] + " --> " + Texts[MsgKeineCfg]
                                                 : Texts[MsgDeviceError];
        host_.AddVerbInfo(text);
        InfoBox(text);
        EndConnection(96);
        Pause(500);
        return;
    }
    case JEZ_PRG_UPLOAD:
    case JEQ_PRG_UPLOAD:
    case JUQ_PRG_UPLOAD:
        InfoBox(Texts[MsgDeviceError]);
        BackToHelpdesk(ConnMode == JEZ_PRG_UPLOAD   ? "<-- JEZ_PRG_UPLOAD NAK"
                       : ConnMode == JEQ_PRG_UPLOAD ? "<-- JEQ_PRG_UPLOAD NAK"
                                                    : "<-- JUQ_PRG_UPLOAD NAK");
        return;
    case JEZ_MESS_RUHE:
    case JEZ_MESS_ALARM:
        if (ExpectedAnswer == 0x42) {
            ReportError();
            host_.AddVerbInfo(Texts[MsgDeviceError]);
            EndConnection();
        } else if (ExpectedAnswer == 12) {
            ReportError();
            host_.AddVerbInfo(Texts[MsgDeviceError]);
        }
        return;
    default:
        break;
    }
    const bool usb = LinkType == 4;
    ReportError();
    if (!usb) EndConnection();
    if (ExpectedAnswer == 0x42) {
        host_.WriteLog("<-- HELPDESK State BCTRL_LOGIN Abbruch");
        LastErrText = PwdTexts[MsgPwd];
        InfoBox(Texts[MsgDeviceError] + " --> " + LastErrText);
    } else {
        host_.WriteLog("default (HELPDESK): Zweig kein gültiges Kommando " + std::to_string('c'));
        host_.AddVerbInfo(Texts[MsgDeviceError]);
        InfoBox(Texts[MsgDeviceError]);
    }
    if (usb) {
        EndConnection();
        Pause(500);
    }
}

void Cfg_Daten_Fkt::HelpdeskRefusal(bool pwdVariant) {
    devlink::HelpdeskView* view = host_.Helpdesk();
    if (ExpectedAnswer == 0x42 || ExpectedAnswer == 22) {
        if (ExpectedAnswer == 0x42) {
            host_.HlpDskCommand(14, 0, 1);
            host_.WriteLog("<-- HELPDESK State BCTRL_LOGIN Abbruch");
            LastErrText = PwdTexts[MsgPwd];
        } else {
            host_.WriteLog("<-- HELPDESK State SEND_KEEPALIVE Abbruch");
            LastErrText = PwdTexts[MsgHlpDskCheck];
        }
        const std::string text = pwdVariant ? LastErrText : Texts[MsgDeviceError];
        host_.AddVerbInfo(text);
        ReportError();
        InfoBox(text);
        EndConnection();
        return;
    }
    if (ExpectedAnswer == 3) {
        host_.WriteLog("<-- HELPDESK State HDREQ_SYSTEM_INFO Abbruch");
        ReportError();
        LastErrText = PwdTexts[MsgHlpDskPwd];
        InfoBox(LastErrText);
        host_.HlpDskCommand(14, 0, 0);
        return;
    }
    if (ExpectedAnswer == 2) {
        host_.WriteLog("<-- HELPDESK State HDREQ_PWD_FCT");
        if (pwdVariant && view && view->MaintenanceTestFailed()) {
            if (LastErrText.empty()) LastErrText = PwdTexts[MsgHlpDskPwd];
            view->ShowTestErrorMsg(LastErrText);
            return;
        }
        if (view) view->ResetTests(pwdVariant);
        if (LastErrText.empty()) LastErrText = PwdTexts[MsgHlpDskPwd];
    }
    if (view) view->ShowTestErrorMsg(pwdVariant ? LastErrText : Texts[MsgDeviceError]);
}

void Cfg_Daten_Fkt::KeyRefusal(bool pwdVariant) {
    ReportError();
    if (ExpectedAnswer == 2) {
        host_.AddVerbInfo(Texts[MsgKeyNotStore]);
        ErrorBox(Texts[MsgKeyNotStore]);
    } else {
        LastErrText = PwdTexts[MsgKey];
        const std::string text = pwdVariant ? LastErrText : Texts[MsgDeviceError];
        host_.AddVerbInfo(text);
        ErrorBox(text);
    }
    EndConnection();
}
