// The main window's command front end for the running device connection: the commands the
// transfer dialog and the protocol engine give (terminal, history, hiding the dialog).
#include "ui/main/Main.h"

#include "link/Cfgdatenfkt.h"
#include "rtl/Timer.h"
#include "ui/transfer/FormDatTransfer.h"
#include "ui/transfer/FormTerm.h"
#include "vcl/Button.h"

#include <cstdlib>

namespace {

/// The history count of the command's text: 0 when it is no number, cut to 16 bits.
std::uint16_t CountOf(const std::string& text) {
    char* end = nullptr;
    const long n = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || end == nullptr || *end != 0 || n < 0) return 0;
    return static_cast<std::uint16_t>(n > 0xFFFF ? 0xFFFF : n);
}

} // namespace

void TMainForm::HlpDskCommand(int cmd, std::uint8_t a, std::uint8_t b, const std::string& s1,
                              const std::string&, const std::string&, const std::string&,
                              const std::string&) {
    TFormDatTransfer* dlg = FormDatTransfer;
    Cfg_Daten_Fkt* engine = CurConn != nullptr ? CurConn : (dlg != nullptr ? dlg->CfgClass : nullptr);
    switch (cmd) {
    case 1:
        // Terminal: the history read of the dialog only shows; any other connection turns
        // the device's alert trace on first.
        if (engine == nullptr) return;
        if (engine->ConnMode == Cfg_Daten_Fkt::TERMINAL ||
            engine->ConnMode == Cfg_Daten_Fkt::TERMINAL_REMOTE) {
            if (b != 1) engine->SendTermChar(13);
        } else if (engine->ConnMode != Cfg_Daten_Fkt::HISTORY) {
            engine->ConnMode = Cfg_Daten_Fkt::HISTORY_AUSGABE;
            WriteLog("--> HDREQ_STATUS_INFO;Start = 0,Abbruch = 0, AlertTrace = 1");
            if (dlg != nullptr) dlg->TimerKeepAlive->SetEnabled(false);
            engine->SendHdReq(5, 0, 0, "1");
            engine->SendTermChar(13);
        }
        return;
    case 3:
        // History: asked for once the device has acknowledged the status request.
        if (engine == nullptr) return;
        if (engine->ConnMode != Cfg_Daten_Fkt::HISTORY) engine->ConnMode = Cfg_Daten_Fkt::HISTORY_HD;
        engine->HistoryReqCode = 1;
        engine->HistoryReqA = a;
        engine->HistoryReqB = CountOf(s1);
        Terminal().Show(); // the device's history text shows there
        WriteLog("--> HDREQ_STATUS_INFO;Start = 0,Abbruch = 0, AlertTrace = 0");
        if (dlg != nullptr) dlg->TimerKeepAlive->SetEnabled(false);
        engine->SendHdReq(5, 0, 0, "0");
        return;
    case 9:
        // Keep-alive on or off: a helpdesk connection without traffic stays up.
        if (dlg != nullptr) {
            dlg->TimerKeepAlive->SetInterval(9000);
            dlg->TimerKeepAlive->SetEnabled(a != 0);
            if (a != 0 && engine != nullptr) engine->KeepAliveState = 1;
        }
        return;
    case 4:
        if (ServiceCenterMode != 0) return;
        if (MeasurementOpen == 0) SetEnabled(true);
        if (dlg != nullptr) dlg->Hide();
        return;
    default:
        return;
    }
}
