// The helpdesk view's maintenance test page against the simulated device, over TCP and the
// serial line: opened from its button, its rows and destination lists from the device's
// configuration, the test mode started with the device password (or without it over the
// local link when the configuration grants it), event tests and their results, the stop, a
// refused password, an unusable path, a device that goes away, and the page left.
#include "HelpdeskViewFixture.h"

#include "link/Cfgdatenfkt.h"
#include "support/Golden.h"
#include "support/MaintenanceConfig.h"
#include "ui/core/FormErrorMsgTxt.h"
#include "ui/crypto/FormPwdCheck.h"
#include "ui/kit/ControlTree.h"
#include "ui/helpdesk/FHlpDskWartungRecord.h"
#include "ui/helpdesk/FrameHlpDskWart.h"
#include "vcl/BitBtn.h"
#include "vcl/ListBox.h"
#include "vcl/MaskEdit.h"
#include "vcl/PageControl.h"
#include "vcl/RichEdit.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

namespace transfertest {
namespace {

/// The lamps' pictures in the view's list.
constexpr int kGrey = 1, kRed = 3;

class HelpdeskMaintenanceTest : public HelpdeskViewFixture {
protected:
    HelpdeskMaintenanceTest() {
        // Lines 1 and 3 report to the receiving centre "Centre" with two numbers; the mains
        // fault of set 1 too; the first password record grants the test over the local link.
        TCfgData& d = form->Doc().CfgData;
        testing_support::RouteDoorAndWindow(d, form->Doc().CfgKunde);
        d.SysMeldNsl[0].Ein[3] = 1;
        d.SysMeldNsl[0].Ziel[0] = 1;
        d.Passwort[0].Sp[12] = 1;
        image = WriteImage();
    }
    /// Connected, the first module's node shown, the page opened from its button.
    TFrameHlpDskWart& Open(sim::SimSettings s = {}) {
        s.identity.devType = 2;
        // The fault-call connection of the receiving centre is up: its path is not disturbed.
        s.helpdesk.state.system.kozdBits = 0x01;
        TFrame_HlpDsk& v = Connect(s);
        view = &v;
        EXPECT_TRUE(
            RunUntilVirtual([&] { return Connected(v) && v.WayType[0] != 0; }, std::chrono::seconds(120)))
            << Log().substr(Log().size() > 4000 ? Log().size() - 4000 : 0);
        dialogs.ExpectBox(v.ErrorText[6], rtl::IDYES);
        v.ButtonWartTest->UserClick();
        EXPECT_NE(v.WartFrame, nullptr);
        return *v.WartFrame;
    }
    bool Asked(const std::string& what) const { return Requests().find(what) != std::string::npos; }
    std::size_t Count(const std::string& what) const {
        std::size_t n = 0;
        for (const auto& r : device->HelpdeskRequests())
            if (r.what.rfind(what, 0) == 0) ++n;
        return n;
    }
    /// The prompt of the next start: the password typed and OK.
    void TypePassword(const std::string& password) {
        Modal<TFormPwd_Check>([password](TFormPwd_Check& p) {
            p.EditPwd->UserType(password);
            p.ButtonOk->UserClick();
        });
    }
    /// Lets the device say what it still has to say (two seconds of virtual time).
    void Settle() {
        RunUntilVirtual([] { return false; }, std::chrono::seconds(2));
    }
    TFrame_HlpDsk* view = nullptr;
};

TEST_P(HelpdeskMaintenanceTest, RunsEventTestsToTheChosenDestinationAndStops) {
    sim::SimSettings s;
    s.helpdesk.acceptEmptyTestPassword = true; // as the local link sends it
    TFrameHlpDskWart& w = Open(s);
    TFrame_HlpDsk& v = *view;
    const bool serial = LocalLink();

    // The page in place of the view's groups, with the group's lines and the system tab.
    EXPECT_TRUE(v.PanelGround->Visible());
    EXPECT_FALSE(v.GroupBoxLine->Visible());
    EXPECT_TRUE(w.RButtonNsl->Visible() && w.RButtonNsl->Checked());
    EXPECT_FALSE(w.RButtonSms->Visible());
    EXPECT_TRUE(w.PageControl->Visible());
    EXPECT_TRUE(w.TabSheetLi->TabVisible());
    EXPECT_TRUE(w.TabSheetSystem->TabVisible());
    EXPECT_FALSE(w.TabSheetRoutine->TabVisible());
    ASSERT_NE(w.LiRow[0], nullptr);
    ASSERT_NE(w.LiRow[2], nullptr);
    EXPECT_EQ(w.LiRow[0]->LabelLineTxt->Caption(), "Door");
    EXPECT_EQ(w.LiRow[0]->LabelCode->Caption(), "21");
    EXPECT_TRUE(w.LiRow[1]->LabelLineTxt->Caption().empty());
    EXPECT_FALSE(w.LiRow[1]->LabelNr->Enabled()) << "a line without routing is greyed";
    EXPECT_EQ(w.LiRow[0]->ImageLEDStsIst->ImageIndexShown(), v.LineLed[0]->ImageIndexShown());
    ASSERT_NE(w.SysRow[0], nullptr);
    EXPECT_EQ(w.SysRowLedKind[0], 5) << "the mains fault mirrors the mains LED";
    EXPECT_EQ(w.SysRow[0]->ImageLEDStsIst->ImageIndexShown(), v.Led("ImageLedNetzSpg")->ImageIndexShown());

    if (!serial) {
        // The view with the page as the user sees it; the texts of the configuration's and the
        // device's time are left out.
        std::string dump;
        std::istringstream lines(kit::DumpControlTree(v));
        for (std::string line; std::getline(lines, line);)
            if (line.find("LabelTimeWert") == std::string::npos &&
                line.find("LabelKonfiguriertWert") == std::string::npos)
                dump += line + "\n";
        testing_support::ExpectGolden(std::filesystem::path(__FILE__).parent_path() / "golden",
                                      "HelpdeskMaintenancePage", dump);
    }

    // The rows follow the view's lamps as the device reports.
    device->ChangeHelpdesk([](sim::HelpdeskState& h) {
        h.system.mainsOk = false;
        h.lines[0].rest = false;
    });
    EXPECT_TRUE(RunUntilVirtual(
        [&] {
            return w.SysRow[0]->ImageLEDStsIst->ImageIndexShown() == 3 &&
                   w.LiRow[0]->ImageLEDStsIst->ImageIndexShown() == 3;
        },
        std::chrono::seconds(30)));

    // The first row is selected with its destination's numbers.
    EXPECT_EQ(w.SelRowText, "Door");
    ASSERT_EQ(w.ListBoxNrAdr->Items().Count(), 2);
    EXPECT_EQ(w.ListBoxNrAdr->Items()[1], "Nr2: 0302");
    EXPECT_EQ(w.ListBoxZiele->Items()[0], "Centre");
    EXPECT_EQ(w.ListBoxZiele->ItemIndex(), 0);
    EXPECT_TRUE(w.ButtonOKStopp->Enabled());

    // Line 3 to the second number, event value "rest".
    w.LiRow[2]->LabelLineTxt->UserClick();
    EXPECT_EQ(w.SelRowText, "Window");
    w.ListBoxWay->UserSelect(1);
    EXPECT_EQ(w.ListBoxZiele->ItemIndex(), 1);
    EXPECT_EQ(w.ListBoxNrAdr->ItemIndex(), 1);
    w.ButtonSchalten->UserClick();
    EXPECT_EQ(w.SelInfo.evtValue, 1u);

    // Over TCP the device password is asked for; over the serial line the right of the first
    // password record lets the test start without it.
    if (!serial) TypePassword("1234");
    w.ButtonOKStopp->UserClick();
    EXPECT_EQ(modalsShown, serial ? 0 : 1);
    EXPECT_EQ(w.ButtonOKStopp->Caption(), w.ButtonText[1]);
    EXPECT_EQ(w.LabelTestErg->Caption(), w.ResultText[1]);
    EXPECT_EQ(w.TestRunning, 1u);
    ASSERT_TRUE(
        RunUntilVirtual([&] { return Asked("event test") && w.LabelTestErg->Caption() == w.ResultText[3]; },
                        std::chrono::seconds(30)))
        << Requests();
    EXPECT_EQ(Count("commissioning start"), 1u);
    EXPECT_EQ(w.ImageTestAktiv->ImageIndexShown(), 2) << "the device's test mode is on";
    EXPECT_EQ(w.ImageErg->ImageIndexShown(), 2);
    EXPECT_EQ(w.ButtonOKStopp->Caption(), w.ButtonText[0]) << "the result ends the step";
    // The line (group 0, position 2), the destination and its second number, the value.
    const sim::HdRequest test = device->HelpdeskRequests().back();
    ASSERT_GE(test.payload.size(), 52u);
    EXPECT_EQ(test.what, "event test kind 1 channel 0 selection 0 1");
    EXPECT_EQ(test.payload[46], 0);
    EXPECT_EQ(test.payload[47], 2);
    EXPECT_EQ(test.payload[51], 0x80);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&test.payload[3])),
              serial ? "" : Global_Fkt::ScrambleText("1234"));

    // The next press tests again at once: the test mode is still on.
    w.ButtonOKStopp->UserClick();
    ASSERT_TRUE(RunUntilVirtual(
        [&] { return Count("event test") == 2 && w.ButtonOKStopp->Caption() == w.ButtonText[0]; },
        std::chrono::seconds(30)));
    EXPECT_EQ(Count("commissioning start"), 1u);
    EXPECT_EQ(modalsShown, serial ? 0 : 1) << "the password is kept";

    // A press while the event runs stops the test mode; what the device still reports does
    // not overwrite the stop.
    w.ButtonOKStopp->UserClick();
    EXPECT_EQ(w.ButtonOKStopp->Caption(), w.ButtonText[1]);
    w.ButtonOKStopp->UserClick();
    EXPECT_EQ(w.LabelTestErg->Caption(), w.ResultText[5]);
    ASSERT_TRUE(RunUntilVirtual(
        [&] { return Asked("commissioning stop") && w.ImageTestAktiv->ImageIndexShown() == 1; },
        std::chrono::seconds(30)));
    Settle();
    EXPECT_EQ(w.LabelTestErg->Caption(), w.ResultText[5]);
    EXPECT_EQ(w.TestRunning, 0u);

    // Leaving the page: the view's groups come back and the page goes.
    w.ButtonAbb->UserClick();
    EXPECT_EQ(v.WartFrame, nullptr);
    EXPECT_FALSE(v.PanelGround->Visible());
    EXPECT_TRUE(v.GroupBoxLine->Visible());
    loop.RunUntilIdle();
    EXPECT_TRUE(v.ButtonWartTest->Enabled());
}

