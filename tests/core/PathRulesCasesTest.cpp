// Cases for the window-free rules of the PPP destinations, the remote-access page and the
// mobile path pages, written from the description of the pages, not from the code.
#include "core/CoreFixture.h"
#include "core/MobilePath.h"
#include "core/PppRules.h"
#include "core/PppUsage.h"
#include "core/RemoteAccess.h"
#include "record/CfgData.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using core_tests::CoreTest;

// Fixture for the rules that read the configuration record. The tests write record fields straight
// through d and pass either d or gf to the rules, so both must see the same record. gtest builds a
// new fixture object per test, so each starts from the constructor's state. Within one test the
// record carries over from case to case, which is why the table loops clear or overwrite the areas
// they depend on.
class PathRulesCases : public CoreTest {
protected:
    PathRulesCases() {
        // d is a reference bound before this body runs, although it is declared further down, so
        // sizeof d is the size of the whole record and not that of a pointer.
        std::memset(&d, 0, sizeof d);
        // A zero record names destination 0 everywhere; start from "none" where a word has one.
        d.WegIP.LanPppZiel = 255;
        // The loop variable must be a reference, otherwise 255 would go into copies and all
        // tunnels would keep naming destination 0.
        for (auto& v : d.Vpn)
            v.PppZielNr = 255;
    }
    // Sets type and variant together. As sub defaults to 0, a call such as Dev(8) also removes a
    // variant left by an earlier case.
    void Dev(std::uint32_t typ, std::uint32_t sub = 0) {
        d.Geraet.DevTyp = typ;
        d.Geraet.DevSubTyp = sub;
    }
    // rec is the 0-based index of the port record. Just the presence flag and the function are
    // written; the other fields keep what the test put there before.
    void Port(int rec, std::uint32_t function, bool present = true) {
        d.SchnittstPort[rec].Aktiv = present ? 1 : 0;
        d.SchnittstPort[rec].Funktion = function;
    }
    // The caller passes the size because a char pointer no longer carries it. Clearing the whole
    // field removes the rest of a longer earlier text, and copying at most size - 1 characters
    // keeps the last byte zero: a 21-byte field takes 20 characters.
    static void Set(char* field, std::size_t size, const char* text) {
        std::memset(field, 0, size);
        std::strncpy(field, text, size - 1);
    }
    TCfgData& d = doc.CfgData;
};

// Makes a C string comparable by content and turns null into "(null)". A rule that returns null
// where "" is expected therefore fails with a readable text, and null against null compares equal.
std::string Str(const char* s) {
    return s ? s : "(null)";
}
// Record words are packed: gtest must get a copy, never a reference.
template <class T> T Val(T v) {
    return v;
}

// ---- PPP destination list and row: rows, default names, device-type rules ---------------------

TEST_F(PathRulesCases, ListRowsByDeviceTypeVariantAndKind) {
    using ppp::TListKind;
    // count is the number of rows made, shown the 0-based row an embedded list displays, -1 for
    // none. Type 7 makes two rows and its IpPage7 shows row 1; with variant 5 just row 0 is left,
    // so shown becomes -1.
    struct Case {
        std::uint32_t typ, sub;
        TListKind kind;
        int count, shown;
    } cases[] = {
        {0, 0, TListKind::TreePage, 1, -1},
        {3, 0, TListKind::TreePage, 1, -1},
        {7, 0, TListKind::TreePage, 2, -1},
        {7, 5, TListKind::TreePage, 1, -1},
        {12, 0, TListKind::TreePage, 2, -1},
        {12, 5, TListKind::TreePage, 1, -1},
        {2, 4, TListKind::TreePage, 8, -1},
        {2, 0, TListKind::TreePage, 1, -1},
        // Embedded: row 0, on device type 12 row 1 (the GPRS destination).
        {3, 0, TListKind::PathPage, 1, 0},
        {7, 0, TListKind::PathPage, 2, 0},
        {12, 0, TListKind::PathPage, 2, 1},
        {2, 4, TListKind::PathPage, 8, 0},
        // Row 1 does not exist with variant 5: the list shows no row rather than fail.
        {12, 5, TListKind::PathPage, 1, -1},
        {7, 0, TListKind::IpPage7, 2, 1},
        {7, 5, TListKind::IpPage7, 1, -1},
        // The external unit's list makes three rows and shows the third; 2/4 still makes eight.
        {3, 0, TListKind::ExtUnit, 3, 2},
        {7, 0, TListKind::ExtUnit, 3, 2},
        {2, 4, TListKind::ExtUnit, 8, 2},
        // The UMTS page of device type 12 shows the UMTS destination, record 0.
        {12, 0, TListKind::UmtsPage, 2, 0},
    };
    // The kind is cast to int for the message because a scoped enumeration has no stream output of
    // its own.
    for (const Case& c : cases) {
        const ppp::TListRows r = ppp::ListRows(c.typ, c.sub, c.kind);
        EXPECT_EQ(r.Count, c.count) << "type " << c.typ << "/" << c.sub << " kind " << int(c.kind);
        EXPECT_EQ(r.Shown, c.shown) << "type " << c.typ << "/" << c.sub << " kind " << int(c.kind);
    }
    // On type 12 the tree page still counts two rows, as the table above expects, and row 1 is
    // hidden instead of dropped. Row numbers thus keep matching the destination records.
    EXPECT_TRUE(ppp::TreePageHidesRow(12, 1));
    EXPECT_FALSE(ppp::TreePageHidesRow(12, 0));
    EXPECT_FALSE(ppp::TreePageHidesRow(7, 1));
    EXPECT_FALSE(ppp::TreePageHidesRow(2, 5));
}

