// The main window's modified, Back, lock and connection state on its buttons and panels.
#include "core/Globalfkt.h"
#include "rtl/Cp1252.h"
#include "ui/main/MainMenuTable.h"
#include "uicore/UiCoreFixture.h"
#include "vcl/Menus.h"
#include "vcl/Panel.h"
#include "vcl/StatusBar.h"
#include "vcl/StyledControls.h"
#include "vcl/TreeView.h"

namespace uicore_tests {
namespace {

// The tests act through MainForm and check through form. Both must be the same window, or the
// changed flags and the buttons looked at would belong to different documents.
class StateTest : public UiCoreTest {
protected:
    TMainForm& F() { return *form; }
};

// The first four numbers are written to the document as FramesReady, ConnectLock, HostDialogOpen
// and ViewOnly. The two bools are what the mark with its Save button, and the Back flag with its
// button, must show afterwards.
struct ModifiedCase {
    const char* name;
    std::uint8_t tracking, link, hostDialog;
    std::uint32_t viewOnly;
    bool modified, back;
};

class SetCfgModifiedCases : public StateTest, public ::testing::WithParamInterface<ModifiedCase> {};

TEST_P(SetCfgModifiedCases, MarkSaveAndBack) {
    const ModifiedCase& c = GetParam();
    F().Doc().FramesReady = c.tracking;
    F().Doc().ConnectLock = c.link;
    F().Doc().HostDialogOpen = c.hostDialog;
    F().Doc().CfgKunde.ViewOnly = c.viewOnly;
    MainForm->GlobalFkt->SetCfgModified();
    // Flag and button are checked as a pair, since other code may read the flag while the user
    // sees the button. The two must not drift apart.
    EXPECT_EQ(F().Doc().CfgModified != 0, c.modified);
    EXPECT_EQ(F().AdvSmoothButtonSave->Enabled(), c.modified);
    EXPECT_EQ(F().Doc().BackEnabled != 0, c.back);
    EXPECT_EQ(F().AdvSmoothButtonBack->Enabled(), c.back);
}

// A change is marked only while tracking is on, no connection is open and the configuration is not
// read-only; each of the three alone prevents it. An open host dialog still lets the change be
// marked and saved but keeps Back off.
INSTANTIATE_TEST_SUITE_P(Cases, SetCfgModifiedCases,
                         ::testing::Values(ModifiedCase{"Tracking", 1, 0, 0, 0, true, true},
                                           ModifiedCase{"Filling", 0, 0, 0, 0, false, false},
                                           ModifiedCase{"Connected", 1, 1, 0, 0, false, false},
                                           ModifiedCase{"ReadOnly", 1, 0, 0, 1, false, false},
                                           ModifiedCase{"HostDialogLeavesBack", 1, 0, 1, 0, true, false}),
                         [](const ::testing::TestParamInfo<ModifiedCase>& p) {
                             return std::string(p.param.name);
                         });

TEST_F(StateTest, MainControlsComeBackAsTheFlagsSay) {
    // Hidden on purpose, so that one button has a reason to stay disabled when the controls are
    // switched on again.
    F().TreeView->SetVisible(false);
    MainForm->GlobalFkt->EnableMainControls(false);
    EXPECT_FALSE(F().AdvSmoothButtonNeu->Enabled());
    EXPECT_FALSE(F().MenuItem(TMenuId::MenuDatei)->Enabled());
    MainForm->GlobalFkt->EnableMainControls(true);
    EXPECT_TRUE(F().AdvSmoothButtonNeu->Enabled());
    EXPECT_TRUE(F().MenuItem(TMenuId::MenuDatei)->Enabled());
    // Switching on does not enable every button. Save and Back follow the document's flags, which
    // are still unset here, so Save comes on only after CfgModified is set and the method is
    // called again.
    EXPECT_FALSE(F().AdvSmoothButtonSave->Enabled());
    EXPECT_FALSE(F().AdvSmoothButtonBack->Enabled());
    EXPECT_FALSE(F().AdvSmoothButtonE_Cfg->Enabled()); // the tree is hidden
    F().Doc().CfgModified = 1;
    MainForm->GlobalFkt->EnableMainControls(true);
    EXPECT_TRUE(F().AdvSmoothButtonSave->Enabled());
}

TEST_F(StateTest, DataTransferFollowsTheOpenConfigurationButNotDuringAConnection) {
    F().EnableCfgMenus(true);
    EXPECT_TRUE(F().AdvSmoothButtonDatTrans->Enabled());
    F().EnableCfgMenus(false);
    EXPECT_FALSE(F().AdvSmoothButtonDatTrans->Enabled());
    // The lock wins over the request: the same call that enabled the button above now leaves it
    // disabled.
    F().Doc().ConnectLock = 1;
    F().EnableCfgMenus(true);
    EXPECT_FALSE(F().AdvSmoothButtonDatTrans->Enabled());
    F().Doc().ConnectLock = 0;
}

TEST_F(StateTest, LockStateShowsExactlyOneLockMenu) {
    // The state texts are indexed by the lock state, 0 for open and 1 for locked, so both must be
    // filled for panel and status bar to have something to show.
    F().Ctx().LockStateText[0] = "open";
    F().Ctx().LockStateText[1] = "locked";
    F().Doc().CfgKunde.ViewOnly = 1;
    EXPECT_EQ(form->GlobalFkt->ShowViewOnlyState(false), 0);
    EXPECT_TRUE(F().PanelKndgesperrt->Visible());
    EXPECT_EQ(F().Panelgesperrt->Caption(), "locked");
    // The menu offers the step that leads out of the current state, so exactly one of the two
    // items is visible. The second half of the test checks that both swap back.
    EXPECT_FALSE(F().MenuItem(TMenuId::MenuDateiSperren)->Visible());
    EXPECT_TRUE(F().MenuItem(TMenuId::MenuDateiEntSperren)->Visible());
    EXPECT_EQ(F().StatusBar->Panels()[1]->Text(), "locked");
    F().Doc().CfgKunde.ViewOnly = 0;
    form->GlobalFkt->ShowViewOnlyState(false);
    EXPECT_FALSE(F().PanelKndgesperrt->Visible());
    EXPECT_TRUE(F().MenuItem(TMenuId::MenuDateiSperren)->Visible());
    EXPECT_FALSE(F().MenuItem(TMenuId::MenuDateiEntSperren)->Visible());
    EXPECT_EQ(F().StatusBar->Panels()[1]->Text(), "open");
}

TEST_F(StateTest, SerialNumberInTheStatusBar) {
    MainForm->GlobalFkt->ShowSerialNumber();
    // An empty serial number shows four dashes in place of the digits, so the panel keeps its
    // label and is not left blank.
    EXPECT_EQ(F().StatusBar->Panels()[4]->Text(), "S/N: ----");
    rtl::ToRecordText(F().Doc().CfgKunde.SerNo, "12345678");
    MainForm->GlobalFkt->ShowSerialNumber();
    EXPECT_EQ(F().StatusBar->Panels()[4]->Text(), "S/N: 12345678");
}

TEST_F(StateTest, SelectedHelpdeskNumber) {
    TTreeView* tree = F().TreeViewHlpdsk;
    // The result 0 stands for "no number". It is returned without a selection as well as for text
    // without digits in its brackets, so callers cannot tell these cases apart.
    EXPECT_EQ(MainForm->GlobalFkt->GetSelectedHlpDskNumber(), 0); // nothing selected
    for (const auto& [text, number] : std::vector<std::pair<std::string, int>>{
             {"(12) Device", 12}, {"Device", 0}, {"(x) Device", 0}, {"() Device", 0}}) {
        // The tree is emptied for each text, so the new node is the only one and the selection
        // cannot come from the round before.
        tree->Items().Clear();
        tree->SetSelected(tree->Items().Add(nullptr, text));
        EXPECT_EQ(MainForm->GlobalFkt->GetSelectedHlpDskNumber(), number) << text;
    }
}

} // namespace
} // namespace uicore_tests
