#pragma once
// A stand-in dial program on loopback TCP ports, for the program's dial-up link: it takes the
// commands of DialCommands.h, places "calls" to simulated devices and carries their bytes.
//
// Version 3.26 on (new scheme), everything on the command port (4712):
//   "AT&S\n"                     -> "v=3.26\r\n" "OK\r\n"
//   "ATDT&R<number>&tt<port>\n"  -> "CALL_START\r\n"; the data connection goes to the program's
//                                   <port>; then "CONNECT 64000\r\n" (ISDN) / "CONNECT 9600\r\n"
//   "ATH\n", "+++ATH\n"          -> the data connection closes; "OK\r\n" "CALL_END\r\n"
//   an incoming call             <- "CALL_TERM '<call id> '<caller> '<data port>\r\n"
//   "ATC<call id>&tt<port>\n"    -> data connection to <port>, then "CONNECT ...\r\n"
// Before 3.26 (old scheme), the command port answers "AT&S" only; the data port (4711) takes
//   "ATDT<number>\n"             -> "CALL_START\r\n" "CONNECT 64000\r\n", then device bytes on
//                                   that socket; "+++ATH\n" in them hangs up ("OK" "CALL_END")
//   an incoming call             <- "CALL_TERM '<id> '<caller> '<port>\r\n" on that socket; the
//                                   call's bytes go over the connection the program makes to
//                                   <port>, which needs no "CONNECT".
// A command of the other scheme than the version says, and any unknown or overlong line, is
// answered "ERROR\r\n". A dial that fails answers "CONNECT_FAIL '<cause>\r\n"; a call the
// line ends answers "DISCONNECT 16\r\n" (and closes the data connection). A program that
// closes the data connection ends the call ("CALL_END").
//
// Call-back: a device whose user string announces one (DeviceIdentity::callback) is hung up
// once the program has taken that user string, and calls in after a pause, then without the
// announcement (its settings are changed), so the program logs in on the call-back.
//
// Each result text goes out in a write of its own. The stand-in runs on a thread of its own on
// the steady clock. Every call is safe from any thread (but not from a device's own hooks); an
// action has run on that thread when the call returns.
#include "SimRandom.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sim {

class SimDevice;

enum class CallKind { Isdn, Modem };

/// Faults of the dial program; percentages are of the chunks of device bytes carried, drawn
/// from one generator seeded by DialSettings::seed.
struct DialFaults {
    double dropToDevicePct = 0;
    double dropToProgramPct = 0;
    /// One bit of a chunk flipped where the device frame's sum shows it (never in terminal
    /// text's framing, never so that a damaged frame decodes as a good one).
    double corruptToDevicePct = 0;
    double corruptToProgramPct = 0;
    double delayToProgramPct = 0; ///< the chunk, and what follows it, go out delayMs later
    std::uint32_t delayMs = 0;
    int failDials = 0;                     ///< this many dials fail with CONNECT_FAIL first; -1 all
    std::string failCause = "34";          ///< the cause of those
    int errorDials = 0;                    ///< this many dial commands are answered "ERROR" first
    bool neverConnect = false;             ///< a dial gets "CALL_START" and nothing more
    bool silent = false;                   ///< no command gets an answer
    int silentAfterCommands = -1;          ///< falls silent after this many commands
    bool refuseCommandConnections = false; ///< closes each new command connection at once
    /// The line drops ("DISCONNECT 16") once this many device bytes reached the program; -1 never.
    long hangUpAfterBytes = -1;
};

struct DialSettings {
    std::string bindAddress = "127.0.0.1";
    std::uint16_t commandPort = 4712; ///< 0 takes a free port; CommandPort() tells which
    std::uint16_t dataPort = 4711;    ///< 0 takes a free port; DataPort() tells which
    /// The version text after "v=": "3.26" and later give the new scheme, earlier the old.
    std::string version = "3.26";
    std::string isdnConnectText = "CONNECT 64000";
    std::string modemConnectText = "CONNECT 9600";
    std::uint32_t isdnConnectMs = 0; ///< from the dial to the connect
    std::uint32_t modemConnectMs = 0;
    std::string callerNumber = "0301234567"; ///< the caller's number in CALL_TERM
    std::string unknownNumberCause = "10";   ///< CONNECT_FAIL for a number nobody answers
    std::string noDataPortCause = "40";      ///< CONNECT_FAIL when the program's port is shut
    /// Where the data connection goes (new scheme).
    std::string programHost = "127.0.0.1";
    bool autoCallBack = true;
    std::uint32_t callBackHangUpMs = 200; ///< after the user string that announced it
    std::uint32_t callBackDelayMs = 500;  ///< from the hang-up to the incoming call
    std::uint16_t callBackPort = 0;       ///< old scheme: where the call-back is taken; 0 free
    DialFaults faults;
    std::uint64_t seed = 1;
};

struct DialStats {
    int commandConnections = 0;
    int dataConnections = 0; ///< connections to the data port (old scheme)
    int versionQueries = 0;
    int dials = 0;
    int callsUp = 0;
    int failedDials = 0; ///< answered CONNECT_FAIL or ERROR
    int hangUps = 0;     ///< the program's "ATH" or "+++ATH"
    int lineDrops = 0;   ///< calls the line ended ("DISCONNECT")
    int callsEnded = 0;  ///< calls ended by any side
    int incomingCalls = 0;
    int callsTaken = 0; ///< incoming calls the program took
    int errors = 0;     ///< "ERROR" answers
    std::uint64_t bytesToDevice = 0;
    std::uint64_t bytesToProgram = 0;
    int faults = 0;
};

class SimDialProgram {
public:
    explicit SimDialProgram(DialSettings settings = {});
    ~SimDialProgram();
    SimDialProgram(const SimDialProgram&) = delete;
    SimDialProgram& operator=(const SimDialProgram&) = delete;

    /// Listens on the command and data ports and starts the thread.
    bool Start(std::string* error = nullptr);
    std::uint16_t CommandPort() const;
    std::uint16_t DataPort() const;

    /// Who answers a number; a number without a line of its own reaches the default line, if
    /// any. Devices must outlive the dial program; a device in a call starts a new link session
    /// (SimDevice::Connected) and takes no other attachment meanwhile.
    void AddNumber(const std::string& number, SimDevice& device, CallKind kind = CallKind::Isdn);
    void SetDefaultLine(SimDevice& device, CallKind kind = CallKind::Isdn);

    void Configure(const std::function<void(DialSettings&)>& change);
    DialSettings Settings() const;

    // The dial program's own moves.
    /// The line drops: "DISCONNECT 16", the data connection closes.
    void DropLine();
    /// The device of the last call calls in: "CALL_TERM ..." as for a call-back.
    void CallIn();
    /// Closes the command connection, or the data connection (old scheme: the data socket; new
    /// scheme: the connection to the program's port), without a word.
    void DropCommandConnection();
    void DropDataConnection();
    /// Any text (its line end included) where result texts go.
    void SendResult(std::string text);

    // What the dial program saw.
    DialStats Stats() const;
    bool CallUp() const;
    /// The scheme of the last dial: true for the new one.
    bool NewScheme() const;
    std::string LastNumber() const;
    CallKind LastKind() const;
    /// Every command line as it came, in order.
    std::vector<std::string> Commands() const;
    /// One line per step.
    std::vector<std::string> Transcript() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace sim