TEST_F(PathRulesCases, DefaultNamesAndDnsColumn) {
    using ppp::TListKind;
    // row is 0-based and rowCount is the count ListRows gives for the same page. An empty key
    // means that the row has no default name, and the rule must then return "" and not null, since
    // Str would make "(null)" of it. The last case asks for row 1 of a one-row list and also
    // expects "".
    struct Case {
        std::uint32_t typ, sub;
        TListKind kind;
        int row, rowCount;
        const char* key;
    } cases[] = {
        {8, 0, TListKind::TreePage, 0, 1, "GPRS_PPPZiel"},
        {7, 0, TListKind::TreePage, 0, 2, "GPRS_PPPZiel"},
        {7, 0, TListKind::TreePage, 1, 2, "IP_PPPZiel"},
        {11, 0, TListKind::TreePage, 0, 1, "UMTS_PPPZiel"},
        {12, 0, TListKind::TreePage, 0, 2, "UMTS_PPPZiel"},
        {12, 0, TListKind::TreePage, 1, 2, "GPRS_PPPZiel"},
        // Every other type names row 0 an IP destination, except variant 4.
        {0, 0, TListKind::TreePage, 0, 1, "IP_PPPZiel"},
        {3, 0, TListKind::PathPage, 0, 1, "IP_PPPZiel"},
        {2, 0, TListKind::TreePage, 0, 1, "IP_PPPZiel"},
        {2, 4, TListKind::TreePage, 0, 8, ""},
        {2, 4, TListKind::TreePage, 3, 8, ""},
        // The external unit's row.
        {3, 0, TListKind::ExtUnit, 2, 3, "ZOQ_PPPZiel"},
        {3, 0, TListKind::ExtUnit, 1, 3, ""},
        {8, 0, TListKind::TreePage, 1, 1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Str(ppp::DefaultNameKey(c.typ, c.sub, c.kind, c.row, c.rowCount)), c.key)
            << "type " << c.typ << "/" << c.sub << " kind " << int(c.kind) << " row " << c.row;

    for (std::uint32_t typ : {0u, 1u, 3u, 7u, 8u, 11u, 12u})
        EXPECT_TRUE(ppp::ShowsDnsColumn(typ, 0)) << typ;
    // The column disappears for the combination of type 2 and variant 4. The two lines below hold
    // the halves apart: type 2 without the variant and variant 4 on type 7 both keep it.
    EXPECT_FALSE(ppp::ShowsDnsColumn(2, 4));
    EXPECT_TRUE(ppp::ShowsDnsColumn(2, 0));
    EXPECT_TRUE(ppp::ShowsDnsColumn(7, 4));
}

TEST_F(PathRulesCases, DirectionProtocolsAndDialInNodeByDeviceType) {
    // Runs through all types from 0 to 12, so a type wrongly added to the rule fails just as one
    // left out does.
    for (std::uint32_t typ = 0; typ <= 12; ++typ) {
        const bool outgoingOnly = typ == 3 || typ == 7 || typ == 8 || typ == 9 || typ == 11 || typ == 12;
        EXPECT_EQ(ppp::OutgoingOnly(typ), outgoingOnly) << typ;
    }
    EXPECT_TRUE(ppp::ThreeProtocols(12, 0));
    EXPECT_FALSE(ppp::ThreeProtocols(12, 1));
    EXPECT_FALSE(ppp::ThreeProtocols(7, 0));

    using ppp::TNodeRule;
    // Type 7 is decided by the row: row 0 is locked and row 1 free, both with direction 0. For
    // type 2, row 0 with direction 0 is editable and row 3 with direction 1 is locked. Direction 0
    // is outgoing and 1 incoming, as the usage cases further down label them.
    struct Case {
        std::uint32_t typ;
        int row;
        std::uint32_t dir;
        TNodeRule rule;
    } cases[] = {
        {2, 0, 0, TNodeRule::Editable}, {2, 3, 1, TNodeRule::Locked}, {7, 0, 0, TNodeRule::Locked},
        {7, 1, 0, TNodeRule::Free},     {8, 0, 0, TNodeRule::Locked}, {11, 0, 0, TNodeRule::Locked},
        {12, 1, 0, TNodeRule::Locked},  {3, 0, 0, TNodeRule::Free},   {0, 0, 1, TNodeRule::Free},
    };
    for (const Case& c : cases)
        EXPECT_EQ(int(ppp::DialInNodeRule(c.typ, c.row, c.dir)), int(c.rule))
            << "type " << c.typ << " row " << c.row << " dir " << c.dir;
}

TEST_F(PathRulesCases, PathWordAndDialInNodeCheckFollowTheWanMode) {
    // weg is optional because 0 is a real path word; nullopt says that the rule gives no word for
    // this type, row and WAN mode. On type 2, row 0 with TcpFct 1 gives word 1 and needs no node,
    // while TcpFct 0 or 2, or row 1, gives word 0 and needs one. Word 0 alone does not decide
    // this: type 3 gets it too and needs no node.
    struct Case {
        std::uint32_t typ, tcpFct;
        int row;
        std::optional<std::uint32_t> weg;
        bool needsNode;
    } cases[] = {
        {2, 1, 0, 1u, false},
        {2, 0, 0, 0u, true},
        {2, 1, 1, 0u, true},
        {2, 2, 0, 0u, true},
        {3, 1, 0, 0u, false},
        {3, 0, 0, std::nullopt, false},
        {3, 1, 1, std::nullopt, false},
        {9, 1, 0, 0u, false},
        {9, 2, 0, std::nullopt, false},
        {7, 1, 1, 0u, false},
        {7, 0, 1, 1u, false},
        {7, 1, 0, 1u, false},
        {8, 0, 0, 1u, false},
        {8, 1, 1, 1u, false},
        {12, 0, 0, 0u, false},
        {12, 0, 1, 1u, false},
        {0, 1, 0, std::nullopt, false},
        {1, 0, 0, std::nullopt, false},
        {4, 0, 0, std::nullopt, false},
        {5, 1, 0, std::nullopt, false},
        {6, 0, 0, std::nullopt, false},
        {10, 0, 0, std::nullopt, false},
        {11, 1, 0, std::nullopt, false},
    };
    for (const Case& c : cases) {
        Dev(c.typ);
        d.WegIP.TcpFct = c.tcpFct;
        // The expectation comes from the case's own TcpFct: 1 is PPP, while 0 and 2 are not. Type
        // 7 shows the effect on row 1, where mode 1 gives word 0 and mode 0 gives word 1.
        EXPECT_EQ(ppp::WanInPppMode(d), c.tcpFct == 1);
        EXPECT_EQ(ppp::PathWord(d, c.row), c.weg)
            << "type " << c.typ << " wan " << c.tcpFct << " row " << c.row;
        EXPECT_EQ(ppp::NeedsDialInNode(d, c.row), c.needsNode)
            << "type " << c.typ << " wan " << c.tcpFct << " row " << c.row;
    }
}

// ---- PPP destination usage check ----------------------------------------------------------------

TEST_F(PathRulesCases, UsageByRemoteAccessRowsAndTheLanSide) {
    // Type 0 has neither a LAN-side nor a receiving-centre rule in the way, so the result comes
    // from the remote-access rows. Row 5 is used so that a check of the first row alone would
    // fail.
    Dev(0);
    d.WegISDN.Fernzugang[5].PppZiel = 3;
    EXPECT_EQ(ppp::PppUse(d, 3), ppp::TPppUse::None) << "PPP word 0: the stored number does not count";
    d.WegISDN.Fernzugang[5].Ppp = 1;
    EXPECT_EQ(ppp::PppUse(d, 3), ppp::TPppUse::RemoteAccess);
    EXPECT_EQ(ppp::PppUse(d, 2), ppp::TPppUse::None);

    // The LAN side counts only in device variant 4.
    Dev(2, 0);
    // Destination 0 is now named on the LAN side, and the same record is asked twice: variant 0
    // gives None and variant 4 gives IpPath, so the variant alone makes the difference.
    d.WegIP.LanPppZiel = 0;
    EXPECT_EQ(ppp::PppUse(d, 0), ppp::TPppUse::None);
    Dev(2, 4);
    EXPECT_EQ(ppp::PppUse(d, 0), ppp::TPppUse::IpPath);
    EXPECT_EQ(ppp::PppUse(d, 1), ppp::TPppUse::None);
    // 255 stands for no destination. A stored 0 could not, because 0 is the number of the first
    // destination.
    d.WegIP.LanPppZiel = 255;
    EXPECT_EQ(ppp::PppUse(d, 0), ppp::TPppUse::None);
    // The remote-access rows are asked first.
    d.WegIP.LanPppZiel = 3;
    // Row 5 still names destination 3 from the start of the test, so both rules match here. The
    // LAN side alone would give IpPath, hence the result shows which rule is asked first.
    EXPECT_EQ(ppp::PppUse(d, 3), ppp::TPppUse::RemoteAccess);
}

TEST_F(PathRulesCases, UsageByReceivingCentresAndTunnels) {
    // nslWeg is the path selected for the one centre filled in: 1 is packet data, 2 is packet data
    // with variant 5, 0 another path. The packet-data rule counts an unnamed centre, but the IP
    // rule needs a name: the cleared centre records all hold path 0 and would otherwise make every
    // IP destination look used. vpn0 and vpn1 are the destinations of the first two tunnels, 255
    // for none.
    struct Case {
        const char* what;
        std::uint32_t typ, sub, tcpFct;
        int row;
        std::uint32_t vbDir;
        const char* nslName;
        std::uint32_t nslWeg;
        std::uint32_t vpn0, vpn1;
        ppp::TPppUse use;
    } cases[] = {
        {"7: unnamed centre over packet data", 7, 0, 0, 0, 0, "", 1, 255, 255,
         ppp::TPppUse::PacketDestination},
        {"7: selection 2 is packet data in variant 5", 7, 5, 0, 0, 0, "", 2, 255, 255,
         ppp::TPppUse::PacketDestination},
        {"7: selection 2 is not packet data otherwise", 7, 0, 0, 0, 0, "A", 2, 255, 255, ppp::TPppUse::None},
        {"7: tunnel 1 on destination 0", 7, 0, 0, 0, 0, "", 0, 0, 255, ppp::TPppUse::IpPath},
        {"7: tunnel 2 on destination 0", 7, 0, 0, 0, 0, "", 0, 255, 0, ppp::TPppUse::IpPath},
        {"7: tunnel 3 is not asked", 7, 0, 0, 0, 0, "", 0, 255, 255, ppp::TPppUse::None},
        {"7: packet data before the tunnels", 7, 0, 0, 0, 0, "", 1, 0, 255, ppp::TPppUse::PacketDestination},
        {"7: row 1 with the WAN on PPP, named centre on another path", 7, 0, 1, 1, 0, "A", 0, 255, 255,
         ppp::TPppUse::IpDestination},
        {"7: row 1, the centre has no name", 7, 0, 1, 1, 0, "", 0, 255, 255, ppp::TPppUse::None},
        {"7: row 1 without PPP on the WAN", 7, 0, 0, 1, 0, "A", 0, 255, 255, ppp::TPppUse::None},
        {"7: row 1, a packet-data centre does not count", 7, 0, 1, 1, 0, "A", 1, 255, 255,
         ppp::TPppUse::None},
        {"8: outgoing row, centre over packet data", 8, 0, 0, 2, 0, "", 1, 255, 255,
         ppp::TPppUse::PacketDestination},
        {"8: incoming row never", 8, 0, 0, 2, 1, "A", 1, 255, 255, ppp::TPppUse::None},
        {"3: row 0 with the WAN on PPP", 3, 0, 1, 0, 0, "A", 0, 255, 255, ppp::TPppUse::IpDestination},
        {"3: row 1 is not asked", 3, 0, 1, 1, 0, "A", 0, 255, 255, ppp::TPppUse::None},
        {"3: WAN as external unit", 3, 0, 2, 0, 0, "A", 0, 255, 255, ppp::TPppUse::None},
        {"9: no rule", 9, 0, 1, 0, 0, "A", 1, 0, 0, ppp::TPppUse::None},
    };
    // The type 9 case sets everything at once, namely the WAN on PPP, a named packet-data centre
    // and both tunnels on destination 0, and still expects None, so the rules depend on the device
    // type first.
    for (const Case& c : cases) {
        // Clears the centres so that just the last record differs from zero, whatever the case
        // before stored.
        std::memset(&d.ZielNsl, 0, sizeof d.ZielNsl);
        Dev(c.typ, c.sub);
        d.WegIP.TcpFct = c.tcpFct;
        d.PppZiel[c.row].VbDir = c.vbDir;
        // The centre sits in the last record: every record is looked at.
        Set(d.ZielNsl[7].Name, sizeof d.ZielNsl[7].Name, c.nslName);
        d.ZielNsl[7].Weg = c.nslWeg;
        d.Vpn[0].PppZielNr = c.vpn0;
        d.Vpn[1].PppZielNr = c.vpn1;
        // Tunnel 3 names destination 0 in every case. The type 7 cases for row 0 that expect None
        // therefore also prove that the check stops after the first two tunnels.
        d.Vpn[2].PppZielNr = 0;
        EXPECT_EQ(ppp::PppUse(d, c.row), c.use) << c.what;
        d.Vpn[2].PppZielNr = 255;
        // The next case may use another row and would not overwrite this direction, so it is put
        // back to outgoing.
        d.PppZiel[c.row].VbDir = 0;
    }
}

// Two message tables for the same uses. Each use other than None has a key for a name in use, but
// just RemoteAccess and IpPath have one for the direction. The packet and IP destinations give ""
// there, so a caller has to take an empty key as no message.
TEST_F(PathRulesCases, UsageMessages) {
    using ppp::TPppUse;
    EXPECT_EQ(Str(ppp::NameInUseKey(TPppUse::None)), "");
    EXPECT_EQ(Str(ppp::NameInUseKey(TPppUse::RemoteAccess)), "MsgZielBenutztFernzugang");
    EXPECT_EQ(Str(ppp::NameInUseKey(TPppUse::IpPath)), "MsgZielBenutztIPWegIntern");
    EXPECT_EQ(Str(ppp::NameInUseKey(TPppUse::PacketDestination)), "MsgZielBenutztZielGprs");
    EXPECT_EQ(Str(ppp::NameInUseKey(TPppUse::IpDestination)), "MsgZielBenutztZielIp");
    EXPECT_EQ(Str(ppp::DirectionInUseKey(TPppUse::None)), "");
    EXPECT_EQ(Str(ppp::DirectionInUseKey(TPppUse::RemoteAccess)), "MsgZielBenutztFerzugKommend");
    EXPECT_EQ(Str(ppp::DirectionInUseKey(TPppUse::IpPath)), "MsgZielBenutztIPWegGehend");
    EXPECT_EQ(Str(ppp::DirectionInUseKey(TPppUse::PacketDestination)), "");
    EXPECT_EQ(Str(ppp::DirectionInUseKey(TPppUse::IpDestination)), "");
}

// ---- Remote-access page: paths, release sources, released lines ---------------------------------

TEST_F(PathRulesCases, PathTableByDeviceType) {
    using remote::TPathKind;
    // Expected state of one path. For a hidden path kind is a mere filler and is not compared; its
    // row count must still be 0.
    struct Path {
        bool shown;
        TPathKind kind;
        int rows;
        const char* title; // key; "" for a hidden path
    };
    // caption1 and caption2 are the headings of the number columns, "" for none. hintPath is the
    // 0-based path that carries the panel hint, -1 for none: type 5 has its IP path second, so it
    // is 1. Variant 4 of type 2 hides path 2 and yet keeps its caption and hint path.
    struct Case {
        std::uint32_t typ, sub;
        Path p1, p2;
        const char* caption1;
        const char* caption2;
        bool pstnHead, timeHidden;
        int hintPath;
    } cases[] = {
        {0, 0, {true, TPathKind::Isdn, 8, "JQTYP_ISDN"}, {false, {}, 0, ""}, "", "", false, false, -1},
        {1,
         0,
         {true, TPathKind::Isdn, 8, "JQTYP_ISDN"},
         {true, TPathKind::Gsm, 8, "JQTYP_GSM"},
         "",
         "",
         false,
         false,
         -1},
        {2,
         0,
         {true, TPathKind::Isdn, 8, "JQTYP_ISDN"},
         {true, TPathKind::Ip, 8, "JQTYP_IP"},
         "",
         "LabelAdr",
         false,
         false,
         1},
        {2, 4, {true, TPathKind::Isdn, 8, "JQTYP_ISDN"}, {false, {}, 0, ""}, "", "LabelAdr", false, false, 1},
        {3,
         0,
         {true, TPathKind::Ip, 8, "JQTYP_IP"},
         {true, TPathKind::Gsm, 8, "JQTYP_GSM"},
         "LabelAdr",
         "",
         false,
         false,
         0},
        {4,
         0,
         {true, TPathKind::Pstn, 1, "JQTYP_PSTN"},
         {true, TPathKind::Gsm, 8, "JQTYP_GSM"},
         "LabelRufNr",
         "",
         true,
         false,
         -1},
        {5,
         0,
         {true, TPathKind::Pstn, 1, "JQTYP_PSTN"},
         {true, TPathKind::Ip, 8, "JQTYP_IP"},
         "LabelRufNr",
         "LabelAdr",
         true,
         false,
         1},
        {6,
         0,
         {true, TPathKind::Pstn, 1, "JQTYP_PSTN"},
         {false, {}, 0, ""},
         "LabelRufNr",
         "",
         true,
         false,
         -1},
        {7, 0, {true, TPathKind::Ip, 8, "JQTYP_IP"}, {false, {}, 0, ""}, "LabelAdr", "", false, true, 0},
        {8, 0, {true, TPathKind::Isdn, 8, "JQTYP_ISDN"}, {false, {}, 0, ""}, "", "", false, false, -1},
        {9, 0, {true, TPathKind::Ip, 8, "JQTYP_IP"}, {false, {}, 0, ""}, "LabelAdr", "", false, true, 0},
        {10,
         0,
         {true, TPathKind::Gsm, 8, "JQTYP_GSM"},
         {false, {}, 0, ""},
         "LabelRufNr",
         "",
         false,
         false,
         -1},
        {11,
         0,
         {true, TPathKind::Gsm, 8, "JQTYP_GSM"},
         {false, {}, 0, ""},
         "LabelRufNr",
         "",
         false,
         false,
         -1},
        {12,
         0,
         {true, TPathKind::Gsm, 8, "JQTYP_GSM"},
         {false, {}, 0, ""},
         "LabelRufNr",
         "",
         false,
         false,
         -1},
    };
    for (const Case& c : cases) {
        const remote::TPathTable t = remote::PathTable(c.typ, c.sub);
        // Pointers to the two expectations let one loop check both paths; the messages print p + 1
        // to match the names p1 and p2.
        const Path* want[2] = {&c.p1, &c.p2};
        for (int p = 0; p < 2; ++p) {
            const auto& got = t.Path[p];
            EXPECT_EQ(got.Shown, want[p]->shown) << "type " << c.typ << "/" << c.sub << " path " << p + 1;
            EXPECT_EQ(got.Rows, want[p]->rows) << "type " << c.typ << "/" << c.sub << " path " << p + 1;
            // Kind and title mean nothing for a hidden path, so comparing stops after the
            // visibility and the row count.
            if (!want[p]->shown) continue;
            EXPECT_EQ(int(got.Kind), int(want[p]->kind)) << "type " << c.typ << " path " << p + 1;
            EXPECT_EQ(Str(got.Title.Key), want[p]->title) << "type " << c.typ << " path " << p + 1;
            EXPECT_EQ(Str(got.Title.Section), "MainForm") << "type " << c.typ << " path " << p + 1;
        }
        EXPECT_EQ(Str(t.NumberCaption[0]), c.caption1) << "type " << c.typ;
        EXPECT_EQ(Str(t.NumberCaption[1]), c.caption2) << "type " << c.typ;
        EXPECT_EQ(t.PstnHead, c.pstnHead) << "type " << c.typ;
        EXPECT_EQ(t.RemoteTimeHidden, c.timeHidden) << "type " << c.typ;
        EXPECT_EQ(t.PanelHintPath, c.hintPath) << "type " << c.typ;
    }
    // A device type outside the table makes no rows.
    const remote::TPathTable odd = remote::PathTable(13, 0);
    // An unknown type must come back as an empty table, so that a page building rows by these
    // counts builds none.
    EXPECT_EQ(odd.Path[0].Rows, 0);
    EXPECT_EQ(odd.Path[1].Rows, 0);
}

TEST_F(PathRulesCases, ReleaseSourceByPanelFunctions) {
    struct Item {
        const char* section;
        const char* key;
    };
    // ports lists pairs of record index and function. Functions 8 and 3 make the combo editable;
    // the others merely choose caption and item. With 3 and 5 together, 5 comes earlier in the
    // order and supplies "FernZuGma" and "LabelGMA", while 3 contributes "--" and makes the combo
    // editable. alwaysZero is an int so that -1 can mean not asked.
    struct Case {
        const char* what;
        std::vector<std::pair<int, std::uint32_t>> ports; // record, function
        bool editable;
        std::vector<Item> items;
        const char* caption;
        bool columns, abi;
        int alwaysZero; // -1: not asked
        bool askItems = true;
    } cases[] = {
        {"none", {}, false, {}, "", false, false, 0},
        {"ABI", {{3, 8}}, true, {{"", "--"}, {"Fernzu", "FernZuAbi"}}, "LabelABI", true, true, -1},
        {"Daitem",
         {{4, 3}},
         true,
         {{"", "--"}, {"GMATypen", "GMA_D24000"}},
         "LabelGMADaitem",
         true,
         false,
         0},
        // A panel that cannot release keeps the combo hidden; whether the combo still holds
        // its panel item is not asked (the combo is never shown, and an empty one keeps the
        // stored source).
        {"Securiton", {{5, 5}}, false, {}, "LabelGMA", false, false, 0, false},
        {"CM2031", {{0, 6}}, false, {}, "LabelGMACM2031", false, false, 0, false},
        {"Sintony", {{3, 13}}, false, {}, "LabelGMASintony", false, false, 0, false},
        {"Hager", {{3, 4}}, false, {}, "LabelGMAHager", false, false, 1, false},
        // The panel item follows the order 8, 5, 3, 4, 13, 6; "--" comes with 8 or 3.
        {"Daitem and Securiton",
         {{3, 3}, {4, 5}},
         true,
         {{"", "--"}, {"Fernzu", "FernZuGma"}},
         "LabelGMA",
         true,
         false,
         0},
        {"ABI and CM2031",
         {{3, 6}, {4, 8}},
         true,
         {{"", "--"}, {"Fernzu", "FernZuAbi"}},
         "LabelABI",
         true,
         true,
         -1},
        // Without function 8 a Hager panel keeps the source at 0, also beside a Daitem panel.
        {"Daitem and Hager",
         {{3, 4}, {5, 3}},
         true,
         {{"", "--"}, {"GMATypen", "GMA_D24000"}},
         "LabelGMADaitem",
         true,
         false,
         1},
        // Record 6 counts without its presence flag.
        {"ABI on record 6",
         {{6, 8}},
         true,
         {{"", "--"}, {"Fernzu", "FernZuAbi"}},
         "LabelABI",
         true,
         true,
         -1},
    };
    for (const Case& c : cases) {
        std::memset(&d.SchnittstPort, 0, sizeof d.SchnittstPort);
        // Record 6 is written with its presence flag at 0, every other one with 1. The case with
        // function 8 on record 6 can pass just if the rule ignores the flag there.
        for (auto [rec, fn] : c.ports)
            Port(rec, fn, rec != 6);
        const remote::TReleaseSource r = remote::ReleaseSource(gf);
        EXPECT_EQ(r.Editable, c.editable) << c.what;
        if (c.askItems) {
            EXPECT_EQ(r.Items.size(), c.items.size()) << c.what;
        }
        // EXPECT_EQ on the sizes does not end the test, so the loop is bounded by both lists and a
        // short result cannot be read past its end.
        for (std::size_t i = 0; c.askItems && i < c.items.size() && i < r.Items.size(); ++i) {
            EXPECT_EQ(Str(r.Items[i].Key), c.items[i].key) << c.what << " item " << i;
            // The "--" entry is compared by its key alone; its section is left open.
            if (std::strcmp(c.items[i].key, "--") != 0) {
                EXPECT_EQ(Str(r.Items[i].Section), c.items[i].section) << c.what << " item " << i;
            }
        }
        EXPECT_EQ(Str(r.PanelCaption), c.caption) << c.what;
        EXPECT_EQ(r.PanelColumns, c.columns) << c.what;
        EXPECT_EQ(r.AbiWord, c.abi) << c.what;
        if (c.alwaysZero >= 0) {
            EXPECT_EQ(r.AlwaysZero, c.alwaysZero == 1) << c.what;
        }
    }
}

// Line numbers in the text are 1-based, so indices 2 and 9 read "3,10". Function 1 makes a line
// count, while index 5 with function 11 does not appear. The test builds up one record step by
// step, so the order of its blocks matters.
TEST_F(PathRulesCases, ReleasingLines) {
    EXPECT_EQ(remote::ReleasingLines(gf), "");

    d.SchnittstAllg.Uebertragung = 1;
    d.Linie[2].LiFkt = 1;
    d.Linie[9].LiFkt = 1;
    d.Linie[5].LiFkt = 11;
    EXPECT_EQ(remote::ReleasingLines(gf), "3,10");

    for (int i : {20, 30, 40, 50})
        d.Linie[i].LiFkt = 1;
    EXPECT_EQ(remote::ReleasingLines(gf), "3,10,21,31,41,51....") << "six lines: the dots follow anyway";
    d.Linie[255].LiFkt = 1;
    EXPECT_EQ(remote::ReleasingLines(gf), "3,10,21,31,41,51....");

    // With the module addresses on only the first line, with its address.
    d.SchnittstAllg.Uebertragung = 0;
    // With Uebertragung 0 the text stops at the first releasing line and adds its address.
    // LinieAddressText takes the 1-based number, 3 for index 2.
    EXPECT_EQ(remote::ReleasingLines(gf), "3 " + gf.LinieAddressText(3));
}

// ---- Remote-access page: the check across the rows and the callback flags ----------------------

TEST_F(PathRulesCases, CheckRowsAcrossTheStoredRows) {
    // auto& keeps the array type. With plain auto these would be pointers, and the sizeof in reset
    // would clear a few bytes instead of all rows.
    auto& isdn = d.WegISDN.Fernzugang;
    auto& gsm = d.WegGSM.Fernzugang;
    auto& ip = d.WegIP.Fernzugang;
    auto setIsdn = [&](int i, const char* nr, const char* msn) {
        Set(isdn[i].Nr, sizeof isdn[i].Nr, nr);
        Set(isdn[i].Msn, sizeof isdn[i].Msn, msn);
    };
    // Clears the four areas before each case, because a case writes just the rows it needs and
    // leftovers could supply a second match.
    auto reset = [&] {
        std::memset(&isdn, 0, sizeof isdn);
        std::memset(&gsm, 0, sizeof gsm);
        std::memset(&ip, 0, sizeof ip);
        std::memset(&d.WegPSTN.Fernzugang, 0, sizeof d.WegPSTN.Fernzugang);
    };
    // fill is a function run after the reset, so that every case writes into a cleared record. A
    // null key means that the check passes.
    struct Case {
        const char* what;
        std::function<void()> fill;
        const char* key; // null: passes
    };
    const Case cases[] = {
        {"empty record", [] {}, nullptr},
        {"two completely empty rows with a remote destination",
         [&] {
             // The remote destination is no setting of the row: two rows without a number that
             // hold just this text are still regarded as empty.
             Set(isdn[1].RZiel, sizeof isdn[1].RZiel, "55");
             Set(isdn[2].RZiel, sizeof isdn[2].RZiel, "55");
         },
         nullptr},
        {"ISDN same number, MSNs empty",
         [&] {
             setIsdn(0, "123", "");
             setIsdn(4, "123", "");
         },
         "MsgFernSameAtln"},
        {"ISDN same MSN, numbers empty",
         [&] {
             // An MSN alone identifies a row, so these two count as duplicates and not as two rows
             // without a number.
             setIsdn(2, "", "77");
             setIsdn(3, "", "77");
         },
         "MsgFernSameAtln"},
        {"ISDN same number, other MSN",
         [&] {
             // Number and MSN are compared as a pair; one differing part is enough to keep the
             // rows apart.
             setIsdn(0, "123", "1");
             setIsdn(1, "123", "2");
         },
         nullptr},
        {"ISDN numbers compared up to their end",
         [&] {
             setIsdn(0, "123", "");
             setIsdn(1, "123", "");
             // Puts a byte behind the terminator of "123". A comparison of the whole field would
             // see two different numbers, one up to the terminator sees the duplicate.
             isdn[0].Nr[10] = 'x';
         },
         "MsgFernSameAtln"},
        {"ISDN one unnumbered row with DTMF", [&] { isdn[3].Dtmf = 1; }, nullptr},
        {"ISDN two unnumbered rows with settings",
         [&] {
             // One row without a number but with settings is allowed, as the case above shows; the
             // second one gives the message. The two settings may differ, here DTMF and a mode.
             isdn[3].Dtmf = 1;
             isdn[6].Mode = 3;
         },
         "MsgFernOnlyAtn"},
        {"ISDN PPP and callback count",
         [&] {
             isdn[0].Ppp = 1;
             isdn[1].RRuf = 1;
         },
         "MsgFernOnlyAtn"},
        {"ISDN Qev, NSL, GMA and serial count",
         [&] {
             // Qev and Serial are set here; Nsl and Gma get their turn in the row-order cases
             // below.
             isdn[0].Qev = 1;
             isdn[7].Serial = 1;
         },
         "MsgFernOnlyAtn"},
        {"ISDN the port flag alone does not count",
         [&] {
             isdn[0].Port = 1;
             isdn[1].Port = 1;
         },
         nullptr},
        {"ISDN first fault in row order: unnumbered at row 1",
         [&] {
             // Row 0 is the first unnumbered row with settings and row 1 the second, so the check
             // ends at row 1 before it reaches the duplicates in rows 5 and 6.
             isdn[0].Nsl = 1;
             isdn[1].Gma = 1;
             setIsdn(5, "9", "");
             setIsdn(6, "9", "");
         },
         "MsgFernOnlyAtn"},
        {"ISDN first fault in row order: duplicate at row 1",
         [&] {
             // A row is compared with the rows after it. Row 1 finds its duplicate in row 3 and
             // ends the check before row 2 becomes the second unnumbered row. Comparing with
             // earlier rows would meet the pair at row 3 and report "MsgFernOnlyAtn" instead.
             isdn[0].Nsl = 1;
             setIsdn(1, "9", "");
             isdn[2].Gma = 1;
             setIsdn(3, "9", "");
         },
         "MsgFernSameAtln"},
        {"ISDN before GSM",
         [&] {
             // Both areas hold a duplicate, so the key tells which area is looked at first.
             Set(gsm[0].Nr, sizeof gsm[0].Nr, "1");
             Set(gsm[1].Nr, sizeof gsm[1].Nr, "1");
             setIsdn(0, "2", "");
             setIsdn(7, "2", "");
         },
         "MsgFernSameAtln"},
        {"GSM same number",
         [&] {
             Set(gsm[2].Nr, sizeof gsm[2].Nr, "0171");
             Set(gsm[7].Nr, sizeof gsm[7].Nr, "0171");
         },
         "MsgFernSameGsmNr"},
        {"GSM two unnumbered rows with settings",
         [&] {
             gsm[0].Mode = 1;
             gsm[5].RRuf = 1;
         },
         "MsgFernOnlyGsmNr"},
        {"GSM counter restarts after ISDN",
         [&] {
             // Each area has one unnumbered row with settings. A counter carried on from ISDN to
             // GSM would reach two and give a message.
             isdn[0].Dtmf = 1;
             gsm[0].Dtmf = 1;
         },
         nullptr},
        {"GSM the port flag alone does not count",
         [&] {
             gsm[0].Port = 1;
             gsm[1].Port = 1;
         },
         nullptr},
        {"IP same address",
         [&] {
             const std::uint8_t a[4] = {10, 0, 0, 1};
             std::memcpy(ip[1].IpAdr, a, 4);
             std::memcpy(ip[4].IpAdr, a, 4);
         },
         "MsgFernSameTcpAdr"},
        {"IP 0.0.0.1 is an address",
         [&] {
             // An address is unset when all four bytes are 0. Here just the last byte differs, so
             // a test of the first byte alone would take both rows for unset.
             ip[0].IpAdr[3] = 1;
             ip[1].IpAdr[3] = 1;
         },
         "MsgFernSameTcpAdr"},
        {"IP two unset addresses without settings", [&] { Set(ip[0].RZiel, 21, "1"); }, nullptr},
        {"IP two unset addresses with GMA",
         [&] {
             ip[2].Gma = 1;
             ip[3].Gma = 1;
         },
         "MsgFernOnlyTcpAdr"},
        {"PSTN rows take no part",
         [&] {
             // The PSTN area gets both a duplicate number and two unnumbered rows with DTMF, and
             // the check still passes.
             Set(d.WegPSTN.Fernzugang[0].Nr, 21, "5");
             Set(d.WegPSTN.Fernzugang[1].Nr, 21, "5");
             d.WegPSTN.Fernzugang[2].Dtmf = 1;
             d.WegPSTN.Fernzugang[3].Dtmf = 1;
         },
         nullptr},
    };
    // All eight rows of every area, whatever the device type.
    Dev(9);
    for (const Case& c : cases) {
        reset();
        c.fill();
        const char* got = remote::CheckRows(d);
        // Str turns both nulls into "(null)", so a passing case compares as text like the others.
        // The cases run on device type 9, whose page shows an IP path alone, yet ISDN and GSM rows
        // are checked too.
        EXPECT_EQ(Str(got), Str(c.key)) << c.what;
    }
}

// The device type picks the area whose rows may keep the routines' callback flags, and it need not
// be an area the page shows. Type 12 has a GSM path, but a callback in a GSM row clears the flags
// while one in a PSTN row keeps them. Type 3 follows GSM, not ISDN.
TEST_F(PathRulesCases, CallbackFlagsOfTheRoutines) {
    enum Where { None, IsdnRow, GsmRow, PstnRow };
    struct Case {
        std::uint32_t typ;
        Where where;
        bool kept;
    } cases[] = {
        {0, None, false},    {0, IsdnRow, true},  {3, IsdnRow, false}, {3, GsmRow, true},
        {3, PstnRow, false}, {1, GsmRow, true},   {4, GsmRow, true},   {10, GsmRow, true},
        {11, GsmRow, false}, {12, GsmRow, false}, {12, PstnRow, true}, {6, PstnRow, true},
        {7, GsmRow, false},  {9, IsdnRow, true},
    };
    for (const Case& c : cases) {
        std::memset(&d.WegISDN.Fernzugang, 0, sizeof d.WegISDN.Fernzugang);
        std::memset(&d.WegGSM.Fernzugang, 0, sizeof d.WegGSM.Fernzugang);
        std::memset(&d.WegPSTN.Fernzugang, 0, sizeof d.WegPSTN.Fernzugang);
        for (int i = 0; i < 4; ++i) {
            d.RoutineNsl[i].RRuf = 1;
            d.RoutineSms[i].RRuf = 1;
            d.RoutineVoice[i].RRuf = 1;
        }
        Dev(c.typ);
        // The request sits in the last of the eight rows, so a search that ends early would clear
        // flags that must stay.
        if (c.where == IsdnRow) d.WegISDN.Fernzugang[7].RRuf = 1;
        if (c.where == GsmRow) d.WegGSM.Fernzugang[7].RRuf = 1;
        if (c.where == PstnRow) d.WegPSTN.Fernzugang[7].RRuf = 1;
        remote::ClearUnrequestedCallbacks(d);
        for (int i = 0; i < 4; ++i) {
            // The twelve flags of the three routine kinds stand or fall together; one requesting
            // row is enough to keep all of them.
            const std::uint32_t want = c.kept ? 1 : 0;
            EXPECT_EQ(Val(d.RoutineNsl[i].RRuf), want) << "type " << c.typ << " where " << c.where;
            EXPECT_EQ(Val(d.RoutineSms[i].RRuf), want) << "type " << c.typ << " where " << c.where;
            EXPECT_EQ(Val(d.RoutineVoice[i].RRuf), want) << "type " << c.typ << " where " << c.where;
        }
    }
}

// ---- Mobile path pages -------------------------------------------------------------------------

TEST_F(PathRulesCases, ProvidersOfTheSettingsFile) {
    // The name becomes 42 characters with "XY" and the APN has 45, so both exceed the 40
    // characters a provider keeps. The numbering in the file has gaps on purpose: reading must go
    // on past missing, empty and "**" entries up to number 99.
    const std::string name40(40, 'N');
    const std::string apn45(45, 'a');
    WriteFile("prov.ini", "[Other]\r\nProvider1=Wrong;1\r\n"
                          "[GSM Provider]\r\n"
                          "Provider1=Alpha;26201\r\nProviderAPN1=internet.a\r\n"
                          "Provider3=Beta;26202\r\n"
                          "Provider4=\r\nProviderAPN4=lost\r\n"
                          "Provider5=**\r\n"
                          "Provider6=26203\r\n"
                          "Provider7=" +
                              name40 + "XY;1;2\r\nProviderAPN7=" + apn45 +
                              "\r\n"
                              "Provider99=Last;99\r\n"
                              "Provider100=Beyond;100\r\n");
    const std::vector<mobile::TProvider> p = mobile::ReadProviders(dir + "prov.ini");
    // Six entries: the "----" placeholder and the providers 1, 3, 6, 7 and 99. Number 4 is dropped
    // together with its APN because its value is empty. ASSERT ends the test here, since the
    // indices below need the full size.
    ASSERT_EQ(p.size(), 6u);
    EXPECT_EQ(p[0].Name, "----");
    EXPECT_EQ(p[0].OpCode, "");
    EXPECT_EQ(p[0].Apn, "----");
    EXPECT_EQ(p[1].Name, "Alpha");
    EXPECT_EQ(p[1].OpCode, "26201");
    EXPECT_EQ(p[1].Apn, "internet.a");
    EXPECT_EQ(p[2].Name, "Beta");
    EXPECT_EQ(p[2].Apn, "");
    EXPECT_EQ(p[3].Name, "") << "a value without ';' is all code";
    EXPECT_EQ(p[3].OpCode, "26203");
    EXPECT_EQ(p[4].Name, name40);
    EXPECT_EQ(p[4].OpCode, "1;2") << "split at the first ';'";
    EXPECT_EQ(p[4].Apn, apn45.substr(0, 40));
    EXPECT_EQ(p[5].Name, "Last");

    // A missing file still gives the placeholder, so index 0 exists for a caller in any case.
    EXPECT_EQ(mobile::ReadProviders(dir + "missing.ini").size(), 1u);

    // The result is an index into the list, not the number in the file: Beta is Provider3 but
    // entry 2. Index 0, the placeholder, also serves as the answer for an empty or unknown code.
    EXPECT_EQ(mobile::ProviderOfCode(p, "26202"), 2);
    EXPECT_EQ(mobile::ProviderOfCode(p, ""), 0);
    EXPECT_EQ(mobile::ProviderOfCode(p, "0"), 0);
    EXPECT_EQ(mobile::ProviderOfCode(p, "4711"), 0);
    std::vector<mobile::TProvider> twice = p;
    twice[5].OpCode = "26202";
    EXPECT_EQ(mobile::ProviderOfCode(twice, "26202"), 2) << "the first of two entries with the code";
    twice[1].OpCode = "0";
    EXPECT_EQ(mobile::ProviderOfCode(twice, "0"), 0) << "code 0 means none";
}

TEST_F(PathRulesCases, ReportedProvidersSortedIntoTheTwoLists) {
    // The braces zero all eight entries. Entries 6 and 7 stay at state 0 without a name and must
    // not turn up in either list.
    TCfgGsmProvider t[8]{};
    auto put = [&](int i, std::uint8_t state, const char* name) {
        t[i].State = state;
        Set(t[i].Name, sizeof t[i].Name, name);
        t[i].OpCode = 26200u + unsigned(i);
    };
    put(0, 2, "Cur");
    put(1, 3, "Forb");
    put(2, 1, "Avail");
    put(3, 1, ""); // no provider
    put(4, 0, "Unkn");
    put(5, 7, "Odd"); // another state: not shown
    const mobile::TReportedProviders r = mobile::SortReported(t);
    // The lists hold indices in table order. States 1 and 2 go to Usable, 0 and 3 to Others. Index
    // 3 drops out for its empty name although state 1 would be usable, and index 5 for its state
    // 7.
    EXPECT_EQ(r.Usable, (std::vector<int>{0, 2}));
    EXPECT_EQ(r.Others, (std::vector<int>{1, 4}));
}

TEST_F(PathRulesCases, GsmModemPortRecord) {
    // The type gives function and name: 7, 8 and 12 get function 10 and "GPRS", the others here 9
    // and "GSM". Device kind 7 replaces the speed of 9600 or 19200 by 115200 and turns the
    // handshake on, but leaves function and name alone.
    struct Case {
        std::uint32_t typ, aktiv, devKind;
        std::uint8_t present;
        std::uint32_t function, baud, handshake;
        const char* name;
    } cases[] = {
        {10, 1, 0, 1, 9, 9600, 0, "GSM"},    {1, 0, 0, 0, 9, 9600, 0, "GSM"},
        {7, 1, 0, 1, 10, 19200, 0, "GPRS"},  {8, 0, 0, 0, 10, 19200, 0, "GPRS"},
        {12, 1, 0, 1, 10, 19200, 0, "GPRS"}, {3, 1, 7, 1, 9, 115200, 1, "GSM"},
        {7, 1, 7, 1, 10, 115200, 1, "GPRS"},
    };
    for (const Case& c : cases) {
        // A pattern instead of zeros reveals a field that was not written, for instance the port
        // option, whose expected value is often 0.
        std::memset(&d.SchnittstPort, 0x5a, sizeof d.SchnittstPort);
        // The pattern leaves no terminator in the names, so one is set for the string comparison
        // below.
        for (auto& p : d.SchnittstPort)
            p.TypName[20] = 0;
        Dev(c.typ);
        d.WegGSM.Aktiv = c.aktiv;
        mobile::WriteGsmModemPort(d, c.devKind);
        const TCfgSchnittstPort& p = d.SchnittstPort[2];
        EXPECT_EQ(p.Aktiv, c.present) << "type " << c.typ;
        EXPECT_EQ(Val(p.SchnittstNr), 2u);
        EXPECT_EQ(Val(p.Funktion), c.function) << "type " << c.typ;
        EXPECT_EQ(Val(p.Baudrate), c.baud) << "type " << c.typ << " kind " << c.devKind;
        EXPECT_EQ(Val(p.DatenBits), 8u);
        EXPECT_EQ(Val(p.StopBits), 1u);
        EXPECT_EQ(Val(p.Paritaet), 110u);
        EXPECT_EQ(Val(p.PortOption), c.handshake) << "type " << c.typ << " kind " << c.devKind;
        EXPECT_STREQ(p.TypName, c.name);
        EXPECT_EQ(Val(d.SchnittstPort[3].Funktion), 0x5a5a5a5au) << "other records untouched";
    }
}

// The cases fix the order of choice. A record from 3 to 5 that already has function 11 wins, the
// lowest first. Then device kind 2 takes record 3, provided the kind is asked. Otherwise a free
// record 5 is taken, then a free record 3, and if both are busy record 4 is overwritten.
TEST_F(PathRulesCases, UmtsModemPortRecordChoice) {
    struct Case {
        const char* what;
        std::uint32_t f3, f4, f5;
        bool askKind;
        std::uint32_t devKind;
        int record;
    } cases[] = {
        {"kind 2: record 3", 0, 2, 0, true, 2, 3},
        {"another kind: record 5", 0, 2, 0, true, 0, 5},
        {"external unit: no kind test", 0, 2, 0, false, 2, 5},
        {"record 4 already UMTS, kind 2", 0, 11, 0, true, 2, 4},
        {"record 4 already UMTS, kind 0", 0, 11, 0, true, 0, 4},
        {"the first of two UMTS records", 11, 11, 0, true, 0, 3},
        {"record 5 already UMTS", 1, 2, 11, true, 2, 5},
        {"record 5 busy, 3 free", 0, 2, 7, true, 0, 3},
        {"all busy: record 4 overwritten", 1, 2, 7, true, 0, 4},
    };
    for (const Case& c : cases) {
        std::memset(&d.SchnittstPort, 0, sizeof d.SchnittstPort);
        // Port sets the presence flag even for function 0, so a record counts as free by its
        // function and not by the flag: record 5 is chosen while marked present.
        Port(3, c.f3);
        Port(4, c.f4);
        Port(5, c.f5);
        Dev(11);
        d.WegUMTS.Aktiv = 1;
        const int k = mobile::WriteUmtsModemPort(d, c.askKind, c.devKind);
        EXPECT_EQ(k, c.record) << c.what;
        // A failed EXPECT does not stop the test, and k is about to be used as an index, so a
        // result outside 3 to 5 goes on to the next case.
        if (k < 3 || k > 5) continue;
        const TCfgSchnittstPort& p = d.SchnittstPort[k];
        EXPECT_EQ(p.Aktiv, 1) << c.what;
        EXPECT_EQ(Val(p.SchnittstNr), std::uint32_t(k)) << c.what;
        EXPECT_EQ(Val(p.Funktion), 11u) << c.what;
        EXPECT_EQ(Val(p.Baudrate), 115200u) << c.what;
        EXPECT_EQ(Val(p.DatenBits), 8u);
        EXPECT_EQ(Val(p.StopBits), 1u);
        EXPECT_EQ(Val(p.Paritaet), 110u);
        EXPECT_EQ(Val(p.PortOption), 0u);
        EXPECT_STREQ(p.TypName, "UMTS");
        // The records not chosen keep their functions.
        const std::uint32_t before[3] = {c.f3, c.f4, c.f5};
        for (int r = 3; r <= 5; ++r)
            if (r != k) {
                // Record r maps to before[r - 3]. In the last case record 4 is the one
                // overwritten, so 3 and 5 must still hold 1 and 7.
                EXPECT_EQ(Val(d.SchnittstPort[r].Funktion), before[r - 3]) << c.what << " record " << r;
            }
    }
}

TEST_F(PathRulesCases, GprsApnIntoThePacketDataDestination) {
    // The result is the index of the destination record, -1 for a type that has none. CopyGprsApn
    // must therefore not index with it unchecked.
    EXPECT_EQ(mobile::GprsDestination(7), 0);
    EXPECT_EQ(mobile::GprsDestination(8), 0);
    for (std::uint32_t typ : {0u, 1u, 2u, 3u, 9u, 10u, 11u})
        EXPECT_EQ(mobile::GprsDestination(typ), -1) << typ;

    Dev(7);
    mobile::CopyGprsApn(d, "");
    // "----" is the APN of the placeholder provider from ReadProviders. Choosing no provider must
    // not write these dashes into the destination.
    mobile::CopyGprsApn(d, "----");
    EXPECT_STREQ(d.PppZiel[0].Name, "") << "no APN set: nothing copied";
    EXPECT_STREQ(d.PppZiel[0].EinwKnoten, "");

    mobile::CopyGprsApn(d, "web.provider");
    EXPECT_STREQ(d.PppZiel[0].EinwKnoten, "web.provider");
    EXPECT_STREQ(d.PppZiel[0].Name, "GPRS");

    Dev(8);
    Set(d.PppZiel[0].Name, sizeof d.PppZiel[0].Name, "Mine");
    // Marks the bytes of the reserved area so that an APN running past its field would change the
    // first of them.
    std::memset(d.PppZiel[0].Res166, 0x77, sizeof d.PppZiel[0].Res166);
    const std::string longApn(40, 'z');
    mobile::CopyGprsApn(d, longApn);
    EXPECT_STREQ(d.PppZiel[0].Name, "Mine") << "a named destination keeps its name";
    // The 40 characters are cut to 20. Building the string from the field reads up to the
    // terminator, so a missing one would show here as extra characters.
    EXPECT_EQ(std::string(d.PppZiel[0].EinwKnoten), longApn.substr(0, 20)) << "cut to the field";
    EXPECT_EQ(d.PppZiel[0].Res166[0], 0x77) << "nothing written past the field";

    Dev(10);
    // Destination 0 still holds the values of the type 8 step. It is cleared so that the loop can
    // demand empty fields in every destination, as type 10 has no packet-data destination to copy
    // to.
    std::memset(&d.PppZiel, 0, sizeof d.PppZiel);
    mobile::CopyGprsApn(d, "web");
    for (const auto& z : d.PppZiel) {
        EXPECT_STREQ(z.Name, "");
        EXPECT_STREQ(z.EinwKnoten, "");
    }
}

} // namespace
