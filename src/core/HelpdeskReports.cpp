/*
 * Turns raw helpdesk reports into plain values and derives LED pictures and texts from them. The
 * decoders check length and report code first, read at fixed offsets and return nothing if the
 * cursor has failed, so a caller gets a complete struct or none. The look and LED functions are
 * pure rules over those structs. Line, port and area state instead accumulates in one IoTables
 * object, to which ApplyIoReport applies three kinds of report. Blocked lines can be matched to
 * areas only after the area report has filled lineArea, so the order of arrival matters when
 * areaFromLines is set.
 */
#include "core/HelpdeskReports.h"

#include "rtl/ByteCursor.h"
#include "core/Globalfkt.h"

#include <charconv>
#include <cstdio>

namespace hdreport {

namespace {

/// Entry `index` of a bitmap from `at`: bit index mod 8 of byte at + index / 8.
bool BitOf(const bytes::TByteCursor& c, std::size_t at, std::size_t index) {
    // Entry 10 of a map at 0x21 is bit 2 of byte 0x22.
    return c.BitAt(at + index / 8, static_cast<int>(index % 8)) != 0;
}
/// N bytes from `at` (zeros for those the report lacks, which fails the cursor).
template <std::size_t N> std::array<std::uint8_t, N> BytesOf(const bytes::TByteCursor& c, std::size_t at) {
    std::array<std::uint8_t, N> out{};
    c.CopyAt(at, out.data(), N);
    return out;
}

} // namespace

// The whole text has to be digits, with an optional minus sign: "760" gives 760, while "7.60",
// "760a", a leading blank or a number too large for int gives 0. Callers compare the result with
// thresholds, so unreadable text counts as the oldest firmware.
int VersionNumber(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [at, ec] = std::from_chars(text.data(), end, value);
    return !text.empty() && ec == std::errc() && at == end ? value : 0;
}

// ---- The system status ------------------------------------------------------------------------

namespace {

// A path block: its state byte and the receiving-centre connection's byte.
constexpr std::size_t kPathSize = 2;
// Offsets are relative to the block, since the caller passes a sub-cursor. An info byte of 0x54
// gives type 4, state 1 and up; a centre byte of 0x8A gives centreA 1, centreB 2 and a centre
// fault.
PathInfo ReadPath(const bytes::TByteCursor& c) {
    const std::uint8_t info = c.U8At(0), centre = c.U8At(1);
    PathInfo p;
    p.type = info & 0x0F;
    p.state = (info >> 4) & 3;
    p.up = (info & 0x40) != 0;
    p.faultSimulated = (info & 0x80) != 0;
    p.centreB = centre & 7;
    p.centreA = (centre >> 3) & 7;
    p.centreFault = (centre & 0x80) != 0;
    return p;
}

// A radio block: level, registration, one byte unused, the provider (21 bytes), the flags.
constexpr std::size_t kRadioSize = 25;
// Shared by the GSM, UMTS and external blocks, which have the same inner layout. The signal and
// mode bytes of the latter two lie behind their blocks and are read by the caller.
RadioBlock ReadRadio(const bytes::TByteCursor& c) {
    RadioBlock r;
    r.level = c.U8At(0);
    r.registration = c.U8At(1);
    r.provider = c.TextAt(3, 21);
    r.signalQuery = (c.U8At(24) & 4) != 0;
    return r;
}

} // namespace

std::optional<StatusSystem> DecodeStatusSystem(const std::uint8_t* report, std::size_t len) {
    const bytes::TByteCursor c(report, len);
    // The size is tested before any field is read, so the fixed offsets below, the last being 238,
    // lie inside the report. A longer report is accepted and its extra bytes are ignored.
    if (c.Size() < kStatusSystemSize || c.U8At(0) != kStatusSystem) return std::nullopt;
    StatusSystem s;
    const std::uint8_t b1 = c.U8At(1), b2 = c.U8At(2), b3 = c.U8At(3);
    s.queues = b1 & 0x0F;
    s.queueSending = (b1 & 0x80) != 0;
    s.maintenance = (b2 & 1) != 0;
    s.powerSupervision = (b2 & 2) != 0;
    s.mainsOk = (b2 & 4) != 0;
    s.batteryOk = (b2 & 8) != 0;
    s.clockValid = (b2 & 16) != 0;
    s.ipTestFailed = (b2 & 64) != 0;
    s.systemFault = (b2 & 128) != 0;
    // This byte packs two-bit fields between single flags: 0x59 gives keyChias 1, keyAes 2, an
    // alarm box fault, kzvState 2 and not blocked.
    s.keyChias = b3 & 3;
    s.keyAes = (b3 >> 2) & 3;
    s.alarmBoxFault = (b3 & 16) != 0;
    s.kzvState = (b3 >> 5) & 3;
    s.kzvBlocked = (b3 & 128) != 0;
    s.simLockBits = c.U16At(4);
    s.panelIfFaults = c.U16At(6);
    s.gsmPercent = c.U8At(8);
    s.path[0] = ReadPath(c.SubAt(9, kPathSize));
    s.path[1] = ReadPath(c.SubAt(11, kPathSize));
    s.keyAvail = c.U16At(13);
    s.keyValid = c.U16At(15);
    const std::uint8_t src = c.U8At(17);
    s.dhcpAddress = (src & 1) != 0;
    s.dhcpNtp = (src & 2) != 0;
    s.dhcpDns = (src & 4) != 0;
    s.linkUp = (c.U8At(18) & 0x80) != 0;
    s.address = BytesOf<4>(c, 21);
    s.mask = BytesOf<4>(c, 25);
    s.gateway1 = BytesOf<4>(c, 29);
    s.gateway2 = BytesOf<4>(c, 33);
    s.dns1 = BytesOf<4>(c, 37);
    s.dns2 = BytesOf<4>(c, 41);
    s.ntp = BytesOf<4>(c, 45);
    s.mac = BytesOf<6>(c, 49);
    s.gsm = ReadRadio(c.SubAt(57, kRadioSize));
    s.kozdBits = c.U8At(88);
    s.umts = ReadRadio(c.SubAt(89, kRadioSize));
    s.umtsSignal = c.U8At(115);
    s.umtsMode = c.U8At(116);
    s.maintenanceMinutes = c.U16At(117);
    // The state and first version bytes come as two runs of 16, but the second and third version
    // bytes alternate: slot 3 has them at 157 and 158. Those two are signed, so 0xFF is kept as
    // -1.
    for (std::size_t i = 0; i < 16; ++i) {
        s.moduleState[i] = c.U8At(119 + i);
        s.moduleVers1[i] = c.U8At(135 + i);
        s.moduleVers2[i] = static_cast<std::int8_t>(c.U8At(151 + 2 * i));
        s.moduleVers3[i] = static_cast<std::int8_t>(c.U8At(152 + 2 * i));
    }
    // Each path takes 12 bytes, three addresses of four: the second path's DNS 1 starts at 183 +
    // 12 + 4 = 199. The block ends just before the flag byte at 207.
    for (std::size_t w = 0; w < 2; ++w)
        for (std::size_t k = 0; k < 3; ++k)
            s.ppp[w][k] = BytesOf<4>(c, 183 + 12 * w + 4 * k);
    s.moduleFlag17 = (c.U8At(207) & 1) != 0;
    s.moduleFlag18 = (c.U8At(207) & 2) != 0;
    s.vpnBits = c.U8At(209);
    s.external = ReadRadio(c.SubAt(211, kRadioSize));
    s.externalSignal = c.U8At(237);
    s.externalMode = c.U8At(238);
    if (!c.Ok()) return std::nullopt;
    return s;
}

std::optional<SystemInfo> DecodeSystemInfo(const std::uint8_t* report, std::size_t len) {
    const bytes::TByteCursor c(report, len);
    if (c.Size() < kSystemInfoSize || c.U8At(0) != kSystemInfo) return std::nullopt;
    SystemInfo s;
    s.granted = (c.U8At(1) & 1) != 0;
    s.maintenance = (c.U8At(1) & 2) != 0;
    // The flags stand at the front and this word in the last two of the 95 bytes, which is why the
    // full size is required even though little of the report is used.
    s.moduleOff = c.U16At(93);
    if (!c.Ok()) return std::nullopt;
    return s;
}

std::optional<WartAnswer> DecodeWartAnswer(const std::uint8_t* report, std::size_t len) {
    const bytes::TByteCursor c(report, len);
    if (c.Size() < kWartAnswerSize || c.U8At(0) != kInbChkResp) return std::nullopt;
    WartAnswer a;
    a.state = c.U8At(1);
    a.status = c.U8At(2);
    if (!c.Ok()) return std::nullopt;
    return a;
}

std::optional<StatusIpDev> DecodeStatusIpDev(const std::uint8_t* report, std::size_t len) {
    const bytes::TByteCursor c(report, len);
    if (c.Size() < kStatusIpDevSize || c.U8At(0) != kStatusIpDev) return std::nullopt;
    StatusIpDev s;
    s.interfaceCode = c.U8At(1);
    s.dhcp = (c.U8At(5) & 1) != 0;
    s.linkUp = (c.U8At(6) & 0x80) != 0;
    s.address = BytesOf<4>(c, 9);
    s.mask = BytesOf<4>(c, 13);
    s.gateway = BytesOf<4>(c, 17);
    s.mac = BytesOf<6>(c, 37);
    s.fault = (c.U8At(46) & 0x80) != 0;
    if (!c.Ok()) return std::nullopt;
    return s;
}

int IpDevLed(const StatusIpDev& s) {
    return !s.fault && s.linkUp ? kLedGreen : kLedRed;
}

// A waiting bit counts only if its channel is in use: with queue bit 2 set but channelInUse[2]
// zero, the result is green as long as another channel is in use.
int QueueLed(const StatusSystem& s, const std::array<std::uint32_t, 4>& channelInUse) {
    bool anyChannel = false, waiting = false;
    for (std::size_t k = 0; k < 4; ++k) {
        if (channelInUse[k] == 0) continue;
        anyChannel = true;
        if ((s.queues >> k & 1) != 0) waiting = true;
    }
    // Tested before the grey case, so a running transmission shows yellow even when no channel is
    // in use.
    if (s.queueSending) return kLedYellow;
    if (!anyChannel) return kLedGrey;
    return waiting ? kLedRed : kLedGreen;
}

bool KeyFault(const StatusSystem& s) {
    // With keyAvail 0b0110 and keyValid 0b0010, bit 2 remains and reports a fault. A slot marked
    // valid but not available does not count.
    return (s.keyAvail & ~s.keyValid & 0xFFFF) != 0;
}

int KeyLed(const StatusSystem& s, bool configHasIpDestination) {
    // Red conditions come first, so neither an IP destination nor an empty key store can hide
    // them.
    if (KeyFault(s) || s.keyChias == 0 || s.keyAes == 0) return kLedRed;
    if (configHasIpDestination) return kLedGreen;
    // Reached only without an IP destination: no stored key and both manual key states at 2 gives
    // grey instead of green.
    if (s.keyAvail == 0 && s.keyChias == 2 && s.keyAes == 2) return kLedGrey;
    return kLedGreen;
}

int KzvLed(const StatusSystem& s) {
    if (s.kzvBlocked) return s.kzvState != 0 ? kLedGreenMark : kLedRedMark;
    return s.kzvState != 0 ? kLedGreen : kLedRed;
}

// The two lamps are independent: led follows the path state, while stateLed also turns red on a
// receiving-centre fault. A path that is off can therefore show a grey led beside a red stateLed.
PathLook PathLookOf(const PathInfo& p) {
    PathLook look;
    switch (p.state) {
    case 0:
        look.led = kLedGrey;
        break;
    case 1:
        look.faultButtonEnabled = true;
        look.led = p.up ? kLedGreen : kLedYellow;
        break;
    case 3:
        look.faultButtonEnabled = true;
        look.led = kLedGreen;
        look.blink = true;
        break;
    default: // 2: a fault; the simulation that caused it may be ended
        look.led = kLedRed;
        look.faultButtonEnabled = p.faultSimulated;
        break;
    }
    look.stateLed = p.state == 2 || p.centreFault ? kLedRed : kLedGreen;
    return look;
}

SignalLook SignalLookOf(Radio kind, const RadioBlock& block, std::uint8_t percentByte, std::uint8_t signal,
                        int version, int redLimit) {
    SignalLook look;
    // From 7.60 on the percent is computed from the level or signal byte; older firmware sends a
    // percent that is taken as it is.
    const bool modern = version >= 760;
    if (kind == Radio::Gsm)
        look.percent = modern ? Global_Fkt::SignalLevelToPercent(block.level, 0, 0) : percentByte;
    else
        look.percent = modern ? Global_Fkt::SignalLevelToPercent(0, signal, 0) : signal;
    // The limit itself still counts as red: with redLimit 30, 30 percent is red and 31 is green.
    look.redBar = look.percent <= redLimit;
    look.barPosition = look.percent;
    // The external unit that cannot read its signal now shows a token bar.
    if (!look.redBar && kind == Radio::External && look.percent == 0 && block.signalQuery)
        look.barPosition = 20;
    // Both 0 and 255 stand for "no value" and must be caught before the arithmetic below, which
    // would otherwise turn them into believable figures such as -113.
    const bool noLevel = block.level == 0 || block.level == 255;
    // Older firmware sends a level step, converted by 2 * level - 113, so 20 gives -73. Newer GSM
    // blocks hold the magnitude, so 73 gives "-73". The other radios take the magnitude from the
    // separate signal byte on newer firmware, and there the level is not used.
    if (kind == Radio::Gsm || !modern) {
        if (noLevel)
            look.dbm = "--";
        else
            look.dbm = modern && kind == Radio::Gsm ? "-" + std::to_string(block.level)
                                                    : std::to_string(2 * block.level - 113);
    } else {
        look.dbm = signal == 0 || signal == 255 ? "--" : "-" + std::to_string(signal);
    }
    look.dbmCaption = "dBm (2G:RSSI)";
    look.percentText = std::to_string(look.percent) + "%";
    look.registration = block.registration;
    // In the other registration states the provider text stays empty, even if the block still
    // carries a name.
    if (block.registration == 1 || block.registration == 5) look.provider = block.provider;
    look.silver = block.signalQuery;
    return look;
}

std::string Dotted(const Ipv4& a) {
    return std::to_string(a[0]) + "." + std::to_string(a[1]) + "." + std::to_string(a[2]) + "." +
           std::to_string(a[3]);
}

std::string MacText(const std::array<std::uint8_t, 6>& mac) {
    // Six pairs of digits, five dashes and the terminating zero make exactly 18 characters.
    char buf[18];
    std::snprintf(buf, sizeof buf, "%02X-%02X-%02X-%02X-%02X-%02X", mac[0], mac[1], mac[2], mac[3], mac[4],
                  mac[5]);
    return buf;
}

std::string PppText(const Ipv4& a, bool firstPathAddress) {
    const bool tailZero = a[1] == 0 && a[2] == 0 && a[3] == 0;
    if (tailZero && (firstPathAddress || a[0] == 0)) return {};
    return Dotted(a);
}

// ---- Lines, ports, virtual lines and areas ----------------------------------------------------

IoTables::IoTables() {
    // Area 0 is a real area, so zero-initialised entries would wrongly assign every line to it; -1
    // marks an area not yet known.
    lineArea.fill(-1);
    virtArea.fill(-1);
    areaBlockedLine.fill(0xFF);
}

// Each size is the end of the last map that firmware sends: 152 inverted-port bits from 0xc3 take
// 19 bytes and end at 0xd6. The thresholds are tested newest first and must match those in the
// Apply functions; an unknown code gives 0.
std::size_t IoReportSize(int code, int version) {
    switch (code) {
    case kStatusGer:
        if (version >= 535) return 0xd6;
        if (version >= 514) return 0xc3;
        if (version >= 450) return 0xc0;
        return 0xa0; // the sabotage state at 0x9e is always read
    case kKonfigIo:
        if (version >= 514) return 0x6f;
        if (version >= 450) return 0x69;
        if (version > 161) return 0x49;
        return 0x41;
    case kKonfigIoBer:
        return version >= 400 ? 0xd1 : 0xc1;
    default:
        return 0;
    }
}

namespace {

void ReadBitmap(const bytes::TByteCursor& c, std::size_t at, std::uint8_t* to, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        to[i] = BitOf(c, at, i) ? 1 : 0;
}

// Fields that the firmware does not send are skipped, not cleared, so they keep the values already
// in the tables.
void ApplyStatusGer(IoTables& t, const bytes::TByteCursor& c, const IoOptions& o) {
    const int v = o.version;
    t.statusSeen = true;
    ReadBitmap(c, 0x01, t.lineRest.data(), 256);
    if (v >= 152) ReadBitmap(c, 0x36, t.lineSabo.data(), 256);
    if (v >= 400) ReadBitmap(c, 0x32, t.virtRest.data(), 32);
    if (v >= 450) ReadBitmap(c, 0xa0, t.lineFault.data(), 256);
    ReadBitmap(c, 0x21, t.portState.data(), 128);
    // Ports 129 to 152 came later and sit in a separate three-byte map, which is appended to the
    // same array so that callers can use one index.
    if (v >= 514) ReadBitmap(c, 0xc0, t.portState.data() + 128, 24);
    if (v >= 535) ReadBitmap(c, 0xc3, t.portInverted.data(), 152);
    const std::uint8_t out = c.U8At(0x31);
    t.devOutA = out & 1;
    t.devOutB = (out >> 1) & 1;
    if ((out & 0x10) != 0) t.devOutAInv = 1;
    if ((out & 0x20) != 0) t.devOutBInv = 1;
    t.saboState = c.U16At(0x9e);
    // Older firmware sends no area words, so the area and blocked-line tables stay as they are.
    if (v < 400) return;
    const std::uint16_t active = c.U16At(0x76), armed = c.U16At(0x78), ready = c.U16At(0x7a);
    for (int a = 0; a < 16; ++a) {
        t.areaActive[a] = (active >> a) & 1;
        t.areaArmed[a] = (armed >> a) & 1;
        t.areaReady[a] = (ready >> a) & 1;
    }
    if (v < o.blockMapVersion) {
        // Per area: the 0-based index of its blocked line; 0xFFFF and 254 mean none, and an
        // index beyond the lines names none either.
        t.lineBlocked.fill(0);
        // A stored number is 1-based: a reported 9 becomes 10 and marks lineBlocked[9]. This form
        // can name at most one blocked line per area.
        for (int a = 0; a < 16; ++a) {
            const std::uint16_t line = c.U16At(0x56 + 2 * static_cast<std::size_t>(a));
            t.areaBlockedLine[a] = line >= 254 ? 0xFF : line + 1u;
            if (t.areaBlockedLine[a] != 0xFF) t.lineBlocked[t.areaBlockedLine[a] - 1] = 1;
        }
        return;
    }
    ReadBitmap(c, 0x7e, t.lineBlocked.data(), 256);
    if (!o.areaFromLines) return;
    t.areaBlockedLine.fill(0xFF);
    for (std::size_t n = 0; n < 256; ++n)
        // A line whose area is not known yet names no area.
        if (t.lineBlocked[n] != 0 && t.lineArea[n] >= 0)
            t.areaBlockedLine[static_cast<std::size_t>(t.lineArea[n])] = static_cast<std::uint32_t>(n + 1);
}

void ApplyKonfigIo(IoTables& t, const bytes::TByteCursor& c, const IoOptions& o) {
    const int v = o.version;
    ReadBitmap(c, 0x01, t.lineKonfig.data(), 256);
    ReadBitmap(c, 0x21, t.portKonfig.data(), 128);
    ReadBitmap(c, 0x31, t.portSwitchable.data(), 128);
    if (v >= 400) ReadBitmap(c, 0x43, t.virtKonfig.data(), 32);
    if (v >= 450) {
        // The option replaces the device's own map and is considered only from 4.50 on; below
        // that, lineBlockable is left alone.
        if (o.blockAllLines)
            t.lineBlockable.fill(1);
        else
            ReadBitmap(c, 0x49, t.lineBlockable.data(), 256);
    }
    if (v >= 514) {
        ReadBitmap(c, 0x69, t.portKonfig.data() + 128, 24);
        ReadBitmap(c, 0x6c, t.portSwitchable.data() + 128, 24);
    }
}

void ApplyKonfigIoBer(IoTables& t, const bytes::TByteCursor& c, const IoOptions& o) {
    // Two lines share a byte, the even index in the low half: 0x52 at offset 1 puts line index 0
    // in area 2 and index 1 in area 5.
    for (std::size_t n = 0; n < 256; ++n) {
        const std::uint8_t b = c.U8At(0x01 + n / 2);
        t.lineArea[n] = static_cast<std::int8_t>(n % 2 == 0 ? b & 0x0F : b >> 4);
    }
    if (o.version >= 400)
        for (std::size_t n = 0; n < 32; ++n) {
            const std::uint8_t b = c.U8At(0xc1 + n / 2);
            t.virtArea[n] = static_cast<std::int8_t>(n % 2 == 0 ? b & 0x0F : b >> 4);
        }
    // Must follow the first loop, which has set each lineArea to 0 to 15; an initial -1 would be
    // an invalid index here. Virtual lines do not mark an area as used.
    for (std::size_t n = 0; n < 256; ++n)
        t.areaUsed[static_cast<std::size_t>(t.lineArea[n])] = 1;
}

} // namespace

Applied ApplyIoReport(IoTables& t, const std::uint8_t* report, std::size_t len, const IoOptions& o) {
    const bytes::TByteCursor c(report, len);
    // The code is read before the length check because the required length depends on it. An empty
    // report fails the cursor here and is returned as WrongKind, not Short.
    const int code = c.U8At(0);
    if (!c.Ok() || (code != kStatusGer && code != kKonfigIo && code != kKonfigIoBer))
        return Applied::WrongKind;
    if (c.Size() < IoReportSize(code, o.version)) return Applied::Short;
    // Decoded into a copy, so that a report the cursor finds short changes nothing.
    IoTables next = t;
    if (code == kStatusGer)
        ApplyStatusGer(next, c, o);
    else if (code == kKonfigIo)
        ApplyKonfigIo(next, c, o);
    else
        ApplyKonfigIoBer(next, c, o);
    if (!c.Ok()) return Applied::Short;
    t.virtPresent = false;
    t = next;
    for (std::uint8_t k : t.virtKonfig)
        if (k != 0) t.virtPresent = true;
    return Applied::Ok;
}

// The order of the tests is the priority: absent, fault, blocked, sabotage, then the plain state.
// A line both blocked and sabotaged shows only the blocked mark, and an index beyond the table
// counts as absent.
int LineLed(const IoTables& t, std::size_t line, int version) {
    if (line >= 256 || t.lineKonfig[line] == 0) return kLedGrey;
    if (version >= 450 && t.lineFault[line] != 0) return kLedYellow;
    const bool rest = t.lineRest[line] != 0;
    if (t.lineBlocked[line] != 0) return rest ? kLedGreenMark : kLedRedMark;
    if (t.lineSabo[line] != 0) return version >= 450 ? (rest ? kLedGreenYellow : kLedRedYellow) : kLedYellow;
    return rest ? kLedGreen : kLedRed;
}

int PortLed(const IoTables& t, std::size_t port) {
    if (port >= 152 || t.portKonfig[port] == 0) return kLedGrey;
    const bool active = t.portState[port] != 0;
    // The comparison acts as an exclusive or: active and not inverted is green, active and
    // inverted is red, inactive and inverted is green.
    return active != (t.portInverted[port] != 0) ? kLedGreen : kLedRed;
}

} // namespace hdreport