TEST_P(HelpdeskMaintenanceTest, ARefusedPasswordAsksAgainAndAnUnusablePathSendsNothing) {
    sim::SimSettings s;
    s.helpdesk.testPassword = "4711";
    TFrameHlpDskWart& w = Open(s);
    TFrame_HlpDsk& v = *view;
    if (LocalLink()) {
        // The local link skips the prompt with an empty password, which this device refuses.
        w.ButtonOKStopp->UserClick();
    } else {
        TypePassword("1234");
        w.ButtonOKStopp->UserClick();
    }
    ASSERT_TRUE(RunUntilVirtual([&] { return w.TestPassword == "-1"; }, std::chrono::seconds(30)))
        << Requests();
    EXPECT_EQ(w.ButtonOKStopp->Caption(), w.ButtonText[0]);
    EXPECT_EQ(w.LabelTestErg->Caption(), w.ResultText[0]);
    bool refusalShown = false;
    for (int i = 0; i < Screen->FormCount(); ++i)
        if (auto* e = dynamic_cast<TFormErrorMsgTxt*>(Screen->Forms(i)); e != nullptr && e->Visible())
            refusalShown = e->RichEditMsg->Lines().Count() > 0;
    EXPECT_TRUE(refusalShown) << "the device's refusal is shown in its own window";
    EXPECT_EQ(Count("password function 5 1 (password refused)"), 1u) << Requests();
    if (!LocalLink()) {
        // The next start asks again; closed without OK it sends nothing and keeps no password.
        Modal<TFormPwd_Check>([](TFormPwd_Check& p) { p.ButtonAbb->UserClick(); });
        w.ButtonOKStopp->UserClick();
        EXPECT_EQ(modalsShown, 2);
        EXPECT_EQ(w.TestPassword, "-1");
        EXPECT_EQ(w.TestRunning, 0u);
        EXPECT_EQ(w.ButtonOKStopp->Caption(), w.ButtonText[0]);
        Settle();
        EXPECT_EQ(Count("password function"), 1u) << Requests();
    }

    // With path 1 switched off on the device nothing goes out.
    const std::uint32_t up = v.WayState[0];
    device->ChangeHelpdesk([](sim::HelpdeskState& h) { h.paths[0].state = 0; });
    ASSERT_TRUE(RunUntilVirtual([&] { return v.WayState[0] == 0; }, std::chrono::seconds(30)));
    // The page's own lamps show what refuses the test: the path grey, its centre's dot too.
    EXPECT_EQ(w.ImageLedWay1->ImageIndexShown(), kGrey);
    EXPECT_EQ(w.ImageKOZD[0][0]->ImageIndexShown(), kGrey);
    const std::size_t before = device->HelpdeskRequests().size();
    dialogs.ExpectBox(w.MsgText[1]);
    w.ButtonOKStopp->UserClick();
    EXPECT_TRUE(dialogs.AllUsed());
    EXPECT_EQ(w.ButtonOKStopp->Caption(), w.ButtonText[0]);
    Settle();
    EXPECT_EQ(device->HelpdeskRequests().size(), before);

    // The path up again, its lamp green, but the receiving centre not reached (its dot red):
    // the refusal names the centre, not a disturbed path.
    device->ChangeHelpdesk([up](sim::HelpdeskState& h) {
        h.paths[0].state = static_cast<std::uint8_t>(up);
        h.system.kozdBits = 0;
    });
    ASSERT_TRUE(RunUntilVirtual([&] { return v.WayState[0] == up && v.KozdZiel[0].Ok != 1; },
                                std::chrono::seconds(30)));
    EXPECT_EQ(w.ImageLedWay1->ImageIndexShown(), v.Led("ImageLedISDN")->ImageIndexShown());
    EXPECT_NE(w.ImageLedWay1->ImageIndexShown(), kGrey);
    EXPECT_TRUE(w.ImageKOZD[0][0]->Visible());
    EXPECT_EQ(w.ImageKOZD[0][0]->ImageIndexShown(), kRed);
    std::string centre = form->Ctx().Text("FrameHlpDskWart", "MsgErrorZielNichtErreicht");
    centre.replace(centre.find("%1"), 2, "Centre");
    dialogs.ExpectBox(centre);
    w.ButtonOKStopp->UserClick();
    EXPECT_TRUE(dialogs.AllUsed());
    Settle();
    EXPECT_EQ(device->HelpdeskRequests().size(), before);
}

