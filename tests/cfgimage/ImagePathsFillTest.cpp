// The path, IP, network, system and message-format fields of the shared round trip: values
// apart from their defaults in every field these blocks carry for the device type's paths.
#include "cfgimage/ImageRoundTrip.h"

#include <cstdio>
#include <cstring>

namespace imagert {

namespace {

// Fills a document with recognisable values for one device type, so that a round trip through the
// image can be compared field by field. FillPaths is the entry: it asks Has() which paths the
// device type carries, fills those, partly through the GSM and IP helpers, and then sets the
// system fields and message formats for every type. Nothing is built or read here. Numbered
// entries mostly work their index into a text, address or port, so that exchanged entries would
// show up.
void Adr(std::uint8_t* a, int b0, int b1, int b2, int b3) {
    const int v[4] = {b0, b1, b2, b3};
    for (int i = 0; i < 4; ++i)
        a[i] = static_cast<std::uint8_t>(v[i]);
}

// A device type in none of the lists gets no path at all, only the fields FillPaths sets outside
// these checks.
bool Has(int devTyp, std::initializer_list<int> types) {
    for (int t : types)
        if (t == devTyp) return true;
    return false;
}

// Used for both the GSM and the UMTS path. Only the PIN differs between the two calls, so it is
// the value that tells the blocks apart.
void FillGsmCommon(TCfgWegGSM& g, const char* pin) {
    std::strcpy(g.Pin, pin);
    std::strcpy(g.Amtshol, "8");
    std::strcpy(g.ProvIni, "Provider A");
    std::strcpy(g.Apn, "apn.example");
    g.ModemTyp = 2;
    g.Aktiv = 1;
    g.OpMode = 1;
    g.OpCode = 26201;
    g.WayAct = 1;
}

void FillIp(TCfgData& d) {
    auto& w = d.WegIP;
    Adr(w.OwnAdr, 10, 0, 0, 2);
    Adr(w.SubAdr, 255, 255, 255, 0);
    Adr(w.Gate1Adr, 10, 0, 0, 1);
    Adr(w.Dns1Adr, 8, 8, 8, 8);
    Adr(w.Dns2Adr, 8, 8, 4, 4);
    w.NtpInterv = 60;
    // strcpy writes no further than the terminator, so the field is cleared first to give the
    // bytes behind the text a known value.
    std::memset(w.NtpServ, 0, sizeof w.NtpServ);
    std::strcpy(w.NtpServ, "192.168.1.5");
    w.SourcePort = 5000;
    w.TcpRPort = 5001;
    w.TcpSerialRPort = 5003;
    w.WanAktiv = 1;
    w.TcpFct = 0;
    w.WanLanMode = 3;
    w.FireWall = w.Ping = w.DhcpIP = w.DhcpNTP = w.DhcpDNS = 1;
    std::strcpy(w.DHCPName, "device-1");
    for (int n = 0; n < 8; ++n) {
        Adr(w.Fernzugang[n].IpAdr, 172, 16, 0, n + 1);
        w.Fernzugang[n].Qev = 1;
        w.Fernzugang[n].Serial = n % 2;
        std::snprintf(w.Fernzugang[n].RZiel, sizeof w.Fernzugang[n].RZiel, "ziel%d", n);
    }
    Adr(w.LanAdr, 192, 168, 9, 1);
    Adr(w.LanMask, 255, 255, 255, 0);
    w.LanFunction = 3;
    w.LanMode = 2;
    w.LanFirewall = w.LanPing = w.LanDhcp = 1;
    std::strcpy(w.Wan2DHCPName, "lan-host");
    w.PingIntMin = 62;
    w.PingIntSek = 5;
    w.PingRetries = 4;
    w.PingRetryDelay = 90;
    Adr(w.PingCheckAdr, 1, 2, 3, 4);
    // The address range runs from .100 to .200, while the reservations below take .10 to .19 and
    // so lie outside it.
    Adr(d.DhcpServer.RangeFrom, 192, 168, 9, 100);
    Adr(d.DhcpServer.RangeTo, 192, 168, 9, 200);
    for (int n = 0; n < 10; ++n) {
        auto& x = d.DhcpServer.Reservierung[n];
        // The index is the last byte of the address in hex, from 00 to 09.
        std::snprintf(x.MacAdr, sizeof x.MacAdr, "0A-1B-2C-3D-4E-%02X", n);
        std::snprintf(x.Name, sizeof x.Name, "host%d", n);
        Adr(x.IpAdr, 192, 168, 9, 10 + n);
    }
    for (int n = 0; n < 4; ++n) {
        auto& r = d.StaticRoute.Route[n];
        Adr(r.NetAdr, 10, n + 1, 0, 0);
        Adr(r.NetMask, 255, 255, 0, 0);
        Adr(r.RouterAdr, 192, 168, 9, 2);
    }
    for (int n = 0; n < 5; ++n) {
        auto& f = d.PortForward[n];
        f.Active = 1;
        f.Protocol = 1;
        // The external ports run from 8080 to 8084 and the internal ones from 80 to 84, so a
        // swapped pair would be noticed.
        f.ExtPort = 8080 + static_cast<std::uint32_t>(n);
        f.IntPort = 80 + static_cast<std::uint32_t>(n);
        Adr(f.IpAdr, 192, 168, 9, 20 + n);
    }
    for (int n = 0; n < 8; ++n) {
        auto& v = d.Vpn[n];
        v.Weg = 1;
        v.Typ = 2;
        v.PppZielNr = 255;
        Adr(v.ServAdr, 80, 1, 2, n + 1);
        std::snprintf(v.ServerName, sizeof v.ServerName, "vpn%d.example", n);
        v.ServerPort = 1194;
        v.ClientPort = 1195;
        std::strcpy(v.DevID, "123456789012");
        std::strcpy(v.Ident, "ident");
        std::strcpy(v.VPNKey, "key");
        v.KeyLen = 1;
        std::strcpy(v.AuthKey, "auth");
        std::strcpy(v.NetName1, "net1");
        Adr(v.Net1Adr, 10, 1, 0, 0);
        Adr(v.Net1Mask, 255, 255, 0, 0);
        std::strcpy(v.NetName2, "net2");
        Adr(v.Net2Adr, 10, 2, 0, 0);
        Adr(v.Net2Mask, 255, 255, 0, 0);
        // Cleared for the same reason as NtpServ: snprintf stops at the terminator and would leave
        // older bytes behind it.
        std::memset(v.VPNBez, 0, sizeof v.VPNBez);
        std::snprintf(v.VPNBez, sizeof v.VPNBez, "VPN:%d", n);
        v.Line = v.KZV = v.HlpDsk1 = v.Freig1 = 1;
        // Each flag gets the opposite value of its counterpart with or without the 1 in its name,
        // so a mix-up within a pair cannot pass unnoticed.
        v.HlpDsk = v.Freig = v.Line1 = v.KZV1 = 0;
    }
}

void FillMsgFormat(TCfgData& d) {
    std::strcpy(d.SysAllg.SmsDeviceText, "Anlage SMS");
    std::strcpy(d.SysAllg.EMailDeviceText, "Anlage Mail");
    auto* raw = d.MsgFormat.Raw;
    for (int channel = 0; channel < 2; ++channel) {
        const std::size_t el = channel == 0 ? TCfgMsgFormat::EvtTypSMSOfs : TCfgMsgFormat::EvtTypEMailOfs;
        const std::size_t f1 = channel == 0 ? TCfgMsgFormat::FTxt1SmsOfs : TCfgMsgFormat::FTxt1EMailOfs;
        const std::size_t f2 = channel == 0 ? TCfgMsgFormat::FTxt2SmsOfs : TCfgMsgFormat::FTxt2EMailOfs;
        for (int t = 0; t < 15; ++t) {
            // One event type takes 256 elements of 4 bytes, which makes 1024. Clearing them first
            // leaves 0 behind the last element written.
            std::memset(raw + el + t * 1024, 0, 1024);
            // Counts only the elements stored, so the skipped ones leave no gap in the list.
            int pos = 0;
            for (std::uint32_t x = 1; x <= 42; ++x) {
                if (x == 17) continue; // read back as 16
                // Turns the elements 1 to 40 by t and leaves 41 and 42 in order at the end. With t
                // = 14, x = 1 gives 15 and x = 40 gives 1 + 53 % 40 = 14.
                const std::uint32_t e = x <= 40 ? 1 + (x - 1 + static_cast<std::uint32_t>(t)) % 40 : x;
                // The turned value can be 17 as well: with t = 1 it comes up at x = 16. The check
                // on x drops 18 in that case, leaving 40 elements, against 41 for t = 0.
                if (e == 17) continue;
                std::memcpy(raw + el + (t * 256 + pos++) * 4, &e, 4);
            }
            std::snprintf(reinterpret_cast<char*>(raw + f1 + t * 21), 21, "frei1-%d-%d", channel, t);
            std::snprintf(reinterpret_cast<char*>(raw + f2 + t * 21), 21, "frei2-%d-%d", channel, t);
        }
    }
}

} // namespace

void FillPaths(TCfgDocument& f, int devTyp) {
    TCfgData& d = f.CfgData;
    f.CfgKunde.OptRRuf = 1;
    if (Has(devTyp, {0, 1, 2, 8})) {
        auto& i = d.WegISDN;
        std::strcpy(i.WegNr, "0301234");
        std::strcpy(i.SMSServAbs, "0193010");
        std::strcpy(i.Amtshol, "0");
        for (int n = 0; n < 3; ++n)
            std::snprintf(i.Freischalt[n], 21, "777%d", n);
        i.Protokoll = 2;
        for (int n = 0; n < 8; ++n) {
            auto& r = i.Fernzugang[n];
            std::snprintf(r.Nr, sizeof r.Nr, "0401%d", n);
            std::snprintf(r.Msn, sizeof r.Msn, "55%d", n);
            // Even entries get mode 1 and odd ones mode 3, so both occur among the eight.
            r.Mode = n % 2 == 0 ? 1 : 3;
            r.Qev = r.Serial = r.Ppp = r.RRuf = 1;
            r.Dtmf = r.Port = static_cast<std::uint32_t>(n % 2);
            // Nsl is 0 for entries 0, 3 and 6. Only these get the PPP option and target below; the
            // others keep both at 0.
            r.Nsl = n % 3 == 0 ? 0 : 1;
            std::snprintf(r.RZiel, sizeof r.RZiel, "099%d", n);
            r.PppOpt = r.Nsl == 0 ? 3 : 0;
            r.PppZiel = r.Nsl == 0 ? 5 : 0;
        }
    }
    if (Has(devTyp, {4, 5, 6})) {
        auto& p = d.WegPSTN;
        std::strcpy(p.SMSServAbs, "0193011");
        std::strcpy(p.Amtshol, "9");
        p.Aktiv = 1;
        for (int n = 0; n < 8; ++n) {
            auto& r = p.Fernzugang[n];
            std::snprintf(r.Nr, sizeof r.Nr, "0402%d", n);
            r.Mode = 1;
            r.Nsl = r.Qev = r.Port = 1;
            r.Dtmf = r.RRuf = r.Serial = static_cast<std::uint32_t>(n % 2);
            std::snprintf(r.RZiel, sizeof r.RZiel, "088%d", n);
        }
        // Larger than 65535, so the value survives only if more than 16 bits are carried; cut to
        // 16 bits it would be 4464.
        p.PegelOffen = 70000;
        p.RuheHigh = 2900;
        p.RuheLow = 100;
        p.RingCnt = 7;
        p.RingPulseCnt = 30;
        p.RingPulsePause = 1200;
        p.TimeDialedHTon = 16;
        p.HTonFreeTime = 5100;
        p.HTonBusyCnt = 5;
    }
    // The values follow the order in which the structure declares its fields, so a change of that
    // order would silently move them.
    if (Has(devTyp, {0})) d.WegX31 = {5, 1, 2, 1, 1, 62};
    if (Has(devTyp, {1, 3, 4, 10, 11, 7, 8, 12})) FillGsmCommon(d.WegGSM, "1234");
    if (Has(devTyp, {1, 3, 4, 10, 11})) {
        // Has to come after FillGsmCommon, which sets the Apn. Types 1, 3, 4, 10 and 11 lose it
        // here and get remote entries instead; 7, 8 and 12 keep it and get none.
        if (!Has(devTyp, {7, 8, 12})) std::memset(d.WegGSM.Apn, 0, sizeof d.WegGSM.Apn);
        for (int n = 0; n < 8; ++n) {
            auto& r = d.WegGSM.Fernzugang[n];
            std::snprintf(r.Nr, sizeof r.Nr, "0170%d", n);
            r.Mode = 3;
            r.Nsl = 1;
            r.Dtmf = r.Qev = r.Serial = r.RRuf = r.Port = static_cast<std::uint32_t>(n % 2);
        }
    }
    // Both types also fill the GSM path above. For type 11 the Apn is cleared there but stays set
    // here.
    if (Has(devTyp, {11, 12})) FillGsmCommon(d.WegUMTS, "4321");
    if (Has(devTyp, {2, 3, 5, 7, 9})) {
        f.CfgKunde.DevKind = 2; // a device kind with the LAN interface
        FillIp(d);
    }

    // From here on the fields are set whatever the device type is.
    auto& s = d.SysAllg;
    // Neighbouring values such as 21 and 22 for the two delays differ, so exchanged fields would
    // be seen.
    s.RetryCnt = 4;
    s.DelayStart = 21;
    s.DelayRetry = 22;
    s.DelayEinzel = 11;
    s.DtmfEingabePause = 6;
    s.DtmfWaitOut = 31;
    s.DtmfWaitIn = 61;
    s.ZielWWCnt = 3;
    s.UseGsm = 1;
    d.CentralServerZiel[0].ReRouteTime = 120;
    d.CentralServerZiel[0].ValidTime = 90;
    d.EinzelMelder.Nak = 1;
    d.EinzelMelder.NslOne = 1;
    d.EinzelMelder.TrfErr = 1;
    // Only indices 0 and 7 are set, with different targets, so a shifted list would not match.
    d.EinzelMelder.Ziel[0] = 3;
    d.EinzelMelder.Ziel[7] = 8;
    FillMsgFormat(d);
}

} // namespace imagert
