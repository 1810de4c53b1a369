// The page tree's red ink: the tree is drawn in red once built, and the path pages turn it red
// again when the user changes a way's activity or protocol, on the device types that show it.
#include "SavedConfigFixture.h"

#include "rtl/Dialogs.h"
#include "ui/kit/CfgPage.h"
#include "vcl/ComboBox.h"

#include <gtest/gtest.h>

#include <string>

namespace apptest {
namespace {

struct TRedCase {
    int devTyp;
    int node; // the path page's tree node
    const char* combo;
    bool red;
    /// A combo switched on first, which the way's combo needs enabled.
    const char* before = nullptr;
};

std::ostream& operator<<(std::ostream& os, const TRedCase& c) {
    return os << "type " << c.devTyp << " node " << c.node << " " << c.combo;
}

/// The control of that name anywhere below `owner`.
TComboBox* FindCombo(TComponent* owner, const std::string& name) {
    for (int i = 0; i < owner->ComponentCount(); ++i) {
        TComponent* c = owner->Components(i);
        if (c->Name() == name)
            if (auto* box = dynamic_cast<TComboBox*>(c)) return box;
        if (TComboBox* deeper = FindCombo(c, name)) return deeper;
    }
    return nullptr;
}

class PageTreeRed : public SavedConfigTest, public ::testing::WithParamInterface<TRedCase> {
protected:
    int DeviceType() const override { return GetParam().devTyp; }
    void SetUp() override {
        // A UMTS device is kept as such, not turned into an IP one with an external unit.
        if (GetParam().devTyp == 11) dialogs.ExpectBox("external UMTS unit", rtl::IDNO);
        SavedConfigTest::SetUp();
    }
    /// The path page's node below the ways heading (the root can carry the same text).
    void SelectPathNode(int node) {
        TTreeNodes& nodes = form->TreeView->Items();
        for (int i = 0; i < nodes.Count(); ++i) {
            TTreeNode* n = nodes.Item(i);
            if (n->Parent() != nullptr && n->Parent()->Text() == form->Ctx().TreeNodeText[15] &&
                n->Text() == form->Ctx().TreeNodeText[node]) {
                form->TreeView->UserSelect(n);
                return;
            }
        }
        FAIL() << "no way node " << node;
    }
};

TEST_P(PageTreeRed, AWayChangeOnThePathPageTurnsTheTreeRed) {
    const TRedCase& c = GetParam();
    EXPECT_EQ(form->TreeView->CanvasFontColor(), clRed) << "the built tree is red";

    SelectPathNode(c.node);
    TCfgPage* page = form->OpenPage();
    ASSERT_NE(page, nullptr);
    if (c.before != nullptr) {
        TComboBox* first = FindCombo(page, c.before);
        ASSERT_NE(first, nullptr);
        first->UserSelect(1);
    }
    TComboBox* box = FindCombo(page, c.combo);
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->Enabled());
    ASSERT_GT(box->Items().Count(), 1);

    // Back to the tree's own ink, so that only the change can turn it red.
    form->TreeView->SetCanvasFontColor(clDefault);
    box->UserSelect(box->ItemIndex() == 1 ? 0 : 1);
    EXPECT_EQ(form->TreeView->CanvasFontColor(), c.red ? clRed : clDefault);
}

// Device types and their ways: 0 ISDN + X.31, 1 ISDN + GSM, 2 ISDN + IP, 3 IP + GSM,
// 4 PSTN + GSM, 10 GSM alone, 11 UMTS + GSM.
INSTANTIATE_TEST_SUITE_P(Ways, PageTreeRed,
                         ::testing::Values(TRedCase{0, 1, "CBoxProtokoll", true},
                                           TRedCase{0, 3, "CBoxX31Activ", true},
                                           TRedCase{4, 8, "CBoxPSTNActiv", true},
                                           TRedCase{1, 2, "CBoxGSMActiv", true},
                                           TRedCase{10, 2, "CBoxGSMActiv", false},
                                           TRedCase{11, 2, "CBoxGSMActiv", false},
                                           TRedCase{11, 12, "CBoxUmtsActiv", false},
                                           TRedCase{2, 5, "CBoxTcpFct", true},
                                           TRedCase{3, 5, "CBoxTCPActiv", true, "CBoxTcpFct"}));

} // namespace
} // namespace apptest
