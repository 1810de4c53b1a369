// The DHCP server's page: what it shows of the record, the reservations it writes, and every
// refusal with its message and the record left as it was.
#include "IpNetPageFixture.h"

#include "core/DhcpRules.h"
#include "rtl/Cp1252.h"
#include "support/Golden.h"
#include "ui/ipnet/FrameDHCPServ.h"
#include "ui/ipnet/FrameDHCPServerRecord.h"
#include "vcl/MaskEdit.h"

#include <cstring>
#include <memory>

namespace ipnettest {
namespace {

class DhcpServer : public IpNetPageTest {
protected:
    DhcpServer() {
        SetAddress(Cfg().WegIP.LanAdr, {192, 168, 1, 1});
        SetAddress(Cfg().WegIP.LanMask, {255, 255, 255, 0});
    }
    TFrameDhcpS& Open() { return static_cast<TFrameDhcpS&>(harness.OpenHosted("0")); }
    // Writes straight into the record, past the page's checks, so it has to run before Open for
    // the page to show the values.
    static void Reserve(TCfgDhcpReservierung& r, std::array<std::uint8_t, 4> adr, const char* mac,
                        const char* name) {
        SetAddress(r.IpAdr, adr);
        rtl::ToRecordText(r.MacAdr, mac);
        rtl::ToRecordText(r.Name, name);
    }
    TCfgDhcpServer& Server() const { return Cfg().DhcpServer; }
    // Compares every byte of the server's record, including the reservations that have no row on
    // the page.
    bool Unchanged(const TCfgDhcpServer& before) const {
        return std::memcmp(&before, &Server(), sizeof before) == 0;
    }
};

TEST_F(DhcpServer, AnEmptyRecordShowsEmptyRowsAndStoresThemEmpty) {
    TFrameDhcpS& page = Open();
    EXPECT_EQ(Shown(*page.OwnAdr), "192.168.1.1") << "the LAN's address for orientation";
    EXPECT_FALSE(page.OwnAdr->Enabled());
    EXPECT_EQ(Shown(*page.BerVonAdr), "0.0.0.0");
    EXPECT_EQ(Shown(*page.Rows[7]->AddrEntry), "0.0.0.0");
    // The page has eight rows, so the ninth slot stays null and must not be dereferenced.
    EXPECT_EQ(page.Rows[8], nullptr);
    EXPECT_EQ(page.Rows[0]->EditMacAdr->Text(), ipnet::kEmptyMacText);
    EXPECT_EQ(harness.Doc().CfgModified, 0) << "filling marks nothing modified";

    page.LoadStore(1);
    EXPECT_EQ(harness.Doc().StoreError, 0);
    EXPECT_TRUE(dialogs.Shown().empty());
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(Dotted(Server().Reservierung[i].IpAdr), "0.0.0.0");
        EXPECT_EQ(rtl::FromRecordText(Server().Reservierung[i].Name), "");
    }
}

TEST_F(DhcpServer, WritesTheRangeAndReservationsAndEmptiesAClearedOne) {
    Reserve(Server().Reservierung[1], {192, 168, 1, 60}, "00-11-22-33-44-55", "printer");
    // Index 8 has no row on the page. Its address lies outside the range typed below, so this also
    // shows that the store does not refuse because of it.
    Reserve(Server().Reservierung[8], {10, 9, 9, 9}, "AA-AA-AA-AA-AA-AA", "hidden");
    TFrameDhcpS& page = Open();
    EXPECT_EQ(page.Rows[1]->EditName->Text(), "printer");
    EXPECT_EQ(page.Rows[1]->EditMacAdr->Text(), "00-11-22-33-44-55");

    TypeAddress(*page.BerVonAdr, "192.168.1.10");
    TypeAddress(*page.BerBisAdr, "192.168.1.100");
    TypeAddress(*page.Rows[0]->AddrEntry, "192.168.1.50");
    page.Rows[0]->EditMacAdr->UserSetText("00-1A-2B-3C-4D-5E");
    // Clearing the MAC and the address empties the reservation, its name too.
    page.Rows[1]->EditMacAdr->UserSetText("");
    TypeAddress(*page.Rows[1]->AddrEntry, "0.0.0.0");
    // Input through the User calls marks the document modified, unlike the filling done by Open.
    EXPECT_EQ(harness.Doc().CfgModified, 1);
    page.LoadStore(1);
    ASSERT_EQ(harness.Doc().StoreError, 0) << (dialogs.Shown().empty() ? "" : dialogs.Shown().back().text);
    EXPECT_EQ(Dotted(Server().RangeFrom), "192.168.1.10");
    EXPECT_EQ(Dotted(Server().RangeTo), "192.168.1.100");
    EXPECT_EQ(Dotted(Server().Reservierung[0].IpAdr), "192.168.1.50");
    EXPECT_EQ(rtl::FromRecordText(Server().Reservierung[0].MacAdr), "00-1A-2B-3C-4D-5E");
    EXPECT_EQ(Dotted(Server().Reservierung[1].IpAdr), "0.0.0.0");
    EXPECT_EQ(rtl::FromRecordText(Server().Reservierung[1].Name), "");
    EXPECT_EQ(page.Rows[1]->EditName->Text(), "");
    // Reservation 9 is not shown and stays; the check stops at the emptied reservation 2.
    EXPECT_EQ(Dotted(Server().Reservierung[8].IpAdr), "10.9.9.9");
    EXPECT_EQ(rtl::FromRecordText(Server().Reservierung[8].Name), "hidden");
}

// Each case types a range and the second row's address and MAC, then stores. The store has to stop
// with the expected box, set StoreError and leave the record alone.
TEST_F(DhcpServer, ARefusalShowsItsMessageAndWritesNothing) {
    struct Case {
        const char* Name;
        const char* From;
        const char* To;
        const char* Adr;
        const char* Mac;
        std::string Message;
    };
    const std::string range = Text("DHCPServer", "MsgIpAdrRangeError");
    const std::string pair = Text("DHCPServer", "MsgMacWithIp");
    // The first two cases fill only half of the address and MAC pair. With the range 10 to 100,
    // the addresses ending in 5 and 101 lie just outside it. The range message ends in the
    // reservation's number counted from one, so Rows[1] gives "2". The last case fails on the
    // octet 300, which does not fit a byte.
    const Case cases[] = {
        {"an address without MAC", "0.0.0.0", "0.0.0.0", "192.168.1.50", "", pair},
        {"a MAC without address", "0.0.0.0", "0.0.0.0", "0.0.0.0", "00-1A-2B-3C-4D-5E",
         pair},
        {"below the range", "192.168.1.10", "192.168.1.100", "192.168.1.5", "00-1A-2B-3C-4D-5E", range + "2"},
        {"above the range", "192.168.1.10", "192.168.1.100", "192.168.1.101", "00-1A-2B-3C-4D-5E",
         range + "2"},
        {"a bad range address", "192.168.1.300", "192.168.1.100", "0.0.0.0", "", Msg("MsgIPAdrError")},
    };
    for (const Case& c : cases) {
        // The first reservation is complete and inside the range 10 to 100, so the refusal comes
        // from the second row.
        Reserve(Server().Reservierung[0], {192, 168, 1, 20}, "00-00-00-00-00-01", "pc");
        TFrameDhcpS& page = Open();
        TypeAddress(*page.BerVonAdr, c.From);
        TypeAddress(*page.BerBisAdr, c.To);
        TypeAddress(*page.Rows[1]->AddrEntry, c.Adr);
        page.Rows[1]->EditMacAdr->UserSetText(c.Mac);
        // Taken after the typing and just before the store, so the comparison covers what
        // LoadStore itself writes.
        const auto before = std::make_unique<TCfgDhcpServer>(Server());
        // The box has to be announced before LoadStore, which shows it during the call.
        dialogs.ExpectBox(c.Message);
        page.LoadStore(1);
        EXPECT_EQ(harness.Doc().StoreError, 1) << c.Name;
        EXPECT_TRUE(Unchanged(*before)) << c.Name;
        ASSERT_FALSE(dialogs.Shown().empty()) << c.Name;
        EXPECT_NE(dialogs.Shown().back().text.find(c.Message), std::string::npos) << c.Name;
    }
}

TEST_F(DhcpServer, TheRangeIsComparedAsWholeAddresses) {
    // 10.0.200.100 lies between the bounds as a number although its third octet is above the
    // upper bound's.
    SetAddress(Server().RangeFrom, {10, 0, 5, 1});
    // As numbers the three are 167773441, 167823460 and 167837896, so the address is inside.
    // Comparing octet by octet would refuse it, because 200 is above 0 in the third place. The
    // range lies outside the LAN's network, which the page accepts.
    SetAddress(Server().RangeTo, {10, 1, 0, 200});
    Reserve(Server().Reservierung[0], {10, 0, 200, 100}, "00-1A-2B-3C-4D-5E", "");
    TFrameDhcpS& page = Open();
    page.LoadStore(1);
    EXPECT_EQ(harness.Doc().StoreError, 0);
    EXPECT_TRUE(dialogs.Shown().empty());
}

TEST_F(DhcpServer, APastedCharacterThatIsNoHexDigitBringsTheStoredMacBack) {
    Reserve(Server().Reservierung[0], {192, 168, 1, 20}, "00-11-22-33-44-55", "");
    TFrameDhcpS& page = Open();
    // The message comes with the paste itself, before any store. The stored MAC replaces the whole
    // text, not just the wrong character.
    dialogs.ExpectBox(Text("DHCPServer", "MsgMacAdrError"));
    page.Rows[0]->EditMacAdr->UserPaste("G0-11-22-33-44-55");
    EXPECT_EQ(page.Rows[0]->EditMacAdr->Text(), "00-11-22-33-44-55");
    ASSERT_EQ(dialogs.Shown().size(), 1u);
}

TEST_F(DhcpServer, GoldenControlTree) {
    // One filled reservation puts both a used row and empty rows into the dump.
    Reserve(Server().Reservierung[0], {192, 168, 1, 20}, "00-11-22-33-44-55", "pc");
    Open();
    testing_support::ExpectGolden(ORVELL_GOLDEN_DIR, "DhcpServer", harness.Dump());
}

} // namespace
} // namespace ipnettest
