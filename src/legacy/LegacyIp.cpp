// The IP path block and the records of the LAN side it names: LAN and WAN settings, VPN,
// DHCP server, static routes, DSL modem, port forwarding and the alarm box.
#include "legacy/LegacyBits.h"
#include "legacy/LegacyConvert.h"
#include "legacy/LegacyPlaces.h"

#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "record/CfgKunde.h"
#include "record/CfgRecord.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace legacy {

namespace {

// Stands in for the time server when none is set, none is asked for, or the text is not accepted.
constexpr const char* kNoAddress = "0.0.0.0";

// Takes the first four bytes of src in stored order, so an address needs no byte swapping.
void Copy4(std::uint8_t* dst, const bytes::TByteCursor& src) {
    src.CopyAt(0, dst, 4);
}

// cap must be at least 1, because cap - 1 is unsigned. The rest of the field is zeroed, so nothing
// of an earlier value remains behind the text.
void CopyText(const std::string& text, char* dst, std::size_t cap) {
    const std::size_t n = text.size() < cap - 1 ? text.size() : cap - 1;
    std::memcpy(dst, text.data(), n);
    std::memset(dst + n, 0, cap - n);
}

} // namespace

// Copies the fixed fields of the block into D.WegIP and follows its 16-bit references to the
// records of the LAN side. Each of those converters returns early on an empty record, leaving its
// part of the document as it was.
void TLegacyConvert::ConvertIpBlock(const bytes::TByteCursor& b) {
    TCfgWegIP& w = D.WegIP;
    Copy4(w.OwnAdr, b.From(24));
    Copy4(w.SubAdr, b.From(28));
    Copy4(w.Gate1Adr, b.From(32));
    Copy4(places::IpAdr12(w), b.From(36));
    Copy4(w.Dns1Adr, b.From(48));
    Copy4(w.Dns2Adr, b.From(52));
    w.TcpRPort = b.U16At(72);
    w.SourcePort = b.U16At(280);
    // The port has two possible sources, and the later one wins: word 74 if SerialParams[2] is
    // set, then word 78 in V680 if one of the first two is set. With neither, the field keeps its
    // value.
    if (SerialParams[2] != 0) w.TcpGMARPort = b.U16At(74);
    if (gen_ == TGeneration::V680 && (SerialParams[0] != 0 || SerialParams[1] != 0))
        w.TcpGMARPort = b.U16At(78);
    w.TcpSerialRPort = b.U16At(76);
    w.WanAktiv = Bit(b.U8At(4), 0);
    const std::uint32_t fct = Bits(b.U8At(5), 0, 4);
    // The value 15 is stored as 0; 0 to 14 pass unchanged.
    w.TcpFct = fct == 15 ? 0u : fct;
    w.WanLanMode = Bits(b.U8At(5), 4, 4);
    places::IpWord126(w, Bit(b.U8At(4), 1));
    w.NtpInterv = b.U16At(64);
    w.DhcpIP = Bit(b.U8At(4), 2);
    w.DhcpNTP = Bit(b.U8At(4), 3);
    w.DhcpDNS = Bit(b.U8At(4), 4);
    w.FireWall = Bit(b.U8At(4), 5);
    w.Ping = Bit(b.U8At(4), 6);
    ConvertPortForward(b.U16At(274));
    // The test for 0 is needed because Text would otherwise read the text at the start of TB1.
    if (b.U16At(6) != 0) Img.Text(TTextBase::TB1, b.U16At(6), w.DHCPName, sizeof w.DHCPName);

    // The time server: a dotted address, or a host name where the options allow names.
    std::string server = kNoAddress;
    // NtpInterv must already be set here: with an interval of 0 the stored server is ignored. The
    // text is cut to 20 characters before it is checked.
    if (b.U16At(66) != 0 && w.NtpInterv != 0)
        server = Img.TextString(TTextBase::TB1, b.U16At(66)).substr(0, 20);
    // The ":0" is added for the check alone and is not stored. With the name option set, the text
    // is taken without this check.
    if ((K.OptFlags & kCfgOptDNSName) == 0 && !Global_Fkt::CheckIpPortText(server + ":0", true))
        server = kNoAddress;
    // Catches an empty text that skipped the check above, also one that came from a failed read.
    if (server.empty()) server = kNoAddress;
    CopyText(server, w.NtpServ, sizeof w.NtpServ);

    ConvertLanRecord(b.U16At(0));
    // Below 0x660 the word at 2 is not followed and D.DslModem stays as it is.
    if (version_ >= 0x660) ConvertDslModem(b.U16At(2));
    const bool moduleWords = gen_ == TGeneration::V680 && (SerialParams[0] != 0 || SerialParams[1] != 0);
    // Eight rows of 24 bytes: the last starts at 248 and ends at 272, ahead of the port forwarding
    // reference at 274.
    for (int n = 0; n < 8; ++n) {
        const bytes::TByteCursor p = b.From(80 + 24 * n);
        TCfgFernzugangIp& r = w.Fernzugang[n];
        Copy4(r.IpAdr, p);
        r.Qev = Bit(p.U8At(4), 0);
        if (SerialParams[2] != 0) r.Gma = Bit(p.U8At(4), 1);
        // Follows the same choice as TcpGMARPort: when both conditions hold, bit 3 replaces what
        // bit 1 gave.
        if (moduleWords) r.Gma = Bit(p.U8At(4), 3);
        r.Serial = Bit(p.U8At(4), 2);
        RowName(p.U8At(6), r.RZiel, sizeof r.RZiel);
    }
    w.AlarmBox.Port = b.U16At(284);
    w.AlarmBox.MaxVbDauer = b.U16At(286);
    ConvertAlarmBox(b.U16At(288));
}

