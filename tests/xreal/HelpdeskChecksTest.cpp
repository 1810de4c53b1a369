// The helpdesk view's check pages on a real X server: the system check run with a manual ping
// typed in and the device password typed into its prompt, the commissioning run confirmed in
// the view's question box, the path details, each looked at and laid out whole.
#include "HelpdeskSteps.h"
#include "LayoutCheck.h"

#include "TcpAttachment.h"
#include "core/HelpdeskCommands.h"
#include "support/TextPattern.h"
#include "ui/core/FormErrorMsgTxt.h"
#include "ui/crypto/FormPwdCheck.h"
#include "vcl/Application.h"
#include "vcl/MaskEdit.h"
#include "vcl/Panel.h"

#include <algorithm>

namespace xreal {
namespace {

TFormPwd_Check* Prompt() {
    return dynamic_cast<TFormPwd_Check*>(Screen->ModalForm());
}
/// An ISDN/IP device's configuration: the IP path on, the maintenance rights of record 0.
void IpDevice(TMainForm& m) {
    TCfgData& d = m.Doc().CfgData;
    d.WegIP.WanAktiv = 1;
    d.WegISDN.Protokoll = 1;
    for (int r : {hdcmd::kRightMaintenance, hdcmd::kRightMaintenanceTest})
        d.Passwort[0].Sp[r / 4] = 1;
}
TFormErrorMsgTxt* Summary() {
    for (int i = 0; i < Screen->FormCount(); ++i)
        if (auto* w = dynamic_cast<TFormErrorMsgTxt*>(Screen->Forms(i)); w != nullptr && w->Visible())
            return w;
    return nullptr;
}

} // namespace

class HelpdeskChecks : public HelpdeskSteps {
protected:
    /// The password into the prompt, then Return.
    void AnswerPrompt(User& u) {
        ASSERT_TRUE(WaitForModal(
            u, [] { return Prompt(); }, "the device password prompt"));
        u.Type("1234");
        ASSERT_TRUE(u.WaitFor([] { return Prompt()->EditPwd->Text().size() == 4; }, "the password typed"));
        u.Key("Return");
        ASSERT_TRUE(u.WaitFor([] { return Prompt() == nullptr; }, "the prompt closed"));
    }
    /// An ISDN/IP device of that firmware, its view connected; `body` acts on it.
    void WithDevice(int fwMajor, int fwMinor,
                    const std::function<void(User&, TFrame_HlpDsk&, sim::SimDevice&)>& body) {
        sim::SimSettings settings;
        settings.identity.devType = 2;
        settings.identity.fwMajor = static_cast<std::uint8_t>(fwMajor);
        settings.identity.fwMinor = static_cast<std::uint8_t>(fwMinor);
        settings.helpdesk.tests.resultDelayMs = 50;
        WithHelpdeskOverTcp(settings, IpDevice, 2, [&](User& u, TFrame_HlpDsk* v, sim::SimDevice& device) {
            body(u, *v, device);
        });
    }
    /// Clicks a check box's square and waits until it shows the other state.
    void Toggle(User& u, TCheckBox& box) {
        const bool was = u.Ask([&box] { return box.Checked(); });
        ClickIndicator(u, box);
        EXPECT_TRUE(u.WaitFor([&box, was] { return box.Checked() != was; }, "the click on " + box.Name()));
    }
    /// The page is whole on the screen and nothing on it overlaps: the findings that name one
    /// of its controls (the rest of the view has its own test).
    void LookAtPage(User& u, TWinControl& page, const std::string& shot) {
        const std::vector<std::string> findings = u.Ask([this, &page] {
            std::vector<std::string> names = {page.Name()};
            std::function<void(const TWinControl&)> collect = [&](const TWinControl& c) {
                for (int i = 0; i < c.ControlCount(); ++i) {
                    names.push_back(c.Controls(i)->Name());
                    if (c.Controls(i)->IsWinControl())
                        collect(static_cast<const TWinControl&>(*c.Controls(i)));
                }
            };
            collect(page);
            std::vector<std::string> mine;
            for (const std::string& f : CheckLayout(*form)) {
                // The page control only supplies the tabs; what the view shows lies over them.
                if (f.rfind("PageControl1 and ", 0) == 0) continue;
                for (const auto& [at, length] : testsupport::FindAll(f, "[A-Za-z_0-9]+"))
                    if (std::find(names.begin(), names.end(), f.substr(at, length)) != names.end()) {
                        mine.push_back(f);
                        break;
                    }
            }
            return mine;
        });
        EXPECT_TRUE(findings.empty()) << shot << ":" << FindingLines(findings);
        Shot(u, shot);
    }
};

TEST_F(HelpdeskChecks, SystemCheckAndPathDetailsWithMouseAndKeys) {
    WithDevice(7, 11, [this](User& u, TFrame_HlpDsk& view, sim::SimDevice&) {
        TFrame_HlpDsk* v = &view;
        // The system check: its page, a manual ping to a typed address, the password prompt.
        u.Click(*v->ButtonSysCheck);
        ASSERT_TRUE(
            u.WaitFor([v] { return v->PanelSysCheck->Showing() && v->CBoxZiel1->Items().Count() == 1; },
                      "the system check page with its destination"));
        Toggle(u, *v->ChBoxIpPingArd);
        ASSERT_TRUE(u.WaitFor([v] { return v->EditManuIP[0]->Enabled(); }, "the manual ping's address"));
        for (int k = 0; k < 4; ++k)
            ASSERT_TRUE(TypeInto(u, *v->EditManuIP[k], k == 0 ? "10" : k == 3 ? "9" : "0"));
        LookAtPage(u, *v->PanelSysCheck, "helpdesk-system-check");
        u.Click(*v->ButtonTestStart);
        AnswerPrompt(u);
        ASSERT_TRUE(
            u.WaitFor([] { return Summary() != nullptr; }, "the run's summary", std::chrono::seconds(60)));
        EXPECT_EQ(u.Ask([v] { return v->Led("ImageIpPingArd")->ImageIndexShown(); }), 2);
        Shot(u, "helpdesk-system-check-summary");
        u.Click(*u.Ask([] { return Summary()->Button1; }));
        ASSERT_TRUE(u.WaitFor([v] { return v->PanelSysCheck->Enabled(); }, "the page usable again"));
        u.Click(*v->ButtonSchliessen);
        ASSERT_TRUE(u.WaitFor([v] { return !v->PanelSysCheck->Showing() && v->GroupBoxSystem->Showing(); },
                              "the system check page closed"));

        // Path 2's details, and back.
        ASSERT_TRUE(u.WaitFor([v] { return v->ButtonDetails2Weg->Enabled(); }, "path 2's details"));
        u.Click(*v->ButtonDetails2Weg);
        ASSERT_TRUE(u.WaitFor([v] { return v->PanelDetailWeg->Showing(); }, "the path detail panel"));
        LookAtPage(u, *v->PanelDetailWeg, "helpdesk-path-details");
        u.Click(*v->ButtonBack);
        EXPECT_TRUE(u.WaitFor([v] { return !v->PanelDetailWeg->Showing(); }, "the panel closed"));
    });
}

TEST_F(HelpdeskChecks, MaintenanceSwitchedOnWithThePasswordIsEndedByTheSameButton) {
    WithDevice(7, 11, [this](User& u, TFrame_HlpDsk& view, sim::SimDevice& device) {
        TFrame_HlpDsk* v = &view;
        ASSERT_TRUE(u.WaitFor(
            [v] { return v->ButtonWart->Showing() && v->ButtonWart->Enabled() && v->ButtonWart->Caption() == v->TxtWartEin; },
            "the maintenance button"));
        u.Click(*v->ButtonWart);
        AnswerPrompt(u);
        ASSERT_TRUE(u.WaitFor(
            [v] { return v->ButtonWart->Caption() == v->TxtWartAus && v->LabelWartungAktiv->Showing(); },
            "the maintenance on, with its minutes"));
        // Off asks for no password: the user who started the maintenance ends it.
        u.Click(*v->ButtonWart);
        EXPECT_TRUE(u.WaitFor(
            [v] { return v->ButtonWart->Caption() == v->TxtWartEin && !v->LabelWartungAktiv->Showing(); },
            "the maintenance off"));
        EXPECT_FALSE(device.Settings().helpdesk.state.system.maintenance);
        EXPECT_EQ(u.Ask([] { return Summary(); }), nullptr) << "a refusal was shown";
    });
}

TEST_F(HelpdeskChecks, CommissioningRunWithMouseAndKeys) {
    // Below firmware 5.50 the commissioning page shows itself.
    WithDevice(5, 40, [this](User& u, TFrame_HlpDsk& view, sim::SimDevice& device) {
        TFrame_HlpDsk* v = &view;
        u.Click(*v->ButtonAsInBTest);
        AnswerBox(u, QMessageBox::Yes);
        ASSERT_TRUE(u.WaitFor([v] { return v->PanelInbetrieb->Showing() && v->InbActive == 0; },
                              "the commissioning page with its destinations"));
        // Only the path 1 test (and the hidden protocol item).
        for (TCheckBox* b :
             {v->ChBoxKey, v->ChBoxRoutine, v->ChBoxWeg2, v->ChBoxNetz, v->ChBoxBatt, v->ChBoxInBAlleZiele})
            if (u.Ask([b] { return b->Checked() && b->Showing(); })) Toggle(u, *b);
        LookAtPage(u, *v->PanelInbetrieb, "helpdesk-commissioning");
        u.Click(*v->ButtonInBStart);
        AnswerPrompt(u);
        ASSERT_TRUE(u.WaitFor([] { return Summary() != nullptr; }, "the commissioning summary",
                              std::chrono::seconds(60)));
        EXPECT_EQ(u.Ask([v] { return v->ImageEvtIdx[0][1]->ImageIndexShown(); }), 2) << [&device] {
            std::string all;
            for (const auto& r : device.HelpdeskRequests())
                all += r.what + "\n";
            return all;
        }();
        Shot(u, "helpdesk-commissioning-summary");
        u.Click(*u.Ask([] { return Summary()->Button1; }));
        ASSERT_TRUE(u.WaitFor([v] { return v->PanelInbetrieb->Enabled(); }, "the page usable again"));
        u.Click(*v->ButtonInbAbb);
        EXPECT_TRUE(
            u.WaitFor([v] { return !v->PanelInbetrieb->Showing(); }, "the commissioning page closed"));
    });
}

} // namespace xreal
