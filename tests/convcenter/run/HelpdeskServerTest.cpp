// The conversion center's helpdesk action on a row whose way is the central server: the
// window registers with the stand-in server, asks it for the row's device, and the main
// window's helpdesk view shows that device live over the server; its commands go back the
// same way; the disconnect, a device that goes behind the server and a server link that
// breaks leave no view, session or stale engine behind; the registration stays for the next
// row unless its link went.
#include "ConvRunFixture.h"

#include "link/Cfgdatenfkt.h"
#include "rtl/EventLoop.h"
#include "rtl/Timer.h"
#include "ui/helpdesk/FormClock.h"
#include "ui/transfer/FormDatTransfer.h"
#include "vcl/Application.h"
#include "vcl/Button.h"
#include "vcl/DateTimePicker.h"
#include "vcl/Label.h"
#include "vcl/StatusBar.h"
#include "vcl/TreeView.h"

namespace convrun {
namespace {

using namespace convcenter;

class HelpdeskServerTest : public ConvRunTest {
protected:
    static constexpr const char* kDeviceId = "471100000001";

    ~HelpdeskServerTest() override { Application->OnModalBegin = nullptr; }

    /// An IP device behind the stand-in server whose row "Site A" names its customer file
    /// "DevA" in the data folder and its server id; the window open with that row chosen.
    TFormConversion_Center& OpenOnServerDevice() {
        const Bytes image = DeviceImage(9, "DevA", "Site A");
        tmp.Write("user/Daten/DevA." + form->Ctx().TypText[9], std::string(image.begin(), image.end()));
        device = &Device(image, [](sim::SimSettings& s) {
            s.identity.devType = 9;
            s.identity.serial = "SER0000A";
            s.identity.fwMajor = 7;
            s.identity.fwMinor = 11;
            s.identity.devTypeText = "\x01IP V7.11";
            s.helpdesk.state.lines[2].rest = false; // line 3 triggered from the start
            // It reports only what changes: a quiet session, as an installed device's often is.
            s.helpdesk.statusIntervalMs = 3600000;
        });
        Server().AddDevice(kDeviceId, *device);
        Table({RowOf({{fStandort, "Site A"},
                      {fDateiname, "DevA"},
                      {fJQTyp, rtl::Utf8ToCp1252(form->Ctx().TypText[9])},
                      {fWeg, "KZV"},
                      {fRufnummer, kDeviceId}})});
        TFormConversion_Center& cc = Open();
        cc.DBGrid1->UserClickCell(0, 0);
        EXPECT_EQ(rtl::FromRecordText(form->Doc().CfgData.Kopf.CfgName), "DevA");
        return cc;
    }
    /// The helpdesk chosen and dialled: the view that shows the device's new session, logged in
    /// and with its status come; null when none came.
    TFrame_HlpDsk* DialHelpdesk(TFormConversion_Center& cc) {
        const int logins = device->Stats().logins;
        cc.RadioButtonHelpdesk->UserClick();
        cc.ButtonAnwahl->UserClick();
        // A session of its own: a view taken again shows the last one's state until then.
        const bool live = loop.AdvanceUntil(
            [&] {
                return device->Stats().logins > logins && device->StatusStreamOn() && Live(form->HlpDskFrame);
            },
            120 * 1000);
        EXPECT_TRUE(live) << Info() << LogTail();
        return live ? form->HlpDskFrame : nullptr;
    }
    /// The device's session is over and nothing of it is left in the windows; the server's
    /// registration stays, with no device behind it, unless its link went.
    void ExpectSessionGone(TFormConversion_Center& cc, bool registered = true) {
        EXPECT_TRUE(form->HlpDskFrame == nullptr || !form->HlpDskFrame->Visible());
        EXPECT_EQ(cc.CfgDaten_ISDN1, nullptr);
        if (registered) {
            ASSERT_NE(cc.CfgDaten_KZV, nullptr) << "the registration stays for the next row";
            EXPECT_EQ(cc.CfgDaten_KZV->ServerDevConnected, 0u);
        } else {
            EXPECT_EQ(cc.CfgDaten_KZV, nullptr);
        }
        EXPECT_EQ(cc.ButtonKZVDisconnect->Enabled(), registered) << "the lamp and its buttons";
        EXPECT_EQ(cc.ButtonKZVConnect->Enabled(), !registered);
        EXPECT_FALSE(server->DeviceConnected());
        EXPECT_EQ(server->Registered(), registered);
        EXPECT_EQ(form->ActiveConnection(), nullptr) << "no command reaches the server's link";
        EXPECT_EQ(form->SwitchConnection(), nullptr);
        EXPECT_FALSE(cc.ButtonTrennen->Enabled());
        EXPECT_TRUE(cc.ButtonAnwahl->Enabled());
        EXPECT_FALSE(cc.TimerDisconnet->Enabled());
        EXPECT_TRUE(form->TreeView->Visible());
        EXPECT_FALSE(form->TreeViewHlpdsk->Visible());
        EXPECT_TRUE(form->BitBtnBeenden->Enabled()) << "the main window takes input again";
        EXPECT_FALSE(form->AdvSmoothButtonHlpDsk->Enabled()) << "still the service-centre mode";
        // A command given now goes nowhere: nothing is sent to the server for a device.
        const std::size_t logged = ReadUserFile("OrvellExtHlpDsk.log").size();
        form->SendSwitchOrClock(0, 0, 0, "");
        form->HlpDskCommand(17);
        form->HlpDskCommand(19);
        EXPECT_EQ(ReadUserFile("OrvellExtHlpDsk.log").find("KZVB_KT_DATA", logged), std::string::npos);
    }

