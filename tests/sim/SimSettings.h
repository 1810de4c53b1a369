#pragma once
// Everything the simulated device can be told: who it is, how it answers, which faults it injects.
#include "DeviceIdentity.h"
#include "HelpdeskState.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace sim {

/// How the device numbers its frames with the block counter.
enum class CounterMode {
    None,            ///< frames carry no counter
    Sequential,      ///< first frame c with bit 6, then c+1, c+2, ... (resends keep theirs)
    FirstValueTwice, ///< first frame c with bit 6, the second again c, then c+1, ...
};

/// Faults on one kind of traffic, each a percentage of the items of that kind.
struct FaultRates {
    double dropPct = 0; ///< the item is lost
    double corruptPct =
        0; ///< one bit of the item is flipped (outgoing), or the item reads as damaged (incoming)
    double delayPct = 0; ///< the item (and what follows it) goes out delayMs later
    std::uint32_t delayMs = 0;
};

/// A refusal the device answers in place of doing a request.
struct RefusalRule {
    std::uint8_t type = '1';
    std::uint8_t cmd = 'B';
    /// For data functions the function (payload byte 1), for helpdesk requests the request code
    /// (payload byte 0), for key requests the key function; -1 for any.
    int sub = -1;
    std::uint8_t answer = 'c'; ///< BSTAT_NAK 'c' or BSTAT_NAK_PWD 'd'
    int times = -1;            ///< how often it applies; -1 always
    /// For data functions the data type (payload byte 0); -1 for any.
    int dataType = -1;
};

enum class ConfigVerdict {
    ByChecksum, ///< accept a written image when its bytes 0-1 hold the 16-bit sum of the rest
    Accept,
    Reject,
};

/// The boot kernel that takes new firmware in 4,096-byte chunks of acknowledged blocks.
struct BootSettings {
    /// Bytes per block the kernel expects; 0: 750 when the protocol flags announce it, else 250,
    /// and 83 in a unit behind the remote path.
    std::size_t blockSize = 0;
    /// Blocks off the pattern (a block that is neither the full size nor the rest of the chunk,
    /// or any block after a short one) end the update with CMD_ABORT and this result code.
    bool checkPattern = true;
    std::uint8_t patternErrorCode = 3; ///< KE_LW_BLOCK_LEN_ERROR
    /// Time the kernel takes to program a chunk before it asks for the next.
    std::uint32_t programMs = 0;
    /// Fault: CMD_ABORT with abortCode once this many chunks arrived; -1 never.
    int abortAfterChunks = -1;
    std::uint8_t abortCode = 2; ///< KE_LW_ABORT
    /// After CMD_EXIT_BM the new firmware runs: the user string reports the type text at byte 16
    /// of the file's header and the version after its "V".
    bool applyFirmware = true;
};

/// The helpdesk side: the device's state that its reports show, how it answers the helpdesk's
/// tests and commands, and the faults of its reports.
struct HelpdeskSettings {
    bool accessGranted = true; ///< bit 0 of HD_SYSTEM_INFO byte 1
    /// The live state; SimDevice::ChangeHelpdesk changes it while a connection runs.
    HelpdeskState state = HelpdeskState::Typical();
    HelpdeskTests tests;
    /// While the status stream runs, HD_STATUS_SYSTEM and HD_STATUS_GER go out this often, and
    /// every tenth time HD_KONFIG_IO, HD_KONFIG_IO_BER and HD_STATUS_IPDEV too; a change of the
    /// state goes out at once in the report that shows it.
    std::uint32_t statusIntervalMs = 1000;
    /// Payloads (report code first) sent in turn in place of the reports built from the state;
    /// empty: built from the state.
    std::vector<std::vector<std::uint8_t>> statusReports;
    std::vector<std::uint8_t> measResult = std::vector<std::uint8_t>(8, 0); ///< HD_JEZ_MESS_RES
    /// The result of an alarm measurement (HDREQ_JEZ_MESS with 1); empty: measResult.
    std::vector<std::uint8_t> measAlarmResult;
    /// The device measures: false acknowledges the request and never reports a result.
    bool measAnswers = true;
    /// The result comes this long after the acknowledgement.
    std::uint64_t measDelayMs = 0;
    /// Not empty: a result report no request asked for goes out before each acknowledgement.
    std::vector<std::uint8_t> measStrayReport;
    /// Histories by kind (1-13), oldest first; HDREQ_HISTORY prints the last `count` entries (all
    /// for 0) as terminal text, a kind without entries prints historyText.
    std::map<int, std::vector<std::string>> histories;
    std::string historyText = "History\r\n";
    std::string consoleText; ///< printed on HDREQ_CONSOLE (the alarm queues)
    /// The device ends the helpdesk (BMLD_HELPDESK_END) after this many stream reports; -1 never.
    int endAfterReports = -1;
    /// The device drops the link after this many stream reports: a TCP attachment hangs up, and
    /// the device answers nothing until the next link session (a new TCP connection) or for
    /// linkDownMs (on a pseudo-terminal, a line pulled and plugged in again); -1 never.
    int dropLinkAfterReports = -1;
    std::uint32_t linkDownMs = 10000;
    /// The password of the password functions (tests, blocking, maintenance) in clear; empty:
    /// the login password. An empty password is taken only when acceptEmptyTestPassword is set
    /// (the program sends one on a local link when the configuration grants the right).
    std::string testPassword;
    bool acceptEmptyTestPassword = false;
    /// Maintenance switched on lasts this many minutes, an extension adds the second figure.
    std::uint16_t maintenanceMinutes = 30;
    std::uint16_t maintenanceExtensionMinutes = 15;
    /// A line simulation locks its module's simulation button this long; a signal test takes
    /// the path's data connection down this long.
    std::uint32_t lineSimulationMs = 10000;
    std::uint32_t pppReconnectMs = 5000;
    std::vector<HdReportFault> reportFaults;
    /// For trying the helpdesk by hand: every demoChangeMs one existing line changes between at
    /// rest and triggered, in turn; 0 off.
    std::uint32_t demoChangeMs = 0;
};

