// The PPP destinations on their tree page and embedded in a path page, and the PPP destination
// picker: every field as record bytes and through the image, the refusals, the usage check as
// the user meets it, the DNS modes, the rows a list owns, and the picker's entries and words.
#include "PathsFixture.h"

#include "core/fields/PppZiel.h"
#include "ui/paths/FramePPP.h"
#include "ui/paths/FramePPPRemote.h"
#include "ui/paths/FramePPPZiel.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/Label.h"
#include "vcl/ScrollBox.h"

namespace pathstest {
namespace {

// Checks the PPP destination rows, first in the list on the tree page and in a second list beside
// it, then the picker that selects one of these destinations. Opening a page fills its rows from
// the PppZiel records, and Store writes them back row by row until one refuses. Message boxes are
// announced before the step that raises them, since that step also decides whether the row is
// written. The picker tests bypass the page harness: they define named destinations in the record,
// build the picker on the form and call its LoadStore themselves, with 0 to fill and 1 to store.
class PppPage : public PathsTest {
protected:
    TFrame_PPP& Open() { return PathsTest::Open<TFrame_PPP>(TPageSlot::PPP, 14); }
    // Sets the octets from left to right. The list must not be longer than the address has edits,
    // as the index is not checked.
    static void Address(TFramePPP_Ziel::TAddress& a, std::initializer_list<const char*> octets) {
        int i = 0;
        for (const char* o : octets)
            a.Octet[i++]->UserSetText(o);
    }
    // Puts each octet in brackets so that empty ones stay visible: 10 followed by three empty
    // octets gives "[10][][][]".
    static std::string Shown(const TFramePPP_Ziel::TAddress& a) {
        std::string s;
        for (const TEdit* e : a.Octet)
            s += "[" + e->Text() + "]";
        return s;
    }
    // Builds the text a row reports for a bad address. Rows count from 0 and the message from 1,
    // so row 1 gives "2: " followed by the column caption and the error text.
    std::string IpMessage(const TFrame_PPP& list, int row) const {
        return std::to_string(row + 1) + ": " + list.LabelIP->Caption() + ", " +
               harness.Ctx().MsgAllgText("MsgIPAdrError");
    }
};

TEST_F(PppPage, FieldsAreTheRecordsBytesAndSurviveTheImage) {
    Device(9);
    TFrame_PPP& list = Open();
    ASSERT_EQ(list.Rows().size(), 1u);
    TFramePPP_Ziel& r = *list.Rows()[0];
    EXPECT_EQ(r.EditName1->Text(), harness.Ctx().Text("PPP", "IP_PPPZiel")) << "the default name";
    // The default name is shown in the edit, but that must not count as a change by the user.
    EXPECT_EQ(Doc().CfgModified, 0) << "filling marks nothing";
    r.EditName1->UserSetText("Provider");
    r.CoBoxPrtk1->UserSelect(2);
    r.EditUser1->UserType("user@example");
    r.EditPwd1->UserType("secret");
    Address(r.EditIp1Adr, {"10", "1", "2", "3"});
    Address(r.EditIp2Adr, {"10", "1", "2", "254"});
    // The second entry is stored as 3, not as its index 1, so index and stored mode must not be
    // mixed up.
    r.CoBoxDNSTyp->UserSelect(1);
    Address(r.EditDns1Adr, {"8", "8", "8", "8"});
    r.EditVBTime1->UserSetText("120");
    r.EditIdelTime1->UserSetText("45");
    r.ChBoxFirewall->UserClick();
    r.ChBoxPing->UserClick();
    ASSERT_TRUE(Store());
    const TCfgPppZiel& z = D().PppZiel[0];
    EXPECT_EQ(Txt(&z, 0, 21), "Provider");
    // The name takes 21 bytes, so the words after it sit at odd offsets in the packed record. U32
    // copies the four bytes for that reason instead of dereferencing a pointer.
    EXPECT_EQ(U32(&z, 21), 2u);
    EXPECT_EQ(U32(&z, 29), 0u);
    EXPECT_EQ(Txt(&z, 33, 51), "user@example");
    EXPECT_EQ(Txt(&z, 84, 21), "secret");
    EXPECT_EQ(U32(&z, 105), 3u) << "the second entry is no DNS from the peer";
    EXPECT_EQ(U32(&z, 109), 1u);
    EXPECT_EQ(U32(&z, 113), 1u);
    const std::uint8_t ip1[4] = {10, 1, 2, 3}, dns1[4] = {8, 8, 8, 8};
    // Addresses are stored as four bytes in typed order, first octet first, so they are compared
    // as bytes and not as one number.
    EXPECT_EQ(std::memcmp(z.Ip1Adr, ip1, 4), 0);
    EXPECT_EQ(std::memcmp(z.Dns1Adr, dns1, 4), 0);
    EXPECT_EQ(U32(&z, 137), 120u);
    EXPECT_EQ(U32(&z, 141), 45u);
    namespace F = fields::PppZiel;
    auto back = ThroughImage();
    ExpectSameFields(*back, {F::Name, F::Protokoll, F::VbDir, F::User, F::Pwd, F::DNSTyp, F::Firewall,
                             F::Ping, F::Ip1Adr, F::Ip2Adr, F::Dns1Adr, F::Perma, F::VBTime, F::IdelTime});
}

TEST_F(PppPage, AnAddressIsFourOctetsOrNoneAndTheRowNamesItsPlace) {
    struct Case {
        std::initializer_list<const char*> octets;
        bool refused;
        // The text Shown gives after a reload; an empty string skips that comparison.
        const char* stored;
    };
    // All four octets empty is a valid "no address", three of four is not. 255 is the upper limit
    // and 256 is refused, while "000" is accepted and comes back as 0.
    const Case cases[] = {
        {{"", "", "", ""}, false, "[][][][]"},     {{"192", "168", "0", "1"}, false, "[192][168][0][1]"},
        {{"255", "255", "255", "255"}, false, ""}, {{"10", "0", "0", ""}, true, ""},
        {{"256", "0", "0", "1"}, true, ""},        {{"000", "1", "1", "1"}, false, "[0][1][1][1]"},
    };
    Device(9);
    for (const Case& c : cases) {
        SCOPED_TRACE(*c.octets.begin());
        // The page is opened anew for each case on the same record, so a row starts with whatever
        // the last accepted case stored.
        TFrame_PPP& list = Open();
        TFramePPP_Ziel& r = *list.Rows()[0];
        Address(r.EditIp1Adr, c.octets);
        const auto before = D().PppZiel[0];
        if (c.refused) dialogs.ExpectBox(IpMessage(list, 0));
        EXPECT_EQ(Store(), !c.refused);
        if (c.refused) {
            EXPECT_EQ(std::memcmp(&before, &D().PppZiel[0], sizeof before), 0) << "nothing of the row";
        } else if (c.stored[0] != 0) {
            // Refills the row from the record, so the comparison sees what was stored and not what
            // was typed.
            r.LoadStore(0);
            EXPECT_EQ(Shown(r.EditIp1Adr), c.stored);
        }
    }
    TFrame_PPP& list = Open();
    list.Rows()[0]->EditIp2Adr.Octet[1]->UserPaste("1x");
    EXPECT_EQ(list.Rows()[0]->EditIp2Adr.Octet[1]->Text(), "") << "a pasted letter empties the octet";
}

TEST_F(PppPage, AnOutgoingIsdnIpDestinationNeedsItsNodeAndAuthenticationUserAndPassword) {
    Device(2);
    TFrame_PPP& list = Open();
    TFramePPP_Ziel& r = *list.Rows()[0];
    r.CoBoxPrtk1->UserSelect(1);
    EXPECT_TRUE(r.EditUser1->Enabled());
    r.EditUser1->UserType("u");
    const auto before = D().PppZiel[0];
    // Node and password are both missing here, but only the node is reported, because it is
    // checked first. The password message follows once the node is filled in.
    dialogs.ExpectBox("1: " + harness.Ctx().MsgAllgText("MsgPPPEinwKnotenError"));
    EXPECT_FALSE(Store());
    r.EditEinwKnoten->UserType("0191011");
    dialogs.ExpectBox("1: " + harness.Ctx().MsgAllgText("MsgPPPUserPwdError"));
    EXPECT_FALSE(Store());
    // The copy was taken before both attempts, so it covers the two refusals together.
    EXPECT_EQ(std::memcmp(&before, &D().PppZiel[0], sizeof before), 0) << "not even the path word";
    r.EditPwd1->UserType("p");
    ASSERT_TRUE(Store());
    EXPECT_EQ(W(D().PppZiel[0].Weg), 0u);
    EXPECT_STREQ(D().PppZiel[0].EinwKnoten, "0191011");
    r.CoBoxVbDir1->UserSelect(1);
    EXPECT_EQ(r.EditEinwKnoten->Text(), "") << "an incoming destination dials no node";
    EXPECT_FALSE(r.EditEinwKnoten->Enabled());
    // The same row now passes without a node, because that demand holds for outgoing destinations
    // only.
    ASSERT_TRUE(Store());
    // Without authentication there is nothing to log in with, so the user name is emptied and the
    // password is locked.
    r.CoBoxPrtk1->UserSelect(0);
    EXPECT_EQ(r.EditUser1->Text(), "");
    EXPECT_FALSE(r.EditPwd1->Enabled());
}

TEST_F(PppPage, TimesFollowThePermanenceAndANamedLimitlessDestinationIsStoredWithAMessage) {
    Device(9);
    TFrame_PPP& list = Open();
    TFramePPP_Ziel& r = *list.Rows()[0];
    // An emptied time takes its own default at once: 30 for the idle time, 0 for the connection
    // time.
    r.EditIdelTime1->UserSetText("");
    EXPECT_EQ(r.EditIdelTime1->Text(), "30");
    r.EditVBTime1->UserSetText("");
    EXPECT_EQ(r.EditVBTime1->Text(), "0");
    r.ChBoxPerma->UserClick();
    EXPECT_EQ(r.EditIdelTime1->Text(), "0");
    EXPECT_FALSE(r.EditVBTime1->Enabled());
    // An idle time of 0 is accepted here because the destination is permanent.
    ASSERT_TRUE(Store());
    r.ChBoxPerma->UserClick();
    EXPECT_EQ(r.EditIdelTime1->Text(), "30");
    // Now the destination is not permanent and both times are 0, so nothing would ever end the
    // connection.
    r.EditIdelTime1->UserSetText("0");
    dialogs.ExpectBox(harness.Ctx().Text("PPP", "MsgVbDauer"));
    EXPECT_FALSE(Store());
    // Unlike the address and password refusals, this one sets the error but still writes the row.
    EXPECT_EQ(W(D().PppZiel[0].IdelTime), 0u) << "stored all the same";
}

TEST_F(PppPage, DnsModesOneAndTwoLoadAsThemselves) {
    Device(9);
    for (std::uint32_t mode : {1u, 2u}) {
        SCOPED_TRACE(mode);
        D().PppZiel[0].DNSTyp = mode;
        D().PppZiel[0].Dns1Adr[0] = 9;
        TFrame_PPP& list = Open();
        TFramePPP_Ziel& r = *list.Rows()[0];
        ASSERT_EQ(r.CoBoxDNSTyp->Items().Count(), 3);
        // Modes 1 and 2 both appear at index 1, the entry that gives 3 on a fresh row. The store
        // must therefore keep the loaded mode instead of deriving it from the index.
        EXPECT_EQ(r.CoBoxDNSTyp->ItemIndex(), 1);
        EXPECT_TRUE(r.EditDns1Adr.Octet[0]->Enabled());
        ASSERT_TRUE(Store());
        EXPECT_EQ(W(D().PppZiel[0].DNSTyp), mode);
        EXPECT_EQ(D().PppZiel[0].Dns1Adr[0], 9) << "the servers stay";
    }
    // With mode 0 the list has two entries again, so the third one depends on the loaded record.
    D().PppZiel[0].DNSTyp = 0;
    TFramePPP_Ziel& r = *Open().Rows()[0];
    EXPECT_EQ(r.CoBoxDNSTyp->Items().Count(), 2);
    EXPECT_FALSE(r.EditDns1Adr.Octet[0]->Enabled());
}

TEST_F(PppPage, ADestinationInUseKeepsItsNameAndItsDirection) {
    Device(2, 4);
    rtl::ToRecordText(D().PppZiel[3].Name, "Inbound");
    D().PppZiel[3].VbDir = 1;
    // The remote-access row refers to the destination by its record number, counted from 0. Record
    // 3 is the row that the messages below call 4.
    D().WegISDN.Fernzugang[5].Ppp = 1;
    D().WegISDN.Fernzugang[5].PppZiel = 3;
    TFrame_PPP& list = Open();
    ASSERT_EQ(list.Rows().size(), 8u);
    TFramePPP_Ziel& r = *list.Rows()[3];
    r.EditName1->UserSetText("");
    dialogs.ExpectBox("4: " + harness.Ctx().Text("PPP", "MsgZielBenutztFernzugang"));
    // The usage check for the name runs when the edit is left, so the handler is called directly
    // after the text is cleared.
    r.EditName1Exit(nullptr);
    EXPECT_EQ(r.EditName1->Text(), "Inbound");
    dialogs.ExpectBox("4: " + harness.Ctx().Text("PPP", "MsgZielBenutztFerzugKommend"));
    // The remote-access row needs an incoming destination, so the change to outgoing is reported
    // and taken back to item 1.
    r.CoBoxVbDir1->UserSelect(0);
    EXPECT_EQ(r.CoBoxVbDir1->ItemIndex(), 1);

    // Unused, the emptied name clears the row and the store writes the empty record.
    D().WegISDN.Fernzugang[5].Ppp = 0;
    // The access row still holds number 3, but with its Ppp flag at 0 that number no longer counts
    // as use.
    r.EditName1->UserSetText("");
    r.EditName1Exit(nullptr);
    ASSERT_TRUE(Store());
    EXPECT_STREQ(D().PppZiel[3].Name, "");
    EXPECT_EQ(W(D().PppZiel[3].VbDir), 0u);
    // An empty record is not all zeros: its idle time is 30, the value Device gives a fresh
    // record.
    EXPECT_EQ(W(D().PppZiel[3].IdelTime), 30u);
}

TEST_F(PppPage, TheStoreStopsAtTheFirstRowThatRefuses) {
    Device(7);
    TFrame_PPP& list = Open();
    ASSERT_EQ(list.Rows().size(), 2u);
    list.Rows()[0]->EditName1->UserSetText("First");
    list.Rows()[1]->EditName1->UserSetText("Second");
    Address(list.Rows()[1]->EditIp1Adr, {"1", "", "", ""});
    dialogs.ExpectBox(IpMessage(list, 1));
    EXPECT_FALSE(Store());
    // Rows stored before the refusal stay stored; nothing is rolled back.
    EXPECT_STREQ(D().PppZiel[0].Name, "First");
    EXPECT_STREQ(D().PppZiel[1].Name, "") << "the refusing row stored nothing";
    EXPECT_FALSE(list.Rows()[0]->CoBoxVbDir1->Enabled()) << "type 7 knows outgoing destinations only";
}

TEST_F(PppPage, TwoListsOnScreenEachStoreTheirOwnRows) {
    Device(3);
    TFrame_PPP& page = Open();
    auto second = std::make_unique<TFrame_PPP>(&harness.Form(), ppp::TListKind::ExtUnit, harness.Args());
    ASSERT_EQ(second->Rows().size(), 3u);
    // Each list must create its own rows. If they were shared, deleting one list would take the
    // other's rows away.
    EXPECT_NE(second->Rows()[0], page.Rows()[0]);
    second->Rows()[2]->EditName1->UserSetText("Unit");
    // The second list goes before the store, so the name typed into it must reach neither the
    // record nor the page that remains.
    second.reset();
    page.Rows()[0]->EditName1->UserSetText("Page's own");
    ASSERT_TRUE(Store());
    EXPECT_STREQ(D().PppZiel[0].Name, "Page's own");
    EXPECT_STREQ(D().PppZiel[2].Name, "") << "the deleted list's row is gone with it";
}

TEST_F(PppPage, TheTreePageOfTheUmtsAndGprsDeviceShowsTheUmtsDestination) {
    Device(12);
    TFrame_PPP& list = Open();
    ASSERT_EQ(list.Rows().size(), 2u);
    EXPECT_TRUE(list.Rows()[0]->Visible());
    // The second row exists and is filled, but stays hidden. Code that walks Rows() must expect
    // rows the user cannot see.
    EXPECT_FALSE(list.Rows()[1]->Visible());
    EXPECT_EQ(list.Rows()[0]->CoBoxPrtk1->Items().Count(), 3) << "no CHAP-or-PAP for the UMTS destination";
    EXPECT_EQ(list.Rows()[1]->EditName1->Text(), harness.Ctx().Text("PPP", "GPRS_PPPZiel"));
}

class PppPicker : public PathsTest {
protected:
    // The picker belongs to the test and is not the harness's open page, so Store does not reach
    // it and the tests call its LoadStore.
    std::unique_ptr<TFramePPPFernZuga> Make(TFramePPPFernZuga::TSpec spec) {
        return std::make_unique<TFramePPPFernZuga>(&harness.Form(), std::move(spec), harness.Args());
    }
    // A destination is offered only if it has a name and the wanted direction: 1 is incoming, 0
    // outgoing.
    void Define(int n, std::uint32_t direction, const char* name) {
        rtl::ToRecordText(D().PppZiel[n].Name, name);
        D().PppZiel[n].VbDir = direction;
    }
};

TEST_F(PppPicker, ListsTheNamedDestinationsOfItsDirectionAndStoresTheChoice) {
    Device(2, 4);
    Define(0, 1, "In0");
    Define(1, 0, "Out1");
    Define(2, 1, "In2");
    Define(5, 1, "In5");
    TCfgFernzugangIsdn& row = D().WegISDN.Fernzugang[6];
    // A leftover value that shows whether the store really clears the word.
    row.PppOpt = 99;
    TFramePPPFernZuga::TSpec spec;
    spec.Row = 6;
    bool none = true;
    spec.OnChoice = [&](bool n) { none = n; };
    auto picker = Make(spec);
    // One entry for none plus the three incoming destinations. Out1 is skipped, so entries 1, 2
    // and 3 stand for records 0, 2 and 5, and index and record number are not interchangeable.
    ASSERT_EQ(picker->CoBoxZiel->Items().Count(), 4);
    EXPECT_EQ(picker->CoBoxZiel->Items()[2], "In2");
    picker->CoBoxZiel->UserSelect(2);
    EXPECT_FALSE(none);
    picker->LoadStore(1);
    EXPECT_EQ(W(row.Ppp), 1u);
    EXPECT_EQ(W(row.PppZiel), 2u);
    EXPECT_EQ(W(row.PppOpt), 0u) << "every store clears the row's word at 157";
    // Record number 0 is valid, so none has to be told by the Ppp flag and not by the number.
    row.PppZiel = 0;
    picker->LoadStore(0);
    EXPECT_EQ(picker->CoBoxZiel->ItemIndex(), 1) << "record 0 is a destination, not none";
    // Disabling overrides the selection: entry 1 is still chosen, yet the store clears the flag.
    picker->EnableControls(false);
    picker->LoadStore(1);
    EXPECT_EQ(W(row.Ppp), 0u) << "a disabled picker stores none";
}

TEST_F(PppPicker, DirectModeStores255ForNoneAndForAStaleDestination) {
    Device(2, 4);
    Define(1, 0, "Out1");
    Define(3, 1, "In3");
    TFramePPPFernZuga::TSpec spec;
    // In direct mode there is no access row with a flag and a number. A single target word holds
    // the record number, and 255 takes the place of the flag.
    spec.Direct = true;
    spec.Direction = 0;
    spec.Target = kit::TFieldAt{&D().WegIP.LanPppZiel};
    spec.Section = "PPP";
    spec.Key = "LabelPPP";
    // Record 3 is an incoming destination while the picker offers outgoing ones, so the stored
    // number matches no entry.
    D().WegIP.LanPppZiel = 3;
    auto picker = Make(spec);
    EXPECT_TRUE(picker->LabelPPPZiel->Visible());
    ASSERT_EQ(picker->CoBoxZiel->Items().Count(), 2);
    EXPECT_EQ(picker->CoBoxZiel->ItemIndex(), 0) << "an incoming destination is not offered";
    // Storing without any selection replaces the unmatched 3 by 255, so a stale reference does not
    // survive a store.
    picker->LoadStore(1);
    EXPECT_EQ(W(D().WegIP.LanPppZiel), 255u);
    picker->CoBoxZiel->UserSelect(1);
    picker->LoadStore(1);
    EXPECT_EQ(W(D().WegIP.LanPppZiel), 1u);
}

} // namespace
} // namespace pathstest
