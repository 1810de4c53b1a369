// The PPP destinations' rules without a window: who still uses a destination, the rows a list
// has and shows, the path word a store writes, the dial-in node's need. Cases from the
// destinations' description, each a record as the other pages leave it.
#include "core/PppRules.h"
#include "core/PppUsage.h"
#include "record/CfgData.h"
#include "rtl/Cp1252.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using ppp::TListKind;
using ppp::TPppUse;

// Gives a value-initialised record with the device type set and no PPP destination in use. The
// cases change only what they are about, so a use found later comes from the case's own setting.
std::unique_ptr<TCfgData> Fresh(std::uint32_t devTyp, std::uint32_t variant = 0) {
    auto d = std::make_unique<TCfgData>();
    d->Geraet.DevTyp = devTyp;
    d->Geraet.DevSubTyp = variant;
    // Rows are numbered from 0, so a field left at 0 would already name the first destination. 255
    // lies beyond the longest list, which has 8 rows, and stands for none. The VPN tunnels get the
    // same value for the same reason.
    d->WegIP.LanPppZiel = 255;
    for (TCfgVpn& v : d->Vpn)
        v.PppZielNr = 255;
    return d;
}

// PppUse gives one answer for one row of the record. Most uses come with a near miss that differs
// in one condition, so a rule that became too wide fails here as well as one that was lost.
TEST(PppUse, TheFirstUserFoundAnswers) {
    struct Case {
        const char* what;
        std::uint32_t devTyp, variant;
        // The PPP destination asked about, counted from 0. It is not the row that uses it: the
        // first case asks for destination 3 and sets remote-access row 5.
        int row;
        // Runs after Fresh, so it can replace a 255 with a real row number.
        std::function<void(TCfgData&)> set;
        TPppUse use;
    };
    const Case cases[] = {
        {"an ISDN row over PPP names it", 2, 4, 3,
         [](TCfgData& d) {
             // Both words are needed. Row 5 must be set to PPP and name destination 3; the next
             // case leaves the PPP word at 0 and the same number then counts for nothing.
             d.WegISDN.Fernzugang[5].Ppp = 1;
             d.WegISDN.Fernzugang[5].PppZiel = 3;
         },
         TPppUse::RemoteAccess},
        {"an ISDN row without its PPP word does not count", 2, 4, 3,
         [](TCfgData& d) { d.WegISDN.Fernzugang[5].PppZiel = 3; }, TPppUse::None},
        {"the LAN side of variant 4", 2, 4, 0, [](TCfgData& d) { d.WegIP.LanPppZiel = 0; }, TPppUse::IpPath},
        {"the LAN side counts on variant 4 only", 2, 0, 0, [](TCfgData& d) { d.WegIP.LanPppZiel = 0; },
         TPppUse::None},
        {"type 7 row 0: any packet destination, named or not", 7, 0, 0,
         [](TCfgData& d) { d.ZielNsl[6].Weg = 1; }, TPppUse::PacketDestination},
        {"type 7 row 0: path 2 is the packet link on variant 5", 7, 5, 0,
         [](TCfgData& d) { d.ZielNsl[0].Weg = 2; }, TPppUse::PacketDestination},
        {"type 7 row 0: VPN tunnel 2", 7, 0, 0, [](TCfgData& d) { d.Vpn[1].PppZielNr = 0; }, TPppUse::IpPath},
        {"type 7 row 0: tunnel 3 is not asked", 7, 0, 0, [](TCfgData& d) { d.Vpn[2].PppZielNr = 0; },
         TPppUse::None},
        {"type 7 row 1 with the WAN in PPP mode: a named destination on another path", 7, 0, 1,
         [](TCfgData& d) {
             // PPP mode and a name are both required, as the two cases after this one show by
             // leaving out one each. The destination's path word is not touched, and the use is
             // still found.
             d.WegIP.TcpFct = 1;
             rtl::ToRecordText(d.ZielNsl[2].Name, "Centre");
         },
         TPppUse::IpDestination},
        {"type 7 row 1: an unnamed destination does not count", 7, 0, 1,
         [](TCfgData& d) { d.WegIP.TcpFct = 1; }, TPppUse::None},
        {"type 7 row 1: without PPP mode nothing", 7, 0, 1,
         [](TCfgData& d) { rtl::ToRecordText(d.ZielNsl[2].Name, "Centre"); }, TPppUse::None},
        {"type 3 row 0 with PPP mode", 3, 0, 0,
         [](TCfgData& d) {
             // On type 3 it is row 0 that serves the WAN's PPP mode, where type 7 has row 1 for
             // it.
             d.WegIP.TcpFct = 1;
             rtl::ToRecordText(d.ZielNsl[0].Name, "Centre");
         },
         TPppUse::IpDestination},
        {"type 8 outgoing: a packet destination", 8, 0, 0, [](TCfgData& d) { d.ZielNsl[7].Weg = 1; },
         TPppUse::PacketDestination},
        {"type 8 incoming: never", 8, 0, 0,
         [](TCfgData& d) {
             // The same packet destination as in the case before, which alone makes row 0 used.
             // The direction word of the PPP row overrides it and the answer becomes None.
             d.ZielNsl[7].Weg = 1;
             d.PppZiel[0].VbDir = 1;
         },
         TPppUse::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new record for each case, so nothing set by an earlier one can count as a use.
        auto d = Fresh(c.devTyp, c.variant);
        c.set(*d);
        EXPECT_EQ(ppp::PppUse(*d, c.row), c.use);
    }
}

// The uses by remote access and by the IP path have a message for the name and one for the
// direction, while the two destination uses have one for the name alone.
TEST(PppUse, EachUseHasItsMessagesAndTheNslUsesNoneForTheDirection) {
    EXPECT_STREQ(ppp::NameInUseKey(TPppUse::RemoteAccess), "MsgZielBenutztFernzugang");
    EXPECT_STREQ(ppp::DirectionInUseKey(TPppUse::RemoteAccess), "MsgZielBenutztFerzugKommend");
    EXPECT_STREQ(ppp::NameInUseKey(TPppUse::IpPath), "MsgZielBenutztIPWegIntern");
    EXPECT_STREQ(ppp::DirectionInUseKey(TPppUse::IpPath), "MsgZielBenutztIPWegGehend");
    EXPECT_STREQ(ppp::NameInUseKey(TPppUse::PacketDestination), "MsgZielBenutztZielGprs");
    EXPECT_STREQ(ppp::NameInUseKey(TPppUse::IpDestination), "MsgZielBenutztZielIp");
    // The missing message is an empty string and not null: EXPECT_STREQ tells the two apart.
    EXPECT_STREQ(ppp::DirectionInUseKey(TPppUse::PacketDestination), "");
    EXPECT_STREQ(ppp::DirectionInUseKey(TPppUse::IpDestination), "");
}

TEST(PppRules, ListsHaveTheRowsOfTheDeviceTypeAndShowTheirOwn) {
    struct Case {
        std::uint32_t devTyp, variant;
        TListKind kind;
        // How many rows the list has, and the index from 0 of the row it shows, with -1 for none.
        // Type 12 shows row 1 of 2 on the path page; variant 5 has a single row, so row 1 does not
        // exist and the result is -1.
        int count, shown;
    };
    const Case cases[] = {
        {2, 4, TListKind::TreePage, 8, -1},
        {7, 0, TListKind::TreePage, 2, -1},
        {7, 5, TListKind::TreePage, 1, -1},
        {12, 0, TListKind::TreePage, 2, -1},
        {9, 0, TListKind::TreePage, 1, -1},
        {8, 0, TListKind::PathPage, 1, 0},
        {12, 0, TListKind::PathPage, 2, 1},
        {12, 0, TListKind::UmtsPage, 2, 0},
        {11, 0, TListKind::UmtsPage, 1, 0},
        {7, 0, TListKind::IpPage7, 2, 1},
        // A row the list does not have is shown by none, not failed on.
        {7, 5, TListKind::IpPage7, 1, -1},
        {12, 5, TListKind::PathPage, 1, -1},
        {3, 0, TListKind::ExtUnit, 3, 2},
        {2, 4, TListKind::ExtUnit, 8, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.devTyp) + "/" + std::to_string(c.variant) + " kind " +
                     std::to_string(static_cast<int>(c.kind)));
        const ppp::TListRows r = ppp::ListRows(c.devTyp, c.variant, c.kind);
        EXPECT_EQ(r.Count, c.count);
        EXPECT_EQ(r.Shown, c.shown);
    }
    // Hiding is separate from counting. Types 7 and 12 both have 2 rows on the tree page, but only
    // type 12 hides row 1, and its count stays 2.
    EXPECT_TRUE(ppp::TreePageHidesRow(12, 1));
    EXPECT_FALSE(ppp::TreePageHidesRow(7, 1));
}

