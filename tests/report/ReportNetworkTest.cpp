// The IP path: its first and second WAN, the DSL modem, the internal network with its ping
// supervision and VPN tunnels, and the external unit.
#include "ReportFixture.h"

#include "record/CfgData.h"
#include "rtl/Cp1252.h"

#include <algorithm>

namespace reporttest {
namespace {

// Writes single fields of the configuration record and compares the blocks the report then gives,
// line by line and with the padding of the labels. Each test changes the shared record, fetches
// the block under a heading, and goes on changing the same record, so a step builds on what the
// steps before it left set. Moving a step, or dropping one that sets a field back, changes what
// the later expectations see. Indexes into a block count from its heading at 0, so a line added to
// the report shifts the positions after it.
class ReportNetwork : public ReportTest {
protected:
    void SetUp() override {
        UseShippedTexts();
        // Type 9 has both the first WAN and the internal network; tests that need another type
        // overwrite this value.
        data.Geraet.DevTyp = 9;
    }
};

TEST_F(ReportNetwork, FirstWanByDhcpAndPorts) {
    TCfgWegIP& w = data.WegIP;
    w.WanAktiv = 1;
    w.TcpFct = 1;
    w.WanLanMode = 3;
    // With the address by DHCP the block gives the host name; no address, mask or gateway line is
    // expected.
    w.DhcpIP = 1;
    rtl::ToRecordText(w.DHCPName, "host");
    Ip(w.Dns2Adr, 1, 2, 3, 4);
    // Neither 98 nor 102 shows in the first expected block: these ports get lines only once an
    // interface or module that uses them is configured further down.
    w.TcpGMARPort = 98;
    w.TcpSerialRPort = 102;
    w.DhcpNTP = 1;
    w.NtpInterv = 60;
    const Lines block{Heading("Path IP"),
                      Value("WAN interface", "PPPoE    100 Mbit/s half duplex", 40),
                      Value("Address by DHCP", "yes", 40),
                      Value("DHCP host name", "host", 40),
                      Value("DNS servers by DHCP", "no", 40),
                      Value("DNS server 1", "0.0.0.0", 40),
                      Value("DNS server 2", "1.2.3.4", 40),
                      Value("Source port", "0", 40),
                      Value("Remote access port", "0", 40),
                      Value("Firewall", "no", 40),
                      Value("Answer pings", "no", 40),
                      Value("Time server by DHCP", "yes", 40),
                      Value("Time server interval", "60", 40),
                      End(),
                      ""};
    EXPECT_EQ(Block("Path IP"), block);
    // The panel's and the serial interface's ports with what carries them.
    data.SchnittstPort[6].Funktion = 8;
    data.Modul[3].Variante = 10;
    data.Modul[7].Variante = 9;
    const Lines ports = Block("Path IP");
    EXPECT_EQ(Lines(ports.begin() + 9, ports.begin() + 12),
              (Lines{Value("ABI panel port", "98", 40), Value("Panel port", "98", 40),
                     Value("Serial interface port", "102", 40)}));
    // Off: the LAN page's "off" text alone; variant 5 titles the first WAN "1".
    w.WanAktiv = 0;
    data.Geraet.DevSubTyp = 5;
    EXPECT_EQ(Block("Path IP1")[1], Value("WAN interface", "Off", 40));
    // Variant 4 has no WAN group.
    data.Geraet.DevSubTyp = 4;
    EXPECT_FALSE(Has("WAN interface"));
}

TEST_F(ReportNetwork, SecondWanOfVariantFiveAndTheDslModem) {
    data.Geraet.DevSubTyp = 5;
    TCfgWegIP& w = data.WegIP;
    Ip(w.LanAdr, 10, 0, 0, 1);
    w.LanFirewall = 1;
    // LanFunction is still 0 here, yet the address lines follow the "Off" line. The internal
    // network block differs: there function 0 leaves the function line alone.
    EXPECT_EQ(Block("Path IP2"),
              (Lines{Heading("Path IP2"), Value("LAN function", "Off", 40),
                     Value("Address by DHCP", "no", 40), Value("IP address", "10.0.0.1", 40),
                     Value("Subnet mask", "0.0.0.0", 40), Value("Gateway", "0.0.0.0", 40),
                     Value("Firewall", "yes", 40), Value("Answer pings", "no", 40), End(), ""}));
    w.LanFunction = 4;
    // Function and mode share one value: function 4 gives "WAN", and mode 2 gives "10 Mbit/s full
    // duplex" after four blanks.
    w.LanMode = 2;
    w.LanDhcp = 1;
    rtl::ToRecordText(w.Wan2DHCPName, "wan2");
    const Lines dhcp = Block("Path IP2");
    EXPECT_EQ(Lines(dhcp.begin() + 1, dhcp.begin() + 4),
              (Lines{Value("LAN function", "WAN    10 Mbit/s full duplex", 40),
                     Value("Address by DHCP", "yes", 40), Value("DHCP host name", "wan2", 40)}));
    // Back on variant 0 the LAN is no second WAN. Block returns an empty list when the report has
    // no such heading, which is how these tests check for a missing block.
    data.Geraet.DevSubTyp = 0;
    EXPECT_TRUE(Block("Path IP2").empty());

    // The DSL modem on a type without an IP path too; its details only for the first type.
    data.Geraet.DevTyp = 0;
    data.DslModem.Typ = 2;
    EXPECT_EQ(Block("DSL modem"),
              (Lines{Heading("DSL modem"), Value("Modem type", "Built-in DSL modem", 40), End(), ""}));
    data.DslModem.Typ = 0;
    EXPECT_TRUE(Block("DSL modem").empty());
}

TEST_F(ReportNetwork, InternalNetworkByModeTypeAndAlarmBox) {
    TCfgWegIP& w = data.WegIP;
    w.LanFunction = 0;
    EXPECT_EQ(Block("Internal IP network"),
              (Lines{Heading("Internal IP network"), Value("LAN function", "Off", 33), End(), ""}));
    w.LanFunction = 1;
    w.LanMode = 0;
    Ip(w.LanAdr, 0, 0, 0, 0);
    // Seconds are shown as minutes and seconds, so 30 becomes "0:30".
    w.PingIntSek = 30;
    w.PingRetries = 3;
    // Set here although the block below has no destination line. That shows the line depends on
    // the IP type and not on the value.
    w.LanPppZiel = 1;
    const Lines router{Heading("Internal IP network"),
                       Value("LAN function", "PPP router    Automatic", 33),
                       Value("IP address", "0.0.0.0", 33),
                       Value("Subnet mask", "0.0.0.0", 33),
                       Value("Firewall", "no", 33),
                       Value("Answer pings", "no", 33),
                       Value("PPP pass-through", "no", 33),
                       "",
                       Value("Ping supervision", "", 33),
                       Value("Interval (min:s)", "0:30", 33),
                       Value("Attempts", "3", 33),
                       Value("Pause (s)", "0", 33),
                       Value("Check address", "0.0.0.0", 33),
                       End(),
                       ""};
    EXPECT_EQ(Block("Internal IP network"), router);
    // IP type 4 names the PPP destination; on a type without LAN only it has the block, without
    // the switch lines.
    data.Geraet.DevSubTyp = 4;
    rtl::ToRecordText(data.PppZiel[1].Name, "Uplink");
    // The destination comes right after the pass-through line at 6, hence index 7.
    EXPECT_EQ(Block("Internal IP network")[7], Value("PPP destination", "Uplink", 33));
    data.Geraet.DevTyp = 11;
    const Lines noLan = Block("Internal IP network");
    // Three lines fewer stand before the destination on this type, so it moves from index 7 to 4.
    EXPECT_EQ(noLan[4], Value("PPP destination", "Uplink", 33));
    // No destination, one without a name, and one the record cannot hold.
    const struct {
        std::uint32_t ziel;
        // Only 255 gives the dashes. Entry 2 exists but has no name, and the larger numbers must
        // end in an empty value instead of a read past the destination table.
        const char* name;
    } ziele[] = {{255, "----"}, {2, ""}, {8, ""}, {254, ""}, {0xFFFFFFFF, ""}};
    for (const auto& z : ziele) {
        w.LanPppZiel = z.ziel;
        EXPECT_EQ(Block("Internal IP network")[4], Value("PPP destination", z.name, 33)) << z.ziel;
    }
    data.Geraet.DevSubTyp = 0;
    EXPECT_TRUE(Block("Internal IP network").empty());
    // The alarm-box function keeps the mode line and the tunnels only.
    data.Geraet.DevTyp = 9;
    alarmBox = true;
    w.LanFunction = 3;
    Ip(data.Vpn[0].ServAdr, 1, 1, 1, 1);
    const Lines vpn = Block("Internal IP network");
    EXPECT_EQ(vpn[1], Value("LAN function", "VPN    Automatic", 33));
    // The blank line that opens a tunnel group follows the mode line directly, so no address or
    // ping line has slipped in between.
    EXPECT_EQ(vpn[2], "");
    EXPECT_EQ(vpn[3], Value("Tunnel 0", "", 33));
}

TEST_F(ReportNetwork, VpnTunnelsWithActivationCellsAndMaskedKeys) {
    data.WegIP.LanFunction = 3;
    data.Geraet.DevTyp = 2;
    // The title uses the array index as it is, so entry 5 is "Tunnel 5".
    TCfgVpn& v = data.Vpn[5];
    Ip(v.ServAdr, 203, 0, 113, 5);
    v.Weg = 1;
    v.Typ = 2;
    // Only this flag is set, so the first type row has yes for Line and no for the other three;
    // the second row is expected to show the opposite in each cell.
    v.Line = 1;
    rtl::ToRecordText(v.VPNBez, "Zentrale");
    rtl::ToRecordText(v.AuthKey, "k");
    Ip(v.Net1Adr, 255, 255, 255, 255);
    Ip(v.Net1Mask, 255, 255, 255, 0);
    Ip(v.Net2Adr, 255, 255, 255, 255);
    Ip(v.Net2Mask, 255, 255, 255, 255);
    rtl::ToRecordText(v.NetName2, "Lager");
    const Lines all = Block("Internal IP network");
    const auto title = std::find(all.begin(), all.end(), Value("Tunnel 5", "Zentrale", 33));
    // Has to stop the test on failure, because the next lines step back from the iterator and
    // build a range from it.
    ASSERT_NE(title, all.end());
    EXPECT_EQ(*(title - 1), "");
    // The last two lines are the end line and the blank after it, which belong to the block and
    // not to the tunnel.
    const Lines tunnel(title, all.end() - 2);
    EXPECT_EQ(
        tunnel,
        (Lines{Value("Tunnel 5", "Zentrale", 33),
               Value("Tunnel type", "IP / Dynamic   Line:yes    Server:no   HlpDsk:no   Release:no  ", 33),
               Value("Tunnel type", "IP / Dynamic   Line:no     Server:yes  HlpDsk:yes  Release:yes ", 33),
               Value("End point", "203.0.113.5:0", 33), Value("Device id", "", 33),
               Value("Server name", "", 33), Value("Client port", "0", 33), Value("Identity", "", 33),
               Value("Authentication key", "*****", 33), Value("Tunnel key", "", 33),
               Value("Key length", "128 bits", 33), Value("Network 1 mask", "255.255.255.0", 33),
               Value("Remote network", "Lager", 33)}));
    // Static: the type text and three blanks; a path the device has not an empty name.
    v.Typ = 1;
    v.Weg = 7;
    EXPECT_TRUE(Has(Value("Tunnel type", " / Static   ", 33)));
    // A label that fills its cell leaves no room for the colon and the value.
    v.Typ = 2;
    texts.Merge("[FrameWegIpIntern]\nChBoxLine=Activated by a line\n");
    // Each cell is 12 characters wide. "Activated by a line" is cut to "Activated by", exactly 12,
    // so "Server:no" follows at once.
    EXPECT_TRUE(Has("Activated byServer:no"));
    // No tunnel in use: no group at all.
    Ip(v.ServAdr, 0, 0, 0, 0);
    EXPECT_FALSE(Has("Tunnel type"));
}

TEST_F(ReportNetwork, ExternalUnitAfterTheNetworkBlocks) {
    data.WegIP.TcpFct = 2;
    data.ExtUnit.ModemTyp = 4;
    data.ExtUnit.OpMode = 0;
    // The operator code is printed as a signed number, so all bits set reads "-1".
    data.ExtUnit.OpCode = 0xFFFFFFFF;
    rtl::ToRecordText(data.ExtUnit.Amtshol, "0");
    const Lines unit{Heading("Path External unit  UMTS/GPRS"),
                     Value("SIM PIN", ""),
                     Value("Modem type", "HC25"),
                     Value("Modem port", ""),
                     Value("Access point (APN)", ""),
                     Value("Operator selection", "Automatic"),
                     Value("Operator code", "-1"),
                     End(),
                     ""};
    // The heading goes on with "UMTS/GPRS", so its beginning is enough for Block to find it.
    EXPECT_EQ(Block("Path External unit"), unit);
    rtl::ToRecordText(data.ExtUnit.Pin, "1234");
    // An empty PIN left the value blank above. A set one shows five stars, also for these four
    // digits, so the mask does not give away the length.
    EXPECT_EQ(Block("Path External unit")[1], Value("SIM PIN", "*****"));
    // Also where the internal network has no block.
    data.Geraet.DevTyp = 10;
    EXPECT_FALSE(Block("Path External unit").empty());
}

} // namespace
} // namespace reporttest
