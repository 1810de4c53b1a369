// The conversion center's operator controls beside the run: the dial button's guards, the
// update button on the configuration the main window shows, the disconnect, and the central
// server's reasons for ending a device connection.
#include "ConvRunFixture.h"

#include "crypto/UsrFile.h"
#include "rtl/Files.h"
#include "rtl/Timer.h"
#include "ui/kit/CfgPage.h"
#include "ui/main/MainMenuTable.h"
#include "vcl/Panel.h"
#include "vcl/TreeView.h"

#include <cstring>

namespace convrun {
namespace {

using namespace convcenter;

class OperatorControlsTest : public ConvRunTest {};

TEST_F(OperatorControlsTest, DialAsksForThePasswordAndTheUserAndStartsNothingWithout) {
    sim::SimDevice& dev = Device(DeviceImage(9, "DevA", "Site A"));
    Table({RowOf({{fStandort, "Site A"}, {fWeg, "IP"}, {fRufnummer, OnTcp(dev)}})});
    TFormConversion_Center& cc = Open();
    cc.DBGrid1->UserClickCell(0, 0);
    struct TCase {
        const char* Pwd;
        const char* User;
        const char* Key;
    };
    for (const TCase& c : {TCase{"", "tech", "MsgRemoteOhnePWD"}, TCase{"1234", "", "MsgUserError"}}) {
        cc.DBEditPwd->SetText(c.Pwd);
        cc.DBEditUser->SetText(c.User);
        dialogs.ExpectBox(Text(c.Key));
        cc.ButtonAnwahl->UserClick();
        EXPECT_EQ(cc.CfgDaten_ISDN1, nullptr) << c.Key;
        EXPECT_EQ(TcpOf(0).Connections(), 0);
    }
    // In read mode the run goes over the chosen rows: none chosen, it says so.
    cc.DBEditPwd->SetText("1234");
    cc.DBEditUser->SetText("tech");
    cc.ChBoxReadModus->UserClick();
    ASSERT_TRUE(cc.DBGrid1->SelectedRows().empty());
    dialogs.ExpectBox(Text("MsgNoRowChosen"));
    cc.ButtonAnwahl->UserClick();
    loop.RunUntilIdle();
    EXPECT_EQ(TcpOf(0).Connections(), 0);
    EXPECT_TRUE(dialogs.AllUsed());
}

TEST_F(OperatorControlsTest, TheUpdateButtonChangesTheOpenConfigurationAndThePagesShowIt) {
    const Bytes image = DeviceImage(9, "DevA", "Site A");
    tmp.Write("user/Daten/DevA." + form->Ctx().TypText[9], std::string(image.begin(), image.end()));
    tmp.Write("user/Update/upd1.ini", "[Kunde]\r\nFirma=Neue Firma\r\n");
    // Beside the update folder, where no row's name may reach.
    tmp.Write("user/upd2.ini", "[Kunde]\r\nOrt=Anderswo\r\n");
    Table({RowOf({{fStandort, "Site A"},
                  {fDateiname, "DevA"},
                  {fJQTyp, rtl::Utf8ToCp1252(form->Ctx().TypText[9])},
                  {fWeg, "IP"},
                  {fRufnummer, "127.0.0.1:1"},
                  {fUpdate, "upd1.ini"}}),
           RowOf({{fStandort, "Site B"}, {fDateiname, "DevA"}, {fWeg, "IP"}, {fRufnummer, "127.0.0.1:2"}}),
           RowOf({{fStandort, "Site C"},
                  {fDateiname, "DevA"},
                  {fWeg, "IP"},
                  {fRufnummer, "127.0.0.1:3"},
                  {fUpdate, "../upd2.ini"}})});
    TFormConversion_Center& cc = Open();
    cc.DBGrid1->UserClickCell(0, PositionOf("Site A"));
    ASSERT_EQ(rtl::FromRecordText(form->Doc().CfgData.Kopf.CfgName), "DevA");
    ASSERT_NE(rtl::FromRecordText(form->Doc().CfgKunde.Firma), "Neue Firma");

    dialogs.ExpectBox(Text("MsgCfgUpdate"), rtl::IDOK);
    cc.ButtonUpdate->UserClick();
    EXPECT_EQ(rtl::FromRecordText(form->Doc().CfgKunde.Firma), "Neue Firma");
    // The change waits to be saved, and the open page shows the record as it now stands.
    EXPECT_TRUE(form->AdvSmoothButtonSave->Enabled());
    EXPECT_EQ(form->Doc().CfgModified, 1);

    // A row without an update file, and one whose name leaves the update folder, change nothing.
    const std::string ort = rtl::FromRecordText(form->Doc().CfgKunde.Ort);
    dialogs.ExpectBox(Text("MsgNoFileUpdate"));
    cc.DBGrid1->UserClickCell(0, PositionOf("Site B"));
    cc.ButtonUpdate->UserClick();
    dialogs.ExpectBox(Text("MsgCfgUpdate"), rtl::IDOK).ExpectBox(Text("MsgUpdateNotRead"));
    cc.DBGrid1->UserClickCell(0, PositionOf("Site C"));
    cc.ButtonUpdate->UserClick();
    EXPECT_EQ(rtl::FromRecordText(form->Doc().CfgKunde.Ort), ort);
    EXPECT_EQ(rtl::FromRecordText(form->Doc().CfgKunde.Firma), "Neue Firma");
    EXPECT_TRUE(dialogs.AllUsed());
}

// A cancelled save question opens nothing: the row is opened when it is chosen again, and
// its update file never reaches the configuration still open.
TEST_F(OperatorControlsTest, AfterACancelledSaveQuestionTheRowOpensLaterAndItsUpdateWaits) {
    const std::string type = rtl::Utf8ToCp1252(form->Ctx().TypText[9]);
    for (const char* name : {"DevA", "DevB"}) {
        const Bytes image = DeviceImage(9, name, name);
        tmp.Write(std::string("user/Daten/") + name + "." + form->Ctx().TypText[9],
                  std::string(image.begin(), image.end()));
    }
    tmp.Write("user/Update/updB.ini", "[Kunde]\r\nFirma=Firma B\r\n");
    Table({RowOf({{fStandort, "Site A"}, {fDateiname, "DevA"}, {fJQTyp, type}, {fWeg, "IP"}, {fRufnummer, "127.0.0.1:1"}}),
           RowOf({{fStandort, "Site B"},
                  {fDateiname, "DevB"},
                  {fJQTyp, type},
                  {fWeg, "IP"},
                  {fRufnummer, "127.0.0.1:2"},
                  {fUpdate, "updB.ini"}})});
    TFormConversion_Center& cc = Open();
    cc.DBGrid1->UserClickCell(0, PositionOf("Site A"));
    ASSERT_EQ(cc.CurrentFile, "DevA");
    // Renamed in the main window: no row names the open configuration any more.
    rtl::ToRecordText(form->Doc().CfgData.Kopf.CfgName, "Renamed");
    const std::string firma = rtl::FromRecordText(form->Doc().CfgKunde.Firma);
    form->Doc().CfgModified = 1;
    dialogs.ExpectBox("", rtl::IDCANCEL);
    cc.DBGrid1->UserClickCell(0, PositionOf("Site B"));
    loop.RunUntilIdle();
    EXPECT_EQ(cc.CurrentFile, "DevA") << "nothing else was opened";
    ASSERT_EQ(cc.CurrentRecord(), cc.Table().ViewRecord(PositionOf("Site B")));

    dialogs.ExpectBox(Text("MsgSendOtherCfg"));
    cc.ButtonUpdate->UserClick();
    EXPECT_EQ(rtl::FromRecordText(form->Doc().CfgKunde.Firma), firma);
    EXPECT_EQ(rtl::FromRecordText(form->Doc().CfgData.Kopf.CfgName), "Renamed");

    // Chosen again, the row asks again and, answered, opens.
    cc.DBGrid1->UserClickCell(0, PositionOf("Site A"));
    dialogs.ExpectBox("", rtl::IDNO);
    cc.DBGrid1->UserClickCell(0, PositionOf("Site B"));
    loop.RunUntilIdle();
    EXPECT_EQ(cc.CurrentFile, "DevB");
    EXPECT_EQ(rtl::FromRecordText(form->Doc().CfgData.Kopf.CfgName), "DevB");
    dialogs.ExpectBox(Text("MsgCfgUpdate"), rtl::IDOK);
    cc.ButtonUpdate->UserClick();
    EXPECT_EQ(rtl::FromRecordText(form->Doc().CfgKunde.Firma), "Firma B");
    EXPECT_TRUE(dialogs.AllUsed());
}

// The key look-up when the password edit is left: the entry for password, address and port
// gives the key; a list without it (its end is its first empty entry) leaves neither the key
// nor the user; without a file both stay as typed.
TEST_F(OperatorControlsTest, TheKeyLookUpTakesTheMatchingKeyAndEmptiesKeyAndUserOtherwise) {
    TFormConversion_Center& cc = Open();
    const std::string key32(32, 'A');
    struct TCase {
        const char* What;
        std::vector<std::string> Entries; // none: no file
        std::string Key;
        std::string User;
    };
    const std::vector<TCase> cases = {
        {"no file", {}, "typed", "tech"},
        {"matching entry", {"other;srv;1;" + std::string(32, 'B'), "pw;srv;4711;" + key32}, key32, "tech"},
        {"first entry empty", {"", "pw;srv;4711;" + key32}, "", ""},
        {"no entry matches", {"pw;srv;4712;" + key32}, "", ""},
    };
    crypto::UsrFileKey fileKey;
    std::string problem;
    ASSERT_TRUE(crypto::ReadUsrFileKey(form->SettingsFileName(), fileKey.bytes, problem)) << problem;
    const std::string usr = crypto::UsrFilePath(form->SettingsFileName());
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        if (c.Entries.empty()) {
            rtl::DeleteFile(usr);
        } else {
            crypto::UsrEntries entries;
            std::copy(c.Entries.begin(), c.Entries.end(), entries.begin());
            std::string error;
            ASSERT_TRUE(crypto::WriteUsrFile(usr, fileKey.bytes, entries, &error)) << error;
        }
        cc.EditKZVPwd->UserFocus();
        cc.EditKZVAdr->SetText("srv");
        cc.EditKZVPort->SetText("4711");
        cc.EditKZVKey->SetText("typed");
        cc.DBEditUser->SetText("tech");
        cc.EditKZVPwd->SetText("pw");
        cc.EditKZVAdr->UserFocus();
        EXPECT_EQ(cc.EditKZVKey->Text(), c.Key);
        EXPECT_EQ(cc.DBEditUser->Text(), c.User);
    }
}

// Moving through the table shows each row's configuration as File > Open would, and a row
// without a customer file shows none.
TEST_F(OperatorControlsTest, MovingToARowShowsItsConfigurationWithItsPageTreeOrNoneWithoutAFile) {
    const Bytes image = DeviceImage(9, "DevA", "Site A");
    const std::string type = rtl::Utf8ToCp1252(form->Ctx().TypText[9]);
    tmp.Write("user/Daten/DevA." + form->Ctx().TypText[9], std::string(image.begin(), image.end()));
    Table({RowOf({{fStandort, "Site A"},
                  {fDateiname, "DevA"},
                  {fJQTyp, type},
                  {fWeg, "IP"},
                  {fRufnummer, "127.0.0.1:1"}}),
           RowOf({{fStandort, "Site B"}, {fWeg, "IP"}, {fRufnummer, "127.0.0.1:2"}}),
           RowOf({{fStandort, "Site C"},
                  {fDateiname, "Gone"},
                  {fJQTyp, type},
                  {fWeg, "IP"},
                  {fRufnummer, "127.0.0.1:3"}})});
    TFormConversion_Center& cc = Open();
    struct TCase {
        const char* Site;
        bool Shown;
    };
    for (const TCase& c :
         {TCase{"Site B", false}, TCase{"Site A", true}, TCase{"Site C", false}, TCase{"Site A", true}}) {
        // The missing file may be told; what matters here is what the window shows after it.
        if (c.Site == std::string("Site C")) dialogs.AnswerAllBoxes(rtl::IDOK);
        cc.DBGrid1->UserClickCell(0, PositionOf(c.Site));
        loop.RunUntilIdle();
        EXPECT_EQ(form->TreeView->Visible(), c.Shown) << c.Site;
        EXPECT_EQ(form->MenuItem(TMenuId::MenuDateiSave)->Enabled(), c.Shown) << c.Site;
        EXPECT_EQ(form->Caption().find("DevA") != std::string::npos, c.Shown)
            << c.Site << ": " << form->Caption();
        if (c.Shown) {
            ASSERT_NE(form->TreeView->Selected(), nullptr) << c.Site;
            EXPECT_EQ(form->TreeView->Selected()->AbsoluteIndex(), 1) << c.Site;
        }
    }
}

TEST_F(OperatorControlsTest, ADisconnectLeavesALockedConfigurationLocked) {
    Table({RowOf({{fStandort, "Site A"}, {fWeg, "IP"}, {fRufnummer, "127.0.0.1:1"}})});
    TFormConversion_Center& cc = Open();
    form->Doc().CfgKunde.ViewOnly = 1;
    cc.ButtonTrennenClick(nullptr);
    ASSERT_TRUE(loop.AdvanceUntil([&] { return !cc.TimerDisconnet->Enabled(); }, 5000));
    const std::uint32_t viewOnly = form->Doc().CfgKunde.ViewOnly;
    EXPECT_EQ(viewOnly, 1u);
}

TEST_F(OperatorControlsTest, TheKeepAliveCommandRunsTheConversionCentersTimerInServiceCentreMode) {
    TFormConversion_Center& cc = Open();
    ASSERT_EQ(form->FormDatTransfer, nullptr);
    form->HlpDskCommand(9, 1, 0);
    EXPECT_TRUE(cc.TimerKeepAlive->Enabled());
    EXPECT_EQ(cc.TimerKeepAlive->Interval(), 9000u);
    form->HlpDskCommand(9, 0, 0);
    EXPECT_FALSE(cc.TimerKeepAlive->Enabled());
}

TEST_F(OperatorControlsTest, AServerReasonWithoutTextIsAnEmptyLineAndOneBeyondTheTableIsLogged) {
    TFormConversion_Center& cc = Open();
    const TStrings& lines = cc.RichEditVerbInfos->Lines();
    const int before = lines.Count();
    for (int reason : {40, -1})
        cc.ServerDisconnectReason(reason);
    EXPECT_EQ(lines.Count(), before);
    for (int reason : {7, 9})
        cc.ServerDisconnectReason(reason);
    ASSERT_EQ(lines.Count(), before + 2);
    EXPECT_EQ(lines[before], "");
    EXPECT_EQ(lines[before + 1], "");
    cc.ServerDisconnectReason(0);
    ASSERT_EQ(lines.Count(), before + 3);
    EXPECT_EQ(lines[before + 2], cc.KzvDevTrennTxt[0]);
}

} // namespace
} // namespace convrun
