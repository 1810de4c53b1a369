// The LAN side of the IP path: the LAN record with its DHCP-server, static-route and VPN records,
// and the port-forwarding record.
#include "cfgimage/Dynaspeicherfkt.h"
#include "cfgimage/ImageBytes.h"
#include "core/CfgDocument.h"
#include "core/FieldImage.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "core/fields/DhcpServer.h"
#include "core/fields/PortForward.h"
#include "core/fields/StaticRoute.h"
#include "core/fields/Vpn.h"
#include "core/fields/WegIP.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>

using namespace image_bytes;

namespace {

// The builders append exactly these sizes and the parsers demand them in full, so a changed size
// makes records written earlier unreadable or misread.
constexpr std::size_t kLan = 332;
constexpr std::size_t kDhcp = 160;
constexpr std::size_t kRoutes = 80;
constexpr std::size_t kPortForward = 288;
constexpr std::size_t kVpn = 88;
constexpr std::size_t kVpnExtra = 48;
/// The fourth LAN address, not yet named in the record.
constexpr std::size_t kWegIpLanAdr4 = 609;

// Depends on the byte layout of TCfgWegIP: a field inserted before byte 609 would move the address
// without any compile error.
std::uint8_t* LanAdr4(TCfgWegIP& w) {
    return reinterpret_cast<std::uint8_t*>(&w) + kWegIpLanAdr4;
}

bool InRange(const std::uint8_t* a) {
    return std::any_of(a, a + 4, [](std::uint8_t x) { return x >= 1 && x <= 254; });
}

// The plain fields lie at their catalogue places.
using fields::ReadImageBlock;
using fields::TAreaId;
using fields::WriteImageBlock;

} // namespace

// The DHCP, route and VPN records and the name are appended on the way, and the LAN record goes
// last because it holds their offsets. Unlike those records it is always written, even with the
// LAN function at 0.
std::uint16_t Dyna_Speicher_Fkt::BuildLanRecord() {
    auto& w = Doc.CfgData.WegIP;
    const std::uint32_t variant = Doc.CfgData.Geraet.DevSubTyp;
    std::uint8_t rBytes[kLan] = {};
    bytes::TByteWriter r(rBytes);
    WriteImageBlock(TAreaId::WegIP, fields::WegIP::image::Lan, w, r);
    // Only variant 5 writes these fields and the fourth address; ParseLanRecord reads their places
    // for every variant.
    if (variant == 5) {
        WriteImageBlock(TAreaId::WegIP, fields::WegIP::image::LanVariant5, w, r);
        r.CopyAt(32, LanAdr4(w), 4);
    }
    // Byte 0 packs the function in bits 0 to 3, then firewall, ping, DHCP and pass-through in bits
    // 4 to 7. This plain write must come before the Or8At calls, or it would wipe their flags.
    // Function 3 with firewall and DHCP gives 0x03 | 0x10 | 0x40 = 0x53.
    r.Put8At(0, static_cast<std::uint8_t>(w.LanFunction & 15U));
    // Building also updates the document: LanAktiv follows the full LanFunction value, not the
    // four bits stored.
    Doc.LanAktiv = w.LanFunction != 0 ? 1 : 0;
    r.Put16At(52, BuildDhcpRecord());
    if (w.LanFunction == 3) r.Put16At(54, BuildStaticRoutes());
    r.Put8At(1, static_cast<std::uint8_t>(w.LanMode & 15U));
    r.Or8At(0, static_cast<std::uint8_t>(Flag(w.LanFirewall, 4) | Flag(w.LanPing, 5)));
    if (w.LanFunction == 1) WriteImageBlock(TAreaId::WegIP, fields::WegIP::image::LanPpp, w, r);
    if (w.LanFunction == 2) r.Or8At(0, Flag(w.LanPassThrough, 7));
    // Eight u16 offsets fill bytes 68 to 83. A tunnel without a record leaves 0 in its place, so
    // the tunnels keep their numbers.
    if (w.LanFunction == 3)
        for (int n = 0; n < 8; ++n)
            r.Put16At(68 + 2 * n, BuildVpnRecord(n));
    r.Or8At(0, Flag(w.LanDhcp, 6));
    if (w.Wan2DHCPName[0] != '\0' && w.LanDhcp != 0)
        r.Put16At(2, AppendField(w.Wan2DHCPName, sizeof w.Wan2DHCPName));
    // The interval travels in a u16 of seconds; a longer one is kept at the longest it can say.
    const std::uint64_t seconds = static_cast<std::uint64_t>(w.PingIntMin) * 60 + w.PingIntSek;
    r.Put16At(44, static_cast<std::uint32_t>(std::min<std::uint64_t>(seconds, 0xFFFF)));
    return static_cast<std::uint16_t>(AppendBlock(r));
}

