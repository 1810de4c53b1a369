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

constexpr const char* kNoAddress = "0.0.0.0";

void Copy4(std::uint8_t* dst, const std::uint8_t* src) {
    std::memcpy(dst, src, 4);
}

void CopyText(const std::string& text, char* dst, std::size_t cap) {
    const std::size_t n = text.size() < cap - 1 ? text.size() : cap - 1;
    std::memcpy(dst, text.data(), n);
    std::memset(dst + n, 0, cap - n);
}

} // namespace

void TLegacyConvert::ConvertIpBlock(const std::uint8_t* b) {
    TCfgWegIP& w = D.WegIP;
    Copy4(w.OwnAdr, b + 24);
    Copy4(w.SubAdr, b + 28);
    Copy4(w.Gate1Adr, b + 32);
    Copy4(places::IpAdr12(w), b + 36);
    Copy4(w.Dns1Adr, b + 48);
    Copy4(w.Dns2Adr, b + 52);
    w.TcpRPort = Get16(b + 72);
    w.SourcePort = Get16(b + 280);
    if (SerialParams[2] != 0) w.TcpGMARPort = Get16(b + 74);
    if (gen_ == TGeneration::V680 && (SerialParams[0] != 0 || SerialParams[1] != 0))
        w.TcpGMARPort = Get16(b + 78);
    w.TcpSerialRPort = Get16(b + 76);
    w.WanAktiv = Bit(b[4], 0);
    const std::uint32_t fct = Bits(b[5], 0, 4);
    w.TcpFct = fct == 15 ? 0u : fct;
    w.WanLanMode = Bits(b[5], 4, 4);
    places::IpWord126(w, Bit(b[4], 1));
    w.NtpInterv = Get16(b + 64);
    w.DhcpIP = Bit(b[4], 2);
    w.DhcpNTP = Bit(b[4], 3);
    w.DhcpDNS = Bit(b[4], 4);
    w.FireWall = Bit(b[4], 5);
    w.Ping = Bit(b[4], 6);
    ConvertPortForward(Get16(b + 274));
    if (Get16(b + 6) != 0) Img.Text(TTextBase::TB1, Get16(b + 6), w.DHCPName, sizeof w.DHCPName);

    // The time server: a dotted address, or a host name where the options allow names.
    std::string server = kNoAddress;
    if (Get16(b + 66) != 0 && w.NtpInterv != 0)
        server = Img.TextString(TTextBase::TB1, Get16(b + 66)).substr(0, 20);
    if ((K.OptFlags & kCfgOptDNSName) == 0 && !Global_Fkt::CheckIpPortText(server + ":0", true))
        server = kNoAddress;
    if (server.empty()) server = kNoAddress;
    CopyText(server, w.NtpServ, sizeof w.NtpServ);

    ConvertLanRecord(Get16(b + 0));
    if (version_ >= 0x660) ConvertDslModem(Get16(b + 2));
    const bool moduleWords = gen_ == TGeneration::V680 && (SerialParams[0] != 0 || SerialParams[1] != 0);
    for (int n = 0; n < 8; ++n) {
        const std::uint8_t* p = b + 80 + 24 * n;
        TCfgFernzugangIp& r = w.Fernzugang[n];
        Copy4(r.IpAdr, p);
        r.Qev = Bit(p[4], 0);
        if (SerialParams[2] != 0) r.Gma = Bit(p[4], 1);
        if (moduleWords) r.Gma = Bit(p[4], 3);
        r.Serial = Bit(p[4], 2);
        RowName(p[6], r.RZiel, sizeof r.RZiel);
    }
    w.AlarmBox.Port = Get16(b + 284);
    w.AlarmBox.MaxVbDauer = Get16(b + 286);
    ConvertAlarmBox(Get16(b + 288));
}

void TLegacyConvert::ConvertAlarmBox(std::uint16_t ref) {
    const std::uint8_t* r = Img.Record(ref, 80);
    if (r == nullptr) return;
    for (int k = 0; k < 10; ++k) {
        Copy4(D.WegIP.AlarmBox.Netz[k].NetzAdr, r + 4 * k);
        Copy4(D.WegIP.AlarmBox.Netz[k].SubAdr, r + 40 + 4 * k);
    }
}

void TLegacyConvert::ConvertPortForward(std::uint16_t ref) {
    // The image holds more entries than the record; the record takes the first five.
    const std::uint8_t* r = Img.Record(ref, 5 * 16);
    if (r == nullptr) return;
    for (int k = 0; k < 5; ++k) {
        const std::uint8_t* e = r + 16 * k;
        TCfgPortForward& f = D.PortForward[k];
        f.Protocol = e[0];
        Copy4(f.IpAdr, e + 8);
        f.ExtPort = Get16(e + 12);
        f.IntPort = Get16(e + 14);
        if (f.ExtPort != 0 && f.IntPort != 0) f.Active = 1;
    }
}

