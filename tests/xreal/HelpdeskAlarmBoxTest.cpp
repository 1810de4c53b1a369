// The helpdesk view of the alarm-box variant on a real X server: connected to the simulated
// device over a pseudo-terminal (the variant offers no TCP way) with mouse and keys, its reduced
// layout whole and uncovered on every page the tree's nodes show, the remote-access lamp lit.
#include "HelpdeskSteps.h"

#include "LayoutCheck.h"
#include "PtyAttachment.h"
#include "SimDevice.h"
#include "ui/helpdesk/FrameHlpDsk.h"
#include "ui/main/Main.h"
#include "vcl/Button.h"
#include "vcl/Image.h"
#include "vcl/Label.h"
#include "vcl/TreeView.h"

#include <string>
#include <vector>

namespace xreal {

class HelpdeskAlarmBox : public HelpdeskSteps {
protected:
    /// The main window's layout findings but the one the view is built on: its groups lie over
    /// the page control's page, whose tabs choose between them.
    std::vector<std::string> Findings(User& u) {
        std::vector<std::string> findings = u.Ask([this] { return CheckLayout(*form); });
        std::erase_if(findings, [](const std::string& f) {
            return f.find("PageControl1 and GroupBox") != std::string::npos;
        });
        return findings;
    }
};

TEST_F(HelpdeskAlarmBox, TheReducedViewShowsWholeOnEveryPageAndTheLampIsLit) {
    sim::SimSettings settings;
    settings.identity.devType = 2;
    sim::SimDevice device(settings);
    sim::PtyAttachment pty(device);
    ASSERT_TRUE(pty.Open());
    StartProgram();
    RunUser([&](User& u) {
        WaitForMainWindow(u);
        u.Ask([this] {
            form->Ctx().AlarmBox = 1;
            return true;
        });
        TFrame_HlpDsk* v = ConnectHelpdesk(
            u, device, 0,
            [](TMainForm& m) {
                m.Doc().CfgKunde.FernzuOn = 1;
                m.Doc().CfgData.WegIP.Fernzugang[0].Qev = 1;
            },
            2, pty.SlavePath());
        ASSERT_NE(v, nullptr);
        Shot(u, "alarm-box-view");
        EXPECT_EQ(u.Ask([v] { return v->Led("ImageRemoteCfg")->ImageIndexShown(); }), 2);

        const int nodes = u.Ask([this] { return form->TreeViewHlpdsk->Items().Count(); });
        ASSERT_GE(nodes, 2);
        for (int i = 1; i < nodes; ++i) {
            const std::string node = u.Ask([this, i] { return form->TreeViewHlpdsk->Items()[i]->Text(); });
            SCOPED_TRACE(node);
            ASSERT_TRUE(ClickNode(u, *u.Ask([this] { return form->TreeViewHlpdsk; }), node));
            ASSERT_TRUE(u.WaitFor(
                [this, &node] {
                    const TTreeNode* n = form->TreeViewHlpdsk->Selected();
                    return n != nullptr && n->Text() == node;
                },
                "the node chosen"));
            // The controls the variant has no use for stay away, also those a page shows.
            for (const char* name : {"Label1", "ImageLEDLine2", "PanelLineLed2_8", "ButtonWartTest",
                                     "ButtonDebug", "LabelBattSpg", "LabelWeg1"})
                EXPECT_FALSE(u.Ask([v, name] {
                    auto* c = dynamic_cast<TControl*>(v->FindComponent(name));
                    return c != nullptr && c->Showing();
                })) << name;
            EXPECT_EQ(u.Ask([v] { return v->LineTxtLabel[0]->Caption(); }),
                      u.Ask([v] { return v->LabelAlarmBox->Caption(); }));
            const std::vector<std::string> findings = Findings(u);
            EXPECT_TRUE(findings.empty()) << FindingLines(findings);
        }
        Shot(u, "alarm-box-module-page");

        // The history kinds the variant keeps, opened with their button.
        u.Click(*v->ButtonHistorie);
        ASSERT_TRUE(u.WaitFor([v] { return v->PanelHistButton->Showing(); }, "the history kinds"));
        const std::vector<std::string> findings = Findings(u);
        EXPECT_TRUE(findings.empty()) << FindingLines(findings);
        Shot(u, "alarm-box-history");
    });
}

} // namespace xreal