// The record is two arrays of ten addresses, not ten pairs: for k = 3 the network is at 12 and its
// mask at 52.
void TLegacyConvert::ConvertAlarmBox(std::uint16_t ref) {
    const bytes::TByteCursor r = Img.Record(ref, 80);
    if (!r) return;
    for (int k = 0; k < 10; ++k) {
        Copy4(D.WegIP.AlarmBox.Netz[k].NetzAdr, r.From(4 * k));
        Copy4(D.WegIP.AlarmBox.Netz[k].SubAdr, r.From(40 + 4 * k));
    }
}

void TLegacyConvert::ConvertPortForward(std::uint16_t ref) {
    // The image holds more entries than the record; the record takes the first five.
    const bytes::TByteCursor r = Img.Record(ref, 5 * 16);
    if (!r) return;
    for (int k = 0; k < 5; ++k) {
        const bytes::TByteCursor e = r.From(16 * k);
        TCfgPortForward& f = D.PortForward[k];
        f.Protocol = e.U8At(0);
        Copy4(f.IpAdr, e.From(8));
        f.ExtPort = e.U16At(12);
        f.IntPort = e.U16At(14);
        // An entry becomes active only with both ports set. Active is not cleared otherwise, so it
        // then keeps the value it had.
        if (f.ExtPort != 0 && f.IntPort != 0) f.Active = 1;
    }
}

// Byte 68 is the last one this length covers. What stands from there on depends on LanFunction, so
// that field is set before the three cases below.
void TLegacyConvert::ConvertLanRecord(std::uint16_t ref) {
    const bytes::TByteCursor r = Img.Record(ref, 69);
    if (!r) return;
    TCfgWegIP& w = D.WegIP;
    Copy4(w.LanAdr, r.From(20));
    Copy4(w.LanMask, r.From(24));
    Copy4(w.PingCheckAdr, r.From(48));
    Copy4(w.Wan2Gate1Adr, r.From(28));
    // The same four bytes fill two places of the record.
    Copy4(places::IpAdr609(w), r.From(28));
    w.LanFunction = Bits(r.U8At(0), 0, 4);
    w.LanMode = Bits(r.U8At(1), 0, 4);
    w.LanFirewall = Bit(r.U8At(0), 4);
    w.LanPing = Bit(r.U8At(0), 5);
    const std::uint32_t access = w.LanFunction;
    if (access == 1) w.LanPppZiel = r.U8At(68);
    if (access == 2) w.LanPassThrough = Bit(r.U8At(0), 7);
    if (access == 3) {
        // For function 3 eight references stand from byte 68 instead of a single byte, so the
        // record is fetched again with 84 bytes. If that longer block does not fit, the image is
        // damaged and no VPN is read.
        const bytes::TByteCursor vpn = Img.Record(ref, 68 + 16);
        for (int k = 0; vpn && k < 8; ++k)
            ConvertVpnRecord(k, vpn.U16At(68 + 2 * k));
    }
    ConvertDhcpRecord(r.U16At(52));
    ConvertStaticRoutes(r.U16At(54));
    w.LanDhcp = Bit(r.U8At(0), 6);
    if (r.U16At(2) != 0) Img.Text(TTextBase::TB1, r.U16At(2), w.Wan2DHCPName, sizeof w.Wan2DHCPName);
    const std::uint16_t minutes = r.U16At(44);
    // The word is split by 60: 135 gives PingIntMin 2 and PingIntSek 15.
    w.PingIntMin = minutes / 60u;
    w.PingIntSek = minutes % 60u;
    w.PingRetries = r.U8At(46);
    w.PingRetryDelay = r.U8At(47);
}

