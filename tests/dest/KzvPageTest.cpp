// The central-server destinations page: what the user types stands at the record's offsets and
// comes back through an image; each refusal shows its message and leaves the record; the
// address text is split on load; the path list follows the device type; the customer number
// becomes the device id.
#include "ServerDestFixture.h"

#include "ui/dest/FrameKZV.h"
#include "ui/dest/ServerAddressEntry.h"
#include "ui/kit/FrameIpAdr.h"
#include "ui/kit/PageTable.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"

#include <functional>

namespace {

using desttest::TextAt;
using desttest::U32At;

// Starts each test on a page where the path list is open to the user and host names are allowed,
// so the address goes into one free edit. Tests prepare records through Z before Open, type into
// the rows, then call LoadStore(1) to store or LoadStore(0) to refill. StoreError tells whether a
// store was taken.
class KzvPage : public desttest::ServerDest {
public:
    KzvPage() {
        D().Geraet.DevTyp = 7; // IP and GPRS: the path can be chosen
        HostNames(true);
    }
    TFrame_KZV& Open() { return static_cast<TFrame_KZV&>(harness.Open(TPageSlot::KZV, 40)); }
    // A reference into the live document, so a record fetched before a store shows the new bytes
    // afterwards. The index is not checked; the tests use 0 to 3.
    TCfgCentralServerZiel& Z(int i) { return D().CentralServerZiel[i]; }
};

TEST_F(KzvPage, FieldsAsRecordBytesAndThroughAnImage) {
    TFrame_KZV& page = Open();
    TFrameKZV_Ziel& p = *page.Rows[0];
    p.EditName1->UserSetText("Server A");
    p.CoBoxVbDir1->UserSelect(1);
    p.EditKZVAdr1->UserSetText("kzv.example.net");
    p.EditKZVPort1->UserSetText("4000");
    // Twelve digits are the longest id that fits: with the terminator they fill the 13 bytes at
    // offset 163, and the next word begins at 176.
    p.EditKZVId->UserSetText("123456789012");
    p.ChBoxOpt1->UserClick();
    p.EditReRouteTime->UserSetText("15");
    p.EditValidTime->UserSetText("");
    // Row 1 stays empty between two filled rows, and this alternative gets no id; the store must
    // accept both.
    TFrameKZV_Ziel& alt = *page.Rows[2];
    alt.EditName1->UserSetText("Server C");
    alt.EditKZVAdr1->UserSetText("192.0.2.7");
    alt.EditKZVPort1->UserSetText("5001");
    page.LoadStore(1);
    ASSERT_EQ(Doc().StoreError, 0);

    const void* r0 = &Z(0);
    EXPECT_EQ(TextAt(r0, 0, 31), "Server A");
    // The word follows the 31 name bytes directly and is therefore unaligned, which is why U32At
    // copies it out instead of dereferencing a pointer.
    EXPECT_EQ(U32At(r0, 31), 1u);
    EXPECT_EQ(TextAt(r0, 47, 84), "kzv.example.net:4000");
    EXPECT_EQ(TextAt(r0, 163, 13), "123456789012");
    EXPECT_EQ(U32At(r0, 176), 1u);
    EXPECT_EQ(U32At(r0, 180), 0u);
    EXPECT_EQ(U32At(r0, 184), 15u);
    EXPECT_EQ(U32At(r0, 192), 60u); // an empty validity time stores 60
    EXPECT_EQ(TextAt(&Z(2), 47, 84), "192.0.2.7:5001");
    EXPECT_EQ(TextAt(&Z(1), 0, 31), "");

    // ThroughImage copies just the device and customer parts into the new document, so the
    // destinations compared below can come only from the file.
    const auto back = ThroughImage();
    for (int i : {0, 2}) {
        const TCfgCentralServerZiel& a = Z(i);
        const TCfgCentralServerZiel& b = back->CfgData.CentralServerZiel[i];
        EXPECT_STREQ(a.Name, b.Name) << i;
        EXPECT_STREQ(a.AdrPort, b.AdrPort) << i;
        // EXPECT_EQ binds its arguments by reference; the unary plus passes a plain value instead
        // of a field that may be unaligned.
        EXPECT_EQ(+a.WayIdx[0], +b.WayIdx[0]) << i;
    }
    EXPECT_STREQ(back->CfgData.CentralServerZiel[0].DevId, "123456789012");
    EXPECT_EQ(+back->CfgData.CentralServerZiel[0].Fernz, 1u);
    // The page shows what it stored.
    page.LoadStore(0);
    EXPECT_EQ(p.EditKZVAdr1->Text(), "kzv.example.net");
    EXPECT_EQ(p.EditKZVPort1->Text(), "4000");
    EXPECT_EQ(p.EditValidTime->Text(), "60");
}

// A refused store changes no record, so the cases don't build on each other and their order is
// free.
TEST_F(KzvPage, EachRefusalShowsItsMessageAndKeepsTheRecord) {
    const std::string allg = Msg("KZV", "MsgErrorAllg");
    struct Case {
        const char* what;
        bool hostNames;
        std::function<void(TFrame_KZV&)> edit;
        std::string message;
    };
    // Returns an edit for row 0 with the four texts bound. The copy captures hold pointers, not
    // characters, so the arguments must outlive the case, as string literals do.
    const auto primary = [](const char* name, const char* adr, const char* port, const char* id) {
        return [=](TFrame_KZV& page) {
            TFrameKZV_Ziel& p = *page.Rows[0];
            p.EditName1->UserSetText(name);
            p.EditKZVAdr1->UserSetText(adr);
            p.EditKZVPort1->UserSetText(port);
            p.EditKZVId->UserSetText(id);
        };
    };
    // Missing entries are listed after "(KZV n)", n being the row index plus 1, and end with the
    // general text; malformed addresses show their own message alone. With address and port both
    // empty, only the address is reported.
    const Case cases[] = {
        {"no port, no id", true, primary("A", "10.0.0.1", "", ""),
         "(KZV 1) " + Msg("KZV", "MsgErrorPort") + ", " + Msg("KZV", "MsgErrorId") + ", " + allg},
        {"no address, no id", true, primary("A", "", "", ""),
         "(KZV 1) " + Msg("KZV", "MsgErrorAdr") + ", " + Msg("KZV", "MsgErrorId") + ", " + allg},
        {"an alternative without primary", true,
         [](TFrame_KZV& page) { page.Rows[1]->EditName1->UserSetText("B"); }, Msg("KZV", "MsgNoPrimKZVZiel")},
        {"octet above 255", true, primary("A", "10.0.0.256", "5000", "1"), MsgAllg("MsgIpErrorDatF")},
        {"port 0", true, primary("A", "10.0.0.1", "0", "1"), MsgAllg("MsgIpErrorDatF")},
        {"host with a port beyond 65535", true, primary("A", "kzv.example.net", "70000", "1"),
         MsgAllg("MsgHostPortError")},
        {"a later row refuses: nothing of the page is stored", true,
         [primary](TFrame_KZV& page) {
             // Row 0 is valid by itself, so the refusal comes from row 3 alone, and the comparison
             // of the whole TCfgData proves that row 0 was not stored first.
             primary("A", "10.0.0.1", "5000", "1")(page);
             TFrameKZV_Ziel& r = *page.Rows[3];
             r.EditName1->UserSetText("D");
             r.EditKZVAdr1->UserSetText("10.0.0.2");
         },
         "(KZV 4) " + Msg("KZV", "MsgErrorPort") + ", " + allg},
        {"port 0 in the octet entry", false,
         [](TFrame_KZV& page) {
             // With host names off the address is typed as four separate octets, so the shared
             // helper, which fills the free edit, does not serve here.
             TFrameKZV_Ziel& p = *page.Rows[0];
             p.EditName1->UserSetText("A");
             const char* o[4] = {"10", "0", "0", "1"};
             for (int k = 0; k < 4; ++k)
                 p.Address().OctetFrame()->EditAdr[k]->UserSetText(o[k]);
             p.EditKZVPort1->UserSetText("0");
             p.EditKZVId->UserSetText("1");
         },
         MsgAllg("MsgIpErrorDatF")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set before Open so that the page comes up with the matching address entry; a page
        // already open needs UpdateLayout to follow the option.
        HostNames(c.hostNames);
        TFrame_KZV& page = Open();
        c.edit(page);
        StoreRefused(page, c.message);
    }
}

TEST_F(KzvPage, AddressTextsOnLoadAndRowsEmptied) {
    rtl::ToRecordText(Z(0).Name, "A");
    rtl::ToRecordText(Z(0).AdrPort, "kzv.example.net:4000");
    rtl::ToRecordText(Z(1).Name, "B");
    rtl::ToRecordText(Z(1).AdrPort, "192.0.2.1");
    rtl::ToRecordText(Z(2).Name, "C");
    // Port 255 counts as no port, so the edit stays empty although the text has one.
    rtl::ToRecordText(Z(2).AdrPort, "192.0.2.2:255");
    Z(0).ValidTime = 0;
    TFrame_KZV& page = Open();
    EXPECT_EQ(page.Rows[0]->EditKZVAdr1->Text(), "kzv.example.net");
    EXPECT_EQ(page.Rows[0]->EditKZVPort1->Text(), "4000");
    EXPECT_EQ(+Z(0).Port[0], 4000u); // loading writes the port of the text
    EXPECT_EQ(page.Rows[0]->EditValidTime->Text(), "60");
    EXPECT_EQ(page.Rows[1]->EditKZVAdr1->Text(), "192.0.2.1");
    EXPECT_EQ(page.Rows[1]->EditKZVPort1->Text(), "");
    EXPECT_EQ(page.Rows[2]->EditKZVPort1->Text(), "");

    // Without host names the octet entry shows the text's octets.
    HostNames(false);
    page.UpdateLayout();
    TFrameIP_Adr* octets = page.Rows[1]->Address().OctetFrame();
    ASSERT_NE(octets, nullptr);
    EXPECT_FALSE(page.Rows[1]->EditKZVAdr1->Visible());
    EXPECT_EQ(octets->EditAdr[3]->Text(), "1");
    // A row whose name is emptied is stored empty, without a message.
    page.Rows[1]->EditName1->UserSetText("");
    page.Rows[1]->EditKZVPort1->UserSetText("");
    // A named primary without an id would be refused, and so would row 2 below without a port,
    // since its 255 was shown as empty.
    page.Rows[0]->EditKZVId->UserSetText("42");
    page.Rows[2]->EditKZVPort1->UserSetText("5002");
    page.LoadStore(1);
    ASSERT_EQ(Doc().StoreError, 0);
    EXPECT_STREQ(Z(1).Name, "");
    EXPECT_STREQ(Z(1).AdrPort, "");
    // An emptied row gets 255 in its octets, not 0.
    EXPECT_EQ(Z(1).OwnAdr[0][0], 255);
    EXPECT_STREQ(Z(2).AdrPort, "192.0.2.2:5002");
    EXPECT_STREQ(Z(0).AdrPort, "0.0.0.0:4000"); // a host name gives octets of 0
}

TEST_F(KzvPage, PathListAndRowsByDeviceAndCustomerNumber) {
    D().Geraet.DevTyp = 2;
    harness.Gf().SetCentralServerZielDefaults(2);
    rtl::ToRecordText(K().KndNr, "4711");
    // Cleared last, after the setup, so that a later change of the flag can come only from opening
    // the page.
    Doc().CfgModified = 0;
    TFrame_KZV& page = Open();
    // Device type 2 fixes the path at item 1; the list is locked but keeps both entries.
    EXPECT_EQ(page.Rows[0]->CoBoxVbDir1->ItemIndex(), 1);
    EXPECT_FALSE(page.Rows[0]->CoBoxVbDir1->Enabled());
    EXPECT_EQ(page.Rows[0]->CoBoxVbDir1->Items().Count(), 2);
    // The id of an empty record shows the customer number; looking at it changes nothing.
    EXPECT_EQ(page.Rows[0]->EditKZVId->Text(), "4711");
    EXPECT_EQ(Doc().CfgModified, 0);
    // An untouched page is what keeps the proposed id from being stored when the user merely
    // leaves.
    EXPECT_FALSE(page.Touched());
    // Only the primary row shows the id, the options and the times.
    EXPECT_TRUE(page.Rows[0]->EditValidTime->Visible());
    EXPECT_FALSE(page.Rows[1]->EditKZVId->Visible());
    EXPECT_FALSE(page.Rows[1]->EditValidTime->Visible());
    // This edit is hidden even on the primary row, unlike the validity time.
    EXPECT_FALSE(page.Rows[0]->EditReRouteIVal->Visible());
}

} // namespace
