#pragma once
// The helpdesk reports a connected device sends, turned from bytes into values, and the rules
// that turn those values into what the helpdesk view shows (LED pictures, texts). Every report
// is read through one bounds-checked cursor within the bytes the device sent: a report too
// short for what its firmware must send, or of another kind, is refused whole and changes
// nothing. No window code: the view only shows what these give.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace hdreport {

using Ipv4 = std::array<std::uint8_t, 4>;

/// Report codes (byte 0 of a helpdesk report).
enum Code : std::uint8_t {
    kSystemInfo = 0,
    kStatusSystem = 2,
    kStatusGer = 3,
    kKonfigIo = 4,
    kKonfigZiele = 5,
    kSysChkResp = 6,
    kInbChkResp = 7,
    kKonfigIoBer = 8,
    kStatusIpDev = 9,
};

/// A firmware version text (major x 100 + minor) as its number; 0 when it is no number.
int VersionNumber(const std::string& text);

// ---- The system information -----------------------------------------------------------------

/// The first report of a helpdesk connection: flags and the module-off bits.
inline constexpr std::size_t kSystemInfoSize = 95;

struct SystemInfo {
    bool granted = false;     ///< the device accepts the helpdesk connection
    bool maintenance = false; ///< the maintenance state is shown
    std::uint16_t moduleOff = 0;
};
/// Nothing when the report is shorter than its layout or of another kind.
std::optional<SystemInfo> DecodeSystemInfo(const std::uint8_t* report, std::size_t len);

/// The maintenance test page's answer: [code, test-mode state, item status].
inline constexpr std::size_t kWartAnswerSize = 3;
struct WartAnswer {
    std::uint8_t state = 0;
    std::uint8_t status = 0;
};
std::optional<WartAnswer> DecodeWartAnswer(const std::uint8_t* report, std::size_t len);

// ---- The system status ----------------------------------------------------------------------

inline constexpr std::size_t kStatusSystemSize = 239;
/// The path type of the IP path.
inline constexpr std::uint8_t kPathIpType = 4;

struct PathInfo {
    std::uint8_t type = 0;  ///< 0-15, names for 0-7
    std::uint8_t state = 0; ///< 0 off, 1 up or being set up, 2 fault, 3 up with a blinking lamp
    bool up = false;
    bool faultSimulated = false;
    std::uint8_t centreA = 0, centreB = 0; ///< the receiving-centre connection's two numbers
    bool centreFault = false;
};

struct RadioBlock {
    std::uint8_t level = 0;        ///< 0 and 255: no value
    std::uint8_t registration = 0; ///< 0-5; 1 home, 5 roaming
    std::string provider;
    bool signalQuery = false; ///< the signal can only be read by a signal test
};

struct StatusSystem {
    std::uint8_t queues = 0; ///< bit 0 NSL, 1 SMS, 2 voice, 3 e-mail waiting
    bool queueSending = false;
    bool maintenance = false, powerSupervision = false, mainsOk = false, batteryOk = false,
         clockValid = false, ipTestFailed = false, systemFault = false;
    int keyChias = 0, keyAes = 0; ///< states of the manual keys
    bool alarmBoxFault = false;
    int kzvState = 0; ///< central-server link, 0 not connected
    bool kzvBlocked = false;
    std::uint16_t simLockBits = 0, panelIfFaults = 0;
    std::uint8_t gsmPercent = 0;
    std::array<PathInfo, 2> path{};
    std::uint16_t keyAvail = 0, keyValid = 0;
    bool dhcpAddress = false, dhcpNtp = false, dhcpDns = false, linkUp = false;
    Ipv4 address{}, mask{}, gateway1{}, gateway2{}, dns1{}, dns2{}, ntp{};
    std::array<std::uint8_t, 6> mac{};
    RadioBlock gsm, umts, external;
    std::uint8_t kozdBits = 0;
    std::uint8_t umtsSignal = 0, umtsMode = 0, externalSignal = 0, externalMode = 0;
    std::uint16_t maintenanceMinutes = 0;
    std::array<std::uint8_t, 16> moduleState{}, moduleVers1{};
    std::array<std::int8_t, 16> moduleVers2{}, moduleVers3{};
    /// Per path: PPP address, DNS 1, DNS 2.
    std::array<std::array<Ipv4, 3>, 2> ppp{};
    bool moduleFlag17 = false, moduleFlag18 = false;
    std::uint8_t vpnBits = 0;
};

/// Nothing when the report is shorter than its layout or of another kind.
std::optional<StatusSystem> DecodeStatusSystem(const std::uint8_t* report, std::size_t len);

// ---- The second Ethernet interface ----------------------------------------------------------

inline constexpr std::size_t kStatusIpDevSize = 47;
/// The interface code of the second Ethernet interface.
inline constexpr std::uint8_t kIpDevEth2 = 2;