// The last two arguments are the row and the list's row count. The key depends on the list as well
// as the device: type 12 gives the UMTS name for row 0 of the tree page and the GPRS name for row
// 1 of the path page. Type 2 has no default name and gives an empty key.
TEST(PppRules, EmptyRowsTakeTheDevicesDefaultNames) {
    EXPECT_STREQ(ppp::DefaultNameKey(8, 0, TListKind::TreePage, 0, 1), "GPRS_PPPZiel");
    EXPECT_STREQ(ppp::DefaultNameKey(7, 0, TListKind::TreePage, 1, 2), "IP_PPPZiel");
    EXPECT_STREQ(ppp::DefaultNameKey(12, 0, TListKind::TreePage, 0, 2), "UMTS_PPPZiel");
    EXPECT_STREQ(ppp::DefaultNameKey(12, 0, TListKind::PathPage, 1, 2), "GPRS_PPPZiel");
    EXPECT_STREQ(ppp::DefaultNameKey(9, 0, TListKind::TreePage, 0, 1), "IP_PPPZiel");
    EXPECT_STREQ(ppp::DefaultNameKey(2, 4, TListKind::TreePage, 0, 8), "");
    EXPECT_STREQ(ppp::DefaultNameKey(3, 0, TListKind::ExtUnit, 2, 3), "ZOQ_PPPZiel");
}

