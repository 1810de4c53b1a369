// The helpdesk view of the alarm-box variant against the simulated device over the serial line:
// its reduced layout from the start and after page switches; and, over TCP and the serial line,
// the remote-access lamp as the configuration's remote access and its rows say.
#include "HelpdeskViewFixture.h"

#include "record/CfgData.h"
#include "record/CfgKunde.h"
#include "ui/helpdesk/FrameHlpDsk.h"
#include "vcl/Button.h"
#include "vcl/GroupBox.h"
#include "vcl/Image.h"
#include "vcl/Label.h"
#include "vcl/Panel.h"
#include "vcl/TreeView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace transfertest {
namespace {

class HelpdeskAlarmBoxTest : public HelpdeskViewFixture {
protected:
    TControl* Named(const TFrame_HlpDsk& v, const char* name) const {
        return dynamic_cast<TControl*>(v.FindComponent(name));
    }
    /// Pairs of visible controls of `parent` that cover each other, as "a/b".
    static std::vector<std::string> Overlaps(const TWinControl& parent) {
        std::vector<std::string> found;
        for (int i = 0; i < parent.ControlCount(); ++i)
            for (int j = i + 1; j < parent.ControlCount(); ++j) {
                const TControl* a = parent.Controls(i);
                const TControl* b = parent.Controls(j);
                if (!a->Visible() || !b->Visible()) continue;
                if (a->Left() < b->Left() + b->Width() && b->Left() < a->Left() + a->Width() &&
                    a->Top() < b->Top() + b->Height() && b->Top() < a->Top() + a->Height())
                    found.push_back(a->Name() + "/" + b->Name());
            }
        return found;
    }
    void ExpectReduced(const TFrame_HlpDsk& v) {
        // What a page switch shows again is hidden again.
        for (const char* name : {"Label1", "ButtonBL1", "Label2", "ImageLEDLine2", "PanelLineLed2_8",
                                 "PanelPortLed3", "PanelPortLed4", "ButtonWartTest", "ImageLedNetzSpg",
                                 "LabelBattSpg", "ButtonDebug", "ButtonErstAuslDel", "ButtonModemInfos",
                                 "LabelWeg1", "ButtonEreignisSp", "ButtonHistErstaus", "ButtonAsKey",
                                 "LabelALWarte", "ButtonIsdnStoer", "ButtonDetails2Weg"}) {
            const TControl* c = Named(v, name);
            ASSERT_NE(c, nullptr) << name;
            EXPECT_FALSE(c->Visible()) << name;
        }
        // The clock in the mains row, the configuration's lamp below it, the maintenance
        // below that.
        EXPECT_EQ(v.LabelClock->Top(), v.LabelNetzSpg->Top());
        EXPECT_EQ(v.ButtonClockSet->Top(), v.ButtonNetzSpgStoer->Top());
        const TControl* cfg = Named(v, "LabelCfg");
        ASSERT_NE(cfg, nullptr);
        EXPECT_TRUE(cfg->Visible());
        EXPECT_TRUE(v.Led("ImageLedCfg")->Visible());
        EXPECT_EQ(cfg->Top(), v.LabelBattSpg->Top());
        EXPECT_EQ(v.ButtonWart->Top() - v.ButtonNetzSpgStoer->Top(),
                  2 * (v.LabelBattSpg->Top() - v.LabelNetzSpg->Top()));
        // History, terminal, disconnect and leave one below the other from the commissioning
        // test's row.
        const TButton* column[] = {v.ButtonHistorie, v.ButtonTerminal, v.ButtonTrennen, v.ButtonAbbruch};
        for (int i = 1; i < 4; ++i) {
            EXPECT_EQ(column[i]->Left(), column[0]->Left());
            EXPECT_GT(column[i]->Top(), column[i - 1]->Top());
        }
        EXPECT_EQ(v.ButtonHistorie->Top(), v.ButtonAsInBTest->Top());
        EXPECT_EQ(v.LineTxtLabel[0]->Caption(), v.LabelAlarmBox->Caption());
        // Nothing left covers anything else, and the history panel holds its controls.
        for (const TWinControl* parent :
             {static_cast<const TWinControl*>(v.AdvSmoothPanel1), static_cast<const TWinControl*>(v.GroupBoxSystem),
              static_cast<const TWinControl*>(v.PanelHistButton)}) {
            std::vector<std::string> overlaps = Overlaps(*parent);
            std::erase_if(overlaps, [](const std::string& pair) {
                // The groups lie over the page control's page by design.
                return pair.find("PageControl1") != std::string::npos;
            });
            EXPECT_TRUE(overlaps.empty()) << parent->Name() << ": " << overlaps.front();
        }
        EXPECT_LE(v.ButtonClose->Top() + v.ButtonClose->Height(), v.PanelHistButton->Height());
    }
};

// The alarm-box variant offers the serial line and no TCP way.
class HelpdeskAlarmBoxView : public HelpdeskAlarmBoxTest {};

TEST_P(HelpdeskAlarmBoxView, IsReducedFromTheStartAndAfterEveryPageSwitch) {
    form->Ctx().AlarmBox = 1;
    image = DeviceImage(2);
    sim::SimSettings s;
    s.identity.devType = 2;
    TFrame_HlpDsk& v = Connect(s);
    {
        SCOPED_TRACE("before the session");
        ExpectReduced(v);
    }
    ASSERT_TRUE(RunUntilVirtual([&] { return Connected(v); }, std::chrono::seconds(120))) << LogTail();
    TTreeView& tree = *form->TreeViewHlpdsk;
    ASSERT_GE(tree.Items().Count(), 2);
    for (int i = 0; i < tree.Items().Count(); ++i) {
        SCOPED_TRACE(tree.Items()[i]->Text());
        tree.SetSelected(tree.Items()[i]);
        ExpectReduced(v);
    }
    // The device's reports keep the layout.
    device->ChangeHelpdesk([](sim::HelpdeskState& h) { h.ports[0].active = true; });
    ASSERT_TRUE(RunUntilVirtual([&] { return Shown(v.PortLed[0]) == 2; }, std::chrono::seconds(30)));
    SCOPED_TRACE("after a report");
    ExpectReduced(v);
}

TEST_P(HelpdeskAlarmBoxTest, TheRemoteAccessLampFollowsRemoteAccessAndItsRows) {
    image = DeviceImage(2, [](TCfgData& d) { d.WegIP.Fernzugang[3].Gma = 1; });
    form->Doc().CfgKunde.FernzuOn = 1;
    sim::SimSettings s;
    s.identity.devType = 2;
    TFrame_HlpDsk& v = Connect(s);
    EXPECT_EQ(Shown(v.Led("ImageRemoteCfg")), 2) << "the view opens with it";
    ASSERT_TRUE(RunUntilVirtual([&] { return Connected(v); }, std::chrono::seconds(120))) << LogTail();
    TTreeView& tree = *form->TreeViewHlpdsk;
    ASSERT_GE(tree.Items().Count(), 2);
    // Each page switch shows it anew.
    const struct {
        std::uint32_t remoteOn, gma, serial;
        int shown;
    } cases[] = {{1, 1, 0, 2}, {0, 1, 0, 1}, {1, 0, 0, 1}, {1, 0, 1, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.remoteOn) + std::to_string(c.gma) + std::to_string(c.serial));
        form->Doc().CfgKunde.FernzuOn = c.remoteOn;
        form->Doc().CfgData.WegIP.Fernzugang[3].Gma = c.gma;
        form->Doc().CfgData.WegIP.Fernzugang[7].Serial = c.serial;
        tree.SetSelected(tree.Items()[0]);
        tree.SetSelected(tree.Items()[1]);
        EXPECT_EQ(Shown(v.Led("ImageRemoteCfg")), c.shown);
    }
}

INSTANTIATE_TEST_SUITE_P(Serial, HelpdeskAlarmBoxView, ::testing::Values(Way::Serial), WayName);
INSTANTIATE_TEST_SUITE_P(Ways, HelpdeskAlarmBoxTest, ::testing::Values(Way::Tcp, Way::Serial), WayName);

} // namespace
} // namespace transfertest