struct StatusIpDev {
    std::uint8_t interfaceCode = 0;
    bool dhcp = false, linkUp = false, fault = false;
    Ipv4 address{}, mask{}, gateway{};
    std::array<std::uint8_t, 6> mac{};
};
/// Nothing when the report is shorter than its layout or of another kind.
std::optional<StatusIpDev> DecodeStatusIpDev(const std::uint8_t* report, std::size_t len);
/// The interface's LED: red on a fault or without link, green with link.
int IpDevLed(const StatusIpDev& s);

// ---- Rules of the system status --------------------------------------------------------------

/// LED pictures of the view's list.
enum Led : int {
    kLedEmpty = 0,
    kLedGrey = 1,
    kLedGreen = 2,
    kLedRed = 3,
    kLedBlue = 4,
    kLedYellow = 5,
    kLedGreenMark = 6,
    kLedRedMark = 7,
    kLedGreenYellow = 9,
    kLedRedYellow = 10,
};

/// The alarm-queue LED: grey with no channel in use, else green when no queue in use waits,
/// red when one does; yellow while a queue is being sent.
int QueueLed(const StatusSystem& s, const std::array<std::uint32_t, 4>& channelInUse);
/// Some key slot holds a key that is not valid.
bool KeyFault(const StatusSystem& s);
int KeyLed(const StatusSystem& s, bool configHasIpDestination);
int KzvLed(const StatusSystem& s);

struct PathLook {
    int led = kLedGrey;
    bool faultButtonEnabled = false;
    bool blink = false; ///< the lamp blinks (state 3)
    int stateLed = kLedGreen;
};
PathLook PathLookOf(const PathInfo& p);

/// One signal panel as shown.
struct SignalLook {
    int percent = 0;
    bool redBar = false; ///< the red bar shows the percent, else the green bar
    int barPosition = 0;
    std::string dbm; ///< "--" for no value
    std::string dbmCaption;
    std::string percentText;
    int registration = 0;
    std::string provider; ///< only while registered
    bool silver = false;  ///< the signal can only be read by a signal test
};
enum class Radio { Gsm, Umts, External };
/// `signal`, `mode`: the percent or RSCP byte and the network mode of the UMTS panels.
SignalLook SignalLookOf(Radio kind, const RadioBlock& block, std::uint8_t percentByte, std::uint8_t signal,
                        int version, int redLimit);

std::string Dotted(const Ipv4& a);
/// Six bytes as 00-0A-1B-2C-3D-4E.
std::string MacText(const std::array<std::uint8_t, 6>& mac);
/// An address of the PPP panel: empty when all four bytes are 0 and, for path 1's own
/// address, also when its last three are.
std::string PppText(const Ipv4& a, bool firstPathAddress);

// ---- Lines, ports, virtual lines and areas ---------------------------------------------------

/// The line, port, virtual-line and area state the three input/output reports give.
struct IoTables {
    std::array<std::uint8_t, 256> lineKonfig{}, lineRest{}, lineSabo{}, lineBlocked{}, lineFault{},
        lineBlockable{};
    std::array<std::int8_t, 256> lineArea{}; ///< -1 until reported
    std::array<std::uint8_t, 152> portKonfig{}, portSwitchable{}, portState{}, portInverted{};
    std::array<std::uint8_t, 32> virtKonfig{}, virtRest{};
    std::array<std::int8_t, 32> virtArea{};
    bool virtPresent = false;
    bool statusSeen = false;
    std::uint8_t devOutA = 0, devOutB = 0, devOutAInv = 0, devOutBInv = 0;
    std::uint32_t saboState = 0;
    std::array<std::uint8_t, 16> areaActive{}, areaArmed{}, areaReady{}, areaUsed{};
    /// 1-based number of the area's blocked line, 0xFF none.
    std::array<std::uint32_t, 16> areaBlockedLine{};
    IoTables();
};

/// How a device reports its blocked lines and lines' presence.
struct IoOptions {
    int version = 0;
    /// From this version on the blocked lines come as one bitmap, below it per area.
    int blockMapVersion = 431;
    bool areaFromLines = false; ///< the areas' blocked lines follow the bitmap
    bool blockAllLines = false; ///< every line may be blocked
};

/// The bytes a report of that kind must hold for that firmware.
std::size_t IoReportSize(int code, int version);

enum class Applied { Ok, Short, WrongKind };
/// Applies HD_STATUS_GER, HD_KONFIG_IO or HD_KONFIG_IO_BER (by its code) to the tables; a
/// refused report leaves them untouched.
Applied ApplyIoReport(IoTables& t, const std::uint8_t* report, std::size_t len, const IoOptions& o);

/// The picture of a line's LED: grey when absent, green at rest, red triggered, with a mark
/// when blocked, half yellow with sabotage (plain yellow before 4.50), yellow with a fault.
int LineLed(const IoTables& t, std::size_t line, int version);
/// A port's LED: grey when absent, green while active, red while not; an inverted port the
/// other way round.
int PortLed(const IoTables& t, std::size_t port);

} // namespace hdreport