    sim::SimDevice* device = nullptr;
};

TEST_F(HelpdeskServerTest, TheViewShowsTheDeviceBehindTheServerLiveItsCommandsGoThroughAndDisconnectEndsIt) {
    TFormConversion_Center& cc = OpenOnServerDevice();
    TFrame_HlpDsk* view = DialHelpdesk(cc);
    ASSERT_NE(view, nullptr);
    TFrame_HlpDsk& v = *view;
    // The row's id went to the server, which connected the device after the registration.
    EXPECT_EQ(server->Stats().registrations, 1);
    EXPECT_EQ(server->Stats().deviceConnects, 1);
    EXPECT_EQ(server->ConnectedDeviceId(), kDeviceId);
    EXPECT_TRUE(device->LoggedIn());
    EXPECT_EQ(cc.VerbAktion, static_cast<std::uint32_t>(Cfg_Daten_Fkt::HELPDESK));
    EXPECT_EQ(form->ActiveConnection(), cc.CfgDaten_KZV);
    EXPECT_EQ(cc.CfgDaten_ISDN1, nullptr);

    // The system information and the status fill the view and its tree as the device reports.
    EXPECT_EQ(v.HdDevTyp, 9u);
    EXPECT_EQ(v.LabelKundeWert->Caption(), "Site A");
    EXPECT_EQ(form->StatusBar->Panels()[2]->Text(), "SER0000A");
    EXPECT_NE(v.LabelDeviceTypeWert->Caption().find("7.11"), std::string::npos)
        << v.LabelDeviceTypeWert->Caption();
    ASSERT_GE(form->TreeViewHlpdsk->Items().Count(), 2);
    EXPECT_TRUE(form->TreeViewHlpdsk->Visible());
    EXPECT_FALSE(form->TreeView->Visible());
    EXPECT_EQ(Shown(v.LineLed[0]), 2);
    EXPECT_EQ(Shown(v.LineLed[2]), 3);
    EXPECT_TRUE(v.ButtonClockSet->Enabled());
    EXPECT_EQ(v.LocalLink, 0) << "the server's way holds no local rights";
    EXPECT_TRUE(cc.ButtonTrennen->Enabled());
    // The answer supervision lets a quiet helpdesk session be.
    loop.Advance(60 * 1000);
    EXPECT_TRUE(Live(form->HlpDskFrame));
    EXPECT_TRUE(server->DeviceConnected());

    // A line change on the device shows at once.
    device->ChangeHelpdesk([](sim::HelpdeskState& h) {
        h.lines[2].rest = true;
        h.lines[5].rest = false;
    });
    EXPECT_TRUE(
        loop.AdvanceUntil([&] { return Shown(v.LineLed[5]) == 3 && Shown(v.LineLed[2]) == 2; }, 30000))
        << LogTail();

    // The clock set from the view reaches the device through the server.
    Application->OnModalBegin = [](TCustomForm& f) {
        auto* d = dynamic_cast<TForm_Clock*>(&f);
        ASSERT_NE(d, nullptr) << f.ClassName();
        rtl::EventLoop::Get().Post([d] {
            d->DatePicker->UserSetDateTime(TDateTime{2031, 2, 28, 0, 0, 0});
            d->TimePicker->UserSetDateTime(TDateTime{1899, 12, 30, 23, 59, 58});
            d->ButtonClockSend->UserClick();
        });
    };
    const int dataIn = server->Stats().dataIn;
    v.ButtonClockSet->UserClick();
    Application->OnModalBegin = nullptr;
    ASSERT_TRUE(loop.AdvanceUntil([&] { return device->Clock().has_value(); }, 30000)) << LogTail();
    const sim::DeviceClock set = *device->Clock();
    EXPECT_EQ(std::vector<int>({set.year, set.month, set.day, set.hour, set.minute, set.second}),
              std::vector<int>({31, 2, 28, 23, 59, 58}));
    EXPECT_GT(server->Stats().dataIn, dataIn);

    // The disconnect ends the device's connection at the server; the view goes with it.
    cc.ButtonTrennen->UserClick();
    EXPECT_EQ(form->HlpDskFrame, nullptr);
    ASSERT_TRUE(
        loop.AdvanceUntil([&] { return !cc.TimerDisconnet->Enabled() && !server->DeviceConnected(); }, 30000))
        << LogTail();
    EXPECT_EQ(server->Stats().deviceDisconnects, 1);
    EXPECT_TRUE(InfoHas(cc.KzvDevTrennTxt[0])) << Info();
    ExpectSessionGone(cc);
    EXPECT_TRUE(dialogs.AllUsed());

    // The next dial takes the standing registration: the device is asked for again and the
    // session starts afresh.
    TFrame_HlpDsk* again = DialHelpdesk(cc);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(server->Stats().registrations, 1);
    EXPECT_EQ(server->Stats().deviceConnects, 2);
    EXPECT_EQ(Shown(again->LineLed[5]), 3);
}

// The server's word on the device reaches a transfer dialog that stands beside the conversion
// center as well; a reason without text is an empty line in both.
TEST_F(HelpdeskServerTest, TheServersWordOnTheDeviceReachesATransferDialogToo) {
    TFormConversion_Center& cc = OpenOnServerDevice();
    ASSERT_NE(DialHelpdesk(cc), nullptr);
    form->OpenDatTransfer("1");
    ASSERT_NE(form->FormDatTransfer, nullptr);
    const TStrings& own = cc.RichEditVerbInfos->Lines();
    const TStrings& beside = form->FormDatTransfer->RichEditVerbInfos->Lines();
    const int ownBefore = own.Count(), besideBefore = beside.Count();
    server->DisconnectDevice(7);
    ASSERT_TRUE(loop.AdvanceUntil([&] { return own.Count() > ownBefore && beside.Count() > besideBefore; }, 30000))
        << Info() << LogTail();
    EXPECT_EQ(own[ownBefore], "");
    EXPECT_EQ(beside[besideBefore], "");
    ExpectSessionGone(cc);
}

/// How the device behind the server goes in the session: the server tells that it ended its
/// connection, it falls silent without the server noticing, or the link to the server breaks.
enum class Drop { ServerTells, Silent, ServerLink };

class HelpdeskServerDropTest : public HelpdeskServerTest, public ::testing::WithParamInterface<Drop> {};

TEST_P(HelpdeskServerDropTest, ADeviceThatGoesInTheSessionEndsItAndTheRowSaysWhy) {
    TFormConversion_Center& cc = OpenOnServerDevice();
    ASSERT_NE(DialHelpdesk(cc), nullptr);
    std::string why;
    switch (GetParam()) {
    case Drop::ServerTells:
        why = cc.KzvDevTrennTxt[4];
        server->DisconnectDevice(4);
        break;
    case Drop::Silent:
        // The keep-alive finds it gone; the program asks the server to drop it.
        why = cc.MsgVerbTxt[1];
        dialogs.ExpectBox(why);
        server->RemoveDevice(kDeviceId);
        break;
    case Drop::ServerLink:
        why = cc.MsgVerbTxt[15];
        server->DropConnection();
        break;
    }
    ASSERT_TRUE(loop.AdvanceUntil(
        [&] {
            return !server->DeviceConnected() &&
                   (cc.CfgDaten_KZV == nullptr || cc.CfgDaten_KZV->ServerDevConnected == 0) &&
                   !cc.TimerDisconnet->Enabled() && !cc.ButtonTrennen->Enabled();
        },
        120 * 1000))
        << Info() << LogTail();
    loop.RunUntilIdle();
    EXPECT_TRUE(InfoHas(why)) << Info();
    if (GetParam() != Drop::Silent) {
        // Ended without the operator: the row's line tells it, in the program's log too.
        const std::string line = "Site A: " + Text("TxtRowNotDone") + " (" + why + ")";
        EXPECT_TRUE(InfoHas(line)) << Info();
        EXPECT_NE(ReadUserFile("OrvellExtHlpDsk.log").find(line), std::string::npos) << LogTail();
    }
    ExpectSessionGone(cc, GetParam() != Drop::ServerLink);
    EXPECT_TRUE(cc.RadioButtonHelpdesk->Checked()) << "the helpdesk stays the row's action";
    EXPECT_TRUE(dialogs.AllUsed());
    // The row's device, back behind the server, is dialled again at once (registered anew
    // where the link went).
    if (GetParam() == Drop::Silent) server->AddDevice(kDeviceId, *device);
    EXPECT_NE(DialHelpdesk(cc), nullptr);
    EXPECT_EQ(server->Stats().deviceConnects, 2);
    if (GetParam() != Drop::Silent) {
        EXPECT_EQ(server->Stats().registrations, GetParam() == Drop::ServerLink ? 2 : 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Drops, HelpdeskServerDropTest,
                         ::testing::Values(Drop::ServerTells, Drop::Silent, Drop::ServerLink),
                         [](const ::testing::TestParamInfo<Drop>& p) {
                             switch (p.param) {
                             case Drop::ServerTells:
                                 return std::string("ServerTells");
                             case Drop::Silent:
                                 return std::string("Silent");
                             default:
                                 return std::string("ServerLink");
                             }
                         });

} // namespace
} // namespace convrun
