// Cases for the window-free rules of the IP network dialogs (VPN tunnels, DHCP server, port
// forwarding, static routes, alarm box), written from the description of the pages, not from
// the code. Every text the rules show has a distinct word in the language file, so a case sees
// which message was chosen and how it was put together.
#include "core/AlarmBoxChecks.h"
#include "core/CoreFixture.h"
#include "core/DhcpRules.h"
#include "core/IpOctets.h"
#include "core/IpPathChecks.h"
#include "core/PortForwardRules.h"
#include "core/StaticRouteChecks.h"
#include "core/VpnChecks.h"
#include "record/CfgDhcpServer.h"
#include "record/CfgExtUnit.h"
#include "record/CfgPortForward.h"
#include "record/CfgStaticRoute.h"
#include "record/CfgVpn.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace ipnet_rules_cases {
namespace {

using ipnet::TOctetTexts;

// Goes through a real language file, unlike a fixture that merges texts directly: the constructor
// writes it and then has the context read it, so a case also depends on section and key being
// looked up correctly.
class IpNetRulesCases : public core_tests::CoreTest {
protected:
    IpNetRulesCases() {
        // MsgPortError stands in two sections with different words, SAMEPORT under Allg and
        // BOXPORT under FrameALBox, so a rule that looks in the wrong section shows the wrong
        // word. The words hold no placeholders; numbers, labels and arrows in an expected message
        // are therefore put there by the rule.
        WriteFile(LanguageFile(), "[Version]\r\nVers=2.3\r\n"
                                  "[Allg]\r\n"
                                  "MsgKonfigError=KONFIG\r\n"
                                  "MsgIPPortError=IPPORT\r\n"
                                  "MsgVPNNetzError=NONET\r\n"
                                  "MsgVPNNetzSubNError=NOMASK\r\n"
                                  "MsgIpSubError=BADMASK\r\n"
                                  "MsgIPAdrError=BADADR\r\n"
                                  "MsgIPSubNError=BADSUBN\r\n"
                                  "MsgIPSourceError=SRCPORT\r\n"
                                  "MsgPortError=SAMEPORT\r\n"
                                  "MsgIpCfgError=GATEWAY\r\n"
                                  "MsgIpFktError=NOOWNADR\r\n"
                                  "[FrameWegIpIntern]\r\n"
                                  "LabelVPNZielAdr=Server\r\n"
                                  "LabelDevID=DevId\r\n"
                                  "LabelVPNIndent=Ident\r\n"
                                  "LabelVPNAuthKey=Auth\r\n"
                                  "LabelVPNKey=Key\r\n"
                                  "MsgNet1AllNets=ALLNETS1\r\n"
                                  "MsgNet2AllNets=ALLNETS2\r\n"
                                  "[DHCPServer]\r\n"
                                  "MsgIpAdrRangeError=OUTSIDE\r\n"
                                  "[PortForWarding]\r\n"
                                  "TxtZeile=Row\r\n"
                                  "[StaticRouting]\r\n"
                                  "MsgNetzRouterError=NOTINLAN\r\n"
                                  "MsgRouterError=HOSTPART\r\n"
                                  "[FrameALBox]\r\n"
                                  "MsgPortError=BOXPORT\r\n"
                                  "MsgIpNoNetAdr=NOTNET\r\n"
                                  "LabelNetzAdr=Net\r\n"
                                  "LabelSubNetMask=Mask\r\n");
        // Must follow the writing of the file, since the texts come from it.
        ctx.ReadTexts();
    }
};

// "a.b.c.d" as four octet texts; "" as an empty entry.
TOctetTexts Ip(const std::string& dotted) {
    // Starts as four empty texts. An empty argument returns them as they are, and this is how the
    // cases below write an entry nobody filled in.
    TOctetTexts t;
    if (dotted.empty()) return t;
    std::size_t from = 0;
    for (int i = 0; i < 4; ++i) {
        const std::size_t dot = dotted.find('.', from);
        t[i] = dotted.substr(from, dot == std::string::npos ? std::string::npos : dot - from);
        // Once the text is used up, the start stays at its length. The next search finds nothing
        // and substr yields an empty text, because a start equal to the length is allowed.
        from = dot == std::string::npos ? dotted.size() : dot + 1;
    }
    return t;
}

// Puts each message in brackets so that the borders stay visible: two messages "a" and "b" give
// "[a][b]", one message "ab" gives "[ab]", and no message gives an empty text. Comparing the
// joined texts checks number, order and wording at once.
std::string Joined(const std::vector<std::string>& v) {
    std::string s;
    for (const std::string& m : v)
        s += "[" + m + "]";
    return s;
}

// Returns its argument as a value of its own. EXPECT_EQ takes its operands by const reference, and
// a reference cannot be bound to a member of a packed record, so record members are passed through
// here first.
template <class T> T Val(T v) {
    return v;
}

// ---- VPN tunnel ----------------------------------------------------------------------------

ipnet::TVpnTunnelTexts GoodTunnel() {
    // The starting point of the tunnel cases: it passes every check as it stands, so a message in
    // a case comes from that case's edit alone. Net 2 stays empty, which the cases about a single
    // net rely on. A changed value here reaches all of those cases.
    ipnet::TVpnTunnelTexts t;
    t.Tunnel = 0;
    // With 0 the tunnel is off and its other fields are not checked; the cases use 1 for a static
    // tunnel and 2 for a dynamic one.
    t.Typ = 1;
    t.ClientPort = "5000";
    t.ServerPort = "4000";
    t.Server = Ip("10.0.0.1");
    t.Net1Adr = Ip("192.168.1.0");
    t.Net1Mask = Ip("255.255.255.0");
    t.DevID = "123";
    t.Ident = "id";
    t.AuthKey = "auth";
    t.VPNKey = "key";
    return t;
}

// Both texts carry the prefix of tunnel 0, so they fit only cases that leave the tunnel number of
// GoodTunnel alone.
const std::string kAllNets1 = "VPN0 --> ALLNETS1";
const std::string kAllNets2 = "VPN0 --> ALLNETS2";

// Pins which message wins when several faults meet. Most faults end the check at once and give a
// single message; a malformed mask is the exception, since the check then goes on and may add a
// second message.
TEST_F(IpNetRulesCases, VpnTunnelStoreChecksInTheirOrder) {
    using T = ipnet::TVpnTunnelTexts;
    // The edit is a plain function pointer, so its lambda cannot capture anything; whatever a case
    // needs must be written inside it. The expected messages are listed in the order in which the
    // check reports them.
    struct Case {
        const char* what;
        void (*edit)(T&);
        std::vector<std::string> messages;
    } cases[] = {
        {"a complete static tunnel", [](T&) {}, {}},
        {"a dynamic tunnel", [](T& t) { t.Typ = 2; }, {}},
        {"off and empty", [](T& t) { t = T{}; }, {}},
        {"off with faults is not checked",
         [](T& t) {
             // The port and the empty device id would each be refused on an active tunnel. No
             // message here shows that the type is looked at before them.
             t.Typ = 0;
             t.ClientPort = "70000";
             t.DevID.clear();
         },
         {}},
        {"client port too big", [](T& t) { t.ClientPort = "70000"; }, {"IPPORT"}},
        {"client port 65535", [](T& t) { t.ClientPort = "65535"; }, {}},
        {"client port no number counts 0", [](T& t) { t.ClientPort = "x1"; }, {}},
        {"server port too big", [](T& t) { t.ServerPort = "70000"; }, {"IPPORT"}},
        {"server port no number counts 0", [](T& t) { t.ServerPort = "abc"; }, {}},
        {"server 0.0.0.0", [](T& t) { t.Server = Ip("0.0.0.0"); }, {"VPN0 --> Server: KONFIG"}},
        {"server empty", [](T& t) { t.Server = Ip(""); }, {"VPN0 --> Server: KONFIG"}},
        {"server fault on tunnel 5",
         [](T& t) {
             // The tunnel number goes into the message unchanged, 5 giving "VPN5". This differs
             // from port forwarding rows and static routes, whose messages count from 1.
             t.Tunnel = 5;
             t.Server = Ip("");
         },
         {"VPN5 --> Server: KONFIG"}},
        {"port before server",
         [](T& t) {
             // Two faults, but only the port is told: a port beyond 65535 ends the check before
             // the server address is looked at.
             t.ServerPort = "99999";
             t.Server = Ip("");
         },
         {"IPPORT"}},
        {"device id empty", [](T& t) { t.DevID.clear(); }, {"VPN0 --> DevId: KONFIG"}},
        {"identity empty", [](T& t) { t.Ident.clear(); }, {"VPN0 --> Ident: KONFIG"}},
        {"authentication key empty", [](T& t) { t.AuthKey.clear(); }, {"VPN0 --> Auth: KONFIG"}},
        {"tunnel key empty", [](T& t) { t.VPNKey.clear(); }, {"VPN0 --> Key: KONFIG"}},
        {"first empty field told",
         [](T& t) {
             // The identity is looked at before the tunnel key, and the first empty field ends the
             // check, so the missing key is not told.
             t.Ident.clear();
             t.VPNKey.clear();
         },
         {"VPN0 --> Ident: KONFIG"}},
        {"no net at all",
         [](T& t) {
             // Net 2 is already empty in GoodTunnel, so clearing net 1 leaves the tunnel with no
             // net. The mask is cleared with it to keep the case to this one fault.
             t.Net1Adr = Ip("");
             t.Net1Mask = Ip("");
         },
         {"VPN0 --> NONET"}},
        {"net 1 without mask", [](T& t) { t.Net1Mask = Ip(""); }, {"VPN0 --> NOMASK"}},
        {"net 1 0.0.0.0 needs no mask",
         [](T& t) {
             t.Net1Adr = Ip("0.0.0.0");
             t.Net1Mask = Ip("");
         },
         {}},
        {"net 2 without mask", [](T& t) { t.Net2Adr = Ip("10.1.2.0"); }, {"VPN0 --> NOMASK"}},
        {"net 1 all networks beside net 2",
         [](T& t) {
             // All networks on one side leaves no room for a particular network on the other. Net
             // 2 is complete here, so only this rule can refuse the tunnel.
             t.Net1Adr = Ip("0.0.0.0");
             t.Net1Mask = Ip("");
             t.Net2Adr = Ip("192.168.2.0");
             t.Net2Mask = Ip("255.255.255.0");
         },
         {kAllNets1}},
        {"net 2 all networks beside net 1", [](T& t) { t.Net2Adr = Ip("0.0.0.0"); }, {kAllNets2}},
        {"both nets all networks",
         [](T& t) {
             t.Net1Adr = Ip("0.0.0.0");
             t.Net1Mask = Ip("");
             t.Net2Adr = Ip("0.0.0.0");
         },
         {}},
        {"missing mask before the all-networks rule",
         [](T& t) {
             // Net 2 lacks its mask and net 1 covers all networks beside it, so two rules apply.
             // The missing mask is told and the other rule stays silent.
             t.Net1Adr = Ip("0.0.0.0");
             t.Net2Adr = Ip("192.168.2.0");
         },
         {"VPN0 --> NOMASK"}},
        {"gap in the mask", [](T& t) { t.Net1Mask = Ip("255.0.255.0"); }, {"VPN0 --> BADMASK"}},
        {"31-bit mask", [](T& t) { t.Net1Mask = Ip("255.255.255.254"); }, {"VPN0 --> BADMASK"}},
        {"first mask octet not three digits",
         [](T& t) { t.Net1Mask = Ip("64.0.0.0"); },
         {"VPN0 --> BADMASK"}},
        {"mask 255.255.255.252", [](T& t) { t.Net1Mask = Ip("255.255.255.252"); }, {}},
        {"mask fault goes on to the next check",
         [](T& t) {
             t.Net1Mask = Ip("255.0.255.0");
             t.DevID.clear();
         },
         {"VPN0 --> BADMASK", "VPN0 --> DevId: KONFIG"}},
        {"net 2 mask checked too",
         [](T& t) {
             t.Net2Adr = Ip("10.0.0.0");
             t.Net2Mask = Ip("255.0.0.255");
         },
         {"VPN0 --> BADMASK"}},
        {"one mask message for two bad masks",
         [](T& t) {
             // Both masks have a gap, yet the message appears once, because its text does not say
             // which net is meant.
             t.Net1Mask = Ip("255.0.255.0");
             t.Net2Adr = Ip("10.0.0.0");
             t.Net2Mask = Ip("255.0.0.255");
         },
         {"VPN0 --> BADMASK"}},
        {"emptied net 1 keeps no mask",
         [](T& t) {
             t.Net1Adr = Ip("");
             t.Net2Adr = Ip("10.0.0.0");
             t.Net2Mask = Ip("255.0.0.0");
         },
         {}},
        // A partly filled mask is left to the entry's own format check.
        {"partly filled mask",
         [](T& t) {
             // An entirely empty mask would give NOMASK beside this address, but a single filled
             // octet is enough for the mask to count as begun, and then neither NOMASK nor BADMASK
             // is told.
             t.Net1Mask = Ip("");
             t.Net1Mask[0] = "255";
         },
         {}},
    };
    // Every case starts from a fresh tunnel, since the edit changes it in place and a fault would
    // otherwise carry over into the following cases.
    for (const Case& c : cases) {
        T t = GoodTunnel();
        c.edit(t);
        const ipnet::TVpnVerdict v = ipnet::CheckVpnTunnel(t, ctx);
        EXPECT_EQ(Joined(v.Messages), Joined(c.messages)) << c.what;
        // A verdict refuses exactly when it holds a message, so a message that only informs would
        // break this rule.
        EXPECT_EQ(v.Refused(), !c.messages.empty()) << c.what;
    }
}

// Covers what the verdict hands back beside its messages: the client port as the page should show
// it, and a flag for each net whose mask has lost its address.
TEST_F(IpNetRulesCases, VpnClientPortShownInDecimalAndEmptyNetsLoseTheirMask) {
    struct Case {
        const char* text;
        const char* shown;
    } cases[] = {{"007", "7"}, {"abc", "0"}, {"", "0"}, {"65535", "65535"}, {"70000", "70000"}};
    // The shown text is filled in even when the tunnel is refused. 70000 comes back as it is and
    // is not cut to 65535, so the user still sees the number that was refused; "abc" and an empty
    // text become "0".
    for (const Case& c : cases) {
        ipnet::TVpnTunnelTexts t = GoodTunnel();
        t.ClientPort = c.text;
        EXPECT_EQ(ipnet::CheckVpnTunnel(t, ctx).ClientPort, c.shown) << c.text;
    }

    // Net 1 loses its address but keeps its mask from GoodTunnel, so only its flag is set. Net 2
    // has to be complete, because a tunnel without any net would be refused.
    ipnet::TVpnTunnelTexts t = GoodTunnel();
    t.Net1Adr = Ip("");
    t.Net2Adr = Ip("10.0.0.0");
    t.Net2Mask = Ip("255.0.0.0");
    ipnet::TVpnVerdict v = ipnet::CheckVpnTunnel(t, ctx);
    EXPECT_TRUE(v.ClearNet1Mask);
    EXPECT_FALSE(v.ClearNet2Mask);
    EXPECT_FALSE(v.Refused());

    // The reverse: net 2 has a mask and no address, so only the second flag is set. Clearing a
    // stray mask is not a refusal.
    t = GoodTunnel();
    t.Net2Mask = Ip("255.255.0.0");
    v = ipnet::CheckVpnTunnel(t, ctx);
    EXPECT_FALSE(v.ClearNet1Mask);
    EXPECT_TRUE(v.ClearNet2Mask);
    EXPECT_FALSE(v.Refused());
}

// This check looks only at the form of the masks. It answers with one message or none and does not
// require a mask to be there.
TEST_F(IpNetRulesCases, VpnMaskCheckOfATabChange) {
    struct Case {
        const char *m1, *m2;
        std::optional<std::string> message;
    } cases[] = {
        {"255.255.255.0", "", std::nullopt},     {"", "", std::nullopt},
        {"255.0.255.0", "", "VPN0 --> BADMASK"}, {"255.255.255.0", "255.0.255.0", "VPN0 --> BADMASK"},
        {"0.0.0.0", "", "VPN0 --> BADMASK"},     {"255.255.255.255", "", "VPN0 --> BADMASK"},
    };
    for (const Case& c : cases) {
        ipnet::TVpnTunnelTexts t = GoodTunnel();
        t.Net1Mask = Ip(c.m1);
        // Net 2 always has an address here, so its mask is really examined. An empty mask beside
        // it passes, while the full tunnel check would answer NOMASK.
        t.Net2Adr = Ip("10.0.0.0");
        t.Net2Mask = Ip(c.m2);
        EXPECT_EQ(ipnet::CheckVpnNetMasks(t, ctx), c.message) << c.m1 << " / " << c.m2;
    }
    // A partly filled mask is not examined here.
    ipnet::TVpnTunnelTexts t = GoodTunnel();
    // One empty octet is enough to leave the mask out of the check, although the other three are
    // filled.
    t.Net1Mask = {"255", "", "0", "0"};
    EXPECT_EQ(ipnet::CheckVpnNetMasks(t, ctx), std::nullopt);
}

TEST_F(IpNetRulesCases, VpnTunnelTextsOfARecord) {
    TCfgVpn r;
    std::memset(&r, 0, sizeof r);
    std::memset(r.ServAdr, 255, 4);
    const std::uint8_t net[4] = {10, 0, 0, 0};
    std::memcpy(r.Net1Adr, net, 4);
    std::memset(r.Net1Mask, 255, 3);
    std::memset(r.Net2Adr, 255, 4);
    std::strcpy(r.DevID, "4711");
    // The number passed beside the record ends up in the texts and later forms the prefix of the
    // messages, such as "VPN3".
    const ipnet::TVpnTunnelTexts t = ipnet::TunnelTexts(r, 3);
    EXPECT_EQ(t.Tunnel, 3);
    EXPECT_EQ(t.Server, Ip(""));
    EXPECT_EQ(t.Net1Adr, Ip("10.0.0.0"));
    EXPECT_EQ(t.Net1Mask, Ip("255.255.255.0"));
    EXPECT_EQ(t.Net2Adr, Ip(""));
    EXPECT_EQ(t.Net2Mask, Ip("0.0.0.0"));
    EXPECT_EQ(t.DevID, "4711");
}

// ---- DHCP server ----------------------------------------------------------------------------

TEST_F(IpNetRulesCases, DhcpMacTexts) {
    // Two separate questions are asked of one text. It is given as soon as something other than
    // blanks, zeros and hyphens stands in it, and valid if its characters fit; "0G-1A-2B-3C-4D-5E"
    // is given but not valid. Blanks are accepted, so "1 -  -  -  -  -  " passes the character
    // check, while colons as separators do not.
    struct Case {
        const char* text;
        bool given, valid;
    } cases[] = {
        {ipnet::kEmptyMacText, false, true}, {"00-00-00-00-00-00", false, true},
        {"00-1A-2B-3C-4D-5E", true, true},   {"01-00-00-00-00-00", true, true},
        {"ab-cd-ef-01-23-45", true, true},   {"0G-1A-2B-3C-4D-5E", true, false},
        {"00-1A-2B-3C-4D-5Z", true, false},  {"00:1A:2B:3C:4D:5E", true, false},
        {"1 -  -  -  -  -  ", true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ipnet::MacGiven(c.text), c.given) << c.text;
        EXPECT_EQ(ipnet::MacCharactersValid(c.text), c.valid) << c.text;
    }
    // Fixes the text of an empty entry: six pairs of blanks joined by five hyphens, 17 characters.
    // Dropping a blank would shift the places of the digits.
    EXPECT_EQ(std::string(ipnet::kEmptyMacText), "  -  -  -  -  -  ");
}

// A range of zeros on both ends switches the check off. Otherwise both bounds belong to the range,
// and the search runs from reservation 0 until it meets the first one outside or an empty one.
TEST_F(IpNetRulesCases, DhcpReservationsInsideTheRange) {
    using Adr = std::array<std::uint8_t, 4>;
    struct Case {
        const char* what;
        Adr from, to;
        std::vector<Adr> reservations; // from reservation 0 on
        // Index of the first reservation outside the range, counted from 0, or -1 if there is
        // none. The message counts from 1, so index 2 is told as "OUTSIDE3".
        int outside;
    } cases[] = {
        {"no range", {0, 0, 0, 0}, {0, 0, 0, 0}, {{1, 2, 3, 4}}, -1},
        {"no reservation", {192, 168, 1, 10}, {192, 168, 1, 100}, {}, -1},
        {"inside", {192, 168, 1, 10}, {192, 168, 1, 100}, {{192, 168, 1, 50}}, -1},
        {"on both bounds",
         {192, 168, 1, 10},
         {192, 168, 1, 100},
         {{192, 168, 1, 10}, {192, 168, 1, 100}},
         -1},
        {"below", {192, 168, 1, 10}, {192, 168, 1, 100}, {{192, 168, 1, 5}}, 0},
        {"above", {192, 168, 1, 10}, {192, 168, 1, 100}, {{192, 168, 1, 101}}, 0},
        {"third one out",
         {192, 168, 1, 10},
         {192, 168, 1, 100},
         {{192, 168, 1, 20}, {192, 168, 1, 30}, {192, 168, 2, 30}},
         2},
        {"first out of two told",
         {192, 168, 1, 10},
         {192, 168, 1, 100},
         {{192, 168, 1, 1}, {192, 168, 1, 200}},
         0},
        {"none looked at behind an empty one",
         {192, 168, 1, 10},
         {192, 168, 1, 100},
         {{192, 168, 1, 20}, {0, 0, 0, 0}, {10, 0, 0, 1}},
         -1},
        {"below in a lower octet", {10, 0, 5, 1}, {10, 1, 0, 200}, {{10, 0, 4, 250}}, 0},
        // The range is compared as whole numbers, not octet by octet: an address between the
        // bounds is inside although one of its octets lies above that octet of the upper bound.
        {"between the bounds as a number", {10, 0, 5, 1}, {10, 1, 0, 200}, {{10, 0, 200, 100}}, -1},
        {"only the upper bound set",
         {0, 0, 0, 0},
         {192, 168, 1, 100},
         {{192, 168, 1, 50}, {192, 168, 1, 101}},
         1},
    };
    for (const Case& c : cases) {
        TCfgDhcpServer s;
        std::memset(&s, 0, sizeof s);
        std::memcpy(s.RangeFrom, c.from.data(), 4);
        std::memcpy(s.RangeTo, c.to.data(), 4);
        for (std::size_t i = 0; i < c.reservations.size(); ++i)
            std::memcpy(s.Reservierung[i].IpAdr, c.reservations[i].data(), 4);
        EXPECT_EQ(ipnet::FirstReservationOutsideRange(s), c.outside) << c.what;
        EXPECT_EQ(ipnet::CheckDhcpRange(s, ctx),
                  c.outside < 0 ? std::nullopt
                                : std::optional<std::string>("OUTSIDE" + std::to_string(c.outside + 1)))
            << c.what;
    }

    // Reservations 9 and 10 have no row, but the check covers them.
    TCfgDhcpServer s;
    std::memset(&s, 0, sizeof s);
    const std::uint8_t from[4] = {192, 168, 1, 10}, to[4] = {192, 168, 1, 100};
    std::memcpy(s.RangeFrom, from, 4);
    std::memcpy(s.RangeTo, to, 4);
    // The first nine reservations get 20 to 28 as their last octet and lie inside 10 to 100. The
    // tenth gets 150 and is the only one outside, so a search that stopped after the visible rows
    // would find nothing.
    for (int i = 0; i < 10; ++i) {
        // The cast is needed because a list in braces does not allow an int that is not constant
        // to be narrowed to a byte.
        const std::uint8_t a[4] = {192, 168, 1, std::uint8_t(i == 9 ? 150 : 20 + i)};
        std::memcpy(s.Reservierung[i].IpAdr, a, 4);
    }
    EXPECT_EQ(ipnet::FirstReservationOutsideRange(s), 9);
    EXPECT_EQ(ipnet::CheckDhcpRange(s, ctx), std::optional<std::string>("OUTSIDE10"));
}

// ---- Port forwarding -----------------------------------------------------------------------

TEST_F(IpNetRulesCases, PortTextWhileTyping) {
    // A number above the range is pulled back to 65535, however long it is, unlike the client port
    // of a tunnel, which keeps 70000. A text with a letter anywhere counts as 0, so "8a" does not
    // become 8.
    struct Case {
        const char *typed, *shown;
    } cases[] = {
        {"80", "80"}, {"0080", "80"}, {"70000", "65535"}, {"65535", "65535"}, {"65536", "65535"},
        {"", "0"},    {"abc", "0"},   {"8a", "0"},        {"0", "0"},         {"999999999999999999", "65535"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ipnet::NormalizedPortText(c.typed), c.shown) << c.typed;
}

// A rule passes if both ports and the address are set, or if none of the three is. The protocol is
// left out of this: a rule holding only protocol 1 still counts as untouched. One address byte
// other than 0 is enough for the address to be set.
TEST_F(IpNetRulesCases, PortRuleCompleteOrUntouched) {
    struct Case {
        const char* what;
        ipnet::TPortRule rule;
        bool ok;
    } cases[] = {
        {"complete", {0, 80, 8080, {192, 168, 1, 2}}, true},
        {"complete, second protocol", {1, 80, 80, {192, 168, 1, 2}}, true},
        {"untouched", {0, 0, 0, {0, 0, 0, 0}}, true},
        {"untouched, second protocol", {1, 0, 0, {0, 0, 0, 0}}, true},
        {"only one address byte", {0, 1, 1, {0, 0, 0, 1}}, true},
        {"internal port missing", {0, 80, 0, {192, 168, 1, 2}}, false},
        {"external port missing", {0, 0, 80, {192, 168, 1, 2}}, false},
        {"address missing", {0, 80, 80, {0, 0, 0, 0}}, false},
        {"only an address", {0, 0, 0, {192, 168, 1, 2}}, false},
        {"only one port", {0, 80, 0, {0, 0, 0, 0}}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ipnet::RuleAcceptable(c.rule), c.ok) << c.what;
    // The row is passed counting from 0 and told counting from 1.
    EXPECT_EQ(ipnet::RuleRefusal(0, ctx), "Row: 1 --> KONFIG");
    EXPECT_EQ(ipnet::RuleRefusal(3, ctx), "Row: 4 --> KONFIG");
}

// Rules are kept without gaps: whatever rows the user keeps move to the front of the records, and
// the records behind them are cleared.
TEST_F(IpNetRulesCases, PortRulesInUseAndStoredPacked) {
    TCfgPortForward r[ipnet::kPortForwardRules];
    std::memset(r, 0, sizeof r);
    EXPECT_TRUE(ipnet::RulesInUse(r).empty());
    r[1].Active = 1;
    r[3].Active = 7; // nonzero is in use
    EXPECT_EQ(ipnet::RulesInUse(r), (std::vector<int>{1, 3}));
    // Brings every record into use, so that those the store leaves over must really be cleared and
    // do not just happen to be 0.
    for (auto& rec : r)
        rec.Active = 1;
    EXPECT_EQ(ipnet::RulesInUse(r), (std::vector<int>{0, 1, 2, 3, 4}));

    // Rows 1 and 3 of three are kept: they become records 0 and 1; the rest is cleared except the
    // bytes the page does not own.
    for (int i = 0; i < ipnet::kPortForwardRules; ++i) {
        // Every field gets a value other than 0 that differs from the kept rules, so a field the
        // store forgets shows up in the comparisons below.
        r[i].Protocol = 1;
        r[i].ExtPort = r[i].IntPort = 1000 + i;
        std::memset(r[i].IpAdr, 10 + i, 4);
        // The filler differs from record to record, 0xA0 in the first and 0xA1 in the second. If
        // the store moved whole records or cleared them bytewise, the last byte checked below
        // would no longer match its index.
        std::memset(r[i].Res020, 0xA0 + i, 4);
    }
    const ipnet::TPortRule kept[] = {{0, 80, 8080, {192, 168, 1, 2}}, {1, 443, 443, {192, 168, 1, 3}}};
    ipnet::StoreRules(r, kept);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(Val(r[i].Active), 1u) << i;
        EXPECT_EQ(Val(r[i].Protocol), kept[i].Protocol) << i;
        EXPECT_EQ(Val(r[i].ExtPort), kept[i].ExtPort) << i;
        EXPECT_EQ(Val(r[i].IntPort), kept[i].IntPort) << i;
        EXPECT_EQ(0, std::memcmp(r[i].IpAdr, kept[i].IpAdr.data(), 4)) << i;
    }
    // Starts at 2 because two rules were kept. An inactive record must not hold on to its old port
    // or address.
    for (int i = 2; i < ipnet::kPortForwardRules; ++i) {
        EXPECT_EQ(Val(r[i].Active), 0u) << i;
        EXPECT_EQ(Val(r[i].Protocol), 0u) << i;
        EXPECT_EQ(Val(r[i].ExtPort), 0u) << i;
        EXPECT_EQ(Val(r[i].IntPort), 0u) << i;
        EXPECT_EQ(ipnet::Dotted(r[i].IpAdr), "0.0.0.0") << i;
    }
    // Runs over kept and cleared records alike, since these bytes must survive in both.
    for (int i = 0; i < ipnet::kPortForwardRules; ++i)
        EXPECT_EQ(r[i].Res020[3], std::uint8_t(0xA0 + i)) << i;
    EXPECT_EQ(ipnet::RulesInUse(r), (std::vector<int>{0, 1}));

    // No rule left: every record cleared, none in use.
    ipnet::StoreRules(r, std::span<const ipnet::TPortRule>{});
    EXPECT_TRUE(ipnet::RulesInUse(r).empty());
}

// ---- Static routes --------------------------------------------------------------------------

struct Route {
    // Dotted texts as a case writes them; an empty text becomes an empty entry through Ip.
    const char *net, *mask, *router;
};

// Each rule is run over all four routes before the next rule begins, so the message names the
// earliest rule broken and not the lowest route. A bad mask in route 1 therefore yields to an
// incomplete route 3, and a host part of 0 in route 1 yields to a router outside the LAN in route
// 2.
TEST_F(IpNetRulesCases, StaticRouteChecksInTheirOrder) {
    const std::uint8_t lan[4] = {192, 168, 1, 1}, lanMask[4] = {255, 255, 255, 0};
    const Route empty{"", "", ""};
    const Route good{"10.0.0.0", "255.0.0.0", "192.168.1.254"};
    struct Case {
        const char* what;
        // All four routes are always given, as the unused ones also pass through the check and
        // must count as empty.
        Route routes[4];
        std::optional<std::string> message;
    } cases[] = {
        {"four empty routes", {empty, empty, empty, empty}, std::nullopt},
        {"a good route", {good, empty, empty, empty}, std::nullopt},
        {"router missing", {{"10.0.0.0", "255.0.0.0", ""}, empty, empty, empty}, "1 --> KONFIG"},
        {"only a mask", {{"", "255.0.0.0", ""}, empty, empty, empty}, "1 --> KONFIG"},
        {"all zero is empty", {{"0.0.0.0", "0.0.0.0", "0.0.0.0"}, empty, empty, empty}, std::nullopt},
        {"zero beside empty is empty", {{"0.0.0.0", "", ""}, empty, empty, empty}, std::nullopt},
        {"00 makes an entry used", {{"00.0.0.0", "", ""}, empty, empty, empty}, "1 --> KONFIG"},
        {"route 2 incomplete", {good, {"10.0.0.0", "", "192.168.1.2"}, empty, empty}, "2 --> KONFIG"},
        {"mask /30", {{"10.0.0.0", "255.255.255.252", "192.168.1.254"}, empty, empty, empty}, std::nullopt},
        {"mask /31",
         {{"10.0.0.0", "255.255.255.254", "192.168.1.254"}, empty, empty, empty},
         "1 --> BADMASK"},
        {"mask /32",
         {{"10.0.0.0", "255.255.255.255", "192.168.1.254"}, empty, empty, empty},
         "1 --> BADMASK"},
        {"mask with a gap",
         {{"10.0.0.0", "255.0.255.0", "192.168.1.254"}, empty, empty, empty},
         "1 --> BADMASK"},
        {"mask 64.0.0.0", {{"10.0.0.0", "64.0.0.0", "192.168.1.254"}, empty, empty, empty}, "1 --> BADMASK"},
        {"router outside the LAN",
         {{"10.0.0.0", "255.0.0.0", "192.168.2.1"}, empty, empty, empty},
         "1 --> NOTINLAN"},
        {"router ends in 255",
         {{"10.0.0.0", "255.0.0.0", "192.168.1.255"}, empty, empty, empty},
         "1 --> HOSTPART"},
        {"router ends in 0",
         {{"10.0.0.0", "255.0.0.0", "192.168.1.0"}, empty, empty, empty},
         "1 --> HOSTPART"},
        {"every check over all routes first",
         {{"10.0.0.0", "255.0.255.0", "192.168.1.254"}, empty, {"10.0.0.0", "255.0.0.0", ""}, empty},
         "3 --> KONFIG"},
        {"first of two alike faults",
         {good, {"11.0.0.0", "255.0.0.1", "192.168.1.3"}, empty, {"12.0.0.0", "255.1.0.0", "192.168.1.4"}},
         "2 --> BADMASK"},
        {"LAN check before host part",
         {{"10.0.0.0", "255.0.0.0", "192.168.1.0"}, {"11.0.0.0", "255.0.0.0", "172.16.0.1"}, empty, empty},
         "2 --> NOTINLAN"},
        {"route 4 told", {good, good, good, {"10.0.0.0", "255.0.0.0", "192.168.1.255"}}, "4 --> HOSTPART"},
        // The network is not held against its mask, and two routes may be equal.
        {"network with host bits, twice",
         {{"10.1.2.3", "255.0.0.0", "192.168.1.9"}, {"10.1.2.3", "255.0.0.0", "192.168.1.9"}, empty, empty},
         std::nullopt},
        // A network that is not four numbers passes these checks; its entry's own store refuses it.
        {"partly filled network", {{"10", "255.0.0.0", "192.168.1.9"}, empty, empty, empty}, std::nullopt},
    };
    for (const Case& c : cases) {
        ipnet::TRoutesTexts texts;
        for (int i = 0; i < 4; ++i) {
            texts[i].Net = Ip(c.routes[i].net);
            texts[i].Mask = Ip(c.routes[i].mask);
            texts[i].Router = Ip(c.routes[i].router);
        }
        EXPECT_EQ(ipnet::CheckStaticRoutes(texts, lan, lanMask, ctx), c.message) << c.what;
    }

    // A router that is not four numbers cannot be placed in the LAN: it is refused, named by its
    // route, whichever message tells it.
    ipnet::TRoutesTexts texts;
    // The net and mask are good, so only the router with its empty last octet can be refused. The
    // route stands at index 1 and is told as 2.
    texts[1] = {Ip("10.0.0.0"), Ip("255.0.0.0"), {"192", "168", "1", ""}};
    const std::optional<std::string> m = ipnet::CheckStaticRoutes(texts, lan, lanMask, ctx);
    // Has to end the test on failure, because the next line reads the message out of the optional.
    ASSERT_TRUE(m.has_value());
    // A search backwards from position 0 can only match at the very start, so this compares the
    // prefix and leaves the message behind it open.
    EXPECT_EQ(m->rfind("2 --> ", 0), 0u) << *m;
}

TEST_F(IpNetRulesCases, StaticRouteTextsOfARecord) {
    TCfgStaticRoute r;
    // Bytes of 255 mean unset, so the record starts with every route empty, and only the two
    // addresses written below yield numbers.
    std::memset(&r, 0xFF, sizeof r);
    std::memset(r.Route[1].NetAdr, 0, 4);
    const std::uint8_t router[4] = {192, 168, 1, 7};
    std::memcpy(r.Route[2].RouterAdr, router, 4);
    const ipnet::TRoutesTexts t = ipnet::RouteTexts(r);
    EXPECT_EQ(t[0].Net, Ip(""));
    EXPECT_EQ(t[0].Mask, Ip(""));
    EXPECT_EQ(t[1].Net, Ip("0.0.0.0"));
    EXPECT_EQ(t[2].Router, Ip("192.168.1.7"));
    EXPECT_EQ(t[3].Router, Ip(""));
}

// ---- Alarm box ------------------------------------------------------------------------------

TEST_F(IpNetRulesCases, AlarmBoxPortAndLabels) {
    // Valid ports run from 1 to 65535. Unlike the port forwarding entry, nothing is corrected
    // here: "99999" and "12a" are refused, and an empty text is no port either.
    struct Case {
        const char* text;
        bool ok;
    } cases[] = {{"1", true}, {"53240", true}, {"65535", true},  {"65536", false}, {"0", false},
                 {"", false}, {"abc", false},  {"99999", false}, {"12a", false}};
    for (const Case& c : cases)
        EXPECT_EQ(ipnet::AlarmBoxPortValid(c.text), c.ok) << c.text;
    // The net is passed counting from 0 and shown counting from 1. A number with one digit is
    // followed by four blanks and one with two digits by two, so the gap depends on the width of
    // the number.
    EXPECT_EQ(ipnet::AlarmBoxNetLabel(0, ctx), "1.    Net");
    EXPECT_EQ(ipnet::AlarmBoxNetLabel(8, ctx), "9.    Net");
    EXPECT_EQ(ipnet::AlarmBoxNetLabel(9, ctx), "10.  Net");
}

// The port is checked first, then the nets in turn. Within a net the order is: mask missing, mask
// malformed, address not valid, address with bits outside its mask. The first fault ends the
// check, and the verdict tells where the input focus should go.
TEST_F(IpNetRulesCases, AlarmBoxStoreChecks) {
    using P = ipnet::TAlarmBoxTexts;
    struct Case {
        const char* what;
        void (*edit)(P&);
        std::string message;
        // Index of the net at fault from 0, or -1 where the message concerns the port or there is
        // none.
        int net;
        // True if the mask of that net is at fault, false if it is the address.
        bool focusMask;
    } cases[] = {
        {"zeroed page", [](P&) {}, "", -1, false},
        {"port too big", [](P& p) { p.Port = "65536"; }, "BOXPORT", -1, false},
        {"port 0", [](P& p) { p.Port = "0"; }, "BOXPORT", -1, false},
        {"port empty", [](P& p) { p.Port = ""; }, "BOXPORT", -1, false},
        {"port before the nets",
         [](P& p) {
             // The net would be refused too, as its mask is 0.0.0.0. The port is told because it
             // comes first.
             p.Port = "x";
             p.Adr[0] = Ip("192.168.1.0");
         },
         "BOXPORT", -1, false},
        {"address without mask",
         [](P& p) {
             p.Adr[0] = Ip("192.168.1.0");
             p.Mask[0] = Ip("");
         },
         "NOMASK", 0, true},
        {"address with mask 0000", [](P& p) { p.Adr[0] = Ip("192.168.1.0"); }, "NOMASK", 0, true},
        {"a network",
         [](P& p) {
             p.Adr[0] = Ip("192.168.1.0");
             p.Mask[0] = Ip("255.255.255.0");
         },
         "", -1, false},
        {"mask /30",
         [](P& p) {
             // The last octets give 4 & 252 = 4, so the address has no host bits and is a network.
             // Masks of 31 and 32 bits are refused for this same address in the next two cases.
             p.Adr[0] = Ip("10.0.0.4");
             p.Mask[0] = Ip("255.255.255.252");
         },
         "", -1, false},
        {"mask /31",
         [](P& p) {
             p.Adr[0] = Ip("10.0.0.4");
             p.Mask[0] = Ip("255.255.255.254");
         },
         "BADMASK", 0, true},
        {"mask /32",
         [](P& p) {
             p.Adr[0] = Ip("10.0.0.4");
             p.Mask[0] = Ip("255.255.255.255");
         },
         "BADMASK", 0, true},
        {"mask with a gap",
         [](P& p) {
             p.Adr[0] = Ip("10.0.0.0");
             p.Mask[0] = Ip("255.0.255.0");
         },
         "BADMASK", 0, true},
        {"mask 64.0.0.0",
         [](P& p) {
             p.Adr[0] = Ip("10.0.0.0");
             p.Mask[0] = Ip("64.0.0.0");
         },
         "BADMASK", 0, true},
        {"mask 0255.0.0.0",
         [](P& p) {
             // The number would be 255 and the mask a good one, but the first octet is written
             // with four digits and the mask is refused for that.
             p.Adr[0] = Ip("10.0.0.0");
             p.Mask[0] = Ip("0255.0.0.0");
         },
         "BADMASK", 0, true},
        {"address octet above 255",
         [](P& p) {
             p.Adr[0] = Ip("300.0.0.0");
             p.Mask[0] = Ip("255.0.0.0");
         },
         "1.    Net --> BADADR", 0, false},
        {"mask before the address",
         [](P& p) {
             p.Adr[0] = Ip("300.0.0.0");
             p.Mask[0] = Ip("");
         },
         "NOMASK", 0, true},
        {"an empty octet joins to a given address",
         [](P& p) {
             // Three octets are filled, so the address counts as given and is not skipped as
             // empty; it then fails as an address.
             p.Adr[0] = {"10", "0", "0", ""};
             p.Mask[0] = Ip("255.0.0.0");
         },
         "1.    Net --> BADADR", 0, false},
        {"host bits in the last octet",
         [](P& p) {
             p.Adr[0] = Ip("192.168.1.5");
             p.Mask[0] = Ip("255.255.255.0");
         },
         "NOTNET 192.168.1.0", 0, false},
        {"host bits in the third octet",
         [](P& p) {
             // Under the mask the octets become 10, 1, 0 and 0, and the message offers this
             // network in place of the address that was typed.
             p.Adr[0] = Ip("10.1.2.3");
             p.Mask[0] = Ip("255.255.0.0");
         },
         "NOTNET 10.1.0.0", 0, false},
        {"host bits in the first octet",
         [](P& p) {
             // 10 & 128 is 0, as bit 7 is not set in 10, so nothing of the address is left under
             // this mask.
             p.Adr[0] = Ip("10.0.0.0");
             p.Mask[0] = Ip("128.0.0.0");
         },
         // The suggested network is the address under its mask, not the mask's own text.
         "NOTNET 0.0.0.0", 0, false},
        {"third pair told",
         [](P& p) {
             p.Adr[0] = Ip("10.0.0.0");
             p.Mask[0] = Ip("255.0.0.0");
             p.Adr[2] = Ip("172.16.0.0");
             p.Mask[2] = Ip("");
         },
         "NOMASK", 2, true},
        {"nets behind an empty one checked",
         [](P& p) {
             // An empty net does not end the run as an empty DHCP reservation does: the last net,
             // index 9, is still checked.
             p.Adr[0] = Ip("");
             p.Adr[9] = Ip("172.16.0.1");
             p.Mask[9] = Ip("255.255.0.0");
         },
         "NOTNET 172.16.0.0", 9, false},
        {"empty address ignores its mask",
         [](P& p) {
             p.Adr[4] = Ip("");
             p.Mask[4] = Ip("255.0.255.0");
         },
         "", -1, false},
    };
    for (const Case& c : cases) {
        P p;
        p.Port = "53240";
        for (int k = 0; k < ipnet::kAlarmBoxNets; ++k) {
            p.Adr[k] = Ip("0.0.0.0");
            p.Mask[k] = Ip("0.0.0.0");
        }
        c.edit(p);
        const ipnet::TAlarmBoxVerdict v = ipnet::CheckAlarmBox(p, ctx);
        EXPECT_EQ(v.Message, c.message) << c.what;
        // The net is compared only if a message is expected, and the focus only if a net is named;
        // otherwise the verdict's values for them are left open.
        if (!c.message.empty()) {
            EXPECT_EQ(v.Net, c.net) << c.what;
            if (c.net >= 0) {
                EXPECT_EQ(v.FocusMask, c.focusMask) << c.what;
            }
        }
    }

    // A mask octet the entry refuses although its lowest eight bits make a mask.
    P p;
    p.Port = "53240";
    p.Adr[0] = Ip("10.0.0.0");
    p.Mask[0] = Ip("255.256.0.0");
    EXPECT_EQ(ipnet::CheckAlarmBox(p, ctx).Message, "Mask --> BADSUBN");
}

TEST_F(IpNetRulesCases, AlarmBoxValuesWritten) {
    struct Case {
        // The duration written is the item plus 2: item 0 gives 2 and item 6 gives 8. With nothing
        // selected the item is -1 and the same sum gives 1.
        int item;
        std::uint32_t duration;
    } cases[] = {{-1, 1}, {0, 2}, {3, 5}, {6, 8}};
    for (const Case& c : cases) {
        ipnet::TAlarmBoxTexts p;
        p.Port = "65535";
        p.DurationItem = c.item;
        p.Adr[0] = Ip("192.168.1.0");
        p.Mask[0] = Ip("255.255.255.0");
        p.Adr[1] = Ip(""); // empty boxes count as no network
        p.Mask[1] = Ip("255.255.0.0");
        p.Adr[2] = Ip("0.0.0.0"); // a mask typed beside 0.0.0.0 is not kept
        p.Mask[2] = Ip("255.255.255.0");
        p.Adr[3] = Ip("10.0.0.0");
        p.Mask[3] = Ip("255.0.0.0");
        const ipnet::TAlarmBoxVerdict v = ipnet::CheckAlarmBox(p, ctx);
        // Ends the test if the page is refused, since the values below are meant to be written
        // only for an accepted page.
        ASSERT_FALSE(v.Refused()) << v.Message;
        EXPECT_EQ(v.Port, 65535u);
        EXPECT_EQ(v.MaxVbDauer, c.duration) << c.item;
        EXPECT_EQ(v.NetAdr[0], (std::array<std::uint8_t, 4>{192, 168, 1, 0}));
        EXPECT_EQ(v.NetMask[0], (std::array<std::uint8_t, 4>{255, 255, 255, 0}));
        for (int k : {1, 2, 4, 9}) {
            EXPECT_EQ(v.NetAdr[k], (std::array<std::uint8_t, 4>{})) << k;
            EXPECT_EQ(v.NetMask[k], (std::array<std::uint8_t, 4>{})) << k;
        }
        EXPECT_EQ(v.NetAdr[3], (std::array<std::uint8_t, 4>{10, 0, 0, 0}));
        EXPECT_EQ(v.NetMask[3], (std::array<std::uint8_t, 4>{255, 0, 0, 0}));
    }
}

// ---- IP path interfaces ----------------------------------------------------------------------

TEST_F(IpNetRulesCases, WanPortChecks) {
    using Ports = std::array<ipnet::TPortEdit, 4>; // source, remote access, panel, serial
    // Each port is brought to decimal text first, and those texts come back whether or not the
    // ports are refused. Then the range is checked, and only after that are the ports compared
    // with each other.
    struct Case {
        const char* what;
        // An entry is its text and, if given, whether it is shown. A hidden port is still brought
        // to decimal but is not compared with the others.
        Ports ports;
        std::array<std::string, 4> shown;
        std::string message;
    } cases[] = {
        {"distinct ports", {{{"5000"}, {"4000"}, {"4001"}, {"4002"}}}, {"5000", "4000", "4001", "4002"}, ""},
        {"texts in decimal", {{{"0080"}, {"x"}, {""}, {"0"}}}, {"80", "0", "0", "0"}, ""},
        {"source too big", {{{"70000"}, {"4000"}, {"1"}, {"2"}}}, {"70000", "4000", "1", "2"}, "SRCPORT"},
        {"remote access too big",
         {{{"5000"}, {"70000"}, {"1"}, {"2"}}},
         {"5000", "70000", "1", "2"},
         "IPPORT"},
        {"serial too big", {{{"5000"}, {"1"}, {"2"}, {"65536"}}}, {"5000", "1", "2", "65536"}, "IPPORT"},
        {"source told first",
         {{{"70000"}, {"70000"}, {"1"}, {"2"}}},
         {"70000", "70000", "1", "2"},
         "SRCPORT"},
        {"65535 is a port", {{{"65535"}, {"1"}, {"2"}, {"3"}}}, {"65535", "1", "2", "3"}, ""},
        {"two alike", {{{"5000"}, {"4000"}, {"4000"}, {"1"}}}, {"5000", "4000", "4000", "1"}, "SAMEPORT"},
        {"source and serial alike",
         {{{"5000"}, {"1"}, {"2"}, {"05000"}}},
         {"5000", "1", "2", "5000"},
         "SAMEPORT"},
        {"alike but 0", {{{"5000"}, {"0"}, {""}, {"0"}}}, {"5000", "0", "0", "0"}, ""},
        {"alike but one hidden",
         {{{"5000"}, {"4000"}, {"4000", false}, {"1"}}},
         {"5000", "4000", "4000", "1"},
         ""},
        {"too big before alike",
         {{{"5000"}, {"70000"}, {"5000"}, {"1"}}},
         {"5000", "70000", "5000", "1"},
         "IPPORT"},
    };
    // Ports are compared as numbers, so "5000" and "05000" are alike. Ports of 0 never clash, and
    // several may stay unset together. A source port out of range has a message of its own, the
    // other ports share one.
    for (const Case& c : cases) {
        const ipnet::TWanPortsVerdict v = ipnet::CheckWanPorts(c.ports, ctx);
        EXPECT_EQ(v.Message, c.message) << c.what;
        EXPECT_EQ(v.Texts, c.shown) << c.what;
    }
}

TEST_F(IpNetRulesCases, InterfaceAddressChecks) {
    struct Case {
        const char* what;
        const char *own, *mask, *gate;
        // A hidden entry is not checked: a mask with a gap passes while it is hidden, and so does
        // a gateway outside the subnet.
        bool maskShown, gateShown;
        std::optional<std::string> message;
    } cases[] = {
        {"a gateway in the subnet", "192.168.1.10", "255.255.255.0", "192.168.1.1", true, true, std::nullopt},
        {"no gateway", "192.168.1.10", "255.255.255.0", "0.0.0.0", true, true, std::nullopt},
        {"gateway outside", "192.168.1.10", "255.255.255.0", "192.168.2.1", true, true, "GATEWAY"},
        {"gateway outside, hidden", "192.168.1.10", "255.255.255.0", "192.168.2.1", true, false,
         std::nullopt},
        {"gateway inside a wider mask", "10.1.2.3", "255.0.0.0", "10.200.0.1", true, true, std::nullopt},
        {"mask with a gap", "192.168.1.10", "255.0.255.0", "0.0.0.0", true, true, "BADMASK"},
        {"mask with a gap, hidden", "192.168.1.10", "255.0.255.0", "0.0.0.0", false, true, std::nullopt},
        {"mask before gateway", "192.168.1.10", "255.255.255.254", "10.0.0.1", true, true, "BADMASK"},
        {"mask 0.0.0.0", "192.168.1.10", "0.0.0.0", "0.0.0.0", true, true, "BADMASK"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            ipnet::CheckInterfaceAddresses(Ip(c.own), Ip(c.mask), Ip(c.gate), c.maskShown, c.gateShown, ctx),
            c.message)
            << c.what;
    // An own address that is not four numbers cannot be placed in a subnet.
    EXPECT_TRUE(ipnet::CheckInterfaceAddresses({"192", "168", "", "10"}, Ip("255.255.255.0"),
                                               Ip("192.168.1.1"), true, true, ctx)
                    .has_value());
}

TEST_F(IpNetRulesCases, LanFunctionNeedsItsAddresses) {
    // Items and values: 0 off, then a function with its value; 3 is the VPN, 5 the switch.
    struct Case {
        const char* what;
        // The item is the place in the list and the value is the function behind it. They are not
        // the same number, since item 2 carries value 3, and the rule depends on the function.
        int item, value;
        const char *own, *mask;
        std::optional<std::string> message;
    } cases[] = {
        {"off", 0, 0, "0.0.0.0", "1.2.3.4", std::nullopt},
        {"router with addresses", 1, 1, "192.168.1.1", "255.255.255.0", std::nullopt},
        {"router without address", 1, 1, "0.0.0.0", "255.255.255.0", "NOOWNADR"},
        {"VPN without address", 2, 3, "0.0.0.0", "255.255.255.0", "NOOWNADR"},
        {"switch needs no address", 3, 5, "0.0.0.0", "255.255.255.0", std::nullopt},
        {"switch still needs a mask", 3, 5, "0.0.0.0", "0.0.0.0", "BADMASK"},
        {"bad mask", 1, 1, "192.168.1.1", "255.0.255.0", "BADMASK"},
        {"address told before mask", 1, 1, "0.0.0.0", "255.0.255.0", "NOOWNADR"},
    };
    // Off skips both entries, even the mask 1.2.3.4. Any other function here needs a good mask,
    // and all but the switch also need an own address, which is told before the mask.
    for (const Case& c : cases)
        EXPECT_EQ(ipnet::CheckLanFunction(c.item, c.value, Ip(c.own), Ip(c.mask), ctx), c.message) << c.what;
}

TEST_F(IpNetRulesCases, VpnServerAndExternalUnitGiven) {
    struct Case {
        // Server addresses of the first three tunnels. Only the first two decide: a server in the
        // third alone does not count. Four bytes of 255 count as unset, just like zeros.
        std::array<std::uint8_t, 4> first, second, third;
        bool given;
    } cases[] = {
        {{0, 0, 0, 0}, {0, 0, 0, 0}, {10, 0, 0, 1}, false},
        {{10, 0, 0, 1}, {0, 0, 0, 0}, {0, 0, 0, 0}, true},
        {{0, 0, 0, 0}, {10, 0, 0, 1}, {0, 0, 0, 0}, true},
        {{255, 255, 255, 255}, {255, 255, 255, 255}, {0, 0, 0, 0}, false},
        {{255, 255, 255, 255}, {0, 0, 0, 1}, {0, 0, 0, 0}, true},
    };
    for (const Case& c : cases) {
        // The remaining tunnels stay zeroed, so no server beyond the three written here can
        // influence the answer.
        TCfgVpn t[8];
        std::memset(t, 0, sizeof t);
        std::memcpy(t[0].ServAdr, c.first.data(), 4);
        std::memcpy(t[1].ServAdr, c.second.data(), 4);
        std::memcpy(t[2].ServAdr, c.third.data(), 4);
        EXPECT_EQ(ipnet::VpnServerGiven(t), c.given)
            << ipnet::Dotted(t[0].ServAdr) << " " << ipnet::Dotted(t[1].ServAdr);
    }

    TCfgExtUnit u;
    std::memset(&u, 0, sizeof u);
    EXPECT_FALSE(ipnet::ExtUnitConfigured(u));
    std::strcpy(u.Apn, "internet");
    EXPECT_FALSE(ipnet::ExtUnitConfigured(u));
    // The name alone was not enough; only both together make the unit configured.
    u.OpCode = 26201;
    EXPECT_TRUE(ipnet::ExtUnitConfigured(u));
    // Ends the name at its first character while the bytes behind it stay. The unit then counts as
    // not configured, so the name is read as a text and not as raw bytes.
    u.Apn[0] = 0;
    EXPECT_FALSE(ipnet::ExtUnitConfigured(u));
}

} // namespace
} // namespace ipnet_rules_cases
