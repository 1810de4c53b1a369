#pragma once
// The plausibility check as a function over a document: before a configuration or a key goes
// to a device, the whole record is examined for contradictions no single page can see. The
// findings come back in the fixed order of the rules; errors keep the configuration from being
// sent, warnings only have to be acknowledged. The check dialog (TData_Check) only shows them,
// two list lines each; the conversion center and the report may use them as they are.
#include "core/FieldCatalogue.h"

#include <cstdint>
#include <string>
#include <vector>

class Global_Fkt;
class TCfgDocument;
class TProgramContext;

namespace datacheck {

/// Indexes of TCheckTexts::AreaText, the headings of section "CheckData".
enum TArea : int {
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
/// Indexes of TCheckTexts::PageCtrlText.
enum TChannel : int { ChannelNsl = 0, ChannelSms = 1, ChannelVoice = 2 };

/// The texts findings are made of, by their row in DataCheckTexts.def.
enum class TText : int {
#define ORVELL_CHECK_TEXT(name, section, key) name,
#include "cfgimage/DataCheckTexts.def"
#undef ORVELL_CHECK_TEXT
    Count
};
/// The language file's section and key of a text.
fields::TTextKey TextKey(TText text);
/// The heading of an area and the name of a channel.
constexpr TText HeadingText(TArea area) {
    return static_cast<TText>(static_cast<int>(TText::HeadingWege) + area);
}
constexpr TText ChannelText(TChannel channel) {
    return static_cast<TText>(static_cast<int>(TText::ChannelNslName) + channel);
}
static_assert(HeadingText(AreaSintonyDest) == TText::HeadingSintonyDest &&
              ChannelText(ChannelNsl) == TText::ChannelNslName &&
              ChannelText(ChannelVoice) == TText::ChannelVoiceName);

/// The texts findings are made of besides the program-wide messages of the context.
struct TCheckTexts {
    /// Headings, section "CheckData": entries 0 to 12 loaded, 13 to 19 stay empty.
    std::string AreaText[20];
    /// Channel names of the path-redundancy headings: 0 NSL, 1 SMS, 2 voice.
    std::string PageCtrlText[3];
    // Finding texts (sections "FrameSystemSchnittSt" and "CheckData").
    std::string MsgUmtsError;
    std::string MsgJulK5Error;
    std::string MsgSperrLiError;
    std::string MsgJulK5IPNotAktiv;
    std::string MsgFreigabeLiError;
    std::string MsgFestNetzServerError;
    std::string MsgZieleWegePPPVerbindungError;
    std::string MsgNoNSLDestByESPALine;

    /// Reads them from the context's language file; a missing file leaves every text "**".
    void Load(const TProgramContext& ctx);
};

/// The rules in the order they run.
enum class TRule {
    NoPathActive,         // no transmission path active
    PathRedundancy,       // sources whose destinations depend only on a path that is off
    NslOwnAddress,        // NSL destination equals own address and source port
    IsdnSmsServer,        // ISDN path with SMS but no SMS server number
    PstnSmsServer,        // PSTN path with SMS but no SMS server number
    UmtsInterface,        // UMTS path on but no UMTS interface
    X31Destination,       // X.31 path on but no NSL destination uses it
    TelimLines,           // lines 33 to 256 routed to a TELIM destination
    SimPin,               // no SIM PIN
    RemoteRoutine,        // remote routine request without any routine call
    VirtualLineAreas,     // lines of one virtual line in different areas
    FixedNetSmsServer,    // SMS destination over a fixed-network SMS server
    IpWan,                // IP WAN side: address, remote ports, gateway
    PortFunctionAreas,    // port functions without areas
    SwitchOffLinesUnique, // two switch-off-relevant lines in one area
    Function9Lines,       // function-9 line without a function-4 line in its area
    SwitchOffLineUsed,    // switch-off line without a function-2 or -4 line
    NslSwitching,         // switching by the centre without a usable NSL destination
    DtmfSwitching,        // DTMF-switched ports without DTMF access or right
    HelpdeskSwitching,    // helpdesk-switched ports without helpdesk access or right
    PppConnection,        // PPP destination with neither permanent connection nor times
    GsmProvider,          // GSM operator selection without an operator
    UmtsProvider,         // UMTS operator selection without an operator
    ExtUnitProvider,      // external unit's operator selection without an operator
    PollBelowPppIdle,     // shortest NSL poll interval not below the PPP idle time
    VideoPppDest,         // variant 4 with the LAN side on but no PPP destination
    HelpdeskReadRight,    // helpdesk right without the right to read the configuration
    JulK5Dest,            // JUL-K5 panel connection without an IP receiver destination
    IpReceiverSide,       // the IP side used by the IP receiver is off
    PppoeDest,            // PPPoE WAN side but no PPP destination for the first path
    PortOnCall,           // port-on-call remote access and port function 14 disagree
    SmsBlockedLines,      // lines blocked or released by SMS that do nothing (only without warnings)
    EspaReleaseLines,     // ESPA without a release line, or one without NSL destination
    SintonyDest,          // Sintony panel interface without transparent destinations
    TelimSysMsg,          // system messages of TELIM-relevant events to TELIM
};

/// An error sets the dialog's ErrorFound and stops a send; a warning sets WarningFound.
enum class TSeverity { Error, Warning };

struct TFinding {
    TRule Rule;
    TSeverity Severity;
    /// The two list lines as the user reads them.
    std::string Heading;
    std::string Message;
    /// Language key the message starts from and the values put into it ("" with no values for
    /// a text that is not one language entry).
    std::string MsgKey;
    std::vector<std::string> Args;
};

struct TCheckResult {
    /// In the order of the rules, and within a rule in the order of the record.
    std::vector<TFinding> Findings;
    bool ErrorFound = false;
    bool WarningFound = false;
    /// Activation words of the first and second path (all bits set without a second path) and
    /// the third word that only device variant 5 fills; 0 means that path is off.
    std::uint32_t WegWord1 = 0;
    std::uint32_t WegWord2 = 0;
    std::uint32_t WegWord3 = 0;
    /// What GetWegActiveWords answered: some path is active.
    bool AnyWegActive = false;
    /// The NSL destination path value that names the device's second path: 2 for device
    /// variant 5, else 1.
    std::uint32_t X31Selector = 1;
};

/// Runs every rule in its fixed order over the document; it only reads the record. Texts of
/// the context's message table that are asked more than once are read once per run.
TCheckResult CheckCfg(TCfgDocument& doc, TProgramContext& ctx, const TCheckTexts& texts);
/// The same through a service object bound to the document and the context (a window keeps
/// one; binding a new one reads its texts from the language file).
TCheckResult CheckCfg(Global_Fkt& g, const TCheckTexts& texts);

/// The path-redundancy warning for the first non-empty of three lists of sources that reach
/// no active path: heading AreaText[area] + " " + PageCtrlText[channel]. False when all three
/// lists are empty.
bool OneWayListsFinding(Global_Fkt& g, const TCheckTexts& texts, const std::string& list1,
                        const std::string& list2, const std::string& list3, int area, int channel,
                        TFinding* finding);

} // namespace datacheck
