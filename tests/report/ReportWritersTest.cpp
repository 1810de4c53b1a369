// The block writers the blocks call at their places: port forwarding, the DHCP server, the alarm
// box, the central server's destinations, the e-mail accounts, the panel IP destinations, the IP
// receiver and the transparent destinations.
#include "ReportFixture.h"

#include "record/CfgData.h"
#include "record/CfgKunde.h"
#include "rtl/Cp1252.h"

#include <algorithm>
#include <cstring>

namespace reporttest {
namespace {

// Fills the fixture's configuration record by hand, renders the report and compares single blocks
// of it with lines spelled out in the test. A test sets the device or group type and the switch
// its block depends on, fills some records, and then changes one value at a time and reads the
// block again, so later checks build on what earlier ones left behind. An absent block is read as
// an empty list, whereas several blocks with nothing to list still print their heading and end.
// Everything starts from device type 9, group type 0 and the shipped texts, which supply the
// expected labels.
class ReportWriters : public ReportTest {
protected:
    void SetUp() override {
        UseShippedTexts();
        data.Geraet.DevTyp = 9;
        data.Geraet.GrpTyp = 0;
    }
    /// The lines from the one equal to `first` up to and with the first one equal to `last`.
    Lines From(const std::string& first, const std::string& last) const {
        const Lines all = Report();
        const auto b = std::find(all.begin(), all.end(), first);
        const auto e = std::find(b, all.end(), last);
        // When `first` is missing, b is already the end, so the second search covers nothing and
        // returns the end too. One comparison therefore handles a missing start and a missing last
        // line, and the empty result is what the tests take as "block not written".
        return e == all.end() ? Lines{} : Lines(b, e + 1);
    }
};

TEST_F(ReportWriters, PortForwardingListsTheRulesInUse) {
    data.WegIP.LanFunction = 2;
    EXPECT_TRUE(Block("Port forwarding").empty()) << "no rule in use";
    data.PortForward[0] = {1, 0, 8080, 0, {10, 0, 0, 1}, {}}; // no target port
    data.PortForward[1] = {1, 0, 8080, 80, {0, 0, 0, 0}, {}}; // no address
    data.PortForward[2] = {0, 1, 65535, 22, {192, 168, 100, 200}, {}};
    data.PortForward[4] = {1, 0, 1, 2, {10, 0, 0, 1}, {}};
    EXPECT_EQ(Block("Port forwarding"),
              (Lines{Heading("Port forwarding"), "Protocol  Port      Address   to     Port      ",
                     "UDP       65535     192.168.100.200  22        ",
                     "TCP       1         10.0.0.1         2         ", End(), ""}));
    // A protocol the list lacks fills its cell with blanks; long texts are cut to the cells.
    data.PortForward[2].Protocol = 7;
    // The merge replaces these two labels and keeps the other shipped ones. "Transmission Control"
    // has 20 characters and is cut to its cell of 10, so it runs straight into port 1 as
    // "Transmissi1"; "Target address" has 14, fits its cell of 17 and is padded.
    texts.Merge("[PortForWarding]\nLabelIpAdr=Target address\nTxtPrtk1=Transmission Control\n");
    const Lines cut = Block("Port forwarding");
    EXPECT_EQ(cut[1], "Protocol  Port      Target address   Port      ");
    EXPECT_EQ(cut[2], "          65535     192.168.100.200  22        ");
    EXPECT_EQ(cut[3], "Transmissi1         10.0.0.1         2         ");
    // Not called while the LAN is off.
    data.WegIP.LanFunction = 0;
    EXPECT_TRUE(Block("Port forwarding").empty());
}

TEST_F(ReportWriters, DhcpServerHasTenRowsAndNoClosingLine) {
    data.WegIP.LanFunction = 2;
    EXPECT_TRUE(Block("DHCP server").empty()) << "server off";
    data.WegIP.LanDhcp = 1;
    Ip(data.WegIP.LanAdr, 192, 168, 0, 1); // the LAN's own address is not the server's
    Ip(data.DhcpServer.Reservierung[6].IpAdr, 10, 0, 0, 20);
    rtl::ToRecordText(data.DhcpServer.Reservierung[6].MacAdr, "00-11-22-33-44-55");
    rtl::ToRecordText(data.DhcpServer.Reservierung[6].Name, "twenty-char-hostname");
    Lines want{Heading("DHCP server"),
               Value("Own address", "0.0.0.0"),
               Value("Subnet mask", "0.0.0.0"),
               Value("Range from", "0.0.0.0"),
               Value("Range to", "0.0.0.0"),
               "",
               "Address               MAC address         Name                  Fixed"};
    for (int i = 0; i < 10; ++i)
        want.push_back(i == 6
                           ? "10.0.0.20" + std::string(13, ' ') + "00-11-22-33-44-55   twenty-char-hostname  "
                           : "0.0.0.0" + std::string(57, ' '));
    // With no closing line to stop at, the block is cut out by count: the heading, four values, an
    // empty line and the column heads make 7 lines, and the 10 rows bring it to 17.
    const Lines all = Report();
    const auto at = std::find(all.begin(), all.end(), want[0]);
    ASSERT_NE(at, all.end());
    EXPECT_EQ(Lines(at, at + 17), want);
    // The report's next line follows the tenth row.
    EXPECT_NE(*(at + 17), "");
    EXPECT_NE(*(at + 17), End());
}

TEST_F(ReportWriters, AlarmBoxOnlyWithTheSwitch) {
    data.WegIP.AlarmBox.Port = 53240;
    EXPECT_TRUE(Block("Alarm box").empty()) << "the settings switch is off";
    alarmBox = true;
    data.WegIP.AlarmBox.MaxVbDauer = 5;
    Ip(data.WegIP.AlarmBox.Netz[0].NetzAdr, 192, 168, 1, 0);
    Ip(data.WegIP.AlarmBox.Netz[0].SubAdr, 255, 255, 255, 0);
    // Network 1 gets an address but no mask, and the expected lines hold no second network, so an
    // address alone does not get a network listed.
    Ip(data.WegIP.AlarmBox.Netz[1].NetzAdr, 10, 0, 0, 0);
    EXPECT_EQ(Block("Alarm box"), (Lines{Heading("Alarm box"), Value("TCP port", "53240", 35),
                                         Value("Longest connection (min)", "5", 35), "",
                                         Value("Network address", "192.168.1.0", 35),
                                         Value("Subnet mask", "255.255.255.0", 35), End(), ""}));
    // No port: only the end, on every device type, before the DSL modem.
    data.WegIP.AlarmBox.Port = 0;
    data.Geraet.DevTyp = 0;
    // The DSL modem block serves as a landmark. Counting back from its heading, the alarm box's
    // end is two lines up, and the empty line directly above that end shows that no alarm box
    // values were written before it.
    data.DslModem.Typ = 2;
    const Lines all = Report();
    const auto dsl = std::find(all.begin(), all.end(), Heading("DSL modem"));
    ASSERT_NE(dsl, all.end());
    EXPECT_EQ(*(dsl - 2), End());
    EXPECT_EQ(*(dsl - 3), "");
    EXPECT_FALSE(Has("TCP port"));
}

TEST_F(ReportWriters, CentralServerDestinations) {
    TCfgCentralServerZiel* z = data.CentralServerZiel;
    rtl::ToRecordText(z[0].Name, "Primary");
    rtl::ToRecordText(z[0].AdrPort, "192.168.10.20:4000");
    rtl::ToRecordText(z[0].DevId, "123");
    // The expected line says "no" for this 2, so being other than zero is not enough for a "yes".
    z[0].Fernz = 2;
    z[0].ReRouteTime = 9999;
    // This destination has neither a server address nor a device id. Its group stops after the
    // address line, while the first destination prints even its validity time of 0.
    rtl::ToRecordText(z[2].Name, "Third");
    z[2].WayIdx[0] = 1;
    rtl::ToRecordText(z[5].Name, "never shown");
    EXPECT_TRUE(Block("Central server").empty()) << "neither switch on";
    kzvGma = true;
    data.Geraet.DevTyp = 2;
    texts.Merge("[MainForm]\nJQTYP_ISDN=ISDN\nJQTYP_IP=IP\n");
    EXPECT_EQ(Block("Central server"),
              (Lines{Heading("Central server"), Value("1: Name", "Primary", 45), Value("Path", "ISDN", 45),
                     Value("Server address", "192.168.10.20:4000", 45), Value("Device id", "123", 45),
                     Value("Remote access", "no", 45), Value("Re-route time", "9999", 45),
                     Value("Validity time", "0", 45), "", Value("3: Name", "Third", 45),
                     Value("Path", "IP", 45), Value("Server address", "", 45), "", End(), ""}));
    // Type 9 has no second path; nothing named: the heading and the end.
    data.Geraet.DevTyp = 9;
    // Index 10 is the path of destination 3: before it come the heading, seven lines of
    // destination 1, an empty line and the name of destination 3.
    EXPECT_EQ(Block("Central server")[10], Value("Path", "", 45));
    // A zero first byte empties the name and leaves the other fields as they were, so the name
    // alone decides whether a destination is listed. The record at index 5 still has its name here
    // and stays out, which shows that the block does not reach it.
    z[0].Name[0] = z[2].Name[0] = '\0';
    EXPECT_EQ(Block("Central server"), (Lines{Heading("Central server"), End(), ""}));
}

TEST_F(ReportWriters, EMailAccountsWithTheChannel) {
    data.EMailKonto[4].Aktiv = 1;
    // Record text and report lines are in Cp1252, so the ü is the single byte FC in the expected
    // line.
    rtl::ToRecordText(data.EMailKonto[4].Bez, "Büro");
    // Twenty characters come out as four asterisks, the same as the one-character password of the
    // IP receiver further down. Account 6 has no password and gets no password line.
    rtl::ToRecordText(data.EMailKonto[4].Pwd, std::string(20, 'p'));
    // The value 7 switches the account on just as 1 does, and an active account is listed even
    // without a name.
    data.EMailKonto[6].Aktiv = 7;
    EXPECT_TRUE(Block("E-mail server accounts").empty()) << "the e-mail channel is off";
    kunde.UseEMail = 1;
    EXPECT_EQ(Block("E-mail server accounts"),
              (Lines{Heading("E-mail server accounts"), Value("Account name", "B\xFCro"),
                     Value("Sender address", ""), Value("Outgoing server", ""), Value("Port", ""),
                     Value("User", ""), Value("Password", "****"), Value("Account name", ""),
                     Value("Sender address", ""), Value("Outgoing server", ""), Value("Port", ""),
                     Value("User", ""), End(), ""}));
    data.EMailKonto[4].Aktiv = data.EMailKonto[6].Aktiv = 0;
    EXPECT_EQ(Block("E-mail server accounts"), (Lines{Heading("E-mail server accounts"), End(), ""}));
}

TEST_F(ReportWriters, IpReceiverOrPanelDestinationsByGroupType) {
    rtl::ToRecordText(data.IpReceiver.Adr, "192.168.1.20:11113");
    rtl::ToRecordText(data.IpReceiver.Pwd, "x");
    rtl::ToRecordText(data.GmaIpZiel[2].Name, "Panel");
    rtl::ToRecordText(data.GmaIpZiel[2].Adr, "192.168.10.20:4000");
    data.GmaIpZiel[2].Krypt = 1;
    data.GmaIpZiel[2].FastReq = 2;
    // The unsigned field is printed as a signed 32-bit number, so all bits set appears as -1.
    data.GmaIpZiel[2].Poll = 0xFFFFFFFF;
    // Status record 0 all on, record 2 only the battery.
    for (std::uint32_t* flag :
         {&data.GmaStatus.Sum, &data.GmaStatus.Nak, &data.GmaStatus.MeldBuff, &data.GmaStatus.WegUnKrit,
          &data.GmaStatus.WegKrit, &data.GmaStatus.Netz, &data.GmaStatus.Akku})
        *flag = 1;
    const std::uint32_t on = 1;
    // Records lie 32 bytes apart, so 2 * 32 + 24 = 88 is byte 24 of record 2, which belongs to the
    // panel destination of the same index. If record 0 were read instead, all seven status lines
    // would say "yes".
    std::memcpy(reinterpret_cast<std::uint8_t*>(&data.GmaStatus) + 2 * 32 + 24, &on, 4);
    for (const std::uint32_t grpTyp : {0u, 4u}) {
        data.Geraet.GrpTyp = grpTyp;
        EXPECT_TRUE(Block("IP receiver").empty()) << grpTyp;
        EXPECT_TRUE(Block("Panel IP destinations").empty()) << grpTyp;
    }
    // Address and password are already filled in, so a bare heading and end here shows that the
    // receiver's details wait for its name.
    for (const std::uint32_t grpTyp : {1u, 3u}) {
        data.Geraet.GrpTyp = grpTyp;
        EXPECT_EQ(Block("IP receiver"), (Lines{Heading("IP receiver"), End(), ""})) << "no name";
        EXPECT_TRUE(Block("Panel IP destinations").empty());
    }
    rtl::ToRecordText(data.IpReceiver.Name, "Receiver");
    EXPECT_EQ(Block("IP receiver"), (Lines{Heading("IP receiver"), Value("Name", "Receiver"),
                                           Value("Address", "192.168.1.20:11113"), Value("User", ""),
                                           Value("Password", "****"), End(), ""}));
    data.Geraet.GrpTyp = 2;
    EXPECT_TRUE(Block("IP receiver").empty());
    EXPECT_EQ(Block("Panel IP destinations"),
              (Lines{Heading("Panel IP destinations"), Value("Name", "Panel"),
                     Value("Address", "192.168.10.20:4000"), Value("Poll", "-1"), Value("Encrypted", "yes"),
                     Value("Fast request", "no"), Value("Summary status", "no"), Value("No acknowl.", "no"),
                     Value("Message buffer", "no"), Value("Path fault", "no"), Value("Critical path", "no"),
                     Value("Mains fault", "no"), Value("Battery fault", "yes"), End(), ""}));
    data.GmaIpZiel[2].Name[0] = '\0';
    EXPECT_EQ(Block("Panel IP destinations"), (Lines{Heading("Panel IP destinations"), End(), ""}));
}

TEST_F(ReportWriters, TransparentDestinationsInBothModes) {
    // This title has its own layout of 30 characters of text, 10 blanks and 62 dashes, and From
    // needs the whole line to match exactly.
    const std::string title = "Panel-transparent destinations" + std::string(10, ' ') + std::string(62, '-');
    data.SchnittstPort[4] = {1, 0, 13, 1200, 0, 0, 0, 0, {}};
    const std::uint32_t slots[12] = {1, 0, 3, 0, 0, 0, 0, 2, 0, 0, 0, 0};
    std::memcpy(data.TranspZiele.Ziel, slots, sizeof slots);
    EXPECT_TRUE(From(title, End()).empty()) << "the receiving-centre channel is off";
    kunde.UseNsl = 1;
    EXPECT_EQ(From(title, ""), (Lines{title, "Destinations    ", "1/3/2/", End(), ""}));
    // With this option the line has six fixed places. Slots 0 to 5 hold 1, 0, 3, 0, 0, 0 and give
    // "1/-/3/-/-/-/"; the 2 in slot 7 no longer shows. Without the option zeros are skipped and
    // all set slots follow each other, as in "1/3/2/".
    kunde.OptFlags = kCfgOptPrimAlter;
    EXPECT_EQ(From(title, End())[2], "1/-/3/-/-/-/");
    // Only slot 9: written, with six empty pairs.
    std::memset(data.TranspZiele.Ziel, 0, sizeof data.TranspZiele.Ziel);
    data.TranspZiele.Ziel[9] = 9;
    EXPECT_EQ(From(title, End())[2], "-/-/-/-/-/-/");
    kunde.OptFlags = 0;
    EXPECT_EQ(From(title, End())[2], "9/");
    data.TranspZiele.Ziel[9] = 0;
    EXPECT_TRUE(From(title, End()).empty()) << "no slot set";
    // Without the panel interface's function the block is not called.
    data.TranspZiele.Ziel[0] = 4;
    data.SchnittstPort[4].Funktion = 5;
    EXPECT_TRUE(From(title, End()).empty());
}

} // namespace
} // namespace reporttest
