// The conversion center's operator controls beside the run: the dial button's guards, the
// update button on the configuration the main window shows, the disconnect, and the central
// server's reasons for ending a device connection.
#include "ConvRunFixture.h"

#include "rtl/Timer.h"
#include "ui/kit/CfgPage.h"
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
    ASSERT_EQ(rtl::FromRecordText(form->CfgData.Kopf.CfgName), "DevA");
    ASSERT_NE(rtl::FromRecordText(form->CfgKunde.Firma), "Neue Firma");

    dialogs.ExpectBox(Text("MsgCfgUpdate"), rtl::IDOK);
    cc.ButtonUpdate->UserClick();
    EXPECT_EQ(rtl::FromRecordText(form->CfgKunde.Firma), "Neue Firma");
    // The change waits to be saved, and the open page shows the record as it now stands.
    EXPECT_TRUE(form->AdvSmoothButtonSave->Enabled());
    EXPECT_EQ(form->CfgModified, 1);

    // A row without an update file, and one whose name leaves the update folder, change nothing.
    const std::string ort = rtl::FromRecordText(form->CfgKunde.Ort);
    dialogs.ExpectBox(Text("MsgNoFileUpdate"));
    cc.DBGrid1->UserClickCell(0, PositionOf("Site B"));
    cc.ButtonUpdate->UserClick();
    dialogs.ExpectBox(Text("MsgCfgUpdate"), rtl::IDOK).ExpectBox(Text("MsgUpdateNotRead"));
    cc.DBGrid1->UserClickCell(0, PositionOf("Site C"));
    cc.ButtonUpdate->UserClick();
    EXPECT_EQ(rtl::FromRecordText(form->CfgKunde.Ort), ort);
    EXPECT_EQ(rtl::FromRecordText(form->CfgKunde.Firma), "Neue Firma");
    EXPECT_TRUE(dialogs.AllUsed());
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
        EXPECT_EQ(form->MenuDateiSave->Enabled(), c.Shown) << c.Site;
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
    form->CfgKunde.ViewOnly = 1;
    cc.ButtonTrennenClick(nullptr);
    ASSERT_TRUE(loop.AdvanceUntil([&] { return !cc.TimerDisconnet->Enabled(); }, 5000));
    const std::uint32_t viewOnly = form->CfgKunde.ViewOnly;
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