TEST_P(HelpdeskMaintenanceTest, ADeviceThatGoesAwayLeavesNoRunningTest) {
    sim::SimSettings s;
    s.helpdesk.acceptEmptyTestPassword = true;
    s.helpdesk.tests.resultDelayMs = 60000; // the event test runs when the link goes
    TFrameHlpDskWart& w = Open(s);
    TFrame_HlpDsk& v = *view;
    if (!LocalLink()) TypePassword("1234");
    w.ButtonOKStopp->UserClick();
    ASSERT_TRUE(
        RunUntilVirtual([&] { return Asked("event test") && w.LabelTestErg->Caption() == w.ResultText[1]; },
                        std::chrono::seconds(30)))
        << Requests();
    dialogs.AnswerAllBoxes(rtl::IDOK);
    DropLink();
    ASSERT_TRUE(
        RunUntilVirtual([&] { return v.ButtonTrennen->Caption() == v.TxtVerb; }, std::chrono::seconds(120)));
    EXPECT_EQ(v.WartFrame, nullptr) << "the page goes with the session";
    EXPECT_TRUE(v.GroupBoxLine->Visible());
    EXPECT_TRUE(std::any_of(dialogs.Shown().begin(), dialogs.Shown().end(), [&](const auto& box) {
        return box.text == form->FormDatTransfer->MsgTxt[14];
    })) << "the cut-off test is told";
    EXPECT_TRUE(RunToIdle(*form->FormDatTransfer));
    // The hung-up device is gone for good: nothing is left to answer.
    tcp_.reset();
    // Opened again without a device: a start shows the test as not possible, never running.
    v.ButtonWartTest->SetEnabled(true);
    dialogs.ExpectBox(v.ErrorText[6], rtl::IDYES);
    v.ButtonWartTest->UserClick();
    ASSERT_NE(v.WartFrame, nullptr);
    TFrameHlpDskWart& again = *v.WartFrame;
    again.ButtonOKStopp->SetEnabled(true);
    again.ButtonOKStopp->UserClick();
    EXPECT_EQ(modalsShown, LocalLink() ? 0 : 1) << "no password is asked for a test that cannot run";
    EXPECT_EQ(again.ButtonOKStopp->Caption(), again.ButtonText[0]);
    EXPECT_EQ(again.TestRunning, 0u);
    EXPECT_EQ(again.LabelTestErg->Caption(), again.ResultText[0]);
}

INSTANTIATE_TEST_SUITE_P(Ways, HelpdeskMaintenanceTest, ::testing::Values(Way::Tcp, Way::Serial), WayName);

} // namespace
} // namespace transfertest
