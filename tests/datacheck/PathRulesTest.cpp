// The IP WAN-side rule of the plausibility check: its gates (active IP path, no address,
// PPPoE), the remote ports, and numeric destinations outside the own subnet.
#include "CheckFixture.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using datachecktest::Finding;

// Clearing the whole field first leaves no tail of an earlier, longer text behind the new one. At
// most size - 1 characters are copied, so the last byte stays zero and the text is terminated even
// when it is cut.
void SetText(char* field, std::size_t size, const char* text) {
    std::memset(field, 0, size);
    std::strncpy(field, text, size - 1);
}
void SetOctets(std::uint8_t (&octets)[4], std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d) {
    octets[0] = a;
    octets[1] = b;
    octets[2] = c;
    octets[3] = d;
}

// A test calls Base(), changes the record, and then IpWanFindings() runs the check on it and
// reduces the result to the keys of this rule.
class IpWanRuleTest : public datachecktest::CheckTest {
protected:
    /// Device type 3 (IP first, GSM second) with the WAN side on, 192.168.1.5/24 without a
    /// gateway, and NSL destination 1 on the IP path.
    void Base() {
        // Has to come first: it wipes what the previous case left, and would equally wipe the
        // settings below.
        ClearRecord();
        TCfgWegIP& ip = D().WegIP;
        D().Geraet.DevTyp = 3;
        ip.WanAktiv = 1;
        SetOctets(ip.OwnAdr, 192, 168, 1, 5);
        SetOctets(ip.SubAdr, 255, 255, 255, 0);
        ip.SourcePort = 6000;
        Dest(1, 0, "192.168.1.20:4000");
    }
    // The number is 1-based while the array is 0-based. Only the first of the destination's call
    // texts is written; the others stay as they were.
    void Dest(int number, std::uint32_t weg, const char* r1, const char* name = "Centre") {
        TCfgZielNsl& z = D().ZielNsl[number - 1];
        SetText(z.Name, sizeof z.Name, name);
        z.Weg = weg;
        SetText(z.RufNr[0], sizeof z.RufNr[0], r1);
    }
    void Ports(std::uint32_t qev, std::uint32_t gma, std::uint32_t serial) {
        D().WegIP.TcpRPort = qev;
        D().WegIP.TcpGMARPort = gma;
        D().WegIP.TcpSerialRPort = serial;
    }

    /// The findings of this rule in the last run, by message key.
    std::vector<std::string> IpWanFindings() {
        // Findings of other rules are dropped, so a case may trigger them without harm. Matching
        // goes by message text and does not stop at the first hit, so the four texts must differ
        // from one another.
        static const char* const keys[] = {"MsgIpNichtAbschaltbar", "MsgRemPortError", "MsgPortError",
                                           "MsgZieleIpGateError"};
        std::vector<std::string> out;
        // The check runs once per call. Order and repeats of its findings are kept, which is what
        // lets a case expect the same key twice.
        for (const Finding& f : Run())
            for (const char* key : keys)
                if (f.message == Allg(key)) {
                    // The heading is verified here for every case. A wrong one fails the test, but
                    // the key is still returned.
                    EXPECT_EQ(f.heading, std::strcmp(key, "MsgZieleIpGateError") == 0 ? "Ziele" : "Wege")
                        << key;
                    out.push_back(key);
                }
        return out;
    }
};