// The caller passes k from 0 to 7. An empty reference leaves D.Vpn[k] wholly untouched, so it does
// not get the generated name either.
void TLegacyConvert::ConvertVpnRecord(int k, std::uint16_t ref) {
    const bytes::TByteCursor r = Img.Record(ref, 78);
    if (!r) return;
    TCfgVpn& v = D.Vpn[k];
    Copy4(v.Net1Adr, r.From(20));
    Copy4(v.Net2Adr, r.From(32));
    Copy4(v.ServAdr, r.From(4));
    Copy4(v.Net1Mask, r.From(24));
    Copy4(v.Net2Mask, r.From(36));
    // The name is not read from the image but made from the index, such as "VPN:3" for k = 3.
    CopyText("VPN:" + std::to_string(k), v.VPNBez, sizeof v.VPNBez);
    v.Weg = Bit(r.U8At(0), 0);
    v.Typ = Bits(r.U8At(0), 1, 2);
    v.PppZielNr = r.U8At(3);
    v.ServerPort = r.U16At(8);
    v.ClientPort = r.U16At(64);
    v.KeyLen = Bits(r.U8At(0), 4, 4);
    // These references are followed even when they are 0, which names the text at the start of
    // TB1.
    Img.Text(TTextBase::TB1, r.U16At(76), v.DevID, sizeof v.DevID);
    Img.Text(TTextBase::TB1, r.U16At(16), v.NetName1, sizeof v.NetName1);
    Img.Text(TTextBase::TB1, r.U16At(28), v.NetName2, sizeof v.NetName2);
    Img.Text(TTextBase::TB1, r.U16At(10), v.ServerName, sizeof v.ServerName);
    Img.Text(TTextBase::TB1, r.U16At(66), v.Ident, sizeof v.Ident);
    Img.Text(TTextBase::TB1, r.U16At(70), v.VPNKey, sizeof v.VPNKey);
    Img.Text(TTextBase::TB1, r.U16At(68), v.AuthKey, sizeof v.AuthKey);
    // A further record holds two groups of the same four fields; the second group lies 12 bytes
    // behind the first. Reference 0 leaves all eight as they are.
    if (const bytes::TByteCursor x = Img.Record(r.U16At(72), 20)) {
        v.Line = x.U8At(0);
        v.HlpDsk = x.U8At(1);
        v.KZV = x.U8At(2);
        v.Freig = x.U8At(7);
        v.Line1 = x.U8At(12);
        v.HlpDsk1 = x.U8At(13);
        v.KZV1 = x.U8At(14);
        v.Freig1 = x.U8At(19);
    }
}

// The length is the two range addresses and ten entries of 12 bytes: entry 9 starts at 116 and
// ends at 128.
void TLegacyConvert::ConvertDhcpRecord(std::uint16_t ref) {
    const bytes::TByteCursor r = Img.Record(ref, 8 + 10 * 12);
    if (!r) return;
    TCfgDhcpServer& s = D.DhcpServer;
    Copy4(s.RangeFrom, r);
    Copy4(s.RangeTo, r.From(4));
    for (int k = 0; k < 10; ++k) {
        const bytes::TByteCursor e = r.From(8 + 12 * k);
        TCfgDhcpReservierung& v = s.Reservierung[k];
        Copy4(v.IpAdr, e.From(8));
        // Six pairs of hex digits and five dashes make 17 characters, and the zero makes 18. The
        // bytes 00 1A 2B 3C 4D 5E give "00-1A-2B-3C-4D-5E".
        char mac[18];
        std::snprintf(mac, sizeof mac, "%02X-%02X-%02X-%02X-%02X-%02X", e.U8At(0), e.U8At(1), e.U8At(2),
                      e.U8At(3), e.U8At(4), e.U8At(5));
        CopyText(mac, v.MacAdr, sizeof v.MacAdr);
        Img.Text(TTextBase::TB1, e.U16At(6), v.Name, sizeof v.Name);
    }
}

void TLegacyConvert::ConvertStaticRoutes(std::uint16_t ref) {
    const bytes::TByteCursor r = Img.Record(ref, 4 * 12);
    if (!r) return;
    // A route without a network keeps the 0xFF of a fresh record.
    for (int k = 0; k < 4; ++k) {
        const bytes::TByteCursor e = r.From(12 * k);
        // The OR is 0 only if all four bytes are 0. The mask and router of such a route are
        // dropped too, and later routes keep their own index.
        if ((e.U8At(0) | e.U8At(1) | e.U8At(2) | e.U8At(3)) == 0) continue;
        TCfgRoute& route = D.StaticRoute.Route[k];
        Copy4(route.NetAdr, e);
        Copy4(route.NetMask, e.From(4));
        Copy4(route.RouterAdr, e.From(8));
    }
}

void TLegacyConvert::ConvertDslModem(std::uint16_t ref) {
    const bytes::TByteCursor r = Img.Record(ref, 14);
    if (!r) return;
    TCfgDslModem& m = D.DslModem;
    m.Typ = r.U8At(0);
    Copy4(m.IpAdr, r.From(4));
    m.Vci = r.U16At(8);
    m.Vpi = r.U8At(10);
    m.AtmEncap = r.U8At(11);
    m.ModeProtEncap =
        static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<std::int8_t>(r.U8At(12))));
    m.Annex = static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<std::int8_t>(r.U8At(13))));
}

} // namespace legacy