TEST(PppRules, TheStoreWritesThePathWordOfTheDeviceType) {
    struct Case {
        std::uint32_t devTyp;
        int row;
        bool wanPpp;
        // In the table -1 stands for an empty result, which must stay distinct from 0, a path word
        // that is written. Type 3 row 0 shows both: 0 with PPP mode, nothing without it.
        int weg; // -1: left as it is
    };
    const Case cases[] = {
        {2, 0, true, 1},   {2, 0, false, 0}, {2, 1, true, 0},  {3, 0, true, 0},    {3, 0, false, -1},
        {9, 1, true, -1},  {7, 1, true, 0},  {7, 1, false, 1}, {7, 0, true, 1},    {8, 0, false, 1},
        {12, 1, false, 1}, {12, 0, true, 0}, {0, 0, true, -1}, {10, 0, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.devTyp) + " row " + std::to_string(c.row) + (c.wanPpp ? " PPPoE" : ""));
        auto d = Fresh(c.devTyp);
        d->WegIP.TcpFct = c.wanPpp ? 1 : 0;
        // The optional is flattened to the table's form, so that a missing word and a word of 0 do
        // not compare equal.
        const auto weg = ppp::PathWord(*d, c.row);
        EXPECT_EQ(weg.has_value() ? static_cast<int>(*weg) : -1, c.weg);
    }
    // One record serves both rows of type 2: in PPP mode row 0 belongs to the WAN and needs no
    // node, while row 1 does. Type 7 needs none for row 0 even without PPP mode.
    auto d = Fresh(2);
    d->WegIP.TcpFct = 1;
    EXPECT_FALSE(ppp::NeedsDialInNode(*d, 0)) << "the WAN's own PPP destination dials nothing";
    EXPECT_TRUE(ppp::NeedsDialInNode(*d, 1));
    EXPECT_FALSE(ppp::NeedsDialInNode(*Fresh(7), 0));
}

TEST(PppRules, OnlyOutgoingDevicesAndTheShortProtocolList) {
    for (std::uint32_t t = 0; t <= 12; ++t) {
        // The expected set is spelled out, so types 0, 1, 2, 4, 5, 6 and 10 are checked to be
        // refused too.
        const bool outgoing = t == 3 || t == 7 || t == 8 || t == 9 || t == 11 || t == 12;
        EXPECT_EQ(ppp::OutgoingOnly(t), outgoing) << t;
    }
    // Both arguments decide: 12 with 0 has the short list, but neither 12 with 1 nor 7 with 0
    // does.
    EXPECT_TRUE(ppp::ThreeProtocols(12, 0));
    EXPECT_FALSE(ppp::ThreeProtocols(12, 1));
    EXPECT_FALSE(ppp::ThreeProtocols(7, 0));
}

} // namespace
