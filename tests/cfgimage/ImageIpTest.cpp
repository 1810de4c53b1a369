// The IP block with its LAN, DHCP, static-route, VPN, port-forwarding, DSL modem and external-unit
// records: a record with every carried field set survives building and reading apart from what
// the image does not carry; the modem file feeds the image without changing the working record;
// the LAN record's bytes are checked for one example; damaged offsets are refused.
#include "ImageBlocksFixture.h"

#include <cstdio>
#include <cstring>

namespace imageblocks {
namespace {

void Adr(std::uint8_t* a, int b0, int b1, int b2, int b3) {
    a[0] = static_cast<std::uint8_t>(b0);
    a[1] = static_cast<std::uint8_t>(b1);
    a[2] = static_cast<std::uint8_t>(b2);
    a[3] = static_cast<std::uint8_t>(b3);
}

class ImageIp : public BlocksTest {
protected:
    void Fill() {
        d->Geraet.DevTyp = 3;
        d->Geraet.DevSubTyp = 5;
        k->DevKind = 2;
        k->OptRRuf = 1;
        ctx.AlarmBox = 1;
        d->SchnittstPort[3].Aktiv = 1;
        d->SchnittstPort[3].Funktion = 8;
        auto& w = d->WegIP;
        Adr(w.OwnAdr, 10, 0, 0, 2);
        Adr(w.SubAdr, 255, 255, 255, 0);
        Adr(w.Gate1Adr, 10, 0, 0, 1);
        Adr(reinterpret_cast<std::uint8_t*>(&w) + 12, 10, 0, 0, 4);
        Adr(w.Dns1Adr, 8, 8, 8, 8);
        Adr(w.Dns2Adr, 8, 8, 4, 4);
        w.NtpInterv = 60;
        std::strcpy(w.NtpServ, "192.168.1.5");
        w.SourcePort = 5000;
        w.TcpRPort = 5001;
        w.TcpGMARPort = 5002;
        w.TcpSerialRPort = 5003;
        w.WanAktiv = 1;
        w.WanLanMode = 3;
        w.FireWall = w.Ping = w.DhcpIP = w.DhcpNTP = w.DhcpDNS = 1;
        std::strcpy(w.DHCPName, "device-1");
        for (int n = 0; n < 8; ++n) {
            auto& r = w.Fernzugang[n];
            Adr(r.IpAdr, 172, 16, 0, n + 1);
            r.Qev = 1;
            r.Gma = r.Serial = n % 2;
            std::snprintf(r.RZiel, sizeof r.RZiel, "ziel%d", n);
        }
        w.AlarmBox.Port = 53240;
        w.AlarmBox.MaxVbDauer = 5;
        for (int i = 0; i < 10; ++i) {
            Adr(w.AlarmBox.Netz[i].NetzAdr, 192, 168, i, 0);
            Adr(w.AlarmBox.Netz[i].SubAdr, 255, 255, 255, i);
        }
        Adr(w.LanAdr, 192, 168, 9, 1);
        Adr(w.LanMask, 255, 255, 255, 0);
        Adr(w.Wan2Gate1Adr, 192, 168, 9, 254);
        Adr(reinterpret_cast<std::uint8_t*>(&w) + 609, 192, 168, 9, 250);
        w.LanFunction = 3;
        w.LanMode = 2;
        w.LanFirewall = w.LanPing = w.LanDhcp = 1;
        std::strcpy(w.Wan2DHCPName, "lan-host");
        w.PingIntMin = 62;
        w.PingIntSek = 5;
        w.PingRetries = 4;
        w.PingRetryDelay = 90;
        Adr(w.PingCheckAdr, 1, 2, 3, 4);
        auto& dh = d->DhcpServer;
        Adr(dh.RangeFrom, 192, 168, 9, 100);
        Adr(dh.RangeTo, 192, 168, 9, 200);
        for (int n = 0; n < 10; ++n) {
            auto& x = dh.Reservierung[n];
            std::snprintf(x.MacAdr, sizeof x.MacAdr, "0A-1B-2C-3D-4E-%02X", n);
            std::snprintf(x.Name, sizeof x.Name, "host%d", n);
            Adr(x.IpAdr, 192, 168, 9, 10 + n);
        }
        for (int n = 0; n < 4; ++n) {
            auto& r = d->StaticRoute.Route[n];
            Adr(r.NetAdr, 10, n + 1, 0, 0);
            Adr(r.NetMask, 255, 255, 0, 0);
            Adr(r.RouterAdr, 192, 168, 9, 2);
        }
        for (int n = 0; n < 5; ++n) {
            auto& f = d->PortForward[n];
            f.Active = 1;
            f.Protocol = 1;
            f.ExtPort = 8080 + n;
            f.IntPort = 80 + n;
            Adr(f.IpAdr, 192, 168, 9, 20 + n);
        }
        for (int n = 0; n < 8; ++n) {
            if (n == 5) continue; // no address: not written
            auto& v = d->Vpn[n];
            v.Weg = 1;
            v.Typ = 2;
            v.PppZielNr = 255;
            Adr(v.ServAdr, 80, 1, 2, n);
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
            std::snprintf(v.VPNBez, sizeof v.VPNBez, "VPN:%d", n);
            v.Line = v.KZV = v.Freig1 = v.HlpDsk1 = 1;
        }
    }
    bool Read() {
        Attach();
        return img->ParseIpBlock(img->IpBlock, 0x757, *k);
    }
};

TEST_F(ImageIp, EthernetWithLanVpnAndAlarmBoxRoundTrips) {
    Fill();
    img->BuildIpBlock();
    Keep();
    d->SchnittstPort[3] = saved->SchnittstPort[3];
    std::memset(&d->StaticRoute, 0xFF, sizeof d->StaticRoute);
    ASSERT_TRUE(Read());
    // Not carried: the interface's reserved words and the bytes the LAN record has no place for.
    TCfgWegIP e = saved->WegIP;
    TCfgWegIP got = d->WegIP;
    for (auto* w : {&e, &got}) {
        auto* raw = reinterpret_cast<std::uint8_t*>(w);
        std::memset(raw + 16, 0, 8);
        std::memset(raw + 613, 0, 24);
    }
    EXPECT_TRUE(SameBytes(e, got));
    EXPECT_TRUE(SameBytes(saved->Vpn, d->Vpn));
    EXPECT_TRUE(SameBytes(saved->PortForward, d->PortForward));
    EXPECT_TRUE(SameBytes(saved->DhcpServer.Reservierung, d->DhcpServer.Reservierung));
    EXPECT_TRUE(SameBytes(saved->DhcpServer.RangeFrom, d->DhcpServer.RangeFrom));
    EXPECT_TRUE(SameBytes(saved->StaticRoute.Route, d->StaticRoute.Route));
    EXPECT_EQ(doc.LanAktiv, 1);
}

TEST_F(ImageIp, LanRecordBytes) {
    Fill();
    std::strcpy(d->DhcpServer.Reservierung[0].MacAdr, "0a:1b:2c:3d:4e:5f");
    img->BuildIpBlock();
    const std::uint8_t* lan = img->DynaSpeicher + U16(img->IpBlock + 0);
    EXPECT_EQ(lan[0], 3 | 0x10 | 0x20 | 0x40);
    EXPECT_EQ(lan[1], 2);
    EXPECT_EQ(U16(lan + 44), 3725);
    EXPECT_EQ(lan[46], 4);
    EXPECT_EQ(lan[47], 90);
    const std::uint8_t* dhcp = img->DynaSpeicher + U16(lan + 52);
    const std::uint8_t mac[6] = {0x0A, 0x1B, 0x2C, 0x3D, 0x4E, 0x5F};
    EXPECT_EQ(std::memcmp(dhcp + 8, mac, 6), 0);
    EXPECT_EQ(U16(lan + 68 + 2 * 5), 0); // VPN 5 without address
    Keep();
    ASSERT_TRUE(Read());
    EXPECT_STREQ(d->DhcpServer.Reservierung[0].MacAdr, "0A-1B-2C-3D-4E-5F");
}

TEST_F(ImageIp, InvalidRoutesArePackedAndTheRestKeepsItsDefault) {
    Fill();
    Adr(d->StaticRoute.Route[1].NetAdr, 0, 0, 0, 0);
    img->BuildIpBlock();
    Keep();
    std::memset(&d->StaticRoute, 0xFF, sizeof d->StaticRoute);
    ASSERT_TRUE(Read());
    EXPECT_TRUE(SameBytes(d->StaticRoute.Route[0], saved->StaticRoute.Route[0]));
    EXPECT_TRUE(SameBytes(d->StaticRoute.Route[1], saved->StaticRoute.Route[2]));
    EXPECT_TRUE(SameBytes(d->StaticRoute.Route[2], saved->StaticRoute.Route[3]));
    EXPECT_EQ(+d->StaticRoute.Route[3].NetAdr[0], 0xFF);
}

TEST_F(ImageIp, DslModemTakesTheModemFileWithoutChangingTheWorkingRecord) {
    struct Case {
        const char* file;
        std::uint8_t eth[4], modem[4];
    };
    const Case cases[] = {
        {"[Datus]\r\nIpAdr=010.001.002.003\r\nEthAdr=010.001.002.004\r\n", {10, 1, 2, 4}, {10, 1, 2, 3}},
        {"", {192, 168, 200, 137}, {192, 168, 200, 138}},
        {"[Datus]\r\nIpAdr=10.1.2.3\r\nEthAdr=300.001.002.004\r\n",
         {192, 168, 200, 137},
         {192, 168, 200, 138}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        Reset();
        Fill();
        tmp.Write("modem.mdm", c.file);
        ctx.BasePath = tmp / "modem";
        auto& w = d->WegIP;
        w.TcpFct = 1;
        w.FireWall = 0;
        Adr(w.OwnAdr, 0, 0, 0, 0);
        w.DhcpIP = 0;
        auto& m = d->DslModem;
        m.Typ = 1;
        Adr(m.IpAdr, 1, 1, 1, 1);
        m.Vci = 35;
        m.Vpi = 8;
        m.AtmEncap = 1;
        m.ModeProtEncap = 1;
        m.Annex = 2;
        img->BuildIpBlock();
        EXPECT_EQ(std::memcmp(img->IpBlock + 24, c.eth, 4), 0);
        EXPECT_EQ(img->IpBlock[4] & 0x21, 0x21); // WAN on and firewall on with a modem
        EXPECT_EQ(m.IpAdr[0], 1);                // the user's own entry stays
        const std::uint8_t* rec = img->DynaSpeicher + U16(img->IpBlock + 2);
        EXPECT_EQ(std::memcmp(rec + 4, c.modem, 4), 0);
        EXPECT_EQ(rec[12], 'a');
        EXPECT_EQ(rec[13], 'J');
        Keep();
        ASSERT_TRUE(Read());
        EXPECT_EQ(+d->DslModem.Typ, 1U);
        EXPECT_EQ(std::memcmp(d->DslModem.IpAdr, c.modem, 4), 0);
        EXPECT_EQ(+d->DslModem.Vci, 35U);
        EXPECT_EQ(+d->DslModem.Vpi, 8U);
        EXPECT_EQ(+d->DslModem.AtmEncap, 1U);
        EXPECT_EQ(+d->DslModem.ModeProtEncap, 1U);
        EXPECT_EQ(+d->DslModem.Annex, 2U);
        EXPECT_EQ(+d->WegIP.WanAktiv, 1U);
    }
}

TEST_F(ImageIp, ExternalUnitCarriesPppDestinationTwo) {
    Fill();
    d->WegIP.TcpFct = 2;
    auto& e = d->ExtUnit;
    e.ModemTyp = 4;
    e.OpCode = 26202;
    std::strcpy(e.Apn, "apn.unit");
    std::strcpy(e.ProvIni, "Provider B");
    std::strcpy(e.Pin, "9876");
    auto& z = d->PppZiel[2];
    z.Protokoll = 2;
    z.DNSTyp = 3;
    z.Firewall = z.Ping = z.Perma = 1;
    std::strcpy(z.User, "user");
    std::strcpy(z.Pwd, "pwd");
    Adr(z.Ip1Adr, 1, 1, 1, 1);
    Adr(z.Dns2Adr, 4, 4, 4, 4);
    z.VBTime = 30;
    z.IdelTime = 40;
    img->BuildIpBlock();
    Keep();
    ASSERT_TRUE(Read());
    EXPECT_EQ(+d->WegIP.WanLanMode, 1U); // the external unit's own mode
    const auto& ge = d->ExtUnit;
    EXPECT_EQ(+ge.ModemTyp, 4U);
    EXPECT_EQ(+ge.OpCode, 26202U);
    EXPECT_STREQ(ge.Apn, "apn.unit");
    EXPECT_STREQ(ge.ProvIni, "Provider B");
    EXPECT_STREQ(ge.Pin, "9876");
    TCfgPppZiel want = saved->PppZiel[2];
    std::memcpy(want.Name, d->PppZiel[2].Name, sizeof want.Name);
    EXPECT_TRUE(SameBytes(want, d->PppZiel[2]));
    EXPECT_NE(d->PppZiel[2].Name[0], '\0');
}

TEST_F(ImageIp, NtpHostNameNeedsTheHostNameOption) {
    for (std::uint32_t dns : {0U, kCfgOptDNSName}) {
        Reset();
        Fill();
        std::strcpy(d->WegIP.NtpServ, "ntp.example.org");
        k->OptFlags = dns;
        img->BuildIpBlock();
        Keep();
        ASSERT_TRUE(Read());
        EXPECT_STREQ(d->WegIP.NtpServ, dns != 0 ? "ntp.example.org" : "0.0.0.0");
    }
}

TEST_F(ImageIp, DamagedOffsetsAreRefused) {
    struct Case {
        const char* what;
        std::size_t at; // in the IP block
    };
    const Case cases[] = {
        {"LAN record", 0}, {"port forwarding", 8}, {"alarm-box addresses", 288}, {"NTP text", 66}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        Fill();
        img->BuildIpBlock();
        imageblocks::Put16(img->IpBlock + c.at, static_cast<std::uint16_t>(img->DynaFill - 2));
        EXPECT_FALSE(Read());
    }
    // A VPN offset in the LAN record that points past the bytes held.
    Reset();
    Fill();
    img->BuildIpBlock();
    imageblocks::Put16(img->DynaSpeicher + U16(img->IpBlock + 0) + 68, 0x7000);
    EXPECT_FALSE(Read());
}

} // namespace
} // namespace imageblocks
