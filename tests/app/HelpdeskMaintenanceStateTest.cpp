// The helpdesk view's maintenance test page headless on the main window: what it offers by the
// configuration (destination kinds, paths, tabs, rows), its start button, the view's buttons
// while it shows, the result display and the event-value switch.
#include "AppFixture.h"

#include "rtl/Cp1252.h"
#include "rtl/Timer.h"
#include "ui/helpdesk/FHlpDskWartungRecord.h"
#include "ui/helpdesk/FrameHlpDsk.h"
#include "ui/helpdesk/FrameHlpDskWart.h"
#include "vcl/BitBtn.h"
#include "vcl/Button.h"
#include "vcl/GroupBox.h"
#include "vcl/Image.h"
#include "vcl/Label.h"
#include "vcl/ListBox.h"
#include "vcl/PageControl.h"
#include "vcl/Panel.h"
#include "vcl/StyledControls.h"
#include "vcl/TreeView.h"

#include <gtest/gtest.h>

namespace {

class HelpdeskMaintenanceStateTest : public apptest::AppTest {
protected:
    HelpdeskMaintenanceStateTest() {
        UseRegistryFolder();
        Start({}, true);
        loop.RunUntilIdle();
        TCfgData& d = form->Doc().CfgData;
        d.Geraet.DevTyp = 2;
        d.Modul[0].Typ = 1;
        form->Doc().CfgKunde.UseNsl = 1;
        for (int n = 0; n < 256; ++n) {
            d.LinieNsl[n].Code = 255;
            d.LinieNsl[n].CodeRuhe = 255;
        }
        rtl::ToRecordText(d.Linie[1].Txt, "Door");
        d.LinieNsl[1].Code = 0x21;
        d.LinieNsl[1].Ziel[0] = 1;
        rtl::ToRecordText(d.ZielNsl[0].Name, "Centre");
        rtl::ToRecordText(d.ZielNsl[0].RufNr[0], "0301");
    }
    /// A fresh view with the page opened on the device's node kind 25.
    TFrameHlpDskWart& Page(int nodeKind = 25, int module = 0) {
        delete form->HlpDskFrame;
        form->OpenHlpDsk();
        view = form->HlpDskFrame;
        view->TreeNodeKind = nodeKind;
        view->ShowWartTestPage(true);
        view->WartFrame->ShowRows(nodeKind, module, view->WartFrame->DestKind);
        return *view->WartFrame;
    }
    TFrame_HlpDsk* view = nullptr;
};

TEST_F(HelpdeskMaintenanceStateTest, DestinationKindsAndPathsFollowTheConfiguration) {
    struct Case {
        const char* what;
        std::uint32_t nsl, sms, voice, email, devTyp;
        int firstKind, firstLeft;
        bool secondPath;
    };
    const Case cases[] = {
        {"receiving centres, ISDN/IP", 1, 1, 1, 1, 2, 0, 3, true},
        {"only SMS", 0, 1, 0, 0, 2, 1, 3, true},
        {"voice and e-mail, IP only", 0, 0, 1, 1, 9, 2, 3, false},
        {"e-mail, PSTN", 0, 0, 0, 1, 6, 3, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        form->Doc().CfgKunde.UseNsl = c.nsl;
        form->Doc().CfgKunde.UseSms = c.sms;
        form->Doc().CfgKunde.UseVoice = c.voice;
        form->Doc().CfgKunde.UseEMail = c.email;
        form->Doc().CfgData.Geraet.DevTyp = c.devTyp;
        TFrameHlpDskWart& w = Page();
        EXPECT_EQ(w.DestKind, c.firstKind);
        TAdvOfficeRadioButton* radios[4] = {w.RButtonNsl, w.RButtonSms, w.RButtonVoice, w.RButtonEMail};
        TAdvOfficeRadioButton* first = radios[c.firstKind];
        EXPECT_TRUE(first->Visible() && first->Checked());
        EXPECT_EQ(first->Left(), c.firstLeft);
        EXPECT_EQ(w.RButtonNsl->Visible(), c.nsl != 0);
        EXPECT_EQ(w.LabelWay2->Visible(), c.secondPath);
        EXPECT_EQ(w.ImageLedWay2->Visible(), c.secondPath);
    }
    form->Doc().CfgData.Geraet.DevTyp = 9;
    EXPECT_EQ(Page().LabelWay1->Caption(), form->Ctx().Text("MainForm", "JQTYP_IP"));
}

TEST_F(HelpdeskMaintenanceStateTest, TabsAndRowsByGroupModuleAndLayout) {
    TFrameHlpDskWart& w = Page();
    EXPECT_TRUE(w.TabSheetLi->TabVisible());
    EXPECT_FALSE(w.TabSheetSystem->TabVisible()) << "no system message has a destination";
    ASSERT_NE(w.LiRow[1], nullptr);
    EXPECT_EQ(w.LiRow[1]->LabelLineTxt->Caption(), "Door");
    EXPECT_EQ(w.SelRowText, "Door") << "the first row with a text is chosen";
    EXPECT_TRUE(w.ButtonOKStopp->Enabled());
    EXPECT_FALSE(w.LabelNoCfg->Visible());
    // The same node again builds nothing new.
    TFHlpDskWartungRecord* row = w.LiRow[1];
    w.ShowRows(25, 0, w.DestKind);
    EXPECT_EQ(w.LiRow[1], row);

    // A module slot: no system or routine tab; the panel interface's module: nothing to test.
    form->Doc().CfgData.Modul[3].Typ = 2;
    view->FirstLine = 16; // the module's lines, none of which reports
    w.ShowRows(26, 3, w.DestKind);
    EXPECT_FALSE(w.TabSheetSystem->TabVisible());
    EXPECT_FALSE(w.TabSheetRoutine->TabVisible());
    EXPECT_TRUE(w.LabelNoCfg->Visible()) << "no line of the module reports";
    form->Doc().CfgData.Modul[4].Typ = 18;
    w.ShowRows(26, 4, w.DestKind);
    EXPECT_TRUE(w.LabelNoCfg->Visible());
    EXPECT_FALSE(w.PageControl->Visible());

    // Node kind 50 has no lines, except in the line/port layout, where every group has 16.
    w.ShowRows(50, 0, w.DestKind);
    EXPECT_EQ(w.LiRow[0], nullptr);
    form->Doc().CfgData.Geraet.GrpTyp = 2;
    w.ShowRows(50, 1, w.DestKind);
    w.ShowRows(50, 0, w.DestKind);
    EXPECT_NE(w.LiRow[15], nullptr);
    form->Doc().CfgData.Geraet.GrpTyp = 0;
}

TEST_F(HelpdeskMaintenanceStateTest, TheStartButtonAndTheViewsButtons) {
    TFrameHlpDskWart& w = Page();
    TFrame_HlpDsk& v = *view;
    struct Case {
        const char* what;
        std::string selected;
        std::uint8_t noSelRow;
        bool enabled;
    };
    const Case cases[] = {
        {"a line chosen", "Door", 0, true},
        {"the LAN event chosen", form->Ctx().Text("SysMeld", "Lan2"), 0, false},
        {"nothing to choose", "", 1, false},
    };
    for (const Case& c : cases) {
        w.SelRowText = c.selected;
        w.NoSelRow = c.noSelRow;
        w.UpdateStartButton(true);
        EXPECT_EQ(w.ButtonOKStopp->Enabled(), c.enabled) << c.what;
    }
    // While a session runs the view's own test and history buttons wait for the page.
    v.ShowWartTestPage(false);
    loop.RunUntilIdle();
    v.EnableCommandButtons(true);
    v.TimerHlpDskTraffic->SetEnabled(true);
    for (const bool shown : {true, false}) {
        v.ShowWartTestPage(shown);
        for (TButton* b : {v.ButtonWartTest, v.ButtonWarteschl, v.ButtonHistorie, v.ButtonTerminal})
            EXPECT_EQ(b->Enabled(), !shown) << b->Name() << (shown ? " with the page" : " without it");
        EXPECT_EQ(v.GroupBoxLine->Visible(), !shown);
        EXPECT_EQ(v.PanelGround->Visible(), shown);
    }
    // The end of the session closes the page.
    v.ShowWartTestPage(true);
    v.EnableCommandButtons(false);
    EXPECT_EQ(v.WartFrame, nullptr);
    loop.RunUntilIdle();
}

TEST_F(HelpdeskMaintenanceStateTest, ResultDisplayAndEventSwitch) {
    TFrameHlpDskWart& w = Page();
    struct Case {
        bool running;
        int code;
        int picture;
        int text; ///< entry of ResultText, -1 unchanged
    };
    const Case cases[] = {{true, 0, 4, 1},  {false, 0, 5, 0}, {false, 3, 2, 3},  {false, 4, 3, 4},
                          {false, 5, 1, 5}, {false, 6, 1, 5}, {false, 2, -1, -1}};
    for (const Case& c : cases) {
        w.LabelTestErg->SetCaption("before");
        w.ShowTestState(c.running, c.code);
        EXPECT_EQ(w.ImageErg->ImageIndexShown(), c.picture) << c.code;
        EXPECT_EQ(w.LabelTestErg->Caption(), c.text < 0 ? std::string("before") : w.ResultText[c.text])
            << c.code;
        EXPECT_EQ(w.PageControl->Enabled(), !c.running);
    }
    // The switch toggles the event value, except while a test shows as running.
    w.ShowTestState(false, 3);
    w.SchaltState = 3;
    w.ButtonSchaltenClick(nullptr);
    EXPECT_EQ(w.SchaltState, 2u);
    EXPECT_EQ(w.SelInfo.evtValue, 1u);
    EXPECT_EQ(w.ButtonSchalten->Glyph().SourceIndex(), 2);
    w.ButtonSchaltenClick(nullptr);
    EXPECT_EQ(w.SelInfo.evtValue, 0u);
    EXPECT_EQ(w.ButtonSchalten->Glyph().SourceIndex(), 3);
    w.ShowTestState(true, 6);
    w.ButtonSchaltenClick(nullptr);
    EXPECT_EQ(w.SelInfo.evtValue, 0u);
    // The device's answers: the stop caption while an item runs, the start caption with its
    // result; after the technician's stop a late result leaves the stopped display.
    w.ShowInbTestResult(19, 1);
    EXPECT_EQ(w.ButtonOKStopp->Caption(), w.ButtonText[1]);
    w.ShowInbTestResult(19, 4);
    EXPECT_EQ(w.ButtonOKStopp->Caption(), w.ButtonText[0]);
    EXPECT_EQ(w.LabelTestErg->Caption(), w.ResultText[4]);
    w.ShowTestState(false, 5);
    w.ShowInbTestResult(19, 3);
    EXPECT_EQ(w.LabelTestErg->Caption(), w.ResultText[5]);
}

TEST_F(HelpdeskMaintenanceStateTest, TheDestinationListsMoveTogetherByClickAndByAnyMouseButton) {
    TFrameHlpDskWart& w = Page();
    TListBox* lists[] = {w.ListBoxZiele, w.ListBoxNrAdr, w.ListBoxWay};
    for (TListBox* l : lists)
        l->Items().Assign(std::vector<std::string>{"a", "b", "c"});
    enum Event { Click, Left, Right };
    struct Case {
        const char* what;
        int list; ///< index in `lists`
        Event event;
        int ziele, nrAdr, way; ///< the lines selected before
        bool reset;            ///< the last result is cleared
    };
    // Each handler compares the destinations list with a list of its own, then the clicked
    // list's line goes to the other two.
    const Case cases[] = {
        {"a press on the path list", 2, Left, 0, 0, 2, true},
        {"a press on the destinations compares with the paths", 0, Left, 1, 1, 0, true},
        {"a click on the destinations compares with the numbers", 0, Click, 1, 1, 0, false},
        {"a press on the numbers", 1, Left, 1, 1, 0, false},
        {"a right press on the numbers", 1, Right, 2, 0, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        w.ListBoxZiele->SetItemIndex(c.ziele);
        w.ListBoxNrAdr->SetItemIndex(c.nrAdr);
        w.ListBoxWay->SetItemIndex(c.way);
        w.LabelTestErg->SetCaption("Ok");
        TListBox* l = lists[c.list];
        if (c.event == Click)
            l->UserSelect(l->ItemIndex());
        else
            l->UserMouseDown(c.event == Right ? TMouseButton::mbRight : TMouseButton::mbLeft, 0, 5, 5);
        EXPECT_EQ(w.LabelTestErg->Caption(), c.reset ? "----" : "Ok");
        for (TListBox* other : lists)
            EXPECT_EQ(other->ItemIndex(), l->ItemIndex()) << other->Name();
    }
}

TEST_F(HelpdeskMaintenanceStateTest, TheTreeStaysWhileATestRuns) {
    TFrameHlpDskWart& w = Page();
    TTreeView& tree = *form->TreeViewHlpdsk;
    tree.LoadFromText("Device\r\n\t(0) Board\r\n\t(1) Module\r\n");
    tree.Items()[1]->SetSelected(true);
    w.SetOkStoppCaption(false);
    tree.Items()[2]->SetSelected(true);
    EXPECT_EQ(tree.Selected(), tree.Items()[1]);
    w.SetOkStoppCaption(true);
    tree.Items()[2]->SetSelected(true);
    EXPECT_EQ(tree.Selected(), tree.Items()[2]);
}

} // namespace
