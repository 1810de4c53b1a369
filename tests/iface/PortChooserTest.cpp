// The output port chooser through its controls: which ports it offers as free or occupied,
// the numbering over the modules, the preselected assignment, take-over, delete and cancel.
#include "kit/KitFixture.h"

#include "core/CfgDocument.h"
#include "core/ProgramContext.h"
#include "rtl/Cp1252.h"
#include "ui/iface/FormPortAusw.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/TreeView.h"

#include <memory>
#include <string>

namespace {

// Lays out modules in the document, opens the port chooser on them, and checks which ports it
// offers and what it hands back. Fit() gives a slot its type and port range, and Open() builds a
// new dialog from that state and a request. Ports() reads the dialog's own node list and
// TreeNode() the tree view, and the tests use one index for both. Node 0 is the root, so a
// selected node of 0 means that no port is chosen.
class PortChooser : public kittest::KitTest {
protected:
    PortChooser() {
        // Slot 0 a JIQ3 with ports 1..4, slot 1 a JIV (key 26) with ports 5..12.
        Fit(0, 4, 1, 4);
        Fit(1, 2, 5, 12);
    }
    TCfgDocument& Doc() { return harness.Doc(); }
    TCfgData& D() { return Doc().CfgData; }
    // The type goes into the configuration data, the range into the document beside it. Port
    // numbers start at 1 and records at 0, so ports 5 to 12 are the records Port[4] to Port[11].
    void Fit(int slot, int typ, int firstPort, int lastPort) {
        D().Modul[slot].Typ = static_cast<std::uint32_t>(typ);
        Doc().ModulRange[slot].FirstPort = static_cast<std::uint32_t>(firstPort);
        Doc().ModulRange[slot].LastPort = static_cast<std::uint32_t>(lastPort);
    }
    // Destroys the previous dialog, so node pointers and references taken from it must not be used
    // afterwards.
    TFormPortAusw& Open(TPortAuswRequest r = {}) {
        dlg = std::make_unique<TFormPortAusw>(&harness.Form(), harness.Args(), r);
        return *dlg;
    }
    /// The port nodes in tree order: port number and whether it may be chosen.
    std::vector<std::pair<int, bool>> Ports() const {
        std::vector<std::pair<int, bool>> v;
        for (int i = 0; i < dlg->NodeCount(); ++i)
            if (dlg->Node(i).IsPort) v.emplace_back(dlg->Node(i).PortNr, dlg->Node(i).Selectable);
        return v;
    }
    TTreeNode* TreeNode(int i) const { return dlg->TreeViewL1->Items().Item(i); }
    std::unique_ptr<TFormPortAusw> dlg;
};

TEST_F(PortChooser, FreeAndOccupiedPorts) {
    struct Case {
        const char* what;
        int kind;
        std::uint32_t fkt, belegt, rolle;
        bool ownOutput; // port 3 is this line's own first output
        bool selectable;
    };
    // In these rows a port with fkt 0 is free, and any other is refused with one exception: a kind
    // 3 request may share a port of role 4, unless it is already the line's own other output. The
    // last row differs from the fourth only in its kind.
    const Case cases[] = {
        {"free", 1, 0, 0, 0, false, true},
        {"switched by another line", 1, 1, 1, 0, false, false},
        {"used by the port page", 1, 7, 0, 0, false, false},
        {"kind 3, shared with another line", 3, 1, 1, 4, false, true},
        {"kind 3, this line's other output", 3, 1, 1, 4, true, false},
        {"kind 1 does not share", 1, 1, 1, 4, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TCfgPort& p = D().Port[2];
        p.Fkt = c.fkt;
        p.Belegt = c.belegt;
        p.LiRolle = c.rolle;
        TCfgLinieSecPort& own = D().Linie[7].SecPort[1];
        // Written in each row because the document lives through the whole loop; otherwise the row
        // with an own output would affect the one after it.
        own.Belegt = c.ownOutput ? 1 : 0;
        own.ModulSlot = 0;
        own.ModulAusgang = 2; // first port 1 + 2 - 1: port index 2
        TPortAuswRequest r;
        r.Kind = c.kind;
        r.Line = 7;
        Open(r);
        ASSERT_GE(Ports().size(), 3u);
        EXPECT_EQ(Ports()[2], (std::pair<int, bool>{3, c.selectable}));
        TreeNode(4)->SetSelected(true); // root, module (0), ports 1, 2, 3
        // Image 2 marks a port that can be chosen, 3 an occupied one. The preselected assignment
        // has image 4, as tested further down.
        EXPECT_EQ(TreeNode(4)->ImageIndex(), c.selectable ? 2 : 3);
        EXPECT_EQ(dlg->ButtonUebern->Enabled(), c.selectable);
    }
}

TEST_F(PortChooser, NumberingOverTheModules) {
    struct Case {
        const char* what;
        std::uint32_t grpTyp, optLiFkt;
        std::vector<int> ports;
    };
    // Slot 1 covers ports 5 to 12. With line functions its last two drop out, so the list ends at
    // 10.
    const Case cases[] = {
        {"every port of both modules", 0, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {"group type 2: the first module up to port 2", 2, 0, {1, 2}},
        {"line functions: the JIV shows two ports fewer", 0, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        D().Geraet.GrpTyp = c.grpTyp;
        Doc().CfgKunde.OptLiFkt = c.optLiFkt;
        Open();
        std::vector<int> got;
        for (const auto& [nr, free] : Ports())
            got.push_back(nr);
        EXPECT_EQ(got, c.ports);
    }
    // After the JIV with line functions the numbering jumps by two.
    Fit(2, 4, 13, 14);
    Doc().CfgKunde.OptLiFkt = 1;
    D().Geraet.GrpTyp = 0;
    Open();
    // Slot 1 now ends at 10, yet the next port is 13 and not 11: the hidden ports 11 and 12 keep
    // their numbers, and slot 2 starts where its own range does.
    EXPECT_EQ(Ports().back().first, 14);
    EXPECT_EQ(Ports()[Ports().size() - 2].first, 13);
}

TEST_F(PortChooser, NoPortIsShownThatTheRecordLacks) {
    Fit(1, 2, 0, 0); // a module whose range names no port offers none
    Fit(2, 4, 9, 10);
    Open();
    std::vector<int> got;
    for (const auto& [nr, free] : Ports())
        got.push_back(nr);
    EXPECT_EQ(got, (std::vector<int>{1, 2, 3, 4, 9, 10}));
    // The numbering ends with the last port record.
    Fit(2, 4, 140, 160);
    Open();
    // Slot 0 gives ports 1 to 4, slot 1 none, and slot 2 the 13 ports from 140 to 152; the rest of
    // its range up to 160 is cut off.
    EXPECT_EQ(Ports().size(), 4u + 13u);
    EXPECT_EQ(Ports().back().first, 152);
    // The limit covers the root and the module nodes too, not just the ports.
    EXPECT_LE(dlg->NodeCount(), portchoice::kMaxNodes);
}

TEST_F(PortChooser, TheCurrentAssignmentIsPreselectedAndCanBeDeleted) {
    rtl::ToRecordText(D().Port[5].Bez, "Siren");
    D().Port[5].Bereich = 3;
    D().Port[5].Invers = 1;
    D().Port[5].Belegt = 1;
    TPortAuswRequest r;
    r.CurModul = 1;
    // CurPort counts from 0 within the module, so the first port 5 plus 1 gives 6. ModulAusgang,
    // used further up, counts from 1 instead.
    r.CurPort = 1; // the second port of slot 1: port 6
    r.CurText = "Siren";
    Open(r);
    // Node 0 is the root, so any other value means that the assignment was found among the ports.
    ASSERT_NE(dlg->CurNode, 0);
    EXPECT_EQ(dlg->SelectedNode(), dlg->CurNode);
    EXPECT_EQ(dlg->Node(dlg->CurNode).PortNr, 6u);
    EXPECT_EQ(TreeNode(dlg->CurNode)->ImageIndex(), 4);
    EXPECT_EQ(dlg->EditPortBez->Text(), "Siren");
    EXPECT_EQ(dlg->CoBoxBereich->ItemIndex(), 3);
    EXPECT_TRUE(dlg->CBoxInvers->Checked());
    // The node is already selected, so the change handler is called directly instead of through
    // SetSelected().
    dlg->TreeViewL1Change(TreeNode(dlg->CurNode));
    EXPECT_TRUE(dlg->ButtonDelPort->Enabled()); // occupied, but its own
    EXPECT_TRUE(dlg->ButtonUebern->Enabled());

    dlg->ButtonDelPort->UserClick();
    // Delete closes with 0 just as a take-over does; the caller tells them apart by the selected
    // node 0 and the empty name. Cancel gives 5.
    EXPECT_EQ(dlg->DialogResult, 0);
    EXPECT_EQ(dlg->SelectedNode(), 0);
    EXPECT_STREQ(dlg->PortName, "");
}

TEST_F(PortChooser, NoAssignmentOpensOnTheRootAndCancelReturnsFive) {
    // Dashes and an empty text both stand for no assignment.
    for (const char* text : {"---", ""}) {
        SCOPED_TRACE(text);
        TPortAuswRequest r;
        r.CurText = text;
        r.CaptionText = "Output 1";
        r.FunctionText = "Fire";
        Open(r);
        EXPECT_EQ(dlg->SelectedNode(), 0);
        EXPECT_EQ(dlg->PreNode, 0);
        EXPECT_EQ(dlg->EditPortBez->Text(), "");
        EXPECT_EQ(dlg->CoBoxBereich->ItemIndex(), 0);
        EXPECT_FALSE(dlg->CBoxInvers->Checked());
        EXPECT_FALSE(dlg->ButtonUebern->Enabled());
        EXPECT_NE(dlg->Caption().find("-->Output 1 Fire"), std::string::npos);
        dlg->ButtonAbbruch->UserClick();
        EXPECT_EQ(dlg->DialogResult, 5);
    }
}

TEST_F(PortChooser, TakingOverAFreePortGivesItsNameAreaAndInvert) {
    Open();
    // Node 0 is the root and node 1 the module, so its ports start at node 2 and node 3 is port 2.
    TreeNode(3)->SetSelected(true); // port 2
    EXPECT_EQ(dlg->EditPortBez->Text(), "Port2");
    dlg->EditPortBez->UserSetText("Door");
    dlg->CBoxInvers->UserClick();
    dlg->ButtonUebern->UserClick();
    EXPECT_EQ(dlg->DialogResult, 0);
    EXPECT_STREQ(dlg->PortName, "Door");
    EXPECT_EQ(dlg->Invers, 1u);
    EXPECT_EQ(dlg->Node(dlg->SelectedNode()).PortNr, 2u);
}

TEST_F(PortChooser, WithFixedBlocksEachPortIsItsModulesRecord) {
    // Slot 0 ports 1..2, slot 1 ports 2..9 (blocks of eight): the first port of slot 1 is
    // record 1, whatever came before it.
    Fit(0, 4, 1, 2);
    Fit(1, 4, 2, 9);
    D().Port[1].Fkt = 7;
    Open();
    // The two ranges overlap, so the list runs 1, 2 from slot 0 and then 2, 3 and on from slot 1.
    // Index 2 is the first port of slot 1 and occupied through record 1; counting on from slot 0
    // would have made it port 3.
    EXPECT_EQ(Ports()[2], (std::pair<int, bool>{2, false}));
    EXPECT_EQ(Ports()[3], (std::pair<int, bool>{3, true}));
}

TEST_F(PortChooser, LongModuleNamesAreCutInTheNodeRecordOnly) {
    harness.Ctx().TreeNodeText[28] = "A very long module name";
    Open();
    // The node record keeps the first nine characters, while the tree item shows the whole name
    // behind the slot number.
    EXPECT_STREQ(dlg->Node(1).Name, "A very lo");
    EXPECT_EQ(TreeNode(1)->Text(), "(0)A very long module name");
}

} // namespace
