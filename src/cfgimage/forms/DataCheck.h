#pragma once
// The plausibility check: before a configuration or a key goes to a device, the whole record
// is examined for contradictions no single page can see. Findings are listed two lines each
// (a heading, then the message) in the dialog's list; errors keep the configuration from
// being sent, warnings only have to be acknowledged.
//
// There is one instance for the whole program, kept by the main window (DataCheck) and
// created on first use; creating it runs the check. The dialog is non-modal and stays on top.
#include "vcl/Form.h"

#include <cstdint>
#include <string>

class TAdvFormStyler;
class TAdvSmoothPanel;
class TButton;
class TLabel;
class TRichEdit;

class TData_Check : public TForm {
public:
    /// Builds the dialog, loads its texts and runs the check once. The owner is the main
    /// window (or the conversion center), which keeps the instance for the program's life.
    explicit TData_Check(TComponent* owner);
    ~TData_Check() override;
    const char* ClassName() const override { return "TData_Check"; }

    // ---- The run ----------------------------------------------------------------------------
    /// Empties the list; with a configuration open (the main window's page tree visible) it
    /// clears the three flags and runs every rule in their fixed order.
    void CheckCfg();
    /// Reports the first non-empty of three lists of sources that reach no active path:
    /// one warning, heading AreaText[area] + " " + PageCtrlText[channel].
    void ReportOneWayLists(const std::string& list1, const std::string& list2, const std::string& list3,
                           int area, int channel);

    // ---- The dialog -------------------------------------------------------------------------
    /// Style from the main window, panel shown at the top left corner.
    void LayoutPanel();
    /// Hides the dialog; the flags stay.
    void ButtonAbbClick(TObject* Sender);
    /// Sets Ignored, hides the dialog and goes on with the main window's data transfer.
    void ButtonIgnoreClick(TObject* Sender);
    /// Stores the open page, checks again and hides the dialog when nothing is left.
    void ButtonCheckClick(TObject* Sender);
    /// F1: the main window's manual; the standard help does not run.
    void FormHelp(TObject* Sender, bool& CallHelp);
    void FormResize(TObject* Sender);

    TAdvFormStyler* AdvFormStyler1 = nullptr;
    TAdvSmoothPanel* AdvSmoothPanel1 = nullptr;
    TLabel* LabelCheckData = nullptr;
    TRichEdit* REditDataCh = nullptr;
    TButton* ButtonAbb = nullptr;
    TButton* ButtonIgnore = nullptr;
    TButton* ButtonCheck = nullptr;

    /// The last check listed at least one error / one warning; the user pressed Ignore.
    bool ErrorFound = false;
    bool Ignored = false;
    bool WarningFound = false;

    // Finding texts (sections "FrameSystemSchnittSt" and "CheckData").
    std::string MsgUmtsError;
    std::string MsgJulK5Error;
    std::string MsgSperrLiError;
    std::string MsgJulK5IPNotAktiv;
    std::string MsgFreigabeLiError;
    std::string MsgFestNetzServerError;
    std::string MsgZieleWegePPPVerbindungError;
    std::string MsgNoNSLDestByESPALine;
    /// Headings, section "CheckData": entries 0 to 12 loaded, 13 to 19 stay empty.
    std::string AreaText[20];
    /// Channel names of the path-redundancy headings: 0 NSL, 1 SMS, 2 voice.
    std::string PageCtrlText[3];

    /// Indexes of AreaText.
    enum Area : int {
        AreaWege = 0,
        AreaZiele = 1,
        AreaLinie = 2,
        AreaSystem = 3,
        AreaDevice = 4,
        AreaRemote = 5,
        AreaRoutine = 6,
        AreaPort = 7,
        AreaPPP = 8,
        AreaPassw = 9,
        AreaStoerRuf = 10,
        AreaSchnittst = 11,
        AreaSintonyDest = 12,
    };
    /// Indexes of PageCtrlText.
    enum Channel : int { ChannelNsl = 0, ChannelSms = 1, ChannelVoice = 2 };

