// The destination page on the main window: the tree opens it with its help, leaving stores it,
// a refused store keeps the node, the pointer entering the tree runs the check of the field
// being edited, and Back gives the page the record of before.
#include "AppFixture.h"
#include "app/ProgramPages.h"

#include "core/Globalfkt.h"
#include "record/CfgRecord.h"
#include "rtl/Cp1252.h"
#include "support/TreeSelect.h"
#include "ui/dest/FrameZiele.h"
#include "ui/kit/CfgPage.h"
#include "ui/kit/PageTable.h"
#include "vcl/Edit.h"
#include "vcl/MaskEdit.h"
#include "vcl/StyledControls.h"
#include "vcl/TreeView.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace apptest {
namespace {

// Works the destination page through the tree of the main window: selecting its node creates the
// page in its slot, selecting another node stores and removes it, and a refused store keeps both
// page and node. SetUp fills the record before it builds the tree, and the tests then compare
// page, slot and record.
class FrameZieleMain : public AppTest {
protected:
    void SetUp() override {
        UseRegistryFolder();
        Start({}, true);
        RegisterProgramPages();
        TCfgKunde& k = form->Doc().CfgKunde;
        k.UseNsl = k.UseSms = k.UseVoice = k.UseEMail = 1;
        form->Doc().CfgData.Geraet.DevTyp = 0;
        for (TCfgZielNsl& z : form->Doc().CfgData.ZielNsl) { // the times a new configuration has
            z.Pollfre = 8;
            z.Toleranz = 20;
        }
        // "North" and "0891234" are the state of before, to which a refused store and Back must
        // return.
        rtl::ToRecordText(form->Doc().CfgData.ZielNsl[0].Name, "North");
        rtl::ToRecordText(form->Doc().CfgData.ZielNsl[0].RufNr[0], "0891234");
        form->GlobalFkt->BuildTreeView();
        form->EnableCfgMenus(true);
    }
    void TearDown() override { form.reset(); }

    void SelectNode(const std::string& text) { testing_support::SelectNode(*form->TreeView, text); }
    std::string SelectedText() const {
        return form->TreeView->Selected() ? form->TreeView->Selected()->Text() : std::string();
    }
    // Null when the slot is empty or holds another page; the tests take null to mean that the page
    // was left.
    TFrame_Ziele* Page() const {
        return dynamic_cast<TFrame_Ziele*>(form->PageFrame[static_cast<int>(TPageSlot::Ziele)]);
    }
    // Goes by way of the customer node (17), so that selecting node 16 is a real change of node
    // whatever was selected before.
    TFrame_Ziele& OpenPage() {
        SelectNode(form->Ctx().TreeNodeText[17]);
        SelectNode(form->Ctx().TreeNodeText[16]);
        EXPECT_NE(Page(), nullptr);
        return *Page();
    }
};

TEST_F(FrameZieleMain, TheTreeOpensThePageAndLeavingStoresIt) {
    TFrame_Ziele& page = OpenPage();
    EXPECT_EQ(form->HelpContext, 5);
    EXPECT_EQ(page.EditNslBez[0]->Text(), "North");
    page.EditNslBez[1]->UserSetText("South");
    // The first index is the number and the second the destination, the reverse of the record:
    // [0][1] ends up in ZielNsl[1].RufNr[0].
    page.EditRufNr[0][1]->UserSetText("0301");
    EXPECT_EQ(form->Doc().CfgModified, 1);
    SelectNode(form->Ctx().TreeNodeText[17]);
    EXPECT_EQ(Page(), nullptr);
    EXPECT_NE(form->HelpContext, 5);
    EXPECT_EQ(rtl::FromRecordText(form->Doc().CfgData.ZielNsl[1].Name), "South");
    EXPECT_EQ(rtl::FromRecordText(form->Doc().CfgData.ZielNsl[1].RufNr[0]), "0301");
}

TEST_F(FrameZieleMain, ARefusedStoreKeepsThePageAndItsNode) {
    form->Doc().CfgData.LinieNsl[3].Ziel[0] = 1;
    TFrame_Ziele& page = OpenPage();
    const auto before = std::make_unique<TCfgData>(form->Doc().CfgData);
    // Clearing the name would remove a destination that a line still uses, which is what the store
    // refuses.
    page.EditNslBez[0]->UserSetText("");
    dialogs.ExpectBox("Destination 1 is still used by line 4");
    SelectNode(form->Ctx().TreeNodeText[17]);
    // The same object must still be there, not a rebuilt page, and the reference used below
    // depends on it.
    ASSERT_EQ(Page(), &page);
    EXPECT_EQ(SelectedText(), form->Ctx().TreeNodeText[16]);
    EXPECT_EQ(page.EditNslBez[0]->Text(), "North");
    EXPECT_EQ(std::memcmp(before.get(), &form->Doc().CfgData, sizeof(TCfgData)), 0);
    // The refusal is not carried on: the next request leaves.
    SelectNode(form->Ctx().TreeNodeText[17]);
    EXPECT_EQ(Page(), nullptr);
}

TEST_F(FrameZieleMain, ThePointerEnteringTheTreeChecksTheFieldBeingEdited) {
    TFrame_Ziele& page = OpenPage();
    TMaskEdit* number = page.EditRufNr[1][0];
    // The check concerns the field being edited, so the field needs the focus first.
    number->UserFocus();
    number->UserSetText("0891x2"); // pasted
    dialogs.ExpectBox("Only digits");
    form->TreeViewMouseEnter(form->TreeView);
    // The whole entry is dropped, not just the "x", and the page stays open and ready.
    EXPECT_EQ(number->Text(), "");
    EXPECT_EQ(form->Doc().FramesReady, 1);
}

TEST_F(FrameZieleMain, BackShowsTheRecordOfBeforeOnTheOpenPage) {
    TFrame_Ziele& page = OpenPage();
    page.EditNslBez[0]->UserSetText("Changed");
    // This store creates the step that Back can undo, hence BackEnabled is 1 before the click.
    page.LoadStore(1);
    ASSERT_EQ(rtl::FromRecordText(form->Doc().CfgData.ZielNsl[0].Name), "Changed");
    ASSERT_EQ(form->Doc().BackEnabled, 1);
    form->AdvSmoothButtonBack->UserClick();
    EXPECT_EQ(rtl::FromRecordText(form->Doc().CfgData.ZielNsl[0].Name), "North");
    ASSERT_EQ(Page(), &page);
    EXPECT_EQ(page.EditNslBez[0]->Text(), "North");
    EXPECT_EQ(page.EditRufNr[0][0]->Text(), "0891234");
}

} // namespace
} // namespace apptest
