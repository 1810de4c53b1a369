// The command front end: one routine per command in a table, each acting on the connection
// and on the windows its owner gives.
#include "ui/helpdesk/HlpDskCommand.h"

#include "core/ProgramContext.h"
#include "link/Cfgdatenfkt.h"
#include "link/Formrudoport.h"
#include "link/Formusb.h"
#include "link/Seriellport.h"
#include "rtl/Dialogs.h"
#include "rtl/Files.h"
#include "rtl/Timer.h"
#include "ui/helpdesk/FrameHlpDsk.h"
#include "ui/transfer/FormDatTransfer.h"
#include "ui/transfer/FormTerm.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/GroupBox.h"
#include "vcl/RichEdit.h"
#include "vcl/StyledControls.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include <cstdlib>

// A namespace of their own: the unity build puts these beside the view's files.
namespace {
namespace hlpdsk_commands {

/// A number of a command's text: 0 when the text is no number, cut to 16 bits.
std::uint16_t NumberOf(const std::string& text) {
    char* end = nullptr;
    const long n = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || end == nullptr || *end != 0 || n < 0) return 0;
    return static_cast<std::uint16_t>(n > 0xFFFF ? 0xFFFF : n);
}

/// One command as it is given: the windows that hold connections, the connection, and the
/// command's two bytes and four texts (a fifth text is never read).
struct TCommand {
    THlpDskWindows& w;
    THlpDskServiceCenter* center;
    TFormDatTransfer* dlg;
    Cfg_Daten_Fkt* engine;
    std::uint8_t a, b;
    const std::string& s1;
    const std::string& s2;
    const std::string& s3;
    const std::string& s4;

