// The helpdesk view on the main window against the simulated device: entered from the
// helpdesk button, connected through the transfer dialog over TCP and the serial line, the
// device's reports shown live, its commands sent, disconnected, reconnected and left.
#include "HelpdeskViewFixture.h"

#include "core/HelpdeskPages.h"
#include "rtl/EventLoop.h"
#include "ui/helpdesk/FormClock.h"
#include "ui/helpdesk/FrameHlpDsk.h"
#include "ui/main/FormHelp.h"
#include "ui/main/MainMenuTable.h"
#include "vcl/ComboBox.h"
#include "vcl/DateTimePicker.h"
#include "vcl/Image.h"
#include "vcl/Label.h"
#include "vcl/Menus.h"
#include "vcl/Panel.h"
#include "vcl/ProgressBar.h"
#include "vcl/TreeView.h"

#include <gtest/gtest.h>

#include <ctime>
#include <vector>

namespace transfertest {
namespace {

class HelpdeskViewTest : public HelpdeskViewFixture {};

TEST_P(HelpdeskViewTest, ShowsTheDeviceLiveAndEndsTheSessionOnDisconnect) {
    sim::SimSettings s;
    s.identity.devType = 2;
    s.helpdesk.state.lines[2].rest = false; // line 3 triggered from the start
    s.helpdesk.state.ports[1].active = true;
    TFrame_HlpDsk& v = Connect(s);
    ASSERT_TRUE(RunUntilVirtual([&] { return Connected(v); }, std::chrono::seconds(120)))
        << Log().substr(Log().size() > 4000 ? Log().size() - 4000 : 0);

    // The system information fills the header and the helpdesk tree.
    EXPECT_EQ(v.HdDevTyp, 2u);
    EXPECT_FALSE(v.FwVersion.empty());
    EXPECT_EQ(v.LabelKundeWert->Caption(), std::string(form->Doc().CfgKunde.KndName));
    ASSERT_GE(form->TreeViewHlpdsk->Items().Count(), 2);
    EXPECT_EQ(form->TreeViewHlpdsk->Items()[0]->Text(), v.TxtTreeRoot);
    EXPECT_EQ(form->TreeViewHlpdsk->Items()[1]->Text().rfind("(0) ", 0), 0u);
    EXPECT_TRUE(form->TreeViewHlpdsk->Visible());
    // Lines and ports as the device reports them.
    EXPECT_EQ(Shown(v.LineLed[0]), 2);
    EXPECT_EQ(Shown(v.LineLed[2]), 3);
    EXPECT_EQ(Shown(v.PortLed[1]), 2) << "active";
    EXPECT_EQ(Shown(v.PortLed[0]), 3);
    EXPECT_EQ(Shown(v.PortLed[9]), TFrame_HlpDsk::kLedNeutral) << "a port the device does not have";
    // Connected: the command buttons are on, the traffic indicator blinks.
    EXPECT_TRUE(v.ButtonTerminal->Enabled());
    EXPECT_TRUE(v.PortButton[0]->Enabled());
    EXPECT_TRUE(v.ButtonAbbruch->Enabled());
    EXPECT_TRUE(v.TimerHlpDskTraffic->Enabled());
    EXPECT_EQ(v.TimerHlpDskTraffic->Interval(), 500u);

    // A change on the device shows at once.
    device->ChangeHelpdesk([](sim::HelpdeskState& h) {
        h.lines[2].rest = true;
        h.lines[5].rest = false;
    });
    EXPECT_TRUE(RunUntilVirtual([&] { return Shown(v.LineLed[5]) == 3 && Shown(v.LineLed[2]) == 2; },
                                std::chrono::seconds(30)));

    // A port switched from the view: the device switches it and reports it.
    v.PortButton[0]->UserClick();
    EXPECT_TRUE(RunUntilVirtual([&] { return Shown(v.PortLed[0]) == 2; }, std::chrono::seconds(30)));
    EXPECT_TRUE(device->Helpdesk().ports[0].active);

    // Disconnect: the reconnect caption first, the buttons off, the stream stops and the
    // device logs out; the transfer dialog takes the next start.
    v.ButtonTrennen->UserClick();
    EXPECT_EQ(v.ButtonTrennen->Caption(), v.TxtVerb);
    EXPECT_FALSE(v.ButtonTerminal->Enabled());
    EXPECT_FALSE(v.TimerHlpDskTraffic->Enabled());
    ASSERT_TRUE(RunUntilVirtual([&] { return form->FormDatTransfer->CfgClass == nullptr; }))
        << Log().substr(Log().size() > 5000 ? Log().size() - 5000 : 0);
    EXPECT_TRUE(RunToIdle(*form->FormDatTransfer));
    EXPECT_NE(Log().find("HDREQ_STATUS_INFO;Start = 0,Abbruch = 1"), std::string::npos);
    EXPECT_EQ(v.ButtonTrennen->Caption(), v.TxtVerb) << "no stale connected state";
}

TEST_P(HelpdeskViewTest, SetsTheDeviceClockAndAsksForTheServiceCentreCall) {
    sim::SimSettings s;
    s.identity.devType = 2;
    TFrame_HlpDsk& v = Connect(s);
    ASSERT_TRUE(
        RunUntilVirtual([&] { return Connected(v) && v.WayType[0] != 0; }, std::chrono::seconds(120)));
    EXPECT_EQ(v.LabelWeg1->Caption(), v.WayTypeName[v.WayType[0]]);

    // The clock dialog sends the computer's date and time as it opened.
    const std::time_t t = std::time(nullptr);
    std::tm now{};
    localtime_r(&t, &now);
    Modal<TForm_Clock>([](TForm_Clock& d) { d.ButtonClockSend->UserClick(); });
    v.ButtonClockSet->UserClick();
    ASSERT_TRUE(RunUntilVirtual([&] { return device->Clock().has_value(); }, std::chrono::seconds(30)));
    EXPECT_EQ(device->Clock()->year, now.tm_year % 100);
    EXPECT_EQ(device->Clock()->month, now.tm_mon + 1);
    EXPECT_EQ(device->Clock()->day, now.tm_mday);

    // A date and time the technician sets: the device holds exactly those afterwards.
    Modal<TForm_Clock>([](TForm_Clock& d) {
        d.DatePicker->UserSetDateTime(TDateTime{2031, 2, 28, 0, 0, 0});
        d.TimePicker->UserSetDateTime(TDateTime{1899, 12, 30, 23, 59, 58});
        d.ButtonClockSend->UserClick();
    });
    v.ButtonClockSet->UserClick();
    ASSERT_TRUE(RunUntilVirtual([&] { return device->Clock()->year == 31; }, std::chrono::seconds(30)));
    const sim::DeviceClock set = *device->Clock();
    EXPECT_EQ(std::vector<int>({set.year, set.month, set.day, set.hour, set.minute, set.second}),
              std::vector<int>({31, 2, 28, 23, 59, 58}));
    // Cancel sends nothing.
    Modal<TForm_Clock>([](TForm_Clock& d) {
        d.TimePicker->UserSetDateTime(TDateTime{1899, 12, 30, 1, 2, 3});
        d.ButtonAbb->UserClick();
    });
    v.ButtonClockSet->UserClick();
    EXPECT_TRUE(RunToIdle(*form->FormDatTransfer));
    EXPECT_EQ(device->Clock()->hour, 23);

    // The call over path 1 (up) with a number longer than the request's field: it is cut.
    const std::string number(30, '7');
    Modal<TFormHelp>([&](TFormHelp& d) {
        EXPECT_TRUE(d.RadioButtonWeg1->Checked());
        EXPECT_TRUE(d.EditWay1->Enabled());
        d.ButtonCall->UserClick(); // no number yet
        d.EditWay1->UserType(number);
        d.ButtonCall->UserClick();
    });
    dialogs.ExpectBox(Text("FormHelp", "MsgNoRufNb"));
    form->MenuItem(TMenuId::MenuServiceCenterHilfeholen)->Click();
    EXPECT_EQ(v.ButtonTrennen->Caption(), v.TxtVerb);
    EXPECT_FALSE(v.ButtonClockSet->Enabled());
    ASSERT_TRUE(RunUntilVirtual([&] { return Requests().find("help call") != std::string::npos; },
                                std::chrono::seconds(30)))
        << Requests();
    EXPECT_NE(Requests().find("help call 0 3 " + number.substr(0, TFormHelp::kNumberMax) + "\n"),
              std::string::npos)
        << Requests();
}

TEST_P(HelpdeskViewTest, APathInItsBlinkingStateBlinksItsLampsUntilItLeavesIt) {
    sim::SimSettings s;
    s.identity.devType = 2;
    // Each status report shows the lamps steadily; at the stream's own pace a report and the
    // blink's tick can fall on one instant of the virtual clock, in either order. The device
    // reports here only what changes (it does so at once), so that the lamps show the blink alone.
    s.helpdesk.statusIntervalMs = 3600000;
    TFrame_HlpDsk& v = Connect(s);
    ASSERT_TRUE(
        RunUntilVirtual([&] { return Connected(v) && v.WayType[0] != 0; }, std::chrono::seconds(120)));
    TImage* isdn = v.Led("ImageLedISDN");
    TImage* way1 = v.Led("ImageLedWeg1");
    EXPECT_FALSE(v.TimerLedFremd->Enabled());
    device->ChangeHelpdesk([](sim::HelpdeskState& h) { h.paths[0].state = 3; });
    ASSERT_TRUE(RunUntilVirtual([&] { return v.TimerLedFremd->Enabled(); }, std::chrono::seconds(30)));
    // Both lamps of path 1 go out and come back together, tick by tick.
    ASSERT_TRUE(RunUntilVirtual([&] { return !isdn->Visible(); }, std::chrono::seconds(5)));
    EXPECT_FALSE(way1->Visible());
    ASSERT_TRUE(RunUntilVirtual([&] { return isdn->Visible(); }, std::chrono::seconds(5)));
    EXPECT_TRUE(way1->Visible());
    ASSERT_TRUE(RunUntilVirtual([&] { return !isdn->Visible(); }, std::chrono::seconds(5)));
    device->ChangeHelpdesk([](sim::HelpdeskState& h) { h.paths[0].state = 1; });
    ASSERT_TRUE(RunUntilVirtual([&] { return !v.TimerLedFremd->Enabled(); }, std::chrono::seconds(30)));
    EXPECT_TRUE(isdn->Visible() && way1->Visible()) << "a steady lamp shows";
}

TEST_P(HelpdeskViewTest, ADeviceThatDropsLeavesTheViewNotConnected) {
    TFrame_HlpDsk& v = Connect();
    ASSERT_TRUE(RunUntilVirtual([&] { return Connected(v); }, std::chrono::seconds(120)));
    dialogs.AnswerAllBoxes(rtl::IDOK);
    DropLink();
    ASSERT_TRUE(
        RunUntilVirtual([&] { return v.ButtonTrennen->Caption() == v.TxtVerb; }, std::chrono::seconds(120)))
        << Log().substr(Log().size() > 5000 ? Log().size() - 5000 : 0);
    EXPECT_TRUE(RunToIdle(*form->FormDatTransfer));
    EXPECT_FALSE(v.ButtonTerminal->Enabled());
    EXPECT_FALSE(v.PortButton[0]->Enabled());
    EXPECT_FALSE(v.TimerHlpDskTraffic->Enabled()) << "no traffic shown on a dead link";
}

TEST_P(HelpdeskViewTest, ShowsTheSystemStatusLiveAndRefusesDamagedReports) {
    sim::SimSettings s;
    s.identity.devType = 3;
    sim::HelpdeskState& h = s.helpdesk.state;
    h.paths[0] = {sim::kPathGsm, 1, true, false, 0, 0, false, {}, {}, {}};
    h.gsm = {20, 1, "Netz Eins", false};
    h.gsmPercent = 57;
    h.system.mainsOk = false;
    h.lines[3].sabotage = true;
    h.lines[4].blocked = true;
    h.system.maintenance = true;
    h.system.maintenanceMinutes = 30;
    h.eth2 = {true, 2, false, true, false, {10, 1, 2, 3}, {255, 0, 0, 0}, {10, 0, 0, 1}, {1, 2, 3, 4, 5, 6}};
    // From the second on, every system status arrives cut short.
    s.helpdesk.reportFaults.push_back({2, sim::HdReportFault::Kind::Cut, 120, 1, -1});
    TFrame_HlpDsk& v = Connect(s);
    ASSERT_TRUE(RunUntilVirtual([&] { return Connected(v) && v.WayType[0] == sim::kPathGsm; },
                                std::chrono::seconds(120)))
        << Log().substr(Log().size() > 4000 ? Log().size() - 4000 : 0);

    // System, paths, signal and IP interface as the device reports them.
    EXPECT_EQ(Shown(v.Led("ImageLedNetzSpg")), 3);
    EXPECT_EQ(Shown(v.Led("ImageLedBattSpg")), 2);
    EXPECT_EQ(Shown(v.Led("ImageLedWeg1")), 2);
    EXPECT_EQ(Shown(v.Led("ImageLedWeg2")), 2);
    EXPECT_EQ(v.LabelWeg1->Caption(), v.WayTypeName[sim::kPathGsm]);
    EXPECT_EQ(v.LabelWeg2->Caption(), v.WayTypeName[sim::kPathIp]);
    EXPECT_TRUE(v.PanelGsmSig->Visible());
    EXPECT_FALSE(v.PanelUmtsSig->Visible());
    EXPECT_EQ(v.L_dBm->Caption(), "-73") << "level 20 of firmware below 7.60";
    EXPECT_EQ(v.LabelinProz->Caption(), "57%");
    EXPECT_EQ(v.LabelProv->Caption(), "Netz Eins");
    EXPECT_EQ(v.LabelSts->Caption(), v.StatusText[1]);
    EXPECT_TRUE(v.PanelGreen->Visible());
    EXPECT_EQ(v.PanelGreen->Position(), 57);
    EXPECT_EQ(v.LabelIpAdr->Caption(), "192.168.1.20");
    EXPECT_EQ(v.LabelIpMac->Caption(), "00-1A-2B-3C-4D-5E");
    EXPECT_EQ(v.LabelLinkUp->Caption(), v.TxtLinkUp);
    ASSERT_EQ(v.CoBoxIpPort->Items().Count(), 1) << "path 2 only carries IP";
    EXPECT_EQ(v.CoBoxIpPort->Items()[0], v.LabelWeg2->Caption());
    EXPECT_EQ(Shown(v.Led("ImageLedKey")), 2);
    // Lines with sabotage and blocked.
    EXPECT_EQ(Shown(v.LineLed[3]), 9);
    EXPECT_EQ(Shown(v.LineLed[4]), 6);
    // Maintenance with 30 minutes left: the countdown runs and shows the minutes.
    EXPECT_EQ(v.ButtonWart->Caption(), v.TxtWartAus);
    EXPECT_EQ(v.WartRestMin, 29);
    EXPECT_TRUE(v.TimerWartung->Enabled());
    EXPECT_TRUE(RunUntilVirtual([&] { return v.LabelWartungAktiv->Visible(); }, std::chrono::seconds(5)));
    EXPECT_NE(v.LabelWartungAktiv->Caption().find("29"), std::string::npos) << v.LabelWartungAktiv->Caption();

    // Later reports are cut: refused and logged, nothing of them shown; the line report still
    // comes through.
    device->ChangeHelpdesk([](sim::HelpdeskState& d) {
        d.system.mainsOk = true;
        d.system.batteryOk = false;
        d.lines[0].rest = false;
    });
    ASSERT_TRUE(RunUntilVirtual([&] { return Shown(v.LineLed[0]) == 3; }, std::chrono::seconds(30)));
    ASSERT_TRUE(
        RunUntilVirtual([&] { return Log().find("HD report 2 refused: 120 bytes") != std::string::npos; },
                        std::chrono::seconds(30)));
    EXPECT_EQ(Shown(v.Led("ImageLedNetzSpg")), 3);
    EXPECT_EQ(Shown(v.Led("ImageLedBattSpg")), 2);
    // The second Ethernet interface's report comes with the slower round.
    EXPECT_TRUE(RunUntilVirtual([&] { return v.LIntIp->Caption() == "10.1.2.3"; }, std::chrono::seconds(30)));
    EXPECT_EQ(v.LIntMac->Caption(), "01-02-03-04-05-06");
    EXPECT_EQ(v.LabelIntLink->Caption(), v.TxtLinkUp);
    EXPECT_EQ(Shown(v.Led("ImageLedWegIpInt")), 2);
}

TEST_P(HelpdeskViewTest, EachRadioPanelShowsItsOwnModemsBlock) {
    sim::SimSettings s;
    s.identity.devType = 11;
    sim::HelpdeskState& h = s.helpdesk.state;
    h.paths[0] = {sim::kPathUmts, 1, true, false, 0, 0, false, {}, {}, {}};
    h.paths[1] = {sim::kPathGsm, 1, true, false, 0, 0, false, {}, {}, {}};
    h.gsm = {20, 1, "Netz Eins", false};
    h.gsmPercent = 57;
    h.umts = {10, 5, "Netz Zwei", false};
    h.umtsPercent = 33;
    h.umtsMode = 2;
    TFrame_HlpDsk& v = Connect(s);
    ASSERT_TRUE(RunUntilVirtual([&] { return Connected(v) && v.WayType[0] == sim::kPathUmts; },
                                std::chrono::seconds(120)))
        << LogTail();
    ASSERT_TRUE(v.PanelGsmSig->Visible());
    ASSERT_TRUE(v.PanelUmtsSig->Visible());
    EXPECT_EQ(v.L_dBm->Caption(), "-73");
    EXPECT_EQ(v.LabelProv->Caption(), "Netz Eins");
    // The UMTS modem's level, percent and provider, not the GSM modem's.
    EXPECT_EQ(v.LUmts_dBm->Caption(), "-93");
    EXPECT_EQ(v.LabelUmtsInProz->Caption(), "33%");
    EXPECT_EQ(v.LabelUmtsProv->Caption(), "Netz Zwei");
    EXPECT_EQ(v.LabelUmtsSts->Caption(), v.StatusText[5]);
    // A change of one modem shows only on its own panel.
    device->ChangeHelpdesk([](sim::HelpdeskState& d) { d.gsm.provider = "Netz Drei"; });
    ASSERT_TRUE(
        RunUntilVirtual([&] { return v.LabelProv->Caption() == "Netz Drei"; }, std::chrono::seconds(30)));
    EXPECT_EQ(v.LabelUmtsProv->Caption(), "Netz Zwei");
}

TEST_P(HelpdeskViewTest, AShortSystemInformationEndsTheSessionWithNothingShown) {
    sim::SimSettings s;
    s.identity.devType = 2;
    s.helpdesk.reportFaults.push_back({0, sim::HdReportFault::Kind::Cut, 60, 0, 1});
    dialogs.AnswerAllBoxes(rtl::IDOK);
    TFrame_HlpDsk& v = Connect(s);
    ASSERT_TRUE(
        RunUntilVirtual([&] { return Log().find("HD_SYSTEM_INFO refused: 60 bytes") != std::string::npos; },
                        std::chrono::seconds(120)))
        << LogTail();
    ASSERT_TRUE(
        RunUntilVirtual([&] { return form->FormDatTransfer->CfgClass == nullptr; }, std::chrono::seconds(60)))
        << LogTail();
    bool told = false;
    for (const auto& box : dialogs.Shown())
        told = told || box.text.find(Text("CfgDatenFkt", "MsgHelpDskError")) != std::string::npos;
    EXPECT_TRUE(told);
    EXPECT_EQ(v.GerStatusSeen, 0) << "no status stream was started";
    EXPECT_FALSE(v.ButtonTerminal->Enabled());
    EXPECT_LE(form->TreeViewHlpdsk->Items().Count(), 1) << "no tree of a half-read device";
}

TEST_P(HelpdeskViewTest, TreeNodesShowTheirPagesWithTheDeviceState) {
    sim::SimSettings s;
    s.identity.devType = 2;
    sim::HelpdeskState& h = s.helpdesk.state;
    h.lines[2].rest = false;
    h.lines[0].area = 1;
    h.areas[1] = {true, true, false};
    h.virtualLines[0] = {true, false, 2};
    h.virtualLines[17] = {true, true, 3};
    TFrame_HlpDsk& v = Connect(s);
    TTreeView& tree = *form->TreeViewHlpdsk;
    ASSERT_TRUE(
        RunUntilVirtual([&] { return Connected(v) && v.VirtNodeAdded != 0; }, std::chrono::seconds(120)))
        << Log().substr(Log().size() > 4000 ? Log().size() - 4000 : 0);

    // The virtual lines' node sits first below the root; the module follows it.
    ASSERT_GE(tree.Items().Count(), 3);
    EXPECT_EQ(tree.Items()[1]->Text(), form->Ctx().TreeNodeText[hdpage::kKindVirtual]);
    TTreeNode* module = tree.Items()[2];
    ASSERT_EQ(module->Text().rfind("(0) ", 0), 0u);
    module->SetSelected(true);
    const hdpage::NodeText page = hdpage::PageTextOf(module->Text(), form->Ctx().TreeNodeText);
    EXPECT_EQ(v.TreeNodeKind,
              hdpage::PageLookOf(page.text, form->Ctx().TreeNodeText, v.GmaVariant, false, false).kind);
    EXPECT_EQ(v.FirstLine, 0);
    EXPECT_EQ(v.LineTxtLabel[0]->Caption(), v.LineName[0]);
    EXPECT_EQ(v.LineAreaLabel[0]->Caption(), "1");
    EXPECT_EQ(Shown(v.LineLed[2]), 3);
    EXPECT_EQ(Shown(v.AreaLed[1]), 2) << "armed";
    EXPECT_FALSE(v.ButtonVirt1->Visible());
    EXPECT_EQ(module->ImageIndex(), 3) << "a line of the module is triggered";

    // The virtual lines' page: its two halves.
    tree.Items()[1]->SetSelected(true);
    EXPECT_EQ(v.TreeNodeKind, hdpage::kKindVirtual);
    ASSERT_TRUE(v.ButtonVirt1->Visible());
    EXPECT_TRUE(v.PanelLineLed16->Visible());
    EXPECT_EQ(Shown(v.LineLed[0]), 3) << "virtual line 1 is not at rest";
    EXPECT_EQ(v.LineAreaLabel[0]->Caption(), "2");
    v.ButtonVirt2->UserClick();
    EXPECT_EQ(Shown(v.LineLed[1]), 2) << "virtual line 18 at rest";
    EXPECT_EQ(v.LineAreaLabel[1]->Caption(), "3");
    EXPECT_EQ(Shown(v.LineLed[5]), 1) << "virtual line 22 does not exist";
    EXPECT_EQ(tree.Items()[1]->ImageIndex(), 3);

    // A change on the device repaints the page shown.
    device->ChangeHelpdesk([](sim::HelpdeskState& d) { d.virtualLines[17].rest = false; });
    EXPECT_TRUE(RunUntilVirtual([&] { return Shown(v.LineLed[1]) == 3; }, std::chrono::seconds(30)));
}

INSTANTIATE_TEST_SUITE_P(Ways, HelpdeskViewTest, ::testing::Values(Way::Tcp, Way::Serial, Way::Usb), WayName);

} // namespace
} // namespace transfertest
