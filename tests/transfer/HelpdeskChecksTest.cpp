// The helpdesk view's check pages, key change, prompted commands and path details against the
// simulated device: the system check and the commissioning run item by item with their LEDs
// and summaries, the key change before a run, the device password prompt (and its skipping
// on a local link), the maintenance extension question, and the path detail panel.
#include "HelpdeskViewFixture.h"

#include "core/Globalfkt.h"
#include "core/HelpdeskCommands.h"
#include "rtl/Files.h"
#include "rtl/Timer.h"
#include "ui/core/FormErrorMsgTxt.h"
#include "ui/crypto/FormPwdCheck.h"
#include "ui/helpdesk/FormHlpDskConfirm.h"
#include "ui/transfer/FormTerm.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/Label.h"
#include "vcl/MaskEdit.h"
#include "vcl/PageControl.h"
#include "vcl/Panel.h"
#include "vcl/RichEdit.h"
#include "vcl/TreeView.h"

#include <gtest/gtest.h>

#include <cstring>

namespace transfertest {
namespace {

class HelpdeskChecksTest : public HelpdeskViewFixture {
protected:
    /// Every modal dialog of the view is answered: the password prompt with `password`, a
    /// question with `yes`.
    void AnswerModals() {
        Application->OnModalBegin = [this](TCustomForm& f) {
            ++modalsShown;
            shownModals.push_back(f.ClassName());
            TCustomForm* form = &f;
            rtl::EventLoop::Get().Post([this, form] {
                if (auto* p = dynamic_cast<TFormPwd_Check*>(form)) {
                    promptModes.push_back(p->Mode);
                    p->EditPwd->UserType(password);
                    p->ButtonOk->UserClick();
                    // The device may answer while the prompt is still closing.
                    if (holdPromptUntil) RunUntilVirtual(holdPromptUntil, std::chrono::seconds(30));
                } else if (auto* c = dynamic_cast<TFormHlpDskConfirm*>(form)) {
                    questions.push_back(c->LabelText->Caption());
                    if (onQuestion) {
                        onQuestion(*c);
                        return;
                    }
                    (yes || !c->ButtonNo->Visible() ? c->ButtonYes : c->ButtonNo)->UserClick();
                }
            });
        };
    }
    /// The requests of one kind the device took, in order.
    std::vector<std::string> Taken(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& r : device->HelpdeskRequests())
            if (r.what.rfind(prefix, 0) == 0) out.push_back(r.what);
        return out;
    }
    /// The summary window a run ended with (nullptr while none is shown).
    static TFormErrorMsgTxt* Summary() {
        for (int i = 0; i < Screen->FormCount(); ++i)
            if (auto* w = dynamic_cast<TFormErrorMsgTxt*>(Screen->Forms(i)); w != nullptr && w->Visible())
                return w;
        return nullptr;
    }
    static std::vector<std::string> Lines(const TFormErrorMsgTxt& w) {
        std::vector<std::string> out;
        for (int i = 0; i < w.RichEditMsg->Lines().Count(); ++i)
            out.push_back(w.RichEditMsg->Lines()[i]);
        return out;
    }
    /// The device's configuration: an ISDN/IP device whose password record 0 carries `rights`.
    void IsdnIpDevice(std::initializer_list<int> rights, const std::function<void(TCfgData&)>& more = {}) {
        image = DeviceImage(2, [&](TCfgData& d) {
            form->Doc().CfgKunde.OptLiBlocken = 1; // lines may be blocked one by one
            for (int n = 0; n < 16; ++n)
                rtl::ToRecordText(d.Linie[n].Txt, "Linie " + std::to_string(n + 1));
            d.WegIP.WanAktiv = 1;
            if (d.WegISDN.Protokoll == 0) d.WegISDN.Protokoll = 1;
            for (int r : rights)
                d.Passwort[0].Sp[r / 4] = 1;
            if (more) more(d);
        });
    }
    /// A device below firmware 5.50 (the commissioning page shows itself) with maintenance
    /// rights, connected, its commissioning page opened and its destinations listed.
    TFrame_HlpDsk& CommissioningPage(sim::SimSettings s) {
        IsdnIpDevice({hdcmd::kRightMaintenance, hdcmd::kRightMaintenanceTest});
        s.identity.devType = 2;
        s.identity.fwMajor = 5;
        s.identity.fwMinor = 40;
        TFrame_HlpDsk& v = ConnectAndWait(s);
        AnswerModals();
        dialogs.ExpectBox(Text("HlpDsk", "MsgWartTestAktiv"), rtl::IDYES);
        v.ButtonAsInBTest->UserClick();
        EXPECT_TRUE(RunUntilVirtual([&] { return Taken("destination ").size() == 8 && v.InbActive == 0; }));
        return v;
    }
    TFrame_HlpDsk& ConnectAndWait(const sim::SimSettings& s) {
        TFrame_HlpDsk& v = Connect(s);
        EXPECT_TRUE(
            RunUntilVirtual([&] { return Connected(v) && v.WayType[0] != 0; }, std::chrono::seconds(120)))
            << LogTail();
        return v;
    }
    std::string password = "1234";
    bool yes = true;
    std::function<void(TFormHlpDskConfirm&)> onQuestion;
    std::function<bool()> holdPromptUntil;
    std::vector<std::string> shownModals, questions;
    std::vector<int> promptModes;
};

TEST_P(HelpdeskChecksTest, TheSystemCheckRunsEveryTickedItemInTurnAndSumsUp) {
    IsdnIpDevice({});
    sim::SimSettings s;
    s.identity.devType = 2;
    s.helpdesk.tests.systemCheck[24] = {4, -1};           // the DNS server does not answer
    s.helpdesk.tests.destinationPing[{0, 1}] = {4, 1500}; // nor the destination's second address
    TFrame_HlpDsk& v = ConnectAndWait(s);
    AnswerModals();

    // The page asks the device for its eight destinations; only the one on the IP path lists.
    ASSERT_TRUE(v.ButtonSysCheck->Enabled());
    v.ButtonSysCheck->UserClick();
    EXPECT_TRUE(v.PanelSysCheck->Visible());
    EXPECT_FALSE(v.PageControl1->Visible());
    ASSERT_TRUE(RunUntilVirtual([&] { return Taken("destination ").size() == 8; })) << Requests();
    ASSERT_TRUE(RunUntilVirtual([&] { return v.Ziele.Reports() == 0 && v.CBoxZiel1->Items().Count() == 1; }));
    EXPECT_EQ(v.CBoxZiel1->Items()[0], "Leitstelle");
    EXPECT_TRUE(v.ChBoxPingAlleZiele->Checked());
    EXPECT_FALSE(v.ChBoxPingIPZiel->Checked()) << "the two destination options exclude each other";
    EXPECT_TRUE(v.CBoxZ1R[0]->Checked() && v.CBoxZ1R[1]->Checked());
    EXPECT_FALSE(v.CBoxZ1R[2]->Checked());
    EXPECT_FALSE(v.CBoxZ1R[2]->Enabled()) << "no third address";
    EXPECT_TRUE(v.ChBoxIpLink->Checked() && v.ChBoxIpNtp->Checked());
    EXPECT_EQ(v.LabelIpAdr1->Caption(), "192.168.1.20") << "the page shows the device's IP data";

    // The manual ping to a typed address, with a payload length corrected to its maximum.
    v.ChBoxIpPingArd->UserClick();
    EXPECT_TRUE(v.EditManuIP[0]->Enabled());
    for (int k = 0; k < 4; ++k)
        v.EditManuIP[k]->UserType(k == 0 ? "10" : k == 3 ? "1" : "0");
    v.EditPingLen->SetText("");
    v.EditPingLen->UserType("2000");
    EXPECT_EQ(v.EditPingLen->Text(), "1472");
    v.ButtonTestStart->UserClick();
    EXPECT_EQ(promptModes, std::vector<int>{7});
    EXPECT_FALSE(v.ButtonTestStart->Enabled());
    EXPECT_TRUE(v.ButtonTestEnde->Enabled());

    ASSERT_TRUE(RunUntilVirtual([&] { return Summary() != nullptr; })) << Requests() << LogTail();
    const std::vector<std::string> taken = Taken("system check");
    ASSERT_EQ(taken.size(), 9u) << Requests();
    const char* order[] = {"16", "17", "18", "23", "24", "25", "21 ping 10.0.0.1 length 1472 port",
                           "26", "26"};
    for (std::size_t i = 0; i < taken.size(); ++i)
        EXPECT_EQ(taken[i].rfind(std::string("system check ") + order[i], 0), 0u) << taken[i];
    EXPECT_EQ(Requests().find("refused"), std::string::npos) << "later items carry the stored password";
    // LEDs, times and the summary of the failures.
    EXPECT_EQ(Shown(v.Led("ImageIpLink")), 2);
    EXPECT_EQ(Shown(v.Led("ImageIpDns")), 3);
    EXPECT_EQ(v.LPingDns->Caption(), "Timeout");
    EXPECT_EQ(v.LPingGateway->Caption(), "20");
    EXPECT_EQ(Shown(v.ImageZiel1R[0]), 2);
    EXPECT_EQ(Shown(v.ImageZiel1R[1]), 3);
    EXPECT_EQ(v.LPingR[1]->Caption(), "1500");
    EXPECT_FALSE(v.ChBoxIpLink->Checked()) << "each item is unticked as it closes";
    EXPECT_FALSE(v.ChBoxPingAlleZiele->Checked());
    EXPECT_TRUE(v.ButtonTestStart->Enabled());
    EXPECT_EQ(v.ButtonAlle->Caption(), v.TxtAlleEin);
    const std::vector<std::string> expected = {
        Text("HlpDsk", "MsgErrorCnt") + " " + Text("HlpDsk", "MsgErrorZiel"), "", "Leitstelle --> Nr:2"};
    EXPECT_EQ(Lines(*Summary()), expected);
    EXPECT_FALSE(v.PanelSysCheck->Enabled()) << "until the summary is closed";
    Summary()->Button1->UserClick();
    EXPECT_TRUE(v.PanelSysCheck->Enabled());

    // A second run asks no password; the user stops it at its first item.
    const int prompts = modalsShown;
    v.ButtonAlle->UserClick();
    EXPECT_EQ(v.ButtonAlle->Caption(), v.TxtAlleAus);
    v.ButtonTestStart->UserClick();
    EXPECT_EQ(modalsShown, prompts);
    ASSERT_TRUE(RunUntilVirtual([&] { return Shown(v.Led("ImageIpLink")) == 4; })) << "running shows blue";
    v.ButtonTestEnde->UserClick();
    ASSERT_TRUE(RunUntilVirtual([&] { return Summary() != nullptr; })) << Requests();
    EXPECT_EQ(Taken("system check stop").size(), 1u) << Requests();
    EXPECT_EQ(Lines(*Summary()), std::vector<std::string>{Text("HlpDsk", "MsgCheckStopUser")});
    Summary()->Button1->UserClick();

    v.ButtonSchliessen->UserClick();
    EXPECT_FALSE(v.PanelSysCheck->Visible());
    EXPECT_TRUE(v.PageControl1->Visible());
}

TEST_P(HelpdeskChecksTest, TheCommissioningRunStepsThroughItsEventsAndDestinations) {
    IsdnIpDevice({hdcmd::kRightMaintenance, hdcmd::kRightMaintenanceTest});
    sim::SimSettings s;
    s.identity.devType = 2;
    s.identity.fwMajor = 5; // below 5.50 the commissioning page shows itself
    s.identity.fwMinor = 40;
    s.helpdesk.tests.destinationCall[{1, 0}] = {4, 0};
    TFrame_HlpDsk& v = ConnectAndWait(s);
    AnswerModals();

    ASSERT_TRUE(v.ButtonAsInBTest->Visible());
    ASSERT_TRUE(v.ButtonAsInBTest->Enabled());
    dialogs.ExpectBox(Text("HlpDsk", "MsgWartTestAktiv"), rtl::IDYES);
    v.ButtonAsInBTest->UserClick();
    EXPECT_TRUE(dialogs.AllUsed());
    EXPECT_TRUE(v.PanelInbetrieb->Visible());
    EXPECT_TRUE(v.ButtonBackHelpdesk->Visible());
    ASSERT_TRUE(RunUntilVirtual([&] { return Taken("destination ").size() == 8 && v.InbActive == 0; }));
    ASSERT_EQ(v.CBoxInbZiel1->Items().Count(), 2) << "both paths' destinations";
    EXPECT_EQ(v.CBoxInbZiel1->Items()[1], "Zentrale");
    // Only path 1's fault test and the destinations (and the hidden protocol item).
    for (TCheckBox* b : {v.ChBoxRoutine, v.ChBoxWeg2, v.ChBoxNetz, v.ChBoxBatt, v.ChBoxKey})
        if (b->Checked()) b->UserClick();
    EXPECT_TRUE(v.ChBoxWeg1->Checked());
    EXPECT_TRUE(v.ChBoxVoq->Checked());
    EXPECT_TRUE(v.ChBoxInBAlleZiele->Checked());
    // The run's first step goes out before the prompt has closed: with the password typed.
    holdPromptUntil = [this] { return Taken("commissioning").size() >= 2; };
    v.ButtonInBStart->UserClick();
    holdPromptUntil = nullptr;
    EXPECT_EQ(promptModes, std::vector<int>{5});

    ASSERT_TRUE(RunUntilVirtual([&] { return Summary() != nullptr; })) << Requests() << LogTail();
    const std::vector<std::string> expected = {
        "commissioning start",
        "commissioning event 2 phase 0 mode 0",
        "commissioning event 2 phase 0 mode 255", // the fault went out: the state now
        "commissioning event 2 phase 1 mode 0",
        "commissioning event 2 phase 1 mode 255",
        "commissioning protocol",
        "commissioning call destination 0 number 1",
        "commissioning call destination 0 number 2",
        "commissioning call destination 1 number 1",
        "commissioning stop",
    };
    std::vector<std::string> taken = Taken("commissioning");
    EXPECT_EQ(taken, expected) << Requests();
    EXPECT_EQ(Shown(v.ImageEvtIdx[0][0]), 2);
    EXPECT_EQ(Shown(v.ImageEvtIdx[0][1]), 2);
    EXPECT_EQ(Shown(v.ImageInbZ1Nr[0]), 3) << "Zentrale's only number failed";
    EXPECT_EQ(Shown(v.Led("ImageTestOk")), 1) << "the stop leaves the run's lamp grey";
    EXPECT_EQ(v.InbActive, 0);
    EXPECT_TRUE(v.ButtonInBStart->Enabled());
    EXPECT_EQ(Lines(*Summary()).back(), "Zentrale --> Nr:1");
    Summary()->Button1->UserClick();

    v.ButtonInbAbb->UserClick();
    EXPECT_FALSE(v.PanelInbetrieb->Visible());
    EXPECT_TRUE(v.PageControl1->Visible());
    EXPECT_EQ(Taken("commissioning stop").size(), 1u) << "no confirmed run, no second stop";
}

TEST_P(HelpdeskChecksTest, TheKeyChangeComesFirstAndTheRunFollowsTheNewKey) {
    TFrame_HlpDsk& v = CommissioningPage({});
    ASSERT_TRUE(v.ChBoxKey->Visible());
    ASSERT_TRUE(v.ChBoxKey->Enabled()) << "path 1, the ISDN path, is up";
    for (TCheckBox* b :
         {v.ChBoxRoutine, v.ChBoxWeg1, v.ChBoxWeg2, v.ChBoxNetz, v.ChBoxBatt, v.ChBoxInBAlleZiele})
        if (b->Checked()) b->UserClick();
    if (!v.ChBoxKey->Checked()) v.ChBoxKey->UserClick();
    v.ButtonInBStart->UserClick();
    EXPECT_EQ(promptModes, std::vector<int>{6}) << "the key change asks the password first";
    EXPECT_TRUE(v.TimerKeyChange->Enabled());
    EXPECT_EQ(Shown(v.Led("ImageLedKey1")), 4);

    // The device takes the new key and confirms it: the run proper starts with what is left.
    ASSERT_TRUE(RunUntilVirtual([&] { return !Taken("commissioning stop").empty(); })) << Requests();
    EXPECT_EQ(Taken("key change").size(), 1u);
    EXPECT_EQ(
        Taken("commissioning"),
        (std::vector<std::string>{"commissioning start", "commissioning protocol", "commissioning stop"}));
    EXPECT_FALSE(v.ChBoxKey->Checked());
    EXPECT_FALSE(v.TimerKeyChange->Enabled());
    EXPECT_EQ(Shown(v.Led("ImageLedKey1")), 2);
}

TEST_P(HelpdeskChecksTest, AKeyChangeTheDeviceNeverConfirmsEndsTheRun) {
    sim::SimSettings s;
    s.helpdesk.tests.keyChangeConfirms = false;
    TFrame_HlpDsk& v = CommissioningPage(s);
    if (!v.ChBoxKey->Checked()) v.ChBoxKey->UserClick();
    dialogs.ExpectBox(Text("HlpDsk", "MsgKeyError"));
    v.ButtonInBStart->UserClick();
    ASSERT_TRUE(RunUntilVirtual([&] { return !v.TimerKeyChange->Enabled(); }, std::chrono::seconds(90)))
        << Requests();
    EXPECT_EQ(Shown(v.Led("ImageLedKey1")), 3);
    EXPECT_TRUE(RunUntilVirtual([&] { return !Taken("commissioning stop").empty(); })) << Requests();
    EXPECT_TRUE(Taken("commissioning start").empty());
    EXPECT_TRUE(v.ButtonInBStart->Enabled());
}

TEST_P(HelpdeskChecksTest, CommandsThatChangeTheDeviceAskItsPassword) {
    IsdnIpDevice({});
    sim::SimSettings s;
    s.identity.devType = 2;
    TFrame_HlpDsk& v = ConnectAndWait(s);
    AnswerModals();

    // A line: blocked, then released, each through the prompt.
    form->TreeViewHlpdsk->Items()[1]->SetSelected(true);
    ASSERT_TRUE(v.LineBlockButton[0]->Visible() && v.LineBlockButton[0]->Enabled());
    v.LineBlockButton[0]->UserClick();
    ASSERT_TRUE(RunUntilVirtual([&] { return Shown(v.LineLed[0]) == 6; })) << Requests();
    v.LineBlockButton[0]->UserClick();
    ASSERT_TRUE(RunUntilVirtual([&] { return Shown(v.LineLed[0]) == 2; })) << Requests();
    // The queues and the maintenance mode: on through the prompt, off without one.
    v.ButtonWarteSDel->UserClick();
    v.ButtonWart->UserClick();
    ASSERT_TRUE(RunUntilVirtual([&] { return v.ButtonWart->Caption() == v.TxtWartAus; })) << Requests();
    v.ButtonWart->UserClick();
    ASSERT_TRUE(RunUntilVirtual([&] { return !Taken("maintenance off").empty(); })) << Requests();
    EXPECT_EQ(promptModes, (std::vector<int>{8, 8, 2, 3}));
    EXPECT_EQ(Taken("block line 1").size(), 1u);
    EXPECT_EQ(Taken("release line 1").size(), 1u);
    EXPECT_EQ(Taken("delete the queues").size(), 1u);
    EXPECT_EQ(Taken("maintenance on").size(), 1u);
    EXPECT_EQ(Requests().find("refused"), std::string::npos) << Requests();

    // A fault simulation of path 2 would end this connection over IP: asked first.
    ASSERT_TRUE(v.Button2WegStoer->Enabled());
    dialogs.ExpectBox(Text("HlpDsk", "MsgNoDisConnectPosible"), rtl::IDNO);
    v.Button2WegStoer->UserClick();
    EXPECT_TRUE(dialogs.AllUsed());
    const std::size_t boxes = dialogs.Shown().size();
    v.ButtonIsdnStoer->UserClick();
    EXPECT_EQ(dialogs.Shown().size(), boxes) << "path 1 is not this connection's";
    ASSERT_TRUE(RunUntilVirtual([&] { return !Taken("fault simulation").empty(); }));
    EXPECT_EQ(Taken("fault simulation"), std::vector<std::string>{"fault simulation path 1 on"});
    ASSERT_TRUE(RunUntilVirtual([&] { return v.ButtonIsdnStoer->Caption() == v.TxtEntStoe; }));
    v.ButtonIsdnStoer->UserClick();
    ASSERT_TRUE(RunUntilVirtual([&] { return Taken("fault simulation").size() == 2; }));
    EXPECT_EQ(Taken("fault simulation").back(), "fault simulation path 1 off");

    // A history kind with its count.
    v.ButtonHistorie->UserClick();
    v.EditHistAnz->UserType("5");
    v.ButtonHistErstaus->UserClick();
    ASSERT_TRUE(RunUntilVirtual([&] { return !Taken("history").empty(); })) << Requests();
    EXPECT_EQ(Taken("history").front(), "history 4 count 5");
}

TEST_P(HelpdeskChecksTest, TheMaintenanceExtensionIsAskedOnceAndTheDeviceMayCloseTheQuestion) {
    IsdnIpDevice({});
    sim::SimSettings s;
    s.identity.devType = 2;
    s.helpdesk.acceptEmptyTestPassword = true; // the extension goes without a password
    s.helpdesk.maintenanceExtensionMinutes = 1;
    TFrame_HlpDsk& v = ConnectAndWait(s);
    // The image carries no maintenance times (no page edits them): the device's as if it did.
    form->Doc().CfgData.Wartung.TimeLead = 30;
    form->Doc().CfgData.Wartung.TimeEnlarge = 15;
    AnswerModals();
    device->ChangeHelpdesk([](sim::HelpdeskState& h) {
        h.system.maintenance = true;
        h.system.maintenanceMinutes = 2;
    });
    // The question comes with the countdown's first tick; Yes extends.
    ASSERT_TRUE(
        RunUntilVirtual([&] { return !Taken("maintenance extended").empty(); }, std::chrono::seconds(30)))
        << Requests() << LogTail();
    EXPECT_EQ(questions, std::vector<std::string>{Text("HlpDsk", "WartungVerlTxt")});
    EXPECT_FALSE(v.TimerBeep->Enabled());
    EXPECT_EQ(v.WartExtendAsked, 0);

    // The next question stays open until the device's maintenance runs out: its report closes
    // exactly that box, and nothing more is extended.
    form->Doc().CfgData.Wartung.TimeLead = 60; // the next minute's tick asks again
    onQuestion = [](TFormHlpDskConfirm&) {};
    ASSERT_TRUE(RunUntilVirtual([&] { return questions.size() == 2 && v.ConfirmForm == nullptr; },
                                std::chrono::seconds(6 * 60)))
        << Requests();
    EXPECT_EQ(Taken("maintenance extended").size(), 1u);
    EXPECT_EQ(v.WartExtendAsked, 0);
    EXPECT_FALSE(v.TimerBeep->Enabled());
    EXPECT_EQ(v.ButtonWart->Caption(), v.TxtWartEin);
}

TEST_P(HelpdeskChecksTest, ARefusedPasswordKeepsTheOptionsAndAPlainRefusalUnticksThem) {
    IsdnIpDevice({});
    sim::SimSettings s;
    s.identity.devType = 2;
    s.helpdesk.state.lines[0].blockable = false;
    TFrame_HlpDsk& v = ConnectAndWait(s);
    password = "wrong";
    AnswerModals();
    v.ButtonSysCheck->UserClick();
    ASSERT_TRUE(RunUntilVirtual([&] { return Taken("destination ").size() == 8 && v.Ziele.Reports() == 0; }));
    ASSERT_TRUE(v.ChBoxIpLink->Checked());
    v.ButtonTestStart->UserClick();
    ASSERT_TRUE(RunUntilVirtual([&] { return Summary() != nullptr; })) << Requests();
    EXPECT_NE(Requests().find("(password refused)"), std::string::npos) << Requests();
    // The options stay for the next try, which asks the password again; the running item's
    // lamp is back to idle.
    EXPECT_TRUE(v.ChBoxIpLink->Checked() && v.ChBoxIpNtp->Checked());
    EXPECT_EQ(Shown(v.Led("ImageIpLink")), 1);
    EXPECT_TRUE(v.ButtonTestStart->Enabled());
    EXPECT_TRUE(v.SessionPassword.empty());
    Summary()->Button1->UserClick();

    // A refusal that is not the password's (a line the device cannot block) unticks them.
    password = "1234";
    ASSERT_TRUE(v.LineBlockButton[0]->Enabled());
    v.LineBlockButton[0]->UserClick();
    ASSERT_TRUE(RunUntilVirtual([&] { return Summary() != nullptr; })) << Requests();
    EXPECT_NE(Requests().find("block line 1 (refused)"), std::string::npos) << Requests();
    EXPECT_FALSE(v.ChBoxIpLink->Checked());
    EXPECT_FALSE(v.ChBoxIpNtp->Checked());
    EXPECT_TRUE(v.ButtonTestStart->Enabled());
    Summary()->Button1->UserClick();
}

TEST_P(HelpdeskChecksTest, ThePathDetailsShowTheIpPathAndAskTheConsoleForItsPages) {
    const std::string stored = Global_Fkt::ScrambleText("konsole");
    IsdnIpDevice({}, [&](TCfgData& d) {
        for (TCfgPasswort& p : d.Passwort)
            p.Sp[0] = 0;
        std::memcpy(d.Passwort[2].Pwd, stored.data(), stored.size());
        d.Passwort[2].Sp[0] = 1; // the console's password
        d.Passwort[2].Sp[1] = 1; // the console's details
    });
    sim::SimSettings s;
    s.identity.devType = 2;
    TFrame_HlpDsk& v = ConnectAndWait(s);
    ASSERT_TRUE(RunUntilVirtual([&] { return v.ButtonDetails2Weg->Enabled(); })) << "from 5.52 an IP path";
    v.ButtonDetails2Weg->UserClick();
    EXPECT_EQ(v.DetailPath, 2);
    EXPECT_TRUE(v.PanelDetailWeg->Visible());
    EXPECT_TRUE(v.Panel2Weg->Visible());
    EXPECT_FALSE(v.Panel1Weg->Visible());
    EXPECT_EQ(v.Panel2Weg->Top(), v.Panel1Weg->Top());
    EXPECT_TRUE(v.PanelIPPara->Visible());
    EXPECT_TRUE(v.PanelIpIntPara->Visible());
    EXPECT_EQ(v.LabelIpAdr->Caption(), "192.168.1.20");
    EXPECT_GT(v.ButtonBack->Top(), v.PanelIpIntPara->Top());
    v.ButtonBack->UserClick();
    EXPECT_FALSE(v.PanelDetailWeg->Visible());
    EXPECT_EQ(v.DetailPath, 0);

    // The system details come from the console, logged in with its password and out again.
    ASSERT_TRUE(v.ButtonDetailsSystem->Enabled());
    v.ButtonDetailsSystem->UserClick();
    ASSERT_TRUE(RunUntilVirtual([&] { return device->TerminalInput().find("s0\rl") != std::string::npos; }));
    EXPECT_NE(device->TerminalInput().find("Lkonsole\rs0\rl"), std::string::npos) << device->TerminalInput();
    EXPECT_NE(Log().find("--> Hex:4C-**-**-**-**-**-**-**-0D-73-30-0D-6C-"), std::string::npos)
        << "the console password stays out of the trace";
    // The console echoes the password it was typed: the terminal, its file and the log show it
    // masked (on the wire it goes in clear: the console takes it only as typed keys).
    TFormTerm& term = form->Terminal();
    ASSERT_TRUE(RunUntilVirtual([&] {
        return term.RichEditTerm->Lines().Text().find("s0") != std::string::npos;
    })) << term.RichEditTerm->Lines().Text();
    EXPECT_NE(term.RichEditTerm->Lines().Text().find("L*******"), std::string::npos)
        << term.RichEditTerm->Lines().Text();
    EXPECT_EQ(term.RichEditTerm->Lines().Text().find("konsole"), std::string::npos);
    std::string termLog;
    rtl::ReadFileBytes(term.LogFileName(), termLog);
    EXPECT_EQ(termLog.find("konsole"), std::string::npos) << termLog;
    EXPECT_EQ(Log().find("konsole"), std::string::npos) << "neither sent nor echoed in clear in the log";
}

INSTANTIATE_TEST_SUITE_P(Tcp, HelpdeskChecksTest, ::testing::Values(Way::Tcp), WayName);

// Over the serial line the first password record may spare the prompt.
class HelpdeskLocalLinkTest : public HelpdeskChecksTest {};

TEST_P(HelpdeskLocalLinkTest, RecordZerosRightSendsWithoutThePrompt) {
    IsdnIpDevice({hdcmd::kRightService}, [](TCfgData& d) { d.Passwort[0].Sp[hdcmd::kRightQueues / 4] = 0; });
    sim::SimSettings s;
    s.identity.devType = 2;
    s.helpdesk.acceptEmptyTestPassword = true;
    TFrame_HlpDsk& v = ConnectAndWait(s);
    AnswerModals();
    form->TreeViewHlpdsk->Items()[1]->SetSelected(true);
    v.LineBlockButton[1]->UserClick();
    ASSERT_TRUE(RunUntilVirtual([&] { return !Taken("block line 2").empty(); })) << Requests();
    EXPECT_EQ(modalsShown, 0);
    // The queues need another right: asked.
    v.ButtonWarteSDel->UserClick();
    EXPECT_EQ(promptModes, std::vector<int>{2});
}

INSTANTIATE_TEST_SUITE_P(Serial, HelpdeskLocalLinkTest, ::testing::Values(Way::Serial), WayName);

} // namespace
} // namespace transfertest
