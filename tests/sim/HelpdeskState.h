#pragma once
// The live state of the simulated device as its helpdesk reports show it: alarm lines, outputs,
// virtual lines and areas, the system flags, both transmission paths with their radio modems,
// the IP interfaces, the extension modules and the receiving-centre destinations, and how the
// device answers the tests the helpdesk runs. A test sets it before the connection and changes
// it while the connection runs (SimDevice::ChangeHelpdesk); every change that alters a report
// is reported by itself.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace sim {

using Ipv4 = std::array<std::uint8_t, 4>;

inline constexpr std::size_t kHdLines = 256;
inline constexpr std::size_t kHdPorts = 152;
inline constexpr std::size_t kHdVirtualLines = 32;
inline constexpr std::size_t kHdAreas = 16;
inline constexpr std::size_t kHdModules = 16;
inline constexpr std::size_t kHdDestinations = 8;

/// One alarm line (index 0 is line 1).
struct HdLine {
    bool exists = false;    ///< the line exists in the device
    bool blockable = false; ///< the helpdesk may block it
    bool rest = true;       ///< at rest; false: triggered
    bool sabotage = false;
    bool blocked = false;
    bool fault = false;
    std::uint8_t area = 0; ///< 0-15
};

/// One output (index 0 is port 1).
struct HdPort {
    bool exists = false;
    bool switchable = false; ///< the helpdesk may switch it
    bool active = false;
    bool inverted = false; ///< works inverted
    std::uint8_t area = 0;
};

struct HdVirtualLine {
    bool exists = false;
    bool rest = true;
    std::uint8_t area = 0;
};

struct HdArea {
    bool active = false; ///< the area is in use
    bool armed = false;
    bool ready = false; ///< ready to arm
};

/// Path type codes of the status report.
enum HdPathType : std::uint8_t {
    kPathNone = 0,
    kPathIsdn = 1,
    kPathX31 = 2,
    kPathGsm = 3,
    kPathIp = 4,
    kPathPstn = 5,
    kPathGprs = 6,
    kPathUmts = 7,
};

/// One transmission path (path 1 or 2).
struct HdPath {
    std::uint8_t type = kPathNone; ///< HdPathType, 0-15
    /// 0 switched off, 1 connected (up) or being set up (not up), 2 fault, 3 connected with a
    /// blinking lamp.
    std::uint8_t state = 0;
    bool up = false;
    bool faultSimulated = false; ///< the helpdesk's fault simulation runs on this path
    /// The receiving-centre connection: two numbers 0-7 and its fault bit.
    std::uint8_t centreA = 0, centreB = 0;
    bool centreFault = false;
    Ipv4 pppAddress{}, pppDns1{}, pppDns2{};
};

/// One radio block (the GSM modem, the UMTS modem or the external UMTS unit).
struct HdRadio {
    /// The level as the firmware sends it: below version 7.60 0-31 (2 x level - 113 dBm), from
    /// 7.60 on the RSSI magnitude in dBm; 0 and 255 mean no value.
    std::uint8_t level = 0;
    std::uint8_t registration = 0; ///< 0-5; 1 home network, 5 roaming
    std::string provider;          ///< at most 20 characters travel
    /// The signal cannot be read now (a data connection holds the modem): the helpdesk offers
    /// the signal test, which takes the connection down for a moment.
    bool signalQuery = false;
};

/// The device's Ethernet interface.
struct HdIp {
    bool dhcpAddress = false; ///< address, mask and gateways from DHCP
    bool dhcpNtp = false;
    bool dhcpDns = false;
    bool linkUp = false;
    Ipv4 address{}, mask{}, gateway1{}, gateway2{}, dns1{}, dns2{}, ntp{};
    std::array<std::uint8_t, 6> mac{};
};

/// The second Ethernet interface (HD_STATUS_IPDEV, firmware 5.04 on).
struct HdSecondEthernet {
    bool present = false; ///< the device reports it
    std::uint8_t interfaceCode = 2;
    bool dhcp = false;
    bool linkUp = false;
    bool fault = false;
    Ipv4 address{}, mask{}, gateway{};
    std::array<std::uint8_t, 6> mac{};
};

/// One extension-module slot.
struct HdModule {
    std::uint8_t type = 0;   ///< module type code (HD_SYSTEM_INFO; the view takes it from the configuration)
    std::uint8_t state = 16; ///< 16: no module in the slot
    std::uint8_t version1 = 0;
    std::int8_t version2 = 0, version3 = 0;
    bool off = false; ///< switched off (HD_SYSTEM_INFO's module-off bits)
};

/// One receiving-centre destination as the device lists it (HD_KONFIG_ZIELE).
struct HdDestination {
    bool present = false;    ///< false: the report carries index 255
    bool secondPath = false; ///< the destination is reached over path 2
    std::string name;        ///< at most 20 characters travel, like each number
    std::array<std::string, 4> numbers;
};