TEST_F(IpWanRuleTest, GatesPortsAndSubnetDecideTheFindings) {
    using Keys = std::vector<std::string>;
    const Keys none;
    const Keys gate = {"MsgZieleIpGateError"};
    struct Case {
        const char* what;
        std::function<void(TCfgData&)> set;
        Keys expected;
    };
    const Case cases[] = {
        {"a faultless WAN side", [](TCfgData&) {}, none},
        // The own address.
        {"no own address",
         [](TCfgData& d) { SetOctets(d.WegIP.OwnAdr, 0, 0, 0, 0); },
         {"MsgIpNichtAbschaltbar"}},
        {"no own address skips the rest",
         [](TCfgData& d) {
             SetOctets(d.WegIP.OwnAdr, 0, 0, 0, 0);
             // The equal ports would be a finding of their own; the missing address alone is
             // expected.
             d.WegIP.TcpRPort = d.WegIP.TcpGMARPort = 5000;
         },
         {"MsgIpNichtAbschaltbar"}},
        {"no own address but DHCP",
         [](TCfgData& d) {
             SetOctets(d.WegIP.OwnAdr, 0, 0, 0, 0);
             d.WegIP.DhcpIP = 1;
         },
         none},
        {"no own address over PPPoE",
         [](TCfgData& d) {
             SetOctets(d.WegIP.OwnAdr, 0, 0, 0, 0);
             d.WegIP.TcpFct = 1;
         },
         none},
        {"PPPoE skips ports and subnet",
         [](TCfgData& d) {
             // Three triggers at once: remote access with port 0, two equal ports and a
             // destination outside the subnet. None may be listed.
             d.WegIP.TcpFct = 1;
             d.WegIP.Fernzugang[0].Qev = 1;
             d.WegIP.TcpGMARPort = d.WegIP.TcpSerialRPort = 5000;
             std::strcpy(d.ZielNsl[0].RufNr[0], "10.0.0.1:4000");
         },
         none},
        {"IP path off",
         [](TCfgData& d) {
             d.WegIP.WanAktiv = 0;
             // GSM is the second path of device type 3; switching it on keeps one path active
             // while IP is off.
             d.WegGSM.Aktiv = 1;
             SetOctets(d.WegIP.OwnAdr, 0, 0, 0, 0);
         },
         none},
        // Remote ports: a kind of remote access in use (flag exactly 1) needs its port.
        {"remote service without port",
         [](TCfgData& d) { d.WegIP.Fernzugang[7].Qev = 1; },
         {"MsgRemPortError"}},
        {"panel access without port",
         [](TCfgData& d) { d.WegIP.Fernzugang[3].Gma = 1; },
         {"MsgRemPortError"}},
        {"serial access without port",
         [](TCfgData& d) { d.WegIP.Fernzugang[0].Serial = 1; },
         {"MsgRemPortError"}},
        {"flag other than 1", [](TCfgData& d) { d.WegIP.Fernzugang[0].Qev = 2; }, none},
        {"flag with its port",
         [](TCfgData& d) {
             d.WegIP.Fernzugang[0].Qev = 1;
             d.WegIP.TcpRPort = 5000;
         },
         none},
        // Equal ports; zero ports are not set and never equal.
        {"missing and equal ports both listed",
         [](TCfgData& d) {
             // The serial port is still 0, which gives the first finding; the other two ports,
             // both 5000, give the second.
             d.WegIP.Fernzugang[0].Serial = 1;
             d.WegIP.TcpRPort = d.WegIP.TcpGMARPort = 5000;
         },
         {"MsgRemPortError", "MsgPortError"}},
        // Destinations outside the own subnet.
        {"outside, no gateway", [](TCfgData& d) { std::strcpy(d.ZielNsl[0].RufNr[0], "192.168.2.10:4000"); },
         gate},
        {"gateway set",
         [](TCfgData& d) {
             SetOctets(d.WegIP.Gate1Adr, 192, 168, 1, 1);
             std::strcpy(d.ZielNsl[0].RufNr[1], "192.168.2.10:4000");
         },
         none},
        {"outside in the second text",
         [](TCfgData& d) { std::strcpy(d.ZielNsl[0].RufNr[1], "192.168.2.10:4000"); }, gate},
        {"outside twice in one destination: once",
         [](TCfgData& d) {
             std::strcpy(d.ZielNsl[0].RufNr[0], "10.0.0.1:4000");
             std::strcpy(d.ZielNsl[0].RufNr[3], "10.0.0.2:4000");
         },
         gate},
        {"outside in two destinations: twice",
         [](TCfgData& d) {
             std::strcpy(d.ZielNsl[0].RufNr[0], "10.0.0.1:4000");
             // Destination 6 has no name and its path word is still 0, so it too counts as being
             // on the IP path.
             std::strcpy(d.ZielNsl[5].RufNr[2], "10.0.0.2:4000");
         },
         {"MsgZieleIpGateError", "MsgZieleIpGateError"}},
        {"an undefined destination on the IP path counts",
         [](TCfgData& d) { std::strcpy(d.ZielNsl[4].RufNr[0], "10.0.0.1:4000"); }, gate},
        {"a destination on the second path",
         [](TCfgData& d) {
             // Path word 1 means GSM on this device type, so the text is not compared with the
             // subnet.
             d.ZielNsl[0].Weg = 1;
             std::strcpy(d.ZielNsl[0].RufNr[0], "10.0.0.1:4000");
         },
         none},
        {"host name and port",
         [](TCfgData& d) { std::strcpy(d.ZielNsl[0].RufNr[0], "alarm.example.net:4000"); }, none},
        {"a piece missing", [](TCfgData& d) { std::strcpy(d.ZielNsl[0].RufNr[0], "10.0.1:4000:1"); }, none},
        {"an empty piece", [](TCfgData& d) { std::strcpy(d.ZielNsl[0].RufNr[0], "10..0.1:4000"); }, none},
        {"outside with DHCP",
         [](TCfgData& d) {
             d.WegIP.DhcpIP = 1;
             std::strcpy(d.ZielNsl[0].RufNr[0], "10.0.0.1:4000");
         },
         none},
        {"the mask decides",
         [](TCfgData& d) {
             SetOctets(d.WegIP.SubAdr, 255, 255, 0, 0);
             std::strcpy(d.ZielNsl[0].RufNr[0], "192.168.200.1:4000");
         },
         none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Rebuilt for every row, so that no row depends on the ones before it.
        Base();
        c.set(D());
        EXPECT_EQ(IpWanFindings(), c.expected);
    }
}

TEST_F(IpWanRuleTest, EqualRemotePortsAreOneFinding) {
    struct Case {
        std::uint32_t qev, gma, serial;
        bool found;
    };
    // Every pairing is covered. Three equal ports still make one finding, and in the last row the
    // equal pair does not include the first port.
    const Case cases[] = {{0, 0, 0, false},        {5000, 5000, 0, true},    {5000, 0, 5000, true},
                          {0, 5000, 5000, true},   {5000, 5000, 5000, true}, {5000, 5001, 5002, false},
                          {5000, 6000, 6000, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.qev) + "/" + std::to_string(c.gma) + "/" + std::to_string(c.serial));
        Base();
        // Base() leaves every remote access flag clear, so a port of 0 brings no missing-port
        // finding here.
        Ports(c.qev, c.gma, c.serial);
        EXPECT_EQ(IpWanFindings(),
                  c.found ? std::vector<std::string>{"MsgPortError"} : std::vector<std::string>{});
    }
}

TEST_F(IpWanRuleTest, IpAsTheSecondPathUsesTheSecondPathWord) {
    Base();
    // Changed after Base(), which sets type 3. IP is now the second path, so the destination needs
    // path word 1 to stay on it.
    D().Geraet.DevTyp = 2; // ISDN first, IP second
    D().ZielNsl[0].Weg = 1;
    std::strcpy(D().ZielNsl[0].RufNr[0], "10.0.0.1:4000");
    EXPECT_EQ(IpWanFindings(), std::vector<std::string>{"MsgZieleIpGateError"});

    // The outside address is still in the text; only the path word has changed, and that alone
    // removes the finding.
    D().ZielNsl[0].Weg = 0; // the ISDN path
    EXPECT_EQ(IpWanFindings(), std::vector<std::string>{});

    D().ZielNsl[0].Weg = 1;
    D().WegIP.WanAktiv = 0; // the IP path is off; ISDN on keeps a path active
    D().WegISDN.Protokoll = 1;
    EXPECT_EQ(IpWanFindings(), std::vector<std::string>{});
}

} // namespace
