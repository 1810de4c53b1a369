// The helpdesk view headless on the main window: its command enabling in each connection
// state, the configuration's options, the signal display of the settings, and the ways the
// main window enters, switches and leaves it.
#include "AppFixture.h"

#include "rtl/IniFile.h"
#include "rtl/Timer.h"
#include "ui/helpdesk/FrameHlpDsk.h"
#include "ui/transfer/ConnectionState.h"
#include "ui/transfer/FormDatTransfer.h"
#include "vcl/Button.h"
#include "vcl/Image.h"
#include "vcl/Label.h"
#include "vcl/Panel.h"
#include "vcl/ProgressBar.h"
#include "vcl/StatusBar.h"
#include "vcl/StyledControls.h"
#include "vcl/TreeView.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

class HelpdeskViewStateTest : public apptest::AppTest {
protected:
    HelpdeskViewStateTest() {
        UseRegistryFolder();
        Start({}, true);
        LeaveTheStartsHelpdesk();
    }
    /// A new view, as the helpdesk button makes it.
    TFrame_HlpDsk& Fresh() {
        delete form->HlpDskFrame;
        form->OpenHlpDsk();
        return *form->HlpDskFrame;
    }
};

TEST_F(HelpdeskViewStateTest, CommandButtonsFollowTheSessionTheDeviceAndTheLink) {
    struct Case {
        const char* what;
        std::uint32_t way1, way2;
        const char* fw;
        bool local, serviceCentre, enable;
        bool details1, details2, firstTriggerDel, saboReset, disconnect, leave;
    };
    const Case cases[] = {
        // A UMTS device enables both path details whatever path 2 is.
        {"UMTS over TCP", 7, 0, "400", false, false, true, true, true, true, false, true, false},
        // ISDN/GSM: only path 2 has details; 399 has no first-trigger clear; the sabotage
        // reset only over the local link.
        {"ISDN/GSM locally", 1, 3, "399", true, false, true, false, true, false, true, true, false},
        {"version no number", 1, 3, "4x0", true, false, true, false, true, false, true, true, false},
        // The session ends: everything off, the view can be left.
        {"ended", 7, 0, "400", false, false, false, false, false, false, false, true, true},
        // The service centre disconnects from its own window.
        {"service centre, connected", 7, 0, "400", false, true, true, true, true, true, false, false, true},
        {"service centre, ended", 7, 0, "400", false, true, false, false, false, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TFrame_HlpDsk& v = Fresh();
        v.WayType[0] = c.way1;
        v.WayType[1] = c.way2;
        v.FwVersion = c.fw;
        form->Connection().LocalLink = c.local;
        form->Ctx().ServiceCenterMode = c.serviceCentre ? 1 : 0;
        v.EnableCommandButtons(c.enable);
        EXPECT_EQ(v.ButtonTerminal->Enabled(), c.enable);
        EXPECT_EQ(v.PortButton[3]->Enabled(), c.enable);
        EXPECT_EQ(v.ButtonDetails1Weg->Enabled(), c.details1);
        EXPECT_EQ(v.ButtonDetails2Weg->Enabled(), c.details2);
        EXPECT_EQ(v.ButtonErstAuslDel->Enabled(), c.firstTriggerDel);
        EXPECT_EQ(v.ButtonSaboRueck->Enabled(), c.saboReset);
        EXPECT_EQ(v.ButtonTrennen->Enabled(), c.disconnect);
        EXPECT_EQ(v.ButtonAbbruch->Enabled(), c.leave);
        EXPECT_FALSE(v.PanelHistButton->Visible());
    }
    form->Ctx().ServiceCenterMode = 0;
}

TEST_F(HelpdeskViewStateTest, EveryButtonThatCanShowHasItsHandler) {
    // The view, its check pages, panels and the maintenance test page: a button the user may
    // see and press that does nothing is a fault (hidden buttons of the layout are left out).
    TFrame_HlpDsk& v = Fresh();
    v.EnableCommandButtons(true);
    v.ShowWartTestPage(true);
    std::vector<std::string> silent;
    std::function<void(const TComponent&)> walk = [&](const TComponent& owner) {
        for (int i = 0; i < owner.ComponentCount(); ++i) {
            const TComponent* c = owner.Components(i);
            if (const auto* b = dynamic_cast<const TButton*>(c); b != nullptr && b->Visible() && !b->OnClick)
                silent.push_back(b->Name());
            walk(*c);
        }
    };
    walk(v);
    EXPECT_EQ(silent, std::vector<std::string>{});
}

TEST_F(HelpdeskViewStateTest, ConnectedAndEndedStatesShowOnTheMainWindow) {
    TFrame_HlpDsk& v = Fresh();
    EXPECT_EQ(v.ButtonTrennen->Caption(), v.TxtVerb) << "a new view is not connected";
    EXPECT_EQ(v.LineLed[0]->ImageIndexShown(), TFrame_HlpDsk::kLedNeutral);
    v.EnableCommandButtons(true);
    v.ShowSessionConnected();
    EXPECT_EQ(v.ButtonTrennen->Caption(), v.TxtTrennen);
    EXPECT_TRUE(v.ButtonAbbruch->Enabled());
    EXPECT_TRUE(form->PanelDaten->Visible());
    EXPECT_TRUE(form->ImageTrf1->Visible());
    EXPECT_FALSE(form->ProgressBarAktion->Visible());
    // The traffic indicator alternates its active and its idle picture; in maintenance mode
    // the active picture is another.
    loop.Advance(500);
    EXPECT_EQ(form->ImageTrf1->ImageIndexShown(), 8);
    loop.Advance(500);
    EXPECT_EQ(form->ImageTrf1->ImageIndexShown(), TFrame_HlpDsk::kLedNeutral);
    v.LabelWartungAktiv->SetVisible(true);
    loop.Advance(500);
    EXPECT_EQ(form->ImageTrf1->ImageIndexShown(), 11);

    v.ShowSessionEnded();
    EXPECT_FALSE(v.TimerHlpDskTraffic->Enabled());
    EXPECT_EQ(form->ImageTrf1->ImageIndexShown(), TFrame_HlpDsk::kLedNeutral);
    // Every click forgets the session password.
    v.SessionPassword = "1234";
    v.SessionPasswordOk = 1;
    v.ButtonTrennen->UserClick();
    EXPECT_EQ(v.ButtonTrennen->Caption(), v.TxtVerb);
    EXPECT_EQ(v.SessionPassword, "");
    EXPECT_EQ(v.SessionPasswordOk, 0);
}

TEST_F(HelpdeskViewStateTest, TheMaintenanceCountdownSaysMinuteOrMinutesAsItsCountNeeds) {
    TFrame_HlpDsk& v = Fresh();
    v.ButtonWart->SetCaption(v.TxtWartAus);
    // The extension was offered already: the tick only counts and shows.
    v.WartExtendAsked = 1;
    for (const auto& [left, shown] : {std::pair{3, "Maintenance active: 2 minutes left"},
                                      std::pair{2, "Maintenance active: 1 minute left"}}) {
        v.WartRestMin = left;
        v.TimerWartung->SetInterval(60000);
        v.TimerWartungTimer(v.TimerWartung);
        EXPECT_EQ(v.LabelWartungAktiv->Caption(), shown);
    }
}

TEST_F(HelpdeskViewStateTest, LineBlockingAndAreaOptionsOfTheConfiguration) {
    struct Case {
        std::uint32_t block;
        bool column, areaRows;
        int panelWidth;
    };
    for (const Case c : {Case{1, true, true, 33}, Case{5, true, false, 33}, Case{9, true, false, 33},
                         Case{0, false, false, 1}}) {
        SCOPED_TRACE(c.block);
        TFrame_HlpDsk& v = Fresh();
        form->Doc().CfgKunde.OptLiBlocken = c.block;
        v.ApplyCfgOptions();
        EXPECT_EQ(v.LineBlockButton[0]->Visible(), c.column);
        EXPECT_EQ(v.ButtonBL16->Visible(), c.column);
        EXPECT_EQ(v.AreaUnblockButton[0]->Visible(), c.areaRows);
        EXPECT_EQ(v.PanelLineBu1_2->Width(), c.panelWidth);
    }
    // A configuration without line blocking keeps the variant an earlier one set.
    TFrame_HlpDsk& v = Fresh();
    form->Doc().CfgKunde.OptLiBlocken = 9;
    v.ApplyCfgOptions();
    form->Doc().CfgKunde.OptLiBlocken = 0;
    v.ApplyCfgOptions();
    EXPECT_EQ(v.BlockAllVariant8, 1u);
    // The area page only with the area option.
    form->Doc().CfgKunde.OptBereich = 1;
    v.ApplyCfgOptions();
    EXPECT_TRUE(v.LineAreaLabel[0]->Visible());
}

TEST_F(HelpdeskViewStateTest, SignalBarsFollowTheSettings) {
    {
        rtl::TIniFile ini(rtl::ToFsPath(form->SettingsFileName()));
        ini.WriteString("GSM", "Rot", "33");
        ini.WriteString("GSM", "Gelb", "x");
        ini.WriteString("GSM", "RotHinterg", "1");
        ini.WriteString("GSM", "GelbHinterg", "2");
        ini.WriteString("GSM", "GrünHinterg", "0");
    }
    TFrame_HlpDsk& v = Fresh();
    EXPECT_EQ(v.PanelRed->Width(), 49) << "1.5 pixels per percent, cut";
    EXPECT_EQ(v.PanelYellow->Width(), 60) << "no number: the default 40";
    EXPECT_EQ(v.PanelUmtsRed->Color(), TColor(0x808080));
    EXPECT_EQ(v.PanelYellow->Color(), TColor(0xF0FBFF));
    EXPECT_EQ(v.PanelGreen->Color(), TColor(0x008000));
    EXPECT_EQ(v.PanelGreen->Left(), v.PanelRed->Left());
}

TEST_F(HelpdeskViewStateTest, TheButtonEntersTheViewAndLeavingGivesTheConfigurationBack) {
    std::strcpy(form->Doc().CfgData.Kopf.CfgName, "Kunde");
    form->Doc().CfgData.Geraet.DevTyp = 3;
    form->AdvSmoothButtonHlpDsk->UserClick();
    ASSERT_NE(form->HlpDskFrame, nullptr);
    TFrame_HlpDsk& v = *form->HlpDskFrame;
    EXPECT_TRUE(v.Visible());
    EXPECT_TRUE(form->TreeViewHlpdsk->Visible());
    EXPECT_FALSE(form->TreeView->Visible());
    // The view reaches lower than the tree: the status bar goes below it, never under it, and
    // the main panel holds both.
    const int underTree = form->TreeView->Top() + static_cast<int>(form->TreeViewHeight);
    auto statusBelowView = [&] {
        EXPECT_GE(v.Height(), static_cast<int>(form->TreeViewHeight));
        EXPECT_EQ(form->StatusBar->Top(), v.Top() + v.Height());
        EXPECT_GE(form->AdvSmoothPanelMain->Height(), form->StatusBar->Top() + form->StatusBar->Height());
    };
    statusBelowView();
    EXPECT_EQ(rtl::TIniFile(rtl::ToFsPath(form->Ctx().UserPath + "OrvellExtHlpDskDebug.ini"))
                  .ReadString("Debug", "Aktiv", ""),
              "0");
    ASSERT_NE(form->FormDatTransfer, nullptr);
    EXPECT_TRUE(form->FormDatTransfer->Visible());

    // The device's configuration comes in and is switched to and back.
    std::strcpy(form->Doc().CfgData.Kopf.CfgName, "Geraet");
    form->Doc().CfgData.Geraet.DevTyp = 5;
    form->ShowHelpdeskSession();
    ASSERT_TRUE(form->ButtonChKndHlpDsk->Visible());
    EXPECT_EQ(form->ButtonChKndHlpDsk->Caption(), form->HlpDskCustomerName);
    form->ButtonChKndHlpDsk->UserClick();
    const std::uint32_t viewOnly = form->Doc().CfgKunde.ViewOnly;
    EXPECT_EQ(viewOnly, 1u) << "the device's configuration is shown locked";
    EXPECT_FALSE(v.Visible());
    EXPECT_TRUE(form->TreeView->Visible());
    EXPECT_EQ(form->StatusBar->Top(), underTree) << "the pages' layout: the bar under the tree";
    form->ButtonChKndHlpDsk->UserClick();
    EXPECT_TRUE(v.Visible());
    EXPECT_FALSE(form->TreeView->Visible());
    statusBelowView();

    // Leaving: the user's configuration is back, the view goes, and without a command line
    // the program goes on at the configuration editor, so nothing asks first.
    v.ButtonAbbruch->SetEnabled(true);
    v.ButtonAbbruch->UserClick();
    EXPECT_TRUE(dialogs.Shown().empty()) << "a question that says the program ends, where it does not";
    EXPECT_STREQ(form->Doc().CfgData.Kopf.CfgName, "Kunde");
    const std::uint32_t devTyp = form->Doc().CfgData.Geraet.DevTyp;
    EXPECT_EQ(devTyp, 3u);
    EXPECT_EQ(form->Doc().CfgHlpDskSave.Data.Kopf.CfgName[0], 0) << "the save copy is cleared";
    EXPECT_FALSE(form->ButtonChKndHlpDsk->Visible());
    EXPECT_TRUE(loop.AdvanceUntil([&] { return form->HlpDskFrame == nullptr; }, 5000));
    EXPECT_EQ(form->AutoHlpDskStep, 0u);
    EXPECT_FALSE(form->Exited);
    EXPECT_TRUE(form->TreeView->Visible());
    EXPECT_TRUE(form->AdvSmoothButtonDatTrans->Enabled());
    EXPECT_FALSE(form->FormDatTransfer->Visible());
    EXPECT_EQ(form->FormDatTransfer->CfgClass, nullptr) << "no connection waits behind the editor";
}

TEST_F(HelpdeskViewStateTest, LeavingWithAChangedConfigurationAndCancelKeepsTheWindowShown) {
    // A command line's helpdesk run closes the program with its view.
    form.reset();
    Start("0;;;;;;;;;", true);
    std::strcpy(form->Doc().CfgData.Kopf.CfgName, "Kunde");
    ASSERT_TRUE(loop.AdvanceUntil([&] { return form->AutoHlpDskStep == 4 && form->HlpDskFrame != nullptr; }, 5000));
    TFrame_HlpDsk& v = *form->HlpDskFrame;
    form->Doc().CfgModified = 1;
    form->FormDatTransfer->ButtonDatTransAbb->UserClick();
    ASSERT_TRUE(loop.AdvanceUntil([&] { return v.ButtonAbbruch->Enabled(); }, 5000));
    // Here leaving ends the program: the user is asked first, and Cancel stays in the view.
    const std::string leave = form->Ctx().Text("HlpDsk", "MsgLeaveEndsProgram");
    const std::uint32_t stepBefore = form->AutoHlpDskStep;
    dialogs.ExpectBox(leave, rtl::IDCANCEL);
    v.ButtonAbbruch->UserClick();
    EXPECT_TRUE(dialogs.AllUsed());
    EXPECT_TRUE(v.Visible());
    EXPECT_EQ(form->AutoHlpDskStep, stepBefore);
    dialogs.ExpectBox(leave, rtl::IDOK);
    dialogs.ExpectBox(form->MsgAllgText("MsgMainFileSpeichern"), rtl::IDCANCEL);
    v.ButtonAbbruch->UserClick();
    for (int i = 0; i < 50 && !dialogs.AllUsed(); ++i)
        loop.Advance(100);
    loop.Advance(2000);
    EXPECT_TRUE(dialogs.AllUsed());
    EXPECT_FALSE(form->Exited);
    EXPECT_TRUE(form->Visible()) << "the program goes on with its window shown";
    EXPECT_TRUE(form->Enabled());
    EXPECT_STREQ(form->Doc().CfgData.Kopf.CfgName, "Kunde") << "the unsaved configuration is still open";
}

} // namespace