struct HdSystem {
    bool queueNsl = false, queueSms = false, queueVoice = false, queueEMail = false;
    bool queueSending = false;
    bool maintenance = false;
    bool powerSupervision = true;
    bool mainsOk = true;
    bool batteryOk = true;
    bool clockValid = true;
    bool ipTestFailed = false;
    bool systemFault = false;
    std::uint8_t keyChias = 2; ///< state of the manual keys, 0-3 (0 counts as a key fault)
    std::uint8_t keyAes = 2;
    bool alarmBoxFault = false;
    std::uint8_t centralServer = 0; ///< 0 not connected, 1-3 connected (1, 2 over path 1, 2)
    bool centralServerBlocked = false;
    std::uint16_t simLockBits = 0;    ///< per module, a set bit blocks its simulation button
    std::uint16_t panelFaultBits = 0; ///< per module slot
    std::uint16_t keyAvail = 0;       ///< per key slot that holds a key
    std::uint16_t keyValid = 0;       ///< per key slot whose key is valid
    std::uint8_t kozdBits = 0;        ///< fault-call connection up, per NSL destination
    std::uint16_t maintenanceMinutes = 0;
    bool module17Flag = false, module18Flag = false;
    std::uint8_t vpnBits = 0; ///< VPN entry n connected
};

struct HelpdeskState {
    /// HD_SYSTEM_INFO byte 1 bit 1: the device shows its maintenance state.
    bool maintenanceShown = true;
    HdSystem system;
    std::array<HdPath, 2> paths{};
    std::uint8_t gsmPercent = 0; ///< the GSM signal in percent (firmware below 7.60)
    HdRadio gsm, umts, externalUnit;
    /// UMTS signal: percent below firmware 7.60, from 7.60 on the RSCP in dBm without its sign;
    /// mode 1 = 2G, 2 = 3G. The same for the external unit.
    std::uint8_t umtsPercent = 0, umtsRscp = 0, umtsMode = 0;
    std::uint8_t externalPercent = 0, externalRscp = 0, externalMode = 0;
    HdIp ip;
    HdSecondEthernet eth2;
    std::array<HdModule, kHdModules> modules{};
    std::array<HdLine, kHdLines> lines{};
    std::array<HdPort, kHdPorts> ports{};
    std::array<HdVirtualLine, kHdVirtualLines> virtualLines{};
    std::array<HdArea, kHdAreas> areas{};
    bool outputA = false, outputB = false; ///< the device's own two outputs
    bool outputAInverted = false, outputBInverted = false;
    std::uint16_t sabotageState = 0;
    /// The shut-off line: device number and address, 0xFF = none.
    std::uint8_t shutOffDevice = 0xFF, shutOffAddress = 0xFF;
    std::array<HdDestination, kHdDestinations> destinations{};

    /// A small installed ISDN/IP device (device type 2): lines 1-16 and ports 1-8 of the base
    /// board in area 0, all at rest and blockable or switchable; an ISDN path 1 up and an IP path
    /// 2 up with its addresses; mains, battery and clock good; a destination on the IP path with
    /// two addresses and one on the ISDN path with one number.
    static HelpdeskState Typical();
};

/// How one test item ends.
struct HdOutcome {
    std::uint8_t status = 3;  ///< 0 not possible, 3 passed, 4 failed, 2 or others: not done
    std::int16_t pingMs = 20; ///< system check pings: the time, -1 a time-out
};

/// How the device answers the helpdesk's tests.
struct HelpdeskTests {
    /// Each test item is answered "running" (status 1) at once, then its outcome after this time.
    bool activeFirst = true;
    std::uint32_t resultDelayMs = 300;
    /// System check by item code (16-25); an item not listed passes with a ping time of 20 ms.
    std::map<std::uint8_t, HdOutcome> systemCheck;
    /// Manual ping (item 21): addresses that give no answer (a time-out).
    std::vector<Ipv4> unreachable;
    /// Pings and test calls of a destination's number, by (destination index, number 0-3);
    /// a number not listed passes, an empty number is not possible.
    std::map<std::pair<std::uint8_t, std::uint8_t>, HdOutcome> destinationPing;
    std::map<std::pair<std::uint8_t, std::uint8_t>, HdOutcome> destinationCall;
    /// Commissioning: the status of the start (3 = started), of each event by its code (1
    /// routine, 2 path 1, 3 path 2, 4 mains, 5 battery) and of the protocol item; events not
    /// listed pass. The maintenance-test page's event test (item 19) ends with the status of its
    /// kind (request byte 34: 1 line, 2 routine call, other values the system message's kind),
    /// eventTestStatus for a kind not listed.
    std::uint8_t startStatus = 3;
    std::map<std::uint8_t, std::uint8_t> events;
    std::uint8_t protocolStatus = 3;
    std::uint8_t eventTestStatus = 3;
    std::map<std::uint8_t, std::uint8_t> eventTestByKind;
    /// Key change: the new key lands in this slot at once and turns valid after keyChangeMs
    /// (never when keyChangeConfirms is false).
    std::uint8_t keyChangeSlot = 0;
    std::uint32_t keyChangeMs = 3000;
    bool keyChangeConfirms = true;
};

/// A report damaged on purpose before it goes out (the frame around it stays sound).
struct HdReportFault {
    enum class Kind {
        Cut,    ///< only the first `keep` bytes travel
        Extend, ///< filler bytes are added up to `keep` bytes (at most 250)
        Garble, ///< the bytes after the report code are random
        Drop,   ///< the report is not sent
    };
    int sub = -1; ///< report code; -1 any
    Kind kind = Kind::Cut;
    std::size_t keep = 1;
    int skip = 0;  ///< reports of that code (of any code for -1) to let pass first
    int times = 1; ///< how often it applies; -1 always
};

} // namespace sim
