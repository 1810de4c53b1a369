// The port-forwarding page: its rows, numbered by their place in the list, the rules it writes
// packed to the front, adding and deleting a rule, and a refused rule with the record left as
// it was.
#include "IpNetPageFixture.h"

#include "support/Golden.h"
#include "ui/ipnet/FramePortForwarding.h"
#include "ui/ipnet/FramePortForwardingRecord.h"
#include "vcl/Button.h"
#include "vcl/ComboBox.h"

#include <cstring>
#include <memory>

namespace ipnettest {
namespace {

// Fixture for the port forwarding tests. Rules go straight into the configuration record before
// Open, so that the page fills its rows from them. The tests then work the page through its
// controls, and RuleText reads the record back as one line of text per rule.
class PortForward : public IpNetPageTest {
protected:
    // The cast is unchecked, so "1" has to be the key under which the harness opens this page.
    TFramePortForW& Open() { return static_cast<TFramePortForW&>(harness.OpenHosted("1")); }
    // Hands out a reference into the live configuration even though the method is const. The index
    // is not checked and must stay within 0 to 4.
    TCfgPortForward& Record(int i) const { return Cfg().PortForward[i]; }
    // Protocol and the Res020 bytes are left alone, so a rule set here reads back with protocol 0
    // unless the test changes it.
    void Rule(int i, std::uint32_t ext, std::uint32_t in, std::array<std::uint8_t, 4> adr) const {
        Record(i).Active = 1;
        Record(i).ExtPort = ext;
        Record(i).IntPort = in;
        SetAddress(Record(i).IpAdr, adr);
    }
    static void Type(TFramePortFwdRec& row, const char* ext, const char* adr, const char* in) {
        row.EditPort1->UserSetText(ext);
        TypeAddress(*row.AddrEntry, adr);
        row.EditPort2->UserSetText(in);
    }
    std::string RuleText(int i) const {
        const TCfgPortForward& r = Record(i);
        return std::to_string(r.Active) + " " + std::to_string(r.Protocol) + " " + std::to_string(r.ExtPort) +
               " " + Dotted(r.IpAdr) + " " + std::to_string(r.IntPort);
    }
};

TEST_F(PortForward, AnEmptyRecordShowsOneUntouchedRowThatStoresAsTheFirstRule) {
    Record(4).Res020[0] = 0x5A; // the bytes the page does not own
    TFramePortForW& page = Open();
    ASSERT_EQ(page.Rows().size(), 1u);
    TFramePortFwdRec& row = *page.Rows()[0];
    EXPECT_EQ(row.EditPort1->Text(), "0");
    EXPECT_EQ(row.EditPort2->Text(), "0");
    EXPECT_EQ(Shown(*row.AddrEntry), "0.0.0.0");
    EXPECT_EQ(row.CoBoxProtokoll->Text(), Text("PortForWarding", "TxtPrtk1"));
    EXPECT_TRUE(page.ButtonNewPort->Visible());
    EXPECT_EQ(std::uint32_t{Record(0).Active}, 0u) << "opening the page changes nothing";
    EXPECT_EQ(harness.Doc().CfgModified, 0) << "filling marks nothing modified";

    page.LoadStore(1);
    EXPECT_EQ(harness.Doc().StoreError, 0);
    // The leading 1 was 0 when the page opened: storing makes the visible row an active rule even
    // though its ports and address are all zero.
    EXPECT_EQ(RuleText(0), "1 0 0 0.0.0.0 0");
    EXPECT_EQ(Record(4).Res020[0], 0x5A);
}

TEST_F(PortForward, PortTextsStayNumbersInRangeAndTheInternalPortFollowsTheExternal) {
    TFramePortForW& page = Open();
    TFramePortFwdRec& row = *page.Rows()[0];
    struct Case {
        const char* Typed;
        const char* Shown;
    };
    // 70000 is cut to the largest port, 65535, which itself passes unchanged. Leading zeros are
    // dropped, and an emptied field turns into "0".
    for (const Case& c :
         {Case{"70000", "65535"}, Case{"0080", "80"}, Case{"", "0"}, Case{"65535", "65535"}}) {
        row.EditPort2->UserSetText(c.Typed);
        EXPECT_EQ(row.EditPort2->Text(), c.Shown) << c.Typed;
    }
    // Typed key by key after the field was emptied: the "0" it shows then is typed over.
    row.EditPort2->UserSetText("");
    for (char c : std::string("443"))
        row.EditPort2->UserKeyPress(c);
    EXPECT_EQ(row.EditPort2->Text(), "443");
    // An internal port of 0 counts as not given, which is the condition for taking over the
    // external one.
    row.EditPort2->UserSetText("0");
    row.EditPort1->UserSetText("8080");
    // The copy is tested by running the exit handler directly, with the field as its own sender.
    // The first run turns 0 into 8080; the second finds 8080 there and does not replace it with
    // 80.
    row.EditPort1->OnExit(row.EditPort1);
    EXPECT_EQ(row.EditPort2->Text(), "8080");
    row.EditPort1->UserSetText("80");
    row.EditPort1->OnExit(row.EditPort1);
    EXPECT_EQ(row.EditPort2->Text(), "8080") << "a given internal port stays";
}

TEST_F(PortForward, RowsAreNumberedByTheirPlaceAndStoredPackedToTheFront) {
    // Slots 0 and 2 stay empty on purpose: the rows close the gaps, so slot 1 becomes the first
    // row and slot 3 the second.
    Rule(1, 80, 8080, {192, 168, 1, 10});
    Rule(3, 443, 443, {192, 168, 1, 11});
    Record(3).Protocol = 1;
    Record(3).Res020[2] = 0x77;
    TFramePortForW& page = Open();
    ASSERT_EQ(page.Rows().size(), 2u);
    EXPECT_EQ(page.Rows()[1]->EditPort1->Text(), "443");
    EXPECT_EQ(page.Rows()[1]->CoBoxProtokoll->ItemIndex(), 1);

    // The second row's rule is half typed: the message names the row by its place, 2, and
    // nothing is written.
    page.Rows()[1]->EditPort2->UserSetText("0");
    // The copy takes all five slots as raw bytes, so the later comparison also covers Res020. The
    // array size must match the record's, because memcpy uses the size of the source.
    const auto before = std::make_unique<std::array<TCfgPortForward, 5>>();
    std::memcpy(before->data(), Cfg().PortForward, sizeof Cfg().PortForward);
    const std::string refusal = Text("PortForWarding", "TxtZeile") + ": 2 --> " + Msg("MsgKonfigError");
    dialogs.ExpectBox(refusal);
    page.LoadStore(1);
    EXPECT_EQ(harness.Doc().StoreError, 1);
    ASSERT_EQ(dialogs.Shown().size(), 1u);
    EXPECT_EQ(dialogs.Shown()[0].text, refusal);
    EXPECT_EQ(std::memcmp(before->data(), Cfg().PortForward, sizeof Cfg().PortForward), 0);

    page.Rows()[1]->EditPort2->UserSetText("4443");
    page.LoadStore(1);
    ASSERT_EQ(harness.Doc().StoreError, 0);
    EXPECT_EQ(RuleText(0), "1 0 80 192.168.1.10 8080");
    EXPECT_EQ(RuleText(1), "1 1 443 192.168.1.11 4443");
    // The rule from slot 3 now lives in slot 1, so its old slot must be cleared, or port 443 would
    // be forwarded twice.
    for (int i = 2; i < 5; ++i)
        EXPECT_EQ(RuleText(i), "0 0 0 0.0.0.0 0") << i;
    // Res020 belongs to the slot and not to the rule: the byte stays in slot 3 although the rule
    // moved to slot 1.
    EXPECT_EQ(Record(3).Res020[2], 0x77);
}

TEST_F(PortForward, ANewRuleNeedsTheLastRowCompleteAndFiveAreTheMost) {
    TFramePortForW& page = Open();
    page.ButtonNewPort->UserClick();
    EXPECT_EQ(page.Rows().size(), 1u) << "the untouched row gets no follower";
    // At the start of a pass the page has n rows. The last one is completed and the click adds row
    // n + 1, so the pass with n = 4 creates the fifth.
    for (int n = 1; n < 5; ++n) {
        // The temporary strings live until the end of the whole call, which keeps the c_str()
        // pointers valid inside Type.
        Type(*page.Rows().back(), std::to_string(1000 + n).c_str(),
             ("192.168.1." + std::to_string(n)).c_str(), "22");
        page.ButtonNewPort->UserClick();
        ASSERT_EQ(page.Rows().size(), static_cast<std::size_t>(n + 1));
        const TFramePortFwdRec& last = *page.Rows().back();
        // The button moves to 10 below the newest row. After the fifth row it is hidden, so its
        // position is not checked then.
        if (n < 4) {
            EXPECT_EQ(page.ButtonNewPort->Top(), last.Top() + last.Height() + 10);
        }
    }
    EXPECT_FALSE(page.ButtonNewPort->Visible());
    EXPECT_EQ(harness.Doc().CfgModified, 1);
}

TEST_F(PortForward, DeletingARowStoresTheOthersMovedUp) {
    Rule(0, 21, 21, {192, 168, 1, 1});
    Rule(1, 22, 22, {192, 168, 1, 2});
    Rule(2, 23, 23, {192, 168, 1, 3});
    TFramePortForW& page = Open();
    ASSERT_EQ(page.Rows().size(), 3u);
    page.Rows()[1]->ButtonDel->UserClick();
    ASSERT_EQ(page.Rows().size(), 2u);
    // No LoadStore(1) comes before this: the click on the delete button has itself written the
    // record. Port 23 moves from slot 2 to slot 1, and slot 2 is cleared.
    EXPECT_EQ(RuleText(0), "1 0 21 192.168.1.1 21");
    EXPECT_EQ(RuleText(1), "1 0 23 192.168.1.3 23");
    EXPECT_EQ(RuleText(2), "0 0 0 0.0.0.0 0");
    EXPECT_EQ(page.Rows()[1]->EditPort1->Text(), "23");
    const TFramePortFwdRec& last = *page.Rows().back();
    EXPECT_EQ(page.ButtonNewPort->Top(), last.Top() + last.Height() + 10);
    EXPECT_EQ(harness.Doc().CfgModified, 1);
}

TEST_F(PortForward, GoldenControlTree) {
    // One filled rule puts values other than the defaults into the dumped control tree, which is
    // compared with the stored "PortForward" result.
    Rule(0, 80, 8080, {192, 168, 1, 10});
    Open();
    testing_support::ExpectGolden(ORVELL_GOLDEN_DIR, "PortForward", harness.Dump());
}

} // namespace
} // namespace ipnettest
