/*
 * Turns the simulated device's state into the byte payloads of its helpdesk reports. Most of the
 * report functions start from a zero-filled buffer of fixed size, put the report code in byte 0
 * and write fields at fixed offsets through the small helpers. Those helpers do no bounds checks,
 * and the bitmap and nibble writers only OR bits in, so they depend on that zeroed, full-size
 * buffer. Where the length depends on the firmware, the longest layout is filled first and its
 * tail cut off, so newer fields must stay behind older ones.
 */
#include "HelpdeskReports.h"

#include "DeviceCommands.h"
#include "DeviceReports.h"

#include <algorithm>

namespace sim {

namespace {

using Bytes = std::vector<std::uint8_t>;

// Low byte first: 0x1234 becomes 0x34 at `at` and 0x12 behind it. Both bytes must lie inside the
// buffer.
void PutU16(Bytes& p, std::size_t at, std::uint16_t v) {
    p[at] = static_cast<std::uint8_t>(v & 0xFF);
    p[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

template <std::size_t N> void PutBytes(Bytes& p, std::size_t at, const std::array<std::uint8_t, N>& v) {
    std::copy(v.begin(), v.end(), p.begin() + static_cast<std::ptrdiff_t>(at));
}

/// A bitmap of `count` entries from `at`: entry i in bit i mod 8 of byte at + i / 8.
template <typename Bit>
void PutBitmap(Bytes& p, std::size_t at, std::size_t first, std::size_t count, Bit bit) {
    // `first` moves the entry that is read, not the bit that is written: with first = 128, entry
    // 128 lands in bit 0 of byte `at`. Bits are only set, so the bytes must be zero beforehand.
    for (std::size_t i = 0; i < count; ++i)
        if (bit(first + i)) p[at + i / 8] = static_cast<std::uint8_t>(p[at + i / 8] | (1u << (i % 8)));
}

/// Two entries a byte, the even one in the low nibble.
template <typename Nibble> void PutNibbles(Bytes& p, std::size_t at, std::size_t count, Nibble value) {
    for (std::size_t i = 0; i < count; ++i) {
        // Values above 15 lose their upper bits, so they cannot spill into the neighbour's nibble.
        // Entry 3 with value 5 adds 0x50 to byte at + 1.
        const auto v = static_cast<std::uint8_t>(value(i) & 0x0F);
        p[at + i / 2] = static_cast<std::uint8_t>(p[at + i / 2] | (i % 2 == 0 ? v : v << 4));
    }
}

std::uint8_t Flag(bool on, int bit) {
    return static_cast<std::uint8_t>(on ? 1u << bit : 0u);
}

// Type in bits 0-3, state in bits 4-5, then the two flags: type 2, state 1 and up give 0x02 | 0x10
// | 0x40 = 0x52.
std::uint8_t PathInfo(const HdPath& w) {
    return static_cast<std::uint8_t>((w.type & 0x0F) | (w.state & 0x03) << 4 | Flag(w.up, 6) |
                                     Flag(w.faultSimulated, 7));
}

// centreB takes the low three bits and centreA the three above them: centreA 1 with centreB 2
// gives 0x0A.
std::uint8_t PathCentre(const HdPath& w) {
    return static_cast<std::uint8_t>((w.centreB & 0x07) | (w.centreA & 0x07) << 3 | Flag(w.centreFault, 7));
}

/// A radio block of 26 bytes: level, registration, one byte unused, the provider (21 bytes)
/// and the flags.
void PutRadio(Bytes& p, std::size_t at, const HdRadio& r) {
    p[at] = r.level;
    p[at + 1] = r.registration;
    PutText(p, at + 3, r.provider, 21);
    // The block's last byte, at + 25, is not written and keeps the buffer's zero.
    p[at + 24] = Flag(r.signalQuery, 2);
}

} // namespace

// The newest layout is tested first: 520 misses 535 and gets 0xc3. The shorter sizes are the
// offsets at which StatusGerReport starts a later bitmap (0xa0, 0xc0, 0xc3), so a cut does not
// split a field.
std::size_t StatusGerSize(int version) {
    if (version >= 535) return 0xd6;
    if (version >= 514) return 0xc3;
    if (version >= 450) return 0xc0;
    return 0xa0;
}

// 0x49 and 0x69 are the offsets in KonfigIoReport of the blockable lines and of the ports from 128
// on, so older layouts lose these as a whole.
std::size_t KonfigIoSize(int version) {
    if (version >= 514) return 0x6f;
    if (version >= 450) return 0x69;
    return 0x49;
}

// 0xc1 is where the areas of the virtual lines begin; below 4.00 the report ends just before them.
std::size_t KonfigIoBerSize(int version) {
    return version >= 400 ? 0xd1 : 0xc1;
}

Bytes SystemInfoReport(const HelpdeskState& s, bool accessGranted) {
    Bytes p(kSystemInfoSize, 0);
    p[0] = HD_SYSTEM_INFO;
    p[1] = static_cast<std::uint8_t>(Flag(accessGranted, 0) | Flag(s.maintenanceShown, 1));
    std::uint16_t off = 0;
    for (std::size_t i = 0; i < kHdModules; ++i) {
        p[77 + i] = s.modules[i].type;
        // Module i is bit i: with only module 3 off the mask is 0x0008, sent as 08 00.
        if (s.modules[i].off) off = static_cast<std::uint16_t>(off | 1u << i);
    }
    PutU16(p, 93, off);
    return p;
}

// The length is the same for all versions; the version only chooses what bytes 115 and 237 hold.
Bytes StatusSystemReport(const HelpdeskState& s, int version) {
    const HdSystem& y = s.system;
    Bytes p(kStatusSystemSize, 0);
    p[0] = HD_STATUS_SYSTEM;
    p[1] = static_cast<std::uint8_t>(Flag(y.queueNsl, 0) | Flag(y.queueSms, 1) | Flag(y.queueVoice, 2) |
                                     Flag(y.queueEMail, 3) | Flag(y.queueSending, 7));
    p[2] = static_cast<std::uint8_t>(Flag(y.maintenance, 0) | Flag(y.powerSupervision, 1) |
                                     Flag(y.mainsOk, 2) | Flag(y.batteryOk, 3) | Flag(y.clockValid, 4) |
                                     Flag(y.ipTestFailed, 6) | Flag(y.systemFault, 7));
    // Two 2-bit key fields, a flag, the 2-bit server field and a flag: keyChias 1, keyAes 2 and
    // centralServer 3 without flags give 0x01 | 0x08 | 0x60 = 0x69.
    p[3] = static_cast<std::uint8_t>((y.keyChias & 0x03) | (y.keyAes & 0x03) << 2 | Flag(y.alarmBoxFault, 4) |
                                     (y.centralServer & 0x03) << 5 | Flag(y.centralServerBlocked, 7));
    PutU16(p, 4, y.simLockBits);
    PutU16(p, 6, y.panelFaultBits);
    p[8] = s.gsmPercent;
    p[9] = PathInfo(s.paths[0]);
    p[10] = PathCentre(s.paths[0]);
    p[11] = PathInfo(s.paths[1]);
    p[12] = PathCentre(s.paths[1]);
    PutU16(p, 13, y.keyAvail);
    PutU16(p, 15, y.keyValid);
    p[17] =
        static_cast<std::uint8_t>(Flag(s.ip.dhcpAddress, 0) | Flag(s.ip.dhcpNtp, 1) | Flag(s.ip.dhcpDns, 2));
    p[18] = Flag(s.ip.linkUp, 7);
    PutBytes(p, 21, s.ip.address);
    PutBytes(p, 25, s.ip.mask);
    PutBytes(p, 29, s.ip.gateway1);
    PutBytes(p, 33, s.ip.gateway2);
    PutBytes(p, 37, s.ip.dns1);
    PutBytes(p, 41, s.ip.dns2);
    PutBytes(p, 45, s.ip.ntp);
    PutBytes(p, 49, s.ip.mac);
    PutRadio(p, 57, s.gsm);
    p[88] = y.kozdBits;
    PutRadio(p, 89, s.umts);
    // From 7.60 on the same byte carries umtsRscp instead of umtsPercent, so a reader must know
    // the firmware version to interpret it.
    p[115] = version >= 760 ? s.umtsRscp : s.umtsPercent;
    p[116] = s.umtsMode;
    PutU16(p, 117, y.maintenanceMinutes);
    for (std::size_t i = 0; i < kHdModules; ++i) {
        const HdModule& m = s.modules[i];
        p[119 + i] = m.state;
        p[135 + i] = m.version1;
        // The last two version parts alternate from 151: module 2 has them in bytes 155 and 156.
        p[151 + 2 * i] = static_cast<std::uint8_t>(m.version2);
        p[152 + 2 * i] = static_cast<std::uint8_t>(m.version3);
    }
    for (std::size_t w = 0; w < 2; ++w) {
        // Three 4-byte addresses a path: path 0 fills 183-194 and path 1 fills 195-206, right up
        // to the flags in 207.
        const std::size_t at = 183 + 12 * w;
        PutBytes(p, at, s.paths[w].pppAddress);
        PutBytes(p, at + 4, s.paths[w].pppDns1);
        PutBytes(p, at + 8, s.paths[w].pppDns2);
    }
    p[207] = static_cast<std::uint8_t>(Flag(y.module17Flag, 0) | Flag(y.module18Flag, 1));
    p[209] = y.vpnBits;
    PutRadio(p, 211, s.externalUnit);
    p[237] = version >= 760 ? s.externalRscp : s.externalPercent;
    p[238] = s.externalMode;
    return p;
}

Bytes StatusGerReport(const HelpdeskState& s, int version) {
    // Built at the full layout, then cut to what this firmware sends.
    Bytes p(StatusGerSize(535), 0);
    p[0] = HD_STATUS_GER;
    PutBitmap(p, 0x01, 0, kHdLines, [&](std::size_t i) { return s.lines[i].rest; });
    PutBitmap(p, 0x21, 0, 128, [&](std::size_t i) { return s.ports[i].active; });
    p[0x31] = static_cast<std::uint8_t>(Flag(s.outputA, 0) | Flag(s.outputB, 1) | Flag(s.outputAInverted, 4) |
                                        Flag(s.outputBInverted, 5));
    PutBitmap(p, 0x32, 0, kHdVirtualLines, [&](std::size_t i) { return s.virtualLines[i].rest; });
    PutBitmap(p, 0x36, 0, kHdLines, [&](std::size_t i) { return s.lines[i].sabotage; });
    for (std::size_t a = 0; a < kHdAreas; ++a) {
        std::uint16_t blocked = 0xFFFF; // the first blocked line of the area, 0-based
        for (std::size_t i = 0; i < kHdLines && blocked == 0xFFFF; ++i)
            if (s.lines[i].blocked && s.lines[i].area == a) blocked = static_cast<std::uint16_t>(i);
        PutU16(p, 0x56 + 2 * a, blocked);
    }
    std::uint16_t active = 0, armed = 0, ready = 0;
    for (std::size_t a = 0; a < kHdAreas; ++a) {
        active = static_cast<std::uint16_t>(active | (s.areas[a].active ? 1u << a : 0u));
        armed = static_cast<std::uint16_t>(armed | (s.areas[a].armed ? 1u << a : 0u));
        ready = static_cast<std::uint16_t>(ready | (s.areas[a].ready ? 1u << a : 0u));
    }
    PutU16(p, 0x76, active);
    PutU16(p, 0x78, armed);
    PutU16(p, 0x7a, ready);
    PutBitmap(p, 0x7e, 0, kHdLines, [&](std::size_t i) { return s.lines[i].blocked; });
    PutU16(p, 0x9e, s.sabotageState);
    PutBitmap(p, 0xa0, 0, kHdLines, [&](std::size_t i) { return s.lines[i].fault; });
    // The bitmap at 0x21 has room for 128 ports only, so the others follow here, behind the older
    // fields.
    PutBitmap(p, 0xc0, 128, kHdPorts - 128, [&](std::size_t i) { return s.ports[i].active; });
    PutBitmap(p, 0xc3, 0, kHdPorts, [&](std::size_t i) { return s.ports[i].inverted; });
    // The full layout is the longest one, so this can only shorten the report.
    p.resize(StatusGerSize(version));
    return p;
}

Bytes KonfigIoReport(const HelpdeskState& s, int version) {
    Bytes p(KonfigIoSize(514), 0);
    p[0] = HD_KONFIG_IO;
    PutBitmap(p, 0x01, 0, kHdLines, [&](std::size_t i) { return s.lines[i].exists; });
    PutBitmap(p, 0x21, 0, 128, [&](std::size_t i) { return s.ports[i].exists; });
    PutBitmap(p, 0x31, 0, 128, [&](std::size_t i) { return s.ports[i].switchable; });
    PutBitmap(p, 0x43, 0, kHdVirtualLines, [&](std::size_t i) { return s.virtualLines[i].exists; });
    p[0x47] = s.shutOffDevice;
    p[0x48] = s.shutOffAddress;
    PutBitmap(p, 0x49, 0, kHdLines, [&](std::size_t i) { return s.lines[i].blockable; });
    // These two bitmaps continue the ones at 0x21 and 0x31 for the ports from 128 on.
    PutBitmap(p, 0x69, 128, kHdPorts - 128, [&](std::size_t i) { return s.ports[i].exists; });
    PutBitmap(p, 0x6c, 128, kHdPorts - 128, [&](std::size_t i) { return s.ports[i].switchable; });
    p.resize(KonfigIoSize(version));
    return p;
}

Bytes KonfigIoBerReport(const HelpdeskState& s, int version) {
    Bytes p(KonfigIoBerSize(400), 0);
    p[0] = HD_KONFIG_IO_BER;
    PutNibbles(p, 0x01, kHdLines, [&](std::size_t i) { return s.lines[i].area; });
    // Only ports 0-127 have an area nibble; they fill 0x81 to 0xc0.
    PutNibbles(p, 0x81, 128, [&](std::size_t i) { return s.ports[i].area; });
    PutNibbles(p, 0xc1, kHdVirtualLines, [&](std::size_t i) { return s.virtualLines[i].area; });
    p.resize(KonfigIoBerSize(version));
    return p;
}

Bytes KonfigZieleReport(const HelpdeskState& s, std::uint8_t index) {
    Bytes p(kKonfigZieleSize, 0);
    p[0] = HD_KONFIG_ZIELE;
    // The range test must come first, as it guards the array access. An empty slot still gives a
    // report of full length, all zero but for the code and the 255 in place of the index.
    if (index >= kHdDestinations || !s.destinations[index].present) {
        p[2] = 255;
        return p;
    }
    const HdDestination& d = s.destinations[index];
    p[1] = Flag(d.secondPath, 7);
    p[2] = index;
    PutText(p, 3, d.name, 21);
    // The 21-byte fields start at 24, 45, 66 and 87; the last one ends at 108, the report's
    // length.
    for (std::size_t k = 0; k < 4; ++k)
        PutText(p, 24 + 21 * k, d.numbers[k], 21);
    return p;
}

Bytes SysChkRespReport(std::uint8_t item, std::uint8_t status, std::int16_t pingMs) {
    Bytes p(kSysChkRespSize, 0);
    p[0] = HD_SYSCHK_RESP;
    p[1] = item;
    p[2] = status;
    // The cast keeps the bit pattern, so a ping time of -1 goes out as 0xFFFF.
    PutU16(p, 3, static_cast<std::uint16_t>(pingMs));
    return p;
}

Bytes InbChkRespReport(std::uint8_t item, std::uint8_t status) {
    // The number of bytes listed here must match kInbChkRespSize.
    return {HD_INBCHK_RESP, item, status};
}

Bytes StatusIpDevReport(const HelpdeskState& s) {
    const HdSecondEthernet& e = s.eth2;
    // Bytes that get no value below stay zero.
    Bytes p(kStatusIpDevSize, 0);
    p[0] = HD_STATUS_IPDEV;
    p[1] = e.interfaceCode;
    p[5] = Flag(e.dhcp, 0);
    p[6] = Flag(e.linkUp, 7);
    PutBytes(p, 9, e.address);
    PutBytes(p, 13, e.mask);
    PutBytes(p, 17, e.gateway);
    PutBytes(p, 37, e.mac);
    p[46] = Flag(e.fault, 7);
    return p;
}

} // namespace sim