    // ---- Writing findings -------------------------------------------------------------------
    /// Appends the heading line and the message line and sets ErrorFound.
    void AddError(const std::string& heading, const std::string& message);
    /// Appends the heading line and the message line and sets WarningFound.
    void AddWarning(const std::string& heading, const std::string& message);
    /// The main window's program-wide text of that language key ("**" when missing).
    static std::string AllgText(const char* key);

    // ---- Working values of one run (set at its start) ---------------------------------------
    /// Activation words of the first and second path (all bits set without a second path)
    /// and the third word that only device variant 5 fills; 0 means that path is off.
    std::uint32_t WegWord1 = 0;
    std::uint32_t WegWord2 = 0;
    std::uint32_t WegWord3 = 0;
    /// What GetWegActiveWords answered: some path is active.
    bool AnyWegActive = false;
    /// The NSL destination path value that names the device's second path: 2 for device
    /// variant 5, else 1.
    std::uint32_t X31Selector = 1;

private:
    // ---- Rules of the run and path redundancy (DataCheckRun.cpp) ----------------------------
    void RuleNoPathActive();   // no transmission path active
    void RulePathRedundancy(); // sources whose destinations depend only on a path that is off

    // ---- Path, network and interface rules (DataCheckPaths.cpp) ------------------------------
    void RuleNslOwnAddress();     // NSL destination equals own address and source port
    void RuleIsdnSmsServer();     // ISDN path with SMS but no SMS server number
    void RulePstnSmsServer();     // PSTN path with SMS but no SMS server number
    void RuleUmtsInterface();     // UMTS path on but no UMTS interface
    void RuleX31Destination();    // X.31 path on but no NSL destination uses it
    void RuleSimPin();            // no SIM PIN
    void RuleFixedNetSmsServer(); // SMS destination over a fixed-network SMS server
    void RuleIpWan();             // IP WAN side: address, remote ports, gateway
    void RulePppConnection();     // PPP destination with neither permanent connection nor times
    void RuleGsmProvider();       // GSM operator selection without an operator
    void RuleUmtsProvider();      // UMTS operator selection without an operator
    void RuleExtUnitProvider();   // external unit's operator selection without an operator
    void RulePollBelowPppIdle();  // shortest NSL poll interval not below the PPP idle time
    void RuleVideoPppDest();      // variant 4 with the LAN side on but no PPP destination
    void RuleJulK5Dest();         // JUL-K5 panel connection without an IP receiver destination
    void RuleIpReceiverSide();    // the IP side used by the IP receiver is off
    void RulePppoeDest();         // PPPoE WAN side but no PPP destination for the first path

    // ---- Line, port, remote-access and password rules (DataCheckLines.cpp) -------------------
    void RuleTelimLines();           // lines 33 to 256 routed to a TELIM destination
    void RuleRemoteRoutine();        // remote routine request without any routine call
    void RuleVirtualLineAreas();     // lines of one virtual line in different areas
    void RulePortFunctionAreas();    // port functions without areas
    void RuleSwitchOffLinesUnique(); // two switch-off-relevant lines in one area
    void RuleFunction9Lines();       // function-9 line without a function-4 line in its area
    void RuleSwitchOffLineUsed();    // switch-off line without a function-2 or -4 line
    void RuleNslSwitching();         // switching by the centre without a usable NSL destination
    void RuleDtmfSwitching();        // DTMF-switched ports without DTMF access or right
    void RuleHelpdeskSwitching();    // helpdesk-switched ports without helpdesk access or right
    void RuleHelpdeskReadRight();    // helpdesk right without the right to read the configuration
    void RulePortOnCall();           // port-on-call remote access and port function 14 disagree
    void RuleSmsBlockedLines();      // lines blocked or released by SMS that do nothing
    void RuleEspaReleaseLines();     // ESPA without a release line, or one without NSL destination
    void RuleSintonyDest();          // Sintony panel interface without transparent destinations
    void RuleTelimSysMsg();          // system messages of TELIM-relevant events to TELIM
};