/// One network of the GSM provider report.
struct GsmProviderEntry {
    std::uint8_t state = 0;
    std::string name; ///< empty: the entry is not in use; at most 16 characters travel
    std::uint32_t code = 0;
};

struct GsmProviderSettings {
    std::uint8_t status = 1;
    std::array<GsmProviderEntry, 8> entries{};
    std::uint8_t level1 = 20, level2 = 3, mode = 1;
    std::string simNumber; ///< at most 29 characters travel
    std::string imsi;
};

/// Directory record generation of the announcement memory.
enum class AnnouncementRecords {
    ByFirmware, ///< 64-byte records from firmware 4.24 on, 36-byte before
    Bytes64,
    Bytes36,
};

struct SimSettings;

/// The unit behind the remote path (the external unit) and whether the path comes up.
struct RemoteSettings {
    bool available = true;
    /// Nothing: the path never comes up. The program reaches the unit without a login of its
    /// own; DefaultUnit() is such a unit.
    std::shared_ptr<const SimSettings> unit;
    static std::shared_ptr<const SimSettings> DefaultUnit();
};

struct SimSettings {
    DeviceIdentity identity;
    /// The password in clear; the login carries it scrambled (or in clear when loginInClear).
    std::string password = "1234";
    bool loginInClear = false;
    std::uint8_t wrongPasswordAnswer = 'c';
    /// Requests other than the user request, login, logout and protocol request need a login;
    /// without one they are refused with BSTAT_NAK_PWD.
    bool requireLogin = true;

    /// The program's parser takes the first counted frame's value as the next one expected, so
    /// by default the device sends that value twice.
    CounterMode counterMode = CounterMode::FirstValueTwice;
    std::uint8_t firstCounter = 0; ///< 0-7

    /// The device resends its frame when the program's ACK has not come within this time, and
    /// gives the frame up after this many resends (NAKs count too).
    std::uint32_t ackTimeoutMs = 2000;
    int frameRetries = 3;

    /// Answer to the protocol request: a '0' '%' frame with these flags (bit 5: 750-byte blocks).
    bool answerProtokoll = true;
    std::uint8_t protokollFlags = 0x20;

    /// Data bytes per read block sent to the program (at most 243, so a counted frame still fits
    /// 255 decoded bytes).
    std::size_t readBlockSize = 240;
    /// Sizes of the image area and the announcement memory, taken when the device is made.
    std::uint32_t imageCapacity = 35476;
    std::uint32_t voiceCapacity = 1u << 20;
    ConfigVerdict configVerdict = ConfigVerdict::ByChecksum;

    std::vector<RefusalRule> refusals;

    BootSettings boot;
    HelpdeskSettings helpdesk;
    /// Answer to the key check: 1 valid, 2 not possible, 3 unknown, 4 wrong.
    std::uint8_t keyCheckResult = 1;
    GsmProviderSettings gsm;
    AnnouncementRecords announcementRecords = AnnouncementRecords::ByFirmware;
    /// Size of each extension-module code area (data types 4, 5 and 6).
    std::uint32_t moduleCapacity = 256 * 1024;
    RemoteSettings remote;
    /// The deletion of the configuration ('2' 'Y') is confirmed with BSTAT_ACK; off: the lone
    /// ACK is the only answer.
    bool confirmDelete = false;
    /// This device is the unit behind a remote path (its boot kernel expects 83-byte blocks).
    bool behindRemotePath = false;

    // Fault injection, all drawn from one generator seeded here.
    std::uint64_t seed = 1;
    FaultRates outFrames; ///< the device's frames (each transmission, resends included)
    /// Corrupt device frames only in ways the 8-bit sum reveals, so that a damaged frame never
    /// reaches the program as a good one; off: any single bit flip.
    bool corruptDetectably = true;
    FaultRates outAcks;      ///< the device's lone ACK and NAK bytes
    FaultRates inFrames;     ///< the program's frames: drop = never seen, corrupt = read as a bad sum
    double inAckDropPct = 0; ///< the program's lone ACK and NAK bytes lost
    /// A lone ACK or NAK that would go out right before a frame goes out between its bytes.
    double ackInsideFramePct = 0;
    double nakPct = 0;          ///< a good frame of the program answered with NAK (and not done)
    bool silent = false;        ///< the device answers nothing at all
    int silentAfterFrames = -1; ///< falls silent after this many good frames of the program
    /// Falls silent at the configuration's stop request: not even its lone ACK goes out.
    bool silentAtCfgStop = false;
};

inline std::shared_ptr<const SimSettings> RemoteSettings::DefaultUnit() {
    auto unit = std::make_shared<SimSettings>();
    unit->identity.boardType = 0xB9;
    unit->identity.serial = "ZOQ00001";
    unit->identity.devTypeText = "ZOQ V1.10";
    unit->identity.fwMajor = 1;
    unit->identity.fwMinor = 10;
    unit->requireLogin = false;
    return unit;
}

} // namespace sim
