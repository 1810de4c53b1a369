// The remote-access page and its rows driven as a user drives them: the rows of each path as
// record bytes and through the image, the rules between the rights, the acknowledgement and
// its announcement, the remote destination, the interface functions, the IP rows' addresses,
// the check across the rows, the release source, and a load that writes nothing.
#include "PathsFixture.h"

#include "core/fields/FernzugangGsm.h"
#include "core/fields/FernzugangIp.h"
#include "core/fields/FernzugangIsdn.h"
#include "rtl/Files.h"
#include "ui/kit/FrameIpAdr.h"
#include "ui/paths/FrameFernzugaAllg.h"
#include "ui/paths/FrameFernzugaRec.h"
#include "ui/paths/FramePPPRemote.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/Label.h"
#include "vcl/StyledControls.h"

#include <filesystem>
#include <fstream>

namespace pathstest {
namespace {

// Works through the remote-access page on devices with ISDN, GSM and IP paths and checks what its
// rows store, which rights exclude each other and when a store is refused. Options, interface
// ports and announcement files decide what a row offers, so they are set up after Device and
// before the page opens. On Store the rows go first, and a row that refuses keeps the page's own
// words from being written. The check across the rows comes after they are stored, and clearing
// unused callbacks comes last. The larger cases compare record bytes or send the record through an
// image.
class RemotePage : public PathsTest {
protected:
    TFrame_FernzugaAllg& Open() { return PathsTest::Open<TFrame_FernzugaAllg>(TPageSlot::FernzugaAllg, 22); }
    // path is the position on the page and not the kind of path: position 0 is ISDN on type 1 but
    // IP on type 9, and position 1 is GSM on type 1 but IP on type 2.
    TFrame_FernzugaRec& Row(TFrame_FernzugaAllg& p, int path, int row) {
        return *p.Rows[static_cast<std::size_t>(path)][static_cast<std::size_t>(row)];
    }
    // Makes a port active with the given function. The columns for panel and serial rights appear
    // only if a port has a matching function.
    void Slot(int record, int function) {
        D().SchnittstPort[record].Aktiv = 1;
        D().SchnittstPort[record].Funktion = static_cast<std::uint32_t>(function);
    }
    // Creates one file per name in the announcement folder. Four bytes are enough, since the rows
    // only need the file to exist, and they store the name without its extension.
    void Announcements(std::initializer_list<const char*> names) {
        const std::filesystem::path folder = rtl::ToFsPath(harness.Ctx().AnsagePath);
        std::filesystem::create_directories(folder);
        for (const char* n : names)
            std::ofstream(folder / (std::string(n) + ".wav")) << "RIFF";
    }
};

TEST_F(RemotePage, IsdnRowsAreTheRecordsBytesAndSurviveTheImage) {
    Device(1);
    // Makes the remote destination available. ThroughImage copies this option to the document that
    // reads the image.
    K().OptRRuf = 1;
    TFrame_FernzugaAllg& p = Open();
    TFrame_FernzugaRec& r = Row(p, 0, 3);
    EXPECT_EQ(r.Path(), remote::TPathKind::Isdn);
    r.EditMsn->UserType("55");
    r.EditNr->UserType("0891234");
    r.CBoxRufQuitt->UserSelect(1);
    r.ChBoxDtmf->UserClick();
    r.ChBoxPort->UserClick();
    r.ChBoxQev->UserClick();
    EXPECT_TRUE(r.RZiel->Enabled());
    r.RZiel->UserType("#77*");
    p.CBoxRemoteTime->UserSelect(9);
    ASSERT_TRUE(Store());
    const TCfgFernzugangIsdn& f = D().WegISDN.Fernzugang[3];
    EXPECT_EQ(Txt(&f, 0, 21), "0891234");
    EXPECT_EQ(Txt(&f, 21, 21), "55");
    EXPECT_EQ(U32(&f, 42), 1u);
    // With the tone chosen there is no announcement, and the record then holds five dashes instead
    // of an empty text.
    EXPECT_EQ(Txt(&f, 46, 54), "-----");
    EXPECT_EQ(U32(&f, 100), 1u);
    EXPECT_EQ(U32(&f, 104), 1u);
    EXPECT_EQ(U32(&f, 132), 1u);
    EXPECT_EQ(Txt(&f, 136, 21), "#77*");
    EXPECT_EQ(W(D().SysAllg.RemoteTime), 9u);
    namespace F = fields::FernzugangIsdn;
    auto back = ThroughImage();
    // The final 3 selects the access row that was filled in; without it row 0 would be compared.
    ExpectSameFields(
        *back, {F::Nr, F::Msn, F::Mode, F::Qev, F::Dtmf, F::Nsl, F::Serial, F::RRuf, F::Port, F::RZiel}, 3);
}

TEST_F(RemotePage, GsmRowsExcludeRightsAsTheDeviceNeedsAndIsdnRowsKeepThem) {
    Device(1);
    // The same two rights are set on both paths, so that the only difference in the outcome is the
    // kind of row.
    D().WegGSM.Fernzugang[2].Nsl = 1;
    D().WegGSM.Fernzugang[2].Dtmf = 1;
    D().WegISDN.Fernzugang[2].Nsl = 1;
    D().WegISDN.Fernzugang[2].Dtmf = 1;
    TFrame_FernzugaAllg& p = Open();
    TFrame_FernzugaRec& gsm = Row(p, 1, 2);
    EXPECT_TRUE(gsm.ChBoxNsl->Checked());
    EXPECT_FALSE(gsm.ChBoxDtmf->Checked()) << "a GSM row loads as the rules leave it";
    EXPECT_FALSE(gsm.CBoxRufQuitt->Enabled());
    TFrame_FernzugaRec& isdn = Row(p, 0, 2);
    EXPECT_TRUE(isdn.ChBoxNsl->Checked());
    EXPECT_TRUE(isdn.ChBoxDtmf->Checked());
    ASSERT_TRUE(Store());
    // The cleared right reaches the record on the next store, even though the user changed nothing
    // in this row.
    EXPECT_EQ(W(D().WegGSM.Fernzugang[2].Dtmf), 0u);
    EXPECT_EQ(W(D().WegGSM.Fernzugang[2].Mode), 0u);

    // The rights of a GSM row exclude each other as the user ticks them.
    TFrame_FernzugaRec& r = Row(p, 1, 5);
    r.ChBoxPort->UserClick();
    // The last tick wins: DTMF removes the port right, and the next tick removes DTMF in turn.
    // Taking that one away as well frees the acknowledgement box again.
    r.ChBoxDtmf->UserClick();
    EXPECT_FALSE(r.ChBoxPort->Checked());
    r.ChBoxQev->UserClick();
    EXPECT_FALSE(r.ChBoxDtmf->Checked());
    EXPECT_FALSE(r.CBoxRufQuitt->Enabled());
    r.ChBoxQev->UserClick();
    EXPECT_TRUE(r.CBoxRufQuitt->Enabled());
}

TEST_F(RemotePage, TheAcknowledgementStoresItsModeAndACallbackNeedsOne) {
    Device(0);
    Announcements({"Hello"});
    // Only "Hello" has a file, so this row refers to an announcement that cannot be found. It
    // falls back to the tone, and the store later replaces mode 2 by 1 and the name by dashes.
    rtl::ToRecordText(D().WegISDN.Fernzugang[0].Ansage, "Gone");
    D().WegISDN.Fernzugang[0].Mode = 2;
    TFrame_FernzugaAllg& p = Open();
    TFrame_FernzugaRec& r0 = Row(p, 0, 0);
    EXPECT_EQ(r0.CBoxRufQuitt->ItemIndex(), 1) << "an announcement no longer there plays the tone";
    TFrame_FernzugaRec& r1 = Row(p, 0, 1);
    // The callback is refused while the acknowledgement is at none. After the tone has been
    // selected the same click is accepted.
    dialogs.ExpectBox(harness.Ctx().MsgAllgText("MsgRRufError"));
    r1.ChBoxRR->UserClick();
    EXPECT_FALSE(r1.ChBoxRR->Checked()) << "no callback without acknowledgement";
    r1.CBoxRufQuitt->UserSelect(1);
    r1.ChBoxRR->UserClick();
    EXPECT_TRUE(r1.ChBoxRR->Checked());
    // The rule also holds the other way round: with a callback ticked, the acknowledgement cannot
    // be taken away, and the box returns to item 1.
    dialogs.ExpectBox(harness.Ctx().MsgAllgText("MsgRRufFlagDel"));
    r1.CBoxRufQuitt->UserSelect(0);
    EXPECT_EQ(r1.CBoxRufQuitt->ItemIndex(), 1) << "the stored acknowledgement comes back";
    r1.EditNr->UserType("1");
    TFrame_FernzugaRec& r2 = Row(p, 0, 2);
    r2.EditNr->UserType("2");
    r2.ChBoxDtmf->UserClick();
    TFrame_FernzugaRec& r3 = Row(p, 0, 3);
    r3.EditNr->UserType("3");
    // Item 2 is the first announcement, after none and the tone, so it selects "Hello".
    r3.CBoxRufQuitt->UserSelect(2);
    ASSERT_TRUE(Store());
    EXPECT_EQ(W(D().WegISDN.Fernzugang[3].Mode), 2u);
    EXPECT_STREQ(D().WegISDN.Fernzugang[3].Ansage, "Hello");
    EXPECT_EQ(W(D().WegISDN.Fernzugang[0].Mode), 1u);
    EXPECT_STREQ(D().WegISDN.Fernzugang[0].Ansage, "-----");
    EXPECT_EQ(W(D().WegISDN.Fernzugang[1].Mode), 1u);
    // Item 0 has two stored forms: mode 3 when DTMF is ticked, as in row 2, and mode 0 in the
    // untouched row 4. The mode therefore cannot be taken from the item alone.
    EXPECT_EQ(W(D().WegISDN.Fernzugang[2].Mode), 3u) << "none, with DTMF";
    EXPECT_EQ(W(D().WegISDN.Fernzugang[4].Mode), 0u);
}

TEST_F(RemotePage, LoadingWritesNothingAndTheRemoteDestinationStaysWithoutItsOption) {
    for (std::uint32_t viewOnly : {0u, 1u}) {
        SCOPED_TRACE(viewOnly);
        Device(0);
        K().ViewOnly = viewOnly;
        K().OptRRuf = 0;
        rtl::ToRecordText(D().WegISDN.Fernzugang[4].RZiel, "0301");
        D().WegISDN.Fernzugang[4].Qev = 1;
        // A copy of the whole record, kept on the heap because of its size. Comparing all of it
        // also finds a write to an area that has nothing to do with this page.
        const auto before = std::make_unique<TCfgData>(D());
        TFrame_FernzugaAllg& p = Open();
        EXPECT_FALSE(Row(p, 0, 4).RZiel->Visible());
        EXPECT_EQ(std::memcmp(before.get(), &D(), sizeof(TCfgData)), 0)
            << "opening the page wrote the record";
        // Filling the page a second time has to leave the record alone just as the first time did.
        p.Reload();
        EXPECT_EQ(std::memcmp(before.get(), &D(), sizeof(TCfgData)), 0) << "Back's reload wrote the record";
        harness.Close();
    }
}

TEST_F(RemotePage, InterfaceFunctionsShowThePanelAndSerialRightsAndModeOffTakesThemAway) {
    Device(2);
    // Function 8 brings the panel right and function 2 the serial right, each on a port of its
    // own.
    Slot(3, 8);
    Slot(4, 2);
    // Gives the IP path its remote-access port. The IP row's service right is enabled below
    // because of it, while the panel right stays locked for want of a panel port.
    D().WegIP.TcpRPort = 23;
    TFrame_FernzugaAllg& p = Open();
    TFrame_FernzugaRec& isdn = Row(p, 0, 0);
    EXPECT_TRUE(isdn.ChBoxGma->Visible());
    EXPECT_TRUE(isdn.ChBoxSerial->Visible());
    EXPECT_TRUE(p.LabelSerial[0]->Visible());
    EXPECT_EQ(p.LabelGMA[0]->Caption(), p.Text("LabelABI"));
    EXPECT_TRUE(p.CBoxFreigabe->Visible());
    ASSERT_EQ(p.CBoxFreigabe->Items().Count(), 2);
    // The panel right locks the message and serial rights of the same row, and the second click
    // frees them again.
    isdn.ChBoxGma->UserClick();
    EXPECT_FALSE(isdn.ChBoxNsl->Enabled());
    EXPECT_FALSE(isdn.ChBoxSerial->Enabled());
    isdn.ChBoxGma->UserClick();
    EXPECT_TRUE(isdn.ChBoxSerial->Enabled());
    p.CBoxFreigabe->UserSelect(1);
    ASSERT_TRUE(Store());
    EXPECT_EQ(W(D().SchnittstAllg.FernzuFreigabeAbi), 1u) << "the ABI panel's word";

    // An IP row without the path's remote-access port cannot get that right.
    TFrame_FernzugaRec& ip = Row(p, 1, 0);
    EXPECT_EQ(ip.Path(), remote::TPathKind::Ip);
    EXPECT_TRUE(ip.ChBoxQev->Enabled());
    EXPECT_FALSE(ip.ChBoxGma->Enabled()) << "no panel port on the IP path";

    // Remote access off: the service, panel and serial rights go, the IP path with them.
    isdn.ChBoxQev->UserClick();
    // Device turned remote access on, so it is switched off here with the page open. UpdateLayout
    // makes the page take notice, and it removes the tick as well as hiding the box.
    K().FernzuOn = 0;
    p.UpdateLayout();
    EXPECT_FALSE(isdn.ChBoxQev->Checked());
    EXPECT_FALSE(isdn.ChBoxQev->Visible());
    EXPECT_FALSE(p.PanelWay[1]->Visible());
    EXPECT_TRUE(p.PanelWay[0]->Visible());
}

TEST_F(RemotePage, IpRowsTakeAnAddressAndARefusedOneStopsThePage) {
    Device(9);
    D().WegIP.TcpRPort = 23;
    TFrame_FernzugaAllg& p = Open();
    TFrame_FernzugaRec& r = Row(p, 0, 1);
    // The address entry exists in IP rows and is reached through a pointer, so the test stops here
    // rather than dereference null.
    ASSERT_NE(r.IpAdrEntry, nullptr);
    EXPECT_FALSE(p.CBoxRemoteTime->Visible());
    const char* octets[4] = {"192", "168", "7", "9"};
    for (int i = 0; i < 4; ++i)
        r.IpAdrEntry->EditAdr[i]->UserSetText(octets[i]);
    r.ChBoxQev->UserClick();
    ASSERT_TRUE(Store());
    const std::uint8_t want[4] = {192, 168, 7, 9};
    EXPECT_EQ(std::memcmp(D().WegIP.Fernzugang[1].IpAdr, want, 4), 0);
    EXPECT_EQ(W(D().WegIP.Fernzugang[1].Qev), 1u);
    namespace F = fields::FernzugangIp;
    auto back = ThroughImage();
    ExpectSameFields(*back, {F::IpAdr, F::Qev, F::Gma, F::Serial}, 1);

    // Record and box are made to differ, 4 against 7. If the page wrote its own words before
    // asking the rows, the 7 would be in the record after the refusal.
    D().SysAllg.RemoteTime = 4;
    // The box is hidden on this device, so it is set from code and not as a user would.
    p.CBoxRemoteTime->SetItemIndex(7);
    r.IpAdrEntry->EditAdr[3]->UserSetText("300");
    dialogs.ExpectBox(harness.Ctx().MsgAllgText("MsgIPAdrError"));
    EXPECT_FALSE(Store());
    EXPECT_EQ(W(D().SysAllg.RemoteTime), 4u) << "the page's own words wait for the rows";
}

TEST_F(RemotePage, TheCheckAcrossTheRowsRefusesWithItsMessageAfterStoring) {
    Device(10);
    // These routines ask for a callback that no access row grants. They show whether the clearing
    // step has run.
    for (std::uint32_t i = 0; i < 4; ++i)
        D().RoutineNsl[i].RRuf = 1;
    TFrame_FernzugaAllg& p = Open();
    // On a GSM row the text of EditMsn ends up in the record's Nr field, as the check of row 6
    // below shows.
    Row(p, 0, 1).EditMsn->UserType("0171");
    Row(p, 0, 6).EditMsn->UserType("0171");
    dialogs.ExpectBox(harness.Ctx().MsgAllgText("MsgFernSameGsmNr"));
    EXPECT_FALSE(Store());
    // This refusal comes after the rows are written, so a false result from Store does not mean
    // that the record is unchanged.
    EXPECT_STREQ(D().WegGSM.Fernzugang[6].Nr, "0171") << "the rows are stored all the same";
    EXPECT_EQ(W(D().RoutineNsl[0].RRuf), 1u) << "no callback clearing after a refusal";
    // With 0171 and 0172 the numbers differ, the check passes and the step after it clears the
    // callbacks.
    Row(p, 0, 6).EditMsn->UserSetText("0172");
    ASSERT_TRUE(Store());
    EXPECT_EQ(W(D().RoutineNsl[0].RRuf), 0u) << "no row asks for a callback";
}

TEST_F(RemotePage, IsdnRowsOfAPacketDeviceOfVariantFourPickAnIncomingPppDestination) {
    Device(2, 4);
    rtl::ToRecordText(D().PppZiel[1].Name, "Dial-in");
    D().PppZiel[1].VbDir = 1;
    // Provides a panel, so that the locked panel right further down can only come from the choice
    // of a PPP destination.
    Slot(3, 8);
    TFrame_FernzugaAllg& p = Open();
    EXPECT_FALSE(p.PanelWay[1]->Visible()) << "variant 4 shows the ISDN path alone";
    EXPECT_TRUE(p.LabelPPP->Visible());
    TFrame_FernzugaRec& r = Row(p, 0, 2);
    ASSERT_NE(r.Picker, nullptr);
    // None and the one incoming destination. Entry 1 happens to be record 1, since record 0 has no
    // name.
    ASSERT_EQ(r.Picker->CoBoxZiel->Items().Count(), 2);
    r.Picker->CoBoxZiel->UserSelect(1);
    EXPECT_FALSE(r.ChBoxGma->Enabled()) << "a row over PPP reaches no panel";
    r.EditNr->UserType("030");
    // The row's picker is stored along with the row; no separate call is needed as in the tests
    // that build a picker alone.
    ASSERT_TRUE(Store());
    EXPECT_EQ(W(D().WegISDN.Fernzugang[2].Ppp), 1u);
    EXPECT_EQ(W(D().WegISDN.Fernzugang[2].PppZiel), 1u);
}

} // namespace
} // namespace pathstest