void TLegacyConvert::ConvertLanRecord(std::uint16_t ref) {
    const std::uint8_t* r = Img.Record(ref, 69);
    if (r == nullptr) return;
    TCfgWegIP& w = D.WegIP;
    Copy4(w.LanAdr, r + 20);
    Copy4(w.LanMask, r + 24);
    Copy4(w.PingCheckAdr, r + 48);
    Copy4(w.Wan2Gate1Adr, r + 28);
    Copy4(places::IpAdr609(w), r + 28);
    w.LanFunction = Bits(r[0], 0, 4);
    w.LanMode = Bits(r[1], 0, 4);
    w.LanFirewall = Bit(r[0], 4);
    w.LanPing = Bit(r[0], 5);
    const std::uint32_t access = w.LanFunction;
    if (access == 1) w.LanPppZiel = r[68];
    if (access == 2) w.LanPassThrough = Bit(r[0], 7);
    if (access == 3) {
        const std::uint8_t* vpn = Img.Record(ref, 68 + 16);
        for (int k = 0; vpn != nullptr && k < 8; ++k)
            ConvertVpnRecord(k, Get16(vpn + 68 + 2 * k));
    }
    ConvertDhcpRecord(Get16(r + 52));
    ConvertStaticRoutes(Get16(r + 54));
    w.LanDhcp = Bit(r[0], 6);
    if (Get16(r + 2) != 0) Img.Text(TTextBase::TB1, Get16(r + 2), w.Wan2DHCPName, sizeof w.Wan2DHCPName);
    const std::uint16_t minutes = Get16(r + 44);
    w.PingIntMin = minutes / 60u;
    w.PingIntSek = minutes % 60u;
    w.PingRetries = r[46];
    w.PingRetryDelay = r[47];
}

void TLegacyConvert::ConvertVpnRecord(int k, std::uint16_t ref) {
    const std::uint8_t* r = Img.Record(ref, 78);
    if (r == nullptr) return;
    TCfgVpn& v = D.Vpn[k];
    Copy4(v.Net1Adr, r + 20);
    Copy4(v.Net2Adr, r + 32);
    Copy4(v.ServAdr, r + 4);
    Copy4(v.Net1Mask, r + 24);
    Copy4(v.Net2Mask, r + 36);
    CopyText("VPN:" + std::to_string(k), v.VPNBez, sizeof v.VPNBez);
    v.Weg = Bit(r[0], 0);
    v.Typ = Bits(r[0], 1, 2);
    v.PppZielNr = r[3];
    v.ServerPort = Get16(r + 8);
    v.ClientPort = Get16(r + 64);
    v.KeyLen = Bits(r[0], 4, 4);
    Img.Text(TTextBase::TB1, Get16(r + 76), v.DevID, sizeof v.DevID);
    Img.Text(TTextBase::TB1, Get16(r + 16), v.NetName1, sizeof v.NetName1);
    Img.Text(TTextBase::TB1, Get16(r + 28), v.NetName2, sizeof v.NetName2);
    Img.Text(TTextBase::TB1, Get16(r + 10), v.ServerName, sizeof v.ServerName);
    Img.Text(TTextBase::TB1, Get16(r + 66), v.Ident, sizeof v.Ident);
    Img.Text(TTextBase::TB1, Get16(r + 70), v.VPNKey, sizeof v.VPNKey);
    Img.Text(TTextBase::TB1, Get16(r + 68), v.AuthKey, sizeof v.AuthKey);
    if (const std::uint8_t* x = Img.Record(Get16(r + 72), 20)) {
        v.Line = x[0];
        v.HlpDsk = x[1];
        v.KZV = x[2];
        v.Freig = x[7];
        v.Line1 = x[12];
        v.HlpDsk1 = x[13];
        v.KZV1 = x[14];
        v.Freig1 = x[19];
    }
}

void TLegacyConvert::ConvertDhcpRecord(std::uint16_t ref) {
    const std::uint8_t* r = Img.Record(ref, 8 + 10 * 12);
    if (r == nullptr) return;
    TCfgDhcpServer& s = D.DhcpServer;
    Copy4(s.RangeFrom, r);
    Copy4(s.RangeTo, r + 4);
    for (int k = 0; k < 10; ++k) {
        const std::uint8_t* e = r + 8 + 12 * k;
        TCfgDhcpReservierung& v = s.Reservierung[k];
        Copy4(v.IpAdr, e + 8);
        char mac[18];
        std::snprintf(mac, sizeof mac, "%02X-%02X-%02X-%02X-%02X-%02X", e[0], e[1], e[2], e[3], e[4], e[5]);
        CopyText(mac, v.MacAdr, sizeof v.MacAdr);
        Img.Text(TTextBase::TB1, Get16(e + 6), v.Name, sizeof v.Name);
    }
}

void TLegacyConvert::ConvertStaticRoutes(std::uint16_t ref) {
    const std::uint8_t* r = Img.Record(ref, 4 * 12);
    if (r == nullptr) return;
    // A route without a network keeps the 0xFF of a fresh record.
    for (int k = 0; k < 4; ++k) {
        const std::uint8_t* e = r + 12 * k;
        if ((e[0] | e[1] | e[2] | e[3]) == 0) continue;
        TCfgRoute& route = D.StaticRoute.Route[k];
        Copy4(route.NetAdr, e);
        Copy4(route.NetMask, e + 4);
        Copy4(route.RouterAdr, e + 8);
    }
}

void TLegacyConvert::ConvertDslModem(std::uint16_t ref) {
    const std::uint8_t* r = Img.Record(ref, 14);
    if (r == nullptr) return;
    TCfgDslModem& m = D.DslModem;
    m.Typ = r[0];
    Copy4(m.IpAdr, r + 4);
    m.Vci = Get16(r + 8);
    m.Vpi = r[10];
    m.AtmEncap = r[11];
    m.ModeProtEncap = static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<std::int8_t>(r[12])));
    m.Annex = static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<std::int8_t>(r[13])));
}

} // namespace legacy