// Offset 0 means no LAN record and leaves the document as it is. A failure in a dependent record
// is passed up, with the fields read so far already changed.
bool Dyna_Speicher_Fkt::ParseLanRecord(std::uint16_t offset) {
    if (offset == 0) return true;
    const bytes::TByteCursor r = DynRecord(offset, kLan);
    if (!r) return false;
    auto& w = Doc.CfgData.WegIP;
    ReadImageBlock(TAreaId::WegIP, fields::WegIP::image::Lan, r, w);
    ReadImageBlock(TAreaId::WegIP, fields::WegIP::image::LanVariant5, r, w);
    r.CopyAt(32, LanAdr4(w), 4);
    // LanFunction has to be decoded before the tests below, which use it to choose the PPP fields,
    // the pass-through flag, the tunnels and the routes.
    w.LanFunction = r.U8At(0) & 15U;
    w.LanFirewall = Bit(r.U8At(0), 4);
    w.LanPing = Bit(r.U8At(0), 5);
    w.LanDhcp = Bit(r.U8At(0), 6);
    w.LanMode = r.U8At(1) & 15U;
    if (w.LanFunction == 1) ReadImageBlock(TAreaId::WegIP, fields::WegIP::image::LanPpp, r, w);
    if (w.LanFunction == 2) w.LanPassThrough = Bit(r.U8At(0), 7);
    if (!FetchField(2, r.U16At(2), w.Wan2DHCPName, sizeof w.Wan2DHCPName)) return false;
    const std::uint16_t seconds = r.U16At(44);
    w.PingIntMin = seconds / 60U;
    w.PingIntSek = seconds % 60U;
    if (w.LanFunction == 3)
        for (int n = 0; n < 8; ++n)
            if (!ParseVpnRecord(n, r.U16At(68 + 2 * n))) return false;
    // The routes are read only after the DHCP record succeeded, and only for function 3, the one
    // case in which BuildLanRecord stores their offset.
    return ParseDhcpRecord(r.U16At(52)) && (w.LanFunction != 3 || ParseStaticRoutes(r.U16At(54)));
}

std::uint16_t Dyna_Speicher_Fkt::BuildDhcpRecord() {
    const auto& d = Doc.CfgData.DhcpServer;
    // A reservation counts when its MAC text has 17 characters, six pairs and five separators. One
    // such row is enough to write the record with all ten rows; with none the result is 0 and no
    // record exists.
    const bool any =
        std::any_of(std::begin(d.Reservierung), std::end(d.Reservierung),
                    [](const TCfgDhcpReservierung& x) { return strnlen(x.MacAdr, sizeof x.MacAdr) == 17; });
    if (!any) return 0;
    std::uint8_t rBytes[kDhcp] = {};
    bytes::TByteWriter r(rBytes);
    WriteImageBlock(TAreaId::DhcpServer, fields::DhcpServer::image::Range, d, r);
    for (int n = 0; n < 10; ++n) {
        const auto& x = d.Reservierung[n];
        bytes::TByteWriter e = r.SubAt(8 + 12 * n, 12);
        // Taking the whole field, zeros included, keeps the string long enough for the last pair
        // at index 15 even when the row is empty.
        const std::string mac(x.MacAdr, sizeof x.MacAdr);
        // The pairs start at 0, 3, 6, 9, 12 and 15; the separators between them are skipped
        // unchecked.
        for (int k = 0; k < 6; ++k)
            e.Put8At(k, static_cast<std::uint8_t>(Global_Fkt::HexPairToInt(mac.substr(3 * k, 2))));
        e.Put16At(6, AppendField(x.Name, sizeof x.Name));
        WriteImageBlock(TAreaId::DhcpServer, fields::DhcpServer::image::Reservation, d, e, n);
    }
    return static_cast<std::uint16_t>(AppendBlock(r));
}