    bool Connected() const { return engine != nullptr && engine->Connected != 0; }
    /// A window that runs connections exists: the transfer dialog or the conversion center.
    bool ConnectionWindow() const { return dlg != nullptr || center != nullptr; }
    /// The keep-alive of the connection window, through its own command.
    void KeepAlive(bool on) const { RunHlpDskCommand(w, center, 9, on ? 1 : 0, 0, {}, {}, {}, {}); }
    /// HDREQ_STATUS_INFO: the status stream started or stopped, with or without the alert trace.
    void Status(std::uint8_t start, const char* alertTrace) const {
        engine->SendHdReq(5, start, 0, alertTrace);
    }
    void ShowTerminal(std::uint8_t noInput) const {
        TFormTerm& t = w.Terminal();
        t.NoInput = noInput;
        t.Show();
    }
    void HidePanelDaten() const { w.HideTransferPanel(); }
    void ResetProgress() const { w.ResetProgress(); }
};

// 1: the device's console in the terminal window. A terminal connection shows it (and wakes
// the console unless b is 1); the history read of the dialog only shows it; any other
// connection first turns the device's alert trace on.
void Terminal(const TCommand& c) {
    if (!c.ConnectionWindow() || c.engine == nullptr) return;
    Cfg_Daten_Fkt& e = *c.engine;
    if (e.ConnMode == Cfg_Daten_Fkt::TERMINAL || e.ConnMode == Cfg_Daten_Fkt::TERMINAL_REMOTE) {
        c.ShowTerminal(0);
        if (c.b != 1) e.SendTermChar(13);
        return;
    }
    if (e.ConnMode == Cfg_Daten_Fkt::HISTORY) {
        c.w.Terminal().Show();
        return;
    }
    e.ConnMode = Cfg_Daten_Fkt::HISTORY_AUSGABE;
    c.w.WriteLog("--> HDREQ_STATUS_INFO;Start = 0,Abbruch = 0, AlertTrace = 1");
    c.KeepAlive(false);
    c.Status(0, "1");
    c.ShowTerminal(0);
    e.SendTermChar(13);
}

// 2: a key of the terminal, or a text, straight to the device. b = 1 marks the end of the
// terminal: a USB link then takes no more data, except for the alert trace.
void TerminalInput(const TCommand& c) {
    if (!c.ConnectionWindow() || !c.Connected()) return;
    Cfg_Daten_Fkt& e = *c.engine;
    if (c.b == 1 && e.UsbPort != nullptr && e.ConnMode != Cfg_Daten_Fkt::HISTORY_AUSGABE)
        e.UsbPort->Stopped = true;
    if (!c.s1.empty() && c.a == 'L')
        e.SendTermLogin(c.s1); // a console login: its password stays out of the trace
    else if (!c.s1.empty())
        e.SendTermString(c.s1);
    else
        e.SendTermChar(c.a);
}

// 3: a history readout (a = kind, s1 = count) in the terminal, asked for once the device has
// acknowledged that the status stream stops.
void History(const TCommand& c) {
    if (!c.ConnectionWindow() || c.engine == nullptr) return;
    Cfg_Daten_Fkt& e = *c.engine;
    if (e.ConnMode != Cfg_Daten_Fkt::HISTORY) e.ConnMode = Cfg_Daten_Fkt::HISTORY_HD;
    c.ShowTerminal(1);
    e.HistoryReqCode = 1;
    e.HistoryReqA = c.a;
    e.HistoryReqB = NumberOf(c.s1);
    c.w.WriteLog("--> HDREQ_STATUS_INFO;Start = 0,Abbruch = 0, AlertTrace = 0");
    c.KeepAlive(false);
    c.Status(0, "0");
}

// 4: the dialog goes to the background; the main window is usable again.
void HideDialog(const TCommand& c) {
    if (c.w.ServiceCenterMode() || c.dlg == nullptr) return;
    c.w.EnableAfterDialog();
    c.dlg->Hide();
}

// 5 with 27, 30 or 31: an extension module's firmware from a file the user picks. The engine
// takes the module's installed type and version; the upload starts once the device has
// stopped its status stream.
void ModuleUpload(const TCommand& c) {
    rtl::FileDialogRequest request;
    request.filter = c.w.Ctx().Text("FileDialog", "FirmwareFiles") + "|*.bin";
    request.defaultExt = "bin";
    request.initialDir = c.w.Ctx().UserPath + "Betriebssoftware";
    std::vector<std::string> files;
    if (!rtl::Dialogs().FileDialog(request, files) || files.empty()) return;
    if (!rtl::FileExists(files.front())) {
        rtl::MsgBox(c.w.Ctx().Text("FormDatTrans", "MsgKeinPrgUpFile"), "", rtl::MB_OK);
        return;
    }
    Cfg_Daten_Fkt& e = *c.engine;
    e.FileName = rtl::ResolveCase(files.front());
    std::uint32_t* info = c.a == 27 ? e.ModuleInfoA : e.ModuleInfoB;
    std::fill(info, info + 4, 0u);
    if (const TFrame_HlpDsk* view = c.w.View()) {
        const int slot = c.w.SelectedHlpDskNumber();
        // A node that names no module slot gives no installed module to compare with.
        if (slot >= 0 && slot < 16) {
            const auto s = static_cast<std::size_t>(slot);
            info[0] = view->ModulState[s];
            info[1] = view->ModulVers1[s];
            info[2] = view->ModulVers2[s];
            info[3] = view->ModulVers3[s];
        }
    }
    c.KeepAlive(false);
    c.Status(0, "0");
    e.ConnMode = c.a == 27   ? Cfg_Daten_Fkt::JEZ_PRG_UPLOAD
                 : c.a == 30 ? Cfg_Daten_Fkt::JEQ_PRG_UPLOAD
                             : Cfg_Daten_Fkt::JUQ_PRG_UPLOAD;
}

// 5: a password-protected function of the device (the password prompt's OK), or a module's
// firmware upload.
void PasswordFunction(const TCommand& c) {
    if (c.engine == nullptr) return;
    if (c.a == 27 || c.a == 30 || c.a == 31) {
        ModuleUpload(c);
        return;
    }
    c.engine->SendHdReq(2, c.a, c.b, c.s1, c.s2, c.s3, c.s4, "");
}

// 6: the helpdesk session stops: a logged-in session stops its status stream with the abort
// mark (the device's ACK brings the logout); without one, or with the logout already due, the
// dialog is reset and goes.
void HelpdeskStop(const TCommand& c) {
    if (c.engine == nullptr) return;
    if (c.Connected() && c.engine->FwRemaining != -1) {
        TFrame_HlpDsk* view = c.w.View();
        if (view != nullptr) {
            view->TimerHlpDskTraffic->SetEnabled(false);
            view->ShowWartTestPage(false);
        }
        c.w.ServiceCenterMenuIdle();
        c.ResetProgress();
        if (const TFrame_HlpDsk* shown = c.w.View(); shown == nullptr || !shown->Visible()) c.HidePanelDaten();
        c.w.WriteLog("--> HDREQ_STATUS_INFO;Start = 0,Abbruch = 1, AlertTrace = 0");
        c.KeepAlive(false);
        c.engine->SendHdReq(5, 0, 1, "0");
        return;
    }
    if (c.dlg != nullptr) {
        c.dlg->ResetAfterSession(0);
        c.w.DeleteTransferDialog();
    }
}

// 7: the windows of a connection close; a finished transfer is wound up and its engine
// deleted by the dialog's timer.
void CloseConnectionWindows(const TCommand& c) {
    if (c.w.ServiceCenterMode()) return;
    if (c.w.View() != nullptr) c.w.DeleteView();
    if (c.dlg == nullptr) return;
    TFormDatTransfer& d = *c.dlg;
    if (d.CfgClassActive == 0 || !d.ButtonDatTransOK->Enabled() || d.ButtonVerbTrennen->Enabled()) return;
    if (d.CfgClass != nullptr) d.DestroyClass->SetEnabled(true);
    d.CfgClassActive = 0;
    d.RichEditVerbInfos->Lines().Clear();
    d.ShowConnectState(false);
    d.GroupBoxWeg->SetEnabled(true);
}

// 8: the device's fault simulation.
void Simulation(const TCommand& c) {
    c.w.WriteLog("--> HDREQ_SIMULATION");
    if (c.engine != nullptr) c.engine->SendHdReq(6, c.a, c.b, c.s1);
}

// 9: the keep-alive of a quiet connection, on (a not 0) or off: the timers of both windows
// that run connections, and the state of the connection the commands go over.
void KeepAlive(const TCommand& c) {
    if (c.dlg != nullptr) {
        c.dlg->TimerKeepAlive->SetInterval(9000);
        c.dlg->TimerKeepAlive->SetEnabled(c.a != 0);
    }
    if (c.center != nullptr) c.center->KeepAliveCommand(c.a != 0);
    if (c.a != 0 && c.engine != nullptr) c.engine->KeepAliveState = 1;
}

// 10: the helpdesk status stream starts again, with the alert trace.
void StatusStart(const TCommand& c) {
    if (c.engine == nullptr) {
        if (c.dlg != nullptr) c.dlg->TimerKeepAlive->SetEnabled(false);
        return;
    }
    c.w.WriteLog("--> HDREQ_STATUS_INFO;Start = 1,Abbruch = 0, AlertTrace = 1");
    c.KeepAlive(true);
    c.Status(1, "1");
    c.engine->ConnMode = Cfg_Daten_Fkt::HELPDESK;
}

// 12: the terminal closed: the connection ends (a device in state 4 is logged out and keeps
// the link), the local link objects go, and the dialog takes the next start.
void DropLink(const TCommand& c) {
    if (c.engine != nullptr) {
        Cfg_Daten_Fkt& e = *c.engine;
        if (e.Connected != 0) {
            if (e.InBootKernel == 4) {
                c.w.WriteLog("--> BCTRL_LOGOUT (Schließen Terminal)");
                e.SendCmd('1', 'H', 0);
                e.ExpectedAnswer = 12;
            } else {
                e.Disconnect();
            }
        }
        if (e.TimerCfgData != nullptr) e.TimerCfgData->SetEnabled(false);
        if (e.SerialPort != nullptr) {
            // A closed port carries nothing more: the connection ends below as a lost one.
            e.SerialPort->Close();
            e.Connected = 0;
        }
        if (e.UsbPort != nullptr) {
            e.UsbPort->Unregister();
            delete e.UsbPort;
            e.UsbPort = nullptr;
        }
    }
    if (c.dlg != nullptr && c.dlg->CfgClassActive != 0) {
        TFormDatTransfer& d = *c.dlg;
        const bool server = d.RadioButtonKZV->Checked();
        if (!server) {
            d.ButtonDatTransOK->SetEnabled(true);
            d.ButtonDatTransAbb->SetEnabled(true);
            d.ButtonVerbTrennen->SetEnabled(false);
            d.GroupBoxWeg->SetEnabled(true);
        }
        d.GroupBoxAktion->SetEnabled(true);
        if (c.engine != nullptr && c.engine->Connected == 0 && !server) d.AbortSession(0);
    }
    c.HidePanelDaten();
}

// 13: the device's queues in the terminal, asked for once the status stream has stopped.
void Console(const TCommand& c) {
    if (!c.ConnectionWindow() || c.engine == nullptr) return;
    Cfg_Daten_Fkt& e = *c.engine;
    e.ConnMode = Cfg_Daten_Fkt::HISTORY_HD;
    c.ShowTerminal(1);
    e.HistoryReqCode = 7;
    e.HistoryReqA = 1;
    e.HistoryReqB = 0;
    c.w.WriteLog("--> HDREQ_STATUS_INFO;Start = 0,Abbruch = 0, AlertTrace = 0");
    c.KeepAlive(false);
    c.Status(0, "0");
}

// 14: the user ends the helpdesk connection: logged out (b = 0) or dropped.
void Logout(const TCommand& c) {
    if (c.w.ServiceCenterMode() || c.dlg == nullptr || !c.Connected()) return;
    if (TFrame_HlpDsk* view = c.w.View()) {
        view->ShowReconnectCaption();
        view->EnableCommandButtons(false);
    }
    Cfg_Daten_Fkt& e = *c.engine;
    if (c.b == 0) {
        c.w.WriteLog("--> BCTRL_LOGOUT");
        e.SendCmd('1', 'H', 0);
        e.ExpectedAnswer = 14;
        return;
    }
    c.w.WriteLog("--> BCTRL_LOGIN Trennen");
    if (e.RudoPort != nullptr) e.Disconnect();
    e.Connected = 0;
}

// 15: the service-centre call: the session's display ends, the dialog takes the next start,
// and the device is asked to call the number (s1) over the path (a).
void HelpCall(const TCommand& c) {
    if (c.dlg == nullptr) return;
    TFormDatTransfer& d = *c.dlg;
    d.TimerKeepAlive->SetEnabled(false);
    c.ResetProgress();
    c.HidePanelDaten();
    c.w.ServiceCenterMenuIdle();
    if (TFrame_HlpDsk* view = c.w.View()) {
        view->TimerHlpDskTraffic->SetEnabled(false);
        view->SetEnabled(true);
        view->ShowReconnectCaption();
        view->EnableCommandButtons(false);
    }
    c.w.EnableCustomerSwitch();
    d.ButtonDatTransOK->SetEnabled(true);
    d.ButtonVerbTrennen->SetEnabled(false);
    d.GroupBoxWeg->SetEnabled(false);
    if (c.engine != nullptr) c.engine->SendHelpCall(c.a, c.b, c.s1);
}

// 16: the reconnect of the view: in service-centre mode a session whose last request was the
// service-centre call stops as command 6 stops it.
void StopAfterHelpCall(const TCommand& c) {
    if (c.engine == nullptr || !c.w.ServiceCenterMode() || c.engine->ExpectedAnswer != 15) return;
    RunHlpDskCommand(c.w, c.center, 6, 0, 0, {}, {}, {}, {});
}

// 17: the destinations the device reports.
void Destinations(const TCommand& c) {
    if (c.Connected()) c.engine->SendHdReq(8, c.a, c.b);
}

// 18: the terminal window goes (the dialog's answer timer).
void HideTerminal(const TCommand& c) {
    if (TFormTerm* t = c.w.ExistingTerminal()) t->Hide();
}

// 19: the helpdesk view is left: its status stream stops.
void StatusStop(const TCommand& c) {
    TFrame_HlpDsk* view = c.w.View();
    if (view == nullptr) return;
    view->TimerHlpDskTraffic->SetEnabled(false);
    c.w.ServiceCenterMenuIdle();
    c.ResetProgress();
    c.HidePanelDaten();
    c.w.WriteLog("--> HDREQ_STATUS_INFO;Start = 0,Abbruch = 0, AlertTrace = 0");
    c.KeepAlive(false);
    if (c.engine != nullptr) c.Status(0, "0");
}

// 20: a receive, send or update chosen in the conversion center ends the helpdesk session of
// the view.
void LeaveHelpdeskForAction(const TCommand& c) {
    TFrame_HlpDsk* view = c.w.View();
    if (c.center == nullptr || view == nullptr) return;
    if (c.center->TransferActionChosen()) view->ButtonAbbruchClick(nullptr);
}

// 21: the terminal's silence watch: a = 1 starts it; otherwise the terminal went quiet and
// the status stream starts again, in the mode the connection is in.
void NoDataWatch(const TCommand& c) {
    TFormTerm* t = c.w.ExistingTerminal();
    if (c.a == 1) {
        c.w.WriteLog("TIMER_NO_DATA Starten");
        if (t != nullptr) t->StartNoDataWatch();
        return;
    }
    if (t != nullptr) t->TimerNoData->SetEnabled(false);
    c.w.WriteLog("--> HDREQ_STATUS_INFO;Start = 1,Abbruch = 0, AlertTrace = 1");
    if (c.engine == nullptr) return;
    c.KeepAlive(true);
    c.Status(1, "1");
}

// 22: a path's data connection ends (a = the path).
void PppDisconnect(const TCommand& c) {
    c.w.WriteLog("--> HDREQ_PPP_DISC");
    if (c.engine != nullptr) c.engine->SendHdReq(10, c.a, 0, "0");
}

// 23: the remote-debug dialog's module (a) and debug mask (s1).
void RemoteDebug(const TCommand& c) {
    c.w.WriteLog("--> HDREQ_DEBUG");
    if (c.engine != nullptr) c.engine->SendHdReq(9, c.a, 0, c.s1);
}

// 24: the terminal closes as its own button closes it.
void CloseTerminal(const TCommand& c) {
    if (TFormTerm* t = c.w.ExistingTerminal()) t->ButtonAbbClick(nullptr);
}

// 25: the transfer dialog goes (the measurement host dialog was left without storing).
void DeleteDialog(const TCommand& c) {
    c.w.DeleteTransferDialog();
}

// 26: the device's VPN status.
void VpnStatus(const TCommand& c) {
    c.w.WriteLog("--> HDREQ_VPN");
    if (c.engine != nullptr) c.engine->SendHdReq(11, c.a, c.b, "0");
}

using TCommandRoutine = void (*)(const TCommand&);

/// By command number; 0 and 11 do nothing.
constexpr TCommandRoutine kCommands[27] = {
    nullptr,
    Terminal,
    TerminalInput,
    History,
    HideDialog,
    PasswordFunction,
    HelpdeskStop,
    CloseConnectionWindows,
    Simulation,
    KeepAlive,
    StatusStart,
    nullptr,
    DropLink,
    Console,
    Logout,
    HelpCall,
    StopAfterHelpCall,
    Destinations,
    HideTerminal,
    StatusStop,
    LeaveHelpdeskForAction,
    NoDataWatch,
    PppDisconnect,
    RemoteDebug,
    CloseTerminal,
    DeleteDialog,
    VpnStatus,
};

} // namespace hlpdsk_commands
} // namespace

Cfg_Daten_Fkt* HlpDskCommandEngine(const TFormDatTransfer* dialog, const THlpDskServiceCenter* center) {
    if (center != nullptr)
        if (Cfg_Daten_Fkt* own = center->CommandEngine()) return own;
    return dialog != nullptr ? dialog->CfgClass : nullptr;
}

void RunHlpDskCommand(THlpDskWindows& windows, THlpDskServiceCenter* center, int cmd, std::uint8_t a,
                      std::uint8_t b, const std::string& s1, const std::string& s2, const std::string& s3,
                      const std::string& s4) {
    namespace h = hlpdsk_commands;
    if (cmd < 0 || cmd >= static_cast<int>(std::size(h::kCommands)) || h::kCommands[cmd] == nullptr) return;
    TFormDatTransfer* dialog = windows.TransferDialog();
    const h::TCommand command{windows, center, dialog, HlpDskCommandEngine(dialog, center), a, b, s1, s2, s3, s4};
    h::kCommands[cmd](command);
}
