// The output-port page in the program on a real X server: reached from the tree below the
// outputs heading, a row's function chosen from its drop-down with the mouse and the arrow
// keys, its name and switching time typed, and stored by choosing another node.
#include "Steps.h"

#include "core/PortRules.h"
#include "record/CfgData.h"
#include "ui/kit/PageTable.h"
#include "ui/kit/PageTexts.h"
#include "ui/main/Main.h"
#include "ui/ports/FramePort.h"
#include "ui/ports/FramePortRec.h"
#include "ui/ports/FrameSumStoerP.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/StyledControls.h"
#include "vcl/TreeView.h"
#include "vcl/qt/QtPlatform.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QTreeWidget>

#include <cstdint>
#include <string>
#include <tuple>

namespace xreal {

class PortPage : public Steps {
protected:
    /// The screen point of the first module node below the outputs heading (after the
    /// acknowledge output's); (-1, -1) when none.
    /// The tree's viewport.
    QWidget* Tree() { return qobject_cast<QTreeWidget*>(vclqt::WidgetOf(*form->TreeView))->viewport(); }
    /// Where the user clicks the outputs' first port node in the tree's viewport, scrolled into
    /// view; (-1, -1) when there is none.
    QPoint FirstPortNode() {
        auto* w = qobject_cast<QTreeWidget*>(vclqt::WidgetOf(*form->TreeView));
        if (w == nullptr) return {-1, -1};
        const QString heading = QString::fromStdString(form->Ctx().TreeNodeText[24]);
        for (QTreeWidgetItem* item : w->findItems(heading, Qt::MatchExactly | Qt::MatchRecursive)) {
            if (item->childCount() < 2) continue;
            QTreeWidgetItem* node = item->child(1);
            w->scrollToItem(node);
            const QRect r = w->visualItemRect(node);
            return {r.left() + 20, r.center().y()};
        }
        return {-1, -1};
    }
    /// Types into an edit that the click gave the keys, over what it held.
    void TypeOver(User& u, TEdit& edit, const std::string& text) {
        u.Click(edit);
        ASSERT_TRUE(u.WaitFor([&edit] { return edit.Focused(); }, "the keys in " + edit.Name()));
        u.Key("a", {"Control_L"});
        u.Type(text);
        ASSERT_TRUE(u.WaitFor([&edit, text] { return edit.Text() == text; }, text + " in " + edit.Name()));
    }
};

TEST_F(PortPage, ARowsFunctionAndTimeByMouseAndKeysAreStoredOnLeavingThePage) {
    StartProgram();
    RunUser([&](User& u) {
        WaitForMainWindow(u);
        NewConfiguration(u);
        const QPoint node = u.Ask([this] { return FirstPortNode(); });
        ASSERT_GE(node.x(), 0) << "no node below the outputs";
        u.ClickOn([this] { return Tree(); }, node.x(), node.y());
        TFrame_Port* shown = nullptr;
        ASSERT_TRUE(u.WaitFor(
            [this, &shown] {
                shown = static_cast<TFrame_Port*>(form->PageFrame[static_cast<int>(TPageSlot::Port)]);
                return shown != nullptr && shown->AdvGroupBox1->Visible() && !shown->Rows().empty();
            },
            "the port page"));
        TFrame_PortRec& row = *u.Ask([shown] { return shown->Rows().front(); });
        TypeOver(u, *row.EditPortBez1, "Horn");
        // The call function: its entry found in the row's own list, reached with the arrow keys.
        const auto [from, callEntry] = u.Ask([&row] {
            int call = -1;
            for (int i = 0; i < row.CoBoxFkt1->Items().Count(); ++i)
                if (row.CoBoxFkt1->Items()[i] == row.Texts().Text("StrPortFkt_Anruf")) call = i;
            return std::pair<int, int>(row.CoBoxFkt1->ItemIndex(), call);
        });
        // A lambda does not capture a structured binding in every compiler the tests build with.
        const int to = callEntry;
        ASSERT_GT(to, from) << "the call function is offered after the default";
        u.Click(*row.CoBoxFkt1);
        ASSERT_TRUE(u.WaitFor(
            [&row] {
                auto* combo = dynamic_cast<QComboBox*>(vclqt::WidgetOf(*row.CoBoxFkt1));
                return combo != nullptr && combo->view()->isVisible();
            },
            "the function list"));
        u.SettleWindowManager();
        for (int i = from; i < to; ++i)
            u.Key("Down");
        u.Key("Return");
        ASSERT_TRUE(u.WaitFor([&row, to] { return row.CoBoxFkt1->ItemIndex() == to; }, "the call function"));
        // The call's switching time starts at 5; the user makes it 12.
        EXPECT_EQ(u.Ask([&row] { return row.EditPortZeit1->Text(); }), "5");
        TypeOver(u, *row.EditPortZeit1, "12");
        Shot(u, "port-page");
        const int port = u.Ask([&row] { return row.PortIndex(); });
        ChooseNode(u, form->Ctx().TreeNodeText[17]);
        ASSERT_TRUE(
            u.WaitFor([this] { return form->PageFrame[static_cast<int>(TPageSlot::Port)] == nullptr; },
                      "the port page gone"));
        const auto [fkt, zeit, name, used] = u.Ask([this, port] {
            const TCfgPort& p = form->Doc().CfgData.Port[port];
            const std::uint32_t fn = p.Fkt, time = p.Zeit1, inUse = p.Belegt;
            return std::tuple<std::uint32_t, std::uint32_t, std::string, std::uint32_t>(fn, time, p.Bez,
                                                                                        inUse);
        });
        EXPECT_EQ(fkt, ports::kFktAnruf);
        EXPECT_EQ(zeit, 12u);
        EXPECT_EQ(name, "Horn");
        EXPECT_EQ(used, 1u);
        ExpectBackAtTheMainWindow(u, nullptr);
    });
}

// The acknowledge output's node: the device's summary fault sources ticked with the mouse and a
// delay typed, stored by choosing another node.
TEST_F(PortPage, ASummarySourceTickedWithTheMouseIsStoredOnLeavingThePage) {
    StartProgram();
    RunUser([&](User& u) {
        WaitForMainWindow(u);
        NewConfiguration(u);
        ChooseNode(u, u.Ask([this] { return form->Ctx().TreeNodeText[TFrame_Port::kAckNode]; }));
        TFrame_Port* shown = nullptr;
        ASSERT_TRUE(u.WaitFor(
            [this, &shown] {
                shown = static_cast<TFrame_Port*>(form->PageFrame[static_cast<int>(TPageSlot::Port)]);
                return shown != nullptr && shown->AdvGroupBox1->Visible() && shown->FrameSum != nullptr;
            },
            "the acknowledge-port page"));
        TFrameSumStoerP& sum = *u.Ask([shown] { return shown->FrameSum; });
        const bool was = u.Ask([&sum] { return sum.ChBoxS1->Checked(); });
        u.Click(*sum.ChBoxS1);
        ASSERT_TRUE(u.WaitFor([&sum, was] { return sum.ChBoxS1->Checked() != was; }, "the panel source"));
        TypeOver(u, *sum.EditSumDelayS1, "30");
        Shot(u, "ack-port-page");
        ChooseNode(u, form->Ctx().TreeNodeText[17]);
        ASSERT_TRUE(
            u.WaitFor([this] { return form->PageFrame[static_cast<int>(TPageSlot::Port)] == nullptr; },
                      "the acknowledge-port page gone"));
        const auto [s1, delay] = u.Ask([this] {
            const std::uint32_t flag = form->Doc().CfgData.SumStoerPort.S1,
                                d = form->Doc().CfgData.SumStoerPort.DelayS1;
            return std::pair<std::uint32_t, std::uint32_t>(flag, d);
        });
        EXPECT_EQ(s1, was ? 0u : 1u);
        EXPECT_EQ(delay, 30u);
        ExpectBackAtTheMainWindow(u, nullptr);
    });
}

} // namespace xreal