bool Dyna_Speicher_Fkt::ParseDhcpRecord(std::uint16_t offset) {
    if (offset == 0) return true;
    const bytes::TByteCursor r = DynRecord(offset, kDhcp);
    if (!r) return false;
    auto& d = Doc.CfgData.DhcpServer;
    ReadImageBlock(TAreaId::DhcpServer, fields::DhcpServer::image::Range, r, d);
    for (int n = 0; n < 10; ++n) {
        auto& x = d.Reservierung[n];
        const bytes::TByteCursor e = r.SubAt(8 + 12 * n, 12);
        // The text is rebuilt with capital digits and hyphens, whatever separators were typed. The
        // zeroed buffer makes the copy below replace the whole field.
        char mac[sizeof x.MacAdr] = {};
        std::snprintf(mac, sizeof mac, "%02X-%02X-%02X-%02X-%02X-%02X", e.U8At(0), e.U8At(1), e.U8At(2),
                      e.U8At(3), e.U8At(4), e.U8At(5));
        std::memcpy(x.MacAdr, mac, sizeof mac);
        if (!FetchField(1, e.U16At(6), x.Name, sizeof x.Name)) return false;
        ReadImageBlock(TAreaId::DhcpServer, fields::DhcpServer::image::Reservation, e, d, n);
    }
    return true;
}

// A route needs both a network and a router address. Usable ones move up without gaps: if only
// routes 0 and 2 are filled, they take rows 0 and 1 and are read back as routes 0 and 1.
std::uint16_t Dyna_Speicher_Fkt::BuildStaticRoutes() {
    std::uint8_t rBytes[kRoutes] = {};
    bytes::TByteWriter r(rBytes);
    const auto& routes = Doc.CfgData.StaticRoute;
    int k = 0;
    for (int n = 0; n < 4; ++n) {
        if (!InRange(routes.Route[n].NetAdr) || !InRange(routes.Route[n].RouterAdr)) continue;
        bytes::TByteWriter e = r.SubAt(12 * k, 12);
        WriteImageBlock(TAreaId::StaticRoute, fields::StaticRoute::image::Route, routes, e, n);
        ++k;
    }
    // Without a usable route nothing is appended, and the 0 tells the reader there is no record.
    return k == 0 ? 0 : static_cast<std::uint16_t>(AppendBlock(r));
}

bool Dyna_Speicher_Fkt::ParseStaticRoutes(std::uint16_t offset) {
    if (offset == 0) return true;
    const bytes::TByteCursor r = DynRecord(offset, kRoutes);
    if (!r) return false;
    for (int k = 0; k < 4; ++k) {
        const bytes::TByteCursor e = r.SubAt(12 * k, 12);
        // A row whose first four bytes are zero is unused, and the document's route k stays as it
        // was.
        if (e.U8At(0) == 0 && e.U8At(1) == 0 && e.U8At(2) == 0 && e.U8At(3) == 0) continue;
        ReadImageBlock(TAreaId::StaticRoute, fields::StaticRoute::image::Route, e, Doc.CfgData.StaticRoute,
                       k);
    }
    return true;
}

// Five rules of 16 bytes fill the first 80 bytes and the rest of the record stays zero. It is
// written even when no rule is set.
std::uint16_t Dyna_Speicher_Fkt::BuildPortForward() {
    std::uint8_t rBytes[kPortForward] = {};
    bytes::TByteWriter r(rBytes);
    for (int n = 0; n < 5; ++n) {
        const auto& f = Doc.CfgData.PortForward[n];
        bytes::TByteWriter e = r.SubAt(16 * n, 16);
        WriteImageBlock(TAreaId::PortForward, fields::PortForward::image::Rule, f, e);
    }
    return static_cast<std::uint16_t>(AppendBlock(r));
}

bool Dyna_Speicher_Fkt::ParsePortForward(std::uint16_t offset) {
    if (offset == 0) return true;
    const bytes::TByteCursor r = DynRecord(offset, kPortForward);
    if (!r) return false;
    for (int n = 0; n < 5; ++n) {
        auto& f = Doc.CfgData.PortForward[n];
        const bytes::TByteCursor e = r.SubAt(16 * n, 16);
        ReadImageBlock(TAreaId::PortForward, fields::PortForward::image::Rule, e, f);
        // Active is worked out rather than taken from the record: a rule counts as active only
        // when both ports are nonzero.
        f.Active = (f.ExtPort != 0 && f.IntPort != 0) ? 1 : 0;
    }
    return true;
}

std::uint16_t Dyna_Speicher_Fkt::BuildVpnRecord(int n) {
    const auto& v = Doc.CfgData.Vpn[n];
    if (v.ServAdr[0] == 0 && v.ServAdr[1] == 0 && v.ServAdr[2] == 0 && v.ServAdr[3] == 0) return 0;
    std::uint8_t rBytes[kVpn] = {};
    bytes::TByteWriter r(rBytes);
    // Bit 0 is Weg, bits 1 and 2 are Typ and bits 4 to 7 are KeyLen. Weg 1, Typ 2 and KeyLen 3
    // give 1 | 4 | 0x30 = 0x35, which ParseVpnRecord splits the same way.
    r.Put8At(0, static_cast<std::uint8_t>(Flag(v.Weg, 0) | ((v.Typ & 3U) << 1) | ((v.KeyLen & 15U) << 4)));
    WriteImageBlock(TAreaId::Vpn, fields::Vpn::image::Tunnel, v, r);
    r.Put16At(10, AppendField(v.ServerName, sizeof v.ServerName));
    // These two words are fixed and have no counterpart among the document's fields.
    r.Put16At(12, 10);
    r.Put16At(14, 30);
    r.Put16At(16, AppendField(v.NetName1, sizeof v.NetName1));
    r.Put16At(28, AppendField(v.NetName2, sizeof v.NetName2));
    r.FillAt(44, 0xFF, 4);
    r.FillAt(56, 0xFF, 4);
    r.Put16At(66, AppendField(v.Ident, sizeof v.Ident));
    r.Put16At(68, AppendField(v.AuthKey, sizeof v.AuthKey));
    r.Put16At(70, AppendField(v.VPNKey, sizeof v.VPNKey));
    r.Put16At(72, BuildVpnExtra(n));
    r.Put16At(74, v.Typ == 2 ? 60 : 0);
    r.Put16At(76, AppendField(v.DevID, sizeof v.DevID));
    return static_cast<std::uint16_t>(AppendBlock(r));
}

std::uint16_t Dyna_Speicher_Fkt::BuildVpnExtra(int n) {
    std::uint8_t rBytes[kVpnExtra] = {};
    bytes::TByteWriter r(rBytes);
    WriteImageBlock(TAreaId::Vpn, fields::Vpn::image::Channels, Doc.CfgData.Vpn[n], r);
    return static_cast<std::uint16_t>(AppendBlock(r));
}

// An unused tunnel has offset 0 and keeps its present document values. The reads stop at the first
// text that fails, so the tunnel may then be half replaced.
bool Dyna_Speicher_Fkt::ParseVpnRecord(int n, std::uint16_t offset) {
    if (offset == 0) return true;
    const bytes::TByteCursor r = DynRecord(offset, kVpn);
    if (!r) return false;
    auto& v = Doc.CfgData.Vpn[n];
    v.Weg = Bit(r.U8At(0), 0);
    v.Typ = (r.U8At(0) >> 1) & 3U;
    v.KeyLen = r.U8At(0) >> 4;
    ReadImageBlock(TAreaId::Vpn, fields::Vpn::image::Tunnel, r, v);
    if (!FetchField(1, r.U16At(10), v.ServerName, sizeof v.ServerName) ||
        !FetchField(1, r.U16At(16), v.NetName1, sizeof v.NetName1) ||
        !FetchField(1, r.U16At(28), v.NetName2, sizeof v.NetName2) ||
        !FetchField(1, r.U16At(66), v.Ident, sizeof v.Ident) ||
        !FetchField(1, r.U16At(68), v.AuthKey, sizeof v.AuthKey) ||
        !FetchField(1, r.U16At(70), v.VPNKey, sizeof v.VPNKey) ||
        !FetchField(1, r.U16At(76), v.DevID, sizeof v.DevID) || !ParseVpnExtra(n, r.U16At(72)))
        return false;
    // The label isn't taken from the record but made from the index, as VPN:3 for n = 3. Clearing
    // first removes the rest of a longer old label.
    std::memset(v.VPNBez, 0, sizeof v.VPNBez);
    std::snprintf(v.VPNBez, sizeof v.VPNBez, "VPN:%d", n);
    return true;
}

// Offset 0 is accepted and keeps the channel fields; a record shorter than 48 bytes fails and with
// it the whole tunnel.
bool Dyna_Speicher_Fkt::ParseVpnExtra(int n, std::uint16_t offset) {
    if (offset == 0) return true;
    const bytes::TByteCursor r = DynRecord(offset, kVpnExtra);
    if (!r) return false;
    ReadImageBlock(TAreaId::Vpn, fields::Vpn::image::Channels, r, Doc.CfgData.Vpn[n]);
    return true;
}
